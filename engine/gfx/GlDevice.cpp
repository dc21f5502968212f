#include "engine/gfx/GlDevice.h"

#include "engine/gfx/GlThreadCheck.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aTex;
uniform vec4 uTransform[2];   // view: (a, b, c, d), (tx, ty, -, -)
uniform vec4 uProjection;     // pixels to clip space: scale x, scale y, offset x, offset y
out vec4 vColor;
out vec2 vTex;
void main() {
    vec2 p = vec2(uTransform[0].x * aPos.x + uTransform[0].z * aPos.y + uTransform[1].x,
                  uTransform[0].y * aPos.x + uTransform[0].w * aPos.y + uTransform[1].y);
    gl_Position = vec4(p * uProjection.xy + uProjection.zw, aPos.z * 2.0 - 1.0, 1.0);
    vColor = aColor;
    vTex = aTex;
}
)";

// The fragment shader in variants (GlDevice::ProgramFor): colour multiply or colour add, with or
// without the alpha test (alpha below one step of 8 bits is never written: the test at reference
// 1), with a texture or without (an untextured draw's texel is the opaque white the white texture
// would give, without its fetch), and for a multiply whose vertex colours are all opaque white, the
// texel as it is (what multiplying by one gives). The variant is chosen per draw instead of
// branching on a uniform per fragment.
const char* kFragmentShader = R"(
in vec4 vColor;
in vec2 vTex;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
#if TEXTURED
    vec4 t = texture(uTexture, vTex);
#else
    vec4 t = vec4(1.0);
#endif
#if WHITE
    vec3 rgb = t.rgb;
    float a = t.a;
#else
#if COLOR_ADD
    vec3 rgb = min(t.rgb + vColor.rgb, vec3(1.0));
#else
    vec3 rgb = t.rgb * vColor.rgb;
#endif
    float a = t.a * vColor.a;
#endif
#if ALPHA_TEST
    if (a < 0.5 / 255.0) discard;
#endif
    oColor = vec4(rgb, a);
}
)";

GLuint MakeSampler(GLint filter) {
    GLuint s = 0;
    glGenSamplers(1, &s);
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return s;
}


}  // namespace

bool GlDevice::BuildProgram(int variant) {
    const std::string header = std::string("#version 330 core\n") +
                               "#define COLOR_ADD " + ((variant & 1) ? "1" : "0") + "\n" +
                               "#define ALPHA_TEST " + ((variant & 2) ? "1" : "0") + "\n" +
                               "#define TEXTURED " + ((variant & 4) ? "0" : "1") + "\n" +
                               "#define WHITE " + ((variant & 8) ? "1" : "0") + "\n";
    Program& prog = programs_[variant];
    if (prog.id) return true;
    if (prog.failed) return false;
    prog.failed = true;
    const GLuint id = programStore_.Build({{GL_VERTEX_SHADER, {kVertexShader}},
                                           {GL_FRAGMENT_SHADER, {header, kFragmentShader}}});
    if (!id) return false;
    prog.id = id;
    prog.failed = false;
    prog.uTransform = glGetUniformLocation(id, "uTransform");
    prog.uProjection = glGetUniformLocation(id, "uProjection");
    glUseProgram(id);
    currentProgram_ = int(id);
    glUniform1i(glGetUniformLocation(id, "uTexture"), 0);
    return true;
}

bool GlDevice::Init(int width, int height) {
    Shutdown();
    if (!SDL_GL_GetCurrentContext()) return false;
    ForgetState();
    // The plain variant now; the others when a draw first needs them.
    if (!BuildProgram(0)) return false;
    screenWidth_ = surfaceWidth_ = width;
    screenHeight_ = surfaceHeight_ = height;

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kStreamVertices * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    streamUsed_ = 0;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);  // ARGB words are bytes blue, green, red, alpha
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(16));

    // Quad i is the triangles (n, n+1, n+2) and (n+2, n+3, n) with n = 4i; a batch drawn from a
    // later place of the vertex buffer starts its indices there (the base vertex).
    std::vector<uint16_t> indices(6000);
    for (int i = 0; i < 1000; ++i) {
        uint16_t n = uint16_t(i * 4);
        uint16_t* q = &indices[size_t(i) * 6];
        q[0] = n, q[1] = n + 1, q[2] = n + 2, q[3] = n + 2, q[4] = n + 3, q[5] = n;
    }
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * 2, indices.data(), GL_STATIC_DRAW);

    uint32_t white = 0xFFFFFFFF;  // a null texture samples opaque white
    white_ = CreateTexture(1, 1);
    UploadTexture(white_, 1, 1, &white);
    samplerLinear_ = MakeSampler(GL_LINEAR);
    samplerPoint_ = MakeSampler(GL_NEAREST);

    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    blending_ = 1;
    glEnable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    ApplyBlend(2);
    ready_ = true;
    SetRenderTarget(0, width, height);
    return true;
}

void GlDevice::Shutdown() {
    if (!ready_ || !GlCallAllowed()) return;
    for (auto& [tex, fbo] : fbos_) glDeleteFramebuffers(1, &fbo);
    fbos_.clear();
    glDeleteTextures(1, &white_);
    glDeleteSamplers(1, &samplerLinear_);
    glDeleteSamplers(1, &samplerPoint_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
    for (Program& prog : programs_) {
        if (prog.id) glDeleteProgram(prog.id);
        prog = Program{};
    }
    vao_ = vbo_ = ibo_ = white_ = samplerLinear_ = samplerPoint_ = 0;
    ForgetState();
    ready_ = false;
}

void GlDevice::ForgetState() {
    blend_ = -1;
    blending_ = -1;
    currentProgram_ = -1;
    boundTexture_ = -1;
    boundSampler_ = -1;
    depthTest_ = -1;
    rasterDiscard_ = -1;
    scissor_ = {-1, -1, -1, -1};
    for (Program& prog : programs_) prog.uniformsValid = false;
}

void GlDevice::Resize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
    if (!onTexture_) surfaceWidth_ = width, surfaceHeight_ = height;
}

uint32_t GlDevice::CreateTexture(int width, int height) {
    if (!GlCallAllowed()) return 0;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    boundTexture_ = id;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    return id;
}

void GlDevice::UploadTexture(uint32_t id, int width, int height, const uint32_t* argb) {
    if (!GlCallAllowed()) return;
    if (boundTexture_ != int64_t(id)) {
        glBindTexture(GL_TEXTURE_2D, id);
        boundTexture_ = id;
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, argb);
}

void GlDevice::DestroyTexture(uint32_t id) {
    if (!GlCallAllowed()) return;
    if (!id) return;
    if (auto it = fbos_.find(id); it != fbos_.end()) {
        glDeleteFramebuffers(1, &it->second);
        fbos_.erase(it);
    }
    GLuint t = id;
    glDeleteTextures(1, &t);
    if (boundTexture_ == int64_t(id)) boundTexture_ = -1;  // ids are reused
}

bool GlDevice::SetRenderTarget(uint32_t texture, int width, int height) {
    if (!GlCallAllowed()) return false;
    if (!texture) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        onTexture_ = false;
        ApplyRasterDiscard();
        surfaceWidth_ = screenWidth_, surfaceHeight_ = screenHeight_;
        glViewport(0, 0, surfaceWidth_, surfaceHeight_);
        return true;
    }
    GLuint& fbo = fbos_[texture];
    if (!fbo) {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glDeleteFramebuffers(1, &fbo);
            fbos_.erase(texture);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    onTexture_ = true;
    ApplyRasterDiscard();
    surfaceWidth_ = width, surfaceHeight_ = height;
    glViewport(0, 0, width, height);
    return true;
}

void GlDevice::Clear(uint32_t argb, bool depth) {
    if (!GlCallAllowed()) return;
    if (rasterDiscard_ == 1) return;
    glDisable(GL_SCISSOR_TEST);
    glClearColor(float((argb >> 16) & 0xFF) / 255.f, float((argb >> 8) & 0xFF) / 255.f, float(argb & 0xFF) / 255.f,
                 float(argb >> 24) / 255.f);
    GLbitfield bits = GL_COLOR_BUFFER_BIT;
    if (depth) {
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        bits |= GL_DEPTH_BUFFER_BIT;
        blend_ = -1;  // the depth mask is part of the blend state
    }
    glClear(bits);
    glEnable(GL_SCISSOR_TEST);
}

void GlDevice::ApplyBlend(int blend) {
    // Only the destination factor and the depth writes are GL state; colour add picks the program.
    const int bits = blend & (BLEND_ALPHABLEND | BLEND_ZWRITE);
    if (bits == blend_) return;
    glBlendFunc(GL_SRC_ALPHA, (bits & BLEND_ALPHABLEND) ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
    glDepthMask((bits & BLEND_ZWRITE) ? GL_TRUE : GL_FALSE);
    blend_ = bits;
}

// Both blend modes leave the surface as it was under a fragment of alpha below half a step of 8
// bits (the change it would make is below half a step in every channel, alpha included), so the
// alpha test only matters where the fragment would also write depth.
int GlDevice::ProgramFor(const DrawCall& call, const Vertex* vertices, int count) {
    const bool colorAdd = (call.blend & BLEND_COLORADD) != 0;
    const bool alphaTest = call.depthTest && (call.blend & BLEND_ZWRITE) != 0;
    const bool white = !colorAdd && call.texture != 0 &&
                       std::all_of(vertices, vertices + count, [](const Vertex& v) { return v.col == 0xFFFFFFFFu; });
    const int variant = (colorAdd ? 1 : 0) | (alphaTest ? 2 : 0) | (call.texture == 0 ? 4 : 0) | (white ? 8 : 0);
    return BuildProgram(variant) ? variant : -1;
}

// Writes the vertices behind the ones drawn before in the stream buffer; when they do not fit,
// the buffer gets new storage (orphaned: draws still pending keep the old one) and they go to its
// start. Answers the first vertex, or -1 when nothing could be written.
int GlDevice::StreamVertices(const Vertex* vertices, int count) {
    if (count <= 0 || count > kStreamVertices) return -1;
    if (streamUsed_ + count > kStreamVertices) {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(kStreamVertices * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
        streamUsed_ = 0;
    }
    const int first = streamUsed_;
    // Unsynchronised: no draw reads this range of the current storage, so no wait for the GPU.
    void* dst = glMapBufferRange(GL_ARRAY_BUFFER, GLintptr(first) * GLintptr(sizeof(Vertex)),
                                 GLsizeiptr(count) * GLsizeiptr(sizeof(Vertex)),
                                 GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (!dst) return -1;
    std::memcpy(dst, vertices, size_t(count) * sizeof(Vertex));
    if (!glUnmapBuffer(GL_ARRAY_BUFFER)) return -1;  // contents lost: skip this draw
    streamUsed_ = first + count;
    return first;
}

void GlDevice::Draw(const DrawCall& call, const Vertex* vertices) {
    if (!GlCallAllowed()) return;
    if (!ready_ || call.count <= 0) return;
    if (rasterDiscard_ == 1) return;  // a screen not rasterised: the renderer would only discard it
    const int nverts = call.count * (call.prim == PRIM_QUADS ? 4 : call.prim);
    const int variant = ProgramFor(call, vertices, nverts);
    if (variant < 0) return;
    Program& prog = programs_[variant];
    if (currentProgram_ != int(prog.id)) {
        glUseProgram(prog.id);
        currentProgram_ = int(prog.id);
    }
    // The vertex array and its buffers are the only ones this device binds.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    ApplyBlend(call.blend);
    if (blending_ != int(!call.opaque)) {
        call.opaque ? glDisable(GL_BLEND) : glEnable(GL_BLEND);
        blending_ = int(!call.opaque);
    }
    if (depthTest_ != int(call.depthTest)) {
        if (call.depthTest) glEnable(GL_DEPTH_TEST), glDepthFunc(GL_LEQUAL);
        else glDisable(GL_DEPTH_TEST);
        depthTest_ = int(call.depthTest);
    }

    // Pixels to clip space with y down; a texture surface keeps row 0 first in memory, so its
    // picture is not flipped when it is drawn as a texture later.
    float w = float(call.surfaceWidth), h = float(call.surfaceHeight);
    const float proj[4] = {2.f / w, onTexture_ ? 2.f / h : -2.f / h, -1.f, onTexture_ ? -1.f : 1.f};
    const float view[8] = {call.view.a, call.view.b, call.view.c, call.view.d, call.view.tx, call.view.ty, 0, 0};
    if (!prog.uniformsValid || std::memcmp(proj, prog.projection, sizeof proj) != 0) {
        glUniform4fv(prog.uProjection, 1, proj);
        std::memcpy(prog.projection, proj, sizeof proj);
    }
    if (!prog.uniformsValid || std::memcmp(view, prog.view, sizeof view) != 0) {
        glUniform4fv(prog.uTransform, 2, view);
        std::memcpy(prog.view, view, sizeof view);
    }
    prog.uniformsValid = true;
    const int sy = onTexture_ ? call.clip.y : surfaceHeight_ - call.clip.y - call.clip.h;
    const GfxRect scissor{call.clip.x, sy, call.clip.w, call.clip.h};
    if (!(scissor == scissor_)) {
        glScissor(scissor.x, scissor.y, scissor.w, scissor.h);
        scissor_ = scissor;
    }
    const GLuint texture = call.texture ? call.texture : white_;
    if (boundTexture_ != int64_t(texture)) {
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture_ = texture;
    }
    const GLuint sampler = call.filter ? samplerLinear_ : samplerPoint_;
    if (boundSampler_ != int64_t(sampler)) {
        glBindSampler(0, sampler);
        boundSampler_ = sampler;
    }

    const int first = StreamVertices(vertices, nverts);
    if (first < 0) return;
    if (call.prim == PRIM_QUADS)
        glDrawElementsBaseVertex(GL_TRIANGLES, call.count * 6, GL_UNSIGNED_SHORT, nullptr, first);
    else
        glDrawArrays(call.prim == PRIM_LINES ? GL_LINES : GL_TRIANGLES, first, nverts);
}

bool GlDevice::ReadPixels(int x, int y, int width, int height, uint32_t* argb) {
    if (!GlCallAllowed()) return false;
    if (!ready_ || width <= 0 || height <= 0) return false;
    if (x < 0 || y < 0 || x + width > surfaceWidth_ || y + height > surfaceHeight_) return false;
    if (onTexture_) {
        glReadPixels(x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, argb);
        return true;
    }
    // The screen's rows are bottom up in GL: read, then turn them over.
    glReadPixels(x, surfaceHeight_ - y - height, width, height, GL_BGRA, GL_UNSIGNED_BYTE, argb);
    std::vector<uint32_t> row(static_cast<size_t>(width));
    const size_t rowBytes = size_t(width) * sizeof(uint32_t);
    for (int r = 0; r < height / 2; ++r) {
        uint32_t* a = argb + size_t(r) * width;
        uint32_t* b = argb + size_t(height - 1 - r) * width;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    return true;
}

void GlDevice::SetScreenRasterized(bool on) {
    screenRasterized_ = on;
    if (ready_ && GlCallAllowed()) ApplyRasterDiscard();
}

void GlDevice::ApplyRasterDiscard() {
    const int discard = !onTexture_ && !screenRasterized_;
    if (discard == rasterDiscard_) return;
    // Clears are discarded with the primitives.
    discard ? glEnable(GL_RASTERIZER_DISCARD) : glDisable(GL_RASTERIZER_DISCARD);
    rasterDiscard_ = discard;
}

void GlDevice::Present() {
    if (!GlCallAllowed()) return;
    if (window_) SDL_GL_SwapWindow(window_);
}

void GlDevice::Finish() {
    if (GlCallAllowed()) glFinish();
}

uint32_t GlDevice::TakeError() {
    if (!ready_ || !GlCallAllowed()) return 0;
    uint32_t fatal = 0;
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError())
        if (e == GL_OUT_OF_MEMORY) fatal = 0x8876017C;  // the device's out-of-video-memory code
    return fatal;
}
