// The particle service of the media seam over the particle manager: what interface controls and
// scene decor ask of particles. Installed at start-up by the program's services.
#pragma once
#include "core/MediaServices.h"

class CParticleManager;

class ParticleManagerService final : public IParticleService {
public:
    explicit ParticleManagerService(CParticleManager& manager) : manager_(manager) {}

    int CreateEmitter(const std::string& name) override;
    int CreateHintEmitter(const std::string& name, bool forced) override;
    void StartEmitter(int emitter) override;
    void SetEmitterLoopMode(int emitter, int mode) override;
    void StopEmitter(int emitter, bool immediately) override;
    void DestroyEmitter(int& emitter) override;
    bool IsWorking(int emitter) override;
    void UpdateEmitter(int emitter, float dt) override;
    // The controls and the decor draw at a place they compute each frame: the particles move along.
    void SetEmitterPosition(int emitter, float x, float y) override;
    // The particle manager's plain position call, which honours the emitter file's position mode.
    void PlaceEmitter(int emitter, float x, float y) override;
    bool GetEmitterPosition(int emitter, engVector* at) override;
    // Drawn to the screen through the design-to-screen view.
    void RenderEmitter(int emitter) override;
    void RenderEmitterDirect(int emitter, const CRenderContext& ctx) override;
    // A particle bar sets the factor of a numbered diagram on every type that has it.
    void SetEmitterDiagramFactor(int emitter, int diagram, float factor) override;
    void SetEmitterDirectionMode(int emitter, float degrees, bool mode) override;
    // Without carrying, the emitter moves with a tail: the particles already out stay put.
    void SetEmitterPosition(int emitter, float x, float y, bool carryParticles) override;
    bool ChangeEmitterImage(int emitter, Sprite* sprite) override;
    void SetEmitterScale(int emitter, float scale) override;
    void RenderEmitterCapped(int emitter, uint8_t alphaCap) override;
    int CountEmitters(const std::string& name) override;
    bool IsParticleShown(const std::string& name) override;
    int GetNeedLevel(const std::string& name) override;
    bool HidesOnActiveHint(const std::string& name) override;
    int LiveParticleCount(int emitter) override;
    void ForEachLiveParticle(int emitter, int type, const std::function<void(engVector&)>& visit) override;

private:
    CParticleManager& manager_;
};
