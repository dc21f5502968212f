/*
 * Runs tweens as a small state machine: Start sets Waiting or Running, Advance moves the clock and
 * the state, AdvanceRunning computes the progress for Apply, and Complete notifies and sets Done.
 * A TweenerObject advances its list through UpdateTweens and drops tweens that are Done.
 * TweenQueue is itself a tween whose Apply advances one step of its sequence at a time. Targets
 * are raw pointers, so detaching a tween also clears its target.
 */
#include "core/Tween.h"

#include <algorithm>
#include <limits>

#include "core/Easing.h"

void Tween::Setup(int duration, int rep, bool yo, int delay, int ease) {
    // At least 1 ms, because the duration is used as a divisor.
    durationMs = duration <= 0 ? 1 : duration;
    repeat = rep;
    yoyo = yo;
    delayMs = delay;
    easing = ease;
}

void Tween::Reset() {
    elapsedMs = 0;
    state = Idle;
    cyclesDone = 0;
}

// With no delay Begin runs inside this call; otherwise a later Advance or Update runs it. The
// clock and cycle count are not zeroed here, so a rerun needs Reset first.
void Tween::Start(TweenerObject* t) {
    target = t;
    state = Waiting;
    if (delayMs == 0) {
        state = Running;
        Begin(t);
    }
}

int Tween::EaseFromName(const char* name) { return ::EaseFromName(name); }

// A yoyo cycle goes out and back: 0.25 and 0.75 both become 0.5 before easing.
float Tween::Ease(float t) {
    if (yoyo) {
        if (t > 0.5f) t = 1.0f - t;
        t *= 2.0f;
    }
    return ::Ease(easing, t);
}

void Tween::Update(int step) {
    // A waiting tween skips the rest of its delay here. The step is passed on as seconds, so 1
    // adds 1000 ms.
    if (repeat == -1 || state >= Finishing) return;
    if (state == Waiting) {
        Begin(target);
        state = Running;
    }
    Advance(target, static_cast<float>(step));
}

// Each call handles one state. The call that ends the delay only begins the tween, and completion
// comes one call after the final value was applied. Time past the delay is not lost, since
// elapsedMs keeps it.
void Tween::Advance(TweenerObject* object, float dt) {
    elapsedMs = static_cast<int>(dt * 1000.0f) + elapsedMs;
    switch (state) {
    case Waiting:
        if (elapsedMs >= delayMs) {
            state = Running;
            Begin(target);
        }
        return;
    case Running:
        AdvanceRunning(object, dt);
        return;
    case Finishing:
        Complete(target);
        return;
    default:
        return;
    }
}

void Tween::AdvanceRunning(TweenerObject* object, float dt) {
    int duration = durationMs <= 0 ? 1 : durationMs;  // a tween never set up still advances
    // In 64 bits: a delay far below zero (a data file's) would overflow the difference.
    const long long n = static_cast<long long>(elapsedMs) - delayMs;
    // With a delay of 100, a duration of 200 and 550 ms elapsed, n is 450: two whole cycles and a
    // rest of 50, so Ease gets 0.25.
    const long long wholeCycles = n / duration;
    const long long rest = n - wholeCycles * duration;
    const int cycles = static_cast<int>(std::clamp<long long>(wholeCycles, std::numeric_limits<int>::min(),
                                                              std::numeric_limits<int>::max()));
    progress = Ease(static_cast<float>(rest) / static_cast<float>(duration));
    // A long step may pass several cycles; OnCycle runs once for each, before the new value is
    // applied.
    while (cyclesDone < cycles) {
        OnCycle(object);
        ++cyclesDone;
    }
    if (repeat > 0 && cycles >= repeat) {
        // At the exact end the rest is 0, which would show the start again, so the end value is
        // set outright. A yoyo ends where it began.
        progress = yoyo ? 0.0f : 1.0f;
        state = Finishing;
    }
    Apply(target, dt);
}

void Tween::Complete(TweenerObject* t) {
    // Listeners may drop the last other reference; a tween nobody counts is left alone.
    intrusive_ptr<Tween> self(count > 0 ? this : nullptr);
    // The order is OnComplete, callback, listeners, then Done. Because Done is written last, it
    // overrides a restart made by any of them.
    OnComplete(t);
    TweenEvent event;
    event.type = EVENT_TWEEN_COMPLETE;
    event.phase = 2;
    // A target nobody counts (one on the stack) is not put into the event, whose counted
    // pointers would delete it when the event goes.
    if (t && t->count > 0) {
        event.target = t;
        event.currentTarget = t;
    }
    event.tween = this;
    if (callback) callback(userData, &event);
    DispatchEvent(&event);
    state = Done;
}

TweenerObject::~TweenerObject() { StopAllTweens(false); }

Tween* TweenerObject::AddTween(Tween* tween) {
    if (!tween) return nullptr;
    // Holds a new tween before Start, whose Begin may run code while the list does not own it yet.
    intrusive_ptr<Tween> keep(tween);
    tween->Start(this);
    tweens.push_back(keep);
    return tween;
}

intrusive_ptr<Tween> TweenerObject::GetCurrentTween() const {
    intrusive_ptr<Tween> last = tweens.tail;
    if (last && last->state == Tween::Done) return {};
    return last;
}

void TweenerObject::RemoveTween(Tween* tween) {
    // Ignores a tween that belongs to another list or to none.
    if (!tween || tween->owner != &tweens) return;
    intrusive_ptr<Tween> keep(tween);
    tween->target = nullptr;
    tweens.remove(keep);
}

intrusive_ptr<Tween> TweenerObject::FindTween(const std::string& n) const {
    for (intrusive_ptr<Tween> t = tweens.head; t; t = t->next)
        if (t->name == n) return t;
    return nullptr;
}

void TweenerObject::UpdateTweens(float dt) {
    tweens.for_each_safe([&](const intrusive_ptr<Tween>& t) {
        // Ownership is tested before and after Advance, since code run by a tween may remove this
        // or another entry during the walk.
        if (t->owner != &tweens) return;
        t->Advance(this, dt);
        if (t->state == Tween::Done && t->owner == &tweens) tweens.remove(t);
    });
}

void TweenerObject::StopAllTweens(bool advance) {
    tweens.for_each_safe([&](const intrusive_ptr<Tween>& t) {
        if (advance) {
            t->Update(0);
            return;
        }
        if (t->owner != &tweens) return;
        // A tween still held elsewhere must not point at an object being destroyed. No completion
        // event is sent on this path.
        t->target = nullptr;
        tweens.remove(t);
    });
}

// ---- TweenQueue ----

void TweenQueue::Append(Tween* tween) {
    if (tween) sequence.emplace_back(tween);
}

void TweenQueue::SendQueueEvent(uint32_t type) {
    Event event;
    event.type = type;
    event.phase = 2;
    DispatchEvent(&event);
}

void TweenQueue::StartCurrent(TweenerObject* t) {
    if (current >= 0 && current < static_cast<int>(sequence.size())) sequence[current]->Start(t);
}

void TweenQueue::Begin(TweenerObject* t) {
    // An empty sequence sends no begin event and leaves current at -1.
    current = sequence.empty() ? -1 : 0;
    if (current < 0) return;
    SendQueueEvent(EVENT_QUEUE_BEGIN);
    StartCurrent(t);
}

void TweenQueue::Apply(TweenerObject* t, float dt) {
    if (current >= 0 && current < static_cast<int>(sequence.size())) {
        // The local reference keeps the step alive if code it runs changes the sequence.
        intrusive_ptr<Tween> step = sequence[current];
        step->Advance(t, dt);
        if (step->state != Done) return;
        ++current;
        if (current < static_cast<int>(sequence.size())) {
            // The next step starts in this call but is first advanced in the following one.
            StartCurrent(t);
            return;
        }
    }
    // The sequence has run out (or was empty).
    SendQueueEvent(EVENT_QUEUE_LOOP);
    ++cyclesDone;
    // With repeat 3, passes one and two start over and the third finishes; below 1 it repeats
    // endlessly. The steps are reset first because Start keeps their old clocks.
    if (cyclesDone < repeat || repeat < 1) {
        for (auto& s : sequence) s->Reset();
        Begin(t);
        return;
    }
    state = Finishing;
}

void TweenQueue::AdvanceRunning(TweenerObject* object, float dt) { Apply(target, dt); }

namespace {
// The queue owns the new step; the returned pointer is not counted.
template <class T, class V>
Tween* AppendStep(TweenQueue& q, const V& to, int durationMs, int repeat, bool yoyo, int delayMs, int easing) {
    auto* t = new T(to);
    t->Setup(durationMs, repeat, yoyo, delayMs, easing);
    q.Append(t);
    return t;
}
}  // namespace

Tween* TweenQueue::MoveTo(const engVector& to, int d, int r, bool y, int delay, int e) {
    return AppendStep<PositionTween>(*this, to, d, r, y, delay, e);
}
Tween* TweenQueue::ScaleTo(const engVector& to, int d, int r, bool y, int delay, int e) {
    return AppendStep<ScaleTween>(*this, to, d, r, y, delay, e);
}
Tween* TweenQueue::FadeTo(uint8_t to, int d, int r, bool y, int delay, int e) {
    return AppendStep<AlphaTween>(*this, to, d, r, y, delay, e);
}
Tween* TweenQueue::RotateTo(float to, int d, int r, bool y, int delay, int e) {
    return AppendStep<RotationTween>(*this, to, d, r, y, delay, e);
}

Tween* StartPropertyTween(TweenerObject* object, intrusive_ptr<Tween>* out, const engVector& target, int durationMs,
                          int repeat, bool yoyo, int delayMs, int easing) {
    if (!object) return nullptr;
    intrusive_ptr<Tween> tween(new ScaleTween(target));
    tween->Setup(durationMs, repeat, yoyo, delayMs, easing);
    object->AddTweenRef(tween);
    // Set after the tween was added, so with no delay Begin has already run. The returned pointer
    // is uncounted; a caller that outlives the object's list entry needs out.
    if (out) *out = tween;
    return tween.get();
}
