#include <gtest/gtest.h>

#include "engine/platform/Clock.h"
#include "engine/system/Engine_Impl.h"
#include "engine/system/Random.h"
#include "engine/system/Timers.h"

TEST(TimerSet, RunningTimersAdvanceByTheFrameDelta)
{
    TimerSet timers;
    for (int n = 0; n < TimerSet::kCount; ++n) {
        EXPECT_EQ(timers.GetTime(n), 0.0f);
        EXPECT_EQ(timers.GetDelta(n), 0.0f);
        EXPECT_FALSE(timers.IsPaused(n));
    }
    timers.Update(0.02f);
    timers.Update(0.03f);
    for (int n = 0; n < TimerSet::kCount; ++n) {
        EXPECT_FLOAT_EQ(timers.GetTime(n), 0.05f);
        EXPECT_FLOAT_EQ(timers.GetDelta(n), 0.03f);
    }
}

// The delta is what the float time really moved by: at a large time a small frame delta is
// partly lost to rounding, and the reported delta says so.
TEST(TimerSet, DeltaIsTheRealAdvanceOfTheFloatTime)
{
    TimerSet timers;
    timers.Update(100000.0f);
    const float before = timers.GetTime(0);
    timers.Update(0.001f);
    EXPECT_EQ(timers.GetDelta(0), timers.GetTime(0) - before);
    EXPECT_NE(timers.GetDelta(0), 0.001f);
}

TEST(TimerSet, PausedTimerKeepsItsTimeAndReportsNoDeltaUntilResumed)
{
    TimerSet timers;
    timers.Update(0.5f);
    timers.Pause(0);
    EXPECT_TRUE(timers.IsPaused(0));
    EXPECT_EQ(timers.GetDelta(0), 0.0f);
    for (int i = 0; i < 3; ++i)
        timers.Update(0.02f);
    EXPECT_FLOAT_EQ(timers.GetTime(0), 0.5f);
    EXPECT_EQ(timers.GetDelta(0), 0.0f);
    EXPECT_FLOAT_EQ(timers.GetTime(1), 0.56f);  // the others ran on

    timers.Resume(0);
    EXPECT_FALSE(timers.IsPaused(0));
    EXPECT_EQ(timers.GetDelta(0), 0.0f);  // nothing moved yet
    timers.Update(0.02f);
    EXPECT_NEAR(timers.GetDelta(0), 0.02f, 1e-6f);  // the full frame delta, up to float rounding
    EXPECT_FLOAT_EQ(timers.GetTime(0), 0.52f);
}

TEST(TimerSet, ScaleAppliesOnlyToReportedDeltas)
{
    TimerSet timers;
    timers.SetScale(0.5f);
    timers.Update(0.02f);
    EXPECT_FLOAT_EQ(timers.GetDelta(0), 0.01f);
    EXPECT_FLOAT_EQ(timers.GetTime(0), 0.02f);
    EXPECT_FLOAT_EQ(timers.Record(0)->delta, 0.02f);

    timers.SetDelta(0.1f, 3);
    EXPECT_FLOAT_EQ(timers.GetDelta(3), 0.05f);
    EXPECT_FLOAT_EQ(timers.GetTime(3), 0.02f);
}

TEST(TimerSet, BadIndexesAreIgnoredWithFixedAnswers)
{
    TimerSet timers;
    for (int bad : {-1, 10, 1000, -2147483647 - 1}) {
        EXPECT_EQ(timers.GetTime(bad), -1.0f) << bad;
        EXPECT_EQ(timers.GetDelta(bad), 0.0f) << bad;
        EXPECT_TRUE(timers.IsPaused(bad)) << bad;
        EXPECT_EQ(timers.Record(bad), nullptr);
        timers.SetDelta(1.0f, bad);
        timers.Pause(bad);
        timers.Resume(bad);
    }
    timers.Update(0.25f);
    for (int n = 0; n < TimerSet::kCount; ++n) {
        EXPECT_FALSE(timers.IsPaused(n));
        EXPECT_FLOAT_EQ(timers.GetDelta(n), 0.25f);
    }
}

// The engine's Random_ and Timer_ operations reach the shared generator and its ten timers.
TEST(EngineTimerOps, ForwardToTheTimersAndTheSharedGenerator)
{
    Engine_Impl* engine = Engine_Impl::Instance();
    SteppedClock clock;
    engine->SetClock(&clock);

    engine->Random_Seed(1);
    EXPECT_EQ(engine->Random_Int(0, 99), 79);
    EXPECT_NEAR(engine->Random_Float(0, 1), 0.781796f, 1e-6f);
    const int reversed = engine->Random_Int(7, 6);  // once a division by zero
    EXPECT_TRUE(reversed == 6 || reversed == 7) << reversed;
    engine->Random_Seed(0);  // the engine's clock: its next reading, 1000/60 ms, the first one
    RandomGenerator fromClock;
    fromClock.Seed(16);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(engine->Random_Int(0, 1 << 30), fromClock.Int(0, 1 << 30)) << i;

    EXPECT_EQ(engine->Timer_GetTime(0), 0.0f);
    EXPECT_EQ(engine->Timer_GetTime(10), -1.0f);
    EXPECT_TRUE(engine->Timer_IsPaused(-1));
    engine->Timer_Pause(2);
    EXPECT_TRUE(engine->Timer_IsPaused(2));
    engine->Timer_Resume(2);
    EXPECT_FALSE(engine->Timer_IsPaused(2));
    engine->Timer_SetScale(0.5f);
    engine->Timer_SetDelta(0.2f, 3);
    EXPECT_FLOAT_EQ(engine->Timer_GetDelta(3), 0.1f);
    engine->Timer_SetScale(1.0f);

    engine->SetClock(nullptr);
    engine->Release();
}
