// Start-up, start routine, frame, render, focus, device and stop, each in its fixed order.
#include "app/Application.h"

#include <SDL.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "core/DebugDraw.h"
#include "core/ScreenTransform.h"
#include "app/AppGlobals.h"
#include "app/AppServices.h"
#include "app/CrashReport.h"
#include "app/ErrorMessage.h"
#include "app/FlowErrorBox.h"
#include "app/ScreenLayout.h"
#include "app/ShellSteps.h"
#include "app/StopHelpers.h"
#include "data/GameParamsGlobal.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/Clock.h"
#include "engine/system/Engine.h"
#include "engine/system/Engine_Impl.h"

using shell::Step;

namespace {

std::wstring g_title;
RunOptions g_runOptions;
SteppedClock g_steppedClock;
// Kept apart from the result of RunApplication: a run may return 0 and still have failed, for
// example because a picture could not be written. Failures only ever set it to 1; RunApplication
// clears it.
int g_exitStatus = 0;

// The pictures asked for frame `frame`, which has just been drawn (the hook of the next frame calls
// this before the frame runs; the run's last frame is saved after the loop). A picture that cannot be
// written fails the run.
void SaveFrameScreenshots(uint32_t frame) {
    Engine_Impl* engine = Engine_Impl::Current();
    if (!engine || !engine->GfxRenderer()) return;
    for (const FrameScreenshot& shot : g_runOptions.frameScreenshots) {
        // There is no stop at the first match, so several files may ask for the same frame and
        // each is written.
        if (static_cast<uint32_t>(shot.frame) != frame) continue;
        if (!engine->GfxRenderer()->SaveLastFramePng(shot.file.c_str())) {
            std::fprintf(stderr, "corvane: cannot write the screenshot \"%s\" of frame %d\n", shot.file.c_str(),
                         shot.frame);
            g_exitStatus = 1;
        }
    }
}

// With --draw-kept-frames-only: whether a picture of frame `frame` is asked for (a --screenshot-at
// of it, or the --screenshot of a run that reaches its frame limit there).
bool FrameKept(uint32_t frame) {
    // With a frame limit of 300 and a --screenshot file, frame 300 counts as kept even when no
    // --screenshot-at names it.
    if (!g_runOptions.screenshot.empty() && frame == static_cast<uint32_t>(g_runOptions.frames)) return true;
    for (const FrameScreenshot& shot : g_runOptions.frameScreenshots)
        if (static_cast<uint32_t>(shot.frame) == frame) return true;
    return false;
}

// With --draw-kept-frames-only, frame `frame` is drawn and read back only when its picture is kept;
// every other frame runs in full, but what it draws on the screen leaves no pixels.
void ChooseFrameDrawing(uint32_t frame) {
    Engine_Impl* engine = Engine_Impl::Current();
    // Without the option the renderer's settings are left alone, so the KeepLastFrame(true) of
    // StartApplication stays in force for the whole run.
    if (!g_runOptions.drawKeptFramesOnly || !engine || !engine->GfxRenderer()) return;
    const bool kept = FrameKept(frame);
    engine->GfxRenderer()->KeepLastFrame(kept);
    engine->GfxRenderer()->SetScreenRasterized(kept);
}

// The platform options reach the engine object itself: a stepped clock and a frame limit for
// repeatable runs, the desktop size, and keeping the last frame for the screenshot.
void ApplyRunOptions() {
    Engine_Impl* engine = Engine_Impl::Current();
    if (!engine) return;
    // The stepped clock comes only with a frame limit; an unlimited run keeps the engine's own
    // clock.
    if (g_runOptions.frames > 0) {
        engine->SetClock(&g_steppedClock);
        engine->SetFrameLimit(static_cast<uint32_t>(g_runOptions.frames));
    }
    if (g_runOptions.screenWidth > 0 && g_runOptions.screenHeight > 0)
        engine->SetDesktopSize(g_runOptions.screenWidth, g_runOptions.screenHeight);
    // The hook is installed only when some option needs it. An option newly handled inside the
    // hook must be added to this condition too, or it has no effect when given alone.
    if (!g_runOptions.events.empty() || !g_runOptions.frameScreenshots.empty() || g_runOptions.drawKeptFramesOnly ||
        g_runOptions.frameStartHook || g_runOptions.killAtFrame > 0)
        engine->SetFrameStartHook([](uint32_t frame) {
            // Comes first, while the renderer still holds the previous frame: at the start of
            // frame 5 the pictures of frame 4 are written. It also precedes the kill, so a run
            // killed at frame 10 has its pictures of frame 9.
            SaveFrameScreenshots(frame - 1);
            // As a kill from outside would: nothing more is written, closed or saved.
            if (g_runOptions.killAtFrame > 0 && frame == static_cast<uint32_t>(g_runOptions.killAtFrame))
                ::raise(SIGKILL);
            // Events are queued before the frame runs, so that the frame they are scripted for can
            // see them. The caller's own hook comes last, after the drawing choice, and could
            // still change that choice.
            QueueScriptedEvents(g_runOptions.events, frame);
            ChooseFrameDrawing(frame);
            if (g_runOptions.frameStartHook) g_runOptions.frameStartHook(frame);
        });
    SetFlowErrorBoxLimited(g_runOptions.frames > 0);
}

void SaveRequestedScreenshot() {
    Engine_Impl* engine = Engine_Impl::Current();
    if (!engine || !engine->GfxRenderer()) return;
    // Pictures of the last frame; a frame the run never reached is an error.
    SaveFrameScreenshots(engine->FramesRun());
    for (const FrameScreenshot& shot : g_runOptions.frameScreenshots) {
        // Pictures up to the last frame were handled by the hook or by the call above. After 120
        // frames, a picture asked for frame 150 is reported here and fails the run.
        if (static_cast<uint32_t>(shot.frame) <= engine->FramesRun()) continue;
        std::fprintf(stderr, "corvane: the run ended before frame %d of \"%s\"\n", shot.frame, shot.file.c_str());
        g_exitStatus = 1;
    }
    if (g_runOptions.screenshot.empty()) return;
    // Only the frame limit's frame was drawn for it.
    if (g_runOptions.drawKeptFramesOnly && engine->FramesRun() != static_cast<uint32_t>(g_runOptions.frames)) {
        // With a limit of 300 and a run that ended at frame 200, the renderer was told not to keep
        // frame 200, so there is no picture to save and the run fails instead.
        std::fprintf(stderr, "corvane: the run ended at frame %u, before frame %d that \"%s\" keeps\n",
                     engine->FramesRun(), g_runOptions.frames, g_runOptions.screenshot.c_str());
        g_exitStatus = 1;
        return;
    }
    if (!engine->GfxRenderer()->SaveLastFramePng(g_runOptions.screenshot.c_str())) {
        std::fprintf(stderr, "corvane: cannot write the screenshot \"%s\"\n", g_runOptions.screenshot.c_str());
        g_exitStatus = 1;
    }
}

// A start that cannot go on (no game parameters, no main menu) says why on standard error, in one
// line naming the file and the reason, and fails the run: the program would otherwise end before any
// screen with the status of success.
void ReportStartFailure(const std::string& reason) {
    std::fprintf(stderr, "corvane: the game cannot start: %s\n", reason.c_str());
    g_exitStatus = 1;
}

LayoutInput CurrentLayoutInput() {
    LayoutInput in;
    in.windowWidth = shell::WindowWidthParam();
    in.windowHeight = shell::WindowHeightParam();
    shell::ScreenSize(&in.screenWidth, &in.screenHeight);
    in.designWidth = g_fDesignWidth;
    in.designHeight = g_fDesignHeight;
    // With no engine, before it is created or after the stop, the layout is worked out as for a
    // window.
    in.windowed = g_Engine ? g_Engine->System_GetStateBool(StateWindowed) : true;
    AppServices& services = GetAppServices();
    // Wide screen is a profile option; without a profile it is off.
    in.wideScreen = services.HasProfile() && services.ProfileWideScreen();
    return in;
}

}  // namespace

int ApplicationExitStatus() { return g_exitStatus; }

int RunApplication(const std::string& command_line, const RunOptions& options) {
    // Must be set before InitApplication, whose ApplyRunOptions and the frame hook read this copy
    // rather than the caller's object.
    g_runOptions = options;
    g_exitStatus = 0;
    // Lives on this stack frame because only its address is registered. InitApplication fetches it
    // to install the crash reporter, so the object has to outlast the whole try block and the
    // uninstall after it.
    CrashReportSettings settings;
    RegisterCrashReportSettings(&settings);
    // Stays -1 when initialization throws. An exception from a later phase leaves it at 0, and
    // then only g_exitStatus tells of the failure.
    int result = -1;
    try {
        result = InitApplication(command_line);
        // A failed initialization skips the start and the stop alike. StartApplication, in
        // contrast, may return early and the stop still runs, so the stop steps have to cope with
        // a partial start.
        if (result != -1) {
            StartApplication();
            ShutdownApplication();
        }
    } catch (const std::exception& e) {
        ShowErrorMessage(e.what());
        g_exitStatus = 1;
    }
    UninstallCrashReporter();
    return result;
}

int InitApplication(const std::string& command_line) {
    Step("command_line");
    // Everything that calls CommandLineHas comes after this, since the test searches this global.
    // A switch beyond the first 511 bytes is not seen.
    g_CommandLine = command_line.substr(0, 511);
    Step("delete_debug3_log");
    std::remove("debug3.log");
    Step("create_engine");
    g_Engine = CreateEngine(ENGINE_VERSION);
    // Directly after the engine's creation, because it works on Engine_Impl::Current() and does
    // nothing without one; the clock and desktop size are thus in place before later steps ask for
    // them.
    ApplyRunOptions();
    Step("switches");
    g_bLogAdv = CommandLineHas("log_adv");
    g_bCheatMode = g_bCheatsOnSwitch = CommandLineHas("cheats_on");
    g_bNoBranding = CommandLineHas("no_branding");
    Step("crash_reporter");
    if (CrashReportSettings* settings = GetRegisteredCrashReportSettings()) InstallCrashReporter(*settings);
    Step("vfs");
    shell::MountVfs();
    Step("novfs_fast_hint");
    // The switch is applied after mounting and acts on the steps that follow: the attach_pack step
    // below, for one, asks VfsEnabled() and is then skipped.
    if (CommandLineHas("novfs")) shell::SetVfsEnabled(false);
    g_bFastHint = CommandLineHas("fast_hint");
    Step("translate_table");
    shell::LoadTranslateTable();
    Step("game_params");
    if (std::string problem; !shell::LoadGameParams(&problem)) {
        ReportStartFailure(problem);
        return -1;
    }
    Step("localization");
    shell::LoadLocalization();
    Step("title");
    // Needs both the translate table and the localization loaded above; the table wins when it is
    // there. The title is used twice, to find a running copy and later as the window's title.
    g_title = shell::TranslateTableLoaded() ? shell::TranslateWord("GameTitle") : shell::LocalizedText("GameTitle");
    Step("single_instance");
    // This comes before the engine log is named, so a second copy leaves the first one's log
    // alone. It returns -1 but keeps the exit status at 0, unlike the missing game parameters
    // above.
    if (std::string lockFile; shell::RaiseRunningInstance(g_title, &lockFile)) {
        std::fprintf(stderr,
                     "corvane: another copy runs with the same runtime folder (its lock is %s); it was asked to come "
                     "to the front. Each copy needs its own XDG_RUNTIME_DIR\n",
                     lockFile.c_str());
        return -1;
    }
    // The one running copy: its engine log starts empty here, in the logs folder.
    g_Engine->System_SetStateString(StateLogFile, "engine.log");
    Step("fit_window");
    // References to the game parameters themselves: the check and the fit below write their
    // corrections straight into them, and ApplyDisplayMode later reads the result.
    int& width = shell::WindowWidthParam();
    int& height = shell::WindowHeightParam();
    int screen_w = 0, screen_h = 0;
    shell::ScreenSize(&screen_w, &screen_h);
    // A missing or broken window size falls back to the standard one; the log says which and why.
    if (std::string problem = CheckWindowSize(&width, &height, screen_w, screen_h, kGameParamsFile); !problem.empty())
        LogGame("%s", problem.c_str());
    // Taken after the check and before the fit. The design size thus keeps the checked values,
    // while the fit may change width and height to suit the screen; swapping these steps would
    // make the fitted window the design size.
    g_fDesignWidth = static_cast<float>(width);
    g_fDesignHeight = static_cast<float>(height);
    // The layout's design size, for the code that reads it from the game parameters.
    GameParams().window_width_f = g_fDesignWidth;
    GameParams().window_height_f = g_fDesignHeight;
    FitWindowToScreen(&width, &height, g_fDesignWidth, g_fDesignHeight, screen_w, screen_h);
    Step("advertiser_type");
    g_nAdvertiserType = shell::AdvertiserTypeParam();
    Step("app_lock");
    shell::CreateAppLock();
    Step("attach_pack");
    if (shell::VfsEnabled()) shell::AttachMainPack();
    Step("file_hooks");
    shell::InstallFileHooks();
    Step("resource_manager");
    shell::CreateResourceManager();
    Step("callbacks");
    // All six callbacks are set before System_Initiate. ShutdownApplication clears the same six by
    // name, so a callback added here belongs in that list too.
    g_Engine->System_SetStateFunc(StateFrameFunc, FrameFunc);
    g_Engine->System_SetStateFunc(StateRenderFunc, RenderFunc);
    g_Engine->System_SetStateFunc(StateFocusLostFunc, FocusLostFunc);
    g_Engine->System_SetStateFunc(StateFocusGainFunc, FocusGainFunc);
    g_Engine->System_SetStateFunc(StateGfxRestoreFunc, GfxRestoreFunc);
    g_Engine->System_SetStateFunc(StateGfxLostFunc, GfxLostFunc);
    Step("engine_states");
    g_Engine->System_SetStateInt(StateFps, -1);
    g_Engine->System_SetStateBool(StateKeepRunning, true);
    g_Engine->System_SetStateBool(StateSplash, false);
    g_Engine->System_SetStateBool(StateUseSound, true);

    AppServices& services = GetAppServices();
    Step("gui_message_table");
    services.InitGuiMessageTable();
    Step("font_list");
    shell::CreateFontList();
    Step("extras");
    services.LoadExtras();
    Step("profiles");
    services.LoadProfiles();
    Step("save_points");
    services.LoadSavePoints();
    Step("scene_effects");
    services.LoadSceneEffects();
    Step("meshes");
    shell::LoadMeshes();
    Step("cursor_option");
    // Relies on the profiles step above: the profile's choice goes first, and the game parameter
    // decides only when there is no profile.
    shell::ApplyCursorOption(services.HasProfile() ? services.ProfileHardwareCursor() : shell::CustomCursorParam());
    Step("display_mode");
    // Needs the profiles and the design size. It also compares the profile with the engine's
    // windowed state, which the "windowed" step below has not set yet.
    ApplyDisplayMode();
    Step("screen_states");
    g_Engine->System_SetStateInt(StateScreenBpp, 32);
    g_Engine->System_SetStateInt(StateDesignWidth, static_cast<int>(g_fDesignWidth));
    g_Engine->System_SetStateInt(StateDesignHeight, static_cast<int>(g_fDesignHeight));
    Step("icon");
    g_Engine->System_SetStateString(StateIcon, "111");
    Step("log_texture_size");
    g_Engine->System_SetStateBool(StateLogTextureSize, g_bCheatMode);
    Step("declared_movies");
    services.LoadDeclaredMovies();
    Step("window_title");
    g_Engine->System_SetStateWString(StateTitle, g_title.c_str());
    Step("windowed");
    // Without a profile the program starts in a window. With a full-screen profile the window
    // parameters go back to the design size, undoing the fit made for a window.
    bool windowed = true;
    if (services.HasProfile()) {
        windowed = !services.ProfileFullScreen();
        if (!windowed) {
            width = static_cast<int>(g_fDesignWidth);
            height = static_cast<int>(g_fDesignHeight);
        }
    }
    g_Engine->System_SetStateBool(StateWindowed, windowed);
    Step("debug_info");
    shell::LoadDebugInfo();
    return 0;
}

void StartApplication() {
    AppServices& services = GetAppServices();
    Step("system_initiate");
    // On failure g_bAppStarted stays false, so the stop that follows leaves out the steps meant
    // for a complete start.
    if (!g_Engine->System_Initiate()) {
        ShowErrorMessage(g_Engine->System_GetErrorMessage());
        g_exitStatus = 1;
        return;
    }
    // Asked for before the first frame, so that even a picture of frame 1 finds its pixels. With
    // --draw-kept-frames-only the hook then decides anew for each frame.
    if (!g_runOptions.screenshot.empty() || !g_runOptions.frameScreenshots.empty()) {
        if (Engine_Impl* engine = Engine_Impl::Current(); engine && engine->GfxRenderer())
            engine->GfxRenderer()->KeepLastFrame(true);
    }
    Step("material_stage");
    shell::CreateMaterialAndStage();
    Step("hardware_cursors");
    shell::LoadHardwareCursors();
    Step("screen_layout");
    ComputeScreenLayout();
    Step("wide_screen_sprite");
    shell::TakeWideScreenSprite();
    Step("particle_resources");
    services.CreateParticleResources();
    Step("animations");
    services.LoadAnimations();
    Step("sounds");
    shell::LoadSounds();
    Step("swept_particles");
    services.RegisterSweptParticles();
    Step("cursor_anims");
    for (const std::string& name : shell::CursorAnimNames()) {
        const int id = services.CreateAnimation(name);
        services.PlayAnimation(id);
        // Ids are stored in the order of the names, so entry 2 belongs to the third name; the
        // emitters below follow the same rule.
        g_CursorAnimIds.push_back(id);
    }
    Step("achievements");
    services.LoadAchievements();
    Step("particles");
    services.LoadParticles();
    Step("full_screen_sprite");
    shell::CreateFullScreenSprite();
    Step("cursor_emitters");
    for (const std::string& name : shell::CursorParticleNames()) g_CursorEmitters.push_back(services.CreateEmitter(name));
    Step("cursor_helper");
    // Either failure ends the start before the frame loop, with g_bAppStarted still false. The
    // resource manager is only asked about once the helper is set up.
    if (!services.SetUpCursorHelper() || !shell::ResourceManagerExists()) return;
    Step("edge_field_mask");
    shell::TakeEdgeFieldMasks();
    Step("render_targets");
    shell::LoadRenderTargets();
    Step("level_blur_mesh");
    shell::CreateLevelBlurMesh();
    Step("wait_cursor");
    services.SetGameCursor(0);
    Step("levels");
    services.LoadLevels();
    services.SetGameCursor(-1);
    Step("cursor_anim");
    g_nCursorAnimId = services.CreateAnimation("cursor_anim");
    services.PlayAnimation(g_nCursorAnimId);
    if (g_Engine->System_GetStateBool(StateWindowed)) {
        Step("keep_clear_of_taskbar");
        KeepWindowClearOfTaskbar();
    }
    Step("main_menu");
    if (std::string problem; !services.RequestMainMenuScene(&problem)) {
        // The service may fail without giving a reason; the fixed text keeps the error line from
        // ending in nothing.
        ReportStartFailure(problem.empty() ? "the main menu cannot be made" : problem);
        return;
    }
    Step("profile_options");
    if (services.HasProfile()) services.ApplyProfileOptions();
    // Set only when every step before the loop has succeeded, and before the loop itself, so that
    // frames already see it. The stop uses it to tell a complete start from a partial one.
    g_bAppStarted = true;
    Step("frame_loop");
    // Returns when the frame loop has ended; the log line and the last pictures below therefore
    // describe the finished run.
    g_Engine->System_Start();
    if (Engine_Impl* engine = Engine_Impl::Current()) {
        const LoopState& loop = engine->Loop();
        engine->System_Log("Run: %u frames, %u passes, clock %u ms, total time %.6f s", engine->FramesRun(),
                           loop.passCounter, loop.frameClock, loop.totalTime);
    }
    // Has to happen here, before ShutdownApplication: it needs the engine and the renderer that
    // still holds the last frame.
    SaveRequestedScreenshot();
}

void ShutdownApplication() {
    AppServices& services = GetAppServices();
    Step("advertisement");
    OpenUrlFromFile(shell::AdvertisementSiteParam());
    Step("pause");
    // Half a second on the engine's clock: a repeatable run's stepped clock sleeps no time.
    if (Engine_Impl* engine = Engine_Impl::Current())
        engine->GetClock().Sleep(500);
    else
        usleep(500 * 1000);
    Step("popup_controller");
    services.DeletePopupController();
    Step("loading_screen");
    // The loading screen and, further down, the cursor helper's GUI and the resources of a
    // complete start are deleted only if the start reached the frame loop.
    if (g_bAppStarted) services.DeleteLoadingScreen();
    Step("scene_effects");
    services.RemoveSceneEffects();
    Step("cursor_anim");
    // The id is still -1 when the start ended before the cursor animation was made, so
    // ReleaseAnimation has to accept that value.
    services.ReleaseAnimation(g_nCursorAnimId);
    Step("scene");
    services.ReleaseScene();
    Step("movies");
    services.DestroyMovies();
    Step("particle_resources");
    services.DeleteParticleResources();
    Step("animation_resources");
    services.DeleteAnimationResources();
    Step("render_targets");
    shell::ReleaseRenderTargets();
    Step("sound_manager");
    shell::ShutdownSoundManager();
    Step("achievement_listeners");
    services.RemoveAchievementListeners();
    Step("achievement_resources");
    services.DeleteAchievementResources();
    Step("hardware_cursors");
    shell::FreeHardwareCursors();
    Step("vfs");
    shell::DeleteVfs();
    if (g_bAppStarted) {
        Step("engine_gui_resources");
        services.DeleteCursorHelperGui();
        shell::DeleteResourcesOfACompleteStart();
    }
    Step("font_list");
    shell::DeleteFontList();
    Step("hint_storage");
    shell::DeleteHintStorage();
    Step("engine");
    if (g_Engine) {
        g_Engine->System_Shutdown();
        // The engine object outlives the stop while other holders keep it (the render targets, the
        // cursor manager): it must not call into the stopped program from then on.
        for (EngineFuncState callback : {StateFrameFunc, StateRenderFunc, StateFocusLostFunc, StateFocusGainFunc,
                                         StateGfxRestoreFunc, StateGfxLostFunc})
            g_Engine->System_SetStateFunc(callback, nullptr);
        g_Engine->Release();
        // Cleared because the layout and mouse functions test this pointer: after this,
        // GetGameMousePos returns at once and CurrentLayoutInput assumes a window.
        g_Engine = nullptr;
    }
    Step("app_lock");
    shell::DeleteAppLock();
    Step("full_screen_sprite");
    shell::DeleteFullScreenSprite();
    Step("delete_profile");
    // Runs after the engine has shut down. An empty path from the services is replaced by the
    // default one, so DeletePlayerData is not handed the empty path.
    if (shell::DeleteProfileParam()) {
        std::string path = services.GamePath();
        if (path.empty()) path = shell::DefaultGamePath();
        shell::DeletePlayerData(path);
    }
    Step("stage_material");
    shell::ReleaseStageAndMaterial();
}

void KeepWindowClearOfTaskbar() {
    auto* window = static_cast<SDL_Window*>(g_Engine->System_GetStateHwnd(StateWindow));
    if (!window) return;
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect whole{}, usable{};
    // SDL gives a negative index or a non-zero result on failure; the window then stays where it
    // is.
    if (display < 0 || SDL_GetDisplayBounds(display, &whole) != 0 || SDL_GetDisplayUsableBounds(display, &usable) != 0)
        return;
    // The first edge the usable area leaves out is taken as the taskbar, in screen coordinates.
    WindowBox bar;
    // On a 1920 by 1080 display at 0,0 whose usable area starts at y 40, the bar is {0, 0, 1920,
    // 40}. If the area starts at 0 but is 1040 high, the third case gives {0, 1040, 1920, 40}.
    if (usable.y > whole.y)
        bar = {0, 0, whole.w, usable.y - whole.y};
    else if (usable.x > whole.x)
        bar = {0, 0, usable.x - whole.x, whole.h};
    else if (usable.y + usable.h < whole.y + whole.h)
        bar = {0, usable.y + usable.h - whole.y, whole.w, whole.y + whole.h - usable.y - usable.h};
    else if (usable.x + usable.w < whole.x + whole.w)
        bar = {usable.x + usable.w - whole.x, 0, whole.x + whole.w - usable.x - usable.w, whole.h};
    WindowBox box;
    SDL_GetWindowPosition(window, &box.x, &box.y);
    SDL_GetWindowSize(window, &box.width, &box.height);
    // The bar is measured from the display's corner, so the window must be too. On a second
    // display starting at x 1920, a window at 2000 becomes 80 here, and the corner is added back
    // when the window is moved.
    box.x -= whole.x;
    box.y -= whole.y;
    const WindowBox moved = MoveClearOfTaskbar(box, bar, whole.w, whole.h);
    if (moved.x != box.x || moved.y != box.y) SDL_SetWindowPosition(window, moved.x + whole.x, moved.y + whole.y);
}

void ApplyDisplayMode() {
    AppServices& services = GetAppServices();
    int& width = shell::WindowWidthParam();
    int& height = shell::WindowHeightParam();
    int screen_w = 0, screen_h = 0;
    shell::ScreenSize(&screen_w, &screen_h);
    const bool has_profile = services.HasProfile();
    const bool full = has_profile && services.ProfileFullScreen();
    // "Full" equal to "windowed" means that the engine is in the opposite mode to the profile's:
    // both true is a window about to go full screen. Only such a change resets the size to the
    // design, and only a window is fitted again.
    if (has_profile && full == g_Engine->System_GetStateBool(StateWindowed)) {
        width = static_cast<int>(g_fDesignWidth);
        height = static_cast<int>(g_fDesignHeight);
        if (!full) FitWindowToScreen(&width, &height, g_fDesignWidth, g_fDesignHeight, screen_w, screen_h);
    }
    // The fitted window of a windowed profile; full screen and the start with no profile take the
    // screen's size.
    int use_w = screen_w, use_h = screen_h;
    if (has_profile && !full) {
        use_w = width;
        use_h = height;
    }
    // Both sizes and the layout record are stored before System_ApplyDisplaySize, the last call,
    // which is to act on the new values.
    g_Engine->System_SetStateInt(StateScreenWidth, use_w);
    g_Engine->System_SetStateInt(StateScreenHeight, use_h);
    g_ScreenLayout.coverWidth = use_w;
    g_ScreenLayout.coverHeight = use_h;
    g_ScreenLayout.coverWidthF = static_cast<float>(use_w);
    GetScreenTransform().Init(use_w, use_h);
    g_Engine->System_ApplyDisplaySize();
}

void ComputeScreenLayout() {
    const LayoutInput input = CurrentLayoutInput();
    // One input serves both the layout and the wide-screen clip flag below, so the two cannot
    // disagree about the mode.
    ComputeLayout(g_ScreenLayout, input);
    // What the controls' clip rectangles are mapped with.
    ClipSettings& clip = GetClipSettings();
    clip.hasProfile = GetAppServices().HasProfile();
    clip.wideScreen = input.wideScreen;
    clip.designWidth = g_fDesignWidth;
    clip.designHeight = g_fDesignHeight;
    clip.currentTargetSize = shell::CurrentTargetSize;
    // Full-screen layers (the black blender, world objects) cover the record's width and height.
    GetScreenTransform().Init(g_ScreenLayout.coverWidth, g_ScreenLayout.coverHeight);
    // Comes after ComputeLayout, whose offsets and scales it hands to the engine. A later change
    // of the layout reaches the drawing only through another call like this one.
    if (g_Engine)
        g_Engine->Gfx_SetTransform(0, 0, g_ScreenLayout.offsetX, g_ScreenLayout.offsetY, 0, g_ScreenLayout.scaleX,
                                   g_ScreenLayout.scaleY);
}

void GetGameMousePos(float* x, float* y) {
    // With a null pointer or no engine the caller's values stay untouched, so callers should give
    // them a starting value.
    if (!x || !y || !g_Engine) return;
    g_Engine->Input_GetMousePos(x, y);
    WindowToGamePos(x, y);
}

// Converts in place. The input is gathered anew on each call, so a changed window size or mode
// counts from the next conversion on.
void WindowToGamePos(float* x, float* y) { WindowToDesign(g_ScreenLayout, CurrentLayoutInput(), x, y); }

void SetGameMousePos(float* x, float* y, bool store_only) {
    if (!x || !y || !g_Engine) return;
    LayoutInput in = CurrentLayoutInput();
    // Without a profile the position is mapped as for a window, whatever state the engine reports.
    if (!GetAppServices().HasProfile()) in.windowed = true;
    // Overwrites the caller's design position with the window position; a caller that still needs
    // the former must keep a copy.
    DesignToWindow(g_ScreenLayout, in, x, y);
    g_Engine->Input_SetMousePos(*x, *y, store_only);
}

int HardwareCursorForKind(int kind, float angle) {
    switch (kind) {
    case -1: return -1;
    case 5:
        // The angle is in radians, with limits about an eighth of a turn apart. The first range
        // gives 5, then the numbers fall from 12 to 6: an angle of 2.0 fails the first two tests
        // and gives 11. Negative angles give 5, and 6.28 or more gives 14.
        if (angle <= 0.785f) return 5;
        if (angle < 1.57f) return 12;
        if (angle < 2.355f) return 11;
        if (angle < 3.14f) return 10;
        if (angle < 3.9255f) return 9;
        if (angle < 4.71f) return 8;
        if (angle < 5.585f) return 7;
        if (angle < 6.28f) return 6;
        return 14;
    case 6: return 1;
    case 7: return 3;
    case 8: return 4;
    case 9: return 3;
    case 10: return 2;
    default:
        // Kinds 11 to 20 map to 13 to 22, so 11 gives 13 and 20 gives 22. Kind 12 therefore shares
        // number 14 with the last angle case above.
        if (kind >= 11 && kind <= 20) return kind + 2;
        return 0;  // 0 to 4 and anything out of range: the arrow
    }
}
