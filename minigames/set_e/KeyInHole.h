// The keys fitted into a turning lock (type 335). Keys ("mutex" 200, "brush" the lock angle in
// degrees at which each fits) stand in a column; the one within 30 of the keyhole ("gun_delta_pos")
// is pushed in by "gun_delta_pos_kernel" and stays when the lock stands within "step" degrees of its
// angle and no key holds that angle, else it goes in (half way when the angle is held) and slides
// back. Cycle buttons (100) move the column and may turn the lock ("sequence" degrees), turn buttons
// (101) turn the lock by its "angles" (its "parent" 1 or 2 also moves the column down or up); placed
// keys turn with the lock, free keys re-lay centred on the slots. Solved with no free key. With
// "CheckButtonNeed" keys are swapped by clicks and the check button (777) tries them. The skip
// plays "bonus_matrix" (-1 the key at the keyhole, else a "mutex"); a demonstration that runs out
// with keys left ends solved. State text: (1, 0) or (0, 0) for the demonstration, then each key's
// "icon_position"; a restore of (1, 0) plays the demonstration again.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/shared/SetTemplateGame.h"

class CBaseGui;

class CKeyInHole : public SetTemplateGame {
public:
    static constexpr int kIdle = 0, kTurning = 2, kPushing = 3, kSlidingBack = 4, kSolved = 10, kRelayout = 11;
    static constexpr int kKey = 200, kCycleButton = 100, kTurnButton = 101, kCheckButton = 777;
    static constexpr int kStepKeyAtKeyhole = -1;
    static constexpr float kKeyholeReach = 30.0f, kMoveSpeed = 3.0f, kTurnSpeed = 3.0f;

    ~CKeyInHole() override;

    bool Init() override;
    bool ApplyDescriptionFields(GameStateRecord& record, bool flag) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;
    std::optional<std::string> SaveState() override;
    bool LoadState(const char* text) override;
    bool InitFromDescription(const std::string& fileName) override;

    // The queued keys' places rotated by one: with `down` each takes the place of the key after it.
    void CycleKeys(bool down);
    // The free keys in height order on the slots, centred.
    void RelayoutKeys();
    // Whether the key fits the lock's angle (the angle then counts as held).
    bool KeyFitsLock(const TSpriteStates& key);
    bool IsFreeKey(const TSpriteStates* sprite) const { return sprite && sprite->mutex == kKey && !sprite->m_bPlaced; }
    size_t FreeKeyCount() const;

    TSpriteStates* m_pLastHover = nullptr;
    TSpriteStates* m_pLock = nullptr;
    TSpriteStates* m_pTestKey = nullptr;
    TSpriteStates* m_pSelectedA = nullptr;
    TSpriteStates* m_pSelectedB = nullptr;
    std::vector<engVector> m_Slots;
    std::vector<TSpriteStates*> m_Queue;
    engVector m_vKeyhole;
    std::vector<float> m_UsedAngles;
    bool m_bAngleHeld = false;  // the lock's angle was held when the key was pushed
    bool m_bDemonstration = false;
    bool m_bSwapMode = false;
    bool m_bCheckRun = false;
    std::vector<int> m_Steps;
    size_t m_nStepIndex = 0;
    CBaseGui* m_pWrongDialog = nullptr;

private:
    // The steps of a frame: whether a sprite takes the pointer, the idle state, the turn and the push.
    bool AwayFromKeyhole(const TSpriteStates* sprite) const;
    bool Pointable(const TSpriteStates* sprite) const;
    bool StepIdle(TSpriteStates* pressed, TSpriteStates* hovered);
    void StepTurning();
    void StepPushing();
    void Act(TSpriteStates& sprite);
    void TurnPlacedKeys(float radians);
    // The step's sprite, or null when it names none.
    TSpriteStates* StepSprite(int step);
    void RunOutOfSteps();
};
