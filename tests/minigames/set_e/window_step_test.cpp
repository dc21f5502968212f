// What the updates of the set E games leave to the control centre: none of them runs the field's
// mini-window step, which would show the skip button again in every frame, but the snakes, whose
// update begins with the template's own.
#include <gtest/gtest.h>

#include "game/minigames/TemplateMiniGame.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/WindowStepCheck.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

using SetEWindowStep = SetEGameTest<CTemplateMiniGame>;

TEST_F(SetEWindowStep, ASkipButtonHiddenDuringPlayStaysHiddenButInTheSnakes) {
    struct Case {
        int type;
        bool shownAgain;
    };
    const Case cases[] = {
        {280, false}, {282, false}, {283, false}, {284, false}, {285, false}, {286, false}, {304, false},
        {305, false}, {309, false}, {313, false}, {320, false}, {332, false}, {335, false}, {337, false},
        {339, false}, {350, false}, {363, false}, {518, false}, {519, false}, {524, true},  {540, false},
    };
    for (const Case& c : cases) {
        const MiniGameFixture* fixture = FindContractFixture(c.type);
        ASSERT_NE(fixture, nullptr) << "type " << c.type;
        ASSERT_NE(MakeGame(c.type, *fixture), nullptr) << "type " << c.type;
        harness->frames(2);
        ExpectTheSkipButtonAfterHiding(*harness, c.type, c.shownAgain);
    }
}

}  // namespace
