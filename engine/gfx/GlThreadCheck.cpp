// The GL thread guard; see GlThreadCheck.h.
#include "engine/gfx/GlThreadCheck.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <cstdio>

namespace {
std::atomic<uint64_t> g_glCallsWithoutContext{0};
}  // namespace

bool GlCallAllowed() {
    // SDL keeps the current context per thread.
    if (SDL_GL_GetCurrentContext() != nullptr) return true;
    if (g_glCallsWithoutContext.fetch_add(1) == 0)
        std::fprintf(stderr, "OpenGL call refused: the calling thread does not hold the context\n");
    return false;
}

uint64_t GlCallsWithoutContext() { return g_glCallsWithoutContext.load(); }
