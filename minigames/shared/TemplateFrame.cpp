/*
 * Gathers the host's pointer place and left-button answers into one snapshot, and makes and
 * destroys movie players through the movie manager.
 */
#include "minigames/shared/TemplateFrame.h"

#include "core/MediaServices.h"
#include "game/LocationHost.h"
#include "world/MovieManager.h"

namespace {
constexpr int kTemplateFrameLeftButton = 1;
}  // namespace

TemplatePointer ReadTemplatePointer() {
    LocationHost& host = GetLocationHost();
    TemplatePointer pointer;
    host.PointerPosition(&pointer.at.x, &pointer.at.y);
    pointer.pressed = host.KeyWentDown(kTemplateFrameLeftButton);
    pointer.held = host.KeyHeld(kTemplateFrameLeftButton);
    return pointer;
}

IMoviePlayer* MakeGameMovie(const std::string& name) {
    if (name.empty()) return nullptr;
    IMoviePlayer* player = GetMovieManager().CreateMovie(name);
    if (!player) return nullptr;
    player->Reset(false);
    player->Update(0.0f);
    return player;
}

// The caller's own variable is nulled, so a second call on it does nothing; other copies of the
// pointer must not be used afterwards.
void DestroyGameMovie(IMoviePlayer*& player) {
    if (player) GetMovieManager().DestroyMovie(player);
    player = nullptr;
}
