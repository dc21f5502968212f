// What a batch's vertices let the device leave out without changing a pixel: linear sampling of
// quads that put every texel on exactly one pixel, blending of fragments that are all opaque, the
// clear of a surface that one opaque quad covers whole, draws of vertices all of alpha 0, and
// draws that a later opaque rectangle paints over (the pixels a primitive can touch and the pixels a rectangle surely fills).
#pragma once
#include "engine/gfx/GfxDevice.h"

// Every quad maps its texture onto the surface one texel to one pixel (a whole-pixel offset and
// flips allowed, no scale or turn) at whole-pixel corners under the view: at every pixel's centre
// linear sampling meets a texel's centre, so it gives what point sampling gives.
// textureWidth/Height: the texture's surface size in texels (the coordinates' 1.0).
bool QuadsPixelExact(const Vertex* vertices, int quads, const GfxAffine& view, int textureWidth, int textureHeight);

// Every vertex colour is opaque (alpha 255).
bool VerticesOpaque(const Vertex* vertices, int count);

// Every vertex colour has alpha 0: each fragment's alpha is the texel's times 0 in both colour
// modes, so a blended draw of them changes no pixel, and the alpha test keeps them from any depth.
bool VerticesTransparent(const Vertex* vertices, int count);

// Some quad of the batch, under the view, is an axis-aligned rectangle that holds the whole of
// `area` (its two triangles, split along the diagonal from its first corner, fill it).
bool QuadsCoverRect(const Vertex* vertices, int quads, const GfxAffine& view, const GfxRect& area);

// The pixels whose centres an axis-aligned rectangular quad (its two triangles, split along the
// diagonal from its first corner, fill it) holds under the view by more than a rasteriser's
// rounding: those it surely fills. False for any other shape, or when no centre is that far inside.
bool QuadInnerPixels(const Vertex* quad, const GfxAffine& view, GfxRect* pixels);

// Every pixel a triangle (3 vertices) or quad (4) can touch under the view: those whose centres lie
// in its bounding box grown by a rasteriser's rounding (w and h 0 when there is none). False when
// that cannot be known: a coordinate is not a finite number.
bool PrimitiveOuterPixels(const Vertex* vertices, int count, const GfxAffine& view, GfxRect* pixels);
