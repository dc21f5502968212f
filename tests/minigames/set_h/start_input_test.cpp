// The input gates and hint-button states of set H's games as their updates give them: the figures
// wait until 700 ms have passed and set the hint button neither in those frames nor under a dialog;
// the games that wait more than 700 ms (the energy chain more than 500 ms, the card memory more
// than 1000 ms) refuse at exactly that time and set the hint button in the gated frames and under a
// dialog.
#include <gtest/gtest.h>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_h/MiniGamesSetH.h"
#include "tests/minigames/shared/StartInputCheck.h"

namespace {

using start_input::StartCase;

class SetHStartInput : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetH();
    }
};

StartCase MoreThan(int type, uint32_t ms) {
    return {.type = type, .hintDriven = true, .hintUnderDialog = true, .gateMs = ms, .moreThan = true};
}

TEST_F(SetHStartInput, TheGatesRefuseAtTheirTimeWithTheHintButtonAsTheirUpdatesSetIt) {
    StartCase memory = MoreThan(161, 1000);  // the sequence memory in levels, after its showing
    memory.leadFrames = 40;
    memory.edgeLeadFrames = 150;
    const StartCase cases[] = {
        {.type = 194, .gateMs = 700},  // figures assembled by swapping pieces
        MoreThan(169, 700),            // objects off a moving path
        MoreThan(166, 700),            // the crane of racks
        MoreThan(168, 700),            // buttons pressed in a set order
        MoreThan(171, 700),            // the river crossing
        MoreThan(174, 500),            // the energy chain of turning connectors
        memory,
    };
    for (const StartCase& c : cases) {
        start_input::ExpectInputAtATenthOfASecond(c);
        start_input::ExpectHintUnderADialog(c);
        start_input::ExpectGateEdge(c);
    }
}

}  // namespace
