// The mini-games' 2-D geometry: segment crossings with their end and collinear rules, the
// vertex rule of the point-in-polygon ray, polygon overlap, turned rectangles, directed angles and
// a segment against a circle at its strict boundary.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <vector>

#include "core/PlaneGeometry.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A crossing needs a point within both segments, ends included. In the case that stops short, the
// line would reach x = 2 only at 2 / 1.5 of its length, so there is no hit. Parallel segments, and
// one of no length, give no single crossing point and answer false even where they overlap.
TEST(PlaneGeometry, SegmentsCrossWithTheirEndsButNeverWhenParallel) {
    const struct {
        engVector a, b, c, d;
        bool crosses;
        engVector at;
        const char* what;
    } cases[] = {
        {{0, 0}, {2, 0}, {1, -1}, {1, 1}, true, {1, 0}, "crossing in the middle"},
        {{0, 0}, {2, 0}, {2, 0}, {2, 2}, true, {2, 0}, "meeting exactly at an end point"},
        {{0, 0}, {2, 0}, {2, -1}, {2, 1}, true, {2, 0}, "one end on the other segment"},
        {{0, 0}, {1.5f, 0}, {2, -1}, {2, 1}, false, {}, "stopping short"},
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {}, "collinear and overlapping"},
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false, {}, "parallel"},
        {{1, 1}, {1, 1}, {0, 0}, {2, 2}, false, {}, "a segment of no length"},
    };
    for (const auto& c : cases) {
        // Starts at a value that no case expects, so a true answer that leaves the point unwritten
        // fails.
        engVector out{-7, -7};
        EXPECT_EQ(SegmentIntersection(c.a, c.b, c.c, c.d, out), c.crosses) << c.what;
        // The point is compared only after a hit; its content after a miss is not part of the
        // contract checked here.
        if (c.crosses) EXPECT_EQ(out, c.at) << c.what;
    }
}

TEST(PlaneGeometry, TheRayDoesNotCountACrossingAtAnEdgesEndVertex) {
    const std::vector<engVector> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_TRUE(PointInPolygon({5, 5}, square));
    EXPECT_FALSE(PointInPolygon({15, 5}, square));
    // The ray runs towards larger y, so from (5, -5) it meets the edges at y = 0 and y = 10; an
    // even count means outside.
    EXPECT_FALSE(PointInPolygon({5, -5}, square)) << "the ray crosses twice";
    // A house pointing down (y grows downwards) with its apex straight below (0, 0): the ray from
    // (0, 0) meets the two lower edges only at their shared end vertex, which counts for neither.
    const std::vector<engVector> house = {{-256, -256}, {256, -256}, {256, 256}, {0, 500}, {-256, 256}};
    EXPECT_FALSE(PointInPolygon({0, 0}, house)) << "the apex hit is not counted";
    // At x = 8 the lower right edge lies at y = 500 - 8 * 244 / 256 = 492.375, away from both its
    // ends, so the count is one.
    EXPECT_TRUE(PointInPolygon({8, 0}, house)) << "beside the apex the edge is crossed";
    EXPECT_TRUE(PointInPolygon({0, -300}, house)) << "above the house: the top edge counts, the apex does not";
}

// Neither test is enough alone: the inner triangle crosses no edge of the square, and the bar and
// the square have no vertex inside each other. Passing the triangle in both orders shows that the
// vertices of both polygons are tried.
TEST(PlaneGeometry, PolygonsMeetByAVertexInsideOrByCrossingEdges) {
    const std::vector<engVector> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<engVector> inner = {{2, 2}, {4, 2}, {4, 4}};
    const std::vector<engVector> bar = {{-5, 4}, {15, 4}, {15, 6}, {-5, 6}};  // no vertex inside the square
    const std::vector<engVector> far = {{20, 20}, {30, 20}, {30, 30}};
    EXPECT_TRUE(PolygonsIntersect(square, inner));
    EXPECT_TRUE(PolygonsIntersect(inner, square));
    EXPECT_TRUE(PolygonsIntersect(square, bar)) << "only the edges cross";
    EXPECT_FALSE(PolygonsIntersect(square, far));
}

TEST(PlaneGeometry, ARotatedRectangleTurnsThePointsAlreadyInTheList) {
    std::vector<engVector> points = {{5, 0}};
    // The four corners are appended behind the existing point and then the whole list is turned,
    // so (5, 0) becomes (0, 5) and the corner (10, 20) becomes (-20, 10). Filling one list with
    // several calls therefore turns the earlier points again.
    BuildRotatedRect({0, 0}, {10, 20}, points, 0, 0, kPi / 2);
    // A positive angle turns clockwise on screen: (x, y) becomes (-y, x).
    const engVector expected[] = {{0, 5}, {0, 0}, {0, 10}, {-20, 10}, {-20, 0}};
    ASSERT_EQ(points.size(), 5u);
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(points[i].y, expected[i].y, 1e-4) << i;
    }
    engVector turned;
    // The offset from the centre is (1, 0), which turns to (0, 1) and lands on (10, 6).
    RotateAboutCentre(turned, {11, 5}, {10, 5}, kPi / 2);
    EXPECT_NEAR(turned.x, 10, 1e-5);
    EXPECT_NEAR(turned.y, 6, 1e-5);
}

// The order of the arguments matters: swapping the first pair changes a quarter turn into three
// quarters. The results match the atan2 angle of a less that of b, with a full turn added when
// negative: 0 - pi / 2 becomes 3 * pi / 2.
TEST(PlaneGeometry, DirectedAnglesLieInZeroToTwoPi) {
    const struct {
        engVector a, b;
        float angle;
    } cases[] = {
        {{0, 1}, {1, 0}, kPi / 2},
        {{1, 0}, {0, 1}, 3 * kPi / 2},
        {{1, 0}, {1, 0}, 0},
        {{-1, 0}, {1, 0}, kPi},
        {{0, -1}, {1, 0}, 3 * kPi / 2},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(DirectedAngle(c.a, c.b), c.angle, 1e-5) << c.a.x << "," << c.a.y << " / " << c.b.x << "," << c.b.y;
    EXPECT_FLOAT_EQ(PointDistance({1, 1}, {4, 5}), 5);
}

// What counts is the distance from the centre to the nearest point of the segment, not of its
// endless line, and it must be below the radius of 10. Ending at (-9, 0) gives 9 and hits; ending
// at (-10, 0) gives exactly 10 and misses.
TEST(PlaneGeometry, ASegmentHitsACircleOnlyStrictlyInside) {
    const engVector centre{0, 0};
    const struct {
        engVector a, b;
        int hit;
        const char* what;
    } cases[] = {
        {{-20, 0}, {20, 0}, 1, "through the middle"},
        {{-20, 10}, {20, 10}, 0, "touching is no hit"},
        {{-20, 0}, {-10, 0}, 0, "ending on the circle, the nearest point beyond the end"},
        {{-20, 0}, {-9, 0}, 1, "ending just inside"},
        {{5, 0}, {30, 0}, 1, "starting inside and heading away"},
        {{15, 0}, {30, 0}, 0, "starting outside and heading away"},
        {{3, 4}, {3, 4}, 1, "a point inside"},
        {{30, 0}, {30, 0}, 0, "a point outside"},
    };
    for (const auto& c : cases) EXPECT_EQ(SegmentHitsCircle(c.a, c.b, centre, 10), c.hit) << c.what;
}

TEST(PlaneGeometry, PointsSortByTheirDistanceFromTheReference) {
    std::vector<engVector> points = {{10, 0}, {1, 1}, {-5, 0}, {0, 3}};
    // The distances are 10, about 1.41, 5 and 3; no two are equal, so the sorted order is fully
    // determined.
    std::sort(points.begin(), points.end(), CloserToPoint{{0, 0}});
    const std::vector<engVector> expected = {{1, 1}, {0, 3}, {-5, 0}, {10, 0}};
    EXPECT_EQ(points, expected);
    // A heap keeps the element that orders last at its front, so a closer-first comparison puts
    // the farthest there: (-5, 0) is 15 away from (10, 0).
    std::make_heap(points.begin(), points.end(), CloserToPoint{{10, 0}});
    EXPECT_EQ(points.front(), (engVector{-5, 0})) << "the heap's top is the farthest point";
}

}  // namespace
