// What the location scene needs of the program around it: the main resource set, the shell's
// loading flags, the frame edges the loading thread draws (letter-box bars and the software
// cursor at the system pointer), the millisecond clock, the screen's scale for the zoom, and the
// subsystems above the play tier (tutorial, scene-editor overlay, extra interface file). One
// installed object; every hook has a neutral answer until the shell installs its own.
#pragma once
#include <cstdint>
#include <string>

class ResourceManager;

// How design coordinates reach the window: windowed, one scale r; full screen, the scales (kx, ky)
// and the letter-box offset (ox, oy).
struct LocationZoomFrame {
    bool windowed = true;
    float r = 1;
    float kx = 1, ky = 1, ox = 0, oy = 0;
};

class LocationSceneHost {
public:
    virtual ~LocationSceneHost() = default;

    // The global resource manager ("Data/main.res").
    virtual ResourceManager* GlobalResources() { return nullptr; }
    // The shell's flag that the location has loaded (the frame callback then starts it running).
    virtual void SetLocationLoaded(bool loaded) {}
    // The next frame ignores the Escape key (set by every pass of the loading thread).
    virtual void SkipNextEscape() {}
    // Loading thread, after the loading screen: the two letter-box bars and, when the engine's
    // interface object exists, the software cursor at the system pointer.
    virtual void DrawLoadingFrameEdges() {}
    // The millisecond clock of the loading screen and its 10 ms waits.
    virtual uint32_t Milliseconds();
    virtual void Sleep(uint32_t milliseconds);
    // Frames per second the display shows: the loading screen draws no more often.
    virtual int DisplayRate() { return 60; }
    virtual LocationZoomFrame ZoomFrame() { return {}; }
    // The tutorial manager's "hint_splash" buttons and its release.
    virtual void WireTutorialButtons() {}
    virtual void ReleaseTutorial() {}
    // The in-game scene-editor overlay.
    virtual void InitEditorOverlay() {}
    virtual void UpdateEditorOverlay(float dt) {}
    virtual void ReleaseEditorOverlay() {}
    // The additional interface file the interface keeps the name of ("" none), read after a load.
    virtual void LoadAdditionalInterface() {}
};

LocationSceneHost& GetLocationSceneHost();
void SetLocationSceneHost(LocationSceneHost* host);  // null restores the neutral host
