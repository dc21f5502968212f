// Coloured pawns on changing cells (538) on the harness: the step onto a cell of the pawn's colour
// and the left cell's next colour, the reach's boundary, goals of the pawn's colour and of another,
// clicks while a pawn moves, cells that only the selected pawn's steps may be clicked on, the skip
// (with a pawn that has no goal), a board whose lists disagree, one of no cells, and the empty state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "minigames/set_a/PaintPath.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
constexpr int kPaintType = 538;
constexpr int kPaintPastGate = 45;
constexpr int kPaintStepFrames = 10;  // a 100 ms step and the frames around it

// The contract fixture's groups, changed by the case.
struct PaintData {
    std::string cellName = "pp_cell";
    std::vector<std::string> colours = {"1", "1", "2"};
    std::vector<engVector> cellsAt = {{300, 300}, {400, 300}, {500, 300}};
    std::string reach = "100";
    std::vector<std::string> goalColours = {"1", "2"};
};

MiniGameFixture PaintFixture(const PaintData& data) {
    MiniGameFixture f = *FindContractFixture(kPaintType);
    ParamGroup cell{"CellParam"}, player{"PlayerParam"}, win{"WinParam"}, add{"AddParams"}, sounds{"Sounds"};
    cell.Text("value", data.cellName);
    cell.actions = data.colours;
    cell.points = data.cellsAt;
    player.Text("value", data.reach);
    player.actions = {"pawn_a"};
    player.actions2 = {"1"};
    player.points = {{300, 300}};
    win.actions = {"goal_a", "goal_b"};
    win.actions2 = data.goalColours;
    win.points = {{400, 400}, {300, 400}};
    add.Text("value6", "100").Text("value7", "100");
    sounds.Text("value", "pp_step");
    f.File(set_fixtures::kBehaviorPath,
           set_fixtures::GateBehavior({"pawn_a", "goal_a", "goal_b"}, {cell, player, win, add, sounds}));
    return f;
}

CPaintPath* Paint(MiniGameHarness& harness) { return dynamic_cast<CPaintPath*>(harness.game()); }

CPaintPath* MakePaint(MiniGameHarness& harness, const PaintData& data = {}) {
    if (!harness.make(kPaintType, PaintFixture(data))) return nullptr;
    harness.frames(kPaintPastGate);
    return Paint(harness);
}

// A pawn covers the top left 24 x 24 of its 40 x 40 cell; the cell's lower right stays bare.
void PaintClickPawn(MiniGameHarness& harness, engVector at) { harness.click(at.x + 10, at.y + 10); }
void PaintClickBare(MiniGameHarness& harness, engVector at) { harness.click(at.x + 35, at.y + 35); }

engVector PaintPawnAt(CPaintPath* game) { return *game->FindObject("pawn_a")->GetPosition(); }

class PaintPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
};

TEST_F(PaintPathTest, ThePawnStepsOntoItsColourAndThenOntoItsGoal) {
    MiniGameHarness harness;
    CPaintPath* game = MakePaint(harness);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->cells.size(), 3u);
    PaintClickPawn(harness, {300, 300});
    EXPECT_EQ(game->selected, game->FindObject("pawn_a"));
    EXPECT_EQ(game->FindObject("pawn_a")->GetStateIndex(), 2);
    // Only the reachable cell of colour 1 takes clicks.
    harness.frame();
    EXPECT_TRUE(game->cells[1]->hitTest);
    EXPECT_FALSE(game->cells[2]->hitTest) << "colour 2";
    PaintClickBare(harness, {400, 300});
    EXPECT_EQ(game->phase, CPaintPath::kMoving);
    EXPECT_EQ(game->cells[0]->GetStateIndex(), 2) << "the left cell turns";
    EXPECT_EQ(CountSound(harness, "pp_step"), 1);
    harness.frames(kPaintStepFrames);
    EXPECT_EQ(game->phase, CPaintPath::kWaiting);
    EXPECT_EQ(PaintPawnAt(game), (engVector{400, 300}));
    // The goal of colour 1 below: the pawn leaves the game, and the game is finished.
    PaintClickBare(harness, {400, 400});
    EXPECT_EQ(game->FindObject("pawn_a")->GetStateIndex(), 3);
    EXPECT_EQ(game->selected, nullptr);
    EXPECT_TRUE(game->pawns.empty());
    EXPECT_EQ(game->cells[1]->GetStateIndex(), 2);
    harness.frames(kPaintStepFrames);
    EXPECT_EQ(game->phase, CPaintPath::kFinished);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// A cell of four states left again and again: 1, 2, 1, 2; state 3 is never reached by stepping.
TEST_F(PaintPathTest, ALeftCellOfFourStatesCyclesBetweenOneAndTwo) {
    MiniGameHarness harness;
    CPaintPath* game = MakePaint(harness);
    ASSERT_NE(game, nullptr);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        game->AdvanceCellAt({400, 300});
        seen.push_back(game->cells[1]->GetStateIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 2, 1}));
    game->AdvanceCellAt({400.01f, 300});
    EXPECT_EQ(game->cells[1]->GetStateIndex(), 1) << "only a cell exactly on the point";
    EXPECT_EQ(game->cells[0]->GetStateIndex(), 1);
}

TEST_F(PaintPathTest, ExactlyTheReachStepsAndAHundredthFurtherDoesNot) {
    struct Case {
        float x;
        bool steps;
    };
    for (const Case& c : {Case{400.0f, true}, Case{400.01f, false}}) {
        SCOPED_TRACE(c.x);
        MiniGameHarness harness;
        CPaintPath* game = MakePaint(harness, PaintData{.cellsAt = {{300, 300}, {c.x, 300}, {500, 300}}});
        ASSERT_NE(game, nullptr);
        PaintClickPawn(harness, {300, 300});
        harness.frame();
        // Pressed where the cell is, as the registry would report it when its flag allows.
        game->cells[1]->hitTest = true;
        const int before = game->cells[0]->GetStateIndex();
        PaintClickBare(harness, {c.x, 300});
        EXPECT_EQ(game->phase == CPaintPath::kMoving, c.steps);
        EXPECT_EQ(game->cells[0]->GetStateIndex() != before, c.steps);
    }
}

TEST_F(PaintPathTest, AnotherColoursGoalAndClicksWhileMovingDoNothing) {
    MiniGameHarness harness;
    CPaintPath* game = MakePaint(harness);
    ASSERT_NE(game, nullptr);
    PaintClickPawn(harness, {300, 300});
    // goal_b (colour 2) lies 100 px below the pawn: within reach, of another colour.
    PaintClickBare(harness, {300, 400});
    EXPECT_EQ(game->phase, CPaintPath::kWaiting);
    EXPECT_EQ(game->pawns.size(), 1u);
    EXPECT_EQ(PaintPawnAt(game), (engVector{300, 300}));
    PaintClickBare(harness, {400, 300});
    ASSERT_EQ(game->phase, CPaintPath::kMoving);
    // goal_a is in reach of the moving pawn's target, but the press waits for no one.
    PaintClickBare(harness, {400, 400});
    EXPECT_EQ(game->pawns.size(), 1u);
    EXPECT_EQ(game->cells[1]->GetStateIndex(), 1);
}

TEST_F(PaintPathTest, TheSkipSendsEveryPawnToItsGoalAndPassesOverAPawnWithoutOne) {
    for (const std::vector<std::string>& goalColours :
         {std::vector<std::string>{"1", "2"}, std::vector<std::string>{"3", "2"}}) {
        SCOPED_TRACE(goalColours.front());
        MiniGameHarness harness;
        CPaintPath* game = MakePaint(harness, PaintData{.goalColours = goalColours});
        ASSERT_NE(game, nullptr);
        PaintClickPawn(harness, {300, 300});
        PaintClickBare(harness, {400, 300});
        ASSERT_GE(harness.skip(), 0);
        if (CPaintPath* still = Paint(harness)) {
            EXPECT_EQ(still->phase, CPaintPath::kFinished);
            const engVector expected = goalColours.front() == "1" ? engVector{400, 400} : engVector{300, 300};
            EXPECT_EQ(PaintPawnAt(still), expected);
        }
        EXPECT_GE(FramesUntilClosed(harness), 0);
    }
}

TEST_F(PaintPathTest, ABoardWhoseListsDisagreeStaysEmptyAndItsSkipEndsAtOnce) {
    MiniGameHarness harness;
    CPaintPath* game = MakePaint(harness, PaintData{.colours = {"1", "1"}});
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->cells.empty());
    EXPECT_TRUE(game->pawns.empty());
    PaintClickPawn(harness, {300, 300});
    EXPECT_EQ(game->selected, nullptr);
    ASSERT_GE(harness.skip(), 0);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// No cell object, no colour, no point: the three counts agree at 0, so the pawns and the goals are
// still placed, and the pawn steps onto its goal 100 below it and finishes the game.
TEST_F(PaintPathTest, ABoardOfNoCellsStillHasItsPawnsAndGoals) {
    MiniGameHarness harness;
    CPaintPath* game = MakePaint(harness, PaintData{.cellName = "pp_none", .colours = {}, .cellsAt = {},
                                                    .goalColours = {"2", "1"}});
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->cells.empty());
    ASSERT_EQ(game->pawns.size(), 1u);
    EXPECT_EQ(game->FindObject("goal_b")->GetStateIndex(), 1);
    PaintClickPawn(harness, {300, 300});
    ASSERT_EQ(game->selected, game->FindObject("pawn_a"));
    PaintClickBare(harness, {300, 400});
    EXPECT_TRUE(game->pawns.empty()) << "its goal of colour 1, 100 below";
    harness.frames(kPaintStepFrames);
    EXPECT_EQ(game->phase, CPaintPath::kFinished);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(PaintPathTest, SaveRestoreSaveGivesTheEmptyStateAndTheStart) {
    MiniGameHarness harness;
    CPaintPath* game = MakePaint(harness);
    ASSERT_NE(game, nullptr);
    PaintClickPawn(harness, {300, 300});
    PaintClickBare(harness, {400, 300});
    harness.frames(kPaintStepFrames);
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(RawStateText(saved.texts[2]), kEmptyPointsText);
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(kPaintPastGate);
    ASSERT_NE(Paint(harness), nullptr);
    EXPECT_EQ(PaintPawnAt(Paint(harness)), (engVector{300, 300}));
    EXPECT_EQ(Paint(harness)->cells[0]->GetStateIndex(), 1);
    EXPECT_EQ(RawStateText(harness.save().texts[2]), kEmptyPointsText);
}

}  // namespace
