// Pixel overlap of two sprites placed at points with their own rotations and anchors, as the
// world-object registry tests whether two objects touch.
#pragma once
#include "engine/util/engVector.h"

class Sprite;

// Whether the two sprites' textures, each turned by its rotation (radians) around its anchor
// (texture pixels) and with the anchor placed at its position, share a point where both pixels'
// alpha (0-255) reaches the threshold. False for a missing sprite or texture, an unreadable
// texture, or a position, rotation or anchor that is not a finite number of sensible size.
bool TestRotatedSpritesOverlap(Sprite* a, const engVector& positionA, Sprite* b, const engVector& positionB,
                               float alphaThreshold, float rotationA, float rotationB, const engVector& anchorA,
                               const engVector& anchorB);
