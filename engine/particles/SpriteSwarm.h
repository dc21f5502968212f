// A small particle system of its own: up to 500 copies of one sprite, each with a position,
// velocity, accelerations, size, spin and colour, emitted from a movable origin. Its parameters
// come from a 128-byte parameter file (a "Particle" resource) or a parameter block in memory.
// The live particles stay packed at the front of a fixed array; nothing is allocated while it runs.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/gfx/engRect.h"
#include "engine/util/engColor.h"
#include "engine/util/engVector.h"

class Engine;
class Sprite;

// The parameter block. The file holds it as 32 little-endian fields of 4 bytes each; its first
// field is ignored and the sprite given at construction takes its place.
struct SpriteSwarmParams {
    static constexpr size_t kFileSize = 128;

    Sprite* sprite = nullptr;
    int emission = 0;          // particles per second
    float lifetime = 0;        // seconds; -1 endless
    float particleLifeMin = 0, particleLifeMax = 0;
    float direction = 0;       // radians, 0 points up
    float spread = 0;          // radians
    bool relative = false;     // the origin's direction of movement is added to the direction
    float speedMin = 0, speedMax = 0;
    float gravityMin = 0, gravityMax = 0;
    float radialAccelMin = 0, radialAccelMax = 0;
    float tangentialAccelMin = 0, tangentialAccelMax = 0;
    float sizeStart = 0, sizeEnd = 0, sizeVar = 0;
    float spinStart = 0, spinEnd = 0, spinVar = 0;
    engColor colorStart, colorEnd;  // a negative start red keeps the sprite's colour (alpha only)
    float colorVar = 0, alphaVar = 0;

    // The block from the first 128 bytes of a file; false (block unchanged) when fewer are given.
    static bool FromBytes(const uint8_t* data, size_t size, SpriteSwarmParams* out);
};

struct SpriteSwarmParticle {
    engVector position, velocity;
    float gravity = 0, radialAccel = 0, tangentialAccel = 0;
    float spin = 0, spinDelta = 0;
    float size = 0, sizeDelta = 0;
    engColor color, colorDelta;
    float age = 0, lifetime = 0;
};

class CSpriteSwarm {
public:
    static constexpr int kMaxParticles = 500;
    static constexpr float kStopped = -2.0f;
    static constexpr float kEndless = -1.0f;

    // From a parameter file read through the engine's resource loading; a file that cannot be read
    // or holds fewer than 128 bytes leaves the system empty (no sprite, no emission) with a log line.
    CSpriteSwarm(const char* filename, Sprite* sprite);
    // From a parameter block in memory (its sprite field is used as given).
    explicit CSpriteSwarm(const SpriteSwarmParams& params);
    CSpriteSwarm(const CSpriteSwarm& other);
    CSpriteSwarm& operator=(const CSpriteSwarm& other);
    ~CSpriteSwarm();

    void Fire();
    void Stop(bool killParticles = false);
    void FireAt(float x, float y);
    void MoveTo(float x, float y, bool moveParticles = false);
    void Update(float dt);
    // alphaOverride (0-255) replaces every particle's alpha byte when given.
    void Render(const int* alphaOverride = nullptr);

    void SetOffset(float x, float y) { tx_ = x, ty_ = y; }
    void SetScale(float scale) { scale_ = scale; }
    void TrackBoundingBox(bool track) { trackBox_ = track; }
    // The bounding box with its four coordinates multiplied by the scale.
    engRect GetBoundingBox() const;

    bool IsEmpty() const { return empty_; }
    float GetAge() const { return age_; }
    engVector GetOrigin() const { return origin_; }
    SpriteSwarmParams& Params() { return params_; }

private:
    void Emit(int count);
    float Random(float min, float max);

    Engine* engine_ = nullptr;
    SpriteSwarmParams params_;
    bool empty_ = false;
    // State.
    float age_ = kStopped;
    float residue_ = 0;
    engVector previousOrigin_, origin_;
    float tx_ = 0, ty_ = 0;
    float scale_ = 1.0f;
    int live_ = 0;
    engRect box_;
    bool trackBox_ = false;
    std::array<SpriteSwarmParticle, kMaxParticles> particles_{};
};

// The factory the resource manager's "Particle" resources use (SetParticleFactory).
void* MakeSpriteSwarm(const char* filename, Sprite* sprite);
void DestroySpriteSwarm(void* swarm);
