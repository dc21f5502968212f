// The scrolling slalom (314) on the harness: two obstacles past 70 in a frame are two hits, a hit
// during the hit movie starts none, the crash waits for the hit movie and without a lose dialog
// starts the run again; "min_time_limit" stops spawning and the finish; the buttons step and scroll
// and a click during the scroll does nothing, the refused step still sounds; the bounded warm-up
// fills the tracks within one frame and runs the movies on; perspective in the drawing and the
// horizon; the empty state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/set_g/Slalom2.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/minigames/set_g/SetGTexts.h"

namespace {

constexpr int kSlalom2Type = 314;

class Slalom2Test : public SetGGameTest<CSlalom_2> {
protected:
    CSlalom_2* Make(const slalom2_fixture::Layout& layout = {}) {
        return MakeGame(kSlalom2Type, slalom2_fixture::Fixture(layout));
    }
    SlalomTrack& Track(int id) { return game->m_vTracks[static_cast<size_t>(id - 1)]; }
    void Put(int trackId, float progress) { Track(trackId).obstacles.push_back({&Sprite(100), progress}); }
    void ClearTracks() {
        for (SlalomTrack& track : game->m_vTracks) track.obstacles.clear();
    }
};

TEST_F(Slalom2Test, HitsCostALifeEachTheHitMoviePlaysOnceAndTheCrashWaitsForIt) {
    ASSERT_TRUE(Make());
    ClearTracks();
    Put(2, 80);
    Put(2, 90);
    harness->frame();
    EXPECT_EQ(game->m_nLives, 1) << "two obstacles past 70 in one frame";
    IMoviePlayer* hit = game->m_pHitMovie;
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(game->m_vHitMoviePos, (slalom_fixture::PlayerPlace(1) + engVector{10, 0}));
    Put(2, 75);
    harness->frame();
    EXPECT_EQ(game->m_nLives, 0);
    EXPECT_EQ(game->m_pHitMovie, hit) << "a hit during the hit movie starts no new one";
    EXPECT_EQ(game->m_nState, CSlalom_2::kCrash);
    EXPECT_EQ(game->m_pCrashMovie, nullptr) << "the crash waits for the hit movie";
    int frames = 0;
    while (game->m_pHitMovie && frames++ < 60) harness->frame();
    EXPECT_EQ(game->m_pHitMovie, nullptr);
    EXPECT_EQ(game->m_nLives, 0);
    harness->frame();
    EXPECT_NE(game->m_pCrashMovie, nullptr);
    // The lose dialog is not in the layout: once the crash movie ends the run starts again.
    frames = 0;
    while (game->m_nState == CSlalom_2::kCrash && frames++ < 60) harness->frame();
    EXPECT_EQ(game->m_nState, CSlalom_2::kRunning);
    EXPECT_EQ(game->m_nLives, 3);
    EXPECT_EQ(game->m_pCrashMovie, nullptr);
    EXPECT_EQ(LogLinesWith("slalom2_lose"), 1);
    EXPECT_FALSE(game->completeFlag);
}

TEST_F(Slalom2Test, ACrashMovieTheDataLacksStartsTheRunAgainAtOnce) {
    slalom2_fixture::Layout layout;
    layout.hitMovie = false;
    layout.crashMovie = "no_such_movie";
    ASSERT_TRUE(Make(layout));
    ClearTracks();
    for (float at : {71.0f, 72.0f, 73.0f}) Put(2, at);
    harness->frames(2);
    EXPECT_EQ(game->m_nState, CSlalom_2::kRunning);
    EXPECT_EQ(game->m_nLives, 3);
    EXPECT_EQ(LogLinesWith("no_such_movie"), 1);
}

TEST_F(Slalom2Test, MinTimeLimitStopsSpawningAndTheFinish) {
    for (float limit : {0.0f, 0.5f}) {
        slalom2_fixture::Layout layout;
        layout.base.timeLimit = 1;
        layout.minTimeLimit = limit;
        ASSERT_TRUE(Make(layout));
        int frames = 0;
        while (game->m_fTimeLeft > 0.5f && frames++ < 200) harness->frame();
        ClearTracks();
        while (game->m_nState != CSlalom::kSolved && frames++ < 400) harness->frame();
        EXPECT_EQ(game->m_nState, CSlalom::kSolved);
        EXPECT_EQ(game->m_bFinishSpawned, limit == 0) << "min_time_limit " << limit;
        if (limit > 0)
            for (const SlalomTrack& track : game->m_vTracks) EXPECT_TRUE(track.obstacles.empty());
        EXPECT_GE(FramesUntilClosed(*harness), 0);
    }
}

TEST_F(Slalom2Test, TheButtonsStepAndScrollAndAClickDuringTheScrollDoesNothing) {
    ASSERT_TRUE(Make());
    ClickAt(slalom2_fixture::kRightAt);
    EXPECT_EQ(game->m_nTrack, 3);
    EXPECT_EQ(game->m_nState, CSlalom_2::kScrolling);
    EXPECT_EQ(CountSound(*harness, "slalom2_button"), 1);
    ClickAt(slalom2_fixture::kLeftAt);
    EXPECT_EQ(game->m_nTrack, 3) << "ignored during the scroll";
    EXPECT_EQ(CountSound(*harness, "slalom2_button"), 1);
    int frames = 0;
    while (game->m_nState == CSlalom_2::kScrolling && frames++ < 60) harness->frame();
    // Ten tenths at 20 a second: about half a second.
    EXPECT_GE(frames, 20);
    EXPECT_LE(frames, 32);
    EXPECT_EQ(game->m_fShift, -1.0f);
    harness->frame();
    EXPECT_NEAR(Sprite(5).position.x, -20.0f, 0.01f) << "the horizon moves by divide_min_lim a step";
    // Track 3 is the second-to-last of four: the step is refused, its sound still plays.
    ClickAt(slalom2_fixture::kRightAt);
    EXPECT_EQ(game->m_nTrack, 3);
    EXPECT_EQ(game->m_nState, CSlalom_2::kRunning);
    EXPECT_EQ(CountSound(*harness, "slalom2_button"), 2);
    EXPECT_EQ(Sprite(71).m_nImage, 1);
    EXPECT_EQ(Sprite(72).m_nImage, 1) << "the pointer has left the button";
}

TEST_F(Slalom2Test, TheBoundedWarmUpFillsTheTracksWithinOneFrame) {
    ASSERT_TRUE(Make());
    game->words.arroy_rotation = 40;
    game->Reset();
    ClearTracks();
    const float timeLeft = game->m_fTimeLeft;
    // A frame time of 0 still ends: steps of at least 1/60 s.
    game->Update(0);
    EXPECT_EQ(game->words.arroy_rotation, 30.0f);
    // 1800 steps of 1/60 s, added up in floats.
    EXPECT_NEAR(game->m_fWarmUpDone, 30.0f, 0.01f);
    EXPECT_FALSE(Track(1).obstacles.empty());
    EXPECT_FALSE(Track(4).obstacles.empty());
    EXPECT_TRUE(Track(2).obstacles.empty());
    EXPECT_GE(game->m_fTimeLeft, timeLeft - 0.02f) << "the time waits for the warm-up";
    EXPECT_FLOAT_EQ(game->m_fSpeed, 15.0f) << "the warm-up's frames accelerate the run";
}

// The warm-up runs the whole frame again in steps of its time: the scene's movies go on through it,
// so a movie shorter than the warm-up has ended after the first frame, one longer has not.
TEST_F(Slalom2Test, TheWarmUpRunsTheMoviesOnWithTheTracks) {
    for (const float length : {4.0f, 8.0f}) {
        SCOPED_TRACE(length);
        slalom2_fixture::Layout layout;
        layout.warmUp = 5;
        layout.horizonMovie = length;
        ASSERT_TRUE(Make(layout));
        IMoviePlayer* sky = Sprite(5).m_pMovie;
        ASSERT_NE(sky, nullptr);
        harness->frame();
        EXPECT_GE(game->m_fWarmUpDone, 5.0f);
        EXPECT_EQ(sky->IsFinished(), length < 5.0f);
    }
}

TEST_F(Slalom2Test, ObstaclesAreDrawnShiftedByThePerspective) {
    slalom2_fixture::Layout still;
    still.base.obstacleSpeed = 0;
    still.base.spawnEvery = {0, 0};
    ASSERT_TRUE(Make(still));
    ClearTracks();
    game->m_fShift = -1;
    Put(1, 50);
    harness->frame();
    // At half the track the shift is -1 x (20 / 2 + 60 / 2).
    const std::vector<engVector> rocks =
        SpriteQuadCorners(*harness, Sprite(100).m_vImages[TSpriteStates::kStatesList][0]);
    ASSERT_EQ(rocks.size(), 1u);
    // The obstacles stand on their tracks' own points: the field origin is not added.
    EXPECT_NEAR(rocks[0].x, -40, 0.01f);
    EXPECT_NEAR(rocks[0].y, 150, 0.01f);
    SlalomTrack level;
    level.top = {0, 5};
    level.bottom = {100, 5};
    EXPECT_EQ(game->ShiftAt(level, 5), 0.0f) << "a track without height takes no shift";
}

TEST_F(Slalom2Test, TheStateIsEmptyAndTheResetPutsThePlayerOnItsTrack) {
    ASSERT_TRUE(Make());
    ClickAt(slalom2_fixture::kRightAt);
    harness->frames(40);
    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(RawStateText(saved.texts[0]), "<Serialize><eng_vec_array size=\"0\"/></Serialize>");
    EXPECT_FALSE(game->LoadState(saved.texts[0].c_str()));
    harness->reset();
    EXPECT_EQ(game->m_nTrack, 2);
    EXPECT_EQ(game->m_fShift, 0.0f);
    EXPECT_EQ(game->m_fTimeLeft, 4.0f);
    EXPECT_EQ(game->m_fWarmUpDone, 0.0f);
}

}  // namespace
