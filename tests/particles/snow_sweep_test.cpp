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
    // The push a snowflake at (x, y) gets over one second.
    SnowSweep::Point Wind(float x, float y) const { return sweep.WindAt({x, y}, 1.0f); }
    static bool Still(SnowSweep::Point push) { return push.x == 0 && push.y == 0; }
    SnowSweep sweep;
    SnowSweep::Point mouse{100, 100};
};

TEST_F(SnowSweepTest, OnlyMovesLongerThan30MakeWindThatDecays) {
    sweep.AddEmitter(12345);  // tracking runs only with an emitter registered
    MoveTo(100, 100);
    MoveTo(130, 100);
    MoveTo(130, 70);
    for (const SnowSweep::Point at : {SnowSweep::Point{115, 100}, {130, 100}, {130, 85}})
        EXPECT_TRUE(Still(Wind(at.x, at.y))) << at.x << "," << at.y;
    MoveTo(130, 110);  // length 40: strength 60 down the screen, a circle of 60 round (130, 90)
    EXPECT_FLOAT_EQ(Wind(130, 90).x, 0);
    EXPECT_FLOAT_EQ(Wind(130, 90).y, 60);
    EXPECT_FLOAT_EQ(Wind(190, 90).y, 60);  // on the circle
    EXPECT_FLOAT_EQ(Wind(130, 150).y, 60);
    EXPECT_TRUE(Still(Wind(130, 151)));
    sweep.Update(0.3f);
    EXPECT_FLOAT_EQ(Wind(130, 90).y, 30) << "100 a second weaker; the circle keeps its size";
    EXPECT_FLOAT_EQ(Wind(130, 150).y, 30);
    sweep.Update(0.3f);
    EXPECT_TRUE(Still(Wind(130, 90)));
}

TEST_F(SnowSweepTest, ThePastTwentiethSegmentDropsTheWeakestEvenItself) {
    sweep.AddEmitter(1);
    MoveTo(0, 0);
    // Twenty segments of strength 150, each a circle of 150 round x = 50, 150, ... 1950.
    for (int i = 1; i <= 20; ++i) MoveTo(i * 100.0f, 0);
    EXPECT_FLOAT_EQ(Wind(-90, 0).x, 150);  // the first one's alone
    EXPECT_FLOAT_EQ(Wind(2020, 0).x, 150);  // the last one's alone
    MoveTo(2000 + 40, 0);  // strength 60 round 2020: the weakest, dropped at once
    EXPECT_FLOAT_EQ(Wind(2020, 0).x, 150);
    EXPECT_FLOAT_EQ(Wind(-90, 0).x, 150);
    // Strength 600 round 2240: among the equal 150s the last (round 1950) goes, the first stays.
    MoveTo(2040 + 400, 0);
    EXPECT_FLOAT_EQ(Wind(1950, 0).x, 150 + 600);  // the one round 1850 and the new one
    EXPECT_FLOAT_EQ(Wind(1950, 0).y, 0);
    EXPECT_FLOAT_EQ(Wind(-90, 0).x, 150);
}

TEST_F(SnowSweepTest, AfterAResetTheNextFrameOnlyTakesThePosition) {
    sweep.AddEmitter(1);
    MoveTo(0, 0);
    sweep.ResetMouse();
    MoveTo(500, 500);
    for (float k : {0.0f, 250.0f, 500.0f}) EXPECT_TRUE(Still(Wind(k, k))) << k;
    bool running = false;
    sweep.GetHooks().effectsRunning = [&] { return running; };
    MoveTo(600, 500);
    EXPECT_TRUE(Still(Wind(550, 500))) << "nothing while effects are off";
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
    before = e->Particles(0);
    sweep.ApplyWind(0.1f);
    for (size_t i = 0; i < before.size(); ++i) ASSERT_EQ(e->Particles(0)[i].x, before[i].x) << "removed: no wind";
}

}  // namespace
