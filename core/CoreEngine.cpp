/*
 * Answers both time queries from the shared engine pointer, read afresh on each call.
 */
#include "core/CoreEngine.h"

#include "engine/system/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/system/Engine_Impl.h"

float CoreFrameTime() {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Timer_GetDelta(0) : 0.0f;
}

uint32_t CoreMilliseconds() {
    // The cast gives null for a missing engine and for another Engine class alike, so both yield
    // 0.
    auto* engine = dynamic_cast<Engine_Impl*>(GetCoreEngine());
    return engine ? engine->GetClock().Milliseconds() : 0;
}
