/*
 * Owns one SDL2 window from creation to teardown and turns the caller's sizes and modes into SDL
 * calls. Create opens the window and keeps the requested desktop size, which SetMode uses later to
 * centre it again; both choose between desktop full screen and a borderless window through
 * DisplayDiffers. Destroy undoes what Create started, and runs at the start of Create and in the
 * destructor. When Create or CreateGLContext fails, SDL's message is kept in error_.
 */
#include "engine/platform/SdlWindow.h"

#include <SDL.h>

SdlWindow::~SdlWindow() { Destroy(); }

bool SdlWindow::Create(const WindowRequest& desc) {
    // A repeated Create replaces the old window. This also makes window_ null, so DisplayDiffers
    // below measures display 0.
    Destroy();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = SDL_GetError();
            return false;
        }
        // Destroy stops SDL video only when it was started here; video that was already running
        // stays up. If the window fails to open below, this stays set and the next Destroy stops
        // video.
        startedVideo_ = true;
    }
    // The attributes must be set before the window exists: some drivers pick the visual then.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, desc.depthBuffer ? 16 : 0);
    desktopWidth_ = desc.desktopWidth;
    desktopHeight_ = desc.desktopHeight;
    int displayX = 0, displayY = 0;
    const bool borderless = !desc.windowed && DisplayDiffers(desc.width, desc.height, &displayX, &displayY);
    uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (!desc.windowed) flags |= borderless ? SDL_WINDOW_BORDERLESS : SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               desc.width, desc.height, flags);
    if (!window_) {
        error_ = SDL_GetError();
        return false;
    }
    id_ = SDL_GetWindowID(window_);
    if (borderless)
        SDL_SetWindowPosition(window_, displayX, displayY);
    else if (desc.windowed && desktopWidth_ > 0 && desktopHeight_ > 0)
        SDL_SetWindowPosition(window_, (desktopWidth_ - desc.width) / 2, (desktopHeight_ - desc.height) / 2);
    return true;
}

bool SdlWindow::DisplayDiffers(int width, int height, int* x, int* y) const {
    // Display 0 stands in while there is no window yet, and when SDL answers a negative index for
    // the window's display.
    const int index = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    SDL_Rect display{};
    // A failed query leaves an empty rectangle, which differs from any positive size, so the
    // callers take the borderless path at 0, 0.
    if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &display) != 0) display = SDL_Rect{};
    *x = display.x;
    *y = display.y;
    return display.w != width || display.h != height;
}

void SdlWindow::EnterFullScreen(int width, int height) {
    int x = 0, y = 0;
    if (!DisplayDiffers(width, height, &x, &y)) {
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // Desktop full screen would take the display's size, not the one the frame is drawn at.
    SDL_SetWindowFullscreen(window_, 0);
    // Full screen has to be left before these calls: SDL does not resize a window that is full
    // screen, it only keeps the size for the return to windowed mode.
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowSize(window_, width, height);
    SDL_SetWindowPosition(window_, x, y);
}

void SdlWindow::Destroy() {
    // The cursor and the window go before the video subsystem they belong to. Each field is reset,
    // so a second call does nothing.
    if (systemCursor_) SDL_FreeCursor(systemCursor_);
    systemCursor_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    id_ = 0;
    if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    startedVideo_ = false;
}

void* SdlWindow::CreateGLContext() {
    if (!window_) return nullptr;
    SDL_GLContext context = SDL_GL_CreateContext(window_);
    if (!context) {
        error_ = SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window_, context);
    // The context is not kept here and Destroy does not delete it; that is left to the caller.
    return context;
}

void SdlWindow::SetTitle(const std::string& utf8) {
    if (window_) SDL_SetWindowTitle(window_, utf8.c_str());
}

void SdlWindow::SetIcon(const uint32_t* argb, int width, int height) {
    if (!window_ || !argb || width <= 0 || height <= 0) return;
    // The surface borrows the caller's pixels, with rows of width * 4 bytes and no padding. SDL
    // makes its own copy for the icon, so both the surface and the pixels may go after this call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

int SdlWindow::SetSystemCursor(int id) {
    static const struct {
        int id;
        SDL_SystemCursor kind;
    } kinds[] = {
        {32512, SDL_SYSTEM_CURSOR_ARROW},    {32513, SDL_SYSTEM_CURSOR_IBEAM},    {32514, SDL_SYSTEM_CURSOR_WAIT},
        {32515, SDL_SYSTEM_CURSOR_CROSSHAIR}, {32642, SDL_SYSTEM_CURSOR_SIZENWSE}, {32643, SDL_SYSTEM_CURSOR_SIZENESW},
        {32644, SDL_SYSTEM_CURSOR_SIZEWE},   {32645, SDL_SYSTEM_CURSOR_SIZENS},   {32646, SDL_SYSTEM_CURSOR_SIZEALL},
        {32648, SDL_SYSTEM_CURSOR_NO},       {32649, SDL_SYSTEM_CURSOR_HAND},     {32650, SDL_SYSTEM_CURSOR_WAITARROW},
    };
    SDL_SystemCursor kind = SDL_SYSTEM_CURSOR_ARROW;
    for (const auto& k : kinds)
        if (k.id == id) kind = k.kind;
    if (!window_) return -1;
    SDL_Cursor* cursor = SDL_CreateSystemCursor(kind);
    if (!cursor) return -1;
    SDL_SetCursor(cursor);
    // The old cursor is freed only once the new one is shown, since SDL falls back to its default
    // cursor when the active one is freed.
    if (systemCursor_) SDL_FreeCursor(systemCursor_);
    systemCursor_ = cursor;
    return static_cast<int>(kind);
}

void SdlWindow::SetMode(bool windowed, int width, int height) {
    if (!window_) return;
    if (!windowed) {
        EnterFullScreen(width, height);
        return;
    }
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, width, height);
    // The desktop size is the one given to Create. On a 1920 x 1080 desktop an 800 x 600 window
    // lands at (1920 - 800) / 2 = 560 and (1080 - 600) / 2 = 240.
    if (desktopWidth_ > 0 && desktopHeight_ > 0)
        SDL_SetWindowPosition(window_, (desktopWidth_ - width) / 2, (desktopHeight_ - height) / 2);
    else
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlWindow::Raise() {
    if (!window_) return;
    // Raising alone would not bring back a minimised window, so it is restored first.
    SDL_RestoreWindow(window_);
    SDL_RaiseWindow(window_);
}

void SdlWindow::Minimise() {
    if (window_) SDL_MinimizeWindow(window_);
}

bool SdlWindow::IsMinimised() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

bool SdlWindow::MouseInside(int* x, int* y) const {
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    // The position is written even when the answer is false; either pointer may be null.
    if (x) *x = mx;
    if (y) *y = my;
    if (!window_ || (SDL_GetMouseFocus() != window_ && !pointerEntered_)) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // The right and bottom edges are outside: in a window 800 wide, 799 is the last x that counts.
    return mx >= 0 && my >= 0 && mx < w && my < h;
}

void SdlWindow::WarpMouse(int x, int y) {
    if (window_) SDL_WarpMouseInWindow(window_, x, y);
}

void SdlWindow::CaptureMouse(bool on) { SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE); }
