/*
 * Drives Stage::RenderFrame with a recording IFrameLayers and a probe node in the stage's tree.
 * Both append to the same vector, so the tests can compare the order of layer calls and tree
 * drawing in one frame. The rest of the input is state reached through functions that return
 * references, such as GameRunning() and ScreenCaptureRequested(). That state outlives a test, so
 * whatever a test changes has to be put back.
 */
#include <gtest/gtest.h>

#include "core/CoreEngine.h"
#include "core/Stage.h"
#include "engine/system/Engine.h"

namespace {

struct RecordingLayers : IFrameLayers {
    void RenderBackgroundLayer() override { calls.push_back("background"); }
    void RenderSceneLayer() override {
        calls.push_back("scene");
        // Sampled in the middle of the frame, because RenderFrame has already cleared the flag by
        // the time a test can look at it.
        startingInScene = GameStartHold();
    }
    void RenderHintDialog() override { calls.push_back("hint"); }
    void RenderGameLayer() override { calls.push_back("game"); }
    void RenderGui() override { calls.push_back("gui"); }
    void RenderFrontLayer() override { calls.push_back("front"); }
    // The pass number goes into the name to tell the two calls apart: pass 0 comes before the
    // overlay, pass 1 after the fade.
    void RenderGuiLayerPass(int pass, int) override { calls.push_back("pass" + std::to_string(pass)); }
    void RenderOverlayLayer() override { calls.push_back("overlay"); }
    void RenderPopups() override { calls.push_back("popups"); }
    void RenderFadeLayer() override { calls.push_back("fade"); }
    bool SuppressLevelBlur() override { return false; }
    float BlackAlphaParam() override { return 150; }
    void ClearBlurHoldFlags() override { ++blurCleared; }
    bool ReplayMode() override { return replay; }
    void GrabScreen() override { calls.push_back("grab"); }
    std::vector<std::string> calls;
    bool replay = false;
    int blurCleared = 0;
    bool startingInScene = false;
};

struct TreeProbe : BaseObject {
    void DrawSelf(const CRenderContext*) override { calls->push_back("tree"); }
    // Has no initial value; SetUp points it at the layers' list before a frame is drawn.
    std::vector<std::string>* calls;
};

struct StageFixture : ::testing::Test {
    void SetUp() override {
        SetFrameLayers(&layers);
        stage->AddChild(probe.get());
        probe->calls = &layers.calls;
    }
    void TearDown() override {
        // The layers object dies with the fixture, so the global pointer to it must go first.
        SetFrameLayers(nullptr);
        GameRunning() = true;
    }
    RecordingLayers layers;
    intrusive_ptr<Stage> stage{new Stage};
    intrusive_ptr<TreeProbe> probe{new TreeProbe};
};

TEST_F(StageFixture, LayersInFixedOrderThenTheTree) {
    EXPECT_TRUE(stage->RenderFrame(false, false));
    EXPECT_EQ(layers.calls, (std::vector<std::string>{"background", "scene", "hint", "game", "gui", "front", "pass0",
                                                      "overlay", "popups", "fade", "pass1", "tree"}));
}

TEST_F(StageFixture, LoadingFrameSkipsInterfacePasses) {
    // Removes "gui", "pass0" and "pass1" from the full order; the tree is still drawn.
    GameRunning() = false;
    stage->RenderFrame(false, false);
    EXPECT_EQ(layers.calls, (std::vector<std::string>{"background", "scene", "hint", "game", "front", "overlay",
                                                      "popups", "fade", "tree"}));
}

TEST_F(StageFixture, CaptureEndsTheFrameAfterTheOverlay) {
    ScreenCaptureRequested() = true;
    layers.replay = true;  // replay mode: the request waits
    EXPECT_TRUE(stage->RenderFrame(false, false));
    EXPECT_TRUE(ScreenCaptureRequested());
    layers.replay = false;
    // Without this, the checks on the last two entries could be met by the first frame's calls.
    layers.calls.clear();
    EXPECT_FALSE(stage->RenderFrame(false, false));
    EXPECT_FALSE(ScreenCaptureRequested());
    EXPECT_EQ(layers.calls.back(), "grab");
    EXPECT_EQ(layers.calls[layers.calls.size() - 2], "overlay");
}

TEST_F(StageFixture, NonRootStageDrawsOnlyItsTree) {
    stage->isRoot = false;
    EXPECT_TRUE(stage->RenderFrame(true, true));
    EXPECT_EQ(layers.calls, (std::vector<std::string>{"tree"}));
}

// The game-start flag is seen by everything the root frame draws and is gone after it, also when a
// screen capture ends the frame early; a stage that is not the root leaves it alone.
TEST_F(StageFixture, TheRootFrameClearsTheGameStartFlagAfterDrawing) {
    struct Case {
        bool root, capture;
    };
    for (const Case& c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "root " << c.root << ", capture " << c.capture);
        stage->isRoot = c.root;
        ScreenCaptureRequested() = c.capture;
        layers.startingInScene = false;
        GameStartHold() = true;
        stage->RenderFrame(false, false);
        // A stage that is not the root never calls the scene layer, so the sample stays false
        // there.
        EXPECT_EQ(layers.startingInScene, c.root);
        EXPECT_EQ(GameStartHold(), !c.root);
    }
    // The last case is not a root frame and leaves the flag set.
    GameStartHold() = false;
    ScreenCaptureRequested() = false;
}

TEST_F(StageFixture, LevelBlurFollowsTheHintStateOnTimerOne) {
    Engine* engine = CreateEngine(ENGINE_VERSION);
    ASSERT_NE(engine, nullptr);
    SetCoreEngine(engine);
    engine->Timer_SetDelta(0.1f, 1);  // 500 per second moves 50 a frame
    engine->Timer_Pause(0);           // game time stopped: the blur still moves
    LevelBlur() = 100;
    stage->RenderFrame(true, false);  // toward "black_alpha"
    EXPECT_FLOAT_EQ(LevelBlur(), 150);
    stage->RenderFrame(false, false);
    EXPECT_FLOAT_EQ(LevelBlur(), 100);
    EXPECT_EQ(layers.blurCleared, 0);
    // Two more steps of 50 take 100 down to 0, and the hold flags are cleared once, on arrival,
    // not on the way.
    stage->RenderFrame(false, false);
    stage->RenderFrame(false, false);
    EXPECT_FLOAT_EQ(LevelBlur(), 0);
    EXPECT_EQ(layers.blurCleared, 1);
    SetCoreEngine(nullptr);
    engine->Release();
}

}  // namespace
