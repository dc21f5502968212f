// The installed services' own rules: the dim value from the modal dialogs and the scene, the
// developer keys blocked by the profile and rename dialogs, and hooks that reach their owners
// (the game cursor, the popup controller, the scene manager, the hint button's animation), and the
// scene scroll held still while an earthquake shakes the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>

#include "core/Action.h"
#include "core/EventManager.h"
#include "core/Stage.h"
#include "engine/media/CursorManager.h"
#include "data/GameParams.h"
#include "data/GameParamsGlobal.h"
#include "data/Vocabulary.h"
#include "app/GameServices.h"
#include "world/WorldSceneObjects.h"
#include "world/AnimationService.h"
#include "player/SceneObjects.h"
#include "player/PlayerHost.h"
#include "meta/achievements/AchievementPopupManager.h"
#include "flow/GameStateQueries.h"
#include "engine/media/SoundManagerService.h"
#include "core/BlackBlender.h"
#include "app/AppGlobals.h"
#include "app/ShellPlayHost.h"
#include "app/ShellLocationHost.h"
#include "app/ShellSteps.h"
#include "engine/media/SoundHost.h"
#include "flow/GameStateQueries.h"
#include "flow/LocationMusic.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "game/RegistryWorldQueries.h"
#include "game/ParticleHintHooks.h"
#include "game/TutorialHost.h"
#include "minigames/set_k/GameMatch3FromHidden.h"
#include "tests/support/FakeGame.h"
#include "tests/support/NullAppServices.h"
#include "tests/support/NullGuiHost.h"
#include "tests/support/NullMovieHost.h"
#include "tests/support/NullTutorialHost.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameCursor.h"
#include "flow/LocationLoading.h"
#include "flow/SceneScroll.h"
#include "flow/SceneManager.h"
#include "data/LocationRecords.h"
#include "game/FindObject.h"
#include "game/HintTarget.h"
#include "game/SceneScroller.h"
#include "core/MediaServices.h"
#include "data/MovieRecords.h"
#include "world/CurveFly.h"
#include "world/MovieHost.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/MovieWorldObject.h"
#include "world/SceneEffectManager.h"
#include "world/WorldObjectRegistry.h"
#include "scenes/LocationSceneHost.h"
#include "xml/XmlFiles.h"
#include "gui/ButtonFrameFlags.h"
#include "gui/CheckBox.h"
#include "gui/GuiHost.h"
#include "gui/XDialog.h"
#include "scenes/BaseScene.h"
#include "scenes/PopupController.h"
#include "tests/game/BaseGameFixture.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeLocationHost.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/NullPlayHost.h"
#include "tests/support/PopupDrawProbe.h"
#include "tests/support/SceneSwitchProbe.h"

namespace {

struct HintScene : CBaseScene {
    bool Create(const char*) override { return true; }
    bool IsHintReady() override { return true; }
};

struct GameServicesTest : GuiFixture {
    void TearDown() override {
        GetSceneManager().ReleaseScene();
        GetSceneManager().SetCreator(2, nullptr);
        DestroyPopupController();
        SetPopupResources(PopupResources());
        GuiFixture::TearDown();
    }
    void LoadDialogs(int layer, std::initializer_list<const char*> names) {
        std::string ctrls;
        for (const char* name : names) ctrls += Ctrl(name, "<type>Dialog</type><visible>0</visible>", "TestDialog");
        const std::string path = "services" + std::to_string(layer) + ".xml";
        WriteLayout(path, ctrls);
        ASSERT_TRUE(Load(layer, path));
    }
    CXDialog* Dialog(int layer, const char* name) { return dynamic_cast<CXDialog*>(Top(layer, name)); }
    GameServices services;
};

TEST_F(GameServicesTest, DimValueFollowsTheModalDialogsElseTheScenesHint) {
    LoadDialogs(1, {"a", "b"});
    EXPECT_FALSE(services.DimValue()) << "no dialog and no scene";
    Dialog(1, "a")->Show();
    EXPECT_TRUE(services.DimValue()) << "an open dialog dims";
    Dialog(1, "a")->dialogState = CXDialog::Closing;
    EXPECT_FALSE(services.DimValue()) << "the only dialog is closing";
    Dialog(1, "b")->Show();
    EXPECT_TRUE(services.DimValue());
    // The visible top dialog answers: one that does not fade to black leaves the scene as it is,
    // whatever the dialogs under it would say; a hidden top darkens.
    Dialog(1, "b")->fadeToBlackScreen = false;
    EXPECT_FALSE(services.DimValue()) << "the top one does not fade";
    Dialog(1, "b")->fadeToBlackScreen = true;
    Dialog(1, "a")->fadeToBlackScreen = false;
    EXPECT_TRUE(services.DimValue()) << "only the top one counts";
    Dialog(1, "b")->SetVisible(false);
    EXPECT_TRUE(services.DimValue()) << "a top dialog that is not visible darkens";
    GetGuiManager().CloseModalDialogs(nullptr);

    // The scene's answer (a scene's release resets the layout, so it comes last).
    GetSceneManager().SetCreator(2, [] { return std::make_unique<HintScene>(); });
    GetSceneManager().RequestScene(2, true);
    EXPECT_TRUE(services.DimValue());
    EXPECT_TRUE(services.HintReady());
}

TEST_F(GameServicesTest, ProfileAndRenameDialogsBlockTheDeveloperKeys) {
    LoadDialogs(2, {"rename_inventory_object_dialog"});
    LoadDialogs(1, {"new_profile_dialog", "rename_inventory_object_dialog"});
    EXPECT_FALSE(services.CheatKeysBlocked());
    Top(1, "new_profile_dialog")->SetVisible(true);
    EXPECT_TRUE(services.CheatKeysBlocked());
    Top(1, "new_profile_dialog")->SetVisible(false);
    Top(2, "rename_inventory_object_dialog")->SetVisible(true);
    EXPECT_FALSE(services.CheatKeysBlocked()) << "only the current layout's rename dialog counts";
    GetGuiManager().currentLayer = 2;
    EXPECT_TRUE(services.CheatKeysBlocked());
    EXPECT_FALSE(services.HasLocationController());
}

// The developer tools' X and C: the topmost open dialog closes with result 0; with none open,
// nothing happens.
TEST_F(GameServicesTest, TheTopmostDialogClosesWithResultZero) {
    LoadDialogs(1, {"under", "top"});
    services.CloseTopmostDialog();  // none open
    Dialog(1, "under")->Show();
    Dialog(1, "top")->Show();
    ASSERT_EQ(GetGuiManager().GetTopmostDialog(), Top(1, "top"));
    Dialog(1, "top")->result = true;
    const auto top = Dialog(1, "top")->dialogState, under = Dialog(1, "under")->dialogState;
    services.CloseTopmostDialog();
    EXPECT_NE(Dialog(1, "top")->dialogState, top) << "closing";
    EXPECT_FALSE(Dialog(1, "top")->result);
    EXPECT_EQ(Dialog(1, "under")->dialogState, under) << "only the topmost";
    GetGuiManager().CloseModalDialogs(nullptr);
}

// The render pass's developer read-out: "text_debug_gui_int" of the current layout shows (and
// takes input) only while layout 2 holds "hint_splash".
TEST_F(GameServicesTest, TheDebugReadOutShowsOnlyWithTheHintSplashInLayoutTwo) {
    WriteLayout("current.xml", Ctrl("text_debug_gui_int", "<visible>1</visible>"));
    ASSERT_TRUE(Load(1, "current.xml"));
    GetGuiManager().currentLayer = 1;
    CBaseGui* readOut = Top(1, "text_debug_gui_int");
    ASSERT_NE(readOut, nullptr);
    services.RenderDebugGuiText();
    EXPECT_FALSE(readOut->IsVisible());
    EXPECT_FALSE(readOut->IsEnabled());
    LoadDialogs(2, {"hint_splash"});
    GetGuiManager().currentLayer = 1;
    services.RenderDebugGuiText();
    EXPECT_TRUE(readOut->IsVisible());
    EXPECT_TRUE(readOut->IsEnabled());
}

// The tutorial's stops through the program's tutorial host: a shown task panel, and a match-3 game
// started from the hidden-object scene as the additional game.
TEST_F(GameServicesTest, TheTutorialHostSeesTheTaskPanelAndTheHiddenMatchThreeGame) {
    InstallGameTutorialHost(&services);
    ITutorialHost& host = GetTutorialHost();
    LoadDialogs(2, {"task_dialog"});
    EXPECT_FALSE(host.TaskPanelShown()) << "hidden";
    Top(2, "task_dialog")->SetVisible(true);
    Top(2, "task_dialog")->SetEnable(true);
    EXPECT_TRUE(host.TaskPanelShown());
    Top(2, "task_dialog")->SetEnable(false);
    EXPECT_FALSE(host.TaskPanelShown()) << "disabled";

    EXPECT_FALSE(host.AdditionalGameIsHiddenMatch3()) << "no additional game";
    CGameMatch3FromHidden match3;
    FakeGame other;
    g_pAdditionalGame = &other;
    EXPECT_FALSE(host.AdditionalGameIsHiddenMatch3());
    g_pAdditionalGame = &match3;
    EXPECT_TRUE(host.AdditionalGameIsHiddenMatch3());
    g_pAdditionalGame = nullptr;
    InstallGameTutorialHost(nullptr);
}

TEST_F(GameServicesTest, CursorKindsReachTheGameCursor) {
    services.SetGameCursor(7);
    EXPECT_EQ(services.GameCursorKind(), 7);
    services.SetGameCursor(0);
    EXPECT_EQ(g_GameCursor.CurrentKind(), 1);
}

TEST_F(GameServicesTest, CursorHooksReachTheGameCursorByIndexAndByName) {
    services.ShowGameCursor(5);
    EXPECT_EQ(g_GameCursor.CurrentKind(), 5);
    struct Case {
        std::string name;
        int kind;
    };
    for (const Case& c : {Case{CursorSpriteNames[3], 3}, Case{CursorSpriteNames[20], 20},
                          Case{"spt_cursor_nowhere", -1}, Case{"", -1}}) {
        services.SetGameCursor(2);
        services.SetGameCursorByName(c.name);
        EXPECT_EQ(g_GameCursor.CurrentKind(), c.kind) << c.name;
    }
    EXPECT_EQ(g_GameCursor.CurrentSprite(), nullptr) << "an unknown name clears the cursor";
}

TEST_F(GameServicesTest, PopupHooksRequestTheNamedBoxWithItsLocalizedText) {
    {
        PopupDrawProbe popups(
            {"Dialog_2", "tip"},
            [](const std::string& token) {
                return token == "TOKEN_LOCKED" ? std::wstring(L"Locked") : std::wstring(token.begin(), token.end());
            },
            [](float* x, float* y) { *x = 40, *y = 50; });
        ASSERT_NE(popups.Controller(), nullptr);
        // One frame's popup render, as the program makes it.
        const auto frame = [&] {
            services.RenderPopups();
            return popups.TakeDrawn();
        };
        using Shown = std::vector<PopupTextShown>;

        services.SetPopupText("tip", "TOKEN_LOCKED");
        EXPECT_EQ(frame(), (Shown{{"tip", {40, 50}, L"Locked"}}));
        services.ShowPopupText("Dialog_2", L"3 left");
        EXPECT_EQ(frame(), (Shown{{"Dialog_2", {40, 50}, L"3 left"}})) << "a text that is no token shows as it is";
        services.ShowPopupAt("tip|TOKEN_LOCKED", nullptr);
        EXPECT_EQ(frame(), (Shown{{"tip", {40, 50}, L"Locked"}}));
    }
    services.ShowPopupText("Dialog_2", L"no controller");  // no controller to reach: nothing happens
}

TEST_F(GameServicesTest, ASceneRequestIsDeferredOrImmediateAsAsked) {
    GetSceneManager().SetCreator(2, [] { return std::make_unique<HintScene>(); });
    services.RequestScene(2, true);
    EXPECT_EQ(GetSceneManager().GetCurrentScene(), nullptr) << "a deferred request waits for the updates";
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 2);
    GetSceneManager().SetCreator(2, [] { return std::make_unique<HintScene>(); });  // the probe took it
    services.RequestScene(2, false);
    ASSERT_NE(GetSceneManager().GetCurrentScene(), nullptr);
    EXPECT_EQ(GetSceneManager().GetCurrentKind(), 2);
}

TEST_F(GameServicesTest, TheMenuReadyEventPutsTheDemoFormsToWork) {
    WriteLayout("side.xml", "<ctrl><class_name>CText</class_name><name>about_text</name></ctrl>");
    WriteLayout("menu.xml", "<ctrl><class_name>CXDialog</class_name><type>Dialog</type><name>side_forms</name>"
                            "<visible>0</visible><ext_path>side.xml</ext_path></ctrl>");
    ASSERT_TRUE(Load(1, "menu.xml"));
    CBaseGui* about = Top(1, "side_forms")->FindChild("about_text", true);
    ASSERT_NE(about, nullptr);
    services.Install();
    EXPECT_EQ(about->GetText(), L"") << "not before the menu is ready";
    GetEventManager().SendMessage(1, 31, kAnySender);
    EXPECT_NE(about->GetText(), L"");
    services.Uninstall();
    GetSceneManager().SetCreator(1, nullptr);
}

// The program's play host answers for location play from start-up on, and stays the host that
// a temporary host gives way to.
TEST_F(GameServicesTest, StartUpInstallsTheProgramsPlayHost) {
    services.Install();
    EXPECT_NE(dynamic_cast<ShellPlayHost*>(&GetPlayHost()), nullptr);
    EXPECT_EQ(GetStartupPlayHost(), &GetPlayHost());
    struct OtherHost : NullPlayHost {
    } other;
    SetPlayHost(&other);
    EXPECT_EQ(&GetPlayHost(), &other);
    SetPlayHost(nullptr);
    EXPECT_NE(dynamic_cast<ShellPlayHost*>(&GetPlayHost()), nullptr);
    services.Uninstall();
}

TEST_F(GameServicesTest, AnAltEnterToggleTicksTheFullScreenBoxOfAnOpenSettingsDialogOnly) {
    services.Install();  // the dialog classes join the control factory
    WriteLayout("settings.xml", "<ctrl><class_name>CCheckBox</class_name><name>ch_fullscreen</name>"
                                "<size x=\"20\" y=\"20\"/><standart>1</standart></ctrl>");
    WriteLayout("menu.xml", "<ctrl><class_name>CSettingDialog</class_name><type>Dialog</type><name>setting_dialog</name>"
                            "<visible>0</visible><ext_path>settings.xml</ext_path></ctrl>");
    ASSERT_TRUE(Load(1, "menu.xml"));
    auto* box = dynamic_cast<CCheckBox*>(Top(1, "setting_dialog")->FindChild("ch_fullscreen", true));
    ASSERT_NE(box, nullptr);
    services.ShowFullScreenInSettings(true);
    EXPECT_FALSE(box->GetCheck()) << "a hidden dialog is left alone";
    dynamic_cast<CXDialog*>(Top(1, "setting_dialog"))->Show();
    services.ShowFullScreenInSettings(true);
    EXPECT_TRUE(box->GetCheck());
    services.ShowFullScreenInSettings(false);
    EXPECT_FALSE(box->GetCheck());
    services.Uninstall();
}

// What main() installs before the run: the program's own location host (with the interface
// panels' answers), frame layers, shell services, world queries and location scene host in place
// of the play tier's panel-free answers and the empty slots; the interfaces have no default bodies,
// so each answer is the program's.
TEST_F(GameServicesTest, TheProgramsStartUpInstallsItsOwnHosts) {
    LocationHost* before = &GetLocationHost();
    EXPECT_NE(dynamic_cast<NeutralWorldQueries*>(&GetGameWorldQueries()), nullptr) << "the registry's answers alone";
    SetLocationSceneHost(nullptr);
    EXPECT_EQ(dynamic_cast<ShellLocationHost*>(before), nullptr) << "the play tier's answers before the start-up";
    EXPECT_EQ(GetActionServices(), nullptr) << "the layouts' actions reach nothing before the start-up";
    services.Install();
    // The layouts' actions: the program's answers (the location controller, the main game, the
    // movies and the mouse).
    EXPECT_EQ(GetActionServices(), &ProgramActionServices());
    EXPECT_EQ(&GetLocationHost(), &ProgramLocationHost());
    EXPECT_EQ(GetFrameLayers(), &services);
    EXPECT_EQ(&GetAppServices(), &services);
    EXPECT_EQ(&GetGuiHost(), &services);
    // The shell services, the tutorial host and the interface host are the program's own, not a
    // test's start-up set, nor one of them with a few answers replaced.
    EXPECT_EQ(dynamic_cast<NullAppServices*>(&GetAppServices()), nullptr);
    EXPECT_EQ(dynamic_cast<NullTutorialHost*>(&GetTutorialHost()), nullptr);
    EXPECT_EQ(dynamic_cast<NullGuiHost*>(&GetGuiHost()), nullptr);
    // The world queries and the location scene's host: the program's, not the neutral answers.
    EXPECT_EQ(dynamic_cast<NeutralWorldQueries*>(&GetGameWorldQueries()), nullptr);
    EXPECT_NE(dynamic_cast<RegistryWorldQueries*>(&GetGameWorldQueries()), nullptr) << "on the registry's answers";
    EXPECT_EQ(dynamic_cast<NeutralLocationSceneHost*>(&GetLocationSceneHost()), nullptr);
    // The hooks the start-up fills are all there.
    const CSceneManager::Hooks& scenes = GetSceneManager().GetHooks();
    EXPECT_TRUE(scenes.toggleDebugInfo && scenes.stopProgram);
    const ParticleHintHooks& hints = GetParticleHintHooks();
    EXPECT_TRUE(hints.make && hints.fadeOut && hints.destroy);
    EXPECT_TRUE(GetLocationLoadHooks().setSceneSize);
    const CurveFlyHooks& flights = GetCurveFlyHooks();
    EXPECT_TRUE(flights.isMatch3Board && flights.inventoryPanel && flights.slotPosition && flights.slotSprite &&
                flights.firstInventoryKill);
    // The hardware cursors' show-cursor and cheat-mode switches (the custom-cursor option comes
    // with the start routine's cursor step), and the flashlight's pointer.
    const CursorHooks& cursors = GetCursorManager().Hooks();
    EXPECT_TRUE(cursors.showCursor && cursors.cheatMode);
    // The scene effects' hooks: the pointer the program's, the rest the manager's own answers.
    const SceneEffectHooks& effects = GetSceneEffectManager().GetHooks();
    EXPECT_TRUE(effects.mousePosition && effects.modalDialogOpen && effects.clearGameCursors &&
                effects.additionalGameType && effects.drawSprite && effects.shadeQuad && effects.setClip &&
                effects.resetClip && effects.particles);
    // The movies' host comes with the declared movies: the program's own, not the tests' one.
    EXPECT_EQ(&GetMovieHost(), &TestStartupMovieHost());
    services.LoadDeclaredMovies();
    EXPECT_EQ(dynamic_cast<NullMovieHost*>(&GetMovieHost()), nullptr);
    EXPECT_NE(GetMovieHost().Sprites(), nullptr);
    services.DestroyMovies();
    EXPECT_EQ(&GetMovieHost(), &TestStartupMovieHost());
    services.Uninstall();
    EXPECT_EQ(&GetLocationHost(), before);
    EXPECT_EQ(GetFrameLayers(), nullptr);
    EXPECT_EQ(GetActionServices(), nullptr);
    EXPECT_EQ(&GetGuiHost(), &TestStartupGuiHost()) << "the stop leaves no host that answers for the program";
    EXPECT_NE(dynamic_cast<NeutralWorldQueries*>(&GetGameWorldQueries()), nullptr);
    SetLocationSceneHost(nullptr);
    GetSceneManager().SetCreator(1, nullptr);
}

// The sound manager's playlist is the program's: once a back music that does not repeat has ended,
// the location's music list names the next track for the main game with the pause
// "pause_between_sound"; outside a location it names none (the default answers none anywhere).
TEST_F(GameServicesTest, TheSoundManagersPlaylistIsTheLocationsMusicList) {
    const SoundHost host = shell::ProgramSoundHost();
    ASSERT_TRUE(host.pickNextBackMusic);
    std::string name;
    float pause = -1;
    EXPECT_FALSE(host.pickNextBackMusic(name, pause)) << "no location";
    TLocation location;
    location.MusicArray = {"garden_day_mus|4", "garden_dusk_mus|5"};
    TGame game;
    game.n = 5;
    g_pLoadedLocation = &location;
    g_pMainGameDesc = &game;
    ResetLocationMusicChoice();
    EXPECT_TRUE(host.pickNextBackMusic(name, pause));
    EXPECT_EQ(name, "garden_dusk_mus") << "the entry of game 5";
    EXPECT_EQ(pause, GameParams().pause_between_sound);
    g_pLoadedLocation = nullptr;
    g_pMainGameDesc = nullptr;
    ResetLocationMusicChoice();
}

// What the start-up and the start routine's profile step install, besides the hosts above: the
// player data's hooks, the media services' tables, the scene objects, the achievement popups' wait,
// the game families' tests and the sound host. Each is the
// program's own answer, none the neutral one a test program starts on (a hook's stored callable
// tells the two apart), and each answers from the program's state.
TEST_F(GameServicesTest, TheProgramsStartUpAnswersEverySeamWithItsOwnAnswer) {
    services.Install();
    services.LoadProfiles();
    CGameControlCenter centre;  // the location play's hooks come with its control centre

    const PlayerHost neutral = DefaultPlayerHost();
    const PlayerHost& host = GetPlayerHost();
    const struct {
        const char* name;
        const std::type_info& installed;
        const std::type_info& neutralOne;
    } hooks[] = {
#define CORVANE_PLAYER_HOOK(member) {#member, host.member.target_type(), neutral.member.target_type()}
        CORVANE_PLAYER_HOOK(fireTriggerInt),       CORVANE_PLAYER_HOOK(openNotepadNotes),
        CORVANE_PLAYER_HOOK(currentPlayerNumber),  CORVANE_PLAYER_HOOK(currentSubLocationId),
        CORVANE_PLAYER_HOOK(currentSubLocation),   CORVANE_PLAYER_HOOK(locationGame),
        CORVANE_PLAYER_HOOK(gameCompleted),        CORVANE_PLAYER_HOOK(elapsedTime),
        CORVANE_PLAYER_HOOK(hintTimer),            CORVANE_PLAYER_HOOK(scoreCounter),
        CORVANE_PLAYER_HOOK(previousLevelName),    CORVANE_PLAYER_HOOK(runningGame),
        CORVANE_PLAYER_HOOK(gameFloatValue),       CORVANE_PLAYER_HOOK(gameNumberSet),
        CORVANE_PLAYER_HOOK(subLocationFlags),     CORVANE_PLAYER_HOOK(continuingGame),
        CORVANE_PLAYER_HOOK(switchingGame),        CORVANE_PLAYER_HOOK(profileLog),
        CORVANE_PLAYER_HOOK(checkCheatProfileName), CORVANE_PLAYER_HOOK(loadExtrasProfileState),
        CORVANE_PLAYER_HOOK(storeExtrasProfileState), CORVANE_PLAYER_HOOK(loadAchievements),
        CORVANE_PLAYER_HOOK(setGameCursor),        CORVANE_PLAYER_HOOK(menuResumePending),
        CORVANE_PLAYER_HOOK(clearMenuResumePending), CORVANE_PLAYER_HOOK(windowActive),
        CORVANE_PLAYER_HOOK(additionalGameInMiniWindow),
#undef CORVANE_PLAYER_HOOK
    };
    for (const auto& hook : hooks) EXPECT_NE(hook.installed, hook.neutralOne) << hook.name;
    // The window's focus pauses the mini-game sounds.
    const bool focused = g_bWindowFocused;
    for (const bool on : {false, true}) {
        g_bWindowFocused = on;
        EXPECT_EQ(host.windowActive(), on);
    }
    g_bWindowFocused = focused;
    // The sound manager's host, as the start routine's sound step installs it: the window's focus,
    // the current profile's settings and the saved game's counters are the program's answers.
    const SoundHost sound = shell::ProgramSoundHost(), neutralSound = DefaultSoundHost();
    EXPECT_NE(sound.windowFocused.target_type(), neutralSound.windowFocused.target_type());
    EXPECT_NE(sound.profileSettings.target_type(), neutralSound.profileSettings.target_type());
    EXPECT_NE(sound.saveCounters.target_type(), neutralSound.saveCounters.target_type());

    // The media services' tables and the scene objects.
    EXPECT_EQ(GetMediaServices().animations, &GetAnimationService());
    EXPECT_NE(dynamic_cast<SoundManagerService*>(GetMediaServices().sound), nullptr);
    EXPECT_NE(dynamic_cast<CWorldSceneObjects*>(&GetSceneObjects()), nullptr);
    // The achievement popups wait for the task journal's announcements.
    EXPECT_NE(GetAchievementPopupManager().taskEntriesPending, nullptr);
    // The game families' tests are the mini-game framework's, not the reset's.
    GameFamilyTests families = GetGameFamilyTests();
    ResetGameFamilyTests();
    const GameFamilyTests& reset = GetGameFamilyTests();
    EXPECT_NE(families.isFirstFamilyPuzzle.target_type(), reset.isFirstFamilyPuzzle.target_type());
    EXPECT_NE(families.isTemplateMiniGame.target_type(), reset.isTemplateMiniGame.target_type());
    EXPECT_NE(families.puzzleConditionsMet.target_type(), reset.puzzleConditionsMet.target_type());
    EXPECT_NE(families.savedBehaviorMet.target_type(), reset.savedBehaviorMet.target_type());
    GetGameFamilyTests() = families;

    services.Uninstall();
    ResetPlayerHost();
    GetSceneManager().SetCreator(1, nullptr);
}

// A location's frame through the program's hosts: its "game_cursor" names the game cursor the
// program shows (the magnifier, kind 7); a name that is none of the game cursors shows kind 0
// (drawn as the custom cursor).
TEST_F(GameServicesTest, TheLocationsGameCursorReachesTheProgramsCursor) {
    services.Install();
    TGame desc;
    desc.game_cursor = "spt_cursor_lupa";
    CFindObject location;
    location.SetDescription(&desc);
    location.Update(0.016f);
    EXPECT_EQ(services.GameCursorKind(), 7);
    desc.game_cursor = "spt_cursor_unknown";
    location.Update(0.016f);
    EXPECT_EQ(services.GameCursorKind(), 1) << "kind 0 shows the custom cursor";
    location.SetDescription(nullptr);
    services.Uninstall();
    GetSceneManager().SetCreator(1, nullptr);
}

// The root stage's frame through the program's layers: the game screen's hint message is drawn
// under the level blur while it shows, and a ready hint blurs the location towards "black_alpha".
TEST_F(GameServicesTest, TheFrameDrawsTheHintMessageAndBlursTowardsBlackAlpha) {
    services.Install();
    LoadDialogs(2, {"hint_obj_dialog"});
    intrusive_ptr<Stage> root(new Stage);
    const auto drawn = [] {
        return std::count(guitest::Calls().begin(), guitest::Calls().end(), "hint_obj_dialog:render");
    };
    guitest::Calls().clear();
    root->RenderFrame(false, false);
    EXPECT_EQ(drawn(), 0) << "hidden";
    Dialog(2, "hint_obj_dialog")->SetVisible(true);
    guitest::Calls().clear();
    root->RenderFrame(false, false);
    EXPECT_GE(drawn(), 1) << "shown";

    const TGameParams saved = GameParams();
    GameParams().black_alpha = 90;
    LevelBlur() = 0;
    engine->Timer_SetDelta(0.05f, 1);  // timer 1 runs on while the game pauses
    for (int frame = 0; frame < 10; ++frame) root->RenderFrame(true, false);
    EXPECT_FLOAT_EQ(LevelBlur(), 90) << "a ready hint's blur rests at the parameter";
    GameParams() = saved;
    LevelBlur() = 0;
    services.Uninstall();
    GetSceneManager().SetCreator(1, nullptr);
}

TEST_F(GameServicesTest, AHintPressWithoutAnArrowRestartsTheHintButtonsAnimationOnce) {
    // The location's press leaves the request standing unless it showed an arrow.
    struct PressedLocation : TestGame {
        void UpdateHint(HintSearchResult*) override { HintButtonAnimationPending() = !showsArrow; }
        bool showsArrow = false;
    };
    services.Install();
    FakeAnimations animations;  // in the program's service's place
    CGameControlCenter centre;
    PressedLocation location;
    g_pMainGame = &location;
    g_nHintAnim = 5;
    for (const bool arrow : {false, true}) {
        animations.calls.clear();
        location.showsArrow = arrow;
        centre.OnHintButton(nullptr);
        const auto restarts = std::count(animations.calls.begin(), animations.calls.end(), "restart 5");
        EXPECT_EQ(restarts, arrow ? 0 : 1) << arrow;
        EXPECT_FALSE(HintButtonAnimationPending()) << "answered once";
    }
    g_nHintAnim = -1;
    g_pMainGame = nullptr;
    services.Uninstall();
    GetSceneManager().SetCreator(1, nullptr);
}

// A movie layer that ends stops its profile sound only while the location's control centre exists;
// the movies ask the program, whose answer follows the control centre (before, the interface's
// empty default said there was none, so a location's movies never stopped their profile sounds).
TEST_F(GameServicesTest, TheMoviesAndTheGameScreenSeeTheLocationsControlCentre) {
    services.Install();
    EXPECT_FALSE(GetMovieHost().HasControlCentre());
    {
        CGameControlCenter centre;
        EXPECT_TRUE(GetMovieHost().HasControlCentre());
        EXPECT_TRUE(GetGuiHost().HasControlCentre());
    }
    EXPECT_FALSE(GetMovieHost().HasControlCentre()) << "the centre is gone with its location";
    services.Uninstall();
    GetSceneManager().SetCreator(1, nullptr);
}

// A movie declared from its record's XML, as a data author writes it, and a player of it.
CMoviePlayer* StartMovie(const std::string& name, const std::string& scene) {
    TTarvexMovie record;
    const std::string text = "<Scene>" + scene + "</Scene>";
    if (!LoadObjectFromXmlString(record, text.c_str(), "Scene")) return nullptr;
    GetMovieManager().DeclareMovie(name, record);
    return GetMovieManager().Create(name);
}

// Frames of a quarter second: the frame sets the cursor-visible switch, then the movie steps;
// answers the switch after the last.
bool CursorShownAfter(CMoviePlayer* movie, int frames) {
    for (int i = 0; i < frames; ++i) {
        FrameCursorShown() = true;
        movie->Update(0.25f);
    }
    return FrameCursorShown();
}

// Through the program's movie host: a cut scene hides the cursor once the mouse has stood still
// for 2 s, a move shows it again at once, and while "menu_dialog" or "setting_dialog" shows the
// still mouse never hides it (before, the host did nothing and said no menu showed).
TEST_F(GameServicesTest, ACutSceneHidesTheStillCursorExceptUnderTheMenuOrTheSettings) {
    services.Install();
    services.LoadDeclaredMovies();
    LoadDialogs(2, {"menu_dialog", "setting_dialog"});
    CMoviePlayer* movie = StartMovie("intro", "<cut_scene>1</cut_scene><life_time>60</life_time>");
    ASSERT_NE(movie, nullptr);
    engine->Input_SetMousePos(300, 200);
    EXPECT_TRUE(CursorShownAfter(movie, 5)) << "1 s still";
    EXPECT_FALSE(CursorShownAfter(movie, 5)) << "2.25 s still";
    EXPECT_FALSE(CursorShownAfter(movie, 4)) << "3.25 s still";
    engine->Input_SetMousePos(320, 210);
    EXPECT_TRUE(CursorShownAfter(movie, 1)) << "the mouse moved";
    float x = 320;
    for (const char* name : {"menu_dialog", "setting_dialog"}) {
        x += 10;
        engine->Input_SetMousePos(x, 220);
        EXPECT_TRUE(CursorShownAfter(movie, 1));
        Top(2, name)->SetVisible(true);
        EXPECT_TRUE(CursorShownAfter(movie, 16)) << name << " shows: 4 s still";
        Top(2, name)->SetVisible(false);
        EXPECT_FALSE(CursorShownAfter(movie, 10)) << name << " gone: 2.5 s still";
    }
    services.DestroyMovies();
    FrameCursorShown() = true;
    services.Uninstall();
    GetSceneManager().SetCreator(1, nullptr);
}

// Through the program's movie host, with the location's control centre: a movie with "no_bbt"
// and a cut scene with "activate_bbt" close the open hint dialog "BBTDialog" with the result 1 at
// their start; a cut scene without "activate_bbt" leaves it open.
TEST_F(GameServicesTest, AMovieThatForbidsHintsClosesTheOpenHintDialog) {
    services.Install();
    services.LoadDeclaredMovies();
    LoadDialogs(2, {"BBTDialog"});
    CGameControlCenter centre;
    const struct {
        const char* scene;
        bool closes;
    } cases[] = {
        {"<no_bbt>1</no_bbt><life_time>5</life_time>", true},
        {"<cut_scene>1</cut_scene><activate_bbt>hint_text</activate_bbt><life_time>5</life_time>", true},
        {"<cut_scene>1</cut_scene><life_time>5</life_time>", false},
    };
    int n = 0;
    for (const auto& c : cases) {
        CXDialog* hint = Dialog(2, "BBTDialog");
        hint->Show();
        ASSERT_TRUE(hint->IsVisible());
        CMoviePlayer* movie = StartMovie("m" + std::to_string(n++), c.scene);
        ASSERT_NE(movie, nullptr);
        movie->Update(0.1f);
        EXPECT_EQ(hint->dialogState == CXDialog::Closing || hint->dialogState == CXDialog::Closed, c.closes) << c.scene;
        if (c.closes) EXPECT_TRUE(hint->result) << c.scene;
        GetMovieManager().DestroyAllMovies();
        hint->Close(0);
    }
    services.DestroyMovies();
    services.Uninstall();
    GetSceneManager().SetCreator(1, nullptr);
}

// Through the program's movie host: a movie that hid the interface gives it back at its end,
// unless the control centre's current movie (the one the blocking world object shows) is another
// that hid it too; that movie's own end gives it back.
TEST_F(GameServicesTest, AnInterfaceHidingMovieLeavesItHiddenWhileTheBlockingObjectsMovieHidesIt) {
    services.Install();
    services.LoadDeclaredMovies();
    CGameControlCenter centre;
    CMoviePlayer* shown = StartMovie("transition", "<hide_gui_element>1</hide_gui_element><life_time>60</life_time>");
    CMoviePlayer* brief = StartMovie("brief", "<hide_gui_element>1</hide_gui_element><life_time>0.5</life_time>");
    ASSERT_TRUE(shown && brief);
    GameEntry* entry = GetWorldObjectRegistry().RegisterGame(0, 0, 100, 100, nullptr);
    auto* blocking = new CMovieWorldObject;
    entry->objects.push_back(WorldObjectRef(blocking));
    blocking->movie = shown;
    centre.m_pBlockingObject = blocking;
    shown->Update(0.1f);
    EXPECT_FALSE(g_bMiniInterfaceShown);
    for (int i = 0; i < 10 && !brief->IsFinished(); ++i) brief->Update(0.1f);
    ASSERT_TRUE(brief->IsFinished());
    EXPECT_FALSE(g_bMiniInterfaceShown) << "the blocking object's movie still hides the interface";
    shown->Stop();
    EXPECT_TRUE(g_bMiniInterfaceShown) << "its own end gives the interface back";

    blocking->movie = nullptr;
    centre.m_pBlockingObject = nullptr;
    GetWorldObjectRegistry().ReleaseAll();
    services.DestroyMovies();
    g_bMiniInterfaceShown = false;
    services.Uninstall();
    GetSceneManager().SetCreator(1, nullptr);
}

TEST_F(GameServicesTest, AHintWaitsForAPlayingMovieButNotForTheScenesLoopingMovieObject) {
    services.Install();
    GetMovieManager().DeclareMovie("clip", TTarvexMovie{});
    GetMediaServices().movies = &GetMovieManager();
    CGameControlCenter centre;
    GameEntry* entry = GetWorldObjectRegistry().RegisterGame(0, 0, 100, 100, nullptr);
    auto* decor = new CMovieWorldObject;
    decor->loop = true;
    entry->objects.push_back(WorldObjectRef(decor));
    ASSERT_TRUE(decor->PlayMovie("clip"));
    // Each press: whether the hint was used (its charge timer starts again from 0).
    const auto pressUsesHint = [&] {
        g_fHintCharge = 5;
        centre.OnHintButton(nullptr);
        return g_fHintCharge == 0;
    };
    EXPECT_TRUE(pressUsesHint()) << "the looping clip plays for as long as the scene runs";
    CMoviePlayer* other = GetMovieManager().Create("clip");
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(pressUsesHint()) << "another movie is an activity: the hint waits";
    other->finished = true;
    EXPECT_TRUE(pressUsesHint());
    decor->loop = false;
    EXPECT_FALSE(pressUsesHint()) << "a movie object that does not repeat ends by itself: it counts";

    GetWorldObjectRegistry().ReleaseAll();
    GetMovieManager().DestroyAllMovies();
    GetMediaServices().movies = nullptr;
    g_fHintCharge = 0;
    services.Uninstall();
    GetSceneManager().SetCreator(1, nullptr);
}

TEST_F(GameServicesTest, TheSceneScrollHoldsStillWhileAnEarthquakeShakes) {
    CGameControlCenter centre;
    TestGame location;
    g_pMainGame = &location;
    FakeLocationHost host;
    host.pointerX = 1023, host.pointerY = 300;  // at the right edge
    ResetSceneScroll();
    GetSceneScroller() = SceneScroller();
    SceneSize() = {4096, 768};
    centre.m_Earthquake.running = true;
    for (int i = 0; i < 5; ++i) services.UpdateSceneScroll(0.02f);
    EXPECT_EQ(GetSceneScroll().offset.x, 0.0f) << "the shake owns the offset";
    centre.m_Earthquake.running = false;
    for (int i = 0; i < 5; ++i) services.UpdateSceneScroll(0.02f);
    EXPECT_GT(GetSceneScroll().offset.x, 0.0f);
    g_pMainGame = nullptr;
    ResetSceneScroll();
    GetSceneScroller() = SceneScroller();
    SceneSize() = {};
}

// A play frame of the location: the frame callback's scroll step and the control centre's playing
// state. With the pointer at the right edge of a scene wider than the screen, the scene scrolls on
// from frame to frame: the playing state leaves the offset the controller moved where it is.
TEST_F(GameServicesTest, ThePlayingStateKeepsTheOffsetTheScrollControllerMoved) {
    services.Install();
    CGameControlCenter centre;
    TestGame location;
    g_pMainGame = &location;
    FakeLocationHost host;
    host.pointerX = 1023, host.pointerY = 300;  // at the right edge
    ResetSceneScroll();
    GetSceneScroller() = SceneScroller();
    SceneSize() = {4096, 768};
    centre.m_nPlayState = 2;
    float last = 0;
    for (int frame = 0; frame < 6; ++frame) {
        services.UpdateSceneScroll(0.02f);
        centre.UpdatePlayingState(0.02f);
        EXPECT_GT(GetSceneScroll().offset.x, last) << "frame " << frame;
        last = GetSceneScroll().offset.x;
    }
    g_pMainGame = nullptr;
    ResetSceneScroll();
    GetSceneScroller() = SceneScroller();
    SceneSize() = {};
    services.Uninstall();
    GetSceneManager().SetCreator(1, nullptr);
}

}  // namespace
