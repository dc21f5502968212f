// A colour of four float components (0..1 in use) with the arithmetic particle colours need, and
// its packed 0xAARRGGBB form.
#pragma once
#include <cstdint>

struct engColor {
    float r = 0, g = 0, b = 0, a = 0;

    void Set(float red, float green, float blue, float alpha) { r = red, g = green, b = blue, a = alpha; }
    engColor operator+(const engColor& c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
    engColor& operator+=(const engColor& c) {
        r += c.r, g += c.g, b += c.b, a += c.a;
        return *this;
    }
    engColor operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    engColor& operator*=(float s) {
        r *= s, g *= s, b *= s, a *= s;
        return *this;
    }
    bool operator==(const engColor& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }

    // One component times 255, truncated; values outside 0..1 (or not a number) are held to the
    // byte's range instead of wrapping.
    static uint32_t ToByte(float v) {
        const float scaled = v * 255.0f;
        if (!(scaled > 0)) return 0;
        if (scaled >= 255.0f) return 255;
        return static_cast<uint32_t>(scaled);
    }
    uint32_t GetARGB() const { return ToByte(a) << 24 | ToByte(r) << 16 | ToByte(g) << 8 | ToByte(b); }
};
