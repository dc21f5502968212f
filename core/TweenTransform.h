// One step of a data-declared tween queue, and the builder that turns a list of steps into a
// TweenQueue of property tweens on an object ("scale", "position", "alpha", "rotation").
#pragma once
#include <string>
#include <vector>

#include "core/RefCounter.h"

class TweenerObject;
class TweenQueue;

struct TweenTransform {
    float delay = 0;         // milliseconds (truncated)
    float duration = 1.0f;  // milliseconds (truncated)
    std::string type;       // property name
    std::string param1;     // first value
    std::string param2;     // second value ("scale" and "position")
    std::string param3;     // relative flag: non-zero adds the values to the current ones
    std::string param4;     // loop flag: non-zero makes the step endless
    std::string type_int = "ease_outSin";  // easing name
    std::string sound_end;
};

using TweenTransformList = std::vector<TweenTransform>;

// Builds one queue from `steps` for `object` (relative values read now), sets its repeat
// (1 plays once, -1 loops) and adds it to the object, which starts it. A fixed easing (above 0)
// replaces every step's own and plays every step once, whatever its loop flag (the inventory's
// tween templates); start false leaves the queue unstarted, for listeners to be attached first.
intrusive_ptr<TweenQueue> BuildTweenQueue(TweenerObject* object, const TweenTransformList& steps, int repeat,
                                          int fixedEasing = 0, bool start = true);

// A layer's lists of steps become one queue each when the layer starts (played once).
void BuildTweenQueues(TweenerObject* object, const std::vector<TweenTransformList>& lists);
// On each movie update: a layer with no running tween gets its queues again, looping for ever.
void RestartTweens(TweenerObject* object, const std::vector<TweenTransformList>& lists);
