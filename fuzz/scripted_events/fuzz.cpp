// A "--event" text of the command line. A text is refused or stored whole: its frame in range, its
// numbers finite and bounded, a key number a byte, a drag's frames between 1 and the limit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ScriptedEvents.h"
#include "fuzz/FuzzTarget.h"

namespace {
bool ScriptedFuzzFinite(float v) { return std::isfinite(v) && std::fabs(v) <= 100000.0f; }
}  // namespace

CORVANE_FUZZ_TARGET(scripted_events) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ScriptedEvent event;
    if (!ParseScriptedEvent(text, &event)) return 0;
    if (event.frame < 1 || event.frame > 100000000u) std::abort();
    if (!ScriptedFuzzFinite(event.x) || !ScriptedFuzzFinite(event.y)) std::abort();
    if (event.kind == ScriptedEvent::kDrag) {
        if (event.steps < 1 || event.steps > kScriptedDragFramesLimit) std::abort();
        if (!ScriptedFuzzFinite(event.toX) || !ScriptedFuzzFinite(event.toY)) std::abort();
    }
    if (event.kind == ScriptedEvent::kKey && (event.key < 1 || event.key > 255)) std::abort();
    return 0;
}
