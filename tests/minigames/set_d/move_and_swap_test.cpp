// The move-and-swap pieces (294) on the harness: the three legs of a move at known times, the
// counter and the cells drawn, the win with every piece home; pieces held by their blocking cells,
// cells of another group, occupied cells and blocked cells refused; the home state only while every
// earlier piece is home; the moves running out; the skip's replay after a restart, and the player's
// turn when its clicks run out; the empty integer list as the state text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "minigames/set_d/MoveAndSwap.h"
#include "minigames/shared/SharedBodies.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/MoveAndSwapFixture.h"
#include "world/WorldObject.h"

namespace {

namespace ms = move_and_swap_fixture;
constexpr int kMoveAndSwapType = 294;

// GoogleTest builds a fresh fixture for each test, so no harness is shared between tests; within
// one test Make may be called several times on the same harness.
class MoveAndSwapTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    // Forgets the saved game first, so a second call in one test does not carry on from the game
    // before it. Gives null when the harness makes nothing or the game is of another class, which
    // is why the tests assert on the result. After another call use only the new pointer.
    CMoveAndSwap* Make(const ms::Layout& layout = {}) {
        harness.forgetSavedGame();
        if (!harness.make(kMoveAndSwapType, ms::Fixture(layout))) return nullptr;
        harness.frames(2);
        return dynamic_cast<CMoveAndSwap*>(harness.game());
    }
    // Cells are numbered from 1 here but from 0 in game->cells: Press(3) clicks the cell that the
    // checks read as cells[2]. The same kind of click selects the piece on a cell or, with a piece
    // already selected, names the goal.
    void Press(int cell) {
        const engVector at = ms::CellCentre(cell);
        harness.click(at.x, at.y);
    }
    // Looks the piece up in the game running now and gives null without one. The tests dereference
    // the result directly, so call it only while a game runs.
    CWorldObject* Piece(const char* name) {
        auto* game = dynamic_cast<CMoveAndSwap*>(harness.game());
        return game ? game->FindObject(name) : nullptr;
    }
    // Whether a digit glyph of the counter was drawn with its corner at the point.
    bool CounterAt(CMoveAndSwap* game, char digit, engVector at) {
        // A missing font or glyph gives false, so the expectation fails instead of a null pointer
        // being followed.
        Sprite* glyph = game->counterFont ? game->counterFont->GetSprite(static_cast<uint32_t>(digit)) : nullptr;
        if (!glyph) return false;
        // Only draws with the digit's own texture are kept, so a quad of the same size and place
        // with another texture cannot pass for it.
        std::vector<RecordedDraw> drawn;
        for (const RecordedDraw& draw : harness.lastFrameDraws())
            if (draw.call.handle == glyph->GetTexture()) drawn.push_back(draw);
        return DrawnQuadAt(drawn, at.x, at.y, at.x + 8, at.y + 8);
    }
    MiniGameHarness harness;
};

TEST_F(MoveAndSwapTest, AMoveTakesItsThreeLegsAndEveryPieceHomeSolves) {
    CMoveAndSwap* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->cells.size(), 4u);
    for (int id = 1; id <= 4; ++id)
        EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), ms::CellX(id), ms::kCellY, ms::CellX(id) + 40, ms::kCellY + 40))
            << id;
    EXPECT_TRUE(CounterAt(game, '5', ms::Layout{}.counterLow)) << "five moves, below 10";
    CWorldObject* a = Piece("ms_a");
    EXPECT_EQ(a->GetPosition()->x, ms::CellX(1) + ms::kInset);
    Press(1);
    EXPECT_EQ(game->selectedPiece, a);
    EXPECT_EQ(a->GetStateIndex(), 3);
    harness.frame();
    EXPECT_EQ(game->cells[2].state, CMoveAndSwap::kReachable);
    EXPECT_EQ(game->cells[1].state, CMoveAndSwap::kNormal) << "occupied";
    Press(3);
    EXPECT_EQ(game->phase, CMoveAndSwap::kFirstLeg);
    EXPECT_EQ(CountSound(harness, "ms_start"), 1);
    // Up to the passage line in 100 ms, along it in 100 ms, down into cell 3 in 100 ms.
    harness.frames(3);
    // Three frames at 60 a second are 50 ms, inside the first leg: x has not changed yet, and y
    // lies between the cell and the passage line.
    EXPECT_EQ(a->GetPosition()->x, ms::CellX(1) + ms::kInset);
    EXPECT_LT(a->GetPosition()->y, ms::kCellY + ms::kInset);
    EXPECT_GT(a->GetPosition()->y, ms::kPassageY);
    harness.frames(6);
    // After some nine frames, 150 ms, the piece is midway through the second leg, where y must
    // equal the passage line exactly.
    EXPECT_EQ(game->phase, CMoveAndSwap::kSecondLeg);
    EXPECT_EQ(a->GetPosition()->y, ms::kPassageY);
    harness.frames(14);
    // By now over 380 ms have passed, more than the 300 ms of the three legs together.
    EXPECT_EQ(game->phase, CMoveAndSwap::kIdle);
    EXPECT_EQ(a->GetPosition()->x, ms::CellX(3) + ms::kInset);
    EXPECT_EQ(a->GetPosition()->y, ms::kCellY + ms::kInset);
    EXPECT_EQ(CountSound(harness, "ms_arrive"), 1);
    // The three legs count as one move: 5 - 1 = 4.
    EXPECT_EQ(game->movesLeft, 4);
    EXPECT_EQ(a->GetStateIndex(), 4) << "the first piece is home";
    EXPECT_FALSE(game->solved);
    // Takes ms_b from cell 2 to its home, cell 4; the 30 frames after it, 500 ms, outlast the
    // legs.
    Press(2);
    Press(4);
    harness.frames(30);
    EXPECT_TRUE(game->solved);
    // The solved flag is read before this call, since the harness may hold no game once it has
    // closed.
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// Piece and goal are cell numbers from 1, while groups and blocking list the four cells in order:
// blocking[0] = "2" holds the piece on cell 1 because ms_b stands on cell 2.
TEST_F(MoveAndSwapTest, HeldPiecesOtherGroupsOccupiedAndBlockedCellsAreRefused) {
    struct Case {
        const char* what;
        std::vector<std::string> groups, blocking;
        int piece, cell;
        // Whether the first click selects the piece. A held piece is refused at that click, a bad
        // goal only at the second one, with the piece selected.
        bool selected;
    };
    const Case cases[] = {
        {"a piece whose blocking cell is occupied", {"1", "1", "1", "1"}, {"2", "", "", ""}, 1, 3, false},
        {"a cell of another group", {"1", "1", "2", "1"}, {"", "", "", ""}, 1, 3, true},
        {"an occupied cell of the group", {"1", "1", "1", "1"}, {"", "", "", ""}, 1, 2, true},
        {"a cell whose blocking cell is occupied", {"1", "1", "1", "1"}, {"", "", "2", ""}, 1, 3, true},
    };
    for (const Case& c : cases) {
        ms::Layout layout;
        layout.groups = c.groups;
        layout.blocking = c.blocking;
        CMoveAndSwap* game = Make(layout);
        ASSERT_NE(game, nullptr) << c.what;
        Press(c.piece);
        EXPECT_EQ(game->selectedPiece != nullptr, c.selected) << c.what;
        Press(c.cell);
        harness.frames(30);
        // A move taken by mistake would be over after 30 frames and the phase idle again, so the
        // positions and the unchanged counter are what would reveal it.
        EXPECT_EQ(game->phase, CMoveAndSwap::kIdle) << c.what;
        EXPECT_EQ(Piece("ms_a")->GetPosition()->x, ms::CellX(1) + ms::kInset) << c.what;
        EXPECT_EQ(Piece("ms_b")->GetPosition()->x, ms::CellX(2) + ms::kInset) << c.what;
        EXPECT_EQ(game->movesLeft, 5) << c.what;
    }
    CMoveAndSwap* game = Make();
    ASSERT_NE(game, nullptr);
    Press(2);
    Press(2);
    EXPECT_EQ(game->selectedPiece, nullptr) << "a second click lets the piece go";
    EXPECT_EQ(Piece("ms_b")->GetStateIndex(), 1);
}

// Home is cell 3 for ms_a and cell 4 for ms_b; state 1 is the plain look, 4 the home look. With
// ms_b home from the start, the single move of ms_a changes both looks and solves.
TEST_F(MoveAndSwapTest, APieceHomeShowsSoOnlyWhileEveryEarlierPieceIsHome) {
    ms::Layout layout;
    layout.startB = "4";
    CMoveAndSwap* game = Make(layout);
    ASSERT_NE(game, nullptr);
    harness.frame();
    EXPECT_EQ(Piece("ms_b")->GetStateIndex(), 1) << "home, but the first piece is not";
    Press(1);
    Press(3);
    harness.frames(30);
    EXPECT_EQ(Piece("ms_a")->GetStateIndex(), 4);
    EXPECT_EQ(Piece("ms_b")->GetStateIndex(), 4);
    EXPECT_TRUE(game->solved);
}

// The second place is used only when it is set: 9 is below 10, yet with {0, 300} it stays at
// kCounter. For 12 the leading digit is looked for, since that is the one at the counter's corner.
TEST_F(MoveAndSwapTest, TheCounterStandsAtItsSecondPlaceBelowTenOnly) {
    struct Case {
        std::string moves;
        engVector counterLow;
        char digit;
        engVector at;
    };
    const Case cases[] = {{"5", {610, 200}, '5', {610, 200}},
                          {"12", {610, 200}, '1', ms::kCounter},
                          {"9", {0, 300}, '9', ms::kCounter}};
    for (const Case& c : cases) {
        ms::Layout layout;
        layout.moves = c.moves;
        layout.counterLow = c.counterLow;
        CMoveAndSwap* game = Make(layout);
        ASSERT_NE(game, nullptr) << c.moves;
        EXPECT_TRUE(CounterAt(game, c.digit, c.at)) << c.moves;
    }
}

TEST_F(MoveAndSwapTest, TheLastMoveUnsolvedStartsAgain) {
    ms::Layout layout;
    layout.moves = "1";
    CMoveAndSwap* game = Make(layout);
    ASSERT_NE(game, nullptr);
    // Cell 4 is not the home of ms_a, so the only move is spent without a win.
    Press(1);
    Press(4);
    harness.frames(30);
    EXPECT_FALSE(game->solved);
    // A count of 1 rather than 0 shows the restart. The same pointer is read on, so the restart
    // has to keep the game object.
    EXPECT_EQ(game->movesLeft, 1);
    EXPECT_EQ(Piece("ms_a")->GetPosition()->x, ms::CellX(1) + ms::kInset);
    // Without a count of moves the counter starts at 0, passes below it and never runs out.
    layout.moves = "";
    game = Make(layout);
    ASSERT_NE(game, nullptr);
    Press(1);
    Press(4);
    harness.frames(30);
    EXPECT_EQ(game->movesLeft, -1);
    EXPECT_EQ(Piece("ms_a")->GetPosition()->x, ms::CellX(4) + ms::kInset) << "the piece stays where it went";
}

TEST_F(MoveAndSwapTest, TheSkipReplaysItsClicksAfterARestartAndThePlayerGoesOnWhenTheyRunOut) {
    {
        CMoveAndSwap* game = Make();
        ASSERT_NE(game, nullptr);
        // The player moves ms_a before the skip, so clicks that begin from the starting layout fit
        // the board only after the restart.
        Press(1);
        Press(3);
        harness.frames(30);
        EXPECT_FALSE(game->Skip());
        harness.frames(5);
        harness.reset();
        harness.frames(80);
        // The win and the close may both fall within the 80 frames, so no game counts as success
        // and the old pointer is not read.
        EXPECT_TRUE(harness.game() == nullptr || dynamic_cast<CMoveAndSwap*>(harness.game())->solved);
        int noted = 0;
        for (const std::string& line : harness.log()) noted += line.find("skip's clicks") != std::string::npos;
        EXPECT_EQ(noted, 0) << "the replay solves";
    }
    ms::Layout layout;
    // These two clicks bring only ms_a home, so the replay ends with ms_b still on cell 2.
    layout.skip = {ms::CellCentre(1), ms::CellCentre(3)};
    CMoveAndSwap* game = Make(layout);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->Skip());
    harness.frames(40);
    ASSERT_EQ(harness.game(), game);
    EXPECT_FALSE(game->solved) << "ms_b is not home";
    EXPECT_EQ(game->phase, 0);
    EXPECT_EQ(Piece("ms_a")->GetPosition()->x, ms::CellX(3) + ms::kInset);
    // The player's clicks take the game on from where the skip's ran out.
    Press(2);
    Press(4);
    harness.frames(30);
    EXPECT_EQ(Piece("ms_b")->GetPosition()->x, ms::CellX(4) + ms::kInset);
    EXPECT_TRUE(game->solved);
}

// The text is empty although pieces stand on the board, so positions are not kept in it; loading
// must accept that same text.
TEST_F(MoveAndSwapTest, TheStateTextIsTheEmptyIntegerList) {
    CMoveAndSwap* game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->SaveState(), SaveEmptyIntState());
    EXPECT_TRUE(game->LoadState(SaveEmptyIntState()));
}

}  // namespace
