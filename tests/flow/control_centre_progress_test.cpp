// Progress saving through the progress writer, the found and finished sounds over the recording
// sound layer, the menu-dialog pause, the running game's background sounds and the saved loops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/FakeProfiles.h"

#include "core/CoreEngine.h"
#include "data/LocationRecords.h"
#include "engine/system/Engine.h"
#include "flow/ControlCentreProgress.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "player/PlayerHost.h"

namespace {

struct ProgressTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        ResetFlowGlobals();
        ResetGameBackSoundCycle();
        g_pGameControlCenter = &centre;
        InstallControlCentrePlayerHooks();
        InstallProgressPlayerHooks();
        profiles.current = &owner;
        location.TechName = "garden";
        TPlayerBlockDesc block;
        block.player_index = 0;
        location.Players_Desc_Blocks = {block};
        TSubLocation sub;
        sub.n = 3;
        location.Location = {sub};
        g_pLoadedLocation = &location;
        desc.n = 4;
        desc.game_type = 7;
    }
    void TearDown() override {
        ResetGameBackSoundCycle();
        if (engine) {
            engine->Timer_Resume(0);
        }
        for (FakeGame* g : games) delete g;
        g_pLoadedLocation = nullptr;
        ResetPlayerHost();
        ResetFlowGlobals();
        GuiFixture::TearDown();
    }
    FakeGame* MakeGame(TGame* d, std::vector<std::string> params = {}) {
        auto* g = new FakeGame(d);
        g->parameters = std::move(params);
        games.push_back(g);
        return g;
    }

    CGameControlCenter centre;
    FakeSoundService sounds;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner owner;
    TLocation location;
    TGame desc;
    std::vector<FakeGame*> games;
};

TEST_F(ProgressTest, SavingNeedsAPhaseGameAndHandsTheRunningGameToTheWriter) {
    g_pCurrentSubLocation = &location.Location[0];
    m_nCurrentSubLocation = 3;
    centre.SaveGameProgress(0);
    EXPECT_EQ(owner.saves, 0) << "no game has started";

    FakeGame* game = MakeGame(&desc);
    game->totalElapsed = 42.9f;
    g_pMainGame = game;
    g_pPhaseGameDesc = &desc;
    g_fHintCharge = 12.5f;
    centre.SaveGameProgress(0);
    EXPECT_EQ(owner.saves, 1);
    EXPECT_EQ(desc.game_time, 42);
    EXPECT_EQ(desc.m_pGame, game);
    EXPECT_FLOAT_EQ(desc.m_fInfoValue, 12.5f);
    EXPECT_EQ(location.Players_Desc_Blocks[0].game_time, game->GetRemainingTime());
    ASSERT_NE(owner.mainRecord.FindObjectEntry(3), nullptr);
    EXPECT_EQ(owner.mainRecord.m_srLevel, "garden");

    profiles.current = nullptr;
    centre.SaveGameProgress(0);
    EXPECT_EQ(owner.saves, 1) << "no profile";
}

TEST_F(ProgressTest, ObjectFoundSoundFollowsTheMainGameParameters) {
    struct Case {
        std::vector<std::string> params;
        bool boardOpen;      // an additional game of type 65
        bool alreadyPlaying;
        int newPlays;
    };
    const Case cases[] = {
        {{}, false, false, 1},
        {{}, false, true, 1},  // plays again over itself
        {{"no_system_sound:1"}, false, false, 0},
        {{"no_system_sound:1"}, true, false, 0},
        {{}, true, false, 0},
        {{"one_sound_play:1"}, true, false, 1},
        {{"one_sound_play:1"}, false, true, 0},
    };
    TGame boardDesc;
    boardDesc.game_type = 65;
    FakeGame* board = MakeGame(&boardDesc);
    for (const Case& c : cases) {
        sounds.channels.clear();
        if (c.alreadyPlaying) sounds.Play("system_sound_xo_object_found", false, "");
        g_pMainGame = MakeGame(&desc, c.params);
        g_pAdditionalGame = c.boardOpen ? board : nullptr;
        const size_t before = sounds.channels.size();
        centre.PlayObjectFoundSound();
        EXPECT_EQ(sounds.channels.size() - before, static_cast<size_t>(c.newPlays))
            << ::testing::PrintToString(c.params) << " board " << c.boardOpen;
    }
    sounds.channels.clear();
    centre.PlayGameFinishedSound();
    centre.PlayGameFinishedSound();
    EXPECT_EQ(sounds.Playing("system_sound_xo_finished"), 1) << "not while one plays";
}

TEST_F(ProgressTest, ClosingTheMenuWhileTheSettingsAreShownKeepsTheGamePaused) {
    WriteLayout("screen.xml", Ctrl("menu_dialog", "<type>Dialog</type>", "TestDialog") +
                                  Ctrl("setting_dialog", "<type>Dialog</type>", "TestDialog"));
    ASSERT_TRUE(Load(2, "screen.xml"));
    Top(2, "menu_dialog")->SetEnable(true);
    Top(2, "setting_dialog")->SetEnable(true);
    centre.PauseForMenuDialog();
    EXPECT_TRUE(engine->Timer_IsPaused(0));
    Top(2, "menu_dialog")->SetEnable(false);
    centre.ResumeAfterMenuDialog();
    EXPECT_TRUE(engine->Timer_IsPaused(0)) << "the settings keep the pause";
    Top(2, "setting_dialog")->SetEnable(false);
    centre.ResumeAfterMenuDialog();
    EXPECT_FALSE(engine->Timer_IsPaused(0));
}

TEST_F(ProgressTest, ASingleBackgroundSoundRepeatsAfterEqualPauses) {
    TSoundDesc bird;
    bird.name = "bird";
    desc.SoundsBack.sounds = {bird};
    desc.SoundsBack.min_limit_time = desc.SoundsBack.max_limit_time = 2.0f;
    centre.m_pLastMusicGame = &desc;
    const float dt = 0.25f;
    std::vector<int> startFrames;  // frames at which a new "bird" channel appeared
    for (int frame = 0; frame < 80; ++frame) {
        const int before = static_cast<int>(sounds.channels.size());
        centre.UpdateGameBackSounds(dt);
        if (static_cast<int>(sounds.channels.size()) > before) startFrames.push_back(frame);
        if (frame == 0) EXPECT_EQ(centre.m_nMusicState, 0);
        // Each sound plays for one frame here: the layer ends it.
        for (auto& channel : sounds.channels) channel->playing = false;
        if (startFrames.size() == 3) break;
    }
    ASSERT_EQ(startFrames.size(), 3u);
    // Chosen on frame 0 with 2 s to wait: eight frames of 0.25 s bring the timer to 0, the ninth
    // takes it below and starts the sound, whose first step on the next frame plays it.
    EXPECT_EQ(startFrames[0], 10) << "the equal limits exactly";
    EXPECT_EQ(startFrames[1] - startFrames[0], startFrames[2] - startFrames[1]) << "the same wait every time";
    EXPECT_EQ(sounds.channels.size(), 3u);
    for (const auto& channel : sounds.channels) EXPECT_EQ(channel->name, "bird");

    centre.StopGameBackSounds();
    EXPECT_EQ(centre.m_pLastMusicGame, nullptr);
    EXPECT_EQ(centre.m_nMusicState, -1);
    centre.UpdateGameBackSounds(dt);
    EXPECT_EQ(sounds.channels.size(), 3u);
}

TEST_F(ProgressTest, SavedLoopSoundsStartOnceAndStopTogether) {
    owner.mainRecord.m_mapProfileSounds["rain"];
    owner.mainRecord.m_mapProfileSounds["wind"];
    centre.StartSavedLoopSounds();
    centre.StartSavedLoopSounds();
    ASSERT_EQ(sounds.channels.size(), 2u);
    EXPECT_TRUE(sounds.channels[0]->loop);
    centre.StopSavedLoopSounds();
    EXPECT_EQ(sounds.Playing("rain") + sounds.Playing("wind"), 0);
    EXPECT_TRUE(owner.mainRecord.m_mapProfileSounds.empty());
}

}  // namespace
