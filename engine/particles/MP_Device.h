// What the particle layer asks of whoever draws: a device that makes texture atlases, and atlases
// that take frame images and draw one particle quad at a time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/system/EngineTypes.h"

// One frame to be placed into an atlas at (x, y), scaled to w x h. The source is the image file in
// the particle textures folder, or `data` when it is given; it holds `frames` equal frames side by
// side and this change wants frame number `frame`.
struct MP_FrameLoad {
    int x = 0, y = 0, w = 0, h = 0;
    std::string file;
    const void* data = nullptr;
    size_t size = 0;
    int frame = 0, frames = 1;
};

struct MP_Corner {
    float x = 0, y = 0, u = 0, v = 0;
};

// A particle as it is drawn: four corners (top left, top right, bottom right, bottom left) and one
// ARGB colour; untextured particles ignore the texture coordinates.
struct MP_Quad {
    MP_Corner c[4];
    uint32_t colour = 0xFFFFFFFF;
    bool textured = true;
};

// A render context: x' = a x + c y + tx, y' = b x + d y + ty, alpha multiplied by alpha / 255.
struct MP_Context {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    uint8_t alpha = 255;
};

class MP_Atlas {
public:
    MP_Atlas(int width, int height, std::string file) : width_(width), height_(height), file_(std::move(file)) {}
    virtual ~MP_Atlas() = default;
    MP_Atlas(const MP_Atlas&) = delete;
    MP_Atlas& operator=(const MP_Atlas&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& File() const { return file_; }

    virtual void Destroy() = 0;
    virtual void LoadFrame(const MP_FrameLoad& change) = 0;
    // Frames of one source image (the same file or data and frame count), which an atlas that reads
    // the image itself reads once for all of them.
    virtual void LoadFrames(const MP_FrameLoad* changes, int count) {
        for (int i = 0; i < count; ++i) LoadFrame(changes[i]);
    }
    // Called per particle type before its particles.
    virtual void SetIntense(bool intense) = 0;
    // `cap` (may be null) lowers the alpha of the particle when it is higher.
    virtual void DrawParticle(const MP_Quad& quad, const uint8_t* cap) = 0;
    virtual void DrawParticleContext(const MP_Quad& quad, const MP_Context& context) = 0;
    // A run of particles of one type; the same as drawing them one by one.
    virtual void DrawParticles(const MP_Quad* quads, int count, const uint8_t* cap) {
        for (int i = 0; i < count; ++i) DrawParticle(quads[i], cap);
    }
    // Room in the drawing's own vertex memory for up to `count` particles of one look (textured or
    // not), four vertices each, drawn like DrawParticles once EndQuadRun says how many were written.
    // Null when the atlas takes quads only.
    virtual Vertex* BeginQuadRun(bool textured, int count, int* room) { return nullptr; }
    virtual void EndQuadRun(int written) {}

private:
    int width_, height_;
    std::string file_;
};

class MP_Device {
public:
    MP_Device(int width, int height) : width_(width), height_(height) {}
    virtual ~MP_Device() = default;
    MP_Device(const MP_Device&) = delete;
    MP_Device& operator=(const MP_Device&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // An atlas of that size; an empty file name makes an empty one.
    virtual std::unique_ptr<MP_Atlas> NewAtlas(int width, int height, const std::string& file) = 0;

private:
    int width_, height_;
};
