// What the location scene needs of the program around it: the main resource set, the shell's
// loading flags, the frame edges the loading thread draws (letter-box bars and the software
// cursor at the system pointer), the millisecond clock, the screen's scale for the zoom, and the
// subsystems above the play tier (tutorial, scene-editor overlay). One
// installed object, the program's; NeutralLocationSceneHost answers until it is installed.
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
    virtual ResourceManager* GlobalResources() = 0;
    // The shell's flag that the location has loaded (the frame callback then starts it running).
    virtual void SetLocationLoaded(bool loaded) = 0;
    // The next frame ignores the Escape key (set by every pass of the loading thread).
    virtual void SkipNextEscape() = 0;
    // Loading thread, after the loading screen: the two letter-box bars and, when the engine's
    // interface object exists, the software cursor at the system pointer.
    virtual void DrawLoadingFrameEdges() = 0;
    // The millisecond clock of the loading screen and its 10 ms waits.
    virtual uint32_t Milliseconds() = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;
    // Frames per second the display shows: the loading screen draws no more often.
    virtual int DisplayRate() = 0;
    virtual LocationZoomFrame ZoomFrame() = 0;
    // The tutorial manager's "hint_splash" buttons and its release.
    virtual void WireTutorialButtons() = 0;
    virtual void ReleaseTutorial() = 0;
    // The in-game scene-editor overlay.
    virtual void InitEditorOverlay() = 0;
    virtual void UpdateEditorOverlay(float dt) = 0;
    virtual void ReleaseEditorOverlay() = 0;
};

// The answers before the program's host is installed: no resources, no loading flags or frame
// edges, the steady clock and a real wait, 60 frames a second, the plain zoom frame, no tutorial
// and no editor overlay.
class NeutralLocationSceneHost : public LocationSceneHost {
public:
    ResourceManager* GlobalResources() override { return nullptr; }
    void SetLocationLoaded(bool) override {}
    void SkipNextEscape() override {}
    void DrawLoadingFrameEdges() override {}
    uint32_t Milliseconds() override;
    void Sleep(uint32_t milliseconds) override;
    int DisplayRate() override { return 60; }
    LocationZoomFrame ZoomFrame() override { return {}; }
    void WireTutorialButtons() override {}
    void ReleaseTutorial() override {}
    void InitEditorOverlay() override {}
    void UpdateEditorOverlay(float) override {}
    void ReleaseEditorOverlay() override {}
};

LocationSceneHost& GetLocationSceneHost();
void SetLocationSceneHost(LocationSceneHost* host);  // null restores NeutralLocationSceneHost
