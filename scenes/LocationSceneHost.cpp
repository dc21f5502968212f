// The location scene's host; see LocationSceneHost.h.
#include "scenes/LocationSceneHost.h"

#include <chrono>
#include <thread>

namespace {
// Hands out the installed host, or a neutral one when none is set; the pointer is never deleted
// here, so the installer must keep its object alive until it is replaced.
LocationSceneHost*& InstalledLocationSceneHost() {
    static LocationSceneHost* host = nullptr;
    return host;
}
}  // namespace

uint32_t NeutralLocationSceneHost::Milliseconds() {
    using namespace std::chrono;
    // The 32-bit value wraps after 2^32 ms, about 49.7 days, so measure spans by unsigned
    // difference.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void NeutralLocationSceneHost::Sleep(uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

LocationSceneHost& GetLocationSceneHost() {
    static NeutralLocationSceneHost neutral;
    LocationSceneHost* host = InstalledLocationSceneHost();
    return host ? *host : neutral;
}

void SetLocationSceneHost(LocationSceneHost* host) { InstalledLocationSceneHost() = host; }
