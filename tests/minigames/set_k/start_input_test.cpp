// The input gates and hint-button states of the games of set K as their updates give them: the
// hexagon board and the colour web take input from the first frame; the card tables and the disc
// rotation wait until more than 700 ms have passed, setting the hint button in the meantime; the
// second combination lock and the painting refuse input for 700 ms without touching the hint
// button, which they set only once past the gate or under a dialog; the link points wait 300 ms and
// touch the hint button neither then nor under a dialog.
#include <gtest/gtest.h>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_k/MiniGamesSetK.h"
#include "tests/minigames/shared/StartInputCheck.h"

namespace {

using start_input::StartCase;

class SetKStartInput : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetK();
    }
};

TEST_F(SetKStartInput, TheHexagonBoardAndTheColourWebTakeInputFromTheFirstFrame) {
    for (const StartCase& c : {StartCase{.type = 76, .hintDriven = true}, StartCase{.type = 74, .hintDriven = true}}) {
        start_input::ExpectInputAtATenthOfASecond(c);
        start_input::ExpectHintUnderADialog(c);
    }
}

TEST_F(SetKStartInput, TheGatesWaitTheirTimeWithTheHintButtonAsTheirUpdatesSetIt) {
    const StartCase cases[] = {
        {.type = 54, .hintDriven = true, .hintUnderDialog = true, .gateMs = 700, .moreThan = true},   // card pairs
        {.type = 315, .hintDriven = true, .hintUnderDialog = true, .gateMs = 700, .moreThan = true},  // card triples
        {.type = 60, .hintDriven = true, .hintUnderDialog = true, .gateMs = 700, .moreThan = true},   // disc rotation
        {.type = 79, .hintUnderDialog = true, .gateMs = 700},                                       // second combination lock
        {.type = 67, .hintUnderDialog = true, .gateMs = 700},                                       // painting
        {.type = 56, .gateMs = 300},                                                                // link points
    };
    for (const StartCase& c : cases) {
        start_input::ExpectInputAtATenthOfASecond(c);
        start_input::ExpectHintUnderADialog(c);
        start_input::ExpectGateEdge(c);
    }
}

}  // namespace
