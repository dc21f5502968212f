// What an emitter file defines: emitters, their particle types, the curves over a particle's life and
// the numbered diagrams over the emitter's time. Loaded once, shared read-only by every copy.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Numbered diagrams of a particle type: each scales one parameter over the emitter's time.
enum : int {
    MP_DIAGRAM_LIFE = 0,
    MP_DIAGRAM_NUMBER = 1,  // emission rate
    MP_DIAGRAM_SIZE = 2,
    MP_DIAGRAM_VELOCITY = 3,
    MP_DIAGRAM_WEIGHT = 4,  // gravity
    MP_DIAGRAM_SPIN = 5,
    MP_DIAGRAM_VISIBILITY = 6,  // alpha
    MP_DIAGRAM_COUNT = 7,
};

// Keys (time, value), time ascending; the value between keys is linear, outside them the end value.
struct MP_Curve {
    std::vector<std::pair<float, float>> keys;
    float Value(float t, float fallback) const {
        if (keys.size() <= 1) return keys.empty() ? fallback : keys[0].second;
        if (keys.size() == 2) {
            float from = keys[0].first, to = keys[1].first;
            t = t < from ? from : (t > to ? to : t);
            return keys[0].second + (t - from) * slope_;
        }
        return Between(t);
    }
    // Call after the keys change.
    void Finish() {
        slope_ = keys.size() == 2 && keys[1].first > keys[0].first
                     ? (keys[1].second - keys[0].second) / (keys[1].first - keys[0].first)
                     : 0.0f;
    }

private:
    float Between(float t) const;
    float slope_ = 0;
};

// Keys (time, red, green, blue) with channels 0..255.
struct MP_ColourCurve {
    struct Key {
        float t, r, g, b;
    };
    std::vector<Key> keys;
    void Value(float t, float& r, float& g, float& b) const;
};

enum class MP_Shape { Point, Line, Rectangle, Circle };

struct MP_TypeDef {
    std::string name;
    std::string image;  // file in the particle textures folder; empty draws untextured
    int frames = 1;     // equal frames side by side in the image, played over the particle's life
    int cell = 32;      // side of a frame's square in the atlas
    bool intense = false;
    float lifeMin = 1, lifeMax = 1;    // seconds
    float rate = 10;                   // particles per second
    float speedMin = 0, speedMax = 0;  // pixels per second
    float angle = 0;                   // added to the emitter's direction, degrees
    float spread = 0;                  // degrees, centred on the direction
    float gravity = 0;                 // pixels per second squared, downwards
    int maxParticles = 1000;
    MP_Curve size, alpha, spin;  // over life: pixels, 0..255, degrees per second
    MP_ColourCurve colour;
    std::array<std::optional<MP_Curve>, MP_DIAGRAM_COUNT> diagrams;  // over the emitter's time
};

struct MP_EmitterDef {
    std::string name;
    std::string file;    // the emitter file it was read from (for log lines)
    float duration = 0;  // seconds; 0 never ends by itself
    bool loop = false;
    bool positionMode = false;   // a plain position change carries the live particles along
    bool directionMode = false;  // a direction change turns the live particles around the emitter
    float direction = 0;         // degrees, 0 right, 90 down
    MP_Shape shape = MP_Shape::Point;
    float width = 0, height = 0;  // line length, rectangle size, circle radius (width)
    std::vector<std::shared_ptr<const MP_TypeDef>> types;
};
