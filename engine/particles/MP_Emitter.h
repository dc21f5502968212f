// A running emitter: a loaded definition (shared by every copy) plus what this copy owns: its state,
// place, settings, diagram factors, emission mask and live particles. Time advances in fixed inner
// steps; the emitter's position is interpolated across the steps of one update.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/particles/MP_Device.h"
#include "engine/particles/ParticleDef.h"
#include "engine/particles/ParticleRandom.h"

enum : int { MP_STOPPED = 0, MP_STARTED = 1, MP_INTERRUPTED = 2 };

struct MP_Particle {
    float x = 0, y = 0;    // where it is
    float vx = 0, vy = 0;  // pixels per second
    float age = 0, life = 1, invLife = 1;
    float turnCos = 1, turnSin = 0;  // how far it has turned, kept as a unit vector
    float sizeK = 1, weightK = 1, spinK = 1, alphaK = 1;  // diagram values at birth
};

// Where one frame of a particle type sits: atlas number (-1: none) and its texture coordinates.
struct MP_FrameSlot {
    int atlas = -1;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// The emission area made from an image: the set pixels of a w x h byte mask.
struct MP_Mask {
    int width = 0, height = 0;
    std::vector<uint32_t> points;  // y * width + x of every set pixel
};

class MP_Emitter;

// The live particles of every emitter of one particle layer together and the most they may be, so
// that one damaged emitter file cannot fill a frame with particles. An emitter wanting more than
// the room left makes what fits and waits until some die. A quarter of the room stays for the
// particle types that keep less than a quarter alive each (rate times longest life), so that big
// ones cannot starve the rest.
struct MP_ParticleBudget {
    int limit = 0;  // 0: no limit
    int live = 0;
    // Told once per emitter, the first time the budget has no room for a particle it wants.
    std::function<void(const MP_Emitter&)> onFull;

    // The room for a particle type that keeps about `steady` particles alive.
    int RoomFor(double steady) const {
        if (limit <= 0) return std::numeric_limits<int>::max();
        const int reserve = limit / 4;
        return (steady > double(reserve) ? limit - reserve : limit) - live;
    }
};

class MP_Emitter {
public:
    static constexpr double kStepMs = 1000.0 / 60.0;
    static constexpr int kMaxStepsPerUpdate = 200;  // a longer update drops the rest of its time
    static constexpr int kMaxParticles = 20000;     // live particles of all types together

    MP_Emitter(std::shared_ptr<const MP_EmitterDef> def, uint32_t seed);
    // A copy: the master's definition, settings, factors, mask and budget; no particles, its own
    // generator.
    MP_Emitter(const MP_Emitter& master, uint32_t seed);
    ~MP_Emitter();
    MP_Emitter(const MP_Emitter&) = delete;
    MP_Emitter& operator=(const MP_Emitter&) = delete;

    // The budget this emitter's particles count in (not owned; null: none). Its live particles
    // move over to the new budget.
    void SetBudget(MP_ParticleBudget* budget);

    const MP_EmitterDef& Def() const { return *def_; }

    int GetState() const { return state_; }
    // 0 removes every particle; 1 starts (a stopped emitter from its beginning, an interrupted one
    // resumes emission); 2 stops emission, the live particles finish their lives.
    void SetState(int state);
    // Advances by `ms`; true when the emitter finished in this update (its state is then 0). Only
    // started and interrupted emitters advance.
    bool Update(double ms);

    // The plain position change: the live particles follow when the position mode is on.
    void SetPosition(float x, float y, float z = 0);
    // Moves the emitter and every live particle.
    void Move(float x, float y, float z = 0);
    // Moves the emitter only; the next update emits along the way from the old place.
    void SetPositionWithTail(float x, float y, float z = 0);
    void GetPosition(float& x, float& y, float& z) const;
    bool GetPositionMode() const { return positionMode_; }

    void SetDirection(float degrees);
    float GetDirection() const { return direction_; }
    void SetDirectionMode(bool on) { directionMode_ = on; }
    bool GetDirectionMode() const { return directionMode_; }
    void SetLoopMode(bool loop) { loop_ = loop; }
    void SetScale(float scale);
    float GetScale() const { return scale_; }

    int GetParticlesTypeCount() const { return int(types_.size()); }
    bool IsIntense(int type) const;
    bool IsDiagramEnabled(int type, int diagram) const;
    // Only an enabled diagram takes a factor; false otherwise.
    bool SetDiagramFactor(int type, int diagram, float factor);

    // The emission area of one type (-1: every type) becomes the set bytes of a w x h mask centred
    // on the emitter. False for an empty or oversized mask.
    bool ChangeImage(int type, int width, int height, const uint8_t* mask);
    static constexpr int kMaxMaskPixels = 4096 * 4096;

    // The particle walk: lock a type, take particles one by one, move them, unlock.
    bool LockParticlesType(int type);
    MP_Particle* GetNextParticle();
    void MoveParticle(MP_Particle* particle, float dx, float dy);
    void UnlockParticlesType();

    int ParticleCount() const;
    const std::vector<MP_Particle>& Particles(int type) const { return types_[type].particles; }
    // The quads of `count` live particles of a type from number `first` on, with their atlas numbers.
    void BuildQuads(int type, const std::vector<MP_FrameSlot>& slots, int first, int count, MP_Quad* quads,
                    int* atlases) const;
    // The same particles as four vertices each (z 0.5), every alpha lowered to the cap when given;
    // for a type all of whose frames have a slot in one atlas.
    void WriteQuadVertices(int type, const std::vector<MP_FrameSlot>& slots, int first, int count, const uint8_t* cap,
                           Vertex* out) const;

private:
    struct TypeState {
        std::vector<MP_Particle> particles;
        std::array<float, MP_DIAGRAM_COUNT> factors;
        std::shared_ptr<const MP_Mask> mask;
        double residue = 0;
    };

    void Restart();
    void Step(float dt, float ex, float ey);
    void Emit(int type, float dt, float ex, float ey);
    void Spawn(int type, float ex, float ey);
    float Diagram(int type, int diagram) const;
    void ShiftParticles(float dx, float dy);
    // Keeps the budget's count in step with this emitter's: `delta` particles came (or went).
    void CountInBudget(int delta) {
        if (budget_) budget_->live += delta;
    }

    std::shared_ptr<const MP_EmitterDef> def_;
    std::vector<TypeState> types_;
    MP_Random random_;
    int state_ = MP_STOPPED;
    float x_ = 0, y_ = 0, z_ = 0;
    float fromX_ = 0, fromY_ = 0;  // where the last update left the emitter
    float direction_ = 0, scale_ = 1;
    bool positionMode_ = false, directionMode_ = false, loop_ = false;
    double timeMs_ = 0, pendingMs_ = 0;
    bool emissionDone_ = false;
    int lockedType_ = -1;
    size_t walkIndex_ = 0;
    MP_ParticleBudget* budget_ = nullptr;
    bool budgetFullTold_ = false;
};
