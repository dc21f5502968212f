/*
 * Pins down how a cubic path takes its control points, measures its segments and answers a
 * position for a parameter. A path of n segments needs 3n + 1 points, neighbours sharing an end
 * point, and the other counts tried are refused. The parameter runs from 0 to n: the whole part
 * picks the segment and the fraction is the place inside it.
 */
#include "core/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/Angles.h"

namespace {

// Two straight segments: (0,0)->(30,0), then (30,0)->(30,60).
std::vector<engVector> TwoSegments() {
    return {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {30, 20}, {30, 40}, {30, 60}};
}

TEST(BezierPathTest, OnlyThreeNPlusOnePointsAreTaken) {
    struct Case {
        int count;
        float segments;  // 0: the path is left as it was
    };
    const Case cases[] = {{3, 0}, {4, 1}, {5, 0}, {7, 2}, {0, 0}, {1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        BezierPath path;
        std::vector<engVector> points;
        for (int i = 0; i < c.count; ++i) points.push_back({static_cast<float>(i), 0});
        path.SetPoints(points);
        EXPECT_FLOAT_EQ(path.SegmentCount(), c.segments);
        EXPECT_EQ(path.Points().size(), c.segments > 0 ? points.size() : 0u);
        EXPECT_EQ(path.SegmentLengths().size(), static_cast<size_t>(c.segments));
        // The points lie one unit apart, so a segment measures 3. A path without segments answers
        // 1, not 0.
        EXPECT_FLOAT_EQ(path.ShortestLength(), c.segments > 0 ? 3.0f : 1.0f);
    }
}

TEST(BezierPathTest, LengthsAreTheControlPolygonsCappedAtTenThousand) {
    BezierPath path;
    path.SetPoints(TwoSegments());
    EXPECT_EQ(path.SegmentLengths(), (std::vector<float>{30, 60}));
    EXPECT_FLOAT_EQ(path.ShortestLength(), 30);
    // This polygon is 15000 long, which the cap brings down to 10000.
    path.SetPoints({{0, 0}, {0, 5000}, {0, 10000}, {0, 15000}});
    EXPECT_FLOAT_EQ(path.ShortestLength(), 10000);
    path.SetPoints({{0, 0}, {1, 1}});
    EXPECT_EQ(path.Points().size(), 4u) << "a refused set keeps the last path";
}

TEST(BezierPathTest, EvaluateAlongTwoSegments) {
    BezierPath path;
    path.SetPoints(TwoSegments());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        float t;
        engVector point;
        float angle;  // -1: left alone
    };
    // The control points are evenly spaced, so the position moves linearly: t = 0.5 gives 0.5 * 30
    // = 15, and t = 1.5 gives 0.5 * 60 = 30 in the second segment. At the ends and outside them
    // the point is clamped and the angle is not written, so the -1 put in beforehand shows
    // through.
    const Case cases[] = {
        {"start", 0.0f, {0, 0}, -1},
        {"before the start", -2.0f, {0, 0}, -1},
        {"NaN", nan, {0, 0}, -1},
        {"inside the first", 0.5f, {15, 0}, 0.0f},
        {"t = 1 starts the second segment, angle forwards", 1.0f, {30, 0}, kTwoPi / 4},
        {"inside the second", 1.5f, {30, 30}, kTwoPi / 4},
        {"t = n", 2.0f, {30, 60}, -1},
        {"beyond", 9.0f, {30, 60}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engVector point{-7, -7};
        float angle = -1;
        ASSERT_TRUE(path.Evaluate(c.t, point, &angle));
        EXPECT_NEAR(point.x, c.point.x, 1e-3);
        EXPECT_NEAR(point.y, c.point.y, 1e-3);
        EXPECT_NEAR(angle, c.angle, 1e-3);
    }
    engVector point;
    EXPECT_TRUE(path.Evaluate(0.25f, point));  // no angle asked
    EXPECT_FALSE(BezierPath().Evaluate(0.5f, point));
}

}  // namespace
