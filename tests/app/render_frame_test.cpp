// The render and frame callbacks on the recording device: the screen capture pass, the cover size
// that full-screen layers span, the screen-fixed quads, the pointer screenshot, the developer lists
// and the per-frame developer flags, with the calls into the higher subsystems recorded in order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/BlackBlender.h"
#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/ScreenTransform.h"
#include "core/Stage.h"
#include "data/GameParams.h"
#include "data/GameParamsGlobal.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/media/Bezier.h"
#include "engine/media/Material.h"
#include "engine/media/SoundManager.h"
#include "engine/resources/RenderTargetManager.h"
#include "app/AppGlobals.h"
#include "app/AppServices.h"
#include "tests/support/NullAppServices.h"
#include "app/Application.h"
#include "app/DeveloperDisplays.h"
#include "app/DeveloperMode.h"
#include "app/ScreenLayout.h"
#include "app/ScreenQuads.h"
#include "app/ShellPlayHost.h"
#include "app/ShellSteps.h"
#include "engine/system/Engine_Impl.h"
#include "gui/BaseGui.h"
#include "gui/ButtonFrameFlags.h"
#include "gui/DeveloperControls.h"
#include "player/ProfileManager.h"

namespace {

std::vector<std::string>* g_calls = nullptr;
void Call(const std::string& what) {
    if (g_calls) g_calls->push_back(what);
}

class FrameServices : public NullAppServices {
public:
    bool ProfileReplayMode() override { return replay; }
    bool HasLocationController() override { return location; }
    std::vector<std::wstring> AgeLocationDebugMessages() override { return {L"first", L"second"}; }
    std::vector<std::wstring> FrameListNames() override { return {L"frame_a"}; }
    std::vector<std::string> PlayingMovieNames() override { return {"intro"}; }
    void WriteSaveTrace(const std::string& text) override { Call("+trace " + text); }
    void CheatRestartProfileGame() override { Call("+restart_profile_game"); }
    void CheatReloadLocation() override { Call("+reload_location"); }
    void RunDeveloperTools(const DeveloperWorldInput& input) override {
        Call("+developer_tools " + std::to_string(input.editKind) + " " + std::to_string(input.dx));
    }
    void UpdateMovies(float) override { Call("+movies"); }
    void UpdateScenes(float) override { Call("+scenes"); }
    void UpdateBeforeStart(float) override { Call("+before_start"); }
    void RenderDebugGuiText() override { Call("+debug_gui_text"); }
    void RenderGameObjState() override { Call("+game_obj_state"); }
    void RenderFpsControl() override { Call("+fps"); }
    void RenderCursorSprite(float, float) override { Call("+cursor_sprite"); }

    bool HasProfile() override { return profile; }
    bool ProfileFullScreen() override { return fullScreen; }

    bool replay = false;
    bool location = false;
    bool profile = false;
    bool fullScreen = false;
};

// The frame render's layers: the capture step reports which surface it was drawn on.
class CaptureLayers : public IFrameLayers {
public:
    void RenderBackgroundLayer() override {}
    void RenderSceneLayer() override {}
    void RenderHintDialog() override {}
    void RenderGameLayer() override {}
    void RenderGui() override {}
    void RenderFrontLayer() override {}
    void RenderGuiLayerPass(int, int) override {}
    void RenderOverlayLayer() override {}
    void RenderPopups() override {}
    void RenderFadeLayer() override {}
    bool SuppressLevelBlur() override { return false; }
    float BlackAlphaParam() override { return 0; }
    void ClearBlurHoldFlags() override {}
    bool ReplayMode() override { return replay && *replay; }
    void GrabScreen() override {
        grabs.push_back(g_Engine->Gfx_GetTarget());
        Call("+grab");
    }
    std::vector<HTARGET> grabs;
    const bool* replay = nullptr;
};

struct Line {
    std::wstring text;
    float x, y;
    uint32_t colour;
};

class RecordingTextOut : public DeveloperTextOut {
public:
    void SetColour(uint32_t argb) override { colour = argb; }
    void Text(const std::wstring& text, float x, float y) override { lines.push_back({text, x, y, colour}); }
    const Line* Find(const std::wstring& text) const {
        for (const Line& line : lines)
            if (line.text == text) return &line;
        return nullptr;
    }
    uint32_t colour = 0xFFFFFFFF;
    std::vector<Line> lines;
};

class RenderFrame : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/corvane-render-XXXXXX";
        dir_ = mkdtemp(pattern);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
        SetAppServices(&services);
        g_ScreenLayout = ScreenLayout{};
        // As in a fresh process: a developer key an earlier test held at its last frame leaves the
        // latch set, and the next press would not count as new.
        g_bDebugKeyLatch = false;
        g_bShowFps = false;
        // A start keeps the parameters its file leaves out, and it fits the window size it reads
        // into them: an earlier test's fitted window would become this start's design size. Each
        // test starts from the parameters of a fresh process.
        savedParams_ = GameParams();
        GameParams() = TGameParams{};
        // The start-up needs its game parameters, which here keep every default.
        std::filesystem::create_directories("Data");
        std::ofstream("Data/Game_Param.xml") << "<Game_Params/>";
        ASSERT_EQ(InitApplication("corvane.exe"), 0);
        renderer = Engine_Impl::Current()->GfxRenderer();
        ASSERT_TRUE(renderer->Init(1024, 768));
        device = dynamic_cast<RecordingDevice*>(&renderer->Device());
        ASSERT_NE(device, nullptr);
        // The engine, and with it the recording device, outlives the program's shutdown: the draws
        // recorded by an earlier test are dropped.
        device->draws.clear();
        device->clears.clear();
        shell::CreateMaterialAndStage();
        layers.replay = &services.replay;
        SetFrameLayers(&layers);
        g_calls = &calls;
    }
    void TearDown() override {
        g_calls = nullptr;
        SetFrameLayers(nullptr);
        g_bCheatMode = g_bDebugInfo = g_bShowSoundList = g_bShowFrameList = false;
        g_bScreenCaptureRequested = g_bScreenshotRequested = g_bPointerScreenshot = false;
        g_bGameRunning = g_bLoadFinished = true;
        GetScreenTransform() = CScreenTransform{};
        ShutdownApplication();
        SetAppServices(nullptr);
        GameParams() = savedParams_;
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }

    // The x range of the untextured quads drawn since the last call.
    void QuadRange(float* low, float* high) {
        *low = 1e9f, *high = -1e9f;
        for (const RecordedDraw& draw : device->draws)
            for (const Vertex& v : draw.vertices) *low = std::min(*low, v.x), *high = std::max(*high, v.x);
        device->draws.clear();
    }

    std::filesystem::path dir_, old_;
    TGameParams savedParams_;
    FrameServices services;
    CaptureLayers layers;
    Renderer* renderer = nullptr;
    RecordingDevice* device = nullptr;
    std::vector<std::string> calls;
};

TEST_F(RenderFrame, CaptureRequestDrawsIntoTheCaptureTargetAndIsCleared) {
    services.replay = true;  // replay mode: the request waits
    g_bScreenCaptureRequested = true;
    RenderFunc();
    EXPECT_TRUE(layers.grabs.empty());
    EXPECT_TRUE(g_bScreenCaptureRequested);

    services.replay = false;
    RenderFunc();
    ASSERT_EQ(layers.grabs.size(), 1u) << "one capture pass";
    EXPECT_NE(layers.grabs[0], nullptr) << "the pass draws on the capture target, not the screen";
    EXPECT_FALSE(g_bScreenCaptureRequested);
    EXPECT_EQ(g_pCaptureTarget, nullptr);
    EXPECT_EQ(g_Engine->Gfx_GetTarget(), nullptr);

    RenderFunc();
    EXPECT_EQ(layers.grabs.size(), 1u) << "a served request is not repeated";
}

// A capture asked for while a location loads: the capture pass draws no frame render, so nothing
// stores the picture and the request waits for the first frame that renders the display tree.
TEST_F(RenderFrame, ACaptureRequestWaitsThroughLoadingFramesForAFrameRender) {
    g_bScreenCaptureRequested = true;
    g_bGameRunning = false;
    RenderFunc();
    RenderFunc();
    EXPECT_TRUE(layers.grabs.empty());
    EXPECT_TRUE(g_bScreenCaptureRequested) << "still asked for after two loading frames";
    EXPECT_EQ(g_pCaptureTarget, nullptr);
    g_bGameRunning = true;
    RenderFunc();
    ASSERT_EQ(layers.grabs.size(), 1u) << "the first frame render stores the picture";
    EXPECT_FALSE(g_bScreenCaptureRequested);
}

TEST_F(RenderFrame, FullScreenLayersCoverTheWholeDesign) {
    Engine_Impl::Current()->SetDesktopSize(1024, 768);
    shell::WindowWidthParam() = 1024;
    shell::WindowHeightParam() = 768;
    g_Engine->System_SetStateBool(StateWindowed, false);
    ComputeScreenLayout();
    EXPECT_EQ(GetScreenTransform().screenWidth, 1024);
    EXPECT_EQ(GetScreenTransform().screenHeight, 768);

    SetCoreEngine(g_Engine);
    ASSERT_TRUE(g_Engine->Gfx_BeginScene());
    CBlackBlender fade;
    fade.Start(true, true, false);
    fade.Render();
    g_Engine->Gfx_EndScene();
    float low = 0, high = 0;
    QuadRange(&low, &high);
    EXPECT_LE(low, 0);
    EXPECT_GE(high, 1024) << "the fade reaches the right edge of the design";

    g_Engine->System_SetStateBool(StateWindowed, true);
    ComputeScreenLayout();
    EXPECT_EQ(GetScreenTransform().screenWidth, 1280);  // windowed layers cover the wide design
}

// The display mode's size: a windowed profile takes the window fitted to the screen, full screen
// and a start without any profile take the screen's own size; the fitted window size stays.
TEST_F(RenderFrame, TheDisplayModeTakesTheFittedWindowOnlyForAWindowedProfile) {
    Engine_Impl::Current()->SetDesktopSize(800, 600);
    struct Case {
        bool profile, fullScreen;
        int width, height;
    };
    for (const Case& c : {Case{false, false, 800, 600}, Case{true, false, 640, 480}, Case{true, true, 800, 600}}) {
        SCOPED_TRACE(testing::Message() << "profile " << c.profile << ", full screen " << c.fullScreen);
        services.profile = c.profile;
        services.fullScreen = c.fullScreen;
        g_Engine->System_SetStateBool(StateWindowed, !c.fullScreen);
        shell::WindowWidthParam() = 1024;
        shell::WindowHeightParam() = 768;
        FitWindowToScreen(&shell::WindowWidthParam(), &shell::WindowHeightParam(), 1024, 768, 800, 600);
        ApplyDisplayMode();
        EXPECT_EQ(g_Engine->System_GetStateInt(StateScreenWidth), c.width);
        EXPECT_EQ(g_Engine->System_GetStateInt(StateScreenHeight), c.height);
        EXPECT_EQ(shell::WindowWidthParam(), 640) << "the window size parameter, with no change of mode";
    }
    services.profile = services.fullScreen = false;
    Engine_Impl::Current()->SetDesktopSize(0, 0);
}

// Leaving full screen moves the window clear of the taskbar in the same frame, after the new layout;
// a frame that stays windowed does not.
TEST_F(RenderFrame, LeavingFullScreenKeepsTheWindowClearOfTheTaskbar) {
    services.profile = true;
    g_Engine->System_SetStateBool(StateWindowed, false);
    shell::SetStepRecorder([this](const char* name) { calls.push_back(name); });
    RenderFunc();
    const auto begin = std::find(calls.begin(), calls.end(), "begin_scene");
    const auto keep = std::find(calls.begin(), calls.end(), "keep_clear_of_taskbar");
    ASSERT_NE(keep, calls.end());
    EXPECT_LT(begin, keep);
    EXPECT_TRUE(g_Engine->System_GetStateBool(StateWindowed));
    calls.clear();
    RenderFunc();
    shell::SetStepRecorder(nullptr);
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "keep_clear_of_taskbar"), calls.end());
    services.profile = false;
}

// A clip rectangle set while the program draws into one of its render targets is mapped with that
// target's size; on the screen it is mapped with the screen's.
TEST_F(RenderFrame, AClipRectangleInsideARenderTargetTakesTheTargetsSize) {
    services.profile = true;
    ComputeScreenLayout();
    SetCoreEngine(g_Engine);
    RenderTargetEntry* target = shell::MakeTarget("clip_probe", 512, 384);
    ASSERT_NE(target, nullptr);
    auto clipOfALine = [&](bool intoTarget) {
        device->draws.clear();
        EXPECT_TRUE(g_Engine->Gfx_BeginScene());
        if (intoTarget) EXPECT_TRUE(g_Engine->Gfx_BeginTarget(target->target));
        SetClipRect({100, 100}, {200, 100});
        g_Engine->Gfx_RenderLine(0, 0, 1, 1);
        if (intoTarget) g_Engine->Gfx_EndTarget();
        g_Engine->Gfx_EndScene();
        EXPECT_FALSE(device->draws.empty());
        return device->draws.empty() ? GfxRect{} : device->draws.back().call.clip;
    };
    const GfxRect inside = clipOfALine(true);
    EXPECT_EQ(inside.x, 50) << "half the design's width: 100 x 0.5";
    EXPECT_EQ(inside.w, 100);
    EXPECT_EQ(inside.h, 50);
    const GfxRect screen = clipOfALine(false);
    const float screenScale = g_Engine->System_GetStateInt(StateScreenHeight) / 768.0f;
    EXPECT_EQ(screen.h, static_cast<int>(100 * screenScale)) << "the screen's scale";
    // The program's named targets outlive its shutdown (released, kept by name): a later test's
    // request for this name would get the released entry.
    shell::RemoveTarget(target);
    GetClipSettings().hasProfile = false;
    services.profile = false;
}

TEST_F(RenderFrame, FilledRectsStayPutWhenTheViewScrolls) {
    SetCoreEngine(g_Engine);
    CScreenTransform& view = GetScreenTransform();
    view.scale = 2;
    view.offsetX = 100;
    view.offsetY = -40;
    ASSERT_TRUE(g_Engine->Gfx_BeginScene());
    RenderFilledRect(10, 20, 110, 60, 0xFF000000);
    RenderArrowPointer(0, 0, 50, 50, 0xFFFF0000);
    g_Engine->Gfx_EndScene();
    std::vector<Vertex> vertices;
    for (const RecordedDraw& draw : device->draws) vertices.insert(vertices.end(), draw.vertices.begin(), draw.vertices.end());
    ASSERT_EQ(vertices.size(), 8u);
    const float expected[8][2] = {{10, 20}, {110, 20}, {110, 60}, {10, 60}, {0, 0}, {50, 25}, {50, 50}, {25, 50}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(vertices[i].x, expected[i][0], 0.01f) << i;
        EXPECT_NEAR(vertices[i].y, expected[i][1], 0.01f) << i;
        EXPECT_FLOAT_EQ(vertices[i].z, 0.5f);
    }
    EXPECT_EQ(vertices[0].col, 0xFF000000u);
    EXPECT_EQ(vertices[4].col, 0xFFFF0000u);
}

TEST_F(RenderFrame, ArrowKindsPutTheArrowBackAsTheWindowsCursor) {
    g_Engine->System_SetStateInt(StateCursor, 32649);
    RenderFunc();  // the helper's cursor kind is 0
    EXPECT_EQ(g_Engine->System_GetStateInt(StateCursor), 32512);
}

TEST_F(RenderFrame, PointerScreenshotAsksTheNextFrameForTheScreenshot) {
    const std::string data = (dir_ / "player-data").string();
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    // The player's data folder is found once and kept; this test's folder replaces the one kept.
    GetProfileManager().Reset();
    g_bPointerScreenshot = true;
    RenderFunc();
    EXPECT_FALSE(g_bPointerScreenshot);
    EXPECT_TRUE(g_bScreenshotRequested);
    RenderFunc();
    unsetenv("XDG_DATA_HOME");
    GetProfileManager().Reset();  // no later test keeps a folder of this one's, removed with it
    EXPECT_FALSE(g_bScreenshotRequested);
    std::string shots;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
        if (entry.is_directory() && entry.path().filename() == "ScreenShots") shots = entry.path().string();
    ASSERT_FALSE(shots.empty()) << "the screenshot goes to the player's data folder";
    EXPECT_FALSE(std::filesystem::is_empty(shots)) << "the back buffer was saved";
    EXPECT_FALSE(std::filesystem::exists("ScreenShots")) << "nothing is written into the game folder";
}

TEST_F(RenderFrame, DeveloperListsDrawTheirHeadingsAndTheSoundLog) {
    shell::LoadSounds();
    GetSoundManager().Play("", false, "pDesc->m_SoundFX.c_str()");  // the caller's label only
    GetSoundManager().Play("no_such_sound", false, "");
    g_bCheatMode = g_bDebugInfo = g_bShowSoundList = g_bShowFrameList = true;
    services.location = true;
    RecordingTextOut out;
    RenderDeveloperDisplays(&out);
    shell::ShutdownSoundManager();

    struct Expected {
        const wchar_t* text;
        float x, y;
        uint32_t colour;
    } expected[] = {
        {L"first", 30, 80, 0xFFFF0000},
        {L"second", 30, 110, 0xFFFF0000},
        {L"::Frame List Iterate::", 900, 50, 0xFFFF0000},  // in the colour the font had
        {L"frame_a", 900, 80, 0xFFFFFFFF},
        {L"Sounds List:", 100, 50, 0xFFFFFFFF},
        {L"LsTag ", 100, 80, kSoundLogLabel},
        {L"pDesc->m_SoundFX", 140, 80, 0xFFFFFFFF},
        {L"No list--", 100, 110, kSoundLogWarning},
        {L"no_such_sound", 140, 110, 0xFFFFFFFF},
        {L"Active Sounds List:", 750, 50, 0xFFFFFFFF},
        {L"Active Video List:", 950, 50, 0xFFFFFFFF},
        {L"intro", 950, 80, 0xFFFFFFFF},
    };
    for (const Expected& e : expected) {
        const Line* line = out.Find(e.text);
        ASSERT_NE(line, nullptr) << std::string(e.text, e.text + wcslen(e.text));
        EXPECT_EQ(line->x, e.x);
        EXPECT_EQ(line->y, e.y);
        EXPECT_EQ(line->colour, e.colour);
    }
    EXPECT_NE(std::find(calls.begin(), calls.end(), "+game_obj_state"), calls.end());

    g_bCheatMode = false;  // outside cheat mode only "game_obj_state" remains
    RecordingTextOut none;
    RenderDeveloperDisplays(&none);
    EXPECT_TRUE(none.lines.empty());
}

TEST_F(RenderFrame, TheMFlagLastsUntilTheEndOfARunningFrame) {
    g_bDebugKeyM = true;
    g_bGameRunning = g_bLoadFinished = false;  // a loading frame ends before the flag is cleared
    FrameFunc();
    EXPECT_TRUE(g_bDebugKeyM);
    g_bLoadFinished = true;
    FrameFunc();
    EXPECT_FALSE(g_bDebugKeyM);
}

// Each frame carries the developer switches down: clip rectangles are outlined with cheat mode,
// the command line's cheat switch and the developer information all on; meshes may be outlined in
// cheat mode. The curve editor reads the mouse in game coordinates and runs the selected control.
TEST_F(RenderFrame, TheDeveloperSwitchesReachTheOutlinesAndTheCurveEditor) {
    struct Case {
        bool cheat, cheatsOn, debugInfo;
        bool clipOutline, meshOutline;
    } cases[] = {
        {true, true, true, true, true},
        {true, false, true, false, true},  // cheat mode from the developer profile
        {true, true, false, false, true},
        {false, false, false, false, false},
    };
    for (const Case& c : cases) {
        g_bCheatMode = c.cheat;
        g_bCheatsOnSwitch = c.cheatsOn;
        g_bDebugInfo = c.debugInfo;
        FrameFunc();
        EXPECT_EQ(GetClipSettings().outline, c.clipOutline) << c.cheat << c.cheatsOn << c.debugInfo;
        EXPECT_EQ(STDMaterial::MeshOutlines(), c.meshOutline) << c.cheat;
    }
    g_bCheatsOnSwitch = false;

    CBezierManager& curves = GetBezierManager();
    ASSERT_TRUE(curves.gameMousePos);
    ASSERT_TRUE(curves.debugControl);
    ASSERT_TRUE(curves.dropDebugControl);
    CBaseGui control;
    g_pDebugControl = &control;
    EXPECT_EQ(curves.debugControl(), &control);
    curves.dropDebugControl();
    EXPECT_EQ(g_pDebugControl, nullptr);
    EXPECT_EQ(curves.debugControl(), nullptr);
}

TEST_F(RenderFrame, AFrameClearsTheButtonsFlagsKeptInTheInterfaceLibrary) {
    ButtonPressTaken() = true;
    ButtonHovered() = true;
    ClickedButtonNames() = {"ok"};
    FrameFunc();
    EXPECT_FALSE(ButtonPressTaken());
    EXPECT_FALSE(ButtonHovered());
    EXPECT_TRUE(ClickedButtonNames().empty());
    EXPECT_EQ(&g_ClickedButtonNames, &ClickedButtonNames());
}

TEST_F(RenderFrame, StepsRecordTheCallsTheyMake) {
    std::vector<std::string> log;
    shell::SetStepRecorder([this](const char* name) { calls.push_back(name); });
    g_bCheatMode = true;
    g_Engine->Input_SetKeyState('I', 1);
    FrameFunc();
    g_Engine->Input_SetKeyState('I', 0);
    shell::SetStepRecorder(nullptr);
    const std::vector<std::string> in_order = {
        "cheat_keys", "+trace CHEAT button ENGK_I used", "+restart_profile_game", "+reload_location",
        "debug_keys", "movies", "+movies", "developer_tools"};
    auto at = calls.begin();
    for (const std::string& step : in_order) {
        at = std::find(at, calls.end(), step);
        ASSERT_NE(at, calls.end()) << step << " missing or out of order";
    }
    EXPECT_EQ(*(at + 1), "+developer_tools 0 0.000000");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "+scenes"), calls.end());

    calls.clear();
    shell::SetStepRecorder([this](const char* name) { calls.push_back(name); });
    g_bDebugInfo = true;
    g_bShowFps = true;
    RenderFunc();
    g_bShowFps = false;
    shell::SetStepRecorder(nullptr);
    const std::vector<std::string> render = {"begin_scene", "clear", "root_stage", "debug_gui_text", "+debug_gui_text",
                                             "developer_displays", "+game_obj_state", "letter_box", "cursor",
                                             "+cursor_sprite", "fps", "+fps", "debug_info", "end_scene"};
    EXPECT_EQ(calls, render);
}

}  // namespace

namespace {

TEST_F(RenderFrame, ThePlayHostMakesFindsAndReleasesNamedTargets) {
    ShellPlayHost host;
    EXPECT_EQ(host.FindRenderTarget("MiniFrameRT"), nullptr);
    RenderTargetEntry* made = host.CreateRenderTarget("MiniFrameRT", 64, 32);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->width, 64);
    EXPECT_EQ(host.FindRenderTarget("MiniFrameRT"), made);
    EXPECT_EQ(host.CreateRenderTarget("MiniFrameRT", 8, 8), made) << "a second request gets the same target";
    EXPECT_EQ(host.CreateRenderTarget("Empty", 0, 32), nullptr);
    host.ReleaseRenderTarget(made);
    EXPECT_EQ(host.FindRenderTarget("MiniFrameRT"), nullptr);
    // Without a location scene the scene's hooks answer no and change nothing.
    EXPECT_FALSE(host.LocationSceneCurrent());
    EXPECT_FALSE(host.LocationZoomAllowed());
    host.SetLocationZoomMode(1);
}

}  // namespace
