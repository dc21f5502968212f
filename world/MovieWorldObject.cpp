/*
 * Keeps at most one movie player and passes update and draw calls on to it; without a player those
 * calls do nothing. A new movie, released resources and destruction all go through DestroyPlayer,
 * which gives the player back to the movie service.
 */
#include "world/MovieWorldObject.h"

#include "core/RenderContext.h"
#include "world/ObjectLoading.h"

CMovieWorldObject::CMovieWorldObject(CBaseGame* owner) : CWorldObject(owner) {}

CMovieWorldObject::~CMovieWorldObject() { DestroyPlayer(); }

void CMovieWorldObject::DestroyPlayer() {
    if (!player) return;
    IMoviePlayer* old = player;
    // Cleared before the calls below, so a repeated call, such as ReleaseResources followed by the
    // destructor, finds nothing left to destroy.
    player = nullptr;
    old->ReleaseLayers();
    if (IMovieService* movies = GetMediaServices().movies) movies->DestroyMovie(old);
}

void CMovieWorldObject::ReleaseResources() { DestroyPlayer(); }

bool CMovieWorldObject::PlayMovie(const std::string& name) {
    movieName = name;
    DestroyPlayer();
    IMovieService* movies = GetMediaServices().movies;
    if (!movies || name.empty()) return false;
    player = movies->CreateMovie(name);
    if (!player) return false;
    if (loop) player->SetLoop(true);
    return true;
}

void CMovieWorldObject::Update(float dt) {
    if (player) player->Update(dt);
}

void CMovieWorldObject::Render() {
    if (player) player->RenderAt(*GetPosition(), nullptr);
}

void CMovieWorldObject::DrawSelf(const CRenderContext* ctx) {
    if (player && ctx) player->RenderAt(ctx->m.TransformPoint({0, 0}), nullptr);
}

namespace {
CWorldObject* MakeMovieWorldObject(CBaseGame* owner) { return new CMovieWorldObject(owner); }
}  // namespace

void RegisterMovieWorldObjectKind() { RegisterWorldObjectKind(3, MakeMovieWorldObject); }
