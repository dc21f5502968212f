// What the updates of the bases' colour and flower games (104, 93) leave to the control centre:
// neither runs the field's mini-window step, which would show the skip button again in every frame.
#include <gtest/gtest.h>

#include <memory>

#include "minigames/bases/MiniGameBases.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/WindowStepCheck.h"

namespace {

using BasesWindowStep = WindowStepTest<RegisterMiniGameBases>;

TEST_F(BasesWindowStep, ASkipButtonHiddenDuringPlayStaysHidden) {
    for (const int type : {93, 104}) {
        const std::unique_ptr<MiniGameHarness> harness = Played(type);
        ASSERT_NE(harness, nullptr) << "type " << type;
        ExpectASkipButtonHiddenToStayHidden(*harness, type);
    }
}

}  // namespace
