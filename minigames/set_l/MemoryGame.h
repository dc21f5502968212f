// The memory cards dealt as world objects (type 16): each "Memory_Desc" entry names the object its
// cards are made from and how many pairs of it lie on the board, dealt at random into a grid of
// "width" columns at "width_segment" x "height_segment" steps from the field origin and turned face
// down. A press turns a card up (or the selected one over again); a card of the selected one's
// "type" finds both for 100 points, any other turns the selected one back and is selected itself.
// "remaining_obj" shows the pairs left; the game is complete when no card is left. The state lists
// each card's "type" and cell ("block" items under "Serialize").
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/StateRecords.h"
#include "game/minigames/FindWords.h"

class CWorldObject;
struct GameEntry;

class CMemoryGame : public CFindWords {
public:
    static constexpr int kPairPoints = 100;

    CMemoryGame();
    ~CMemoryGame() override;

    bool Init() override;
    void Update(float dt) override;
    void Render() override;
    bool LoadSceneFile(TGame* description) override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // A new board: at random from "Memory_Desc", or from the saved cells when given.
    void DealCards(const std::vector<TMemoryCellSave>* saved);
    void TurnAllCardsDown();
    void RemoveCard(CWorldObject* card);
    int CardsLeft() const;
    static bool IsFaceUp(CWorldObject* card);
    static void SetFaceUp(CWorldObject* card, bool up);
    static std::string TypeOf(CWorldObject* card);

    std::vector<CWorldObject*> m_vCards;
    CWorldObject* m_pSelected = nullptr;
    bool m_bWasButtonDown = false;
    int m_nScore = 0;

private:
    // The global object a saved cell names: its "type_obj" as a name, else the "Memory_Desc" object
    // whose cards carry that "type" (empty when neither).
    std::string ObjectForSavedType(const std::string& type);
    void PlaceCards();
    GameEntry* OwnEntry();
};
