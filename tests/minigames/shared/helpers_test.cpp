// The shared helpers of the mini-game sets: angles and vectors, list turns and searches, the note
// table, the integer-list state text and the empty state bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "data/StateRecords.h"
#include "engine/util/StringSplit.h"
#include "minigames/shared/MiniGameLists.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "xml/XmlFiles.h"

namespace {

TEST(SetHelperAngles, TolerancesWrapOnlyForAngles) {
    struct Case {
        float a, b, tolerance;
        bool plain, angles;
    };
    const Case cases[] = {
        {0.01f, 6.27f, 0.261f, false, true},   // both sides of 0: near as angles only
        {6.27f, 0.01f, 0.261f, false, true},
        {1.0f, 1.2f, 0.2f, false, false},      // exactly the tolerance apart: strict, not near
        {1.0f, 1.19f, 0.2f, true, true},
        {-0.1f, 0.1f, 0.261f, true, true},     // -0.1 wraps to 6.18, +2pi keeps 0.1 near it
        {0.0f, 3.0f, 0.5f, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWithinTolerance(c.a, c.b, c.tolerance), c.plain) << c.a << " " << c.b;
        EXPECT_EQ(AnglesWithinTolerance(c.a, c.b, c.tolerance), c.angles) << c.a << " " << c.b;
    }
}

TEST(SetHelperAngles, AngularDistanceTakesTheShorterWay) {
    EXPECT_EQ(AngularDistance(1.3f, 1.3f), 0.0f);
    EXPECT_NEAR(AngularDistance(0.1f, 6.2f), kTwoPi - 6.1f, 1e-5);
    EXPECT_NEAR(AngularDistance(0.5f, 2.0f), 1.5f, 1e-6);
    // Reduced by whole turns toward zero: -0.5 stays -0.5, 7 becomes 0.717.
    EXPECT_NEAR(AngularDistance(-0.5f, 0.5f), 1.0f, 1e-6);
    EXPECT_NEAR(AngularDistance(7.0f, 7.0f - kTwoPi), 0.0f, 1e-5);
}

TEST(SetHelperAngles, RotateVectorTurnsClockwiseAboveTheThreshold) {
    const engVector turned = RotateVector({10, 0}, 3.1415927f / 2, 0.001f, true);
    EXPECT_NEAR(turned.x, 0.0f, 1e-4);
    EXPECT_NEAR(turned.y, 10.0f, 1e-4);
    const engVector unit = RotateVector({10, 0}, 3.1415927f / 2, 0.001f, false);
    EXPECT_NEAR(unit.Length(), 1.0f, 2e-3);  // the engine normalises with a fast inverse root
    // Below the threshold the vector comes back as it was, not even made unit length.
    const engVector same = RotateVector({3, 4}, 0.0005f, 0.001f, false);
    EXPECT_EQ(same, (engVector{3, 4}));
}

TEST(SetHelperAngles, PointerTurnsAcrossTheSeamAtZero) {
    const engVector centre{100, 100};
    // From just above the x axis (angle near 2pi) to just below it (angle near 0): a small turn.
    EXPECT_NEAR(PointerTurnAngle(centre, {200, 101}, {200, 99}), 0.02f, 1e-3);
    EXPECT_NEAR(PointerTurnAngle(centre, {200, 99}, {200, 101}), -0.02f, 1e-3);
    // A quarter turn clockwise on the screen (y down) is positive.
    EXPECT_NEAR(PointerTurnAngle(centre, {100, 200}, {200, 100}), 3.1415927f / 2, 1e-5);
    // The offset form takes the centre away twice from the previous point: with C (10, 0) the
    // previous (30, 10) counts as (10, 10), the direction of the current point (20, 10).
    EXPECT_NEAR(PointerTurnAngleWithOffset({10, 0}, {20, 10}, {30, 10}, {0, 0}), 0.0f, 1e-5);
    EXPECT_GT(PointerTurnAngle({10, 0}, {20, 10}, {30, 10}), 0.3f);
    EXPECT_NEAR(PointerTurnAngleWithOffset({10, 0}, {20, 20}, {30, 10}, {0, 10}), 0.0f, 1e-5);
}

TEST(SetHelperGrid, CellOfIndexInsideTheGridOnly) {
    struct Case {
        int index;
        float columns, rows;
        std::pair<float, float> cell;
    };
    const Case cases[] = {
        {0, 3, 2, {0, 0}}, {4, 3, 2, {1, 1}}, {5, 3, 2, {2, 1}},
        {6, 3, 2, {0, 0}},   // one past the last cell
        {-1, 3, 2, {0, 0}},  // below 0
        {-1, 0, 2, {0, 0}},  // below 0 and no columns: no division by 0
        {2, 0, 2, {0, 0}},   // no columns
        {2, -3, 2, {0, 0}},
        {4, 3.9f, 2.9f, {1, 1}},  // the sizes are truncated
        {200001, 100000, 100000, {1, 2}},  // a product beyond int
        {5, 1e30f, 1e30f, {5, 0}},  // sizes beyond int
        {5, NAN, 3, {0, 0}},  // no number of columns
    };
    for (const Case& c : cases) EXPECT_EQ(CellOfIndex(c.index, c.columns, c.rows), c.cell) << c.index;
}

TEST(SetHelperLists, RotateIntVectorByAnyAmount) {
    struct Case {
        int n;
        std::vector<int> turned;
    };
    const Case cases[] = {
        {0, {1, 2, 3, 4}}, {4, {1, 2, 3, 4}}, {-8, {1, 2, 3, 4}},
        {1, {4, 1, 2, 3}}, {5, {4, 1, 2, 3}},
        {-1, {2, 3, 4, 1}},  // the first entry goes to the end
        {-3, {4, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        std::vector<int> list = {1, 2, 3, 4};
        RotateIntVector(list, c.n);
        EXPECT_EQ(list, c.turned) << c.n;
    }
    std::vector<int> empty;
    RotateIntVector(empty, 3);
    EXPECT_TRUE(empty.empty());
}

TEST(SetHelperLists, TextsAndPointsReadAsTheDataGivesThem) {
    std::vector<int> ints;
    AppendIntsOfTexts({"1|2", "", "x|-3"}, ints);
    EXPECT_EQ(ints, (std::vector<int>{1, 2, 0, 0, -3}));
    std::vector<int> split;
    SplitToInts(split, "|4||5", "|");
    EXPECT_EQ(split, (std::vector<int>{4, 5}));

    std::vector<engVector> points;
    ParseVector2List({"10:20", "7", "1.5,2.5"}, points, ":,");
    EXPECT_EQ(points, (std::vector<engVector>{{10, 20}, {0, 0}, {1.5f, 2.5f}}));

    std::map<engVector, int, PointOrder> map;
    PointMapIndex(map, {1, 2}) = 5;
    EXPECT_EQ(PointMapIndex(map, {1, 2}), 5);
    EXPECT_EQ(PointMapIndex(map, {1, 2.0001f}), 0);  // compared exactly: a new entry
    EXPECT_EQ(map.size(), 2u);

    struct Numbered {
        int id;
    };
    Numbered a{3}, b{7};
    std::vector<Numbered*> records = {&a, &b};
    EXPECT_EQ(FindRecordByFirstInt(records, 7), &b);
    EXPECT_EQ(FindRecordByFirstInt(records, 4), nullptr);
}

TEST(SetHelperNotes, TheTableAndEverythingElse) {
    const std::pair<const char*, int> cases[] = {
        {"A1", 440}, {"Cz2", 554}, {"C1", 261}, {"B4", 3951}, {"Fz3", 1480},
        {"a1", 261}, {"A5", 261}, {"", 261}, {"H1", 261},
    };
    for (const auto& [name, hertz] : cases) EXPECT_EQ(NoteFrequency(name), hertz) << name;
}

TEST(SetHelperState, IntegerListTextIsTheGoldenForm) {
    TSerializeIntArray list;
    list.int_array = {3, -1};
    const std::string text = SaveObjectToXmlString(list, "Serialize");
    EXPECT_EQ(text,
              "<?xml version=\"1.0\"?>\n"
              "<Serialize>\n"
              "\t<int_array size=\"2\">\n"
              "\t\t<param>3</param>\n"
              "\t\t<param>-1</param>\n"
              "\t</int_array>\n"
              "</Serialize>\n");
    TSerializeIntArray back;
    ASSERT_TRUE(LoadObjectFromXmlString(back, text.c_str()));
    EXPECT_EQ(back.int_array, list.int_array);
    EXPECT_TRUE(SaveObjectToXmlString(list, "").empty());
    EXPECT_TRUE(SaveObjectToXmlString(list, nullptr).empty());
    EXPECT_FALSE(LoadObjectFromXmlString(back, "<Serialize><int_array"));
    EXPECT_FALSE(LoadObjectFromXmlString(back, static_cast<const char*>(nullptr)));
}

TEST(SetHelperState, EmptyStatesParseBackAndRefuseGarbage) {
    EXPECT_TRUE(LoadEmptyIntState(SaveEmptyIntState()));
    EXPECT_TRUE(LoadEmptyState(SaveEmptyState()));
    EXPECT_FALSE(LoadEmptyIntState("garbage"));
    EXPECT_FALSE(LoadEmptyIntState("")) << "a game that stored nothing";
    EXPECT_FALSE(LoadEmptyState("<Serialize"));
    EXPECT_TRUE(LoadEmptyState("<Saved><eng_vec_array size=\"0\"/></Saved>")) << "the first element, whatever its name";
    EXPECT_NE(SaveEmptyIntState().find("<int_array"), std::string::npos);
}

}  // namespace
