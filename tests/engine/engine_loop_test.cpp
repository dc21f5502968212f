// The frame loop on a scripted clock: when frames run, their deltas and clamps, sleeping, the pass
// counter, the FPS count, the frame limit and the close request.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/EngineHarness.h"

namespace {

struct LoopFixture : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(h.Initiate()) << h.engine->System_GetErrorMessage(); }
    // Runs frames until `frames` have been seen; returns the frame deltas.
    std::vector<float> RunFrames(int frames) {
        static std::vector<float>* out;
        static int left;
        deltas.clear();
        out = &deltas;
        left = frames;
        harness::onFrame = [] {
            out->push_back(Engine_Impl::Current()->Loop().frameDelta);
            return --left <= 0;
        };
        EXPECT_TRUE(h.engine->System_Start());
        return deltas;
    }
    EngineHarness h;
    std::vector<float> deltas;
};

}  // namespace

TEST_F(LoopFixture, FrameCallbackEndsTheLoopAfterNFrames) {
    static int frames, renders;
    frames = renders = 0;
    harness::onFrame = [] { return ++frames == 5; };
    harness::onRender = [] { return ++renders, false; };
    h.engine->System_SetStateFunc(StateRenderFunc, harness::Render);
    EXPECT_TRUE(h.engine->System_Start());
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(renders, 4) << "the frame that ends the loop is not rendered";
    // The loop may be run again.
    frames = 0;
    EXPECT_TRUE(h.engine->System_Start());
    EXPECT_EQ(frames, 5);
}

TEST_F(LoopFixture, DeltaIsClampedAboveTwoTenths) {
    struct Case {
        int fps;
        uint32_t interval;  // ms
        float delta;        // s
    };
    const Case cases[] = {
        {0, 200, 0.2f}, {0, 201, 0.01f}, {0, 5000, 0.01f}, {0, 1, 0.001f}, {60, 201, 0.016f}, {50, 1000, 0.02f},
        {50, 20, 0.02f},
    };
    for (const Case& c : cases) {
        h.engine->System_SetStateInt(StateFps, c.fps);
        uint32_t base = h.clock.now;
        h.clock.script = {base + c.interval};
        RunFrames(1);
        ASSERT_EQ(deltas.size(), 1u);
        EXPECT_FLOAT_EQ(deltas[0], c.delta) << "fps " << c.fps << " interval " << c.interval;
        EXPECT_EQ(h.engine->Loop().lastInterval, c.interval);
    }
}

TEST_F(LoopFixture, ZeroMillisecondFrameWaitsForTheClockToMove) {
    uint32_t base = h.clock.now;
    h.clock.script = {base, base, base, base + 1};
    RunFrames(1);
    EXPECT_FLOAT_EQ(deltas[0], 0.001f);
    EXPECT_TRUE(h.clock.sleeps.empty()) << "with no fixed frame time the loop never sleeps";
}

TEST_F(LoopFixture, FixedFrameTimeSleepsOnlyWithTimeToSpare) {
    h.engine->System_SetStateInt(StateFps, 50);  // 20 ms
    uint32_t base = h.clock.now;
    // 10 ms: too early, sleeps 1 ms; 19 ms: too early, but 19 + 3 >= 20 so no sleep; 20 ms: a frame.
    h.clock.script = {base + 10, base + 19, base + 20};
    uint32_t passes = h.engine->Loop().passCounter;
    RunFrames(1);
    EXPECT_EQ(h.clock.sleeps, std::vector<uint32_t>{1});
    EXPECT_FLOAT_EQ(deltas[0], 0.02f);
    EXPECT_EQ(h.engine->Loop().passCounter - passes, 3u) << "passes that draw nothing are counted too";
}

TEST_F(LoopFixture, TotalTimeAndFpsCount) {
    h.engine->System_SetStateInt(StateFps, 0);
    uint32_t base = h.clock.now;
    // 25 frames 50 ms apart: 1250 ms in all. The FPS value is taken on the first frame past 1000 ms.
    for (uint32_t i = 1; i <= 25; ++i) h.clock.script.push_back(base + 50 * i);
    float before = h.engine->Loop().totalTime;
    RunFrames(25);
    EXPECT_NEAR(h.engine->Loop().totalTime - before, 1.25f, 1e-4);
    // Frames 1..20 are counted (frame 20 is at 1000 ms, not past it); frame 21 closes the second.
    EXPECT_EQ(h.engine->Timer_GetFPS(), 20);
    EXPECT_EQ(h.engine->Loop().frameCount, 4u);
}

TEST_F(LoopFixture, FrameLimitStopsAfterTheRenderOfTheLastFrame) {
    static int renders;
    renders = 0;
    harness::onRender = [] { return ++renders, false; };
    h.engine->System_SetStateFunc(StateRenderFunc, harness::Render);
    h.engine->SetFrameLimit(3);
    harness::onFrame = [] { return false; };
    EXPECT_TRUE(h.engine->System_Start());
    EXPECT_EQ(h.engine->FramesRun(), 3u);
    EXPECT_EQ(renders, 3);
    h.engine->SetFrameLimit(0);
}

TEST_F(LoopFixture, InactiveWindowSuspendsFramesUnlessKeepRunning) {
    // Focus goes while the loop runs: later passes sleep 1 ms and run no frame; the quit ends it.
    static int frames;
    frames = 0;
    harness::onFrame = [] {
        ++frames;
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        e.window.windowID = SDL_GetWindowID(Engine_Impl::Current()->Window()->Handle());
        SDL_PushEvent(&e);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return false;
    };
    h.clock.script.clear();
    h.clock.sleepAdvances = false;
    EXPECT_TRUE(h.engine->System_Start());
    EXPECT_EQ(frames, 1);
    EXPECT_FALSE(h.engine->IsActive());
}

TEST_F(LoopFixture, CloseRequestAsksTheExitCallback) {
    static int asked;
    static bool allow;
    asked = 0;
    allow = false;
    harness::onExit = [] { return ++asked, allow; };
    h.engine->System_SetStateFunc(StateExitFunc, harness::Exit);
    static int frames;
    frames = 0;
    harness::onFrame = [] {
        if (++frames == 1 || frames == 2) {
            allow = frames == 2;
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        return frames >= 10;
    };
    EXPECT_TRUE(h.engine->System_Start());
    EXPECT_EQ(asked, 2) << "the first close is refused, the second accepted";
    EXPECT_EQ(frames, 2);
    // After a close the loop does not start again until the next System_Initiate.
    EXPECT_TRUE(h.engine->System_Start());
    EXPECT_EQ(frames, 2);
}

TEST(SteppedClock, SixtyReadingsMakeOneSecond) {
    SteppedClock clock;
    uint32_t last = 0;
    for (int i = 0; i < 60; ++i) {
        uint32_t now = clock.Milliseconds();
        EXPECT_GE(now - last, 16u);
        EXPECT_LE(now - last, 17u);
        last = now;
    }
    EXPECT_EQ(last, 1000u);
    EXPECT_FLOAT_EQ(clock.FixedDelta(), 1.0f / 60.0f);
}
