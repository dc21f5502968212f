// The main menu's play logic over a real profile in a temporary data folder: a new game without
// and with the difficulty choice, continuing a saved story, free play, and the pending action run
// at the menu's dark moment.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "flow/FlowGlobals.h"
#include "flow/SceneManager.h"
#include "player/ProfileManager.h"
#include "player/Profile.h"
#include "player/SaveLocation.h"
#include "scenes/AuthorizeScene.h"
#include "scenes/HidingObjectsScene.h"
#include "tests/player/ProfileFixture.h"
#include "tests/scenes/MenuLeavingCover.h"
#include "tests/scenes/MenuPendingActionRun.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/SceneSwitchProbe.h"

namespace {

struct AuthorizePlayTest : ProfileFixture {
    void SetUp() override {
        ProfileFixture::SetUp();
        GetEventManager().Clear();
        GetSceneManager().RequestScene(0, false);
        CAuthorizeScene::ResetRun();
    }
    void TearDown() override {
        // Leaving the menu sets the location scene's loading-screen switches; they end with the test.
        CHidingObjectsScene::ShowLoadingScreenAfterLoad() = false;
        CHidingObjectsScene::SkipLoadingFadeIn() = false;
        GetEventManager().Clear();
        ProfileFixture::TearDown();
    }
    Profile* MakePlayer(bool storyStarted) {
        Profile* p = M().AddProfile(L"Player", "Recruit");
        EXPECT_NE(p, nullptr);
        M().SelectProfile(L"Player");
        p->GetActiveSaveLocation().m_bGameStarted = storyStarted;
        p->SaveGame();
        return p;
    }
    // A player without a started story presses play with the logo intro switched on.
    void StartIntroForNewStory() {
        GameParams().play_logo = true;
        GameParams().movie_name = "intro";
        movies.known = {"intro"};
        MakePlayer(false);
        menu.SetPendingAction(0);
        menu.RunPendingAction();
    }
    // Whether the menu's play, run now, starts a new story: it leaves the menu under the cover.
    bool StartsANewStory() {
        menu.SetPendingAction(0);
        menu.RunPendingAction();
        return MenuUnderLeavingCover(menu);
    }
    // The menu blender's dark moment.
    void Dark() { GetEventManager().SendMessage(1, 0, reinterpret_cast<EventSender>(static_cast<CBlackBlender*>(&menu))); }

    FakeMovieService movies;
    CAuthorizeScene menu;
};

TEST_F(AuthorizePlayTest, WithoutAProfileNothingStarts) {
    menu.CastPlay();
    EXPECT_FALSE(RunMenuPendingAction(menu).handedOver) << "no play is pending";
    EXPECT_FALSE(StartsANewStory());
}

TEST_F(AuthorizePlayTest, ANewGameSetsRelaxModeFadesOutAndEntersTheLocationAtTheDarkMoment) {
    Profile* p = MakePlayer(false);
    p->m_Options.m_bRelaxMode = false;
    menu.WireMenuButtons();
    menu.WireDarkMoment();
    menu.CastPlay();
    EXPECT_EQ(menu.state, CBlackBlender::Darkening);
    EXPECT_TRUE(p->m_Options.m_bRelaxMode);
    Restart();
    ASSERT_NE(M().FindProfile(L"Player"), nullptr);
    EXPECT_TRUE(M().FindProfile(L"Player")->m_Options.m_bRelaxMode) << "the profile was saved";

    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 0);
    static int menuLeft;
    menuLeft = 0;
    GetEventManager().AddListener(1, 32, kAnySender, 0, [](EventSender, uintptr_t) { ++menuLeft; });
    Dark();
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 3);
    EXPECT_TRUE(MenuUnderLeavingCover(menu)) << "a new story: the menu is left";
    EXPECT_EQ(menuLeft, 1) << "game event 32: the menu is left";
}

TEST_F(AuthorizePlayTest, ASavedStoryContinuesWithoutANewGame) {
    MakePlayer(true);
    ASSERT_NE(M().AddProfile(L"Player.extra", "Recruit"), nullptr) << "a twin the bonus chapter would play on";
    menu.CastPlay();
    const MenuPendingActionRun run = RunMenuPendingAction(menu);
    EXPECT_TRUE(run.handedOver) << "the play runs at the dark moment";
    EXPECT_EQ(run.profile, L"Player") << "the story, not the bonus chapter";
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 3);
    EXPECT_FALSE(MenuUnderLeavingCover(menu)) << "only a new game enters through EnterLocationScene";
}

TEST_F(AuthorizePlayTest, FreePlayStartsOnAFreshRecord) {
    Profile* p = MakePlayer(false);
    p->GetActiveSaveLocation().m_srLevel = "old";
    menu.CastFreePlay();
    EXPECT_TRUE(CAuthorizeScene::FreePlay());
    menu.RunPendingAction();
    EXPECT_FALSE(MenuUnderLeavingCover(menu)) << "free play never starts a new story";
    EXPECT_EQ(p->GetActiveSaveLocation().m_srLevel, "");
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 3);
}

TEST_F(AuthorizePlayTest, AReplayPlaysOnTheSecondRecordAndLeavesTheStoryAlone) {
    Profile* p = MakePlayer(true);
    p->m_SaveLocation.m_srLevel = "story";
    p->m_ReplaySaveLocation.m_srLevel = "old replay";
    menu.StartReplayFromMainMenu();
    EXPECT_TRUE(ReplayMode);
    EXPECT_TRUE(g_bReplayMode);
    EXPECT_TRUE(CAuthorizeScene::FreePlay());
    menu.RunPendingAction();
    EXPECT_FALSE(MenuUnderLeavingCover(menu)) << "a started story does not make a replay a new game";
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 3);
    EXPECT_EQ(p->m_ReplaySaveLocation.m_srLevel, "");
    EXPECT_EQ(p->m_SaveLocation.m_srLevel, "story");
    ReplayMode = false;
    g_bReplayMode = false;
}

TEST_F(AuthorizePlayTest, TheDifficultyChoiceComesBeforeANewGame) {
    GameParams().hard_level_dialog = true;
    Profile* p = MakePlayer(false);
    p->m_Options.m_fHintRechargeTime = 50;
    menu.CastPlay();
    EXPECT_FALSE(RunMenuPendingAction(menu).handedOver) << "the game waits for the choice";
    menu.ApplyDifficulty(1);
    EXPECT_EQ(p->m_Options.m_nDifficulty, 1);
    EXPECT_FLOAT_EQ(p->m_Options.m_fHintRechargeTime, 60) << "normal: twice hint_charge_time";
    menu.RunPendingAction();
    EXPECT_TRUE(MenuUnderLeavingCover(menu)) << "the new story starts";
}

TEST_F(AuthorizePlayTest, MenuActionsOpenTheirDialogsOnlyAtTheDarkMoment) {
    MakePlayer(false);
    menu.WireMenuButtons();
    menu.WireDarkMoment();
    menu.SetPendingAction(2);
    Dark();
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 0) << "a dialog action never leaves the menu";
}

}  // namespace

namespace {

struct AuthorizeRestartTest : AuthorizePlayTest {
    Profile* MakeStory() {
        Profile* p = MakePlayer(true);
        p->m_Options.m_nMusicVolume = 37;
        TSaveLocation& r = p->GetActiveSaveLocation();
        r.m_srLevel = "chapter_3";
        r.m_mapNamedValues["best_score"] = 900;
        r.m_mapCounters["coins"].count = 12;
        r.m_setFinalStateObjects.insert("statue");
        r.m_mapMetaGameFlags[1] = true;
        r.m_mapMetaGameFlags[2] = false;
        p->SaveGame();
        p->Save();
        return p;
    }
};

TEST_F(AuthorizeRestartTest, ARestartKeepsNameOptionsAndLastingPartsAndStartsANewStory) {
    MakeStory();
    menu.RestartAndCastPlay();
    Profile* p = M().GetCurrentProfile();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_wsName, L"Player");
    EXPECT_EQ(p->m_Options.m_nMusicVolume, 37);
    EXPECT_TRUE(StartsANewStory()) << "no saved story: a new game starts";
    Restart();
    p = M().FindProfile(L"Player");
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->LoadGame());
    const TSaveLocation& r = p->GetActiveSaveLocation();
    EXPECT_EQ(r.m_srLevel, "");
    EXPECT_FALSE(r.m_bGameStarted);
    EXPECT_EQ(r.m_mapNamedValues.at("best_score"), 900);
    EXPECT_EQ(r.m_mapCounters.at("coins").count, 12);
    EXPECT_EQ(r.m_setFinalStateObjects.count("statue"), 1u);
    EXPECT_EQ(r.m_mapMetaGameFlags.count(1), 1u);
    EXPECT_EQ(r.m_mapMetaGameFlags.count(2), 0u) << "entries without their keep flag go";
}

TEST_F(AuthorizeRestartTest, AFailedWriteLeavesTheOldProfileWhole) {
    MakeStory();
    const std::string save = Read(Save("Player")), prf = Read(Prf("Player"));
    GetFileOperations().rename = [](const char*, const char*) {
        errno = EIO;
        return -1;
    };
    menu.RestartAndCastPlay();
    ResetFileOperations();
    GetFileOperations().fsync = [](int) { return 0; };
    EXPECT_FALSE(StartsANewStory()) << "nothing starts on a failed restart";
    EXPECT_EQ(Read(Save("Player")), save);
    EXPECT_EQ(Read(Prf("Player")), prf);
    Restart();
    Profile* p = M().FindProfile(L"Player");
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->LoadGame());
    EXPECT_EQ(p->GetActiveSaveLocation().m_srLevel, "chapter_3");
}

}  // namespace

namespace {

struct AuthorizeTwinTest : AuthorizePlayTest {
    Profile* MakeTwin() {
        Profile* twin = M().AddProfile(L"Player.extra", "Recruit");
        EXPECT_NE(twin, nullptr);
        TSaveLocation& r = twin->GetActiveSaveLocation();
        r.m_mapNamedValues = {{"best_score", 500}, {"bonus_only", 7}};
        r.m_mapCounters["coins"].count = 40;
        twin->m_Options.m_nMusicVolume = 11;
        twin->SaveGame();
        return twin;
    }
};

TEST_F(AuthorizeTwinTest, LeavingTheTwinMergesItsTableAndCountersIntoTheMainProfile) {
    Profile* main = MakePlayer(true);
    main->GetActiveSaveLocation().m_mapNamedValues = {{"best_score", 900}, {"low", 1}};
    main->GetActiveSaveLocation().m_mapCounters["coins"].count = 3;
    MakeTwin();
    M().SelectProfile(L"Player.extra");
    EXPECT_TRUE(CAuthorizeScene::ReturnToMainProfile());
    Profile* current = M().GetCurrentProfile();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->m_wsName, L"Player");
    EXPECT_EQ(current->m_Options.m_nMusicVolume, 11) << "the main profile takes the twin's options";
    Restart();
    Profile* p = M().FindProfile(L"Player");
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->LoadGame());
    const TSaveLocation& r = p->GetActiveSaveLocation();
    EXPECT_EQ(r.m_mapNamedValues.at("best_score"), 900) << "the larger value stays";
    EXPECT_EQ(r.m_mapNamedValues.at("bonus_only"), 7);
    EXPECT_EQ(r.m_mapNamedValues.at("low"), 1);
    EXPECT_EQ(r.m_mapCounters.at("coins").count, 40) << "the twin's counters replace the main ones";
}

TEST_F(AuthorizeTwinTest, ATwinWithoutItsMainProfileIsLoggedAndTheMenuGoesOn) {
    MakeTwin();
    M().SelectProfile(L"Player.extra");
    const size_t before = log.size();
    EXPECT_FALSE(CAuthorizeScene::ReturnToMainProfile());
    EXPECT_NE(M().FindProfile(L"Player.extra"), nullptr) << "the twin itself is kept";
    EXPECT_EQ(log.size(), before) << "nothing else was written";
}

}  // namespace

namespace {

TEST_F(AuthorizePlayTest, ButtonSkipDuringTheIntroMovieEntersTheLocationAtOnce) {
    StartIntroForNewStory();
    ASSERT_NE(menu.CurrentMovie(), nullptr) << "a profile without a story sees the intro first";
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 0);
    menu.Update(0.1f);
    EXPECT_EQ(movies.players[0]->updates, 1);
    menu.OnSkipButton();
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 3);
    EXPECT_EQ(menu.CurrentMovie(), nullptr);
    EXPECT_TRUE(MenuUnderLeavingCover(menu)) << "the menu is left";
    EXPECT_TRUE(movies.live.empty()) << "the intro is destroyed";
}

// On the menu the developer skip switch flags the playing intro as finished and is used up; the
// next drawing enters the location as at the movie's end. "ButtonSkipToContinue" skips to the
// movie's next part only while the switch is set.
TEST_F(AuthorizePlayTest, TheDeveloperSkipSwitchCutsTheIntroMovieShort) {
    bool skip = false;
    CAuthorizeScene::SetDeveloperSkipSwitch(&skip);
    StartIntroForNewStory();
    ASSERT_NE(menu.CurrentMovie(), nullptr);
    menu.OnSkipToContinueButton();
    EXPECT_EQ(movies.players[0]->nextLayers, 0);
    menu.Update(0.1f);
    menu.RenderFrontLayer();
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 0);

    skip = true;
    menu.OnSkipToContinueButton();
    EXPECT_EQ(movies.players[0]->nextLayers, 1);
    menu.Update(0.1f);
    EXPECT_FALSE(skip) << "the switch is used up";
    EXPECT_FALSE(movies.players[0]->finished) << "the player itself is not touched";
    menu.RenderFrontLayer();
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 3);
    CAuthorizeScene::SetDeveloperSkipSwitch(nullptr);
}

TEST_F(AuthorizePlayTest, TheIntroMovieEndingEntersTheLocation) {
    StartIntroForNewStory();
    ASSERT_NE(menu.CurrentMovie(), nullptr);
    menu.RenderFrontLayer();
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 0);
    movies.players[0]->finished = true;
    menu.RenderFrontLayer();
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 3);
}

}  // namespace

namespace {

TEST_F(AuthorizeTwinTest, TheBonusChapterPlaysOnTheTwinWithTheMainOptions) {
    Profile* main = MakePlayer(true);
    main->m_Options.m_nMusicVolume = 64;
    MakeTwin();
    M().SelectProfile(L"Player");
    menu.WireMenuButtons();
    menu.WireDarkMoment();
    menu.CastPlayExtraContent();
    EXPECT_EQ(M().GetCurrentProfile()->m_wsName, L"Player") << "nothing changes before the dark moment";
    Dark();
    ASSERT_NE(M().GetCurrentProfile(), nullptr);
    EXPECT_EQ(M().GetCurrentProfile()->m_wsName, L"Player.extra");
    EXPECT_EQ(M().GetCurrentProfile()->m_Options.m_nMusicVolume, 64);
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 3);
}

}  // namespace

namespace {

TEST_F(AuthorizePlayTest, APlainDifficultyButtonAppliesItsKindAndStartsTheNewGame) {
    GameParams().hard_level_dialog = true;
    Profile* p = MakePlayer(false);
    p->m_Options.m_fHintRechargeTime = 50;
    p->m_Options.m_fSkipRechargeTime = 70;
    menu.CastPlay();
    menu.OnDifficultyChoice(2);
    EXPECT_EQ(p->m_Options.m_nDifficulty, 2);
    EXPECT_FALSE(p->m_Options.m_bHintEnabled);
    EXPECT_FLOAT_EQ(p->m_Options.m_fHintRechargeTime, 50) << "hard keeps both times";
    EXPECT_FLOAT_EQ(p->m_Options.m_fSkipRechargeTime, 70);
    menu.RunPendingAction();
    EXPECT_TRUE(MenuUnderLeavingCover(menu)) << "the new game starts";
    Restart();
    EXPECT_EQ(M().FindProfile(L"Player")->m_Options.m_nDifficulty, 2) << "the new game saved the profile";
}

// A difficulty chosen during a story counts once for its kind; a choice before a new story counts
// nothing.
TEST_F(AuthorizePlayTest, ADifficultyChosenDuringAStoryCountsForItsKind) {
    struct Row {
        bool story;
        int kind;
        int counted;
    };
    for (const Row& r : {Row{true, 1, 1}, Row{true, 3, 1}, Row{false, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << "story " << r.story << ", kind " << r.kind);
        Profile* p = MakePlayer(r.story);
        menu.OnDifficultyChoice(r.kind);
        for (int kind = 0; kind < 4; ++kind)
            EXPECT_EQ(p->GetActiveSaveLocation().DifficultyStarts(kind), kind == r.kind ? r.counted : 0) << kind;
        M().RemoveProfile(L"Player");
    }
}

}  // namespace
