// What the updates of the set I games read so far leave to the control centre: none of them runs the
// field's mini-window step, which would show the skip button again in every frame.
#include <gtest/gtest.h>

#include "game/minigames/TemplateMiniGame.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/WindowStepCheck.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

class SetIWindowStep : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    set_i_test::SetIGame<CTemplateMiniGame> play;
};

TEST_F(SetIWindowStep, ASkipButtonHiddenDuringPlayStaysHidden) {
    for (const int type : {115, 117, 119, 120, 121, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135,
                           137, 139, 140, 141, 142, 143, 144, 147, 148, 149, 150, 151, 152, 153}) {
        const MiniGameFixture* fixture = FindContractFixture(type);
        ASSERT_NE(fixture, nullptr) << "type " << type;
        ASSERT_NE(play.Make(type, *fixture), nullptr) << "type " << type;
        ExpectASkipButtonHiddenToStayHidden(*play.harness, type);
    }
}

}  // namespace
