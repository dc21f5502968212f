// The ball-chain shooter (209) on the harness: the reserved zone inside its border; a shot into the
// chain near its start wins, a shot of another kind joins without removal and a shot on a ball's
// rear side goes behind it; a run vanishes 0.4 s after the insertion, the front part rolls back at
// three times the speed and a joint run vanishes too; ball limits; free fire under its cool-down,
// and the cheat mode's Z shot past it; the opponent's one shot a turn, its score on the second bar
// and its win stopping a removal; a ball at the path's end (the loss dialog, whose close resets, or
// the reset); walls and the area; the gun image; skip, the empty state, the reset; a "max_count" of
// 0; many paths of many points and the bound of the balls on them; shots of a negative and of no
// speed; the balls, bars and loaded ball as drawn, and the drawing order's entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "gui/GuiHost.h"
#include "gui/XDialog.h"
#include "minigames/set_g/Dedudu.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"

namespace {

constexpr int kDeduduType = 209;

class DeduduTest : public SetGGameTest<DEdudu> {
protected:
    DEdudu* Make(dedudu_fixture::Layout layout = {}) {
        return MakeGame(kDeduduType, dedudu_fixture::Fixture(layout));
    }
    TSpriteStates* Kind(int paint) { return game->FindChainKindByPaint(paint); }
    // A group of the kinds given (by "paint") appended to the path, rearmost first, the rearmost
    // `rear` units along the path and each next one 32 further on; the path's limit becomes 1, so
    // that no ball enters meanwhile.
    DEdudu::BallGroup& Lay(const std::vector<int>& paints, float rear, int state = DEdudu::BallGroup::kForward) {
        DEdudu::Path& path = *game->m_vPaths[0];
        path.limit = 1;
        path.groups.emplace_back();
        DEdudu::BallGroup& group = path.groups.back();
        group.state = state;
        for (size_t i = 0; i < paints.size(); ++i) {
            DEdudu::Ball ball;
            ball.spline = &path.spline;
            const engVector at = ball.Advance(rear + 32.0f * static_cast<float>(i), 1.0f);
            ball.x = at.x, ball.y = at.y;
            ball.speed = game->words.coeff_swap;
            ball.kind = Kind(paints[i]);
            group.balls.push_back(ball);
        }
        return group;
    }
    std::vector<int> Paints(const DEdudu::BallGroup& group) {
        std::vector<int> paints;
        for (const DEdudu::Ball& ball : group.balls) paints.push_back(ball.kind ? ball.kind->paint : -1);
        return paints;
    }
    // Every group of the path with its balls' kinds.
    std::vector<std::vector<int>> Chains() {
        std::vector<std::vector<int>> chains;
        for (const DEdudu::BallGroup& group : game->m_vPaths[0]->groups) chains.push_back(Paints(group));
        return chains;
    }
    void Shoot(const engVector& screen) {
        harness->click(screen.x, screen.y);
    }
    // A still chain: no speed, no ball enters (the limit is the chain laid).
    static dedudu_fixture::Layout Still(int limit, bool blue = true) {
        dedudu_fixture::Layout layout;
        layout.chainSpeed = 0;
        layout.limits = {limit};
        layout.blue = blue;
        return layout;
    }
};

TEST_F(DeduduTest, TheReservedZoneAnswersStrictlyInsideWhileTheGameRuns) {
    struct Case {
        const char* what;
        engVector from, to, pointer;
        bool inside;
    };
    const std::vector<Case> cases = {
        {"inside", {100, 100}, {200, 200}, {150, 150}, true},
        {"on the left border", {100, 100}, {200, 200}, {100, 150}, false},
        {"on the bottom border", {100, 100}, {200, 200}, {150, 200}, false},
        {"one past the right", {100, 100}, {200, 200}, {201, 150}, false},
        {"no zone with fire_position x 0", {0, 100}, {200, 200}, {150, 150}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dedudu_fixture::Layout layout;
        layout.zoneFrom = c.from;
        layout.zoneTo = c.to;
        ASSERT_TRUE(Make(layout));
        harness->move(c.pointer.x, c.pointer.y);
        harness->frame();
        EXPECT_EQ(game->KeepsOpenOnClick(), c.inside);
        if (c.inside) EXPECT_TRUE(game->IsCursorOverGui());
    }
}

TEST_F(DeduduTest, NothingRollsUntilMoreThan700MsHavePassed) {
    game = nullptr;
    harness.reset();
    harness = std::make_unique<MiniGameHarness>();
    ASSERT_TRUE(harness->make(kDeduduType, dedudu_fixture::Fixture()));
    game = dynamic_cast<DEdudu*>(harness->game());
    ASSERT_TRUE(game);
    int frames = 0;
    for (; frames < 120 && game->m_vPaths[0]->BallCount() == 0; ++frames) harness->frame();
    // 42 frames of 1/60 s make 700 ms: the first ball enters in the 43rd.
    EXPECT_NEAR(frames, 43, 1);
    EXPECT_TRUE(game->m_bGateOpened);
}

TEST_F(DeduduTest, AShotOfTheChainsKindNearTheStartClearsTheRunAndWins) {
    ASSERT_TRUE(Make());
    harness->frames(60);
    const size_t balls = game->m_vPaths[0]->BallCount();
    ASSERT_GE(balls, 2u) << "two or three balls have entered";
    Shoot(dedudu_fixture::kAimAtStart);
    EXPECT_EQ(game->m_nState, DEdudu::kPlayerShotResolving);
    EXPECT_EQ(CountSound(*harness, "dedudu_fire"), 1);
    // About 13 frames of flight, then the check 0.4 s later.
    harness->frames(45);
    EXPECT_EQ(CountSound(*harness, "dedudu_inserted"), 1);
    EXPECT_EQ(CountSound(*harness, "dedudu_hit"), 1);
    EXPECT_EQ(CountSound(*harness, "dedudu_removed"), static_cast<int>(balls + 1));
    EXPECT_EQ(game->m_fPlayerScore, 3.0f) << "held at max_count";
    EXPECT_EQ(game->m_nState, DEdudu::kSolved);
    EXPECT_FALSE(game->completeFlag) << "1.5 s after the win";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(DeduduTest, AShotJoinsInFrontOrBehindByTheSideItHitsAndAnotherKindRemovesNothing) {
    struct Case {
        const char* what;
        float dx;  // the shot's place beside the hit ball, along the chain's motion (+x)
        std::vector<int> chain;
    };
    const std::vector<Case> cases = {
        {"its front side: in front", 10, {1, 1, 2, 1}},
        {"its rear side: behind", -10, {1, 2, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Make(Still(3)));
        game->m_vPaths[0]->groups.clear();
        DEdudu::BallGroup& group = Lay({1, 1, 1}, 100);
        DEdudu::Ball& hit = *std::next(group.balls.begin());
        hit.direction = {1, 0};
        DEdudu::Ball shot;
        shot.kind = Kind(2);
        shot.x = hit.x + c.dx, shot.y = hit.y;
        game->m_nState = DEdudu::kPlayerShotResolving;
        game->InsertShotBall(shot, *game->m_vPaths[0], group, hit);
        EXPECT_EQ(Paints(group), c.chain);
        harness->frames(30);
        EXPECT_EQ(Chains(), (std::vector<std::vector<int>>{c.chain})) << "a blue ball between reds removes nothing";
        EXPECT_EQ(game->m_fPlayerScore, 0.0f);
        EXPECT_EQ(game->m_vPaths[0]->pending, nullptr);
    }
}

TEST_F(DeduduTest, ARunVanishesAfterTheCheckTimeTheFrontRetreatsAndTheJointRunVanishesToo) {
    dedudu_fixture::Layout layout = Still(8);
    layout.chainSpeed = 30;
    layout.maxCount = 100;
    ASSERT_TRUE(Make(layout));
    DEdudu::Path& path = *game->m_vPaths[0];
    path.groups.clear();
    // blue red red [red inserted] blue blue: the reds go, the blue pair rolls back onto the blue.
    DEdudu::BallGroup& group = Lay({2, 1, 1, 2, 2}, 100);
    DEdudu::Ball& hit = *std::next(group.balls.begin(), 2);
    hit.direction = {1, 0};
    DEdudu::Ball shot;
    shot.kind = Kind(1);
    shot.x = hit.x + 5, shot.y = hit.y;
    game->m_nState = DEdudu::kPlayerShotResolving;
    game->InsertShotBall(shot, path, group, hit);
    ASSERT_EQ(Paints(group), (std::vector<int>{2, 1, 1, 1, 2, 2}));
    // 0.4 s: 24 frames of 1/60 s (the 24th brings the timer to 0).
    harness->frames(23);
    EXPECT_EQ(path.BallCount(), 6u) << "the check waits 0.4 s";
    harness->frame();
    EXPECT_EQ(Chains(), (std::vector<std::vector<int>>{{2}, {2, 2}}));
    EXPECT_EQ(game->m_fPlayerScore, 3.0f);
    EXPECT_EQ(path.groups.back().state, DEdudu::BallGroup::kRetreating);
    EXPECT_TRUE(game->IsChainBusy());
    // The front part rolls back at three times the chain speed: 90 units a second.
    const float before = path.groups.back().balls.front().x;
    harness->frames(10);
    EXPECT_NEAR(before - path.groups.back().balls.front().x, 90.0f * 10 / 60, 3.0f);
    harness->frames(60);
    EXPECT_LE(path.BallCount(), 1u) << "the joint run of three blues vanished (a new ball may have entered)";
    EXPECT_EQ(game->m_fPlayerScore, 6.0f);
    EXPECT_FALSE(game->IsChainBusy());
    EXPECT_EQ(game->m_nState, DEdudu::kPlayerTurn) << "with CheckButtonNeed the player's turn comes again";
}

TEST_F(DeduduTest, APathHoldsItsBallLimitAndWithoutOneBallsKeepEntering) {
    struct Case {
        int limit;
        size_t most;
    };
    for (const Case& c : {Case{5, 5}, Case{0, 6}}) {
        SCOPED_TRACE(c.limit);
        dedudu_fixture::Layout layout;
        layout.chainSpeed = 120;
        layout.limits = {c.limit};
        layout.maxCount = 100;
        ASSERT_TRUE(Make(layout));
        size_t most = 0;
        for (int frame = 0; frame < 200; ++frame) {
            harness->frame();
            most = std::max(most, game->m_vPaths[0]->BallCount());
        }
        if (c.limit > 0) EXPECT_EQ(most, c.most);
        else EXPECT_GE(most, c.most) << "balls keep entering as the last rolls clear";
    }
}

TEST_F(DeduduTest, FreeFireShootsOncePerCoolDownWithSeveralBallsInFlight) {
    dedudu_fixture::Layout layout;
    layout.freeFire = true;
    layout.pauseTime = 0.5f;
    layout.shotSpeed = 60;
    ASSERT_TRUE(Make(layout));
    // A click every 6 frames for a second: shots at the first and the first click past 0.5 s.
    for (int frame = 0; frame < 60; frame += 6) {
        harness->click(dedudu_fixture::kAimAtStart.x + 200, dedudu_fixture::kAimAtStart.y);
        harness->frames(4);
        EXPECT_EQ(game->m_nState, DEdudu::kPlayerTurn);
        if (frame + 6 <= 30) EXPECT_EQ(CountSound(*harness, "dedudu_fire"), 1) << "within 0.5 s of the first";
    }
    EXPECT_EQ(CountSound(*harness, "dedudu_fire"), 2);
    EXPECT_EQ(game->m_vFlying.size(), 2u);
}

TEST_F(DeduduTest, InCheatModeTheHeldZKeyShootsPastTheCoolDown) {
    constexpr int kZ = 90;
    dedudu_fixture::Layout layout;
    layout.freeFire = true;
    layout.pauseTime = 0.5f;
    layout.shotSpeed = 60;
    ASSERT_TRUE(Make(layout));
    auto& gui = static_cast<HarnessGuiHost&>(GetGuiHost());
    harness->input().Hold(kZ, true);
    harness->frames(3);
    EXPECT_EQ(CountSound(*harness, "dedudu_fire"), 0) << "outside cheat mode Z is no shot";
    gui.cheat = true;
    harness->frames(3);
    gui.cheat = false;
    harness->input().Hold(kZ, false);
    EXPECT_EQ(CountSound(*harness, "dedudu_fire"), 3) << "a shot every frame, the cool-down of 0.5 s passed";
    EXPECT_EQ(game->m_vFlying.size(), 3u);
}

TEST_F(DeduduTest, TheOpponentShootsOnceAfterEachPlayersShotAndScoresOnTheSecondBar) {
    dedudu_fixture::Layout layout = Still(4);
    layout.opponent = true;
    layout.maxCount = 10;
    ASSERT_TRUE(Make(layout));
    game->m_vPaths[0]->groups.clear();
    Lay({1, 1, 2, 2}, 100);
    game->m_pLoadedKind = Kind(2);
    // A shot to the right, away from the chains, leaves the area: then the opponent's turn.
    Shoot({700, 500});
    int opponentShots = 0, wait = 0;
    for (; wait < 200 && game->m_nState != DEdudu::kPlayerTurn; ++wait) {
        if (game->m_nState == DEdudu::kOpponentFires) ++opponentShots;
        game->m_pLoadedKind = Kind(1);
        harness->frame();
    }
    EXPECT_EQ(opponentShots, 1);
    EXPECT_EQ(CountSound(*harness, "dedudu_fire"), 2);
    EXPECT_EQ(game->m_fOpponentScore, 3.0f) << "the red pair made three at their second ball";
    EXPECT_EQ(game->m_fPlayerScore, 0.0f);
    EXPECT_EQ(Chains(), (std::vector<std::vector<int>>{{2, 2}}));
}

TEST_F(DeduduTest, TheOpponentReachingMaxCountStopsTheRemovalAtThatBall) {
    dedudu_fixture::Layout layout = Still(4);
    layout.opponent = true;
    layout.maxCount = 2;
    ASSERT_TRUE(Make(layout));
    DEdudu::Path& path = *game->m_vPaths[0];
    path.groups.clear();
    DEdudu::BallGroup& group = Lay({1, 1, 1, 2}, 100);
    game->m_nState = DEdudu::kOpponentShotResolving;
    path.pending = &group.balls.front();
    game->CheckMatch(path);
    EXPECT_EQ(CountSound(*harness, "dedudu_removed"), 2);
    EXPECT_EQ(CountSound(*harness, "dedudu_inserted"), 1) << "the opponent's win sound";
    // Without a loss dialog the game resets at once.
    EXPECT_TRUE(path.groups.empty());
    EXPECT_EQ(game->m_fOpponentScore, 0.0f);
    EXPECT_EQ(game->m_nState, DEdudu::kPlayerTurn);

    layout.lossDialog = "harness_modal";
    ASSERT_TRUE(Make(layout));
    DEdudu::Path& again = *game->m_vPaths[0];
    again.groups.clear();
    DEdudu::BallGroup& kept = Lay({1, 1, 1, 2}, 100);
    game->m_nState = DEdudu::kOpponentShotResolving;
    again.pending = &kept.balls.front();
    game->CheckMatch(again);
    EXPECT_EQ(game->m_fOpponentScore, 2.0f);
    EXPECT_EQ(Paints(kept), (std::vector<int>{1, 1, 2})) << "the red that won and the one after it stay";
    EXPECT_NE(again.pending, nullptr) << "the pending ball stays";
    auto* dialog = dynamic_cast<CXDialog*>(game->m_pLossDialog);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsVisible());
}

TEST_F(DeduduTest, ABallAtThePathsEndShowsTheLossDialogWhoseCloseResets) {
    dedudu_fixture::Layout layout = Still(1);
    layout.lossDialog = "harness_modal";
    layout.chainSpeed = 60;
    ASSERT_TRUE(Make(layout));
    game->m_vPaths[0]->groups.clear();
    Lay({1}, 390);
    game->m_fPlayerScore = 1;
    harness->frames(12);
    EXPECT_TRUE(game->m_bLost);
    auto* dialog = dynamic_cast<CXDialog*>(game->m_pLossDialog);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsVisible());
    harness->frames(5);
    EXPECT_EQ(game->m_fPlayerScore, 1.0f) << "nothing moves under the dialog";
    dialog->Close(1);
    harness->frames(2);
    EXPECT_FALSE(game->m_bLost);
    EXPECT_EQ(game->m_fPlayerScore, 0.0f);
    EXPECT_EQ(game->m_nState, DEdudu::kPlayerTurn);

    layout.lossDialog.clear();
    ASSERT_TRUE(Make(layout));
    game->m_vPaths[0]->groups.clear();
    Lay({1}, 390);
    game->m_fPlayerScore = 1;
    harness->frames(12);
    EXPECT_FALSE(game->m_bLost) << "without a dialog the loss resets at once";
    EXPECT_EQ(game->m_fPlayerScore, 0.0f);
}

TEST_F(DeduduTest, AWallTurnsAShotAwayAndAShotBeyondTheAreaIsLost) {
    dedudu_fixture::Layout layout = Still(1);
    // A wall across the shot's way up, 100 above the muzzle.
    layout.walls = {{-50, 160}, {100, 160}, {500, 500}};
    layout.wallRadius = 10;
    ASSERT_TRUE(Make(layout));
    game->m_vPaths[0]->groups.clear();
    Shoot({set_g_fixture::kOriginX, 300});
    ASSERT_EQ(game->m_vFlying.size(), 1u);
    EXPECT_LT(game->m_vFlying[0]->direction.y, 0.0f);
    harness->frames(12);
    ASSERT_EQ(game->m_vFlying.size(), 1u);
    EXPECT_GT(game->m_vFlying[0]->direction.y, 0.0f) << "turned back down";
    EXPECT_LT(game->m_vFlying[0]->y, 260.0f);
    EXPECT_EQ(CountSound(*harness, "dedudu_lost"), 0);
    harness->frames(120);
    EXPECT_TRUE(game->m_vFlying.empty());
    EXPECT_EQ(CountSound(*harness, "dedudu_lost"), 1);
    EXPECT_EQ(game->m_nState, DEdudu::kPlayerTurn);
}

TEST_F(DeduduTest, TheGunTurnsTowardThePointerAndShowsTheLoadedKind) {
    ASSERT_TRUE(Make());
    const engVector gun = set_g_fixture::OnScreen(dedudu_fixture::kGunAt) - engVector{16, 16};
    harness->move(gun.x + 100, gun.y);
    harness->frame();
    EXPECT_NEAR(game->m_pGunSpt->m_fAngle, 1.5707964f, 1e-4f) << "right is a quarter turn";
    const engVector muzzle = game->MuzzlePoint();
    EXPECT_NEAR(muzzle.x, dedudu_fixture::kGunAt.x + 40, 1e-3f);
    EXPECT_NEAR(muzzle.y, dedudu_fixture::kGunAt.y, 1e-3f);
    EXPECT_EQ(game->m_pGunSpt->m_nImage, 1) << "the red kind (paint 1) loaded";
    game->m_pLoadedKind = nullptr;
    ASSERT_TRUE(Make(Still(1)));
    game->m_pLoadedKind = Kind(2);
    harness->frame();
    EXPECT_EQ(game->m_pGunSpt->m_nImage, 2) << "the image follows the kind while the pointer stands still";
}

// The game's update never sets the hint button, in play or while a shot resolves.
TEST_F(DeduduTest, TheHintButtonIsLeftAloneWhileItPlays) {
    ASSERT_TRUE(Make(Still(1)));
    harness->frame();
    // The game's own update alone: the location's other games set the button every frame.
    SetHintButtonState(0);
    for (int k = 0; k < 3; ++k) game->Update(1 / 60.0f);
    EXPECT_EQ(GetHintButtonState(), 0) << "the player's turn";
    game->FireBall();
    game->m_nState = DEdudu::kPlayerShotResolving;
    SetHintButtonState(0);
    game->Update(1 / 60.0f);
    EXPECT_EQ(GetHintButtonState(), 0) << "a shot in flight";
}

TEST_F(DeduduTest, SkipSolvesAtFullScoreOnlyWithShowSkip) {
    ASSERT_TRUE(Make());
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->m_nState, DEdudu::kSolved);
    EXPECT_EQ(game->m_fPlayerScore, 3.0f);
    harness->frames(89);
    EXPECT_FALSE(game->completeFlag);
    harness->frames(2);
    EXPECT_TRUE(game->completeFlag) << "1.5 s later";

    dedudu_fixture::Layout layout;
    layout.showSkip = false;
    ASSERT_TRUE(Make(layout));
    EXPECT_TRUE(game->Skip());
    EXPECT_EQ(game->m_nState, DEdudu::kPlayerTurn);
    EXPECT_EQ(game->m_fPlayerScore, 0.0f);
    ASSERT_TRUE(Make());
    EXPECT_GE(harness->skip(), 0);
}

TEST_F(DeduduTest, TheStateIsTheEmptyListARestoreStartsAfreshAndTheResetEmptiesThePaths) {
    ASSERT_TRUE(Make());
    harness->frames(30);
    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(RawStateText(saved.texts[0]), "<Serialize><eng_vec_array size=\"0\"/></Serialize>");
    EXPECT_FALSE(game->LoadState(saved.texts[0].c_str()));
    EXPECT_FALSE(game->LoadState(nullptr));
    game = dynamic_cast<DEdudu*>(harness->restore(saved));
    ASSERT_TRUE(game);
    EXPECT_EQ(harness->save(), saved);
    harness->frames(60);
    ASSERT_GT(game->m_vPaths[0]->BallCount(), 0u);
    game->m_fPlayerScore = 2;
    harness->reset();
    EXPECT_EQ(game->m_fPlayerScore, 0.0f);
    EXPECT_EQ(game->m_nState, DEdudu::kPlayerTurn);
    EXPECT_LE(game->m_vPaths[0]->BallCount(), 1u) << "the path fills again from its start";
}

// A "max_count" of 0: the first ball a match removes wins, the score held at 0; the bars have no
// share to show and are drawn empty.
TEST_F(DeduduTest, AMaxCountOfZeroIsWonByTheFirstBallAMatchRemoves) {
    dedudu_fixture::Layout layout = Still(3);
    layout.maxCount = 0;
    ASSERT_TRUE(Make(layout));
    DEdudu::Path& path = *game->m_vPaths[0];
    path.groups.clear();
    DEdudu::BallGroup& group = Lay({1, 1, 1}, 100);
    game->m_nState = DEdudu::kPlayerShotResolving;
    path.pending = &group.balls.front();
    game->CheckMatch(path);
    EXPECT_EQ(game->m_fPlayerScore, 0.0f);
    EXPECT_EQ(game->m_nState, DEdudu::kSolved);
    harness->drawn([&] { game->Render(); });
}

// Many paths of many points are all laid: the texts' points by "|", each "x,y" (a point of fewer
// than two parts, such as ",5", is passed over); a path holds any number of balls up to the bound
// of 4096 on all paths, where no more enter, with one log line.
TEST_F(DeduduTest, EveryPathAndPointIsLaidAndBallsEnterUpToTheBoundOfAllPaths) {
    dedudu_fixture::Layout layout = Still(0);
    std::string points;
    for (int k = 0; k < 300; ++k) points += std::to_string(k * 2) + "," + std::to_string(100 + k % 3) + "|";
    layout.paths.assign(17, points + ",5|600,100");
    ASSERT_TRUE(Make(layout));
    ASSERT_EQ(game->m_vPaths.size(), 17u);
    for (const std::unique_ptr<DEdudu::Path>& path : game->m_vPaths) EXPECT_EQ(path->spline.points.size(), 301u);

    ASSERT_TRUE(Make(Still(0)));
    DEdudu::Path& path = *game->m_vPaths[0];
    path.groups.clear();
    struct Case {
        size_t laid;
        bool enters;
    };
    for (const Case& c : {Case{600, true}, Case{4096, false}}) {
        path.groups.clear();
        Lay(std::vector<int>(c.laid, 1), 200);
        path.limit = 0;
        EXPECT_EQ(game->SpawnBall(1 / 60.0f, path), c.enters) << c.laid << " balls laid";
    }
    EXPECT_EQ(LogLinesWith("4096 balls"), 1);
}

// A shot of a negative speed flies back from the muzzle, away from the pointer; one of no speed is
// lost at once, with one log line.
TEST_F(DeduduTest, AShotOfANegativeSpeedFliesBackAndOneOfNoSpeedIsLost) {
    dedudu_fixture::Layout layout = Still(1);
    layout.shotSpeed = -600;
    ASSERT_TRUE(Make(layout));
    game->m_vPaths[0]->groups.clear();
    Shoot({set_g_fixture::kOriginX, 300});
    ASSERT_EQ(game->m_vFlying.size(), 1u);
    const float muzzleY = game->MuzzlePoint().y;
    harness->frames(6);
    ASSERT_EQ(game->m_vFlying.size(), 1u);
    EXPECT_GT(game->m_vFlying[0]->y, muzzleY + 50) << "below the muzzle, the pointer above it";

    layout.shotSpeed = 0;
    ASSERT_TRUE(Make(layout));
    game->m_vPaths[0]->groups.clear();
    Shoot({set_g_fixture::kOriginX, 300});
    harness->frame();
    EXPECT_TRUE(game->m_vFlying.empty());
    EXPECT_EQ(CountSound(*harness, "dedudu_lost"), 1);
    EXPECT_EQ(LogLinesWith("no shot speed"), 1);
    EXPECT_EQ(game->m_nState, DEdudu::kPlayerTurn);
}

// ---- drawing ----

// The quads drawn with the sprite's texture: their top-left corners.
std::vector<engVector> DeduduCorners(const std::vector<RecordedDraw>& draws, Sprite* sprite) {
    std::vector<engVector> corners;
    for (const RecordedDraw& draw : draws) {
        if (!sprite || draw.call.handle != sprite->GetTexture()) continue;
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
            engVector corner{1e9f, 1e9f};
            for (size_t v = q; v < q + 4; ++v)
                corner = {std::min(corner.x, draw.vertices[v].x), std::min(corner.y, draw.vertices[v].y)};
            corners.push_back(corner);
        }
    }
    return corners;
}

TEST_F(DeduduTest, TheBallsAreDrawnAlongTheCurveAndTheLoadedBallAtTheMuzzle) {
    ASSERT_TRUE(Make(Still(3)));
    game->m_vPaths[0]->groups.clear();
    Lay({1, 1, 2}, 50);
    harness->move(set_g_fixture::kOriginX, 100);
    harness->frame();
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    const std::vector<engVector> reds = DeduduCorners(draws, game->GetResourceSprite("dedudu_red"));
    const std::vector<engVector> blues = DeduduCorners(draws, game->GetResourceSprite("dedudu_blue"));
    ASSERT_EQ(reds.size(), 3u) << "two chain balls and the loaded one";
    ASSERT_EQ(blues.size(), 1u);
    const std::list<DEdudu::Ball>& balls = game->m_vPaths[0]->groups.front().balls;
    const std::vector<engVector> chain = {reds[0], reds[1], blues[0]};
    size_t i = 0;
    for (const DEdudu::Ball& ball : balls) {
        EXPECT_NEAR(ball.y, 100, 0.01f) << "on the straight curve";
        EXPECT_NEAR(chain[i].x, ball.x + set_g_fixture::kOriginX, 0.5f) << i;
        EXPECT_NEAR(chain[i].y, ball.y + set_g_fixture::kOriginY, 0.5f) << i;
        ++i;
    }
    EXPECT_LT(reds[0].x, reds[1].x);
    EXPECT_LT(reds[1].x, blues[0].x);
    const engVector muzzle = game->MuzzlePoint() + game->m_vFieldOrigin;
    EXPECT_NEAR(reds[2].x, muzzle.x, 0.5f);
    EXPECT_NEAR(reds[2].y, muzzle.y, 0.5f);
}

// The drawing order's entries are read by their leading digits, 0 without any: " 1" and "-1" draw
// the chains (entry 0), "1x" the gun.
TEST_F(DeduduTest, TheDrawingOrderReadsTheLeadingDigitsOfItsEntries) {
    struct Case {
        std::string entry;
        size_t balls, guns;
    };
    for (const Case& c : {Case{" 1", 1, 0}, Case{"-1", 1, 0}, Case{"1x", 0, 1}}) {
        SCOPED_TRACE("\"" + c.entry + "\"");
        dedudu_fixture::Layout layout = Still(1);
        layout.order = {c.entry};
        ASSERT_TRUE(Make(layout));
        game->m_vPaths[0]->groups.clear();
        Lay({1}, 100);
        const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
        EXPECT_EQ(DeduduCorners(draws, game->GetResourceSprite("dedudu_red")).size(), c.balls);
        EXPECT_EQ(DeduduCorners(draws, game->m_pGunSpt->m_vImages[TSpriteStates::kStatesList][0]).size(), c.guns);
    }
}

// The gun's overlay belongs to the field: the game's own drawing shows it once at the muzzle, and
// the pass the control centre makes over the location interface draws nothing of the game.
TEST_F(DeduduTest, TheGunOverlayIsDrawnWithTheFieldAndNotAgainOverTheInterface) {
    ASSERT_TRUE(Make(Still(3)));
    harness->frame();
    ::Sprite* overlay = game->GetResourceSprite("dedudu_overlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(DeduduCorners(harness->drawn([&] { game->Render(); }), overlay).size(), 1u);
    CBaseGame* asGame = game;
    EXPECT_TRUE(harness->drawn([&] { asGame->RenderOverlay(); }).empty());
}

TEST_F(DeduduTest, TheScoreBarsAreClippedToTheirShareAndAnEmptyBarWithHideHintShowsOnePercent) {
    struct Case {
        const char* what;
        bool hideHint;
        float score;
        float x, y, w, h;  // the clip of the player's bar (200 x 20 at (500, 200)), in design units
    };
    const std::vector<Case> cases = {
        {"left to right, two thirds", true, 2, 500, 200, 133.33f, 20},
        {"left to right, empty: 1 %", true, 0, 500, 200, 2, 20},
        {"bottom up, a third", false, 1, 500, 213.33f, 200, 6.67f},
    };
    // The clip is set only with a player's profile; on the harness's 800 x 600 surface it is the
    // design's scaled by 800 / 1024, one pixel lower.
    constexpr float kScale = 800.0f / 1024.0f;
    const bool hadProfile = GetClipSettings().hasProfile;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dedudu_fixture::Layout layout;
        layout.hideHint = c.hideHint;
        ASSERT_TRUE(Make(layout));
        game->m_fPlayerScore = c.score;
        GetClipSettings().hasProfile = true;
        const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
        GetClipSettings().hasProfile = hadProfile;
        ::Sprite* bar = game->GetResourceSprite("dedudu_bar");
        bool found = false;
        for (const RecordedDraw& draw : draws)
            if (bar && draw.call.handle == bar->GetTexture()) {
                found = true;
                EXPECT_NEAR(draw.call.clip.x, c.x * kScale, 1);
                EXPECT_NEAR(draw.call.clip.y, c.y * kScale + 1, 1);
                EXPECT_NEAR(draw.call.clip.w, c.w * kScale, 1);
                EXPECT_NEAR(draw.call.clip.h, c.h * kScale, 1);
            }
        EXPECT_TRUE(found);
    }
}

}  // namespace
