// Balls on turning rings with sliding gaps (type 267): a press on a ring ("mutex" 100) turns it and
// the balls ("mutex" 200) in its band with the pointer, and the release snaps it to a whole step; a
// release on a ball glides it into the first gap ("accept_good_state") next to it, plain by distance
// or along the spokes about the rings' mean centre, and the gap takes its place. Solved at a glide's
// end when every ball lies inside its ring's band. Skip lays every ball on a place of its ring's
// band. The game keeps no state text.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/util/engVector.h"
#include "minigames/set_f/SetFGame.h"

class CRotationAround_17 : public SetFGame {
public:
    static constexpr int kRingMutex = 100, kBallMutex = 200;
    static constexpr int kPhaseTurning = 2, kPhaseSkipGlide = 5, kPhaseGlide = 7;
    // A ball lies on a line when within this of it; a gap this near the centre is the centre's.
    static constexpr float kLineReach = 30.0f, kCentreReach = 20.0f;
    // The spokes: the sine of a gap's place between two spokes below this is on a spoke.
    static constexpr float kSpokeSine = 0.2f;
    static constexpr float kGlideSpeed = 1.0f, kSkipGlideSpeed = 3.0f;

    CRotationAround_17();
    ~CRotationAround_17() override;

    bool InitFromDescription(const std::string& fileName) override;
    void Update(float dt) override;
    void Render() override;
    bool Skip() override;
    void Reset() override;

    engVector GetRingsCentre();
    bool AreBallsOnTheirRings();
    void TurnRingBalls(float angle);
    void TurnRing(const engVector& point);
    void CollectBallsNearSegment(const engVector& a, const engVector& b, bool keep);
    // The first gap the ball may glide into; null when none.
    TSpriteStates* FindGapFor(TSpriteStates& ball);
    // The snapped angle of the ring: to the nearer whole step, a fraction of exactly 0.5 down.
    float SnappedAngle(const TSpriteStates& ring) const;

    TSpriteStates* m_pRing = nullptr;
    TSpriteStates* m_pSelectedBall = nullptr;
    TSpriteStates* m_pTargetGap = nullptr;
    engVector m_vLastPointer;
    std::vector<TSpriteStates*> m_vRingBalls;
    std::vector<TSpriteStates*> m_vLineBalls;
    int m_nEffectEmitter = -1;
    SoundChannelHandle m_pTurnSound;
    float m_fInnerRadius = 9999.0f;
    bool m_bSolving = false;
    std::map<float, std::vector<engVector>> m_mBandPositions;

private:
    bool IsRing(const TSpriteStates* sprite) const { return sprite && sprite->mutex == kRingMutex; }
    bool IsBall(const TSpriteStates* sprite) const { return sprite && sprite->mutex == kBallMutex; }
    TSpriteStates* RingOf(const TSpriteStates& ball);
    // The topmost visible sprite with a "mutex" under the point, each at its own place.
    TSpriteStates* FindSpriteUnder(const engVector& point);
    void StopTurnSound();
    void StepPhase(TSpriteStates* pointed, const engVector& pointer);
    void PlanSkip();
    float m_fFrameTime = 0.0f;
};
