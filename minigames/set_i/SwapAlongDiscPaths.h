// Pieces swapped along the paths of a turning disc (type 123). Records of "mutex" 1 to 99 are pieces
// (tested against their "need_position"), 101 to 999 pieces left out of the test, 100 the rotation
// button, 1000 the disc whose "Points" are its paths in groups of four (start, two controls, end);
// the rest is scenery. A release on a piece chooses it; a second piece joined to the first by a path
// (one at its start, the other at its end, within the tolerance "min_time_limit", 2 when left out)
// makes the two glide along the cubic curve in opposite directions at "step" (curve parameter a
// second, 0 reads as 1); pieces no path joins are released. The button turns the disc by
// "arroy_rotation" degrees (45 when left out) at "step" radians a second, its paths with it. The
// game is won when a swap ends with every piece strictly closer than the tolerance to its place:
// the completion flag and "sound_win". Input waits 300 ms. The state text is every position.
// Data keys of CSwapObject_3:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "min_time_limit": number, units: the tolerance of a path's ends and of the places; default 0 (taken as 2).
//     "arroy_rotation": number, degrees the disc turns a press of the button; default 0 (taken as 45).
//     "step": number, radians a second of the disc's turn and curve parameter a second of a swap; default 0 (taken as
//     1).
//     "sound_win": sound name; default none. The game solved.
//   each sprite:
//     "mutex": whole number, its role; default 0 (scenery). 1 to 99 a piece, 101 to 999 a piece left out of the test,
//     100 the rotation button, 1000 the disc.
//     "States": sprite names; required: looks 1 normal, 2 hovered, 3 chosen or pressed.
//     "press_sound": sound name; default none. A piece or the button clicked.
//   each piece:
//     "need_position": x,y point, its place; required for pieces of "mutex" 1 to 99.
//     "move_sound": sound name; default none. Looping while it glides.
//     "user_sound2": sound name; default none. Played by the first piece when a swap ends.
//   the disc ("mutex" 1000):
//     "Points": list of x,y points from the field origin; required (a last incomplete group is left out). Its paths
//     in groups of four (start, two controls, end of a cubic curve).
//     "user_sound_rotate": sound name; default none. Looping while the disc turns.
//   Worked example: tests/minigames/harness/fixtures/SetIFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CSwapObject_3 : public SetTemplateGame {
public:
    static constexpr int kChoosing = 0, kTurning = 2, kSwapping = 7, kSolved = 10;
    static constexpr int kImageNormal = 1, kImageChosen = 3;
    static constexpr int kButtonMutex = 100, kDiscMutex = 1000;
    static constexpr uint32_t kGateMs = 301;
    static constexpr float kDefaultTolerance = 2.0f, kDefaultRotateStep = 0.7853982f;

    CSwapObject_3();
    ~CSwapObject_3() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // The topmost record of "mutex" 1 to 999 the point hits.
    TSpriteStates* PickAt(const engVector& point);
    // Every piece of "mutex" 1 to 99 strictly closer than the tolerance to its "need_position".
    bool PiecesOnPlace() const;

    int m_nGameState = kChoosing;
    TSpriteStates* m_pSwapObject1 = nullptr;
    TSpriteStates* m_pSwapObject2 = nullptr;
    TSpriteStates* m_pHoverSprite = nullptr;
    float m_fSwapProgress = 0.0f;
    float m_fRotateStep = kDefaultRotateStep;
    std::vector<engVector> m_vDiscPoints;
    float m_fTolerance = kDefaultTolerance;

private:
    TSpriteStates* Disc();
    void Choose(TSpriteStates& hit);
    void MatchPath();
    void Release();
    void StepTurn(float dt);
    void StepSwap(float dt);
};
