// A drawing device without a GPU: textures and the screen are pixel arrays in memory (only Clear
// and uploads change them; nothing is rasterised) and every draw is recorded as the batch sent it.
// Tests check draw order and batching with it; headless tools run on it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <map>
#include <vector>

#include "engine/gfx/GfxDevice.h"

struct RecordedDraw {
    DrawCall call;
    std::vector<Vertex> vertices;  // as the batch sent them (quads: 4 per quad)
    uint32_t target = 0;           // the surface drawn on (0 = screen)
};

// A surface stays one colour, with no pixels of its own, until an upload or a writer asks for its
// pixels: a new or cleared surface costs nothing whatever its size.
struct RecordedSurface {
    int width = 0, height = 0;
    uint32_t fill = 0;             // every pixel while `pixels` is empty
    std::vector<uint32_t> pixels;  // ARGB, rows top down; empty while the surface is one colour
    // The pixels, made out of the one colour first when the surface has none of its own.
    std::vector<uint32_t>& Pixels();
};

class RecordingDevice final : public GfxDevice {
public:
    bool Init(int width, int height) override;
    void Shutdown() override;
    void Resize(int width, int height) override;
    uint32_t CreateTexture(int width, int height) override;
    void UploadTexture(uint32_t id, int width, int height, const uint32_t* argb) override;
    void DestroyTexture(uint32_t id) override;
    bool SetRenderTarget(uint32_t texture, int width, int height) override;
    void Clear(uint32_t argb, bool depth) override;
    void Draw(const DrawCall& call, const Vertex* vertices) override;
    bool ReadPixels(int x, int y, int width, int height, uint32_t* argb) override;
    void Present() override { ++presents; }
    uint32_t TakeError() override { return std::exchange(pendingError, 0); }

    // Surface 0 is the screen; the others are live device textures.
    RecordedSurface* Surface(uint32_t id);
    size_t LiveTextures() const { return surfaces_.size() - 1; }

    std::vector<RecordedDraw> draws;
    std::vector<size_t> clears;  // per clear, the draws recorded before it
    int presents = 0;
    int uploads = 0;
    uint32_t pendingError = 0;  // handed out by the next TakeError (tests of fatal errors)

private:
    std::map<uint32_t, RecordedSurface> surfaces_;
    uint32_t nextId_ = 1;
    uint32_t current_ = 0;
};
