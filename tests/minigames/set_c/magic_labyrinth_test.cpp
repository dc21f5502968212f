// The ball and turnable walls (503) on the harness: a click turns only the first wall entry under
// it and clicks wait for the turn; a pull above the launch scale launches, one at it does not; the
// step is capped at 5 a frame; a wall in contact for several steps bounces once and sounds every
// step; only the ball's centre over the goal wins; a ball far outside the box comes back to its
// edge; the launch movie plays before the run; without a ball nothing reacts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/MagicLabyrinth.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "game/minigames/EmptyState.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"

namespace {

constexpr int kMagicLabyrinthTestType = 503;
using Labyrinth = CMagicLabyrinth;

class MagicLabyrinthTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    // The contract fixture with each (given, kept) text of its behaviour file replaced.
    Labyrinth* Make(const std::vector<std::pair<std::string, std::string>>& changes = {}) {
        MiniGameFixture fixture = *FindContractFixture(kMagicLabyrinthTestType);
        for (const auto& [given, kept] : changes) {
            EXPECT_TRUE(LeaveOutOfBehavior(fixture, given, kept)) << given;
        }
        if (!harness.make(kMagicLabyrinthTestType, fixture)) return nullptr;
        return Opened();
    }
    // The game once its 700 ms input gate is open.
    Labyrinth* Opened() {
        harness.frames(2);
        Labyrinth* game = dynamic_cast<Labyrinth*>(harness.game());
        for (int i = 0; i < 60 && game && !game->InputGateOpen(); ++i) harness.frame();
        return game;
    }
    // Presses on the handle, pulls it `by` units to the left in `moves` frames and lets go.
    void Pull(float by, int moves) {
        harness.input().MoveTo(370, 510);
        harness.input().Hold(1, true);
        harness.frame();
        for (int i = 1; i <= moves; ++i) {
            harness.input().MoveTo(370 - by * static_cast<float>(i) / static_cast<float>(moves), 510);
            harness.frame();
        }
        harness.input().Hold(1, false);
        harness.frame();
    }
    // Sets the ball running from `at` in the direction (radians) at once.
    static void Launch(Labyrinth* game, engVector at, float direction) {
        game->ball->ball->SetPosition(at.x, at.y);
        game->ball->direction = direction;
        game->phase = Labyrinth::kRunning;
    }
    static engVector At(CWorldObject* object) { return *object->GetPosition(); }
    MiniGameHarness harness;
};

TEST_F(MagicLabyrinthTest, TheTurnedMirrorSendsTheLaunchedBallIntoTheGoal) {
    Labyrinth* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->walls.size(), 1u);
    CWorldObject* wall = game->walls[0]->wall;
    const float start = wall->GetRotation();
    EXPECT_NEAR(start, 315.0f * 3.1415927f / 180.0f, 1e-5f);
    harness.click(480, 400);
    EXPECT_EQ(game->phase, Labyrinth::kTurning);
    // The outline turned at once: its first point (-27.577, -28.991) is now (28.991, -27.577).
    EXPECT_NEAR(game->walls[0]->points[0].x, 28.991f, 1e-3f);
    EXPECT_NEAR(game->walls[0]->points[0].y, -27.577f, 1e-3f);
    harness.click(480, 400);  // during the turn: not taken
    harness.frames(8);
    EXPECT_EQ(game->phase, Labyrinth::kWaiting);
    EXPECT_NEAR(wall->GetRotation(), start + 3.1415927f / 2.0f, 1e-4f) << "one turn of 90 degrees";
    Pull(30, 10);
    EXPECT_EQ(game->phase, Labyrinth::kRunning);
    EXPECT_EQ(game->launcher->launcher->GetScaleX(), game->launcher->restScale) << "the spring springs back";
    for (int i = 0; i < 120 && !game->solved; ++i) harness.frame();
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, Labyrinth::kWon);
    EXPECT_GT(FramesUntilClosed(harness), 0);
}

TEST_F(MagicLabyrinthTest, KeepsTheEmptyVectorListAndAResetTurnsTheWallBack) {
    Labyrinth* game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->SaveState(), SaveEmptyState());
    EXPECT_NE(game->SaveState()->find("Serialize"), std::string::npos);
    const float start = game->walls[0]->wall->GetRotation();
    harness.click(480, 400);
    harness.frames(10);
    ASSERT_NE(game->walls[0]->wall->GetRotation(), start);
    harness.reset();
    game = Opened();
    ASSERT_NE(game, nullptr);
    EXPECT_NEAR(game->walls[0]->wall->GetRotation(), start, 1e-5f);
    EXPECT_EQ(game->walls[0]->points[0], (engVector{-27.577f, -28.991f})) << "the outline as the data gives it";
    EXPECT_EQ(game->phase, Labyrinth::kWaiting);
    EXPECT_EQ(game->SaveState(), SaveEmptyState());
}

TEST_F(MagicLabyrinthTest, WithoutTheTurnTheBallRunsRoundTheBoxForEver) {
    Labyrinth* game = Make();
    ASSERT_NE(game, nullptr);
    Pull(30, 10);
    ASSERT_EQ(game->phase, Labyrinth::kRunning);
    harness.frames(600);
    EXPECT_FALSE(game->solved);
    EXPECT_EQ(game->phase, Labyrinth::kRunning) << "the ball never stops";
    const engVector at = At(game->ball->ball);
    EXPECT_GE(at.x, 279.0f);
    EXPECT_LE(at.x, 721.0f);
    EXPECT_GE(at.y, 149.0f);
    EXPECT_LE(at.y, 601.0f);
}

TEST_F(MagicLabyrinthTest, OnlyTheFirstWallEntryUnderThePressTurns) {
    // The mirror listed twice: the first entry turns, the second keeps its outline.
    const std::string entry = "<param><name>ml_wall</name>";
    Labyrinth* game = Make({{"<params2 size=\"1\">", "<params2 size=\"2\">" + entry +
                                                         "<value>315</value><points size=\"2\"><point><x>0</x><y>-40</y>"
                                                         "</point><point><x>0</x><y>40</y></point></points></param>"}});
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->walls.size(), 2u);
    harness.click(480, 400);
    EXPECT_EQ(game->walls[1]->points[0], (engVector{-27.577f, -28.991f})) << "the fixture's entry is the second";
    EXPECT_NEAR(game->walls[0]->points[0].x, 40.0f, 1e-3f);
    EXPECT_NEAR(game->walls[0]->points[0].y, 0.0f, 1e-3f);
}

TEST_F(MagicLabyrinthTest, APullAboveTheLaunchScaleLaunchesOneAtItDoesNot) {
    struct Case {
        float pull;  // 20 units a unit of scale from 1
        bool launches;
    };
    for (const Case& c : {Case{10, false}, Case{12, true}, Case{50, true}}) {
        SCOPED_TRACE(c.pull);
        Labyrinth* game = Make();
        ASSERT_NE(game, nullptr);
        CWorldObject* spring = game->launcher->launcher;
        CWorldObject* handle = game->launcher->handle;
        harness.input().MoveTo(370, 510);
        harness.input().Hold(1, true);
        harness.frame();
        ASSERT_EQ(game->phase, Labyrinth::kPulling);
        for (int i = 1; i <= 10; ++i) {
            harness.input().MoveTo(370 - c.pull * static_cast<float>(i) / 10.0f, 510);
            harness.frame();
        }
        // Held: the spring stretched (a stretch to 3 or more is not taken: 2.75, then 3 refused) and
        // the handle went along.
        EXPECT_NEAR(spring->GetScaleX(), c.pull == 50 ? 2.75f : 1.0f + c.pull / 20.0f, 1e-4f);
        EXPECT_NEAR(At(handle).x, 360.0f - c.pull, 1e-3f);
        harness.input().Hold(1, false);
        harness.frame();
        EXPECT_EQ(game->phase, c.launches ? Labyrinth::kRunning : Labyrinth::kWaiting);
        EXPECT_EQ(spring->GetScaleX(), 1.0f);
        EXPECT_EQ(At(handle), (engVector{360, 500}));
        if (!c.launches) {
            harness.frames(3);
            EXPECT_EQ(At(game->ball->ball), (engVector{340, 400})) << "the ball stays";
        }
    }
}

TEST_F(MagicLabyrinthTest, TheStepIsCappedAtFiveAFrame) {
    for (const char* speed : {"600", "120"}) {
        SCOPED_TRACE(speed);
        Labyrinth* game = Make({{"<value2>600</value2>", std::string("<value2>") + speed + "</value2>"}});
        ASSERT_NE(game, nullptr);
        Launch(game, {340, 300}, 0.0f);
        harness.frame();
        // 600 a second would be 10 in a frame of 1/60 s; 120 is 2.
        EXPECT_NEAR(At(game->ball->ball).x, std::string(speed) == "600" ? 345.0f : 342.0f, 1e-3f);
        harness.frame();
        EXPECT_NEAR(At(game->ball->ball).x, std::string(speed) == "600" ? 350.0f : 344.0f, 1e-3f);
    }
}

TEST_F(MagicLabyrinthTest, AWallInContactBouncesOnceAndSoundsEveryStep) {
    Labyrinth* game = Make();
    ASSERT_NE(game, nullptr);
    Launch(game, {460, 400}, 0.0f);
    harness.frame();  // 460: 13.1 from the mirror's side, no contact yet
    EXPECT_EQ(CountSound(harness, "ml_bounce"), 0);
    EXPECT_FALSE(game->ball->touching);
    harness.frame();  // 465, 9.6 from it: contact, down the mirror's way ("\")
    ASSERT_TRUE(game->ball->touching);
    EXPECT_EQ(game->ball->lastWall, "ml_wall");
    EXPECT_NEAR(game->ball->direction, 3.1415927f / 2.0f, 1e-3f);
    const int first = CountSound(harness, "ml_bounce");
    EXPECT_EQ(first, 1);
    // Still touching the same wall: the direction stands (no second mirroring), the sound plays again.
    game->ball->ball->SetPosition(465, 400);
    game->ball->direction = 0.3f;
    harness.frame();
    ASSERT_TRUE(game->ball->touching);
    EXPECT_EQ(game->ball->direction, 0.3f);
    EXPECT_EQ(CountSound(harness, "ml_bounce"), 2);
    // Away from it, the last wall is forgotten.
    Launch(game, {600, 300}, 0.0f);
    harness.frame();
    EXPECT_FALSE(game->ball->touching);
    EXPECT_EQ(game->ball->lastWall, "");
}

TEST_F(MagicLabyrinthTest, OnlyTheCentreOverTheGoalWins) {
    Labyrinth* game = Make();
    ASSERT_NE(game, nullptr);
    // Straight up at x 465 towards the goal (y 220 to 260): the edge (radius 10) overlaps it first.
    Launch(game, {465, 275}, 3.0f * 3.1415927f / 2.0f);
    harness.frames(2);  // the centre at 265: the edge over the goal
    EXPECT_NEAR(At(game->ball->ball).y, 265.0f, 1e-3f);
    EXPECT_FALSE(game->solved);
    harness.frames(2);  // the centre at 255
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, Labyrinth::kWon);
}

TEST_F(MagicLabyrinthTest, ABallOutsideTheBoxIsWalkedBackAndMirrored) {
    struct Case {
        engVector start;
        float x;  // where the ball stands after the frame, give or take
        float direction;
    };
    // Left of the box by 10: walked to 1 outside in steps of 0.2, in by 0.1, mirrored (pi - 0),
    // then a step of 5 to the left. Ten million out: no step of 0.2 changes that coordinate, so
    // the walk puts it on its end.
    for (const Case& c : {Case{{270, 300}, 275.0f, 3.1415927f}, Case{{1e7f, 300}, 715.0f, 3.1415927f},
                          Case{{-1e7f, 300}, 285.0f, 0.0f}}) {
        SCOPED_TRACE(c.start.x);
        Labyrinth* game = Make();
        ASSERT_NE(game, nullptr);
        const float direction = c.start.x < 0 ? 3.1415927f : 0.0f;
        Launch(game, c.start, direction);
        const int before = CountSound(harness, "ml_bounce");
        harness.frame();
        EXPECT_NEAR(At(game->ball->ball).x, c.x, 0.3f);
        EXPECT_NEAR(game->ball->direction, c.direction, 1e-5f);
        EXPECT_EQ(CountSound(harness, "ml_bounce"), before + 1) << "a bounce off the box sounds";
        harness.frames(3);
        EXPECT_EQ(game->phase, Labyrinth::kRunning);
    }
}

TEST_F(MagicLabyrinthTest, DefaultsTurnInASecondAndAPullDivisorOfZeroReadsAsOne) {
    Labyrinth* game = Make({{"<value2>100</value2>", ""}, {"<x>20</x><y>-1</y>", "<x>0</x><y>-1</y>"}});
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->launcher->pullDivisor, 1.0f);
    CWorldObject* wall = game->walls[0]->wall;
    const float start = wall->GetRotation();
    PressFrame(harness, 480, 400);
    // From the first frame the wall turns: half way (ease_inOutSin) after half of 1000 ms, done after
    // all of it.
    int began = -1, ended = -1;
    for (int i = 0; i < 120 && ended < 0; ++i) {
        harness.frame();
        if (began < 0 && wall->GetRotation() != start) began = i;
        if (began >= 0 && i == began + 29) {
            EXPECT_NEAR((wall->GetRotation() - start) / (3.1415927f / 2.0f), 0.5f, 0.05f);
            EXPECT_EQ(game->phase, Labyrinth::kTurning);
        }
        if (game->phase == Labyrinth::kWaiting) ended = i;
    }
    ASSERT_GE(began, 0);
    // The tween lands after 62 frames and its end event sets the phase two frames later.
    EXPECT_GE(ended - began, 58);
    EXPECT_LE(ended - began, 65) << "the turn takes a second";
    // One unit of pull is one of scale: 1.5 units stretch the spring to 2.5.
    harness.input().MoveTo(370, 510);
    harness.input().Hold(1, true);
    harness.frame();
    harness.input().MoveTo(368.5f, 510);
    harness.frame();
    EXPECT_NEAR(game->launcher->launcher->GetScaleX(), 2.5f, 1e-4f);
    harness.input().Hold(1, false);
    harness.frame();
}

TEST_F(MagicLabyrinthTest, TheLaunchMoviePlaysBeforeTheRun) {
    Labyrinth* game = Make({{"<name>GoGoGo</name>", "<name>GoGoGo</name><value3>ml_launch</value3>"}});
    ASSERT_NE(game, nullptr);
    PressFrame(harness, 320, 510);  // a click on the spring
    harness.frame();
    ASSERT_EQ(game->phase, Labyrinth::kLaunchMovie);
    EXPECT_EQ(game->launchMovie, nullptr) << "the name is not declared: straight on to the run";
    harness.frame();
    EXPECT_EQ(game->phase, Labyrinth::kRunning);

    MiniGameFixture fixture = *FindContractFixture(kMagicLabyrinthTestType);
    ASSERT_TRUE(LeaveOutOfBehavior(fixture, "<name>GoGoGo</name>", "<name>GoGoGo</name><value3>ml_launch</value3>"));
    fixture.movies["ml_launch"] = 0.5f;
    ASSERT_TRUE(harness.make(kMagicLabyrinthTestType, fixture));
    game = Opened();
    ASSERT_NE(game, nullptr);
    PressFrame(harness, 320, 510);
    harness.frame();
    ASSERT_EQ(game->phase, Labyrinth::kLaunchMovie);
    ASSERT_NE(game->launchMovie, nullptr);
    EXPECT_EQ(game->launcher->launcher->GetStateIndex(), 2);
    EXPECT_EQ(game->launcher->handle->GetStateIndex(), 2);
    harness.frames(20);  // a third of a second: still playing, the ball waits
    EXPECT_EQ(game->phase, Labyrinth::kLaunchMovie);
    EXPECT_EQ(At(game->ball->ball), (engVector{340, 400}));
    for (int i = 0; i < 30 && game->phase == Labyrinth::kLaunchMovie; ++i) harness.frame();
    EXPECT_EQ(game->phase, Labyrinth::kRunning);
    EXPECT_EQ(game->launchMovie, nullptr);
    EXPECT_EQ(game->launcher->launcher->GetStateIndex(), 1);
    EXPECT_EQ(game->launcher->handle->GetStateIndex(), 1);
}

TEST_F(MagicLabyrinthTest, WithoutABallNothingReactsAndTheSkipEndsIt) {
    Labyrinth* game = Make({{"<value>ml_ball</value>", "<value>no_ball</value>"}});
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->phase, Labyrinth::kMissing);
    const float rotation = game->walls[0]->wall->GetRotation();
    harness.click(480, 400);
    harness.frames(10);
    EXPECT_EQ(game->phase, Labyrinth::kMissing);
    EXPECT_EQ(game->walls[0]->wall->GetRotation(), rotation);
    EXPECT_GE(harness.skip(), 0);
    EXPECT_GT(FramesUntilClosed(harness), 0);
}

}  // namespace
