// The sprite-swarm holder; see ParticleSystemHolder.h.
#include "world/ParticleSystemHolder.h"

#include <algorithm>

#include "engine/resources/ResourceManager.h"

// Makes the holder on the first call and returns that same one afterwards; its destructor runs
// Shutdown when the program ends. Load and Shutdown may be repeated, as a second Load keeps the
// script's manager and a second Shutdown finds nothing left.
ParticleSystemHolder& GetParticleSystemHolder() {
    static ParticleSystemHolder holder;
    return holder;
}

ParticleSystemHolder::ParticleSystemHolder() = default;

ParticleSystemHolder::~ParticleSystemHolder() { Shutdown(); }

void ParticleSystemHolder::Load() {
    if (!resources_) resources_ = std::make_unique<ResourceManager>(kScriptPath);
}

void ParticleSystemHolder::Destroy(void* system) {
    // Without a deleter nothing is freed here, yet Release still sets the reference to null.
    if (system && destroy_) destroy_(system);
}

void ParticleSystemHolder::Release(void*& system) {
    if (!system) return;
    auto it = std::find(systems_.begin(), systems_.end(), system);
    if (it != systems_.end()) {
        systems_.erase(it);
        return;
    }
    Destroy(system);
    system = nullptr;
}

void ParticleSystemHolder::Clear() {
    for (void* system : systems_) Destroy(system);
    systems_.clear();
}

void ParticleSystemHolder::Shutdown() {
    resources_.reset();
    Clear();
}
