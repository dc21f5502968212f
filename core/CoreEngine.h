// The engine interface the object model draws, times and randomises through. The program sets
// it at start-up (tests set a recording engine); null means nothing is drawn and the frame time is 0.
#pragma once
#include <cstdint>

class Engine;

// The one engine pointer of the program; inline, so that the many reads of a frame are loads.
inline Engine*& CoreEngineSlot() {
    static Engine* engine = nullptr;
    return engine;
}
inline void SetCoreEngine(Engine* engine) { CoreEngineSlot() = engine; }
inline Engine* GetCoreEngine() { return CoreEngineSlot(); }
// Engine timer 0's delta in seconds, 0 without an engine.
float CoreFrameTime();
// The engine's millisecond clock (the one tests and repeatable runs replace), 0 without an engine:
// the time base of the games' input pauses and end delays.
uint32_t CoreMilliseconds();
