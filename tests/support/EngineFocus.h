// Opens the engine's window and gives it the focus, so the engine takes key events a test builds.
#pragma once
#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/platform/SdlWindow.h"
#include "engine/system/Engine.h"
#include "engine/system/Engine_Impl.h"

// Windowed, no splash; the keys of the frame are cleared once the window is active. Use inside
// ASSERT_NO_FATAL_FAILURE.
inline void FocusEngineWindow(Engine* engine) {
    engine->System_SetStateBool(StateSplash, false);
    engine->System_SetStateBool(StateWindowed, true);
    ASSERT_TRUE(engine->System_Initiate()) << engine->System_GetErrorMessage();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    focus.window.windowID = SDL_GetWindowID(static_cast<Engine_Impl*>(engine)->Window()->Handle());
    SDL_PushEvent(&focus);
    engine->System_PumpMessages();
    ASSERT_TRUE(static_cast<Engine_Impl*>(engine)->IsActive());
    engine->Input_ClearKeys();
}
