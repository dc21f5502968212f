// The grid chase (529) on the harness: two stages won by clicks, a catch with its lose movie and
// dialog, the walls read from their entries, the offered cells, the chasers' straight steps,
// detours, slow cells and shared cells, the exit tested before the chasers, the skip over both
// stages with its mended ends, a row length of 0, a stage change without objects, and the board
// drawn on the recording device.
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/ResourceManager.h"
#include "flow/GameControlCenter.h"
#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/XDialog.h"
#include "minigames/set_a/GridChase.h"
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
constexpr int kGridChaseType = 529;
constexpr int kGridChasePastGate = 43;

// One stage of the board, its cells numbered row by row from 0, so in rows of 3 cell 5 is row 1,
// column 2. The defaults are the first stage: the player goes 0, 1, 2 and the chaser starts on 6
// behind the wall to 7. Other stages are written as positional lists that end with passes, so a
// new field belongs after it and needs a default, or the values in those lists shift.
struct GridChaseStageData {
    int start = 0, exit = 2, chaser = 6;
    std::vector<std::string> walls = {"6|7"};
    std::vector<std::string> skip = {"1", "2"};
    std::vector<std::string> blocked, slow;
    // Kept as text so that a case can hand over an empty entry, which leaves the chasers without a
    // step; "1" gives them one step after a player's move.
    std::string passes = "1";
    int secondChaser = -1;  // the start cell of "chaser2" when it plays too
};

struct GridChaseData {
    std::vector<GridChaseStageData> stages = {GridChaseStageData{},
                                              GridChaseStageData{6, 8, 2, {"2|5"}, {"7", "8"}, {}, {}, "1"}};
    std::string dialog = "harness_modal";
    std::string movie = "chase_lose";
    // Must hold a number, since the stage is built with std::stof, which throws on empty text.
    std::string rowLength = "3";
    std::vector<std::string> stageObjects = {"curtain"};
    engVector origin{340, 240};  // the top left corner of cell 0 ("Field" "vec_val2")
};

// Builds the XML element of one stage. GateBehavior delivers it with Behavior as its tag; the
// chasers are then put in as a params2 list before the closing tag, and both tags are renamed to
// element so that several stages can stand in one file.
std::string GridChaseTestStage(const std::string& element, const GridChaseData& data, const GridChaseStageData& s) {
    ParamGroup add{"AddParams"}, sounds{"Sounds"}, field{"Field"}, skip{"SkipParam"}, player{"Player"}, chaser;
    add.Text("value", "100").Text("value2", "100").Text("value3", data.dialog).Text("value4", std::to_string(s.exit));
    add.Text("value5", std::to_string(data.stages.size())).Text("value6", s.passes).Text("value7", data.movie);
    add.Vector("vec_val4", {262, 134});
    add.actions = data.stageObjects;
    add.points = {{262, 600}};
    sounds.Text("value", "chase_step").Text("value2", "chase_chasers");
    field.Text("value", "cell").Vector("vec_val1", {0, std::stof(data.rowLength)}).Vector("vec_val2", data.origin);
    field.Vector("vec_val3", {100, 100}).Text("value5", "2");
    field.actions = s.blocked;
    field.actions2 = s.slow;
    field.actions3 = s.walls;
    skip.Text("value6", "50");
    skip.actions = s.skip;
    player.Text("value", "chase_player").Vector("vec_val1", {static_cast<float>(s.start), 0});
    chaser.Text("value", "chaser").Vector("vec_val1", {static_cast<float>(s.chaser), 0});
    std::vector<std::string> objects = {"chase_player", "chaser", "curtain"};
    std::string chasers = chaser.Xml();
    // The second chaser has to follow the first in the list: when both start on one cell, the cell
    // goes to the later one, and a test relies on that order.
    if (s.secondChaser >= 0) {
        ParamGroup second;
        second.Text("value", "chaser2").Vector("vec_val1", {static_cast<float>(s.secondChaser), 0});
        objects.push_back("chaser2");
        chasers += second.Xml();
    }
    std::string xml = set_fixtures::GateBehavior(objects, {add, sounds, field, skip, player});
    const std::string list =
        "<params2 size=\"" + std::to_string(s.secondChaser >= 0 ? 2 : 1) + "\">" + chasers + "</params2>";
    // The closing tag is 11 characters long and the opening tag below is 10, so the text must
    // begin with a bare opening tag without attributes. rfind takes the last closing tag; if there
    // were none, replace would throw std::out_of_range.
    xml.replace(xml.rfind("</Behavior>"), 11, list + "</" + element + ">");
    xml.replace(0, 10, "<" + element + ">");
    return xml;
}

// The contract fixture with its stages given anew.
MiniGameFixture GridChaseFixtureWith(const GridChaseData& data) {
    // Works on a copy, so the contract fixture stays as it is for the next test. Without a second
    // chaser just the behaviour file is replaced and the scene is kept.
    MiniGameFixture f = *FindContractFixture(kGridChaseType);
    const char* elements[] = {"Behavior", "Behavior2", "Behavior3", "Behavior4"};
    std::string file;
    // There are four element names, so a case has to keep to four stages; the count written into
    // the elements comes from data.stages and has to match them.
    for (size_t i = 0; i < data.stages.size() && i < 4; ++i) file += GridChaseTestStage(elements[i], data, data.stages[i]);
    f.File(set_fixtures::kBehaviorPath, file);
    bool second = false;
    for (const GridChaseStageData& stage : data.stages) second = second || stage.secondChaser >= 0;
    if (!second) return f;
    // A second chaser beside the board, the scene laid out as the contract fixture's.
    std::string states;
    for (int i = 0; i < 5; ++i) states += MiniGameFixture::State("spt_chaser", "Wait");
    f.Object("chaser2", states, 1200, "<decorate>1</decorate>");
    std::vector<MiniGameFixture::Placed> placed;
    // Cell k lies in column k % 3 and row k / 3, so cell 5 is placed at 540, 340. These are the
    // default origin and a row of three, whatever data says.
    for (int k = 0; k < 9; ++k) placed.push_back({"cell", 340.0f + 100.0f * (k % 3), 240.0f + 100.0f * (k / 3)});
    placed.push_back({"chase_player", 340, 240});
    placed.push_back({"chaser", 340, 440});
    placed.push_back({"curtain", 262, 600});
    placed.push_back({"chaser2", 700, 100});
    set_fixtures::AddGate(f, placed);
    f.File(set_fixtures::kScenePath, MiniGameFixture::Scene(placed));
    return f;
}

// Null when the harness has no game or one of another class. Some tests also compare the result
// with the pointer they started with, to see that the same game still runs before they read from
// it.
CMatrLaby* Chase(MiniGameHarness& harness) { return dynamic_cast<CMatrLaby*>(harness.game()); }
// The middle of a cell on the default board: index 5 gives 340 + 200 + 50 = 590 and 240 + 100 + 50
// = 390. It does not follow a changed origin, so the test that moves the board gives its clicks as
// plain numbers.
engVector CellCentre(int index) { return {340.0f + 100.0f * (index % 3) + 50.0f, 240.0f + 100.0f * (index / 3) + 50.0f}; }
// Searches the occupants of the cells, not the positions on the screen. A figure can therefore
// stand on a cell to the eye and still give -1, as the first of two chasers sharing a start cell
// does.
int CellOf(CMatrLaby& game, const CWorldObject* figure) {
    for (const auto& row : game.rows)
        for (const auto& cell : row)
            if (cell->occupant == figure) return cell->index;
    return -1;
}
bool LoseDialogShown() { return GetGameWorldQueries().ModalDialogOpen(); }

// Runs frames until the player's turn comes back (or the cap); false at the cap.
bool UntilTurn(MiniGameHarness& harness, CMatrLaby& game, int cap = 120) {
    // A frame runs before the phase is read, so this takes at least one frame even when a click
    // moved nobody and the turn stayed with the player.
    for (int i = 0; i < cap; ++i) {
        harness.frame();
        if (game.phase == CMatrLaby::kTurn) return true;
    }
    return false;
}

// The result of UntilTurn is dropped, so a refused click and a finished move look alike from here;
// callers check the cells afterwards. It does not suit the move that wins the last stage: no turn
// follows, and the loop would go on reading a game that is about to close.
void StepTo(MiniGameHarness& harness, CMatrLaby& game, int cell) {
    const engVector at = CellCentre(cell);
    harness.click(at.x, at.y);
    UntilTurn(harness, game);
}

class GridChaseTest : public ::testing::Test {
protected:
    // GoogleTest runs this before each test of the fixture, so the three registrations are
    // repeated within one process.
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
    // Makes the fixture, lets the start pass and returns the running game. Null means that the
    // make failed or another class came out, so callers assert on it first. The pointer is
    // borrowed from the harness and must not be used once the game has closed.
    CMatrLaby* Start(MiniGameHarness& harness, const GridChaseData& data = {}) {
        if (!harness.make(kGridChaseType, GridChaseFixtureWith(data))) return nullptr;
        harness.frames(kGridChasePastGate);
        return Chase(harness);
    }
};

// With the player on 1 the chaser on 6 wants to go right to 7, meets the wall and goes up to 3
// instead. Cell 2 is the exit and brings the second stage, where the player goes 6, 7, 8 and the
// chaser starts on 2.
TEST_F(GridChaseTest, TwoStagesAreWonByClicksAndTheChaserFollows) {
    MiniGameHarness harness;
    CMatrLaby* game = Start(harness);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(CellOf(*game, game->player), 0);
    StepTo(harness, *game, 1);
    EXPECT_EQ(CellOf(*game, game->player), 1);
    EXPECT_EQ(CellOf(*game, game->FindObject("chaser")), 3) << "walled off to the right, it came up";
    EXPECT_EQ(game->player->GetStateIndex(), CMatrLaby::kFacingRight);
    EXPECT_EQ(CountSound(harness, "chase_step"), 1);
    EXPECT_EQ(CountSound(harness, "chase_chasers"), 1);
    StepTo(harness, *game, 2);
    EXPECT_EQ(game->stage, 1);
    ASSERT_EQ(CellOf(*game, game->player), 6) << "the second stage's start";
    EXPECT_EQ(*game->FindObject("curtain")->GetPosition(), (engVector{262, 600})) << "set back by the new stage";
    harness.frames(kGridChasePastGate);
    StepTo(harness, *game, 7);
    // From 2 the chaser goes left towards column 1, where the player now stands on 7. The second
    // stage's wall lies between 2 and 5 and is not in its way.
    EXPECT_EQ(CellOf(*game, game->FindObject("chaser")), 1);
    // A bare click, as no turn comes back after the last exit; the harness counts the frames until
    // the game has closed.
    harness.click(CellCentre(8).x, CellCentre(8).y);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// A free cell under the interface (here the right-hand menu, 900 to 1010 by 120 to 280) takes the
// click like any other: the turn asks only for a free cell.
TEST_F(GridChaseTest, AFreeCellUnderTheInterfaceTakesTheClick) {
    MiniGameHarness harness;
    GridChaseData data;
    data.origin = {740, 120};  // the exit, cell 2, lies at 940 to 1040 by 120 to 220
    CMatrLaby* game = Start(harness, data);
    ASSERT_NE(game, nullptr);
    // The middle of cell 1, which spans 840 to 940 by 120 to 220. The point is left of the menu,
    // so this step is an ordinary one.
    harness.click(890, 170);
    ASSERT_TRUE(UntilTurn(harness, *game));
    ASSERT_EQ(CellOf(*game, game->player), 1);
    // Makes sure that the point really counts as interface; without this the test would pass just
    // as well with the menu somewhere else.
    ASSERT_TRUE(game->IsPointOverInterface({990, 170}, false));
    harness.click(990, 170);
    harness.frames(20);
    EXPECT_EQ(game->stage, 1) << "the exit reached";
}

TEST_F(GridChaseTest, AClickOnAFreeCellAnywhereTakesThePlayerThere) {
    MiniGameHarness harness;
    CMatrLaby* game = Start(harness);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(CellOf(*game, game->player), 0);
    // Plain means not offered by the highlight. The click is taken all the same, so the offer is a
    // hint to the player and not the rule for a move.
    ASSERT_EQ(game->CellAt(8)->object->GetStateIndex(), CMatrLaby::kCellPlain);
    // Cell 8 is no neighbour of cell 0, but free, open and not walled off from it.
    StepTo(harness, *game, 8);
    EXPECT_EQ(CellOf(*game, game->player), 8);
    EXPECT_EQ(CountSound(harness, "chase_step"), 1);
    // An occupied cell still takes nobody: the chaser's.
    const int chaserCell = CellOf(*game, game->FindObject("chaser"));
    ASSERT_GE(chaserCell, 0);
    // The refused click leaves the phase at the player's turn, so StepTo is back after one frame.
    StepTo(harness, *game, chaserCell);
    EXPECT_EQ(CellOf(*game, game->player), 8);
}

TEST_F(GridChaseTest, TwoChasersStartingOnOneCellLeaveItToTheOneListedLast) {
    MiniGameHarness harness;
    GridChaseData data;
    // The first chaser starts on 6 too. A cell holds one occupant, so entering the second chaser
    // replaces the record of the first.
    data.stages[0].secondChaser = 6;
    CMatrLaby* game = Start(harness, data);
    ASSERT_NE(game, nullptr);
    CWorldObject* first = game->FindObject("chaser");
    CWorldObject* second = game->FindObject("chaser2");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(CellOf(*game, second), 6);
    EXPECT_EQ(CellOf(*game, first), -1);
    // Both stand on the cell; the one listed last is the one that chases.
    EXPECT_EQ(*second->GetPosition(), *game->CellAt(6)->object->GetPosition());
    EXPECT_EQ(*first->GetPosition(), *game->CellAt(6)->object->GetPosition());
    StepTo(harness, *game, 1);
    EXPECT_EQ(CellOf(*game, second), 3) << "walled off to the right, it came up";
    EXPECT_EQ(*first->GetPosition(), *game->CellAt(6)->object->GetPosition()) << "on no cell, it stays";
}

TEST_F(GridChaseTest, ACatchPlaysTheLoseMovieThenTheDialogWhoseCloseGoesBackToTheFirstStage) {
    MiniGameHarness harness;
    CMatrLaby* game = Start(harness);
    ASSERT_NE(game, nullptr);
    // On 3 the player is right above the chaser on 6, whose step up ends on the same cell. StepTo
    // would run on through the phases that are looked at one by one here.
    harness.click(CellCentre(3).x, CellCentre(3).y);
    int frames = 0;
    while (game->phase != CMatrLaby::kLoseMovie && frames++ < 60) harness.frame();
    ASSERT_EQ(game->phase, CMatrLaby::kLoseMovie);
    EXPECT_FALSE(LoseDialogShown());
    for (frames = 0; !LoseDialogShown() && frames < 30; ++frames) harness.frame();
    ASSERT_TRUE(LoseDialogShown()) << "after the 0.1 s movie";
    EXPECT_EQ(game->loseMovie, nullptr);
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
    ASSERT_NE(dialog, nullptr);
    dialog->Close(1);
    harness.frames(3);
    EXPECT_EQ(game->phase, CMatrLaby::kTurn);
    EXPECT_EQ(game->stage, 0);
    EXPECT_EQ(CellOf(*game, game->player), 0);
    EXPECT_EQ(CellOf(*game, game->FindObject("chaser")), 6);
}

TEST_F(GridChaseTest, WithoutMovieOrDialogACatchInTheSecondStageStartsTheFirstAgain) {
    MiniGameHarness harness;
    GridChaseData data;
    // With both texts empty nothing stands between catch and restart, so StepTo can wait for the
    // turn and find the board set up again. The chaser on 4 steps down onto the player on 7, and
    // the catch leads back to stage 0, not to the start of stage 1.
    data.dialog = data.movie = "";
    data.stages[1].walls = {};
    data.stages[1].chaser = 4;  // right above the second stage's first step
    CMatrLaby* game = Start(harness, data);
    ASSERT_NE(game, nullptr);
    StepTo(harness, *game, 1);
    StepTo(harness, *game, 2);
    ASSERT_EQ(game->stage, 1);
    harness.frames(kGridChasePastGate);
    StepTo(harness, *game, 7);
    EXPECT_FALSE(LoseDialogShown());
    EXPECT_EQ(game->stage, 0);
    EXPECT_EQ(CellOf(*game, game->player), 0);
}

TEST_F(GridChaseTest, AWallNeedsExactlyTwoCells) {
    struct Case {
        std::string entry;
        size_t walls;
    };
    // An entry with one part or three is dropped whole and not read as far as it goes: "1|2|3"
    // does not become a wall between 1 and 2. Blanks around the numbers do no harm.
    const std::vector<Case> cases = {{"4|5", 1}, {"3", 0}, {"1|2|3", 0}, {"", 0}, {" 7 | 8 ", 1}};
    for (const Case& c : cases) {
        MiniGameHarness harness;
        GridChaseData data;
        data.stages[0].walls = {c.entry};
        CMatrLaby* game = Start(harness, data);
        ASSERT_NE(game, nullptr) << c.entry;
        EXPECT_EQ(game->walls.size(), c.walls) << c.entry;
    }
}

TEST_F(GridChaseTest, HighlightOffersTheFreeNeighboursAndLeavesOtherCellsAlone) {
    MiniGameHarness harness;
    GridChaseData data;
    // Of the four neighbours of cell 4 just cell 1 stays open: 3 has the chaser, 5 lies behind the
    // wall and 7 is blocked.
    data.stages[0].start = 4;
    data.stages[0].walls = {"4|5"};
    data.stages[0].blocked = {"7"};
    data.stages[0].chaser = 3;
    CMatrLaby* game = Start(harness, data);
    ASSERT_NE(game, nullptr);
    auto stateOf = [game](int index) { return game->CellAt(index)->object->GetStateIndex(); };
    EXPECT_EQ(stateOf(1), 1) << "above";
    EXPECT_EQ(stateOf(5), 0) << "behind a wall";
    EXPECT_EQ(stateOf(7), 0) << "blocked";
    EXPECT_EQ(stateOf(3), 0) << "a chaser stands there";
    EXPECT_EQ(stateOf(4), 0) << "the player's own cell";
    EXPECT_EQ(stateOf(0), 0) << "diagonal";
    // Lit by hand to tell the two calls apart: Highlight(true) leaves 8 alone, as it is no
    // neighbour of 4, while Highlight(false) puts the whole board back to 0, cell 8 included.
    game->CellAt(8)->object->SetState(1, false);
    game->Highlight(true);
    EXPECT_EQ(stateOf(8), 1) << "a cell that is no neighbour keeps its state";
    game->Highlight(false);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(stateOf(k), 0) << k;
}

TEST_F(GridChaseTest, AChaserStepsStraightThenDetoursInItsOrder) {
    struct Case {
        const char* what;
        int player, chaser;
        std::vector<std::pair<int, int>> walls;
        int other;     // a second figure standing there (-1 none)
        int blocked;   // a blocked cell (-1 none)
        int expected;  // the cell moved into, -1 for none
    };
    // The chaser first closes the gap in columns, then in rows: from 8 towards 0 it takes 7, or 5
    // when 7 is walled off. If the straight way is shut it detours: in the player's column it
    // tries right, left, down, up, in the player's row down, then up. In column 0 nothing is tried
    // after right, so the chaser on 3 stays although 6 is free. The walls are written from the
    // chaser's cell outward.
    const std::vector<Case> cases = {
        {"the column first", 0, 8, {}, -1, -1, 7},
        {"the row when the column is walled", 0, 8, {{8, 7}}, -1, -1, 5},
        {"onto the player", 1, 2, {}, -1, -1, 1},
        {"a vertical wish detours right", 0, 6, {{6, 3}}, -1, -1, 7},
        {"from column 0 the detour ends after right", 0, 3, {{3, 0}, {3, 4}}, -1, -1, -1},
        {"then left", 1, 7, {{7, 4}, {7, 8}}, -1, -1, 6},
        {"then down", 1, 4, {{4, 1}, {4, 5}, {4, 3}}, -1, -1, 7},
        {"then up", 7, 4, {{4, 7}, {4, 5}, {4, 3}}, -1, -1, 1},
        {"in the player's row: down first", 0, 2, {{2, 1}}, -1, -1, 5},
        {"in the player's row: then up", 3, 5, {{5, 4}, {5, 8}}, -1, -1, 2},
        {"another figure in the way", 0, 2, {}, 1, -1, 5},
        {"a blocked cell in the way", 0, 2, {}, -1, 1, 5},
    };
    for (const Case& c : cases) {
        // A new game for the case, as the lines below rebuild the board by hand and would leave
        // their walls, occupants and blocked cells to the next one.
        MiniGameHarness harness;
        CMatrLaby* game = Start(harness);
        ASSERT_NE(game, nullptr) << c.what;
        CWorldObject* chaser = game->FindObject("chaser");
        CWorldObject* other = game->FindObject("curtain");
        for (const auto& row : game->rows)
            for (const auto& cell : row) cell->occupant = nullptr;
        game->walls = c.walls;
        // The player's place is held twice, in playerCell and as the occupant of that cell; a
        // board built by hand has to set both so that they agree.
        game->playerCell = game->CellAt(c.player);
        game->playerCell->occupant = game->player;
        game->CellAt(c.chaser)->occupant = chaser;
        if (c.other >= 0) game->CellAt(c.other)->occupant = other;
        if (c.blocked >= 0) game->CellAt(c.blocked)->blocked = true;
        // Called directly and without a frame, so that a single decision is tested apart from
        // clicks and passes. Null stands for a chaser that stays and becomes -1 for the table.
        CMatrLaby::Cell* to = game->StepChaser(*game->CellAt(c.chaser));
        EXPECT_EQ(to ? to->index : -1, c.expected) << c.what;
        if (!to) EXPECT_EQ(game->CellAt(c.chaser)->waiting, 0) << c.what << ": a stuck chaser's cell waits 0";
    }
}

TEST_F(GridChaseTest, AChaserOnASlowCellWaitsItsCountThenMoves) {
    MiniGameHarness harness;
    GridChaseData data;
    data.stages[0].slow = {"8"};
    CMatrLaby* game = Start(harness, data);
    ASSERT_NE(game, nullptr);
    CMatrLaby::Cell* slow = game->CellAt(8);
    ASSERT_TRUE(slow->slow);
    EXPECT_EQ(slow->waiting, 2);
    // The chaser is moved over by changing occupants, and its old cell has to be emptied or it
    // would stand on two.
    game->CellAt(6)->occupant = nullptr;
    slow->occupant = game->FindObject("chaser");
    // The count of 2 is used up by two calls that return null; the third goes left from 8 to 7,
    // towards the player's column 0.
    EXPECT_EQ(game->StepChaser(*slow), nullptr);
    EXPECT_EQ(game->StepChaser(*slow), nullptr);
    CMatrLaby::Cell* to = game->StepChaser(*slow);
    ASSERT_NE(to, nullptr) << "the third pass moves";
    EXPECT_EQ(to->index, 7);
    EXPECT_EQ(slow->waiting, 2) << "the count is set again for the next chaser";
}

TEST_F(GridChaseTest, WithoutPassesTheChasersNeverMove) {
    MiniGameHarness harness;
    GridChaseData data;
    data.stages[0].passes = "";
    CMatrLaby* game = Start(harness, data);
    ASSERT_NE(game, nullptr);
    StepTo(harness, *game, 1);
    StepTo(harness, *game, 4);
    EXPECT_EQ(CellOf(*game, game->FindObject("chaser")), 6);
    EXPECT_EQ(CountSound(harness, "chase_chasers"), 0);
}

TEST_F(GridChaseTest, TheExitIsTestedBeforeTheChasersMove) {
    MiniGameHarness harness;
    GridChaseData data;
    // One stage, so its exit wins the game. The chaser on 5 is right below the exit on 2 and has a
    // pass due: if the chasers moved first, it would step onto the player.
    data.stages = {GridChaseStageData{1, 2, 5, {}, {"2"}, {}, {}, "1"}};
    CMatrLaby* game = Start(harness, data);
    ASSERT_NE(game, nullptr);
    harness.click(CellCentre(2).x, CellCentre(2).y);
    // The harness is asked for its game before the phase is read, since the pointer must not be
    // followed once the game has closed.
    for (int i = 0; i < 20 && harness.game() == game && game->phase != CMatrLaby::kWon; ++i) harness.frame();
    ASSERT_EQ(harness.game(), game);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, CMatrLaby::kWon);
    EXPECT_EQ(CellOf(*game, game->FindObject("chaser")), 5) << "the chaser next to the exit never stepped";
    EXPECT_TRUE(game->IsComplete());
}

TEST_F(GridChaseTest, SkipPlaysEveryStageToTheEnd) {
    struct Case {
        const char* what;
        std::vector<std::string> firstMoves, secondMoves;
    };
    // The exits are 2 and 8. The second case stops on 1 and gives the second stage no move, the
    // third names cells outside 0 to 8; the skip must still reach the end of both stages.
    const std::vector<Case> cases = {
        {"the stored moves", {"1", "2"}, {"7", "8"}},
        {"moves that end before the exit", {"1"}, {}},
        {"a move onto no cell", {"1", "99"}, {"-4"}},
    };
    for (const Case& c : cases) {
        MiniGameHarness harness;
        GridChaseData data;
        data.stages[0].skip = c.firstMoves;
        data.stages[1].skip = c.secondMoves;
        CMatrLaby* game = Start(harness, data);
        ASSERT_NE(game, nullptr) << c.what;
        const int frames = harness.skip();
        EXPECT_GE(frames, 0) << c.what;
        EXPECT_LT(frames, 200) << c.what;
        EXPECT_FALSE(LoseDialogShown()) << c.what;
    }
}

TEST_F(GridChaseTest, SkipMovesThatACatchesLoseAsAPlayersMovesDoAndTheGameStartsAgain) {
    for (const bool dialog : {true, false}) {
        SCOPED_TRACE(dialog ? "with the lose dialog" : "without dialog or movie");
        MiniGameHarness harness;
        GridChaseData data;
        data.stages[0].skip = {"3"};  // the cell the chaser on 6 steps onto
        if (!dialog) data.dialog = data.movie = "";
        CMatrLaby* game = Start(harness, data);
        ASSERT_NE(game, nullptr);
        // The request goes straight to the control centre and the frames are run here, because
        // this skip ends in a catch and not in a closed game.
        harness.centre()->OnSkipMiniGame(nullptr);
        int frames = 0;
        for (; frames < 120 && Chase(harness) == game; ++frames) {
            // Two ways out, one for either round of the outer loop: the lose dialog is up, or,
            // without one, skipIndex is below 0 again and the player has the turn.
            if (LoseDialogShown() || (game->skipIndex < 0 && game->phase == CMatrLaby::kTurn)) break;
            harness.frame();
        }
        ASSERT_EQ(Chase(harness), game) << "the game goes on";
        ASSERT_LT(frames, 120);
        EXPECT_FALSE(game->solved);
        if (dialog) {
            ASSERT_TRUE(LoseDialogShown());
            auto* shown = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
            ASSERT_NE(shown, nullptr);
            shown->Close(1);
            harness.frames(3);
        }
        EXPECT_EQ(game->phase, CMatrLaby::kTurn);
        EXPECT_EQ(game->skipIndex, -1) << "the skip is over: the player plays again";
        EXPECT_EQ(game->stage, 0);
        EXPECT_EQ(CellOf(*game, game->player), 0);
        // A skip that was still running would go on in these frames and finish the game.
        harness.frames(60);
        EXPECT_FALSE(game->solved);
        EXPECT_EQ(Chase(harness), game) << "the game goes on";
    }
}

TEST_F(GridChaseTest, ARowLengthOf0LaysNoCellsAndOnlyTheSkipEndsTheGame) {
    MiniGameHarness harness;
    GridChaseData data;
    data.rowLength = "0";
    CMatrLaby* game = Start(harness, data);
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->rows.empty());
    EXPECT_EQ(game->CellAt(0), nullptr);
    harness.click(CellCentre(1).x, CellCentre(1).y);
    harness.frames(10);
    EXPECT_EQ(game->phase, CMatrLaby::kTurn);
    EXPECT_GE(harness.skip(), 0);
    // Taken into a local first, so that begin and end below belong to the same vector.
    const std::vector<std::string> log = harness.log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("no player on the board") != std::string::npos; }));
}

TEST_F(GridChaseTest, AStageChangeWithoutObjectsSetsUpTheNextStageAtOnce) {
    MiniGameHarness harness;
    GridChaseData data;
    data.stageObjects = {};
    CMatrLaby* game = Start(harness, data);
    ASSERT_NE(game, nullptr);
    StepTo(harness, *game, 1);
    harness.click(CellCentre(2).x, CellCentre(2).y);
    // Twelve frames have to do for the step onto the exit and the stage change together.
    harness.frames(12);
    EXPECT_EQ(game->stage, 1);
    EXPECT_EQ(game->phase, CMatrLaby::kTurn);
    EXPECT_EQ(CellOf(*game, game->player), 6);
}

TEST_F(GridChaseTest, TheBoardIsDrawnWithItsOfferedCells) {
    MiniGameHarness harness;
    CMatrLaby* game = Start(harness);
    ASSERT_NE(game, nullptr);
    harness.frame();
    Sprite* lit = GetWorldObjectRegistry().locationResources->GetSprite("spt_chase_cell_lit");
    Sprite* plain = GetWorldObjectRegistry().locationResources->GetSprite("spt_chase_cell");
    // The player on 0 is offered its two neighbours; the other seven cells, its own and the
    // chaser's among them, stay plain, which makes nine.
    EXPECT_EQ(SpriteQuadExtents(harness, lit).size(), 2u) << "cells 1 and 3";
    EXPECT_EQ(SpriteQuadExtents(harness, plain).size(), 7u);
    EXPECT_TRUE(DrawnQuadAt(harness.lastFrameDraws(), 540, 440, 600, 500)) << "cell 8";
}

TEST_F(GridChaseTest, ARestoreStartsTheGameOverAndSavesTheEmptyState) {
    MiniGameHarness harness;
    CMatrLaby* game = Start(harness);
    ASSERT_NE(game, nullptr);
    StepTo(harness, *game, 1);
    ASSERT_EQ(CellOf(*game, game->player), 1);
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(RawStateText(saved.texts[2]), kEmptyPointsText);
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    // Fetched anew after the restore, so that the checks read the game the harness now holds and
    // not the earlier pointer.
    CMatrLaby* restored = Chase(harness);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->stage, 0);
    EXPECT_EQ(CellOf(*restored, restored->player), 0);
    EXPECT_EQ(CellOf(*restored, restored->FindObject("chaser")), 6);
    EXPECT_EQ(RawStateText(harness.save().texts[2]), kEmptyPointsText);
}

TEST_F(GridChaseTest, AChaserMovedInAPassIsNotMovedAgainInIt) {
    MiniGameHarness harness;
    CMatrLaby* game = Start(harness);
    ASSERT_NE(game, nullptr);
    CWorldObject* chaser = game->FindObject("chaser");
    for (const auto& row : game->rows)
        for (const auto& cell : row) cell->occupant = nullptr;
    // Player on 5 and chaser on 3 in one open row: the first step goes to 4, and a second in the
    // same pass would go on to 5 and catch the player.
    game->walls.clear();
    game->playerCell = game->CellAt(5);
    game->playerCell->occupant = game->player;
    game->CellAt(3)->occupant = chaser;
    // Pass count and phase are set by hand to the moment after a player's move, so the next frame
    // starts the chasers' single pass without a click.
    game->passesLeft = 1;
    game->phase = CMatrLaby::kAfterMove;
    harness.frame();
    EXPECT_EQ(game->phase, CMatrLaby::kChasersMoving);
    ASSERT_EQ(game->moved.size(), 1u);
    EXPECT_EQ(game->moved.front()->index, 4) << "visited again on cell 4 while its step runs, it waits";
    EXPECT_EQ(CellOf(*game, chaser), 4);
}

}  // namespace
