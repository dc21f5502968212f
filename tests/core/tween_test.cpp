/*
 * Checks the easing curves, the life of a single tween, queues of tweens, and queues built from
 * textual step records. Setup takes milliseconds, while Update and Advance take seconds. A tween
 * attached to a node is driven by the node's Update; a bare one is advanced directly with a null
 * target. It goes from Waiting (if delayed) to Running, then Finishing when its last cycle ends,
 * and reports completion only on the update after that, which is why many tests run one frame more
 * than the durations suggest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/BaseObject.h"
#include "core/Easing.h"
#include "core/Tween.h"
#include "core/TweenTransform.h"

namespace {

TEST(Easing, NamedCurvesAtKeyPoints) {
    struct Case {
        const char* name;
        float t;
        float expected;
    };
    const Case cases[] = {
        {"ease_linear", 0.3f, 0.3f},
        {"ease_inQuad", 0.5f, 0.25f},
        {"ease_outQuad", 0.5f, 0.75f},
        {"ease_inOutQuad", 0.25f, 0.125f},
        {"ease_inCubic", 0.5f, 0.125f},
        {"ease_inQuart", 0.5f, 0.0625f},
        {"ease_inQuint", 0.5f, 0.03125f},
        {"ease_inExpo", 0.0f, 0.0009765625f},  // 2^-10, not 0
        {"ease_outExpo", 1.0f, 1.0f - 0.0009765625f},
        {"ease_inSin", 1.0f, 1.0f},
        {"ease_inCirc", 1.0f, 1.0f},
        {"ease_inBack", 1.0f, 1.0f},
        {"ease_outBounce", 1.0f, 1.0f},
        {"ease_inBounce", 0.0f, 0.0f},
        {"ease_count", 0.4f, 0.4f},
        {"no_such_curve", 0.4f, 0.4f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Ease(EaseFromName(c.name), c.t), c.expected, 1e-6) << c.name << " at " << c.t;
    // The numbers matter as well as the names, since Setup takes a number. A name that differs
    // only in case is unknown and gives 0, which evaluates like the linear curve, as does 38.
    EXPECT_EQ(EaseFromName("ease_linear"), 1);
    EXPECT_EQ(EaseFromName("ease_outSin"), 19);
    EXPECT_EQ(EaseFromName("ease_count"), 38);
    EXPECT_EQ(EaseFromName("Ease_Linear"), 0);
    EXPECT_LT(Ease(EaseFromName("ease_inBack"), 0.3f), 0.0f);  // Back dips below its start
}

// Every curve at its interior points, against the written formulas worked in double precision.
TEST(Easing, EveryCurveAtInteriorPointsFollowsItsFormula) {
    // The breakpoints are 4/11, 8/11 and 10/11 written at float precision, so that the reference
    // changes branch where a single-precision curve does.
    const auto bounceOut = [](double t) {
        const double k = 7.5625;
        if (t < 0.36363637) return k * t * t;
        if (t < 0.72727275) return k * (t - 0.54545456) * (t - 0.54545456) + 0.75;
        if (t < 0.90909094) return k * (t - 0.8181818) * (t - 0.8181818) + 0.9375;
        return k * (t - 0.95454544) * (t - 0.95454544) + 0.984375;
    };
    // Only the "in" form of each of the nine families is written out, in numbering order: Quad,
    // Cubic, Quart, Quint, Sin, Expo, Circ, Back, Bounce. The other forms are derived from it
    // below, so the order here must match the curve numbers.
    const std::function<double(double)> in[9] = {
        [](double t) { return t * t; },
        [](double t) { return t * t * t; },
        [](double t) { return std::pow(t, 4); },
        [](double t) { return std::pow(t, 5); },
        [](double t) { return 1 - std::cos(t * 1.5707963705062866); },
        [](double t) { return std::pow(2.0, (t - 1) * 10); },
        [](double t) { return (std::sqrt(1 - t * t) - 1) * -1; },
        [](double t) { return (t * 2.70158 - 1.70158) * t * t; },
        [&](double t) { return 1 - bounceOut(1 - t); },
    };
    for (int number = 1; number <= 38; ++number) {
        for (double t : {0.25, 0.5, 0.75}) {
            double expected = t;  // linear, and "ease_count"
            if (number >= 2 && number <= 37) {
                // Numbers 2 to 37 are nine families of four. For example 19 gives 17 / 4 = 4 (Sin)
                // with remainder 1, the "out" form, and 36 gives 34 / 4 = 8 (Bounce) with
                // remainder 2, the "inOut" form.
                const auto& f = in[(number - 2) / 4];
                switch ((number - 2) % 4) {
                case 0: expected = f(t); break;
                case 1: expected = 1 - f(1 - t); break;
                // Remainders 2 and 3 share one formula: the "in" curve at half size, then its
                // mirror image. For inOutQuad at 0.25 that is 0.5 * 0.5 * 0.5 = 0.125.
                default: expected = t <= 0.5 ? f(2 * t) * 0.5 : 1 - f(2 - 2 * t) * 0.5; break;
                }
            }
            EXPECT_NEAR(Ease(number, static_cast<float>(t)), expected, 2e-6) << "curve " << number << " at " << t;
        }
    }
    // A few worked by hand: outSin(0.5) = sin(pi/4), inOutBounce(0.25) = (1 - bounceOut(0.5)) / 2.
    EXPECT_NEAR(Ease(19, 0.5f), 0.70710678, 2e-6);
    EXPECT_NEAR(Ease(36, 0.25f), (1 - (7.5625 * 0.04545456 * 0.04545456 + 0.75)) / 2, 2e-6);
    // Number 31 is 29 / 4 = 7 with remainder 1, the "out" form of Back, so the "in" formula is
    // taken at 1 - 0.5 and subtracted from 1.
    EXPECT_NEAR(Ease(31, 0.5f), 1 - (0.5 * 2.70158 - 1.70158) * 0.25, 2e-6);
}

// The number after each inOut curve must return exactly the same float. The step of 0.125 is exact
// in binary, so the loop does reach t = 1.
TEST(Easing, OutInEvaluatesTheInOutCurve) {
    for (int inOut : {4, 8, 12, 16, 20, 24, 28, 32, 36})
        for (float t = 0; t <= 1.0f; t += 0.125f) EXPECT_EQ(Ease(inOut + 1, t), Ease(inOut, t)) << inOut << " " << t;
}

// A tween that records what it is told.
struct Probe : Tween {
    void Begin(TweenerObject*) override { ++begins; }
    void OnCycle(TweenerObject*) override { ++cycles; }
    void OnComplete(TweenerObject*) override { ++completes; }
    int begins = 0, cycles = 0, completes = 0;
};

TEST(Tween, SetupClampsDurationAndElapsedDropsFractions) {
    intrusive_ptr<Probe> t(new Probe);
    t->Setup(0, 0, false, 0, 1);
    // A duration of 0 is raised to 1 ms.
    EXPECT_EQ(t->durationMs, 1);
    t->Start(nullptr);
    t->Advance(nullptr, 0.0166f);
    t->Advance(nullptr, 0.0166f);
    // Each step of 16.6 ms counts as 16 and the fraction is not carried over: two steps give 32,
    // not 33.
    EXPECT_EQ(t->elapsedMs, 32);
}

TEST(Tween, RepeatTwoCompletesAfterSecondCycle) {
    intrusive_ptr<BaseObject> node(new BaseObject);
    intrusive_ptr<Probe> t(new Probe);
    t->Setup(1000, 2, false, 0, EaseFromName("ease_inQuad"));
    int completions = 0;
    t->AddCompleteListener([&](Event* e) {
        ++completions;
        EXPECT_EQ(static_cast<TweenEvent*>(e)->tween, t.get());
        EXPECT_EQ(e->target.get(), node.get());
    });
    node->AddTween(t.get());
    // 1500 ms covers the first cycle of 1000 and leaves 500 ms in the second, so the progress is
    // inQuad(0.5) = 0.25 and one cycle has been counted.
    node->Update(1.5f);
    EXPECT_FLOAT_EQ(t->progress, 0.25f);  // Ease(0.5)
    EXPECT_EQ(t->cycles, 1);
    node->Update(0.5f);
    EXPECT_FLOAT_EQ(t->progress, 1.0f);
    // The final value is in place, but listeners have not been told yet.
    EXPECT_EQ(t->state, Tween::Finishing);
    EXPECT_EQ(completions, 0);
    // Completion needs another update, not more time: a step of zero length is enough.
    node->Update(0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t->completes, 1);
    EXPECT_EQ(t->state, Tween::Done);
    // The tween can still be inspected after its removal because the test holds its own reference.
    EXPECT_FALSE(node->GetFirstTween());  // removed in the same update
}

TEST(Tween, YoyoRunsForthAndBackAndEndsAtStart) {
    intrusive_ptr<Probe> t(new Probe);
    t->Setup(1000, 1, true, 0, 1);
    t->Start(nullptr);
    // Forth and back share the 1000 ms, so each way takes 500 ms and a step of 250 ms moves the
    // progress by a half: 0.5, 1, 0.5, and 0 after the fourth step.
    const float expected[] = {0.5f, 1.0f, 0.5f};
    for (float e : expected) {
        t->Advance(nullptr, 0.25f);
        EXPECT_FLOAT_EQ(t->progress, e);
    }
    t->Advance(nullptr, 0.25f);
    EXPECT_FLOAT_EQ(t->progress, 0.0f);
    EXPECT_EQ(t->state, Tween::Finishing);
}

TEST(Tween, DelayWaitsThenBegins) {
    intrusive_ptr<Probe> t(new Probe);
    t->Setup(100, 1, false, 50, 1);
    t->Start(nullptr);
    // With a delay, Start alone does not call Begin; that happens once 40 + 10 ms have used up the
    // 50 ms of waiting.
    EXPECT_EQ(t->begins, 0);
    t->Advance(nullptr, 0.04f);
    EXPECT_EQ(t->state, Tween::Waiting);
    t->Advance(nullptr, 0.01f);
    EXPECT_EQ(t->state, Tween::Running);
    EXPECT_EQ(t->begins, 1);
}

TEST(Tween, RepeatMinusOneIgnoresUpdateButAdvancesForever) {
    intrusive_ptr<BaseObject> node(new BaseObject);
    intrusive_ptr<Probe> t(new Probe);
    t->Setup(100, -1, false, 0, 1);
    node->AddTween(t.get());
    // Called directly on a tween with repeat -1, Update leaves the clock at 0, while the node's
    // updates below do move it. Twenty steps of 100 ms are twenty full durations, and the tween is
    // still running and attached.
    t->Update(50);
    EXPECT_EQ(t->elapsedMs, 0);
    for (int i = 0; i < 20; ++i) node->Update(0.1f);
    EXPECT_EQ(t->state, Tween::Running);
    EXPECT_EQ(node->GetFirstTween().get(), t.get());
}

TEST(Tween, PropertyTweensDriveTheNode) {
    intrusive_ptr<BaseObject> node(new BaseObject);
    node->SetPosition(0, 0);
    auto* fade = new AlphaTween(0);
    fade->Setup(1000, 1, false, 0, 1);
    auto* move = new PositionTween(engVector{100, 50});
    move->Setup(1000, 1, false, 0, 1);
    node->AddTween(fade);
    node->AddTween(move);
    EXPECT_EQ(node->alpha, 255);  // the start value shows at once
    node->Update(0.5f);
    // Half way from 255 to 0 is 127.5, stored as 127.
    EXPECT_EQ(node->alpha, 127);
    EXPECT_EQ(node->position, (engVector{50, 25}));
    node->Update(0.5f);
    EXPECT_EQ(node->alpha, 0);
    EXPECT_EQ(node->position, (engVector{100, 50}));
}

TEST(Tween, StopAllTweensDetachesThem) {
    intrusive_ptr<BaseObject> node(new BaseObject);
    intrusive_ptr<Probe> t(new Probe);
    t->Setup(100, 1, false, 0, 1);
    t->name = "probe";
    node->AddTween(t.get());
    EXPECT_EQ(node->FindTween("probe").get(), t.get());
    node->StopAllTweens(false);
    EXPECT_FALSE(node->GetFirstTween());
    // The test's reference keeps the tween alive after the stop, so it must no longer point at the
    // node.
    EXPECT_EQ(t->target, nullptr);
}

TEST(TweenQueue, RunsStepsInOrderAndCompletes) {
    intrusive_ptr<BaseObject> node(new BaseObject);
    intrusive_ptr<TweenQueue> q(new TweenQueue);
    q->MoveTo({100, 0}, 100, 1, false, 0, 1);
    q->FadeTo(0, 100, 1, false, 0, 1);
    int done = 0;
    q->AddCompleteListener([&](Event*) { ++done; });
    node->AddTween(q.get());
    // Two updates of 50 ms reach the end of the move and the third completes it. The fade has not
    // changed the alpha by then, which shows that the steps do not overlap.
    for (int i = 0; i < 3; ++i) node->Update(0.05f);  // move runs to its end and completes
    EXPECT_EQ(node->position, (engVector{100, 0}));
    EXPECT_EQ(node->alpha, 255);
    for (int i = 0; i < 4 && done == 0; ++i) node->Update(0.05f);
    EXPECT_EQ(node->alpha, 0);
    // The exact frame of completion is left open: the loop stops as soon as the listener has run,
    // and its bound ends the test if it never does.
    for (int i = 0; i < 3 && done == 0; ++i) node->Update(0.05f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(node->GetFirstTween());
}

// Pass events and passes against the repeat count: an empty queue, two passes, endless.
TEST(TweenQueue, PassesFollowTheRepeatCount) {
    struct Case {
        int repeat;
        int frames;
        int passEnds;
        bool done;
    };
    // An empty queue ends a pass on every frame it runs and completes the frame after its last.
    for (const Case c : {Case{3, 3, 3, false}, Case{3, 4, 3, true}, Case{0, 20, 20, false}}) {
        intrusive_ptr<BaseObject> node(new BaseObject);
        intrusive_ptr<TweenQueue> q(new TweenQueue);
        // A repeat of 0 means endless, so the third case ends a pass in each of its 20 frames and
        // never completes.
        q->repeat = c.repeat;
        int begins = 0, ends = 0, done = 0;
        q->AddEventListener(EVENT_QUEUE_BEGIN, [&](Event*) { ++begins; });
        q->AddEventListener(EVENT_QUEUE_LOOP, [&](Event*) { ++ends; });
        q->AddCompleteListener([&](Event*) { ++done; });
        node->AddTween(q.get());
        for (int i = 0; i < c.frames; ++i) node->Update(0.05f);
        // With no member to start, no pass begin is reported, although pass ends are.
        EXPECT_EQ(begins, 0) << c.repeat;
        EXPECT_EQ(ends, c.passEnds) << c.repeat;
        EXPECT_EQ(done, c.done ? 1 : 0) << c.repeat;
    }

    intrusive_ptr<BaseObject> node(new BaseObject);
    intrusive_ptr<TweenQueue> q(new TweenQueue);
    q->repeat = 2;
    EXPECT_EQ(q->Add(nullptr), nullptr);
    // Add hands back the tween it was given, so it can be set up after being added; for null it
    // returns null.
    Tween* move = q->Add(new PositionTween(engVector{100, 0}));
    move->Setup(100, 1, false, 0, 1);
    std::vector<engVector> passStarts;
    int ends = 0, done = 0;
    // One entry per pass, holding where the node stood when the pass began.
    q->AddEventListener(EVENT_QUEUE_BEGIN, [&](Event*) { passStarts.push_back(node->position); });
    q->AddEventListener(EVENT_QUEUE_LOOP, [&](Event*) { ++ends; });
    q->AddCompleteListener([&](Event*) { ++done; });
    node->AddTween(q.get());
    for (int i = 0; i < 30 && !done; ++i) node->Update(0.05f);
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(done, 1);
    ASSERT_EQ(passStarts.size(), 2u);  // the member restarted from its beginning each pass
    EXPECT_EQ(move->state, Tween::Done);
    EXPECT_EQ(node->position, (engVector{100, 0}));

    // A member that never ends keeps the queue on it.
    intrusive_ptr<BaseObject> spinner(new BaseObject);
    intrusive_ptr<TweenQueue> endless(new TweenQueue);
    Tween* spin = endless->Add(new RotationTween(1.0f));
    // A repeat of 0 never finishes, so the second member is not reached: 100 updates make 5
    // seconds, or fifty durations, and the queue is still on index 0 with no pass ended.
    spin->Setup(100, 0, false, 0, 1);
    endless->Add(new RotationTween(0.0f))->Setup(100, 1, false, 0, 1);
    int endlessEnds = 0;
    endless->AddEventListener(EVENT_QUEUE_LOOP, [&](Event*) { ++endlessEnds; });
    spinner->AddTween(endless.get());
    for (int i = 0; i < 100; ++i) spinner->Update(0.05f);
    EXPECT_EQ(endless->current, 0);
    EXPECT_EQ(endlessEnds, 0);
}

TEST(TweenTransform, BuildsQueueFromSteps) {
    TweenTransform defaults;
    EXPECT_FLOAT_EQ(defaults.duration, 1.0f);
    EXPECT_EQ(defaults.type_int, "ease_outSin");

    intrusive_ptr<BaseObject> node(new BaseObject);
    node->SetPosition(5, 5);
    TweenTransform move;
    move.type = "position";
    move.param1 = "10";
    move.param2 = "0";
    move.param3 = "1";  // relative to where the node stands now
    move.duration = 100;
    move.type_int = "ease_linear";
    TweenTransform fade;
    fade.type = "alpha";
    fade.param1 = "300";  // low byte of 300: 44
    fade.duration = 100;
    TweenTransform unknown;
    unknown.type = "Scale";  // case matters: skipped
    // The unknown type is dropped without leaving a gap: the fade gets index 1 in the queue, not
    // 2. The queue is also attached to the node before it is returned.
    auto q = BuildTweenQueue(node.get(), {move, unknown, fade}, 1);
    ASSERT_EQ(q->sequence.size(), 2u);
    // With the relative flag the target is the node's place plus the parameters: 5 + 10 = 15 and 5
    // + 0 = 5.
    EXPECT_EQ(static_cast<PositionTween*>(q->sequence[0].get())->to, (engVector{15, 5}));
    EXPECT_EQ(static_cast<AlphaTween*>(q->sequence[1].get())->to, 44);
    EXPECT_EQ(node->GetFirstTween().get(), q.get());

    // Even with no usable step the caller gets a queue, and its repeat count is passed through.
    auto empty = BuildTweenQueue(node.get(), {unknown}, -1);
    EXPECT_TRUE(empty->sequence.empty());
    EXPECT_EQ(empty->repeat, -1);
}

// Numbers beyond the int range in a data file build a step like any other instead of stopping
// the program on an undefined conversion.
TEST(TweenTransform, OutOfRangeNumbersStillBuildTheirSteps) {
    intrusive_ptr<BaseObject> node(new BaseObject);
    TweenTransform fade;
    fade.type = "alpha";
    fade.param1 = "1e20";
    fade.duration = 1e20f;
    fade.delay = -1e20f;
    TweenTransform grow;
    grow.type = "scale";
    grow.param1 = "2";
    grow.param2 = "2";
    grow.duration = std::numeric_limits<float>::quiet_NaN();
    auto q = BuildTweenQueue(node.get(), {fade, grow}, 1);
    ASSERT_EQ(q->sequence.size(), 2u);
    // Values outside the int range stop at its ends, and NaN counts as 0, which the minimum
    // duration then raises to 1.
    EXPECT_EQ(q->sequence[0]->durationMs, std::numeric_limits<int>::max());
    EXPECT_EQ(q->sequence[0]->delayMs, std::numeric_limits<int>::min());
    EXPECT_EQ(q->sequence[1]->durationMs, 1);  // a duration of 0 becomes 1 ms
    // The step whose delay lies far in the past runs its one cycle, then the scale step.
    for (int i = 0; i < 4; ++i) node->Update(0.05f);
    EXPECT_EQ(q->current, 1);
}

TEST(TweenTransform, LoopingStepKeepsQueueOnIt) {
    intrusive_ptr<BaseObject> node(new BaseObject);
    TweenTransform spin;
    spin.type = "rotation";
    spin.param1 = "1";
    // Makes the step itself loop. The repeat count of 1 given to the queue has no effect then,
    // because the first pass never ends: 50 updates are 2.5 seconds against a duration of 100 ms.
    spin.param4 = "1";
    spin.duration = 100;
    auto q = BuildTweenQueue(node.get(), {spin}, 1);
    for (int i = 0; i < 50; ++i) node->Update(0.05f);
    EXPECT_EQ(q->current, 0);
    EXPECT_EQ(node->GetFirstTween().get(), q.get());
}

}  // namespace
