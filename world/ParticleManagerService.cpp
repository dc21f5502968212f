// The particle service over the particle manager; see ParticleManagerService.h.
#include "world/ParticleManagerService.h"

#include "world/ParticleManager.h"

// Passes emitter calls on to the CParticleManager it holds by reference, so that manager must
// outlive the service. Besides that reference the service keeps no state; emitters are plain int
// handles made by the two create calls and handed back in by the caller. What it adds is the shape
// of the arguments: flags fixed by the choice of method, an int turned into a bool, two floats
// packed into one vector.
int ParticleManagerService::CreateEmitter(const std::string& name) { return manager_.CreateEmitter(name, false); }

int ParticleManagerService::CreateHintEmitter(const std::string& name, bool forced) {
    return manager_.CreateEmitter(name, forced);
}

void ParticleManagerService::StartEmitter(int emitter) { manager_.StartEmitter(emitter); }

void ParticleManagerService::SetEmitterLoopMode(int emitter, int mode) {
    // Every non-zero mode means the same here: 1, 2 and -1 all arrive as true, and 0 alone as
    // false.
    manager_.SetEmitterLoopMode(emitter, mode != 0);
}

void ParticleManagerService::StopEmitter(int emitter, bool immediately) { manager_.StopEmitter(emitter, immediately); }

// The address of the caller's own variable goes on, so the manager can change the handle the
// caller keeps.
void ParticleManagerService::DestroyEmitter(int& emitter) { manager_.DestroyEmitter(&emitter); }

bool ParticleManagerService::IsWorking(int emitter) { return manager_.IsEmitterWorking(emitter); }

// Here the manager gets the address of this call's copy of the handle: a value written there does
// not reach the caller, unlike in DestroyEmitter.
void ParticleManagerService::UpdateEmitter(int emitter, float dt) { manager_.UpdateEmitter(dt, &emitter); }

void ParticleManagerService::SetEmitterPosition(int emitter, float x, float y) {
    // Same call as the longer overload with carryParticles true.
    manager_.SetEmitterPosition(emitter, {x, y}, true);
}

void ParticleManagerService::PlaceEmitter(int emitter, float x, float y) { manager_.PlaceEmitter(emitter, {x, y}); }

bool ParticleManagerService::GetEmitterPosition(int emitter, engVector* at) {
    return manager_.GetEmitterPosition(emitter, at);
}

void ParticleManagerService::RenderEmitter(int emitter) { manager_.RenderEmitter(emitter, nullptr, true); }

void ParticleManagerService::RenderEmitterDirect(int emitter, const CRenderContext& ctx) {
    manager_.RenderEmitterDirect(emitter, ctx);
}

void ParticleManagerService::SetEmitterDiagramFactor(int emitter, int diagram, float factor) {
    manager_.SetDiagramFactor(emitter, diagram, factor);
}

void ParticleManagerService::SetEmitterDirectionMode(int emitter, float degrees, bool mode) {
    manager_.SetEmitterDirectionMode(emitter, degrees, mode);
}

void ParticleManagerService::SetEmitterPosition(int emitter, float x, float y, bool carryParticles) {
    manager_.SetEmitterPosition(emitter, {x, y}, carryParticles);
}

bool ParticleManagerService::ChangeEmitterImage(int emitter, Sprite* sprite) {
    return manager_.ChangeEmitterImage(emitter, sprite);
}

void ParticleManagerService::SetEmitterScale(int emitter, float scale) { manager_.SetEmitterScale(emitter, scale); }

void ParticleManagerService::RenderEmitterCapped(int emitter, uint8_t alphaCap) {
    // The cap goes on as a pointer to this call's parameter, valid until the call returns;
    // RenderEmitter passes null in its place.
    manager_.RenderEmitter(emitter, &alphaCap, false);
}

int ParticleManagerService::CountEmitters(const std::string& name) { return manager_.CountEmitters(name); }

bool ParticleManagerService::IsParticleShown(const std::string& name) { return manager_.HasDescription(name); }

int ParticleManagerService::GetNeedLevel(const std::string& name) { return manager_.GetNeedLevel(name); }

bool ParticleManagerService::HidesOnActiveHint(const std::string& name) { return manager_.HidesOnActiveHint(name); }

int ParticleManagerService::LiveParticleCount(int emitter) { return manager_.LiveParticleCount(emitter); }

void ParticleManagerService::ForEachLiveParticle(int emitter, int type,
                                                 const std::function<void(engVector&)>& visit) {
    manager_.ForEachLiveParticle(emitter, type, visit);
}
