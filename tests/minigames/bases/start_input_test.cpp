// The bases' own games refuse input at exactly their gate's time and take it a millisecond later:
// the flower discs more than 700 ms, the card pairs more than 500 ms; both set the hint button in
// the gated frames and under a dialog.
#include <gtest/gtest.h>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/bases/MiniGameBases.h"
#include "tests/minigames/shared/StartInputCheck.h"

namespace {

using start_input::StartCase;

class BasesStartInput : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGameBases();
    }
};

TEST_F(BasesStartInput, TheGatesRefuseAtTheirTime) {
    const StartCase cases[] = {
        {.type = 93, .hintDriven = true, .hintUnderDialog = true, .gateMs = 700, .moreThan = true},
        {.type = 172, .hintDriven = true, .hintUnderDialog = true, .gateMs = 500, .moreThan = true},
    };
    for (const StartCase& c : cases) {
        start_input::ExpectInputAtATenthOfASecond(c);
        start_input::ExpectHintUnderADialog(c);
        start_input::ExpectGateEdge(c);
    }
}

}  // namespace
