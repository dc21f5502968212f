// The engine's window over SDL2: created with SDL_WINDOW_OPENGL and the OpenGL 3.3 core attributes,
// windowed (centred on the desktop) or full screen at the display's origin (see SetMode). The drawing
// layer makes its context with CreateGLContext().
#pragma once
#include <cstdint>
#include <string>

struct SDL_Window;

struct WindowRequest {
    std::string title;   // UTF-8
    int width = 800;     // client size in pixels
    int height = 600;
    bool windowed = true;
    bool depthBuffer = false;  // ask for a 16-bit depth buffer
    int desktopWidth = 0;      // the desktop the window is centred on; 0 = the display's own
    int desktopHeight = 0;
};

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Starts SDL video when needed and opens the window; false with SDL's message in Error().
    bool Create(const WindowRequest& desc);
    void Destroy();

    SDL_Window* Handle() const { return window_; }
    uint32_t Id() const { return id_; }
    const std::string& Error() const { return error_; }

    // An OpenGL 3.3 core context on this window (void* = SDL_GLContext), made current; null on failure.
    void* CreateGLContext();

    void SetTitle(const std::string& utf8);
    // Sets the icon from 32-bit ARGB pixels, rows top down.
    void SetIcon(const uint32_t* argb, int width, int height);
    // Shows the system cursor of a Windows cursor number (32512 arrow, 32513 text beam, 32514 wait,
    // 32515 cross, 32642-32646 sizing, 32648 no, 32649 hand, 32650 arrow with wait); any other
    // number gives the arrow. Answers the SDL cursor kind shown, or -1 when none could be made.
    int SetSystemCursor(int id);
    // Windowed: a normal window of the client size centred on the desktop. Full screen: a window of
    // that size at the display's origin over the unchanged display mode, so the drawing surface is
    // the size the frame is drawn at: desktop full screen when the display is that size, else a
    // borderless window (a screen size given to the run that the display is not).
    void SetMode(bool windowed, int width, int height);
    void Raise();
    void Minimise();
    bool IsMinimised() const;
    // Mouse position in client pixels and whether the pointer is inside the client area: SDL's
    // mouse focus is on the window, or the last enter or leave event the window got was an enter
    // (a driver without a pointer of its own, as the headless one, sets no focus).
    bool MouseInside(int* x, int* y) const;
    // The window's enter (true) and leave (false) events, as the event loop receives them.
    void NotePointerEntered(bool entered) { pointerEntered_ = entered; }
    void WarpMouse(int x, int y);
    void CaptureMouse(bool on);

private:
    // Whether the window's display is another size than width x height; its origin in *x, *y.
    bool DisplayDiffers(int width, int height, int* x, int* y) const;
    void EnterFullScreen(int width, int height);

    SDL_Window* window_ = nullptr;
    struct SDL_Cursor* systemCursor_ = nullptr;  // owned
    uint32_t id_ = 0;
    bool startedVideo_ = false;
    bool pointerEntered_ = false;
    int desktopWidth_ = 0, desktopHeight_ = 0;
    std::string error_;
};
