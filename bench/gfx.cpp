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
// Every frame of (2) and (3) ends with glFinish. Run with SDL_VIDEODRIVER=offscreen for no screen.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/gfx/GlDevice.h"
#include "engine/gfx/OffscreenGl.h"
#include "engine/gfx/Renderer.h"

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
    float x = float((i * 37) % (kScreenW - 8)), y = float((i * 53) % (kScreenH - 8));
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

void BM_OurOpenGl(benchmark::State& state) {
    OffscreenGl& gl = Context();
    if (!gl.Window()) return state.SkipWithError("no OpenGL context");
    gl.MakeCurrent();
    DefaultGfxHost host;
    GlDevice device;  // no window: frames end in glFinish, not a swap
    Renderer renderer(device, host);
    renderer.Init(kScreenW, kScreenH);
    HTEXTURE tex = renderer.Textures().Create(8, 8);
    std::vector<uint32_t> px = SpritePixels();
    std::memcpy(renderer.Textures().Lock(tex, false), px.data(), px.size() * 4);
    renderer.Textures().Unlock(tex);
    std::vector<Quad> quads;
    for (int i = 0; i < kSprites; ++i) quads.push_back(SpriteQuad(tex, i));
    for (auto _ : state) {
        renderer.BeginScene();
        renderer.Clear(0xFF000000);
        for (const Quad& q : quads) renderer.RenderQuad(&q);
        renderer.EndScene();
        device.Finish();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    renderer.Done();
}
BENCHMARK(BM_OurOpenGl)->Unit(benchmark::kMillisecond)->UseRealTime();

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

void BM_FloorOneDraw(benchmark::State& state) {
    OffscreenGl& gl = Context();
    if (!gl.Window()) return state.SkipWithError("no OpenGL context");
    gl.MakeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kScreenW, kScreenH);
    glDisable(GL_SCISSOR_TEST);
    GLuint program = FloorProgram();
    glUseProgram(program);
    float proj[4] = {2.f / kScreenW, -2.f / kScreenH, -1.f, 1.f};
    glUniform4fv(glGetUniformLocation(program, "uProjection"), 1, proj);
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (int i = 0; i < kSprites; ++i) {
        Quad q = SpriteQuad(nullptr, i);
        uint32_t n = uint32_t(vertices.size());
        vertices.insert(vertices.end(), q.v, q.v + 4);
        for (uint32_t k : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(n + k);
    }
    GLuint vao = 0, vbo = 0, ibo = 0, tex = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(16));
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    std::vector<uint32_t> px = SpritePixels();
    glGenTextures(1, &tex);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glBindSampler(0, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 8, 8, 0, GL_BGRA, GL_UNSIGNED_BYTE, px.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (auto _ : state) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_INT, nullptr);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    glDeleteTextures(1, &tex);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
}
BENCHMARK(BM_FloorOneDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SdlRendererOpenGl(benchmark::State& state) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return state.SkipWithError("no video");
    // SDL's OpenGL renderer makes its own (compatibility) context on a window of its own.
    SDL_GL_ResetAttributes();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Window* window = SDL_CreateWindow("sdl", 0, 0, kScreenW, kScreenH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (!r || SDL_GetRendererInfo(r, &info) != 0 || std::strcmp(info.name, "opengl") != 0) {
        if (r) SDL_DestroyRenderer(r);
        if (window) SDL_DestroyWindow(window);
        return state.SkipWithError("SDL's OpenGL renderer is not available");
    }
    SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
    std::vector<uint32_t> px = SpritePixels();
    SDL_UpdateTexture(tex, nullptr, px.data(), 32);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    std::vector<SDL_FRect> rects;
    for (int i = 0; i < kSprites; ++i) {
        Quad q = SpriteQuad(nullptr, i);
        rects.push_back({q.v[0].x, q.v[0].y, 8, 8});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const SDL_FRect& d : rects) SDL_RenderCopyF(r, tex, nullptr, &d);
        SDL_RenderFlush(r);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
}
BENCHMARK(BM_SdlRendererOpenGl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
