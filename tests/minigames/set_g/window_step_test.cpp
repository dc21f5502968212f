// What the updates of the set G games read so far leave to the control centre: none of them runs the
// field's mini-window step, which would show the skip button again in every frame.
#include <gtest/gtest.h>

#include "game/minigames/TemplateMiniGame.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/WindowStepCheck.h"
#include "tests/minigames/set_g/SetGGameTest.h"

namespace {

using SetGWindowStep = SetGGameTest<CTemplateMiniGame>;

TEST_F(SetGWindowStep, ASkipButtonHiddenDuringPlayStaysHidden) {
    for (const int type : {197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214,
                           215, 216, 218, 221, 222, 223, 224, 229, 230, 231, 232, 233, 234, 235, 318}) {
        const MiniGameFixture* fixture = FindContractFixture(type);
        ASSERT_NE(fixture, nullptr) << "type " << type;
        ASSERT_NE(MakeGame(type, *fixture), nullptr) << "type " << type;
        ExpectASkipButtonHiddenToStayHidden(*harness, type);
    }
}

}  // namespace
