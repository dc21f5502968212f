// What the updates of set J's games leave to the control centre: none of them but the crystal
// lattice's (84) and the number discs' (86), which run the base update, runs the field's mini-window
// step, which shows the skip button again in every frame.
#include <gtest/gtest.h>

#include <memory>

#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/WindowStepCheck.h"

namespace {

using SetJWindowStep = WindowStepTest<RegisterMiniGamesSetJ>;

TEST_F(SetJWindowStep, ASkipButtonHiddenDuringPlayStaysHidden) {
    for (const int type : {81, 82, 83, 87, 88, 89, 90, 91, 92, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103}) {
        const std::unique_ptr<MiniGameHarness> harness = Played(type);
        ASSERT_NE(harness, nullptr) << "type " << type;
        ExpectASkipButtonHiddenToStayHidden(*harness, type);
    }
}

// The crystal lattice's and the number discs' updates run the base update, and with it the field's
// step.
TEST_F(SetJWindowStep, TheCrystalLatticeAndTheNumberDiscsShowTheSkipButtonAgain) {
    for (const int type : {84, 86}) {
        const std::unique_ptr<MiniGameHarness> harness = Played(type);
        ASSERT_NE(harness, nullptr) << "type " << type;
        ExpectTheSkipButtonAfterHiding(*harness, type, true);
    }
}

}  // namespace
