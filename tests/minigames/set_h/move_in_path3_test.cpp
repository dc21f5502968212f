// The programmed walk (175) on the harness: the tiles turned by clicks, the walk to the goal, a
// pushing cell (and two on one cell), an exit cell and the failed step after it, one past the last
// column, a blocked cell, a gate switching its cell's action off for one step, a catch by a guard's
// state (drawn tinted red) and the failure pause, the stop button, a glide of no speed, the skip
// with and without a solution, the ambient sound in state 10, the golden state text, the restore
// and the reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/set_h/MoveInPath3.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHPathFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

constexpr int kMoveInPath3Type = 175;
using WalkLayout = move_in_path3_fixture::Layout;
using WalkCell = CMoveInPath_3::Cell;

// Tests press tiles and buttons through WalkPress, then follow the walk by the game's state. A
// step is decided, walked in kWalking and followed by the next decision, so most checks wait for
// that state to begin or end.
class MoveInPath3Test : public SetHGameTest<CMoveInPath_3, kMoveInPath3Type> {
protected:
    CMoveInPath_3* Make(const WalkLayout& layout = {}) { return MakeGame(move_in_path3_fixture::Fixture(layout)); }
    TSpriteStates* Figure() { return game->m_pControlledSpt; }
    // The tiles of the program have consecutive ids from 20, so Tile(0) is the first step and
    // Tile(1) the second.
    TSpriteStates* Tile(int k) { return game->GetSpriteById(20 + k); }
    void WalkPress(const engVector& at) {
        // The press and the frame after it belong together, as that frame delivers the release.
        // Each WalkPress therefore also moves the game on, which matters when it is used during a
        // walk.
        PressFrame(*harness, at.x, at.y);
        harness->frames(1);
    }
    void WalkStart() { WalkPress(move_in_path3_fixture::StartOnScreen()); }
    WalkCell FigureCell() {
        // Starts from a cell that no test expects, so a lookup that writes nothing shows up as a
        // failed comparison instead of passing for (0, 0).
        WalkCell cell{-1, -1};
        game->FindControlledCell(cell);
        return cell;
    }
    // Runs until the game leaves state 5 the `n`-th time (each step is one state-5 stretch).
    void WalkSteps(int n) {
        for (int i = 0; i < n; ++i) {
            // If the figure is already walking, this wait ends at once and the step in progress
            // counts as the first. The limit of 100 frames keeps a walk that never starts from
            // hanging the test.
            for (int f = 0; f < 100 && game->m_iState != CMoveInPath_3::kWalking; ++f) harness->frames(1);
            ASSERT_TRUE(RunWhileState(CMoveInPath_3::kWalking));
        }
    }
    // Gives the centre in the game's own coordinates, the same ones as the figure's position; add
    // the origin to compare it with drawn vertices.
    engVector CellPoint(float c, float r) { return move_in_path3_fixture::CellCentre({c, r}); }
};

TEST_F(MoveInPath3Test, ClicksTurnTheTilesAndTheWalkReachesTheGoal) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(Tile(0)->brush, 4);
    WalkPress(move_in_path3_fixture::TileOnScreen(0));
    EXPECT_EQ(Tile(0)->brush, 1) << "from \"sequence\" back to 1";
    EXPECT_EQ(Tile(0)->m_nImage, 2);
    // The second tile also goes from 4 round to 1, so the program is two steps to the right: (0,
    // 0), (1, 0), (2, 0), and the last one is the goal.
    WalkPress(move_in_path3_fixture::TileOnScreen(1));
    WalkStart();
    EXPECT_NE(game->m_iState, CMoveInPath_3::kProgramming);
    EXPECT_EQ(game->GetSpriteById(5)->brush, 2) << "the start button runs";
    WalkPress(move_in_path3_fixture::TileOnScreen(0));
    EXPECT_EQ(Tile(0)->brush, 1) << "tiles ignore clicks while the program runs";
    // The figure glides at "coeff_swap" 2: MoveTowards' 666 units a second.
    for (int f = 0; f < 100 && game->m_iState != CMoveInPath_3::kWalking; ++f) harness->frames(1);
    ASSERT_EQ(game->m_iState, CMoveInPath_3::kWalking);
    // The distance to the target is measured instead of x, so the check on speed does not depend
    // on the direction of the step.
    const auto left = [&] { return (Figure()->m_vTargetPosition - Figure()->position).Length(); };
    const float from = left();
    // A frame covers 2 x 333 / 60 = 11.1 units. With more than 12 left, the frame measured next is
    // a full one and cannot be cut short by landing.
    ASSERT_GT(from, 12.0f);
    harness->frames(1);
    EXPECT_NEAR(from - left(), 2 * 333.0f / 60, 0.05f) << "a frame of 1/60 s";
    // The step being measured is still under way, so this finishes it instead of starting another.
    WalkSteps(1);
    EXPECT_EQ(FigureCell(), (WalkCell{1, 0}));
    EXPECT_EQ(Figure()->position, CellPoint(1, 0));
    WalkSteps(1);
    EXPECT_EQ(FigureCell(), (WalkCell{2, 0}));
    // Landing on the goal does not solve the game in the same frame; the frame after the last step
    // makes that decision.
    harness->frames(1);
    EXPECT_EQ(game->m_iState, CMoveInPath_3::kSolved);
    EXPECT_TRUE(game->m_bAtGoal);
    EXPECT_EQ(game->FindSpriteByMutex(999)->m_nImage, 3);
    EXPECT_GE(CountSound(*harness, "mp3_win"), 1);
}

TEST_F(MoveInPath3Test, AWalkThatEndsElsewhereResetsWithTheProgramKept) {
    WalkLayout layout;
    layout.tiles = {1, 4};  // right, then up off the grid (a spent step)
    ASSERT_TRUE(Make(layout));
    WalkStart();
    WalkSteps(2);
    EXPECT_EQ(FigureCell(), (WalkCell{1, 0})) << "row -1 is off the grid: the step is spent";
    // The return to the start follows within a few frames of the last step, so the test waits for
    // the state rather than a fixed frame count.
    for (int f = 0; f < 10 && game->m_iState != CMoveInPath_3::kProgramming; ++f) harness->frames(1);
    EXPECT_EQ(game->m_iState, CMoveInPath_3::kProgramming);
    EXPECT_EQ(Figure()->position, CellPoint(0, 0)) << "back on its start";
    EXPECT_EQ(Tile(0)->brush, 1);
    EXPECT_EQ(Tile(1)->brush, 4) << "the program kept";
    EXPECT_GE(CountSound(*harness, "mp3_fail"), 1);
}

TEST_F(MoveInPath3Test, CellActionsPushExitAndAreSwitchedOffByAGate) {
    struct Case {
        const char* what;
        int width;
        engVector start;
        std::string actions;
        std::vector<move_in_path3_fixture::Guard> guards;
        std::vector<engVector> blocked;
        WalkCell after;
        bool leaving;
    };
    // An action reads as direction:column,row with an optional guard id, and a semicolon adds
    // another cell. The tile moves right from (0, 0) to column 1, a push adds 1 more, and two
    // pushes give 0 + 1 + 1 + 1 = 3. The push counts for the cell the figure leaves, so one on (1,
    // 0) does nothing in this first step. At width 3, column 2 + 1 = 3 is refused, but with a push
    // 2 + 1 + 1 = 4 becomes an exit.
    const std::vector<Case> cases = {
        {"no action", 4, {0, 0}, "", {}, {}, {1, 0}, false},
        {"a push right on the start cell", 4, {0, 0}, "1:0,0", {}, {}, {2, 0}, false},
        {"two pushes on one cell add up", 4, {0, 0}, "1:0,0;0,0", {}, {}, {3, 0}, false},
        {"a push down", 4, {0, 0}, "2:0,0", {}, {}, {1, 1}, false},
        {"a push on another cell", 4, {0, 0}, "1:1,0", {}, {}, {1, 0}, false},
        {"a gate at 2 switches it off", 4, {0, 0}, "1:0,0,7", {{7, "2|1", {300, 0}}}, {}, {1, 0}, false},
        {"a gate at 1 leaves it on", 4, {0, 0}, "1:0,0,7", {{7, "1|2", {300, 0}}}, {}, {2, 0}, false},
        {"one past the last column stays", 3, {2, 0}, "", {}, {}, {2, 0}, false},
        {"a blocked cell stays", 4, {0, 0}, "", {}, {{1, 0}}, {0, 0}, false},
        {"an exit on the last column", 3, {2, 0}, "1:2,0", {}, {}, {2, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WalkLayout layout;
        layout.width = c.width;
        layout.start = c.start;
        // The goal lies away from every cell the cases reach, so no walk ends in a solved game
        // before its cell is checked.
        layout.goal = {9, 9};
        layout.tiles = {1, 1};
        layout.actions = c.actions;
        layout.guards = c.guards;
        layout.blocked = c.blocked;
        ASSERT_TRUE(Make(layout));
        WalkStart();
        // One frame takes the first step's decision, which already fixes the target and whether
        // the figure is leaving. Both are read here, before the glide ends.
        harness->frames(1);
        ASSERT_EQ(game->m_iState, CMoveInPath_3::kWalking);
        EXPECT_EQ(game->m_bLeaving, c.leaving);
        if (c.leaving) {
            // The offset is added to the cell the figure leaves, (2, 0), not to the column it was
            // pushed to.
            EXPECT_EQ(Figure()->m_vTargetPosition, (CellPoint(2, 0) + engVector{1000, 0})) << "1000 units off the grid";
            ASSERT_TRUE(RunWhileState(CMoveInPath_3::kWalking));
            harness->frames(1);
            EXPECT_EQ(game->m_iState, CMoveInPath_3::kProgramming) << "the next step fails";
            EXPECT_GE(CountSound(*harness, "mp3_fail"), 1);
            // By now the failed step has reset the walk, so the cell check below would read the
            // figure back on its start.
            continue;
        }
        ASSERT_TRUE(RunWhileState(CMoveInPath_3::kWalking));
        EXPECT_EQ(FigureCell(), c.after);
    }
}

TEST_F(MoveInPath3Test, AGuardInItsStateCatchesTheFigureDrawnRedThenThePauseResets) {
    WalkLayout layout;
    layout.tiles = {1, 1};
    layout.guards = {{7, "3|1", {300, 0}}};
    // A rule is guard, image, column, row. Both the image and the cell have to match: the first
    // step puts the figure on (1, 0) just while the guard shows 3, the first entry of its list
    // "3|1".
    layout.catches = "7, 3, 1, 0 | 7,2";  // caught on (1, 0) while guard 7 shows image 3; a short entry
    ASSERT_TRUE(Make(layout));
    // Checked before the walk, so a catch further down can come from no rule but the complete one.
    ASSERT_EQ(game->m_vCatchRules.size(), 1u) << "an entry of fewer than four numbers is skipped";
    WalkStart();
    WalkSteps(1);
    EXPECT_EQ(game->GetSpriteById(7)->m_nImage, 3) << "the guard's image of step 0";
    EXPECT_GE(CountSound(*harness, "mp3_place"), 1) << "its image changed";
    ASSERT_EQ(game->m_iState, CMoveInPath_3::kFailurePause);
    EXPECT_FALSE(Figure()->accept_good_state);
    EXPECT_GE(CountSound(*harness, "mp3_caught"), 1);
    harness->frame();
    // Drawn vertices are in screen coordinates, so the grid's origin is added to the centre of the
    // cell.
    const engVector at = engVector{move_in_path3_fixture::kOriginX, move_in_path3_fixture::kOriginY} + CellPoint(1, 0);
    bool red = false;
    // The mask drops the alpha byte, so the tint is recognised at any opacity. The place is
    // checked by x alone, for vertices less than 13 units from a point 12 left of the cell's
    // centre.
    for (const RecordedDraw& draw : harness->lastFrameDraws())
        for (const Vertex& v : draw.vertices)
            red = red || ((v.col & 0x00FFFFFFu) == 0x00FF2222u && std::fabs(v.x - (at.x - 12)) < 13);
    EXPECT_TRUE(red) << "the caught figure tinted red";
    ASSERT_TRUE(RunWhileState(CMoveInPath_3::kFailurePause));
    EXPECT_EQ(game->m_iState, CMoveInPath_3::kProgramming);
    // The mark cleared by the catch is set again when the pause ends; a figure left without it
    // would go into the next walk as caught.
    EXPECT_TRUE(Figure()->accept_good_state);
    EXPECT_EQ(Tile(0)->brush, 1) << "the program kept";
}

TEST_F(MoveInPath3Test, TheStopButtonActsOnlyWhileTheFigureWalks) {
    WalkLayout layout;
    layout.tiles = {1, 1};
    // The pause has to outlast the frame that WalkPress runs after the press, or the game would be
    // back in kProgramming by the time the state is read.
    layout.pause = 0.5f;
    ASSERT_TRUE(Make(layout));
    WalkPress(move_in_path3_fixture::StopOnScreen());
    EXPECT_EQ(game->m_iState, CMoveInPath_3::kProgramming);
    WalkStart();
    harness->frames(2);
    ASSERT_EQ(game->m_iState, CMoveInPath_3::kWalking);
    // The same press that was ignored before the start now ends the walk through the failure
    // pause, not by going straight back to programming.
    WalkPress(move_in_path3_fixture::StopOnScreen());
    EXPECT_EQ(game->m_iState, CMoveInPath_3::kFailurePause);
}

TEST_F(MoveInPath3Test, AGlideOfNoSpeedEndsEachStepOnItsCell) {
    WalkLayout layout;
    // At speed 0 a glide would cover no distance in any frame, so the step has to put the figure
    // on its cell directly or the walk would never end.
    layout.glide = 0;
    ASSERT_TRUE(Make(layout));
    WalkPress(move_in_path3_fixture::TileOnScreen(0));
    WalkPress(move_in_path3_fixture::TileOnScreen(1));
    WalkStart();
    WalkSteps(1);
    EXPECT_EQ(Figure()->position, CellPoint(1, 0)) << "landed at once";
    WalkSteps(1);
    harness->frames(2);
    EXPECT_TRUE(Completed());
}

TEST_F(MoveInPath3Test, TheSkipRunsTheSolutionOrOnlyResets) {
    WalkLayout layout;
    layout.solution = {1, 1};
    for (const float glide : {2.0f, 0.0f}) {
        SCOPED_TRACE(glide);
        layout.glide = glide;
        ASSERT_TRUE(Make(layout));
        WalkPress(move_in_path3_fixture::TileOnScreen(0));
        // False means the skip is not finished: the solution still has to be walked, starting from
        // kNextStep. Without a solution there is nothing to walk, and the call further down
        // returns true.
        EXPECT_FALSE(game->Skip());
        EXPECT_EQ(Tile(0)->brush, 1);
        EXPECT_EQ(game->m_iState, CMoveInPath_3::kNextStep);
        EXPECT_GE(harness->skip(), 0) << "the skip's walk ends within the cap";
    }
    // The layout is carried over from the loop, so this last game also runs with a glide of 0.
    layout.solution.clear();
    // A "step" of 0 means leave the tiles alone. The click turned tile 0 from 4 to 1, so finding 1
    // after the skip shows that the program survived.
    layout.resetStep = 0;
    ASSERT_TRUE(Make(layout));
    WalkPress(move_in_path3_fixture::TileOnScreen(0));
    WalkStart();
    harness->frames(2);
    EXPECT_TRUE(game->Skip()) << "without a solution it only resets";
    EXPECT_EQ(game->m_iState, CMoveInPath_3::kProgramming);
    EXPECT_EQ(Figure()->position, CellPoint(0, 0));
    EXPECT_EQ(Tile(0)->brush, 1) << "a plain reset keeps the tiles when \"step\" is 0";
}

TEST_F(MoveInPath3Test, AFullResetSetsEveryTileToStep) {
    WalkLayout layout;
    layout.resetStep = 2;
    ASSERT_TRUE(Make(layout));
    // A "step" other than 0 is written to every tile, here 2 over the starting 4, so the program
    // is lost, unlike after a failed walk.
    harness->reset();
    EXPECT_EQ(Tile(0)->brush, 2);
    EXPECT_EQ(Tile(1)->brush, 2);
}

TEST_F(MoveInPath3Test, InStateTenTheAmbientSoundStopsAtEveryUpdate) {
    ASSERT_TRUE(Make());
    EXPECT_GE(CountSound(*harness, "mp3_ambient"), 1);
    // The state is set by hand to reach the solved updates without a walk. The count is taken
    // before the next frame, so any later start of the sound adds to it.
    game->m_iState = CMoveInPath_3::kSolved;
    const int before = CountSound(*harness, "mp3_ambient");
    harness->frames(1);
    // A solved game may be closed by the harness during a frame. The pointers are compared,
    // without reading through the old one, before anything more is expected of that game.
    if (harness->game() != game) GTEST_SKIP() << "closed at once";
    harness->frames(1);
    if (harness->game() == game) EXPECT_GE(CountSound(*harness, "mp3_ambient"), before + 1) << "started again, stopped again";
    EXPECT_TRUE(Completed());
}

TEST_F(MoveInPath3Test, TheStateTextIsEverySpritesBrushAndARestoreStartsOnTheStartCell) {
    ASSERT_TRUE(Make());
    WalkPress(move_in_path3_fixture::TileOnScreen(0));
    const MiniGameTexts saved = harness->save();
    // goal, tile 20 (turned to 1), tile 21, start, stop, figure.
    EXPECT_EQ(RawStateText(saved.texts[0]), IntArrayText({0, 1, 4, 1, 0, 0}));
    // The restored game has to replace the member, as Tile and Figure read through it.
    game = dynamic_cast<CMoveInPath_3*>(harness->restore(saved));
    ASSERT_TRUE(game);
    EXPECT_EQ(Tile(0)->brush, 1);
    // The restore sets the image from the brush: a tile with brush 1 shows image 1 here, while
    // right after a click that same brush went with image 2.
    EXPECT_EQ(Tile(0)->m_nImage, 1);
    EXPECT_EQ(game->m_iState, CMoveInPath_3::kProgramming);
    harness->frame();
    EXPECT_EQ(harness->save(), saved);
    // Text that cannot be parsed and a null pointer are both refused with false; neither may crash
    // the load.
    EXPECT_FALSE(game->LoadState("<Serialize><broken"));
    EXPECT_FALSE(game->LoadState(nullptr));
}

}  // namespace
