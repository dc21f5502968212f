// The candy maze (541) on the harness: the click's direction and its range ends, the run stopped
// by the walls with its sound, candies one a frame, the enemies' sight, chase and way back, the
// catch with and without the lose dialog, the end pause, the skip's walk and its mended ends, and
// the developer overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/XDialog.h"
#include "minigames/set_a/CandyMaze.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetFixtureParts.h"
#include "world/WorldObject.h"

namespace {

using set_fixtures::ParamGroup;
constexpr int kCandyMazeType = 541;
// Frames run after make before a test touches the game, so that it is past the gate
// set_fixtures::AddGate puts in the fixture. Clicks and timings in the tests count from there.
constexpr int kCandyMazePastGate = 43;

// What a test can vary in the fixture. The defaults give a game that a single run to the right can
// win, so a test sets just the fields it is about.
struct CandyMazeData {
    std::vector<std::string> candies = {"candy_a", "candy_b"};
    // Goes in parallel with candies, so the two lists must keep the same length. Both points share
    // x = 400 and lie 5 and 9 px below the figure's row, so a run along y = 300 touches them
    // together.
    std::vector<engVector> candyPoints = {{400, 305}, {400, 309}};
    // Lies past the candies at x = 400 and short of the wall, which stops the figure between x =
    // 600 and 620.
    std::vector<engVector> skipRoute = {{560, 300}};
    std::string skipSpeed = "3";
    std::string dialog = "harness_modal";
    std::string wallsName = "maze_walls";
    engVector walls{640, 220};
};

// The contract fixture with its candies, skip route, dialog and walls given anew.
MiniGameFixture CandyMazeFixtureWith(const CandyMazeData& data) {
    // A copy, so the changes below stay out of the shared contract fixture. The pointer is not
    // checked: the type must have a contract fixture.
    MiniGameFixture f = *FindContractFixture(kCandyMazeType);
    // Walls the data does not name hold no game back from its end.
    if (data.wallsName != "maze_walls")
        f.Object("maze_walls", MiniGameFixture::State("spt_maze_walls", "Wait"), 1100, "<decorate>1</decorate>");
    // The scene places both candies even when the data lists none; which of them count in the game
    // is set by the Candies group below.
    std::vector<MiniGameFixture::Placed> placed = {{"maze_figure", 300, 300}, {"maze_walls", data.walls.x, data.walls.y},
                                                   {"candy_a", 400, 305},     {"candy_b", 400, 309},
                                                   {"maze_enemy", 600, 560}};
    set_fixtures::AddGate(f, placed);
    // The scene text is made from the list as it stands here, so an object added to placed after
    // this line would not be in the scene.
    f.File(set_fixtures::kScenePath, MiniGameFixture::Scene(placed));
    ParamGroup main{"MainParam"}, add{"AddParams"}, sounds{"Sounds"}, candies{"Candies"}, enemy{"OldEvil"};
    main.Text("value", "maze_figure").Text("value2", data.wallsName).Vector("vec_val1", {300, 300});
    // value7 is the end pause in seconds, which the tests on the game's end count out in frames.
    add.Text("value", "3").Text("value2", data.skipSpeed).Text("value3", data.dialog).Text("value7", "0.2");
    // The waypoints an enemy looks for when it has lost the figure, and the points cheat mode
    // draws.
    add.points = {{420, 480}, {600, 480}};
    add.points2 = data.skipRoute;
    sounds.Text("value", "maze_run").Text("value2", "maze_turn").Text("value3", "maze_caught");
    candies.actions = data.candies;
    candies.points = data.candyPoints;
    enemy.Text("value", "maze_enemy").Text("value2", "0.3").Text("value6", "spt_maze_beam");
    // The patrol runs along the row y = 560, from the enemy's place in the scene to the left. The
    // second list is its way back: entry 1 is the waypoint (420, 480), entry 2 is (600, 480), the
    // last stop before it patrols again.
    enemy.points = {{600, 560}, {420, 560}};
    enemy.points2 = {{600, 560}, {420, 480}, {600, 480}};
    f.File(set_fixtures::kBehaviorPath,
           set_fixtures::GateBehavior({"maze_figure", "maze_walls", "candy_a", "candy_b", "maze_enemy"},
                                      {main, add, sounds, candies, enemy}));
    return f;
}

// Null when no game runs or it is of another class. Tests call it again after a restart or a
// restore and do not rely on the pointer they had before.
CPacMan* Maze(MiniGameHarness& harness) { return dynamic_cast<CPacMan*>(harness.game()); }
// Where the figure stands now, by value, so a kept result does not follow the figure.
// GetBasePosition is the other half: the place an object is heading for. A test that moves an
// object by hand often sets both, or it would run off to its old target.
engVector FigureAt(CPacMan& game) { return *game.figure->GetPosition(); }
// How many sounds of that name play now, where CountSound still counts one that has ended. The
// cast is unchecked, so the harness's fake must be the sound service in place.
int PlayingSounds(const std::string& name) {
    return static_cast<FakeSoundService*>(GetMediaServices().sound)->Playing(name);
}
// True for any modal dialog, not just the one the fixture names, so a false result also rules out
// a dialog of another name.
bool LoseDialogOpen() { return GetGameWorldQueries().ModalDialogOpen(); }

class CandyMazeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetA();
    }
    // Null when the game can't be made, so callers assert on the result before use. A game
    // returned is already past the gate and ready for a click.
    CPacMan* Start(MiniGameHarness& harness, const CandyMazeData& data = {}) {
        if (!harness.make(kCandyMazeType, CandyMazeFixtureWith(data))) return nullptr;
        harness.frames(kCandyMazePastGate);
        return Maze(harness);
    }
};

TEST_F(CandyMazeTest, ARunRightEatsTheCandiesStopsAtTheWallAndTheGameEndsAfterThePause) {
    MiniGameHarness harness;
    CPacMan* game = Start(harness);
    ASSERT_NE(game, nullptr);
    // The click is 60 px right of and 10 px below the figure, well inside the range for a run to
    // the right.
    harness.click(360, 310);
    // The cap of 30 frames keeps a run that misses the candies from looping for good; the
    // assertion after the loop then fails.
    int frames = 0;
    while (game->candies.size() == 2 && frames++ < 30) harness.frame();
    ASSERT_EQ(game->candies.size(), 1u) << "one candy a frame, though both are touched";
    harness.frame();
    EXPECT_TRUE(game->candies.empty());
    EXPECT_EQ(CountSound(harness, "maze_turn"), 1);
    EXPECT_EQ(PlayingSounds("maze_run"), 1);
    // The phase changes in the frame after the last candy went, so one more frame is needed before
    // the check.
    harness.frame();
    EXPECT_EQ(game->phase, CPacMan::kAllEaten);
    harness.frames(6);  // 0.1 s of the 0.2 s pause
    EXPECT_FALSE(game->IsFinished());
    EXPECT_EQ(PlayingSounds("maze_run"), 1) << "the loop sounds on through the pause";
    EXPECT_GE(FramesUntilClosed(harness), 0);
    EXPECT_EQ(PlayingSounds("maze_run"), 0) << "and goes with the game";
}

TEST_F(CandyMazeTest, TheClickChoosesTheDirectionAndEachRangeKeepsItsUpperEnd) {
    // The order matters: PushDirection's result is compared with these as a number, from 0 for up
    // clockwise to 3 for left.
    enum { kUp, kRight, kDown, kLeft };
    struct Case {
        const char* what;
        engVector offset;  // the click less the figure's place
        int expected;
    };
    // Angles run clockwise from straight up, with y growing downward, so (30, -30) is 45 degrees
    // and (30, 30) is 135. Exactly 45 goes to right, which thus keeps both its ends; 135, 225 and
    // 315 belong to the range they close. The offsets 0.01 px to the side fall into the
    // neighbouring range.
    const std::vector<Case> cases = {
        {"right of it", {50, 0}, kRight},      {"below it", {0, 50}, kDown},
        {"left of it", {-50, 0}, kLeft},       {"above it", {0, -50}, kUp},
        {"45: right", {30, -30}, kRight},      {"just under 45: up", {30, -30.01f}, kUp},
        {"135: right", {30, 30}, kRight},      {"just past 135: down", {29.99f, 30}, kDown},
        {"225: down", {-30, 30}, kDown},       {"just past 225: left", {-30, 29.99f}, kLeft},
        {"315: left", {-30, -30}, kLeft},      {"just past 315: up", {-29.99f, -30}, kUp},
    };
    const engVector figure{300, 300};
    for (const Case& c : cases)
        EXPECT_EQ(CPacMan::PushDirection(figure + c.offset, figure), c.expected) << c.what;

    MiniGameHarness harness;
    CPacMan* game = Start(harness);
    ASSERT_NE(game, nullptr);
    // Copied before the push, since lastTarget must hold the target that the push replaces.
    const engVector before = *game->figure->GetBasePosition();
    // The point is straight below the figure, so the target moves 1000 px down, from y = 300 to
    // 1300, and x stays. A run is thus aimed far beyond the maze and it is the walls that end it.
    game->PushAwayTarget({300, 350});
    EXPECT_EQ(*game->figure->GetBasePosition(), (engVector{300, 1300})) << "only the run's coordinate changes";
    EXPECT_EQ(game->lastTarget, before);
}

TEST_F(CandyMazeTest, AFigureStoppedByTheWallStaysAndItsRunningSoundStops) {
    MiniGameHarness harness;
    CandyMazeData data;
    data.candyPoints = {{300, 600}, {310, 600}};  // out of the run: no end pause
    CPacMan* game = Start(harness, data);
    ASSERT_NE(game, nullptr);
    harness.click(360, 310);
    // Half a second, enough to cover the 300 px and more to the wall; the ten frames further down
    // then show that the figure does not creep on.
    harness.frames(30);
    const engVector stopped = FigureAt(*game);
    EXPECT_LE(stopped.x, 620.0f);
    EXPECT_GT(stopped.x, 600.0f) << "it ran up to the wall";
    EXPECT_EQ(PlayingSounds("maze_run"), 0);
    harness.frames(10);
    EXPECT_EQ(FigureAt(*game), stopped);
}

// AlignedWith and Sees are separate answers. The first wants less than 1 px between the rows or
// the columns: 0.5 and 0.9 pass, exactly 1 does not. The second turns on the walls between the
// two, so a figure off both row and column can still be seen.
TEST_F(CandyMazeTest, AnEnemySeesOnlyWithinOnePixelOfItsRowOrColumnAndNotThroughWalls) {
    struct Case {
        const char* what;
        engVector figure;
        engVector walls;
        bool aligned, sees;
    };
    // The enemy stands on (600, 560).
    const std::vector<Case> cases = {
        {"its row, 0.5 px off", {300, 560.5f}, {640, 220}, true, true},
        {"its row, exactly 1 px off", {300, 561}, {640, 220}, false, true},
        {"near but off both", {590, 540}, {640, 220}, false, true},
        {"its column, far", {600.9f, 150}, {640, 220}, true, true},
        {"its row behind a wall", {300, 560}, {450, 480}, true, false},
    };
    for (const Case& c : cases) {
        MiniGameHarness harness;
        CPacMan* game = Start(harness);
        ASSERT_NE(game, nullptr);
        // At (640, 220) the walls stop a run along y = 300, which is 80 px below their place.
        // Moved to (450, 480), the same 80 px reach the enemy's row 560, between the figure at 300
        // and the enemy at 600.
        game->walls->SetPosition(c.walls.x, c.walls.y);
        MazeEnemy& enemy = *game->enemies.front();
        // Set by hand so that the distances in the cases hold wherever the enemy's patrol has
        // taken it.
        enemy.object->SetPosition(600, 560);
        EXPECT_EQ(enemy.AlignedWith(c.figure), c.aligned) << c.what;
        EXPECT_EQ(enemy.Sees(c.figure), c.sees) << c.what;
    }
}

TEST_F(CandyMazeTest, AnEnemyChasesWhatItSeesThenWalksItsWayBackToItsRoute) {
    MiniGameHarness harness;
    CPacMan* game = Start(harness);
    ASSERT_NE(game, nullptr);
    MazeEnemy& enemy = *game->enemies.front();
    ASSERT_EQ(enemy.state, MazeEnemy::kPatrolling);
    // The figure steps into the enemy's row ahead of it: the enemy chases it.
    game->figure->SetPosition(300, enemy.object->GetPosition()->y);
    *game->figure->GetBasePosition() = *game->figure->GetPosition();
    // The enemy is stepped on its own instead of through harness frames, so the figure stays where
    // the test puts it and no catch cuts the chase short.
    enemy.Step(0.016f);
    ASSERT_EQ(enemy.state, MazeEnemy::kChasing);
    EXPECT_EQ(*enemy.object->GetBasePosition(), *game->figure->GetPosition());
    // It leaves the row: the enemy runs to where it saw it, then takes the nearest waypoint it sees.
    game->figure->SetPosition(100, 100);
    // The enemy keeps the place where it last saw the figure, (300, 560), as its target and gives
    // up on arriving there. The cap turns a chase without end into a failed assertion.
    for (int i = 0; i < 400 && enemy.state == MazeEnemy::kChasing; ++i) enemy.Step(0.016f);
    ASSERT_EQ(enemy.state, MazeEnemy::kReturning);
    // From (300, 560) the waypoint (420, 480) is about 144 px away and (600, 480) about 310 px.
    EXPECT_EQ(*enemy.object->GetBasePosition(), (engVector{420, 480})) << "the waypoint nearest (300, 560)";
    EXPECT_EQ(enemy.routeIndex, 1u);
    for (int i = 0; i < 1000 && enemy.state == MazeEnemy::kReturning; ++i) enemy.Step(0.016f);
    EXPECT_EQ(enemy.state, MazeEnemy::kPatrolling);
    EXPECT_EQ(*enemy.object->GetBasePosition(), (engVector{600, 560})) << "back to its first patrol point";
    // The patrol target is set in the step that reaches the last point, and the enemy has not yet
    // moved toward it.
    EXPECT_EQ(*enemy.object->GetPosition(), (engVector{600, 480})) << "by the way back's last point";
}

TEST_F(CandyMazeTest, AChaserThatSeesNoWaypointGoesStraightBackToPatrolling) {
    MiniGameHarness harness;
    CPacMan* game = Start(harness);
    ASSERT_NE(game, nullptr);
    MazeEnemy& enemy = *game->enemies.front();
    // Standing in the walls, its beam touches them toward either waypoint.
    enemy.object->SetPosition(650, 300);
    // With its target set to where it stands, the chaser has already arrived, so a single step
    // makes it look for a waypoint.
    enemy.state = MazeEnemy::kChasing;
    *enemy.object->GetBasePosition() = {650, 300};
    enemy.Step(0.016f);
    EXPECT_EQ(enemy.state, MazeEnemy::kPatrolling);
    EXPECT_EQ(*enemy.object->GetBasePosition(), (engVector{600, 560}));
}

TEST_F(CandyMazeTest, ACatchShowsTheLoseDialogWhoseCloseStartsAgain) {
    MiniGameHarness harness;
    CPacMan* game = Start(harness);
    ASSERT_NE(game, nullptr);
    // The figure runs onto the enemy: its running loop goes on under the lose dialog.
    const engVector enemyAt = *game->enemies.front()->object->GetPosition();
    // Ten pixels above the enemy and heading for it: near enough to be caught in the next frame,
    // yet still running, so the loop is sounding when the dialog opens.
    game->figure->SetPosition(enemyAt.x, enemyAt.y - 10);
    *game->figure->GetBasePosition() = enemyAt;
    harness.frame();
    ASSERT_TRUE(LoseDialogOpen());
    EXPECT_EQ(CountSound(harness, "maze_caught"), 1);
    EXPECT_EQ(PlayingSounds("maze_run"), 1);
    harness.frames(3);
    EXPECT_EQ(PlayingSounds("maze_run"), 1);
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
    ASSERT_NE(dialog, nullptr);
    dialog->Close(1);
    // The restart is checked a few frames after the close, not inside the call.
    harness.frames(3);
    EXPECT_EQ(PlayingSounds("maze_run"), 0) << "the start again stops it";
    CPacMan* again = Maze(harness);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->phase, CPacMan::kPlaying);
    EXPECT_EQ(FigureAt(*again), (engVector{300, 300}));
    EXPECT_EQ(again->candies.size(), 2u);
}

TEST_F(CandyMazeTest, WithoutADialogACatchStartsAgainAtTheNextStep) {
    MiniGameHarness harness;
    CandyMazeData data;
    data.dialog = "";
    // The second candy lies far below the run, so the game is not won before the catch, and the
    // count of 1 shows that there is something for the reset to bring back.
    data.candyPoints = {{400, 305}, {300, 600}};  // the run right eats one of them
    CPacMan* game = Start(harness, data);
    ASSERT_NE(game, nullptr);
    harness.click(360, 310);
    harness.frames(30);
    ASSERT_EQ(game->candies.size(), 1u);
    const engVector enemyAt = *game->enemies.front()->object->GetPosition();
    game->figure->SetPosition(enemyAt.x, enemyAt.y);
    *game->figure->GetBasePosition() = enemyAt;
    // One frame for the catch and one for the step that starts the game again.
    harness.frames(2);
    EXPECT_FALSE(LoseDialogOpen());
    CPacMan* again = Maze(harness);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(FigureAt(*again), (engVector{300, 300}));
    EXPECT_EQ(again->candies.size(), 2u) << "the reset brought the eaten candies back";
}

TEST_F(CandyMazeTest, WithoutCandiesTheGameEndsThePauseAfterItsStart) {
    MiniGameHarness harness;
    CandyMazeData data;
    data.candies = {};
    data.candyPoints = {};
    ASSERT_NE(harness.make(kCandyMazeType, CandyMazeFixtureWith(data)), nullptr);
    CPacMan* game = Maze(harness);
    ASSERT_NE(game, nullptr);
    // Nine frames are 0.15 s of the 0.2 s pause; the five further on make 14 frames, about 0.23 s,
    // just past its end.
    harness.frames(kCandyMazePastGate + 9);  // the gate and 0.15 s
    EXPECT_EQ(game->phase, CPacMan::kAllEaten);
    EXPECT_FALSE(game->IsFinished());
    harness.frames(5);
    EXPECT_EQ(game->phase, CPacMan::kFinished);
    EXPECT_FALSE(game->solved) << "it ends by the finished flag";
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(CandyMazeTest, SkipWalksItsRouteAndEndsEvenWhereTheRouteFails) {
    struct Case {
        const char* what;
        std::vector<engVector> route;
        std::string speed;
        // An upper bound on the frames the skip may take. The route into the wall and the speed of
        // 0 never arrive by walking, so they get more room, but they must end as well.
        int mostFrames;
    };
    const std::vector<Case> cases = {
        {"a route over both candies", {{560, 300}}, "3", 160},
        {"a route that misses them", {{300, 250}}, "3", 160},
        {"a route into the wall", {{800, 300}}, "3", 300},
        {"no route", {}, "3", 160},
        {"a speed of 0", {{560, 300}}, "0", 300},
    };
    for (const Case& c : cases) {
        MiniGameHarness harness;
        CandyMazeData data;
        data.skipRoute = c.route;
        data.skipSpeed = c.speed;
        CPacMan* game = Start(harness, data);
        ASSERT_NE(game, nullptr) << c.what;
        const int frames = harness.skip();
        EXPECT_GE(frames, 0) << c.what;
        EXPECT_LT(frames, c.mostFrames) << c.what;
        EXPECT_FALSE(LoseDialogOpen()) << c.what;
    }
}

TEST_F(CandyMazeTest, TheSkipIgnoresTheEnemiesAndMovesThemOn) {
    MiniGameHarness harness;
    CPacMan* game = Start(harness);
    ASSERT_NE(game, nullptr);
    // Called on the game itself, not through harness.skip(), so the walk can be looked at and
    // disturbed before it ends.
    game->Skip();
    EXPECT_EQ(game->phase, CPacMan::kSkipping);
    EXPECT_EQ(game->enemies.front()->object->GetStateIndex(), 2);
    EXPECT_EQ(*game->figure->GetBasePosition(), (engVector{560, 300}));
    // Put an enemy in the way: the walk goes through it.
    game->enemies.front()->object->SetPosition(450, 300);
    // The enemy at x = 450 stands on the way from 300 to 560, so the figure must pass it within
    // these frames.
    harness.frames(kCandyMazePastGate + 10);
    EXPECT_FALSE(LoseDialogOpen());
    EXPECT_TRUE(game->candies.empty());
}

TEST_F(CandyMazeTest, CheatModeDrawsTheWaypoints) {
    MiniGameHarness harness;
    CPacMan* game = Start(harness);
    ASSERT_NE(game, nullptr);
    // Looks through the last frame's vertices for opaque red within 3.5 px of the point, which
    // leaves room for a small marker drawn around the waypoint.
    auto redNear = [&harness](float x, float y) {
        for (const RecordedDraw& draw : harness.lastFrameDraws())
            for (const Vertex& v : draw.vertices)
                if (v.col == 0xFFFF0000u && std::fabs(v.x - x) <= 3.5f && std::fabs(v.y - y) <= 3.5f) return true;
        return false;
    };
    harness.frame();
    // Checked before the cheat is on, so the marks found later can't come from the scene's own
    // pictures.
    EXPECT_FALSE(redNear(420, 480));
    auto& gui = static_cast<HarnessGuiHost&>(GetGuiHost());
    gui.cheat = true;
    harness.frame();
    EXPECT_TRUE(redNear(420, 480));
    EXPECT_TRUE(redNear(600, 480));
    // The checks above are EXPECTs, which do not leave the test, so the flag is put back even when
    // one of them fails.
    gui.cheat = false;
}

TEST_F(CandyMazeTest, ARestoreInMidRunStartsOverAndSavesTheEmptyState) {
    MiniGameHarness harness;
    CPacMan* game = Start(harness);
    ASSERT_NE(game, nullptr);
    harness.click(360, 310);
    harness.frames(3);
    // Makes sure the run is under way; otherwise finding the figure at its start after the restore
    // would prove nothing.
    ASSERT_NE(FigureAt(*game), (engVector{300, 300}));
    const MiniGameTexts saved = harness.save();
    EXPECT_EQ(saved.texts[2], SaveEmptyState());
    ASSERT_NE(harness.restore(saved), nullptr);
    harness.frames(2);
    CPacMan* restored = Maze(harness);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(FigureAt(*restored), (engVector{300, 300}));
    EXPECT_EQ(restored->candies.size(), 2u);
    EXPECT_EQ(harness.save().texts[2], SaveEmptyState());
}

TEST_F(CandyMazeTest, WithoutWallsNothingRunsAndTheSkipEndsAtOnceWithALogLine) {
    MiniGameHarness harness;
    CandyMazeData data;
    // No object has this name, so the game finds no walls. The fixture then turns maze_walls into
    // a decoration.
    data.wallsName = "no_such_walls";
    CPacMan* game = Start(harness, data);
    ASSERT_NE(game, nullptr);
    harness.click(360, 310);
    harness.frames(5);
    EXPECT_EQ(FigureAt(*game), (engVector{300, 300}));
    const int frames = harness.skip();
    EXPECT_GE(frames, 0);
    EXPECT_LT(frames, 60);
    const std::vector<std::string> log = harness.log();
    // Exactly one line is expected, although the game has run many frames and a skip without its
    // walls.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) { return line.find("no figure or no walls") != std::string::npos; }),
              1);
}

}  // namespace
