// The downhill slalom (228) on the harness: a click on either side sounds and steps the player, a
// level one does nothing, steps and hits wait for the step's end; an obstacle past 70 % hits, three hits
// restart the run; tracks 1-3 spawn by plain time, others by the run's pace; the finish objects need
// the fourth track; the run slows to a stop and solves, with or without a player; the road's fill
// and its seams, a road sprite without "min_height"; the bounded warm-up; the drawing with
// perspective and the time bar's place, the roads and obstacles at the tracks' own points; an
// obstacle below a speed of 0 going back; the ambient sound playing out; the empty state and the
// reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/set_g/Slalom.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/minigames/set_g/SetGTexts.h"
#include "tests/support/FakeMedia.h"

namespace {

constexpr int kSlalomType = 228;
constexpr float kSlalomBlink = 0.001f;  // a frame too short for the player's step to end

class SlalomTest : public SetGGameTest<CSlalom> {
protected:
    CSlalom* Make(const slalom_fixture::Layout& layout = {}) {
        return MakeGame(kSlalomType, slalom_fixture::Fixture(layout));
    }
    void PastStart() {
        for (int frames = 0; frames < 200 && game->m_fStartDelay >= 0; ++frames) harness->frame();
    }
    // A press at the screen x on the player's row and its release, in two frames of `dt` seconds.
    void PressAtX(float x, float dt = MiniGameHarness::kFrame) {
        harness->input().MoveTo(x, set_g_fixture::kOriginY + 300);
        harness->input().Hold(1, true);
        harness->frame(dt);
        harness->input().Hold(1, false);
        harness->frame(dt);
    }
    SlalomTrack& Track(int id) { return game->m_vTracks[static_cast<size_t>(id - 1)]; }
    void Put(int trackId, float progress) { Track(trackId).obstacles.push_back({&Sprite(100), progress}); }
    class Sprite* ImageOf(int id) { return Sprite(id).m_vImages[TSpriteStates::kStatesList][0]; }
};

TEST_F(SlalomTest, ClicksStepThePlayerAndWaitWithTheHitsWhileItMoves) {
    ASSERT_TRUE(Make());
    PastStart();
    // The player at x 60 with "coeff_swap" 16 stands level with the screen x 376.
    PressAtX(set_g_fixture::kOriginX + 76);
    EXPECT_EQ(game->m_nTrack, 1);
    EXPECT_FALSE(Sprite(300).active_factor);
    EXPECT_EQ(CountSound(*harness, "slalom_step"), 0);
    PressAtX(set_g_fixture::kOriginX + 77, kSlalomBlink);
    EXPECT_EQ(game->m_nTrack, 2);
    EXPECT_TRUE(Sprite(300).active_factor);
    EXPECT_EQ(CountSound(*harness, "slalom_step"), 1);
    // Track id 3 is the player's now; its obstacle past 70 waits until the step ends.
    Put(3, 80);
    GetMediaServices().sound->StopName("slalom_step");
    PressAtX(set_g_fixture::kOriginX, kSlalomBlink);
    EXPECT_EQ(game->m_nTrack, 2) << "a click during the step is ignored";
    EXPECT_EQ(CountSound(*harness, "slalom_step"), 2) << "yet it sounds";
    EXPECT_EQ(game->m_nLives, 3);
    harness->frames(3);
    EXPECT_FALSE(Sprite(300).active_factor);
    EXPECT_EQ(Sprite(300).position.x, slalom_fixture::PlayerPlace(2).x);
    EXPECT_FLOAT_EQ(Sprite(300).m_fAngle, 0.2f);
    EXPECT_EQ(game->m_nLives, 2);
    EXPECT_EQ(CountSound(*harness, "slalom_hit"), 1);
    EXPECT_EQ(Sprite(50).m_nImage, 2) << "the lives indicator shows the lives left";
    // The last place steps no further.
    PressAtX(set_g_fixture::kOriginX + 300);
    harness->frames(3);
    PressAtX(set_g_fixture::kOriginX + 300);
    EXPECT_EQ(game->m_nTrack, 3);
    EXPECT_FALSE(Sprite(300).active_factor);
}

TEST_F(SlalomTest, AnObstacleAbove70HitsAndTheThirdHitRestartsTheRun) {
    slalom_fixture::Layout still;
    still.obstacleSpeed = 0;  // obstacles stand where they are put
    still.spawnEvery = {0, 0};
    ASSERT_TRUE(Make(still));
    PastStart();
    harness->frames(30);
    Put(2, 70);
    Put(2, 70.01f);
    Put(2, 95);
    Put(1, 95);
    harness->frame();
    EXPECT_EQ(game->m_nLives, 1) << "two obstacles past 70 in one frame are two hits";
    ASSERT_EQ(Track(2).obstacles.size(), 1u);
    EXPECT_EQ(Track(2).obstacles[0].progress, 70);
    EXPECT_EQ(Track(1).obstacles.size(), 1u) << "another track hits nobody";
    const float timeLeft = game->m_fTimeLeft;
    EXPECT_LT(timeLeft, 4.0f);
    Put(2, 71);
    harness->frame();
    EXPECT_EQ(game->m_nLives, 3);
    EXPECT_EQ(game->m_fTimeLeft, 4.0f);
    EXPECT_EQ(game->m_fStartDelay, 2.0f);
    EXPECT_EQ(game->m_fSpeed, 0.0f);
    EXPECT_TRUE(Track(1).obstacles.empty() && Track(2).obstacles.empty());
    EXPECT_FALSE(game->completeFlag);
}

TEST_F(SlalomTest, TracksOneToThreeSpawnByPlainTimeAndOthersByTheRunsPace) {
    ASSERT_TRUE(Make());
    game->m_fTimeLeft = 10;
    for (SlalomTrack& track : game->m_vTracks) {
        track.obstacles.clear();
        track.spawnTimer = 0.25f;
    }
    game->m_fSpeed = 0;
    game->SpawnObstacles(0.125f, nullptr);
    EXPECT_TRUE(Track(1).obstacles.empty()) << "a timer above 0 waits";
    game->SpawnObstacles(0.125f, nullptr);
    EXPECT_EQ(Track(1).obstacles.size(), 1u) << "a timer at exactly 0 spawns";
    EXPECT_EQ(Track(3).obstacles.size(), 1u);
    EXPECT_TRUE(Track(2).obstacles.empty()) << "a track without an interval never spawns";
    EXPECT_TRUE(Track(4).obstacles.empty());
    EXPECT_EQ(Track(4).spawnTimer, 0.25f) << "at a standstill track 4's timer stands";
    EXPECT_EQ(Track(1).spawnTimer, 0.5f);
    game->m_fSpeed = 7.5f;  // half the top speed
    game->SpawnObstacles(0.25f, nullptr);
    EXPECT_FLOAT_EQ(Track(4).spawnTimer, 0.125f);
    game->SpawnObstacles(0.25f, nullptr);
    ASSERT_EQ(Track(4).obstacles.size(), 1u);
    EXPECT_EQ(Track(4).obstacles[0].sprite->id, 100);
}

TEST_F(SlalomTest, TheFinishObjectsNeedTheSecondAndFourthTracks) {
    struct Case {
        int tracks;
        bool finish;
    };
    for (const Case& c : {Case{4, true}, Case{3, false}}) {
        slalom_fixture::Layout layout;
        layout.tracks = c.tracks;
        ASSERT_TRUE(Make(layout));
        for (SlalomTrack& track : game->m_vTracks) track.obstacles = {{&Sprite(100), 50}};
        game->m_fTimeLeft = -0.01f;
        game->SpawnObstacles(10, nullptr);
        game->SpawnObstacles(10, nullptr);
        EXPECT_TRUE(game->m_bFinishSpawned);
        EXPECT_EQ(Track(1).obstacles.size(), 1u) << "nothing else spawns once the time is over";
        if (c.finish) {
            ASSERT_EQ(Track(2).obstacles.size(), 2u);
            EXPECT_EQ(Track(2).obstacles[0].sprite->id, 1001) << "in front of the others";
            EXPECT_EQ(Track(2).obstacles[0].progress, 0);
            ASSERT_EQ(Track(4).obstacles.size(), 2u);
            EXPECT_EQ(Track(4).obstacles[0].sprite->id, 1002);
        } else {
            EXPECT_EQ(Track(2).obstacles.size(), 1u) << c.tracks << " tracks";
        }
    }
}

TEST_F(SlalomTest, AfterTheTimeTheRunSlowsToAStopAndSolvesWithOrWithoutAPlayer) {
    for (bool withPlayer : {true, false}) {
        slalom_fixture::Layout layout;
        layout.timeLimit = 1;
        layout.withPlayer = withPlayer;
        ASSERT_TRUE(Make(layout));
        PastStart();
        harness->frames(59);
        EXPECT_GT(game->m_fSpeed, 1.5f);
        EXPECT_FALSE(game->m_bFinishSpawned);
        int frames = 0;
        while (game->m_nState != CSlalom::kSolved && frames < 120) {
            EXPECT_FALSE(game->completeFlag);
            harness->frame();
            ++frames;
        }
        EXPECT_EQ(game->m_nState, CSlalom::kSolved);
        EXPECT_EQ(game->m_fSpeed, 0.0f);
        EXPECT_TRUE(game->m_bFinishSpawned);
        // From a speed of about 2 at 6 per second, snapping within 1 of 0.
        EXPECT_GE(frames, 8);
        EXPECT_LE(frames, 25);
        EXPECT_TRUE(game->completeFlag);
        EXPECT_GE(FramesUntilClosed(*harness), 0) << (withPlayer ? "with" : "without") << " a player";
    }
}

TEST_F(SlalomTest, TheRoadFillsTheTrackAndHangsItsSegmentsAtTheSeams) {
    ASSERT_TRUE(Make());
    const std::vector<SlalomTrack::RoadSegment>& road = Track(1).road;
    ASSERT_FALSE(road.empty());
    // Pictures of 32 at scale 0.5 from y 0: the last segment is the last whose top is above 800.
    EXPECT_EQ(road.front().y, 0);
    EXPECT_EQ(road.front().scale, 0.5f);
    EXPECT_LT(road.back().y, 800);
    EXPECT_GE(road.back().y + 16, 800);
    game->m_fSpeed = 15;
    game->AdvanceTracks(0.1f);
    // The lead moved 0.01 x 15 x 333 x 0.1 and grew by 0.1 x 0.03 x 15; the next hangs below it.
    ASSERT_GE(road.size(), 3u);
    EXPECT_TRUE(road[0].joined) << "the new top segment joined: its lower width is below the lead's upper";
    EXPECT_NEAR(road[0].scale, 0.545f, 1e-4f);
    EXPECT_EQ(road[0].y, 0);
    EXPECT_NEAR(road[1].y, 4.995f, 1e-3f);
    EXPECT_NEAR(road[1].scale, 0.545f, 1e-4f);
    EXPECT_NEAR(road[2].y, road[1].y + 32 * road[1].scale, 1e-3f);
    EXPECT_NEAR(road[2].scale, 0.545f, 1e-4f);
}

TEST_F(SlalomTest, ARoadSpriteWithoutMinHeightBuildsNoRoadAndTheWarmUpIsBounded) {
    slalom_fixture::Layout layout;
    layout.warmUp = 3600;
    TWordsDesc description = slalom_fixture::Description(layout);
    for (TSpriteStates& sprite : description.Sprites_Desc_States)
        if (sprite.id == 101) sprite.min_height = 0;
    ASSERT_TRUE(MakeGame(kSlalomType, template_fixture::Describe(description)));
    for (const SlalomTrack& track : game->m_vTracks) {
        EXPECT_TRUE(track.road.empty());
        EXPECT_EQ(track.warmUp, CSlalom::kMostTrackWarmUp);
        EXPECT_LE(track.obstacles.size(), SlalomTrack::kMostObstacles);
    }
    EXPECT_EQ(LogLinesWith("\"min_height\""), 1);
}

TEST_F(SlalomTest, TheWarmUpRunsTheTrackInStepsOfAHundredth) {
    slalom_fixture::Layout layout;
    layout.warmUp = 1;
    ASSERT_TRUE(Make(layout));
    // Spawned every 0.5 s, moving at 40 % a second: the first at about 20 %, a second one (the
    // hundredths add up to about 1 s) just spawned if at all.
    const std::vector<SlalomTrack::Obstacle>& obstacles = Track(1).obstacles;
    ASSERT_FALSE(obstacles.empty());
    ASSERT_LE(obstacles.size(), 2u);
    EXPECT_NEAR(obstacles[0].progress, 20, 0.6f);
    if (obstacles.size() == 2) EXPECT_LT(obstacles[1].progress, 0.6f);
    EXPECT_TRUE(Track(2).obstacles.empty());
}

TEST_F(SlalomTest, AnObstacleOfASpeedBelow0GoesBackUpItsTrack) {
    slalom_fixture::Layout layout;
    layout.warmUp = 1;
    layout.obstacleSpeed = -40;
    ASSERT_TRUE(Make(layout));
    // Spawned at 0 in the first step of the warm-up, then 40 % a second back: about -20 after it.
    const std::vector<SlalomTrack::Obstacle>& obstacles = Track(1).obstacles;
    ASSERT_FALSE(obstacles.empty());
    EXPECT_NEAR(obstacles[0].progress, -20, 0.6f);
}

TEST_F(SlalomTest, ObstaclesAreDrawnWithPerspectiveAndTheTimeBarSlidesWithTheTime) {
    slalom_fixture::Layout still;
    still.obstacleSpeed = 0;
    ASSERT_TRUE(Make(still));
    for (SlalomTrack& track : game->m_vTracks) track.obstacles.clear();
    Put(2, 50);
    harness->frame();
    // Track 2 runs from (60, 0) to (60, 300) with scales 0.5 to 1: at 50 % (60, 150), scale 0.75.
    const std::vector<engVector> rocks = SpriteQuadCorners(*harness, ImageOf(100));
    ASSERT_EQ(rocks.size(), 1u);
    // On the track's own points: the field origin is not added to obstacles.
    EXPECT_EQ(rocks[0], (engVector{60, 150}));
    // The road's segments stand at their own x and y as well, the first track's first.
    const std::vector<engVector> road = SpriteQuadCorners(*harness, ImageOf(101));
    ASSERT_FALSE(road.empty());
    ASSERT_FALSE(Track(1).road.empty());
    EXPECT_EQ(road[0], (engVector{Track(1).road[0].x, Track(1).road[0].y}));
    const std::vector<engVector> extents = SpriteQuadExtents(*harness, ImageOf(100));
    ASSERT_FALSE(extents.empty());
    EXPECT_NEAR(extents[0].x, 24, 0.01f);
    EXPECT_NEAR(extents[0].y, 24, 0.01f);
    // During the start the bar stands a full "max_height" right of its place.
    std::vector<engVector> bar = SpriteQuadCorners(*harness, ImageOf(60));
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0], (engVector{set_g_fixture::kOriginX + 100, set_g_fixture::kOriginY + 340}));
    PastStart();
    harness->frames(60);
    bar = SpriteQuadCorners(*harness, ImageOf(60));
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_NEAR(bar[0].x, set_g_fixture::kOriginX + 100 * game->m_fTimeLeft / 4, 0.6f);
    EXPECT_NEAR(bar[0].x, set_g_fixture::kOriginX + 75, 2.0f);
    EXPECT_TRUE(SpriteQuadCorners(*harness, ImageOf(1001)).empty()) << "templates are not drawn in place";
}

TEST_F(SlalomTest, TheAmbientSoundPlaysOutAfterTheGameHasGone) {
    ASSERT_TRUE(Make());
    PastStart();
    harness->frame();
    auto* sounds = dynamic_cast<FakeSoundService*>(GetMediaServices().sound);
    ASSERT_NE(sounds, nullptr);
    ASSERT_EQ(sounds->Playing("slalom_wind"), 1);
    game = nullptr;
    harness->release();
    EXPECT_EQ(sounds->Playing("slalom_wind"), 1) << "let go, not stopped";
}

TEST_F(SlalomTest, TheStateIsEmptyARestoreIsRefusedAndTheResetStartsTheRunAgain) {
    ASSERT_TRUE(Make());
    PastStart();
    PressAtX(set_g_fixture::kOriginX + 300);
    harness->frames(30);
    const MiniGameTexts saved = harness->save();
    EXPECT_EQ(RawStateText(saved.texts[0]), "<Serialize><eng_vec_array size=\"0\"/></Serialize>");
    EXPECT_FALSE(game->LoadState(saved.texts[0].c_str()));
    EXPECT_FALSE(game->LoadState("<Serialize><eng_vec_array size=\"1\"/></Serialize>"));
    harness->reset();
    EXPECT_EQ(game->m_nTrack, 1);
    EXPECT_EQ(Sprite(300).position, slalom_fixture::PlayerPlace(1));
    EXPECT_EQ(Sprite(300).m_fAngle, 0);
    EXPECT_EQ(game->m_fStartDelay, 2.0f);
    EXPECT_EQ(game->m_fTimeLeft, 4.0f);
    EXPECT_EQ(game->m_nLives, 3);
}

}  // namespace
