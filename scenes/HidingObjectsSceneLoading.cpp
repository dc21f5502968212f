// The location scene's loading screen: the loading thread that draws it while the main thread
// loads, its update and drawing, and the hand-over of the drawing context; see HidingObjectsScene.h.
#include <algorithm>
#include <cmath>

#include "core/CoreEngine.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/GameParamsGlobal.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "engine/system/Threading.h"
#include "flow/SceneScroll.h"
#include "scenes/HidingObjectsScene.h"
#include "scenes/LocationSceneHost.h"
#include "world/LoadingProgress.h"

namespace {

constexpr uint32_t kHidingMinTimeStepMs = 10;
constexpr int kHidingFallbackRate = 60;  // frames per second when the display does not say

// The loading-thread object (null when no loading thread exists) and the scene it draws.
struct HidingLoadingThread {
    Thread* thread = nullptr;
    CHidingObjectsScene* scene = nullptr;
};
HidingLoadingThread& TheHidingLoadingThread() {
    static HidingLoadingThread loading;
    return loading;
}

// Paces the loading thread: no more frames than the display shows. `due` is when the next frame
// may start, in ms from `start`; a frame that came late does not make the next ones hurry.
struct LoadingFramePace {
    uint32_t start = 0;
    double due = 0;
    double interval = 0;

    void AwaitFrame(LocationSceneHost& host) {
        const double now = static_cast<double>(static_cast<uint32_t>(host.Milliseconds() - start));
        if (due > now)
            host.Sleep(static_cast<uint32_t>(std::ceil(due - now)));
        else if (now - due > interval)
            due = now;
        due += interval;
    }
};

}  // namespace

void CHidingObjectsScene::StartLoadingThread() {
    LocationSceneHost& host = GetLocationSceneHost();
    elapsedLoading_.store(0);
    loadStartMs_ = host.Milliseconds();
    const int rate = host.DisplayRate();
    displayRate_ = rate > 0 ? rate : kHidingFallbackRate;
    HidingLoadingThread& loading = TheHidingLoadingThread();
    loading.thread = MakeLoadingThread();
    loading.scene = this;
    loopRunning_.store(true);
    finishing_.store(false);
    // The loading screen is drawn unscrolled. The offset is zeroed here, once, on the main thread
    // before the loading thread exists: zeroing it in every loading frame would race with the
    // location's load, which sets the scroll of the game it starts on this thread meanwhile.
    GetSceneScroll().offset = engVector{0, 0};
    // The loading thread draws from now on: the main thread lets the context go first.
    Engine* engine = GetCoreEngine();
    if (engine) engine->Gfx_ReleaseContext();
    threadStarted_ = loading.thread && loading.thread->Start(&CHidingObjectsScene::LoadingThreadRoutine, this, 0);
    if (!threadStarted_) {
        LogGame("The loading screen's thread could not start; the location loads without it");
        if (engine) engine->Gfx_AcquireContext();
    }
}

Thread* CHidingObjectsScene::MakeLoadingThread() { return CreateThreadObject(); }

void CHidingObjectsScene::WaitForMinimumTime() {
    LocationSceneHost& host = GetLocationSceneHost();
    const float minimum = GameParams().min_animation_time;
    while (minimum > elapsedLoading_.load()) {
        host.Sleep(kHidingMinTimeStepMs);
        // Without the thread nobody advances the elapsed time: the main thread measures it.
        if (!threadStarted_) elapsedLoading_.store(static_cast<float>(host.Milliseconds() - loadStartMs_) / 1000.0f);
    }
}

void CHidingObjectsScene::StopLoadingThread() {
    HidingLoadingThread& loading = TheHidingLoadingThread();
    if (loading.scene != this) return;
    if (loading.thread) {
        if (threadStarted_) {
            loading.thread->Join();
            // The main thread draws again.
            if (Engine* engine = GetCoreEngine()) engine->Gfx_AcquireContext();
        }
        delete loading.thread;
    }
    loading.thread = nullptr;
    loading.scene = nullptr;
    threadStarted_ = false;
    loopRunning_.store(false);
}

void CHidingObjectsScene::DeleteLoadingThread() {
    HidingLoadingThread& loading = TheHidingLoadingThread();
    if (!loading.scene) return;
    loading.scene->loopRunning_.store(false);
    loading.scene->StopLoadingThread();
}

uint32_t CHidingObjectsScene::LoadingThreadRoutine(void* scene) {
    static_cast<CHidingObjectsScene*>(scene)->RunLoadingLoop();
    return 0;
}

void CHidingObjectsScene::RunLoadingLoop() {
    LocationSceneHost& host = GetLocationSceneHost();
    Engine* engine = GetCoreEngine();
    const bool drawing = engine && engine->Gfx_AcquireContext();
    if (engine && !drawing) LogGame("The loading screen could not take the drawing context");
    uint32_t previous = host.Milliseconds();
    LoadingFramePace pace{previous, 0, 1000.0 / displayRate_};
    while (loopRunning_.load()) {
        pace.AwaitFrame(host);
        if (!loopRunning_.load()) break;
        host.SkipNextEscape();
        const uint32_t now = host.Milliseconds();
        const float dt = static_cast<float>(now - previous) / 1000.0f;
        previous = now;
        {
            LoadingMediaGuard media;  // the loader makes objects between our frames, not during them
            UpdateBeforeStart(dt);
            if (!drawing) continue;
            if (!engine->Gfx_BeginScene()) continue;
            engine->Gfx_Clear(0xFF000000);
            RenderBeforeStart();
            host.DrawLoadingFrameEdges();
        }
        engine->Gfx_EndScene();
    }
    if (drawing) engine->Gfx_ReleaseContext();
}

float CHidingObjectsScene::UpdateBeforeStart(float dt) {
    elapsedLoading_.store(elapsedLoading_.load() + dt);
    CBlackBlender& loading = *this;
    if (loading.state != Idle) {
        const float clear = 0;
        // The engine's last frame time, not dt: the fade moves as the last frame did.
        if (!ApproachValue(loading.alpha, clear, loading.speed)) loading.state = Idle;
    }
    if (loadingAnim_ != -1) {
        IAnimationService* animations = GetMediaServices().animations;
        if (animations && animations->UpdateAnimation(loadingAnim_, dt)) {
            loadingAnimPlaying_ = false;
            animations->RestartAnimation(loadingAnim_);
            animations->PlayAnimation(loadingAnim_, true);
            loadingAnimPlaying_ = true;
        }
    }
    if (movieBack_) movieBack_->Update(dt);
    if (finishing_.load()) {
        if (movieFinished_) {
            movieFinished_->Update(dt);
            if (movieFinished_->IsFinished()) loopRunning_.store(false);
        }
    } else if (movieLoading_) {
        movieLoading_->Update(dt);
    }
    return 0;
}

void CHidingObjectsScene::RenderBeforeStart() {
    const TGameParams& params = GameParams();
    if (!loopRunning_.load() && !(ShowLoadingScreenAfterLoad() && !params.start_via_bb)) return;
    const float percent = std::clamp(GetLoadingProgress(), 0.0f, 100.0f);
    float filledWidth = 0;
    if (params.loading_sequence.empty()) {
        for (int id : {kLoadBack, kLoadCanvas, kLoadLine, kLoadOver, kLoadCursor, kLoadAnimation, kLoadMovie})
            DrawLoadingElement(id, percent, &filledWidth);
    } else {
        for (int id : params.loading_sequence) DrawLoadingElement(id, percent, &filledWidth);
    }
    CBlackBlender::Render();
}

void CHidingObjectsScene::DrawLoadingElement(int id, float percent, float* filledWidth) {
    const TGameParams& params = GameParams();
    const engVector& canvas = params.loading_position;
    switch (id) {
    case kLoadBack:
        if (spriteBack_) spriteBack_->Render(0, 0);
        return;
    case kLoadCanvas:
        if (spriteCanvas_) spriteCanvas_->Render(canvas.x, canvas.y);
        return;
    case kLoadLine: DrawProgressLine(percent, filledWidth); return;
    case kLoadOver:
        if (spriteOver_) spriteOver_->Render(canvas.x, canvas.y);
        return;
    case kLoadCursor: DrawLoadingCursor(percent, *filledWidth); return;
    case kLoadAnimation:
        if (loadingAnimPlaying_)
            if (IAnimationService* animations = GetMediaServices().animations)
                animations->RenderAnimation(loadingAnim_, params.loading_anim_pos.x, params.loading_anim_pos.y, 0, 1, 255);
        return;
    case kLoadMovie: DrawLoadingMovie(); return;
    case kLoadBackMovie:
        if (movieBack_) movieBack_->Render();
        return;
    default: return;
    }
}

void CHidingObjectsScene::DrawProgressLine(float percent, float* filledWidth) {
    if (!spriteLine_) return;
    const TGameParams& params = GameParams();
    const engVector line = params.loading_position + params.delta_status;
    const float tx = spriteLine_->texX, ty = spriteLine_->texY;
    const float w = spriteLine_->width, h = spriteLine_->height;
    *filledWidth = w * percent / 100.0f;
    spriteLine_->SetTextureRect(tx, ty, *filledWidth, h, true);
    spriteLine_->Render(line.x, line.y);
    spriteLine_->SetTextureRect(tx, ty, w, h, true);
}

void CHidingObjectsScene::DrawLoadingCursor(float percent, float filledWidth) {
    if (!spriteCursor_ || !spriteLine_) return;
    const TGameParams& params = GameParams();
    const engVector line = params.loading_position + params.delta_status;
    if (!params.loading_cursor_in_center) spriteCursor_->SetHotSpot(spriteCursor_->width * percent / 100.0f, spriteCursor_->hotY);
    spriteCursor_->Render(line.x + filledWidth - spriteLine_->hotX, line.y);
}

void CHidingObjectsScene::DrawLoadingMovie() {
    IMoviePlayer* movie = finishing_.load() ? movieFinished_ : movieLoading_;
    if (movie) movie->Render();
}
