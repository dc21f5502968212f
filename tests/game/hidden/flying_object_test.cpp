// The flying object's sources, paths, scale, target control and arrival, and the level score.
#include <gtest/gtest.h>

#include <cmath>

#include "core/EventManager.h"
#include "game/hidden/FlyingObject.h"
#include "game/hidden/LevelScore.h"
#include "gui/BaseGui.h"

namespace {

// Steps until the flight arrives; -1 past the cap.
int StepsToArrive(CFlyingObject& flying, float dt, int cap = 10000) {
    for (int step = 1; step <= cap; ++step) {
        flying.Update(dt);
        if (flying.IsArrived()) return step;
    }
    return -1;
}

TEST(FlyingObject, AnItemTheInventoryDoesNotShowArrivesAtOnceAndDrawsNothing) {
    CFlyingObject flying(1, "key", "InventoryBtn", CFlyingObject::kStraight);
    EXPECT_TRUE(flying.IsArrived());
    EXPECT_EQ(flying.picture, nullptr);
    EXPECT_EQ(flying.emitter, -1);
    const engVector before = flying.current;
    flying.Update(0.5f);
    EXPECT_EQ(flying.current, before) << "an arrived flight does not move";
}

// A point target of a world-object kind whose object is missing: the flight starts at (0, 0).
TEST(FlyingObject, StraightPathArrivesAtItsEndAndScalesWithTheDistance) {
    CFlyingObject flying(9, "nothing", "100|0", CFlyingObject::kStraight);
    EXPECT_FALSE(flying.IsArrived());
    EXPECT_EQ(flying.end, (engVector{100, 0}));
    flying.SetEndScale(2.0f);
    flying.SetSpeed(1.0f);
    flying.Update(50.0f / 333.0f);  // one step of 50 units: half-way
    EXPECT_NEAR(flying.current.x, 50.0f, 0.01f);
    EXPECT_NEAR(flying.scale, 1.5f, 0.001f);
    EXPECT_GT(StepsToArrive(flying, 50.0f / 333.0f), 0);
    EXPECT_EQ(flying.current, (engVector{100, 0}));
}

TEST(FlyingObject, ParabolaRisesAndArrivesWhenTheStraightStepDoes) {
    CFlyingObject flying(9, "nothing", "600|700", CFlyingObject::kParabola);
    flying.SetStart({100, 700});
    flying.SetSpeed(1.0f);
    const float dt = 0.01f;  // a straight step of 3.33 units
    flying.Update(dt);
    EXPECT_LT(flying.current.y, 700.0f) << "the path leaves the straight line";
    const int steps = StepsToArrive(flying, dt);
    ASSERT_GT(steps, 0);
    EXPECT_EQ(flying.current, (engVector{600, 700}));
}

// The mend: a start exactly above the shifted end has no parabola; the flight goes straight.
TEST(FlyingObject, ParabolaWithoutWidthGoesStraight) {
    CFlyingObject flying(9, "nothing", "300|500", CFlyingObject::kParabola);
    flying.SetStart({300.0f + 0.01f, 100});
    EXPECT_EQ(flying.path, CFlyingObject::kStraight);
    EXPECT_GT(StepsToArrive(flying, 0.05f), 0);
    EXPECT_TRUE(std::isfinite(flying.current.x) && std::isfinite(flying.current.y));
    // One step wider keeps the parabola.
    CFlyingObject wide(9, "nothing", "300|500", CFlyingObject::kParabola);
    wide.SetStart({300.5f, 100});
    EXPECT_EQ(wide.path, CFlyingObject::kParabola);
    EXPECT_TRUE(std::isfinite(wide.a) && std::isfinite(wide.b) && std::isfinite(wide.c));
}

TEST(FlyingObject, CurveScalesWithItsParameter) {
    CFlyingObject flying(9, "nothing", "800|100", CFlyingObject::kCurve);
    flying.SetEndScale(3.0f);
    flying.SetSpeed(1.0f);
    EXPECT_EQ(flying.control1, (engVector{900, 0})) << "right of the middle: 100 further right";
    flying.Update(2.5f);  // t reaches 0.5
    flying.Update(0.0f);  // the scale follows t
    EXPECT_NEAR(flying.t, 0.5f, 1e-5f);
    EXPECT_NEAR(flying.scale, 2.0f, 1e-4f);
    EXPECT_GT(StepsToArrive(flying, 0.5f), 0);
    EXPECT_LT(flying.current.x, 900.0f);
    flying.Arrive();  // the game's flight list lands an arrived flight
    EXPECT_EQ(flying.current, (engVector{800, 100}));

    // A new end draws the curve anew: the left half of the screen puts the control point left.
    CFlyingObject moved(9, "nothing", "800|100", CFlyingObject::kCurve);
    moved.SetEnd({200, 300});
    EXPECT_EQ(moved.end, (engVector{200, 300}));
    EXPECT_EQ(moved.control1, (engVector{100, 0}));
    EXPECT_EQ(moved.control2, (engVector{100, 300}));
}

TEST(FlyingObject, FollowsAMovingTargetControlAndAnnouncesItsArrival) {
    CBaseGui target;
    target.SetPosition(400, 100);
    CFlyingObject flying(9, "star", "0|0", CFlyingObject::kStraight);
    flying.targetControl = &target;
    flying.SetSpeed(1.0f);
    flying.Update(0.01f);
    EXPECT_EQ(flying.end, (engVector{400, 100}));
    target.SetPosition(200, 300);
    flying.Update(0.01f);
    EXPECT_EQ(flying.end, (engVector{200, 300}));
    ASSERT_GT(StepsToArrive(flying, 0.05f), 0);

    struct Heard {
        static void On(EventSender, uintptr_t data) {
            const char* name = GetEventManager().GetMessageParam(0);
            *reinterpret_cast<std::string*>(data) = name ? name : "?";
        }
    };
    std::string heard;
    GetEventManager().AddListener(1, 37, kAnySender, reinterpret_cast<uintptr_t>(&heard), Heard::On);
    flying.Arrive();
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(&heard));
    EXPECT_EQ(heard, "star");
    EXPECT_EQ(flying.current, (engVector{200, 300}));
}

TEST(LevelScore, PointsForLevelFollowTheTableThenTheFormula) {
    const std::pair<int, int> cases[] = {{-1, -1}, {0, 100}, {2, 1000}, {4, 2500}, {5, 6000}, {6, 7700}};
    for (const auto& [index, points] : cases) EXPECT_EQ(LevelScore::PointsForLevel(index), points) << index;
}

}  // namespace
