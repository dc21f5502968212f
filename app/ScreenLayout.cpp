// Screen layout arithmetic; see ScreenLayout.h.
#include "app/ScreenLayout.h"

#include <algorithm>
#include <cmath>

// Width is fitted first, then height, in steps of 50 with the other side recomputed from the
// design's aspect. A 1024 x 768 design on a 1024 x 768 screen goes to 974 x 730 for the width,
// then to 906 x 680 for the height.
void FitWindowToScreen(int* w, int* h, float designWidth, float designHeight, int screenWidth,
                       int screenHeight) {
    if (!w || !h || designWidth <= 0 || designHeight <= 0) return;
    *w = static_cast<int>(designWidth);
    *h = static_cast<int>(designHeight);
    if (screenWidth > designWidth && screenHeight > designHeight) return;
    // Room for the window frame (8) and the caption plus taskbar (70); a non-positive size stops the shrink.
    while (*w + 8 >= screenWidth && *w > 50) {
        *w -= 50;
        *h = static_cast<int>(*w * designHeight / designWidth);
    }
    // Lowering the height only lowers the width further, so the fit found above still holds.
    while (*h + 70 >= screenHeight && *h > 50) {
        *h -= 50;
        *w = static_cast<int>(*h * designWidth / designHeight);
    }
}

WindowBox MoveClearOfTaskbar(const WindowBox& window, const WindowBox& taskbar, int screenWidth, int screenHeight) {
    WindowBox moved = window;
    const int thickness = std::min(taskbar.width, taskbar.height);
    if (thickness <= 0) return moved;
    const bool horizontal = taskbar.height < taskbar.width;
    // A bar that spans neither side of the screen counts as lying at the bottom or right.
    bool at_start = false;
    if (taskbar.width >= screenWidth && taskbar.y == 0) at_start = true;
    if (taskbar.height >= screenHeight) at_start = taskbar.x == 0;
    // One axis moves; the window is kept from leaving the screen at the opposite edge.
    auto move_back = [](int pos, int by) { return std::max(pos - by, std::min(pos, 0)); };
    // A window of 780 at 0 on a screen of 800 moves on by 20, not 40; one already past the far
    // edge stays where it is.
    auto move_on = [](int pos, int by, int size, int screen) { return std::min(pos + by, std::max(pos, screen - size)); };
    if (horizontal && !at_start) {
        // With a screen 768 high and a bar of 40, a window at y 20 and 740 high reaches 760, past
        // 728; moving back by 40 would give -20, so it stops at 0.
        if (window.y + window.height > screenHeight - thickness) moved.y = move_back(window.y, thickness);
    } else if (horizontal) {
        if (window.y < taskbar.y + taskbar.height) moved.y = move_on(window.y, thickness, window.height, screenHeight);
    } else if (!at_start) {
        if (window.x + window.width > screenWidth - thickness) moved.x = move_back(window.x, thickness);
    } else if (window.x < taskbar.x + taskbar.width) {
        moved.x = move_on(window.x, thickness, window.width, screenWidth);
    }
    return moved;
}

std::string CheckWindowSize(int* w, int* h, int screenWidth, int screenHeight, const char* file) {
    // "<file>: <member> <value>[, <member> <value>] is/are <problem>"
    auto members = [&](bool width, bool height) {
        std::string text = std::string(file) + ": ";
        if (width) text += "default_window_width " + std::to_string(*w) + (height ? ", " : "");
        if (height) text += "default_window_height " + std::to_string(*h);
        return text + (width && height ? " are " : " is ");
    };
    auto usable = [](int side) { return side > 0 && side <= kMaxWindowSide; };
    if (!usable(*w) || !usable(*h)) {
        // The line is built before the fallback is stored, since members reads the sizes through
        // the pointers.
        std::string line = members(!usable(*w), !usable(*h)) + "not a window size; using 1024 x 768";
        *w = 1024;
        *h = 768;
        return line;
    }
    if (screenWidth <= 0 || screenHeight <= 0 || (*w <= screenWidth && *h <= screenHeight)) return {};
    // Only copies are fitted; the caller's size stays as configured. For 1600 x 900 on 1366 x 768
    // the line names 1171 x 659.
    int fitW = *w, fitH = *h;
    FitWindowToScreen(&fitW, &fitH, float(*w), float(*h), screenWidth, screenHeight);
    return members(*w > screenWidth, *h > screenHeight) + "larger than the screen (" + std::to_string(screenWidth) +
           " x " + std::to_string(screenHeight) + "); the window is fitted to " + std::to_string(fitW) + " x " +
           std::to_string(fitH);
}

void ComputeLayout(ScreenLayout& layout, const LayoutInput& in) {
    const float w = static_cast<float>(in.windowWidth);
    const float h = static_cast<float>(in.windowHeight);
    const float S = static_cast<float>(in.screenWidth);
    const float T = static_cast<float>(in.screenHeight);

    layout.scaleX = layout.scaleY = 1;
    if (in.windowed) {
        layout.coverWidth = 1280;
        layout.coverHeight = 800;
        // This value outlives the call: a later full-screen layout takes its cover height from it,
        // so the caller must keep passing the same ScreenLayout.
        layout.coverHeightBase = 800;
    } else {
        layout.coverWidth = (h > 0 && w / h > 1.5f) ? 1280 : 1024;
        layout.coverHeight = layout.coverHeightBase;
    }
    layout.coverWidthF = static_cast<float>(layout.coverWidth);
    layout.bar1 = LayoutRect{};
    layout.bar2 = LayoutRect{};

    if (in.windowed) {
        layout.offsetX = layout.offsetY = 0;
        if (in.designWidth > 0) layout.scaleX = layout.scaleY = w / in.designWidth;
        return;
    }
    if (w <= 0 || h <= 0) return;

    const float aspect = w / h;
    const float fitW = aspect * T;
    // fitW is the width the window's shape takes at full screen height. 1024 x 768 on 1920 x 1080
    // gives 1440, so the scale is 1.40625 with a margin of 240 pixels at each side.
    float W = fitW, H = T;
    if (in.wideScreen) {
        W = S;
        H = T;
    } else if (S < fitW) {
        W = S;
        H = static_cast<float>(static_cast<int>(S / aspect));
    }
    layout.scaleX = W / w;
    layout.scaleY = H / h;
    // With the stretch option the picture fills the screen, so both margins come out 0 and the
    // bars have no thickness.
    if (S < fitW) {
        layout.offsetX = 0;
        layout.offsetY = T / 2 - H / 2;
        layout.bar1 = {0, -layout.offsetY / layout.scaleY, w, 0};
        layout.bar2 = {0, h, w, h + layout.offsetY / layout.scaleY};
    } else {
        layout.offsetX = S / 2 - W / 2;
        layout.offsetY = 0;
        layout.bar1 = {-layout.offsetX / layout.scaleX, 0, 0, h};
        layout.bar2 = {w, 0, w + layout.offsetX / layout.scaleX, h};
    }
}

void WindowToDesign(const ScreenLayout& layout, const LayoutInput& in, float* x, float* y) {
    if (!x || !y) return;
    if (in.windowed) {
        const float k = in.designWidth > 0 ? in.windowWidth / in.designWidth : 0;
        if (k != 0) {
            *x /= k;
            *y /= k;
        }
        return;
    }
    // bar1 starts at minus the margin, so adding its corner below removes the margin: with 1024 x
    // 768 on 1920 x 1080, pixel 240 becomes 171, and 171 - 171 is 0.
    if (layout.scaleX != 0) *x = std::floor(*x / layout.scaleX + 0.5f);
    if (layout.scaleY != 0) *y = std::floor(*y / layout.scaleY + 0.5f);
    *x += std::floor(layout.bar1.x1 + 0.5f);
    *y += std::floor(layout.bar1.y1 + 0.5f);
}

// Takes the steps of WindowToDesign in reverse, the margin first and then the scale, because the
// bars are in design units. Results are not rounded here.
void DesignToWindow(const ScreenLayout& layout, const LayoutInput& in, float* x, float* y) {
    if (!x || !y) return;
    if (in.windowed) {
        const float k = in.designWidth > 0 ? in.windowWidth / in.designWidth : 0;
        *x *= k;
        *y *= k;
        return;
    }
    *x -= layout.bar1.x1;
    *y -= layout.bar1.y1;
    if (layout.scaleX != 0) *x *= layout.scaleX;
    if (layout.scaleY != 0) *y *= layout.scaleY;
}
