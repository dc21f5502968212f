// The colour-flood board (213) on the harness: the staggered columns; a click selects a group, a
// click on it deselects, a click elsewhere floods; groups join only along rows and columns by their
// current images, hovering lights the group alone; a united board hides its target and deals anew,
// the last target solves (state 3 with "debug_info"); the tokens and the two-digit counter, the
// board dealt anew once they are used up; the intro once per saved game and its state text; no
// kinds, no board; a board of 1200 cells dealt whole.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "gui/BitmapFontText.h"
#include "minigames/set_g/StateRelation3.h"
#include "minigames/shared/TemplateSavers.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"

namespace {

// These tests play the board through the harness's pointer and read the outcome from the game's
// cells, selection, tokens and state. Make comes first in a test, because the other helpers work
// on the game it leaves behind. Deal then overwrites the dealt kinds with a known pattern, so
// expectations rest on that pattern and not on what the game dealt. Moves are pairs of clicks: one
// selects a group, the next floods it with the kind under the pointer.
constexpr int kStateRelationType = 213;
using state_relation_fixture::CellMiddle;

class StateRelationTest : public SetGGameTest<CStateRelation_3> {
protected:
    // Gives nullptr when the game cannot be built, so callers wrap it in ASSERT_TRUE before
    // touching the game.
    CStateRelation_3* Make(const state_relation_fixture::Layout& layout = {}) {
        if (!MakeGame(kStateRelationType, state_relation_fixture::Fixture(layout))) return nullptr;
        harness->frames(15);  // past the gate of 1000 ms
        return game;
    }
    // The board's kinds, in build order, by kind id.
    void Deal(const std::vector<int>& kinds) {
        // A fatal assertion leaves only this helper: on a wrong count the test itself goes on with
        // the kinds it had.
        ASSERT_EQ(kinds.size(), game->m_vCells.size());
        for (size_t i = 0; i < kinds.size(); ++i) {
            game->m_vCells[i].kind = game->GetSpriteById(kinds[i]);
            // Groups join by current image, so a leftover hovered or selected look would split
            // cells of one kind. The selection set is not touched here.
            game->m_vCells[i].image = CStateRelation_3::kNormal;
        }
    }
    std::vector<int> Kinds() {
        std::vector<int> kinds;
        for (const CStateRelation_3::Cell& cell : game->m_vCells) kinds.push_back(cell.kind ? cell.kind->id : 0);
        return kinds;
    }
    std::vector<int> Images() {
        std::vector<int> images;
        for (const CStateRelation_3::Cell& cell : game->m_vCells) images.push_back(cell.image);
        return images;
    }
    void Click(int column, int row) {
        const engVector at = CellMiddle(column, row);
        harness->click(at.x, at.y);
        // Parks the pointer away from the cells, so images read afterwards show the selection
        // alone and not a hovered group.
        harness->move(100, 700);
    }
    std::wstring CounterText() {
        // The board is rendered before the text is read, so the counter is up to date; with no
        // counter text object the result is an empty string.
        game->Render();
        return game->m_pCounterText ? game->m_pCounterText->GetText() : L"";
    }
};

TEST_F(StateRelationTest, StaggeredColumnsOfHeightThreeToWidthFiveHoldThreeFourFiveFourThreeEachShifted) {
    state_relation_fixture::Layout layout;
    layout.staggered = true;
    layout.width = 5;
    layout.height = 3;
    ASSERT_TRUE(Make(layout));
    std::map<float, std::vector<float>> columns;
    // The map sorts the columns from left to right by x, while the y values keep build order, so
    // front() is the first cell built in a column.
    for (const CStateRelation_3::Cell& cell : game->m_vCells) columns[cell.x].push_back(cell.y);
    ASSERT_EQ(columns.size(), 5u);
    const std::vector<size_t> sizes = {3, 4, 5, 4, 3};
    // Tops rise by 20 for each cell a column has beyond three: 200 for three cells, 180 for four,
    // 160 for five.
    const std::vector<float> tops = {200, 180, 160, 180, 200};
    size_t j = 0;
    for (const auto& [x, ys] : columns) {
        EXPECT_EQ(x, 300.0f + 40.0f * static_cast<float>(j + 1)) << j;
        EXPECT_EQ(ys.size(), sizes[j]) << j;
        EXPECT_EQ(ys.front(), tops[j]) << j;
        ++j;
    }
    // 3 + 4 + 5 + 4 + 3 cells make 19, which is also the last id because ids start at 1.
    EXPECT_EQ(game->m_vCells.back().id, 19) << "ids 1 up in build order";
}

TEST_F(StateRelationTest, ABoardOfFortyByThirtyIsDealtWhole) {
    state_relation_fixture::Layout layout;
    layout.width = 40;
    layout.height = 30;
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(game->m_vCells.size(), 1200u);
    EXPECT_EQ(game->m_vCells.back().id, 1200);
}

TEST_F(StateRelationTest, ASelectedGroupIsDeselectedByAClickOnItAndAClickElsewhereFloodsIt) {
    state_relation_fixture::Layout layout;
    layout.width = 3;
    ASSERT_TRUE(Make(layout));
    Deal({1, 1, 2});
    Click(0, 0);
    // The selection holds indices into m_vCells, counted from 0, not the cells' ids, which start
    // at 1.
    EXPECT_EQ(game->m_sSelection, (std::set<int>{0, 1}));
    // Image 1 is the normal look, 2 the hovered one and 3 the selected one.
    EXPECT_EQ(Images(), (std::vector<int>{3, 3, 1}));
    EXPECT_EQ(CountSound(*harness, "flood_select"), 1);
    // This is the other cell of the group, not the one clicked first: any member deselects the
    // whole group.
    Click(1, 0);
    EXPECT_TRUE(game->m_sSelection.empty()) << "a click on the selection deselects";
    EXPECT_EQ(Images(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(game->m_vTokens.size(), 5u) << "no move made";
    Deal({1, 2, 2});
    Click(0, 0);
    // The selected cell 0 takes kind 2 from cell 1, so 1 2 2 becomes 2 2 2, and the target with id
    // 200 + 2 is hidden.
    Click(1, 0);
    EXPECT_EQ(CountSound(*harness, "flood_move"), 1);
    // The board dealt after a reached target does not give the spent token back.
    EXPECT_EQ(game->m_vTokens.size(), 4u);
    // The board was united in kind 2: its target went and a new board was dealt.
    EXPECT_FALSE(game->GetSpriteById(202)->visible);
    EXPECT_TRUE(game->GetSpriteById(201)->visible);
    EXPECT_EQ(game->m_nState, CStateRelation_3::kPlaying);
}

TEST_F(StateRelationTest, GroupsJoinAlongRowsAndColumnsOnlyAndHoverLightsTheGroupAlone) {
    state_relation_fixture::Layout layout;
    layout.height = 2;
    ASSERT_TRUE(Make(layout));
    Deal({1, 2, 2, 1});  // 1 2 / 2 1: the ones touch diagonally
    std::set<int> group;
    game->CollectGroup(0, group);
    EXPECT_EQ(group, (std::set<int>{0}));
    group.clear();
    game->CollectGroup(1, group);
    EXPECT_EQ(group, (std::set<int>{1}));
    // Cells run row by row, so this is 1 1 over 2 1: cell 0 joins 1 along the row, and 1 joins 3
    // down the column.
    Deal({1, 1, 2, 1});
    harness->move(CellMiddle(0, 0).x, CellMiddle(0, 0).y);
    harness->frame();
    EXPECT_EQ(Images(), (std::vector<int>{2, 2, 1, 2})) << "0, 1 and 3 are one group";
    harness->move(CellMiddle(0, 1).x, CellMiddle(0, 1).y);
    harness->frame();
    EXPECT_EQ(Images(), (std::vector<int>{1, 1, 2, 1}));
}

TEST_F(StateRelationTest, FiveTokensCountDownAndTheSixthMoveDealsANewBoard) {
    state_relation_fixture::Layout layout;
    layout.width = 4;
    ASSERT_TRUE(Make(layout));
    ASSERT_EQ(game->m_vTokens.size(), 5u);
    EXPECT_EQ(game->m_vTokens[4].y, 100.0f) << "20 apart below the token's place";
    EXPECT_EQ(CounterText(), L"05");
    for (int move = 1; move <= 5; ++move) {
        // Flooding cell 0 with cell 1's kind gives 2 2 1 2. The board is never united, so a move
        // costs its token without reaching a target.
        Deal({1, 2, 1, 2});
        Click(0, 0);
        Click(1, 0);
        EXPECT_EQ(game->m_vTokens.size(), static_cast<size_t>(5 - move)) << move;
    }
    // Spending the last token does not deal a new board yet; that waits for the next move.
    EXPECT_EQ(CounterText(), L"00");
    Deal({1, 2, 1, 2});
    Click(0, 0);
    Click(1, 0);
    EXPECT_EQ(game->m_vTokens.size(), 5u) << "a new board with its tokens";
    EXPECT_EQ(CounterText(), L"05");
}

TEST_F(StateRelationTest, TheLastTargetSolvesOrWithDebugInfoStopsThePlay) {
    for (const bool debug : {false, true}) {
        state_relation_fixture::Layout layout;
        layout.debugInfo = debug;
        ASSERT_TRUE(Make(layout)) << debug;
        // With target 201 hidden by hand, uniting the two cells in kind 2 removes the last target,
        // 202.
        game->GetSpriteById(201)->visible = false;
        Deal({1, 2});
        Click(0, 0);
        // A single press frame is used so that the state can be read before the flow has a chance
        // to close the solved game.
        PressFrame(*harness, CellMiddle(1, 0).x, CellMiddle(1, 0).y);
        ASSERT_EQ(game->m_nState, debug ? CStateRelation_3::kDebugDone : CStateRelation_3::kSolved) << debug;
        harness->frame();
        // The harness is asked first: once it has let go of the solved game, the game pointer must
        // not be read.
        if (!debug) EXPECT_TRUE(!harness->game() || game->GetIsComplete());
        else EXPECT_FALSE(game->GetIsComplete());
    }
}

TEST_F(StateRelationTest, TheIntroPlaysOnceAndTheStateKeepsWhetherItIsToCome) {
    state_relation_fixture::Layout layout;
    layout.intro = "flood_intro";
    ASSERT_TRUE(Make(layout));
    // The state text is one integer, 1 while the intro is still to come and 0 from the moment it
    // starts.
    EXPECT_EQ(*game->SaveState(), SaveSingleIntState(0)) << "pending no longer once it plays";
    harness->frames(40);
    EXPECT_EQ(game->m_nState, CStateRelation_3::kPlaying);
    EXPECT_EQ(game->m_pIntro, nullptr);
    ASSERT_TRUE(game->LoadState(SaveSingleIntState(1).c_str()));
    // Loading 1 makes the intro pending again even though it has already played in this game.
    EXPECT_EQ(game->m_nIntroPending, 1);
    EXPECT_FALSE(game->LoadState("nothing"));
    EXPECT_FALSE(game->LoadState(nullptr));
    ASSERT_TRUE(Make());
    EXPECT_EQ(game->m_nIntroPending, 0) << "no intro";
    EXPECT_EQ(game->m_nState, CStateRelation_3::kPlaying);
}

TEST_F(StateRelationTest, WithoutKindsNoBoardIsDealt) {
    state_relation_fixture::Layout layout;
    layout.withKinds = false;
    ASSERT_TRUE(Make(layout));
    EXPECT_TRUE(game->m_vCells.empty());
    // The click lands where a cell would be and must do nothing on an empty board.
    Click(0, 0);
    EXPECT_EQ(game->m_nState, CStateRelation_3::kPlaying);
}

}  // namespace
