// Keeps the resource script of the engine's own sprite swarms ("data/Scripts/Particles/main.res")
// loaded for the whole program and disposes of swarm objects for the location code.
#pragma once
#include <functional>
#include <memory>
#include <vector>

class ResourceManager;

class ParticleSystemHolder {
public:
    static constexpr const char* kScriptPath = "data/Scripts/Particles/main.res";

    ParticleSystemHolder();
    ~ParticleSystemHolder();
    ParticleSystemHolder(const ParticleSystemHolder&) = delete;
    ParticleSystemHolder& operator=(const ParticleSystemHolder&) = delete;

    // How a swarm is deleted (the swarm layer's own deletion); none: swarms are only forgotten.
    void SetDestroy(std::function<void(void*)> destroy) { destroy_ = std::move(destroy); }

    // Makes the resource manager of the script when there is none.
    void Load();
    ResourceManager* Resources() { return resources_.get(); }
    // A swarm of the table leaves the table (the swarm and the reference stay); any other swarm is
    // deleted and the reference set to null.
    void Release(void*& system);
    // Deletes every swarm of the table.
    void Clear();
    // Deletes the resource manager and clears the table.
    void Shutdown();

private:
    void Destroy(void* system);

    std::unique_ptr<ResourceManager> resources_;
    std::vector<void*> systems_;  // no operation of the program fills it
    std::function<void(void*)> destroy_;
};

// The program's one holder.
ParticleSystemHolder& GetParticleSystemHolder();
