// Balls on turning rings with sliding gaps (type 267): a press on a ring ("mutex" 100) turns it and
// the balls ("mutex" 200) in its band with the pointer, and the release snaps it to a whole step; a
// release on a ball glides it into the first gap ("accept_good_state") next to it, plain by distance
// or along the spokes about the rings' mean centre, and the gap takes its place. Solved at a glide's
// end when every ball lies inside its ring's band. Skip lays every ball on a place of its ring's
// band. The game keeps no state text.
// Data keys of CRotationAround_17:
//   the location's game record:
//     "path": file name of the game description (root "TWordsDesc"); required.
//   the game description:
//     "Resource": file name of a resource script with the game's own pictures; default none (the
//     location's pictures only).
//     "CheckButtonNeed": flag 0/1; default 0 (a gap is next to a ball within "divide_max_lim"). 1: the radial
//     mode, a ball is next to a gap along the spokes of "divide_min_lim" degrees.
//     "divide_min_lim": number, degrees; default 0 (read as 1). The angle between the spokes of the radial
//     mode, cut to a whole number.
//     "divide_max_lim": number, units, the neighbour distance of the plain mode; default 0 (no ball ever
//     moves).
//     "arroy_rotation": number, degrees, every ring's snap step; default 0 (each ring's "velocity_angle").
//     "fire_anim": particle effect name shown from the start, at "fire_position" (x,y pair); default none.
//     "debug_info": flag 0/1; default 0 (1: the rings' bands are drawn).
//   the game description, "Puzzle" > "field_data":
//     "position": x,y pair (elements "x", "y"), the field origin on the screen; default 0,0.
//   each sprite record (the items of "Sprites_Desc_States"):
//     "States": list of picture names, one element each; required (a sprite without one is not drawn).
//     Image k is the name at place k counted from 0; the first shows until the game picks another.
//     "position": x,y pair, the sprite's centre from the field origin; default 0,0.
//     "mutex": whole number, the sprite's role (below); default 0 (drawn, plays no part).
//     "id": whole number, the name "parent" uses; default 0.
//     "visible": flag 0/1; default 1 (0: neither drawn nor found under the pointer).
//     "cursor": cursor name shown over the sprite; default none.
//   each ring ("mutex" 100), turned by dragging round its centre ("position"); a release snaps it to a whole step:
//     "min_height", "max_height": numbers, units from the centre; default 0. They bound the band whose balls
//     belong to the ring.
//     "velocity_angle": number, degrees, its snap step when "arroy_rotation" is 0; default 0.
//     "press_sound": sound name of the press; default none.
//     "move_sound": sound name looped while it turns; default none.
//   each ball ("mutex" 200), gliding into a gap next to it when clicked:
//     "parent": whole number, the "id" of its ring; required. The game is won when every ball lies in its
//     ring's band.
//     "accept_good_state": flag 0/1; default 0 (1: the ball is a gap, an empty place).
//     "press_sound": sound name of the click; default none.
//     "move_sound": sound name played when it starts to glide; default none.
//   Worked example: tests/minigames/harness/fixtures/SetFFixtures.cpp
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
