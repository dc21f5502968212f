// The pattern lock (332) on the harness: a pattern entered by clicks and by a drag released half
// way, a wrong node in the usual mode (its look, the error wait the next held frame starts, the
// reset a release gives), the check mode's wrong lines from the first mismatch, a node passed over,
// the input pause and the skip that joins the target one node per "steam_time".
#include <gtest/gtest.h>

#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_e/LockScreenGame.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/LockScreenFixture.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

using LockLayout = lock_screen_fixture::Layout;
using lock_screen_fixture::NodeOnScreen;
constexpr int kLockType = 332;

// A node's number serves as its sprite id and as its place for NodeOnScreen, so the tests use one
// number for both.
class LockScreenTest : public SetEGameTest<CLockScreenGame> {
protected:
    CLockScreenGame* Make(const LockLayout& layout = {}) {
        if (!MakeGame(kLockType, lock_screen_fixture::Fixture(layout))) return nullptr;
        // Runs frames until the 300 ms input pause is over, at most 40. Before that a click enters
        // nothing.
        for (int i = 0; i < 40 && !game->InputGateOpen(300); ++i) harness->frame();
        return game;
    }
    void Click(int node) {
        PressFrame(*harness, NodeOnScreen(node).x, NodeOnScreen(node).y);
        // One frame beyond the press, so that the game also acts on the state the press left
        // behind.
        harness->frame();
    }
    // The button held from node `first` over the nodes after it, one frame each.
    void Drag(const std::vector<int>& nodes) {
        // The pointer is on the first node before the button goes down, so the press itself enters
        // that node. The list must not be empty, and the button stays held on return: the caller
        // ends the drag with Release.
        harness->input().MoveTo(NodeOnScreen(nodes.front()).x, NodeOnScreen(nodes.front()).y);
        harness->input().Hold(1, true);
        harness->frame();
        for (size_t i = 1; i < nodes.size(); ++i) {
            // The pointer jumps from node to node, so nodes lying between two stops are not
            // touched.
            harness->input().MoveTo(NodeOnScreen(nodes[i]).x, NodeOnScreen(nodes[i]).y);
            harness->frame();
        }
    }
    // The pointer stays where it was, so the release happens over the last node.
    void Release() {
        harness->input().Hold(1, false);
        harness->frame();
    }
    // The id must belong to a sprite of the game, as the result is used unchecked.
    int Image(int id) { return game->GetSpriteById(id)->m_nImage; }
};

TEST_F(LockScreenTest, APatternReleasedHalfWayIsKeptAndAClickOnTheLastNodeOpensIt) {
    ASSERT_TRUE(Make());
    Drag({1, 2});
    EXPECT_EQ(game->m_nState, CLockScreenGame::kDrawing);
    ASSERT_TRUE(game->m_pPointer);
    EXPECT_EQ(game->m_pPointer->position, NodeOnScreen(2)) << "the pointer sprite follows";
    Release();
    EXPECT_EQ(game->m_nState, CLockScreenGame::kIdle);
    EXPECT_EQ(game->m_Entered, (std::vector<int>{1, 2}));
    EXPECT_EQ(Image(2), CLockScreenGame::kImageRight);
    Click(3);
    // Three nodes make two lines. The second starts at node 2, so the click went on from the kept
    // pattern instead of beginning a new one.
    ASSERT_EQ(game->m_Segments.size(), 2u);
    EXPECT_EQ(game->m_Segments[1].from, lock_screen_fixture::NodeCorner(2));
    EXPECT_EQ(CountSound(*harness, "ls_win"), 1);
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

TEST_F(LockScreenTest, ThePointerSpriteStandsAtThePointerInAFieldWithAnOrigin) {
    // The field origin (40, 30), the nodes moved back by it: they stand where they stood on the screen.
    const engVector origin{40, 30};
    TWordsDesc shifted = lock_screen_fixture::Description({});
    shifted.Puzzle.field_data.position = origin;
    // Taking the origin off each node cancels the field's shift, so NodeOnScreen still gives the
    // right places.
    for (TSpriteStates& sprite : shifted.Sprites_Desc_States)
        if (sprite.mutex == 150) sprite.position = sprite.position - origin;
    const int side = static_cast<int>(lock_screen_fixture::kNodeSide);
    MiniGameFixture fixture = template_fixture::Describe(shifted, {{"ls_field", {16, 16, 0xFF101820}},
                                                                   {"ls_node", {side, side, 0xFF808080}},
                                                                   {"ls_node_right", {side, side, 0xFF40E040}},
                                                                   {"ls_node_wrong", {side, side, 0xFFE04040}},
                                                                   {"ls_pointer", {8, 8, 0xFFFFFFFF}}});
    ASSERT_TRUE(MakeGame(kLockType, fixture));
    // The same wait as in Make, which cannot be used here because it builds its fixture from a
    // layout.
    for (int i = 0; i < 40 && !game->InputGateOpen(300); ++i) harness->frame();
    Drag({1, 2});
    ASSERT_EQ(game->m_nState, CLockScreenGame::kDrawing);
    EXPECT_EQ(game->m_Entered, (std::vector<int>{1, 2}));
    EXPECT_EQ(game->m_pPointer->position, NodeOnScreen(2)) << "at the pointer, drawn at its own position";
    EXPECT_EQ(game->m_vPointer, NodeOnScreen(2) - origin) << "the rubber band's end in field terms";
}

TEST_F(LockScreenTest, AWrongNodeLightsWrongAndTheNextHeldFrameOverANodeStartsTheWait) {
    ASSERT_TRUE(Make());
    Drag({1, 4});
    EXPECT_EQ(Image(4), CLockScreenGame::kImageWrong);
    EXPECT_EQ(game->m_nState, CLockScreenGame::kDrawing);
    // The button is still held over node 4. The frame that entered it only changed its look; this
    // one finds the wrong pattern and starts the wait.
    harness->frame();
    EXPECT_EQ(game->m_nState, CLockScreenGame::kErrorWait);
    // The last line shows wrong while the wait lasts.
    const auto boxes = DrawnQuadBoxes(harness->drawn([&] { game->Render(); }));
    // The line from node 1 to node 4 is 300 long. A wrong line is 6 high and a right one 4, so the
    // height tells which picture was drawn.
    EXPECT_TRUE(HasQuadBox(boxes, 320, 250, 620, 256));
    // Letting go does not cut the wait short: after 25 more frames it still runs, and after 35 it
    // is over.
    Release();
    harness->frames(25);
    EXPECT_EQ(game->m_nState, CLockScreenGame::kErrorWait) << "half a second";
    EXPECT_GE(CountSound(*harness, "ls_lose"), 1);
    harness->frames(10);
    EXPECT_EQ(game->m_nState, CLockScreenGame::kIdle);
    EXPECT_TRUE(game->m_Entered.empty());
    EXPECT_EQ(Image(4), CLockScreenGame::kImageIdle);

    // Released on the wrong node before another frame: reset at once.
    ASSERT_TRUE(Make());
    Drag({1, 4});
    // No held frame comes between entering node 4 and letting go, so the wait never starts and the
    // release resets by itself.
    Release();
    EXPECT_TRUE(game->m_Entered.empty());
    EXPECT_EQ(game->m_nState, CLockScreenGame::kIdle);
}

TEST_F(LockScreenTest, CheckModeDrawsTheLinesFromTheFirstMismatchWrongAndAReleaseResets) {
    LockLayout layout;
    layout.check = true;
    ASSERT_TRUE(Make(layout));
    Drag({1, 2});
    auto boxes = DrawnQuadBoxes(harness->drawn([&] { game->Render(); }));
    EXPECT_TRUE(HasQuadBox(boxes, 320, 250, 420, 254)) << "right so far";
    // The pointer is moved directly because the button is still held from the drag; another Drag
    // would press again from its own first node.
    harness->input().MoveTo(NodeOnScreen(4).x, NodeOnScreen(4).y);
    harness->frame();
    harness->input().MoveTo(NodeOnScreen(3).x, NodeOnScreen(3).y);
    harness->frame();
    EXPECT_EQ(game->m_Entered, (std::vector<int>{1, 2, 4, 3})) << "check mode goes on past the wrong node";
    // Counted from 0: the entered 1, 2, 4, 3 against the target 1, 2, 3 first differ at place 2,
    // where 4 stands for 3.
    EXPECT_EQ(game->FirstMismatch(), 2u);
    boxes = DrawnQuadBoxes(harness->drawn([&] { game->Render(); }));
    EXPECT_TRUE(HasQuadBox(boxes, 320, 250, 420, 254)) << "the line to the last right node";
    EXPECT_TRUE(HasQuadBox(boxes, 420, 250, 620, 256)) << "from node 2 to the wrong node";
    // This line runs right to left, from 620 back to 520. Turned by half a circle about its start,
    // its thickness of 6 falls above y = 250 instead of below.
    EXPECT_TRUE(HasQuadBox(boxes, 520, 244, 620, 250)) << "and on, back to node 3";
    Release();
    EXPECT_TRUE(game->m_Entered.empty());
    EXPECT_TRUE(game->m_Segments.empty());
}

TEST_F(LockScreenTest, ANodeAlreadyEnteredIsPassedOverWhileDragging) {
    ASSERT_TRUE(Make());
    Drag({1, 2, 1, 3});
    // The second visit to node 1 neither enters it again nor counts as wrong, and node 3 follows
    // node 2 directly.
    EXPECT_EQ(game->m_Entered, (std::vector<int>{1, 2, 3}));
    harness->frame();
    // The lock opens with the button still down; the release afterwards does not reset it.
    EXPECT_EQ(game->m_nState, CLockScreenGame::kOpen);
    Release();
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

TEST_F(LockScreenTest, InputWaitsForTheInputPauseAfterTheSetUpAndAReset) {
    // Made without Make, which would wait the pause out and leave nothing to test.
    ASSERT_TRUE(MakeGame(kLockType, lock_screen_fixture::Fixture()));
    harness->frames(10);
    Click(1);
    EXPECT_TRUE(game->m_Entered.empty()) << "within 300 ms";
    harness->frames(10);
    Click(1);
    EXPECT_EQ(game->m_Entered, (std::vector<int>{1}));
    // A reset starts the pause anew, so the click right after it is ignored although the gate was
    // open just before.
    game->Reset();
    Click(2);
    EXPECT_TRUE(game->m_Entered.empty());
}

TEST_F(LockScreenTest, TheSkipJoinsTheTargetOneNodeEachStepTimeOrEndsAtOnce) {
    ASSERT_TRUE(Make());
    EXPECT_TRUE(game->Skip()) << "without \"show_skip\"";
    LockLayout layout;
    layout.showSkip = true;
    ASSERT_TRUE(Make(layout));
    // Half a pattern is entered first, so that the emptied list below shows the skip starting from
    // nothing.
    Drag({1, 2});
    Release();
    ASSERT_EQ(game->m_Entered.size(), 2u);
    // False means the game is not over yet: the demonstration has to play out before it closes.
    EXPECT_FALSE(game->Skip());
    EXPECT_TRUE(game->m_Entered.empty()) << "the skip resets first";
    // The time to the first node is left open, up to 40 frames. The step is measured from its
    // appearance: 25 frames later there is still one node, after 33 there are two.
    for (int i = 0; i < 40 && game->m_Entered.empty(); ++i) harness->frame();
    EXPECT_EQ(game->m_Entered, (std::vector<int>{1}));
    harness->frames(25);
    EXPECT_EQ(game->m_Entered.size(), 1u) << "not before half a second";
    harness->frames(8);
    EXPECT_EQ(game->m_Entered, (std::vector<int>{1, 2}));
    EXPECT_EQ(game->m_Segments.size(), 1u);
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);

    // A target value naming no node ends the demonstration.
    layout.target = "1|9|2";
    // Node 1 exists and node 9 does not, so the demonstration stops at the second value, and the
    // game must still close.
    ASSERT_TRUE(Make(layout));
    game->Skip();
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
}

}  // namespace
