// The run's fixed orders seen through a recorder: every shell step and every call into the higher
// subsystems lands in one list, so a step that moves or a service that is called at the wrong point
// shows up as a difference.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <fstream>

#include "core/BlackBlender.h"
#include "core/EventManager.h"
#include "data/GameParams.h"
#include "data/GameParamsGlobal.h"
#include "engine/media/SoundManager.h"
#include "tests/support/SoundFixtures.h"
#include "app/AppGlobals.h"
#include "app/AppServices.h"
#include "tests/support/NullAppServices.h"
#include "app/Application.h"
#include "app/GameServices.h"
#include "app/ShellSteps.h"
#include "data/GameParamsGlobal.h"
#include "engine/gfx/DistortionMesh.h"
#include "engine/platform/SdlWindow.h"
#include "engine/system/Engine.h"
#include "engine/system/Engine_Impl.h"
#include "scenes/LocationSceneHost.h"

namespace {

std::vector<std::string>* g_log = nullptr;

void Record(const std::string& entry) {
    if (g_log) g_log->push_back(entry);
}

class RecordingServices : public NullAppServices {
public:
    void InitGuiMessageTable() override { Record("+gui_messages"); }
    void LoadExtras() override { Record("+extras"); }
    void LoadProfiles() override { Record("+profiles"); }
    void LoadSavePoints() override { Record("+save_points"); }
    void LoadSceneEffects() override { Record("+scene_effects"); }
    void LoadDeclaredMovies() override { Record("+movies"); }
    void OnFocusLost() override { Record("+focus_lost"); }
    bool FocusGainResumes() override { return resume; }
    void DeletePopupController() override { Record("+popups"); }
    void DeleteLoadingScreen() override { Record("+loading_screen"); }
    void RemoveSceneEffects() override { Record("+remove_scene_effects"); }
    void ReleaseScene() override { Record("+release_scene"); }
    void DestroyMovies() override { Record("+destroy_movies"); }
    void RemoveAchievementListeners() override { Record("+achievement_listeners"); }
    void ReleaseAnimation(int) override { Record("+release_cursor_anim"); }
    void DeleteParticleResources() override { Record("+particle_resources"); }
    void DeleteAnimationResources() override { Record("+animation_resources"); }
    void DeleteAchievementResources() override { Record("+achievement_resources"); }
    bool HandleEscape() override {
        ++escapesHandled;
        return handleEscape;
    }

    bool resume = true;
    bool handleEscape = false;
    int escapesHandled = 0;
};

class AppOrder : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/corvane-order-XXXXXX";
        dir_ = mkdtemp(pattern);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        // Its own runtime folder, so the one-copy guard never sees another test's program.
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
        g_log = &log_;
        shell::SetStepRecorder([](const char* name) { Record(name); });
        SetAppServices(&services_);
        // A start keeps the parameters its file leaves out: those of a fresh process, whatever an
        // earlier test of this one read or fitted into them. The file here gives none.
        savedParams_ = GameParams();
        GameParams() = TGameParams{};
        std::filesystem::create_directories("Data");
        std::ofstream("Data/Game_Param.xml") << "<Game_Params/>";
    }
    void TearDown() override {
        GameParams() = savedParams_;
        SetAppServices(nullptr);
        shell::SetStepRecorder(nullptr);
        g_log = nullptr;
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }

    std::filesystem::path dir_, old_;
    std::vector<std::string> log_;
    RecordingServices services_;
    TGameParams savedParams_;
};

TEST_F(AppOrder, StartUpRunsItsStepsInOrderAndReadsTheSwitches) {
    // Without the main resource set a black blend keeps its darkness when asked to clear it; the
    // start-up makes the set, and from then on the blend clears.
    CBlackBlender::SetResourcesPresent(false);
    CBlackBlender blend;
    blend.alpha = 200;
    EXPECT_FALSE(blend.ClearAlpha());
    ASSERT_EQ(InitApplication("corvane.exe novfs log_adv xcheats_onx NO_BRANDING"), 0);
    EXPECT_TRUE(blend.ClearAlpha());
    EXPECT_EQ(blend.alpha, 0.f);
    const std::vector<std::string> expected = {
        "command_line", "delete_debug3_log", "create_engine", "switches",
        "crash_reporter", "vfs", "novfs_fast_hint", "translate_table", "game_params",
        "localization", "title", "single_instance", "fit_window", "advertiser_type", "app_lock",
        "attach_pack", "file_hooks", "resource_manager", "callbacks", "engine_states",
        "gui_message_table", "+gui_messages", "font_list", "extras", "+extras", "profiles", "+profiles",
        "save_points", "+save_points", "scene_effects", "+scene_effects", "meshes", "cursor_option",
        "display_mode", "screen_states", "icon", "log_texture_size", "declared_movies", "+movies",
        "window_title", "windowed", "debug_info"};
    EXPECT_EQ(log_, expected);
    EXPECT_TRUE(g_bLogAdv);
    EXPECT_TRUE(g_bCheatMode);  // found inside a longer word
    EXPECT_TRUE(g_bCheatsOnSwitch);
    EXPECT_FALSE(g_bNoBranding);  // the search is case-sensitive
    EXPECT_FALSE(g_bFastHint);

    // Game parameters without a window size: the standard design size, fitted window, windowed.
    EXPECT_EQ(g_fDesignWidth, 1024);
    EXPECT_EQ(g_fDesignHeight, 768);
    EXPECT_EQ(GameParams().window_width_f, 1024) << "the game parameters carry the design size";
    EXPECT_EQ(GameParams().window_height_f, 768);
    EXPECT_TRUE(g_Engine->System_GetStateBool(StateWindowed));
    EXPECT_FALSE(g_Engine->System_GetStateBool(StateSplash));
    EXPECT_EQ(g_Engine->System_GetStateFunc(StateFrameFunc), &FrameFunc);

    log_.clear();
    const auto stopBegins = std::chrono::steady_clock::now();
    ShutdownApplication();
    // Half a second first, whether an advertisement page was opened or not.
    EXPECT_GE(std::chrono::steady_clock::now() - stopBegins, std::chrono::milliseconds(500));
    const std::vector<std::string> stop = {
        "advertisement", "pause", "popup_controller", "+popups", "loading_screen", "scene_effects",
        "+remove_scene_effects", "cursor_anim", "+release_cursor_anim", "scene", "+release_scene", "movies",
        "+destroy_movies", "particle_resources", "+particle_resources", "animation_resources",
        "+animation_resources", "render_targets", "sound_manager", "achievement_listeners",
        "+achievement_listeners", "achievement_resources", "+achievement_resources", "hardware_cursors",
        "vfs", "font_list", "hint_storage", "engine", "app_lock", "full_screen_sprite",
        "delete_profile", "stage_material"};
    EXPECT_EQ(log_, stop);  // an incomplete start skips the loading screen and the start's own objects
    EXPECT_EQ(g_Engine, nullptr);
}

// A windowed start moves the window clear of the taskbar before it asks for the main menu; a
// full-screen start does not.
TEST_F(AppOrder, AWindowedStartKeepsTheWindowClearOfTheTaskbarBeforeTheMenu) {
    for (bool windowed : {true, false}) {
        SCOPED_TRACE(windowed ? "windowed" : "full screen");
        ASSERT_EQ(InitApplication("corvane.exe"), 0);
        g_Engine->System_SetStateBool(StateWindowed, windowed);
        log_.clear();
        StartApplication();  // the recording services make no main menu, so the start ends there
        const auto cursor = std::find(log_.begin(), log_.end(), "cursor_anim");
        const auto keep = std::find(log_.begin(), log_.end(), "keep_clear_of_taskbar");
        const auto menu = std::find(log_.begin(), log_.end(), "main_menu");
        ASSERT_NE(menu, log_.end());
        if (windowed) {
            ASSERT_NE(keep, log_.end());
            EXPECT_LT(cursor, keep);
            EXPECT_EQ(keep + 1, menu);
        } else {
            EXPECT_EQ(keep, log_.end());
        }
        ShutdownApplication();
        // A start that stopped short of the frame loop leaves the level blur mesh to its caller.
        delete g_pLevelBlurMesh;
        g_pLevelBlurMesh = nullptr;
    }
}

// Game parameters that cannot be read end the start-up right after their step: the run fails
// (standard error says why) and nothing of the start-up that needs them happens.
TEST_F(AppOrder, UnreadableGameParametersEndTheStartUpWithAFailure) {
    for (const char* text : {"", "<Game_Params><default_window_width>800"}) {
        SCOPED_TRACE(text);
        if (*text)
            std::ofstream("Data/Game_Param.xml") << text;
        else
            std::filesystem::remove("Data/Game_Param.xml");
        log_.clear();
        EXPECT_EQ(InitApplication("corvane.exe"), -1);
        ASSERT_FALSE(log_.empty());
        EXPECT_EQ(log_.back(), "game_params");
        EXPECT_EQ(ApplicationExitStatus(), 1);
        EXPECT_EQ(g_Engine->System_GetStateFunc(StateFrameFunc), nullptr) << "no callbacks were registered";
        ShutdownApplication();
    }
}

TEST_F(AppOrder, WithoutAProfileTheCursorOptionIsTheGameParameter) {
    ASSERT_EQ(InitApplication("corvane.exe"), 0);
    EXPECT_FALSE(g_Engine->System_GetStateBool(StateFlag6)) << "the parameters leave it out: the option is off";
    ShutdownApplication();
    std::ofstream("Data/Game_Param.xml")
        << "<Game_Params><default_settings><custom_cursor>1</custom_cursor></default_settings></Game_Params>";
    ASSERT_EQ(InitApplication("corvane.exe"), 0);
    EXPECT_TRUE(g_Engine->System_GetStateBool(StateFlag6));
    ShutdownApplication();
}

TEST_F(AppOrder, FocusLossPausesTheGameTimerAndGainResumesIt) {
    ASSERT_EQ(InitApplication("corvane.exe"), 0);
    struct Seen {
        static void Lost(EventSender, uintptr_t data) { reinterpret_cast<std::vector<int>*>(data)->push_back(9); }
        static void Gained(EventSender, uintptr_t data) { reinterpret_cast<std::vector<int>*>(data)->push_back(10); }
    };
    std::vector<int> events;
    GetEventManager().AddListener(1, 9, kAnySender, reinterpret_cast<uintptr_t>(&events), Seen::Lost);
    GetEventManager().AddListener(1, 10, kAnySender, reinterpret_cast<uintptr_t>(&events), Seen::Gained);

    FocusLostFunc();
    EXPECT_FALSE(g_bWindowFocused);
    EXPECT_TRUE(g_Engine->Timer_IsPaused(0));
    EXPECT_FALSE(g_Engine->Timer_IsPaused(1));  // timer 1 keeps the cursor and fades running

    services_.resume = false;  // a menu opened on the loss keeps the game paused
    FocusGainFunc();
    EXPECT_TRUE(g_bWindowFocused);
    EXPECT_TRUE(g_Engine->Timer_IsPaused(0));

    services_.resume = true;
    FocusGainFunc();
    EXPECT_FALSE(g_Engine->Timer_IsPaused(0));
    EXPECT_EQ(events, (std::vector<int>{9, 10, 10}));
    EXPECT_NE(std::find(log_.begin(), log_.end(), "+focus_lost"), log_.end());
    GetEventManager().Clear();
    ShutdownApplication();
}

// Queues the program window's focus gain and answers the window's id.
uint32_t QueueFocusGained() {
    const uint32_t window = SDL_GetWindowID(Engine_Impl::Current()->Window()->Handle());
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    focus.window.windowID = window;
    SDL_PushEvent(&focus);
    return window;
}

// Queues an Escape key event of that type (down or up) for the window.
void QueueEscape(uint32_t window, uint32_t type) {
    SDL_Event key{};
    key.type = type;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    key.key.keysym.sym = SDLK_ESCAPE;
    key.key.windowID = window;
    SDL_PushEvent(&key);
}

TEST_F(AppOrder, EscapeWithoutAnEscapeRuleEndsTheProgramAtOnceWithStatusZero) {
    ASSERT_EQ(InitApplication("corvane.exe"), 0);
    ASSERT_TRUE(g_Engine->System_Initiate());
    const uint32_t window = QueueFocusGained();
    QueueEscape(window, SDL_KEYDOWN);
    g_Engine->System_PumpMessages();
    // The frame itself ends the process: no close request, no stop routine after it.
    EXPECT_EXIT(FrameFunc(), testing::ExitedWithCode(0), "");
    ShutdownApplication();
}

// The loading thread asks the program's location host to ignore the next Escape: the first frame
// after the load drops an Escape pressed in it (or just forgets the request), and the next Escape
// reaches the game again.
TEST_F(AppOrder, TheFirstFrameAfterALoadIgnoresExactlyOneEscape) {
    ASSERT_EQ(InitApplication("corvane.exe"), 0);
    ASSERT_TRUE(g_Engine->System_Initiate());
    // Only this test's events: a close request an earlier test left queued would end the pass.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const uint32_t window = QueueFocusGained();
    g_Engine->System_PumpMessages();
    services_.handleEscape = true;  // the game takes it: no quit request
    // One frame, with or without an Escape pressed in it; the keys are forgotten after it as the
    // frame loop does.
    auto frame = [&](bool escape) {
        if (escape) {
            for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) QueueEscape(window, type);
        }
        g_Engine->System_PumpMessages();
        FrameFunc();
        g_Engine->Input_ClearKeys();
    };
    GameServices program;
    program.InstallLocationSceneHost();
    for (bool escapeInFirstFrame : {true, false}) {
        SCOPED_TRACE(escapeInFirstFrame ? "Escape in the first frame" : "no Escape in the first frame");
        services_.escapesHandled = 0;
        GetLocationSceneHost().SkipNextEscape();
        frame(escapeInFirstFrame);
        EXPECT_EQ(services_.escapesHandled, 0);
        EXPECT_FALSE(g_bSkipEscapeOnce) << "the request lasts one frame";
        frame(true);
        EXPECT_EQ(services_.escapesHandled, 1) << "the next Escape reaches the game";
        frame(true);
        EXPECT_EQ(services_.escapesHandled, 2);
    }
    SetLocationSceneHost(nullptr);
    ShutdownApplication();
}

TEST_F(AppOrder, SoundsStartedWithoutFocusJoinTheGlobalFade) {
    std::filesystem::create_directories("data/scripts/system");
    {
        std::ofstream settings("data/scripts/system/sounds.xml");
        settings << "<Settings><Item><Name>click</Name><Value>click.wav</Value></Item></Settings>";
        std::ofstream wav("click.wav", std::ios::binary);
        const std::vector<uint8_t> bytes = testfix::MakeWav(44100, 1, 16, 44100);
        wav.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ASSERT_EQ(InitApplication("corvane.exe"), 0);
    ASSERT_TRUE(g_Engine->System_Initiate()) << g_Engine->System_GetErrorMessage();
    shell::LoadSounds();
    SoundManager& sounds = GetSoundManager();
    ASSERT_TRUE(sounds.HasSound("click"));
    ASSERT_NE(sounds.Play("click", true, "")->engineChannel, 0u) << "the sound plays";
    FocusLostFunc();
    SoundChannelPtr late = sounds.Play("click", true, "");
    ASSERT_NE(late->engineChannel, 0u);
    // The fade of every sound out of focus: at the next step the one started in the background,
    // silent already, is paused with the rest.
    sounds.UpdateGlobalFade();
    EXPECT_TRUE(sounds.IsChannelPaused(late)) << "a sound started in the background fades with the rest";
    FocusGainFunc();
    ShutdownApplication();
}

TEST(HardwareCursor, KindTable) {
    struct Case {
        int kind;
        float angle;
        int cursor;
    } cases[] = {
        {-1, 0, -1}, {0, 0, 0}, {4, 0, 0}, {21, 0, 0}, {-7, 0, 0}, {6, 0, 1}, {7, 0, 3}, {8, 0, 4},
        {9, 0, 3}, {10, 0, 2}, {11, 0, 13}, {20, 0, 22},
        {5, 0.0f, 5}, {5, 0.785f, 5}, {5, 1.0f, 12}, {5, 1.57f, 11}, {5, 2.4f, 10},
        {5, 3.1415927f, 9}, {5, 4.0f, 8}, {5, 5.0f, 7}, {5, 6.0f, 6}, {5, 6.28f, 14},
    };
    for (const Case& c : cases) EXPECT_EQ(HardwareCursorForKind(c.kind, c.angle), c.cursor) << c.kind << " " << c.angle;
}

}  // namespace
