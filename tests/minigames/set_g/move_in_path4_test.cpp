// The node path (211) on the harness: the reach's boundary; steps take the budget after the pause
// and the third of three resets the positions, a collectable adds its "parent" once; the direction
// buttons; path mode walks a stored path and refuses an unlinked end; the skip's empty route, a
// second skip, the route with an id of no sprite, the limiter that lets the first sound alone
// play, a skip ending solved where its route falls; no piece; a piece without speed; the state
// text and the reach highlight drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/set_g/MoveInPath4.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/minigames/set_g/SetGTexts.h"

namespace {

constexpr int kNodePathType = 211;

class MoveInPath4Test : public SetGGameTest<CMoveInPath_4> {
protected:
    CMoveInPath_4* Make(const move_in_path_fixture::Layout& layout = {}) {
        return MakeGame(kNodePathType, move_in_path_fixture::Fixture(layout));
    }
    void Settle() {
        for (int frames = 0; frames < 120 && game->m_nState != CMoveInPath_4::kIdle && game->m_nState != CMoveInPath_4::kSolved;
             ++frames)
            harness->frame();
    }
    void Step(int id) {
        ClickAt(Sprite(id).position);
        Settle();
    }
    void PlaySkip() {
        for (int frames = 0; frames < 200 && game->m_nState != CMoveInPath_4::kSolved; ++frames) harness->frame();
    }
    int Budget() { return Sprite(CMoveInPath_4::kCounterId).brush; }
};

TEST_F(MoveInPath4Test, ANodeExactlyStepAwayIsReachableAndOneAHundredthFurtherIsNot) {
    ASSERT_TRUE(Make());
    struct Case {
        float x;
        bool reachable;
    };
    for (const Case& c : {Case{120, true}, Case{120.01f, false}, Case{119.99f, true}}) {
        Sprite(13).position = {c.x, 0};
        EXPECT_EQ(game->IsReachable(game->m_pPiece, &Sprite(13)), c.reachable) << "x " << c.x;
    }
}

TEST_F(MoveInPath4Test, StepsSpendTheBudgetAndACollectableAddsItsParentOnce) {
    move_in_path_fixture::Layout layout;
    layout.nodes[1].paint = CMoveInPath_4::kCollectable;
    layout.nodes[1].parent = 2;
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(Budget(), 3);
    ClickAt(Sprite(11).position);
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kMoving);
    EXPECT_EQ(Budget(), 5) << "the collectable adds at the click";
    Settle();
    EXPECT_EQ(Budget(), 4) << "the step is taken after the pause";
    EXPECT_EQ(Sprite(1).position, Sprite(11).position);
    Step(10);
    EXPECT_EQ(Budget(), 3);
    Step(11);
    EXPECT_EQ(Budget(), 2) << "taken once: no second 2";
    Step(10);
    EXPECT_EQ(Budget(), 1);
    Step(11);
    // The budget spent: the positions reset, the counter full again.
    EXPECT_EQ(Budget(), 3);
    EXPECT_EQ(Sprite(1).position, Sprite(10).position);
    EXPECT_FALSE(game->completeFlag);

    ASSERT_TRUE(Make());
    Step(11);
    Step(10);
    EXPECT_EQ(Budget(), 1);
    Step(11);
    EXPECT_EQ(Budget(), 3) << "budget 3: the third step resets";
    EXPECT_EQ(Sprite(1).position, Sprite(10).position);
}

TEST_F(MoveInPath4Test, DirectionButtonsPickTheNodeOnTheirSide) {
    move_in_path_fixture::Layout layout;
    layout.withButtons = true;
    ASSERT_TRUE(Make(layout));
    game->FindNodeInDirection(Sprite(202));
    EXPECT_EQ(game->m_pChosenNode, &Sprite(13)) << "180 degrees: the node below";
    game->m_pChosenNode = nullptr;
    ClickAt(Sprite(11).position);
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kIdle) << "with buttons a node click does nothing";
    ClickAt(Sprite(201).position);
    Settle();
    EXPECT_EQ(Sprite(1).position, Sprite(11).position) << "90 degrees: the node to the right";
    EXPECT_EQ(game->m_pChosenNode, nullptr);
}

TEST_F(MoveInPath4Test, PathModeWalksAStoredPathAndRefusesAnUnlinkedEnd) {
    move_in_path_fixture::Layout layout;
    layout.pathMode = "on";
    layout.nodes = {{10, {0, 0}, 1, 2147483647, {11}}, {11, {100, 0}, 1, 2147483647, {12}}, {12, {200, 0}, 4}, {14, {0, 200}, 4}};
    ASSERT_TRUE(Make(layout));
    ASSERT_FALSE(game->m_vPaths.empty());
    EXPECT_EQ(game->m_vPaths[0], (std::vector<int>{10, 11, 12}));
    ClickAt(Sprite(14).position);
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kIdle);
    EXPECT_EQ(Sprite(1).position, Sprite(10).position);
    ClickAt(Sprite(12).position);
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kWalkingPath);
    Settle();
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kSolved);
    EXPECT_EQ(Sprite(1).position, Sprite(12).position);
    harness->frame();
    EXPECT_TRUE(game->completeFlag);
}

TEST_F(MoveInPath4Test, TheSkipWalksItsRouteAndAnEmptyRouteOrASecondSkipCompletesAtOnce) {
    move_in_path_fixture::Layout empty;
    empty.route = "";
    ASSERT_TRUE(Make(empty));
    EXPECT_TRUE(game->Skip());
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kSolved);

    struct Case {
        std::string trapAnim;
        int secondSounds;
    };
    for (const Case& c : {Case{"", 1}, Case{"limit", 0}}) {
        move_in_path_fixture::Layout layout;
        layout.route = "99|11|12";
        layout.trapAnim = c.trapAnim;
        ASSERT_TRUE(Make(layout));
        EXPECT_FALSE(game->Skip());
        EXPECT_EQ(game->m_SkipQueue, (std::deque<int>{11, 12})) << "id 99 names no sprite";
        PlaySkip();
        EXPECT_EQ(game->m_nState, CMoveInPath_4::kSolved);
        EXPECT_EQ(Sprite(1).m_vTargetPosition, Sprite(12).position) << "on its way to the exit, the queue done";
        EXPECT_EQ(CountSound(*harness, "mip_press11"), 1);
        EXPECT_EQ(CountSound(*harness, "mip_press12"), c.secondSounds) << "trap_anim \"" << c.trapAnim << "\"";
    }
    ASSERT_TRUE(Make());
    EXPECT_FALSE(game->Skip());
    EXPECT_TRUE(game->Skip()) << "a second skip completes at once";
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kSolved);
}

TEST_F(MoveInPath4Test, ASkipWhoseRouteFallsEndsSolvedWithOneLogLine) {
    move_in_path_fixture::Layout layout;
    layout.nodes[1].paint = CMoveInPath_4::kTrap;
    ASSERT_TRUE(Make(layout));
    EXPECT_FALSE(game->Skip());
    PlaySkip();
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kSolved);
    EXPECT_EQ(LogLinesWith("trap"), 1);
    EXPECT_TRUE(game->completeFlag);
}

TEST_F(MoveInPath4Test, WithoutAPieceOnlyTheSkipActsAndAPieceWithoutSpeedArrivesAtOnce) {
    move_in_path_fixture::Layout none;
    none.withPiece = false;
    ASSERT_TRUE(Make(none));
    EXPECT_EQ(LogLinesWith("no piece"), 1);
    ClickAt(Sprite(11).position);
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kIdle);
    EXPECT_TRUE(game->Skip() || game->m_bSkipMode);

    move_in_path_fixture::Layout still;
    still.speed = 0;
    ASSERT_TRUE(Make(still));
    PressOn(Sprite(11).position);
    harness->frame();
    EXPECT_EQ(Sprite(1).position, Sprite(11).position);
    EXPECT_EQ(game->m_nState, CMoveInPath_4::kCounting);
}

TEST_F(MoveInPath4Test, TheStateIsTheStartIdARestoreResetsThePositionsAndReachableNodesAreLit) {
    ASSERT_TRUE(Make());
    Step(11);
    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(RawStateText(saved.texts[0]), "<Serialize><int_array size=\"1\"><param>1</param></int_array></Serialize>");
    EXPECT_TRUE(game->LoadState(saved.texts[0].c_str()));
    EXPECT_EQ(Sprite(1).position, Sprite(10).position);
    EXPECT_FALSE(game->LoadState("<Serialize><int_array size=\"0\"/></Serialize>"));
    EXPECT_FALSE(game->LoadState("garbage"));
    harness->frame();
    // Node 11 (100 away) and 13 are lit, the exit (200 away) is not.
    const std::vector<class Sprite*>& images = Sprite(11).m_vImages[TSpriteStates::kStatesList];
    const std::vector<engVector> lit = SpriteQuadCorners(*harness, images[2]);
    EXPECT_NE(std::find(lit.begin(), lit.end(), engVector{set_g_fixture::kOriginX + 100, set_g_fixture::kOriginY}), lit.end());
    EXPECT_EQ(std::find(lit.begin(), lit.end(), engVector{set_g_fixture::kOriginX + 200, set_g_fixture::kOriginY}), lit.end());
}

}  // namespace
