// The snakes dragged through a grid (524) on the harness: the pointer the game follows at most 13 px
// a frame (also while nothing is held), the grabbed end so and the body following, the turn's delay and reach, the win only at rest, a release between cells
// settling each segment on the cell of its centre, middle and lone segments grabbing nothing, the
// engine's pointer following the grabbed end, a grid of no size, the drawn segments and the empty
// float list as the state text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "game/LocationHost.h"
#include "minigames/set_e/Snakes2.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/Snakes2Fixture.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

using SnakeLayout = snakes2_fixture::Layout;
using snakes2_fixture::CellOnScreen;

constexpr int kSnakeType = 524;
constexpr int kSnakeLeftButton = 1;

class Snakes2Test : public SetEGameTest<CSnakes_2> {
protected:
    CSnakes_2* Make(const SnakeLayout& layout = {}) {
        if (!MakeGame(kSnakeType, snakes2_fixture::Fixture(layout))) return nullptr;
        UntilGateOpen();
        return game;
    }
    engVector At(int segment) const { return game->m_Segments[static_cast<size_t>(segment)]->position; }
    engVector Cell(int index) const { return game->CellPoint(index); }
    // The pointer brought to `at` and held there until the game's pointer, 13 px a frame, has caught up.
    void PointAt(const engVector& at) {
        harness->move(at.x, at.y);
        for (int i = 0; i < 120 && !(game->m_vLastMouse == at); ++i) harness->frame();
    }
    void Press(const engVector& at) {
        PointAt(at);
        harness->input().Hold(kSnakeLeftButton, true);
        harness->frame();
    }
    void Release() {
        harness->input().Hold(kSnakeLeftButton, false);
        harness->frame();
    }
};

TEST_F(Snakes2Test, TheEndMovesAtMost13PixelsAFrameAndTheBodyFollowsOntoTheTarget) {
    ASSERT_TRUE(Make());
    ASSERT_EQ(game->m_Segments.size(), 2u);
    EXPECT_EQ(At(0), Cell(0));
    EXPECT_EQ(At(1), Cell(1));
    const engVector end = CellOnScreen(1);
    Press(end);
    ASSERT_EQ(game->m_nState, CSnakes_2::kDragging);
    EXPECT_EQ(game->m_nDragged, 1);
    harness->move(end.x + 3, end.y);  // chooses the axis; no step yet
    EXPECT_EQ(game->m_nAxis, CSnakes_2::kAxisHorizontal);
    EXPECT_EQ(At(1), Cell(1));
    harness->move(end.x + 40, end.y);
    EXPECT_FLOAT_EQ(At(1).x, Cell(1).x + 13) << "13 px, however far the pointer went";
    EXPECT_FLOAT_EQ(At(0).x, Cell(0).x + 13) << "the body follows";
    float x = 0;
    engVector pointer;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    // The grab offset is taken again in the frame that chose the axis (the pointer 23 px in).
    EXPECT_FLOAT_EQ(pointer.x, At(1).x + 23) << "the engine's pointer follows the grabbed end";
    for (int i = 0; i < 10; ++i) harness->move(end.x + 60, end.y), x = At(1).x;
    EXPECT_EQ(At(1), Cell(2)) << "stops on the last cell";
    EXPECT_EQ(x, Cell(2).x);
    EXPECT_EQ(At(0), Cell(1));
    EXPECT_FALSE(game->IsSolved()) << "no win while held";
    Release();
    EXPECT_EQ(game->m_nState, CSnakes_2::kSettling);
    EXPECT_FALSE(game->completeFlag) << "nor while settling";
    harness->frames(3);
    EXPECT_TRUE(Completed());
}

TEST_F(Snakes2Test, ThePointerGoesAtMost13PixelsAFrameAlsoWithNothingHeld) {
    ASSERT_TRUE(Make());
    const engVector end = CellOnScreen(1);
    PointAt(end + engVector{0, 100});
    // Straight up onto the snake's end: 13 px in each frame, so the press there grabs nothing yet.
    harness->input().Hold(kSnakeLeftButton, true);
    harness->move(end.x, end.y);
    EXPECT_EQ(game->m_vLastMouse, end + engVector({0, 87}));
    EXPECT_EQ(game->m_nState, CSnakes_2::kIdle);
    harness->input().Hold(kSnakeLeftButton, false);
    harness->frames(2);
    EXPECT_EQ(game->m_vLastMouse, end + engVector({0, 61})) << "three frames on";
    harness->frames(5);
    EXPECT_EQ(game->m_vLastMouse, end) << "caught up, not beyond";
    harness->input().Hold(kSnakeLeftButton, true);
    harness->frame();
    EXPECT_EQ(game->m_nState, CSnakes_2::kDragging);
}

TEST_F(Snakes2Test, AReleaseBetweenCellsSettlesEachSegmentOnTheCellOfItsCentreAndAWrongMoveDoesNotWin) {
    struct Case {
        const char* what;
        engVector by;
        int endCell, bodyCell;
    };
    for (const Case& c : {Case{"short of half a cell", {14, 0}, 1, 0}, Case{"past half a cell", {29, 0}, 2, 1},
                          Case{"down a row", {0, 45}, 4, 1}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Make());
        const engVector end = CellOnScreen(1);
        Press(end);
        for (int i = 1; i <= 10; ++i) harness->move(end.x + c.by.x * i / 10.0f, end.y + c.by.y * i / 10.0f);
        Release();
        for (int i = 0; i < 20 && game->m_nState != CSnakes_2::kIdle; ++i) harness->frame();
        ASSERT_EQ(harness->game(), game);
        EXPECT_EQ(game->m_nState, CSnakes_2::kIdle);
        EXPECT_EQ(At(1), Cell(c.endCell));
        EXPECT_EQ(At(0), Cell(c.bodyCell));
        // The win test runs at the start of a frame: the frame that comes to rest has not seen it.
        EXPECT_FALSE(game->completeFlag);
        harness->frame();
        EXPECT_EQ(Completed(), c.endCell == 2);
    }
}

TEST_F(Snakes2Test, AStepBackIsDroppedForTheWholeDragAndTheTurnDelayRunsOnFromTheLastDrag) {
    SnakeLayout tall;  // three rows: the end may go down from cell 1 and back up
    tall.height = 3;
    tall.targets = "0|1|1|0|0|0|0|0|0";
    tall.start = "1|1|0|0|0|0|0|0|0";
    tall.walkable = "1|1|1|1|1|1|1|1|1";
    tall.order = "1|2|0|0|0|0|0|0|0";
    ASSERT_TRUE(Make(tall));
    const engVector end = CellOnScreen(1);
    Press(end);
    harness->move(end.x, end.y + 3);
    ASSERT_EQ(game->m_nAxis, CSnakes_2::kAxisVertical);
    harness->move(end.x, end.y + 16);
    ASSERT_FLOAT_EQ(At(1).y, Cell(1).y + 13);
    for (int i = 1; i <= 5; ++i) harness->move(end.x, end.y + 16 - 4 * i);
    EXPECT_FLOAT_EQ(At(1).y, Cell(1).y + 13) << "no step back while the drag lasts";
    harness->frames(12);  // held: 0.2 s more on the turn delay
    Release();
    for (int i = 0; i < 20 && game->m_nState != CSnakes_2::kIdle; ++i) harness->frame();
    ASSERT_EQ(At(1), Cell(1));

    // The next grab turns at once: the delay counts from the last turn, not from the grab.
    Press(end);
    harness->move(end.x - 3, end.y);
    ASSERT_EQ(game->m_nAxis, CSnakes_2::kAxisHorizontal);
    harness->move(end.x - 3, end.y + 10);
    EXPECT_EQ(game->m_nAxis, CSnakes_2::kAxisVertical);
}

TEST_F(Snakes2Test, ATurnWaitsForItsDelayAndMustBeNearALine) {
    ASSERT_TRUE(Make());
    const engVector end = CellOnScreen(1);
    Press(end);
    harness->move(end.x - 3, end.y);
    ASSERT_EQ(game->m_nAxis, CSnakes_2::kAxisHorizontal);
    // At once downwards: within 0.15 s of the grab no turn.
    harness->move(end.x - 3, end.y + 10);
    EXPECT_EQ(game->m_nAxis, CSnakes_2::kAxisHorizontal);
    harness->frames(10);
    harness->move(end.x - 3, end.y + 20);
    EXPECT_EQ(game->m_nAxis, CSnakes_2::kAxisVertical) << "after the delay the end turns";
    Release();
    harness->frames(20);
    // Cells 100 wide: dragged 35 px right the end is beyond 30 px of its column and does not turn;
    // back at 25 px it may.
    SnakeLayout wide;
    wide.cellWidth = 100;
    ASSERT_TRUE(Make(wide));
    const engVector wideEnd{420, 220};  // on the 40 px picture
    Press(wideEnd);
    harness->move(wideEnd.x + 3, wideEnd.y);
    harness->frames(12);
    for (int i = 1; i <= 5; ++i) harness->move(wideEnd.x + 3 + 7 * i, wideEnd.y);
    ASSERT_FLOAT_EQ(At(1).x - Cell(1).x, 35.0f);
    harness->move(wideEnd.x + 38, wideEnd.y + 12);
    EXPECT_EQ(game->m_nAxis, CSnakes_2::kAxisHorizontal);
    EXPECT_FLOAT_EQ(At(1).y, Cell(1).y);
}

TEST_F(Snakes2Test, AMiddleOrALoneSegmentGrabsNothing) {
    SnakeLayout layout;
    layout.segments = 3;
    layout.loneSegments = 1;
    layout.start = "1|1|1|2|0|0";
    layout.order = "1|2|3|1|0|0";
    ASSERT_TRUE(Make(layout));
    for (int cell : {1, 3}) {
        SCOPED_TRACE(cell);
        Press(CellOnScreen(cell));
        EXPECT_EQ(game->m_nState, CSnakes_2::kIdle);
        EXPECT_EQ(game->m_nDragged, -1);
        Release();
    }
    Press(CellOnScreen(0));
    EXPECT_EQ(game->m_nDragged, 0) << "an end of the three";
}

TEST_F(Snakes2Test, AGridOfNoSizeHasNothingWalkable) {
    for (const char* what : {"width", "width_segment", "height_segment"}) {
        SCOPED_TRACE(what);
        SnakeLayout layout;
        (std::string(what) == "width" ? layout.width : std::string(what) == "width_segment" ? layout.cellWidth
                                                                                            : layout.cellHeight) = 0;
        ASSERT_TRUE(Make(layout));
        EXPECT_EQ(LogLinesWith("there is no grid"), 1);
        EXPECT_EQ(game->CellAt(CellOnScreen(0)), -1);
        EXPECT_FALSE(game->Usable(0));
        Press(CellOnScreen(1));
        harness->move(CellOnScreen(1).x + 20, CellOnScreen(1).y);
        Release();
        harness->frames(5);
        EXPECT_FALSE(Completed());
    }
}

TEST_F(Snakes2Test, AGridOfSixtyFiveColumnsIsWhole) {
    SnakeLayout wide;
    wide.width = 65;
    wide.height = 1;
    wide.cellWidth = 10;
    auto cells = [](const std::string& first) {
        std::string list = first;
        for (int i = 2; i < 65; ++i) list += "|0";
        return list;
    };
    wide.targets = cells("0|1");
    wide.start = cells("1|1");
    wide.walkable = cells("1|1");
    wide.order = cells("1|2");
    ASSERT_TRUE(Make(wide));
    EXPECT_EQ(LogLinesWith("there is no grid"), 0);
    EXPECT_TRUE(game->HasGrid());
    EXPECT_EQ(game->CellAt({snakes2_fixture::kLeft + 64 * 10 + 5, snakes2_fixture::kTop + 5}), 64) << "the last column's cell";
}

TEST_F(Snakes2Test, TheSegmentsAreDrawnAndTheStateTextIsTheEmptyFloatList) {
    ASSERT_TRUE(Make());
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->RenderInterface(); });
    const std::vector<std::array<float, 4>> boxes = DrawnQuadBoxes(draws);
    EXPECT_TRUE(HasQuadBox(boxes, 300, 200, 340, 240));
    EXPECT_TRUE(HasQuadBox(boxes, 340, 200, 380, 240));
    EXPECT_EQ(*game->SaveState(), "<?xml version=\"1.0\"?>\n<Serialize>\n\t<float_array size=\"0\" />\n</Serialize>\n");
    EXPECT_FALSE(game->LoadState(game->SaveState()->c_str()));
    const engVector end = CellOnScreen(1);
    PointAt(end);
    harness->drag(end, end + engVector{0, snakes2_fixture::kCell}, 8);
    harness->frames(20);
    ASSERT_EQ(At(1), Cell(4));
    harness->reset();
    harness->frames(2);
    EXPECT_EQ(At(0), Cell(0)) << "a reset puts the snake back";
    EXPECT_EQ(At(1), Cell(1));
}

}  // namespace
