// The two-path scales maze (193) on the harness: the count of exactly eleven nodes with equal sides,
// the neighbour reach (exclusive), the segment found between two nodes (diagonals by id), the first
// steps from the starts, the beam's turn in whole steps and its snap, the pans' travel, a "rotate"
// of no speed and a missing beam, a click on the current node, the numbers and their shift, the
// empty state text, the skip, the reset and the drawing of the beam at its angle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/BitmapFontText.h"
#include "minigames/set_h/Maze3.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHPathFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

constexpr int kMaze3Type = 193;
using Maze3Layout = maze3_fixture::Layout;

// Every test builds its own game with Make and then drives it through the harness. The helpers
// read the member game afresh on each call, so they keep working after a second Make or once a
// restored game has been assigned to it.
class Maze3Test : public SetHGameTest<CMaze_3, kMaze3Type> {
protected:
    CMaze_3* Make(const Maze3Layout& layout = {}) { return MakeGame(maze3_fixture::Fixture(layout)); }
    // Looks up any sprite by its id, not just path nodes: the tests also use it for the segment
    // 201, the beam 301 and the pans 302 and 303. An id the layout leaves out gives no sprite, so
    // check the result where that can happen.
    TSpriteStates* Node(int id) { return game->GetSpriteById(id); }
    // Down over the node, up the next frame (the game reads the release).
    void Maze3Click(int id) {
        // An ASSERT in a helper leaves the helper but not the test that called it; the test runs
        // on with a failure recorded.
        const TSpriteStates* node = Node(id);
        ASSERT_TRUE(node);
        // The click aims at the start position, which is in the game's own coordinates and has to
        // be turned into screen coordinates before the press.
        const engVector at = maze3_fixture::OnScreen(node->m_vStartPosition);
        PressFrame(*harness, at.x, at.y);
        harness->frames(1);
    }
    void Maze3ClickAndSettle(int id) {
        Maze3Click(id);
        // Waits for the beam to come to rest, since the state the game settles in is decided at
        // the end of the tilt. Use plain Maze3Click to look at the game while it is still tilting.
        ASSERT_TRUE(RunWhileState(CMaze_3::kTilting));
    }
    // Side `side` ("paint") on the listed nodes, every other node free.
    void Maze3Sides(const std::vector<int>& side2, const std::vector<int>& side3) {
        // Freeing the nodes first makes the cases independent: they share one game, and a side
        // left over from the case before would be counted again.
        for (TSpriteStates& sprite : game->words.Sprites_Desc_States)
            if (sprite.mutex == CMaze_3::kNodeMutex) sprite.paint = 1;
        for (const int id : side2) Node(id)->paint = 2;
        for (const int id : side3) Node(id)->paint = 3;
    }
};

// Writes the sides straight onto the sprites and calls the count, so combinations can be tried
// that need not be reachable by clicking along the paths.
TEST_F(Maze3Test, ElevenNodesOfEqualSidesSolveTenOrTwelveDoNot) {
    ASSERT_TRUE(Make());
    struct Case {
        const char* what;
        std::vector<int> side2, side3;
        bool solved;
        int weight2, weight3;
    };
    // A weight is not a number of nodes: in the first case five nodes on side 3 weigh 6, and
    // adding 116 in the third leaves the weight at 6. The third case shows that balance alone does
    // not solve, the last that eleven nodes of unequal weight do not either.
    const std::vector<Case> cases = {
        {"eleven, 6 against 6", {107, 108, 109, 110, 111, 112}, {105, 106, 113, 114, 115}, true, 6, 6},
        {"ten, 5 against 5", {107, 108, 109, 110, 111}, {105, 106, 113, 115}, false, 5, 5},
        {"twelve, 6 against 6", {107, 108, 109, 110, 111, 112}, {105, 106, 113, 114, 115, 116}, false, 6, 6},
        {"eleven, 6 against 4", {107, 108, 109, 110, 111, 112}, {105, 106, 113, 114, 116}, false, 6, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Maze3Sides(c.side2, c.side3);
        // CountSides has to run before the two weights are read, because it is the call that
        // brings them up to date with the sides just set.
        EXPECT_EQ(game->CountSides(), c.solved);
        EXPECT_EQ(game->m_iWeight2, c.weight2);
        EXPECT_EQ(game->m_iWeight3, c.weight3);
    }
}

TEST_F(Maze3Test, TheNeighbourReachIsExclusiveBothWays) {
    ASSERT_TRUE(Make());
    struct Case {
        engVector b;
        bool neighbour;
    };
    // The two axes are compared separately, not as a distance: {49, 49} is about 69 units away and
    // still a neighbour, while {50, 0} is nearer and is not. The -50 entry shows that the sign of
    // the offset does not matter.
    for (const Case& c : std::vector<Case>{{{49.9f, 0}, true}, {{50, 0}, false}, {{-50, 0}, false},
                                           {{0, 49.9f}, true}, {{0, 50}, false}, {{49, 49}, true}}) {
        SCOPED_TRACE(testing::Message() << c.b.x << "," << c.b.y);
        EXPECT_EQ(game->IsNeighbour({0, 0}, c.b), c.neighbour);
    }
}

TEST_F(Maze3Test, SegmentsLieBetweenTheNodesDiagonalsChosenByTheirId) {
    Maze3Layout layout;
    // 229 and 231 share the point (50, 50), so nothing but the id can decide between them on a
    // diagonal. 150 lies on the row and 151 on the column through the origin, and 230 has its own
    // point at (60, 60).
    layout.nodes = {{150, 200, {50, 0}}, {151, 200, {0, 50}}, {229, 200, {50, 50}}, {231, 200, {50, 50}},
                    {230, 200, {60, 60}}, {11, 10, {0, 0}}, {12, 10, {240, 100}}};
    ASSERT_TRUE(Make(layout));
    struct Case {
        const char* what;
        engVector p1, p2;
        int found;  // 0: none
    };
    // The bounds are strict: from (50, 0) to (100, 0) the segment 150 sits on the end itself and
    // is not found. For a diagonal the directions of x and y are compared: growing or shrinking
    // together asks for an id above 230, opposite directions for one below it. So 230 is not found
    // between (55, 55) and (65, 65), though it lies right in the middle.
    const std::vector<Case> cases = {
        {"on the row, between", {0, 0}, {100, 0}, 150},
        {"on the row, backwards", {100, 0}, {0, 0}, 150},
        {"on the row, at an end", {50, 0}, {100, 0}, 0},
        {"on the column", {0, 0}, {0, 100}, 151},
        {"x and y both grow: above 230", {0, 0}, {100, 100}, 231},
        {"both shrink: above 230", {100, 100}, {0, 0}, 231},
        {"x grows, y shrinks: below 230", {0, 100}, {100, 0}, 229},
        {"x shrinks, y grows: below 230", {100, 0}, {0, 100}, 229},
        {"230 never on a diagonal", {55, 55}, {65, 65}, 0},
        {"outside the box", {0, 0}, {40, 40}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TSpriteStates* segment = game->FindSegment(c.p1, c.p2);
        // No segment is a valid answer and comes back as null; it is mapped to 0, an id that no
        // sprite in this layout has.
        EXPECT_EQ(segment ? segment->id : 0, c.found);
    }
}

TEST_F(Maze3Test, PathsGrowFromTheirStartsThroughTheirFirstNodesAndColourTheSegment) {
    ASSERT_TRUE(Make());
    // Clicked before a start is chosen, so there is no current node for the path to grow from.
    Maze3Click(107);
    EXPECT_EQ(game->m_pCurrentSpt, nullptr) << "a node first starts nothing";
    Maze3Click(11);
    ASSERT_EQ(game->m_pCurrentSpt, Node(11));
    EXPECT_EQ(game->m_iState, CMaze_3::kPlaying) << "the first start click tilts nothing";
    EXPECT_EQ(Node(11)->m_nImage, CMaze_3::kImageOffered) << "the current head";
    EXPECT_EQ(Node(107)->m_nImage, CMaze_3::kImageOffered) << "its only first step";
    Maze3ClickAndSettle(108);
    EXPECT_EQ(Node(108)->paint, 1) << "no first step from 11 but 107";
    // The start is picked again before 107, so this step does not depend on what the refused click
    // on 108 left as the current node.
    Maze3ClickAndSettle(11);
    Maze3ClickAndSettle(107);
    EXPECT_EQ(Node(107)->paint, 2);
    EXPECT_EQ(Node(107)->brush, 2);
    // The active mark moves along with the head of the path: 107 takes it and the start 11 loses
    // it.
    EXPECT_TRUE(Node(107)->active_factor);
    EXPECT_FALSE(Node(11)->active_factor);
    EXPECT_EQ(Node(201)->brush, 2) << "the segment between takes the colour";
    EXPECT_EQ(Node(201)->m_nImage, CMaze_3::kImageNormal);
    // A node reached by a step shows the head image, unlike the start above, which showed the
    // offered image while it was current.
    EXPECT_EQ(Node(107)->m_nImage, CMaze_3::kImageCurrentHead);
    EXPECT_EQ(Node(108)->m_nImage, CMaze_3::kImageOffered) << "the free neighbour offered";
    EXPECT_EQ(game->m_iWeight2, 1);

    Maze3Click(107);
    EXPECT_EQ(game->m_iState, CMaze_3::kPlaying) << "the current node clicked again: no tilt";
    EXPECT_EQ(game->m_iWeight2, 1);
    Maze3ClickAndSettle(109);
    EXPECT_EQ(Node(109)->paint, 1) << "two away is out of reach";
}

TEST_F(Maze3Test, TheBeamTurnsInWholeStepsThenSnapsAndThePansTravel) {
    Maze3Layout layout;
    // The step is an angle in radians per frame. One degree is about 0.01745, so the third step to
    // 0.018 goes past the target and the fourth frame has to bring the beam back.
    layout.rotate = 0.006f;
    ASSERT_TRUE(Make(layout));
    Maze3Click(11);
    Maze3Click(107);
    // 1 unit of difference x 0.1 x 10 degrees: 1 degree.
    const float target = 3.1415927f / 180.0f;
    TSpriteStates* beam = Node(301);
    ASSERT_EQ(game->m_iState, CMaze_3::kTilting);
    EXPECT_NEAR(beam->m_fTargetAngle, target, 1e-6f);
    // Both pans are read after the click but before the first step: the frame that takes the
    // release sets the target and does not yet turn the beam.
    const float pan302 = Node(302)->position.y, pan303 = Node(303)->position.y;
    const std::vector<float> steps = {0.006f, 0.012f, 0.018f};
    for (size_t i = 0; i < steps.size(); ++i) {
        harness->frames(1);
        EXPECT_NEAR(beam->m_fAngle, steps[i], 1e-6f) << "step " << i;
        // Each step moves a pan by 2 units whatever the angle, and a larger y is lower on the
        // screen. Three steps make the 6 units checked at the end.
        EXPECT_EQ(Node(303)->position.y, pan303 + 2.0f * static_cast<float>(i + 1)) << "pan 303 goes down";
        EXPECT_EQ(Node(302)->position.y, pan302 - 2.0f * static_cast<float>(i + 1)) << "pan 302 goes up";
    }
    EXPECT_GE(CountSound(*harness, "mz3_beam"), 1);
    harness->frames(1);
    // Compared exactly, unlike the steps: the beam takes the target value itself instead of
    // stopping at 0.018.
    EXPECT_EQ(beam->m_fAngle, beam->m_fTargetAngle) << "past the target it snaps";
    EXPECT_EQ(game->m_iState, CMaze_3::kPlaying);
    EXPECT_EQ(Node(303)->position.y, pan303 + 6.0f) << "the snap moves no pan";
}

// With a step of 0 the beam could not reach its target by turning, and without a beam there is
// nothing to turn. In both cases one frame has to end the tilt, or the game would stay in
// kTilting.
TEST_F(Maze3Test, NoRotateOrNoBeamDecidesAtOnce) {
    for (const bool withBeam : {true, false}) {
        SCOPED_TRACE(withBeam ? "rotate 0" : "no beam");
        Maze3Layout layout;
        layout.rotate = 0;
        layout.scales = withBeam;
        ASSERT_TRUE(Make(layout));
        Maze3Click(11);
        Maze3Click(107);
        ASSERT_EQ(game->m_iState, CMaze_3::kTilting);
        harness->frames(1);
        EXPECT_EQ(game->m_iState, CMaze_3::kPlaying);
        // Without the scales there is no sprite 301 to read, so the angle is compared only in the
        // round that has them.
        if (withBeam) EXPECT_EQ(Node(301)->m_fAngle, Node(301)->m_fTargetAngle);
    }
}

TEST_F(Maze3Test, TheSolvingClicksBalanceTheScalesAndSolve) {
    ASSERT_TRUE(Make());
    // Every click lets its tilt run out before the next one. The last tilt ends in kSolved rather
    // than kPlaying, and completion is looked for one frame later.
    for (const int id : maze3_fixture::SolvingClicks()) Maze3ClickAndSettle(id);
    EXPECT_EQ(game->m_iWeight2, 6);
    EXPECT_EQ(game->m_iWeight3, 6);
    EXPECT_EQ(game->m_iState, CMaze_3::kSolved);
    harness->frames(1);
    EXPECT_TRUE(Completed());
}

TEST_F(Maze3Test, TheNumbersShowTheSumsATwoDigitOneShiftedLeft) {
    ASSERT_TRUE(Make());
    // The shift begins at 10: a sum of 9 stays at x 20, a sum of 10 is drawn at 20 - 8 = 12, and y
    // is left alone.
    EXPECT_EQ(game->NumberPlace(9, {20, 20}).x, 20.0f);
    EXPECT_EQ(game->NumberPlace(10, {20, 20}).x, 12.0f) << "\"step\" 8 left";
    EXPECT_EQ(game->NumberPlace(10, {20, 20}).y, 20.0f);
    Maze3Click(11);
    Maze3ClickAndSettle(107);
    harness->frames(1);
    ASSERT_TRUE(game->m_pWeight2Text && game->m_pWeight3Text);
    EXPECT_EQ(game->m_pWeight2Text->GetText(), L"1");
    EXPECT_EQ(game->m_pWeight3Text->GetText(), L"0");
}

TEST_F(Maze3Test, TheStateIsAnEmptyListAndNoRestoreIsTaken) {
    ASSERT_TRUE(Make());
    Maze3Click(11);
    Maze3ClickAndSettle(107);
    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(RawStateText(saved.texts[0]), "<Serialize size=\"0\"/>");
    EXPECT_FALSE(game->LoadState(saved.texts[0].c_str()));
    // The restore gives back the game to go on with, so the member has to be set again before Node
    // is used; otherwise it would look in the old one.
    game = dynamic_cast<CMaze_3*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(30);
    EXPECT_EQ(Node(107)->paint, 1) << "the game starts over";
    EXPECT_EQ(harness->save(), saved);
}

// The update has no dialog gate: under a modal dialog the beam goes on turning; only a release
// there is no click on the game.
TEST_F(Maze3Test, UnderAModalDialogClicksWaitAndTheBeamTurnsOn) {
    Maze3Layout layout;
    layout.rotate = 0.006f;
    ASSERT_TRUE(Make(layout));
    harness->showModal();
    Maze3Click(11);
    EXPECT_EQ(game->m_pCurrentSpt, nullptr);
    EXPECT_EQ(CountSound(*harness, "mz3_press"), 0);
    // The dialog is closed and a frame runs before the next click, so that click is made with no
    // dialog open.
    harness->closeModal();
    harness->frames(1);
    Maze3Click(11);
    EXPECT_EQ(game->m_pCurrentSpt, Node(11));
    Maze3Click(107);
    ASSERT_EQ(game->m_iState, CMaze_3::kTilting);
    // Read after the tilt has begun and before the dialog opens. Two steps reach 0.012, still
    // short of the one degree target of about 0.01745, so no snap can disturb the sum.
    const float angle = Node(301)->m_fAngle;
    harness->showModal();
    harness->frames(2);
    EXPECT_NEAR(Node(301)->m_fAngle, angle + 0.012f, 1e-6f) << "two steps of \"rotate\" under the dialog";
    harness->closeModal();
}

TEST_F(Maze3Test, ResetPutsTheStartsBackAndTheSkipCloses) {
    ASSERT_TRUE(Make());
    Maze3Click(11);
    Maze3ClickAndSettle(107);
    harness->reset();
    EXPECT_EQ(Node(107)->paint, 1);
    EXPECT_EQ(Node(11)->paint, 2);
    EXPECT_EQ(Node(12)->paint, 3);
    // The start gave up its active mark when the path moved on to 107, so this shows that the
    // reset gives it back and not just the colours.
    EXPECT_TRUE(Node(11)->active_factor);
    EXPECT_EQ(game->m_pCurrentSpt, nullptr);
    EXPECT_EQ(Node(301)->m_fAngle, 0.0f);
    EXPECT_GE(harness->skip(), 0);
}

TEST_F(Maze3Test, TheBeamIsDrawnAtItsAngle) {
    Maze3Layout layout;
    // A step of a whole radian is far beyond the one degree target, so the beam settles exactly on
    // its target angle without a long run of frames.
    layout.rotate = 1;  // one step past any target
    ASSERT_TRUE(Make(layout));
    harness->frame();
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 400, 400, 500, 410)) << "level at the start";
    Maze3Click(11);
    Maze3ClickAndSettle(107);
    harness->frame();
    // The quad is 100 units long, so a degree puts one end about 1.7 units lower than the other
    // and the level corners no longer match.
    EXPECT_FALSE(DrawnQuadAt(harness->lastFrameDraws(), 400, 400, 500, 410)) << "tilted by a degree";
    // Finding the node in the same frame shows that the beam's quad is absent because it turned,
    // not because nothing was drawn.
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 340, 200, 372, 232)) << "node 107";
}

}  // namespace
