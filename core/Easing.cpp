#include "core/Easing.h"

#include <cmath>
#include <cstring>

namespace {

const char* const kEaseNames[] = {
    "ease_linear",
    "ease_inQuad", "ease_outQuad", "ease_inOutQuad", "ease_outInQuad",
    "ease_inCubic", "ease_outCubic", "ease_inOutCubic", "ease_outInCubic",
    "ease_inQuart", "ease_outQuart", "ease_inOutQuart", "ease_outInQuart",
    "ease_inQuint", "ease_outQuint", "ease_inOutQuint", "ease_outInQuint",
    "ease_inSin", "ease_outSin", "ease_inOutSin", "ease_outInSin",
    "ease_inExpo", "ease_outExpo", "ease_inOutExpo", "ease_outInExpo",
    "ease_inCirc", "ease_outCirc", "ease_inOutCirc", "ease_outInCirc",
    "ease_inBack", "ease_outBack", "ease_inOutBack", "ease_outInBack",
    "ease_inBounce", "ease_outBounce", "ease_inOutBounce", "ease_outInBounce",
    "ease_count",
};

float BounceOut(float t) {
    const float k = 7.5625f;
    if (t < 0.36363637f) return k * t * t;
    if (t < 0.72727275f) { float u = t - 0.54545456f; return k * u * u + 0.75f; }
    if (t < 0.90909094f) { float u = t - 0.8181818f; return k * u * u + 0.9375f; }
    float u = t - 0.95454544f;
    return k * u * u + 0.984375f;
}

// The in-curve of family f (0 quad ... 8 bounce).
float InCurve(int family, float t) {
    switch (family) {
    case 0: return t * t;
    case 1: return t * t * t;
    case 2: return std::pow(t, 4.0f);
    case 3: return std::pow(t, 5.0f);
    case 4: return 1.0f - std::cos(t * 1.5707963705062866f);
    case 5: return std::pow(2.0f, (t - 1.0f) * 10.0f);
    case 6: return (std::sqrt(1.0f - t * t) - 1.0f) * -1.0f;
    case 7: return (t * 2.70158f - 1.70158f) * t * t;
    default: return 1.0f - BounceOut(1.0f - t);
    }
}

}  // namespace

int EaseFromName(const char* name) {
    if (!name) return 0;
    for (int i = 0; i < 38; ++i)
        if (std::strcmp(name, kEaseNames[i]) == 0) return i + 1;
    return 0;
}

float Ease(int number, float t) {
    if (number < 2 || number > 37) return t;
    int family = (number - 2) / 4;
    int kind = (number - 2) % 4;  // 0 in, 1 out, 2 inOut, 3 outIn (the same curve as inOut)
    switch (kind) {
    case 0: return InCurve(family, t);
    case 1: return 1.0f - InCurve(family, 1.0f - t);
    default:
        if (t <= 0.5f) return InCurve(family, 2.0f * t) * 0.5f;
        return 1.0f - InCurve(family, 2.0f - 2.0f * t) * 0.5f;
    }
}
