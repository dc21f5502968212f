// How the design-size layout maps onto the window: the window size fitted to the screen, the scale and
// letter-box bars of full screen, and mouse positions converted between window and design coordinates.
#pragma once
#include <string>

struct LayoutRect {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct ScreenLayout {
    float scaleX = 1, scaleY = 1;    // design unit -> window pixels
    float offsetX = 0, offsetY = 0;  // window pixels added after scaling (letter-box margin)
    LayoutRect bar1, bar2;           // the letter-box bars in design coordinates
    int coverWidth = 0, coverHeight = 0;  // design units that full-screen layers must cover
    float coverWidthF = 0;
    int coverHeightBase = 768;       // 800 once the window has been windowed
};

// What the layout is computed from: the window-size parameters, the screen and the design size.
struct LayoutInput {
    int windowWidth = 1024, windowHeight = 768;
    int screenWidth = 1024, screenHeight = 768;
    float designWidth = 1024, designHeight = 768;
    bool windowed = true;
    bool wideScreen = false;  // the profile's stretch option
};

// Resets *w, *h to the design size, then shrinks them (keeping the design's aspect) until the window
// and its frame fit on a screen of screenWidth x screenHeight.
void FitWindowToScreen(int* w, int* h, float designWidth, float designHeight, int screenWidth,
                       int screenHeight);

// The game parameters' window size checked against the screen. A side of 0 or less, or one beyond
// any screen (kMaxWindowSide), is no window size: both sides become 1024 x 768. Answers the line
// for the log, naming the file, the member, the value and the fallback; empty when the size is
// usable. A side larger than the screen is reported with the size the window will be fitted to.
constexpr int kMaxWindowSide = 16384;
std::string CheckWindowSize(int* w, int* h, int screenWidth, int screenHeight, const char* file);

// A window or taskbar rectangle in screen pixels.
struct WindowBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// Where a window goes so that the taskbar does not cover it: horizontal when the bar is wider than
// high, its thickness the smaller side; at the start edge (top or left) when it spans the screen and
// starts at 0 (the left-edge test decides when both apply). The window moves by the thickness along
// the bar's axis, and never past the opposite edge of the screen. A taskbar of no size moves nothing.
WindowBox MoveClearOfTaskbar(const WindowBox& window, const WindowBox& taskbar, int screenWidth, int screenHeight);

// Recomputes the layout from scratch; the caller hands the result's scale and offset to the engine.
void ComputeLayout(ScreenLayout& layout, const LayoutInput& in);

// Window pixels -> design units (rounded in full screen) and back; a zero scale leaves a coordinate unscaled.
void WindowToDesign(const ScreenLayout& layout, const LayoutInput& in, float* x, float* y);
void DesignToWindow(const ScreenLayout& layout, const LayoutInput& in, float* x, float* y);
