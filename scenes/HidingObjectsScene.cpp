// The location scene: creation around the location load, the frame, the render layers and the
// release; see HidingObjectsScene.h. The loading screen and its thread are in
// HidingObjectsSceneLoading.cpp, the zoom in HidingObjectsSceneZoom.cpp.
#include "scenes/HidingObjectsScene.h"

#include "core/CoreEngine.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "core/Stage.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/files/GameLog.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"
#include "engine/util/DecoderLibraries.h"
#include "flow/FlowGlobals.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/LocationLoading.h"
#include "flow/LocationLookups.h"
#include "flow/PlayHost.h"
#include "flow/SceneScroll.h"
#include "flow/SceneManager.h"
#include "game/BaseGame.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "scenes/LocationSceneHost.h"
#include "scenes/ScreenBackground.h"
#include "world/LoadingProgress.h"

namespace {
constexpr int kHidingLocationLayer = 2;
constexpr int kHidingDialogClosedWith = 9;
constexpr int kHidingEventLocationReady = 21;
constexpr float kHidingFadeSpeed = 300.0f;  // alpha per second
constexpr float kHidingLoadedProgress = 100.0f;
}  // namespace

CHidingObjectsScene::CHidingObjectsScene() = default;

CHidingObjectsScene::~CHidingObjectsScene() {
    // A scene destroyed without Release (a failed switch) still never leaves its thread running.
    StopLoadingThread();
    if (g_pLoadedLocation == &location_) g_pLoadedLocation = nullptr;
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(static_cast<CBlackBlender*>(this)));
}

bool& CHidingObjectsScene::SkipLoadingFadeIn() {
    static bool skip = false;
    return skip;
}

bool& CHidingObjectsScene::ShowLoadingScreenAfterLoad() {
    static bool show = false;
    return show;
}

bool& CHidingObjectsScene::LocationSceneReady() { return g_bLocationLoaded; }

bool CHidingObjectsScene::LoadLocation() {
    g_pLoadedLocation = &location_;
    return controlCentre_.Init();
}

// A location whose global map could not open (no map dialog) starts its game now; with a main game
// already running this does nothing.
void CHidingObjectsScene::StartLocationGame() { controlCentre_.StartWithoutGlobalMap(); }

// The sub-location's load hands this scene the game's background pictures: the first becomes the
// screen background, drawn under the location.
void CHidingObjectsScene::InstallLocationLoadHooks() {
    LocationLoadHooks& hooks = GetLocationLoadHooks();
    hooks.clearLoadingBackground = [this] {
        ScreenBackground().Setup(nullptr, 0, 0, nullptr);
        ScreenBackground().SetTexture(nullptr, 0, 0);
        ownsLoadingBackground_ = false;
    };
    hooks.loadBackgrounds = [this](const std::vector<std::string>& backgrounds, ResourceManager* resources) {
        Sprite* picture = resources && !backgrounds.empty() ? resources->GetSprite(backgrounds.front().c_str()) : nullptr;
        if (!picture) return;
        ScreenBackground().Setup(picture, 0, 0, nullptr);
        ScreenBackground().SetTexture(picture->GetTexture(), picture->texWidth, picture->texHeight);
        ownsLoadingBackground_ = true;
    };
}

void CHidingObjectsScene::RemoveLocationLoadHooks() {
    LocationLoadHooks& hooks = GetLocationLoadHooks();
    hooks.clearLoadingBackground = nullptr;
    hooks.loadBackgrounds = nullptr;
}

bool CHidingObjectsScene::Create(const char* script) {
    LocationSceneHost& host = GetLocationSceneHost();
    GameRunning() = false;
    if (!CBaseScene::Create(script)) return false;
    script_ = script;
    SetUpLoadingBackground();
    LookUpLoadingSprites();
    StartLoadingScreenFade();
    if (!ScreenBackground().GetSprite()) SetUpLoadingBackground();
    SetLoadingProgress(0);
    host.SetLocationLoaded(false);
    controlCentre_.alpha = 0;
    const float speed = kHidingFadeSpeed;
    controlCentre_.Start(true, true, false, &speed);
    CreateLoadingMedia();
    StartLoadingThread();
    GetGuiManager().LoadInterface(kHidingLocationLayer);
    if (CBaseGui* exit = GetGuiManager().GetDialog(kHidingLocationLayer, "exit_dialog"))
        GetEventManager().AddListener(
            0, kHidingDialogClosedWith, reinterpret_cast<EventSender>(exit), reinterpret_cast<uintptr_t>(this),
            [](EventSender, uintptr_t) {
                if (const auto& stop = GetSceneManager().GetHooks().stopProgram) stop();
            },
            true);
    host.WireTutorialButtons();
    const bool baseMade = CBaseGameInitializatorScene::Create(script_.c_str());
    InstallLocationLoadHooks();
    const bool loaded = baseMade && LoadLocation();
    host.InitEditorOverlay();
    host.SetLocationLoaded(true);
    if (loaded) StartUnderLoadingScreen();                    // 20-21 and the first game
    WaitForMinimumTime();
    if (movieFinished_)
        finishing_.store(true);
    else
        loopRunning_.store(false);
    StopLoadingThread();
    controlCentre_.Stop();
    if (!loaded) {
        // The menu's fallback takes over: the scene manager logs the failed scene and asks for it.
        // The lines before have named the location's file at fault; the scene script is not.
        // The player sees a short message first (in a window; a headless run shows none).
        createProblem_ = "the location could not be loaded; back to the main menu";
        GetPlayHost().ShowErrorBox("Error", "The location could not be loaded. Back to the main menu.");
        return false;
    }
    GetSceneManager().AdoptCreatingScene(this, kHidingObjectsSceneKind);
    GetEventManager().SendMessage(1, kHidingEventLocationReady, kAnySender);
    if (CBaseGui* map = GetGuiManager().GetDialog(kHidingLocationLayer, "global_map_dialog_locations"))
        map->Update(0);
    return true;
}

// The rest of the location's set-up, done while the loading screen still shows instead of after it:
// the ready flag and the close button, then the first game (Play runs only once the scene is
// ready), whose objects move the progress line on by one each from where the object lists left it. The pictures the game loaded are decoded and the video
// decoders opened here too, so that the location's first frame pays for neither. The line is full
// when the load is done.
void CHidingObjectsScene::StartUnderLoadingScreen() {
    // The location's own additional controls join its interface before anything looks them up.
    if (g_pLoadedLocation && !g_pLoadedLocation->AlternativeGui.empty())
        GetGuiManager().AddInterfaceControls(kHidingLocationLayer, g_pLoadedLocation->AlternativeGui.c_str());
    LocationSceneReady() = true;
    g_pCloseMiniWindowBtn = FindGuiObject("CloseMiniWindowBtn");
    Engine* engine = GetCoreEngine();
    const uint64_t textures = engine ? engine->Texture_LoadMark() : 0;
    SetObjectProgressLimit(kHidingLoadedProgress);
    StartLocationGame();
    SetObjectProgressLimit(0);
    if (engine) engine->Texture_RealizeLoadedSince(textures);
    FfmpegAvailable();
    SetLoadingProgress(kHidingLoadedProgress);
}

void CHidingObjectsScene::SetUpLoadingBackground() {
    ResourceManager* global = GetLocationSceneHost().GlobalResources();
    if (!global) return;
    CPolySprite& background = ScreenBackground();
    background.Setup(global->GetSprite("spt_loading_back"), 0, 0, nullptr);
    HTEXTURE texture = OptionalBackgroundTexture(global, "tex_back_loading");
    Engine* engine = GetCoreEngine();
    const float width = engine && texture ? static_cast<float>(engine->Texture_GetWidth(texture, true)) : 0;
    const float height = engine && texture ? static_cast<float>(engine->Texture_GetHeight(texture, true)) : 0;
    background.SetTexture(texture, width, height);
    ownsLoadingBackground_ = true;
}

void CHidingObjectsScene::LookUpLoadingSprites() {
    ResourceManager* global = GetLocationSceneHost().GlobalResources();
    if (!global) return;
    spriteBack_ = global->GetSprite("spt_back_loading");
    spriteCanvas_ = global->GetSprite("spt_canvas_loading");
    spriteOver_ = global->GetSprite("spt_canvas_loading_over");
    spriteLine_ = global->GetSprite("spt_canvas_loading_line");
    spriteCursor_ = global->GetSprite("spt_loading_cursor");
}

void CHidingObjectsScene::StartLoadingScreenFade() {
    CBlackBlender& loading = *this;
    loading.alpha = 0;
    if (SkipLoadingFadeIn()) {
        SkipLoadingFadeIn() = false;
    } else {
        const float speed = kHidingFadeSpeed;
        loading.Start(true, true, false, &speed);
    }
    // The loading blender's full-dark message stops it.
    GetEventManager().AddListener(
        1, 0, reinterpret_cast<EventSender>(&loading), reinterpret_cast<uintptr_t>(&loading),
        [](EventSender, uintptr_t data) { reinterpret_cast<CBlackBlender*>(data)->Stop(); }, true);
}

void CHidingObjectsScene::CreateLoadingMedia() {
    const TGameParams& params = GameParams();
    if (IAnimationService* animations = GetMediaServices().animations; animations && !params.add_to_loading_anim.empty())
        loadingAnim_ = animations->CreateAnimation(params.add_to_loading_anim);
    if (IMovieService* movies = GetMediaServices().movies) {
        IMoviePlayer** slots[] = {&movieBack_, &movieLoading_, &movieFinished_};
        const std::string* names[] = {&params.movie_loading_back, &params.movie_loading, &params.movie_loading_finished};
        for (int i = 0; i < 3; ++i) {
            *slots[i] = names[i]->empty() ? nullptr : movies->CreateMovie(*names[i]);
            if (*slots[i]) (*slots[i])->Update(0);
        }
    }
    if (loadingAnim_ != -1) {
        IAnimationService* animations = GetMediaServices().animations;
        animations->RestartAnimation(loadingAnim_);
        animations->PlayAnimation(loadingAnim_, true);
        loadingAnimPlaying_ = true;
    }
}

void CHidingObjectsScene::Update(float dt) {
    if (!controlCentre_.IsMiniWindowBusy()) CBaseGameInitializatorScene::Update(dt);
    controlCentre_.Update(dt);
    GetLocationSceneHost().UpdateEditorOverlay(dt);
    StepZoom();
}

// The screen background (the game's picture once a game has loaded one) at the scene scroll, under
// the decor's lower layer.
void CHidingObjectsScene::RenderBackgroundLayer() {
    if (Sprite* picture = ScreenBackground().GetSprite(); picture && GameRunning()) {
        const engVector scroll = GetSceneScroll().offset;
        picture->Render(-scroll.x, -scroll.y);
    }
    CBaseScene::RenderBackgroundLayer();
}

void CHidingObjectsScene::RenderSceneLayer() {
    ApplyZoomTransform();
    zoomedRender_ = zoomMode_ != kZoomNone;
    ForwardRenderSceneLayer();
    CBaseScene::RenderFrontLayer();
    controlCentre_.RenderMainGameStage();
    ResetZoomTransform();
    zoomedRender_ = false;
}

void CHidingObjectsScene::RenderGameLayer() {
    if (g_pMainGame) g_pMainGame->RenderGameLayer();
}

void CHidingObjectsScene::RenderFrontLayer() { controlCentre_.RenderInterfaceLayer(); }

void CHidingObjectsScene::RenderOverlayLayer() { controlCentre_.RenderGameFrames(); }

void CHidingObjectsScene::RenderFadeLayer() { controlCentre_.Render(); }

bool CHidingObjectsScene::HasParallelGames() { return controlCentre_.HasParallelGames(); }

bool CHidingObjectsScene::IsHintReady() { return controlCentre_.IsHintReady(); }

void CHidingObjectsScene::Release() {
    LocationSceneHost& host = GetLocationSceneHost();
    StopLoadingThread();
    if (IMovieService* movies = GetMediaServices().movies) {
        for (IMoviePlayer** player : {&movieBack_, &movieLoading_, &movieFinished_}) {
            if (*player) movies->DestroyMovie(*player);
            *player = nullptr;
        }
    }
    GetGuiHost().SetCursorAttachment(nullptr, engVector{});
    controlCentre_.Release();
    RemoveLocationLoadHooks();
    if (ownsLoadingBackground_) {
        // The loading picture belongs to the global resources: no later frame draws it.
        ScreenBackground().Setup(nullptr, 0, 0, nullptr);
        ScreenBackground().SetTexture(nullptr, 0, 0);
        ownsLoadingBackground_ = false;
    }
    CBaseGameInitializatorScene::Release();
    host.ReleaseEditorOverlay();
    ReleaseSubLocationResources();
    if (IAnimationService* animations = GetMediaServices().animations)
        animations->ReleaseAnimation(loadingAnim_, true);
    loadingAnim_ = -1;
    loadingAnimPlaying_ = false;
    host.ReleaseTutorial();
    LocationSceneReady() = false;
    if (g_pLoadedLocation == &location_) g_pLoadedLocation = nullptr;
}
