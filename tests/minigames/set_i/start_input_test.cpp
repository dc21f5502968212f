// The games of set I that wait more than 700 ms after their description was read refuse input at
// exactly 700 ms and take it a millisecond later, setting the hint button in the gated frames and
// under a dialog; the games without a gate whose updates set no hint button leave it alone.
#include <gtest/gtest.h>

#include "tests/minigames/set_i/SetITestSupport.h"
#include "tests/minigames/shared/StartInputCheck.h"

namespace {

using start_input::StartCase;

class SetIStartInput : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
};

TEST_F(SetIStartInput, TheGatesOfMoreThan700MsRefuseAtTheirTime) {
    for (const int type : {111, 113, 114, 119, 141}) {
        const StartCase c{.type = type, .hintDriven = true, .hintUnderDialog = true, .gateMs = 700, .moreThan = true};
        start_input::ExpectInputAtATenthOfASecond(c);
        start_input::ExpectHintUnderADialog(c);
        start_input::ExpectGateEdge(c);
    }
}

TEST_F(SetIStartInput, ThePlaceAndTurnGameTakesInputAtOnceAndLeavesTheHintButtonAlone) {
    // Its hint opens the information dialog; its update neither waits nor sets the button.
    const StartCase c{.type = 153, .hintDriven = false, .hintUnderDialog = false, .gateMs = 0};
    start_input::ExpectInputAtATenthOfASecond(c);
    start_input::ExpectHintUnderADialog(c);
}

TEST_F(SetIStartInput, TheTransformGameTakesInputAtOnceAndLeavesTheHintButtonAlone) {
    // Its update sets no hint button, and under a dialog nothing happens.
    const StartCase c{.type = 118, .hintDriven = false, .hintUnderDialog = false, .gateMs = 0};
    start_input::ExpectInputAtATenthOfASecond(c);
    start_input::ExpectHintUnderADialog(c);
}

}  // namespace
