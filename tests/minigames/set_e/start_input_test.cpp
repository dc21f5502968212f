// The games of set E before their gate and under a dialog: those whose updates do nothing there set
// the hint button in neither case, those without a gate take input from the first frame, and those
// that wait more than their time refuse the input at exactly that time.
#include <gtest/gtest.h>

#include "tests/minigames/harness/fixtures/LockScreenFixture.h"
#include "tests/minigames/set_e/SetETestSupport.h"
#include "tests/minigames/shared/StartInputCheck.h"

namespace {

using start_input::StartCase;

class SetEStartInput : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetE();
    }
};

TEST_F(SetEStartInput, NothingStepsUnderADialogOrBeforeTheGateTheHintButtonIncluded) {
    // The rings of conditions and the turning rings wait 700 ms, the turned sliding tiles and the
    // pen on its track more than 700 ms.
    for (const StartCase& c : {StartCase{.type = 278, .gateMs = 700}, StartCase{.type = 279, .gateMs = 700},
                               StartCase{.type = 285, .gateMs = 700, .moreThan = true},
                               StartCase{.type = 350, .gateMs = 700, .moreThan = true}}) {
        start_input::ExpectInputAtATenthOfASecond(c);
        start_input::ExpectHintUnderADialog(c);
        start_input::ExpectGateEdge(c);
    }
}

TEST_F(SetEStartInput, TheGamesWithoutAGateTakeInputFromTheFirstFrame) {
    // The transformed targets and the quiz do nothing under a dialog. The transformed targets and
    // the snakes leave the hint button alone while they play. The quiz takes answers once its first
    // question has faded in (0.3 s), the snakes once the pointer they follow 13 pixels a frame has
    // reached a snake's end (0.4 s): both before 700 ms.
    for (const StartCase& c : {StartCase{.type = 287},
                               StartCase{.type = 363, .hintDriven = true, .leadFrames = 12},
                               StartCase{.type = 524, .leadFrames = 18, .pointerLeads = true}}) {
        start_input::ExpectInputAtATenthOfASecond(c);
        start_input::ExpectHintUnderADialog(c);
    }
}

TEST_F(SetEStartInput, TheGatesOfMoreThanTheirTimeRefuseAtTheirTime) {
    // The flower discs wait more than 700 ms, the turned energy chain more than 500 ms; both set
    // the hint button before and under a dialog.
    // The energy chain's input: its fixture's click on the pipe.
    const auto onThePipe = [](MiniGameFixture& f) { f.change.clear(); };
    for (const auto& [type, ms] : {std::pair{317, 700u}, {293, 500u}}) {
        const StartCase c{.type = type, .hintDriven = true, .hintUnderDialog = true, .gateMs = ms, .moreThan = true,
                          .adapt = type == 293 ? std::function<void(MiniGameFixture&)>(onThePipe) : nullptr};
        start_input::ExpectInputAtATenthOfASecond(c);
        start_input::ExpectHintUnderADialog(c);
        start_input::ExpectGateEdge(c);
    }
}

TEST_F(SetEStartInput, ThePatternLockWaitsWhileFewerMillisecondsThanItsPauseHavePassed) {
    // A pause of 300.5 ms: input is refused at 300 ms and taken at 301.
    const StartCase c{.type = 332, .gateMs = 300, .moreThan = true, .adapt = [](MiniGameFixture& f) {
                          f = lock_screen_fixture::Fixture({.inputPause = 300.5f});
                      }};
    start_input::ExpectGateEdge(c);
}

}  // namespace
