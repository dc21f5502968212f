// The geometry helpers of the sets: distance tests at their boundaries, the angle between two
// vectors, reflection, angles cut to hundredths, the drag angle about a sprite in the field, step
// snapping, stepping toward a target, a ring ordered round its centre and the seeded shuffle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <vector>

#include "core/CoreEngine.h"
#include "data/MiniGameRecords.h"
#include "engine/system/Engine_Impl.h"
#include "minigames/shared/MiniGameMath.h"

namespace {

constexpr float kGeometryPi = 3.1415927f;
constexpr float kGeometryNaN = std::numeric_limits<float>::quiet_NaN();

TEST(SetGeometryDistance, StrictWithinAtMostAndPerAxisAtTheirBoundaries) {
    struct Case {
        engVector a, b;
        float r;
        bool strict, atMost, perAxis;
    };
    const Case cases[] = {
        {{5, 5}, {5, 5}, 0.001f, true, true, true},  // equal points: any positive r
        {{5, 5}, {5, 5}, 0.0f, false, true, false},  // r = 0: strictly closer is impossible, at most holds
        {{0, 0}, {3, 4}, 5.0f, false, true, true},   // exactly at the distance 5: per axis 3 and 4 are below 5
        {{0, 0}, {3, 4}, 5.001f, true, true, true},
        {{0, 0}, {3, 4}, 4.999f, false, false, true},
        {{0, 0}, {3, 4}, 4.0f, false, false, false},  // per axis: |dy| = 4 is not strictly below 4
        {{0, 0}, {3, 0}, 3.0f, false, true, false},
        {{0, 0}, {1, 1}, kGeometryNaN, false, false, false},
        {{0, 0}, {1, 1}, -1.0f, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.a.x << "," << c.a.y << ") (" << c.b.x << "," << c.b.y
                                          << ") r " << c.r);
        EXPECT_EQ(IsPointWithinDistance(c.a, c.b, c.r), c.strict);
        EXPECT_EQ(IsWithinDistance(c.a, c.b, c.r), c.atMost);
        EXPECT_EQ(IsNearPerAxis(c.a, c.b, c.r), c.perAxis);
    }
}

TEST(SetGeometryVectors, AngleBetweenAndReflection) {
    struct AngleCase {
        engVector a, b;
        float angle;
    };
    const AngleCase angles[] = {
        {{0, 0}, {0, 0}, kGeometryPi / 2},  // 0 / 1e-6 = 0
        {{3, 4}, {3, 4}, 0.0f},
        {{3, 4}, {-3, -4}, kGeometryPi},
        {{1, 0}, {0, 2}, kGeometryPi / 2},
        {{1, 0}, {1, 1}, kGeometryPi / 4},
        {{1e-4f, 0}, {1e-4f, 0}, 1.5607964f},  // tiny vectors: the product floors at 1e-6, cos = 0.01
        {{kGeometryNaN, 0}, {1, 0}, 0.0f},     // a ratio that is no number counts as 1
    };
    for (const AngleCase& c : angles)
        EXPECT_NEAR(AngleBetween(c.a, c.b), c.angle, 1e-4) << c.a.x << "," << c.a.y << " / " << c.b.x << "," << c.b.y;

    struct ReflectCase {
        engVector v, n, out;
    };
    const ReflectCase reflections[] = {
        {{1, -1}, {0, 1}, {1, 1}},
        {{2, 3}, {-1, 0}, {-2, 3}},
        {{1, 0}, {0.70710677f, 0.70710677f}, {0, -1}},
        {{1, 0}, {2, 0}, {-7, 0}},  // a longer normal reflects and stretches: 1 - 2 * 2 * 2
    };
    for (const ReflectCase& c : reflections) {
        const engVector out = ReflectVector(c.v, c.n);
        EXPECT_NEAR(out.x, c.out.x, 1e-6) << c.v.x << "," << c.v.y << " on " << c.n.x << "," << c.n.y;
        EXPECT_NEAR(out.y, c.out.y, 1e-6) << c.v.x << "," << c.v.y << " on " << c.n.x << "," << c.n.y;
    }
}

TEST(SetGeometryAngles, NormalizeAngleRoundedCutsTowardZeroThenWraps) {
    const std::pair<float, float> cases[] = {
        {-0.005f, 0.0f},                  // -0.5 cuts to 0, which is not negative
        {7.0f, 0.71f},                    // 7 - 2 pi = 0.7168, cut to 0.71
        {-1.0f, -1.0f + 6.2831855f},      // stays -1, then 2 pi is added
        {0.0199f, 0.01f},
        {6.2831855f, 0.0f},               // a whole turn
        {-6.2831855f * 3 - 0.5f, 5.7831855f},
        {kGeometryNaN, 0.0f},
        {std::numeric_limits<float>::infinity(), 0.0f},
    };
    for (const auto& [in, out] : cases) {
        float angle = in;
        NormalizeAngleRounded(angle);
        EXPECT_NEAR(angle, out, 1e-5) << in;
        EXPECT_GE(angle, 0.0f) << in;
        EXPECT_LT(angle, 6.2831855f) << in;
    }
}

// The centre is the field origin plus the sprite's position: (300, 200) + (50, 50).
TEST(SetGeometryAngles, TheDragAngleIsSweptAboutTheSpriteInTheField) {
    TSpriteStates disc;
    disc.position = {50, 50};
    const engVector origin{300, 200}, centre{350, 250};
    auto at = [&](float angle) { return centre + engVector{100 * std::cos(angle), 100 * std::sin(angle)}; };
    const float across = 6.2f - (0.1f + 6.2831855f);  // about -0.18: the short way across 0
    EXPECT_NEAR(GetDragAngleDelta(origin, &disc, at(6.2f), at(0.1f)), across, 1e-3);
    EXPECT_NEAR(GetDragAngleDelta(origin, &disc, at(0.1f), at(6.2f)), -across, 1e-3);
    EXPECT_NEAR(GetDragAngleDelta(origin, &disc, at(2.0f), at(1.5f)), 0.5f, 1e-3);
    EXPECT_EQ(GetDragAngleDelta(origin, nullptr, at(2.0f), at(1.5f)), 0.0f);
}

TEST(SetGeometryAngles, SnapAngleToStepGoesToTheNearestStepFromHalfUp) {
    const float eighth = 6.2831855f / 8;
    struct Case {
        float angle;
        int steps;
        float snapped;
    };
    const Case cases[] = {
        {0.39f, 8, 0.0f},          // q = 0.497
        {0.40f, 8, eighth},        // q = 0.509
        {-0.40f, 8, -eighth},      // away from zero on the negative side too
        {-0.39f, 8, 0.0f},
        {eighth * 2.96f, 8, eighth * 3},
        {eighth * 3.04f, 8, eighth * 3},
        {2.5f, 0, 2.5f},           // no steps: the angle stands
        {kGeometryNaN, 8, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(SnapAngleToStep(c.angle, c.steps), c.snapped, 1e-5) << c.angle << " / " << c.steps;
    TSpriteStates disc;
    disc.angles = 4;
    disc.m_fAngle = 0.8f;  // q = 0.509 of a quarter turn
    EXPECT_NEAR(SnapAngleToStep(disc), 6.2831855f / 4, 1e-6);
}

TEST(SetGeometryAngles, StepTowardsMovesOnlyWhileTheStepIsShortOfTheRest) {
    struct Case {
        float value, target, step;
        bool moving;
        float after, applied;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 0.1f, false, 1.0f, 9.0f},   // on the target: nothing, applied untouched (9)
        {1.0f, 2.0f, 1.0f, false, 1.0f, 9.0f},   // the step covers the rest exactly: the caller lands it
        {1.0f, 2.0f, 1.5f, false, 1.0f, 9.0f},
        {1.0f, 2.0f, 0.25f, true, 1.25f, 0.25f},
        {2.0f, 1.0f, 0.25f, true, 1.75f, -0.25f},
        {1.0f, 2.0f, 0.0f, true, 1.0f, 0.0f},    // a step of 0 (a frame of no time): still on its way
        {1.0f, 2.0f, -0.25f, false, 1.0f, 9.0f}, // one below 0 would never arrive
        {1.0f, 2.0f, kGeometryNaN, false, 1.0f, 9.0f},
        {kGeometryNaN, 2.0f, 0.25f, false, kGeometryNaN, 9.0f},
    };
    for (const Case& c : cases) {
        float value = c.value, applied = 9.0f;
        EXPECT_EQ(StepTowards(value, c.target, c.step, &applied), c.moving) << c.value << " -> " << c.target << " by " << c.step;
        if (std::isnan(c.after)) {
            EXPECT_TRUE(std::isnan(value));
        } else {
            EXPECT_EQ(value, c.after) << c.value << " -> " << c.target << " by " << c.step;
        }
        EXPECT_EQ(applied, c.applied) << c.value << " -> " << c.target << " by " << c.step;
    }
    // A settle at 0.3 a step from 0 to 1 moves three times, then hands the landing to its caller.
    float angle = 0.0f;
    int moves = 0;
    while (StepTowards(angle, 1.0f, 0.3f) && moves < 10) ++moves;
    EXPECT_EQ(moves, 3);
    EXPECT_NEAR(angle, 0.9f, 1e-6);
}

// Four pieces east, south, west and north of (100, 100) (y down), given out of order.
TEST(SetGeometryRing, PiecesAreOrderedByAngleAndTakeTheirNeighboursPlaces) {
    std::vector<TSpriteStates> pieces(4);
    const engVector east{130, 100}, south{100, 140}, west{50, 100}, north{100, 80};
    pieces[0].position = west;
    pieces[1].position = east;
    pieces[2].position = north;
    pieces[3].position = south;
    for (const bool ascending : {true, false}) {
        std::vector<TSpriteStates*> ring = {&pieces[0], &pieces[1], &pieces[2], &pieces[3]};
        ASSERT_TRUE(RotateGroupAroundCentre({100, 100}, ring, 4, ascending));
        ASSERT_EQ(ring.size(), 4u);
        const std::vector<TSpriteStates*> order = ascending
                                                      ? std::vector<TSpriteStates*>{&pieces[1], &pieces[3], &pieces[0], &pieces[2]}
                                                      : std::vector<TSpriteStates*>{&pieces[2], &pieces[0], &pieces[3], &pieces[1]};
        EXPECT_EQ(ring, order) << (ascending ? "ascending" : "descending");
        // Ascending: east to south's place ... north to east's; descending: the other way round.
        const std::map<const TSpriteStates*, engVector> targets =
            ascending ? std::map<const TSpriteStates*, engVector>{{&pieces[1], south}, {&pieces[3], west},
                                                                  {&pieces[0], north}, {&pieces[2], east}}
                      : std::map<const TSpriteStates*, engVector>{{&pieces[2], west}, {&pieces[0], south},
                                                                  {&pieces[3], east}, {&pieces[1], north}};
        for (const auto& [piece, target] : targets)
            EXPECT_EQ(piece->m_vTargetPosition, target) << (ascending ? "ascending" : "descending");
    }
    EXPECT_NEAR(pieces[1].rotate, 0.0f, 1e-6);
    EXPECT_NEAR(pieces[3].rotate, kGeometryPi / 2, 1e-6);
    EXPECT_NEAR(pieces[0].rotate, kGeometryPi, 1e-6);
    EXPECT_NEAR(pieces[2].rotate, 3 * kGeometryPi / 2, 1e-5);
    EXPECT_FLOAT_EQ(pieces[0].min_length, 50.0f);
    EXPECT_FLOAT_EQ(pieces[2].min_length, 20.0f);

    // A ring of another size: refused, nothing touched.
    TSpriteStates lone;
    lone.position = {0, 0};
    lone.rotate = 7.0f;
    std::vector<TSpriteStates*> short_ring = {&lone};
    EXPECT_FALSE(RotateGroupAroundCentre({100, 100}, short_ring, 2, true));
    EXPECT_EQ(lone.rotate, 7.0f);
    EXPECT_EQ(lone.m_vTargetPosition, (engVector{0, 0}));
    EXPECT_EQ(short_ring.size(), 1u);

    // Two pieces on one angle: the later takes the earlier's place and the ring shrinks.
    TSpriteStates nearer, farther, other;
    nearer.position = {110, 100};
    farther.position = {150, 100};
    other.position = {100, 150};
    std::vector<TSpriteStates*> crowded = {&nearer, &farther, &other};
    EXPECT_TRUE(RotateGroupAroundCentre({100, 100}, crowded, 3, true));
    EXPECT_EQ(crowded, (std::vector<TSpriteStates*>{&farther, &other}));
    EXPECT_EQ(farther.m_vTargetPosition, other.position);
    EXPECT_EQ(other.m_vTargetPosition, farther.position);
}

// On the engine's generator: a seed repeats its order, and every order of three comes up about
// equally often (a shuffle that never leaves an entry in place would miss four of the six).
TEST(SetGeometryShuffle, SeededAndUniform) {
    Engine* engine = CreateEngine(ENGINE_VERSION);
    ASSERT_NE(engine, nullptr);
    SetCoreEngine(engine);
    auto shuffled = [&](int seed) {
        engine->Random_Seed(seed);
        std::vector<int> list(10);
        std::iota(list.begin(), list.end(), 0);
        RandomShuffle(list.begin(), list.end());
        return list;
    };
    const std::vector<int> first = shuffled(7);
    EXPECT_EQ(shuffled(7), first);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_NE(first, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    engine->Random_Seed(11);
    std::map<std::vector<int>, int> seen;
    for (int round = 0; round < 600; ++round) {
        std::vector<int> three = {0, 1, 2};
        RandomShuffle(three.begin(), three.end());
        ++seen[three];
    }
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        EXPECT_GT(count, 60) << order[0] << order[1] << order[2];
        EXPECT_LT(count, 140) << order[0] << order[1] << order[2];
    }
    std::vector<int> none;
    RandomShuffle(none.begin(), none.end());  // an empty range is left alone
    SetCoreEngine(nullptr);
    engine->Release();
}

}  // namespace
