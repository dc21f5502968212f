#include "core/CoreEngine.h"

#include "engine/system/Engine.h"

namespace {
Engine*& Current() {
    static Engine* engine = nullptr;
    return engine;
}
}  // namespace

void SetCoreEngine(Engine* engine) { Current() = engine; }
Engine* GetCoreEngine() { return Current(); }
float CoreFrameTime() { return Current() ? Current()->Timer_GetDelta(0) : 0.0f; }
