// Droid shooting (343) on the harness: the screen margin and its corners; two shots win only once
// the last end movie has run, a missed shot wins nothing; a droid under the pointer flees along its
// flee vector; dodge odds of 1 always dodge, with a dodge from x 200 going to 500 on either roll;
// one ball destroys one droid, and spares one behind a higher object; a click while reloading fires nothing and is not remembered; a ball
// without a speed range or with a divisor of 0 lands at once; the debug dots mark a ball; the state is
// the empty vector list, and a reset sends every droid flying again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/FindObject.h"
#include "game/minigames/EmptyState.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/set_c/DroidShooting.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/MoviePlayer.h"
#include "world/WorldObject.h"

namespace {

constexpr int kDroidShootingTestType = 343;
using Droids = CKillDroids;

class DroidShootingTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    // The contract fixture with each (given, kept) text of its behaviour file replaced, once its
    // input gate is open.
    Droids* Make(const std::vector<std::pair<std::string, std::string>>& changes = {}) {
        MiniGameFixture fixture = *FindContractFixture(kDroidShootingTestType);
        for (const auto& [given, kept] : changes) {
            EXPECT_TRUE(LeaveOutOfBehavior(fixture, given, kept)) << given;
        }
        if (!harness.make(kDroidShootingTestType, fixture)) return nullptr;
        harness.frames(2);
        Droids* game = dynamic_cast<Droids*>(harness.game());
        for (int i = 0; i < 60 && game && !game->InputGateOpen(); ++i) harness.frame();
        return game;
    }
    // Frames until the game has no ball left, at most `cap`; -1 at the cap.
    int FramesUntilNoBall(Droids* game, int cap = 240) {
        for (int i = 0; i < cap; ++i) {
            if (game->fireBalls.empty()) return i;
            harness.frame();
        }
        return -1;
    }
    // The name of the end movie the oldest ball plays once it has landed; empty when it went
    // without one.
    std::string EndMovieOfFirstBall(Droids* game) {
        for (int i = 0; i < 240 && !game->fireBalls.empty() && !game->fireBalls.front()->ended; ++i) harness.frame();
        if (game->fireBalls.empty() || !game->fireBalls.front()->movie) return "";
        return game->fireBalls.front()->movie->GetMovieName();
    }
    static engVector At(CWorldObject* object) { return *object->GetPosition(); }
    MiniGameHarness harness;
};

TEST(DroidShootingScreen, KeepsThePointInsideTheMarginAndOutOfTheCorners) {
    struct Case {
        engVector point, expected;
        bool corner;
    };
    const engVector margin{32, 32};
    const std::vector<Case> cases = {
        {{10, 400}, {32, 400}, false},      // the left edge
        {{32, 400}, {32, 400}, false},      // exactly on the margin stays
        {{1250, 400}, {1248, 400}, false},  // the right edge
        {{600, 770}, {600, 768}, false},    // the bottom edge
        {{10, 10}, {96, 96}, true},         // the top-left corner: twice the margin further in
        {{1275, 790}, {1184, 704}, true},   // the bottom-right corner
        {{600, 400}, {600, 400}, false},
    };
    for (const Case& c : cases) {
        engVector point = c.point;
        EXPECT_EQ(Droids::KeepOnScreen(point, margin), c.corner) << c.point.x << "," << c.point.y;
        EXPECT_FLOAT_EQ(point.x, c.expected.x) << c.point.x << "," << c.point.y;
        EXPECT_FLOAT_EQ(point.y, c.expected.y) << c.point.x << "," << c.point.y;
    }
}

TEST_F(DroidShootingTest, TwoShotsWinOnceTheLastEndMovieHasRunAndTheWindowCloses) {
    Droids* game = Make();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->droids.size(), 2u);
    CWorldObject* a = game->droids[0]->object;
    EXPECT_EQ(a->GetStateIndex(), 1);
    harness.click(425, 300);
    ASSERT_EQ(game->fireBalls.size(), 1u);
    EXPECT_EQ(game->fireBalls.front()->movie->GetMovieName(), "kd_ball");
    const Droids::TFireBall& ball = *game->fireBalls.front();
    // From the cannon (640, 780) to (425, 300): 526 units at 526 / 200 = 2.63 (876 units a second).
    EXPECT_NEAR(ball.speed, ball.distance / 200.0f, 1e-4f);
    EXPECT_NEAR(ball.distance, 525.96f, 0.01f);
    harness.frames(10);
    ASSERT_EQ(game->fireBalls.size(), 1u);
    // A third of the way (about 10.5 frames of 0.6 s) the scale is half way between 1 and 0.5.
    const float share = (ball.target - ball.position).Length() / ball.distance;
    EXPECT_NEAR(ball.scale, 0.5f + share * 0.5f, 1e-4f);
    EXPECT_GT(ball.scale, 0.5f);
    EXPECT_LT(ball.scale, 1.0f);
    for (int i = 0; i < 60 && a->GetStateIndex() == 1; ++i) harness.frame();
    EXPECT_EQ(a->GetStateIndex(), 2);
    ASSERT_EQ(game->droids.size(), 1u);
    harness.frames(30);
    harness.click(825, 300);
    ASSERT_EQ(game->fireBalls.size(), 1u);
    for (int i = 0; i < 90 && !game->droids.empty(); ++i) harness.frame();
    ASSERT_TRUE(game->droids.empty());
    // The last droid is gone but its ball's end movie (0.2 s) still runs.
    EXPECT_FALSE(game->solved);
    ASSERT_EQ(game->fireBalls.size(), 1u);
    EXPECT_EQ(game->fireBalls.front()->ended, 1);
    const int frames = FramesUntilNoBall(game);
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 14);
    harness.frame();
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->phase, Droids::kWon);
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(DroidShootingTest, KeepsTheEmptyVectorListAndAResetSendsEveryDroidFlyingAgain) {
    Droids* game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->SaveState(), SaveEmptyState());
    EXPECT_EQ(*game->SaveState(), "<?xml version=\"1.0\"?>\n<Serialize>\n\t<eng_vec_array size=\"0\" />\n</Serialize>\n");
    CWorldObject* a = game->droids[0]->object;
    harness.click(425, 300);
    ASSERT_EQ(EndMovieOfFirstBall(game), "kd_boom");
    ASSERT_EQ(a->GetStateIndex(), 2);
    EXPECT_EQ(game->SaveState(), SaveEmptyState());
    harness.reset();
    harness.frames(2);
    game = dynamic_cast<Droids*>(harness.game());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->droids.size(), 2u);
    EXPECT_TRUE(game->fireBalls.empty());
    EXPECT_EQ(game->phase, Droids::kPlaying);
    EXPECT_EQ(game->droids[0]->object->GetStateIndex(), 1);
}

TEST_F(DroidShootingTest, AMissedShotPlaysTheSecondEndMovieAndWinsNothing) {
    Droids* game = Make();
    ASSERT_NE(game, nullptr);
    harness.click(600, 500);
    EXPECT_EQ(EndMovieOfFirstBall(game), "kd_miss");
    EXPECT_GE(FramesUntilNoBall(game), 0);
    harness.frames(5);
    EXPECT_EQ(game->droids.size(), 2u);
    EXPECT_FALSE(game->solved);
}

TEST_F(DroidShootingTest, ADroidUnderThePointerFleesAlongItsFleeVectorAndComesBack) {
    Droids* game = Make({{"<name>Droid</name><value>kd_droid_a</value>",
                          "<name>Droid</name><value>kd_droid_a</value><vec_val1><x>100</x><y>40</y></vec_val1>"}});
    ASSERT_NE(game, nullptr);
    Droids::TDroid& droid = *game->droids[0];
    harness.move(395, 300);  // on its picture, left of its centre: it flees to the right
    EXPECT_EQ(droid.mode, Droids::kFleeing);
    EXPECT_FLOAT_EQ(droid.object->GetBasePosition()->x, 500.0f);
    EXPECT_NEAR(droid.object->GetBasePosition()->y, 300.0f, 0.01f);
    harness.move(700, 600);
    // At 2 (666 units a second) it is 11 units on after a frame, then turns back at 2.
    EXPECT_GT(At(droid.object).x, 400.0f);
    for (int i = 0; i < 60 && droid.mode != Droids::kOnPath; ++i) harness.frame();
    EXPECT_EQ(droid.mode, Droids::kOnPath);
    harness.frame();
    EXPECT_FLOAT_EQ(At(droid.object).x, 400.0f);
}

TEST_F(DroidShootingTest, OddsOfOneAlwaysDodgeAndADodgeFromTwoHundredGoesToFiveHundred) {
    Droids* game = Make({{"<value4>3</value4>", "<value4>3</value4><value5>1</value5>"}});
    ASSERT_NE(game, nullptr);
    Droids::TDroid& a = *game->droids[0];
    Droids::TDroid& b = *game->droids[1];
    // Both droids stand at x 200 under the landing point; whatever the second roll, 200 - 300 is not
    // above 0 and 200 + 300 is below 1280.
    a.path.assign(4, {200, 300});
    b.path.assign(4, {200, 300});
    harness.frame();
    harness.click(225, 300);
    EXPECT_EQ(EndMovieOfFirstBall(game), "kd_miss");
    // On the frame the ball lands, both have dodged to 500, whichever the second roll was.
    for (Droids::TDroid* droid : {&a, &b}) {
        EXPECT_EQ(droid->mode, Droids::kFleeingFar);
        EXPECT_FLOAT_EQ(droid->object->GetBasePosition()->x, 500.0f);
        EXPECT_FLOAT_EQ(droid->object->GetBasePosition()->y, 300.0f);
    }
    ASSERT_GE(FramesUntilNoBall(game), 0);
    EXPECT_EQ(game->droids.size(), 2u);
    EXPECT_EQ(a.object->GetStateIndex(), 1);
    EXPECT_EQ(b.object->GetStateIndex(), 1);
}

TEST_F(DroidShootingTest, OneBallDestroysOnlyTheFirstOfTwoDroidsItLandsOn) {
    Droids* game = Make();
    ASSERT_NE(game, nullptr);
    for (auto& droid : game->droids) droid->path.assign(4, {400, 300});
    harness.frame();
    harness.click(425, 300);
    ASSERT_GE(FramesUntilNoBall(game), 0);
    ASSERT_EQ(game->droids.size(), 1u);
    EXPECT_EQ(game->droids[0]->object->GetName(), "kd_droid_b");
    EXPECT_EQ(game->droids[0]->object->GetStateIndex(), 1);
    EXPECT_FALSE(game->solved);
}

TEST_F(DroidShootingTest, ADroidBehindAHigherObjectAtTheLandingPointIsSpared) {
    Droids* game = Make();
    ASSERT_NE(game, nullptr);
    // Droid b stands on the landing point above droid a, whose mask reaches it too.
    Droids::TDroid& a = *game->droids[0];
    Droids::TDroid& b = *game->droids[1];
    a.layers = {1100};
    b.layers = {1200};
    b.path.assign(4, {425, 300});
    harness.frame();
    harness.click(425, 300);  // on b's picture: b is scared, but its flee vector is (0, 0)
    ASSERT_EQ(EndMovieOfFirstBall(game), "kd_boom");
    ASSERT_EQ(game->droids.size(), 1u);
    EXPECT_EQ(game->droids[0]->object->GetName(), "kd_droid_a");
}

TEST_F(DroidShootingTest, AClickWhileReloadingFiresNothingAndIsNotRemembered) {
    Droids* game = Make();
    ASSERT_NE(game, nullptr);
    harness.click(600, 500);
    ASSERT_EQ(game->fireBalls.size(), 1u);
    harness.click(620, 500);  // 2 frames after the shot, well within the 0.3 s reload
    EXPECT_EQ(game->fireBalls.size(), 1u);
    harness.frames(20);  // the reload is over: the refused click does not fire now
    EXPECT_EQ(game->fireBalls.size(), 1u);
    ASSERT_GE(FramesUntilNoBall(game), 0);
    harness.click(640, 500);
    EXPECT_EQ(game->fireBalls.size(), 1u);
}

TEST_F(DroidShootingTest, ABallWithoutASpeedLandsAtOnce) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<vec_val4><x>1</x><y>4</y></vec_val4>", ""},                               // no speed range
        {"<vec_val2><x>200</x><y>0</y></vec_val2>", "<vec_val2><x>0</x><y>0</y></vec_val2>"},  // divisor 0
    };
    for (const auto& change : cases) {
        Droids* game = Make({change});
        ASSERT_NE(game, nullptr);
        harness.click(425, 300);
        ASSERT_EQ(game->fireBalls.size(), 1u) << change.first;
        harness.frame();
        ASSERT_EQ(game->fireBalls.size(), 1u) << change.first;
        EXPECT_EQ(game->fireBalls.front()->ended, 1) << change.first;
        EXPECT_FLOAT_EQ(game->fireBalls.front()->scale, 0.5f) << change.first;
        EXPECT_EQ(game->droids.size(), 1u) << change.first;
    }
}

TEST_F(DroidShootingTest, AMissingEndMovieRemovesTheBallAtOnceAndTheDebugDotsMarkABall) {
    Droids* game = Make({{"<value4>3</value4>", "<value4>3</value4><value3>on</value3>"}});
    ASSERT_NE(game, nullptr);
    game->fireBallParams.actions = {"kd_boom"};
    harness.click(600, 500);
    ASSERT_EQ(game->fireBalls.size(), 1u);
    const engVector at = game->fireBalls.front()->position;
    const std::vector<RecordedDraw> draws = harness.drawn([&] { game->RenderInterface(); });
    bool red = false, blue = false;
    for (const RecordedDraw& draw : draws)
        for (const Vertex& v : draw.vertices) {
            if (v.col == 0xFFFF0000u && std::abs(v.x - at.x) <= 3.01f && std::abs(v.y - at.y) <= 3.01f) red = true;
            if (v.col == 0xFF0000FFu && std::abs(v.x - (at.x - 8)) <= 3.01f && std::abs(v.y - (at.y - 8)) <= 3.01f)
                blue = true;
        }
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);
    // The miss names no second movie: the ball goes on the frame it lands.
    int frames = 0;
    while (!game->fireBalls.empty() && game->fireBalls.front()->ended == 0 && frames < 120) {
        harness.frame();
        ++frames;
    }
    EXPECT_TRUE(game->fireBalls.empty());
}

}  // namespace
