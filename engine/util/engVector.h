// A 2-D vector of two floats with the plain operations the engine's geometry uses.
#pragma once
#include <cmath>

struct engVector {
    float x = 0, y = 0;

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
};
