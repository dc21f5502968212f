// The scene of a playable location (scene kind 3). While the main thread loads the location inside
// Create, a loading thread draws the loading screen at the display's rate (background, canvas, a
// progress line with a sliding cursor, an animation and up to three movies); the OpenGL context is
// handed to that thread and taken back before Create returns. The location's first game is made
// while the loading screen still shows, its objects moving the progress line. Once loaded, every frame goes to the control
// centre, the location is drawn in the scene's layers, and the scene can zoom in and out.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "core/BlackBlender.h"
#include "engine/util/engVector.h"
#include "data/LocationRecords.h"
#include "flow/GameControlCenter.h"
#include "scenes/InitializatorScenes.h"

class IMoviePlayer;
class Sprite;
class Thread;

class CHidingObjectsScene : public CBaseGameInitializatorScene, public CBlackBlender {
public:
    enum ZoomMode { kZoomNone = 0, kZoomingIn = 1, kZoomedIn = 2, kZoomingOut = 3 };
    // The loading screen's element ids of "loading_sequence".
    enum LoadingElement {
        kLoadBack = 1, kLoadCanvas = 2, kLoadLine = 3, kLoadOver = 4, kLoadCursor = 5, kLoadAnimation = 6,
        kLoadMovie = 7, kLoadBackMovie = 8
    };

    CHidingObjectsScene();
    ~CHidingObjectsScene() override;

    bool Create(const char* script) override;
    void Update(float dt) override;
    void RenderBackgroundLayer() override;
    void RenderSceneLayer() override;
    void RenderFadeLayer() override;
    void RenderOverlayLayer() override;
    void RenderFrontLayer() override;
    void RenderGameLayer() override;
    void Release() override;
    float UpdateBeforeStart(float dt) override;
    void RenderBeforeStart() override;
    bool HasParallelGames() override;
    bool IsHintReady() override;
    CGameControlCenter* GameControlCenter() override { return &controlCentre_; }

    // Zoom, driven by the control centre.
    void SetZoomMode(int mode);
    void SetZoomCentre(const engVector& centre) { zoomCentre_ = centre; }
    bool IsNotZooming() const { return zoomMode_ != kZoomingIn && zoomMode_ != kZoomedIn; }
    int ZoomMode() const { return zoomMode_; }
    // The engine transform of the zoom around the drawing of the location (also used by movie
    // players and world objects that draw inside the zoom); both do nothing at rest.
    void ApplyZoomTransform();
    void ResetZoomTransform();
    // The zoom step of every Update: zooming in or out moves the scale on at "scene_speed_scale".
    void StepZoom();
    int ZoomModeValue() const { return zoomMode_; }
    bool ZoomedRender() const { return zoomedRender_; }
    // The current scene when it is a location drawing its zoomed picture, else null: what must not
    // be zoomed there (a top video, a movie's skip buttons) resets the zoom transform around itself.
    static CHidingObjectsScene* DrawingZoomed();

    // Set by the main menu before it asks for this scene: start the loading screen without its fade
    // from black (cleared when read); draw the loading screen once more after the thread stopped.
    static bool& SkipLoadingFadeIn();
    static bool& ShowLoadingScreenAfterLoad();
    // The location scene exists and has loaded (read by the control centre).
    static bool& LocationSceneReady();
    // The stop routine: a loading thread still left is stopped, joined and deleted.
    static void DeleteLoadingThread();

protected:
    // The part of Create that has the control centre pick and load the location; true on success.
    virtual bool LoadLocation();
    // After a successful load, under the loading screen: a location that does not start through its
    // global map starts its first game (tests give a game start of their own).
    virtual void StartLocationGame();
    // The loading-thread object (the thread factory's); tests give one that cannot start.
    virtual Thread* MakeLoadingThread();

private:
    static uint32_t LoadingThreadRoutine(void* scene);
    void RunLoadingLoop();
    void StartLoadingScreenFade();
    void SetUpLoadingBackground();
    void LookUpLoadingSprites();
    void CreateLoadingMedia();
    void StartLoadingThread();
    void StartUnderLoadingScreen();
    void WaitForMinimumTime();
    void StopLoadingThread();
    void DrawLoadingElement(int id, float percent, float* filledWidth);
    void DrawProgressLine(float percent, float* filledWidth);
    void DrawLoadingCursor(float percent, float filledWidth);
    void DrawLoadingMovie();
    void InstallLocationLoadHooks();
    void RemoveLocationLoadHooks();

    // The loading screen: shared by the main thread and the loading thread.
    std::atomic<bool> loopRunning_{false};
    std::atomic<bool> finishing_{false};
    std::atomic<float> elapsedLoading_{0};
    // Loading-thread side.
    int loadingAnim_ = -1;
    bool loadingAnimPlaying_ = false;
    IMoviePlayer* movieBack_ = nullptr;
    IMoviePlayer* movieLoading_ = nullptr;
    IMoviePlayer* movieFinished_ = nullptr;
    // Zoom.
    int zoomMode_ = kZoomNone;
    bool zoomedRender_ = false;
    float zoomScale_ = 1.0f;
    engVector zoomCentre_{0, 0};
    CGameControlCenter controlCentre_;
    TLocation location_;  // the location record being played (g_pLoadedLocation while this scene lives)
    // Loading sprites of the global resource manager (null when not declared).
    Sprite* spriteBack_ = nullptr;
    Sprite* spriteCanvas_ = nullptr;
    Sprite* spriteOver_ = nullptr;
    Sprite* spriteLine_ = nullptr;
    Sprite* spriteCursor_ = nullptr;
    std::string script_;
    bool ownsLoadingBackground_ = false;
    bool threadStarted_ = false;
    uint32_t loadStartMs_ = 0;  // the main thread's clock when the loading thread was asked for
    int displayRate_ = 60;      // frames per second of the loading screen, from the host
};
