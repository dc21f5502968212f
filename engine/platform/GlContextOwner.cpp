// The context hand-over; see GlContextOwner.h.
#include "engine/platform/GlContextOwner.h"

#include <SDL2/SDL.h>

void GlContextOwner::Set(SDL_Window* window, void* context) {
    window_ = window;
    context_ = context;
    owner_.store(context ? std::this_thread::get_id() : std::thread::id{});
}

void GlContextOwner::Clear() {
    window_ = nullptr;
    context_ = nullptr;
    owner_.store(std::thread::id{});
}

bool GlContextOwner::Acquire() {
    if (!context_) return false;
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id expected{};
    // A failed exchange writes the current holder into expected, so a thread that already holds
    // the context gets true without making it current again.
    if (!owner_.compare_exchange_strong(expected, self)) return expected == self;
    if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0) {
        // Gives the claim back, or no thread could acquire the context afterwards.
        owner_.store(std::thread::id{});
        return false;
    }
    return true;
}

void GlContextOwner::Release() {
    if (!context_ || !HeldByThisThread()) return;
    // Detach first, then clear the owner; in the other order another thread could claim the
    // context while it is still current here.
    SDL_GL_MakeCurrent(window_, nullptr);
    owner_.store(std::thread::id{});
}
