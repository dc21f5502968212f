/*
 * Simulates one emitter's particles and turns them into quads or vertices for drawing. Update cuts
 * the elapsed time into fixed steps; in each, Step ages and moves the particles type by type, then
 * Emit decides how many to add and Spawn gives each its starting values. Whatever adds or removes
 * particles also calls CountInBudget, so the shared budget stays equal to the sum of the particle
 * lists. Both drawing methods only read the particles and get their geometry from one common
 * routine, so they agree on place, frame and colour.
 */
#include "engine/particles/MP_Emitter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float kMpDegToRad = 0.017453292519943295f;

// The turn (tc, ts) by `radians`; false (no turn at all) for an angle too large or not a number.
// Per step the angle is small, so a short series does.
bool ParticleTurnStep(float radians, float& tc, float& ts) {
    // The negated test is what catches NaN: every comparison with NaN is false, so a plain "too
    // large" test would let it through.
    if (!(std::fabs(radians) < 1e4f)) return false;
    // Below 0.25 the first cosine term left out is r^6/720, about 0.0000003, which is within float
    // noise.
    if (std::fabs(radians) < 0.25f) {
        const float r2 = radians * radians;
        tc = 1.0f - r2 * (0.5f - r2 * (1.0f / 24));
        ts = radians * (1.0f - r2 * (1.0f / 6 - r2 * (1.0f / 120)));
    } else {
        tc = std::cos(radians);
        ts = std::sin(radians);
    }
    return true;
}

// Turns the unit vector (c, s); its length is pulled back to 1 each time so no error piles up.
void ParticleApplyTurn(float tc, float ts, float& c, float& s) {
    const float nc = c * tc - s * ts, ns = s * tc + c * ts;
    // One Newton step towards 1/length, avoiding a square root. It holds only near length 1: a
    // vector of length 1.01 has square 1.0201, gets k = 0.98995 and comes out at about 0.9999.
    const float k = 1.5f - 0.5f * (nc * nc + ns * ns);
    c = nc * k;
    s = ns * k;
}

// An angle that ParticleTurnStep refuses leaves (c, s) as it was.
void ParticleTurn(float radians, float& c, float& s) {
    float tc, ts;
    if (ParticleTurnStep(radians, tc, ts)) ParticleApplyTurn(tc, ts, c, s);
}

}  // namespace

MP_Emitter::MP_Emitter(std::shared_ptr<const MP_EmitterDef> def, uint32_t seed) : def_(std::move(def)) {
    random_.state = seed;
    types_.resize(def_->types.size());
    // Diagram multiplies by these factors, so 1 leaves a curve unchanged.
    for (auto& t : types_) t.factors.fill(1.0f);
    positionMode_ = def_->positionMode;
    directionMode_ = def_->directionMode;
    loop_ = def_->loop;
    direction_ = def_->direction;
}

// The master's state is taken over but not its clock or residue, so the copy of a started emitter
// begins emitting from the start of its duration. Masks are shared, not duplicated.
MP_Emitter::MP_Emitter(const MP_Emitter& master, uint32_t seed) : def_(master.def_) {
    random_.state = seed;
    types_.resize(master.types_.size());
    for (size_t i = 0; i < types_.size(); ++i) {
        types_[i].factors = master.types_[i].factors;
        types_[i].mask = master.types_[i].mask;
    }
    state_ = master.state_;
    x_ = master.x_, y_ = master.y_, z_ = master.z_;
    // Both ends of the path are the same point, so the first update leaves no trail.
    fromX_ = x_, fromY_ = y_;
    direction_ = master.direction_;
    scale_ = master.scale_;
    positionMode_ = master.positionMode_;
    directionMode_ = master.directionMode_;
    loop_ = master.loop_;
    budget_ = master.budget_;
}

// The budget is written to here, so it has to outlive the emitter.
MP_Emitter::~MP_Emitter() { CountInBudget(-ParticleCount()); }

void MP_Emitter::SetBudget(MP_ParticleBudget* budget) {
    const int count = ParticleCount();
    CountInBudget(-count);
    budget_ = budget;
    CountInBudget(count);
}

// Rewinds the clock and the emission leftovers but touches neither the live particles nor the
// state. Pulling fromX_, fromY_ to the current place keeps the next run from emitting along a path
// travelled while stopped.
void MP_Emitter::Restart() {
    timeMs_ = 0;
    pendingMs_ = 0;
    emissionDone_ = false;
    fromX_ = x_, fromY_ = y_;
    for (auto& t : types_) t.residue = 0;
}

void MP_Emitter::SetState(int state) {
    if (state == MP_STOPPED) {
        // The count has to be taken before the lists are cleared, or the budget would keep these
        // particles for good.
        CountInBudget(-ParticleCount());
        for (auto& t : types_) t.particles.clear();
        Restart();
        state_ = MP_STOPPED;
    } else if (state == MP_STARTED) {
        // Only a stopped emitter is rewound. One that was interrupted goes on with its clock,
        // residue and emissionDone_ as they were.
        if (state_ == MP_STOPPED) Restart();
        state_ = MP_STARTED;
    } else if (state == MP_INTERRUPTED && state_ != MP_STOPPED) {
        state_ = MP_INTERRUPTED;
    }
}

int MP_Emitter::ParticleCount() const {
    int n = 0;
    for (const auto& t : types_) n += int(t.particles.size());
    return n;
}

bool MP_Emitter::Update(double ms) {
    // Written so that NaN is turned away together with zero and negative times.
    if (state_ == MP_STOPPED || !(ms > 0)) return false;
    pendingMs_ += ms;
    int steps;
    // 200 steps are about 3.3 seconds. Beyond that the surplus is thrown away, so that a long
    // pause does not cause an ever longer catch-up.
    if (pendingMs_ >= kStepMs * kMaxStepsPerUpdate) {
        steps = kMaxStepsPerUpdate;
        pendingMs_ = 0;
    } else {
        // With 40 ms pending this gives 2 steps and leaves about 6.7 ms for the next update.
        steps = int(pendingMs_ / kStepMs);
        pendingMs_ -= steps * kStepMs;
    }
    for (int i = 0; i < steps; ++i) {
        // k ends at exactly 1, so the last step emits at the current place; with 2 steps the
        // places are halfway and the end.
        float k = float(i + 1) / float(steps);
        Step(float(kStepMs / 1000.0), fromX_ + (x_ - fromX_) * k, fromY_ + (y_ - fromY_) * k);
    }
    // An update too short for a step keeps the old starting point, so the movement made meanwhile
    // is still covered by the next step.
    if (steps > 0) fromX_ = x_, fromY_ = y_;
    // Emission may have ended long before; the emitter counts as finished only once its last
    // particle is gone. SetState also rewinds it, ready for another start.
    if ((state_ == MP_INTERRUPTED || emissionDone_) && ParticleCount() == 0) {
        SetState(MP_STOPPED);
        return true;
    }
    return false;
}

// The curve's value at the elapsed share of the duration, times the factor set for it: 500 ms into
// 2 seconds reads the curve at 0.25. Without a curve the result is 1, and with no duration the
// curve is read at its start throughout. The clamp covers the last step, which can pass the end
// before the clock is wrapped.
float MP_Emitter::Diagram(int type, int diagram) const {
    const auto& curve = def_->types[type]->diagrams[diagram];
    if (!curve) return 1.0f;
    float t = def_->duration > 0 ? float(std::clamp(timeMs_ / (def_->duration * 1000.0), 0.0, 1.0)) : 0.0f;
    return curve->Value(t, 1.0f) * types_[type].factors[diagram];
}

void MP_Emitter::Step(float dt, float ex, float ey) {
    timeMs_ += dt * 1000.0;
    for (int ti = 0; ti < int(types_.size()); ++ti) {
        const MP_TypeDef& td = *def_->types[ti];
        auto& parts = types_[ti].particles;
        const bool spins = !td.spin.keys.empty();
        // A spin that does not change over life turns every particle of one spin factor by the same
        // step: that turn is worked out once and reused while the factor repeats.
        const bool steadySpin = td.spin.keys.size() == 1;
        const float steadyRate = steadySpin ? td.spin.keys[0].second : 0.0f;
        // NaN equals nothing, so the first particle always has its turn worked out.
        float turnFor = std::numeric_limits<float>::quiet_NaN(), turnC = 1, turnS = 0;
        bool turns = false;
        const float gravity = td.gravity;
        const size_t before = parts.size();
        for (size_t i = 0; i < parts.size();) {
            MP_Particle& p = parts[i];
            p.age += dt;
            if (p.age >= p.life) {
                // The last particle fills the gap, which is cheap but changes the order. i stays
                // put so that the moved particle still gets its own step.
                p = parts.back();
                parts.pop_back();
                continue;
            }
            // Speed changes before place, so the new speed already counts in this step.
            p.vy += gravity * p.weightK * dt;
            p.x += p.vx * dt;
            p.y += p.vy * dt;
            if (steadySpin) {
                if (!(p.spinK == turnFor)) {
                    turnFor = p.spinK;
                    turns = ParticleTurnStep(steadyRate * p.spinK * dt * kMpDegToRad, turnC, turnS);
                }
                if (turns) ParticleApplyTurn(turnC, turnS, p.turnCos, p.turnSin);
            } else if (spins) {
                ParticleTurn(td.spin.Value(p.age * p.invLife, 0) * p.spinK * dt * kMpDegToRad, p.turnCos, p.turnSin);
            }
            ++i;
        }
        // Reported before Emit, so the room left by the dead can be refilled in the same step.
        CountInBudget(int(parts.size()) - int(before));
        if (state_ == MP_STARTED && !emissionDone_) Emit(ti, dt, ex, ey);
    }
    // Checked after all types have run, so they all see the same time. A loop keeps the overshoot:
    // 1010 ms of a 1000 ms duration becomes 10 ms. A duration of zero never ends emission.
    if (def_->duration > 0 && timeMs_ >= def_->duration * 1000.0) {
        if (loop_) timeMs_ = std::fmod(timeMs_, def_->duration * 1000.0);
        else emissionDone_ = true;
    }
}

void MP_Emitter::Emit(int type, float dt, float ex, float ey) {
    TypeState& ts = types_[type];
    const MP_TypeDef& td = *def_->types[type];
    float rate = td.rate * Diagram(type, MP_DIAGRAM_NUMBER);
    if (!(rate > 0)) return;
    // The fraction of a particle is carried over in residue: at 30 per second a step needs about
    // 0.5, so one appears roughly every second step. The upper limit keeps a huge rate within what
    // an int can hold.
    double needed = std::min(double(rate) * dt + ts.residue, double(td.maxParticles) + 1.0);
    int n = int(needed);
    ts.residue = needed - n;
    // The smaller of what this type may still add and what the whole emitter may.
    const int own = std::min(td.maxParticles - int(ts.particles.size()), kMaxParticles - ParticleCount());
    // Without a budget this equals own, so refused stays false.
    const int shared = budget_ ? budget_->RoomFor(double(rate) * td.lifeMax) : own;
    const int room = std::min(own, shared);
    const bool refused = n > shared && shared < own;  // the shared budget, not the emitter, says no
    // Particles that do not fit are dropped, not owed: residue holds only the fraction, so no
    // burst follows when room appears. Room can be negative: with a limit of 1000 and 800 alive, a
    // large type may use 750 and gets -50, hence the floor at 0.
    if (n > room) {
        n = std::max(room, 0);
        ts.residue = std::min(ts.residue, 1.0);
    }
    for (int k = 0; k < n; ++k) Spawn(type, ex, ey);
    // Told after what fits was made, so the budget sees who holds its particles.
    if (refused && !budgetFullTold_) {
        // Restart does not clear this, so a restarted emitter stays silent.
        budgetFullTold_ = true;
        if (budget_->onFull) budget_->onFull(*this);
    }
}

void MP_Emitter::Spawn(int type, float ex, float ey) {
    const MP_TypeDef& td = *def_->types[type];
    const MP_EmitterDef& ed = *def_;
    MP_Particle p;
    float ox = 0, oy = 0;
    // A mask on the type takes precedence over the shape of the definition.
    if (const MP_Mask* mask = types_[type].mask.get()) {
        // An image with no set pixel emits nothing, and there would be no point to pick from.
        if (mask->points.empty()) return;
        // A point is row * width + column. In a 4 x 4 mask point 6 is column 2, row 1, which lies
        // at (0, -1) from the centre before the random part is added.
        uint32_t at = mask->points[random_.Below(uint32_t(mask->points.size()))];
        ox = float(at % uint32_t(mask->width)) + random_.Unit() - mask->width * 0.5f;
        oy = float(at / uint32_t(mask->width)) + random_.Unit() - mask->height * 0.5f;
    } else if (ed.shape == MP_Shape::Line) {
        ox = random_.Range(-ed.width * 0.5f, ed.width * 0.5f);
    } else if (ed.shape == MP_Shape::Rectangle) {
        ox = random_.Range(-ed.width * 0.5f, ed.width * 0.5f);
        oy = random_.Range(-ed.height * 0.5f, ed.height * 0.5f);
    } else if (ed.shape == MP_Shape::Circle) {
        // The width serves as the radius. The square root spreads particles evenly over the area:
        // a draw of 0.25 gives half the radius, and that inner circle holds a quarter of the area.
        float r = ed.width * std::sqrt(random_.Unit());
        float a = random_.Unit() * 360.0f * kMpDegToRad;
        ox = r * std::cos(a);
        oy = r * std::sin(a);
    }
    p.x = ex + ox * scale_;
    p.y = ey + oy * scale_;
    // The spread is the full opening: 40 degrees means up to 20 to either side.
    float angle = (direction_ + td.angle + random_.Range(-td.spread * 0.5f, td.spread * 0.5f)) * kMpDegToRad;
    float speed = random_.Range(td.speedMin, td.speedMax) * Diagram(type, MP_DIAGRAM_VELOCITY) * scale_;
    p.vx = speed * std::cos(angle);
    p.vy = speed * std::sin(angle);
    // The minimum keeps the division for invLife from meeting zero or a negative life.
    p.life = std::max(random_.Range(td.lifeMin, td.lifeMax) * Diagram(type, MP_DIAGRAM_LIFE), 0.001f);
    // NaN slips through std::max because its comparison is false; it and infinity become a 60
    // second life here, so that the particle does die.
    if (!std::isfinite(p.life)) p.life = 60;
    p.invLife = 1.0f / p.life;
    // These values are fixed at birth, so a later SetScale or SetDiagramFactor affects only
    // particles made after it.
    p.sizeK = Diagram(type, MP_DIAGRAM_SIZE) * scale_;
    p.weightK = Diagram(type, MP_DIAGRAM_WEIGHT) * scale_;
    p.spinK = Diagram(type, MP_DIAGRAM_SPIN);
    p.alphaK = Diagram(type, MP_DIAGRAM_VISIBILITY);
    types_[type].particles.push_back(p);
    CountInBudget(1);
}

void MP_Emitter::ShiftParticles(float dx, float dy) {
    for (auto& t : types_)
        for (auto& p : t.particles) p.x += dx, p.y += dy;
}

void MP_Emitter::Move(float x, float y, float z) {
    // Must come before x_ and y_ change, as the shift is measured from the old place. The path
    // start moves by the same amount, so the move itself adds no trail.
    ShiftParticles(x - x_, y - y_);
    fromX_ += x - x_, fromY_ += y - y_;
    x_ = x, y_ = y, z_ = z;
}

// fromX_ and fromY_ stay behind; the gap between them and the new place is the tail.
void MP_Emitter::SetPositionWithTail(float x, float y, float z) { x_ = x, y_ = y, z_ = z; }

void MP_Emitter::SetPosition(float x, float y, float z) {
    if (positionMode_) return Move(x, y, z);
    x_ = x, y_ = y, z_ = z;
    // Live particles stay where they are, and new ones appear only at the new place.
    fromX_ = x, fromY_ = y;
}

void MP_Emitter::GetPosition(float& x, float& y, float& z) const { x = x_, y = y_, z = z_; }

void MP_Emitter::SetDirection(float degrees) {
    if (!std::isfinite(degrees)) return;
    if (directionMode_ && degrees != direction_) {
        // Only the difference in direction is applied, turning places about the emitter and speeds
        // alike. Going from 0 to 90 degrees takes a particle at offset (10, 0) to (0, 10) and a
        // speed of (5, 0) to (0, 5).
        float a = (degrees - direction_) * kMpDegToRad, c = std::cos(a), s = std::sin(a);
        for (auto& t : types_)
            for (auto& p : t.particles) {
                float dx = p.x - x_, dy = p.y - y_;
                p.x = x_ + dx * c - dy * s;
                p.y = y_ + dx * s + dy * c;
                // Both lines below need the old vx.
                float vx = p.vx;
                p.vx = vx * c - p.vy * s;
                p.vy = vx * s + p.vy * c;
            }
    }
    direction_ = degrees;
}

void MP_Emitter::SetScale(float scale) { scale_ = std::isfinite(scale) ? std::clamp(scale, 0.0f, 1000.0f) : 1.0f; }

bool MP_Emitter::IsIntense(int type) const {
    return type >= 0 && type < int(types_.size()) && def_->types[type]->intense;
}

bool MP_Emitter::IsDiagramEnabled(int type, int diagram) const {
    return type >= 0 && type < int(types_.size()) && diagram >= 0 && diagram < MP_DIAGRAM_COUNT &&
           def_->types[type]->diagrams[diagram].has_value();
}

bool MP_Emitter::SetDiagramFactor(int type, int diagram, float factor) {
    // A factor for a diagram without a curve is refused, since Diagram would ignore it.
    if (!IsDiagramEnabled(type, diagram) || !std::isfinite(factor)) return false;
    types_[type].factors[diagram] = factor;
    return true;
}

bool MP_Emitter::ChangeImage(int type, int width, int height, const uint8_t* mask) {
    // The product is formed in 64 bits: 65536 x 65536 would overflow an int before it could be
    // compared with the limit.
    if (!mask || width <= 0 || height <= 0 || int64_t(width) * height > kMaxMaskPixels) return false;
    if (type < -1 || type >= int(types_.size())) return false;
    auto m = std::make_shared<MP_Mask>();
    m->width = width;
    m->height = height;
    for (uint32_t i = 0, n = uint32_t(width) * uint32_t(height); i < n; ++i)
        if (mask[i]) m->points.push_back(i);
    // All chosen types share the one mask, and copies of this emitter made earlier keep theirs.
    for (int i = 0; i < int(types_.size()); ++i)
        if (type == -1 || type == i) types_[i].mask = m;
    return true;
}

bool MP_Emitter::LockParticlesType(int type) {
    // A bad type leaves an earlier lock and its walk as they were.
    if (type < 0 || type >= int(types_.size())) return false;
    lockedType_ = type;
    walkIndex_ = 0;
    return true;
}

// Null means the end of the walk or no locked type. The pointer leads into the particle list, so
// it must not be kept across an Update or a stop, which can move or remove particles.
MP_Particle* MP_Emitter::GetNextParticle() {
    if (lockedType_ < 0) return nullptr;
    auto& parts = types_[lockedType_].particles;
    return walkIndex_ < parts.size() ? &parts[walkIndex_++] : nullptr;
}

void MP_Emitter::MoveParticle(MP_Particle* particle, float dx, float dy) {
    if (!particle || !std::isfinite(dx) || !std::isfinite(dy)) return;
    particle->x += dx;
    particle->y += dy;
}

void MP_Emitter::UnlockParticlesType() { lockedType_ = -1; }

namespace {

// Works out the quad of each of `count` particles and hands it to `put` (index, the four corners, the
// frame's slot or null, the colour).
template <class Put>
void MpEachQuad(const MP_TypeDef& td, const MP_Particle* parts, const std::vector<MP_FrameSlot>& slots, int count,
                Put&& put) {
    const int frames = td.frames;
    const int slotCount = int(slots.size());
    const bool coloured = !td.colour.keys.empty();
    for (int i = 0; i < count; ++i) {
        const MP_Particle& p = parts[i];
        const float t = p.age * p.invLife;
        const float half = td.size.Value(t, 16.0f) * p.sizeK * 0.5f;
        // Scaling the unit vector by half the size gives turn and size in one: size 20 without a
        // turn gives c = 10, s = 0 and corners 10 away on both axes.
        const float c = p.turnCos * half, s = p.turnSin * half;
        // Corner offsets (-1,-1), (1,-1), (1,1), (-1,1) turned by the particle's angle.
        const float corners[8] = {p.x - c + s, p.y - s - c, p.x + c + s, p.y + s - c,
                                  p.x + c - s, p.y + s + c, p.x - c - s, p.y - s + c};
        // With 4 frames, t = 0.6 gives frame 2. The upper bound is for t rounding up to 1.
        const int frame = frames > 1 ? std::min(int(t * float(frames)), frames - 1) : 0;
        const MP_FrameSlot* f = frame < slotCount && slots[frame].atlas >= 0 ? &slots[frame] : nullptr;
        uint32_t rgb = 0xFFFFFF;
        if (coloured) {
            float r, g, b;
            td.colour.Value(t, r, g, b);
            // Clamped first, because converting a negative or too large float to an unsigned
            // integer is undefined.
            rgb = uint32_t(std::clamp(r, 0.0f, 255.0f)) << 16 | uint32_t(std::clamp(g, 0.0f, 255.0f)) << 8 |
                  uint32_t(std::clamp(b, 0.0f, 255.0f));
        }
        const float alpha = std::clamp(td.alpha.Value(t, 255.0f) * p.alphaK, 0.0f, 255.0f);
        put(i, corners, f, uint32_t(alpha) << 24 | rgb);
    }
}

}  // namespace

// Results are written from index 0 whatever first is; first + count must not exceed the live
// particles.
void MP_Emitter::BuildQuads(int type, const std::vector<MP_FrameSlot>& slots, int first, int count, MP_Quad* quads,
                            int* atlases) const {
    const MP_TypeDef& td = *def_->types[type];
    const bool textured = !td.image.empty();
    MpEachQuad(td, types_[type].particles.data() + first, slots, count,
               [&](int i, const float* corners, const MP_FrameSlot* f, uint32_t colour) {
                   MP_Quad& quad = quads[i];
                   for (int k = 0; k < 4; ++k) quad.c[k].x = corners[2 * k], quad.c[k].y = corners[2 * k + 1];
                   if (f) {
                       atlases[i] = f->atlas;
                       quad.textured = textured;
                       quad.c[0].u = f->u0, quad.c[0].v = f->v0;
                       quad.c[1].u = f->u1, quad.c[1].v = f->v0;
                       quad.c[2].u = f->u1, quad.c[2].v = f->v1;
                       quad.c[3].u = f->u0, quad.c[3].v = f->v1;
                   } else {
                       // The texture coordinates keep whatever the reused buffer held, which is
                       // why textured must be false here.
                       atlases[i] = -1;
                       quad.textured = false;
                   }
                   quad.colour = colour;
               });
}

void MP_Emitter::WriteQuadVertices(int type, const std::vector<MP_FrameSlot>& slots, int first, int count,
                                   const uint8_t* cap, Vertex* out) const {
    const MP_TypeDef& td = *def_->types[type];
    const uint32_t capAlpha = cap ? uint32_t(*cap) : 255u;
    MpEachQuad(td, types_[type].particles.data() + first, slots, count,
               [&](int i, const float* corners, const MP_FrameSlot* f, uint32_t colour) {
                   // The cap only lowers: with a cap of 128, alpha 200 becomes 128 and alpha 100
                   // stays.
                   if (capAlpha < (colour >> 24)) colour = (colour & 0x00FFFFFFu) | capAlpha << 24;
                   // Four vertices per particle, so out needs room for 4 * count.
                   Vertex* v = out + 4 * i;
                   static const MP_FrameSlot kNoSlot;
                   const MP_FrameSlot& slot = f ? *f : kNoSlot;
                   const float u[4] = {slot.u0, slot.u1, slot.u1, slot.u0};
                   const float w[4] = {slot.v0, slot.v0, slot.v1, slot.v1};
                   for (int k = 0; k < 4; ++k) {
                       v[k].x = corners[2 * k], v[k].y = corners[2 * k + 1], v[k].z = 0.5f;
                       v[k].col = colour;
                       v[k].tx = u[k], v[k].ty = w[k];
                   }
               });
}
