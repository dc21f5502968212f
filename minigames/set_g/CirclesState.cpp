/*
 * Turns a circle record into XML text and back, and screens coordinates before they are used as
 * whole numbers.
 */
#include "minigames/set_g/CirclesState.h"

#include <cmath>

#include "xml/XmlFiles.h"

namespace {
const char* const kCirclesStateRoot = "Serialize";
constexpr float kCirclesStateLargest = 1.0e7f;
}  // namespace

std::string SaveCirclesState(const TCirclesDesc& state) { return SaveObjectToXmlString(state, kCirclesStateRoot); }

bool LoadCirclesState(const char* text, TCirclesDesc& state) {
    if (!text || !*text) return false;
    return LoadObjectFromXmlString(state, text);
}

bool CirclesWholeNumber(float value, int& out) {
    // Tested before the cast, because converting a float that is NaN or outside the range of int
    // is undefined.
    if (!std::isfinite(value) || std::fabs(value) > kCirclesStateLargest) return false;
    out = static_cast<int>(value);
    return true;
}

bool CirclesUsablePoint(const engVector& point) {
    int ignored = 0;
    return CirclesWholeNumber(point.x, ignored) && CirclesWholeNumber(point.y, ignored);
}
