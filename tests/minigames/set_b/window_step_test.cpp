// What the updates of the chain-linking puzzle (359), the hidden symbol trail (364) and the shifting
// tile field (365) leave to the control centre: each replaces the template's update with its own,
// so none runs the field's mini-window step, which shows the skip button again in every frame.
#include <gtest/gtest.h>

#include <memory>

#include "minigames/set_b/MiniGamesSetB.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/WindowStepCheck.h"

namespace {

using SetBWindowStep = WindowStepTest<RegisterMiniGamesSetB>;

TEST_F(SetBWindowStep, ASkipButtonHiddenDuringPlayStaysHidden) {
    for (const int type : {359, 364, 365}) {
        const std::unique_ptr<MiniGameHarness> harness = Played(type);
        ASSERT_NE(harness, nullptr) << "type " << type;
        ExpectASkipButtonHiddenToStayHidden(*harness, type);
    }
}

}  // namespace
