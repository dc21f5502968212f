// What the update of the particle switches (329) leaves to the control centre: it replaces the
// template's update with its own, so it does not run the field's mini-window step, which shows the
// skip button again in every frame.
#include <gtest/gtest.h>

#include <memory>

#include "minigames/set_c/MiniGamesSetC.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/WindowStepCheck.h"

namespace {

using SetCWindowStep = WindowStepTest<RegisterMiniGamesSetC>;

TEST_F(SetCWindowStep, ASkipButtonHiddenDuringThePlayOfTheSwitchesStaysHidden) {
    constexpr int kSwitchesType = 329;
    const std::unique_ptr<MiniGameHarness> harness = Played(kSwitchesType);
    ASSERT_NE(harness, nullptr);
    ExpectASkipButtonHiddenToStayHidden(*harness, kSwitchesType);
}

}  // namespace
