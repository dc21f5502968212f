// The engine callbacks: frame, render, focus lost and gained, device lost and restored.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/media/Bezier.h"
#include "app/AppGlobals.h"
#include "app/DeveloperMode.h"
#include "app/AppServices.h"
#include "app/Application.h"
#include "app/DeveloperDisplays.h"
#include "app/ScreenQuads.h"
#include "app/ShellSteps.h"
#include "engine/system/Engine.h"

using shell::Step;

namespace {

constexpr int kKeyEnter = 13;
constexpr int kKeyAlt = 18;
constexpr int kKeyEscape = 27;

void PassKeyboardToGui(AppServices& services) {
    const int chr = g_Engine->Input_GetChar();
    const int key = g_Engine->Input_GetKey();
    if (!g_bGameRunning) return;
    if (chr) services.GuiOnChar(chr);
    if (key) services.GuiOnKeyDown(key);
}

void ToggleFullScreen(AppServices& services) {
    if (!services.HasProfile() || !g_Engine->Input_KeyDown(kKeyEnter) || !g_Engine->Input_GetKeyState(kKeyAlt))
        return;
    services.SetProfileFullScreen(!services.ProfileFullScreen());
    services.ShowFullScreenInSettings(services.ProfileFullScreen());
    services.SaveProfile();
}

// A layout without an Escape rule ends the program at once with status 0: neither the stop
// routine nor the destructors of static objects run. Those would tear down the sound and the
// engine while the mixer's and the loaders' threads still use them (a hang or a fault at exit);
// only what was written is flushed first.
[[noreturn]] void EndAtOnce() {
    std::fflush(nullptr);
    std::_Exit(0);
}

bool EscapeWentDown() {
    const bool enabled = g_Engine->Input_IsEnabled();
    g_Engine->Input_SetEnabled(true);
    const bool down = g_Engine->Input_KeyDown(kKeyEscape);
    g_Engine->Input_SetEnabled(enabled);
    return down;
}

}  // namespace

bool FrameFunc() {
    AppServices& services = GetAppServices();
    Step("frame_claims");
    g_bButtonPressTaken = false;
    g_bShowCursor = true;
    g_bMovieClickTaken = false;
    g_bObjectHoverFree = true;
    Step("cheat_keys");
    HandleCheatKeys(g_Engine);
    Step("debug_keys");
    HandleDebugKeys(g_Engine);
    shell::ApplyDeveloperDisplaySwitches();
    const float dt = g_Engine->Timer_GetDelta(0);
    const float dt1 = g_Engine->Timer_GetDelta(1);
    Step("hardware_cursor");
    shell::UpdateHardwareCursor(dt1);
    Step("movies");
    services.UpdateMovies(dt);
    Step("event_manager");
    shell::UpdateEventManager(dt);
    Step("extras");
    services.UpdateExtras(dt);
    Step("achievement_popups");
    services.UpdateAchievementPopups(dt);
    Step("alt_enter");
    ToggleFullScreen(services);
    Step("focus_dialog");
    services.FocusTopmostDialog();
    if (g_bLoadFinished) g_bGameRunning = true;
    Step("cursor_claims");
    g_bButtonHovered = false;
    g_nFrameCursorKind = 0;
    services.SetGameCursor(0);
    Step("root_stage");
    shell::UpdateRootStage(dt);
    Step("debug_info");
    shell::AgeDebugInfo(dt);
    if (g_bCheatMode) {
        Step("bezier_editor");
        GetBezierManager().Update();
    }
    Step("achievement_clock");
    services.UpdateAchievementClock(dt);
    Step("engine_gui");
    shell::UpdateEngineGui(dt);
    if (!g_bGameRunning) {
        Step("update_before_start");
        services.UpdateBeforeStart(dt);
        return false;
    }
    Step("keyboard");
    PassKeyboardToGui(services);
    if (g_bCheatMode) {
        Step("developer_tools");
        RunDeveloperControls(g_Engine);  // a control picked first keeps the world object unselected
        RunDeveloperTools(g_Engine);
    }
    Step("swept_particles");
    services.UpdateSweptParticles(dt);
    Step("scene_scroll");
    services.UpdateSceneScroll(dt);
    Step("animations");
    services.UpdateAnimations(dt);
    Step("scene_background");
    services.UpdateSceneBackground();
    g_ClickedButtonNames.clear();
    Step("gui");
    const bool input_enabled = g_Engine->Input_IsEnabled();
    if (services.PlayState() != 1) g_Engine->Input_SetEnabled(true);
    services.UpdateGui(dt);
    g_Engine->Input_SetEnabled(input_enabled);
    Step("particles");
    services.UpdateParticles(dt);
    Step("tutorial");
    services.UpdateTutorial(dt);
    Step("scenes");
    services.UpdateScenes(dt);
    Step("sound_manager");
    shell::UpdateSoundManager(dt);
    Step("scene_effects");
    services.UpdateSceneEffects(dt);
    Step("escape");
    if (EscapeWentDown()) {
        if (g_bSkipEscapeOnce)
            g_bSkipEscapeOnce = false;
        else if (!services.HandleEscape())
            EndAtOnce();
    } else if (g_bSkipEscapeOnce) {
        g_bSkipEscapeOnce = false;
    }
    Step("cursor_media");
    for (int id : g_CursorAnimIds) services.UpdateAnimation(id, dt1);
    for (int id : g_CursorEmitters) services.UpdateEmitter(id, dt1);
    Step("debug_key_m");
    g_bDebugKeyM = false;
    return false;
}

namespace {

// Step 1: the back buffer as it was presented last, saved before anything is drawn. The folder is
// in the player's data folder: nothing is written into the game folder.
void SavePlayerScreenshot() {
    const std::string folder = shell::DefaultGamePath() + "/ScreenShots";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count() % 1000000000;
    const std::string file = folder + "//" + std::to_string(ms) + ".jpg";
    g_Engine->System_Snapshot(file.c_str());
    g_bScreenshotRequested = false;
}

// Step 3: the capture pass draws the frame once more into "screen_save_rt"; the frame render stores
// the picture and clears the request in it. A pass that draws no frame render (a location loading)
// leaves the request for the next frame.
void RunCapturePass(AppServices& services) {
    if (!g_bScreenCaptureRequested || services.ProfileReplayMode() || g_pCaptureTarget) return;
    g_pCaptureTarget = shell::MakeCaptureTarget(g_Engine->System_GetStateInt(StateScreenWidth),
                                                g_Engine->System_GetStateInt(StateScreenHeight));
    if (!g_pCaptureTarget) {
        g_bScreenCaptureRequested = false;
        return;
    }
    if (g_Engine->Gfx_BeginScene(shell::CaptureTargetHandle(g_pCaptureTarget))) {
        ComputeScreenLayout();
        RenderFunc();
        g_Engine->Gfx_EndScene();
    }
    shell::RemoveTarget(g_pCaptureTarget);
    g_pCaptureTarget = nullptr;
}

// The scene of the capture pass is ended by the pass's caller, on its target.
void EndFrameScene() {
    if (!g_pCaptureTarget) g_Engine->Gfx_EndScene();
}

// Step 18: the mouse pointer drawn into the frame, and the screenshot of it asked for next frame.
void DrawPointerForScreenshot() {
    if (!g_bPointerScreenshot) return;
    float x = 0, y = 0;
    GetGameMousePos(&x, &y);
    if (g_Engine->Input_IsMouseOver() && !shell::DrawCursorTexture(x, y)) {
        RenderArrowPointer(x, y, x + 50, y + 50, 0xFF000000);
        RenderArrowPointer(x + 5, y + 5, x + 45, y + 45, 0xFFFF0000);
    }
    g_bPointerScreenshot = false;
    g_bScreenshotRequested = true;
}

// Step 19 (cheat mode, F11 on, P released): the last parallel game's frame into "fast_snap.tga".
bool TakeParallelGameSnapshot(AppServices& services) {
    if (!g_bCheatMode || !g_bMiniWindowInterface || !services.HasLocationController() ||
        !services.HasParallelGames() || !g_Engine->Input_KeyUp('P'))
        return false;
    shell::SaveParallelGameSnapshot([&services] { services.RenderLastParallelGame(); });
    EndFrameScene();
    return true;
}

}  // namespace

bool RenderFunc() {
    AppServices& services = GetAppServices();
    if (g_bScreenshotRequested) {
        Step("screenshot");
        SavePlayerScreenshot();
    }
    const bool dim = services.DimValue();
    const bool hint = services.HintReady();
    if (g_bScreenCaptureRequested && !g_pCaptureTarget) {
        Step("screen_capture");
        RunCapturePass(services);
    }
    const bool capture_pass = g_pCaptureTarget != nullptr;
    const bool has_profile = services.HasProfile();
    const bool mode_changed =
        has_profile && g_Engine->System_GetStateBool(StateWindowed) != !services.ProfileFullScreen();
    if (!capture_pass) {
        if (has_profile) {
            Step("display_mode");
            ApplyDisplayMode();
            g_Engine->System_SetStateBool(StateWindowed, !services.ProfileFullScreen());
        }
        Step("begin_scene");
        if (!g_Engine->Gfx_BeginScene()) return false;
        ComputeScreenLayout();
    }
    if (mode_changed && !services.ProfileFullScreen()) {
        Step("keep_clear_of_taskbar");
        KeepWindowClearOfTaskbar();
    }
    Step("clear");
    g_Engine->Gfx_Clear(0);
    g_nFrameDimAlpha = 0;
    if (!g_bGameRunning) {
        Step("render_before_start");
        services.RenderBeforeStart();
        shell::RenderLetterBoxBars();
        if (g_bShowCursor) shell::RenderEngineGui();
        EndFrameScene();
        return false;
    }
    Step("root_stage");
    if (!shell::RenderRootStage(dim, hint)) return false;
    if (g_nFrameCursorKind != 0) services.SetGameCursor(g_nFrameCursorKind);
    Step("debug_gui_text");
    services.RenderDebugGuiText();
    Step("developer_displays");
    RenderDeveloperDisplays();
    if (!(services.HasProfile() && services.ProfileWideScreen())) {
        Step("letter_box");
        shell::RenderLetterBoxBars();
    }
    Step("cursor");
    shell::RenderCursor();
    if (g_bShowFps) {
        Step("fps");
        services.RenderFpsControl();
    }
    Step("debug_info");
    shell::DrawDebugInfo();
    if (g_bPointerScreenshot) {
        Step("pointer_screenshot");
        DrawPointerForScreenshot();
    }
    if (TakeParallelGameSnapshot(services)) return false;
    Step("end_scene");
    EndFrameScene();
    if (!g_bWindowFocused) usleep(5000);
    return false;
}

bool FocusLostFunc() {
    g_bWindowFocused = false;
    g_bEffectsRunning = false;
    shell::PauseAllSounds();
    shell::UpdateSoundManager(0);
    g_Engine->Timer_Pause(0);
    GetAppServices().OnFocusLost();
    shell::SendGameEvent(9);
    return true;
}

bool FocusGainFunc() {
    g_bWindowFocused = true;
    g_bEffectsRunning = true;
    if (GetAppServices().FocusGainResumes()) {
        g_Engine->Timer_Resume(0);
        shell::ResumeAllSounds();
    }
    shell::SendGameEvent(10);
    return true;
}

bool GfxLostFunc() {
    GetAppServices().OnDeviceLost();
    return true;
}

bool GfxRestoreFunc() {
    AppServices& services = GetAppServices();
    services.RestoreVideoObjects();
    shell::RecreateRenderTargets();
    services.OnDeviceRestored();
    return true;
}
