// The Bezier curve editor on scripted keys: adding, moving and deleting points, picking the
// nearest curve, the test run along a curve, and the export read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <pugixml.hpp>
#include <set>

#include "core/BaseObject.h"
#include "engine/media/Bezier.h"
#include "engine/media/EngineGuiInput.h"

namespace {

struct Keys : PolledInput {
    void GetMousePos(float* x, float* y) override { *x = mx, *y = my; }
    int GetMouseWheel() override { return 0; }
    bool IsMouseOver() override { return true; }
    bool KeyDown(int) override { return false; }
    bool KeyUp(int k) override { return up.count(k) != 0; }
    bool KeyState(int k) override { return held.count(k) != 0; }
    int GetKey() override { return 0; }
    int GetChar() override { return 0; }
    float mx = 0, my = 0;
    std::set<int> up, held;
};

struct BezierFixture : ::testing::Test {
    void SetUp() override {
        bm.input = &keys;
        bm.editFlag = 1;
    }
    // One frame with these keys.
    void Frame(std::set<int> up, std::set<int> held = {}) {
        // Both sets are replaced whole, so no key carries over into the next frame; a key meant to
        // stay down must be passed again each time.
        keys.up = std::move(up);
        keys.held = std::move(held);
        bm.Update();
    }
    // Selection is kept in two places, the manager's pointer and the curve's own flag, and both
    // are set here so that they agree.
    CBezier* Selected(std::vector<engVector> pts) {
        CBezier* c = bm.AddBezier(pts);
        bm.selectedCurve = c;
        c->selected = 1;
        return c;
    }
    // Declared before `bm`, which holds a pointer to it, so it is destroyed after the manager.
    Keys keys;
    CBezierManager bm;
};

TEST_F(BezierFixture, KeypadAddsPointsAtTheCursorAndDeletesThem) {
    CBezier* c = Selected({{0, 0}});
    keys.mx = 100, keys.my = 200;
    Frame({vk::Numpad5});
    ASSERT_EQ(c->points.size(), 2u);
    EXPECT_EQ(c->points[1], (engVector{100, 200}));
    EXPECT_EQ(c->selectedPoint, 1);

    Frame({vk::Numpad4});
    EXPECT_EQ(c->selectedPoint, 0);
    Frame({vk::Numpad4});  // not below 0
    EXPECT_EQ(c->selectedPoint, 0);
    Frame({vk::Numpad6});
    Frame({vk::Numpad6});  // not past the last
    EXPECT_EQ(c->selectedPoint, 1);

    // The selection is on point 1, so the first release deletes that one and the second deletes
    // the point left over.
    Frame({vk::Numpad0});
    Frame({vk::Numpad0});
    EXPECT_TRUE(c->points.empty());
    Frame({vk::Numpad0, vk::Numpad5});  // an empty curve is no longer edited
    EXPECT_TRUE(c->points.empty());
}

TEST_F(BezierFixture, ArrowStepsFollowShiftAltAndTheContinuousMode) {
    struct Case {
        std::set<int> held;
        int key;
        engVector expect;
    };
    // Each case starts at {10, 10}. The plain step is 1, Shift makes it 3, Alt 15, and both
    // together 45, so Right gives 10 + 45 = 55. Up lowers y.
    const Case cases[] = {
        {{}, vk::Up, {10, 9}},
        {{vk::Shift}, vk::Down, {10, 13}},
        {{vk::Alt}, vk::Left, {-5, 10}},
        {{vk::Shift, vk::Alt}, vk::Right, {55, 10}},
    };
    for (const Case& k : cases) {
        CBezier* c = Selected({{10, 10}});
        Frame({k.key}, k.held);
        EXPECT_EQ(c->points[0], k.expect) << k.key;
        bm.Reset();
    }
    // Continuous: held keys move every frame, no release needed.
    CBezier* c = Selected({{0, 0}});
    // Releasing Numpad8 switches the continuous mode on. The two frames after it have nothing in
    // `up`, so the move from 0 to 2 comes from the held key alone, 1 per frame.
    Frame({vk::Numpad8});
    Frame({}, {vk::Right});
    Frame({}, {vk::Right});
    EXPECT_EQ(c->points[0], (engVector{2, 0}));
}

TEST_F(BezierFixture, BPicksTheCurveWithTheNearestPoint) {
    CBezier* a = bm.AddBezier({{0, 0}, {500, 500}});
    CBezier* b = bm.AddBezier({{100, 100}, {300, 300}});
    // The cursor is about 14 from b's {300, 300} and about 283 from a's {500, 500}, so b wins with
    // its point 1.
    keys.mx = 290, keys.my = 310;
    Frame({}, {vk::B});
    EXPECT_EQ(bm.selectedCurve, b);
    EXPECT_EQ(b->selectedPoint, 1);
    // Now a's {500, 500} is about 36 away and b's nearest about 248, so the selection must move
    // and b's flag must be cleared.
    keys.mx = 480, keys.my = 470;
    Frame({}, {vk::B});
    EXPECT_EQ(bm.selectedCurve, a);
    EXPECT_TRUE(a->selected);
    EXPECT_FALSE(b->selected);
}

TEST_F(BezierFixture, KeyChordsToggleTestModeEditFlagAndAddCurves) {
    Frame({vk::T});  // without K nothing
    EXPECT_FALSE(bm.testMode);
    Frame({vk::T}, {vk::K});
    EXPECT_TRUE(bm.testMode);
    // `SetUp` left the edit flag at 1, so this chord turns it off, which the new curve below
    // depends on.
    Frame({vk::RButton}, {vk::K});
    EXPECT_FALSE(bm.editFlag);
    Frame({vk::Numpad9});
    ASSERT_EQ(bm.curves.size(), 1u);
    // The first point is a fixed {640, 480}, not the cursor, which is still at {0, 0} here.
    EXPECT_EQ(bm.curves[0]->points, (std::vector<engVector>{{640, 480}}));
    EXPECT_FALSE(bm.curves[0]->visible);  // new curves take the edit flag
}

TEST_F(BezierFixture, TestModeMovesTheDebugControlAlongTheSelectedCurve) {
    // `node` keeps the object alive for the whole test, even after the drop callback clears
    // `control`.
    intrusive_ptr<BaseObject> node(new BaseObject());
    BaseObject* control = node.get();
    bm.debugControl = [&] { return control; };
    bm.dropDebugControl = [&] { control = nullptr; };
    uint32_t ms = 0;
    // The lambdas capture by reference, so later changes to `ms` and `control` are seen by the
    // next frame.
    bm.milliseconds = [&] { return ms; };
    Selected({{0, 0}, {100, 0}});
    bm.testMode = 1;
    ms = 0;  // t = 0
    Frame({});
    EXPECT_FLOAT_EQ(control->GetX(), 0);
    // The time is divided by 10000 before the sine: 15708 gives 1.5708, just about pi / 2, hence
    // the tolerance in the check below.
    ms = 15708;  // t = |sin(pi / 2)| = 1
    Frame({});
    EXPECT_NEAR(control->GetX(), 100, 0.01);

    bm.testMode = 0;  // edit flag on, test mode off: the control is let go
    Frame({});
    EXPECT_EQ(control, nullptr);
}

TEST_F(BezierFixture, ExportWritesEveryCurveAndReadsBack) {
    bm.AddBezier({{1.5f, 2}, {3, -4.25f}});
    // An empty curve in the middle must still get its own node, or the names and the count after
    // it would shift.
    bm.AddBezier({});
    bm.AddBezier({{640, 480}});
    const std::string path = (std::filesystem::temp_directory_path() / "corvane_bezier_export.xml").string();
    ASSERT_TRUE(bm.Export(path));

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    std::vector<std::vector<engVector>> read;
    for (pugi::xml_node curve : doc.child("Beziers").children()) {
        // The size is taken before the new entry is added, so it equals the index of this curve,
        // starting with Bezier_0.
        EXPECT_EQ(std::string(curve.name()), "Bezier_" + std::to_string(read.size()));
        read.emplace_back();
        for (pugi::xml_node v : curve.children("eng_vector"))
            read.back().push_back({v.attribute("x").as_float(), v.attribute("y").as_float()});
    }
    ASSERT_EQ(read.size(), 3u);
    for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], bm.curves[i]->points) << i;
    std::remove(path.c_str());
}

TEST(BezierCurve, NearestPointAndEvaluate) {
    CBezierManager bm;
    CBezier* c = bm.AddBezier({});
    // With no points there is nothing to measure, and 9999 comes back as the distance.
    EXPECT_EQ(c->NearestPointDistance(), 9999);
    c->points = {{0, 0}, {10, 0}, {10, 0}};
    // Set directly, as no frame is run here. Points 1 and 2 are both 3 away and point 0 about
    // 10.4.
    bm.cursor = {10, 3};
    EXPECT_FLOAT_EQ(c->NearestPointDistance(), 3);
    // The distance call also moves the selection to the point it found.
    EXPECT_EQ(c->selectedPoint, 1);  // ties keep the first
    EXPECT_EQ(c->Evaluate(1), (engVector{10, 0}));
}

}  // namespace
