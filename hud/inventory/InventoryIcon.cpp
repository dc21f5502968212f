/*
 * Gives back what an inventory icon owns and resets each handle, so a second Release of the same
 * record does nothing. Other copies of the record still hold the old handles and must not be
 * released as well.
 */
#include "hud/inventory/InventoryIcon.h"

#include "core/CoreEngine.h"
#include "core/MediaServices.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"

namespace {

void DestroyIconMovie(IMoviePlayer*& player) {
    if (player)
        if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(player);
    player = nullptr;
}

}  // namespace

void InventoryIcon::Release() {
    if (hoverSprite) {
        // The texture is freed first, while the sprite that leads to it still exists.
        if (Engine* engine = GetCoreEngine()) engine->Texture_Free(hoverSprite->GetTexture());
        delete hoverSprite;
        hoverSprite = nullptr;
    }
    if (IParticleService* particles = GetMediaServices().particles)
        for (int* emitter : {&idleParticle, &dragParticle, &hoverParticle})
            if (*emitter != -1) particles->DestroyEmitter(*emitter);
    idleParticle = dragParticle = hoverParticle = -1;
    DestroyIconMovie(intersectMovie);
    DestroyIconMovie(canCastMovie);
    DestroyIconMovie(morphMovie);
    DestroyIconMovie(idleMovie);
    for (IMoviePlayer*& player : intersectMovies) DestroyIconMovie(player);
    intersectMovies.clear();
}
