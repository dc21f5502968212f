// The demo's start-up background: a 1024x768 evening landscape drawn pixel by pixel (sky gradient,
// sun, two ranges of hills, a lake, a few trees and a cottage) and written as PNG.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "DemoStep.h"

namespace {

// Paints into a float RGB canvas from back to front, so what is drawn later covers what lies
// beneath: sky with glow, sun disc, far hills, water, near hills, then trees and cottage. Canvas
// owns the pixels and clips writes at the border, so shapes may run over the edge. HillLine is
// evaluated again with the near hills' numbers to stand the trees and the cottage on that ridge.
// At the end the floats become bytes, and the step returns whether the PNG was written.
constexpr int kW = 1024, kH = 768;

struct Rgb {
    float r, g, b;
};

// t is held to 0..1, so callers may pass a raw ratio: below 0 gives a, above 1 gives b.
Rgb Mix(Rgb a, Rgb b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// An S-curve with flat ends: Smooth(0, 470, 235) gives 0.5. The two edges must differ, or the
// division is by zero.
float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Height of a hill range (pixels from the top) at column x.
float HillLine(float x, float base, float amp, float freq, float phase) {
    // The weights 0.6 and 0.4 add up to 1, so the line stays within amp of base: 470 and 60 keep
    // it between rows 410 and 530.
    return base - amp * (0.6f * std::sin(x * freq + phase) + 0.4f * std::sin(x * freq * 2.3f + phase * 1.7f));
}

class Canvas {
public:
    Canvas() : px_(size_t(kW) * kH) {}
    void Set(int x, int y, Rgb c) {
        if (x >= 0 && y >= 0 && x < kW && y < kH) px_[size_t(y) * kW + x] = c;
    }
    // Does no bounds check; Blend tests the coordinates before calling it.
    Rgb Get(int x, int y) const { return px_[size_t(y) * kW + x]; }
    void Blend(int x, int y, Rgb c, float a) {
        if (x >= 0 && y >= 0 && x < kW && y < kH) Set(x, y, Mix(Get(x, y), c, a));
    }
    void Disc(float cx, float cy, float radius, Rgb c) {
        for (int y = int(cy - radius - 1); y <= int(cy + radius + 1); ++y)
            for (int x = int(cx - radius - 1); x <= int(cx + radius + 1); ++x) {
                float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                // Coverage falls from 1 to 0 across one pixel at the rim, which smooths it: d
                // equal to radius gives 0.5.
                Blend(x, y, c, std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
            }
    }
    // x1 and y1 are exclusive, so an empty or reversed range draws nothing.
    void Box(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Set(x, y, c);
    }
    void Triangle(float ax, float ay, float bx, float by, float cx, float cy, Rgb c) {
        int minX = int(std::min({ax, bx, cx})), maxX = int(std::max({ax, bx, cx})) + 1;
        int minY = int(std::min({ay, by, cy})), maxY = int(std::max({ay, by, cy})) + 1;
        auto edge = [](float x0, float y0, float x1, float y1, float x, float y) {
            return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
        };
        for (int y = minY; y <= maxY; ++y)
            for (int x = minX; x <= maxX; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                float e0 = edge(ax, ay, bx, by, px, py), e1 = edge(bx, by, cx, cy, px, py), e2 = edge(cx, cy, ax, ay, px, py);
                // A pixel centre is inside when it lies on the same side of the three edges;
                // accepting both signs lets the corners come in either winding order.
                if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) Set(x, y, c);
            }
    }
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> out(px_.size() * 3);
        for (size_t i = 0; i < px_.size(); ++i) {
            // The clamp keeps the cast within a byte, and adding 0.5 rounds to nearest: 0.5
            // becomes 128.
            out[i * 3 + 0] = uint8_t(std::clamp(px_[i].r, 0.0f, 1.0f) * 255 + 0.5f);
            out[i * 3 + 1] = uint8_t(std::clamp(px_[i].g, 0.0f, 1.0f) * 255 + 0.5f);
            out[i * 3 + 2] = uint8_t(std::clamp(px_[i].b, 0.0f, 1.0f) * 255 + 0.5f);
        }
        return out;
    }

private:
    std::vector<Rgb> px_;
};

void Tree(Canvas& c, float x, float ground, float size) {
    c.Box(int(x - size * 0.08f), int(ground - size * 0.35f), int(x + size * 0.08f), int(ground), {0.30f, 0.20f, 0.14f});
    Rgb leaves{0.10f, 0.32f, 0.20f};
    for (int i = 0; i < 3; ++i) {
        // Tiers rise and narrow with i. For size 90 the lowest spans 18 to 58.5 pixels above
        // ground and the next starts at 40.5, so they overlap without gaps.
        float top = ground - size * (0.55f + 0.25f * i), w = size * (0.45f - 0.1f * i);
        c.Triangle(x - w, top + size * 0.35f, x + w, top + size * 0.35f, x, top - size * 0.1f, leaves);
    }
}

void Cottage(Canvas& c, float x, float ground) {
    c.Box(int(x), int(ground - 60), int(x + 90), int(ground), {0.82f, 0.72f, 0.58f});
    c.Triangle(x - 10, ground - 60, x + 100, ground - 60, x + 45, ground - 105, {0.55f, 0.18f, 0.14f});
    c.Box(int(x + 35), int(ground - 35), int(x + 55), int(ground), {0.35f, 0.22f, 0.15f});
    c.Box(int(x + 63), int(ground - 48), int(x + 80), int(ground - 32), {1.0f, 0.85f, 0.45f});
    c.Box(int(x + 10), int(ground - 48), int(x + 27), int(ground - 32), {1.0f, 0.85f, 0.45f});
}

}  // namespace

DEMO_STEP(background) {
    Canvas c;
    const Rgb zenith{0.16f, 0.20f, 0.45f}, horizon{0.98f, 0.70f, 0.48f};
    const float sunX = 700, sunY = 380;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Rgb sky = Mix(zenith, horizon, Smooth(0, 470, float(y)));
            float glow = std::exp(-std::hypot(x - sunX, y - sunY) / 180.0f);
            c.Set(x, y, Mix(sky, {1.0f, 0.92f, 0.70f}, glow * 0.8f));
        }
    c.Disc(sunX, sunY, 46, {1.0f, 0.95f, 0.78f});

    // Far hills, near hills, then a lake between them reflecting the sky.
    for (int x = 0; x < kW; ++x) {
        float far = HillLine(float(x), 470, 60, 0.006f, 1.0f);
        float nearTop = HillLine(float(x), 590, 45, 0.0045f, 4.0f);
        // int(far) can lie just above the true line, making the ratio slightly negative; the clamp
        // in Mix absorbs that.
        for (int y = int(far); y < kH; ++y) c.Set(x, y, Mix({0.42f, 0.42f, 0.62f}, {0.30f, 0.38f, 0.50f}, (y - far) / 120));
        // The water overwrites the far hills from row 520 down. The near hills stay between rows
        // 545 and 635, so a strip of lake remains visible in each column.
        for (int y = 520; y < kH; ++y) {
            Rgb water = Mix({0.45f, 0.52f, 0.72f}, {0.22f, 0.30f, 0.52f}, (y - 520) / 150.0f);
            float ripple = 0.04f * std::sin(y * 0.9f + x * 0.02f);
            c.Set(x, y, {water.r + ripple, water.g + ripple, water.b + ripple});
        }
        for (int y = int(nearTop); y < kH; ++y)
            c.Set(x, y, Mix({0.28f, 0.50f, 0.26f}, {0.12f, 0.28f, 0.14f}, (y - nearTop) / 200));
    }
    // The last four arguments must match those of nearTop. The extra 12 sinks the trunk below the
    // ridge so that it does not float on a slope.
    for (float x : {60.f, 140.f, 230.f, 880.f, 960.f}) Tree(c, x, HillLine(x, 590, 45, 0.0045f, 4.0f) + 12, 90);
    Cottage(c, 420, HillLine(465, 590, 45, 0.0045f, 4.0f) + 14);

    std::vector<uint8_t> rgb = c.Bytes();
    std::filesystem::path out = root / "Data" / "Textures" / "demo_background.png";
    // stbi_write_png does not create folders, so the path must exist before the write.
    std::filesystem::create_directories(out.parent_path());
    return stbi_write_png(out.c_str(), kW, kH, 3, rgb.data(), kW * 3) != 0;
}
