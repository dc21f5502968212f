// The colour capture duel (305) on the harness: a round of player and computer moves with their
// chips, the buttons used last refused, the computer's colour neither lit nor clicked, patches by
// row and column reach, equal counts losing (with and without the dialog), a board without tiles,
// the "%.2d" counts, no state text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/resources/BitmapFont.h"
#include "flow/HintButton.h"
#include "gui/Button.h"
#include "gui/XDialog.h"
#include "minigames/set_e/Colorflood.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/ColorfloodFixture.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

using FloodLayout = colorflood_fixture::Layout;
using colorflood_fixture::ButtonOnScreen;
using colorflood_fixture::CellOnScreen;
constexpr int kFloodType = 305;

// Four tiles: red (computer, button 201), yellow (a player colour), blue (computer, button 202),
// yellow again; the board's columns take them in this order.
FloodLayout FourColumns(int computerChips = 2) {
    FloodLayout layout;
    // The third field is the computer's button for that colour; yellow has 0 because it belongs to
    // the player's side.
    layout.tiles = {{101, 1, 201, "red"}, {103, 4, 0, "yellow"}, {102, 2, 202, "blue"}};
    layout.computerChips = computerChips;
    return layout;
}

// Tests deal a board with Make, often repaint its cells directly to get known counts, then play by
// clicking a colour button and a cell. Cells refer to entries of the sprite list: a dealt cell
// points at a tile, a painted one at the button that painted it. Comparing `TSprite` pointers is
// therefore how the tests tell who took a cell. A full round runs from the player's turn over the
// player's chip, the computer's pick and its thinking back to the player.
class ColorfloodTest : public SetEGameTest<CColorflood> {
protected:
    CColorflood* Make(const FloodLayout& layout = {}) {
        if (!MakeGame(kFloodType, colorflood_fixture::Fixture(layout))) return nullptr;
        // Clicks count only once the input gate is open. The wait ends after 80 frames in any case
        // and does not report a gate that stayed shut.
        for (int i = 0; i < 80 && !game->InputGateOpen(CColorflood::kFloodGateMs); ++i) harness->frame();
        return game;
    }
    // The pointer leads into the current game's list and is compared by identity with the cells'
    // `TSprite`. An unknown id gives null.
    TSpriteStates* Sprite(int id) {
        for (TSpriteStates& sprite : game->words.Sprites_Desc_States)
            if (sprite.id == id) return &sprite;
        return nullptr;
    }
    // Columns 0 to 3 red, yellow, blue, yellow.
    void PaintColumns() {
        TSpriteStates* columns[] = {Sprite(101), Sprite(103), Sprite(102), Sprite(103)};
        // Cells are stored row by row, four to a row, so i % 4 is the column. Writing them
        // directly bypasses the moves, and Count has to follow or the totals would still describe
        // the dealt board. Here it gives 8 cells to each side.
        for (size_t i = 0; i < game->m_Cells.size(); ++i) game->m_Cells[i].TSprite = columns[i % 4];
        game->Count();
    }
    void Click(const engVector& at) {
        PressFrame(*harness, at.x, at.y);
        // Moving the pointer off the board and the buttons keeps a hover from changing the images
        // that the tests read next.
        harness->move(100, 700);
    }
    int UntilState(int state, int cap = 200) {
        for (int i = 0; i < cap; ++i) {
            // The game's identity is compared first, so the state of a game that has been closed
            // is not read. A result of 0 or more thus means that the state was reached or that the
            // game is gone; -1 means neither within the cap.
            if (harness->game() != game || game->m_nState == state) return i;
            harness->frame();
        }
        return -1;
    }
};

TEST_F(ColorfloodTest, APlayerMovePaintsThePatchShrinksAChipAndAComputerWithNothingToTakeLoses) {
    ASSERT_TRUE(Make());
    ASSERT_EQ(game->m_Cells.size(), 16u);
    // The default board has a single computer colour, so all 16 cells form one patch and one move
    // takes everything.
    EXPECT_EQ(game->m_nAICount, 16);
    ASSERT_EQ(game->m_PlayerChips.size(), 1u);
    EXPECT_EQ(Sprite(11)->position, (engVector{99999, 9999})) << "the template is parked";
    EXPECT_EQ(game->m_PlayerChips[0].m_fY, 220.0f);
    Click(ButtonOnScreen(301));
    EXPECT_EQ(Sprite(301)->m_nImage, CColorflood::kImageSelected);
    EXPECT_EQ(CountSound(*harness, "cf_pick"), 1);
    Click(CellOnScreen(2, 3));
    EXPECT_EQ(CountSound(*harness, "cf_paint"), 1);
    // The painted cells now point at button 301 itself and no longer at the tile they were dealt
    // with.
    for (const TColorflood_Cell& cell : game->m_Cells) EXPECT_EQ(cell.TSprite, Sprite(301));
    EXPECT_EQ(Sprite(301)->m_nImage, CColorflood::kImageUsed);
    // 0.25 a frame: the chip is on its way at a known time.
    ASSERT_EQ(game->m_nState, CColorflood::kPlayerChip);
    // The chip starts at full scale and has had one frame since the click: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(game->m_PlayerChips[0].m_fScale, 0.75f);
    // With no cell left to the computer, its turn ends the game with 0 against 16.
    EXPECT_GE(UntilState(CColorflood::kSolved), 0);
    EXPECT_EQ(game->m_nAICount, 0);
    EXPECT_EQ(game->m_nOtherCount, 16);
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
}

TEST_F(ColorfloodTest, TheComputerTakesItsLargestColourAndBothLastButtonsAreRefused) {
    ASSERT_TRUE(Make(FourColumns()));
    PaintColumns();
    Click(ButtonOnScreen(301));
    Click(CellOnScreen(0, 1));
    ASSERT_GE(UntilState(CColorflood::kThinking), 0);
    // Red and blue hold 4 cells each. Column 0 is red, so red is met first.
    EXPECT_EQ(game->m_pAIPressSpt.TSprite, Sprite(201)) << "red and blue tie: the first cell's colour";
    EXPECT_EQ(Sprite(201)->m_nImage, CColorflood::kImageSelected);
    ASSERT_GE(UntilState(CColorflood::kPlayerTurn), 0);
    EXPECT_EQ(CountSound(*harness, "cf_computer"), 1);
    for (size_t i = 3; i < 16; i += 4) EXPECT_EQ(game->m_Cells[i].TSprite, Sprite(201)) << "the yellow column taken";
    for (size_t i = 1; i < 16; i += 4) EXPECT_EQ(game->m_Cells[i].TSprite, Sprite(301)) << "the player's own is not";
    EXPECT_EQ(Sprite(301)->m_nImage, CColorflood::kImageUsed);
    EXPECT_EQ(Sprite(201)->m_nImage, CColorflood::kImageUsed);
    // The computer keeps its 4 red and 4 blue cells and gains the 4 of column 3, which makes 12.
    // The player's 4 in column 1 stay out because their colour was the last one played.
    EXPECT_EQ(game->m_nAICount, 12);
    Click(ButtonOnScreen(301));
    EXPECT_EQ(Sprite(301)->m_nImage, CColorflood::kImageUsed) << "the player's last button refused";
    Click(CellOnScreen(0, 1));
    EXPECT_EQ(game->m_nState, CColorflood::kPlayerTurn) << "no move with a used button";
    Click(ButtonOnScreen(302));
    EXPECT_EQ(game->m_pPlayerPressSpt.TSprite, Sprite(302));
    // Two picks in all, 301 at the start and 302 now. The refused click on 301 made no sound.
    EXPECT_EQ(CountSound(*harness, "cf_pick"), 2);
}

TEST_F(ColorfloodTest, ACellOfTheComputersColourIsNeitherLitNorClicked) {
    ASSERT_TRUE(Make(FourColumns()));
    PaintColumns();
    // Setting the computer's last colour by hand saves playing a round. Red is now the colour that
    // can't be taken.
    game->m_pAIPressSpt.TSprite = Sprite(101);
    Click(ButtonOnScreen(301));
    const engVector red = CellOnScreen(1, 0), yellow = CellOnScreen(1, 1);
    harness->move(red.x, red.y);
    harness->frame();
    // Cell 4 is row 1, column 0, the red cell under the pointer. It must keep its normal image
    // even though a button is selected.
    EXPECT_EQ(game->m_Cells[4].m_nImage, CColorflood::kImageNormal);
    harness->move(yellow.x, yellow.y);
    harness->frame();
    // The pointer is on one cell only, but the hover lights its whole patch, here all four cells
    // of column 1.
    for (size_t i = 1; i < 16; i += 4) EXPECT_EQ(game->m_Cells[i].m_nImage, CColorflood::kImageHover) << "the patch lit";
    Click(red);
    EXPECT_EQ(game->m_nState, CColorflood::kPlayerTurn);
    EXPECT_EQ(game->m_Cells[4].TSprite, Sprite(101));
}

TEST_F(ColorfloodTest, APatchReachesAlongARowOrColumnWithinTheCellSizeAndFive) {
    ASSERT_TRUE(Make());
    TSpriteStates* red = Sprite(101);
    struct Case {
        engVector second;
        bool joined;
    };
    // Cells are 30 wide, so the reach is 35 and the limit itself is outside: 34.9 joins, 35 does
    // not. The last case is well within reach, but an offset of 1 in the other direction means
    // that the cells share neither row nor column.
    for (const Case& c : {Case{{34.9f, 0}, true}, Case{{35, 0}, false}, Case{{0, 34.9f}, true}, Case{{0, 35}, false},
                          Case{{20, 1}, false}}) {
        // The third cell is only 30 away but has another colour, so it must stay out of the patch
        // in every case.
        game->m_Cells = {{red, 0, 0, 1}, {red, c.second.x, c.second.y, 2}, {Sprite(301), 0, -30, 3}};
        EXPECT_EQ(game->PatchOf(0).size(), c.joined ? 2u : 1u) << c.second.x << "," << c.second.y;
    }
    // A chain joins through its middle; another colour breaks it.
    game->m_Cells = {{red, 0, 0, 1}, {red, 30, 0, 2}, {red, 60, 0, 3}, {Sprite(301), 90, 0, 4}, {red, 120, 0, 5}};
    // The cells at 0 and 60 are too far apart to join directly and meet through the one at 30. The
    // red cell at 120 is 60 from the nearest red, with only another colour between them, so the
    // patch has 3 cells.
    EXPECT_EQ(game->PatchOf(0).size(), 3u);
}

TEST_F(ColorfloodTest, EqualCountsLoseTheDialogShowsAndWithoutOneTheBoardIsDealtAnew) {
    struct Case {
        int redColumns;
        std::string dialog;
        bool wins;
    };
    // The player paints the yellow columns green; the computer then finds no player colour but
    // green to take and the game ends: 8 red against 8 green loses, 4 against 12 wins.
    for (const Case& c : {Case{2, "harness_modal", false}, Case{2, "", false}, Case{1, "", true}}) {
        // The yellow columns lie side by side and form one patch, so the single click on column 3
        // paints 8 cells when two columns are red and 12 when one is.
        SCOPED_TRACE(c.redColumns);
        SCOPED_TRACE(c.dialog);
        FloodLayout layout = FourColumns();
        layout.dialog = c.dialog;
        ASSERT_TRUE(Make(layout));
        for (size_t i = 0; i < game->m_Cells.size(); ++i)
            game->m_Cells[i].TSprite = static_cast<int>(i % 4) < c.redColumns ? Sprite(101) : Sprite(103);
        game->Count();
        Click(ButtonOnScreen(301));
        Click(CellOnScreen(0, 3));
        ASSERT_GE(UntilState(CColorflood::kThinking), 0);
        EXPECT_EQ(game->m_pAIPressSpt.TSprite, Sprite(201));
        // A lost game returns to the player's turn instead of closing, so the state reached tells
        // the two outcomes apart.
        const int frames = UntilState(c.wins ? CColorflood::kSolved : CColorflood::kPlayerTurn);
        ASSERT_GE(frames, 0);
        if (c.wins) continue;
        harness->frames(3);
        EXPECT_FALSE(Completed());
        EXPECT_EQ(game->m_pPlayerPressSpt.TSprite, nullptr) << "dealt anew";
        // The new deal brings back both computer chips and clears the player's last button.
        EXPECT_EQ(game->m_AIChips.size(), 2u);
        EXPECT_EQ(CountSound(*harness, "cf_computer"), 0) << "nothing was taken";
        // Without a dialog the cast gives null and the comparison expects false; with one it must
        // exist and be visible.
        auto* shown = dynamic_cast<CXDialog*>(game->m_pDialog);
        EXPECT_EQ(shown != nullptr && shown->IsVisible(), !c.dialog.empty());
    }
}

TEST_F(ColorfloodTest, LosingWithTheComputersLastChipDealsAnewOnlyAtItsNextChipStep) {
    ASSERT_TRUE(Make(FourColumns(1)));
    PaintColumns();
    Click(ButtonOnScreen(301));
    Click(CellOnScreen(0, 1));
    ASSERT_GE(UntilState(CColorflood::kThinking), 0);
    ASSERT_GE(UntilState(CColorflood::kPlayerTurn), 0);
    // The computer took column 3 and holds 12 cells. This is the same result as in the two-chip
    // game, but here its only chip is spent on it.
    EXPECT_EQ(game->m_nAICount, 12) << "12 against 4: lost";
    EXPECT_FALSE(Completed());
    EXPECT_TRUE(game->m_AIChips.empty()) << "no dialog, and the last chip's end deals nothing anew";
    EXPECT_EQ(game->m_Cells[3].TSprite, Sprite(201)) << "the board is kept";

    // The next move ends at the computer's chip step with no chip left: lost again, dealt anew.
    Click(ButtonOnScreen(302));
    // Column 1 already belongs to the player, so this move only recolours it from 301 to 302 and
    // gains no cell.
    Click(CellOnScreen(0, 1));
    EXPECT_NE(game->m_nState, CColorflood::kPlayerTurn) << "the move is taken";
    // An empty chip list is the sign that no new deal has happened yet, so the wait ends as soon
    // as a chip is back.
    for (int i = 0; i < 300 && game->m_AIChips.empty(); ++i) harness->frame();
    EXPECT_EQ(game->m_AIChips.size(), 1u);
    EXPECT_EQ(game->m_pPlayerPressSpt.TSprite, nullptr);
}

TEST_F(ColorfloodTest, WithoutPlayerChipsTheCountsWaitForTheComputersChipStep) {
    FloodLayout layout = FourColumns();
    layout.playerChips = 0;
    ASSERT_TRUE(Make(layout));
    PaintColumns();
    ASSERT_EQ(game->m_nAICount, 8);
    Click(ButtonOnScreen(301));
    Click(CellOnScreen(0, 0));  // a red column turns to the player's colour
    ASSERT_GE(UntilState(CColorflood::kThinking), 0);
    // The cells themselves now stand at 4 to 12, while both totals still read 8 from the Count in
    // PaintColumns.
    EXPECT_EQ(game->m_nAICount, 8) << "4 red cells went, but nothing counts while the computer picks and thinks";
    EXPECT_EQ(game->m_nOtherCount, 8);
}

TEST_F(ColorfloodTest, WithoutTilesOrWithoutWidthThereIsNoBoard) {
    FloodLayout layout;
    layout.tiles.clear();
    ASSERT_TRUE(Make(layout));
    EXPECT_TRUE(game->m_Cells.empty());
    EXPECT_EQ(LogLinesWith("mutex\\\" 100"), 0);
    EXPECT_EQ(LogLinesWith("no colour tile"), 1);
    Click(ButtonOnScreen(301));
    Click(CellOnScreen(0, 0));
    // With no cells the click has nothing to hit, so no move begins and the turn stays with the
    // player.
    EXPECT_EQ(game->m_nState, CColorflood::kPlayerTurn);
    EXPECT_TRUE(game->Skip()) << "only the skip ends it";
    // Going back to the default layout restores the tiles, so the missing width alone leaves the
    // board empty.
    layout = {};
    layout.columns = 0;
    ASSERT_TRUE(Make(layout));
    EXPECT_TRUE(game->m_Cells.empty());
    // The game before this one logged one such line, so the zero shows that the count starts
    // afresh with each game made.
    EXPECT_EQ(LogLinesWith("no colour tile"), 0);
}

TEST_F(ColorfloodTest, TheCountsAreDrawnWithTwoDigits) {
    MiniGameFixture f = colorflood_fixture::Fixture();
    // The font has to join the fixture before the game is made from it; the path it returns is
    // used to load the font below.
    const std::string fontPath = AddDigitFont(f, "cf_digits");
    ASSERT_TRUE(MakeGame(kFloodType, f));
    auto font = std::make_unique<BitmapFont>(fontPath.c_str());
    game->m_pFont = font.get();
    // The counts are set by hand and only Render runs after that, so no recount can replace them.
    // 7 must appear as 07 and 12 as it is.
    game->m_nOtherCount = 7;
    game->m_nAICount = 12;
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    EXPECT_TRUE(DrawnQuadAt(draws, 500, 100, 506, 110)) << "the 0 of 07";
    // The digits are 6 wide and start 7 apart, so the second one begins at 507.
    EXPECT_TRUE(DrawnQuadAt(draws, 507, 100, 513, 110));
    EXPECT_TRUE(DrawnQuadAt(draws, 560, 100, 566, 110));
    EXPECT_TRUE(DrawnQuadAt(draws, 567, 100, 573, 110));
    // The game only borrows the font, which is destroyed at the end of this test while the game
    // still exists. The pointer has to be cleared first.
    game->m_pFont = nullptr;
}

TEST_F(ColorfloodTest, AShrinkOfNoneOrBelowNoneTakesAThousandthAFrameAndTheTurnPasses) {
    // Taken literally, 0 would leave the chip at its size for good and -0.5 would make it grow,
    // and the turn could not pass in either case.
    for (const float steam : {0.0f, -0.5f}) {
        SCOPED_TRACE(steam);
        FloodLayout layout;
        layout.steamTime = steam;
        ASSERT_TRUE(Make(layout));
        Click(ButtonOnScreen(301));
        Click(CellOnScreen(0, 0));
        ASSERT_EQ(game->m_nState, CColorflood::kPlayerChip);
        // The scale is read after the click because the click's own frame may already have taken
        // its share. Ten more frames at 0.001 make the 0.01 below.
        const float at = game->m_PlayerChips[0].m_fScale;
        harness->frames(10);
        ASSERT_EQ(game->m_PlayerChips.size(), 1u);
        EXPECT_NEAR(game->m_PlayerChips[0].m_fScale, at - 0.01f, 1e-4f) << "0.001 a frame";
        // From full scale a chip needs about 1000 frames at this rate, so the default cap of 200
        // would give up too early.
        EXPECT_GE(UntilState(CColorflood::kComputerPicks, 1100), 0) << "the chip goes and the turn passes";
    }
}

TEST_F(ColorfloodTest, WithoutSprite50AHoveredSpriteEndsTheFrameAndTheHintButtonIsLeftAlone) {
    FloodLayout layout;
    // Leaving out the player colours removes sprite 50 from the description.
    layout.playerColours = false;
    ASSERT_TRUE(Make(layout));
    auto* button = dynamic_cast<CButton*>(GetHintButton());
    ASSERT_NE(button, nullptr);
    for (const auto& [at, state] : {std::pair{ButtonOnScreen(301), 2}, {engVector{100, 700}, 4}}) {
        harness->move(at.x, at.y);
        button->SetButtonState(2);
        // Only the game's Update runs between setting the button's state and reading it. Over a
        // button the 2 set above survives, since the step ends before it reaches the hint button;
        // with nothing hovered the step goes on and leaves 4.
        game->Update(MiniGameHarness::kFrame);
        EXPECT_EQ(button->GetButtonState(), state) << (state == 2 ? "a button hovered" : "nothing hovered");
    }
}

TEST_F(ColorfloodTest, ABoardOfSixtyFiveColumnsIsDealtWhole) {
    FloodLayout wide;
    wide.columns = 65;
    wide.rows = 1;
    ASSERT_TRUE(Make(wide));
    EXPECT_EQ(game->m_Cells.size(), 65u);
    // Columns count from 0, so the last of 65 lies 64 cell sizes to the right of the first.
    EXPECT_FLOAT_EQ(game->m_Cells.back().m_fX, colorflood_fixture::kBoardX + 64 * colorflood_fixture::kCell);
}

TEST_F(ColorfloodTest, KeepsNoStateText) {
    ASSERT_TRUE(Make());
    // Even well-formed text is refused, since this game has no state to restore; the skip still
    // works afterwards.
    EXPECT_FALSE(game->LoadState("<Serialize/>"));
    EXPECT_TRUE(game->Skip());
}

}  // namespace
