// The hexagon board game (76) on the harness: cells and neighbours read from the data, the player's
// selection, copies and jumps that convert both other colours, the computer's greedy choice and its
// chance, the end of the game and its dialogs, the mended stalemate, the state text, the reset and
// the drawing of the board, the chips, the previews, the counts and the particles.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/StateRecords.h"
#include "engine/resources/BitmapFont.h"
#include "flow/GuiLookup.h"
#include "game/GameWorldQueries.h"
#include "gui/XDialog.h"
#include "minigames/set_k/HexagonPuzzle.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"
#include "tests/support/FakeMedia.h"
#include "xml/XmlFiles.h"

namespace {

using set_k_fixture::HexagonCellText;
using set_k_fixture::HexCellOnScreen;
using set_k_fixture::kHexagonMoveFrames;
constexpr int kHexagonType = 76;

// One cell as a test describes it. The owner is 1 for the player, 2 or 3 for the computer colours,
// 0 for an empty cell and 7 for a blocked one; x and y are the cell's centre in field units, not
// its corner.
struct HexCell {
    int owner;
    int x, y;
};

// A row of cells 40 apart from (0, 0), owners as given.
std::vector<HexCell> HexRow(const std::vector<int>& owners) {
    // The step of 40 equals the width of a cell, so index distance reads as move distance: from
    // cell 0, cell 1 is a copy away, cell 2 a jump away and cell 3 out of reach. {1, 0, 2} gives
    // chips at x = 0 and x = 80 with a gap at 40.
    std::vector<HexCell> cells;
    for (size_t i = 0; i < owners.size(); ++i) cells.push_back({owners[i], 40 * static_cast<int>(i), 0});
    return cells;
}

// The tests reach the board through the `game` pointer that Make fills in. A test that builds its
// harness by hand, or restores a save, has to fetch that pointer again itself before it uses the
// helpers below.
class HexagonPuzzleTest : public SetKGameTest<CHexagonPuzzle> {
protected:
    // Builds a board from cells alone. Pass 0 for `frames` when the first frame already matters,
    // for example on a board where nobody can move and the game ends at once.
    CHexagonPuzzle* MakeBoard(const std::vector<HexCell>& cells, const set_k_fixture::Edit& edit = {}, int frames = 45,
                              const std::set<std::string>& emitters = {}) {
        // The fixture's own cells are cleared first, so list order here is the index order used by
        // every check. The test's edit runs last and can therefore override anything set before
        // it, the cells included.
        MiniGameFixture f = set_k_fixture::HexagonFixture([&](TWordsDesc& d) {
            d.random_objects.clear();
            for (const HexCell& c : cells) d.random_objects.push_back(HexagonCellText(c.owner, c.x, c.y));
            if (edit) edit(d);
        });
        // The emitter names belong to the fixture and not to the description, so the edit cannot
        // set them. A test that expects particles has to name the effect in both places.
        f.emitters = emitters;
        return Make(kHexagonType, f, frames);
    }
    // Turns a field position into a screen position by adding the field origin. The cell positions
    // are centres, so a click lands in the middle of its cell.
    void ClickCell(const engVector& at) { harness->click(set_k_fixture::kOriginX + at.x, set_k_fixture::kOriginY + at.y); }
    // The index is not checked against the board, so it has to be a cell that exists. The position
    // is read from the game rather than from the test's list, which lets a click follow whatever
    // the game parsed.
    void ClickCell(int i) { ClickCell(game->m_Cells[static_cast<size_t>(i)].position); }
    // A copy of the owners in index order, so a whole board can be compared in one line and a chip
    // changed by mistake elsewhere shows up too.
    std::vector<int> Owners() const {
        std::vector<int> owners;
        for (const THexCell& c : game->m_Cells) owners.push_back(c.owner);
        return owners;
    }
    // The display states in index order. As the tests below read them: 1 is a cell at rest, 2 the
    // chip under the pointer, 3 the selected or chosen chip, and 4 a highlighted empty cell one
    // step from the selection.
    std::vector<int> Shows() const {
        std::vector<int> shows;
        for (const THexCell& c : game->m_Cells) shows.push_back(c.displayState);
        return shows;
    }
    // Frames until the game reaches the state (at most `cap`); false when it never does.
    bool RunUntilState(int state, int cap = 200) {
        // The state is tested before each frame, so a game already there costs no frame, and once
        // more after the last one, so a state reached on frame `cap` still counts. A state entered
        // and left within one frame is not seen.
        for (int i = 0; i < cap; ++i) {
            if (game->m_nState == state) return true;
            harness->frame();
        }
        return game->m_nState == state;
    }
};

// ---- the board ----

TEST_F(HexagonPuzzleTest, CellsAndNeighboursComeFromTheTextsAndTheProbes) {
    struct Case {
        const char* what;
        std::vector<std::string> texts;
        // The expected neighbours of cell 0: near cells are one step away and take a copy, far
        // cells are two steps away and take a jump. A cell that is near is not listed as far.
        std::set<int> near0, far0;
    };
    // With cells 40 by 40, the row probes are (40, 0) and (20, 40) with either sign, so (100, 100)
    // finds (120, 60). The column probes are (0, 40) and (40, 20) with either sign, so it finds
    // (140, 80). In the tolerance case the probe at (40, 0) could take x = 41 or x = 45 and keeps
    // the first listed.
    const Case cases[] = {
        {"a row: one step either side, two steps beyond",
         {"id=1|x=0|y=0", "id=0|x=40|y=0", "id=0|x=80|y=0", "id=0|x=120|y=0"}, {1}, {2}},
        {"rows h apart, every other row shifted by w / 2: the first six probes",
         {"id=1|x=100|y=100", "x=120|y=60", "x=140|y=100", "x=120|y=140", "x=80|y=140", "x=60|y=100", "x=80|y=60"},
         {1, 2, 3, 4, 5, 6}, {}},
        {"columns w apart, every other column shifted by h / 2: the last six probes",
         {"id=1|x=100|y=100", "x=100|y=60", "x=140|y=80", "x=140|y=120", "x=100|y=140", "x=60|y=120", "x=60|y=80"},
         {1, 2, 3, 4, 5, 6}, {}},
        {"two cells within one probe's tolerance: the first in list order",
         {"id=1|x=0|y=0", "x=41|y=0", "x=45|y=2", "x=80|y=0"}, {1}, {3}},
        {"white space and unknown entries are dropped, empty entries skipped",
         {" y = 0 || junk=3 | x = 0 | id = 1 ", "id=0|x=40"}, {1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The raw texts go straight into the description, because HexagonCellText takes an owner
        // and both coordinates and so cannot express a left out field, stray blanks or an unknown
        // entry.
        ASSERT_TRUE(Make(kHexagonType, set_k_fixture::HexagonFixture([&](TWordsDesc& d) { d.random_objects = c.texts; })));
        ASSERT_EQ(game->m_Cells.size(), c.texts.size());
        EXPECT_EQ(game->m_Cells[0].owner, 1);
        EXPECT_EQ(game->m_Cells[0].nearCells, c.near0);
        EXPECT_EQ(game->m_Cells[0].farCells, c.far0);
        // On a fresh board both owner fields agree. They differ only while a turn is under way, so
        // a difference here would look like a conversion still to be finished.
        for (const THexCell& cell : game->m_Cells) EXPECT_EQ(cell.previousOwner, cell.owner);
    }
    // The game is still the one of the last case, so this checks that x and y were read from the
    // text with blanks around its names and values.
    EXPECT_EQ(game->m_Cells[0].position, (engVector{0, 0}));
    // No frames are run here: without neighbours no colour has a move, and the first step of play
    // would already end the game before the cells were looked at.
    ASSERT_TRUE(Make(kHexagonType, set_k_fixture::HexagonFixture([](TWordsDesc& d) { d.width_segment = 0; }), 0));
    EXPECT_TRUE(game->m_Cells[0].nearCells.empty()) << "no cell size: no neighbours";
    EXPECT_FALSE(game->CanMove(1));
}

// Cells are 40 by 40 around their centre and hold their left and top edges but not the right and
// bottom ones. Two cells side by side thus never both claim the shared edge, while truly
// overlapping cells are settled by list order.
TEST_F(HexagonPuzzleTest, ThePointerFindsTheLastCellWhoseHalfOpenRectangleHoldsIt) {
    ASSERT_TRUE(MakeBoard({{1, 0, 0}, {0, 40, 0}, {0, 0, 5}}));
    const float ox = set_k_fixture::kOriginX, oy = set_k_fixture::kOriginY;
    EXPECT_EQ(game->GetCellAt({ox - 20, oy - 20}), 0) << "the top left corner belongs";
    EXPECT_EQ(game->GetCellAt({ox + 20, oy}), 1) << "the right edge does not: cell 1 begins there";
    EXPECT_EQ(game->GetCellAt({ox + 5, oy + 10}), 2) << "cells 0 and 2 overlap: the last";
    // Cell 2 has its centre at y = 5 and so covers y from -15 up to but not including 25. The
    // point just misses it, and cell 0 ended at 20 already; -1 means no cell.
    EXPECT_EQ(game->GetCellAt({ox, oy + 25}), -1);
}

// ---- the player's turn ----

TEST_F(HexagonPuzzleTest, SelectionMovesStaysAndClears) {
    // Two player chips at 0 and 4, a computer chip at 2 and an empty cell far away.
    ASSERT_TRUE(MakeBoard({{1, 0, 0}, {0, 40, 0}, {2, 80, 0}, {0, 120, 0}, {1, 160, 0}, {0, 400, 0}}));
    // Chip 0 reaches cell 1 by a copy and would reach cell 2 by a jump. Cell 3 is three steps off
    // and keeps state 1, although it is empty.
    ClickCell(0);
    EXPECT_EQ(game->m_nSelectedCell, 0);
    EXPECT_EQ(Shows(), (std::vector<int>{3, 4, 1, 1, 1, 1})) << "cell 2 is taken: no jump there";
    ClickCell(5);
    EXPECT_EQ(game->m_nSelectedCell, 0) << "an empty cell that is not highlighted keeps the selection";
    EXPECT_EQ(Shows()[1], 4);
    ClickCell(2);
    EXPECT_EQ(game->m_nSelectedCell, 0) << "a computer chip does nothing";
    // Another chip of the player takes over the selection with no click in between to drop the old
    // one. From cell 4 the copy goes to cell 3, and the jump to cell 2 is barred by the chip
    // there.
    ClickCell(4);
    EXPECT_EQ(game->m_nSelectedCell, 4);
    EXPECT_EQ(Shows(), (std::vector<int>{1, 1, 1, 4, 3, 1})) << "the selection moved with its highlights";
    ClickCell(4);
    EXPECT_EQ(game->m_nSelectedCell, -1);
    EXPECT_EQ(Shows(), (std::vector<int>{1, 1, 1, 1, 2, 1})) << "deselected: under the pointer, no highlight left";
    // Selecting, changing and dropping a selection do not use up the turn.
    EXPECT_EQ(game->m_nState, CHexagonPuzzle::kPlayerTurn);
}

// The two kinds of move differ in what happens to the source cell: kind 1 leaves its chip there,
// kind 2 takes it away. Both are seen at the start of the flight, before the chip has landed.
TEST_F(HexagonPuzzleTest, ACopyKeepsTheSourceAndAJumpEmptiesItAtTheStart) {
    struct Case {
        int target;
        int sourceAfter;
        int kind;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{2, 0, 2}}) {
        SCOPED_TRACE(c.target);
        // The chip of colour 3 at the far end is out of contact with either target, so nothing is
        // converted, and it keeps the game from ending for want of computer chips.
        ASSERT_TRUE(MakeBoard(HexRow({1, 0, 0, 0, 0, 0, 3})));
        EXPECT_EQ(game->GetMoveKind(0, c.target), c.kind);
        ClickCell(0);
        ClickCell(c.target);
        ASSERT_EQ(game->m_nState, CHexagonPuzzle::kFlight);
        EXPECT_EQ(game->m_Cells[0].owner, c.sourceAfter);
        EXPECT_EQ(game->m_Cells[static_cast<size_t>(c.target)].owner, 1) << "the target shows the mover at once";
        EXPECT_EQ(game->m_nMovingColour, 1);
        EXPECT_EQ(game->m_vMovingChipPos.y, 0.0f);
        EXPECT_LT(game->m_vMovingChipPos.x, game->m_Cells[static_cast<size_t>(c.target)].position.x) << "flying from the source";
        EXPECT_EQ(game->m_nSelectedCell, -1);
        EXPECT_EQ(Shows()[0], 1);
        // Landing and conversion are passed through on the way. The turn goes to colour 2 even
        // though it has no chip on this board; passing is decided later, when that colour has to
        // choose.
        ASSERT_TRUE(RunUntilState(CHexagonPuzzle::kComputerChooses, 30));
        EXPECT_EQ(game->m_nCurrentColour, 2);
    }
}

TEST_F(HexagonPuzzleTest, AMoveConvertsTheChipsOfBothOtherColours) {
    // Cell 1's neighbours: the player's chip at 0, colour 2 at 2 and colour 3 below it at (40, 40).
    ASSERT_TRUE(MakeBoard({{1, 0, 0}, {0, 40, 0}, {2, 80, 0}, {3, 40, 40}, {0, 200, 0}, {2, 240, 0}},
                          [](TWordsDesc& d) { d.accept_particle = "hex_fly"; }, 45, {"hex_fly"}));
    // The copy to (40, 0) touches (80, 0) and (40, 40). The chip at 240 is out of reach and has an
    // empty cell beside it, so a computer chip and a free cell remain and the turn can pass on
    // instead of the game ending.
    ClickCell(0);
    ClickCell(1);
    ASSERT_TRUE(RunUntilState(CHexagonPuzzle::kConversion, 30));
    // The owners have already changed when the conversion state is entered; what still runs is its
    // presentation. Code that needs the old colour during this state has to read previousOwner.
    EXPECT_EQ(Owners(), (std::vector<int>{1, 1, 1, 1, 0, 2}));
    EXPECT_EQ(game->m_ConversionCells, (std::vector<engVector>{{80, 0}, {40, 40}}));
    // One fly particle from the target to each converted chip.
    ASSERT_EQ(game->m_FlyParticles.size(), 2u);
    // The particles fly from the cell the move landed on, not from the cell it started from, and
    // their order matches the list of converted cells.
    EXPECT_EQ(game->m_FlyParticles[0].start, (engVector{40, 0}));
    EXPECT_EQ(game->m_FlyParticles[0].target, (engVector{80, 0}));
    EXPECT_EQ(game->m_FlyParticles[1].target, (engVector{40, 40}));
    EXPECT_EQ(game->m_Cells[2].previousOwner, 2) << "previous owners wait for the end of the turn";
    harness->frame();
    EXPECT_EQ(game->m_Cells[2].previousOwner, 1);
    EXPECT_EQ(game->m_nState, CHexagonPuzzle::kComputerChooses);
    EXPECT_TRUE(game->m_FlyParticles.empty()) << "the emitters go with the turn";
}

// ---- the end of the game ----

TEST_F(HexagonPuzzleTest, TheGameEndsAfterTheMoveThatDecidesIt) {
    struct Case {
        const char* what;
        std::vector<int> owners;
        bool won;
    };
    // After the copy to cell 1 converts cell 2, the first board is 1 1 1 2 2 2, three against
    // three, and the tie goes to the player. The second is 1 1 1 3 3 3 3, three against four. In
    // the third the only computer chip was the converted one, so the game ends with three cells
    // still empty.
    const Case cases[] = {
        {"a full board, a tie wins", {1, 0, 2, 2, 2, 2}, true},
        {"a full board, fewer chips loses", {1, 0, 3, 3, 3, 3, 3}, false},
        {"no computer chip left, empty cells remaining", {1, 0, 2, 0, 0, 0}, true},
        {"a blocked cell (7) is neither empty nor counted", {1, 0, 2, 2, 7}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(MakeBoard(HexRow(c.owners), [](TWordsDesc& d) {
            d.back_counter_check_spt1 = "harness_modal";
            d.back_translate_4 = "hex_lost";
            d.back_translate_5 = "hex_won";
        }));
        ClickCell(0);
        ClickCell(1);
        ASSERT_TRUE(RunUntilState(CHexagonPuzzle::kGameOver, 30));
        EXPECT_EQ(game->PlayerWins(), c.won);
        EXPECT_EQ(CountSound(*harness, c.won ? "hex_won" : "hex_lost"), 1);
        // Only a loss opens the dialog named in the description; a win goes on to completion
        // without it.
        EXPECT_EQ(GetGameWorldQueries().ModalDialogOpen(), !c.won);
        EXPECT_EQ(Owners().back(), c.owners.back()) << "a blocked cell keeps its value";
        if (c.won) EXPECT_GE(FramesUntilClosed(*harness, 120), 0) << "solved and closed";
        if (!c.won) {
            auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
            ASSERT_NE(dialog, nullptr);
            // The lost game rests in its end state until the dialog is closed. Closing it rebuilds
            // the board from the description, which is why the owners below are the starting ones
            // and not those of the lost position.
            dialog->Close(1);
            harness->frames(3);
            EXPECT_EQ(game->m_nState, CHexagonPuzzle::kPlayerTurn) << "a new board";
            EXPECT_EQ(Owners(), c.owners);
            EXPECT_FALSE(game->IsSolved());
        }
    }
}

TEST_F(HexagonPuzzleTest, WithoutItsDialogAWonGameCompletesAndALostOneStartsAgain) {
    // Mended: both would wait in the end state for a dialog that does not exist.
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won);
        const std::vector<int> owners = won ? std::vector<int>{1, 0, 2, 0, 0} : std::vector<int>{1, 0, 3, 3, 3, 3, 3};
        ASSERT_TRUE(MakeBoard(HexRow(owners), [](TWordsDesc& d) { d.CheckButtonNeed = false; }));
        ClickCell(0);
        ClickCell(1);
        ASSERT_TRUE(RunUntilState(CHexagonPuzzle::kGameOver, 30));
        // The end state needs one further frame to act: the won game becomes solved in it, and the
        // lost one is already back at the player's turn with its starting cells.
        harness->frame();
        if (won) {
            EXPECT_TRUE(game->IsSolved());
            EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
        } else {
            EXPECT_EQ(game->m_nState, CHexagonPuzzle::kPlayerTurn);
            EXPECT_EQ(Owners(), owners);
        }
    }
}

TEST_F(HexagonPuzzleTest, TheFinalEffectStartsAfterTheWaitAndTheGameCompletesWhenItStops) {
    ASSERT_TRUE(MakeBoard(HexRow({1, 0, 2, 0, 0}), [](TWordsDesc& d) {
        d.user_particle2 = "hex_final";
        // At 60 frames a second the wait of 0.5 is 30 frames. The first check comes after 20
        // frames, with no emitter yet, and the second after 40, when it must have started.
        d.max_time_limit = 0.5f;
        d.back_fx_up_pos = {30, 40};
    }, 45, {"hex_final"}));
    ClickCell(0);
    ClickCell(1);
    ASSERT_TRUE(RunUntilState(CHexagonPuzzle::kGameOver, 30));
    harness->frames(20);
    EXPECT_EQ(game->m_hFinalEmitter, -1) << "before \"max_time_limit\"";
    harness->frames(20);
    ASSERT_NE(game->m_hFinalEmitter, -1);
    auto& particles = *dynamic_cast<FakeParticles*>(GetMediaServices().particles);
    EXPECT_EQ(particles.starts[game->m_hFinalEmitter], 1);
    EXPECT_EQ(particles.positions[game->m_hFinalEmitter], (engVector{30, 40}));
    harness->frames(10);
    EXPECT_FALSE(game->IsSolved()) << "the effect still works";
    // The effect is ended by hand, so the completion on the next frame can be put down to the
    // emitter stopping and not to time passing.
    particles.Finish(game->m_hFinalEmitter);
    harness->frame();
    EXPECT_TRUE(game->IsSolved());
}

TEST_F(HexagonPuzzleTest, TheComputerTakingThePlayersLastChipLoses) {
    ASSERT_TRUE(MakeBoard(HexRow({1, 0, 2, 0, 0})));
    // The turn is handed to colour 2 directly, without a move by the player, so the board the
    // computer judges is exactly the one written above.
    game->m_nState = CHexagonPuzzle::kComputerChooses;
    game->m_nCurrentColour = 2;
    harness->frame();
    EXPECT_EQ(game->m_nState, CHexagonPuzzle::kComputerWaits);
    // A copy is worth 1 and each chip it converts 1 more: cell 1 gives 1 + 1, cell 3 gives 1, and
    // the jump to cell 4 gives 0.
    EXPECT_EQ(game->m_OpponentMove.to, 1) << "the copy next to the player's chip scores 2";
    EXPECT_EQ(Shows()[2], 3) << "the chosen chip is shown";
    harness->frames(25);
    EXPECT_EQ(game->m_nState, CHexagonPuzzle::kComputerWaits) << "half a second";
    ASSERT_TRUE(RunUntilState(CHexagonPuzzle::kGameOver, 40));
    // The copy to cell 1 also turns the chip at 0, and with no chip left the player has lost,
    // whatever empty cells remain.
    EXPECT_EQ(Owners(), (std::vector<int>{2, 2, 2, 0, 0}));
    EXPECT_FALSE(game->PlayerWins());
}

TEST_F(HexagonPuzzleTest, AColourWithoutChipsPassesAndTheTurnComesBack) {
    ASSERT_TRUE(MakeBoard(HexRow({1, 0, 0, 0, 0, 0, 0, 2})));
    ClickCell(0);
    ClickCell(1);
    // The two waits are made separately, since the player's turn is also the state before the
    // click. Colour 2 then copies to cell 6, worth 1, rather than jumping to cell 5, worth 0,
    // which accounts for the two chips counted below.
    ASSERT_TRUE(RunUntilState(CHexagonPuzzle::kComputerWaits, 40));
    ASSERT_TRUE(RunUntilState(CHexagonPuzzle::kPlayerTurn, 80));
    EXPECT_EQ(game->m_nCurrentColour, 1);
    EXPECT_EQ(game->CountChips(2), 2) << "colour 2 moved once, colour 3 passed";
}

TEST_F(HexagonPuzzleTest, WhenNoColourCanMoveTheGameEndsAsOnAFullBoard) {
    // Mended: an empty cell nobody reaches used to pass the turn round for ever.
    ASSERT_TRUE(MakeBoard({{1, 0, 0}, {2, 40, 0}, {0, 400, 0}}, {}, 0));
    harness->frame();
    // The cell at 400 is still empty, so the rule of the full board does not apply; the game ends
    // because neither chip has a cell within one or two steps. The chips are then counted as
    // usual, and one against one is a win.
    EXPECT_EQ(game->m_nState, CHexagonPuzzle::kGameOver);
    EXPECT_TRUE(game->PlayerWins()) << "one chip each";
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
    ASSERT_TRUE(MakeBoard({{1, 0, 0}, {2, 40, 0}, {2, 80, 0}, {0, 400, 0}},
                          [](TWordsDesc& d) { d.back_counter_check_spt1 = "harness_modal"; }, 0));
    harness->frames(3);
    EXPECT_EQ(game->m_nState, CHexagonPuzzle::kGameOver);
    EXPECT_TRUE(GetGameWorldQueries().ModalDialogOpen()) << "lost: the lose dialog";
}

// ---- the computer's choice ----

TEST_F(HexagonPuzzleTest, EqualScoresAreEquallyLikely) {
    // Colour 2 in the middle of a ring of six empty cells, the player's chip far off and boxed in.
    ASSERT_TRUE(MakeBoard({{2, 100, 100}, {0, 120, 60}, {0, 140, 100}, {0, 120, 140}, {0, 80, 140}, {0, 60, 100},
                           {0, 80, 60}, {1, 400, 400}, {0, 440, 400}}));
    std::map<int, int> taken;
    constexpr int kDraws = 600;
    // The choice is called directly and no frame is run, so the board stays the same for each
    // draw. State and colour are set again every time because a choice moves the state on to the
    // wait.
    for (int i = 0; i < kDraws; ++i) {
        game->m_nState = CHexagonPuzzle::kComputerChooses;
        game->m_nCurrentColour = 2;
        game->ChooseOpponentMove();
        ASSERT_EQ(game->m_nState, CHexagonPuzzle::kComputerWaits);
        ++taken[game->m_OpponentMove.to];
    }
    ASSERT_EQ(taken.size(), 6u);
    // Each of the six cells is expected 100 times with a standard deviation of about 9, so a
    // margin of 40 is more than four deviations wide and a fair draw practically never fails it.
    for (const auto& [cell, count] : taken) EXPECT_NEAR(count, kDraws / 6, 40) << "cell " << cell;
}

TEST_F(HexagonPuzzleTest, TheScoreAimedAtAndTheOtherComputerColour) {
    struct Case {
        const char* what;
        // `noDemo` sets "type_no_demo", which leaves the other computer colour out of the score;
        // `blink` sets "blink_mg_objects_particle", which lets the computer aim at a lower score
        // than the best.
        bool noDemo, blink;
        std::vector<int> owners;
        std::set<int> expected;  // targets ever taken
    };
    // Row: colour 2's chip at 2; cell 1 (copy) next to colour 3 at 0; cell 3 (copy) next to nothing
    // but cell 4 beyond; cell 4 a lone jump.
    const Case cases[] = {
        {"the best score only", false, false, {3, 0, 2, 0, 0, 0, 0, 1, 0}, {1}},
        {"without the other computer colour both copies score 1", true, false, {3, 0, 2, 0, 0, 0, 0, 1, 0}, {1, 3}},
        {"a random aim: the lone jump's 0 exists, 1 as well", true, true, {3, 0, 2, 0, 0, 0, 0, 1, 0}, {1, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(MakeBoard(HexRow(c.owners), [&](TWordsDesc& d) {
            d.type_no_demo = c.noDemo;
            d.blink_mg_objects_particle = c.blink;
        }));
        std::set<int> taken;
        // The targets are gathered over many draws, so the comparison below catches both a target
        // that should not occur and one that never comes up.
        for (int i = 0; i < 200; ++i) {
            game->m_nState = CHexagonPuzzle::kComputerChooses;
            game->m_nCurrentColour = 2;
            game->ChooseOpponentMove();
            taken.insert(game->m_OpponentMove.to);
        }
        EXPECT_EQ(taken, c.expected);
    }
    // With "type_no_demo" the move next to colour 3 still converts it.
    game->m_OpponentMove = THexMove{2, 2, 1};
    game->m_nState = CHexagonPuzzle::kComputerWaits;
    // This puts the timer beyond the half second the computer waits, so the move set by hand above
    // is played without the pause.
    game->m_fOpponentDelay = 1.0f;
    ASSERT_TRUE(RunUntilState(CHexagonPuzzle::kComputerChooses, 40));
    EXPECT_EQ(game->m_Cells[0].owner, 2);
}

TEST_F(HexagonPuzzleTest, WhileThePlayerCannotMoveTheComputerColoursAlternate) {
    // The player's chip boxed in by colour 2; colour 3 far off with room.
    ASSERT_TRUE(MakeBoard({{1, 0, 0}, {2, 40, 0}, {2, 80, 0}, {0, 120, 0}, {0, 160, 0}, {3, 400, 0}, {0, 440, 0},
                           {0, 480, 0}, {0, 520, 0}, {0, 560, 0}}));
    std::vector<int> movers;
    for (int turn = 0; turn < 3; ++turn) {
        // Each round asks for colour 2 again, so the change of mover comes from the flag kept
        // between choices and not from the turn order.
        game->m_nState = CHexagonPuzzle::kComputerChooses;
        game->m_nCurrentColour = 2;
        game->ChooseOpponentMove();
        movers.push_back(game->m_nCurrentColour);
    }
    EXPECT_EQ(movers, (std::vector<int>{3, 2, 3}));
    EXPECT_TRUE(game->m_bOpponentToggle);
    game->Reset();
    EXPECT_TRUE(game->m_bOpponentToggle) << "a new board keeps the flag";
}

TEST_F(HexagonPuzzleTest, ALargeBoardIsCappedAndItsSearchEnds) {
    // 4100 cells in rows of 64, every other cell a computer chip: the list stops at 4096 cells.
    std::vector<HexCell> cells;
    // The last four cells start a 65th row and are the ones dropped. Since 64 is even, even
    // columns hold chips and odd columns are empty in each row, so there are about two thousand
    // chips to search.
    for (int i = 0; i < 4100; ++i) cells.push_back({i % 2 == 0 ? 2 : 0, 40 * (i % 64), 40 * (i / 64)});
    // This is the player's only chip, so a move worth more than a plain copy has to land next to
    // it. Several chips can offer such a move, hence the checks on the kind of move and on its
    // neighbour rather than on a fixed pair of cells.
    cells[1].owner = 1;
    ASSERT_TRUE(MakeBoard(cells, {}, 0));
    EXPECT_EQ(game->m_Cells.size(), 4096u);
    EXPECT_EQ(game->m_Cells[64].nearCells, (std::set<int>{0, 65, 128})) << "the row probes on a square grid";
    game->m_nState = CHexagonPuzzle::kComputerChooses;
    game->m_nCurrentColour = 2;
    game->ChooseOpponentMove();
    EXPECT_EQ(game->m_nState, CHexagonPuzzle::kComputerWaits);
    EXPECT_EQ(game->m_OpponentMove.colour, 2);
    EXPECT_EQ(game->GetMoveKind(game->m_OpponentMove.from, game->m_OpponentMove.to), 1) << "the copy next to the player";
    EXPECT_TRUE(game->IsNearNeighbour(game->m_OpponentMove.to, 1));
}

// ---- the state text ----

TEST_F(HexagonPuzzleTest, TheStateTextOfTheThreeCellBoard) {
    // In the text, "Circle_Light1" is the colour of the last move, the two "wait" limits are the
    // state and the colour to play, and the two "play" limits are the move's source and target, -1
    // for none.
    ASSERT_TRUE(MakeBoard(HexRow({1, 0, 2})));
    const std::string state = State();
    for (const char* part :
         {"<Circle_Light1>0</Circle_Light1>", "<Circle_Light2>0</Circle_Light2>", "<Circle_Open>0</Circle_Open>",
          "<max_random_limit_wait>0</max_random_limit_wait>", "<min_random_limit_wait>1</min_random_limit_wait>",
          "<min_random_limit_play>-1</min_random_limit_play>", "<max_random_limit_play>-1</max_random_limit_play>"})
        EXPECT_NE(state.find(part), std::string::npos) << part << " in " << state;
    TCirclesDesc read;
    ASSERT_TRUE(LoadObjectFromXmlString(read, game->SaveState()->c_str(), "Serialize"));
    // Each point is a cell, x being its index and y its owner, so {2, 2} means that cell 2 holds a
    // chip of colour 2.
    EXPECT_EQ(read.Circles1_pos, (std::vector<engVector>{{0, 1}, {1, 0}, {2, 2}}));
}

TEST_F(HexagonPuzzleTest, ASaveMidTurnResumesAsItSays) {
    struct Case {
        const char* what;
        // `state` is where the save is made; `resumed` and `colour` are what the text must hold
        // instead. Flights and conversions are not saved as such: they are moved on to the next
        // state that can start without their running animation.
        int state;
        int resumed, colour;
    };
    const Case cases[] = {
        {"in flight: the move completes", CHexagonPuzzle::kFlight, CHexagonPuzzle::kArrival, 1},
        {"during the conversion: the next colour", CHexagonPuzzle::kConversion, CHexagonPuzzle::kComputerChooses, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The copy turns the only chip of colour 2, which then has to pass. Colour 3 at 480 with
        // two empty cells beside it keeps the game going and makes the resumed turn visible as its
        // choice.
        ASSERT_TRUE(MakeBoard({{1, 0, 0}, {0, 40, 0}, {2, 80, 0}, {0, 400, 0}, {0, 440, 0}, {3, 480, 0}},
                              [](TWordsDesc& d) { d.user_sound1 = "hex_turn"; }));
        ClickCell(0);
        ClickCell(1);
        ASSERT_TRUE(RunUntilState(c.state, 30));
        TCirclesDesc saved;
        ASSERT_TRUE(LoadObjectFromXmlString(saved, game->SaveState()->c_str(), "Serialize"));
        EXPECT_EQ(saved.max_random_limit_wait, static_cast<float>(c.resumed));
        EXPECT_EQ(saved.min_random_limit_wait, static_cast<float>(c.colour));
        EXPECT_EQ(saved.min_random_limit_play, 0.0f);
        EXPECT_EQ(saved.max_random_limit_play, 1.0f);
        const MiniGameTexts texts = harness->save();
        ASSERT_TRUE(harness->restore(texts));
        // The pointer is taken from the harness again after the restore, before anything is read
        // from the game.
        game = dynamic_cast<CHexagonPuzzle*>(harness->game());
        ASSERT_TRUE(game);
        EXPECT_EQ(game->m_Cells[1].owner, 1);
        ASSERT_TRUE(RunUntilState(CHexagonPuzzle::kComputerWaits, 30));
        EXPECT_EQ(game->m_Cells[2].owner, 1) << "converted before or after the save";
        EXPECT_EQ(game->m_nCurrentColour, 3) << "colour 2 lost its only chip and passed";
    }
    // The computer's wait resumes as its choice.
    game->m_fOpponentDelay = 0;
    TCirclesDesc saved;
    ASSERT_TRUE(LoadObjectFromXmlString(saved, game->SaveState()->c_str(), "Serialize"));
    EXPECT_EQ(saved.max_random_limit_wait, static_cast<float>(CHexagonPuzzle::kComputerChooses));
    EXPECT_EQ(saved.min_random_limit_wait, 3.0f);
    ExpectRestoredStateSavesAlike();
}

TEST_F(HexagonPuzzleTest, RestoredTextsOutsideTheBoardOrTheTableArePassedOver) {
    ASSERT_TRUE(MakeBoard(HexRow({1, 0, 2})));
    // Writes a state text with chosen values, so a test can offer combinations the game itself
    // would not save. The target is fixed at -1, which makes each of these texts one without a
    // complete move.
    auto text = [](int state, int colour, float from, std::vector<engVector> cells) {
        TCirclesDesc s;
        s.Circle_Light1 = "2";
        s.max_random_limit_wait = static_cast<float>(state);
        s.min_random_limit_wait = static_cast<float>(colour);
        s.min_random_limit_play = from;
        s.max_random_limit_play = -1;
        s.Circles1_pos = std::move(cells);
        return SaveObjectToXmlString(s, "Serialize");
    };
    // Cell 0 becomes 2 and cell 2 becomes 3, while cell 1 is not mentioned and keeps its 0. The
    // source 9 is not on a board of three cells and is read as -1; one bad value does not cause
    // the rest to be refused.
    ASSERT_TRUE(game->LoadState(text(4, 3, 9, {{0, 2}, {5, 1}, {-1, 3}, {2, 3}}).c_str()));
    EXPECT_EQ(Owners(), (std::vector<int>{2, 0, 3})) << "cells 5 and -1 are not on the board";
    EXPECT_EQ(game->m_nMoveFrom, -1);
    EXPECT_EQ(game->m_nState, 4);
    EXPECT_EQ(game->m_nCurrentColour, 3);
    EXPECT_EQ(game->m_nMovingColour, 2);
    // A state outside the turns, the state of a board not built among them, starts the player's turn.
    for (const auto& [state, colour] : std::vector<std::pair<int, int>>{{12, 2}, {-2, 2}, {-1, 1}, {4, 0}, {4, 9}}) {
        ASSERT_TRUE(game->LoadState(text(state, colour, -1, {}).c_str()));
        EXPECT_EQ(game->m_nState, CHexagonPuzzle::kPlayerTurn) << state << " " << colour;
        EXPECT_EQ(game->m_nCurrentColour, 1);
    }
    // A restored flight without its target, or a wait without its choice, goes on without hanging.
    ASSERT_TRUE(game->LoadState(text(CHexagonPuzzle::kComputerWaits, 2, -1, {}).c_str()));
    harness->frame();
    EXPECT_NE(game->m_nState, CHexagonPuzzle::kComputerWaits);
    // A missing text and a text with another root element are refused with false, unlike a
    // readable text with bad values, which is accepted and put right.
    EXPECT_FALSE(game->LoadState(nullptr));
    EXPECT_FALSE(game->LoadState("<Other/>"));
}

TEST_F(HexagonPuzzleTest, AResetBuildsTheDescribedBoardAgain) {
    ASSERT_TRUE(MakeBoard(HexRow({1, 0, 0, 0, 0, 0, 0, 2})));
    ClickCell(0);
    ClickCell(2);
    // By now the jump has emptied cell 0 and filled cell 2, so the reset has a changed board,
    // state and colour to undo.
    ASSERT_TRUE(RunUntilState(CHexagonPuzzle::kComputerChooses, 30));
    game->Reset();
    EXPECT_EQ(Owners(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(game->m_nState, CHexagonPuzzle::kPlayerTurn);
    EXPECT_EQ(game->m_nCurrentColour, 1);
    EXPECT_EQ(game->m_nSelectedCell, -1);
    // The new board keeps the last move's cells and colour: the state text still names them.
    TCirclesDesc saved;
    ASSERT_TRUE(LoadObjectFromXmlString(saved, game->SaveState()->c_str(), "Serialize"));
    EXPECT_EQ(saved.Circle_Light1, "1");
    EXPECT_EQ(saved.min_random_limit_play, 0.0f);
    EXPECT_EQ(saved.max_random_limit_play, 2.0f);
}

// ---- presentation ----

TEST_F(HexagonPuzzleTest, AFlyParticleHasReachedItsTargetOnlyPastItInBothAxes) {
    struct Case {
        engVector start, target, particle;
        bool reached;
    };
    // Each axis is judged in its own direction of travel: moving right, x must be at least the
    // target's, moving left at most. Reaching it exactly is enough, and an axis without travel
    // counts as done, so x = -300 does no harm in the fourth case. In the last one y is done but x
    // is 99 of 100.
    const Case cases[] = {
        {{0, 0}, {100, 50}, {101, 49}, false},  // past in x only: it keeps flying
        {{0, 0}, {100, 50}, {100, 50}, true},
        {{100, 50}, {0, 0}, {-1, 0}, true},
        {{0, 0}, {0, 50}, {-300, 51}, true},  // equal x: always
        {{0, 0}, {100, 0}, {99, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CHexagonPuzzle::ParticleReachedTarget(c.start, c.target, c.particle), c.reached)
            << c.particle.x << ", " << c.particle.y;
}

TEST_F(HexagonPuzzleTest, SparklesGoToOccupiedCellsUpToTheCount) {
    // Three sparkles on a board with two chips show that the count is not limited by the occupied
    // cells: a cell may be picked more than once.
    for (int count : {0, 3}) {
        SCOPED_TRACE(count);
        ASSERT_TRUE(MakeBoard(HexRow({1, 0, 2}), [&](TWordsDesc& d) {
            d.max_count = count;
            d.user_particle_fx_delta = {5, 7};
        }));
        // The frames run while the board was made may have left positions behind, so the list is
        // emptied to count just this call.
        game->m_SparklePositions.clear();
        game->PickSparkleCells();
        ASSERT_EQ(game->m_SparklePositions.size(), static_cast<size_t>(count));
        for (const engVector& at : game->m_SparklePositions)
            EXPECT_TRUE((at == engVector{5, 7} || at == engVector{85, 7})) << "an occupied cell plus the offset";
    }
}

// The chip pictures: player "hex_p1" (normal) and "hex_p2" (hover) 20 x 20, colour 2 "hex_c" 20 x 20,
// the board picture "hex_board" 200 x 100 at (10, 10).
void HexagonPictures(MiniGameFixture& f) {
    f.Sprite("hex_p1", 20, 20, 0xFF0000FF).Sprite("hex_p2", 20, 20, 0xFF00FF00).Sprite("hex_c", 20, 20, 0xFFFF0000);
    f.Sprite("hex_board", 200, 100, 0xFF808080).Sprite("hex_near", 20, 20, 0xFFFFFF00);
}
void HexagonRecords(TWordsDesc& d) {
    // Returns a pointer to the new record so that one more field can be set in the same statement.
    // It must not be kept: the next push_back may move the records and leave it dangling.
    auto record = [&](int mutex, std::vector<std::string> states) {
        TSpriteStates s;
        s.mutex = mutex;
        s.States = std::move(states);
        d.Sprites_Desc_States.push_back(s);
        return &d.Sprites_Desc_States.back();
    };
    record(1, {"hex_p1", "hex_p1", "hex_p2", "hex_p2"})->movie = "hex_turn_movie";
    // Colour 2 has the same picture for all four of its states, so its chip looks alike however it
    // is shown. Colour 3 gets no record at all.
    record(2, {"hex_c", "hex_c", "hex_c", "hex_c"});
    record(CHexagonPuzzle::kNearHighlightMutex, {"hex_near"});
    record(CHexagonPuzzle::kBoardMutex, {"hex_board"})->position = {10, 10};
}

TEST_F(HexagonPuzzleTest, TheBoardAndTheChipsAreDrawnByDisplayStateAndThePreviewHidesConvertedChips) {
    MiniGameFixture f = set_k_fixture::HexagonFixture([](TWordsDesc& d) {
        d.random_objects = {HexagonCellText(1, 0, 0), HexagonCellText(0, 40, 0), HexagonCellText(2, 80, 0),
                            HexagonCellText(0, 400, 0)};
        HexagonRecords(d);
    });
    HexagonPictures(f);
    f.movies["hex_turn_movie"] = 1.0f;
    harness = std::make_unique<MiniGameHarness>();
    ASSERT_TRUE(harness->make(kHexagonType, f));
    game = dynamic_cast<CHexagonPuzzle*>(harness->game());
    ASSERT_TRUE(game);
    harness->move(100, 100);
    harness->frames(45);
    const float ox = set_k_fixture::kOriginX, oy = set_k_fixture::kOriginY;
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 10, 10, 210, 110)) << "the board without the field origin";
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), ox - 10, oy - 10, ox + 10, oy + 10)) << "the player's chip centred";
    // The chip's centre is at x = 80 and its picture is 20 wide, so it reaches from 70 to 90 past
    // the field origin; the board picture takes its position as a screen position.
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), ox + 70, oy - 10, ox + 90, oy + 10)) << "colour 2's chip";
    harness->move(ox, oy);
    harness->frame();
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), ox - 10, oy - 10, ox + 10, oy + 10)) << "its hover picture";
    ClickCell(0);
    // The movies are indexed by colour less one, first the mover and then the chip being turned,
    // so [0][1] is the player turning colour 2.
    ASSERT_NE(game->m_pConversionMovie[0][1], nullptr) << "colour 1's \"movie\" turns colour 2's chips";
    // Pointing at the highlighted destination previews the conversion: colour 2's chip is hidden
    // while the movie plays.
    harness->move(ox + 40, oy);
    harness->frames(2);
    EXPECT_EQ(game->m_ConversionCells, (std::vector<engVector>{{80, 0}}));
    EXPECT_FALSE(DrawnQuadAt(harness->lastFrameDraws(), ox + 70, oy - 10, ox + 90, oy + 10)) << "hidden in the preview";
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), ox + 30, oy - 10, ox + 50, oy + 10)) << "the near highlight";
    // Off the destination (on a cell that is no destination) the movie plays out.
    harness->move(ox + 400, oy);
    // The movie lasts one second and 70 frames are a little more than that. Colour 2's chip has to
    // come back afterwards, because pointing alone makes no move.
    harness->frames(70);
    EXPECT_TRUE(game->m_ConversionCells.empty());
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), ox + 70, oy - 10, ox + 90, oy + 10)) << "back once the movie ended";
}

TEST_F(HexagonPuzzleTest, WithBonusMatrixComputerChipsTurnToThePointerAndThePlayersNever) {
    MiniGameFixture f = set_k_fixture::HexagonFixture([](TWordsDesc& d) {
        d.random_objects = {HexagonCellText(1, 0, 0), HexagonCellText(0, 40, 0), HexagonCellText(2, 80, 0)};
        d.bonus_matrix = "1";
        HexagonRecords(d);
    });
    HexagonPictures(f);
    harness = std::make_unique<MiniGameHarness>();
    ASSERT_TRUE(harness->make(kHexagonType, f));
    game = dynamic_cast<CHexagonPuzzle*>(harness->game());
    ASSERT_TRUE(game);
    const float ox = set_k_fixture::kOriginX, oy = set_k_fixture::kOriginY;
    // The pointer is straight below colour 2's chip, so a chip that turns toward it cannot keep
    // the upright rectangle checked below. The player's chip is given the same chance to turn and
    // must not.
    harness->move(ox + 80, oy + 200);
    harness->frames(45);
    // With "bonus_matrix" the picture is placed half its size the other way (for a centred hot spot).
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), ox + 10, oy + 10, ox + 30, oy + 30)) << "the player's chip upright";
    EXPECT_FALSE(DrawnQuadAt(harness->lastFrameDraws(), ox + 90, oy + 10, ox + 110, oy + 10 + 20))
        << "colour 2's chip turned toward the pointer";
}

TEST_F(HexagonPuzzleTest, ACountIsShiftedLeftByHalfAGlyphOfFivePerCharacter) {
    MiniGameFixture f = set_k_fixture::HexagonFixture([](TWordsDesc& d) {
        d.random_objects.clear();
        // Ten player chips give a count of two characters and the single chip of colour 2 a count
        // of one. The empty cell at 400 keeps the board from being full, which would end the game.
        for (int i = 0; i < 10; ++i) d.random_objects.push_back(HexagonCellText(1, 40 * i, 0));
        d.random_objects.push_back(HexagonCellText(0, 400, 0));
        d.random_objects.push_back(HexagonCellText(2, 440, 0));
        d.steam_def_anim = d.steam_right_anim = "fnt_hex";
        d.fire_position = {500, 100};
        d.steam_position = {600, 100};
    });
    f.PictureFile("data/Maps/harness/hex_digits.png", 80, 8, 0xFFFFFFFF);
    std::string glyphs = "<font><common lineHeight=\"8\" base=\"8\"/><pages><page id=\"0\" file=\"data/Maps/harness/hex_digits.png\"/></pages><chars>";
    // The ten digits lie side by side in a strip 80 wide, so digit 3 starts at x = 24. Every glyph
    // advances by 8, the width used in the positions below.
    for (int digit = 0; digit < 10; ++digit)
        glyphs += "<char id=\"" + std::to_string('0' + digit) + "\" x=\"" + std::to_string(8 * digit) +
                  "\" y=\"0\" width=\"8\" height=\"8\" xadvance=\"8\" page=\"0\"/>";
    f.File("data/Maps/harness/hex_digits.xml", glyphs + "</chars></font>");
    harness = std::make_unique<MiniGameHarness>();
    ASSERT_TRUE(harness->make(kHexagonType, f));
    game = dynamic_cast<CHexagonPuzzle*>(harness->game());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->m_pCountFont[2], nullptr) << "no font named for colour 3";
    // The harness keeps its fonts in the location: the counts' font is given to the game directly.
    BitmapFont font("data/Maps/harness/hex_digits.xml");
    ASSERT_NE(font.GetGlyph(L'5'), nullptr);
    game->m_pCountFont[0] = game->m_pCountFont[1] = &font;
    harness->frames(2);
    // Each character moves the text left by half a glyph, 4 units: "10" starts at 500 - 8 = 492
    // and its second character at 500, while "1" starts at 600 - 4 = 596.
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 492, 100, 500, 108)) << "\"10\": one glyph width to the left";
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 500, 100, 508, 108)) << "its second character";
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 596, 100, 604, 108)) << "\"1\": half a glyph";
    // The font is a local of this test, so the game's pointers to it are cleared before it is
    // destroyed; the harness and its game live on after the test body.
    game->m_pCountFont = {};
}

}  // namespace
