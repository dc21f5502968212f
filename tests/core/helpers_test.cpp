/*
 * Tests the small helpers for texts, angles, motion, grids, screen mapping, XML reading and random
 * numbers. Most are free functions checked through tables of input and expected result. The
 * approach helpers share one convention: they change the value in place and return true while it
 * is still on its way, false once it has arrived.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Angles.h"
#include "core/Motion.h"
#include "core/ScreenTransform.h"
#include "core/TimeText.h"

namespace {

TEST(TimeText, NumberAndClockTexts) {
    struct Case {
        std::wstring got, expected;
    };
    // 4000 seconds are 1 * 3600 + 6 * 60 + 40. FormatMinSec drops the whole hours, so 3600 reads
    // as 00:00.
    const Case cases[] = {
        {FormatThousands(999), L"999"},
        {FormatThousands(1000), L"1,000"},
        {FormatThousands(1234567), L"1,234,567"},
        {FormatThousands(-123456), L"-,123,456"},
        {FormatTwoDigits(7), L"07"},
        {FormatTwoDigits(123), L"123"},
        {FormatTime(59), L"00:00:59"},
        {FormatTime(4000), L"01:06:40"},
        {FormatTime(3725), L"01:02:05"},
        {FormatMinSec(4000), L"06:40"},
        {FormatMinSec(3600), L"00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
    // Every length groups by three from the right.
    const struct {
        int n;
        const wchar_t* text;
    } grouped[] = {
        {1, L"1"}, {12, L"12"}, {123, L"123"}, {1234, L"1,234"}, {12345, L"12,345"}, {123456, L"123,456"},
        {1234567, L"1,234,567"}, {12345678, L"12,345,678"}, {123456789, L"123,456,789"},
        {1234567890, L"1,234,567,890"}, {-12345, L"-12,345"},
    };
    for (const auto& g : grouped) EXPECT_EQ(FormatThousands(g.n), g.text) << g.n;
    EXPECT_EQ(ToLower("AbC"), "abc");
    EXPECT_EQ(ToLowerW(L"AbC"), L"abc");
}

TEST(Angles, WrapAndRotate) {
    struct Case {
        float in, out;
    };
    // A whole turn is taken off or put on one at a time, each step rounded to a float, so the
    // results are those of repeated subtraction and addition (not of one exact remainder).
    const float turn = 6.2831855f;
    // Volatile forces each intermediate result to be stored as a float. The comparison below is
    // exact, so extra precision kept between steps could change the last bit.
    volatile float step = turn;  // each step rounded on its own
    const Case cases[] = {
        {-0.5f, -0.5f + step},  {6.2831855f, 0.0f}, {20.0f, ((20.0f - step) - step) - step}, {1.0f, 1.0f},
        {-20.0f, (((-20.0f + step) + step) + step) + step},
        {100.0f, [&] { float a = 100.0f; for (int i = 0; i < 15; ++i) a -= step; return a; }()},
    };
    for (const Case& c : cases) {
        float a = c.in;
        WrapAngle(a);
        EXPECT_EQ(a, c.out) << c.in;
    }
    // Angles the turn-by-turn steps could never bring down (a turn below the float's spacing), and
    // values that are no angle, still come back inside one turn.
    for (float huge : {1e30f, -1e30f, 3e9f, INFINITY, -INFINITY, NAN}) {
        float a = huge;
        WrapAngle(a);
        // A NaN result fails both comparisons, so this also proves that a number came back.
        EXPECT_TRUE(a >= 0 && a < turn) << huge << " gives " << a;
    }

    engVector up = RotatePoint({1, 0}, {0, 0}, 1.5707964f);
    // A positive turn takes +x to -y, while VectorAngle puts -y at three quarters of a turn. The
    // two count in opposite directions, so an angle from one needs its sign changed for the other.
    EXPECT_NEAR(up.x, 0, 1e-6);
    EXPECT_NEAR(up.y, -1, 1e-6);
    EXPECT_NEAR(VectorAngle({0, -1}), 3 * 1.5707964f, 1e-5);
    EXPECT_EQ(RandomIntRange(5, 5), 5);
}

TEST(Motion, ApproachAndMoveSnapNearTheTarget) {
    float dt = 0.1f;
    float v = 10.5f;
    const float ten = 10.0f;
    EXPECT_FALSE(ApproachValue(v, ten, 100, &dt));  // 0.5 away: snaps
    EXPECT_FLOAT_EQ(v, 10);
    v = 0;
    // The step is speed times time, 20 * 0.1 = 2. In the next call it is 100, more than the 8
    // left, and the value stops on the target instead of passing it.
    EXPECT_TRUE(ApproachValue(v, ten, 20, &dt));  // moves 2
    EXPECT_FLOAT_EQ(v, 2);
    EXPECT_FALSE(ApproachValue(v, ten, 1000, &dt));  // overshoot snaps
    EXPECT_FLOAT_EQ(v, 10);

    engVector p{0, 0};
    // The point is less than a unit away, so it lands exactly on the target.
    EXPECT_FALSE(MoveTowards(p, {0.9f, 0}, 1, &dt));
    EXPECT_EQ(p, (engVector{0.9f, 0}));
    p = {0, 0};
    EXPECT_TRUE(MoveTowards(p, {1000, 0}, 1, &dt));
    EXPECT_NEAR(p.x, 33.3f, 1e-3);  // speed 1 is 333 units per second

    float lin = 0;
    // This variant takes the time by value: 50 * 1 moves it halfway to 100.
    EXPECT_TRUE(ApproachValueLinear(lin, 100, 50, 1));
    EXPECT_FLOAT_EQ(lin, 50);
}

TEST(Motion, ValueDistanceIsTheLargerMinusTheSmaller) {
    const float cases[][3] = {{3, 5, 2}, {5, 3, 2}, {4, 4, 0}, {-2, 3, 5}, {-1.5f, -4, 2.5f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(ValueDistance(c[0], c[1]), c[2]) << c[0] << " " << c[1];
}

TEST(Motion, GridConversions) {
    int cell[2];
    // The grid has 3 columns and 2 rows, so indices run from 0 to 5 and 6 is marked by -1 in the
    // first number. Index 5 is column 5 % 3 = 2 and row 5 / 3 = 1, and 1 * 3 + 2 leads back to 5.
    // Column 3 is refused, not carried into the next row.
    GridCellOfIndex(cell, 6, 3, 2);
    EXPECT_EQ(cell[0], -1);
    GridCellOfIndex(cell, 5, 3, 2);
    EXPECT_EQ(cell[0], 2);
    EXPECT_EQ(cell[1], 1);
    EXPECT_EQ(GridIndexOfCell(2, 1, 3, 2), 5);
    EXPECT_EQ(GridIndexOfCell(3, 0, 3, 2), -1);
}

TEST(Motion, BezierWithTwoPointsIsStraight) {
    float t = 0.25f;
    engVector p = EvaluateBezier({{0, 0}, {8, 4}}, &t);
    EXPECT_FLOAT_EQ(p.x, 2);
    EXPECT_FLOAT_EQ(p.y, 1);
    EXPECT_EQ(EvaluateBezier({}, &t), (engVector{0, 0}));
    // At the middle the weights are 1/8, 3/8, 3/8 and 1/8. The last two points share half the
    // weight, giving 4 * 0.5 = 2.
    engVector c = CubicBezier(0.5f, {0, 0}, {0, 0}, {4, 4}, {4, 4});
    EXPECT_FLOAT_EQ(c.x, 2);
}

TEST(ScreenTransform, ConversionsAreInverses) {
    CScreenTransform view;
    for (float ox : {0.0f, 13.5f, -40.0f})
        for (float oy : {0.0f, 7.25f}) {
            view.offsetX = ox;
            view.offsetY = oy;
            engVector p{123, 45};
            // Only the offsets vary; the scale stays as constructed. The comparison allows for the
            // rounding of the way there and back.
            engVector back = view.DesignToScreen(view.ScreenToDesign(p));
            EXPECT_FLOAT_EQ(back.x, p.x);
            EXPECT_FLOAT_EQ(back.y, p.y);
        }
}

}  // namespace

#include "core/XmlChild.h"

namespace {

TEST(XmlChild, TypedReadersAndDefaults) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<r><t>hello</t><b>false</b><z>0</z><e></e><i>12abc</i><f>2.5</f>"
        "<v x='3'><x>1</x><y>7</y></v></r>"));
    pugi::xml_node r = doc.child("r");
    EXPECT_EQ(GetXmlChildText(r, "t"), "hello");
    EXPECT_EQ(GetXmlChildText(r, "missing"), "");
    // An empty node has no children to find, so a lookup on it gives the same empty text as a
    // missing child.
    EXPECT_EQ(GetXmlChildText(pugi::xml_node(), "t"), "");
    // The text here is the word false, which still reads as true. An empty element gives the
    // default, as the third check shows.
    EXPECT_TRUE(GetXmlChildBool(r, "b", false));  // only "0" is false
    EXPECT_FALSE(GetXmlChildBool(r, "z", true));
    EXPECT_TRUE(GetXmlChildBool(r, "e", true));
    // The number is read up to the first character that does not fit, so 12abc gives 12, not the
    // default.
    EXPECT_EQ(GetXmlChildInt(r, "i", 5), 12);
    EXPECT_EQ(GetXmlChildInt(r, "e", 5), 5);
    EXPECT_FLOAT_EQ(GetXmlChildFloat(r, "f", 0), 2.5f);
    engVector v = ReadXmlVector(r, "v", {9, 9});
    EXPECT_FLOAT_EQ(v.x, 3);  // the attribute replaces the element
    // There is no y attribute, so the child element supplies this half; the two coordinates are
    // looked up separately.
    EXPECT_FLOAT_EQ(v.y, 7);
    EXPECT_EQ(ReadXmlVector(r, "none", {9, 9}), (engVector{9, 9}));
}

TEST(Random, RandRangeStaysInside) {
    // Equal bounds leave one possible value. Both bounds are allowed results, so the loop below
    // accepts 2 and 5 themselves.
    EXPECT_EQ(RandomIntRand(4, 4, false), 4);
    for (int i = 0; i < 200; ++i) {
        int v = RandomIntRand(2, 5, i == 0);
        EXPECT_GE(v, 2);
        EXPECT_LE(v, 5);
    }
}

}  // namespace
