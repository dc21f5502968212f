// The games of set L take their input from the moment the window opens, as their updates give no
// input gate; the door of slots alone waits until 700 ms have passed. The hint button shows 4 from
// the first frame in the games whose updates set it, under a modal dialog only in those whose
// updates set it there too, and is left as it stands in the others.
#include <gtest/gtest.h>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/bases/MiniGameBases.h"
#include "minigames/set_l/MiniGamesSetL.h"
#include "tests/minigames/harness/fixtures/SetLFixtures.h"
#include "tests/minigames/shared/StartInputCheck.h"

namespace {

class SetLStartInput : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGameBases();
        RegisterMiniGamesSetL();
    }
};

using start_input::StartCase;

// The button game with "type_no_demo": no start delay and no demonstration, the player's turn at
// once; two clicks on a button press it.
void ButtonsWithoutDemonstration(MiniGameFixture& fixture) {
    TWordsDesc description = set_l_fixture::ButtonsDescription();
    description.type_no_demo = true;
    fixture = set_l_fixture::Fixture(description);
    const engVector button = set_l_fixture::OnScreen({300, 40});
    fixture.change = {MiniGameFixture::Click(button.x, button.y), MiniGameFixture::Click(button.x, button.y)};
}

const StartCase kSetLCases[] = {
    {.type = 17, .hintDriven = true, .hintUnderDialog = true},  // the safe's dials
    {.type = 21, .hintDriven = true, .hintUnderDialog = true, .adapt = ButtonsWithoutDemonstration},
    {.type = 23, .hintDriven = true, .hintUnderDialog = true},  // magic circles
    {.type = 27},                                               // the lock with sockets
    {.type = 29},                                               // notepad pages
    {.type = 30, .hintDriven = true},                           // the linked magic circles
    {.type = 32},                                               // stones on lines
    {.type = 33},                                               // locker buttons
    {.type = 34},                                               // ball maze
    {.type = 35},                                               // garden door
    {.type = 36},                                               // clock hands
    {.type = 37},                                               // table piece
    {.type = 38},                                               // bas-relief
    {.type = 39},                                               // lock gate rings
    {.type = 40},                                               // barn gate
    {.type = 41},                                               // gears
    {.type = 42, .hintDriven = true, .hintUnderDialog = true},  // door dials
    {.type = 45},                                               // keys
    {.type = 47},                                               // sphere
    {.type = 48},                                               // lift
    {.type = 49, .hintDriven = true, .hintUnderDialog = true},  // shield bars
    {.type = 50, .hintDriven = true, .hintUnderDialog = true},  // sticks and pegs
};

TEST_F(SetLStartInput, TakenATenthOfASecondAfterTheWindowOpensWithTheHintButtonAsTheGameSetsIt) {
    for (const StartCase& c : kSetLCases) {
        start_input::ExpectInputAtATenthOfASecond(c);
        start_input::ExpectHintUnderADialog(c);
    }
}

TEST_F(SetLStartInput, TheDoorOfSlotsWaitsUntil700MsHavePassed) {
    const StartCase door{.type = 26, .hintDriven = false, .hintUnderDialog = true, .gateMs = 700, .moreThan = false};
    start_input::ExpectInputAtATenthOfASecond(door);
    start_input::ExpectHintUnderADialog(door);
    start_input::ExpectGateEdge(door);
}

}  // namespace
