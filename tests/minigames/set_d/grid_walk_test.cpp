// The grid walk (303) on the harness: a press moves the piece one cell unless a bound or a wall
// stops it; energy cells give their amount once and cost one after, a cost cell at energy 1
// restarts the level, a teleport costs one after the jump; three exits win (the level left at 4);
// no input gate; the walk at its "speed" x 333 units a second; the saved level and its restore; the
// hover looks; the data faults (no speed, short rows, a start outside the grid); the drawing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "data/MiniGameRecords.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "minigames/set_d/MoveInPath7.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/GridWalkFixture.h"

namespace {

namespace gw = grid_walk_fixture;
constexpr int kGridWalkType = 303;

// The one-integer state text in unindented form. It serves both as the expected value of Saved()
// and as the input of LoadState, so it has to match what GridWalkRaw prints character for
// character.
std::string GridWalkLevelText(int level) {
    return "<Serialize><int_array size=\"1\"><param>" + std::to_string(level) + "</param></int_array></Serialize>";
}

// Parses the text and prints its first node again without indentation, so a comparison depends on
// the content and not on the layout of the saved text. A text that does not parse becomes a
// readable word that no expected state equals.
std::string GridWalkRaw(const std::string& text) {
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) return "unparsable";
    std::ostringstream out;
    doc.first_child().print(out, "", pugi::format_raw);
    return out.str();
}

// A special cell of the grid. A row entry refers to it by `id`, and `mutex` tells its kind: 300
// for the energy cell and 500 for the teleport further down.
TSpriteStates GridWalkCell(int id, int mutex) {
    TSpriteStates cell;
    cell.id = id;
    cell.mutex = mutex;
    cell.position = {300, 0};
    return cell;
}

class GridWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetD();
    }
    // Builds a fresh harness around the description and returns null when the game cannot be made
    // or is of another class. The 50 frames let the game run before the first press, and the
    // pointer is parked at (100, 700), away from the buttons.
    CMoveInPath_7* Make(const TWordsDesc& description) {
        game = nullptr;
        // Destroys the old harness before the new one is constructed; the assignment alone would
        // have both alive for a moment.
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kGridWalkType, gw::Fixture(description))) return nullptr;
        game = dynamic_cast<CMoveInPath_7*>(harness->game());
        harness->move(100, 700);
        harness->frames(50);
        return game;
    }
    // A press on the button at the field point, then time for the move and the energy steps.
    void Press(const engVector& button, int frames = 40) {
        // Buttons are given in field coordinates while the harness clicks in screen coordinates.
        const engVector at = gw::OnScreen(button);
        harness->click(at.x, at.y);
        // The pointer leaves before the frames run, so a button is not left with its hover look.
        harness->move(100, 700);
        harness->frames(frames);
    }
    // The piece of a level has the level number as its sprite id. The result is dereferenced
    // unchecked, so a test that removes a piece must not ask for it.
    TSpriteStates& Piece(int level) { return *game->GetSpriteById(level); }
    // Gives "none" when the game has no state to save, which differs from both a state text and
    // "unparsable".
    std::string Saved() {
        const std::optional<std::string> text = game->SaveState();
        return text ? GridWalkRaw(*text) : "none";
    }
    // The harness no longer holds the game kept here. Test this before reading through `game`,
    // since the pointer may be stale once it is true.
    bool Closed() { return harness->game() != game; }

    std::unique_ptr<MiniGameHarness> harness;
    // Borrowed from the harness: Make clears it before it replaces the harness, and it must not be
    // used after the window has closed.
    CMoveInPath_7* game = nullptr;
};

TEST_F(GridWalkTest, BoundsAndWallsRefuseAPressAndThreeExitsWin) {
    ASSERT_TRUE(Make(gw::Description()));
    EXPECT_EQ(game->m_nLevel, 1);
    EXPECT_TRUE(Piece(1).visible);
    EXPECT_FALSE(Piece(2).visible);
    // From column 0 of row 0, up and left would leave the grid, and down runs into a wall.
    for (const engVector& refused : {gw::kUp, gw::kLeft, gw::kDown}) {
        Press(refused);
        EXPECT_EQ(game->m_nPhase, CMoveInPath_7::kWaiting);
        EXPECT_EQ(Piece(1).position, (engVector{0, 0}));
        EXPECT_EQ(game->m_nColumn, 0);
        EXPECT_EQ(game->m_nRow, 0);
    }
    // Sound counts add up over the whole test, so this also shows that none of the three refused
    // presses was heard; the accepted press below brings the count to 1.
    EXPECT_EQ(CountSound(*harness, "gw_press"), 0);
    Press(gw::kRight);
    EXPECT_EQ(game->m_nLevel, 2);
    EXPECT_FALSE(Piece(1).visible);
    EXPECT_TRUE(Piece(2).visible);
    EXPECT_EQ(game->GetSpriteById(101)->m_nImage, 2) << "the level display follows the level";
    EXPECT_EQ(CountSound(*harness, "gw_press"), 1);
    EXPECT_EQ(CountSound(*harness, "gw_step"), 1);
    EXPECT_EQ(Saved(), GridWalkLevelText(2));
    Press(gw::kRight);
    EXPECT_FALSE(game->completeFlag);
    // The third exit: the level goes on to 4 and stays there.
    const engVector third = gw::OnScreen(gw::kRight);
    // A plain click instead of Press, whose 40 fixed frames could run past the end of the game and
    // leave `game` unusable for the checks.
    harness->click(third.x, third.y);
    // Stops in the frame that reaches kWon. Closed() is evaluated before the phase because the
    // pointer may only be read while the harness still holds the game.
    for (int i = 0; i < 40 && !Closed() && game->m_nPhase != CMoveInPath_7::kWon; ++i) harness->frame();
    ASSERT_FALSE(Closed());
    EXPECT_EQ(game->m_nPhase, CMoveInPath_7::kWon);
    EXPECT_EQ(game->m_nLevel, 4);
    EXPECT_EQ(Saved(), GridWalkLevelText(4));
    harness->frames(30);
    EXPECT_TRUE(Closed()) << "the third exit ends the game and the window closes";
}

// The game has no input gate: a press in its first frame moves the piece.
TEST_F(GridWalkTest, APressInTheFirstFrameMovesThePiece) {
    // Make is avoided here because it runs 50 frames before it returns, and the press has to come
    // after a single one.
    harness = std::make_unique<MiniGameHarness>();
    ASSERT_TRUE(harness->make(kGridWalkType, gw::Fixture(gw::Description())));
    game = dynamic_cast<CMoveInPath_7*>(harness->game());
    ASSERT_NE(game, nullptr);
    harness->frame();
    const engVector at = gw::OnScreen(gw::kRight);
    harness->click(at.x, at.y);
    EXPECT_EQ(game->m_nPhase, CMoveInPath_7::kMoving);
    // The column changes as soon as the press is accepted, while the piece is still on its way.
    EXPECT_EQ(game->m_nColumn, 1);
}

// One walk on level 1: the grid, the energy at the start and the presses, then the state expected
// once the piece waits again.
struct GridWalkEnergyCase {
    const char* what;
    // Entries are separated by colons: 0 is free, 1 costs energy, 2 restarts, 3 is a wall, and
    // another number is looked up as the id of a cell sprite.
    std::vector<std::string> rows;
    int energy;
    std::vector<TSpriteStates> cells;
    std::vector<engVector> presses;
    // The energy expected at the end, which the piece keeps in its `brush`.
    int brush;
    engVector at;
    int row, column;
};

class GridWalkEnergyTest : public GridWalkTest, public ::testing::WithParamInterface<GridWalkEnergyCase> {};

TEST_P(GridWalkEnergyTest, TheEnteredCellsCountTheEnergy) {
    const GridWalkEnergyCase& c = GetParam();
    TWordsDesc d = gw::Description();
    // The grid travels in the piece's `Animations` and the starting energy in its `first_state`,
    // so both are set before the game is made.
    gw::PieceOf(d, 1)->Animations = c.rows;
    gw::PieceOf(d, 1)->first_state = c.energy;
    for (const TSpriteStates& cell : c.cells) d.Sprites_Desc_States.push_back(cell);
    ASSERT_TRUE(Make(d));
    // Each press runs its 40 frames, so a move and its energy steps are over before the next
    // press; one made earlier would be ignored.
    for (const engVector& press : c.presses) Press(press);
    EXPECT_EQ(game->m_nPhase, CMoveInPath_7::kWaiting) << c.what;
    EXPECT_EQ(game->m_nLevel, 1) << c.what;
    EXPECT_EQ(Piece(1).brush, c.brush) << c.what;
    EXPECT_EQ(Piece(1).position, c.at) << c.what;
    EXPECT_EQ(game->m_nRow, c.row) << c.what;
    EXPECT_EQ(game->m_nColumn, c.column) << c.what;
    // The piece shows the image of its energy (sequence 1: image 1 + energy - 1).
    EXPECT_EQ(Piece(1).m_vImages[TSpriteStates::kStatesList][0],
              Piece(1).m_vImages[TSpriteStates::kStatesList][static_cast<size_t>(c.brush)])
        << c.what;
}

// `need_state` is the amount given. In the case below, energy 3 becomes 5 on the first entry,
// stays 5 on the free start cell and drops to 4 on the second entry.
TSpriteStates GridWalkGainCell() {
    TSpriteStates cell = GridWalkCell(7, 300);
    cell.need_state = 2;
    return cell;
}

// `need_position` is the landing point in the field and `need_position2` the landing cell as
// column and row. They must agree: from column 0 of row 2 at {0, 80}, the next step right ends in
// column 1 at {40, 80}.
TSpriteStates GridWalkTeleport() {
    TSpriteStates cell = GridWalkCell(8, 500);
    cell.need_position = {0, 80};
    cell.need_position2 = {0, 2};
    return cell;
}

// The piece starts in column 0 of row 0 and a cell is 40 units wide, so one accepted step right
// ends at {40, 0}. In the short-row case the second row has two cells, and the missing cell of the
// first row refuses the press.
INSTANTIATE_TEST_SUITE_P(
    Cells, GridWalkEnergyTest,
    ::testing::Values(
        GridWalkEnergyCase{"a free cell costs nothing", {"0:0", "3:3"}, 3, {}, {gw::kRight}, 3, {40, 0}, 0, 1},
        GridWalkEnergyCase{"an energy cell gives its amount once, then costs one",
                           {"0:7", "3:3"}, 3, {GridWalkGainCell()}, {gw::kRight, gw::kLeft, gw::kRight}, 4, {40, 0}, 0, 1},
        GridWalkEnergyCase{"a cost cell at energy 1 restarts the level",
                           {"0:1", "3:3"}, 1, {}, {gw::kRight}, 1, {0, 0}, 0, 0},
        GridWalkEnergyCase{"a cost cell at energy 2 leaves 1", {"0:1", "3:3"}, 2, {}, {gw::kRight}, 1, {40, 0}, 0, 1},
        GridWalkEnergyCase{"a restart cell puts the piece back", {"0:2", "3:3"}, 3, {}, {gw::kRight}, 3, {0, 0}, 0, 0},
        GridWalkEnergyCase{"a teleport jumps and costs one; the walk goes on from the landing cell",
                           {"0:8:0", "3:3:3", "0:0:0"}, 3, {GridWalkTeleport()}, {gw::kRight, gw::kRight},
                           2, {40, 80}, 2, 1},
        GridWalkEnergyCase{"an id of no sprite is a free cell", {"0:77", "3:3"}, 3, {}, {gw::kRight}, 3, {40, 0}, 0, 1},
        GridWalkEnergyCase{"a cell a short row lacks is a wall", {"0", "0:0"}, 3, {}, {gw::kRight}, 3, {0, 0}, 0, 0},
        GridWalkEnergyCase{"whitespace in a row is dropped", {" 0 : 0 ", "3:3"}, 3, {}, {gw::kRight}, 3, {40, 0}, 0, 1}));

TEST_F(GridWalkTest, AGridOfSeventyCellsASideIsWalkedToItsLastColumn) {
    TWordsDesc d = gw::Description();
    std::string free = "0", walls = "3";
    // The comma keeps both appends in the loop body, so the two rows grow to 70 cells together.
    for (int i = 1; i < 70; ++i) free += ":0", walls += ":3";
    std::vector<std::string> rows = {free};
    for (int i = 1; i < 70; ++i) rows.push_back(walls);
    gw::PieceOf(d, 1)->Animations = rows;
    // Starts in column 68, two presses from the bound. The position on screen is separate from the
    // start cell: it begins at {0, 0}, so one step gives {40, 0}.
    gw::PieceOf(d, 1)->need_position2 = {68, 0};
    ASSERT_TRUE(Make(d));
    EXPECT_EQ(game->m_nColumn, 68);
    Press(gw::kRight);
    EXPECT_EQ(game->m_nColumn, 69);
    EXPECT_EQ(Piece(1).position, (engVector{40, 0}));
    Press(gw::kRight);
    EXPECT_EQ(game->m_nColumn, 69) << "the grid's last column";
    Press(gw::kDown);
    EXPECT_EQ(game->m_nRow, 0) << "a wall below";
}

TEST_F(GridWalkTest, EnergyIsCountedOneUnitAPauseWithItsSounds) {
    TWordsDesc d = gw::Description();
    gw::PieceOf(d, 1)->Animations = {"0:7", "3:3"};
    d.Sprites_Desc_States.push_back(GridWalkGainCell());
    // Half a second is 30 frames at 60 a second. The waits of 32 frames below each cross one pause
    // with two frames to spare.
    d.pause_time = 0.5f;
    ASSERT_TRUE(Make(d));
    Press(gw::kRight, 10);
    EXPECT_EQ(game->m_nPhase, CMoveInPath_7::kCounting);
    // The gain sound comes when the count starts, before the first unit is added: the energy is
    // still 3.
    EXPECT_EQ(CountSound(*harness, "gw_gain"), 1);
    EXPECT_EQ(CountSound(*harness, "gw_lose"), 0);
    EXPECT_EQ(Piece(1).brush, 3);
    // Presses wait while the energy is counted.
    Press(gw::kLeft, 0);
    harness->frames(26);  // just past the first pause of 0.5 s
    EXPECT_EQ(Piece(1).brush, 4);
    harness->frames(32);
    EXPECT_EQ(Piece(1).brush, 5);
    EXPECT_EQ(game->m_nPhase, CMoveInPath_7::kCounting) << "the last pause ends the count";
    // A gain of 2 takes three pauses: 3 to 4, 4 to 5, and a last one that only returns the game to
    // waiting.
    harness->frames(32);
    EXPECT_EQ(game->m_nPhase, CMoveInPath_7::kWaiting);
    EXPECT_EQ(Piece(1).brush, 5);
    // The press to the left was dropped, not kept for later: the game waits again and the column
    // is unchanged.
    EXPECT_EQ(game->m_nColumn, 1) << "no press while the energy is counted";
}

TEST_F(GridWalkTest, TheSavedLevelRestartsThatLevel) {
    ASSERT_TRUE(Make(gw::Description()));
    // Opened the first time, the game reads an empty state text: nothing to restore, nothing logged.
    for (const std::string& line : harness->log()) EXPECT_EQ(line.find("XML error"), std::string::npos) << line;
    EXPECT_FALSE(game->LoadState(""));
    EXPECT_EQ(Saved(), GridWalkLevelText(1));
    // Moves the piece and spends its energy first, so the checks below show that loading restarts
    // the level with position {0, 0} and energy 3.
    Piece(3).position = {80, 40};
    Piece(3).brush = 1;
    EXPECT_TRUE(game->LoadState(GridWalkLevelText(3).c_str()));
    EXPECT_EQ(game->m_nLevel, 3);
    EXPECT_FALSE(Piece(1).visible);
    EXPECT_TRUE(Piece(3).visible);
    EXPECT_EQ(Piece(3).position, (engVector{0, 0}));
    EXPECT_EQ(Piece(3).brush, 3);
    EXPECT_EQ(Saved(), GridWalkLevelText(3));
    // A level past the game's three is held to them; garbage changes nothing.
    EXPECT_TRUE(game->LoadState(GridWalkLevelText(9).c_str()));
    EXPECT_EQ(game->m_nLevel, 3);
    EXPECT_FALSE(game->LoadState(nullptr));
    EXPECT_FALSE(game->LoadState("<Serialize><int_array"));
    EXPECT_EQ(game->m_nLevel, 3);
    game->Reset();
    EXPECT_EQ(game->m_nLevel, 1);
    EXPECT_TRUE(Piece(1).visible);
    EXPECT_FALSE(Piece(3).visible);
}

TEST_F(GridWalkTest, AHoveredButtonLightsAndAPressedOneStaysPressedUntilTheMoveEnds) {
    ASSERT_TRUE(Make(gw::Description()));
    // Sprite 203 is the right button. Its image is 1 at rest, 2 under the pointer and 3 while
    // pressed.
    TSpriteStates& right = *game->GetSpriteById(203);
    EXPECT_EQ(right.m_nImage, 1);
    const engVector at = gw::OnScreen(gw::kRight);
    harness->move(at.x, at.y);
    harness->frame();
    EXPECT_EQ(right.m_nImage, 2);
    harness->move(100, 700);
    harness->frame();
    EXPECT_EQ(right.m_nImage, 1);
    harness->click(at.x, at.y);
    EXPECT_EQ(game->m_nPhase, CMoveInPath_7::kMoving);
    EXPECT_EQ(right.m_nImage, 3);
    harness->move(100, 700);
    harness->frame();
    EXPECT_EQ(right.m_nImage, 3) << "a pressed button keeps its look when the pointer leaves";
}

TEST_F(GridWalkTest, APieceOfSpeedOneWalks333UnitsASecond) {
    for (float speed : {1.0f, 0.5f}) {
        SCOPED_TRACE(speed);
        TWordsDesc d = gw::Description();
        gw::PieceOf(d, 1)->Animations = {"0:0", "3:3"};  // a free cell on the right
        gw::PieceOf(d, 1)->speed = speed;
        ASSERT_TRUE(Make(d));
        Press(gw::kRight, 0);
        ASSERT_EQ(game->m_nPhase, CMoveInPath_7::kMoving);
        // Read after the click, because the frames of the click may already have moved the piece.
        const float from = Piece(1).position.x;
        harness->frames(3);
        // 333 * 3 / 60 is 16.65 units at speed 1 and 8.325 at 0.5. Both are short of the 40 units
        // of a cell, so arrival does not cut the distance.
        EXPECT_NEAR(Piece(1).position.x - from, speed * 333.0f * 3 / 60, 0.05f) << "three frames of 1/60 s";
        // At 0.5 the piece covers about 2.8 units a frame, so 23 frames are more than enough, and
        // it stops exactly on the cell.
        harness->frames(20);
        EXPECT_EQ(Piece(1).position, (engVector{40, 0}));
    }
}

TEST_F(GridWalkTest, TheDataFaultsNeitherHoldNorBreakTheGame) {
    // A piece without speed arrives at once.
    TWordsDesc still = gw::Description();
    gw::PieceOf(still, 1)->speed = 0;
    gw::PieceOf(still, 1)->Animations = {"0:0", "3:3"};
    ASSERT_TRUE(Make(still));
    Press(gw::kRight, 1);
    EXPECT_EQ(game->m_nPhase, CMoveInPath_7::kWaiting);
    EXPECT_EQ(Piece(1).position, (engVector{40, 0}));
    // A start outside the grid refuses every press.
    for (const engVector& start : {engVector{5, 0}, engVector{0, -1}, engVector{2, 0}}) {
        TWordsDesc outside = gw::Description();
        gw::PieceOf(outside, 1)->need_position2 = start;
        ASSERT_TRUE(Make(outside));
        for (const engVector& button : {gw::kUp, gw::kLeft, gw::kRight, gw::kDown}) Press(button, 2);
        EXPECT_EQ(game->m_nPhase, CMoveInPath_7::kWaiting);
        EXPECT_EQ(Piece(1).position, (engVector{0, 0})) << start.x << ", " << start.y;
    }
    // A level without its piece: nothing to walk, nothing breaks.
    TWordsDesc none = gw::Description();
    // The first entry is the piece of level 1. Piece(1) is not used after this, as there is no
    // sprite to refer to.
    none.Sprites_Desc_States.erase(none.Sprites_Desc_States.begin());
    ASSERT_TRUE(Make(none));
    Press(gw::kRight, 2);
    EXPECT_EQ(game->m_nLevel, 1);
    EXPECT_EQ(game->m_nPhase, CMoveInPath_7::kWaiting);
}

TEST_F(GridWalkTest, OnlyTheLevelsPieceIsDrawnWhereItStands) {
    ASSERT_TRUE(Make(gw::Description()));
    Press(gw::kRight);
    harness->frame();
    // Keeps only the draws of the last frame that use the texture of the piece's current image,
    // then looks for a quad of the piece's size at the field point. A frame must therefore run
    // after a position is changed.
    const auto drawnAt = [&](int level, const engVector& field) {
        Sprite* shown = Piece(level).m_vImages[TSpriteStates::kStatesList][0];
        std::vector<RecordedDraw> draws;
        for (const RecordedDraw& draw : harness->lastFrameDraws())
            if (draw.call.handle == shown->GetTexture()) draws.push_back(draw);
        const float left = gw::kOriginX + field.x, top = gw::kOriginY + field.y;
        return DrawnQuadAt(draws, left, top, left + gw::kPieceSize, top + gw::kPieceSize);
    };
    // Two distinct places, so the check for one piece cannot be met by the quad of the other.
    Piece(1).position = {200, 0};
    Piece(2).position = {0, 40};
    harness->frame();
    EXPECT_TRUE(drawnAt(2, {0, 40}));
    EXPECT_FALSE(drawnAt(1, {200, 0})) << "the hidden piece of level 1";
}

}  // namespace
