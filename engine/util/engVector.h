// A 2-D vector of two floats with the plain operations the engine's geometry uses.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>

struct engVector {
    float x = 0, y = 0;

    // 1/sqrt(x), approximately: the bit-pattern estimate and one refinement step whose constant
    // is 0.4999 (not 0.5), as the program's geometry has always computed it.
    static float InvSqrt(float v) {
        int32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        bits = 0x5f3759df - (bits >> 1);
        float i;
        std::memcpy(&i, &bits, sizeof i);
        return i * (1.5f - 0.4999f * v * i * i);
    }
    // Strictly inside the box on all four sides.
    static bool IsPointInside(const engVector& point, const engVector& min, const engVector& max) {
        return min.x < point.x && point.x < max.x && min.y < point.y && point.y < max.y;
    }

    void Clear() { x = y = 0; }
    engVector operator+(const engVector& v) const { return {x + v.x, y + v.y}; }
    engVector operator-(const engVector& v) const { return {x - v.x, y - v.y}; }
    engVector& operator+=(const engVector& v) { x += v.x; y += v.y; return *this; }
    engVector operator*(float s) const { return {x * s, y * s}; }
    engVector& operator*=(float s) { x *= s; y *= s; return *this; }
    bool operator==(const engVector& v) const { return x == v.x && y == v.y; }
    bool operator!=(const engVector& v) const { return !(*this == v); }
    float Dot(const engVector& v) const { return x * v.x + y * v.y; }
    float Length() const { return std::sqrt(x * x + y * y); }

    // Scales the vector to unit length in place (through InvSqrt); a zero vector stays (0, 0).
    engVector& Normalize() {
        const float lengthSq = x * x + y * y;
        if (lengthSq == 0) return *this;
        const float inv = InvSqrt(lengthSq);
        x *= inv;
        y *= inv;
        return *this;
    }
    // Radians: without another vector the direction atan2(y, x); with one, the angle between the
    // two (the arc cosine of their normalised dot product).
    float Angle(const engVector* other = nullptr) const {
        if (!other) return std::atan2(y, x);
        engVector a = *this, b = *other;
        a.Normalize();
        b.Normalize();
        const float dot = a.Dot(b);
        return std::acos(dot > 1.0f ? 1.0f : dot < -1.0f ? -1.0f : dot);
    }
    // Turns the vector by a radians in place.
    engVector& Rotate(float a) {
        const float c = std::cos(a), s = std::sin(a);
        const float nx = x * c - y * s;
        y = x * s + y * c;
        x = nx;
        return *this;
    }
};

