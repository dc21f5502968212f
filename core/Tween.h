// Timed interpolations: a Tween waits for its delay, runs its cycles through an easing curve and
// hands the progress to Apply; TweenT drives one property of a TweenerObject; TweenQueue runs a
// sequence of tweens one after the other. TweenerObject owns and advances a list of tweens.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "core/EventDispatcher.h"
#include "core/IntrusiveList.h"

class TweenerObject;

// Sent by a TweenQueue when it begins a pass over its sequence, and when it finishes one.
constexpr uint32_t EVENT_QUEUE_BEGIN = 0x424C540A;
constexpr uint32_t EVENT_QUEUE_LOOP = 0x454C540A;

using TweenCallback = void (*)(uint32_t userData, Event* event);

class Tween : public EventDispatcher, public intrusive_list_item<intrusive_ptr<Tween>> {
public:
    enum State { Idle = 0, Waiting = 1, Running = 2, Finishing = 3, Done = 4 };

    Tween() = default;
    ~Tween() override = default;

    void Setup(int durationMs, int repeat, bool yoyo, int delayMs, int easing);
    void Reset();
    void Start(TweenerObject* target);
    int AddCompleteListener(EventListener callable) { return AddEventListener(EVENT_TWEEN_COMPLETE, std::move(callable)); }
    static int EaseFromName(const char* name);

    virtual void Update(int step);
    virtual void Begin(TweenerObject* target) {}
    virtual void Apply(TweenerObject* target, float dt) {}
    virtual void OnComplete(TweenerObject* target) {}
    virtual void OnCycle(TweenerObject* target) {}
    virtual float Ease(float t);
    // Moves the tween on by dt seconds (truncated to whole milliseconds).
    void Advance(TweenerObject* object, float dt);
    // One step while running: the eased progress of the current cycle, finishing after the repeats.
    virtual void AdvanceRunning(TweenerObject* object, float dt);
    void Complete(TweenerObject* target);

    int state = Idle;
    int elapsedMs = 0;   // since start, delay included
    int durationMs = 0;  // one cycle
    int delayMs = 0;
    int repeat = 1;  // cycles; 0 or below endless; -1 also makes Update do nothing
    int cyclesDone = 0;
    int easing = 1;
    bool yoyo = false;
    float progress = 0;  // the last eased progress
    uint32_t userData = 0;
    TweenCallback callback = nullptr;  // called at completion before the listeners
    TweenerObject* target = nullptr;   // not counted
};

// An object whose properties tweens can drive; the display node implements the accessors.
class TweenerObject : public EventDispatcher {
public:
    TweenerObject() = default;
    ~TweenerObject() override;

    virtual const engVector* GetPosition() = 0;
    virtual void SetPosition(float x, float y) = 0;
    virtual void SetPositionV(const engVector& v) = 0;
    virtual float GetX() = 0;
    virtual float GetY() = 0;
    virtual void SetX(float x) = 0;
    virtual void SetY(float y) = 0;
    virtual float GetWidth() = 0;
    virtual float GetHeight() = 0;
    virtual void SetWidth(float w) = 0;
    virtual void SetHeight(float h) = 0;
    virtual engVector GetSize() = 0;
    virtual void SetSize(float w, float h) = 0;
    virtual void SetSizeV(const engVector& v) = 0;
    virtual float GetRotation() = 0;
    virtual void SetRotation(float angle) = 0;
    virtual const engVector* GetScale() = 0;
    virtual void SetScale(float sx, float sy) = 0;
    virtual void SetScaleV(const engVector& v) = 0;
    virtual float GetScaleX() = 0;
    virtual void SetScaleX(float sx) = 0;
    virtual float GetScaleY() = 0;
    virtual void SetScaleY(float sy) = 0;
    virtual uint8_t GetAlpha() = 0;
    virtual void SetAlpha(uint8_t a) = 0;

    Tween* AddTween(Tween* tween);
    Tween* AddTweenRef(intrusive_ptr<Tween> tween) { return AddTween(tween.get()); }
    void RemoveTween(Tween* tween);
    intrusive_ptr<Tween> GetFirstTween() const { return tweens.head; }
    // The tween started last that still runs (the list's last entry); empty when none runs.
    intrusive_ptr<Tween> GetCurrentTween() const;
    intrusive_ptr<Tween> FindTween(const std::string& name) const;
    void UpdateTweens(float dt);
    // advance: give every tween Update(0) and keep it; otherwise detach and drop them all.
    void StopAllTweens(bool advance);

    intrusive_list<Tween> tweens;
};

// Property access used by TweenT: one accessor pair of TweenerObject and its arithmetic.
struct PositionProperty {
    using Value = engVector;
    static Value Get(TweenerObject* o) { return *o->GetPosition(); }
    static void Set(TweenerObject* o, const Value& v) { o->SetPositionV(v); }
    static Value Lerp(const Value& a, const Value& b, float p) { return a + (b - a) * p; }
};
struct ScaleProperty {
    using Value = engVector;
    static Value Get(TweenerObject* o) { return *o->GetScale(); }
    static void Set(TweenerObject* o, const Value& v) { o->SetScaleV(v); }
    static Value Lerp(const Value& a, const Value& b, float p) { return a + (b - a) * p; }
};
struct AlphaProperty {
    using Value = uint8_t;
    static Value Get(TweenerObject* o) { return o->GetAlpha(); }
    static void Set(TweenerObject* o, Value v) { o->SetAlpha(v); }
    // Truncated toward zero, then reduced to the low byte.
    static Value Lerp(Value a, Value b, float p) {
        return static_cast<Value>(static_cast<int>(a + (float(b) - float(a)) * p) & 0xFF);
    }
};
struct RotationProperty {
    using Value = float;
    static Value Get(TweenerObject* o) { return o->GetRotation(); }
    static void Set(TweenerObject* o, Value v) { o->SetRotation(v); }
    static Value Lerp(Value a, Value b, float p) { return a + (b - a) * p; }
};
struct XProperty {
    using Value = float;
    static Value Get(TweenerObject* o) { return o->GetX(); }
    static void Set(TweenerObject* o, Value v) { o->SetX(v); }
    static Value Lerp(Value a, Value b, float p) { return a + (b - a) * p; }
};

template <class Prop>
class TweenT : public Tween {
public:
    using Value = typename Prop::Value;
    TweenT() = default;
    explicit TweenT(Value toValue) : to(toValue) {}

    // The first value shown is the eased start (for Back curves slightly off `from`).
    void Begin(TweenerObject* t) override {
        started = true;
        if (!t) return;
        from = Prop::Get(t);
        Prop::Set(t, Prop::Lerp(from, to, Ease(0.0f)));
    }
    void Apply(TweenerObject* t, float) override {
        if (t) Prop::Set(t, Prop::Lerp(from, to, progress));
    }

    Value to{};
    Value from{};
    bool started = false;
};

using PositionTween = TweenT<PositionProperty>;
using ScaleTween = TweenT<ScaleProperty>;
using AlphaTween = TweenT<AlphaProperty>;
using RotationTween = TweenT<RotationProperty>;
using XTween = TweenT<XProperty>;

// Runs its sequence one tween after the other, then again while its repeat count says so.
class TweenQueue : public Tween {
public:
    void Begin(TweenerObject* t) override;
    void Apply(TweenerObject* t, float dt) override;
    void Update(int) override {}
    // The queue's own clock only waits for the delay; the steps carry their own timing.
    void AdvanceRunning(TweenerObject* object, float dt) override;

    void Append(Tween* tween);
    // Appends the tween (the queue keeps a count on it) and answers it; null for null.
    Tween* Add(Tween* tween) {
        Append(tween);
        return tween;
    }
    Tween* MoveTo(const engVector& to, int durationMs, int repeat, bool yoyo, int delayMs, int easing);
    Tween* ScaleTo(const engVector& to, int durationMs, int repeat, bool yoyo, int delayMs, int easing);
    Tween* FadeTo(uint8_t to, int durationMs, int repeat, bool yoyo, int delayMs, int easing);
    Tween* RotateTo(float to, int durationMs, int repeat, bool yoyo, int delayMs, int easing);

    std::vector<intrusive_ptr<Tween>> sequence;
    int current = -1;  // index into sequence; -1 none

private:
    void StartCurrent(TweenerObject* t);
    void SendQueueEvent(uint32_t type);
};

// A scale tween of the object toward (x, y), set up with the other values and started on it;
// out, when given, holds it too. Null for a null object.
Tween* StartPropertyTween(TweenerObject* object, intrusive_ptr<Tween>* out, const engVector& target, int durationMs,
                          int repeat, bool yoyo, int delayMs, int easing);
