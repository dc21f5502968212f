// Peg solitaire (295) on the harness: the cells made from the template, drawn where the geometry
// puts them; a jump over a piece solves with one piece left; the landing places of each direction
// and the board's edges; selection by the held button; the template passed over while its copies
// are pressed; the dead end with and without the lose dialog and the reset that lays the board out
// again; geometry and templates the data does not give.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/XDialog.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "minigames/set_d/ZenCheckers.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/ZenCheckersFixture.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

namespace zen = zen_checkers_fixture;
constexpr int kZenType = 295;
// Values of GetStateIndex that the default fixture's state list gives the cells. A layout with
// another list, such as "0|2|3|4", gives pieces another value, so kPieceState does not hold there.
constexpr int kPieceState = 1, kSelectedState = 2, kLandingState = 3, kEmptyState = 4;

// Makes boards from a zen::Layout and reads them back as state lists. Cells go by key, counted row
// by row from 0. The default board is one row of four with pieces on 0 and 1, which a single jump
// solves.
class ZenCheckersTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetD();
    }
    // Most tests describe a board by its layout; the overload below takes a finished fixture, for
    // the test that edits the behaviour text first.
    CZenCheckers* Make(const zen::Layout& layout = {}) { return Make(zen::Fixture(layout)); }
    CZenCheckers* Make(const MiniGameFixture& fixture) {
        harness.forgetSavedGame();
        if (!harness.make(kZenType, fixture)) return nullptr;
        // These frames build the board and run the first check of it: the test of a one-piece
        // board expects it solved as soon as Make returns.
        harness.frames(2);
        return dynamic_cast<CZenCheckers*>(harness.game());
    }
    // Asks the harness for its current game. Tests call it again after a reset or a restore
    // instead of trusting a pointer taken before.
    CZenCheckers* Game() { return dynamic_cast<CZenCheckers*>(harness.game()); }
    // The cell states of the board, by key.
    std::vector<int> States() {
        std::vector<int> states;
        if (CZenCheckers* game = Game())
            for (const auto& [key, cell] : game->cells) states.push_back(cell->GetStateIndex());
        return states;
    }
    void PressCell(int key, int columns) {
        // The key is split by the column count, which therefore has to match the layout's. With 3
        // columns, key 5 is column 2, row 1; with 6 columns it is column 5, row 0.
        const engVector at = zen::CellCentre(key % columns, key / columns);
        harness.click(at.x, at.y);
    }
    // The objects of the template's name the game holds (the template and its cells).
    size_t CellObjects() {
        std::vector<CWorldObject*> found;
        // Copies carry the template's description name, so the count is the number of cells plus
        // one.
        GetWorldObjectRegistry().CollectObjectsByDescriptionName("zen_cell", found, harness.game());
        return found.size();
    }
    MiniGameHarness harness;
};

TEST_F(ZenCheckersTest, TheFirstPieceLightsTheThirdCellAndItsJumpLeavesOnePieceAndSolves) {
    CZenCheckers* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->cells.size(), 4u);
    EXPECT_EQ(States(), (std::vector<int>{kPieceState, kPieceState, kEmptyState, kEmptyState}));
    // The cells stand where origin and step put them, drawn there.
    for (int key = 0; key < 4; ++key) {
        const float left = zen::kOriginX + zen::kStep * static_cast<float>(key);
        EXPECT_EQ(game->cells[key]->GetPosition()->x, left);
        EXPECT_EQ(game->cells[key]->GetPosition()->y, zen::kOriginY);
        EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), left, zen::kOriginY, left + zen::kCell, zen::kOriginY + zen::kCell))
            << key;
    }
    // Cell 1 holds a piece and cell 2 beyond it is empty, so 2 lights up. Cell 3 is empty too but
    // three away, and stays as it was.
    PressCell(0, 4);
    EXPECT_EQ(States(), (std::vector<int>{kSelectedState, kPieceState, kLandingState, kEmptyState}));
    EXPECT_EQ(CountSound(harness, "zen_select"), 1);
    PressCell(2, 4);
    // The moved pieces are read after this frame and the solved flag after the next one.
    harness.frame();
    EXPECT_EQ(States(), (std::vector<int>{kEmptyState, kEmptyState, kPieceState, kEmptyState}));
    EXPECT_EQ(CountSound(harness, "zen_jump"), 1);
    harness.frame();
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CZenCheckers::kSolved);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(ZenCheckersTest, ABoardOfOnePieceIsSolvedOnItsFirstFrame) {
    zen::Layout layout;
    // A lone piece has no jump left either, so this also shows that one piece counts as solved and
    // not as a dead end.
    layout.layout = "0|1|0|0";
    CZenCheckers* game = Make(layout);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->solved);
}

TEST_F(ZenCheckersTest, LandingPlacesLieTwoAwayOverAPieceAndNeverWrapIntoAnotherRow) {
    struct Case {
        const char* what;
        std::string layout;
        int columns, rows, pressed;
        std::vector<int> lit;
    };
    // In the two edge cases the keys alone would allow a jump. With 3 columns, key 3 starts the
    // second row: 2 holds a piece and 1 is empty, but both lie in the row above. Likewise from key
    // 2, cells 3 and 4 lie in the row below. In the 5 by 5 case key 12 is the centre, with pieces
    // on 7, 11, 13 and 17 and landings two away on 2, 10, 14 and 22.
    const Case cases[] = {
        {"left edge: no jump back into the row above", "0|0|1|1|0|0", 3, 2, 3, {}},
        {"right edge: no jump on into the row below", "0|0|1|1|0|0", 3, 2, 2, {}},
        {"down a column", "1|1|0", 1, 3, 0, {2}},
        {"up a column", "0|1|1", 1, 3, 2, {0}},
        {"right and down at once", "1|1|0|1|0|0|0|0|0", 3, 3, 0, {2, 6}},
        {"left, right, up and down", "0|0|0|0|0|0|0|1|0|0|0|1|1|1|0|0|0|1|0|0|0|0|0|0|0", 5, 5, 12, {2, 10, 14, 22}},
        {"over an empty cell: nothing", "1|0|0|1", 4, 1, 0, {}},
        {"onto a piece: nothing", "1|1|1|0", 4, 1, 0, {}},
    };
    for (const Case& c : cases) {
        zen::Layout layout;
        layout.layout = c.layout;
        layout.columns = c.columns;
        layout.rows = c.rows;
        CZenCheckers* game = Make(layout);
        ASSERT_NE(game, nullptr) << c.what;
        PressCell(c.pressed, c.columns);
        // Holds for boards without a single jump as well, such as "1|0|0|1": a piece can be
        // selected even when it has nowhere to go.
        EXPECT_EQ(game->selectedPiece, game->cells[c.pressed]) << c.what;
        std::vector<int> lit;
        for (const auto& [key, cell] : game->cells)
            if (cell->GetStateIndex() == kLandingState) lit.push_back(key);
        std::vector<int> expected = c.lit;
        // Only the expected keys are sorted. The lit ones come in the order in which cells is
        // walked, so the comparison relies on that being ascending.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(lit, expected) << c.what;
    }
}

TEST_F(ZenCheckersTest, ASecondPieceTakesTheSelectionAndItsLandingPlacesReplaceTheFirsts) {
    zen::Layout layout;
    // Two separate jumps: 0 over 1 onto 2, and 5 over 4 onto 3. Each selection lights a different
    // cell, so a landing place left over from the first would show.
    layout.layout = "1|1|0|0|1|1";
    layout.columns = 6;
    CZenCheckers* game = Make(layout);
    ASSERT_NE(game, nullptr);
    PressCell(0, 6);
    EXPECT_EQ(States()[2], kLandingState);
    PressCell(5, 6);
    EXPECT_EQ(States(), (std::vector<int>{kPieceState, kPieceState, kEmptyState, kLandingState, kPieceState,
                                          kSelectedState}));
    EXPECT_EQ(game->selectedPiece, game->cells[5]);
    // Pressing the selected piece again changes nothing and plays nothing.
    PressCell(5, 6);
    // One sound for cell 0 and one for cell 5; the repeated press adds none.
    EXPECT_EQ(CountSound(harness, "zen_select"), 2);
    // An empty cell that is not lit does nothing.
    PressCell(2, 6);
    harness.frame();
    EXPECT_EQ(game->phase, CZenCheckers::kPlay);
    // Cell 2 was a landing place for the first piece. Had it stayed usable after the selection
    // changed, this press would have moved a piece.
    EXPECT_EQ(States()[2], kEmptyState);
    EXPECT_EQ(game->selectedPiece, game->cells[5]);
}

TEST_F(ZenCheckersTest, HoldingTheButtonOverPiecesSelectsEachInTurn) {
    CZenCheckers* game = Make();
    ASSERT_NE(game, nullptr);
    const engVector first = zen::CellCentre(0, 0), second = zen::CellCentre(1, 0);
    harness.input().MoveTo(first.x, first.y);
    // The button stays down while the pointer moves on to the second piece, so the second
    // selection comes without a new press.
    harness.input().Hold(1, true);
    harness.frame();
    EXPECT_EQ(game->selectedPiece, game->cells[0]);
    harness.frames(3);
    EXPECT_EQ(CountSound(harness, "zen_select"), 1) << "the held button on the selected piece does nothing more";
    harness.input().MoveTo(second.x, second.y);
    harness.frame();
    harness.input().Hold(1, false);
    harness.frame();
    EXPECT_EQ(game->selectedPiece, game->cells[1]);
    // Cell 2, lit for the first piece, is empty again: the second piece has an empty cell on its
    // right and the board's edge on its left, so it has no jump.
    EXPECT_EQ(States(), (std::vector<int>{kPieceState, kSelectedState, kEmptyState, kEmptyState}));
}

TEST_F(ZenCheckersTest, TheTemplateIsPassedOverWhileItsCopiesArePressed) {
    // The template's own state 0 is the piece's state here: only the mend keeps it from selection.
    zen::Layout layout;
    // The pieces get state 0 in place of 1, the same state as the template, so the state alone no
    // longer tells the two apart.
    layout.states = "0|2|3|4";
    CZenCheckers* game = Make(layout);
    ASSERT_NE(game, nullptr);
    harness.click(zen::kTemplateX + 20, zen::kTemplateY + 20);
    EXPECT_EQ(game->selectedPiece, nullptr);
    // The copies share the template's name and state here, so this shows that passing over the
    // template does not block them too.
    PressCell(0, 4);
    EXPECT_EQ(game->selectedPiece, game->cells[0]);
    EXPECT_EQ(States()[2], kLandingState);
}

TEST_F(ZenCheckersTest, ADeadEndResetsTheStartLayoutAtOnceOrAfterTheDialogCloses) {
    for (const std::string dialog : {"", "harness_modal"}) {
        zen::Layout layout;
        // The jump 0 over 1 onto 2 leaves pieces on 2 and 4 with an empty cell between them: two
        // pieces, no jump, a dead end.
        layout.layout = "1|1|0|0|1";
        layout.columns = 5;
        layout.dialog = dialog;
        CZenCheckers* game = Make(layout);
        ASSERT_NE(game, nullptr) << dialog;
        const size_t objects = CellObjects();
        EXPECT_EQ(objects, 6u) << "the template and its five cells";
        PressCell(0, 5);
        PressCell(2, 5);
        harness.frame();
        if (!dialog.empty()) {
            ASSERT_TRUE(GetGameWorldQueries().ModalDialogOpen());
            // Further frames with the dialog open, to show that the reset does not come by itself.
            harness.frames(3);
            EXPECT_EQ(States(), (std::vector<int>{kEmptyState, kEmptyState, kPieceState, kEmptyState, kPieceState}))
                << "the board waits for the dialog";
            auto* shown = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
            ASSERT_NE(shown, nullptr);
            shown->Close(1);
        }
        harness.frames(6);
        // Fetched again, because the pointer from before the reset is not relied on.
        game = Game();
        ASSERT_NE(game, nullptr) << dialog;
        EXPECT_EQ(game->phase, CZenCheckers::kPlay) << dialog;
        EXPECT_EQ(States(), (std::vector<int>{kPieceState, kPieceState, kEmptyState, kEmptyState, kPieceState})) << dialog;
        // Were the old cells left in the game, five new ones would bring the count from 6 to 11.
        EXPECT_EQ(CellObjects(), objects) << "the reset makes the cells anew in place of the old ones";
        EXPECT_FALSE(game->solved) << dialog;
        // The new board plays: the same jump is taken again.
        PressCell(0, 5);
        EXPECT_EQ(States()[2], kLandingState) << dialog;
    }
}

TEST_F(ZenCheckersTest, ARestoreCollectsTheSavedCellsAndLaysOutTheStartAgain) {
    CZenCheckers* game = Make();
    ASSERT_NE(game, nullptr);
    // Saved with cell 0 selected and cell 2 lit, so the plain start states found after the restore
    // must come from laying the board out again and not from the saved states.
    PressCell(0, 4);
    const MiniGameTexts saved = harness.save();
    game = dynamic_cast<CZenCheckers*>(harness.restore(saved));
    ASSERT_NE(game, nullptr);
    harness.frames(2);
    game = Game();
    ASSERT_NE(game, nullptr);
    // The template and four cells. Copying the template again beside the saved cells would give 9.
    EXPECT_EQ(CellObjects(), 5u) << "the saved cells serve again, no copies are made";
    EXPECT_EQ(States(), (std::vector<int>{kPieceState, kPieceState, kEmptyState, kEmptyState}));
    harness.play(zen::Fixture().solve);
    // The game may have closed during the solution and be gone from the harness, which counts as
    // solved here.
    EXPECT_TRUE(Game() == nullptr || Game()->solved);
}

// "MapCell" naming no object of the game: no board is built and the base's objects are not resolved
// (no final object, no conditions), so the base's skip could not end the game; the skip ends it
// solved, with one log line.
TEST_F(ZenCheckersTest, WithoutItsTemplateNoBoardIsBuiltAndTheSkipEndsTheGame) {
    MiniGameFixture fixture = zen::Fixture();
    // Asserted because, if the name were not replaced, the template would be found and the rest
    // would test an ordinary board.
    ASSERT_TRUE(LeaveOutOfBehavior(fixture, "<value>zen_cell</value>", "<value>zen_cel</value>"));
    CZenCheckers* game = Make(fixture);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->cells.empty());
    EXPECT_EQ(game->finalObject, nullptr) << "the base's objects wait for the template";
    // Taken before the skip, so that lines logged while the game was being made are not counted.
    const size_t before = harness.log().size();
    harness.skip();
    EXPECT_GE(FramesUntilClosed(harness), 0);
    const std::vector<std::string> log = harness.log();
    int lines = 0;
    for (size_t i = before; i < log.size(); ++i) lines += log[i].find("MapCell") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(ZenCheckersTest, WithoutSixGeometryNumbersOrAnyColumnNoBoardIsBuilt) {
    struct Case {
        const char* what;
        std::string geometry;
    };
    // The fifth number is the column count. The first two cases have the wrong amount of numbers;
    // the third has six, but no columns.
    const Case cases[] = {{"five numbers", "300|200|60|60|4"},
                          {"seven numbers", "300|200|60|60|4|1|1"},
                          {"no columns", "300|200|60|60|0|1"}};
    for (const Case& c : cases) {
        zen::Layout layout;
        layout.geometry = c.geometry;
        CZenCheckers* game = Make(layout);
        ASSERT_NE(game, nullptr) << c.what;
        EXPECT_TRUE(game->cells.empty()) << c.what;
        harness.frames(3);
        // An empty board has no pieces at all, which must not pass for a solved one.
        EXPECT_FALSE(game->solved) << c.what;
        // Just the template: no copies were made.
        EXPECT_EQ(CellObjects(), 1u) << c.what;
    }
    // Fewer than four cell states: pieces are selected, nothing is lit or emptied.
    zen::Layout few;
    // Gives the piece and selected states but none for landing or empty cells. Cell 0 could
    // otherwise jump over 1 onto 2; here it is selected and play goes on.
    few.states = "1|2";
    CZenCheckers* game = Make(few);
    ASSERT_NE(game, nullptr);
    PressCell(0, 4);
    EXPECT_EQ(game->selectedPiece, game->cells[0]);
    EXPECT_EQ(game->phase, CZenCheckers::kPlay);
}

}  // namespace
