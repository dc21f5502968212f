// How a game makes, fades and destroys its two hint particles without knowing their class: the
// hint particle layer installs these at start-up; until then no hint particle is made.
#pragma once
#include <functional>
#include <string>

class CBaseGame;
class CParticleHint;

struct ParticleHintHooks {
    // Makes a hint for the game with its particle name (none when empty) and, when not null, its
    // second particle name; runs its set-up and then its particle-name operation with `particle`.
    std::function<CParticleHint*(CBaseGame* game, const std::string& name, const std::string* secondName,
                                 const std::string& particle)>
        make;
    // Fades the hint out over the duration (seconds).
    std::function<void(CParticleHint* hint, float duration)> fadeOut;
    // Releases and deletes the hint.
    std::function<void(CParticleHint* hint)> destroy;
};

ParticleHintHooks& GetParticleHintHooks();
