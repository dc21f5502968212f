// Discs turned in steps and swapped in pairs (type 186): a click on a disc ("mutex" 100) adds the
// description's "step" (degrees) to its target and to those of its "parent" and "vector_int"
// sprites; it turns 6 degrees a frame (with "type_no_demo" its linked sprites turn with it), and an
// angle of 358.2 degrees or more starts again at 0. A swap button ("mutex" 10) exchanges two discs,
// which glide to each other's place and exchange the slot they hold ("brush"). Solved by one of
// three rules: "CheckButtonNeed" (no two sprites of one row or column at one angle); a pawn
// ("mutex" 77) that rides on its disc and crosses passages both neighbours name in their "Points"
// at their angles, until it stands on its "need_state" disc; or "coeff_swap" discs (0: 4) on their
// slots ("sequence") at an accepted angle ("need_angle" or "floats"), shown by image 4 and their
// indicators' ("mutex" 50, "paint") image 5. With "show_skip" the skip replays the clicks of "ints".
// The state text holds per disc its place, ("brush", "brush") and (angle, 0); the pawn mode keeps
// an empty list.
// Data keys of CPuzzleDisc_2:
//   the keys of CTemplateMiniGame (game/minigames/TemplateMiniGame.h), and in the description, element "TWordsDesc":
//     "step": number, degrees; default 0. What a click adds to a disc's angle.
//     "CheckButtonNeed": flag 0/1; default 0. Set: the row and column rule.
//     "coeff_swap": number; default 0 (read as 4). Discs that must be in place (slot rule).
//     "type_no_demo": flag 0/1; default 0. Set: the linked sprites turn with the disc, else only their
//     targets change.
//     "user_sound2": sound name; default none. Looped while the game runs.
//     "back_fx_pos", "back_fx_up_pos": x,y points; default 0,0. Both x not 0: drawing is clipped to that
//     place and size.
//     "show_skip": flag 0/1; default 0. Set: the skip clicks the sprite ids of "ints" in turn.
//   each disc ("mutex" 100):
//     "first_angle": whole number, degrees; default 0. Its angle at the start and at a reset.
//     "sequence": whole number; required for the slot rule: the "id" of its slot sprite.
//     "need_angle": whole number, degrees; default 0. Its accepted angle, unless "floats" lists several.
//     "floats": list of numbers, degrees; default none. The accepted angles.
//     "parent": whole number, a sprite "id"; default none. Turns with it.
//     "vector_int": list of sprite ids; default none. More sprites turned with it.
//     "Points": list of x,y points; default none. Pawn passages: (a neighbour's "id", its angle in
//     degrees). Any sprite may hold them (a fixed pad that never turns too).
//     "States": sprite names; required: image 1 normal, 2 under the pointer, 4 in place.
//     "press_sound": sound name; default none. Clicked.
//   each swap button ("mutex" 10; "id" 11 swaps sprites 1 and 2, 12 3 and 4, 13 5 and 6, 14 7 and 8):
//     "icon_position": x,y point; default 0,0. Else the pair by slot numbers x and y.
//   each indicator ("mutex" 50):
//     "paint": whole number; required: the slot it shows; image 5 once its disc is in place.
//   the pawn ("mutex" 77):
//     "first_state": whole number; required: the "id" of the disc (or any sprite) it starts on.
//     "need_state": whole number; required: the "id" of its goal disc.
//     "speed", "timer": numbers; default 1 and 0. Its move and turn speeds.
//     "icon_spt": sprite name; default none. Drawn while it travels.
//   Worked example: tests/minigames/harness/fixtures/SetHTurningFixtures.cpp
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "minigames/shared/SetTemplateGame.h"

class CPuzzleDisc_2 : public SetTemplateGame {
public:
    static constexpr int kWaiting = 0, kTurning = 2, kSwapping = 5, kPawnTravels = 7, kSolved = 10;
    static constexpr int kDiscMutex = 100, kSwapMutex = 10, kIndicatorMutex = 50, kPawnMutex = 77;
    static constexpr int kImageNormal = 1, kImageHover = 2, kImageInPlace = 4, kImageLit = 5;
    static constexpr float kFrameStep = 0.10471976f;
    static constexpr float kWrapAt = 6.2517695f;
    static constexpr float kSwapSpeed = 2.0f;
    static constexpr float kSlotTolerance = 0.05f;
    static constexpr float kPassageDegrees = 0.02f;
    static constexpr float kRadiansToDegrees = 57.2957763671875f;
    static constexpr int kDefaultInPlace = 4;

    ~CPuzzleDisc_2() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    // Without "show_skip" true at once; else the reset, the clicks of "ints" to replay, false.
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;

    // The row and column rule, or the slot rule (with its images).
    bool IsSolvedNow();
    // The pawn's next hop: a passage both discs name at their angles; the pawn's targets set.
    bool FindPawnPassage();
    // Every disc's move target = its position.
    void HoldPositions();
    static bool IsDisc(const TSpriteStates* sprite) { return sprite && sprite->mutex == kDiscMutex; }

    int m_iState = kWaiting;
    TSpriteStates* m_pHoverSprite = nullptr;
    TSpriteStates* m_pPawn = nullptr;
    TSpriteStates* m_pTurningDisc = nullptr;
    SoundChannelHandle m_LoopSound;
    std::vector<int> m_AutoClicks;
    bool m_bAutoPlay = false;

private:
    void PlacePawn();
    void StopLoopSound();
    void Click(TSpriteStates& sprite);
    // The pair a swap button names; false when it names none.
    bool FindSwapPair(const TSpriteStates& button, TSpriteStates*& a, TSpriteStates*& b);
    void StepTurn();
    bool StepSwap(float dt);
    void StepPawn(float dt);
    // The state after a move: solved, the pawn's hop or waiting.
    void EndMove(bool withPawnHop);
};
