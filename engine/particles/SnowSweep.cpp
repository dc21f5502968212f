/*
 * Turns quick mouse moves into fading circles of wind that push the particles of the registered
 * emitters. Update keeps a fixed order: old segments lose strength, TrackMouse may add a new one,
 * then ApplyWind moves particles by the sum WindAt finds at their place. The segment list carries
 * the wind from one call to the next.
 */
#include "engine/particles/SnowSweep.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/MP_Manager.h"

SnowSweep& GetSnowSweep() {
    static SnowSweep sweep;
    return sweep;
}

void SnowSweep::RemoveEmitter(int handle) {
    auto it = std::find(emitters_.begin(), emitters_.end(), handle);
    if (it != emitters_.end()) emitters_.erase(it);
}

bool SnowSweep::HasEmitter(int handle) const {
    return std::find(emitters_.begin(), emitters_.end(), handle) != emitters_.end();
}

void SnowSweep::Update(float dt) {
    if (hooks_.effectsRunning && !hooks_.effectsRunning()) return;
    DecaySegments(dt);
    // With no emitters the mouse is not tracked, so the next tracked move is measured from the old
    // place unless ResetMouse was called.
    if (emitters_.empty()) return;
    TrackMouse();
    ApplyWind(dt);
}

void SnowSweep::DecaySegments(float dt) {
    for (auto& s : segments_) s.strength -= 100.0f * dt;
    segments_.erase(std::remove_if(segments_.begin(), segments_.end(), [](const Segment& s) { return !(s.strength > 0); }),
                    segments_.end());
}

void SnowSweep::TrackMouse() {
    Point now = hooks_.mousePosition ? hooks_.mousePosition() : last_;
    if (last_.x == kUnknown && last_.y == kUnknown) last_ = now;
    Point d{now.x - last_.x, now.y - last_.y};
    Point prev = last_;
    last_ = now;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (!(length > 30.0f)) return;
    Segment s;
    s.centre = {(prev.x + now.x) * 0.5f, (prev.y + now.y) * 0.5f};
    s.strength = 1.5f * length;
    // The radius is fixed here while the strength goes on falling: a move of 40 gives 60 for both,
    // and the segment lasts 0.6 seconds.
    s.radiusSq = s.strength * s.strength;
    s.serial = nextSerial_++;
    segments_.push_back(s);
    while (int(segments_.size()) > kMaxSegments) {
        // The weakest goes; among equal strengths the last in the list.
        size_t weakest = 0;
        for (size_t i = 1; i < segments_.size(); ++i)
            if (segments_[i].strength <= segments_[weakest].strength) weakest = i;
        segments_.erase(segments_.begin() + weakest);
    }
    // The trim may have taken the new segment itself, so the serial is compared before the last
    // entry gets a direction.
    if (!segments_.empty() && segments_.back().serial == s.serial)
        segments_.back().direction = {d.x / length, d.y / length};
}

SnowSweep::Point SnowSweep::WindAt(Point p, float dt) const {
    Point push;
    for (const auto& s : segments_) {
        float dx = p.x - s.centre.x, dy = p.y - s.centre.y;
        if (s.radiusSq >= dx * dx + dy * dy) {
            push.x += dt * s.strength * s.direction.x;
            push.y += dt * s.strength * s.direction.y;
        }
    }
    return push;
}

void SnowSweep::ApplyWind(float dt) {
    if (!manager_) return;
    for (int handle : emitters_) {
        MP_Emitter* e = manager_->GetEmitter(handle);
        // The handle of a deleted emitter may still be listed; it is passed over.
        if (!e) continue;
        for (int t = 0; t < e->GetParticlesTypeCount(); ++t) {
            if (!e->LockParticlesType(t)) continue;
            while (MP_Particle* p = e->GetNextParticle()) {
                if (random_.Below(101) >= 61) continue;  // moved with a chance of 61 in 101
                Point push = WindAt({p->x, p->y}, dt);
                e->MoveParticle(p, push.x, push.y);
            }
            e->UnlockParticlesType();
        }
    }
}
