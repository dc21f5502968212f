// The shooter that shoots balls off the chains (318) on the harness: balls enter once per
// "steam_time", the first at once; a hit takes exactly the ball hit away and scores its "brush"
// (the balls in front keep their gap), up to the win, after which a hit leaves the finishing clock
// running; a shot within 30 units of the curve lands as a ball of its own, 31 away it flies on;
// with a gun movie the ball leaves when the movie has ended and the gun holds still meanwhile; the
// spawn timers go with the paths.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

#include "minigames/set_g/Dedudu2.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"

namespace {

constexpr int kDedudu2Type = 318;

class Dedudu2Test : public SetGGameTest<DEdudu_2> {
protected:
    DEdudu_2* Make(const dedudu_fixture::Layout& layout = {}) {
        return MakeGame(kDedudu2Type, dedudu_fixture::Fixture(layout, kDedudu2Type));
    }
    // Three red balls 32 apart from 100 along the path, nothing else on it and no ball entering.
    DEdudu::BallGroup& LayThree() {
        DEdudu::Path& path = *game->m_vPaths[0];
        path.groups.clear();
        path.limit = 1;
        path.groups.emplace_back();
        DEdudu::BallGroup& group = path.groups.back();
        for (int i = 0; i < 3; ++i) {
            DEdudu::Ball ball;
            ball.spline = &path.spline;
            const engVector at = ball.Advance(100.0f + 32.0f * static_cast<float>(i), 1.0f);
            ball.x = at.x, ball.y = at.y;
            ball.kind = game->FindChainKindByPaint(1);
            group.balls.push_back(ball);
        }
        return group;
    }
};

TEST_F(Dedudu2Test, TheFirstBallEntersAtOnceAndTheNextAtMostEverySteamTime) {
    dedudu_fixture::Layout layout;
    layout.steamTime = 2;
    layout.chainSpeed = 60;
    // A fresh harness, played frame by frame from before the gate opens.
    harness.reset();
    harness = std::make_unique<MiniGameHarness>();
    ASSERT_TRUE(harness->make(kDedudu2Type, dedudu_fixture::Fixture(layout, kDedudu2Type)));
    game = dynamic_cast<DEdudu_2*>(harness->game());
    ASSERT_TRUE(game);
    std::vector<int> entered;
    size_t count = 0;
    for (int frame = 0; frame < 320; ++frame) {
        harness->frame();
        const size_t now = game->m_vPaths[0]->BallCount();
        if (now > count) entered.push_back(frame);
        count = now;
    }
    ASSERT_GE(entered.size(), 3u);
    // Without the timer a ball would enter each 32 / 60 s; with it each 2 s (120 frames).
    EXPECT_NEAR(entered[1] - entered[0], 120, 1);
    EXPECT_NEAR(entered[2] - entered[1], 120, 1);
    EXPECT_EQ(game->m_mSpawnTimers.size(), 1u);
    harness->reset();
    EXPECT_TRUE(game->m_mSpawnTimers.empty() || game->m_vPaths[0]->BallCount() == 1u)
        << "the reset empties the timers (the next frame may start one again)";
    const MiniGameTexts saved = harness->save();
    game = dynamic_cast<DEdudu_2*>(harness->restore(saved));
    ASSERT_TRUE(game);
    EXPECT_TRUE(game->m_mSpawnTimers.empty()) << "rebuilt paths start without timers";
}

TEST_F(Dedudu2Test, AHitTakesExactlyTheBallHitAwayAndScoresItsBrushUpToTheWin) {
    dedudu_fixture::Layout layout;
    layout.chainSpeed = 0;
    layout.maxCount = 2;
    ASSERT_TRUE(Make(layout));
    DEdudu::BallGroup& group = LayThree();
    const float rear = group.balls.front().x, front = group.balls.back().x;
    DEdudu::Ball shot;
    shot.kind = game->FindChainKindByPaint(1);
    game->InsertShotBall(shot, *game->m_vPaths[0], group, *std::next(group.balls.begin()));
    ASSERT_EQ(group.balls.size(), 2u);
    EXPECT_EQ(group.balls.front().x, rear);
    EXPECT_EQ(group.balls.back().x, front) << "the ball in front keeps its place and the gap";
    EXPECT_EQ(game->m_fPlayerScore, 1.0f);
    EXPECT_EQ(game->m_vPaths[0]->pending, nullptr) << "no match check";
    EXPECT_EQ(CountSound(*harness, "dedudu_removed"), 1);
    harness->frames(30);
    EXPECT_EQ(group.balls.size(), 2u) << "the balls behind do not close the gap";
    EXPECT_EQ(game->m_nState, DEdudu::kPlayerTurn);
    game->InsertShotBall(shot, *game->m_vPaths[0], group, group.balls.front());
    EXPECT_EQ(game->m_fPlayerScore, 2.0f);
    EXPECT_EQ(game->m_nState, DEdudu::kSolved);
    // A shot still in flight after the win hits again: the finishing clock runs on from where it stands.
    game->m_fFinishClock = 1.0f;
    game->InsertShotBall(shot, *game->m_vPaths[0], group, group.balls.front());
    EXPECT_EQ(game->m_fPlayerScore, 2.0f) << "held at max_count";
    EXPECT_EQ(game->m_fFinishClock, 1.0f);

    // Played: a shot at the chain near its start takes one ball and wins at "max_count" 1.
    ASSERT_TRUE(Make());
    harness->frames(10);
    const size_t balls = game->m_vPaths[0]->BallCount();
    ASSERT_GE(balls, 1u);
    harness->click(dedudu_fixture::kAimAtStart.x, dedudu_fixture::kAimAtStart.y);
    harness->frames(20);
    EXPECT_EQ(game->m_fPlayerScore, 1.0f);
    EXPECT_EQ(game->m_nState, DEdudu::kSolved);
    EXPECT_EQ(CountSound(*harness, "dedudu_removed"), 1);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(Dedudu2Test, AShotWithinThirtyOfTheCurveLandsAsABallOfItsOwnAndThirtyOneAwayFliesOn) {
    struct Case {
        float distance;
        bool lands;
    };
    for (const Case& c : {Case{30, true}, Case{31, false}}) {
        SCOPED_TRACE(c.distance);
        dedudu_fixture::Layout layout;
        layout.chainSpeed = 0;
        ASSERT_TRUE(Make(layout));
        DEdudu::Path& path = *game->m_vPaths[0];
        path.groups.clear();
        path.limit = 1;
        // Straight below the path's first curve point (0, 100).
        auto shot = std::make_unique<DEdudu::Ball>();
        shot->kind = game->FindChainKindByPaint(1);
        shot->x = 0;
        shot->y = 100 + c.distance;
        shot->speed = 600;
        shot->direction = {0, -1};
        game->m_vFlying.push_back(std::move(shot));
        game->UpdateFlyingBalls(0.0f);
        EXPECT_EQ(game->m_vFlying.empty(), c.lands);
        EXPECT_EQ(CountSound(*harness, "dedudu_inserted"), c.lands ? 1 : 0);
        if (!c.lands) continue;
        ASSERT_EQ(path.groups.size(), 1u);
        ASSERT_EQ(path.groups.back().balls.size(), 1u);
        const DEdudu::Ball& landed = path.groups.back().balls.front();
        EXPECT_EQ(landed.x, 0.0f);
        EXPECT_EQ(landed.y, 100.0f);
        EXPECT_EQ(landed.kind, game->FindChainKindByPaint(1));
        EXPECT_EQ(path.groups.back().state, DEdudu::BallGroup::kForward);
    }
}

TEST_F(Dedudu2Test, WithAGunMovieTheBallLeavesWhenTheMovieEndsAndTheGunHoldsStill) {
    dedudu_fixture::Layout layout;
    layout.gunMovie = "dedudu_gun_movie";
    ASSERT_TRUE(Make(layout));
    ASSERT_TRUE(game->m_pGunMovie);
    harness->click(dedudu_fixture::kAimAtStart.x, dedudu_fixture::kAimAtStart.y);
    EXPECT_TRUE(game->m_bShotWaiting);
    EXPECT_TRUE(game->m_vFlying.empty());
    EXPECT_EQ(CountSound(*harness, "dedudu_fire"), 0);
    const float angle = game->m_pGunSpt->m_fAngle;
    int frames = 0;
    for (; frames < 60 && game->m_bShotWaiting; ++frames) {
        harness->move(dedudu_fixture::kAimAtStart.x + 10.0f * static_cast<float>(frames + 1), 400);
        EXPECT_EQ(game->m_pGunSpt->m_fAngle, angle) << "the gun holds still while the shot waits";
        EXPECT_TRUE(game->m_vFlying.empty() || !game->m_bShotWaiting);
    }
    // The movie runs 0.2 s: 12 frames (the click's second frame counted one).
    EXPECT_NEAR(frames, 11, 1);
    EXPECT_EQ(game->m_vFlying.size(), 1u);
    EXPECT_EQ(CountSound(*harness, "dedudu_fire"), 1);
}

}  // namespace
