// The engine's window in full screen: with a screen size the display is not (a desktop size given
// to the run), the window and its drawing surface are the screen size at the display's origin, in
// the first mode and after switching to the window and back; with the display's own size it is the
// system's desktop full screen.
#include <gtest/gtest.h>
#include <SDL.h>

#include "engine/platform/SdlWindow.h"
#include "engine/system/Engine_Impl.h"
#include "tests/support/EngineHarness.h"

namespace {

// Checks the size, position and flags of the engine's SDL window after start-up and after mode
// switches. EngineFullScreenSwitch writes the screen states, EngineFullScreenWindow then reads the
// real window back from SDL into this struct, and the tests compare the two. Window size and
// drawable size are kept apart because SDL can report different values for them. All fields stay 0
// when there is no window, so a missing window fails the size checks instead of crashing.
struct EngineFullScreenSize {
    int width = 0, height = 0, surfaceWidth = 0, surfaceHeight = 0, x = 0, y = 0;
    uint32_t flags = 0;
};

EngineFullScreenSize EngineFullScreenWindow(Engine_Impl* engine) {
    EngineFullScreenSize size;
    SDL_Window* window = engine->Window() ? engine->Window()->Handle() : nullptr;
    if (!window) return size;
    // Lets SDL take in pending window-system changes first, so the queries below see the state
    // after the last switch.
    SDL_PumpEvents();
    SDL_GetWindowSize(window, &size.width, &size.height);
    SDL_GL_GetDrawableSize(window, &size.surfaceWidth, &size.surfaceHeight);
    SDL_GetWindowPosition(window, &size.x, &size.y);
    size.flags = SDL_GetWindowFlags(window);
    return size;
}

// The size is stored before the mode, so the new width and height are already in place when the
// windowed state changes.
void EngineFullScreenSwitch(Engine_Impl* engine, bool windowed, int width, int height) {
    engine->System_SetStateInt(StateScreenWidth, width);
    engine->System_SetStateInt(StateScreenHeight, height);
    engine->System_SetStateBool(StateWindowed, windowed);
}

TEST(EngineFullScreen, TheScreenSizeIsTheWindowsAndTheSurfacesSizeThroughEverySwitch) {
    EngineHarness h;
    h.engine->SetDesktopSize(1280, 1024);
    EngineFullScreenSwitch(h.engine, false, 1280, 1024);
    ASSERT_TRUE(h.Initiate());
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    // If the display were also 1280 wide, this test could not tell the given desktop size from the
    // display's own.
    ASSERT_NE(display.w, 1280) << "the offscreen display is another size than the given desktop";

    const EngineFullScreenSize first = EngineFullScreenWindow(h.engine);
    EXPECT_EQ(first.width, 1280);
    EXPECT_EQ(first.height, 1024);
    EXPECT_EQ(first.surfaceWidth, 1280) << "the frame is drawn on the whole desktop";
    EXPECT_EQ(first.surfaceHeight, 1024);
    EXPECT_EQ(first.x, display.x);
    EXPECT_EQ(first.y, display.y);

    EngineFullScreenSwitch(h.engine, true, 1024, 768);
    const EngineFullScreenSize window = EngineFullScreenWindow(h.engine);
    EXPECT_EQ(window.surfaceWidth, 1024);
    EXPECT_EQ(window.surfaceHeight, 768);
    // On a 1280x1024 desktop a 1024x768 window leaves (1280 - 1024) / 2 = 128 on the left and
    // (1024 - 768) / 2 = 128 on top.
    EXPECT_EQ(window.x, 128) << "centred on the desktop";
    EXPECT_EQ(window.y, 128);

    EngineFullScreenSwitch(h.engine, false, 1280, 1024);
    const EngineFullScreenSize again = EngineFullScreenWindow(h.engine);
    EXPECT_EQ(again.surfaceWidth, 1280);
    EXPECT_EQ(again.surfaceHeight, 1024);
    EXPECT_EQ(again.x, display.x);
    EXPECT_EQ(again.y, display.y);
}

TEST(EngineFullScreen, TheDisplaysOwnSizeIsTheSystemsDesktopFullScreen) {
    EngineHarness h;
    // The display bounds are needed before the engine starts, so the test holds its own reference
    // to the video subsystem; the quit call below gives it back.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    EngineFullScreenSwitch(h.engine, false, display.w, display.h);
    const bool initiated = h.Initiate();
    const EngineFullScreenSize size = EngineFullScreenWindow(h.engine);
    h.engine->System_Shutdown();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Asserted only after shutdown and quit, because a failed assertion returns at once and would
    // skip both.
    ASSERT_TRUE(initiated);
    // The desktop flag is made of more than one bit and includes the plain full-screen bit, so the
    // masked value is compared with the whole constant; a non-zero test would also accept ordinary
    // full screen.
    EXPECT_EQ(size.flags & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_EQ(size.surfaceWidth, display.w);
    EXPECT_EQ(size.surfaceHeight, display.h);
}

}  // namespace
