// Drawing costs, each a pair doing the same work on the same data.
// (1) BM_BatchQuads puts 1000 sprite quads into the batch (admission test, 96 vertex bytes copied
//     per quad, one flush to a device that draws nothing); BM_MemcpyQuads copies the same 96 bytes
//     of each of the same quads into a buffer, nothing else.
// (2) BM_OurOpenGl draws 10,000 textured 8x8 sprites a frame through the renderer and our OpenGL
//     device (clear, the batch with its flushes every 1000 quads, the vertex uploads, the draws);
//     BM_FloorOneDraw draws the same quads, already uploaded once, with one indexed draw, the same
//     texture, blend and fragment work (texture x vertex colour, no alpha test: the variant our
//     device picks for these sprites). Both on the same GL 3.3 core context of a hidden window.
// (3) BM_SdlRendererOpenGl draws the same 10,000 rectangles with the same texture and blend
//     through SDL's own renderer on its OpenGL driver (SDL_RenderCopyF, batching on, one flush a
//     frame), on a hidden window of the same size of the same video driver with the context SDL
//     makes for it (its driver needs a compatibility context); compare it with BM_OurOpenGl.
// Every side samples the texture linearly with its edges clamped and blends by source alpha. The
// sprites stand half a pixel off the pixel grid, where linear sampling mixes neighbouring texels,
// so the picture shows the sampling: the first time each of BM_FloorOneDraw and
// BM_SdlRendererOpenGl runs, it draws one frame, reads it back and compares it with ours, and
// refuses to run when a colour channel of a pixel differs by more than one level (the screen's
// alpha is not compared: the sides blend it differently and it is not shown).
// Every frame of (2) and (3) ends with glFinish. Their CPU time is the whole process's, so that it
// holds the software rasteriser's threads (the same pixels on every side); the counter
// thread_cpu_ms is the drawing thread's alone (the renderer's and the driver's work on the
// calling side). On a loaded machine both are steadier than the wall time.
// Run with SDL_VIDEODRIVER=offscreen for no screen.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <time.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/gfx/GlDevice.h"
#include "engine/gfx/Renderer.h"
#include "tests/support/OffscreenGl.h"

namespace {

constexpr int kScreenW = 1024, kScreenH = 768;
constexpr int kSprites = 10000;
constexpr int kBatchSprites = 1000;

// A device that draws nothing: what is left is the batch's own CPU work.
class NullDevice final : public GfxDevice {
public:
    bool Init(int, int) override { return true; }
    void Shutdown() override {}
    void Resize(int, int) override {}
    uint32_t CreateTexture(int, int) override { return ++next_; }
    void UploadTexture(uint32_t, int, int, const uint32_t*) override {}
    void DestroyTexture(uint32_t) override {}
    bool SetRenderTarget(uint32_t, int, int) override { return true; }
    void Clear(uint32_t, bool) override {}
    void Draw(const DrawCall& call, const Vertex* v) override { benchmark::DoNotOptimize(v); }
    bool ReadPixels(int, int, int, int, uint32_t*) override { return false; }
    void Present() override {}

private:
    uint32_t next_ = 0;
};

Quad SpriteQuad(HTEXTURE tex, int i) {
    float x = float((i * 37) % (kScreenW - 9)) + 0.5f, y = float((i * 53) % (kScreenH - 9)) + 0.5f;
    Quad q;
    q.tex = tex;
    float xs[4] = {x, x + 8, x + 8, x}, ys[4] = {y, y, y + 8, y + 8}, us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    for (int k = 0; k < 4; ++k) q.v[k] = {xs[k], ys[k], 0.5f, 0xFFFFFFFF, us[k], vs[k]};
    return q;
}

std::vector<uint32_t> SpritePixels() {
    std::vector<uint32_t> px(64);
    for (int i = 0; i < 64; ++i) px[i] = (i % 9 == 0) ? 0x80FFFFFF : 0xFF000000u | uint32_t(i * 4) << 16 | 0x8040;
    return px;
}

void BM_BatchQuads(benchmark::State& state) {
    DefaultGfxHost host;
    NullDevice device;
    Renderer renderer(device, host);
    renderer.Init(kScreenW, kScreenH);
    HTEXTURE tex = renderer.Textures().Create(8, 8);
    std::vector<Quad> quads;
    for (int i = 0; i < kBatchSprites; ++i) quads.push_back(SpriteQuad(tex, i));
    renderer.BeginScene();
    for (auto _ : state) {
        for (const Quad& q : quads) renderer.RenderQuad(&q);
        renderer.FlushBatch();
    }
    renderer.EndScene();
    state.SetItemsProcessed(state.iterations() * kBatchSprites);
}
BENCHMARK(BM_BatchQuads);

void BM_MemcpyQuads(benchmark::State& state) {
    std::vector<Quad> quads;
    for (int i = 0; i < kBatchSprites; ++i) quads.push_back(SpriteQuad(nullptr, i));
    std::vector<Vertex> buffer(size_t(kBatchSprites) * 4);
    for (auto _ : state) {
        Vertex* out = buffer.data();
        for (const Quad& q : quads) {
            std::memcpy(out, q.v, sizeof q.v);
            out += 4;
        }
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBatchSprites);
}
BENCHMARK(BM_MemcpyQuads);

// One GL 3.3 context shared by our device and the floor.
OffscreenGl& Context() {
    static OffscreenGl gl;
    static bool opened = gl.Open(kScreenW, kScreenH);
    (void)opened;
    return gl;
}

using Picture = std::vector<uint32_t>;  // ARGB, rows top down

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Runs `frame` for every iteration and reports the drawing thread's CPU time per frame.
template <class Frame>
void TimeFrames(benchmark::State& state, Frame frame) {
    const double start = ThreadCpuSeconds();
    for (auto _ : state) frame();
    const double milliseconds = (ThreadCpuSeconds() - start) * 1e3;
    state.counters["thread_cpu_ms"] = benchmark::Counter(milliseconds, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * kSprites);
}

// The screen of the current context's default framebuffer, rows turned top down.
Picture ReadScreen() {
    Picture up(size_t(kScreenW) * kScreenH), down(up.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, kScreenW, kScreenH, GL_BGRA, GL_UNSIGNED_BYTE, up.data());
    for (int r = 0; r < kScreenH; ++r)
        std::memcpy(&down[size_t(r) * kScreenW], &up[size_t(kScreenH - 1 - r) * kScreenW], size_t(kScreenW) * 4);
    return down;
}

// True when both pictures show sprites and no colour channel of a pixel differs by more than one
// level between them.
bool SamePicture(const Picture& a, const Picture& b) {
    if (a.size() != b.size()) return false;
    size_t lit = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)) > 1) return false;
        lit += (a[i] & 0xFFFFFF) != 0;
    }
    return lit > a.size() / 10;
}

// Our renderer and OpenGL device on the shared context.
class OurSide {
public:
    OurSide() : renderer_(device_, host_) {
        renderer_.Init(kScreenW, kScreenH);
        HTEXTURE tex = renderer_.Textures().Create(8, 8);
        std::vector<uint32_t> px = SpritePixels();
        std::memcpy(renderer_.Textures().Lock(tex, false), px.data(), px.size() * 4);
        renderer_.Textures().Unlock(tex);
        for (int i = 0; i < kSprites; ++i) quads_.push_back(SpriteQuad(tex, i));
    }
    ~OurSide() { renderer_.Done(); }
    void Frame() {
        renderer_.BeginScene();
        renderer_.Clear(0xFF000000);
        for (const Quad& q : quads_) renderer_.RenderQuad(&q);
        renderer_.EndScene();
        device_.Finish();
    }
    Picture Read() {
        Picture p(size_t(kScreenW) * kScreenH);
        if (!device_.ReadPixels(0, 0, kScreenW, kScreenH, p.data())) p.clear();
        return p;
    }

private:
    DefaultGfxHost host_;
    GlDevice device_;  // no window: frames end in glFinish, not a swap
    Renderer renderer_;
    std::vector<Quad> quads_;
};

// Our side's picture of one frame, drawn the first time it is asked for.
const Picture& OurPicture() {
    static const Picture picture = [] {
        Context().MakeCurrent();
        OurSide side;
        side.Frame();
        return side.Read();
    }();
    return picture;
}

void BM_OurOpenGl(benchmark::State& state) {
    OffscreenGl& gl = Context();
    if (!gl.Window()) return state.SkipWithError("no OpenGL context");
    gl.MakeCurrent();
    OurSide side;
    TimeFrames(state, [&] { side.Frame(); });
}
BENCHMARK(BM_OurOpenGl)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

const char* kFloorVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aTex;
uniform vec4 uProjection;
out vec4 vColor;
out vec2 vTex;
void main() {
    gl_Position = vec4(aPos.xy * uProjection.xy + uProjection.zw, aPos.z * 2.0 - 1.0, 1.0);
    vColor = aColor;
    vTex = aTex;
}
)";
const char* kFloorFs = R"(#version 330 core
in vec4 vColor;
in vec2 vTex;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    oColor = texture(uTexture, vTex) * vColor;
}
)";

GLuint FloorProgram() {
    auto compile = [](GLenum kind, const char* src) {
        GLuint s = glCreateShader(kind);
        glShaderSource(s, 1, &src, nullptr);
        glCompileShader(s);
        return s;
    };
    GLuint p = glCreateProgram();
    GLuint vs = compile(GL_VERTEX_SHADER, kFloorVs), fs = compile(GL_FRAGMENT_SHADER, kFloorFs);
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    return p;
}

// The floor on the shared context: the quads uploaded once, one indexed draw a frame.
class FloorSide {
public:
    FloorSide() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kScreenW, kScreenH);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_RASTERIZER_DISCARD);
        program_ = FloorProgram();
        glUseProgram(program_);
        float proj[4] = {2.f / kScreenW, -2.f / kScreenH, -1.f, 1.f};
        glUniform4fv(glGetUniformLocation(program_, "uProjection"), 1, proj);
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
        for (int i = 0; i < kSprites; ++i) {
            Quad q = SpriteQuad(nullptr, i);
            uint32_t n = uint32_t(vertices.size());
            vertices.insert(vertices.end(), q.v, q.v + 4);
            for (uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(n + k);
        }
        indexCount_ = GLsizei(indices.size());
        glGenVertexArrays(1, &vao_);
        glBindVertexArray(vao_);
        glGenBuffers(1, &vbo_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(16));
        glGenBuffers(1, &ibo_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
        std::vector<uint32_t> px = SpritePixels();
        glGenTextures(1, &tex_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex_);
        glBindSampler(0, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 8, 8, 0, GL_BGRA, GL_UNSIGNED_BYTE, px.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    ~FloorSide() {
        glDeleteTextures(1, &tex_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteProgram(program_);
    }
    void Frame() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
        glFinish();
    }

private:
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, tex_ = 0;
    GLsizei indexCount_ = 0;
};

bool FloorDrawsOurPicture() {
    const Picture& ours = OurPicture();
    Context().MakeCurrent();
    FloorSide side;
    side.Frame();
    return SamePicture(ours, ReadScreen());
}

void BM_FloorOneDraw(benchmark::State& state) {
    OffscreenGl& gl = Context();
    if (!gl.Window()) return state.SkipWithError("no OpenGL context");
    static const bool same = FloorDrawsOurPicture();
    if (!same) return state.SkipWithError("the floor draws another picture than ours");
    gl.MakeCurrent();
    FloorSide side;
    TimeFrames(state, [&] { side.Frame(); });
}
BENCHMARK(BM_FloorOneDraw)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// SDL's own renderer on its OpenGL driver, on a hidden window of its own with the context it
// makes (its driver needs a compatibility context).
class SdlSide {
public:
    SdlSide() {
        if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = "no video";
            return;
        }
        SDL_GL_ResetAttributes();
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        window_ = SDL_CreateWindow("sdl", 0, 0, kScreenW, kScreenH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        SDL_RendererInfo info{};
        if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || std::strcmp(info.name, "opengl") != 0) {
            error_ = "SDL's OpenGL renderer is not available";
            return;
        }
        tex_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
        std::vector<uint32_t> px = SpritePixels();
        SDL_UpdateTexture(tex_, nullptr, px.data(), 32);
        SDL_SetTextureBlendMode(tex_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(tex_, SDL_ScaleModeLinear);
        for (int i = 0; i < kSprites; ++i) {
            Quad q = SpriteQuad(nullptr, i);
            rects_.push_back({q.v[0].x, q.v[0].y, 8, 8});
        }
    }
    ~SdlSide() {
        if (tex_) SDL_DestroyTexture(tex_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }
    const char* Error() const { return error_; }
    void Frame() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const SDL_FRect& d : rects_) SDL_RenderCopyF(renderer_, tex_, nullptr, &d);
        SDL_RenderFlush(renderer_);
        glFinish();
    }
    Picture Read() {
        Picture p(size_t(kScreenW) * kScreenH);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, p.data(), kScreenW * 4) != 0) p.clear();
        return p;
    }

private:
    const char* error_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* tex_ = nullptr;
    std::vector<SDL_FRect> rects_;
};

bool SdlDrawsOurPicture() {
    const Picture& ours = OurPicture();
    SdlSide side;
    if (side.Error()) return false;
    side.Frame();
    return SamePicture(ours, side.Read());
}

void BM_SdlRendererOpenGl(benchmark::State& state) {
    if (!Context().Window()) return state.SkipWithError("no OpenGL context for our picture");
    static const bool same = SdlDrawsOurPicture();
    SdlSide side;
    if (side.Error()) return state.SkipWithError(side.Error());
    if (!same) return state.SkipWithError("SDL's renderer draws another picture than ours");
    TimeFrames(state, [&] { side.Frame(); });
}
BENCHMARK(BM_SdlRendererOpenGl)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace
