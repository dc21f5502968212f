// The sprite swarm; see SpriteSwarm.h.
#include "engine/particles/SpriteSwarm.h"

#include <cmath>
#include <cstring>

#include "engine/files/GameLog.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"

namespace {

constexpr float kSwarmPi = 3.14159265358979f;

// Field n (0..31) of a parameter file: 4 little-endian bytes.
uint32_t SwarmFieldBits(const uint8_t* data, int n) {
    // Putting the bytes together by shifts gives the same value on any host byte order. Field 31
    // starts at byte 124 and ends exactly at kFileSize.
    const uint8_t* p = data + n * 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
float SwarmFloat(const uint8_t* data, int n) {
    const uint32_t bits = SwarmFieldBits(data, n);
    float value;
    // Copying the bits keeps the float exactly as stored; a cast from the integer would convert
    // its value instead.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
int SwarmInt(const uint8_t* data, int n) { return static_cast<int32_t>(SwarmFieldBits(data, n)); }

}  // namespace

// Fills a local block and copies it out only at the end, so a short file leaves the caller's block
// as it was. The caller's sprite pointer is carried over, since field 0 is skipped.
bool SpriteSwarmParams::FromBytes(const uint8_t* data, size_t size, SpriteSwarmParams* out) {
    if (!data || !out || size < kFileSize) return false;
    SpriteSwarmParams p;
    p.sprite = out->sprite;
    p.emission = SwarmInt(data, 1);
    p.lifetime = SwarmFloat(data, 2);
    p.particleLifeMin = SwarmFloat(data, 3);
    p.particleLifeMax = SwarmFloat(data, 4);
    p.direction = SwarmFloat(data, 5);
    p.spread = SwarmFloat(data, 6);
    p.relative = SwarmInt(data, 7) != 0;
    p.speedMin = SwarmFloat(data, 8);
    p.speedMax = SwarmFloat(data, 9);
    p.gravityMin = SwarmFloat(data, 10);
    p.gravityMax = SwarmFloat(data, 11);
    p.radialAccelMin = SwarmFloat(data, 12);
    p.radialAccelMax = SwarmFloat(data, 13);
    p.tangentialAccelMin = SwarmFloat(data, 14);
    p.tangentialAccelMax = SwarmFloat(data, 15);
    p.sizeStart = SwarmFloat(data, 16);
    p.sizeEnd = SwarmFloat(data, 17);
    p.sizeVar = SwarmFloat(data, 18);
    p.spinStart = SwarmFloat(data, 19);
    p.spinEnd = SwarmFloat(data, 20);
    p.spinVar = SwarmFloat(data, 21);
    p.colorStart.Set(SwarmFloat(data, 22), SwarmFloat(data, 23), SwarmFloat(data, 24), SwarmFloat(data, 25));
    p.colorEnd.Set(SwarmFloat(data, 26), SwarmFloat(data, 27), SwarmFloat(data, 28), SwarmFloat(data, 29));
    p.colorVar = SwarmFloat(data, 30);
    p.alphaVar = SwarmFloat(data, 31);
    *out = p;
    return true;
}

CSpriteSwarm::CSpriteSwarm(const char* filename, Sprite* sprite) : engine_(CreateEngine(ENGINE_VERSION)) {
    empty_ = true;
    const char* name = filename ? filename : "";
    uint32_t size = 0;
    // Data can be non-null only when there is an engine, which is why the Resource_Free call below
    // needs no check of its own.
    void* data = engine_ && *name ? engine_->Resource_Load(name, &size) : nullptr;
    if (!data) {
        LogGame("Sprite swarm %s: the parameter file cannot be read", name);
        return;
    }
    if (SpriteSwarmParams::FromBytes(static_cast<const uint8_t*>(data), size, &params_)) {
        params_.sprite = sprite;
        empty_ = false;
    } else {
        LogGame("Sprite swarm %s: the parameter file holds %u bytes, fewer than %zu", name, size,
                SpriteSwarmParams::kFileSize);
    }
    engine_->Resource_Free(data);
}

CSpriteSwarm::CSpriteSwarm(const SpriteSwarmParams& params)
    : engine_(CreateEngine(ENGINE_VERSION)), params_(params) {}

// Each swarm holds the engine pointer from its own CreateEngine call and releases it in its
// destructor, so assignment copies the state but must leave engine_ alone.
CSpriteSwarm::CSpriteSwarm(const CSpriteSwarm& other) : engine_(CreateEngine(ENGINE_VERSION)) { *this = other; }

CSpriteSwarm& CSpriteSwarm::operator=(const CSpriteSwarm& other) {
    if (this == &other) return *this;
    params_ = other.params_;
    empty_ = other.empty_;
    age_ = other.age_;
    residue_ = other.residue_;
    previousOrigin_ = other.previousOrigin_;
    origin_ = other.origin_;
    tx_ = other.tx_;
    ty_ = other.ty_;
    scale_ = other.scale_;
    live_ = other.live_;
    box_ = other.box_;
    trackBox_ = other.trackBox_;
    particles_ = other.particles_;
    return *this;
}

CSpriteSwarm::~CSpriteSwarm() {
    if (engine_) engine_->Release();
}

float CSpriteSwarm::Random(float min, float max) { return engine_ ? engine_->Random_Float(min, max) : min; }

// Particles still alive and the emission residue are kept. With a lifetime of 0 the next Update
// stops the swarm before it emits anything.
void CSpriteSwarm::Fire() { age_ = params_.lifetime == kEndless ? kEndless : 0.0f; }

void CSpriteSwarm::Stop(bool killParticles) {
    age_ = kStopped;
    if (!killParticles) return;
    // Dropping the count is enough to kill the particles, as slots from live_ onwards are never
    // read before Emit fills them again.
    live_ = 0;
    box_.Clear();
}

void CSpriteSwarm::FireAt(float x, float y) {
    // Stopping first matters: MoveTo then sets the previous origin to the new place too, so no
    // particles are strewn along the way from the old one.
    Stop(false);
    MoveTo(x, y, false);
    Fire();
}

void CSpriteSwarm::MoveTo(float x, float y, bool moveParticles) {
    if (moveParticles) {
        const engVector shift{x - origin_.x, y - origin_.y};
        for (int i = 0; i < live_; ++i) particles_[i].position += shift;
        // Shifting the previous origin by the same amount keeps the stretch that Emit spreads new
        // particles over unchanged.
        previousOrigin_ += shift;
    } else {
        previousOrigin_ = age_ == kStopped ? engVector{x, y} : origin_;
    }
    origin_ = {x, y};
}

void CSpriteSwarm::Update(float dt) {
    // Both kEndless and kStopped are negative, so only a timed run is counted here. A run that
    // ends in this step emits nothing more, because the emission below already sees kStopped.
    if (age_ >= 0) {
        age_ += dt;
        if (age_ >= params_.lifetime) age_ = kStopped;
    }
    if (trackBox_) box_.Clear();

    for (int i = 0; i < live_;) {
        SpriteSwarmParticle& p = particles_[i];
        p.age += dt;
        // A particle made with no lifetime has none to live: it goes in its first update.
        if (!(p.age < p.lifetime)) {
            // The last live particle fills the gap, which keeps the array packed but changes the
            // drawing order.
            p = particles_[--live_];
            continue;  // the moved particle is handled in this same pass
        }
        // The unit vector a points from the origin to the particle and b is a turned by a quarter,
        // so the two accelerations act outwards and around the origin.
        engVector a = p.position - origin_;
        a.Normalize();
        const engVector b{-a.y, a.x};
        p.velocity += (a * p.radialAccel + b * p.tangentialAccel) * dt;
        p.velocity.y += p.gravity * dt;
        p.position += p.velocity * dt;
        p.spin += p.spinDelta * dt;
        p.size += p.sizeDelta * dt;
        p.color += p.colorDelta * dt;
        if (trackBox_) box_.Encapsulate(p.position.x, p.position.y);
        ++i;
    }

    if (age_ != kStopped) {
        // The fraction of a particle left over is carried to the next call: at 10 per second and a
        // dt of 0.25, 2.5 are needed, 2 are made and 0.5 stays, so the next call makes 3.
        const float needed = float(params_.emission) * dt + residue_;
        // A non-finite or negative need makes nothing and keeps no residue.
        const float whole = std::isfinite(needed) && needed > 0 ? std::floor(needed) : 0.0f;
        residue_ = std::isfinite(needed) && needed > 0 ? needed - whole : 0.0f;
        // The limit is applied while the count is still a float, so a huge need is never converted
        // to int. Particles that find no room are dropped and not added to the residue.
        const float room = float(kMaxParticles - live_);
        Emit(static_cast<int>(whole < room ? whole : room));
    }
    previousOrigin_ = origin_;
}

void CSpriteSwarm::Emit(int count) {
    const SpriteSwarmParams& q = params_;
    for (int n = 0; n < count && live_ < kMaxParticles; ++n) {
        SpriteSwarmParticle& p = particles_[live_];
        p.age = 0;
        p.lifetime = Random(q.particleLifeMin, q.particleLifeMax);
        // A random point between the last and the current origin spreads the particles along the
        // path of a moving swarm instead of leaving clumps at each step.
        p.position = previousOrigin_ + (origin_ - previousOrigin_) * Random(0, 1);
        p.position.x += Random(-2, 2);
        p.position.y += Random(-2, 2);
        // Taking off a quarter turn makes direction 0 point up, as y grows downwards. The spread
        // is centred: a spread of 1 gives offsets from -0.5 to 0.5.
        float angle = q.direction - kSwarmPi / 2 + Random(0, q.spread) - q.spread / 2;
        if (q.relative) angle += (previousOrigin_ - origin_).Angle() + kSwarmPi / 2;
        p.velocity = engVector{std::cos(angle), std::sin(angle)} * Random(q.speedMin, q.speedMax);
        p.gravity = Random(q.gravityMin, q.gravityMax);
        p.radialAccel = Random(q.radialAccelMin, q.radialAccelMax);
        p.tangentialAccel = Random(q.tangentialAccelMin, q.tangentialAccelMax);
        // A lifetime of 0 (or less) would divide the deltas by zero; such a particle is never made.
        if (!(p.lifetime > 0)) continue;
        const float life = p.lifetime;
        // The variation sets how far towards the end value a particle may start, and the delta
        // brings it to the end value over its life. From 1 to 3 with a variation of 0.5 the start
        // lies between 1 and 2; a start of 1.5 with a life of 3 grows by 0.5 per second.
        p.size = Random(q.sizeStart, q.sizeStart + (q.sizeEnd - q.sizeStart) * q.sizeVar);
        p.sizeDelta = (q.sizeEnd - p.size) / life;
        p.spin = Random(q.spinStart, q.spinStart + (q.spinEnd - q.spinStart) * q.spinVar);
        p.spinDelta = (q.spinEnd - p.spin) / life;
        p.color.r = Random(q.colorStart.r, q.colorStart.r + (q.colorEnd.r - q.colorStart.r) * q.colorVar);
        p.color.g = Random(q.colorStart.g, q.colorStart.g + (q.colorEnd.g - q.colorStart.g) * q.colorVar);
        p.color.b = Random(q.colorStart.b, q.colorStart.b + (q.colorEnd.b - q.colorStart.b) * q.colorVar);
        p.color.a = Random(q.colorStart.a, q.colorStart.a + (q.colorEnd.a - q.colorStart.a) * q.alphaVar);
        p.colorDelta.r = (q.colorEnd.r - p.color.r) / life;
        p.colorDelta.g = (q.colorEnd.g - p.color.g) / life;
        p.colorDelta.b = (q.colorEnd.b - p.color.b) / life;
        p.colorDelta.a = (q.colorEnd.a - p.color.a) / life;
        if (trackBox_) box_.Encapsulate(p.position.x, p.position.y);
        // Counted only once every field is set; a particle skipped above leaves its slot to be
        // overwritten by the next one.
        ++live_;
    }
}

void CSpriteSwarm::Render(const int* alphaOverride) {
    Sprite* sprite = params_.sprite;
    if (!sprite) return;
    // The swarm draws by recolouring a sprite it was given, so the colour is remembered here and
    // put back after the loop.
    const uint32_t kept = sprite->GetColor(0);
    const bool keepColour = params_.colorStart.r < 0;
    for (int i = 0; i < live_; ++i) {
        const SpriteSwarmParticle& p = particles_[i];
        uint32_t colour = keepColour ? (kept & 0x00FFFFFFu) | engColor::ToByte(p.color.a) << 24 : p.color.GetARGB();
        if (alphaOverride) {
            const int alpha = *alphaOverride < 0 ? 0 : *alphaOverride > 255 ? 255 : *alphaOverride;
            colour = (colour & 0x00FFFFFFu) | uint32_t(alpha) << 24;
        }
        sprite->SetColor(colour);
        // Scale and offset are applied only while drawing; the simulation runs in unscaled
        // coordinates. The angle is spin times age, so a particle starts unrotated.
        sprite->RenderEx(p.position.x * scale_ + tx_, p.position.y * scale_ + ty_, p.spin * p.age, p.size * scale_);
    }
    sprite->SetColor(kept);
}

// The box encloses particle centres, not their drawn size, and does not include the offset from
// SetOffset. It is renewed by Update only while tracking is on.
engRect CSpriteSwarm::GetBoundingBox() const {
    engRect rect = box_;
    rect.x1 *= scale_;
    rect.y1 *= scale_;
    rect.x2 *= scale_;
    rect.y2 *= scale_;
    return rect;
}

// A file that fails to load still yields a swarm, an empty one, so the caller has an object to
// hand to DestroySpriteSwarm in either case.
void* MakeSpriteSwarm(const char* filename, Sprite* sprite) { return new CSpriteSwarm(filename, sprite); }

// The pointer must come from MakeSpriteSwarm, since the cast back from void* cannot check its
// type.
void DestroySpriteSwarm(void* swarm) { delete static_cast<CSpriteSwarm*>(swarm); }
