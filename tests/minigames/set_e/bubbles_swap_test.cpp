// The bubble duel (281) on the harness: shots that strike, miss or pass between bubbles, runs and
// short rows scoring, a cross counting its shared bubble twice, rows closing up, the computer's
// turn, the win test, the state text and its load, the aimed cell's look, the counters, the mends
// for missing looks and shots that cannot land, and the shared state change of a sprite record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/resources/BitmapFont.h"
#include "minigames/set_e/BubblesSwap.h"
#include "minigames/shared/SpriteStateChange.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/BubblesSwapFixture.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

using BubbleLayout = bubbles_swap_fixture::Layout;
constexpr int kBubbleType = 281;

// Builds a board of a single row: the first cell at (400, 300) and each further one 40 px to the
// right, so three columns stand at x 400, 440 and 480. With an empty `states` the cells come up in
// state 2, which the tests passing "" rely on.
BubbleLayout Row(const std::string& states, int columns) {
    BubbleLayout layout;
    layout.states = states;
    layout.grid = "400|300|40|0|" + std::to_string(columns) + "|1|0|0";
    return layout;
}

// The expected vectors below give cell states as plain numbers: 1 is a computer's bubble, 2 a
// neutral one, 3 a player's, 0 a cell that began empty and 4 a removed one.
class BubblesSwapTest : public SetEGameTest<CBubblesSwap> {
protected:
    // Gives null when the game cannot be made, so callers wrap it in ASSERT_TRUE before touching
    // `game`. A test may call it again for a fresh game; pointers into the earlier game's cells
    // must not be kept across that call.
    CBubblesSwap* Make(const BubbleLayout& layout = {}) {
        if (!MakeGame(kBubbleType, bubbles_swap_fixture::Fixture(layout))) return nullptr;
        UntilGateOpen();
        return game;
    }
    std::vector<int> States() const {
        std::vector<int> states;
        for (const VirtSprite& cell : game->m_vCells) states.push_back(cell.nState);
        return states;
    }
    // The pointer is parked at (100, 700) after the press, well away from the row, so that it does
    // not go on aiming at a cell while the shot flies.
    void Shoot(float x, float y) {
        PressFrame(*harness, x, y);
        harness->move(100, 700);
    }
    // Frames until the shot is done and the rows have closed up (state 0 again); -1 at the cap.
    int UntilAiming(int cap = 120) {
        // The identity of the running game is tested first: a won game may be closed during the
        // wait, and then `game` must not be read any more. A game that is already aiming gives 0,
        // so callers check for a result of at least 0.
        for (int i = 0; i < cap; ++i) {
            if (harness->game() != game || game->m_nState == CBubblesSwap::kAiming || game->m_nState == CBubblesSwap::kWon)
                return i;
            harness->frame();
        }
        return -1;
    }
    // Resolves a hit on cell `index` for the side whose turn it is, as a landed shot does.
    void Strike(size_t index) {
        // Skips the flight: the cell takes the shooter's state and is handed over as the hit cell,
        // and one frame then resolves it. The side has to be read before that frame, because
        // resolving passes the turn. The rows are not closed up yet when this returns, so tests
        // can see where the gaps arose.
        VirtSprite& cell = game->m_vCells.at(index);
        cell.nState = game->m_bPlayerTurn ? CBubblesSwap::kPlayer : CBubblesSwap::kComputer;
        game->m_pHitCell = &cell;
        game->m_nState = CBubblesSwap::kResolving;
        harness->frame();
    }
};

// The row 3, 0, 3 holds two player's bubbles with an empty cell between them. Striking the first
// leaves it a 3, so the row's two remaining bubbles are alike and go together for 2 points. That
// empties the board with a lead of 2 to 0, which is the win.
TEST_F(BubblesSwapTest, AStruckBubbleAndItsLikePartnerVanishForTwoAndThePlayerWins) {
    ASSERT_TRUE(Make());
    ASSERT_EQ(States(), (std::vector<int>{3, 0, 3}));
    EXPECT_FALSE(game->m_vCells[1].bVisible);
    Shoot(400, 300);
    EXPECT_EQ(CountSound(*harness, "bs_fire"), 1);
    EXPECT_EQ(game->m_nState, CBubblesSwap::kFlying);
    // 1200 px a second: at a known time the shot is 20 px a frame up its way.
    const engVector at = game->m_pPlayerShot->position;
    // The bounds allow for less than three frames of flight, 3 x 20 = 60 px up from the gun at y
    // 600, so the check does not hang on the exact number of frames the press has used.
    EXPECT_LT(at.y, 600.0f);
    EXPECT_GT(at.y, 540.0f);
    // The way from the gun at (440, 600) to the aim at (400, 300) goes 40 px left for 300 px up.
    // Any point on it must show the same ratio, about 0.133, whatever the time of the measurement.
    EXPECT_NEAR((440.0f - at.x) / (600.0f - at.y), 40.0f / 300.0f, 1e-3f) << "straight at the pointer";
    ASSERT_GE(UntilAiming(), 0);
    EXPECT_EQ(CountSound(*harness, "bs_hit"), 1);
    EXPECT_EQ(game->m_nPlayerScore, 2);
    EXPECT_EQ(CountSound(*harness, "bs_player_run"), 0) << "two do not sound";
    // The same shot sprite serves every turn of the player, so it has to be back at the gun once
    // the hit is settled.
    EXPECT_EQ(game->m_pPlayerShot->position, game->m_pPlayerGun->position);
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
}

TEST_F(BubblesSwapTest, AShotBetweenBubblesLeavesTheScreenAndPassesTheTurn) {
    ASSERT_TRUE(Make(Row("", 3)));
    // x 420 is halfway between the cells at 400 and 440, so the shot slips through the row without
    // touching either bubble.
    Shoot(420, 300);
    ASSERT_GE(UntilAiming(), 0);
    EXPECT_EQ(CountSound(*harness, "bs_miss"), 1);
    EXPECT_EQ(CountSound(*harness, "bs_hit"), 0);
    EXPECT_FALSE(game->m_bPlayerTurn);
    EXPECT_EQ(States(), (std::vector<int>{2, 2, 2}));
    // The computer fires at a bubble of its own choosing and strikes it.
    harness->frame();
    EXPECT_EQ(CountSound(*harness, "bs_computer_fire"), 1);
    ASSERT_GE(UntilAiming(), 0);
    // The computer's target is not fixed, so the test counts its bubbles instead of naming a cell.
    // Whichever one is struck, the row becomes 1|2|2, 2|1|2 or 2|2|1: no run of three and no row
    // of like bubbles, so nothing vanishes and exactly one computer's bubble is left to count.
    int computer = 0;
    for (int state : States()) computer += state == CBubblesSwap::kComputer;
    EXPECT_EQ(computer, 1);
    EXPECT_TRUE(game->m_bPlayerTurn);
}

// The struck cell takes the player's state before the row is judged. "3|3|1|0|0" struck at 2
// becomes 3|3|3|0|0 and loses its first three for 3 points, while "2|2|2|1" struck at 3 becomes
// 2|2|2|3 and loses the three neutral ones. The run sound belongs to scores of 3 and 4 here; the
// single point stays silent.
TEST_F(BubblesSwapTest, RunsAndShortRowsScore) {
    struct Case {
        std::string states;
        int columns;
        size_t struck;
        std::vector<int> after;  // before the rows close up
        int score;
        bool sound;
    };
    // A neutral run in the struck row vanishes without the struck bubble; a lone struck bubble
    // scores 1 silently; a neutral pair is no short row; a run that ends on an empty cell counts.
    for (const Case& c : {Case{"2|2|2|2|2", 5, 0, {3, 4, 4, 4, 4}, 4, true}, Case{"0|2|0", 3, 1, {0, 4, 0}, 1, false},
                          Case{"2|0|2", 3, 0, {3, 0, 2}, 0, false}, Case{"3|3|1|0|0", 5, 2, {4, 4, 4, 0, 0}, 3, true},
                          Case{"2|2|2|1", 4, 3, {4, 4, 4, 3}, 3, true}}) {
        SCOPED_TRACE(c.states);
        ASSERT_TRUE(Make(Row(c.states, c.columns)));
        Strike(c.struck);
        // Strike has run one frame, so the game stands between resolving and closing up; another
        // frame before the comparison would move the gaps in `after`.
        EXPECT_EQ(game->m_nState, CBubblesSwap::kSettling);
        EXPECT_EQ(States(), c.after);
        EXPECT_EQ(game->m_nPlayerScore, c.score);
        EXPECT_EQ(CountSound(*harness, "bs_player_run"), c.sound ? 1 : 0);
        EXPECT_FALSE(game->m_bPlayerTurn) << "the turn passed";
    }
}

// Cell 4 is the centre of the 3 x 3 board. Struck by the computer it turns to 1 and completes both
// the middle row and the middle column: 3 + 3 = 6 points, though just five bubbles vanish. The
// four neutral corners stay.
TEST_F(BubblesSwapTest, ACrossCountsItsSharedBubbleTwiceForTheComputer) {
    BubbleLayout layout;
    layout.grid = "400|300|40|40|3|3|0|0";
    layout.states = "2|1|2|1|2|1|2|1|2";
    ASSERT_TRUE(Make(layout));
    // Must come before Strike, which takes the new state of the cell from the side whose turn it
    // is.
    game->m_bPlayerTurn = false;
    Strike(4);
    EXPECT_EQ(game->m_nOpponentScore, 6);
    EXPECT_EQ(game->m_nPlayerScore, 0);
    EXPECT_EQ(CountSound(*harness, "bs_computer_run"), 1);
    EXPECT_EQ(States(), (std::vector<int>{2, 4, 2, 4, 4, 4, 2, 4, 2}));
    EXPECT_TRUE(game->m_bPlayerTurn);
}

// The bubbles keep their order and the gaps are shared out on both sides. Seven cells with three
// bubbles have four gaps, two on each side; five cells with two bubbles have three, of which one
// goes left and two go right.
TEST_F(BubblesSwapTest, RowsCloseUpToTheMiddleTheOddEmptyCellOnTheRight) {
    struct Case {
        std::string states;
        int columns;
        std::vector<int> after;
    };
    for (const Case& c : {Case{"4|1|4|3|4|2|4", 7, {4, 4, 1, 3, 2, 4, 4}}, Case{"3|4|4|1|4", 5, {4, 3, 1, 4, 4}},
                          Case{"4|4|4", 3, {4, 4, 4}}, Case{"1|2|3", 3, {1, 2, 3}}}) {
        SCOPED_TRACE(c.states);
        ASSERT_TRUE(Make(Row(c.states, c.columns)));
        // Visibility is set to match the states first, so that the check after the call shows that
        // it moved along with them. SettleRow is called directly, which leaves the turn and the
        // scores out of the test.
        for (VirtSprite& cell : game->m_vCells) cell.bVisible = cell.nState != CBubblesSwap::kRemoved;
        game->SettleRow(0);
        EXPECT_EQ(States(), c.after);
        for (const VirtSprite& cell : game->m_vCells) EXPECT_EQ(cell.bVisible, cell.nState != CBubblesSwap::kRemoved);
    }
}

// The board is empty from the start and the scores are written in by hand, so the outcome depends
// on the comparison alone: 0:0 and 2:2 do not win, 3:2 does, and the same 3:2 does not once the
// win test is switched off.
TEST_F(BubblesSwapTest, AnEmptyBoardWinsOnlyWithTheLeadAndNotWithoutTheWinTest) {
    struct Case {
        int player, computer;
        bool noWinTest;
        bool wins;
    };
    for (const Case& c : {Case{0, 0, false, false}, Case{2, 2, false, false}, Case{3, 2, false, true}, Case{3, 2, true, false}}) {
        BubbleLayout layout = Row("0|0|0", 3);
        layout.noWinTest = c.noWinTest;
        ASSERT_TRUE(Make(layout));
        game->m_nPlayerScore = c.player;
        game->m_nOpponentScore = c.computer;
        harness->frames(3);
        EXPECT_EQ(Completed(), c.wins) << c.player << ":" << c.computer << " " << c.noWinTest;
    }
}

// The array holds the player's score, the opponent's score, the turn (1 for the player) and then
// one state per cell, so three cells make a size of 6. The order is part of the saved format and
// must match on both sides.
TEST_F(BubblesSwapTest, TheStateTextHoldsScoresTurnAndCellsAndALoadDealsTheLooksAnew) {
    ASSERT_TRUE(Make(Row("", 3)));
    EXPECT_EQ(RawStateText(game->SaveState().value_or("")),
              "<Serialize><int_array size=\"6\"><param>0</param><param>0</param><param>1</param><param>2</param>"
              "<param>2</param><param>2</param></int_array></Serialize>");
    // The looks are cleared by hand so that the non-null check after the load proves that the load
    // itself assigned them.
    for (VirtSprite& cell : game->m_vCells) cell.pTemplate = nullptr;
    ASSERT_TRUE(game->LoadState("<Serialize><int_array size=\"5\"><param>4</param><param>1</param><param>0</param>"
                                "<param>4</param><param>3</param></int_array></Serialize>"));
    EXPECT_EQ(game->m_nPlayerScore, 4);
    EXPECT_EQ(game->m_nOpponentScore, 1);
    EXPECT_FALSE(game->m_bPlayerTurn);
    EXPECT_EQ(States(), (std::vector<int>{4, 3, 2})) << "the third cell is not in the text";
    EXPECT_FALSE(game->m_vCells[0].bVisible);
    for (const VirtSprite& cell : game->m_vCells) EXPECT_NE(cell.pTemplate, nullptr) << "looks dealt anew";
    EXPECT_EQ(game->m_nState, CBubblesSwap::kSettling);
    // The loaded 4, 3, 2 has one gap for two bubbles. None goes to the left and the odd one to the
    // right, which gives 3, 2, 4.
    harness->frame();
    EXPECT_EQ(States(), (std::vector<int>{3, 2, 4})) << "closed up";
    EXPECT_FALSE(game->LoadState("not a state"));
    EXPECT_EQ(game->m_nPlayerScore, 4);
    // Saving, loading and saving again must give the same text. The first save comes after the
    // rows have closed up, so there is no pending change that could make the two differ.
    const std::string again = game->SaveState().value_or("");
    ASSERT_TRUE(game->LoadState(again.c_str()));
    EXPECT_EQ(game->SaveState().value_or(""), again);
}

TEST_F(BubblesSwapTest, EveryRestoreClosesUpTheRowsAndOnlyStatesOneToThreeShow) {
    // A start row with a gap: the set-up leaves it open, any restore closes it up in the next frame.
    for (const char* text : {static_cast<const char*>(nullptr), "", "not a state"}) {
        SCOPED_TRACE(text ? text : "no text");
        ASSERT_TRUE(Make(Row("1|0|3", 3)));
        harness->frames(3);
        ASSERT_EQ(States(), (std::vector<int>{1, 0, 3}));
        // The load reports failure for all three texts and still sends the game into settling. The
        // cells keep their states: 1, 0, 3 closes up to 1, 3, and the cell that was 0 ends as a
        // removed one, 4.
        EXPECT_FALSE(game->LoadState(text));
        EXPECT_EQ(game->m_nState, CBubblesSwap::kSettling);
        harness->frame();
        EXPECT_EQ(States(), (std::vector<int>{1, 3, 4})) << "closed up";
    }
    // After the two scores and the turn come the cells 1, 5, -1, 3 and 0. States outside the known
    // range are accepted by the load but not shown. The flags are read before any frame runs,
    // since closing up would move the cells.
    ASSERT_TRUE(Make(Row("2|2|2|2|2", 5)));
    ASSERT_TRUE(game->LoadState("<Serialize><int_array size=\"8\"><param>0</param><param>0</param><param>1</param>"
                                "<param>1</param><param>5</param><param>-1</param><param>3</param><param>0</param>"
                                "</int_array></Serialize>"));
    std::vector<bool> shown;
    for (const VirtSprite& cell : game->m_vCells) shown.push_back(cell.bVisible);
    EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true, false}));
}

TEST_F(BubblesSwapTest, TheAimedCellShowsItsErrorImageAndTheGunTurnsToThePointer) {
    ASSERT_TRUE(Make());
    // The pointer stands on the first cell, left of the gun at x 440, which is why the angle has
    // to be negative.
    harness->move(400, 300);
    harness->frame();
    EXPECT_TRUE(game->m_vCells[0].bHighlight);
    EXPECT_FALSE(game->m_vCells[2].bHighlight);
    EXPECT_LT(game->m_pPlayerGun->m_fAngle, 0.0f);
    TSpriteStates& look = game->words.Sprites_Desc_States[0];
    // Index 3 picks the image for the state both bubbles have. The aimed cell draws from the error
    // list and the other from the states list, so the two can be told apart by texture.
    Sprite* aimed = look.m_vImages[TSpriteStates::kErrorList].at(3);
    Sprite* plain = look.m_vImages[TSpriteStates::kStatesList].at(3);
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    int aimedQuads = 0, plainQuads = 0;
    for (const RecordedDraw& draw : draws) {
        // A draw is counted if the two images have different textures. Were they to share one, a
        // handle could not say which image was drawn, and the counts are then not checked at all.
        aimedQuads += draw.call.handle == aimed->GetTexture() && aimed->GetTexture() != plain->GetTexture();
        plainQuads += draw.call.handle == plain->GetTexture() && aimed->GetTexture() != plain->GetTexture();
    }
    if (aimed->GetTexture() != plain->GetTexture()) {
        EXPECT_EQ(aimedQuads, 1);
        EXPECT_EQ(plainQuads, 1) << "the other bubble";
    }
    // (440, 450) lies on the way from the gun to the row but on no cell, so the highlight has to
    // go even though the gun still aims upwards.
    harness->move(440, 450);
    harness->frame();
    EXPECT_FALSE(game->m_vCells[0].bHighlight) << "the pointer is not on it";
}

TEST_F(BubblesSwapTest, TheCountersShowHundredsTensAndUnitsAndMissingPiecesReadAsZero) {
    BubbleLayout layout;
    layout.playerCounter = "bs_no_font|500|510|520|100";
    layout.computerCounter = "bs_no_font | 700";
    ASSERT_TRUE(Make(layout));
    // The positions are kept in reverse of the text: entry 0 is the units at 520, entry 1 the tens
    // at 510, entry 2 the hundreds at 500, and entry 3 the common y. A text with one number thus
    // fills entry 2 and leaves the rest at 0.
    EXPECT_EQ(game->m_PlayerDigits[0], 520);
    EXPECT_EQ(game->m_PlayerDigits[1], 510);
    EXPECT_EQ(game->m_PlayerDigits[2], 500);
    EXPECT_EQ(game->m_PlayerDigits[3], 100);
    EXPECT_EQ(game->m_OpponentDigits[2], 700);
    EXPECT_EQ(game->m_OpponentDigits[0], 0);
    EXPECT_EQ(game->m_OpponentDigits[3], 0);
    MiniGameFixture f = bubbles_swap_fixture::Fixture(layout);
    const std::string fontPath = AddDigitFont(f, "bs_digits");
    ASSERT_TRUE(MakeGame(kBubbleType, f));
    auto font = std::make_unique<BitmapFont>(fontPath.c_str());
    // The game merely borrows the font, which this test owns. The pointer is cleared at the end
    // because the font dies with the test body, before the fixture takes the game down.
    game->m_pPlayerFont = font.get();
    game->m_nPlayerScore = 7;
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    // A score of 7 must draw three figures, so the hundreds and tens are not left out when they
    // are zero.
    for (float x : {500.0f, 510.0f, 520.0f}) EXPECT_TRUE(DrawnQuadAt(draws, x, 100, x + 6, 110)) << x;
    game->m_pPlayerFont = nullptr;
}

TEST_F(BubblesSwapTest, WithoutTheWinTestEachCellNamesItsPlaceInTheDebugFont) {
    BubbleLayout layout;
    layout.noWinTest = true;
    TWordsDesc description = bubbles_swap_fixture::Description(layout);
    description.words = "bs_debug";
    MiniGameFixture described = template_fixture::Describe(description, {{"bs_field", {16, 16, 0xFF202830}}});
    // A location font of the figures and the comma, 6 x 8 glyphs.
    const std::string characters = "0123456789,";
    described.PictureFile("data/Maps/harness/bs_debug.png", static_cast<int>(6 * characters.size()), 8, 0xFFFFFFFF);
    std::string glyphs = "[ENGFONT]\nBitmap = bs_debug.png\n";
    // The glyphs stand side by side in the picture, 6 px each: "0" at x 0, "1" at 6, and the comma
    // at 60.
    for (size_t i = 0; i < characters.size(); ++i)
        glyphs += std::string("Char = \"") + characters[i] + "\", " + std::to_string(6 * i) + ", 0, 6, 8, 0, 0\n";
    described.File("data/Maps/harness/bs_debug.fnt", glyphs);
    described.resources += "Font bs_debug\n{\n  filename = \"data/Maps/harness/bs_debug.fnt\"\n}\n";
    ASSERT_TRUE(MakeGame(kBubbleType, described));
    ASSERT_NE(game->m_pDebugFont, nullptr);
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    // The label starts at the cell's own position, so its first glyph, 6 x 8, covers 400 to 406
    // across and 300 to 308 down.
    EXPECT_TRUE(DrawnQuadAt(draws, 400, 300, 406, 308)) << "\"0, 0\" on the first cell";
    EXPECT_TRUE(DrawnQuadAt(draws, 480, 300, 486, 308)) << "\"2, 0\" on the third";
}

TEST_F(BubblesSwapTest, MissingLooksAndShotsThatCannotLandNeverHang) {
    BubbleLayout layout = Row("", 3);
    layout.looks = 0;
    ASSERT_TRUE(Make(layout));
    // Three cells go without a look, yet the log has a single line for them.
    for (const VirtSprite& cell : game->m_vCells) EXPECT_EQ(cell.pTemplate, nullptr);
    EXPECT_EQ(LogLinesWith("no look sprite"), 1);
    harness->frames(2);

    // Shots of no speed miss at once on both sides (the computer's in the frame after); a shot at its
    // own place misses and hands the computer a shot of its own.
    struct Case {
        float speed;
        engVector aim;
        int misses;
    };
    // At speed 0 the player's shot and the computer's answer both miss, hence 2. At 1200 the aim
    // equals the gun's place and gives no direction, so the player misses once, while the
    // computer's shot is still on its way and adds no miss.
    for (const Case& c : {Case{0, {400, 300}, 2}, Case{1200, {440, 600}, 1}}) {
        BubbleLayout shots = Row("", 3);
        shots.speed = c.speed;
        ASSERT_TRUE(Make(shots));
        Shoot(c.aim.x, c.aim.y);
        EXPECT_EQ(CountSound(*harness, "bs_miss"), c.misses) << c.speed;
        EXPECT_EQ(CountSound(*harness, "bs_computer_fire"), 1);
        EXPECT_EQ(CountSound(*harness, "bs_hit"), 0);
        EXPECT_EQ(States(), (std::vector<int>{2, 2, 2}));
    }
    // The computer's turn on a board without bubbles passes back.
    ASSERT_TRUE(Make(Row("0|0|0", 3)));
    game->m_bPlayerTurn = false;
    harness->frame();
    EXPECT_TRUE(game->m_bPlayerTurn);
    EXPECT_EQ(CountSound(*harness, "bs_computer_fire"), 0);
}

TEST_F(BubblesSwapTest, AGridOfSixtyFiveColumnsIsWhole) {
    // With cells 10 px apart from x 0, the last of 65 must stand at 64 x 10 = 640.
    BubbleLayout wide = Row("", 65);
    wide.grid = "0|300|10|0|65|1|0|0";
    ASSERT_TRUE(Make(wide));
    ASSERT_EQ(game->m_vCells.size(), 65u);
    EXPECT_FLOAT_EQ(game->m_vCells.back().x, 640.0f);
}

TEST_F(BubblesSwapTest, AShotOfNegativeSpeedFliesBackFromTheAim) {
    // One bubble below the player's gun (440, 600); the aim is straight up.
    BubbleLayout behind = Row("2", 1);
    behind.grid = "440|700|40|0|1|1|0|0";
    behind.speed = -1200.0f;
    ASSERT_TRUE(Make(behind));
    Shoot(440, 500);
    // Taken after the press, with the shot already under way, so the difference over the next
    // frame is one step: 1200 / 60 = 20 px, downwards because the speed is negative.
    const float at = game->m_pPlayerShot->position.y;
    harness->frame();
    EXPECT_NEAR(game->m_pPlayerShot->position.y - at, 20.0f, 0.5f) << "1200 px a second away from the aim";
    // The result is not needed: striking the lone bubble scores and empties the board, so the game
    // may be won or closed here. The sounds are read from the harness, not through `game`.
    UntilAiming();
    EXPECT_EQ(CountSound(*harness, "bs_hit"), 1) << "it strikes the bubble behind the gun";
    EXPECT_EQ(CountSound(*harness, "bs_miss"), 0);
}

// With the blend at 100 a change from look 1 to 4 is refused but one to 2 is taken, and so is one
// away from look 5. At 255 look 1 may change to 4, while look 3 refuses both requests. A change
// that is taken records the old look and restarts the blend at 0.
TEST(SpriteStateChange, RefusedOnLookThreeTakenWhenWaitingFadedOrPressed) {
    struct Case {
        int look;
        float blend;
        int wanted;
        bool taken;
    };
    for (const Case& c : {Case{3, 255, 1, false}, Case{3, 255, 2, false}, Case{1, 100, 4, false}, Case{1, 100, 2, true},
                          Case{5, 100, 1, true}, Case{1, 255, 4, true}}) {
        TSpriteStates sprite;
        sprite.m_nLook = c.look;
        sprite.m_fBlend = c.blend;
        // 9 is none of the looks used in the cases, so a refused change that wrote this field
        // would show.
        sprite.m_nFromLook = 9;
        EXPECT_EQ(ChangeSpriteState(sprite, c.wanted), c.taken) << c.look << " " << c.blend << " " << c.wanted;
        EXPECT_EQ(sprite.m_nLook, c.taken ? c.wanted : c.look);
        EXPECT_EQ(sprite.m_nFromLook, c.taken ? c.look : 9);
        EXPECT_EQ(sprite.m_fBlend, c.taken ? 0.0f : c.blend);
    }
    TSpriteStates same;
    same.m_nLook = 2;
    same.m_nFromLook = 7;
    EXPECT_TRUE(ChangeSpriteState(same, 2));
    EXPECT_EQ(same.m_nFromLook, 7) << "the look fading out stays when the look does not change";
}

}  // namespace
