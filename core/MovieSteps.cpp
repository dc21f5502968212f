#include "core/MovieSteps.h"

namespace {
IMovieStepHooks*& Hooks() {
    static IMovieStepHooks* hooks = nullptr;
    return hooks;
}

}  // namespace

void SetMovieStepHooks(IMovieStepHooks* hooks) { Hooks() = hooks; }

void EndLayer(MoviePlayerRoles& player, MovieLayerRoles& layer) {
    layer.sound.Stop(0);
    layer.sound.StopSecondChannel(player.skipping ? 0 : 2);
    layer.ended = true;
    IMovieStepHooks* hooks = Hooks();
    if (hooks && hooks->HasLocationController() && !layer.profileSound.empty()) hooks->StopProfileSound(layer.profileSound);
    if (layer.counted) --player.countedLayers;
}

MovieLayerRoles* FindWaitingPart(MoviePlayerRoles& player) {
    for (MovieLayerRoles& l : player.layers)
        if (l.timed && !l.ended && l.trigger) return &l;
    return nullptr;
}

bool CanSkipCurrentPart(MoviePlayerRoles& player) {
    if (!(player.playTime > 0)) return false;
    const MovieLayerRoles* part = FindWaitingPart(player);
    return part && part != player.currentLayer;
}

bool StartNextTimedLayer(MoviePlayerRoles& player, const char* textKey) {
    MovieLayerRoles* found = FindWaitingPart(player);
    if (found && found == player.currentLayer) {
        player.skipping = false;
        return false;
    }
    bool result;
    if (found) {
        player.currentLayer = found;
        EndLayer(player, *found);
        found->offsetTime = found->duration;
        player.playTime = found->startTime + found->duration;
        for (MovieLayerRoles& l : player.layers) {
            if (l.timed)
                l.offsetTime = player.playTime - l.startTime;
            else
                l.elapsed = player.playTime;
        }
        result = true;
    } else {
        result = false;
        for (const MovieLayerRoles& l : player.layers)
            if (!l.timed && l.trigger) result = true;
    }
    if (textKey && *textKey && Hooks())
        for (MovieLayerRoles& l : player.layers)
            if (l.showsText && !l.timed && l.hasTextControl && l.startTime == player.playTime) Hooks()->SetLayerText(l, textKey);
    if (!result) player.playTime = player.endTime;
    player.skipping = false;
    return result;
}

uint32_t SetFlagBits(MoviePlayerRoles& player, uint32_t bits) {
    player.flagWord |= bits;
    return player.flagWord;
}

void PauseLayerSounds(MoviePlayerRoles& player) {
    for (MovieLayerRoles& l : player.layers) l.sound.PauseAll();
}

void ResumeLayerSounds(MoviePlayerRoles& player) {
    for (MovieLayerRoles& l : player.layers) l.sound.ResumeAll();
}

bool AnyLayerTimed(const MoviePlayerRoles& player) {
    for (const MovieLayerRoles& l : player.layers)
        if (l.timed) return true;
    return false;
}

void SetLayersFlag(MoviePlayerRoles& player, bool value) {
    for (MovieLayerRoles& l : player.layers) l.pauseFlag = value;
}
