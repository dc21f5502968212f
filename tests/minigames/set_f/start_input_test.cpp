// The games of set F before their gate and under a dialog: those whose updates do nothing there set
// the hint button in neither case, those that set it only under a dialog leave it alone before the
// gate, those whose clicks alone wait run the rest of their frame, those without a gate take input
// from the first frame, and those that wait more than their time refuse the input at exactly that
// time; and every game leaves the hint button at 0 when it goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flow/GameFactory.h"
#include "flow/HintButton.h"
#include "game/BaseGame.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "gui/Button.h"
#include "minigames/shared/SetTemplateGame.h"
#include "minigames/set_f/MiniGamesSetF.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/fixtures/SetFFixture.h"
#include "tests/minigames/shared/StartInputCheck.h"

namespace {

using start_input::StartCase;

class SetFStartInput : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetF();
    }
};

TEST_F(SetFStartInput, NothingStepsUnderADialogOrBeforeTheGateTheHintButtonIncluded) {
    // The sliding plates, the sliders, the drag along the way, the steered flight, the instruction
    // runner, the rings of linked pieces, the rings with a gap, the cat, the graph sliders, the rope
    // plugs, the queens, the magnets, the pins, the camera routes, the cable camera.
    for (const int type : {253, 266, 237, 239, 265, 274, 267, 268, 256, 271, 261, 277, 272, 263, 264}) {
        const StartCase c{.type = type, .gateMs = 700};
        start_input::ExpectInputAtATenthOfASecond(c);
        start_input::ExpectHintUnderADialog(c);
        // The flight steers only a flyer that rises and flies in frames that take time.
        if (type != 239) start_input::ExpectGateEdge(c);
    }
}

TEST_F(SetFStartInput, TheCraneAndTheOneStrokeDrawingRunBeforeTheirGateButTouchNothingUnderADialog) {
    // Only their clicks wait 700 ms; the rest of the frame, the hint button included, runs.
    for (const int type : {270, 269}) {
        const StartCase c{.type = type, .hintDriven = true, .gateMs = 700};
        start_input::ExpectInputAtATenthOfASecond(c);
        start_input::ExpectHintUnderADialog(c);
        start_input::ExpectGateEdge(c);
    }
}

TEST_F(SetFStartInput, OnlyTheHintButtonStepsUnderADialogAndNothingBeforeTheGate) {
    // The grouped rings and the pieces on a path network.
    for (const int type : {240, 238}) {
        const StartCase c{.type = type, .hintUnderDialog = true, .gateMs = 700};
        start_input::ExpectInputAtATenthOfASecond(c);
        start_input::ExpectHintUnderADialog(c);
        start_input::ExpectGateEdge(c);
    }
}

TEST_F(SetFStartInput, TheRaysAndTheLayeredFlightsTakeInputFromTheFirstFrame) {
    // The layered flights' input: a press on the object that flies from the start.
    const auto onTheObject = [](MiniGameFixture& f) {
        const engVector at = set_f_fixture::OnScreen({100, 100});
        f.change = {MiniGameFixture::Click(at.x, at.y)};
    };
    for (const StartCase& c : {StartCase{.type = 250, .hintDriven = true, .hintUnderDialog = true},
                               StartCase{.type = 244, .hintDriven = true, .hintUnderDialog = true, .adapt = onTheObject}}) {
        start_input::ExpectInputAtATenthOfASecond(c);
        start_input::ExpectHintUnderADialog(c);
    }
}

TEST_F(SetFStartInput, UnderADialogTheHintButtonStepsBeforeTheGateTooAndWithoutOneNothingDoes) {
    // The linked swaps, the swaps into place, the row and column shifts, the ring buttons and the
    // pieces on a path network look at the dialog first, then at their gate of 700 ms.
    for (const int type : {249, 241, 248, 240, 238}) {
        SCOPED_TRACE("type " + std::to_string(type));
        MiniGameHarness harness;
        ASSERT_TRUE(harness.make(type, start_input::FixtureOf(StartCase{.type = type})));
        auto* button = dynamic_cast<CButton*>(GetHintButton());
        auto* game = dynamic_cast<SetTemplateGame*>(harness.game());
        ASSERT_TRUE(button && game);
        ASSERT_LT(harness.milliseconds() - game->gateStart, 700u);
        button->SetButtonState(start_input::kUntouchedHintState);
        game->Update(MiniGameHarness::kFrame);
        EXPECT_EQ(button->GetButtonState(), start_input::kUntouchedHintState) << "before the gate: nothing";
        harness.showModal();
        game->Update(MiniGameHarness::kFrame);
        EXPECT_EQ(button->GetButtonState(), 4) << "under a dialog: the hint button";
    }
}

TEST_F(SetFStartInput, EveryGameLeavesTheHintButtonAt0WhenItGoesThoughNothingDroveIt) {
    // A location with its hint button; each game of the set made by the program's factory and
    // destroyed before anything drove the button: its own end sets 0, not the flow closing a window.
    MiniGameHarness harness;
    ASSERT_TRUE(harness.make(260, start_input::FixtureOf(StartCase{.type = 260})));
    auto* button = dynamic_cast<CButton*>(GetHintButton());
    ASSERT_TRUE(button);
    for (const int type : {236, 237, 238, 239, 240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253,
                           254, 255, 256, 257, 258, 259, 260, 261, 262, 263, 264, 265, 266, 267, 268, 269, 270, 271,
                           272, 273, 274, 275, 277, 323}) {
        SCOPED_TRACE("type " + std::to_string(type));
        button->SetButtonState(start_input::kUntouchedHintState);
        std::unique_ptr<CBaseGame> game(CreateGameByType(type));
        ASSERT_TRUE(game);
        game.reset();
        EXPECT_EQ(button->GetButtonState(), 0);
    }
}

TEST_F(SetFStartInput, TheGatesOfMoreThanTheirTimeRefuseAtTheirTime) {
    // The movers on a node graph wait more than 700 ms, the linked switches and the pair carousel
    // more than 500 ms.
    for (const auto& [type, ms] : {std::pair{323, 700u}, {275, 500u}, {236, 500u}}) {
        const StartCase c{.type = type, .hintDriven = true, .hintUnderDialog = true, .gateMs = ms, .moreThan = true};
        start_input::ExpectInputAtATenthOfASecond(c);
        start_input::ExpectHintUnderADialog(c);
        start_input::ExpectGateEdge(c);
    }
}

}  // namespace
