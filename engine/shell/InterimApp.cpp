/*
 * Runs the engine once from parsed options to an exit status. It checks the options, enters the
 * game folder and claims the single-instance guard before touching the engine, then sets the
 * window states and the two callbacks, which must be in place before the engine is initiated and
 * started. The callbacks are plain functions, so they reach the engine and the frame count through
 * file-level variables. Exit status 2 means bad options, 1 a failed step, and 0 success or a copy
 * already running.
 */
#include "engine/shell/InterimApp.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/platform/Clock.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/SingleInstance.h"
#include "engine/system/Engine_Impl.h"

namespace {

Engine* g_app_engine = nullptr;
unsigned g_frames = 0;

bool CountFrame() {
    ++g_frames;
    return false;
}

bool ClearScreen() {
    if (g_app_engine->Gfx_BeginScene()) {
        g_app_engine->Gfx_Clear(0xFF000000);
        g_app_engine->Gfx_EndScene();
    }
    return false;
}

}  // namespace

int RunInterimApp(const ProgramOptions& options) {
    if (!options.error.empty()) {
        std::fprintf(stderr, "corvane: %s\n", options.error.c_str());
        return 2;
    }
    // Relative paths used from here on, the screenshot's included, are resolved against the game
    // folder.
    if (!options.gameDir.empty() && ::chdir(options.gameDir.c_str()) != 0) {
        std::fprintf(stderr, "corvane: cannot enter the game folder \"%s\": %s\n", options.gameDir.c_str(),
                     std::strerror(errno));
        return 1;
    }

    SingleInstance guard("corvane");
    if (guard.Acquire() == SingleInstance::Role::Second) {
        // Another copy runs: bring its window forward and leave.
        guard.AskFirstToRaise();
        return 0;
    }

    Engine_Impl* engine = Engine_Impl::Instance();
    g_app_engine = engine;
    SteppedClock steppedClock;
    // A frame limit also replaces the clock with the stepped one; a run with 0 frames keeps the
    // engine's own clock and has no limit.
    if (options.frames > 0) {
        engine->SetClock(&steppedClock);
        engine->SetFrameLimit(static_cast<uint32_t>(options.frames));
    }
    if (options.screenWidth > 0) engine->SetDesktopSize(options.screenWidth, options.screenHeight);
    engine->SetSingleInstance(&guard);

    engine->System_SetStateString(StateTitle, "Corvane");
    engine->System_SetStateInt(StateScreenWidth, 1024);
    engine->System_SetStateInt(StateScreenHeight, 768);
    engine->System_SetStateBool(StateWindowed, true);
    engine->System_SetStateFunc(StateFrameFunc, CountFrame);
    engine->System_SetStateFunc(StateRenderFunc, ClearScreen);

    int status = 0;
    if (engine->System_Initiate()) {
        bool shot = !options.screenshot.empty() && engine->GfxRenderer();
        // Must be requested before the loop starts, because the picture is saved only after
        // System_Start has returned.
        if (shot) engine->GfxRenderer()->KeepLastFrame(true);
        engine->System_Start();
        if (shot && !engine->GfxRenderer()->SaveLastFramePng(options.screenshot.c_str())) {
            std::fprintf(stderr, "corvane: cannot write the screenshot \"%s\"\n", options.screenshot.c_str());
            status = 1;
        }
        // The counters are read and the screenshot is saved while the engine is still up, ahead of
        // the shutdown.
        engine->System_Log("Run: %u frames, %u passes, clock %u ms, total time %.6f s", g_frames,
                           engine->Loop().passCounter, engine->Loop().frameClock, engine->Loop().totalTime);
        engine->System_Shutdown();
    } else {
        std::fprintf(stderr, "corvane: %s\n", engine->System_GetErrorMessage());
        status = 1;
    }
    // The guard and the stepped clock are locals of this function, so the engine must let go of
    // both before they are destroyed on return.
    engine->SetSingleInstance(nullptr);
    engine->SetClock(nullptr);
    engine->Release();
    g_app_engine = nullptr;
    return status;
}
