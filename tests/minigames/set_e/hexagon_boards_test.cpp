// The hexagon boards (339 the graph puzzle, 337 the move-limit board) on the harness, on a row of
// cells: the slide that solves and the step that does not, the move limit at 0 and exactly used up,
// the slide stopped by a blocked cell and round a circle, the stored solution on Skip (its settled
// end on the last free cell and its cap), the stuck tests of each game, a locked piece, the history
// and single-use connections of 339, its trail cut to the cell distance, the save that finishes a
// move, the golden state texts, the restart control under the pointer at a save, 337's centred
// counter, and what 337 leaves out: the arrows' cursor, the target's and the solution's sounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "data/Vocabulary.h"
#include "engine/resources/BitmapFont.h"
#include "engine/system/Engine.h"
#include "game/minigames/EmptyState.h"
#include "gui/Button.h"
#include "minigames/set_e/MoveHexagon2.h"
#include "minigames/set_e/MoveHexagonSuper.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/HexagonFixture.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

using HexLayout = hexagon_fixture::Layout;
constexpr int kGraphType = 339, kLimitType = 337;
constexpr int kHexagonTypes[] = {kGraphType, kLimitType};

// The fixture is typed on the base class of both games, so one set of helpers drives either and
// the type number alone chooses which is built. Cell and Piece look the sprite up anew at each
// call and use the result unchecked, so an id that is not on the board must not be passed.
class HexagonBoardsTest : public SetEGameTest<HexagonBoardGame> {
protected:
    // A test may call it several times. Each call builds another game, so pointers and references
    // taken from the one before must not be used afterwards.
    HexagonBoardGame* Make(int type, const HexLayout& layout = {}) {
        if (!MakeGame(type, hexagon_fixture::Fixture(layout))) return nullptr;
        harness->frames(50);
        return game;
    }
    TSpriteStates& Cell(int id) { return *game->GetSpriteById(id); }
    // Pieces count from 0 here and have the ids from 50 on: Piece(1) is the sprite 51.
    TSpriteStates& Piece(int n = 0) { return *game->GetSpriteById(50 + n); }
    // The pointer is taken off the board and one more frame is run, so that the images read
    // afterwards do not come from a hover. A test that counts frames has to allow for that extra
    // frame.
    void Press(const engVector& at) {
        PressFrame(*harness, at.x, at.y);
        harness->move(100, 700);
        harness->frame();
    }
    void PressCell(int id) { Press(hexagon_fixture::CellOnScreen(id)); }
    // Frames until the running move has ended (at most 120).
    void UntilAtRest() {
        // Turning, moving and choosing a step all count as running. Reaching the limit is not
        // reported, so the checks after the call have to notice a move that never ends.
        for (int i = 0; i < 120 && game->m_nState != HexagonBoardGame::kReady && game->m_nState != HexagonBoardGame::kSolved &&
                        game->m_nState != HexagonBoardGame::kComplete;
             ++i)
            harness->frame();
    }
    // The first piece picked and sent toward the cell.
    void Move(int cell, int piece = 0) {
        // "brush" is the id of the cell the piece stands on, so the first click finds the piece
        // wherever earlier moves took it. The second click only gives the direction: without
        // "step", a click on cell 2 can end on cell 3.
        PressCell(Piece(piece).brush);
        PressCell(cell);
        UntilAtRest();
    }
};

TEST_F(HexagonBoardsTest, TheSlideToTheTargetSolvesAndAStepShortOfItDoesNot) {
    for (int type : kHexagonTypes) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(Make(type));
        PressCell(1);
        EXPECT_EQ(game->m_pHexagon, &Piece());
        EXPECT_EQ(Cell(2).m_nImage, HexagonBoardGame::kImageSelected) << "the reachable cell";
        PressCell(2);
        // The piece moves at MoveTowards' "speed" 2: 666 units a second.
        for (int i = 0; i < 20 && game->m_nState != HexagonBoardGame::kMoving; ++i) harness->frame();
        ASSERT_EQ(game->m_nState, HexagonBoardGame::kMoving);
        // Measured to the target of the running move and evaluated at each call, so the difference
        // of two calls is the distance covered between them.
        const auto left = [&] { return (Piece().m_vTargetPosition - Piece().position).Length(); };
        const float from = left();
        // A frame covers 11.1 units. With less than that left, the piece would land within the
        // frame and the measured distance would come out too short.
        ASSERT_GT(from, 12.0f);
        harness->frame();
        EXPECT_NEAR(from - left(), 2 * 333.0f / 60, 0.05f) << "a frame of 1/60 s";
        UntilAtRest();
        EXPECT_EQ(Piece().brush, 3) << "the slide goes on to the end of the row";
        // Compared exactly: at the end the piece must take the cell's own position, not one close
        // to it.
        EXPECT_EQ(Piece().position, Cell(3).position);
        EXPECT_EQ(Cell(1).paint, 1);
        EXPECT_EQ(game->m_nState, HexagonBoardGame::kSolved);
        // The state turns to kSolved on arrival, but completion waits for the pause: 0.25 s are 15
        // frames, and the 20 run next go safely past it.
        EXPECT_FALSE(Completed());
        harness->frames(20);
        EXPECT_TRUE(Completed()) << "after the pause of 0.25 s";

        HexLayout step;
        step.step = true;
        // The same board with single steps: the move ends on cell 2, short of the target, so the
        // game has to return to kReady instead of kSolved.
        ASSERT_TRUE(Make(type, step));
        Move(2);
        EXPECT_EQ(Piece().brush, 2) << "one step with \"words\"";
        EXPECT_EQ(Cell(1).paint, 1) << "the cell left is blocked";
        EXPECT_EQ(Cell(1).m_nImage, HexagonBoardGame::kImageVisited);
        harness->frames(30);
        EXPECT_EQ(game->m_nState, HexagonBoardGame::kReady);
        EXPECT_FALSE(Completed());
        // A click on the blocked cell left behind changes nothing; 339 plays "user_sound2" for it,
        // 337 (whose "user_sound2" is the lock's) does not.
        const int clicks = CountSound(*harness, "hx_click");
        PressCell(1);
        harness->frames(5);
        EXPECT_EQ(Piece().brush, 2);
        EXPECT_EQ(game->m_nState, HexagonBoardGame::kReady);
        EXPECT_EQ(CountSound(*harness, "hx_blocked"), type == kGraphType ? 1 : 0);
        EXPECT_EQ(CountSound(*harness, "hx_click"), clicks) << "none on a visited cell (339), or still playing (337)";
    }
}

TEST_F(HexagonBoardsTest, APieceTurnsToItsDirectionAndLandsOnceWithinAHundredthOfIt) {
    // Direction 0 faces 90 degrees, turned at 1 radian a second: 93 frames of 1/60 s leave 0.02 of
    // the turn, the 94th lands it (within 0.01) and the move begins.
    HexLayout turning;
    turning.step = true;
    turning.edit = [](TWordsDesc& d) {
        // The list holds an angle in degrees for each direction, by index: 90 for direction 0, 270
        // for direction 1.
        d.ints = {90, 270};
        d.wait_demo_step = 1.0f;
    };
    for (int type : kHexagonTypes) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(Make(type, turning));
        PressCell(1);
        const engVector to = hexagon_fixture::CellOnScreen(2);
        // PressFrame is called directly, because Press runs one more frame, which would turn the
        // piece uncounted and make the result 93.
        PressFrame(*harness, to.x, to.y);
        ASSERT_EQ(game->m_nState, HexagonBoardGame::kTurning);
        int frames = 0;
        for (; frames < 200 && game->m_nState == HexagonBoardGame::kTurning; ++frames) harness->frame();
        EXPECT_EQ(frames, 94);
        // The last 0.004 radians are not left over: landing sets the angle to the exact quarter
        // turn.
        EXPECT_FLOAT_EQ(Piece().m_fAngle, 3.14159265f / 2.0f);
        EXPECT_EQ(game->m_nState, HexagonBoardGame::kMoving);
    }
}

TEST_F(HexagonBoardsTest, TheMoveLimitRestartsExactlyWhenUsedUpUnsolvedAndZeroIsUnlimited) {
    struct Case {
        int maxCount;
        bool restarts;
        int movesLeft;
    };
    // One move is made in each case. A limit of 0 counts down to -1 and so never meets 0 again; 1
    // reaches 0 unsolved, restarts and is back at 1; 2 still has 1 left.
    const Case cases[] = {{0, false, -1}, {1, true, 1}, {2, false, 1}};
    for (int type : kHexagonTypes)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(type) + " max_count " + std::to_string(c.maxCount));
            HexLayout layout;
            layout.step = true;
            layout.cells = 4;
            layout.maxCount = c.maxCount;
            ASSERT_TRUE(Make(type, layout));
            // The step to cell 2 does not solve the board, which matters because a move that
            // solves it must not restart it, even if it is the last one allowed.
            Move(2);
            EXPECT_EQ(Piece().brush, c.restarts ? 1 : 2);
            EXPECT_EQ(Cell(1).paint, 1) << "the start cell holds the piece or was left";
            EXPECT_EQ(Cell(2).paint, c.restarts ? 0 : 1);
            EXPECT_EQ(game->m_nMovesLeft, c.movesLeft);
        }
}

TEST_F(HexagonBoardsTest, ASlideStopsBeforeABlockedCellAndRoundACircle) {
    for (int type : kHexagonTypes) {
        SCOPED_TRACE(type);
        HexLayout layout;
        layout.cells = 5;
        layout.morePieces = {{5, 5}};
        ASSERT_TRUE(Make(type, layout));
        // The click is on the neighbour, cell 2; the slide then passes cell 3 and stops on cell 4.
        Move(2);
        EXPECT_EQ(Piece().brush, 4) << "cell 5 holds the other piece";

        HexLayout circle;
        circle.circle = true;
        // The target lies on the way, not at the end, so passing over it must not stop the slide.
        circle.target = 2;
        ASSERT_TRUE(Make(type, circle));
        // The two presses are made without Move, so that the path can be read before the slide has
        // ended.
        PressCell(1);
        PressCell(2);
        EXPECT_LE(game->m_Path.size(), 3u) << "the cells 2, 3 and 1 once each";
        UntilAtRest();
        EXPECT_NE(game->m_nState, HexagonBoardGame::kMoving) << "the slide round the circle ends";
        // From cell 1 the slide passes 2 and 3 and comes back to 1, where it must stop although
        // the next cell round the circle is 2 again.
        EXPECT_EQ(Piece().brush, 1);
    }
}

TEST_F(HexagonBoardsTest, SkipPlaysTheSolutionEndsOnTheLastFreeCellAndStopsWithinItsCap) {
    struct Case {
        const char* what;
        std::vector<engVector> solution;
        int endsOn;
    };
    // The last two cases leave the piece on its start cell. The skip has to complete there too,
    // since its end must not depend on the stored steps having moved anything.
    const std::vector<Case> cases = {
        {"the stored slide to cell 3", {{1, 0}, {3, 0}}, 3},
        {"a stop cell past the edge: the last free cell", {{1, 0}, {9, 0}}, 3},
        {"a step to the left edge: the piece is passed over", {{1, 0}, {2, 1}}, 1},
        {"no step for the cell", {{7, 0}, {3, 0}}, 1},
    };
    for (int type : kHexagonTypes)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(type) + " " + c.what);
            HexLayout layout;
            layout.solution = c.solution;
            ASSERT_TRUE(Make(type, layout));
            // False means that the window stays open while the game plays the solution itself;
            // without "show_skip" the call returns true.
            EXPECT_FALSE(game->Skip()) << "with \"show_skip\" the game plays on";
            EXPECT_EQ(game->m_nState, HexagonBoardGame::kChoosingStep);
            // The limit of 200 frames turns a skip that never ends into a failed check instead of
            // a test that hangs.
            for (int i = 0; i < 200 && !game->completeFlag; ++i) harness->frame();
            EXPECT_TRUE(game->completeFlag) << "the skip ends by itself";
            EXPECT_EQ(Piece().brush, c.endsOn);
            // The number of stored entries bounds the steps played, which is 2 in each of these
            // cases. The bound is what ends a solution that leads nowhere.
            EXPECT_LE(game->m_nSkipSteps, static_cast<int>(c.solution.size()));
        }
}

TEST_F(HexagonBoardsTest, WithoutShowSkipTheSkipClosesTheGame) {
    for (int type : kHexagonTypes) {
        HexLayout layout;
        layout.showSkip = false;
        ASSERT_TRUE(MakeGame(type, hexagon_fixture::Fixture(layout)));
        EXPECT_TRUE(game->Skip()) << type;
    }
}

TEST_F(HexagonBoardsTest, TheStuckTestOf337LooksAtTheSelectedPieceAnd339AtEveryPiece) {
    // Piece 1 steps from cell 1 to cell 2; cell 3 holds piece 2, which could still go on to cell 4.
    HexLayout layout;
    layout.step = true;
    layout.cells = 4;
    // The second piece stands on cell 3 and does two things: it blocks the way of the first and
    // has a free cell of its own beside it.
    layout.morePieces = {{3, 4}};
    ASSERT_TRUE(Make(kLimitType, layout));
    Move(2);
    // After the step the piece is on cell 2 between the visited cell 1 and the occupied cell 3.
    // Only the selected piece is looked at, so the board counts as stuck and the piece goes back
    // to cell 1.
    EXPECT_EQ(Piece().brush, 1) << "337 restarts: no cell next to the selected piece is free";
    EXPECT_EQ(Piece(1).brush, 3);
    ASSERT_TRUE(Make(kGraphType, layout));
    Move(2);
    EXPECT_EQ(Piece().brush, 2) << "339 plays on: piece 2 can move";
}

TEST_F(HexagonBoardsTest, APieceLockedOnItsTargetIsDeselectedAndNoLongerHovered) {
    HexLayout layout;
    layout.step = true;
    layout.cells = 4;
    layout.target = 2;
    layout.lockOnTarget = true;
    // The second piece has not reached its place, so the first is locked while the board is still
    // unsolved.
    layout.morePieces = {{4, 3}};
    for (int type : kHexagonTypes) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(Make(type, layout));
        Move(2);
        harness->frame();
        EXPECT_TRUE(Piece().accept_good_state);
        EXPECT_EQ(game->m_pHexagon, nullptr) << "deselected";
        harness->move(hexagon_fixture::CellOnScreen(2).x, hexagon_fixture::CellOnScreen(2).y);
        harness->frame();
        // Tested with "less than", which also rules out the images numbered above the hover one.
        EXPECT_LT(Piece().m_nImage, HexagonBoardGame::kImageHover) << "no hover on a locked piece";
        PressCell(2);
        EXPECT_EQ(game->m_pHexagon, nullptr) << "a locked piece cannot be picked";
    }
    // Only this flag is added; the rest of the layout, with its lock on the target, is kept from
    // the loop above.
    layout.earlyLockRestart = true;
    ASSERT_TRUE(Make(kGraphType, layout));
    Move(2);
    harness->frame();
    EXPECT_EQ(Piece().brush, 1) << "339 with \"back_counter_check_spt3\": locked before the others, it restarts";
    // The restart has to take the lock off as well, or the piece could not be picked again on its
    // start cell.
    EXPECT_FALSE(Piece().accept_good_state);
}

TEST_F(HexagonBoardsTest, AStepBackAlongTheHistoryDropsTheTrailAndFreesTheCell) {
    HexLayout layout;
    layout.step = true;
    layout.remembers = true;
    ASSERT_TRUE(Make(kGraphType, layout));
    Move(2);
    // The history holds the cells the piece has left, newest last: the step from 1 to 2 stores 1,
    // and the step back takes it out again.
    ASSERT_EQ(Piece().floats, std::vector<float>{1.0f});
    ASSERT_EQ(game->m_Trails[&Piece()].size(), 1u);
    EXPECT_NE(Cell(1).m_nImage, HexagonBoardGame::kImageSelected) << "the previous cell is not highlighted";
    // Cell 1 is blocked by the visit, so only the history makes this click a legal move. The piece
    // is still selected from its last move and need not be picked again.
    PressCell(1);
    UntilAtRest();
    EXPECT_EQ(Piece().brush, 1) << "back onto the blocked cell it came from";
    EXPECT_TRUE(Piece().floats.empty());
    EXPECT_TRUE(game->m_Trails[&Piece()].empty()) << "the newest segment is dropped";
    // Going back undoes the step: cell 2 is not marked as visited, unlike a cell left by a step
    // forward.
    EXPECT_EQ(Cell(2).paint, 0) << "the cell left is free";
}

TEST_F(HexagonBoardsTest, SingleUseConnectionsBlockACellOnlyOnceAllAreUsed) {
    for (bool singleUse : {false, true}) {
        SCOPED_TRACE(singleUse);
        HexLayout layout;
        layout.step = true;
        layout.cells = 4;
        // Starting on cell 2 gives the piece's cell two connections, to 1 and to 3, so one step
        // uses up only one of them.
        layout.start = 2;
        layout.singleUse = singleUse;
        ASSERT_TRUE(Make(kGraphType, layout));
        Move(3);
        EXPECT_EQ(Piece().brush, 3);
        EXPECT_EQ(Cell(2).paint, singleUse ? 0 : 1) << "cell 2 keeps its unused connection to cell 1";
        if (!singleUse) continue;
        PressCell(2);
        UntilAtRest();
        // Cell 2 is not blocked ("paint" 0), so the refusal can only come from the connection,
        // which counts as used in both directions.
        EXPECT_EQ(Piece().brush, 3) << "the used connection 3-2 is refused";
        EXPECT_EQ(Cell(3).paint, 1);
    }
}

TEST_F(HexagonBoardsTest, TheCoveringVariantIsWonOnceEveryCellButThePiecesOwnIsVisited) {
    HexLayout layout;
    layout.step = true;
    layout.covering = true;
    // Without the covering rule a target on the start cell could confuse the result.
    layout.target = 1;  // the target plays no part
    ASSERT_TRUE(Make(kGraphType, layout));
    Move(2);
    EXPECT_EQ(game->m_nState, HexagonBoardGame::kReady) << "cell 3 not visited yet";
    // After the first step cell 1 is visited and cell 2 holds the piece; leaving cell 2 for cell 3
    // marks it too, and then only the piece's own cell is without the visited image.
    PressCell(3);
    UntilAtRest();
    EXPECT_EQ(Piece().brush, 3);
    EXPECT_NE(Cell(3).m_nImage, HexagonBoardGame::kImageVisited);
    EXPECT_EQ(game->m_nState, HexagonBoardGame::kSolved) << "the piece's own cell needs no image 4";
}

TEST_F(HexagonBoardsTest, TheTrailIsCutToTheDistanceBetweenTheCells) {
    HexLayout layout;
    layout.step = true;
    ASSERT_TRUE(Make(kGraphType, layout));
    Move(2);
    Sprite* trail = Piece().m_pIconSprite;
    ASSERT_NE(trail, nullptr);
    harness->frame();
    const std::vector<engVector> quads = SpriteQuadExtents(*harness, trail);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(quads.empty());
    for (const engVector& quad : quads) {
        EXPECT_NEAR(quad.x, hexagon_fixture::kPitch, 0.5f) << "64 wide, cut to 60";
        EXPECT_NEAR(quad.y, 8.0f, 0.5f);
    }
    // The cut belongs to the drawn quad alone. Narrowing the sprite itself would change its size
    // for every later draw.
    EXPECT_NEAR(trail->width, 64.0f, 0.01f) << "the picture keeps its own size";
}

TEST_F(HexagonBoardsTest, TheGraphPuzzleSavesTheFinishedMoveAndGivesItBack) {
    // Two cells keep the expected text short. Each cell and the piece take three vectors, nine in
    // all: the position, a pair with the cell's "paint" in x or the piece's "brush" in y, and a
    // third one.
    HexLayout two;
    two.cells = 2;
    ASSERT_TRUE(Make(kGraphType, two));
    const std::string golden = game->SaveState().value_or("");
    // Cell 1 (0, 0), blocked ("paint" 1) under the piece; cell 2 (60, 0), free; the piece at (0, 0)
    // on cell 1 ("brush" 1), angle 0.
    const char* const kGolden =
        "<?xml version=\"1.0\"?>\n<Serialize>\n\t<eng_vec_array size=\"9\">\n"
        "\t\t<eng_vector x=\"0\" y=\"0\">\n\t\t\t<x>0</x>\n\t\t\t<y>0</y>\n\t\t</eng_vector>\n"
        "\t\t<eng_vector x=\"1\" y=\"0\">\n\t\t\t<x>1</x>\n\t\t\t<y>0</y>\n\t\t</eng_vector>\n"
        "\t\t<eng_vector x=\"0\" y=\"0\">\n\t\t\t<x>0</x>\n\t\t\t<y>0</y>\n\t\t</eng_vector>\n"
        "\t\t<eng_vector x=\"60\" y=\"0\">\n\t\t\t<x>60</x>\n\t\t\t<y>0</y>\n\t\t</eng_vector>\n"
        "\t\t<eng_vector x=\"0\" y=\"0\">\n\t\t\t<x>0</x>\n\t\t\t<y>0</y>\n\t\t</eng_vector>\n"
        "\t\t<eng_vector x=\"0\" y=\"0\">\n\t\t\t<x>0</x>\n\t\t\t<y>0</y>\n\t\t</eng_vector>\n"
        "\t\t<eng_vector x=\"0\" y=\"0\">\n\t\t\t<x>0</x>\n\t\t\t<y>0</y>\n\t\t</eng_vector>\n"
        "\t\t<eng_vector x=\"0\" y=\"1\">\n\t\t\t<x>0</x>\n\t\t\t<y>1</y>\n\t\t</eng_vector>\n"
        "\t\t<eng_vector x=\"0\" y=\"0\">\n\t\t\t<x>0</x>\n\t\t\t<y>0</y>\n\t\t</eng_vector>\n"
        "\t</eng_vec_array>\n</Serialize>\n";
    // The whole text is compared, so a change in the order of the vectors or in the layout of the
    // tags fails here.
    EXPECT_EQ(golden, kGolden);

    ASSERT_TRUE(Make(kGraphType));
    PressCell(1);
    PressCell(2);
    // The save has to catch the move under way; with the piece at rest the checks below would
    // prove nothing about finishing it.
    ASSERT_NE(game->m_nState, HexagonBoardGame::kReady);
    Engine* engine = GetCoreEngine();
    ASSERT_TRUE(engine);
    // Set to something other than 0.01, so that the value read after the save can only come from
    // the save.
    engine->Timer_SetDelta(0.02f, 0);
    const std::string text = game->SaveState().value_or("");
    EXPECT_FLOAT_EQ(engine->Timer_GetDelta(0), 0.01f) << "the save runs with a frame time of 0.01 s";
    EXPECT_EQ(Piece().brush, 3) << "the save finished the slide";
    EXPECT_EQ(Piece().position, Cell(3).position);
    // In the new game the piece is back on cell 1, so finding it on cell 3 afterwards is the work
    // of LoadState.
    ASSERT_TRUE(Make(kGraphType));
    ASSERT_TRUE(game->LoadState(text.c_str()));
    EXPECT_EQ(Piece().brush, 3);
    EXPECT_EQ(Cell(1).m_nImage, HexagonBoardGame::kImageVisited) << "a blocked cell shows image 4";
    // Saving again right after loading must give the same text, which shows that nothing stored is
    // lost or altered on the way.
    EXPECT_EQ(game->SaveState().value_or(""), text);
    EXPECT_FALSE(game->LoadState("<Serialize><eng_vec"));
    EXPECT_EQ(Piece().brush, 3) << "an unparsable text changes nothing";
    // The reset goes back to the set-up of the board, not to the state just loaded.
    game->Reset();
    EXPECT_EQ(Piece().brush, 1);
    EXPECT_EQ(Cell(1).paint, 1);
    EXPECT_EQ(Cell(3).paint, 0);
}

TEST_F(HexagonBoardsTest, TheMoveLimitBoardSavesTheEmptyListAndCentresItsCounter) {
    ASSERT_TRUE(Make(kLimitType));
    // Nothing of the board is kept by this game: the text is the one shared for an empty state,
    // and loading it succeeds.
    EXPECT_EQ(game->SaveState().value_or(""), SaveEmptyState());
    EXPECT_TRUE(game->LoadState(SaveEmptyState().c_str()));
    EXPECT_FALSE(game->LoadState("not a state"));

    MiniGameFixture f = hexagon_fixture::Fixture();
    f.PictureFile("data/Maps/harness/hex_digits.png", 64, 16, 0xFFFFFFFF);
    std::string chars;
    // The codes 48 to 57 are the digits 0 to 9. Each takes a 6 by 10 piece of the picture, 6 px
    // further right than the one before, so the 7 starts at x 42.
    for (int i = 0; i < 10; ++i)
        chars += "<char id=\"" + std::to_string(48 + i) + "\" x=\"" + std::to_string(6 * i) +
                 "\" y=\"0\" width=\"6\" height=\"10\" xadvance=\"7\" page=\"0\"/>";
    // Code 45 is the minus sign; it borrows the picture of the 0, as only its size counts here.
    chars += "<char id=\"45\" x=\"0\" y=\"0\" width=\"6\" height=\"10\" xadvance=\"7\" page=\"0\"/>";
    f.File("data/Maps/harness/hex_digits.xml",
           "<font><common lineHeight=\"12\" base=\"10\"/><pages><page id=\"0\" "
           "file=\"data/Maps/harness/hex_digits.png\"/></pages><chars>" +
               chars + "</chars></font>");
    ASSERT_TRUE(MakeGame(kLimitType, f));
    auto font = std::make_unique<BitmapFont>("data/Maps/harness/hex_digits.xml");
    ASSERT_NE(font->GetGlyph('0'), nullptr);
    // The game gets a bare pointer while the test keeps the ownership, so the font has to outlive
    // its use by the game.
    game->m_pCounterFont = font.get();
    struct Case {
        int moves;
        float left;  // 500 less half the characters times the glyph's 6 px
    };
    // The advance of 7 plays no part in the centring: "12" counts as 12 px and starts at 494,
    // where two advances would give 493.
    for (const Case& c : {Case{7, 497}, Case{12, 494}}) {
        game->m_nMovesLeft = c.moves;
        font->SetDrawColor(0x12345678u);
        const std::vector<RecordedDraw> draws = harness->drawn([&] { game->DrawCounter(true); });
        EXPECT_TRUE(DrawnQuadAt(draws, c.left, 100, c.left + 6, 110)) << c.moves;
        EXPECT_EQ(font->GetDrawColor(), 0x12345678u) << "the colour is set back";
    }
    // Taken away before the font is destroyed at the end of the test, so that the game is not left
    // with a dangling pointer.
    game->m_pCounterFont = nullptr;
}

TEST_F(HexagonBoardsTest, AResetKeepsTheCurrentCellAndTheTimeAlreadyWaitedForTheWin) {
    HexLayout layout;
    layout.edit = [](TWordsDesc& d) {
        // "mutex" 100 marks the cells. A cursor of their own makes it visible in m_nCursorKind
        // whether a cell reacts to the pointer.
        for (TSpriteStates& sprite : d.Sprites_Desc_States)
            if (sprite.mutex == 100) sprite.cursor = "spt_cursor_hand";
    };
    for (int type : kHexagonTypes) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(Make(type, layout));
        Move(2);  // slides on to cell 3, the target
        ASSERT_EQ(game->m_nState, HexagonBoardGame::kSolved);
        harness->frames(10);  // 0.17 of the 0.25 s
        ASSERT_FALSE(Completed());
        game->Reset();
        // The piece itself goes back to its start, but the current cell is not reset with it and
        // stays on cell 3 until the next move.
        EXPECT_EQ(game->m_pCurrentCell, &Cell(3)) << "the cell the piece had reached";
        // Cleared first, so that the value checked below comes from the next frame and not from an
        // earlier hover.
        game->m_nCursorKind = 0;
        const engVector cell2 = hexagon_fixture::CellOnScreen(2);
        harness->move(cell2.x, cell2.y);
        harness->frame();
        EXPECT_EQ(game->m_nCursorKind, FindGameCursorIndex("spt_cursor_hand")) << "a neighbour of that cell";
        harness->move(100, 700);
        Move(2);
        ASSERT_EQ(game->m_nState, HexagonBoardGame::kSolved);
        int frames = 0;
        while (!Completed() && frames < 40) harness->frame(), ++frames;
        // Ten of the 15 frames of the pause were already waited, so about five remain. The limit
        // of 8 leaves some room, yet a pause begun anew would exceed it.
        EXPECT_LE(frames, 8) << "only the rest of the pause is waited";
    }
}

TEST_F(HexagonBoardsTest, OnlyTheGraphPuzzlePlaysTheHoverSoundAndMovesByAClickOnAnArrow) {
    HexLayout layout;
    layout.edit = [](TWordsDesc& d) {
        // Only cell 2 gets the sound, so its count cannot be raised by the pointer passing over
        // another cell.
        for (TSpriteStates& sprite : d.Sprites_Desc_States)
            if (sprite.mutex == 100 && sprite.id == 2) sprite.user_sound_place = "hx_place";
        TSpriteStates arrow;  // direction 0, to the right; shown on the selected piece's cell
        arrow.id = 500;
        arrow.mutex = 500;
        // It starts below the row of cells, so finding it on cell 1 later shows that selecting the
        // piece moved it there.
        arrow.position = {0, 150};
        arrow.States = {"hx_arrow", "hx_arrow", "hx_arrow", "hx_arrow"};
        d.Sprites_Desc_States.push_back(arrow);
    };
    for (int type : kHexagonTypes) {
        SCOPED_TRACE(type);
        const bool graph = type == kGraphType;
        ASSERT_TRUE(Make(type, layout));
        const engVector cell2 = hexagon_fixture::CellOnScreen(2);
        harness->move(cell2.x, cell2.y);
        harness->frame();
        EXPECT_EQ(CountSound(*harness, "hx_place"), graph ? 1 : 0) << "cell 2 lit under the pointer";
        PressCell(1);
        ASSERT_EQ(game->m_pHexagon, &Piece());
        ASSERT_EQ(game->GetSpriteById(500)->position, Cell(1).position) << "the arrow on the piece's cell";
        PressCell(1);  // the arrow lies on top there
        UntilAtRest();
        // In 339 the second press hits the arrow, which sends the piece toward cell 2 and on to 3.
        // In 337 the same press leaves the piece where it is.
        EXPECT_EQ(Piece().brush, graph ? 3 : 1) << "the arrow's cell, then the slide on";
    }
}

TEST_F(HexagonBoardsTest, OnlyTheGraphPuzzleTakesTheCursorFromArrowsAndPlaysItsWinAndSolutionMoveSounds) {
    HexLayout layout;
    layout.edit = [](TWordsDesc& d) {
        // "mutex" 50 marks the pieces, as 100 does the cells and 500 the arrows.
        for (TSpriteStates& sprite : d.Sprites_Desc_States)
            if (sprite.mutex == 50) sprite.move_sound = "hx_move";
        TSpriteStates arrow;
        arrow.id = 502;
        arrow.mutex = 500;
        // No piece is selected when the pointer visits the arrow, so it still lies at this place.
        arrow.position = {0, 150};
        arrow.cursor = "spt_cursor_hand";
        arrow.States = {"hx_arrow", "hx_arrow", "hx_arrow", "hx_arrow"};
        d.Sprites_Desc_States.push_back(arrow);
        TSpriteStates pointer;
        pointer.id = 601;
        pointer.mutex = 600;
        // Set apart from the arrow, so that the pointer is over one of the two at a time.
        pointer.position = {120, 150};
        pointer.cursor = "spt_cursor_lupa";
        pointer.States = {"hx_button", "hx_button"};
        d.Sprites_Desc_States.push_back(pointer);
    };
    for (int type : kHexagonTypes) {
        SCOPED_TRACE(type);
        const bool graph = type == kGraphType;
        ASSERT_TRUE(Make(type, layout));
        harness->move(hexagon_fixture::OnScreen({0, 150}).x, hexagon_fixture::OnScreen({0, 150}).y);
        harness->frame();
        EXPECT_EQ(game->m_nCursorKind, graph ? FindGameCursorIndex("spt_cursor_hand") : 0) << "the arrow";
        harness->move(hexagon_fixture::OnScreen({120, 150}).x, hexagon_fixture::OnScreen({120, 150}).y);
        harness->frame();
        // As 337 does take this cursor, its 0 over the arrow means that arrows are left out, not
        // that it ignores cursors altogether.
        EXPECT_EQ(game->m_nCursorKind, FindGameCursorIndex("spt_cursor_lupa")) << "a sprite of 600 in both";
        Move(2);  // slides on to cell 3, its target
        EXPECT_EQ(Piece().brush, 3);
        EXPECT_EQ(CountSound(*harness, "hx_win"), graph ? 1 : 0) << "the piece on its target";
        const int moves = CountSound(*harness, "hx_move");
        EXPECT_EQ(moves, 1) << "the player's move loops it in both";
        // The new game begins with no sounds counted, so the number checked after the skip belongs
        // to the solution alone.
        ASSERT_TRUE(Make(type, layout));
        EXPECT_GE(harness->skip(), 0);
        EXPECT_EQ(CountSound(*harness, "hx_move"), graph ? 1 : 0) << "the solution's step";
    }
}

TEST_F(HexagonBoardsTest, TheGraphPuzzleSavedWithItsRestartControlUnderThePointerIsSavedFromTheStart) {
    HexLayout layout;
    layout.cells = 4;
    layout.target = 2;  // a slide from cell 1 passes it: the game goes on
    // The name given here must match the button added to the screen below, since the game finds
    // its restart control by it.
    layout.edit = [](TWordsDesc& d) { d.spec_obj_matrix = "hx_restart"; };
    MiniGameFixture f = hexagon_fixture::Fixture(layout);
    f.screenControls += "<ctrl><type>Button</type><name>hx_restart</name><pos x=\"900\" y=\"600\"/>"
                        "<size x=\"60\" y=\"30\"/></ctrl>";
    ASSERT_TRUE(MakeGame(kGraphType, f));
    harness->frames(50);
    // The text of the untouched board, against which each later save is compared.
    const std::string start = game->SaveState().value_or("");
    auto* control = dynamic_cast<CButton*>(game->m_pResetControl);
    ASSERT_NE(control, nullptr);
    struct Case {
        int look;
        bool fromStart;
    };
    // Only look 1 makes the save start over; 0 and 2 save the board as it stands. The look is set
    // directly, so the pointer does not have to be moved.
    for (const Case& c : {Case{0, false}, Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(c.look);
        game->Reset();
        // The slide ends on cell 4, away from the start, so a save of the board as it stands
        // cannot equal the start text.
        Move(2);
        ASSERT_EQ(Piece().brush, 4);
        control->SetButtonState(c.look);
        const std::string text = game->SaveState().value_or("");
        EXPECT_EQ(text == start, c.fromStart);
        // The save does not merely write the start text: with look 1 the running game itself is
        // put back to cell 1.
        EXPECT_EQ(Piece().brush == 1, c.fromStart);
        // The look must come out of the save as it went in, even when the board was restarted on
        // the way.
        EXPECT_EQ(control->GetButtonState(), c.look);
    }
}

TEST_F(HexagonBoardsTest, TheSolvingScriptClosesTheWindow) {
    for (int type : kHexagonTypes) {
        SCOPED_TRACE(type);
        ASSERT_TRUE(MakeGame(type, hexagon_fixture::Fixture()));
        UntilGateOpen();
        // The script belongs to the default layout, so the game has to be built from the same
        // fixture for its clicks to fit.
        harness->play(hexagon_fixture::Fixture().solve);
        // The 400 frames have to cover what is left of the move, the pause after the win and the
        // closing.
        EXPECT_GE(FramesUntilClosed(*harness, 400), 0);
    }
}

}  // namespace
