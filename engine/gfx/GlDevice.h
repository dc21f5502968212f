// The OpenGL 3.3 core drawing device: one streaming vertex buffer that the batches of a frame are
// written into one behind the other (new storage only when it is full), a static quad index
// buffer, one shader in variants (colour multiply or add, with or without the alpha test as a
// discard), framebuffer objects for targets. GL state is set only when a draw needs it changed.
// Every call needs the GL context current on the calling thread.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/ProgramStore.h"

struct SDL_Window;

class GlDevice final : public GfxDevice {
public:
    // window: where Present swaps buffers (null: no swap, e.g. benchmarks reading pixels back).
    explicit GlDevice(SDL_Window* window = nullptr) : window_(window) {}
    ~GlDevice() override { Shutdown(); }
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;
    void SetWindow(SDL_Window* window) { window_ = window; }
    // The folder where linked shader programs are kept between runs (empty: none are kept).
    void SetProgramFolder(std::string folder) { programStore_.SetFolder(std::move(folder)); }
    const ProgramStore& Programs() const { return programStore_; }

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
    void SetScreenRasterized(bool on) override;
    void Finish() override;
    uint32_t TakeError() override;

    // Vertices the stream buffer holds before it takes new storage (16 full batches).
    static constexpr int kStreamVertices = 16 * 4000;

private:
    // Bit 0 colour add, bit 1 alpha test, bit 2 untextured, bit 3 every vertex colour opaque white.
    static constexpr int kProgramVariants = 16;
    struct Program {
        uint32_t id = 0;
        bool failed = false;  // compiling or linking failed: not tried again
        int uTransform = -1, uProjection = -1;
        bool uniformsValid = false;  // the values below are what the program holds
        float projection[4] = {};
        float view[8] = {};
    };

    bool BuildProgram(int variant);
    int ProgramFor(const DrawCall& call, const Vertex* vertices, int count);
    void ApplyBlend(int blend);
    int StreamVertices(const Vertex* vertices, int count);
    // The GL state this device last set is unknown again (a new or a lost context).
    void ForgetState();
    // Rasterising is discarded exactly while the screen is the surface and is not to be drawn.
    void ApplyRasterDiscard();

    SDL_Window* window_ = nullptr;
    bool ready_ = false;
    int screenWidth_ = 0, screenHeight_ = 0;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    bool onTexture_ = false;  // the current surface is a texture (rows top down in memory)
    bool screenRasterized_ = true;
    Program programs_[kProgramVariants];
    ProgramStore programStore_;
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    uint32_t samplerLinear_ = 0, samplerPoint_ = 0;
    int streamUsed_ = 0;  // vertices written into the stream buffer's current storage
    // The GL state last set (-1: unknown).
    int blend_ = -1;  // blend bits of the destination factor and depth writes
    int blending_ = -1;  // GL_BLEND on (off for opaque draws)
    int currentProgram_ = -1;
    int64_t boundTexture_ = -1, boundSampler_ = -1;
    int depthTest_ = -1;
    int rasterDiscard_ = -1;
    GfxRect scissor_{-1, -1, -1, -1};
    std::unordered_map<uint32_t, uint32_t> fbos_;  // texture -> framebuffer
};
