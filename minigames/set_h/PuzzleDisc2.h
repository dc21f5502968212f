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
