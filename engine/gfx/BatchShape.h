// What a batch's vertices let the device leave out without changing a pixel: linear sampling of
// quads that put every texel on exactly one pixel, blending of fragments that are all opaque, and
// the clear of a surface that one opaque quad covers whole.
#pragma once
#include "engine/gfx/GfxDevice.h"

// Every quad maps its texture onto the surface one texel to one pixel (a whole-pixel offset and
// flips allowed, no scale or turn) at whole-pixel corners under the view: at every pixel's centre
// linear sampling meets a texel's centre, so it gives what point sampling gives.
// textureWidth/Height: the texture's surface size in texels (the coordinates' 1.0).
bool QuadsPixelExact(const Vertex* vertices, int quads, const GfxAffine& view, int textureWidth, int textureHeight);

// Every vertex colour is opaque (alpha 255).
bool VerticesOpaque(const Vertex* vertices, int count);

// Some quad of the batch, under the view, is an axis-aligned rectangle that holds the whole of
// `area` (its two triangles, split along the diagonal from its first corner, fill it).
bool QuadsCoverRect(const Vertex* vertices, int quads, const GfxAffine& view, const GfxRect& area);
