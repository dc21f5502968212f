// The mouse pushes falling snow: fast mouse moves leave short-lived wind segments, and the particles
// of every registered snow emitter inside a segment's circle drift along its direction.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/particles/ParticleRandom.h"

class MP_Manager;

class SnowSweep {
public:
    struct Point {
        float x = 0, y = 0;
    };
    struct Segment {
        Point centre, direction;
        float radiusSq = 0, strength = 0;
        uint64_t serial = 0;
    };
    static constexpr int kMaxSegments = 20;
    static constexpr float kUnknown = 9999.0f;

    // What the sweep reads of the program: the effects-running switch and the mouse in design
    // coordinates. Without hooks it is always running and the mouse never moves.
    struct Hooks {
        std::function<bool()> effectsRunning;
        std::function<Point()> mousePosition;
    };

    void SetManager(MP_Manager* manager) { manager_ = manager; }
    Hooks& GetHooks() { return hooks_; }
    void SetSeed(uint32_t seed) { random_.state = seed; }

    void AddEmitter(int handle) { emitters_.push_back(handle); }
    // Removes the first entry of that handle.
    void RemoveEmitter(int handle);
    bool HasEmitter(int handle) const;

    void Update(float dt);
    // The next frame takes the mouse position afresh (no wind from the jump).
    void ResetMouse() { last_ = {kUnknown, kUnknown}; }

    void DecaySegments(float dt);
    void TrackMouse();
    Point WindAt(Point p, float dt) const;
    void ApplyWind(float dt);

private:
    MP_Manager* manager_ = nullptr;
    Hooks hooks_;
    MP_Random random_;
    std::vector<int> emitters_;
    std::vector<Segment> segments_;
    Point last_{kUnknown, kUnknown};
    uint64_t nextSerial_ = 0;
};

// The program's one sweep.
SnowSweep& GetSnowSweep();
