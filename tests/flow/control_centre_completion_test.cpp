// The completion of additional games during play: one announcement per frame from the top down,
// the win shown for "time_win", the auto-skip, play state 5 waiting for its delay, and the skip
// button's charge.
#include <algorithm>

#include "player/Profile.h"
#include "player/ProfileQueries.h"

#include "tests/flow/MiniWindowFixture.h"
#include "tests/support/FakeProfiles.h"

namespace {

// The current profile a test chooses (a real player profile among them), installed while it
// lives in place of the fixture's records.
struct CompletionPlayerQueries : FakeProfileQueries {
    // Not owned. While it is null, CurrentProfile() answers null, so a test has to set it before
    // the first update that should see a player.
    SaveLocationOwner* player = nullptr;
    SaveLocationOwner* CurrentProfile() override { return player; }
};

struct CompletionTest : miniwindow::Fixture {
    void SetUp() override {
        miniwindow::Fixture::SetUp();
        // Every test starts in play state 2, the state the centre is expected to return to once
        // the last ended window has closed.
        centre.m_nPlayState = 2;
    }
    // The fixture's records answer again once a test's own choice has gone.
    void TearDown() override {
        // A test's own queries object is a local of the test body and is already destroyed when
        // this runs, so the fixture's records go back in before the base class tears down.
        SetProfileQueries(&profiles);
        miniwindow::Fixture::TearDown();
    }
    // Frames of the whole update until the main game was told of `count` games (at most 20).
    int FramesUntilTold(size_t count) {
        int frames = 0;
        // The limit of 20 ends the loop when a game is never announced. Reaching it is no failure
        // by itself, so callers check the told list or the returned frame count.
        while (mainGame->told.size() < count && frames < 20) {
            const size_t before = mainGame->told.size();
            centre.Update(0.1f);
            EXPECT_LE(mainGame->told.size(), before + 1) << "two games announced in one frame";
            ++frames;
        }
        return frames;
    }
};

TEST_F(CompletionTest, TwoGamesFinishedTogetherAreAnnouncedOneAfterTheOtherTopFirst) {
    // With this parameter the windows here close without help. The tests below that leave it out
    // set the game's alpha to 0 themselves before they expect a window to close.
    for (int n : {1, 2}) Game(n).game_params = {"minigame_finish_instant_zero_alpha:1"};
    Start(1);
    Start(2);
    ASSERT_EQ(Game(0).m_AddlyGames.size(), 2u);
    // Both games get their finished state before any update, so both are ready in the same frame
    // and only the centre's own order separates them.
    SetState(1, 3);
    SetState(2, 3);
    FramesUntilTold(2);
    // Game 2 was started last and lies on top, so it is told first.
    EXPECT_EQ(mainGame->told, (std::vector<int>{2, 1}));
    // Each waited in play state 5 for its window to fade, then closed.
    for (int frame = 0; frame < 3 && !Game(0).m_AddlyGames.empty(); ++frame) centre.Update(0.1f);
    EXPECT_TRUE(Game(0).m_AddlyGames.empty());
    EXPECT_EQ(centre.m_nPlayState, 2);
}

TEST_F(CompletionTest, AGameWithAnInsidePathShowsItsSolvedStateInsteadOfBeingAnnounced) {
    Game(1).path_inside = "inside.xml";
    miniwindow::MarkerGame* game = Start(1);
    SetState(1, 1);
    game->finishedFlag = true;
    // Three frames rather than one, to show that the announcement is left out and not merely late.
    for (int frame = 0; frame < 3; ++frame) centre.UpdateAdditionalGameCompletion(0.1f);
    EXPECT_TRUE(mainGame->told.empty());
    EXPECT_EQ(centre.m_nPlayState, 2);
    EXPECT_FALSE(g_bSubGameCompleted);
    // The win clock has not moved either: with an inside path, the finished flag does not even
    // begin the timed win.
    EXPECT_FLOAT_EQ(game->winTime, 0);
}

TEST_F(CompletionTest, AutoSkipSkipsAndFinishesEveryRunningGame) {
    Game(1).game_params = {"minigame_finish_instant_zero_alpha:1"};
    miniwindow::MarkerGame* game = Start(1);
    g_bAutoSkip = true;
    // The skip and the announcement fall in the same frame; no extra update lies between them.
    EXPECT_EQ(FramesUntilTold(1), 1);
    EXPECT_GE(game->skips, 1);
    EXPECT_TRUE(game->skipped);
    EXPECT_EQ(mainGame->told, std::vector<int>{1});
    EXPECT_EQ(centre.m_nPlayState, 5);
    centre.Update(0.1f);
    EXPECT_TRUE(Game(0).m_AddlyGames.empty());
}

// The win lasts until the summed frame time reaches "time_win". With 0.25 s and frames of 0.1 s
// the sums are 0.1, 0.2 and 0.3, so the third frame announces. With 0 the first frame announces,
// and neither the effect nor the sound is started.
TEST_F(CompletionTest, TheWinShowsForItsTimeBeforeTheAnnouncement) {
    FakeParticles particles;
    particles.known = {"win_fx"};
    FakeSoundService sounds;
    struct Case {
        float timeWin;
        int frames;
        bool shown;
    } cases[] = {{0, 1, false}, {0.25f, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeWin);
        Game(1).time_win = c.timeWin;
        Game(1).particle_win = "win_fx";
        Game(1).pos_particle_win = {30, 40};
        Game(1).sound_win = "fanfare";
        // The game's record outlives each pass of the loop, so the emitter handle from the case
        // before is cleared along with the recorded starts.
        Game(1).m_nParticleWin = -1;
        particles.starts.clear();
        // The case before left play state 5. Without this reset the loop below would end at once
        // with 0 frames.
        centre.m_nPlayState = 2;
        mainGame->told.clear();
        miniwindow::MarkerGame* game = Start(1);
        SetState(1, 3);
        int frames = 0;
        while (centre.m_nPlayState != 5 && frames < 10) {
            centre.UpdateAdditionalGameCompletion(0.1f);
            ++frames;
            // The window must not be asked to hide while the win is still showing; the request may
            // come only with the change to state 5.
            if (centre.m_nPlayState != 5) EXPECT_FALSE(centre.m_bMiniHideRequest);
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(mainGame->told, std::vector<int>{1});
        // The phase ends at 2 in both cases, even when there was no time to show a win.
        EXPECT_EQ(game->winPhase, 2);
        EXPECT_EQ(std::count_if(sounds.channels.begin(), sounds.channels.end(),
                                [](const auto& channel) { return channel->name == "fanfare"; }),
                  c.shown ? 1 : 0);
        // The sound service lives across the cases, so a "fanfare" left here would be counted
        // again in the next one.
        sounds.channels.clear();
        EXPECT_EQ(particles.starts.size(), c.shown ? 1u : 0u);
        if (c.shown) EXPECT_FLOAT_EQ(particles.positions[Game(1).m_nParticleWin].x, 30);
        // Nothing in this loop runs the state 5 update that closes an ended window, so it is
        // closed by hand before the game is started again.
        centre.CloseMiniWindow(false, false);
    }
}

TEST_F(CompletionTest, PlayStateFiveClosesNothingUntilTheDelayHasRunOut) {
    Game(1).id = "clock";
    Game(1).mini_game_wait_time = 0.25f;
    Watch("CLOSE_FRAME", "clock");
    miniwindow::MarkerGame* game = Start(1);
    SetState(1, 3);
    centre.UpdateAdditionalGameCompletion(0.1f);
    ASSERT_EQ(centre.m_nPlayState, 5);
    // The game's own wait time is loaded into the delay at the announcement, not when the window
    // opens.
    EXPECT_FLOAT_EQ(g_fMiniWindowDelay, 0.25f);
    // The game no longer counts as running, although its entry stays in m_AddlyGames until the
    // window closes.
    EXPECT_FALSE(g_bAddlyGameRunning);
    // The fade is over from here on, so only the delay can keep the window open. Of 0.25 s, two
    // frames use 0.2 s and the third brings it to -0.05, which closes the window.
    game->SetGameAlpha(0);
    for (int frame = 0; frame < 2; ++frame) {
        centre.UpdateAddlyGameEndedState(0.1f);
        EXPECT_EQ(Game(0).m_AddlyGames.size(), 1u) << "frame " << frame;
        EXPECT_EQ(centre.m_nPlayState, 5);
    }
    centre.UpdateAddlyGameEndedState(0.1f);
    EXPECT_TRUE(Game(0).m_AddlyGames.empty());
    EXPECT_EQ(Fired("CLOSE_FRAME:clock"), 1);
    EXPECT_EQ(centre.m_nPlayState, 2);
    EXPECT_FALSE(Control("SkipMiniWindowBtn")->IsVisible());
}

// The window closes in the frame that takes the wait below zero, one after the last open frame. An
// own delay of 0.25 s stays open for 2 frames and closes in the 3rd. An own delay of 0 counts as
// none, so the 2 s apply: 20 frames open, closed in the 21st.
TEST_F(CompletionTest, TheEndedWindowWaitsForItsOwnDelayOrElseForTheGameEndWait) {
    // "wait_time_for_game_end" 2 s: it is the wait only of a game without "mini_game_wait_time".
    const struct {
        float ownDelay;
        int framesOpen;  // frames of 0.1 s in state 5 before the window closes
    } cases[] = {{0.25f, 2}, {0.0f, 20}};
    GameParams().wait_time_for_game_end = 2.0f;
    for (const auto& c : cases) {
        Game(1).mini_game_wait_time = c.ownDelay;
        miniwindow::MarkerGame* game = Start(1);
        SetState(1, 3);
        centre.UpdateAdditionalGameCompletion(0.1f);
        ASSERT_EQ(centre.m_nPlayState, 5) << c.ownDelay;
        game->SetGameAlpha(0);
        int frames = 0;
        // The limit of 40 lies well above the 21 frames of the longer case, so a window that never
        // closes gives a wrong count instead of an endless loop.
        while (!Game(0).m_AddlyGames.empty() && frames < 40) {
            centre.UpdateAddlyGameEndedState(0.1f);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesOpen + 1) << "own delay " << c.ownDelay;
        EXPECT_LT(centre.m_fGameEndWait, 0) << "used up";
        centre.m_nPlayState = 2;
    }
}

TEST_F(CompletionTest, AQueuedGameStartsWhenTheEndedWindowCloses) {
    miniwindow::MarkerGame* game = Start(1);
    SetState(1, 3);
    centre.UpdateAdditionalGameCompletion(0.1f);
    ASSERT_EQ(centre.m_nPlayState, 5);
    game->SetGameAlpha(0);
    // The number, the description and the start flag together make up the queued request; the
    // close reads it in the same update that removes the ended game.
    centre.m_nQueuedGame = 2;
    centre.m_pQueuedDesc = EntryOf(2);
    centre.m_bQueuedStart = true;
    centre.UpdateAddlyGameEndedState(0.1f);
    ASSERT_NE(g_pAdditionalGame, nullptr);
    EXPECT_EQ(g_pAdditionalGame->GetGameNumber(), 2);
    // The ended game's entry is gone before the check, so the list holds the queued game alone.
    EXPECT_EQ(Game(0).m_AddlyGames, std::vector<TGame*>{&Game(2)});
    // The request is used up, so the next window to close does not start game 2 again.
    EXPECT_FALSE(centre.m_bQueuedStart);
}

TEST_F(CompletionTest, TheSkipButtonTurnsOnWhenChargedWithItsReadyEffectOnce) {
    FakeParticles particles;
    particles.known = {"skip_fx"};
    // The emitter is made by hand here; its handle is also the key under which its starts are
    // counted below.
    centre.m_nSkipLoadingParticle = particles.CreateEmitter("skip_fx");
    Start(1);
    // A player whose skip option is on, holding the running game's saved state.
    Profile player;
    player.GetActiveSaveLocation() = owner.GetActiveSaveLocation();
    player.m_Options.m_bSkipEnabled = true;
    CompletionPlayerQueries queries;
    queries.player = &player;
    CBaseGui* skip = Control("SkipMiniWindowBtn");
    skip->SetVisible(true);
    skip->SetEnable(false);
    // 99.9 is just under the limit: a nearly full charge must not be rounded up to a full one.
    for (const float charge : {60.0f, 99.9f}) {
        g_fSkipChargePercent = charge;
        centre.UpdateAdditionalGameCompletion(0.1f);
        EXPECT_FALSE(skip->IsEnabled()) << charge;
    }
    g_fSkipChargePercent = 100;
    centre.UpdateAdditionalGameCompletion(0.1f);
    // The second frame at full charge is what tests "once": the button is already enabled, so the
    // effect must not start again.
    centre.UpdateAdditionalGameCompletion(0.1f);
    EXPECT_TRUE(skip->IsEnabled());
    EXPECT_EQ(particles.starts[centre.m_nSkipLoadingParticle], 1);
}

// The charge alone does not allow the skip: the player's skip option must be on; a current record
// that is no player profile has no option to allow it.
TEST_F(CompletionTest, AFullChargeEnablesTheSkipOnlyForAPlayerWhoseSkipOptionIsOn) {
    Start(1);
    Profile player;
    player.GetActiveSaveLocation() = owner.GetActiveSaveLocation();
    CBaseGui* skip = Control("SkipMiniWindowBtn");
    skip->SetVisible(true);
    g_fSkipChargePercent = 100;
    struct Case {
        const char* who;
        SaveLocationOwner* current;
        bool skipOption, enabled;
    };
    // In the last case the option is on in `player`, but `owner` is the current record. The button
    // must stay off, which shows that the option is read from the current profile and nowhere
    // else.
    const Case cases[] = {
        {"option on", &player, true, true},
        {"option off", &player, false, false},
        {"a record that is no player profile", &owner, true, false},
    };
    CompletionPlayerQueries queries;
    for (const Case& c : cases) {
        // Turned off before each case, so that the button enabled by the first case cannot carry
        // over into the next.
        skip->SetEnable(false);
        player.m_Options.m_bSkipEnabled = c.skipOption;
        queries.player = c.current;
        centre.UpdateAdditionalGameCompletion(0.1f);
        EXPECT_EQ(skip->IsEnabled(), c.enabled) << c.who;
    }
}

TEST_F(CompletionTest, TheHintChargeGrowsToItsChargeTimeAndStops) {
    GameParams().hint_charge_time = 1;
    GameParams().first_hint_charge_time = 0.5f;
    g_fHintCharge = 1.45f;
    centre.UpdateAdditionalGameCompletion(0.1f);
    // The limit is the charge time plus the first charge time, 1 + 0.5 = 1.5. A frame of 0.1 would
    // take 1.45 to 1.55, so the charge is held at the limit.
    EXPECT_FLOAT_EQ(g_fHintCharge, 1.5f);
}

}  // namespace
