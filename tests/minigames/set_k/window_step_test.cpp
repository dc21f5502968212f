// What the updates of the set K games leave to the control centre: none of them runs the field's
// mini-window step, which would show the skip button again in every frame, but the tile swap
// puzzle, which keeps it so that a deal complete at set-up still closes its window.
#include <gtest/gtest.h>

#include "game/minigames/TemplateMiniGame.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/WindowStepCheck.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using SetKWindowStep = SetKGameTest<CTemplateMiniGame>;

TEST_F(SetKWindowStep, ASkipButtonHiddenDuringPlayStaysHiddenButInTheTileSwapPuzzle) {
    struct Case {
        int type;
        bool shownAgain;
    };
    const Case cases[] = {
        {52, false}, {53, false}, {54, false}, {55, true},  {57, false}, {58, false}, {59, false}, {60, false},
        {61, false}, {62, false}, {63, false}, {65, false}, {66, false}, {67, false}, {68, false}, {69, false},
        {70, false}, {71, false}, {72, false}, {74, false}, {75, false}, {76, false}, {77, false}, {79, false},
        {80, false}, {315, false},
    };
    for (const Case& c : cases) {
        const MiniGameFixture* fixture = FindContractFixture(c.type);
        ASSERT_NE(fixture, nullptr) << "type " << c.type;
        ASSERT_NE(Make(c.type, *fixture), nullptr) << "type " << c.type;
        ASSERT_NE(harness->game(), nullptr) << "type " << c.type;
        ExpectTheSkipButtonAfterHiding(*harness, c.type, c.shownAgain);
    }
}

}  // namespace
