// The location scene: Create around a location load that waits for the loading thread, the
// minimum loading time, the finishing movie, a thread that cannot start, a failed load, the first
// game started under the loading screen; the loading screen's frame rate, drawing order, progress
// line and cursor; the zoom and its engine transforms.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "core/CoreEngine.h"
#include "core/Stage.h"
#include "data/GameParamsGlobal.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/TextureManager.h"
#include "engine/gfx/TextureRecord.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Threading.h"
#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/LocationLoading.h"
#include "flow/PlayHost.h"
#include "flow/SceneScroll.h"
#include "flow/GameStateQueries.h"
#include "gui/GuiManager.h"
#include "scenes/HidingObjectsScene.h"
#include "scenes/LocationSceneHost.h"
#include "scenes/ScreenBackground.h"
#include "tests/media/res_test_fixture.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeMedia.h"
#include "world/LoadingProgress.h"
#include "tests/support/NullPlayHost.h"

namespace {

// Every loading sprite has its own texture colour so the recorded draws say which one was drawn.
struct LoadingSpriteFile {
    const char* sprite;
    const char* texture;
    int w, h, hotX, hotY;
};
constexpr LoadingSpriteFile kLoadingSprites[] = {
    {"spt_back_loading", "t_back", 64, 48, 0, 0},      {"spt_canvas_loading", "t_canvas", 40, 20, 0, 0},
    {"spt_canvas_loading_line", "t_line", 32, 8, 2, 0}, {"spt_canvas_loading_over", "t_over", 40, 20, 0, 0},
    {"spt_loading_cursor", "t_cursor", 16, 16, 3, 4},  {"spt_loading_back", "t_screen", 64, 48, 0, 0},
};

// With `fakeClock` the loading screen's clock is a counter that only its waits move on: a frame
// drawn takes no time, a wait of n ms takes n ms.
struct TestLocationHost : NeutralLocationSceneHost {
    ResourceManager* GlobalResources() override { return resources; }
    void SetLocationLoaded(bool value) override { loaded = value; }
    void SkipNextEscape() override { escapeSkips.fetch_add(1); }
    void DrawLoadingFrameEdges() override {
        // The scroll the first loading frame was drawn with (the main thread does not move it while
        // the test's load waits for the frames).
        if (frames.load() == 0) firstFrameScroll = GetSceneScroll().offset;
        lastShownProgress.store(GetLoadingProgress());
        frames.fetch_add(1);
    }
    LocationZoomFrame ZoomFrame() override { return zoom; }
    uint32_t Milliseconds() override { return fakeClock ? fakeNow.load() : NeutralLocationSceneHost::Milliseconds(); }
    void Sleep(uint32_t milliseconds) override {
        if (!fakeClock) return NeutralLocationSceneHost::Sleep(milliseconds);
        fakeNow.fetch_add(milliseconds);
        std::this_thread::yield();
    }
    int DisplayRate() override { return rate; }
    // Waits (never longer than five seconds) until the loading thread has drawn `count` frames.
    bool WaitForFrames(int count) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (frames.load() < count && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return frames.load() >= count;
    }
    ResourceManager* resources = nullptr;
    bool loaded = true;
    std::atomic<int> escapeSkips{0}, frames{0};
    std::atomic<float> lastShownProgress{-1};  // the progress value of the last loading frame
    engVector firstFrameScroll{-1, -1};
    LocationZoomFrame zoom;
    bool fakeClock = false;
    std::atomic<uint32_t> fakeNow{0};
    int rate = 60;
};

// A movie that draws a quad of its own texture (so it shows in the recorded order) and ends after
// a number of updates; its counters are shared by the two threads.
struct LoadingMovie : IMoviePlayer {
    LoadingMovie(std::string n, HTEXTURE t, int end) : name(std::move(n)), texture(t), endAfter(end) {}
    void Reset(bool) override {}
    void Update(float) override { updates.fetch_add(1); }
    void RenderWithContext(const CRenderContext*) override {}
    bool IsFinished() override { return endAfter > 0 && updates.load() >= endAfter; }
    void SetInUse(bool) override {}
    const std::string& GetMovieName() override { return name; }
    void Render() override {
        renders.fetch_add(1);
        Sprite(texture, 0, 0, 4, 4).Render(0, 0);
    }
    std::string name;
    HTEXTURE texture;
    int endAfter;
    std::atomic<int> updates{0}, renders{0};
};

struct LoadingMovies : IMovieService {
    LoadingMovies() { GetMediaServices().movies = this; }
    ~LoadingMovies() override { GetMediaServices().movies = nullptr; }
    IMoviePlayer* CreateMovie(const std::string& name) override {
        auto it = declared.find(name);
        if (it == declared.end()) return nullptr;
        made.push_back(std::make_unique<LoadingMovie>(name, it->second.first, it->second.second));
        return made.back().get();
    }
    void DestroyMovie(IMoviePlayer* player) override { destroyed.push_back(player); }
    void ReleaseLater(IMoviePlayer*) override {}
    IMoviePlayer* FindMovie(const std::string&) override { return nullptr; }
    LoadingMovie* Made(const std::string& name) {
        for (auto& movie : made)
            if (movie->name == name) return movie.get();
        return nullptr;
    }
    std::map<std::string, std::pair<HTEXTURE, int>> declared;  // name -> texture, updates to its end
    std::vector<std::unique_ptr<LoadingMovie>> made;
    std::vector<IMoviePlayer*> destroyed;
};

// An animation that draws a quad of its own texture.
struct LoadingAnimations : FakeAnimations {
    void RenderAnimation(int id, float x, float y, float, float, uint8_t) override {
        Sprite(texture, 0, 0, 4, 4).Render(x, y);
    }
    HTEXTURE texture = nullptr;
};

// A thread object whose thread never starts.
struct UnstartableThread : Thread {
    bool Start(ThreadRoutine, void*, uint32_t) override { return false; }
    bool Join() override { return false; }
    bool IsSuspended() override { return false; }
    bool Resume() override { return false; }
};

// The location load of the tests: waits until the loading thread has drawn a few frames (never
// longer than two seconds) or, with `loadUntilMs`, until the host's clock says so (never longer than
// five seconds), raises the progress, and answers the given result. The first game's start is the
// test's own.
class TestLocationScene : public CHidingObjectsScene {
public:
    TestLocationScene(TestLocationHost& host, bool result) : host_(host), result_(result) {}
    int framesAtLoad = -1;
    int waitFrames = 3;
    uint32_t loadUntilMs = 0;
    bool unstartable = false;
    float progressAfterLoad = 75;
    std::function<void()> onLoad, onGameStart;
    int gameStarts = 0;

protected:
    bool LoadLocation() override {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(loadUntilMs ? 5 : 2);
        auto waiting = [&] {
            if (loadUntilMs) return host_.Milliseconds() < loadUntilMs;
            return !unstartable && host_.frames.load() < waitFrames;
        };
        while (waiting() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        framesAtLoad = host_.frames.load();
        SetLoadingProgress(progressAfterLoad);
        if (onLoad) onLoad();
        return result_;
    }
    void StartLocationGame() override {
        ++gameStarts;
        if (onGameStart) onGameStart();
    }
    Thread* MakeLoadingThread() override {
        return unstartable ? new UnstartableThread() : CHidingObjectsScene::MakeLoadingThread();
    }

private:
    TestLocationHost& host_;
    bool result_;
};

struct HidingSceneTest : ResFixture {
    TestLocationHost host;
    std::unique_ptr<ResourceManager> global;
    std::unique_ptr<CMutex> lock;
    RecordingDevice* device = nullptr;

    void SetUp() override {
        ResFixture::SetUp();
        SetCoreEngine(engine);
        GameParams() = TGameParams{};
        lock.reset(CreateMutexObject());
        lock->Init();
        SetLoadingProgressLock(lock.get());
        SetLoadingProgress(0);
        std::string script;
        for (const LoadingSpriteFile& file : kLoadingSprites) {
            WritePng(std::string(file.texture) + ".png", file.w, file.h);
            script += "Texture " + std::string(file.texture) + " { filename = \"" + file.texture + ".png\" }\n";
            script += "Sprite " + std::string(file.sprite) + " { texture = " + file.texture + " rect = 0, 0, " +
                      std::to_string(file.w) + ", " + std::to_string(file.h) + " hotspot = " +
                      std::to_string(file.hotX) + ", " + std::to_string(file.hotY) + " }\n";
        }
        WritePng("t_movie.png", 4, 4);
        WritePng("t_movie_back.png", 4, 4);
        WritePng("t_anim.png", 4, 4);
        script += "Texture tex_back_loading { filename = \"t_screen.png\" }\n"
                  "Texture t_movie { filename = \"t_movie.png\" }\n"
                  "Texture t_movie_back { filename = \"t_movie_back.png\" }\n"
                  "Texture t_anim { filename = \"t_anim.png\" }\n";
        Write("main.res", script);
        Write("scene.res", "; nothing declared\n");
        global = std::make_unique<ResourceManager>("main.res");
        host.resources = global.get();
        SetLocationSceneHost(&host);
        device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
        ASSERT_NE(device, nullptr);
        engine->Timer_SetDelta(1.0f / 60.0f, 0);
        CHidingObjectsScene::SkipLoadingFadeIn() = true;
        CHidingObjectsScene::ShowLoadingScreenAfterLoad() = false;
    }
    void TearDown() override {
        SetLocationSceneHost(nullptr);
        global.reset();
        SetLoadingProgressLock(nullptr);
        GameParams() = TGameParams{};
        CHidingObjectsScene::SkipLoadingFadeIn() = false;
        CHidingObjectsScene::ShowLoadingScreenAfterLoad() = false;
        GameRunning() = true;
        ResetSceneScroll();
        SetCoreEngine(nullptr);
        ResFixture::TearDown();
    }

    HTEXTURE Texture(const char* name) { return global->GetTexture(name); }
    // The textures of the last n draws, in order.
    std::vector<HTEXTURE> LastDrawTextures(size_t n) {
        std::vector<HTEXTURE> out;
        const size_t first = device->draws.size() > n ? device->draws.size() - n : 0;
        for (size_t i = first; i < device->draws.size(); ++i) out.push_back(device->draws[i].call.handle);
        return out;
    }
    const RecordedDraw* LastDrawOf(HTEXTURE texture) {
        for (auto it = device->draws.rbegin(); it != device->draws.rend(); ++it)
            if (it->call.handle == texture) return &*it;
        return nullptr;
    }
    // One loading screen drawn on this thread, as the main thread draws it after the load.
    void DrawLoadingScreenOnce(CHidingObjectsScene& scene) {
        CHidingObjectsScene::ShowLoadingScreenAfterLoad() = true;
        ASSERT_TRUE(engine->Gfx_BeginScene());
        scene.RenderBeforeStart();
        engine->Gfx_EndScene();
    }
};

TEST_F(HidingSceneTest, MinimumTimeZeroReturnsRightAfterTheLoadWhileTheThreadDrewMeanwhile) {
    TestLocationScene scene(host, true);
    host.loaded = false;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(scene.Create("scene.res"));
    EXPECT_GE(scene.framesAtLoad, 3) << "the loading thread drew while the location loaded";
    EXPECT_TRUE(host.loaded);
    EXPECT_FALSE(GameRunning()) << "the location runs from the next frame on";
    EXPECT_GE(host.escapeSkips.load(), 1) << "the first frame after the load ignores Escape";
    EXPECT_TRUE(CHidingObjectsScene::LocationSceneReady());
    EXPECT_EQ(ScreenBackground().GetSprite(), global->GetSprite("spt_loading_back"));
    // No minimum wait was added to the load itself (a loose bound: sanitizer builds on a busy machine
    // load slowly; the minimum-time test below checks the wait itself).
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    const int framesAfter = host.frames.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(host.frames.load(), framesAfter) << "no drawing once Create returned";
    scene.Release();
    EXPECT_FALSE(CHidingObjectsScene::LocationSceneReady());
    EXPECT_EQ(ScreenBackground().GetSprite(), nullptr);
}

TEST_F(HidingSceneTest, TheLoadingScreenIsDrawnUnscrolledWhateverTheLastLocationLeft) {
    GetSceneScroll().offset = engVector{320, -45};  // the scroll the previous location ended with
    TestLocationScene scene(host, true);
    ASSERT_TRUE(scene.Create("scene.res"));
    ASSERT_GE(host.frames.load(), 1);
    EXPECT_FLOAT_EQ(host.firstFrameScroll.x, 0);
    EXPECT_FLOAT_EQ(host.firstFrameScroll.y, 0);
    scene.Release();
}

TEST_F(HidingSceneTest, TheMinimumLoadingTimeHoldsCreateBackWithAndWithoutTheThread) {
    GameParams().min_animation_time = 0.15f;
    for (bool unstartable : {false, true}) {
        SCOPED_TRACE(unstartable ? "no loading thread" : "loading thread");
        TestLocationScene scene(host, true);
        scene.unstartable = unstartable;
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(scene.Create("scene.res"));
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_GE(took, std::chrono::milliseconds(140));
        // A loose bound: the wait ends (sanitizer builds on a busy machine are slow).
        EXPECT_LT(took, std::chrono::seconds(30)) << "the wait ends without the thread as well";
        scene.Release();
        if (unstartable) {
            const std::vector<std::string> log = TakeGameLog();
            EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                                    [](const std::string& l) { return l.find("could not start") != std::string::npos; }));
        }
    }
}

TEST_F(HidingSceneTest, ADeclaredFinishingMoviePlaysToItsEndBeforeTheSceneStarts) {
    LoadingMovies movies;
    movies.declared["fin"] = {Texture("t_movie"), 25};
    movies.declared["load"] = {Texture("t_movie"), 0};
    GameParams().movie_loading_finished = "fin";
    GameParams().movie_loading = "load";
    TestLocationScene scene(host, true);
    ASSERT_TRUE(scene.Create("scene.res"));
    LoadingMovie* finishing = movies.Made("fin");
    LoadingMovie* loading = movies.Made("load");
    ASSERT_NE(finishing, nullptr);
    ASSERT_NE(loading, nullptr);
    EXPECT_GE(finishing->updates.load(), 25) << "played out to its end";
    EXPECT_GE(loading->updates.load(), 2) << "the loading movie ran while loading (one update at creation)";
    scene.Release();
    EXPECT_EQ(movies.destroyed.size(), 2u);
}

// The player hears of it too: a short message box before the main menu comes back.
TEST_F(HidingSceneTest, AFailedLoadAnswersFalseWithItsProblemAndAMessageAndStopsTheThread) {
    TestLocationScene scene(host, false);
    host.loaded = false;
    struct BoxHost : NullPlayHost {
        void ShowErrorBox(const std::string& caption, const std::string& text) override {
            boxes.push_back(caption + ": " + text);
        }
        std::vector<std::string> boxes;
    } play;
    SetPlayHost(&play);
    EXPECT_FALSE(scene.Create("scene.res"));
    SetPlayHost(nullptr);
    const std::vector<std::string>& boxes = play.boxes;
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error: The location could not be loaded. Back to the main menu."}));
    const int framesAfter = host.frames.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(host.frames.load(), framesAfter) << "the loading thread stopped";
    EXPECT_TRUE(host.loaded) << "the frame loop runs again for the main menu";
    EXPECT_FALSE(CHidingObjectsScene::LocationSceneReady());
    EXPECT_EQ(scene.gameStarts, 0) << "no game starts in a location that did not load";
    // The scene manager's line gives the problem; the scene script, which is not at fault, is named nowhere.
    EXPECT_EQ(scene.CreateProblem(), "the location could not be loaded; back to the main menu");
    const std::vector<std::string> log = TakeGameLog();
    EXPECT_TRUE(std::none_of(log.begin(), log.end(),
                             [](const std::string& l) { return l.find("scene.res") != std::string::npos; }));
    scene.Release();
}

// The first game is made while the loading screen still draws: each object it makes moves the line
// on by one and the screen shows every step; the pictures the game loaded are decoded before the
// screen goes, those loaded earlier are left for their first draw, and the line ends full.
TEST_F(HidingSceneTest, TheFirstGameStartsUnderTheLoadingScreenItsObjectsMovingTheLine) {
    WritePng("t_early.png", 8, 8);
    WritePng("t_game.png", 8, 8);
    TestLocationScene scene(host, true);
    HTEXTURE early = nullptr, loaded = nullptr;
    bool drawingMeanwhile = false, readyMeanwhile = false;
    std::vector<float> shown;  // what the loading screen showed after each object
    scene.onLoad = [&] { early = engine->Texture_Load("t_early.png"); };
    scene.onGameStart = [&] {
        drawingMeanwhile = host.WaitForFrames(host.frames.load() + 1);
        readyMeanwhile = CHidingObjectsScene::LocationSceneReady();
        loaded = engine->Texture_Load("t_game.png");
        for (int i = 0; i < 10; ++i) {
            RaiseObjectProgress();
            // Two more frames: the second began after the object was made.
            ASSERT_TRUE(host.WaitForFrames(host.frames.load() + 2));
            shown.push_back(host.lastShownProgress.load());
        }
    };
    ASSERT_TRUE(scene.Create("scene.res"));
    EXPECT_EQ(scene.gameStarts, 1);
    EXPECT_TRUE(drawingMeanwhile) << "the game started while the loading thread drew";
    EXPECT_TRUE(readyMeanwhile) << "Play needs the scene to be ready";
    EXPECT_EQ(shown, (std::vector<float>{76, 77, 78, 79, 80, 81, 82, 83, 84, 85}));
    EXPECT_EQ(GetLoadingProgress(), 100.0f);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(early, nullptr);
    EXPECT_TRUE(loaded->Realized()) << "decoded under the loading screen";
    EXPECT_FALSE(early->Realized()) << "loaded before the game: left for its first draw";
    // Objects made in play no longer move the line.
    SetLoadingProgress(40);
    RaiseObjectProgress();
    EXPECT_EQ(GetLoadingProgress(), 40.0f);
    engine->Texture_Free(early);
    engine->Texture_Free(loaded);
    scene.Release();
}

// The loading thread draws no more frames than the display shows: over a load of a second by the
// loading screen's clock, one frame per display interval (a display that does not say counts as
// 60 frames per second).
TEST_F(HidingSceneTest, TheLoadingScreenDrawsNoMoreFramesThanTheDisplayShows) {
    struct Case {
        int rate;
        double interval;  // ms
    };
    for (const Case& c : {Case{50, 20.0}, Case{0, 1000.0 / 60}}) {
        SCOPED_TRACE(c.rate);
        host.fakeClock = true;
        host.fakeNow.store(0);
        host.frames.store(0);
        host.rate = c.rate;
        TestLocationScene scene(host, true);
        scene.loadUntilMs = 1000;
        ASSERT_TRUE(scene.Create("scene.res"));
        const double elapsed = host.fakeNow.load();
        ASSERT_GE(elapsed, 1000.0) << "the loading thread waited between its frames";
        EXPECT_NEAR(host.frames.load(), elapsed / c.interval, 1.5);
        scene.Release();
    }
}

TEST_F(HidingSceneTest, TheLoadingScreenDrawsItsSequenceInOrder) {
    LoadingMovies movies;
    movies.declared["load"] = {Texture("t_movie"), 0};
    movies.declared["back"] = {Texture("t_movie_back"), 0};
    LoadingAnimations animations;
    animations.known.insert("spin");
    animations.texture = Texture("t_anim");
    GameParams().movie_loading = "load";
    GameParams().movie_loading_back = "back";
    GameParams().add_to_loading_anim = "spin";
    TestLocationScene scene(host, true);
    ASSERT_TRUE(scene.Create("scene.res"));
    ASSERT_EQ(animations.names.size(), 1u);
    const std::string spin = std::to_string(animations.names.begin()->first);
    ASSERT_GE(animations.calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(animations.calls.begin(), animations.calls.begin() + 2),
              (std::vector<std::string>{"restart " + spin, "play " + spin}))
        << "the loading animation plays from its start";
    SetLoadingProgress(50);

    struct Case {
        std::vector<int> sequence;
        std::vector<const char*> textures;
    };
    const Case cases[] = {
        {{}, {"t_back", "t_canvas", "t_line", "t_over", "t_cursor", "t_anim", "t_movie"}},
        {{8, 2, 99, 1}, {"t_movie_back", "t_canvas", "t_back"}},
        {{4, 3}, {"t_over", "t_line"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textures.front());
        GameParams().loading_sequence = c.sequence;
        device->draws.clear();
        DrawLoadingScreenOnce(scene);
        std::vector<HTEXTURE> expected;
        for (const char* name : c.textures) expected.push_back(Texture(name));
        EXPECT_EQ(LastDrawTextures(99), expected);
    }
    CHidingObjectsScene::ShowLoadingScreenAfterLoad() = false;
    device->draws.clear();
    ASSERT_TRUE(engine->Gfx_BeginScene());
    scene.RenderBeforeStart();
    engine->Gfx_EndScene();
    EXPECT_TRUE(device->draws.empty()) << "after the load only when asked to show it once more";
    scene.Release();
}

TEST_F(HidingSceneTest, TheProgressLineAndItsCursorFollowThePercent) {
    TestLocationScene scene(host, true);
    ASSERT_TRUE(scene.Create("scene.res"));
    GameParams().loading_position = {100, 200};
    GameParams().delta_status = {10, 5};
    Sprite* line = global->GetSprite("spt_canvas_loading_line");
    Sprite* cursor = global->GetSprite("spt_loading_cursor");
    struct Case {
        float progress;
        bool cursorInCentre;
        float filled;   // of the line's 32 texels
        float cursorHot;  // the cursor's hot-spot x afterwards
    };
    const Case cases[] = {
        {75, false, 24, 12}, {150, false, 32, 16}, {-5, false, 0, 0}, {50, true, 16, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        cursor->SetHotSpot(3, 4);
        GameParams().loading_cursor_in_center = c.cursorInCentre;
        SetLoadingProgress(c.progress);
        device->draws.clear();
        DrawLoadingScreenOnce(scene);
        const RecordedDraw* lineDraw = LastDrawOf(Texture("t_line"));
        ASSERT_NE(lineDraw, nullptr);
        const float left = lineDraw->vertices[0].x, right = lineDraw->vertices[1].x;
        EXPECT_FLOAT_EQ(right - left, c.filled);
        EXPECT_FLOAT_EQ(left, 110 - 2) << "at loading_position + delta_status, less the hot spot";
        EXPECT_FLOAT_EQ(line->width, 32) << "the texture rectangle is restored";
        EXPECT_FLOAT_EQ(cursor->hotX, c.cursorHot);
        EXPECT_FLOAT_EQ(cursor->hotY, 4);
        const RecordedDraw* cursorDraw = LastDrawOf(Texture("t_cursor"));
        ASSERT_NE(cursorDraw, nullptr);
        EXPECT_FLOAT_EQ(cursorDraw->vertices[0].x, 110 + c.filled - 2 - c.cursorHot);
        EXPECT_FLOAT_EQ(cursorDraw->vertices[0].y, 205 - 4);
    }
    scene.Release();
}

TEST_F(HidingSceneTest, ZoomReachesTheMaximumAtItsSpeedAndKeepsItForAZoomTarget) {
    // The scale the location is drawn with: a probe drawn between the zoom transform and its reset
    // (a window of design size: no frame scale of its own).
    auto drawnScale = [&](CHidingObjectsScene& zoomed) {
        Sprite* probe = global->GetSprite("spt_canvas_loading");
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        zoomed.ApplyZoomTransform();
        probe->Render(100, 50);
        zoomed.ResetZoomTransform();
        engine->Gfx_EndScene();
        return device->draws.empty() ? 0.0f : device->draws[0].call.view.a;
    };
    GameParams().scene_max_scale = 1.5f;
    GameParams().scene_speed_scale = 60.0f;  // one unit of scale x 100 per 1/60 s frame
    CHidingObjectsScene scene;
    EXPECT_TRUE(scene.IsNotZooming());
    scene.SetZoomMode(CHidingObjectsScene::kZoomingIn);
    EXPECT_FALSE(scene.IsNotZooming());
    int frames = 0;
    while (scene.ZoomModeValue() == CHidingObjectsScene::kZoomingIn && frames < 1000) {
        scene.StepZoom();
        ++frames;
    }
    EXPECT_EQ(scene.ZoomModeValue(), CHidingObjectsScene::kZoomedIn);
    EXPECT_FLOAT_EQ(drawnScale(scene), 1.5f);
    EXPECT_NEAR(frames, 50, 1) << "50 units at one per frame";

    scene.GameControlCenter()->m_nZoomObject = 4;
    scene.SetZoomMode(CHidingObjectsScene::kZoomNone);
    EXPECT_EQ(scene.ZoomModeValue(), CHidingObjectsScene::kZoomedIn) << "held by the zoom target";
    scene.GameControlCenter()->m_nZoomObject = -1;
    scene.SetZoomMode(CHidingObjectsScene::kZoomingOut);
    for (frames = 0; scene.ZoomModeValue() == CHidingObjectsScene::kZoomingOut && frames < 1000; ++frames)
        scene.StepZoom();
    EXPECT_EQ(scene.ZoomModeValue(), CHidingObjectsScene::kZoomNone);
    EXPECT_FLOAT_EQ(drawnScale(scene), 1.0f);
    scene.SetZoomMode(CHidingObjectsScene::kZoomedIn);
    EXPECT_FLOAT_EQ(drawnScale(scene), 1.5f);
    scene.SetZoomMode(CHidingObjectsScene::kZoomNone);
    EXPECT_FLOAT_EQ(drawnScale(scene), 1.0f) << "without a target mode 0 jumps back";
    scene.SetZoomMode(CHidingObjectsScene::kZoomingIn);
    scene.StepZoom();
    EXPECT_NEAR(drawnScale(scene), 1.01f, 1e-4) << "the next zoom starts again from 1";
    // The target holds only a reached zoom: a zoom still on its way may be turned back.
    scene.GameControlCenter()->m_nZoomObject = 4;
    scene.SetZoomMode(CHidingObjectsScene::kZoomingIn);
    scene.SetZoomMode(CHidingObjectsScene::kZoomingOut);
    EXPECT_EQ(scene.ZoomModeValue(), CHidingObjectsScene::kZoomingOut);
    scene.GameControlCenter()->m_nZoomObject = -1;
}

TEST_F(HidingSceneTest, TheZoomTransformKeepsItsCentreWhereTheScreenShowsIt) {
    GameParams().scene_max_scale = 2.0f;
    Sprite* probe = global->GetSprite("spt_canvas_loading");
    struct Case {
        LocationZoomFrame frame;
        float centreX, centreY;  // where the zoom centre lands on the window
        float unitX;             // how far one design unit to the right lands
    };
    LocationZoomFrame windowed;
    windowed.r = 0.5f;
    LocationZoomFrame full;
    full.windowed = false;
    full.kx = 1.25f, full.ky = 1.0f, full.ox = 40, full.oy = 8;
    const Case cases[] = {
        {windowed, 50, 25, 1.0f},             // r (100, 50); scale r x 2
        {full, 1.25f * 100 + 40, 50 + 8, 2.5f},  // k (100, 50) + offset; scale kx x 2
    };
    for (const Case& c : cases) {
        host.zoom = c.frame;
        CHidingObjectsScene scene;
        scene.SetZoomCentre({100, 50});
        scene.SetZoomMode(CHidingObjectsScene::kZoomedIn);
        device->draws.clear();
        ASSERT_TRUE(engine->Gfx_BeginScene());
        scene.ApplyZoomTransform();
        probe->Render(100, 50);
        scene.ResetZoomTransform();
        probe->Render(100, 50);
        engine->Gfx_EndScene();
        ASSERT_EQ(device->draws.size(), 2u);
        const GfxAffine& zoomed = device->draws[0].call.view;
        EXPECT_FLOAT_EQ(zoomed.a * 100 + zoomed.c * 50 + zoomed.tx, c.centreX);
        EXPECT_FLOAT_EQ(zoomed.b * 100 + zoomed.d * 50 + zoomed.ty, c.centreY);
        EXPECT_FLOAT_EQ(zoomed.a, c.unitX);
        const GfxAffine& rest = device->draws[1].call.view;
        EXPECT_FLOAT_EQ(rest.a * 100 + rest.tx, c.centreX) << "reset: the plain screen scale";
        EXPECT_FLOAT_EQ(rest.a, c.unitX / 2);
    }
}

}  // namespace

// The scene answers as its control centre: the hint is ready once a main game runs and the hint
// clock has reached the charge time (without a profile "hint_charge_time" plus
// "first_hint_charge_time"), and not a moment before.
TEST_F(HidingSceneTest, TheHintIsReadyWhenTheControlCentresClockHasChargedIt) {
    GameParams().hint_charge_time = 20;
    GameParams().first_hint_charge_time = 5;
    CHidingObjectsScene scene;
    FakeGame main;
    struct Case {
        const char* what;
        CBaseGame* game;
        float charge;
        bool ready;
    } cases[] = {
        {"charged", &main, 25, true},
        {"a moment short", &main, 24.99f, false},
        {"charged, without a main game", nullptr, 25, false},
    };
    for (const Case& c : cases) {
        g_pMainGame = c.game;
        g_fHintCharge = c.charge;
        EXPECT_EQ(scene.IsHintReady(), c.ready) << c.what;
    }
    ResetFlowGlobals();
}

// The resources of the sub-location the location loaded go with the scene's release.
// A location's "AlternativeGui" names a layout file whose "ctrl" entries join the location's
// interface before its first game starts; a location without one adds nothing.
TEST_F(HidingSceneTest, TheLocationsAlternativeGuiControlsJoinItsInterface) {
    Write("Data/Gui/Hiding/main.xml", "<gui><Resources>scene.res</Resources><pos x='0' y='0'/><ctrls>"
                                      "<ctrl><class_name>CButton</class_name><name>pause</name></ctrl></ctrls></gui>");
    Write("data/Gui/cellar_extra.xml", "<gui><ctrl><class_name>CButton</class_name><name>lamp_switch</name></ctrl>"
                                       "<ctrl><class_name>CText</class_name><type>Text</type><name>lamp_note</name></ctrl></gui>");
    for (const char* alternative : {"<AlternativeGui>data/Gui/cellar_extra.xml</AlternativeGui>", ""}) {
        Write("data/Maps/cellar/main.xml",
              std::string("<Location_Desc><TechName>cellar</TechName><Resources>data/Maps/cellar/main.res</Resources>") +
                  alternative +
                  "<Location size='1'><SubLocation><n>0</n><Games size='1'><Game><n>2</n><path>Subs/sub0/game2.xml</path>"
                  "</Game></Games></SubLocation></Location></Location_Desc>");
        Write("data/Maps/cellar/main.res", "; nothing declared\n");
        TestLocationScene scene(host, true);
        bool loaded = false, foundAtStart = false;
        TLocation cellar;
        scene.onLoad = [&] {
            g_pLoadedLocation = &cellar;
            loaded = ::LoadLocation(kLocationLoadPlay, "cellar", "0", 2, &cellar);
        };
        scene.onGameStart = [&] { foundAtStart = GetGuiManager().FindControl(2, "lamp_switch") != nullptr; };
        ASSERT_TRUE(scene.Create("scene.res"));
        ASSERT_TRUE(loaded);
        const bool declared = *alternative != 0;
        EXPECT_EQ(foundAtStart, declared) << alternative;
        EXPECT_EQ(GetGuiManager().FindControl(2, "lamp_note") != nullptr, declared) << alternative;
        EXPECT_NE(GetGuiManager().FindControl(2, "pause"), nullptr) << "the layout's own controls stay";
        scene.Release();
        g_pLoadedLocation = nullptr;
    }
    GetGuiManager().ResetLayout();
}

TEST_F(HidingSceneTest, ReleaseLetsTheSubLocationsResourcesGo) {
    Write("data/Maps/garden/main.xml",
          "<Location_Desc><TechName>garden</TechName><Resources>data/Maps/garden/main.res</Resources><Location size='1'><SubLocation><n>0</n><Games size='1'>"
          "<Game><n>2</n><path>Subs/sub0/game2.xml</path><Backgrounds size='1'><action>spt_sub_back</action></Backgrounds></Game>"
          "</Games></SubLocation></Location></Location_Desc>");
    WritePng("data/Maps/garden/sub_back.png", 8, 8);
    Write("data/Maps/garden/main.res",
          "Texture tex_sub_back { filename = \"data/Maps/garden/sub_back.png\" }\n"
          "Sprite spt_sub_back { texture = tex_sub_back rect = 0, 0, 8, 8 }\n");
    TestLocationScene scene(host, true);
    HTEXTURE picture = nullptr;
    scene.onLoad = [&picture] {
        TLocation location;
        if (::LoadLocation(kLocationLoadPlay, "garden", "0", 2, &location)) picture = ScreenBackground().GetTexture();
    };
    ASSERT_TRUE(scene.Create("scene.res"));
    ASSERT_NE(picture, nullptr) << "the game's background comes from the sub-location's resources";
    const TextureManager& textures = engine->GfxRenderer()->Textures();
    ASSERT_TRUE(textures.Contains(picture));
    scene.Release();
    EXPECT_FALSE(textures.Contains(picture)) << "the sub-location's picture is freed with the scene";
}
