// The bubble shooter with charged shots (type 208): the field, the pops, the drops and the push-down
// of CBubble; a shot leaves on the release above the line, 300 ms after the start. With
// "type_no_demo" holding the button charges the shot: a level per "time_gun_spawn" seconds, up to
// the images of the meter (id 51), the flight that many times as fast and falling by the bubble's
// "min_height"; a release below the line resets the charge. A reset fills the cells up to
// "height_segment" again; an empty field completes at once.
// Data keys of CBubbleGravitation:
//   the keys of CBubble (minigames/set_g/Bubble.h), and in the description, element "TWordsDesc":
//     "type_no_demo": flag 0/1; default 0. Set: shots are charged while the button is held and fall.
//     "time_gun_spawn": number, seconds; default 0. Holding time a charge level.
//   the sprite record "id" 11 (the bubble):
//     "min_height": number, pixels a frame a second; default 0. The fall of a charged shot.
//   the sprite record "id" 51 (the charge meter):
//     "States": sprite names; required for charged shots: image n charge level n (the levels end at its
//     last image).
//   Worked example: tests/minigames/harness/fixtures/SetGFixtures.cpp
#pragma once
#include <cstdint>

#include "engine/util/engVector.h"
#include "minigames/set_g/Bubble.h"

class CBubbleGravitation : public CBubble {
public:
    static constexpr int kMeterId = 51;
    static constexpr uint32_t kGateMs = 300;

    void Reset() override;
    // The meter back to image 1, level 1, no time held.
    void ResetCharge();

    int m_nChargeLevel = 1;
    float m_fChargeTime = 0.0f;
    float m_fFallSpeed = 0.0f;

protected:
    uint32_t GateMs() const override { return kGateMs; }
    bool WantsShot(bool pressed, bool held, bool released, const engVector& mouse, float dt) override;
    void StepFlight(float dt) override;
    void AfterShot() override { ResetCharge(); }
    void StepSolved(float dt) override;
    void RefillCellsAfterDeal() override;
};
