// The OpenGL 3.3 core drawing device: one streaming vertex buffer, a static quad index buffer, one
// shader (colour multiply or add, alpha test as a discard), framebuffer objects for targets.
// Every call needs the GL context current on the calling thread.
#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/gfx/GfxDevice.h"

struct SDL_Window;

class GlDevice final : public GfxDevice {
public:
    // window: where Present swaps buffers (null: no swap, e.g. benchmarks reading pixels back).
    explicit GlDevice(SDL_Window* window = nullptr) : window_(window) {}
    ~GlDevice() override { Shutdown(); }
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;
    void SetWindow(SDL_Window* window) { window_ = window; }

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
    void Present() override;
    void Finish() override;
    uint32_t TakeError() override;

private:
    bool BuildProgram();
    void ApplyBlend(int blend);

    SDL_Window* window_ = nullptr;
    bool ready_ = false;
    int screenWidth_ = 0, screenHeight_ = 0;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    bool onTexture_ = false;  // the current surface is a texture (rows top down in memory)
    uint32_t program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    uint32_t samplerLinear_ = 0, samplerPoint_ = 0;
    int uTransform_ = -1, uProjection_ = -1, uColorAdd_ = -1;
    int blend_ = -1;  // last blend bits set on the GL state
    std::unordered_map<uint32_t, uint32_t> fbos_;  // texture -> framebuffer
};
