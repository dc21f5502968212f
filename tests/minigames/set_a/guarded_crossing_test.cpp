// The guarded board crossing (355) on the harness: a win after the guard turns away, a guard that
// turns onto the moved token (with and without the lose dialog), a catch of a token that did not
// move, a move onto another token's cell, the lines of the selection, the guards' turns across the
// 0 / 2 pi seam both ways, boards without guards or rows, places beyond the scene's objects, first
// headings outside the list, short heading and step lists, the skip, the empty state and the board
// as drawn (the guarded look included).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/ResourceManager.h"
#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/XDialog.h"
#include "minigames/set_a/GuardedCrossing.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

using set_fixtures::ParamGroup;
constexpr int kCrossingType = 355;
constexpr int kCrossingPastGate = 45;
// The game's rotations are in radians while the fixture gives its angles in degrees, so a heading
// of 180 there is compared with this value.
constexpr float kCrossingPi = 3.14159265f;
constexpr float kCrossingAngleTolerance = 1e-3f;

// The contract fixture's data, changed by the case.
struct CrossingData {
    // The places row by row: 4 is a cell with a token, 1 a plain cell, 3 the target, 2 a guard's
    // place without a cell and 0 an empty place. In rows of 3 this puts the token on (0, 0), the
    // target on (0, 2) and the guard on (1, 1).
    std::string plan = "4|1|3|1|2|1|1|1|1";
    float rowLength = 3;
    // Nine places less the guard's need eight cells. A case that changes the plan has to keep the
    // numbers of cells and tokens in step with it, or the last places stay bare.
    int cells = 8;
    int tokens = 1;
    bool killers = true;
    // Indexed by heading, as row|column seen from the guard: 0 is up, 1 right, 2 down, 3 left,
    // with the angles below in the same order. The guard on (1, 1) with first heading 2 thus
    // guards (2, 1), and its step of 1 turns it to heading 3 and onto (1, 0).
    std::vector<std::string> offsets = {"-1|0", "0|1", "1|0", "0|-1"};
    std::vector<std::string> angles = {"0", "90", "180", "270"};
    std::vector<std::string> firstHeadings = {"2"};
    std::vector<std::string> steps = {"1"};
    std::string dialog = "harness_modal";
    engVector routeStart{0, 0};
    // Points of the route are (row, column) with the row in x, so this one runs right along the
    // top row to the target.
    std::vector<engVector> routePoints = {{0, 1}, {0, 2}};
};

// Builds on a copy of the contract fixture and replaces its scene and behaviour. Cells, tokens and
// guard are put down in one spot above the board; the game lays them out from the plan, so for the
// tests their number counts and not their position here.
MiniGameFixture CrossingFixture(const CrossingData& data) {
    MiniGameFixture f = *FindContractFixture(kCrossingType);
    std::vector<MiniGameFixture::Placed> placed(static_cast<size_t>(data.cells), MiniGameFixture::Placed{"gc_cell", 300, 200});
    for (int i = 0; i < data.tokens; ++i) placed.push_back({"gc_token", 300, 200});
    placed.push_back({"gc_guard", 300, 200});
    placed.push_back({"gate", 280, 150});
    f.File(set_fixtures::kScenePath, MiniGameFixture::Scene(placed));
    ParamGroup add{"AddParams"}, sounds{"Sounds"}, field{"Field"}, players{"Players"}, killers{"Killers"},
        help{"KillersHelp"}, route{"Player"};
    add.Text("value2", "20").Text("value3", "100").Text("value4", data.dialog);
    sounds.Text("value", "gc_move").Text("value2", "gc_target").Text("value3", "gc_caught").Text("value5", "gc_won");
    field.Text("value", "gc_cell").Text("value2", data.plan);
    field.Vector("vec_val1", {300, 300}).Vector("vec_val2", {0, data.rowLength}).Vector("vec_val3", {50, 0});
    players.Text("value", "gc_token");
    // Without killers the two groups are still written, but with no values in them, so such a case
    // is one of bare groups and not of missing ones.
    if (data.killers) {
        killers.Text("value", "gc_guard").Text("value2", "90").Vector("vec_val1", {20, 20});
        killers.actions = data.offsets;
        killers.actions2 = data.angles;
        killers.actions3 = data.firstHeadings;
        help.actions = data.steps;
    }
    route.Vector("vec_val1", data.routeStart);
    route.points = data.routePoints;
    f.File(set_fixtures::kBehaviorPath,
           set_fixtures::GateBehavior({"gc_token", "gc_guard"}, {add, sounds, field, players, killers, help}, {route}));
    return f;
}

CMoveHexagon_3* Crossing(MiniGameHarness& harness) { return dynamic_cast<CMoveHexagon_3*>(harness.game()); }

// Null when the make fails or gives another class, so the tests assert on it before use. The
// frames let the start pass, after which the clicks count.
CMoveHexagon_3* MakeCrossing(MiniGameHarness& harness, const CrossingData& data = {}) {
    if (!harness.make(kCrossingType, CrossingFixture(data))) return nullptr;
    harness.frames(kCrossingPastGate);
    return Crossing(harness);
}

// Place (row, column) lies at (300 + 50 column, 300 + 50 row); a token covers the top left
// 24 x 24 of its 40 x 40 cell, the lower right stays bare.
void CrossingClickToken(MiniGameHarness& harness, int row, int column) {
    // Ten units inside the token's corner: for place (0, 2) the click goes to 410, 310.
    harness.click(310.0f + 50.0f * column, 310.0f + 50.0f * row);
}
void CrossingClickCell(MiniGameHarness& harness, int row, int column) {
    // This is 35 units into the 40 of the cell and past the token's 24, so a token standing there
    // is not hit: for (1, 0) the click goes to 335, 385.
    harness.click(335.0f + 50.0f * column, 335.0f + 50.0f * row);
}

int CrossingCellState(const CMoveHexagon_3& game, int row, int column) {
    const CMoveHexagon_3::Place* place = game.PlaceAt(row, column);
    // The -1 covers a place off the board and one without a cell. The states of a cell are 1 for
    // plain, 2 for in reach of the selected token and 3 for a guarded cell in its lines.
    return place && place->cell ? place->cell->GetStateIndex() : -1;
}

CWorldObject* CrossingGuard(CMoveHexagon_3& game) { return game.FindObject("gc_guard"); }

// Frames until the player's turn comes back or the game is won; false at the cap.
bool CrossingSettle(MiniGameHarness& harness, CMoveHexagon_3& game, int cap = 60) {
    // A catch that opens the dialog ends the wait too, as the turn is back while the dialog is
    // still up. True therefore does not mean that the board has been started again; the tests look
    // at the places for that.
    for (int i = 0; i < cap; ++i) {
        harness.frame();
        if (game.phase == CMoveHexagon_3::kTurn || game.phase == CMoveHexagon_3::kWon) return true;
    }
    return false;
}

// Selects the token on the first place and moves it onto the second.
void CrossingMove(MiniGameHarness& harness, int fromRow, int fromColumn, int toRow, int toColumn) {
    // The token must not be selected beforehand: a click on the selected token drops the
    // selection, and the second click would then move nothing.
    CrossingClickToken(harness, fromRow, fromColumn);
    CrossingClickCell(harness, toRow, toColumn);
}

bool CrossingModalOpen() { return GetGameWorldQueries().ModalDialogOpen(); }

class GuardedCrossingTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

TEST_F(GuardedCrossingTest, TheRightMoveWinsOnceTheGuardHasTurnedAwayAndAfterTheDelay) {
    MiniGameHarness harness;
    CMoveHexagon_3* game = MakeCrossing(harness);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->rows.size(), 3u);
    // The guard turns from down to left during the move, so its guarded cell changes from (2, 1)
    // to (1, 0). The token ends on (0, 2), which is neither of them, and that cell is the target.
    EXPECT_TRUE(game->PlaceAt(2, 1)->guarded) << "the guard faces down";
    EXPECT_NEAR(CrossingGuard(*game)->GetRotation(), kCrossingPi, kCrossingAngleTolerance);
    CrossingClickToken(harness, 0, 0);
    EXPECT_EQ(game->selected, game->FindObject("gc_token"));
    // The reach runs along row and column, right to (0, 2) and down to (2, 0). Cell (2, 2) is on
    // neither line and stays plain.
    for (auto [r, c] : {std::pair{0, 1}, {0, 2}, {1, 0}, {2, 0}}) EXPECT_EQ(CrossingCellState(*game, r, c), 2);
    EXPECT_EQ(CrossingCellState(*game, 2, 2), 1);
    CrossingClickCell(harness, 0, 2);
    // Read without a frame in between: the click itself starts the move and sets the cells back.
    EXPECT_EQ(game->phase, CMoveHexagon_3::kRunning);
    EXPECT_EQ(CrossingCellState(*game, 0, 1), 1) << "the cells are reset at the move";
    ASSERT_TRUE(CrossingSettle(harness, *game));
    EXPECT_EQ(game->phase, CMoveHexagon_3::kWon);
    EXPECT_EQ(*game->FindObject("gc_token")->GetPosition(), (engVector{400, 300}));
    EXPECT_NEAR(CrossingGuard(*game)->GetRotation(), 1.5f * kCrossingPi, kCrossingAngleTolerance);
    EXPECT_TRUE(game->PlaceAt(1, 0)->guarded);
    EXPECT_FALSE(game->PlaceAt(2, 1)->guarded);
    for (const char* sound : {"gc_target", "gc_move", "gc_won"}) EXPECT_EQ(CountSound(harness, sound), 1) << sound;
    EXPECT_EQ(CountSound(harness, "gc_caught"), 0);
    // The phase changes to won at the check, but solved follows after a delay, so the two have to
    // be tested apart.
    harness.frames(80);
    EXPECT_FALSE(game->solved) << "1.5 s have not passed";
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// The move onto (1, 0) is offered (the guard faces down), but the guard then turns left onto it.
// A button of the mini window over the token's place (0, 0) and the cell of place (0, 2).
TEST_F(GuardedCrossingTest, OverTheInterfaceATokenIsNotChosenButACellTakesTheMove) {
    // The token's usual click point 310, 310 lies on the first button, which covers 300 to 320
    // both ways, and the cell's point 435, 335 on the second, 420 to 440 by 320 to 340. The
    // interface keeps a token from being chosen but does not stop a move onto a cell.
    MiniGameFixture f = CrossingFixture({});
    for (auto [name, at] : {std::pair{"MiniGameInfo", "<pos x=\"300\" y=\"300\"/>"},
                            std::pair{"MiniGameReset", "<pos x=\"420\" y=\"320\"/>"}})
        f.screenControls += std::string("<ctrl><type>BackGround</type><name>") + name + "</name>" + at +
                            "<size x=\"20\" y=\"20\"/></ctrl>";
    // MakeCrossing is not used here, since the buttons have to be in the fixture before the game
    // is made.
    MiniGameHarness harness;
    ASSERT_TRUE(harness.make(kCrossingType, f));
    harness.frames(kCrossingPastGate);
    CMoveHexagon_3* game = Crossing(harness);
    ASSERT_NE(game, nullptr);
    CrossingClickToken(harness, 0, 0);
    EXPECT_EQ(game->selected, nullptr) << "the token lies under the interface";
    // 322 is past the button's edge at 320 and still on the token, which ends at 324.
    harness.click(322, 322);  // the token's right part, clear of the button
    ASSERT_EQ(game->selected, game->FindObject("gc_token"));
    CrossingClickCell(harness, 0, 2);
    EXPECT_EQ(game->phase, CMoveHexagon_3::kRunning) << "the cell under the interface takes the move";
    ASSERT_TRUE(CrossingSettle(harness, *game));
    EXPECT_EQ(*game->FindObject("gc_token")->GetPosition(), (engVector{400, 300}));
}

TEST_F(GuardedCrossingTest, AGuardThatTurnsOntoTheMovedTokenCatchesIt) {
    // Heading 2 plus a step of 1 gives 3, so the guard ends up facing (1, 0), where the token has
    // just arrived. With a dialog the board stays as it was until the close; with an empty name it
    // is set up again before the turn comes back.
    for (const std::string& dialog : {std::string("harness_modal"), std::string()}) {
        SCOPED_TRACE(dialog);
        MiniGameHarness harness;
        CrossingData data;
        data.dialog = dialog;
        CMoveHexagon_3* game = MakeCrossing(harness, data);
        ASSERT_NE(game, nullptr);
        CrossingMove(harness, 0, 0, 1, 0);
        ASSERT_TRUE(CrossingSettle(harness, *game));
        EXPECT_EQ(CountSound(harness, "gc_caught"), 1);
        EXPECT_EQ(CountSound(harness, "gc_won"), 0);
        EXPECT_EQ(game->selected, nullptr);
        if (!dialog.empty()) {
            EXPECT_TRUE(CrossingModalOpen());
            EXPECT_NE(game->PlaceAt(1, 0)->token, nullptr) << "the board waits for the dialog";
            auto* shown = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
            ASSERT_NE(shown, nullptr);
            shown->Close(1);
            harness.frames(3);
        } else {
            EXPECT_FALSE(CrossingModalOpen());
        }
        EXPECT_EQ(game->phase, CMoveHexagon_3::kTurn);
        EXPECT_NE(game->PlaceAt(0, 0)->token, nullptr) << "started again";
        EXPECT_EQ(*game->FindObject("gc_token")->GetPosition(), (engVector{300, 300}));
        // The guard's heading is set back along with the token: it looks down at (2, 1) again.
        EXPECT_TRUE(game->PlaceAt(2, 1)->guarded);
        EXPECT_FALSE(game->solved);
    }
}

TEST_F(GuardedCrossingTest, ATokenThatDidNotMoveIsCaughtToo) {
    MiniGameHarness harness;
    CrossingData data;
    // Tokens stand on (0, 0) and (1, 0). The first leaves for (0, 1), which is not guarded, while
    // the guard turns left onto the second; one caught token is enough to lose.
    data.plan = "4|1|3|4|2|1|1|1|1";
    data.tokens = 2;
    data.dialog = "";
    CMoveHexagon_3* game = MakeCrossing(harness, data);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->tokens.size(), 2u);
    CrossingMove(harness, 0, 0, 0, 1);
    ASSERT_TRUE(CrossingSettle(harness, *game));
    EXPECT_EQ(CountSound(harness, "gc_caught"), 1) << "the guard turned onto (1, 0)";
    EXPECT_EQ(game->PlaceAt(0, 0)->token, game->tokens[0]) << "started again";
}

TEST_F(GuardedCrossingTest, AMovedTokenTakesTheRecordOfTheTokenStandingThere) {
    MiniGameHarness harness;
    CrossingData data;
    data.plan = "4|4|3|1|2|1|1|1|1";
    data.tokens = 2;
    // An offset of nine rows and nine columns leaves the 3 x 3 board, so nothing is guarded and no
    // catch can get in the way.
    data.offsets = {"9|9", "9|9", "9|9", "9|9"};
    CMoveHexagon_3* game = MakeCrossing(harness, data);
    ASSERT_NE(game, nullptr);
    CWorldObject* mover = game->tokens[0];
    CWorldObject* other = game->tokens[1];
    CrossingMove(harness, 0, 0, 0, 1);
    ASSERT_TRUE(CrossingSettle(harness, *game));
    // A place records one token. The mover replaces the other one there, which then has no place
    // at all although its position is unchanged, so PlaceOfToken gives null for it.
    EXPECT_EQ(game->PlaceAt(0, 1)->token, mover);
    EXPECT_EQ(game->PlaceAt(0, 0)->token, nullptr);
    EXPECT_EQ(game->PlaceOfToken(other), nullptr);
    EXPECT_EQ(*other->GetPosition(), (engVector{350, 300})) << "the other token stays where it is";
    EXPECT_EQ(game->phase, CMoveHexagon_3::kTurn) << "a token on a plain cell: no win";
    // The token off the board no longer counts: the mover on the target wins.
    game->selected = mover;  // the two tokens overlap: select the mover itself
    CrossingClickCell(harness, 0, 2);
    ASSERT_TRUE(CrossingSettle(harness, *game));
    EXPECT_EQ(game->phase, CMoveHexagon_3::kWon);
}

// Five columns, three rows: tokens on (0, 0) and (1, 2); (1, 1) is an empty place.
TEST_F(GuardedCrossingTest, TheLinesStopAtEmptyPlacesAndGuardedCellsAndTheSelectionToggles) {
    // The 15 places need 14 cells, as the empty one gets none. The plan has no target and the case
    // no guards, so the clicks can be tried without a win or a catch ending the round.
    MiniGameHarness harness;
    CrossingData data;
    data.plan = "4|1|1|1|1|1|0|4|1|1|1|1|1|1|1";
    data.rowLength = 5;
    data.cells = 14;
    data.tokens = 2;
    data.killers = false;
    CMoveHexagon_3* game = MakeCrossing(harness, data);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->rows.size(), 3u);
    // A cell clicked while no token is selected takes no move.
    CrossingClickCell(harness, 0, 1);
    EXPECT_EQ(game->phase, CMoveHexagon_3::kTurn);
    EXPECT_EQ(game->PlaceAt(0, 0)->token, game->tokens[0]);
    CrossingClickToken(harness, 1, 2);
    ASSERT_EQ(game->selected, game->tokens[1]);
    EXPECT_EQ(CrossingCellState(*game, 1, 0), 1) << "the line left ends at the empty place";
    for (auto [r, c] : {std::pair{1, 3}, {1, 4}, {0, 2}, {2, 2}}) EXPECT_EQ(CrossingCellState(*game, r, c), 2);
    // Another token takes the selection and its own lines.
    CrossingClickToken(harness, 0, 0);
    EXPECT_EQ(game->selected, game->tokens[0]);
    EXPECT_EQ(CrossingCellState(*game, 1, 3), 1);
    EXPECT_EQ(CrossingCellState(*game, 0, 2), 2) << "two cells away: still in reach";
    EXPECT_EQ(CrossingCellState(*game, 0, 3), 1) << "three cells away: out of reach";
    // The selected token once more: no selection, every cell plain.
    CrossingClickToken(harness, 0, 0);
    EXPECT_EQ(game->selected, nullptr);
    EXPECT_EQ(CrossingCellState(*game, 0, 2), 1);
    // Guarded cells show state 3 and end their lines; such a cell takes no move.
    game->PlaceAt(1, 3)->guarded = true;
    game->PlaceAt(2, 2)->guarded = true;
    CrossingClickToken(harness, 1, 2);
    EXPECT_EQ(CrossingCellState(*game, 1, 3), 3);
    EXPECT_EQ(CrossingCellState(*game, 1, 4), 1);
    EXPECT_EQ(CrossingCellState(*game, 2, 2), 3);
    // State 3 puts the cell in the lines without offering it, so the token has to stay on (1, 2).
    CrossingClickCell(harness, 1, 3);
    EXPECT_EQ(game->phase, CMoveHexagon_3::kTurn);
    EXPECT_EQ(game->PlaceAt(1, 2)->token, game->tokens[1]);
}

// The guarded offsets point off the board, so only the angles matter; the token steps to (0, 1).
TEST_F(GuardedCrossingTest, TheGuardsCrossTheSeamInTheDirectionOfTheirStep) {
    struct Case {
        const char* heading;
        const char* step;
        float midLow, midHigh;  // the rotation part-way through the turn lies strictly between
        float after;            // the rotation once the check has run
    };
    const float half = 0.5f * kCrossingPi, full = 2.0f * kCrossingPi;
    // From 270 degrees a step of 1 turns up through 2 pi and ends as 0. From 0 a step of -1 comes
    // down from 2 pi to 270. From 90 a step of -1 comes down to the seam and ends as 2 pi, not 0.
    // The value kept at the seam is thus the one from which the next turn the same way can go on:
    // up from 0 or down from 2 pi.
    for (const Case& c : {Case{"3", "1", 3 * half, full, 0.0f}, Case{"0", "-1", 3 * half, full, 3 * half},
                          Case{"1", "-1", 0.0f, half, full}}) {
        SCOPED_TRACE(std::string(c.heading) + " " + c.step);
        MiniGameHarness harness;
        CrossingData data;
        data.offsets = {"9|9", "9|9", "9|9", "9|9"};
        data.firstHeadings = {c.heading};
        data.steps = {c.step};
        CMoveHexagon_3* game = MakeCrossing(harness, data);
        ASSERT_NE(game, nullptr);
        CrossingMove(harness, 0, 0, 0, 1);
        // The turn does not begin with the click, so the loop waits for the guard's first tween,
        // for 20 frames at most. Three frames later the rotation is between its two ends; a turn
        // the long way round would lie outside the bounds.
        for (int i = 0; i < 20 && !CrossingGuard(*game)->GetFirstTween(); ++i) harness.frame();
        harness.frames(3);
        const float mid = CrossingGuard(*game)->GetRotation();
        EXPECT_GT(mid, c.midLow);
        EXPECT_LT(mid, c.midHigh);
        ASSERT_TRUE(CrossingSettle(harness, *game));
        EXPECT_NEAR(CrossingGuard(*game)->GetRotation(), c.after, kCrossingAngleTolerance);
    }
}

TEST_F(GuardedCrossingTest, ABoardWithoutGuardsOrHeadingsChecksAtOnceAfterAMove) {
    for (bool guards : {false, true}) {
        SCOPED_TRACE(guards);
        MiniGameHarness harness;
        CrossingData data;
        // One row with token and target side by side and no guard's place. The second round fills
        // in the guard groups but leaves both heading lists empty.
        data.plan = "4|3";
        data.rowLength = 2;
        data.killers = guards;
        data.offsets = data.angles = {};
        CMoveHexagon_3* game = MakeCrossing(harness, data);
        ASSERT_NE(game, nullptr);
        CrossingMove(harness, 0, 0, 0, 1);
        // The cap is 10 frames instead of the usual 60: with no guard to wait for, the check has
        // to follow the token's move directly.
        ASSERT_TRUE(CrossingSettle(harness, *game, 10));
        EXPECT_EQ(game->phase, CMoveHexagon_3::kWon);
        EXPECT_GE(FramesUntilClosed(harness), 0);
    }
}

TEST_F(GuardedCrossingTest, ARowLengthBelowOneOrNotWholeLaysOutNoBoard) {
    struct Case {
        float rowLength;
        size_t rows;
        bool logged;
    };
    // Below 1 no board is laid and a line is logged. A length of 2.5 gives no board either, but
    // without the line. A length of 1 works and makes nine rows of the nine places.
    for (const Case& c : {Case{0.0f, 0, true}, Case{0.99f, 0, true}, Case{2.5f, 0, false}, Case{1.0f, 9, false}}) {
        SCOPED_TRACE(c.rowLength);
        MiniGameHarness harness;
        CrossingData data;
        data.rowLength = c.rowLength;
        CMoveHexagon_3* game = MakeCrossing(harness, data);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->rows.size(), c.rows);
        int lines = 0;
        // The comparison with npos gives a bool, so a line that has the text adds 1 and another
        // adds 0.
        for (const std::string& line : harness.log()) lines += line.find("row length") != std::string::npos;
        EXPECT_EQ(lines, c.logged ? 1 : 0);
        // Where no board was laid this click meets no token, and no move can win. The skip has to
        // bring the game to its end in the four cases alike.
        CrossingClickToken(harness, 0, 0);
        ASSERT_GE(harness.skip(), 0);
        EXPECT_GE(FramesUntilClosed(harness), 0);
    }
}

// The plan asks for one more cell, token or guard than the scene holds: that place stays bare.
TEST_F(GuardedCrossingTest, APlaceBeyondTheObjectsOfItsKindStaysBare) {
    struct Case {
        const char* what;
        std::string plan;
        int cells;
        int tokens;
        std::vector<std::string> firstHeadings;
        int row, column;
        bool cell, token, guard;
    };
    // Objects are given out in plan order, so a shortage shows at the last place that asks for the
    // kind. Seven cells run out at (2, 2). A single token goes to (0, 0), and (1, 0) keeps its
    // cell without one. A single guard goes to (1, 1); (1, 2) is a guard's place too, so it has no
    // cell either.
    const Case cases[] = {
        {"seven cells for eight", "4|1|3|1|2|1|1|1|1", 7, 1, {"2"}, 2, 2, false, false, false},
        {"one token for two", "4|1|3|4|2|1|1|1|1", 8, 1, {"2"}, 1, 0, true, false, false},
        {"one guard for two", "4|1|3|1|2|2|1|1|1", 8, 1, {"2", "2"}, 1, 2, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGameHarness harness;
        CrossingData data;
        data.plan = c.plan;
        data.cells = c.cells;
        data.tokens = c.tokens;
        data.firstHeadings = c.firstHeadings;
        CMoveHexagon_3* game = MakeCrossing(harness, data);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->rows.size(), 3u);
        const CMoveHexagon_3::Place* place = game->PlaceAt(c.row, c.column);
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->cell != nullptr, c.cell);
        EXPECT_EQ(place->token != nullptr, c.token);
        EXPECT_EQ(place->guard != nullptr, c.guard);
        EXPECT_NE(game->PlaceAt(1, 1)->guard, nullptr) << "the first guard place has the guard";
        EXPECT_NE(game->PlaceAt(0, 0)->token, nullptr);
    }
}

// A first heading outside the heading list neither aims the guard nor guards a cell.
TEST_F(GuardedCrossingTest, AFirstHeadingOutsideTheListAimsNothing) {
    // These lie just outside the list at its two ends, as the headings run from 0 to 3. The
    // rotation is compared exactly with 0 further down because nothing has turned the guard.
    for (const char* heading : {"-1", "4"}) {
        SCOPED_TRACE(heading);
        MiniGameHarness harness;
        CrossingData data;
        data.firstHeadings = {heading};
        CMoveHexagon_3* game = MakeCrossing(harness, data);
        ASSERT_NE(game, nullptr);
        ASSERT_EQ(game->rows.size(), 3u);
        EXPECT_EQ(CrossingGuard(*game)->GetRotation(), 0.0f);
        for (const auto& row : game->rows)
            for (const auto& place : row) EXPECT_FALSE(place->guarded);
    }
}

// A heading entry of one number gives no offset, so the offsets after it move up by one; the angle
// list is one short and there is no turn step.
TEST_F(GuardedCrossingTest, ShortHeadingListsAndAMissingStepKeepTheGuardTurning) {
    MiniGameHarness harness;
    CrossingData data;
    // Five entries give four offsets, as "7" is dropped: index 1 is (0, 1), 2 is (1, 0) and 3 is
    // (0, -1). The angles are filled up with 0 to five, the number of entries, so heading 4 exists
    // with an angle but without an offset.
    data.offsets = {"-1|0", "7", "0|1", "1|0", "0|-1"};
    data.angles = {"0", "45", "90", "180"};
    data.firstHeadings = {"3"};
    data.steps = {};
    data.dialog = "";
    CMoveHexagon_3* game = MakeCrossing(harness, data);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->headingAngles.size(), 5u);
    EXPECT_EQ(game->headingAngles[4], 0.0f);
    ASSERT_EQ(game->guardedOffsets.size(), 4u);
    // With no step in the list the guard gets 1 and not 0, so the move below turns it from heading
    // 3 to 4.
    EXPECT_EQ(game->PlaceAt(1, 1)->step, 1);
    // Heading 3 points at offset 3, (0, -1): (1, 0) is guarded from the start.
    EXPECT_TRUE(game->PlaceAt(1, 0)->guarded);
    CrossingMove(harness, 0, 0, 0, 2);
    ASSERT_TRUE(CrossingSettle(harness, *game));
    // Heading 4 has an angle of 0 (a full turn onward) and no offset: nothing is guarded.
    EXPECT_EQ(game->phase, CMoveHexagon_3::kWon);
    EXPECT_NEAR(CrossingGuard(*game)->GetRotation(), 0.0f, kCrossingAngleTolerance);
    for (const auto& row : game->rows)
        for (const auto& place : row) EXPECT_FALSE(place->guarded);
}

TEST_F(GuardedCrossingTest, TheSkipWalksTheRouteSpinsTheGuardAndWins) {
    struct Case {
        // A route that starts on a place without a token, such as (2, 2), moves nothing: the skip
        // still wins, with the token left at 300, 300.
        engVector start;
        std::vector<engVector> points;
    };
    // The third route also names the guard's place (no cell) and a place off the board: both are passed over.
    for (const Case& route : {Case{{0, 0}, {{0, 1}, {0, 2}}}, Case{{2, 2}, {{0, 1}, {0, 2}}},
                              Case{{0, 0}, {{0, 1}, {1, 1}, {9, 9}, {0, 2}}}}) {
        const engVector start = route.start;
        SCOPED_TRACE(std::to_string(start.x) + " " + std::to_string(route.points.size()));
        MiniGameHarness harness;
        CrossingData data;
        data.routeStart = start;
        data.routePoints = route.points;
        CMoveHexagon_3* game = MakeCrossing(harness, data);
        ASSERT_NE(game, nullptr);
        // A move towards (1, 0) is under way when the skip comes, one that would end in a catch.
        // The skip has to drop it and put the token back before the route begins.
        CrossingMove(harness, 0, 0, 1, 0);
        harness.frames(2);
        game->Skip();
        EXPECT_EQ(game->phase, CMoveHexagon_3::kSkipRun);
        EXPECT_EQ(*game->FindObject("gc_token")->GetPosition(), (engVector{300, 300})) << "the board starts again";
        harness.frames(2);
        // The guard starts at pi, facing down, so a greater value after two frames shows it
        // turning. x is the row of the route's start, which is 0 for the two routes that begin on
        // the token.
        if (start.x == 0) EXPECT_GT(CrossingGuard(*game)->GetRotation(), kCrossingPi) << "the guard spins on";
        harness.frames(6);
        EXPECT_EQ(game->phase, CMoveHexagon_3::kWon);
        const engVector expected = start.x == 0 ? engVector{400, 300} : engVector{300, 300};
        EXPECT_EQ(*game->FindObject("gc_token")->GetPosition(), expected);
        EXPECT_EQ(CountSound(harness, "gc_won"), 1);
        EXPECT_GE(FramesUntilClosed(harness), 0);
    }
}

TEST_F(GuardedCrossingTest, TheFlowsSkipEndsTheGame) {
    MiniGameHarness harness;
    ASSERT_NE(MakeCrossing(harness), nullptr);
    // This skip goes through the harness, whereas the test above calls Skip on the game itself.
    ASSERT_GE(harness.skip(), 0);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(GuardedCrossingTest, SaveRestoreSaveGivesTheEmptyStateAndTheStart) {
    MiniGameHarness harness;
    CMoveHexagon_3* game = MakeCrossing(harness);
    ASSERT_NE(game, nullptr);
    // Moves the token and turns the guard to the left, so both differ from the start that the
    // restore has to bring back.
    CrossingMove(harness, 0, 0, 0, 1);
    ASSERT_TRUE(CrossingSettle(harness, *game));
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(RawStateText(saved.texts[2]), kEmptyPointsText);
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(kCrossingPastGate);
    // Fetched again after the restore, so the checks below read the game the harness holds now.
    CMoveHexagon_3* again = Crossing(harness);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->PlaceAt(0, 0)->token, nullptr);
    EXPECT_NEAR(CrossingGuard(*again)->GetRotation(), kCrossingPi, kCrossingAngleTolerance);
    EXPECT_EQ(RawStateText(harness.save().texts[2]), kEmptyPointsText);
}

TEST_F(GuardedCrossingTest, TheSelectionsLinesAreDrawnInTheirState) {
    MiniGameHarness harness;
    CMoveHexagon_3* game = MakeCrossing(harness);
    ASSERT_NE(game, nullptr);
    CrossingClickToken(harness, 0, 0);
    harness.frame();
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    ASSERT_NE(resources, nullptr);
    // The eight cells split in half: (0, 1), (0, 2), (1, 0) and (2, 0) are in reach, while (0, 0),
    // (1, 2), (2, 1) and (2, 2) are plain. Cell (2, 1) is guarded at this moment and is still
    // drawn plain, because it lies outside the lines of the selection.
    EXPECT_EQ(SpriteQuadExtents(harness, resources->GetSprite("spt_gc_reach")).size(), 4u);
    EXPECT_EQ(SpriteQuadExtents(harness, resources->GetSprite("spt_gc_cell")).size(), 4u);
    // Column 2 and row 1 give the corner 300 + 100 and 300 + 50, and a cell is 40 wide.
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 400, 350, 440, 390)) << "cell (1, 2)";
}

// The guard faces left at the start, onto (1, 0): the line down ends there in the guarded look.
TEST_F(GuardedCrossingTest, AGuardedCellInTheLinesIsDrawnInTheGuardedLook) {
    MiniGameHarness harness;
    CrossingData data;
    data.firstHeadings = {"3"};
    CMoveHexagon_3* game = MakeCrossing(harness, data);
    ASSERT_NE(game, nullptr);
    CrossingClickToken(harness, 0, 0);
    harness.frame();
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    ASSERT_NE(resources, nullptr);
    const auto guarded = SpriteQuadExtents(harness, resources->GetSprite("spt_gc_guarded"));
    // Of the two lines from (0, 0) the one down ends at its first cell, while the one to the right
    // keeps both of its cells in reach.
    ASSERT_EQ(guarded.size(), 1u);
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 300, 350, 340, 390)) << "cell (1, 0)";
    EXPECT_EQ(SpriteQuadExtents(harness, resources->GetSprite("spt_gc_reach")).size(), 2u) << "(0, 1) and (0, 2)";
    EXPECT_EQ(CrossingCellState(*game, 2, 0), 1) << "the line ends at the guarded cell";
}

}  // namespace
