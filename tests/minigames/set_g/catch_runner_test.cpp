// The catch-the-runner games (227, 225) on the harness: a button held where the runner passes
// decides on the first frame it is under the pointer, a catch inside the zone and a miss outside;
// the zone's edges are outside; only sprite 101 changes image; the movies are timed without a
// movie layer; the levels to the last (227's flag, 225's movie list) solve, 227 without the flag
// does not; 225's sounds, a sound playing out after the game; the empty state and the reset to
// level 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "minigames/set_g/CatchRunner.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/minigames/set_g/SetGTexts.h"
#include "tests/support/FakeMedia.h"

namespace {

class CatchRunnerTest : public SetGGameTest<CatchRunnerGame> {
protected:
    CatchRunnerGame* Make(const catch_runner_fixture::Layout& layout) {
        return MakeGame(layout.type, catch_runner_fixture::Fixture(layout));
    }
    // Holds the button at the field point until the phase leaves 0 (at most `cap` frames); the
    // answer is the runner's x in the frame that decided.
    float HoldUntilDecided(const engVector& field, int cap = 300) {
        // First the runner leaves the pointer's place (its picture of 32 at the field point + 16).
        const float pointer = field.x + 16;
        for (int frames = 0; frames < cap && game->m_pRunner && game->m_pRunner->position.x > pointer - 40 &&
                             game->m_pRunner->position.x < pointer + 8;
             ++frames)
            harness->frame();
        const engVector at = set_g_fixture::OnScreen(field);
        harness->input().MoveTo(at.x, at.y);
        harness->input().Hold(1, true);
        for (int frames = 0; frames < cap && game->m_nPhase == CatchRunnerGame::kPlaying; ++frames) harness->frame();
        const float x = game->m_pRunner ? game->m_pRunner->position.x : -1;
        harness->input().Hold(1, false);
        harness->move(100, 700);
        return x;
    }
    void WaitForPlay(int cap = 60) {
        for (int frames = 0; frames < cap && (game->m_nPhase == CatchRunnerGame::kCatchMovie ||
                                              game->m_nPhase == CatchRunnerGame::kMissMovie);
             ++frames)
            harness->frame();
    }
};

TEST_F(CatchRunnerTest, AHeldButtonDecidesOnTheFirstFrameTheRunnerIsUnderIt) {
    struct Case {
        int type;
        bool inside;
        int phase;
    };
    for (const Case& c : {Case{227, true, CatchRunnerGame::kCatchMovie}, Case{227, false, CatchRunnerGame::kMissMovie},
                          Case{225, true, CatchRunnerGame::kCatchMovie}, Case{225, false, CatchRunnerGame::kMissMovie}}) {
        ASSERT_TRUE(Make({.type = c.type}));
        const engVector held = c.inside ? catch_runner_fixture::HoldAt(0) : catch_runner_fixture::MissAt(0);
        const float x = HoldUntilDecided(held);
        const std::string what = std::to_string(c.type) + (c.inside ? " inside" : " outside");
        EXPECT_EQ(game->m_nPhase, c.phase) << what;
        // The runner's picture of 32 reaches the pointer (field x + 16) from either side; the pick
        // sees the place before the frame's step of 1.67, the x read is after it.
        const float pointer = held.x + 16, step = 100.0f / 60.0f;
        const bool fromLeft = x >= pointer - 32 && x <= pointer - 32 + 2 * step + 0.01f;
        const bool fromRight = x <= pointer && x >= pointer - 2 * step - 0.01f;
        EXPECT_TRUE(fromLeft || fromRight) << what << ": decided at x " << x;
        if (c.type == 225) {
            EXPECT_EQ(CountSound(*harness, "cr_win"), c.inside ? 1 : 0) << what;
            EXPECT_EQ(CountSound(*harness, "cr_lose"), c.inside ? 0 : 1) << what;
        }
    }
}

TEST_F(CatchRunnerTest, ARunnerOnTheZonesEdgeIsOutside) {
    struct Case {
        int type;
        float x;
        bool inside;
    };
    for (const Case& c : {Case{227, 50, false}, Case{227, 50.01f, true}, Case{227, 150, false}, Case{227, 149.99f, true},
                          Case{225, 50, false}, Case{225, 100, true}, Case{225, 150, false}}) {
        ASSERT_TRUE(Make({.type = c.type}));
        game->m_pRunner->position = {c.x, 0};
        const bool inside = c.type == 227 ? static_cast<CCatchRunner_2*>(game)->IsRunnerInZone()
                                          : static_cast<CCatchRunner*>(game)->IsRunnerInZone();
        EXPECT_EQ(inside, c.inside) << c.type << " at x " << c.x;
    }
    ASSERT_TRUE(Make({.type = 227}));
    game->m_pRunner->position = {100, 10};
    EXPECT_FALSE(static_cast<CCatchRunner_2*>(game)->IsRunnerInZone()) << "227 tests y too";
    ASSERT_TRUE(Make({.type = 225}));
    game->m_pRunner->position = {100, 500};
    EXPECT_TRUE(static_cast<CCatchRunner*>(game)->IsRunnerInZone()) << "225 tests x only";
}

TEST_F(CatchRunnerTest, TheLevelsRunToTheLastAndOnlySprite101ChangesImage) {
    ASSERT_TRUE(Make({.type = 227}));
    EXPECT_FALSE(Sprite(102).visible) << "level 1's scenery hides the second runner";
    HoldUntilDecided(catch_runner_fixture::HoldAt(0));
    WaitForPlay();
    EXPECT_EQ(game->m_nLevel, 2);
    EXPECT_EQ(game->m_pRunner, &Sprite(102));
    EXPECT_FALSE(Sprite(101).visible);
    EXPECT_TRUE(Sprite(102).visible && Sprite(150).visible);
    const std::vector<class Sprite*>& levels = Sprite(1).m_vImages[TSpriteStates::kStatesList];
    EXPECT_EQ(levels[0], levels[2]) << "the level display shows (level - 1) x 1 + 1";
    // The pointer on the runner of level 2: it keeps its image.
    const int before = Sprite(102).m_nImage;
    const engVector second = set_g_fixture::OnScreen(Sprite(102).position);
    harness->move(second.x, second.y);
    EXPECT_EQ(game->m_pHoverSprite, &Sprite(102));
    EXPECT_EQ(Sprite(102).m_nImage, before);
    HoldUntilDecided(catch_runner_fixture::HoldAt(1));
    WaitForPlay();
    EXPECT_EQ(game->m_nPhase, CatchRunnerGame::kSolved);
    EXPECT_TRUE(game->completeFlag);
    EXPECT_GE(FramesUntilClosed(*harness), 0);

    ASSERT_TRUE(Make({.type = 227, .lastFlag = false}));
    HoldUntilDecided(catch_runner_fixture::HoldAt(0));
    WaitForPlay();
    HoldUntilDecided(catch_runner_fixture::HoldAt(1));
    WaitForPlay();
    EXPECT_EQ(game->m_nLevel, 3);
    EXPECT_EQ(game->m_pRunner, nullptr) << "no runner 103 for a third level";
    EXPECT_FALSE(game->completeFlag);

    ASSERT_TRUE(Make({.type = 225}));
    const engVector runner = set_g_fixture::OnScreen(Sprite(101).position);
    harness->move(runner.x, runner.y);
    EXPECT_EQ(Sprite(101).m_nImage, 2);
    harness->move(100, 700);
    EXPECT_EQ(Sprite(101).m_nImage, 1);
}

TEST_F(CatchRunnerTest, TheCatchMoviesOf225AndItsSoundsOffTheRunner) {
    ASSERT_TRUE(Make({.type = 225}));
    const engVector off = set_g_fixture::OnScreen({300, 100});
    harness->input().MoveTo(off.x, off.y);
    harness->input().Hold(1, true);
    harness->frames(3);
    harness->input().Hold(1, false);
    EXPECT_EQ(CountSound(*harness, "cr_held"), 1) << "held off the runner, once while it plays";
    EXPECT_EQ(game->m_nPhase, CatchRunnerGame::kPlaying);
    HoldUntilDecided(catch_runner_fixture::HoldAt(0));
    WaitForPlay();
    EXPECT_EQ(game->m_nLevel, 2);
    EXPECT_FALSE(Sprite(301).visible);
    EXPECT_TRUE(Sprite(302).visible);
    EXPECT_EQ(static_cast<CCatchRunner*>(game)->m_fRunnerSpeed, 6);
    HoldUntilDecided(catch_runner_fixture::HoldAt(0));
    WaitForPlay();
    EXPECT_EQ(game->m_nPhase, CatchRunnerGame::kSolved) << "two entries of sprite 201's movies, two levels";
    EXPECT_TRUE(game->completeFlag);
}

TEST_F(CatchRunnerTest, ASoundStillPlayingPlaysOutAfterTheGameHasGone) {
    ASSERT_TRUE(Make({.type = 225}));
    const engVector off = set_g_fixture::OnScreen({300, 100});
    harness->input().MoveTo(off.x, off.y);
    harness->input().Hold(1, true);
    harness->frame();
    harness->input().Hold(1, false);
    auto* sounds = dynamic_cast<FakeSoundService*>(GetMediaServices().sound);
    ASSERT_NE(sounds, nullptr);
    ASSERT_EQ(sounds->Playing("cr_held"), 1);
    game = nullptr;
    harness->release();
    EXPECT_EQ(sounds->Playing("cr_held"), 1) << "let go, not stopped";
}

TEST_F(CatchRunnerTest, TheMoviesAreTimedWithoutAMovieLayer) {
    for (bool layer : {true, false}) {
        ASSERT_TRUE(Make({.type = 227, .movieLayer = layer}));
        HoldUntilDecided(catch_runner_fixture::MissAt(0));
        ASSERT_EQ(game->m_nPhase, CatchRunnerGame::kMissMovie);
        int frames = 0;
        while (game->m_nPhase == CatchRunnerGame::kMissMovie && frames++ < 60) harness->frame();
        // The miss movie of 0.2 s: about 12 frames either way, then the same level again.
        EXPECT_GE(frames, 10) << (layer ? "with" : "without") << " a layer";
        EXPECT_LE(frames, 16) << (layer ? "with" : "without") << " a layer";
        EXPECT_EQ(game->m_nLevel, 1);
        EXPECT_EQ(game->m_pMovie, nullptr);
    }
}

// A catch movie and a miss movie of the same length (0.2 s) end after the same number of frames:
// each is advanced and, in the frame it finishes, its phase ends.
TEST_F(CatchRunnerTest, ACatchMovieEndsInTheFrameItFinishesAsAMissMovieDoes) {
    ASSERT_TRUE(Make({.type = 227}));
    const auto framesIn = [&](int phase) {
        int frames = 0;
        while (game->m_nPhase == phase && frames++ < 60) harness->frame();
        return frames;
    };
    HoldUntilDecided(catch_runner_fixture::MissAt(0));
    ASSERT_EQ(game->m_nPhase, CatchRunnerGame::kMissMovie);
    const int miss = framesIn(CatchRunnerGame::kMissMovie);
    HoldUntilDecided(catch_runner_fixture::HoldAt(0));
    ASSERT_EQ(game->m_nPhase, CatchRunnerGame::kCatchMovie);
    const int caught = framesIn(CatchRunnerGame::kCatchMovie);
    EXPECT_EQ(caught, miss);
    EXPECT_EQ(game->m_nLevel, 2);
}

TEST_F(CatchRunnerTest, TheStateIsEmptyAndTheResetGoesBackToLevelOne) {
    ASSERT_TRUE(Make({.type = 227}));
    HoldUntilDecided(catch_runner_fixture::HoldAt(0));
    WaitForPlay();
    ASSERT_EQ(game->m_nLevel, 2);
    const MiniGameTexts saved = harness->save();
    // No state text of its own: a game in play stores the template's word for it.
    EXPECT_FALSE(game->SaveState().has_value());
    EXPECT_EQ(saved.texts[0], "fake");
    EXPECT_FALSE(game->LoadState(saved.texts[0].c_str()));
    harness->reset();
    EXPECT_EQ(game->m_nLevel, 1);
    EXPECT_EQ(game->m_pRunner, &Sprite(101));
    EXPECT_EQ(game->m_nPhase, CatchRunnerGame::kPlaying);
}

}  // namespace
