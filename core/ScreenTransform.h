// The global scroll-and-scale view between screen pixels and design coordinates (the scrolling
// location and the mini-games write the offsets).
#pragma once
#include <cstdint>

#include "engine/util/engVector.h"

struct CScreenTransform {
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    float scale = 1.0f;
    float offsetX = 0;  // subtracted on the way to the screen
    float offsetY = 0;  // added on the way to the screen

    void Init(int width, int height) {
        screenWidth = width;
        screenHeight = height;
    }
    engVector ScreenToDesign(const engVector& p) const {
        float inv = 1.0f / scale;
        return {(p.x + offsetX) * inv, (p.y - offsetY) * inv};
    }
    engVector DesignToScreen(const engVector& p) const { return {p.x * scale - offsetX, p.y * scale + offsetY}; }
};

CScreenTransform& GetScreenTransform();
