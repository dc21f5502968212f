// What the updates of the strange puzzle and the garden door leave to the control centre: neither
// runs the field's mini-window step, which would show the skip button again in every frame.
#include <gtest/gtest.h>

#include "game/minigames/TemplateMiniGame.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/WindowStepCheck.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {

using SetLWindowStep = SetLGameTest<CTemplateMiniGame>;

TEST_F(SetLWindowStep, ASkipButtonHiddenDuringPlayStaysHidden) {
    for (const int type : {19, 35}) {
        const MiniGameFixture* fixture = FindContractFixture(type);
        ASSERT_NE(fixture, nullptr) << "type " << type;
        ASSERT_NE(MakeFrom(type, *fixture), nullptr) << "type " << type;
        ExpectASkipButtonHiddenToStayHidden(*harness, type);
    }
}

}  // namespace
