/*
 * Implements the cursor platform on SDL, turning pixel rows or a standard kind into an SDL_Cursor
 * that travels as an opaque handle. Creation and showing first check that SDL video is running.
 * The caller keeps each created handle and passes it to Destroy when done.
 */
#include "engine/platform/HwCursor.h"

#include <SDL.h>

namespace {

bool VideoReady() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

CursorHandle SdlCursorPlatform::CreateFromPixels(const unsigned char* rgba, int width, int height, int hotX,
                                                 int hotY) {
    if (!VideoReady() || !rgba || width <= 0 || height <= 0) return nullptr;
    // The surface borrows the caller's pixels instead of copying them, so they must stay valid
    // until the cursor is built; freeing the surface leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    // SDL wants the hot spot inside the image.
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, Clamp(hotX, 0, width - 1), Clamp(hotY, 0, height - 1));
    SDL_FreeSurface(surface);
    return cursor;
}

CursorHandle SdlCursorPlatform::CreateSystem(SystemCursorKind kind) {
    if (!VideoReady()) return nullptr;
    // Arrow is the starting value, so a kind matched by none of the tests below also gets the
    // arrow.
    SDL_SystemCursor id = SDL_SYSTEM_CURSOR_ARROW;
    if (kind == SystemCursorKind::Hand) id = SDL_SYSTEM_CURSOR_HAND;
    if (kind == SystemCursorKind::SizeAll) id = SDL_SYSTEM_CURSOR_SIZEALL;
    if (kind == SystemCursorKind::Wait) id = SDL_SYSTEM_CURSOR_WAIT;
    return SDL_CreateSystemCursor(id);
}

void SdlCursorPlatform::Show(CursorHandle cursor) {
    if (!VideoReady()) return;
    // A null handle hides the pointer but leaves SDL's current cursor set.
    if (!cursor) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_SetCursor(static_cast<SDL_Cursor*>(cursor));
    SDL_ShowCursor(SDL_ENABLE);
}

void SdlCursorPlatform::Destroy(CursorHandle cursor) {
    if (cursor) SDL_FreeCursor(static_cast<SDL_Cursor*>(cursor));
}
