// What the updates of the set F games leave to the control centre: none of them runs the field's
// mini-window step, which would show the skip button again in every frame.
#include <gtest/gtest.h>

#include "game/minigames/TemplateMiniGame.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/WindowStepCheck.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

using SetFWindowStep = SetFTest<CTemplateMiniGame>;

TEST_F(SetFWindowStep, ASkipButtonHiddenDuringPlayStaysHidden) {
    for (const int type : {237, 241, 242, 246, 248, 249, 252, 253, 254, 255, 256, 257, 258, 259, 260, 261, 262, 266,
                           271, 272, 273, 275, 277}) {
        const MiniGameFixture* fixture = FindContractFixture(type);
        ASSERT_NE(fixture, nullptr) << "type " << type;
        ASSERT_NE(Make(type, *fixture, 2), nullptr) << "type " << type;
        ExpectASkipButtonHiddenToStayHidden(*harness, type);
    }
}

}  // namespace
