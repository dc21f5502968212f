// Tokens sent over a cell graph (148) on the harness: a token lights only the free cells of its
// cell's colour (other colours passed through, tokens blocking), walks there at a known time and
// wins, tokens of 200 and above not counting; one-way links; a release elsewhere drops the choice;
// the 500 ms gate; a walk without speed; a board of 8 x 8 cells with loops routed link by link; a
// record with a parent drawn where it is found; the state (one position per record, a walking token
// at its path's end) with restore and reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/set_i/CellGraphTokens.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"
#include "tests/minigames/harness/fixtures/SetIPathFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using GraphLayout = set_i_fixture::cell_graph::Layout;
using GraphRecord = set_i_fixture::cell_graph::Record;
constexpr int kGraphType = 148;
constexpr size_t kToken = 4, kBlocker = 5;

class CellGraphTokensTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CControlledMaze_2* Make(const GraphLayout& layout = {}) {
        return play.Make(kGraphType, set_i_fixture::cell_graph::Fixture(layout));
    }
    // A release of the left button over the field point, then `frames` updates of the game alone.
    void Release(const engVector& at, int frames = 0) {
        play.StepWithButton(at, false);
        for (int i = 0; i < frames; ++i) play.game->Update(MiniGameHarness::kFrame);
    }
    void Settle() {
        for (int i = 0; i < 600 && play.game->m_nGameState == CControlledMaze_2::kWalking; ++i)
            play.game->Update(MiniGameHarness::kFrame);
    }
    std::vector<int> Lit() {
        std::vector<int> lit;
        for (const TSpriteStates* cell : play.game->m_Targets) lit.push_back(cell->mutex);
        return lit;
    }
    set_i_test::SetIGame<CControlledMaze_2> play;
};

TEST_F(CellGraphTokensTest, ATokenLightsFreeCellsOfItsColourWalksThereAndWins) {
    ASSERT_TRUE(Make());
    Release({0, 0});
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze_2::kChoosing);
    // Cell 2 (another colour) is passed through, cell 4 holds token 200.
    EXPECT_EQ(Lit(), (std::vector<int>{3}));
    EXPECT_EQ(play.Sprite(2).m_nImage, CControlledMaze_2::kImageChosen);
    EXPECT_EQ(play.Sprite(kToken).m_nImage, CControlledMaze_2::kImageChosen);
    EXPECT_EQ(CountSound(*play.harness, "graph_press"), 1);

    // The release on the lit cell; the first frame reaches the start cell, 5 more at 333 a second
    // walk 27.75 of the 60 to cell 2.
    Release({120, 0}, 6);
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze_2::kWalking);
    EXPECT_NEAR(play.Sprite(kToken).position.x, 27.75f, 0.05f);
    EXPECT_NE(play.Sprite(2).m_nImage, CControlledMaze_2::kImageChosen);  // no longer lit (under the pointer)
    Settle();
    EXPECT_EQ(play.Sprite(kToken).position, (engVector{120, 0}));
    // Token 200 stands off its "need_position" and does not count.
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze_2::kSolved);
    play.game->Update(MiniGameHarness::kFrame);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.Completed());
    EXPECT_EQ(CountSound(*play.harness, "graph_win"), 1);
    EXPECT_GE(CountSound(*play.harness, "graph_move"), 1);
}

TEST_F(CellGraphTokensTest, LinksLeadOneWayAndABlockedTokenHasNoTargets) {
    // 1 -> 2 -> 3 only; token 101 on cell 3 cannot go back, token 102 on cell 1 reaches 3 once it is
    // free. A token standing on no cell has no targets either.
    GraphLayout layout;
    layout.records = {{1, {0, 0}, 1, {{60, 0}}},  {2, {60, 0}, 1, {{120, 0}}}, {3, {120, 0}, 1, {}},
                      {101, {120, 0}}, {102, {0, 0}}, {103, {300, 0}}};
    ASSERT_TRUE(Make(layout));
    Release({120, 0});
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze_2::kIdle);
    EXPECT_EQ(play.Sprite(3).m_nImage, CControlledMaze_2::kImageNormal);
    Release({300, 0});
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze_2::kIdle);
    Release({0, 0});
    EXPECT_EQ(Lit(), (std::vector<int>{2}));  // cell 3 holds token 101
}

TEST_F(CellGraphTokensTest, AReleaseOffTheLitCellsDropsTheChoice) {
    ASSERT_TRUE(Make());
    Release({0, 0});
    Release({60, 0});  // cell 2: not lit
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze_2::kIdle);
    EXPECT_EQ(play.game->m_pMoveObject, nullptr);
    EXPECT_EQ(play.Sprite(kToken).m_nImage, CControlledMaze_2::kImageNormal);
    EXPECT_EQ(play.Sprite(2).m_nImage, CControlledMaze_2::kImageNormal);
    EXPECT_EQ(play.Sprite(kToken).position, (engVector{0, 0}));
}

TEST_F(CellGraphTokensTest, InputWaitsMoreThan500Ms) {
    ASSERT_TRUE(Make());
    for (const uint32_t since : {499u, 500u, 501u}) {
        play.game->m_nGameState = CControlledMaze_2::kIdle;
        play.game->gateStart = play.harness->milliseconds() - since;
        Release({0, 0});
        EXPECT_EQ(play.game->m_nGameState, since > 500 ? CControlledMaze_2::kChoosing : CControlledMaze_2::kIdle)
            << since << " ms";
    }
}

TEST_F(CellGraphTokensTest, AWalkWithoutSpeedLandsOnEachCellAtOnce) {
    GraphLayout layout;
    layout.records[kToken].speed = 0;
    ASSERT_TRUE(Make(layout));
    Release({0, 0});
    Release({120, 0}, 4);  // one cell of the path a frame
    EXPECT_EQ(play.Sprite(kToken).position, (engVector{120, 0}));
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "a token's walk", ""), 1);
}

// A board whose links form loops everywhere: the search ends (no walk round a loop) and the route
// it gives runs link by link from the token to the target.
TEST_F(CellGraphTokensTest, ABoardOfEightByEightCellsWithLoopsGivesARouteLinkByLink) {
    GraphLayout layout;
    layout.records.clear();
    int mutex = 1;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            GraphRecord cell{mutex++, {40.0f * c, 40.0f * r}, 1};
            for (const auto& [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{0, -1}})
                if (c + dc >= 0 && c + dc < 8 && r + dr >= 0 && r + dr < 8)
                    cell.links.push_back({40.0f * (c + dc), 40.0f * (r + dr)});
            layout.records.push_back(cell);
        }
    layout.records.push_back({101, {0, 0}, 0, {}, {280, 280}});
    ASSERT_TRUE(Make(layout));
    ASSERT_TRUE(play.game->FindTargets(&play.Sprite(64)));
    EXPECT_EQ(play.game->m_Targets.size(), 63u);
    ASSERT_TRUE(play.game->FindPath({280, 280}, &play.Sprite(0)));
    // The route runs from the token's cell to the target, each step one link.
    ASSERT_GE(play.game->m_Path.size(), 15u);
    EXPECT_EQ(play.game->m_Path.front(), (engVector{0, 0}));
    EXPECT_EQ(play.game->m_Path.back(), (engVector{280, 280}));
    for (size_t i = 1; i < play.game->m_Path.size(); ++i) {
        const engVector a = play.game->m_Path[i - 1], b = play.game->m_Path[i];
        EXPECT_FLOAT_EQ(std::fabs(a.x - b.x) + std::fabs(a.y - b.y), 40.0f) << i;
    }
}

TEST_F(CellGraphTokensTest, ARecordWithAParentIsDrawnWhereThePointerFindsIt) {
    // Token 200 on cell 4 (180, 0) names cell 2 (60, 0) its "parent": the hit test finds it at
    // (240, 0), and there it is drawn.
    TWordsDesc description = set_i_fixture::cell_graph::Description({});
    description.Sprites_Desc_States[kBlocker].parent = description.Sprites_Desc_States[1].id;
    ASSERT_TRUE(play.Make(kGraphType, template_fixture::Describe(description)));
    EXPECT_TRUE(DrawnQuadAt(play.Drawn(), 540, 200, 572, 232));
    Release({240, 0});
    EXPECT_EQ(CountSound(*play.harness, "graph_press"), 1) << "the token is clicked where it is drawn";
}

TEST_F(CellGraphTokensTest, StateWritesEveryPositionAWalkerAtItsEndRestoresAndResets) {
    ASSERT_TRUE(Make());
    Release({0, 0});
    Release({120, 0}, 3);
    ASSERT_EQ(play.game->m_nGameState, CControlledMaze_2::kWalking);
    ASSERT_LT(play.Sprite(kToken).position.x, 60.0f);
    const std::string saved = play.game->SaveState().value_or("");
    EXPECT_EQ(RawStateText(saved),
              set_i_test::VectorsText({{0, 0}, {60, 0}, {120, 0}, {180, 0}, {120, 0}, {180, 0}}));
    // The walking token was first put where it is going; its walk goes on from there.
    EXPECT_EQ(play.Sprite(kToken).position, (engVector{120, 0}));
    Settle();
    EXPECT_EQ(play.Sprite(kToken).position, (engVector{120, 0}));

    ASSERT_TRUE(Make());
    EXPECT_FALSE(play.game->LoadState("<Serialize><eng_vec_array"));
    ASSERT_TRUE(play.game->LoadState(saved.c_str()));
    EXPECT_EQ(play.Sprite(kToken).position, (engVector{120, 0}));
    EXPECT_EQ(play.game->SaveState().value_or(""), saved);
    play.game->Reset();
    EXPECT_EQ(play.Sprite(kToken).position, (engVector{0, 0}));
    EXPECT_EQ(play.game->m_nGameState, CControlledMaze_2::kIdle);
}

}  // namespace
