// The shell's profile services and the profile's answers to the lower tiers: screen options and
// the profile file, the capture path, the game path never being the data root, the music key in
// the record's counters, the text macros and cheat mode on selection.
#include <gtest/gtest.h>

#include <fstream>

#include "core/Stage.h"

#include "../player/ProfileFixture.h"
#include "engine/files/FolderDelete.h"
#include "app/AppGlobals.h"
#include "app/DeveloperMode.h"
#include "app/GameServices.h"
#include "app/ProfileAppServices.h"
#include "app/ShellSteps.h"
#include "engine/text/TextMacros.h"
#include "player/ProfileFile.h"
#include "player/ProfileSeams.h"

namespace {

// Drives the services object the shell uses and checks its effect on the current profile, on the
// files in the profile folder and on hooks of lower tiers such as sound, text macros and cheat
// mode. Many tests ask first without a profile, where the services must answer with defaults or do
// nothing, and then again once one exists. The deletion tests go further and look at what is left
// on disk, even when the work is cut off halfway. Hooks and cheat flags are process-wide, so the
// teardown puts them back before the profile fixture goes.
class ProfileServicesTest : public ProfileFixture {
protected:
    void TearDown() override {
        SetTextMacroSource(nullptr);
        g_bCheatMode = false;
        g_bCheatsOnSwitch = false;
        ProfileFixture::TearDown();
    }
    GameServices services;  // the profile part of the program's services
};

TEST_F(ProfileServicesTest, ScreenOptionsComeFromTheCurrentProfileAndTheToggleIsWritten) {
    EXPECT_FALSE(services.HasProfile());
    EXPECT_TRUE(services.ProfileHardwareCursor());
    services.LoadProfiles();  // a first start makes "Player"
    ASSERT_TRUE(services.HasProfile());
    EXPECT_FALSE(services.ProfileFullScreen());
    Profile* player = M().GetCurrentProfile();
    player->m_Options.m_bCustomCursor = false;
    player->m_Options.m_bWideScreen = true;
    EXPECT_FALSE(services.ProfileHardwareCursor());
    EXPECT_TRUE(services.ProfileWideScreen());

    // What Alt+Enter does: toggle, then write the profile file.
    services.SetProfileFullScreen(!services.ProfileFullScreen());
    services.SaveProfile();
    // The file is parsed again from disk, because the toggle alone would already show in the
    // profile in memory.
    ProfileFileContent onDisk;
    ASSERT_EQ(ReadProfileFileBytes(Read(Prf("Player")), onDisk), ProfileFileStatus::kDone);
    EXPECT_TRUE(onDisk.options.m_bFullScreen);
    EXPECT_EQ(services.GamePath(), Base().string());
}

TEST_F(ProfileServicesTest, TheShellsTraceLinesAndTheSilenceKeyReachTheCurrentProfile) {
    // These two calls have no result to check. They pass if they return without a current profile.
    services.WriteSaveTrace("CAuthorizeScene::RestartAndCastPlay");  // no profile: nothing to write to
    services.ClearProfileVolumesAndFullScreen();
    services.LoadProfiles();
    Profile* player = M().GetCurrentProfile();
    ASSERT_NE(player, nullptr);
    ProfileOptions& options = player->m_Options;
    options.m_nMusicVolume = options.m_nSoundVolume = options.m_nEffectsVolume = 80;
    options.m_nEnvironmentVolume = options.m_nVoiceVolume = 60;
    options.m_bFullScreen = true;
    // The file's bytes are kept so that the end of the test can show that clearing the volumes
    // changed only memory.
    const std::string before = Read(Prf("Player"));

    services.WriteSaveTrace("CHEAT button ENGK_I used");
    const std::string& trace = player->GetActiveSaveLocation().m_srTrace;
    // The length is checked first, because substr throws when its start lies past the end, and a
    // shorter trace would make the subtraction wrap round. The message has 24 characters and its
    // closing "#" makes 25, the tail compared next.
    ASSERT_GE(trace.size(), std::string("CHEAT button ENGK_I used#").size());
    EXPECT_EQ(trace.substr(trace.size() - 25), "CHEAT button ENGK_I used#");

    services.ClearProfileVolumesAndFullScreen();
    EXPECT_EQ(options.m_nMusicVolume + options.m_nSoundVolume + options.m_nEffectsVolume + options.m_nEnvironmentVolume +
                  options.m_nVoiceVolume,
              0);
    EXPECT_FALSE(options.m_bFullScreen);
    EXPECT_EQ(Read(Prf("Player")), before) << "the profile is not saved";
}

TEST_F(ProfileServicesTest, TheCaptureGoesToTheProfileFolderAndNowhereInReplay) {
    EXPECT_EQ(services.ProfileCapturePath(), "") << "no profile";
    M().AddProfile(L"Anna", "Recruit");
    EXPECT_EQ(services.ProfileCapturePath(), (Folder("Anna") / "screen").string());
    // The profile stays selected, so the empty path can come only from the replay flag.
    ReplayMode = true;
    EXPECT_EQ(services.ProfileCapturePath(), "");
}

// A start removes what a kill cut short: the profile picture's temporary file and the exports';
// the picture itself and the exported files stay.
TEST_F(ProfileServicesTest, AStartRemovesTheTemporaryFilesAKillLeft) {
    // The first load creates the "Player" profile and its folder, which the files below need. The
    // second load plays the part of the next start.
    services.LoadProfiles();
    ASSERT_TRUE(services.HasProfile());
    const fs::path player = Folder("Player");
    std::ofstream(player / "screen") << "picture";
    std::ofstream(player / "screen.tmp") << "half a picture";
    fs::create_directories(Base() / "Exports/sub");
    std::ofstream(Base() / "Exports/meadow.png") << "copy";
    std::ofstream(Base() / "Exports/meadow.png.tmp") << "half";
    // A temporary file in a subfolder shows that the clean-up goes down the whole Exports tree.
    std::ofstream(Base() / "Exports/sub/song.ogg.tmp") << "half";
    services.LoadProfiles();
    EXPECT_TRUE(fs::exists(player / "screen"));
    EXPECT_FALSE(fs::exists(player / "screen.tmp"));
    EXPECT_TRUE(fs::exists(Base() / "Exports/meadow.png"));
    EXPECT_FALSE(fs::exists(Base() / "Exports/meadow.png.tmp"));
    EXPECT_FALSE(fs::exists(Base() / "Exports/sub/song.ogg.tmp"));
}

TEST_F(ProfileServicesTest, ProfileDeletionNeverReachesTheDataRoot) {
    // With all four names empty nothing is left to build a game folder from, and the path falls
    // back to "corvane" under the user's data root. It must not become the root itself.
    GameParams().publisher.clear();
    GameParams().company.clear();
    GameParams().game_tech_name.clear();
    GameParams().game_name.clear();
    M().Reset();
    const std::string root = shell::UserDataRoot();
    fs::create_directories(fs::path(root) / "keep");
    EXPECT_EQ(shell::DefaultGamePath(), (fs::path(root) / "corvane").string());
    // Asked to delete the root itself, the call must leave it alone. The "keep" folder stands for
    // data of other programs.
    shell::DeletePlayerData(root);
    EXPECT_TRUE(fs::exists(fs::path(root) / "keep"));
    M().AddProfile(L"Anna", "Recruit");
    // The same call with the game's own folder does delete it, so the refusal above is not simply
    // a deletion that never works.
    shell::DeletePlayerData(shell::DefaultGamePath());
    EXPECT_FALSE(fs::exists(shell::DefaultGamePath()));
    EXPECT_TRUE(fs::exists(fs::path(root) / "keep"));
}

// "delete_profile" at stop: a kill at any step leaves every profile with its saved game, or none
// at all; the next start clears what was set aside.
TEST_F(ProfileServicesTest, AKillWhileThePlayerDataIsDeletedLeavesAllProfilesOrNone) {
    // Each round stops the deletion one file step later: step 1, step 2 and so on. The loop has no
    // upper bound and ends with the first round in which the deletion finishes before its kill
    // step is reached.
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE("killed at step " + std::to_string(killAt));
        // Every round needs untouched profiles, so the fixture is taken down and set up by hand,
        // the first round included.
        TearDown();
        SetUp();
        for (const wchar_t* name : {L"Anna", L"Bob"}) {
            Profile* p = M().AddProfile(name, "Recruit");
            ASSERT_NE(p, nullptr);
            // Each profile saves a level made from its own name, so the check after the restart
            // also notices a lost save or one that ended up with the wrong profile.
            p->GetActiveSaveLocation().m_srLevel = ToNarrowName(name) + "'s level";
            p->SaveGame();
        }
        M().SelectProfile(L"Anna");

        int step = 0;
        bool killed = false;
        KillAtFileStep(killAt, step);
        try {
            shell::DeletePlayerData(shell::DefaultGamePath());
        } catch (const KilledAtFileStep&) {
            killed = true;
        }
        // The reset removes the kill, so the restart can work on files freely. It also drops any
        // other replaced operation, so fsync is made a stub that reports success again.
        ResetFileOperations();
        GetFileOperations().fsync = [](int) { return 0; };
        if (!killed) {
            EXPECT_FALSE(fs::exists(Base()));
            break;
        }
        Restart();
        EXPECT_FALSE(fs::exists(Base() / "Removing"));
        // A "Player" profile was never added here, so finding it means that the start saw no
        // profiles. It must then be alone: Anna or Bob beside it would be a half-deleted set.
        if (M().m_mapProfiles.count(L"Player")) {
            EXPECT_EQ(M().m_mapProfiles.size(), 1u) << "a start without profiles makes the default one";
            continue;
        }
        ASSERT_EQ(M().m_mapProfiles.size(), 2u);
        for (auto& [name, profile] : M().m_mapProfiles)
            EXPECT_EQ(profile.GetActiveSaveLocation().m_srLevel, ToNarrowName(name) + "'s level");
    }
}

TEST_F(ProfileServicesTest, TheMusicKeyAndSettingsGoThroughTheCurrentProfile) {
    EXPECT_EQ(CurrentProfileSoundSettings(), nullptr);
    EXPECT_EQ(CurrentProfileSaveCounters(), nullptr);
    Profile* anna = M().AddProfile(L"Anna", "Recruit");
    anna->m_Options.m_nMusicVolume = 64;
    anna->m_Options.m_nVoiceVolume = 12;
    SoundHost host;
    // This call fills the host's callbacks. They are asked only afterwards and answer for the
    // profile that is current.
    AddProfileSoundHooks(host);
    ASSERT_NE(host.profileSettings(), nullptr);
    EXPECT_EQ(host.profileSettings()->music_volume, 64);
    EXPECT_EQ(host.profileSettings()->sound_voice_volume, 12);

    SoundSaveCounters* counters = host.saveCounters();
    ASSERT_NE(counters, nullptr);
    anna->GetActiveSaveLocation().AddCounters("b_other", false);
    counters->Add("a_music_theme-->12.50", 0);
    // "b_other" was added first but is listed second, so the keys come back in sorted order. The
    // list also holds counters that were not added through the sound interface.
    EXPECT_EQ(counters->Keys(), (std::vector<std::string>{"a_music_theme-->12.50", "b_other"}));
    EXPECT_FALSE(anna->GetActiveSaveLocation().m_mapCounters.at("a_music_theme-->12.50").flag);
    counters->Remove("a_music_theme-->12.50");
    EXPECT_EQ(counters->Keys(), std::vector<std::string>{"b_other"});
}

TEST_F(ProfileServicesTest, TextMacrosNameTheCurrentProfile) {
    InstallProfileTextMacros();
    // Without a profile the macro stays in the text as written and is not replaced by nothing.
    EXPECT_EQ(ExpandTextMacros(L"Hello __PROFILE_NAME__!"), L"Hello __PROFILE_NAME__!");
    M().AddProfile(L"Zoë", "Recruit");
    EXPECT_EQ(ExpandTextMacros(L"Hello __PROFILE_NAME__!"), L"Hello Zoë!");
}

TEST_F(ProfileServicesTest, SelectingTheDeveloperNameTurnsCheatModeOnOnlyWhenAllowed) {
    InstallShellPlayerHooks();
    const std::wstring developer = ToWideName(DeveloperProfileName());
    M().AddProfile(developer, "Recruit");
    M().AddProfile(L"Other", "Recruit");
    M().AddProfile(developer + L".extra", "Recruit");
    M().SelectProfile(developer);
    EXPECT_FALSE(g_bCheatMode);
    GameParams().zkp_cheater_enabled = true;
    // The developer profile is already the current one. Selecting it again must still run the
    // hook, which now finds the parameter set.
    M().SelectProfile(developer);
    EXPECT_TRUE(g_bCheatMode);
    M().SelectProfile(developer + L".extra");
    // A name that continues the developer name after a dot keeps cheat mode on, while the
    // unrelated name below turns it off.
    EXPECT_TRUE(g_bCheatMode);
    M().SelectProfile(L"Other");
    EXPECT_FALSE(g_bCheatMode);
}

}  // namespace
