// The tween helpers of the mini-game sets on a display node, stepped by hand in whole milliseconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BaseObject.h"
#include "minigames/shared/MiniGameTweens.h"

namespace {

constexpr float kDegree = 3.1415927f / 180.0f;
constexpr int kLinear = 1;

void StepMs(BaseObject& node, int ms, int step = 10) {
    for (int done = 0; done < ms; done += step) node.UpdateTweens(static_cast<float>(step) / 1000.0f);
}

TEST(SetTweens, MovesFixTheirTargetAtTheCallAndStartWhereTheObjectStandsThen) {
    intrusive_ptr<BaseObject> node(new BaseObject);
    node->SetPosition(100, 100);
    std::vector<std::string> ended;
    // To (150, 100) in 100 ms; then, waiting 100 ms, to (100, 150): the target of the second is
    // taken from the position at the call, its start from where the first left the object.
    StartMoveTween(node.get(), -50, 0, 100, 1, false, 0, kLinear, [&](Event*) { ended.push_back("first"); });
    StartMoveTween(node.get(), 0, -50, 100, 1, false, 100, kLinear, [&](Event*) { ended.push_back("second"); });
    StepMs(*node, 100);
    EXPECT_EQ(*node->GetPosition(), (engVector{150, 100}));
    // The end is reported two steps after the move ends: the step's own end, then the queue's.
    EXPECT_TRUE(ended.empty());
    StepMs(*node, 20);
    EXPECT_EQ(ended, std::vector<std::string>{"first"});
    StepMs(*node, 30);
    EXPECT_NEAR(node->GetPosition()->x, 125.0f, 0.01f);
    EXPECT_NEAR(node->GetPosition()->y, 125.0f, 0.01f);
    StepMs(*node, 70);
    EXPECT_EQ(*node->GetPosition(), (engVector{100, 150}));
    EXPECT_EQ(ended, (std::vector<std::string>{"first", "second"}));
}

TEST(SetTweens, EachHelperReachesItsEndValue) {
    intrusive_ptr<BaseObject> node(new BaseObject);
    node->SetPosition(10, 10);
    int ends = 0;
    StartMoveToTween(node.get(), 40, -20, 0, 1, false, 0, kLinear, [&](Event*) { ++ends; });  // 0 ms counts as 1
    StepMs(*node, 1, 1);
    EXPECT_EQ(*node->GetPosition(), (engVector{40, -20}));
    StepMs(*node, 2, 1);
    EXPECT_EQ(ends, 1);

    AddScaleTweenQueue(node.get(), 2.0f, 0.5f, 40, 1, false, 0, kLinear, [&](Event*) { ++ends; });
    intrusive_ptr<Tween> move = AddMoveTween(node.get(), {0, 0}, 40, 1, false, 0, kLinear);
    ASSERT_TRUE(move);
    StepMs(*node, 40);
    EXPECT_EQ(*node->GetScale(), (engVector{2.0f, 0.5f}));
    EXPECT_EQ(*node->GetPosition(), (engVector{0, 0}));
    StepMs(*node, 20);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(node->GetCurrentTween());
}

TEST(SetTweens, RotationRunsLinearlyInTheAngleValue) {
    intrusive_ptr<BaseObject> node(new BaseObject);
    node->SetRotation(350 * kDegree);
    StartRotationTween(node.get(), 10 * kDegree, 100, 1, false, 0, kLinear);
    StepMs(*node, 50);
    // Back through 180 degrees, not forward across 0.
    EXPECT_NEAR(node->GetRotation(), 180 * kDegree, 1e-3);
    StepMs(*node, 50);
    EXPECT_NEAR(node->GetRotation(), 10 * kDegree, 1e-4);
}

TEST(SetTweens, CurrentTweenIsTheLastStartedWhileItRuns) {
    intrusive_ptr<BaseObject> node(new BaseObject);
    EXPECT_FALSE(node->GetCurrentTween());
    intrusive_ptr<Tween> longer = AddMoveTween(node.get(), {10, 0}, 100, 1, false, 0, kLinear);
    intrusive_ptr<Tween> shorter = AddMoveTween(node.get(), {0, 10}, 20, 1, false, 0, kLinear);
    EXPECT_EQ(node->GetCurrentTween(), shorter);
    StepMs(*node, 30);
    EXPECT_EQ(node->GetCurrentTween(), longer);
    StepMs(*node, 80);
    EXPECT_FALSE(node->GetCurrentTween());
}

}  // namespace

namespace {

// Every helper runs at the pace its duration gives, after its delay: nothing moves in the delay, a
// linear tween stands a quarter of the way after a quarter of its time and three quarters after
// three. Where it ends says nothing of its speed; these points do.
TEST(SetTweens, EachHelperKeepsThePaceOfItsDurationAfterItsDelay) {
    struct Probe {
        const char* name;
        void (*start)(BaseObject&);         // 200 ms after a delay of 100 ms, from the values below
        float (*value)(BaseObject&);  // the value that changes: 0 at the start, 80 at the end
    };
    const Probe probes[] = {
        {"move", [](BaseObject& n) { StartMoveTween(&n, -80, 0, 200, 1, false, 100, kLinear); },
         [](BaseObject& n) { return n.GetPosition()->x; }},
        {"move to", [](BaseObject& n) { StartMoveToTween(&n, 0, 80, 200, 1, false, 100, kLinear); },
         [](BaseObject& n) { return n.GetPosition()->y; }},
        {"position", [](BaseObject& n) { AddMoveTween(&n, {80, 0}, 200, 1, false, 100, kLinear); },
         [](BaseObject& n) { return n.GetPosition()->x; }},
        {"scale", [](BaseObject& n) { AddScaleTweenQueue(&n, 81.0f, 1.0f, 200, 1, false, 100, kLinear); },
         [](BaseObject& n) { return n.GetScale()->x - 1.0f; }},
        {"turn", [](BaseObject& n) { StartRotationTween(&n, 80 * kDegree, 200, 1, false, 100, kLinear); },
         [](BaseObject& n) { return n.GetRotation() / kDegree; }},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        intrusive_ptr<BaseObject> node(new BaseObject);
        node->SetPosition(0, 0);
        probe.start(*node);
        StepMs(*node, 100);
        EXPECT_NEAR(probe.value(*node), 0.0f, 0.01f) << "still in its delay";
        StepMs(*node, 50);
        EXPECT_NEAR(probe.value(*node), 20.0f, 0.05f);
        StepMs(*node, 100);
        EXPECT_NEAR(probe.value(*node), 60.0f, 0.05f);
        StepMs(*node, 50);
        EXPECT_NEAR(probe.value(*node), 80.0f, 0.05f);
    }
}

}  // namespace
