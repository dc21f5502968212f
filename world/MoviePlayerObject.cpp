// What world objects ask of the movie of their state: closing an answer movie that is ended early,
// the kind of the running part, preparing the layer sounds and copying the layers' placement.
#include "world/MoviePlayer.h"

// An answer movie playing in the nested queue is the finished part; closing it lets the player go
// on with the rest of its own script, so the object keeps the movie.
bool CMoviePlayer::DropFinishedPart() {
    if (nested.empty()) return false;
    CloseNestedMovie();
    return true;
}

void CMoviePlayer::PrepareLayerSounds() {
    for (size_t i = 0; i < layers.size(); ++i) PrepareLayerSound(i);
}

// 0: nothing runs yet (no live layer, or the movie time has not moved); 2: a live layer waits
// for a click to continue; 1: live layers run on their own times.
int CMoviePlayer::CurrentLayerKind() {
    if (roles.playTime <= 0) return 0;
    int kind = 0;
    for (const MovieLayerRoles& role : roles.layers) {
        if (!role.timed || role.ended) continue;
        if (role.trigger) return 2;
        kind = 1;
    }
    return kind;
}

bool CMoviePlayer::GetLayerPlacement(int index, LayerPlacement& out) {
    if (index < 0 || index >= LayerCount()) return false;
    const CLayer& layer = *layers[index];
    out.rotation = layer.scriptRotation;
    out.position = layer.spritePos;
    out.scale = {layer.scriptScale, layer.scriptScale};
    return true;
}

void CMoviePlayer::SetLayerPlacement(int index, const LayerPlacement& placement) {
    if (index < 0 || index >= LayerCount()) return;
    CLayer& layer = *layers[index];
    layer.scriptRotation = placement.rotation;
    layer.spritePos = placement.position;
    layer.scriptScale = placement.scale.x;
}
