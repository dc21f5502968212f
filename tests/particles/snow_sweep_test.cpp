#include <gtest/gtest.h>

#include "engine/particles/SnowSweep.h"
#include "tests/particles/particle_fixture.h"

namespace {

struct SnowSweepTest : ParticleFixture {
    void SetUp() override {
        ParticleFixture::SetUp();
        sweep.SetManager(manager.get());
        sweep.GetHooks().mousePosition = [this] { return mouse; };
    }
    // Moves the mouse and runs a frame of 0 seconds (segments are made, nothing decays).
    void MoveTo(float x, float y) {
        mouse = {x, y};
        sweep.Update(0);
    }
    SnowSweep sweep;
    SnowSweep::Point mouse{100, 100};
};

TEST_F(SnowSweepTest, OnlyMovesLongerThan30MakeWindThatDecays) {
    sweep.AddEmitter(12345);  // tracking runs only with an emitter registered
    MoveTo(100, 100);
    MoveTo(130, 100);
    MoveTo(130, 70);
    EXPECT_TRUE(sweep.Segments().empty());
    MoveTo(130, 110);  // length 40
    ASSERT_EQ(sweep.Segments().size(), 1u);
    const auto& s = sweep.Segments()[0];
    EXPECT_FLOAT_EQ(s.strength, 60);
    EXPECT_FLOAT_EQ(s.radiusSq, 3600);
    EXPECT_FLOAT_EQ(s.centre.y, 90);
    EXPECT_FLOAT_EQ(s.direction.y, 1);
    sweep.Update(0.3f);
    EXPECT_EQ(sweep.Segments().size(), 1u);
    sweep.Update(0.3f);
    EXPECT_TRUE(sweep.Segments().empty());
}

TEST_F(SnowSweepTest, ThePastTwentiethSegmentDropsTheWeakestEvenItself) {
    sweep.AddEmitter(1);
    MoveTo(0, 0);
    for (int i = 1; i <= 20; ++i) MoveTo(i * 100.0f, 0);  // strength 150 each
    ASSERT_EQ(sweep.Segments().size(), 20u);
    auto before = sweep.Segments();
    MoveTo(2000 + 40, 0);  // strength 60: the weakest, dropped at once
    ASSERT_EQ(sweep.Segments().size(), 20u);
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(sweep.Segments()[i].serial, before[i].serial);
    MoveTo(2040 + 400, 0);  // strength 600: among the equal 150s the last goes
    ASSERT_EQ(sweep.Segments().size(), 20u);
    EXPECT_EQ(sweep.Segments()[18].serial, before[18].serial);
    EXPECT_FLOAT_EQ(sweep.Segments()[19].strength, 600);
    EXPECT_FLOAT_EQ(sweep.Segments()[19].direction.x, 1);
}

TEST_F(SnowSweepTest, AfterAResetTheNextFrameOnlyTakesThePosition) {
    sweep.AddEmitter(1);
    MoveTo(0, 0);
    sweep.ResetMouse();
    MoveTo(500, 500);
    EXPECT_TRUE(sweep.Segments().empty());
    bool running = false;
    sweep.GetHooks().effectsRunning = [&] { return running; };
    MoveTo(600, 500);
    EXPECT_TRUE(sweep.Segments().empty()) << "nothing while effects are off";
}

TEST_F(SnowSweepTest, WindPushesParticlesInsideASegmentOnly) {
    int h = Started(OneTypeFile("shape=\"rectangle\" width=\"400\" height=\"10\"", "rate=\"2000\" life=\"50\" speed=\"0\""),
                    200, 100);
    MP_Emitter* e = manager->GetEmitter(h);
    e->Update(100);
    sweep.AddEmitter(h);
    sweep.AddEmitter(h + 1000);  // gone: skipped
    MoveTo(0, 100);
    MoveTo(40, 100);  // centre (20, 100), radius 60, pushes +x
    auto before = e->Particles(0);
    sweep.ApplyWind(0.1f);
    int moved = 0, inside = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        float dx = e->Particles(0)[i].x - before[i].x;
        bool in = (before[i].x - 20) * (before[i].x - 20) + (before[i].y - 100) * (before[i].y - 100) <= 3600;
        inside += in;
        if (!in) {
            EXPECT_EQ(dx, 0);
        } else if (dx != 0) {
            EXPECT_FLOAT_EQ(dx, 6);
            ++moved;
        }
    }
    ASSERT_GT(inside, 20);
    EXPECT_GT(moved, inside / 4);
    EXPECT_LT(moved, inside);
    sweep.RemoveEmitter(h);
    EXPECT_FALSE(sweep.HasEmitter(h));
}

}  // namespace
