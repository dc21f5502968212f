// The one OpenGL context of the window and the thread that holds it. The context is current on
// one thread at a time: the drawing thread takes it, and lets it go before another thread takes
// it (the loading screen draws from its own thread while the main thread loads a location).
#pragma once
#include <atomic>
#include <thread>

struct SDL_Window;

class GlContextOwner {
public:
    // The window and its context; the context is current on the calling thread, which holds it.
    void Set(SDL_Window* window, void* context);
    // Forgets the context (it is deleted by its maker); nobody holds it afterwards.
    void Clear();
    // Makes the context current on the calling thread. False when there is no context or another
    // thread still holds it (it must let go first).
    bool Acquire();
    // The calling thread lets go of the context; nothing happens when it does not hold it.
    void Release();
    bool HasContext() const { return context_ != nullptr; }
    bool HeldByThisThread() const { return owner_.load() == std::this_thread::get_id(); }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::atomic<std::thread::id> owner_{};
};
