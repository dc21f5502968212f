/*
 * Steps the black fade through its states by hand and checks which messages it sends and when. A
 * full fade goes through Darkening, Brightening, Finished and Idle; message (1, 0) tells of full
 * black and (1, 1) of the end. In a running fade each goes out one update after the alpha gets
 * there, so the tests look at the events both before and after that extra update.
 */
#include <gtest/gtest.h>

#include "core/BlackBlender.h"
#include "core/CoreEngine.h"
#include "core/EventManager.h"
#include "core/Motion.h"
#include "engine/system/Engine.h"

namespace {

// The listener is a plain function and cannot capture the fixture, so it reaches the running
// test's list through this pointer.
std::vector<int>* g_events = nullptr;
void OnBlend(EventSender, uintptr_t data) { g_events->push_back(static_cast<int>(data)); }

struct Blender : ::testing::Test {
    void SetUp() override {
        g_events = &events;
        // The manager is reached through a global accessor and outlives the fixture, so it is
        // emptied here and again in TearDown; the listeners added below name this fixture's
        // blender.
        GetEventManager().Clear();
        EventSender me = reinterpret_cast<EventSender>(&blender);
        GetEventManager().AddListener(1, 0, me, 0, OnBlend);
        GetEventManager().AddListener(1, 1, me, 1, OnBlend);
    }
    void TearDown() override { GetEventManager().Clear(); }
    CBlackBlender blender;
    std::vector<int> events;
};

TEST_F(Blender, DarkSilentStartSendsOnlyTheEnd) {
    blender.Start(true, true, false);
    EXPECT_FLOAT_EQ(blender.alpha, 255);
    EXPECT_EQ(blender.state, CBlackBlender::Brightening);
    EXPECT_TRUE(events.empty());
    blender.alpha = 0.5f;  // within a unit of the target: snaps at the next update
    blender.Update(0);
    EXPECT_EQ(blender.state, CBlackBlender::Finished);
    EXPECT_TRUE(events.empty());
    blender.Update(0);
    EXPECT_EQ(events, (std::vector<int>{1}));
    EXPECT_EQ(blender.state, CBlackBlender::Idle);
}

TEST_F(Blender, DarkStartAnnouncesAtOnceAndKeepAlphaKeepsIt) {
    blender.alpha = 100;
    blender.Start(true, false, true);
    EXPECT_FLOAT_EQ(blender.alpha, 100);
    EXPECT_EQ(events, (std::vector<int>{0}));
}

TEST_F(Blender, DarkMessageComesOneUpdateAfterFullBlack) {
    blender.Start(false, false, false);
    blender.alpha = 254.5f;  // the next update reaches full black
    blender.Update(0);
    EXPECT_FLOAT_EQ(blender.alpha, 255);
    EXPECT_EQ(blender.state, CBlackBlender::Brightening);
    EXPECT_TRUE(events.empty());
    blender.alpha = 0.5f;
    blender.Update(0);  // sends (1, 0), then reaches clear
    EXPECT_EQ(events, (std::vector<int>{0}));
    EXPECT_EQ(blender.state, CBlackBlender::Finished);
    blender.Update(0);
    EXPECT_EQ(events, (std::vector<int>{0, 1}));
}

TEST_F(Blender, FullDarkeningTakesAboutFiftyOneFramesAtSixtyHertz) {
    // The blender's own update on the engine's frame time: 300 alpha units a second at 60 frames.
    Engine* engine = CreateEngine(ENGINE_VERSION);
    ASSERT_NE(engine, nullptr);
    SetCoreEngine(engine);
    engine->Timer_SetDelta(1.0f / 60.0f, 0);
    blender.Start(false, false, false);
    int frames = 0;
    // Each frame adds 300 / 60 = 5, so 255 takes 51 frames. The limit of 1000 ends the loop if the
    // state never changes.
    while (blender.state == CBlackBlender::Darkening && frames < 1000) {
        blender.Update(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_NEAR(frames, 51, 1);
    EXPECT_FLOAT_EQ(blender.alpha, 255);
    EXPECT_TRUE(events.empty()) << "the dark message waits for the next update";
    blender.Update(1.0f / 60.0f);
    EXPECT_EQ(events, (std::vector<int>{0}));
    // The update that sends the message also brightens by one step: 255 - 5 = 250.
    EXPECT_NEAR(blender.alpha, 250, 0.01f);
    // The global pointer is cleared before the engine it names is released.
    SetCoreEngine(nullptr);
    engine->Release();
}

TEST_F(Blender, StopReturnsToIdleSilently) {
    blender.Start(false, false, false);
    blender.alpha = 80;
    blender.Stop();
    EXPECT_EQ(blender.state, CBlackBlender::Idle);
    EXPECT_FLOAT_EQ(blender.alpha, 0);
    blender.Update(0);
    EXPECT_TRUE(events.empty());
}

}  // namespace
