// The gallery of turning discs (type 252): discs ("mutex" 10) carry the targets whose "mutex" is
// their "parent"; holding the button on a disc turns it and its targets by its "rotate" degrees at
// "step" / 100 radians a frame. Targets are shot in pairs at the release: a second shot of the same
// "paint" removes both and shows the next hit effect of the anchors ("mutex" 200), another
// deselects both. The sight (sprites 100 and 101) follows the hidden pointer and is drawn last.
// Solved when no target is left; no state text (K).
#pragma once
#include <string>
#include <vector>

#include "data/MiniGameRecords.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CShootingRange : public SetFGame {
public:
    static constexpr int kDiscMutex = 10, kSightMutex = 100, kSight2Mutex = 101, kAnchorMutex = 200;
    static constexpr int kPhaseTurning = 2;

    CShootingRange();
    ~CShootingRange() override;

    void Update(float dt) override;
    void Render() override;
    void Reset() override;
    bool InitFromDescription(const std::string& fileName) override;

    // The topmost visible sprite with a "mutex" under the point, each tested turned about its own
    // place by its angle; the sight is never hit (it always stands under the pointer).
    TSpriteStates* FindTurnedSpriteAt(const engVector& point);
    // One step of `angle` toward `target` by `step`: refused (false, no change) when it is there or
    // when step / the angle left is not below "max_count"; false once it lands on the target.
    bool TurnTowards(float& angle, float target, float step) const;
    // The same "paint": "sound_win", both gone, one more hit; else both show image 1.
    void MatchPair(TSpriteStates& shot, TSpriteStates& selected);
    // At least one target and none of them visible.
    bool AllTargetsGone() const;
    // The largest "parent" of the discs (0 without discs).
    int LargestParent() const;

    TSpriteStates* m_pRotator = nullptr;
    TSpriteStates* m_pSight = nullptr;
    TSpriteStates* m_pSight2 = nullptr;
    TSpriteStates* m_pSelected = nullptr;
    std::vector<int> m_vHitEmitters;
    int m_nHits = 0;
    float m_fRotatorTarget = 0.0f;

private:
    void Shoot(TSpriteStates& shot);
    void TurnDisc();
    void MakeHitEmitters();
    void DestroyHitEmitters();
};
