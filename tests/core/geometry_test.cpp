/*
 * Covers polygon containment and overlap, and the spline with the mover that travels along it. The
 * polygon tests settle what happens on edges and corners, where a point or a crossing could count
 * either way. The spline tests use evenly spaced points on a straight line, so expected positions
 * can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "core/Polygon.h"
#include "core/Spline.h"

namespace {

VMPolygon Square(float x, float y, float s) {
    VMPolygon p;
    p.AddPoint(x, y);
    p.AddPoint(x + s, y);
    p.AddPoint(x + s, y + s);
    p.AddPoint(x, y + s);
    return p;
}

TEST(Polygon, UnitSquareContainment) {
    VMPolygon sq = Square(0, 0, 1);
    struct Case {
        float x, y;
        bool inside;
    };
    // The sides at x = 1 and y = 0 belong to the square, those at x = 0 and y = 1 do not. For two
    // squares side by side, a point on the shared edge such as (1, 0.5) is therefore in the left
    // one only.
    const Case cases[] = {
        {0.5f, 0.5f, true}, {1, 0.5f, true},  {1, 0, true},    {0.5f, 0, true},   // right and bottom edges
        {0, 0.5f, false},   {0.5f, 1, false}, {1.5f, 0.5f, false}, {-0.1f, 0.5f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(sq.ContainsPoint(c.x, c.y), c.inside) << c.x << "," << c.y;

    VMPolygon one;
    one.AddPoint(3, 4);
    EXPECT_EQ(one.minX, 3);
    EXPECT_EQ(one.maxY, 4);
    EXPECT_FALSE(one.ContainsPoint(3, 4));
}

TEST(Polygon, SegmentIntersection) {
    struct Case {
        engVector a0, a1, b0, b1;
        bool hit;
    };
    // In the last case the endless lines do meet, at (1, 1), but that lies before the start of the
    // second segment, so both segments must be checked for range.
    const Case cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true},   // crossing
        {{0, 0}, {1, 0}, {1, 0}, {1, 5}, true},   // meeting at an end point
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, false},  // parallel and overlapping
        {{0, 0}, {1, 1}, {2, 0}, {3, -1}, false}, // apart
    };
    for (const Case& c : cases) EXPECT_EQ(VMPolygon::SegmentIntersection(c.a0, c.a1, c.b0, c.b1, nullptr), c.hit);
    engVector out;
    ASSERT_TRUE(VMPolygon::SegmentIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}, &out));
    EXPECT_FLOAT_EQ(out.x, 1);
    EXPECT_FLOAT_EQ(out.y, 1);
}

TEST(Polygon, OverlapTests) {
    engVector out;
    // Touching is not overlapping, even with the edge test switched on by the third argument.
    EXPECT_FALSE(Square(0, 0, 1).Intersects(Square(1, 0, 1), &out, true));  // shared edge only
    EXPECT_TRUE(Square(0, 0, 2).Intersects(Square(1, 1, 2), &out, false));
    // A cross: neither has a corner inside the other, only the edges meet.
    VMPolygon wide, tall;
    for (auto p : {engVector{0, 4}, {10, 4}, {10, 6}, {0, 6}}) wide.AddPoint(p.x, p.y);
    for (auto p : {engVector{4, 0}, {6, 0}, {6, 10}, {4, 10}}) tall.AddPoint(p.x, p.y);
    EXPECT_FALSE(wide.Intersects(tall, &out, false));
    EXPECT_TRUE(wide.Intersects(tall, &out, true));
    engVector ref{0, 0};
    // With a reference point the nearer meeting is answered: from the origin, (6, 4) has a squared
    // distance of 52 and (6, 6) one of 72.
    ASSERT_TRUE(wide.Intersects(tall, &out, true, &ref));
    EXPECT_FLOAT_EQ(out.x, 6);  // the open edges meet at (6, 4) and (6, 6)
    EXPECT_FLOAT_EQ(out.y, 4);
}

TEST(Polygon, ThinRectangleAroundVerticalSegment) {
    VMPolygon thin({0, 0}, {0, 10}, 1);
    ASSERT_EQ(thin.points.size(), 4u);
    EXPECT_TRUE(thin.ContainsPoint(0.5f, 5));
    EXPECT_FALSE(thin.ContainsPoint(1.5f, 5));
    VMPolygon degenerate({3, 3}, {3, 3}, 1);  // no direction: must not produce not-a-number
    for (const engVector& p : degenerate.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// Control points at 0, 10, 20 and so on. The lengths are computed after the last point is in,
// since they depend on all of them.
CRSpline Line(int n) {
    CRSpline s;
    for (int i = 0; i < n; ++i) s.AddPoint({static_cast<float>(i * 10), 0});
    s.ComputeLengths();
    return s;
}

TEST(Spline, LengthsAndMidpoints) {
    CRSpline s = Line(4);
    ASSERT_EQ(s.lengths.size(), 2u);
    EXPECT_NEAR(s.lengths[1], 10, 0.05);
    engVector mid = s.PointAt(0, 0.5f);
    // The curve runs between the inner points only. With four points, segment 0 goes from 10 to
    // 20, and its middle is 15.
    EXPECT_FLOAT_EQ(mid.x, 15);
    CRSplineMoveable m(&s);
    m.t = 1;
    EXPECT_TRUE(m.IsAtEnd());
}

TEST(Spline, AdvanceStopsAtTheEnds) {
    CRSpline s = Line(6);
    CRSplineMoveable m(&s);
    EXPECT_TRUE(m.IsAtStart());
    engVector end = m.Advance(1000, 1);
    EXPECT_EQ(end, s.points.back());  // the last control point, not the curve's end
    EXPECT_TRUE(m.IsAtEnd());
    engVector start = m.Advance(-1000, 1);
    EXPECT_EQ(start, s.points[1]);
    EXPECT_TRUE(m.IsAtStart());
    CRSplineMoveable none(nullptr);
    EXPECT_EQ(none.Advance(1, 1), (engVector{0, 0}));
}

TEST(Spline, NearestPointWithinRange) {
    CRSpline s = Line(5);
    SplinePosition pos;
    // A marker value: a search that finds nothing in range must leave the position alone, which is
    // how it differs from a real hit at (0, 0).
    pos.segment = 42;
    EXPECT_EQ(s.NearestPoint(5000, 5000, &pos), (engVector{0, 0}));
    EXPECT_EQ(pos.segment, 42);  // untouched
    engVector near = s.NearestPoint(20, 3, &pos);
    EXPECT_NEAR(near.x, 20, 0.6);
    // x = 20 is the end of segment 0 and the start of segment 1; the later one is reported.
    EXPECT_EQ(pos.segment, 1);
}

}  // namespace
