// Solid quads on the screen layout: the letter-box bars and the developer's arrow pointer. Corners
// are given in the window's design frame and stay put however the view scrolls or scales.
#pragma once
#include <cstdint>

// The design size of the game's layout.
void GetDesignSize(float* width, float* height);

// A solid quad with the corners (x1, y1), (x2, y1), (x2, y2), (x1, y2), depth 0.5, alpha blended.
void RenderFilledRect(float x1, float y1, float x2, float y2, uint32_t colour);
// An arrow head with its tip at (x1, y1): corners (x1, y1), (x2, mid y), (x2, y2), (mid x, y2).
void RenderArrowPointer(float x1, float y1, float x2, float y2, uint32_t colour);
