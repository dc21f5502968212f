// Tokens carried along node cycles (120) on the harness: the triangle of three nodes won in one
// click (also through scenery over a token), a move at a known time, clicks while tokens move, the
// selective mode, a button's click and the further cycles of "Animations", a move without speed; the
// state (the node a token heads for, else its node) with its golden text, restore and reset; Skip
// with and without "show_skip", a token it finds no fit for gliding to its last target; the depth
// mode's drawing order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "minigames/set_i/NodeCycles.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetIPathFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using CyclesLayout = set_i_fixture::node_cycles::Layout;
using CycleRecord = set_i_fixture::node_cycles::Record;
constexpr int kCyclesType = 120;
constexpr size_t kFirstToken = 5;

class NodeCyclesTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CMoveInPath* Make(const CyclesLayout& layout = {}) {
        return play.Make(kCyclesType, set_i_fixture::node_cycles::Fixture(layout));
    }
    // A key-down on the field point, then `frames` updates of the game alone.
    void Press(const engVector& at, int frames = 0) {
        play.StepWithButton(at, true);
        for (int i = 0; i < frames; ++i) play.game->Update(MiniGameHarness::kFrame);
    }
    void Settle() {
        for (int i = 0; i < 300 && play.game->m_nGameState == CMoveInPath::kMoving; ++i)
            play.game->Update(MiniGameHarness::kFrame);
    }
    std::vector<int> Nodes() {
        std::vector<int> nodes;
        for (size_t i = 0; i < play.game->words.Sprites_Desc_States.size(); ++i)
            if (play.Sprite(i).mutex == CMoveInPath::kToken) nodes.push_back(play.Sprite(i).sequence);
        return nodes;
    }
    std::string Saved() { return play.game->SaveState().value_or(""); }
    set_i_test::SetIGame<CMoveInPath> play;
};

TEST_F(NodeCyclesTest, OneClickCarriesTheTriangleOnwardAndWins) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(Nodes(), (std::vector<int>{101, 102, 103, 104, 105}));
    EXPECT_EQ(play.Sprite(kFirstToken).position, (engVector{0, 0}));
    EXPECT_EQ(play.Sprite(kFirstToken + 1).position, (engVector{100, 0}));
    EXPECT_EQ(play.Sprite(kFirstToken + 3).m_nImage, CMoveInPath::kLookFits);

    // The key-down starts the move; 14 updates of 1/60 s at "coeff_swap" 0.6 (0.6 x 333 units a
    // second) glide 46.6 of the 100.
    Press({0, 0}, 14);
    EXPECT_EQ(play.game->m_nGameState, CMoveInPath::kMoving);
    EXPECT_NEAR(play.Sprite(kFirstToken).position.x, 14 * 0.6f * 333 / 60, 0.05f);
    EXPECT_EQ(play.Sprite(kFirstToken).brush, 102);
    EXPECT_EQ(play.Sprite(kFirstToken + 3).brush, 0);  // the other cycle stays
    EXPECT_EQ(CountSound(*play.harness, "cycle_press"), 1);
    Settle();
    EXPECT_EQ(play.game->m_nGameState, CMoveInPath::kSolved);
    EXPECT_EQ(Nodes(), (std::vector<int>{102, 103, 101, 104, 105}));
    EXPECT_EQ(play.Sprite(kFirstToken + 2).position, (engVector{0, 0}));
    EXPECT_EQ(RawStateText(Saved()), set_i_test::IntsText({102, 103, 101, 104, 105}));
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.Completed());
}

TEST_F(NodeCyclesTest, AClickPassesSceneryOverAToken) {
    // A pane of scenery ("mutex" 0), last in the list, lies over the token on 101: the pick passes it.
    CyclesLayout layout;
    layout.records.push_back({0, {0, 0}});
    ASSERT_TRUE(Make(layout));
    Press({0, 0}, 1);
    EXPECT_EQ(play.game->m_nGameState, CMoveInPath::kMoving);
    EXPECT_EQ(play.Sprite(kFirstToken).brush, 102);
}

TEST_F(NodeCyclesTest, AWrongTurnDoesNotWinAndClicksWhileMovingDoNothing) {
    ASSERT_TRUE(Make());
    Press({200, 0}, 5);
    EXPECT_EQ(play.Sprite(kFirstToken + 3).brush, 105);
    Press({0, 0}, 0);  // taken only while waiting
    EXPECT_EQ(play.Sprite(kFirstToken).brush, 0);
    EXPECT_EQ(CountSound(*play.harness, "cycle_press"), 1);
    Settle();
    EXPECT_EQ(play.game->m_nGameState, CMoveInPath::kWaiting);
    EXPECT_EQ(Nodes(), (std::vector<int>{101, 102, 103, 105, 104}));
    EXPECT_EQ(play.Sprite(kFirstToken + 3).m_nImage, CMoveInPath::kLookNormal);
    EXPECT_FALSE(play.Completed());
}

TEST_F(NodeCyclesTest, SelectiveModeShiftsOnlyTheTokensThatDoNotFit) {
    // Cycle 101..104; the tokens on 101 and 103 fit, those on 102 (paint 4) and 104 (paint 2) swap.
    CyclesLayout layout;
    const std::string cycle = "101|102|103|104";
    layout.records = {{101, {0, 0}, 1, 0, cycle}, {102, {100, 0}, 2, 0, cycle}, {103, {100, 100}, 3, 0, cycle},
                      {104, {0, 100}, 4, 0, cycle}, {10, {}, 1, 101}, {10, {}, 4, 102}, {10, {}, 3, 103},
                      {10, {}, 2, 104}};
    layout.selective = true;
    ASSERT_TRUE(Make(layout));
    Press({0, 0});
    EXPECT_EQ(play.Sprite(4).brush, 0);
    EXPECT_EQ(play.Sprite(6).brush, 0);
    EXPECT_EQ(play.Sprite(5).brush, 104);
    Settle();
    EXPECT_EQ(Nodes(), (std::vector<int>{101, 104, 103, 102}));
    EXPECT_EQ(play.game->m_nGameState, CMoveInPath::kSolved);
}

TEST_F(NodeCyclesTest, AButtonTurnsItsNodesCyclesWithTheFurtherOnesAndNeverMoves) {
    // The button stands on 103 before the token there in the list: the token still moves. Node 103
    // also turns the pair 104|105.
    CyclesLayout layout;
    layout.records[2].animations = {"104|105", "", "7"};
    layout.records.insert(layout.records.begin() + kFirstToken, CycleRecord{300, {300, 300}, 0, 103});
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(play.Sprite(kFirstToken).position, (engVector{50, 80}));  // placed on its node
    Press({50, 80});
    Settle();
    EXPECT_EQ(play.Sprite(kFirstToken).position, (engVector{50, 80}));
    EXPECT_EQ(play.Sprite(kFirstToken).sequence, 103);
    EXPECT_EQ(Nodes(), (std::vector<int>{102, 103, 101, 105, 104}));
    EXPECT_EQ(play.game->m_nGameState, CMoveInPath::kWaiting);
}

TEST_F(NodeCyclesTest, AMoveWithoutSpeedLandsAtOnceWithOneLogLine) {
    CyclesLayout layout;
    layout.coeffSwap = 0;
    ASSERT_TRUE(Make(layout));
    Press({0, 0}, 1);
    EXPECT_EQ(play.game->m_nGameState, CMoveInPath::kSolved);
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "a token's move", ""), 1);
}

TEST_F(NodeCyclesTest, StateKeepsDestinationsRestoresAndResets) {
    ASSERT_TRUE(Make());
    Press({0, 0}, 3);
    ASSERT_EQ(play.game->m_nGameState, CMoveInPath::kMoving);
    const std::string mid = Saved();
    EXPECT_EQ(RawStateText(mid), set_i_test::IntsText({102, 103, 101, 104, 105}));

    ASSERT_TRUE(Make());
    EXPECT_FALSE(play.game->LoadState("<Serialize><int_array"));
    EXPECT_FALSE(play.game->LoadState(""));
    EXPECT_EQ(Nodes(), (std::vector<int>{101, 102, 103, 104, 105}));
    ASSERT_TRUE(play.game->LoadState(mid.c_str()));
    EXPECT_EQ(play.Sprite(kFirstToken).position, (engVector{100, 0}));
    EXPECT_EQ(play.Sprite(kFirstToken).m_nImage, CMoveInPath::kLookFits);
    EXPECT_EQ(Saved(), mid);
    // A shorter text restores the first tokens; a node that does not exist leaves the token unplaced.
    ASSERT_TRUE(play.game->LoadState(set_i_test::IntsText({999}).c_str()));
    EXPECT_EQ(play.Sprite(kFirstToken).position, (engVector{100, 0}));
    EXPECT_EQ(play.Sprite(kFirstToken + 1).sequence, 103);

    play.game->Reset();
    EXPECT_EQ(Nodes(), (std::vector<int>{101, 102, 103, 104, 105}));
    EXPECT_EQ(play.Sprite(kFirstToken + 1).position, (engVector{100, 0}));
    EXPECT_EQ(play.game->m_nGameState, CMoveInPath::kWaiting);
}

TEST_F(NodeCyclesTest, SkipGlidesToFittingSpritesWithShowSkipElseCloses) {
    ASSERT_TRUE(Make());
    EXPECT_TRUE(play.game->Skip());

    CyclesLayout layout;
    layout.showSkip = true;
    ASSERT_TRUE(Make(layout));
    Press({200, 0}, 2);  // the pair leaves its fit; the skip's Reset brings it back
    EXPECT_FALSE(play.game->Skip());
    EXPECT_EQ(play.game->m_nGameState, CMoveInPath::kSolving);
    EXPECT_EQ(play.Sprite(kFirstToken).m_vTargetPosition, (engVector{100, 0}));
    EXPECT_EQ(play.Sprite(kFirstToken + 3).position, (engVector{200, 0}));
    // "divide_life_Time" 1.2: 1.2 x 333 units a second, 53.3 in 8 updates of 1/60 s.
    for (int i = 0; i < 8; ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_NEAR(play.Sprite(kFirstToken).position.x, 8 * 1.2f * 333 / 60, 0.05f);
    EXPECT_EQ(play.game->m_nGameState, CMoveInPath::kSolving);
    for (int i = 0; i < 9; ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.game->m_nGameState, CMoveInPath::kSolved);
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_EQ(play.Sprite(kFirstToken + 2).position, (engVector{0, 0}));
}

TEST_F(NodeCyclesTest, ATokenTheSkipFindsNoFitForKeepsTheTargetOfItsLastMove) {
    CyclesLayout layout;
    layout.showSkip = true;
    layout.records[9].paint = 9;  // the token on 105: no sprite of paint 9
    ASSERT_TRUE(Make(layout));
    const size_t odd = kFirstToken + 4;
    Press({200, 0});
    Settle();
    ASSERT_EQ(play.Sprite(odd).sequence, 104) << "its move took it to node 104 at (200, 0)";
    EXPECT_FALSE(play.game->Skip());
    EXPECT_EQ(play.Sprite(odd).position, (engVector{200, 80})) << "the skip's reset put it back on 105";
    EXPECT_EQ(play.Sprite(odd).m_vTargetPosition, (engVector{200, 0}));
    for (int i = 0; i < 60 && !play.game->GetIsComplete(); ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_EQ(play.Sprite(odd).position, (engVector{200, 0})) << "it glided to that target";
}

TEST_F(NodeCyclesTest, DepthModeDrawsTokensByTheirHeightAndTheMarkedOnesLast) {
    CyclesLayout layout;
    layout.depth = true;
    layout.records = {{101, {0, 80}, 1, 0, "101|102"}, {102, {0, 0}, 2, 0, "101|102"},
                      {10, {}, 1, 101, "", {}, true}, {10, {}, 1, 101}, {10, {}, 2, 102}};
    ASSERT_TRUE(Make(layout));
    play.game->Update(MiniGameHarness::kFrame);
    // The top of every quad drawn, in drawing order (screen y: the field origin's 200 added).
    std::vector<float> tops;
    for (const RecordedDraw& draw : play.Drawn())
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
            float top = 1e9f;
            for (size_t i = q; i < q + 4; ++i) top = std::min(top, draw.vertices[i].y);
            tops.push_back(top);
        }
    // The two nodes in list order, the unmarked tokens by height (the one at 0 first), the marked last.
    EXPECT_EQ(tops, (std::vector<float>{280, 200, 200, 280, 280}));
}

}  // namespace
