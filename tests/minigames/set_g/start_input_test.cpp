// Set G's games whose updates do nothing at all under a modal dialog and before their gate: they
// refuse the input until the gate's time has passed (the board of flipped pieces until just past
// it) and set the hint button in neither case.
#include <gtest/gtest.h>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_g/MiniGamesSetG.h"
#include "tests/minigames/shared/StartInputCheck.h"

namespace {

using start_input::StartCase;

class SetGStartInput : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetG();
    }
};

TEST_F(SetGStartInput, NothingStepsUnderADialogOrBeforeTheGateTheHintButtonIncluded) {
    // The turn-and-eject dial, the arrow labyrinth, the pieces on a track, the steam to three
    // targets, the states exchanged between pieces, the pieces sent round a ring.
    for (const int type : {235, 215, 230, 205, 210, 231}) {
        const StartCase c{.type = type, .gateMs = 700};
        start_input::ExpectInputAtATenthOfASecond(c);
        start_input::ExpectHintUnderADialog(c);
        start_input::ExpectGateEdge(c);
    }
}

TEST_F(SetGStartInput, TheBoardOfFlippedPiecesWaitsMoreThan700MsAndLeavesTheHintButtonUnderADialog) {
    // Its update does nothing before its gate and under a dialog; the hint button is set only in
    // the frames that pass both.
    const StartCase board{.type = 214, .gateMs = 700, .moreThan = true};
    start_input::ExpectInputAtATenthOfASecond(board);
    start_input::ExpectHintUnderADialog(board);
    start_input::ExpectGateEdge(board);
}

}  // namespace
