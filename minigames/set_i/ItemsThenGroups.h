// Items found before pieces are gathered (type 145): a click finds an item ("mutex" 1), which
// cross-fades to its found picture; a piece ("mutex" 10) can be chosen once no unfound item lists
// its "paint". The pieces of one group ("sequence") are chosen one by one, another group drops the
// choice, and a whole group flies home with its trails. Solved in the frame the last flying piece
// lands with every piece at its place. The state text holds every record's place and image.
// Data keys of CFindSameObjects:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//   each item ("mutex" 1):
//     "vector_int": list of whole numbers, the "paint" of the pieces it blocks until it is found; default empty.
//     "press_sound": sound name; default none. The item found.
//     "States": sprite names; required: looks 1 not found, 3 found.
//   each piece ("mutex" 10):
//     "paint": whole number, its key for the items' lists; default 0.
//     "sequence": whole number, its group; default 0.
//     "need_position": x,y point, its place; required (else it flies to 0,0).
//     "speed": number, its flight (1 = 333 units a second); default 1 (0: it lands at once, with one log line).
//     "particle_fx", "particle_fx_delta": particle name and x,y offset of its trail; default none, 0,0.
//     "press_sound": sound name; default none. The piece chosen.
//     "move_sound": sound name; default none. Its group starts to fly.
//     "user_sound1": sound name; default none. The piece arrives.
//     "States": sprite names; required: looks 1 free, 2 chosen, 3 flying, 4 at its place.
//   every record:
//     "particle_fx_highlight_delta": x,y offset of the hint particle; default 0,0.
//     "visible": flag 0/1; default 1.
//   Worked example: tests/minigames/harness/fixtures/SetIPictureFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

struct HintSearchResult;
struct TSpriteStates;

class CFindSameObjects : public SetTemplateGame {
public:
    static constexpr int kPlaying = 0, kSolved = 10;
    static constexpr int kItemMutex = 1, kPieceMutex = 10;
    static constexpr int kImageFree = 1, kImageChosen = 2, kImageFlying = 3, kImagePlaced = 4;
    static constexpr int kImageFound = 3;
    static constexpr float kItemFadeSpeed = 1200.0f;

    ~CFindSameObjects() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override {}
    void UpdateHint(HintSearchResult* result) override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // PickSpriteAt with found items passed over, so that a piece under a found item is reached.
    TSpriteStates* PickUnfoundSpriteAt(const engVector& point);
    // The first unfound item listing the piece's "paint"; null when none.
    TSpriteStates* FindBlockingItem(const TSpriteStates& piece) const;
    // The record's middle without the field origin: its position, plus half its shown picture and
    // the picture's hot spot when it is visible with a picture.
    engVector GetHintPoint(const TSpriteStates& sprite) const;
    void FadeItems(float dt);

    int m_nGameState = kPlaying;
    std::vector<TSpriteStates*> m_Selected;
    std::vector<TSpriteStates*> m_Moving;
    std::vector<TSpriteStates*> m_Items;
    std::vector<TSpriteStates*> m_Pieces;

private:
    void ClickRecord(TSpriteStates& record);
    void ChoosePiece(TSpriteStates& piece);
    void LaunchGroup();
    void StepFlights(float dt);
    void StepTrails(float dt);
    bool Free(const TSpriteStates& piece) const;
};
