#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/system/Random.h"

// The generator's sequence is part of the game: the same seed must replay the same choices.
TEST(RandomGenerator, SeedOneGivesTheKnownSequence)
{
    RandomGenerator random;
    random.Seed(1);
    EXPECT_EQ(random.Int(0, 99), 79);
    EXPECT_NEAR(random.Float(0, 1), 0.781796f, 1e-6f);
    EXPECT_EQ(random.Int(0, 99), 87);
    EXPECT_NEAR(random.Float(0, 1), 0.904372f, 1e-6f);
    // The seed is the step's state: a generator seeded with the state after those four draws
    // draws what this one draws next.
    RandomGenerator resumed;
    resumed.Seed(3884216597u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(random.Int(0, 1 << 30), resumed.Int(0, 1 << 30)) << i;
}

TEST(RandomGenerator, SameSeedReplaysAndBothDrawsShareOneSequence)
{
    RandomGenerator a, b;
    a.Seed(12345);
    b.Seed(12345);
    for (int i = 0; i < 50; ++i) {
        if (i % 3 == 0)
            ASSERT_EQ(a.Float(-3, 7), b.Float(-3, 7));
        else
            ASSERT_EQ(a.Int(-10, 10), b.Int(-10, 10));
    }
    // A float draw advances the integer sequence too.
    RandomGenerator c, d;
    c.Seed(5);
    d.Seed(5);
    c.Float(0, 1);
    d.Int(0, 1);
    EXPECT_EQ(c.Int(0, 1000), d.Int(0, 1000));
}

TEST(RandomGenerator, DrawsStayInsideTheirRanges)
{
    struct Range { int min, max; };
    const std::vector<Range> ranges = {{0, 0}, {5, 5}, {0, 1}, {-3, 3}, {0, 99}, {INT_MIN, INT_MIN + 2},
                                       {INT_MAX - 2, INT_MAX}, {-1000000, 1000000}};
    RandomGenerator random;
    random.Seed(77);
    for (const auto& r : ranges) {
        for (int i = 0; i < 200; ++i) {
            const int v = random.Int(r.min, r.max);
            ASSERT_GE(v, r.min);
            ASSERT_LE(v, r.max);
        }
    }
    for (int i = 0; i < 200; ++i) {
        const float f = random.Float(-2.5f, 4.0f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 4.0f);
        ASSERT_EQ(random.Float(2, 2), 2.0f);
        ASSERT_EQ(random.Int(5, 5), 5);
    }
}

// A reversed range once divided by zero (max = min - 1) or drew from anywhere; it now draws
// from the same numbers as the range written the right way round.
TEST(RandomGenerator, ReversedAndFullRangesAreSafe)
{
    RandomGenerator forward, reversed;
    forward.Seed(9);
    reversed.Seed(9);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(reversed.Int(10, 3), forward.Int(3, 10));

    RandomGenerator random;
    random.Seed(9);
    EXPECT_EQ(random.Int(1, 0) >= 0, true);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        const int v = random.Int(INT_MIN, INT_MAX);  // the span wraps to 0
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomGenerator, SeedZeroTakesTheClock)
{
    RandomGenerator random;
    random.Seed(0);
    // The clock can be 0 only in its first millisecond; a second seed a little later differs
    // from a fixed seed anyway, so just check that 0 is not kept: a generator never seeded
    // steps from 0.
    RandomGenerator fromZero;
    bool differs = false;
    for (int i = 0; i < 4; ++i) differs = differs || random.Int(0, 1 << 30) != fromZero.Int(0, 1 << 30);
    EXPECT_TRUE(differs);
    EXPECT_EQ(&GetRandom(), &GetRandom());
}
