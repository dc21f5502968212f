/*
 * Parses each step's text parameters and makes one queue call per step of a known type, in list
 * order. BuildTweenQueues and RestartTweens call BuildTweenQueue once per list, with repeat 1 and
 * -1, and ignore the returned pointer.
 */
#include "core/TweenTransform.h"

#include <cstdlib>
#include <limits>

#include "core/CoreLog.h"
#include "core/Easing.h"
#include "core/Tween.h"

namespace {
// A number of a step truncated toward zero; one beyond the int range (or not a number), which a
// data file may hold, gives the nearest int (0) instead of an undefined conversion.
int TruncatedStepNumber(float value) {
    if (!(value == value)) return 0;
    // The largest int has no exact float, so the test is against 2 to the power 31, equality
    // included.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
}  // namespace

intrusive_ptr<TweenQueue> BuildTweenQueue(TweenerObject* object, const TweenTransformList& steps, int repeat,
                                          int fixedEasing, bool start) {
    intrusive_ptr<TweenQueue> queue(new TweenQueue);
    for (const TweenTransform& s : steps) {
        int easing = fixedEasing > 0 ? fixedEasing : EaseFromName(s.type_int.c_str());
        float first = static_cast<float>(std::atof(s.param1.c_str()));
        float second = static_cast<float>(std::atof(s.param2.c_str()));
        bool relative = std::atoi(s.param3.c_str()) != 0;
        // A param4 of "1" gives -1 with fixedEasing 0, but 1 with fixedEasing 3.
        int stepRepeat = fixedEasing <= 0 && std::atoi(s.param4.c_str()) != 0 ? -1 : 1;
        int duration = TruncatedStepNumber(s.duration);
        int delay = TruncatedStepNumber(s.delay);
        if (s.type == "scale") {
            engVector to{first, second};
            // The queue is not attached yet, so two relative steps of 0.5 on a scale of 1 both aim
            // at 1.5. Without an object the value is taken as absolute.
            if (relative && object) to += *object->GetScale();
            queue->ScaleTo(to, duration, stepRepeat, false, delay, easing);
        } else if (s.type == "position") {
            engVector to{first, second};
            if (relative && object) to += *object->GetPosition();
            queue->MoveTo(to, duration, stepRepeat, false, delay, easing);
        } else if (s.type == "alpha") {
            // param3 is not consulted for alpha, and only the low byte is kept: 300 becomes 44, -1
            // becomes 255.
            queue->FadeTo(static_cast<uint8_t>(TruncatedStepNumber(first) & 0xFF), duration, stepRepeat, false, delay,
                          easing);
        } else if (s.type == "rotation") {
            float to = first;
            if (relative && object) to += object->GetRotation();
            queue->RotateTo(to, duration, stepRepeat, false, delay, easing);
        } else {
            CoreLog("Tween step: unknown type \"%s\" skipped", s.type.c_str());
        }
    }
    queue->repeat = repeat;
    // Comes last, because adding starts the queue and its steps and repeat must be set by then.
    if (object && start) object->AddTweenRef(queue);
    return queue;
}

void BuildTweenQueues(TweenerObject* object, const std::vector<TweenTransformList>& lists) {
    for (const TweenTransformList& l : lists) BuildTweenQueue(object, l, 1);
}

void RestartTweens(TweenerObject* object, const std::vector<TweenTransformList>& lists) {
    if (!object || object->GetFirstTween()) return;
    for (const TweenTransformList& l : lists) BuildTweenQueue(object, l, -1);
}
