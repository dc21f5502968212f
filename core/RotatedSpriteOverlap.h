// Pixel overlap of two sprites placed at points with their own rotations and offsets, as the
// world-object registry and many mini-games test whether two pictures touch.
#pragma once
#include <cstdint>

#include "engine/util/engVector.h"

class Sprite;

// Whether the two sprites, each placed with its top left at its point less its hot spot and its
// offset and turned about its point by its angle (radians), touch: first their turned rectangles
// (with boxOnly that answers), then the set pixels of the smaller sprite (by its region's diagonal)
// against the other's. A pixel outside a texture counts as clear. False for a missing sprite or
// texture, or a value that is not a finite number of sensible size. The alpha changes nothing.
bool TestRotatedSpritesOverlap(Sprite* a, const engVector& positionA, Sprite* b, const engVector& positionB,
                               uint8_t alpha, bool boxOnly, float angleA, float angleB, const engVector& offsetA,
                               const engVector& offsetB);

// The developer outlines of the test (A red, B green): drawn on each call while this is on. The
// program keeps it on exactly while cheat mode and the developer information switch are on.
bool& RotatedOverlapOutlines();
