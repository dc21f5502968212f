// The main menu over recording media: the logo folder check and listing, the logo step machine
// with its left-button skip, the opening movie with the menu music's start time, and the
// difficulty presets as one table.
#include <gtest/gtest.h>

#include <fstream>

#include "core/CoreEngine.h"
#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/media/SoundChannel.h"
#include "engine/media/SoundManager.h"
#include "engine/gfx/Sprite.h"
#include "player/ProfileOptions.h"
#include "scenes/AuthorizeScene.h"
#include "scenes/HidingObjectsScene.h"
#include "flow/GameCursor.h"
#include "flow/SceneManager.h"
#include "flow/SceneScroll.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "player/PlayerHost.h"
#include "scenes/DifficultyPresets.h"
#include "scenes/SceneKinds.h"
#include "tests/media/res_test_fixture.h"
#include "tests/support/FakeMedia.h"

namespace {

// The menu with the left button under the test's control.
struct TestMenu : CAuthorizeScene {
    bool release = false;
    // The flag is handed out once and cleared, so setting release makes exactly one update see a
    // button release. A test that wants a second release must set it again.
    bool LeftButtonReleased() override { return std::exchange(release, false); }
};

// The menu runs over a recording renderer and fake movie and sound services, so a test can read
// what was drawn and what was started without real media. Tests drive it by calling Create, then
// Update with a chosen dt, and look at the state in between.
struct AuthorizeSceneTest : ResFixture {
    void SetUp() override {
        ResFixture::SetUp();
        SetCoreEngine(engine);
        // The opening plays on the first visit of a run, and that is remembered outside the scene
        // object. Without this reset a test would depend on whether an earlier one had already
        // made a menu.
        CAuthorizeScene::ResetRun();
        // A blank resource script is enough for Create, which the tests call with this name.
        Write("menu.res", "\n");
        GameParams() = TGameParams{};
    }
    void TearDown() override {
        // Leaving the menu sets the location scene's loading-screen switches; they end with the test.
        CHidingObjectsScene::ShowLoadingScreenAfterLoad() = false;
        CHidingObjectsScene::SkipLoadingFadeIn() = false;
        // Several tests have already released the menu by the time this runs, so Release has to
        // stand being called twice. It comes before the engine is withdrawn, while the scene can
        // still reach it.
        menu.Release();
        GameParams() = TGameParams{};
        SetCoreEngine(nullptr);
        ResFixture::TearDown();
    }
    // Reads the whole log at the moment of the call. A log that was never written reads as an
    // empty string, which the test of the missing default folder relies on.
    std::string Log() {
        std::ifstream in(gameLogPath);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The logo the scene layer draws: its picture's width and the alpha it is drawn with (width 0:
    // no logo is drawn).
    struct DrawnLogo {
        int width = 0;
        uint32_t alpha = 0;
    };
    // Draws one scene layer into the recording device and reads back its first textured draw. No
    // time passes in it, so a test may call it as often as it likes between two updates.
    DrawnLogo Logo() {
        auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
        EXPECT_NE(device, nullptr);
        if (!device) return {};
        // Draws from earlier frames must go first, or the search below would find an old logo.
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        menu.RenderSceneLayer();
        engine->Gfx_EndScene();
        for (const RecordedDraw& d : device->draws)
            if (d.call.handle && !d.vertices.empty())
                return {engine->Texture_GetWidth(d.call.handle, true), d.vertices[0].col >> 24};
        // Nothing textured was drawn, so the answer is the default record with width 0. Tests take
        // that width, not the alpha, as the sign that no logo shows, since a logo at the start of
        // its fade-in also has alpha 0.
        return {};
    }
    // The menu music's starts since the last look: each start makes the sound manager's back music
    // a new channel of "DefaultBackMusic" (here no sample plays, so none is taken over).
    int MusicStarts() {
        // The channel pointer is compared and never followed, so it does not matter whether the
        // old channel still exists. The answer is 0 or 1: two starts between two calls count as
        // one, which is why the tests look after each update. A call whose result is ignored sets
        // a new baseline.
        SoundManager& sound = GetSoundManager();
        const int started = sound.GetBackMusic().get() != lastMusic_ && sound.BackMusicName() == "DefaultBackMusic";
        lastMusic_ = sound.GetBackMusic().get();
        return started;
    }
    // One update and the music started in it.
    int UpdateAndCountMusic(CAuthorizeScene& scene, float dt) {
        scene.Update(dt);
        return MusicStarts();
    }
    // Taken when the fixture is built, so that music left playing by an earlier test does not
    // count as a start in this one.
    SoundChannel* lastMusic_ = GetSoundManager().GetBackMusic().get();
    // Updates in steps of dt until the state changes; answers the seconds taken (-1: never).
    float SecondsInState(float dt, float limit) {
        const int state = menu.MenuState();
        // The half step added to the limit absorbs rounding in the summed time. With dt 0.1 and
        // limit 2, the twentieth sum can land slightly above 2, and a plain comparison would drop
        // that last update.
        for (float t = dt; t <= limit + dt / 2; t += dt) {
            menu.Update(dt);
            if (menu.MenuState() != state) return t;
        }
        return -1;
    }

    // The two services are declared before the menu, so they are destroyed after it and are still
    // there when the menu's destructor runs.
    FakeMovieService movies;
    FakeSoundService sounds;
    TestMenu menu;
};

TEST_F(AuthorizeSceneTest, TheLogoFolderStaysInsideTheGameFolder) {
    struct Case {
        std::string name;
        bool admitted;
        std::string folder;
    };
    // An empty name falls back to "branding". Absolute paths are refused, and so are paths that
    // climb out: "art/../../logos" goes down one level and up two, which ends one above the game
    // folder. A refusal leaves the output folder empty.
    const Case cases[] = {
        {"", true, "branding"},          {"logos", true, "logos"},   {"art/logos", true, "art/logos"},
        {"/etc", false, ""},             {"../logos", false, ""},   {"art/../../logos", false, ""},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so a refused name cannot pass or fail on the folder of the
        // case before it.
        std::string folder;
        EXPECT_EQ(CAuthorizeScene::LogoFolder(c.name, &folder), c.admitted) << c.name;
        EXPECT_EQ(folder, c.folder) << c.name;
    }
    EXPECT_NE(Log().find("../logos"), std::string::npos) << "a refusal leaves a log line";
}

TEST_F(AuthorizeSceneTest, EveryPictureOfTheFolderIsALogoInNameOrder) {
    // Written in reverse name order, so the order of creation differs from the order of names.
    // This test checks the count; the order itself shows in the logo widths of the step test
    // further down.
    WritePng("branding/b.png", 8, 4);
    WritePng("branding/a.png", 16, 8);
    Write("branding/notes.txt", "not a picture");
    std::filesystem::create_directories(root / "branding" / "old");
    EXPECT_EQ(menu.QueueLogos("branding"), 2) << "the first entry is not skipped; folders and non-pictures are";
    EXPECT_NE(Log().find("notes.txt"), std::string::npos);
}

// No folder of the default name is a game without logos: nothing is logged. A folder the game
// parameters name ("branding_folder") that is not there is named with that file.
TEST_F(AuthorizeSceneTest, AMissingLogoFolderIsNamedOnlyWhenTheGameParametersNameIt) {
    EXPECT_EQ(menu.QueueLogos("branding"), 0);
    EXPECT_EQ(Log(), "");
    // The same kind of failure is now logged, because the name comes from the parameters. SetUp
    // left them at their defaults, so the first call above counted as the default folder.
    GameParams().branding_folder = "logoz";
    EXPECT_EQ(menu.QueueLogos("logoz"), 0);
    const std::string log = Log();
    EXPECT_NE(log.find("Logo folder 'logoz' named in Data/Game_Param.xml (\"branding_folder\") cannot be listed"),
              std::string::npos)
        << log;
}

TEST_F(AuthorizeSceneTest, AnEmptyLogoFolderStartsTheOpeningMovieAtOnce) {
    // The folder exists but holds nothing, which must not leave the menu waiting in the logo
    // state: Create itself moves on to the movie.
    std::filesystem::create_directories(root / "branding");
    GameParams().movie_name_first = "opening";
    // The name has to be known to the fake service for the menu to get a player. With an
    // undeclared name CurrentMovie stays null, as a later test shows.
    movies.known = {"opening"};
    ASSERT_TRUE(menu.Create("menu.res"));
    EXPECT_EQ(menu.MenuState(), CAuthorizeScene::kStateOpeningMovie);
    ASSERT_NE(menu.CurrentMovie(), nullptr);
    EXPECT_EQ(movies.players[0]->name, "opening");
}

// The developer skip switch ends the opening movie in the next update; it stays set for the
// shell, which clears it every frame.
TEST_F(AuthorizeSceneTest, TheDeveloperSkipSwitchEndsTheOpeningMovie) {
    bool skip = false;
    // The scene keeps the address and reads the switch through it, so a later change of the local
    // variable reaches the menu without another call.
    CAuthorizeScene::SetDeveloperSkipSwitch(&skip);
    std::filesystem::create_directories(root / "branding");
    GameParams().movie_name_first = "opening";
    movies.known = {"opening"};
    ASSERT_TRUE(menu.Create("menu.res"));
    // One ordinary update with the switch off shows that the movie goes on by itself, so the end
    // seen below comes from the switch.
    menu.Update(0.016f);
    ASSERT_EQ(menu.MenuState(), CAuthorizeScene::kStateOpeningMovie);
    skip = true;
    menu.Update(0.016f);
    EXPECT_EQ(menu.MenuState(), CAuthorizeScene::kStateMenu);
    EXPECT_EQ(menu.CurrentMovie(), nullptr);
    // The switch is a local variable of this test. Its address must be withdrawn before it goes
    // out of scope, or the next menu update would read through a dead pointer.
    CAuthorizeScene::SetDeveloperSkipSwitch(nullptr);
}

TEST_F(AuthorizeSceneTest, AMissingOpeningMovieEndsItsStateInTheFirstUpdate) {
    GameParams().movie_name_first = "not_declared";
    ASSERT_TRUE(menu.Create("menu.res"));
    // The state is entered even though no player could be made. The first update then finds
    // nothing to play, goes to the menu and starts its music, so a missing movie cannot hold the
    // player up.
    ASSERT_EQ(menu.MenuState(), CAuthorizeScene::kStateOpeningMovie);
    EXPECT_EQ(menu.CurrentMovie(), nullptr);
    EXPECT_EQ(MusicStarts(), 0);
    EXPECT_EQ(UpdateAndCountMusic(menu, 0.016f), 1);
    EXPECT_EQ(menu.MenuState(), CAuthorizeScene::kStateMenu);
}

// Counts game event 31 (the menu is ready).
int& MenuReadyEvents() {
    // The listener below captures nothing and reaches the count through this function. Being
    // static, the count outlives a test and has to be set to zero before it is used.
    static int count = 0;
    return count;
}

TEST_F(AuthorizeSceneTest, ALaterVisitOpensOnTheMenuWithItsMusic) {
    // The event manager is shared by the whole program, so it is emptied before the listener is
    // added and again at the end. A listener left behind would go on counting events of other
    // tests.
    GetEventManager().Clear();
    MenuReadyEvents() = 0;
    GetEventManager().AddListener(1, 31, kAnySender, 0, [](EventSender, uintptr_t) { ++MenuReadyEvents(); });
    // With no logos and no movie named, the opening is still a state of its own that takes one
    // update to end. That is why the ready event comes with the Update and not with Create.
    ASSERT_TRUE(menu.Create("menu.res"));
    EXPECT_EQ(MenuReadyEvents(), 0) << "not while the opening plays";
    menu.Update(0.1f);
    EXPECT_EQ(MenuReadyEvents(), 1) << "when the opening ends";
    menu.Release();
    TestMenu again;
    // The first menu started its music when its opening ended. This call takes that channel as the
    // baseline, so that the count below belongs to the second menu alone.
    MusicStarts();
    // ResetRun is not called between the two menus, so this one counts as a later visit: it skips
    // the opening, and both the music and the ready event come from Create.
    ASSERT_TRUE(again.Create("menu.res"));
    EXPECT_EQ(again.MenuState(), CAuthorizeScene::kStateMenu);
    EXPECT_EQ(MusicStarts(), 1) << "the menu music starts with the menu";
    EXPECT_EQ(MenuReadyEvents(), 2) << "a later visit is ready at once";
    again.Release();
    GetEventManager().Clear();
}

TEST_F(AuthorizeSceneTest, EachLogoFadesInHoldsAndFadesOutThenTheMovieFollows) {
    // The pictures differ in width, 8 and 16, so the drawn width alone tells which logo is
    // showing.
    WritePng("branding/a.png", 8, 8);
    WritePng("branding/b.png", 16, 8);
    ASSERT_TRUE(menu.Create("menu.res"));
    ASSERT_EQ(menu.MenuState(), CAuthorizeScene::kStateLogos);
    EXPECT_EQ(Logo().width, 0) << "nothing shows before the first step";
    menu.Update(0.1f);  // the first step: alpha 0, showing
    ASSERT_EQ(Logo().width, 8) << "the logos in name order";
    EXPECT_EQ(Logo().alpha, 0u);
    float t = 0;
    // At 500 per second a step of 0.1 s adds 50, so the alpha runs 50, 100, 150, 200, 250 and then
    // stops at 255. Full alpha is thus seen up to one step after the exact 0.51 s, which the
    // tolerance allows for. The time limit ends the loop if the fade never completes.
    while (Logo().alpha < 255 && t < 5) {
        menu.Update(0.1f);
        t += 0.1f;
    }
    EXPECT_NEAR(t, 0.5f, 0.11f) << "255 at 500 per second";
    t = 0;
    // Measures how long the logo stays at full alpha. The loop ends with the first update that
    // lowers it, so that update is part of the measured time.
    while (Logo().alpha == 255 && t < 10) {
        menu.Update(0.1f);
        t += 0.1f;
    }
    EXPECT_NEAR(t, 3.1f, 0.15f) << "4 s approached within the 1 s snap, then the fade-out from the next frame";
    EXPECT_EQ(Logo().width, 8);
    // The time runs on from the hold, so the limit of 20 s covers the hold and the fade-out
    // together.
    while (Logo().width == 8 && t < 20) {
        menu.Update(0.1f);
        t += 0.1f;
    }
    EXPECT_EQ(Logo().width, 16) << "the shown logo has gone, the next one fades in";
    EXPECT_LT(Logo().alpha, 255u);
    // The second logo goes through the same steps, and its hold alone takes about 3 s. No movie is
    // named in this test, yet the state after the last logo is still the opening movie.
    EXPECT_GT(SecondsInState(0.1f, 10), 3) << "the second logo, then the opening movie";
    EXPECT_EQ(menu.MenuState(), CAuthorizeScene::kStateOpeningMovie);
}

TEST_F(AuthorizeSceneTest, ALeftButtonReleaseFadesTheLogoOutAtOnce) {
    WritePng("branding/a.png", 8, 8);
    GameParams().movie_name_first = "opening";
    movies.known = {"opening"};
    ASSERT_TRUE(menu.Create("menu.res"));
    ASSERT_EQ(menu.MenuState(), CAuthorizeScene::kStateLogos);
    // The first update only brings the logo up at alpha 0. The other two add 50 each, which gives
    // the 100 expected below.
    for (int i = 0; i < 3; ++i) menu.Update(0.1f);
    const uint32_t shown = Logo().alpha;
    EXPECT_NEAR(shown, 100, 1) << "half way in";
    menu.release = true;
    // A small step, so that the fade-out has begun but is not over and a falling alpha can be read
    // twice.
    menu.Update(0.02f);
    EXPECT_LT(Logo().alpha, shown) << "fading out in the same frame";
    const uint32_t fading = Logo().alpha;
    // The release was used up by the update before, so this further drop shows that the fade-out
    // keeps going without the button.
    menu.Update(0.02f);
    EXPECT_LT(Logo().alpha, fading) << "and on";
    // The helper answers -1 if the state never changes, so a positive time also proves that the
    // menu left the logo state within the limit.
    const float left = SecondsInState(0.1f, 2);
    EXPECT_GT(left, 0) << "the last logo gone, the opening movie follows";
    EXPECT_EQ(menu.MenuState(), CAuthorizeScene::kStateOpeningMovie);
    ASSERT_NE(menu.CurrentMovie(), nullptr);
}

TEST_F(AuthorizeSceneTest, TheMenuMusicStartsAtItsDelayIntoTheMovieOrAtItsEnd) {
    movies.known = {"opening"};
    GameParams().movie_name_first = "opening";
    // A delay of 1 s starts the music during the movie; a negative delay leaves it to the movie's
    // end.
    for (float delay : {1.0f, -1.0f}) {
        SCOPED_TRACE(delay);
        // The first pass uses up the opening. Without this reset the second pass would open
        // straight on the menu with no movie to time against.
        CAuthorizeScene::ResetRun();
        GameParams().mainmenu_backmusic_start_delay = delay;
        // Drops whatever the pass before started, so each delay begins counting from zero.
        MusicStarts();
        TestMenu scene;
        ASSERT_TRUE(scene.Create("menu.res"));
        ASSERT_NE(scene.CurrentMovie(), nullptr);
        int starts = MusicStarts();
        for (int i = 0; i < 9; ++i) starts += UpdateAndCountMusic(scene, 0.1f);
        EXPECT_EQ(starts, 0) << "0.9 s in";
        starts += UpdateAndCountMusic(scene, 0.1f);
        // Two updates cross the 1 s mark instead of one, because ten summed steps of 0.1 can fall
        // slightly short of 1. After eleven the delay has surely passed.
        starts += UpdateAndCountMusic(scene, 0.1f);
        EXPECT_EQ(starts, delay < 0 ? 0 : 1) << "1.1 s in";
        EXPECT_EQ(scene.MenuState(), CAuthorizeScene::kStateOpeningMovie);
        movies.players.back()->finished = true;
        starts += UpdateAndCountMusic(scene, 0.1f);
        EXPECT_EQ(scene.MenuState(), CAuthorizeScene::kStateMenu);
        // With the delay of 1 s the music started once during the movie and starts afresh at its
        // end, which makes 2. With the negative delay the start at the end is the only one.
        EXPECT_EQ(starts, delay < 0 ? 1 : 2) << "the end of the movie starts it (again)";
        // The fake service still holds the player object, so its address can be looked up here
        // although the menu has given the movie back.
        EXPECT_FALSE(movies.live.count(movies.players.back().get())) << "the movie is destroyed";
        scene.Release();
    }
}

TEST_F(AuthorizeSceneTest, TheMenuMusicStartsInTheFrameThatReachesItsDelayExactlyAndOnlyThen) {
    movies.known = {"opening"};
    GameParams().movie_name_first = "opening";
    CAuthorizeScene::ResetRun();
    GameParams().mainmenu_backmusic_start_delay = 0.5f;
    MusicStarts();
    TestMenu scene;
    ASSERT_TRUE(scene.Create("menu.res"));
    EXPECT_EQ(MusicStarts(), 0);
    // Steps of 0.25 and the delay of 0.5 are exact in floating point, so the second update lands
    // on the delay itself and not near it. A strict comparison would start the music one frame
    // later, and the zeros after it show that it does not start again.
    const int expected[] = {0, 1, 0, 0};  // at 0.25, 0.5 (the delay itself), 0.75 and 1 s
    for (int started : expected) EXPECT_EQ(UpdateAndCountMusic(scene, 0.25f), started);
    scene.Release();
}

TEST_F(AuthorizeSceneTest, TheSkipButtonsShowOnceTheOpeningMovieHasRunItsDelay) {
    movies.known = {"opening"};
    GameParams().movie_name_first = "opening";
    GameParams().delay_skip = -1;  // at once
    ASSERT_TRUE(menu.Create("menu.res"));
    Write("gui.res", "; nothing declared\n");
    // The button is declared hidden, so being visible later can only come from the menu.
    Write("skip.xml", "<gui name=\"t\"><Resources>gui.res</Resources><pos x=\"0\" y=\"0\"/><ctrls><ctrl>"
                      "<class_name>CButton</class_name><type>Button</type><name>ButtonSkip</name><visible>0</visible>"
                      "</ctrl></ctrls></gui>");
    CGuiManager& gui = GetGuiManager();
    ASSERT_TRUE(gui.LoadInterfaceFile(1, "skip.xml"));
    CBaseGui* skip = gui.FindControl(1, "ButtonSkip");
    ASSERT_NE(skip, nullptr);
    // Even with a delay that means at once, drawing before the first update must leave the button
    // hidden.
    menu.RenderFrontLayer();
    EXPECT_FALSE(skip->IsVisible()) << "the movie has not played yet";
    menu.Update(0.1f);
    menu.RenderFrontLayer();
    EXPECT_TRUE(skip->IsVisible());
    EXPECT_TRUE(skip->IsEnabled());
    movies.players.back()->finished = true;
    // No drawing follows this update, so the button is hidden and disabled by the update that ends
    // the movie.
    menu.Update(0.1f);
    EXPECT_FALSE(skip->IsVisible()) << "hidden with the movie";
    EXPECT_FALSE(skip->IsEnabled());
    // The layout lives in the shared interface manager and would outlast this test. Layer 1 is
    // made current for the reset, and afterwards the current layer is set to -1.
    gui.currentLayer = 1;
    gui.ResetLayout();
    gui.currentLayer = -1;
}

TEST_F(AuthorizeSceneTest, MakingTheMenuEmptiesThePlayedMoviesAndAsksTheMusicToResume) {
    CSceneManager scenes;
    RegisterSceneKinds(scenes);
    movies.played = {"intro"};
    // The request to resume can be read and cleared both through the scene's static functions and
    // through the player host. The test clears it on one side and reads it on the other, in both
    // directions, to show that they share one flag.
    CAuthorizeScene::ClearResumePending();
    EXPECT_FALSE(GetPlayerHost().menuResumePending());
    ASSERT_TRUE(menu.Create("menu.res"));
    EXPECT_TRUE(movies.played.empty());
    EXPECT_TRUE(GetPlayerHost().menuResumePending()) << "the profile's options resume the back music";
    GetPlayerHost().clearMenuResumePending();
    EXPECT_FALSE(CAuthorizeScene::ResumePending());
    // The player host is shared as well, so it is put back for the tests that follow.
    ResetPlayerHost();
}

TEST(DifficultyPresets, EachKindWritesItsColumn) {
    const float H = 30;
    ProfileOptions before;
    // The starting times of 45 and 70 differ from the base hint time of 30 and from the custom
    // times of 12 and 34. A result of 45 or 70 therefore means that the preset left the value
    // alone.
    before.m_fHintRechargeTime = 45;
    before.m_fSkipRechargeTime = 70;
    CustomDifficulty custom;
    // The custom switches are a mix of 0 and 1, so a preset that ignored the record or set all
    // switches alike would not match the last row.
    custom.tutorial = 0;
    custom.tutorialOnlySpecial = 1;
    custom.activeTaskIndication = 1;
    custom.sparklesOnActiveAreas = 0;
    custom.hint = 1;
    custom.hintRechargeTime = 12;
    custom.skipRechargeTime = 34;
    custom.activeMorphIndication = 0;

    struct Row {
        int kind;
        bool tutorial, sparkles, hint, skip, task, mapHints, morph;
        float hintTime, skipTime;
    };
    // Kind 1 doubles the base hint time, 2 x 30 = 60. Kind 2 turns the hint off and leaves its
    // time at 45. Kinds 0 to 2 do not touch the skip time of 70, and kind 3 takes both times from
    // the custom record.
    const Row rows[] = {
        {0, true, true, true, true, true, true, true, H, 70},
        {1, true, false, true, true, false, false, true, 2 * H, 70},
        {2, false, false, false, false, false, false, true, 45, 70},
        {3, false, false, true, true, true, true, false, 12, 34},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        // Each kind starts from a copy of the same options, so nothing written by one row reaches
        // the next.
        ProfileOptions o = before;
        ASSERT_TRUE(ApplyDifficultyPreset(o, r.kind, H, custom));
        EXPECT_EQ(o.m_bTutorial, r.tutorial);
        EXPECT_EQ(o.m_bSparklesOnActiveAreas, r.sparkles);
        EXPECT_EQ(o.m_bHintEnabled, r.hint);
        EXPECT_EQ(o.m_bSkipEnabled, r.skip);
        EXPECT_EQ(o.m_bActiveTaskIndication, r.task);
        EXPECT_EQ(o.m_bMapHints, r.mapHints);
        EXPECT_EQ(o.m_bActiveMorphIndication, r.morph);
        EXPECT_FLOAT_EQ(o.m_fHintRechargeTime, r.hintTime);
        EXPECT_FLOAT_EQ(o.m_fSkipRechargeTime, r.skipTime);
        EXPECT_EQ(o.m_bTutorialOnlySpecial, r.kind == 3);
        // For kind 0 the check passes whatever the switch says; for the other kinds it must be
        // off.
        EXPECT_FALSE(r.kind != 0 && o.m_bMapExtras) << "the second further switch only on easy";
    }
    ProfileOptions o = before;
    // The values just outside the range 0 to 3. Both work on the same options object, since a
    // refused kind must leave it as it was.
    for (int kind : {-1, 4}) {
        EXPECT_FALSE(ApplyDifficultyPreset(o, kind, H, custom)) << kind;
        EXPECT_EQ(o.m_fHintRechargeTime, 45) << "an unknown kind changes nothing: " << kind;
        EXPECT_EQ(o.m_bHintEnabled, before.m_bHintEnabled) << kind;
    }
}

TEST(DifficultyPresets, TheCustomRecordTakesAProfilesSettingsInWholeSeconds) {
    ProfileOptions o;
    // 61.7 tells cutting off from rounding: the record gets 61, where rounding would give 62.
    o.m_fHintRechargeTime = 61.7f;
    o.m_fSkipRechargeTime = 15.2f;
    o.m_bSparklesOnHiddenObjects = false;
    const CustomDifficulty c = CustomDifficulty::FromOptions(o);
    EXPECT_EQ(c.hintRechargeTime, 61);
    EXPECT_EQ(c.skipRechargeTime, 15);
    EXPECT_EQ(c.sparklesOnHiddenObjects, 0);
    ProfileOptions back;
    // The base hint time passed here is 0, so the 61 checked below can only come from the record.
    // The fraction of the original 61.7 is lost on the way there and back.
    ASSERT_TRUE(ApplyDifficultyPreset(back, 3, 0, c));
    EXPECT_FALSE(back.m_bSparklesOnHiddenObjects);
    EXPECT_FLOAT_EQ(back.m_fHintRechargeTime, 61);
}

// The logos show without the pointer; the menu itself is drawn unscrolled, whatever scroll the
// location before it left.
TEST_F(AuthorizeSceneTest, TheLogosHideThePointerAndTheMenuIsNeverScrolled) {
    WritePng("branding/a.png", 8, 8);
    ASSERT_TRUE(menu.Create("menu.res"));
    ASSERT_EQ(menu.MenuState(), CAuthorizeScene::kStateLogos);
    // Starting from a known pointer makes sure that the -1 read below was set by this update.
    SetGameCursor(0);  // each frame starts with the default pointer
    menu.Update(0.1f);
    EXPECT_EQ(g_GameCursor.CurrentKind(), -1) << "no pointer over a logo";
    menu.Release();

    // The first menu was released in the middle of its logo, yet this one opens on the menu. The
    // opening does not have to be played out to count as seen.
    TestMenu later;
    ASSERT_TRUE(later.Create("menu.res"));
    ASSERT_EQ(later.MenuState(), CAuthorizeScene::kStateMenu);
    // The offset is set after Create, so it is the update that brings it back to zero.
    GetSceneScroll().offset = engVector{120, 40};
    later.Update(0.1f);
    EXPECT_FLOAT_EQ(GetSceneScroll().offset.x, 0);
    EXPECT_FLOAT_EQ(GetSceneScroll().offset.y, 0);
    later.Release();
    // Scroll and pointer are global, and later tests expect their defaults.
    ResetSceneScroll();
    SetGameCursor(0);
}

}  // namespace
