// Reversi (214) on the harness: a move turning the computer's piece wins 1.5 s after the game ends;
// the counters read 0 until the first count; the player's turn on a longer row (a refused empty
// cell, a piece clicked, the hovered indicator and the hand cursor), the computer's reply a second
// later on the last legal cell, a lost game starting anew; a player without a move at the start
// wins; the later of two cells in reach; the rows' numbering; the state text and a turn flag
// restored before the gate; the skip with and without "show_skip".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/HintButton.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "gui/TextBox.h"
#include "minigames/set_g/Reversy.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"

namespace {

constexpr int kReversyType = 214;
// A row of eight cells 40 apart.
const std::vector<std::string> kReversyLongRow = {"0,0|40,0|80,0|120,0|160,0|200,0|240,0|280,0"};
engVector ReversyCellAt(int column) { return {40.0f * static_cast<float>(column), 0}; }

class ReversyTest : public SetGGameTest<CReversy> {
protected:
    CReversy* Make(const reversy_fixture::Layout& layout = {}) {
        return MakeGame(kReversyType, reversy_fixture::Fixture(layout));
    }
    std::vector<int> States() const {
        std::vector<int> states;
        for (const ReversyCell& cell : game->m_Cells) states.push_back(cell.state);
        return states;
    }
    // A state text of the flag and the cells.
    static std::string Text(const std::vector<int>& items) {
        std::string text = "<Serialize><int_array size=\"" + std::to_string(items.size()) + "\">";
        for (int item : items) text += "<param>" + std::to_string(item) + "</param>";
        return text + "</int_array></Serialize>";
    }
    int FramesInState(int state, int cap = 200) {
        int frames = 0;
        for (; frames < cap && game->m_nState == state; ++frames) harness->frame();
        return frames;
    }
};

TEST_F(ReversyTest, AMoveTurningTheComputersPieceWinsAfterTheDelay) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(States(), (std::vector<int>{CReversy::kPlayer, CReversy::kComputer, CReversy::kPlayerMove, 0}));
    EXPECT_EQ(game->m_nPlayerCount, 0) << "no count before the first move";
    harness->frame();
    ASSERT_TRUE(game->m_pPlayerCounter);
    EXPECT_EQ(game->m_pPlayerCounter->text, L"0");
    // The indicator drawn on column 2.
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 380, 200, 412, 232));
    ClickAt(ReversyCellAt(2));
    EXPECT_EQ(CountSound(*harness, "reversy_player"), 1);
    EXPECT_EQ(States(), (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(game->m_nPlayerCount, 3);
    EXPECT_EQ(game->m_pPlayerCounter->text, L"3");
    EXPECT_EQ(game->m_pComputerCounter->text, L"0");
    EXPECT_EQ(game->m_nState, CReversy::kComputerReply) << "the computer passes after its second";
    const int reply = FramesInState(CReversy::kComputerReply);
    EXPECT_GE(reply, 56);
    EXPECT_LE(reply, 62);
    EXPECT_EQ(game->m_nState, CReversy::kWon) << "no move left and the player ahead";
    int frames = 0;
    for (; frames < 200 && !game->GetIsComplete(); ++frames) harness->frame();
    EXPECT_GE(frames, 88);
    EXPECT_LE(frames, 92);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(ReversyTest, ThePlayersTurnAndTheComputersLastLegalCellOnALongRow) {
    reversy_fixture::Layout layout;
    layout.rows = kReversyLongRow;
    // C P P _ _ P C _: the player may play column 7 only.
    layout.start = {"1,0|2,0|5,0", "0,0|6,0"};
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(States(), (std::vector<int>{10, 1, 1, 0, 0, 1, 10, 2}));
    ClickAt(ReversyCellAt(3));
    EXPECT_EQ(CountSound(*harness, "reversy_refused"), 1) << "an empty cell that is no move";
    ClickAt(ReversyCellAt(1));
    EXPECT_EQ(CountSound(*harness, "reversy_refused"), 1) << "a piece does nothing";
    EXPECT_EQ(game->m_nState, CReversy::kPlayerTurn);
    const engVector onMove = reversy_fixture::CellMiddle(ReversyCellAt(7));
    auto* location = dynamic_cast<CFindObject*>(GetGameWorldQueries().MainGame());
    ASSERT_NE(location, nullptr);
    location->cursor = 0;
    harness->move(onMove.x, onMove.y);
    harness->frame();
    EXPECT_EQ(game->m_nCursorKind, CReversy::kHandCursor);
    EXPECT_EQ(location->cursor, CReversy::kHandCursor) << "the location's game takes the hand too";
    EXPECT_EQ(game->m_Cells[7].hover, 2);
    EXPECT_FALSE(SpriteQuadExtents(*harness, Sprite(3).m_vImages[TSpriteStates::kStatesList][2]).empty())
        << "the hovered indicator's picture";
    ClickAt(ReversyCellAt(7));
    EXPECT_EQ(States(), (std::vector<int>{10, 1, 1, 11, 0, 1, 1, 1})) << "the computer's move shown";
    FramesInState(CReversy::kComputerReply);
    // The computer's only move, column 3, turns both pieces between; the player is then stuck
    // behind 3 to 4 and loses: the lose sound, no dialog in the layout, and the start again.
    EXPECT_EQ(CountSound(*harness, "reversy_computer"), 1);
    EXPECT_EQ(CountSound(*harness, "reversy_lost"), 1);
    EXPECT_EQ(States(), (std::vector<int>{10, 1, 1, 0, 0, 1, 10, 2})) << "a new game";
    EXPECT_EQ(game->m_nState, CReversy::kPlayerTurn);
    EXPECT_EQ(LogLinesWith("reversy_lose"), 1);

    // C P P _ _ P C P with the computer to move: columns 3 (turning two) and 4 (turning one) are
    // legal, and it plays the later one.
    ASSERT_TRUE(Make(layout));
    ASSERT_TRUE(game->LoadState(Text({1, 10, 1, 1, 0, 0, 1, 10, 1}).c_str()));
    EXPECT_EQ(game->m_nComputerCount, 2) << "a loaded state is counted at once";
    EXPECT_EQ(game->m_Cells[3].state, CReversy::kComputerMove);
    EXPECT_EQ(game->m_Cells[4].state, CReversy::kComputerMove);
    const int reply = FramesInState(CReversy::kComputerReply);
    EXPECT_GE(reply, 56) << ::testing::PrintToString(States());
    EXPECT_EQ(States()[4], CReversy::kComputer);
    EXPECT_EQ(States()[5], CReversy::kComputer);
    EXPECT_EQ(States()[1], CReversy::kPlayer);
    EXPECT_EQ(States()[3], CReversy::kPlayerMove) << "the player's turn again";
}

// The game never sets the hint button while it plays; its end gives the button back.
TEST_F(ReversyTest, TheHintButtonIsLeftAloneWhileItPlays) {
    ASSERT_TRUE(Make());
    harness->frame();
    // The game's own update alone: the location's other games set the button every frame.
    SetHintButtonState(0);
    for (int k = 0; k < 3; ++k) game->Update(1 / 60.0f);
    EXPECT_EQ(GetHintButtonState(), 0) << "the player's turn";
    ClickAt(ReversyCellAt(2));
    ASSERT_EQ(game->m_nState, CReversy::kComputerReply);
    SetHintButtonState(0);
    game->Update(1 / 60.0f);
    EXPECT_EQ(GetHintButtonState(), 0) << "the computer's reply";
}

TEST_F(ReversyTest, APlayerWithoutAMoveAtTheStartWins) {
    reversy_fixture::Layout layout;
    layout.start = {"0,0"};
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(game->m_nState, CReversy::kWon);
    EXPECT_EQ(game->m_nPlayerCount, 0) << "both counts still 0";
    EXPECT_GE(FramesUntilClosed(*harness, 200), 0);
}

TEST_F(ReversyTest, CellsAreNumberedByTheirPiecesAndTheLaterOfTwoInReachIsPicked) {
    reversy_fixture::Layout layout;
    layout.rows = {" 0 , 0 | | 40,0 |7| 120,0", "0,40"};
    layout.start = {"0,0"};
    ASSERT_TRUE(Make(layout));
    ASSERT_EQ(game->m_Cells.size(), 4u);
    const int columns[] = {0, 1, 3, 0}, rows[] = {0, 0, 0, 1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(game->m_Cells[i].column, columns[i]) << i;
        EXPECT_EQ(game->m_Cells[i].row, rows[i]) << i;
    }
    // Cells 0 and 1 have their middles at x 316 and 356 on the screen, 20 being the pick radius.
    EXPECT_EQ(game->FindCellAtPoint({336, 216}), 1) << "both in reach: the later";
    EXPECT_EQ(game->FindCellAtPoint({335, 216}), 0);
    EXPECT_EQ(game->FindCellAtPoint({295, 216}), -1) << "21 away";
}

TEST_F(ReversyTest, TheStateTextAndATurnFlagRestoredBeforeTheGate) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(RawStateText(harness->save().texts[0]), Text({0, 1, 10, 0, 0})) << "indicators save as 0";
    ClickAt(ReversyCellAt(2));
    MiniGameTexts saved = harness->save();
    EXPECT_EQ(RawStateText(saved.texts[0]), Text({1, 1, 1, 1, 0})) << "the reply pending";
    EXPECT_FALSE(game->LoadState("<Serialize><int_array"));
    EXPECT_TRUE(game->LoadState("<Serialize><int_array size=\"0\"/></Serialize>")) << "an empty list changes nothing";

    saved.texts[0] = Text({1, 1, 10, 0, 0});
    ASSERT_NE(harness->restore(saved), nullptr);
    game = dynamic_cast<CReversy*>(harness->game());
    ASSERT_TRUE(game);
    harness->frames(50);
    EXPECT_EQ(game->m_nState, CReversy::kPlayerTurn) << "restored before the gate: the player moves";
    EXPECT_EQ(game->m_Cells[2].state, CReversy::kPlayerMove);
}

TEST_F(ReversyTest, TheSkipPlaysTheGameOutOnlyWithShowSkip) {
    reversy_fixture::Layout lost;
    lost.rows = kReversyLongRow;
    lost.start = {"1,0|2,0|5,0", "0,0|6,0"};
    ASSERT_TRUE(Make(lost));
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->m_nState, CReversy::kSelfPlayer);
    int frames = 0;
    for (; frames < 400 && !game->GetIsComplete(); ++frames) harness->frame();
    EXPECT_TRUE(game->GetIsComplete()) << "a self-played game ends solved even when the player is behind";
    EXPECT_EQ(CountSound(*harness, "reversy_lost"), 0);

    reversy_fixture::Layout plain;
    plain.showSkip = false;
    ASSERT_TRUE(Make(plain));
    EXPECT_TRUE(game->Skip());
}

}  // namespace
