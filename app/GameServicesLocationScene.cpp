// The location scene's host in the program: the main resource set, the shell's loading flags,
// the frame edges the loading thread draws, the loading screen's clock, the display's rate and the
// screen's scale for the zoom; and the stop routine's end of a loading thread still left.
#include <SDL.h>

#include <cstdint>

#include "app/AppGlobals.h"
#include "app/AppServices.h"
#include "app/Application.h"
#include "app/GameServices.h"
#include "app/ScreenLayout.h"
#include "app/ShellSteps.h"
#include "engine/system/Engine.h"
#include "game/TutorialManager.h"
#include "game/editor/LocationEditOverlay.h"
#include "scenes/HidingObjectsScene.h"
#include "scenes/LocationSceneHost.h"

namespace {

class ShellLocationSceneHost final : public LocationSceneHost {
public:
    ResourceManager* GlobalResources() override { return g_pResourceManager; }
    void SetLocationLoaded(bool loaded) override { g_bLoadFinished = loaded; }
    // The loading screen's clock and its waits.
    uint32_t Milliseconds() override { return SDL_GetTicks(); }
    void Sleep(uint32_t milliseconds) override { SDL_Delay(milliseconds); }
    // Read by the main thread's next frame only, after the loading thread was joined.
    void SkipNextEscape() override { g_bSkipEscapeOnce = true; }

    void DrawLoadingFrameEdges() override {
        shell::RenderLetterBoxBars();
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);  // client pixels of the window with the pointer
        // The cursor sprite is drawn through the screen layout's transform: the pointer's pixels
        // in design units, as the frames map the mouse, put it under the pointer at any scale.
        float fx = static_cast<float>(x), fy = static_cast<float>(y);
        WindowToGamePos(&fx, &fy);
        shell::RenderEngineGuiCursorAt(fx, fy);
    }

    // The refresh rate of the display the window is on; 0 when the system does not say.
    int DisplayRate() override {
        auto* window = g_Engine ? static_cast<SDL_Window*>(g_Engine->System_GetStateHwnd(StateWindow)) : nullptr;
        SDL_DisplayMode mode{};
        if (!window || SDL_GetWindowDisplayMode(window, &mode) != 0) return 0;
        return mode.refresh_rate;
    }

    LocationZoomFrame ZoomFrame() override {
        LocationZoomFrame frame;
        frame.windowed = !g_Engine || g_Engine->System_GetStateBool(StateWindowed);
        frame.r = g_ScreenLayout.scaleX;
        frame.kx = g_ScreenLayout.scaleX;
        frame.ky = g_ScreenLayout.scaleY;
        frame.ox = g_ScreenLayout.offsetX;
        frame.oy = g_ScreenLayout.offsetY;
        return frame;
    }

    // The tutorial: the splash buttons are wired when the scene is made, its hints let go with it.
    void WireTutorialButtons() override { GetTutorialManager().WireSplashButtons(); }
    void ReleaseTutorial() override { GetTutorialManager().Release(); }

    // The editing overlay: a fresh one with each location scene.
    void InitEditorOverlay() override {
        overlay_ = LocationEditOverlay();
        overlay_.Attach();
    }
    void UpdateEditorOverlay(float) override { overlay_.Update(); }
    void ReleaseEditorOverlay() override { overlay_.Release(); }

private:
    LocationEditOverlay overlay_;
};

}  // namespace

void GameServices::InstallLocationSceneHost() {
    static ShellLocationSceneHost host;
    SetLocationSceneHost(&host);
}

void GameServices::DeleteLoadingScreen() { CHidingObjectsScene::DeleteLoadingThread(); }
