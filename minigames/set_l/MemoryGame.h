// The memory cards dealt as world objects (type 16): each "Memory_Desc" entry names the object its
// cards are made from and how many pairs of it lie on the board, dealt at random into a grid of
// "width" columns at "width_segment" x "height_segment" steps from the field origin and turned face
// down. A press turns a card up (or the selected one over again); a card of the selected one's
// "type" finds both for 100 points, any other turns the selected one back and is selected itself.
// "remaining_obj" shows the pairs left; the game is complete when no card is left. The state lists
// each card's "type" and cell ("block" items under "Serialize").
// Data keys of CMemoryGame:
//   the keys of CFieldMiniGame (game/minigames/FieldMiniGame.h), and in the description (root "TWordsDesc"):
//     "Memory_Desc": list of items "object_pair"; required (none: no card, the game completes at once). One a kind of
//     card: "name" (object description name of the global object the cards are made from) and "cnt" (whole number,
//     its pairs on the board).
//     "width", "height": whole numbers, the grid's columns and rows; required.
//     "width_segment", "height_segment": whole numbers, units between columns and between rows; default 0.
//     "Puzzle": its "field_data" "position" (x,y point), the grid's origin; default 0,0.
//   each card's object description (the global object a "name" names):
//     "type": text, the pair key: two cards of one "type" match; default empty.
//     "to_image_anim", "to_shirt_anim": animation names of the turn face up and face down; default none.
//   Worked example: demo/generator/vault_memory.cpp; tests/minigames/harness/fixtures/SetLFixtures.cpp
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
};
