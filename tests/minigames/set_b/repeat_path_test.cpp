// The path memory walk (356) on the harness: the show and the hiding, the walk along a row or a
// column checking each cell entered, the loss and the dialog's unshown restart, the levels and the
// win after the last, the level as the state text, a board without rows and a level without player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/StateRecords.h"
#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/XDialog.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "minigames/set_b/RepeatPath.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {

// Plays a two-level path memory game through a simulated screen and compares its phases, cell
// states, sounds and saved text with what a player would meet. MakePath builds a fixture and runs
// frames until the first turn, PathClick picks a cell by row and column, and PathUntil or
// PathUntilLost then advances frames until the result is in. PathWith changes one piece of the
// fixture's behaviour text for the unusual boards. The helpers look the game up anew from the
// harness, so tests take the returned pointer after frames in which the game may have closed.
constexpr int kPathType = 356;

CRepeatPath* PathGame(MiniGameHarness& harness) { return dynamic_cast<CRepeatPath*>(harness.game()); }

// Frames until the player's turn (or another phase), at most 300; the game, null once closed.
CRepeatPath* PathUntil(MiniGameHarness& harness, int phase) {
    // The phase is compared before a frame is run, so a game already in the wanted phase returns
    // at once. PathUntil(kTurn) after a click therefore waits for the walk only because the click
    // itself has already changed the phase to kWalking.
    for (int i = 0; i < 300; ++i) {
        CRepeatPath* game = PathGame(harness);
        if (!game || game->phase == phase) return game;
        harness.frame();
    }
    // Reached when the frames run out too, so a result that is not null does not prove the phase;
    // tests that depend on it compare the phase or its effects themselves.
    return PathGame(harness);
}

// Frames until the lose dialog shows, at most 300; the game, null once closed.
CRepeatPath* PathUntilLost(MiniGameHarness& harness) {
    // The frame limit turns a loss that never comes into a failed expectation instead of an
    // endless loop.
    for (int i = 0; i < 300 && PathGame(harness) && !GetGameWorldQueries().ModalDialogOpen(); ++i) harness.frame();
    return PathGame(harness);
}

// Null when the harness cannot make the game or the game closes early, which is why callers assert
// the result before using it.
CRepeatPath* MakePath(MiniGameHarness& harness, const MiniGameFixture& fixture) {
    if (!harness.make(kPathType, fixture)) return nullptr;
    harness.frames(45);  // past the input gate
    return PathUntil(harness, CRepeatPath::kTurn);
}

// Works on a copy of the contract fixture, so a change made for one test does not reach the next.
// Only the first occurrence of the text is replaced.
MiniGameFixture PathWith(const std::string& from, const std::string& to) {
    MiniGameFixture f = *FindContractFixture(kPathType);
    std::string& behavior = f.files[f.game.path_behavior];
    const size_t at = behavior.find(from);
    // A text that is no longer in the fixture is reported here; otherwise the test would go on
    // with the unchanged game and fail somewhere less telling.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) behavior.replace(at, from.size(), to);
    return f;
}

// Cells lie 60 px apart, columns along x and rows along y, both counted from 0: row 1, column 2 is
// clicked at (440, 330).
void PathClick(MiniGameHarness& harness, int row, int column) {
    harness.click(320.0f + 60.0f * column, 270.0f + 60.0f * row);
}

// Looks the cell up by its own row and column, not by its place in the list; -1 means that the
// board has no such cell.
int PathCellState(CRepeatPath& game, int row, int column) {
    for (const RepeatPathCell& cell : game.cells)
        if (cell.row == row && cell.column == column) return cell.cell->GetStateIndex();
    return -1;
}

// Uses the program's own XML writer, so the tests compare the whole saved text without spelling
// out its layout.
std::string PathLevelText(int level) {
    TSerializeIntArray state;
    state.int_array = {level};
    return SaveObjectToXmlString(state, "Serialize");
}

// The registrations run before each test body, so a test does not depend on another having run
// first.
class RepeatPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetB();
    }
};

TEST_F(RepeatPathTest, TheShownPathWalkedCellByCellClearsBothLevelsAndWins) {
    MiniGameHarness harness;
    CRepeatPath* game = MakePath(harness, *FindContractFixture(kPathType));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->cells.size(), 6u);
    // The first level numbers its cells 0, 1, 2 in the top row and 0, 0, 3 in the bottom one, so
    // the path is (0, 1), (0, 2), (1, 2), and the start cell makes no sound.
    EXPECT_EQ(CountSound(harness, "path_shown"), 3) << "the three path cells were shown";
    EXPECT_EQ(game->FindObjectByName("path_level")->GetStateIndex(), 1);
    EXPECT_EQ(PathCellState(*game, 0, 0), 3) << "the start cell";
    // Once the show is over, path cells and the others must have the same state, or the board
    // would give the answer away.
    for (auto [row, column] : {std::pair{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}})
        EXPECT_EQ(PathCellState(*game, row, column), 2) << "shown or hidden alike";
    // A diagonal and the player's own cell do nothing.
    PathClick(harness, 1, 1);
    PathClick(harness, 0, 0);
    EXPECT_EQ(game->phase, CRepeatPath::kTurn);
    // Two cells along the row, each checked as entered.
    PathClick(harness, 0, 2);
    // The click alone starts the walk, before another frame has run; the PathUntil below relies on
    // this.
    EXPECT_EQ(game->phase, CRepeatPath::kWalking);
    game = PathUntil(harness, CRepeatPath::kTurn);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(CountSound(harness, "path_right"), 2);
    EXPECT_EQ(PathCellState(*game, 0, 1), 3);
    // Two columns of 60 px from the start position at x 310 give 430, while y stays at 260.
    EXPECT_EQ(*game->player->GetPosition(), (engVector{430, 260}));
    PathClick(harness, 1, 2);
    game = PathUntil(harness, CRepeatPath::kTurn);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->level, 2);
    EXPECT_EQ(CountSound(harness, "path_done"), 1);
    EXPECT_EQ(game->FindObjectByName("path_level")->GetStateIndex(), 2);
    // The third text is the game's own state; it already holds the new level when that level's
    // turn begins.
    EXPECT_EQ(harness.save().texts[2], PathLevelText(2));
    PathClick(harness, 1, 0);
    game = PathUntil(harness, CRepeatPath::kTurn);
    ASSERT_NE(game, nullptr);
    // From column 0 to column 2 in the bottom row, so the walk also enters (1, 1) on its way and
    // completes the last level.
    PathClick(harness, 1, 2);
    game = PathUntil(harness, CRepeatPath::kWon);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(RepeatPathTest, TheFirstWrongCellOfAWalkLosesAndTheDialogsCloseWalksTheLevelAgainUnshown) {
    {
        MiniGameHarness harness;
        CRepeatPath* game = MakePath(harness, *FindContractFixture(kPathType));
        ASSERT_NE(game, nullptr);
        // Down the column: (1, 0) is off the path.
        PathClick(harness, 1, 0);
        game = PathUntilLost(harness);
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(GetGameWorldQueries().ModalDialogOpen());
        // With the dialog open these frames must not report the loss again, although the player
        // still stands on the wrong cell.
        harness.frames(5);
        EXPECT_EQ(CountSound(harness, "path_wrong"), 1) << "the open dialog holds the game";
        EXPECT_EQ(game->phase, CRepeatPath::kWalking) << "the walk stays on the wrong cell";
        // Taken after the loss, so that the comparison after the restart counts only what the
        // restart itself might show.
        const int shown = CountSound(harness, "path_shown");
        auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
        ASSERT_NE(dialog, nullptr);
        // Closed without a result, the loss comes again: its sound and the dialog.
        dialog->Close(0);
        PathUntilLost(harness);
        EXPECT_TRUE(GetGameWorldQueries().ModalDialogOpen());
        EXPECT_EQ(CountSound(harness, "path_wrong"), 2);
        // The positive result restarts the level. The same dialog object is used for both closes.
        dialog->Close(1);
        harness.frames(3);
        game = PathGame(harness);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->phase, CRepeatPath::kTurn);
        EXPECT_EQ(CountSound(harness, "path_shown"), shown) << "not shown again";
        EXPECT_EQ(game->level, 1);
        EXPECT_EQ(*game->player->GetPosition(), (engVector{310, 260})) << "back on the start cell";
    }
    // Without the dialog the level is built and shown again.
    MiniGameHarness second;
    // An empty dialog name means there is nothing to wait for, so the loss leads straight back to
    // the show.
    CRepeatPath* game = MakePath(second, PathWith("<value5>harness_modal</value5>", "<value5></value5>"));
    ASSERT_NE(game, nullptr);
    PathClick(second, 1, 0);
    game = PathUntil(second, CRepeatPath::kShowPause);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(GetGameWorldQueries().ModalDialogOpen());
    EXPECT_EQ(CountSound(second, "path_wrong"), 1);
}

TEST_F(RepeatPathTest, APathThatSkipsANumberCannotBeCompleted) {
    MiniGameHarness harness;
    CRepeatPath* game = MakePath(harness, PathWith("<action>0|1|2|0|0|3</action>", "<action>0|1|2|0|0|4</action>"));
    ASSERT_NE(game, nullptr);
    PathClick(harness, 0, 2);
    game = PathUntil(harness, CRepeatPath::kTurn);
    ASSERT_NE(game, nullptr);
    // Entering 1 and 2 has raised the number asked for to 3, which no cell carries in this
    // fixture.
    EXPECT_EQ(game->next, 3);
    PathClick(harness, 1, 2);
    game = PathUntilLost(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(GetGameWorldQueries().ModalDialogOpen()) << "4 entered where 3 is asked";
    EXPECT_EQ(game->level, 1);
}

TEST_F(RepeatPathTest, TheStateTextIsTheLevelAndARestoreShowsItAgainOrWinsPastTheLast) {
    struct Case {
        int saved;
        int level;
        bool won;
    };
    // The fixture has two levels: a saved 2 resumes the second, 3 lies past the last and counts as
    // won, and 0 is brought up to the first.
    const Case cases[] = {{2, 2, false}, {3, 3, true}, {0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        MiniGameHarness harness;
        ASSERT_NE(MakePath(harness, *FindContractFixture(kPathType)), nullptr);
        MiniGameTexts saved = harness.save();
        EXPECT_EQ(saved.texts[2], PathLevelText(1));
        saved.texts[2] = PathLevelText(c.saved);
        ASSERT_NE(harness.restore(saved), nullptr);
        // A single frame, so that the game is still caught in the show it starts after the
        // restore.
        harness.frame();
        CRepeatPath* game = PathGame(harness);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->level, c.level);
        if (c.won) {
            EXPECT_TRUE(game->solved);
            EXPECT_EQ(game->phase, CRepeatPath::kWon);
            // A won game has no further turn, so the wait below would not apply to it.
            continue;
        }
        EXPECT_TRUE(game->phase == CRepeatPath::kShowing || game->phase == CRepeatPath::kShowPause);
        EXPECT_EQ(game->next, 1) << "the level is shown from its start";
        game = PathUntil(harness, CRepeatPath::kTurn);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(harness.save().texts[2], PathLevelText(c.level));
    }
}

TEST_F(RepeatPathTest, NoRowsWithoutAWholeRowLengthAndNoWalkWithoutAPlayer) {
    // The y of this vector is the row length, 3 in the contract fixture; zero, negative and
    // fractional lengths leave the board empty, yet the game still reaches the player's turn.
    for (const char* length : {"0", "-2", "2.5"}) {
        SCOPED_TRACE(length);
        MiniGameHarness harness;
        CRepeatPath* game = MakePath(harness, PathWith("<vec_val1><x>0</x><y>3</y></vec_val1>",
                                                       std::string("<vec_val1><x>0</x><y>") + length + "</y></vec_val1>"));
        ASSERT_NE(game, nullptr);
        EXPECT_TRUE(game->cells.empty());
        PathClick(harness, 0, 1);
        EXPECT_EQ(game->phase, CRepeatPath::kTurn);
        // With a row length of 2.5 the cells are still laid out, two to a row, but join no board.
        if (std::string(length) == "2.5") {
            std::vector<CWorldObject*> laid;
            GetWorldObjectRegistry().CollectObjectsByDescriptionName("path_cell", laid, game);
            // Guards the access to the third object below.
            ASSERT_GE(laid.size(), 3u);
            EXPECT_EQ(*laid[2]->GetPosition(), (engVector{300, 310})) << "the third cell opens the second row";
        }
    }
    MiniGameHarness harness;
    // The player is looked up by name, and no object is called "nobody". The click below would
    // otherwise walk over two path cells.
    CRepeatPath* game = MakePath(harness, PathWith("<value>path_walker</value>", "<value>nobody</value>"));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(CountSound(harness, "path_shown"), 3) << "the level is still built and shown";
    PathClick(harness, 0, 2);
    // Leaves time for a walk to begin and sound, so that the unchanged phase and the silence mean
    // something.
    harness.frames(5);
    EXPECT_EQ(game->phase, CRepeatPath::kTurn);
    EXPECT_EQ(CountSound(harness, "path_right"), 0);
}

}  // namespace
