// A hidden window with an OpenGL 3.3 core context, for drawing without a screen: the pixel tests
// and the benchmarks (SDL_VIDEODRIVER=offscreen gives Mesa's software renderer without X).
#pragma once
#include <string>

struct SDL_Window;

class OffscreenGl {
public:
    OffscreenGl() = default;
    ~OffscreenGl() { Close(); }
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    // Opens the window and makes its context current; false with the reason in Error().
    bool Open(int width, int height);
    void Close();
    SDL_Window* Window() const { return window_; }
    // Makes this context current again (after another context was used on the thread).
    void MakeCurrent();
    const std::string& Error() const { return error_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string error_;
};
