// Steps a movie player applies to its layers: jumping to the next timed layer (the skip button),
// ending a layer, the player's flag bits, the layers' sounds and flags. The player and layer
// records keep these roles; the movie subsystem owns the rest of their fields.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/HandleRecords.h"

struct MovieLayerRoles {
    bool timed = false;              // began running on the movie's timeline
    bool ended = false;              // ran its duration or was ended early
    const void* trigger = nullptr;   // what the layer waits for
    float startTime = 0;
    float duration = 0;
    float offsetTime = 0;            // time since the layer began
    float elapsed = 0;               // movie time waited while not yet begun
    bool counted = false;            // counts in the player's counted-layer number while it runs
    std::string profileSound;        // entry of the profile's sound table, may be empty
    bool showsText = false;
    bool hasTextControl = false;
    CSoundRef sound;
    bool pauseFlag = false;
};

struct MoviePlayerRoles {
    std::vector<MovieLayerRoles> layers;
    MovieLayerRoles* currentLayer = nullptr;
    float playTime = 0;
    float endTime = 0;
    bool skipping = false;
    uint32_t flagWord = 0;  // bit 0: the player restarts when it finishes
    int countedLayers = 0;
};

// What the steps need of the game around the movie; the movie player installs its own before it
// runs a step. Without one the steps leave the profile sounds and the layers' texts alone.
class IMovieStepHooks {
public:
    virtual ~IMovieStepHooks() = default;
    // The location's control centre exists (the profile's sounds belong to it).
    virtual bool HasLocationController() = 0;
    virtual void StopProfileSound(const std::string& entry) = 0;
    // The layer's text box shows the localised text of the key.
    virtual void SetLayerText(MovieLayerRoles& layer, const std::string& textKey) = 0;
};
void SetMovieStepHooks(IMovieStepHooks* hooks);

// The part a skip would end: the first layer that runs (timed, not ended) and waits for something.
MovieLayerRoles* FindWaitingPart(MoviePlayerRoles& player);
// The movie has run (a positive play time) and its waiting part is not the one a skip already ended.
bool CanSkipCurrentPart(MoviePlayerRoles& player);
bool StartNextTimedLayer(MoviePlayerRoles& player, const char* textKey);
void EndLayer(MoviePlayerRoles& player, MovieLayerRoles& layer);
uint32_t SetFlagBits(MoviePlayerRoles& player, uint32_t bits);
void PauseLayerSounds(MoviePlayerRoles& player);
void ResumeLayerSounds(MoviePlayerRoles& player);
bool AnyLayerTimed(const MoviePlayerRoles& player);
void SetLayersFlag(MoviePlayerRoles& player, bool value);

// Moves the index by step, wrapping into [0, size); null for an empty list.
template <class T>
T* CycleMovieIndex(std::vector<T>& list, int& index, int step) {
    if (list.empty()) return nullptr;
    int size = static_cast<int>(list.size());
    index = ((index + step) % size + size) % size;
    return &list[index];
}
