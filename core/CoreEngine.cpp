#include "core/CoreEngine.h"

#include "engine/system/Engine.h"

float CoreFrameTime() {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Timer_GetDelta(0) : 0.0f;
}
