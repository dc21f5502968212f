// The engine callbacks: frame, render, focus lost and gained, device lost and restored.
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include <SDL.h>

#include "engine/media/Bezier.h"
#include "engine/shell/AppGlobals.h"
#include "engine/shell/DeveloperMode.h"
#include "engine/shell/AppServices.h"
#include "engine/shell/Application.h"
#include "engine/shell/ShellSteps.h"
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

// Only the profile changes here; RenderFunc sets the window state from it in its display_mode
// step.
void ToggleFullScreen(AppServices& services) {
    if (!services.HasProfile() || !g_Engine->Input_KeyDown(kKeyEnter) || !g_Engine->Input_GetKeyState(kKeyAlt))
        return;
    services.SetProfileFullScreen(!services.ProfileFullScreen());
    services.SaveProfile();
}

// Ends the frame loop through the window's close request, so the stop routine runs in its order.
void RequestOrderlyQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// Input is switched on just for this reading, so Escape is seen even while input is disabled, and
// the earlier setting is put back for the other steps.
bool EscapeWentDown() {
    const bool enabled = g_Engine->Input_IsEnabled();
    g_Engine->Input_SetEnabled(true);
    const bool down = g_Engine->Input_KeyDown(kKeyEscape);
    g_Engine->Input_SetEnabled(enabled);
    return down;
}

}  // namespace

// Runs one frame's updates in a fixed order. The steps up to the engine GUI run from the start;
// those after it need g_bGameRunning. Every path returns false, and quitting goes through the
// event that RequestOrderlyQuit posts.
bool FrameFunc() {
    AppServices& services = GetAppServices();
    Step("frame_claims");
    g_bButtonPressTaken = false;
    g_bShowCursor = true;
    g_bMovieClickTaken = false;
    g_bObjectHoverFree = true;
    Step("cheat_keys");
    Step("debug_keys");
    HandleDebugKeys(g_Engine);
    // Timer 0 is the one FocusLostFunc pauses. Timer 1 is not paused there and drives the hardware
    // cursor and the cursor's animations and emitters.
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
    // Set before the check further down, so the frame that finds loading finished already runs the
    // full update.
    if (g_bLoadFinished) g_bGameRunning = true;
    Step("cursor_claims");
    // Cleared before the stage and GUI updates, so last frame's claims do not linger; RenderFunc
    // passes a kind other than 0 on to SetGameCursor.
    g_bButtonHovered = false;
    g_nFrameCursorKind = 0;
    services.SetGameCursor(0);
    Step("root_stage");
    shell::UpdateRootStage(dt);
    Step("debug_info");
    shell::AgeDebugInfo(dt);
    if (g_bCheatMode) GetBezierManager().Update();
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
    Step("developer_tools");
    RunDeveloperControls(g_Engine);
    Step("swept_particles");
    services.UpdateSweptParticles(dt);
    Step("scene_scroll");
    services.UpdateSceneScroll(dt);
    Step("animation_sequences");
    services.UpdateAnimationSequences(dt);
    Step("animations");
    services.UpdateAnimations(dt);
    Step("scene_background");
    services.UpdateSceneBackground();
    g_ClickedButtonNames.clear();
    Step("gui");
    // The GUI gets input even while it is disabled, except in play state 1. The saved setting is
    // restored afterwards, which also overrides a change made inside UpdateGui.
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
    // g_bSkipEscapeOnce swallows an Escape of this frame and is cleared even when none came, so it
    // does not carry over to the next frame.
    if (EscapeWentDown()) {
        if (g_bSkipEscapeOnce)
            g_bSkipEscapeOnce = false;
        else if (!services.HandleEscape())
            RequestOrderlyQuit();
    } else if (g_bSkipEscapeOnce) {
        g_bSkipEscapeOnce = false;
    }
    Step("cursor_media");
    for (int id : g_CursorAnimIds) services.UpdateAnimation(id, dt1);
    for (int id : g_CursorEmitters) services.UpdateEmitter(id, dt1);
    return false;
}

bool RenderFunc() {
    AppServices& services = GetAppServices();
    Step("screenshot");
    if (g_bScreenshotRequested) {
        // Taking the error code keeps a failed creation from throwing; the snapshot is attempted
        // either way.
        std::error_code ec;
        std::filesystem::create_directories("ScreenShots", ec);
        // The remainder keeps at most nine digits: 5000001234 ms gives 1234.jpg, and the count
        // starts over every 1000000000 ms, about 11.6 days.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch()).count() % 1000000000;
        const std::string file = "ScreenShots//" + std::to_string(ms) + ".jpg";
        g_Engine->System_Snapshot(file.c_str());
        g_bScreenshotRequested = false;
    }
    const bool dim = services.DimValue();
    const bool hint = services.HintReady();
    Step("display_mode");
    // Applied on each render before the scene begins, which is where a switch made by
    // ToggleFullScreen takes effect. Without a profile the mode is left alone.
    if (services.HasProfile()) {
        ApplyDisplayMode();
        g_Engine->System_SetStateBool(StateWindowed, !services.ProfileFullScreen());
    }
    Step("begin_scene");
    if (!g_Engine->Gfx_BeginScene()) return false;
    ComputeScreenLayout();
    g_Engine->Gfx_Clear(0);
    g_nFrameDimAlpha = 0;
    if (!g_bGameRunning) {
        Step("render_before_start");
        services.RenderBeforeStart();
        shell::RenderLetterBoxBars();
        if (g_bShowCursor) shell::RenderEngineGui();
        g_Engine->Gfx_EndScene();
        return false;
    }
    Step("root_stage");
    if (!shell::RenderRootStage(dim, hint)) return false;
    if (g_nFrameCursorKind != 0) services.SetGameCursor(g_nFrameCursorKind);
    if (g_bCheatMode) GetBezierManager().Draw();
    Step("letter_box");
    // Having no profile counts as not wide, so the bars are drawn then as well.
    if (!(services.HasProfile() && services.ProfileWideScreen())) shell::RenderLetterBoxBars();
    Step("cursor");
    shell::RenderCursor();
    Step("debug_info");
    shell::DrawDebugInfo();
    Step("end_scene");
    g_Engine->Gfx_EndScene();
    // Five milliseconds of sleep hold an unfocused window below 200 full frames a second.
    if (!g_bWindowFocused) usleep(5000);
    return false;
}

bool FocusLostFunc() {
    g_bWindowFocused = false;
    shell::PauseAllSounds();
    shell::UpdateSoundManager(0);
    g_Engine->Timer_Pause(0);
    GetAppServices().OnFocusLost();
    shell::SendGameEvent(9);
    return true;
}

bool FocusGainFunc() {
    g_bWindowFocused = true;
    // When the services refuse, timer 0 and the sounds are not resumed here, but the focus flag is
    // set and the event is sent all the same.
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
    // The targets are recreated before the services are told, so OnDeviceRestored runs after that
    // work.
    shell::RecreateRenderTargets();
    GetAppServices().OnDeviceRestored();
    return true;
}
