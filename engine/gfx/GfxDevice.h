// The drawing device behind the engine's batch: OpenGL for the screen, or a recorder that needs no
// GPU. The batch, its flush rules and the texture life cycle live above it (Renderer), so both
// devices see exactly the same draws.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/system/EngineTypes.h"

// A 2-D affine view transform: a point (x, y) maps to (a·x + c·y + tx, b·x + d·y + ty).
struct GfxAffine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    bool operator==(const GfxAffine&) const = default;
};

// A pixel rectangle of the current surface (origin top left).
struct GfxRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const GfxRect&) const = default;
};

// Everything one flush of the batch needs besides the vertices.
struct DrawCall {
    int prim = PRIM_QUADS;      // PRIM_LINES, PRIM_TRIPLES or PRIM_QUADS
    int count = 0;              // primitives
    uint32_t texture = 0;       // device texture id, 0 = none (opaque white)
    HTEXTURE handle = nullptr;  // the engine's record, for the recorder
    int blend = BLEND_DEFAULT;
    bool filter = true;         // linear (else point) sampling
    bool opaque = false;        // every fragment is opaque over an alpha blend: written without blending
    bool depthTest = false;
    GfxRect clip;               // scissor rectangle on the surface
    GfxAffine view;
    int surfaceWidth = 0, surfaceHeight = 0;  // the projection's size
};

class GfxDevice {
public:
    virtual ~GfxDevice() = default;

    // The screen's (back buffer's) size; false when the device cannot work.
    virtual bool Init(int width, int height) = 0;
    virtual void Shutdown() = 0;
    virtual void Resize(int width, int height) = 0;

    // Device textures hold 32-bit ARGB pixels (0xAARRGGBB per pixel, rows top down).
    virtual uint32_t CreateTexture(int width, int height) = 0;
    virtual void UploadTexture(uint32_t id, int width, int height, const uint32_t* argb) = 0;
    virtual void DestroyTexture(uint32_t id) = 0;

    // Texture id 0 = the screen. A texture as target keeps its contents between uses.
    virtual bool SetRenderTarget(uint32_t texture, int width, int height) = 0;
    virtual void Clear(uint32_t argb, bool depth) = 0;
    // Draws count primitives; quads are expanded by the device (indices n, n+1, n+2, n+2, n+3, n).
    virtual void Draw(const DrawCall& call, const Vertex* vertices) = 0;
    // Reads a rectangle of the current surface into ARGB pixels, rows top down.
    virtual bool ReadPixels(int x, int y, int width, int height, uint32_t* argb) = 0;
    virtual void Present() = 0;
    // Off: what is drawn or cleared on the screen leaves no pixels, and a device may drop it
    // unprocessed (a run that keeps no picture of the frame); targets always draw. On by default.
    virtual void SetScreenRasterized(bool on) {}
    // Blocks until every command so far has finished (benchmarks, read-backs).
    virtual void Finish() {}
    // Sends on every draw the device holds back; a device that holds none has nothing to do.
    virtual void Submit() {}
    // A fatal device error since the last call (out of memory), else 0.
    virtual uint32_t TakeError() { return 0; }
};
