// A headless engine for tests: the engine singleton on a fake clock, windowed 800 x 600, no
// splash, with std::function stand-ins for the plain-function callbacks.
#pragma once
#include <SDL.h>

#include <functional>

#include "engine/platform/SdlWindow.h"
#include "engine/system/Engine_Impl.h"
#include "tests/support/FakeClock.h"

namespace harness {

inline std::function<bool()> onFrame, onRender, onFocusLost, onFocusGain, onExit;

inline bool Frame() { return onFrame ? onFrame() : true; }
inline bool Render() { return onRender ? onRender() : false; }
inline bool FocusLost() { return onFocusLost ? onFocusLost() : false; }
inline bool FocusGain() { return onFocusGain ? onFocusGain() : false; }
inline bool Exit() { return onExit ? onExit() : true; }

}  // namespace harness

struct EngineHarness {
    EngineHarness() {
        engine = Engine_Impl::Instance();
        engine->SetClock(&clock);
        engine->System_SetStateBool(StateSplash, false);
        engine->System_SetStateBool(StateWindowed, true);
        engine->System_SetStateFunc(StateFrameFunc, harness::Frame);
    }
    ~EngineHarness() {
        harness::onFrame = harness::onRender = harness::onFocusLost = harness::onFocusGain = harness::onExit = nullptr;
        engine->SetClock(nullptr);
        engine->Release();
    }
    // Opens the window and drops the events its creation queued, so a test sees only its own.
    bool Initiate() {
        bool ok = engine->System_Initiate();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        return ok;
    }

    Engine_Impl* engine = nullptr;
    FakeClock clock;
};
