// The input gates of set J's games as their updates give them, each refused at its time and taken
// 1 ms after ("more than" 100, 500 or 700 ms), with the hint button set in the gated frames and
// under a dialog (the matching pieces leave it alone there); the falling figures set it under a
// dialog in their gated frames too, the dialog being asked before the gate.
#include <gtest/gtest.h>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/shared/StartInputCheck.h"

namespace {

using start_input::StartCase;

class SetJStartInput : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
};

StartCase MoreThan(int type, uint32_t ms) {
    return {.type = type, .hintDriven = true, .hintUnderDialog = true, .gateMs = ms, .moreThan = true};
}

TEST_F(SetJStartInput, EachGateRefusesAtItsTimeAndTakesTheNextMillisecond) {
    const StartCase cases[] = {
        MoreThan(90, 700),   // bas-relief pieces
        MoreThan(107, 700),  // image-cycling buttons
        MoreThan(108, 700),  // two-mode drag with a lever
        MoreThan(109, 700),  // linked objects on target points
        // the matching piece onto its target: its gated frames and those under a dialog run only the
        // flight back and the pause, and leave the hint button alone
        {.type = 96, .gateMs = 700, .moreThan = true},
        MoreThan(100, 500),  // linked nodes
        MoreThan(103, 500),  // pots filled from a tap
        MoreThan(101, 100),  // the token on the right path
        MoreThan(102, 100),  // pieces swapped so that places add up
        MoreThan(98, 100),   // balance with weights
    };
    for (const StartCase& c : cases) {
        start_input::ExpectInputAtATenthOfASecond(c);
        start_input::ExpectHintUnderADialog(c);
        start_input::ExpectGateEdge(c);
    }
    // The turned field's gate holds its ball's fall (equal_diameters_test): here the hint button.
    StartCase field = MoreThan(99, 500);
    field.leadFrames = 20;
    start_input::ExpectInputAtATenthOfASecond(field);
    start_input::ExpectHintUnderADialog(field);
}

TEST_F(SetJStartInput, TheFallingFiguresSetTheHintButtonUnderADialogAlsoBeforeTheirGate) {
    const StartCase figures{.type = 87, .gateMs = 700, .leadFrames = 30};
    start_input::ExpectInputAtATenthOfASecond(figures);
    EXPECT_EQ(start_input::HintStateAfterUpdate(figures, start_input::FixtureOf(figures), 6, true), 4);
}

}  // namespace
