#include <gtest/gtest.h>

#include "core/BlackBlender.h"
#include "core/EventManager.h"
#include "core/Motion.h"

namespace {

std::vector<int>* g_events = nullptr;
void OnBlend(EventSender, uintptr_t data) { g_events->push_back(static_cast<int>(data)); }

struct Blender : ::testing::Test {
    void SetUp() override {
        g_events = &events;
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
    float alpha = 0;
    float dt = 1.0f / 60.0f;
    const float target = 255;
    int frames = 0;
    while (ApproachValue(alpha, target, CBlackBlender::kDefaultSpeed, &dt)) ++frames;
    EXPECT_NEAR(frames + 1, 51, 1);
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
