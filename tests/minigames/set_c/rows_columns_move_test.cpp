// Rows and columns of tiles (321) on the harness: the click that selects a row and a column and the
// arrow swap that solves, the click rules, the arrows' refusals, the drag's threshold and axis, how
// far a dragged column lands, no dragging by the data's switch, the progress sound, the shuffle's
// exact switch, the skip's flight, the defaults of the move times, the drawing order and the data
// that builds no grid; a tile under the interface taken like any other.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "minigames/set_c/RowsColumnsMove.h"
#include "minigames/shared/SharedBodies.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObject.h"

namespace {

// Names the contract fixture and the game the harness builds; both lookups must use the same type,
// or the game would run on another game's data.
constexpr int kRowsColumnsType = 321;
// Frames that Make runs by default before a test gets the game, so the first press comes after
// them.
constexpr int kRowsColumnsPastGate = 45;
// Matches the cell width and height in the fixture: the tiles' corners stand at 400 and 464
// across, 300 and 364 down.
constexpr float kRowsColumnsCell = 64.0f;
using RC = CRowsColumnsMove;

// Edits a copy of the fixture, so a change stays within the test that asked for it. An empty `to`
// takes the text out, which is how the tests reach the defaults.
MiniGameFixture RowsColumnsWith(const std::string& from, const std::string& to) {
    MiniGameFixture f = *FindContractFixture(kRowsColumnsType);
    // If the fixture no longer holds `from`, this fails and prints the text; otherwise a test
    // would run on unchanged data and could pass for the wrong reason. It is an EXPECT because
    // ASSERT needs a function returning void.
    EXPECT_TRUE(LeaveOutOfBehavior(f, from, to)) << from;
    return f;
}

// Several tests call Make repeatedly on the one harness, so sounds, log lines and pointer counts
// are best compared with a value taken beforehand. Take the new game pointer after each Make and
// drop the old one.
class RowsColumnsMoveTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    // Gives null when the harness cannot make the game or the game is of another class, so callers
    // assert on the result before using it.
    RC* Make(const MiniGameFixture& fixture, int frames = kRowsColumnsPastGate) {
        if (!harness.make(kRowsColumnsType, fixture)) return nullptr;
        harness.frames(frames);
        return dynamic_cast<RC*>(harness.game());
    }
    RC* Make() { return Make(*FindContractFixture(kRowsColumnsType)); }
    // A press on a tile is resolved as a click a frame later, hence the two frames. They are too
    // few for a 100 ms slide to end, so tests that click an arrow run further frames themselves.
    void Click(float x, float y) {
        harness.click(x, y);
        harness.frames(2);
    }
    // The button goes down over (x, y) and stays down; the pointer then moves to (x2, y2) for a frame.
    void PressAndMove(float x, float y, float x2, float y2) {
        PressFrame(harness, x, y);
        // Keeps button 1 down after the press frame. Without it the move would come with the
        // button up and no drag could start.
        harness.input().Hold(1, true);
        harness.input().MoveTo(x2, y2);
        harness.frame();
    }
    // Twelve frames are enough for a dropped line to settle with the fixture's times; a test that
    // wants to see the settling itself passes fewer.
    void Release(int frames = 12) {
        harness.input().Hold(1, false);
        harness.frames(frames);
    }
    // Reads the grid row by row, left to right, so four names stand for top left, top right,
    // bottom left, bottom right. It follows the grid and not the positions on screen, so it shows
    // a swap while the tiles still slide. Each cell must hold a tile, as none is checked for null.
    static std::vector<std::string> Names(const RC& game) {
        std::vector<std::string> names;
        for (const auto& row : game.grid)
            for (const CWorldObject* tile : row) names.push_back(tile->GetName());
        return names;
    }
    static int StateOf(const RC& game, int r, int c) { return game.grid[r][c]->GetStateIndex(); }
    MiniGameHarness harness;
};

// The fixture starts as c d over a b and is solved as a b over c d, so one swap of the rows wins.
TEST_F(RowsColumnsMoveTest, TheTopLeftTileThenDownSwapsTheRowsAndSolves) {
    RC* game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Names(*game), (std::vector<std::string>{"rc_c", "rc_d", "rc_a", "rc_b"}));
    // A freshly made game saves the empty state although its tiles are out of place: their order
    // is not in the save.
    EXPECT_EQ(game->SaveState(), SaveEmptyIntState());
    EXPECT_EQ(CountSound(harness, "rc_progress"), 0) << "no tile starts in place";
    Click(424, 324);
    EXPECT_EQ(CountSound(harness, "rc_click"), 1);
    EXPECT_EQ(CountSound(harness, "rc_select"), 1);
    EXPECT_EQ(game->selectedCell, (engVector{0, 0}));
    // Its row (c, d) and its column (c, a) light up; b does not.
    EXPECT_EQ(StateOf(*game, 0, 0), RC::kHighlighted);
    EXPECT_EQ(StateOf(*game, 0, 1), RC::kHighlighted);
    EXPECT_EQ(StateOf(*game, 1, 0), RC::kHighlighted);
    EXPECT_EQ(StateOf(*game, 1, 1), RC::kNormal);
    EXPECT_FALSE(g_SuspendObjectHitTest);
    // Kept from before the swap, because afterwards grid[0][0] holds another tile and the slide of
    // this one could not be followed.
    CWorldObject* c = game->grid[0][0];
    // One frame is enough to catch the swap at its start: the grid and the selection have changed
    // already, while the tiles are still near their old cells.
    PressFrame(harness, 620, 384);
    EXPECT_EQ(game->phase, RC::kSwapping);
    EXPECT_EQ(game->pressedArrow->GetName(), "rc_down");
    EXPECT_EQ(game->pressedArrow->GetStateIndex(), RC::kArrowPressed);
    EXPECT_EQ(Names(*game), (std::vector<std::string>{"rc_a", "rc_b", "rc_c", "rc_d"}));
    // The x of selectedCell is the row and its y the column, so moving down one row turns (0, 0)
    // into (1, 0).
    EXPECT_EQ(game->selectedCell, (engVector{1, 0})) << "the selection moves with its row";
    // The 100 ms slide, half done after three frames.
    harness.frames(3);
    const float share = FractionAlong({400, 300}, {400, 364}, *c->GetPosition());
    EXPECT_TRUE(WithinAFrameOfShare(share, 3, 100.0f)) << share;
    // The grid has held the solution since the press, but the win waits for the slide to end.
    EXPECT_FALSE(game->solved);
    harness.frames(8);
    EXPECT_EQ(*c->GetPosition(), (engVector{400, 364}));
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, RC::kSolved);
    // The win gives the in-place look to the tiles that were lit by the selection too.
    for (int r = 0; r < 2; ++r)
        for (int col = 0; col < 2; ++col) EXPECT_EQ(StateOf(*game, r, col), RC::kInPlace) << r << col;
    EXPECT_EQ(game->pressedArrow, nullptr);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    EXPECT_EQ(CountSound(harness, "rc_progress"), 1);
}

// A press on a tile counts wherever the tile stands, also under a control of the interface (here the
// right-hand menu, 900 to 1010 by 120 to 280).
TEST_F(RowsColumnsMoveTest, ATileUnderTheInterfaceIsStillPressed) {
    // Moves the top left cell under the menu. The press at (944, 164) is 24 by 24 into the tile,
    // the same spot as (424, 324) on a tile at (400, 300).
    RC* game = Make(RowsColumnsWith("<action>400|300</action>", "<action>920|140</action>"));
    ASSERT_NE(game, nullptr);
    // Makes sure the point really lies under the interface; if the menu moved, the rest would pass
    // without testing anything.
    ASSERT_TRUE(game->IsPointOverInterface({944, 164}, false));
    Click(944, 164);
    EXPECT_EQ(game->selectedCell, (engVector{0, 0})) << "the top left tile selected";
    EXPECT_EQ(game->selectionRow.size(), 2u);
    EXPECT_EQ(CountSound(harness, "rc_select"), 1);
}

TEST_F(RowsColumnsMoveTest, ClicksSelectClearAndMoveTheSelection) {
    RC* game = Make();
    ASSERT_NE(game, nullptr);
    Click(424, 324);
    EXPECT_EQ(game->selectionRow.size(), 2u);
    EXPECT_EQ(game->selectionColumn.size(), 2u);
    // A second click on the selected tile clears both lines and puts the tiles back to their
    // normal look.
    Click(424, 324);
    EXPECT_TRUE(game->selectionRow.empty());
    EXPECT_TRUE(game->selectionColumn.empty());
    EXPECT_EQ(StateOf(*game, 0, 0), RC::kNormal);
    Click(424, 324);
    // Selecting another tile needs no clearing first. The new row and column through (1, 1) take
    // in three tiles, and only the top left one lies on neither, so it goes dark.
    Click(488, 388);
    EXPECT_EQ(game->selectedCell, (engVector{1, 1}));
    EXPECT_EQ(StateOf(*game, 0, 0), RC::kNormal);
    EXPECT_EQ(StateOf(*game, 0, 1), RC::kHighlighted);
    EXPECT_EQ(StateOf(*game, 1, 0), RC::kHighlighted);
    EXPECT_EQ(StateOf(*game, 1, 1), RC::kHighlighted);
}

TEST_F(RowsColumnsMoveTest, ArrowsWithoutSelectionOrWithoutALineBeyondMoveNothing) {
    RC* game = Make();
    ASSERT_NE(game, nullptr);
    // The "down" arrow, pressed before any tile is selected: it keeps its normal look and starts
    // no swap.
    Click(620, 384);
    EXPECT_EQ(CountSound(harness, "rc_click"), 1) << "an arrow without a selection is a plain press";
    EXPECT_EQ(game->phase, RC::kIdle);
    EXPECT_EQ(game->FindObjectByName("rc_down")->GetStateIndex(), RC::kArrowNormal);
    Click(424, 324);
    Click(620, 324);  // "up" with the top row selected
    EXPECT_EQ(game->phase, RC::kIdle);
    EXPECT_EQ(Names(*game), (std::vector<std::string>{"rc_c", "rc_d", "rc_a", "rc_b"}));
    EXPECT_TRUE(game->selectionRow.size() == 2u && game->selectionColumn.size() == 2u)
        << "the refused arrow used the press up: the selection stands";
    EXPECT_EQ(game->selectedCell, (engVector{0, 0}));
}

TEST_F(RowsColumnsMoveTest, TheDragStartsPastTheThresholdAlongTheAxisItMostlyTakes) {
    // The threshold is 10 and must be exceeded. In the last case 8 is below it on each axis, yet
    // the straight distance is about 11.3, so both axes count together, and a tie goes to the row.
    // A sideways pull takes the column because a column changes places sideways, a row up or down.
    struct Case {
        const char* what;
        float dx, dy;
        int phase;
    } cases[] = {
        {"exactly the threshold", 10, 0, RC::kPressed},
        {"past it sideways: the column", 11, 0, RC::kColumnDrag},
        {"past it downwards: the row", 0, 11, RC::kRowDrag},
        {"as far both ways: the row", 8, 8, RC::kRowDrag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RC* game = Make();
        ASSERT_NE(game, nullptr);
        // The count runs on across the cases, so each one compares with its value just before the
        // press.
        const int moves = harness.input().pointerMoves;
        PressAndMove(424, 324, 424 + c.dx, 324 + c.dy);
        EXPECT_EQ(game->phase, c.phase);
        if (c.phase == RC::kPressed) {
            EXPECT_TRUE(g_SuspendObjectHitTest) << "the press holds the hit tests off";
            EXPECT_EQ(harness.input().pointerMoves, moves);
        } else {
            EXPECT_EQ(game->dragged.size(), 2u);
            EXPECT_EQ(game->dragged[0]->GetStateIndex(), RC::kHighlighted);
            EXPECT_EQ(harness.input().pointerMoves, moves + 1) << "the pointer is put on the tile";
            // The pointer lands on the tile's own x of 400, not on the 424 where it was pressed,
            // so later moves place the line without an offset.
            EXPECT_EQ(harness.input().X(), 400.0f);
        }
        // Ends either kind of press: the one at the threshold finishes as a click, the others
        // settle. The hit test switch is global, so it has to be off again before the next case.
        Release();
        EXPECT_EQ(game->phase, RC::kIdle);
        EXPECT_FALSE(g_SuspendObjectHitTest);
    }
}

// The landing column is the distance from the first column in cells, rounded and held within the
// grid. For 425.6 that is 0.4, so column 0; for 438.4 it is 0.6, so column 1; for 1000 it is about
// 9.4, held to column 1. The two columns then change places.
TEST_F(RowsColumnsMoveTest, ADraggedColumnLandsInTheColumnItIsNearest) {
    struct Case {
        const char* what;
        float cursorX;
        std::vector<std::string> names;
    } cases[] = {
        {"0.4 of a cell: back in its own", 400 + 0.4f * kRowsColumnsCell, {"rc_c", "rc_d", "rc_a", "rc_b"}},
        {"0.6 of a cell: one on", 400 + 0.6f * kRowsColumnsCell, {"rc_d", "rc_c", "rc_b", "rc_a"}},
        {"far beyond: the last", 1000, {"rc_d", "rc_c", "rc_b", "rc_a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RC* game = Make();
        ASSERT_NE(game, nullptr);
        // Sixteen pixels sideways pass the threshold and start the drag; the position that decides
        // the landing is set afterwards.
        PressAndMove(424, 324, 440, 324);
        ASSERT_EQ(game->phase, RC::kColumnDrag);
        // The y of 330 checks that a dragged column ignores up and down movement and stays at 300.
        harness.input().MoveTo(c.cursorX, 330);
        harness.frames(3);
        EXPECT_EQ(game->dragged[0]->GetPosition()->x, c.cursorX) << "the column follows the pointer sideways";
        EXPECT_EQ(game->dragged[0]->GetPosition()->y, 300.0f);
        // Two frames catch the tiles while they still slide to their cells; the order and
        // positions are checked once that is over.
        Release(2);
        EXPECT_EQ(game->phase, RC::kSettling);
        harness.frames(12);
        EXPECT_EQ(game->phase, RC::kIdle);
        EXPECT_EQ(Names(*game), c.names);
        for (size_t r = 0; r < 2; ++r)
            for (size_t col = 0; col < 2; ++col)
                EXPECT_EQ(*game->grid[r][col]->GetPosition(), game->cells[r][col]) << r << col;
        EXPECT_GE(CountSound(harness, "rc_drop"), 1);
    }
}

TEST_F(RowsColumnsMoveTest, ADraggedRowWinsAndTheLineIsDrawnAboveTheGrid) {
    RC* game = Make();
    ASSERT_NE(game, nullptr);
    PressAndMove(424, 324, 424, 340);
    ASSERT_EQ(game->phase, RC::kRowDrag);
    // 344.8 is 0.7 of a cell below the top row, so the row lands in the second one, which is the
    // solution.
    harness.input().MoveTo(430, 300 + 0.7f * kRowsColumnsCell);
    harness.frames(2);
    // The row c d is drawn once with the grid and once more after it, on top.
    Sprite* tile = GetWorldObjectRegistry().GetLocationSprite("spt_rc_lit");
    ASSERT_NE(tile, nullptr);
    int lit = 0;
    // A draw may hold several tiles of one texture, so tiles are counted by their vertices, four
    // to each, and not by the number of draws.
    for (const RecordedDraw& draw : harness.lastFrameDraws())
        if (draw.call.handle == tile->GetTexture()) lit += static_cast<int>(draw.vertices.size() / 4);
    EXPECT_GE(lit, 4) << "two dragged tiles, each twice";
    Release(14);
    EXPECT_EQ(Names(*game), (std::vector<std::string>{"rc_a", "rc_b", "rc_c", "rc_d"}));
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
}

TEST_F(RowsColumnsMoveTest, NoDraggingWhenTheDataSwitchesItOff) {
    RC* game = Make(RowsColumnsWith("<value4>rc_drop</value4>", "<value4>rc_drop</value4><value5>x</value5>"));
    ASSERT_NE(game, nullptr);
    // A pull of 76 pixels is far past the threshold of 10, so only the switch in the data can keep
    // it from becoming a drag.
    PressAndMove(424, 324, 500, 324);
    EXPECT_EQ(game->phase, RC::kIdle) << "resolved as a click on the next frame";
    EXPECT_TRUE(game->dragged.empty());
    EXPECT_EQ(game->selectionRow.size(), 2u);
    // Moving on with the button still held must not start a late drag either.
    harness.input().MoveTo(600, 324);
    harness.frames(3);
    EXPECT_EQ(Names(*game), (std::vector<std::string>{"rc_c", "rc_d", "rc_a", "rc_b"}));
    Release();
}

TEST_F(RowsColumnsMoveTest, TheProgressSoundPlaysOnlyWhenMoreTilesStandInPlace) {
    // Start d c / a b against the solution a b / c d: none in place. Swapping the columns leaves
    // none (c d / b a); the rows then bring b a / c d, but c and d are still lit by the selection
    // and not counted; the click that clears the selection counts them.
    MiniGameFixture f = RowsColumnsWith("<action>rc_c</action><action>rc_d</action><action>rc_a</action><action>rc_b</action>",
                                        "<action>rc_d</action><action>rc_c</action><action>rc_a</action><action>rc_b</action>");
    // Turns the upper arrow into "right", so the press at (620, 324) swaps columns in this test.
    ASSERT_TRUE(LeaveOutOfBehavior(f, "<name>up</name>", "<name>right</name>"));
    // The selection starts on d at (0, 0), goes with it to (0, 1) and then to (1, 1). At the end
    // it lights c, d and a, which hides the two tiles that are in place from the count.
    RC* game = Make(f);
    ASSERT_NE(game, nullptr);
    Click(424, 324);
    Click(620, 324);  // right
    harness.frames(10);
    EXPECT_EQ(Names(*game), (std::vector<std::string>{"rc_c", "rc_d", "rc_b", "rc_a"}));
    EXPECT_EQ(CountSound(harness, "rc_progress"), 0);
    Click(620, 384);  // down, the selection on the top row's right
    harness.frames(10);
    EXPECT_EQ(Names(*game), (std::vector<std::string>{"rc_b", "rc_a", "rc_c", "rc_d"}));
    EXPECT_EQ(game->correctCount, 0) << "lit tiles are not counted";
    EXPECT_EQ(CountSound(harness, "rc_progress"), 0);
    // This is the selected cell itself, so the click clears the selection; the count goes from 0
    // to 2 and the sound plays. The tiles a and b are still exchanged, so nothing is won.
    Click(488, 388);
    EXPECT_TRUE(game->selectionRow.empty());
    EXPECT_EQ(game->correctCount, 2);
    EXPECT_EQ(CountSound(harness, "rc_progress"), 1);
    EXPECT_FALSE(game->solved);
}

TEST_F(RowsColumnsMoveTest, OnlyTheExactTextTrueShufflesTheStart) {
    // Capitals, a trailing space and a 1 all leave the order of the data as it is.
    for (const char* text : {"True", "true ", "1"}) {
        SCOPED_TRACE(text);
        RC* game = Make(RowsColumnsWith("<value7>200</value7>", std::string("<value7>200</value7><value5>") + text + "</value5>"));
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(Names(*game), (std::vector<std::string>{"rc_c", "rc_d", "rc_a", "rc_b"}));
    }
    // "true" shuffles: some of a few set-ups start in another order.
    RC* game = Make(RowsColumnsWith("<value7>200</value7>", "<value7>200</value7><value5>true</value5>"));
    ASSERT_NE(game, nullptr);
    bool shuffled = false;
    // A shuffle may happen to give the starting order, so up to eight set-ups are tried before the
    // test fails.
    for (int again = 0; again < 8 && !shuffled; ++again) {
        game->InitGame();
        ASSERT_EQ(game->grid.size(), 2u);
        shuffled = Names(*game) != std::vector<std::string>{"rc_c", "rc_d", "rc_a", "rc_b"};
    }
    EXPECT_TRUE(shuffled);
}

TEST_F(RowsColumnsMoveTest, TheSkipFliesEveryTileToItsCellAndEnds) {
    RC* game = Make();
    ASSERT_NE(game, nullptr);
    // Leaves a selection lit, so the skip is tried from the middle of play.
    Click(424, 324);
    // The skip runs the game to its end and the window closes, so `game` must not be used after
    // this.
    const int frames = harness.skip();
    EXPECT_GE(frames, 0);
    EXPECT_EQ(harness.game(), nullptr) << "the window closed";
    // Once more with the default flight of a second, watched as it flies.
    RC* slow = Make(RowsColumnsWith("<value7>200</value7>", ""));
    ASSERT_NE(slow, nullptr);
    // The tile a starts in the bottom left cell and belongs in the top left one, so its flight is
    // a straight 64 pixels up.
    CWorldObject* a = slow->grid[1][0];
    ASSERT_EQ(a->GetName(), "rc_a");
    // False, as the end comes later, when the flight is over; the tiles take the in-place look at
    // once.
    EXPECT_FALSE(slow->Skip());
    EXPECT_EQ(slow->phase, RC::kSkipFlight);
    EXPECT_EQ(a->GetStateIndex(), RC::kInPlace);
    harness.frames(30);
    // An in-cubic flight: an eighth of the way at half its time.
    const float half = FractionAlong({400, 364}, {400, 300}, *a->GetPosition());
    // Half the time gives 0.5 cubed, 0.125, or 8 of the 64 pixels. The allowance of 0.04 covers a
    // few frames either way, while an even flight, at 0.5, would fail.
    EXPECT_NEAR(half, 0.125f, 0.04f);
    EXPECT_FALSE(slow->solved);
    harness.frames(40);
    EXPECT_EQ(*a->GetPosition(), (engVector{400, 300}));
    EXPECT_EQ(slow->phase, RC::kSolved);
    EXPECT_EQ(slow->finalObject->GetStateIndex(), 1);
}

TEST_F(RowsColumnsMoveTest, ASwapWithoutItsTimeTakesHalfASecond) {
    RC* game = Make(RowsColumnsWith("<value4>100</value4>", ""));
    ASSERT_NE(game, nullptr);
    Click(424, 324);
    PressFrame(harness, 620, 384);
    // Starts at 1 because the press has used a frame. Half a second is about 30 frames, and the
    // limit of 100 keeps a swap that does not end from hanging the test.
    int frames = 1;
    while (game->phase == RC::kSwapping && frames < 100) {
        harness.frame();
        ++frames;
    }
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 33);
}

// A tile name that finds no object is logged, while row and column counts that cannot fit are
// refused silently. Four billion is beyond a signed 32-bit number, and its square beyond a signed
// 64-bit one, against a list of four names.
TEST_F(RowsColumnsMoveTest, DataThatCannotMakeAGridBuildsNoneAndTheSkipEndsAtOnce) {
    struct Case {
        const char* what;
        std::string from, to;
        bool logs;
    } cases[] = {
        {"a tile that is no object", "<action>rc_b</action></actions>", "<action>rc_x</action></actions>", true},
        {"more rows than names", "<value>2</value><value2>2</value2>", "<value>4000000000</value><value2>4000000000</value2>",
         false},
        {"no rows", "<value>2</value><value2>2</value2>", "<value>0</value><value2>2</value2>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto logged = [this] {
            size_t lines = 0;
            for (const std::string& line : harness.log()) lines += line.find("no grid is laid out") != std::string::npos;
            return lines;
        };
        // The log keeps the lines of earlier cases, so only the growth since here is checked.
        const size_t before = logged();
        RC* game = Make(RowsColumnsWith(c.from, c.to));
        ASSERT_NE(game, nullptr);
        EXPECT_TRUE(game->grid.empty());
        // Sets the game up a second time, to show that the same bad data is not logged again.
        harness.reset();
        harness.frames(2);
        EXPECT_EQ(logged() - before, c.logs ? 1u : 0u) << "one line, not one per set-up";
        // A click on an empty grid must do nothing, and the skip must still be able to close the
        // game.
        Click(424, 324);
        EXPECT_EQ(game->phase, RC::kIdle);
        EXPECT_GE(harness.skip(), 0);
        EXPECT_EQ(harness.game(), nullptr);
    }
}

// With a width of 0 a drag cannot be measured in cells. It still starts, as the threshold is in
// pixels, but the column drops back into its own place, where a pull to 1000 would otherwise reach
// the last column.
TEST_F(RowsColumnsMoveTest, ACellSizeOfZeroShiftsNothingWhileDragging) {
    RC* game = Make(RowsColumnsWith("<x>64</x>", "<x>0</x>"));
    ASSERT_NE(game, nullptr);
    PressAndMove(424, 324, 440, 324);
    ASSERT_EQ(game->phase, RC::kColumnDrag);
    harness.input().MoveTo(1000, 324);
    harness.frames(3);
    Release();
    EXPECT_EQ(Names(*game), (std::vector<std::string>{"rc_c", "rc_d", "rc_a", "rc_b"}));
    EXPECT_EQ(game->phase, RC::kIdle);
}

}  // namespace
