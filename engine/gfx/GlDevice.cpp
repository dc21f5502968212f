#include "engine/gfx/GlDevice.h"

#include "engine/gfx/GlThreadCheck.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cassert>
#include <cstdio>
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

// Alpha below one step of 8 bits is never written (the alpha test at reference 1).
const char* kFragmentShader = R"(#version 330 core
in vec4 vColor;
in vec2 vTex;
uniform sampler2D uTexture;
uniform int uColorAdd;
out vec4 oColor;
void main() {
    vec4 t = texture(uTexture, vTex);
    vec3 rgb = uColorAdd != 0 ? min(t.rgb + vColor.rgb, vec3(1.0)) : t.rgb * vColor.rgb;
    float a = t.a * vColor.a;
    if (a < 0.5 / 255.0) discard;
    oColor = vec4(rgb, a);
}
)";

GLuint Compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "shader: %s\n", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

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

bool GlDevice::BuildProgram() {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) return false;
    glUseProgram(program_);
    uTransform_ = glGetUniformLocation(program_, "uTransform");
    uProjection_ = glGetUniformLocation(program_, "uProjection");
    uColorAdd_ = glGetUniformLocation(program_, "uColorAdd");
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);
    return true;
}

bool GlDevice::Init(int width, int height) {
    Shutdown();
    if (!SDL_GL_GetCurrentContext()) return false;
    if (!BuildProgram()) return false;
    screenWidth_ = surfaceWidth_ = width;
    screenHeight_ = surfaceHeight_ = height;

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, 4000 * sizeof(Vertex), nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);  // ARGB words are bytes blue, green, red, alpha
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(16));

    // Quad i is the triangles (n, n+1, n+2) and (n+2, n+3, n) with n = 4i.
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
    glEnable(GL_SCISSOR_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    blend_ = -1;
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
    glDeleteProgram(program_);
    program_ = vao_ = vbo_ = ibo_ = white_ = samplerLinear_ = samplerPoint_ = 0;
    ready_ = false;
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
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    return id;
}

void GlDevice::UploadTexture(uint32_t id, int width, int height, const uint32_t* argb) {
    if (!GlCallAllowed()) return;
    glBindTexture(GL_TEXTURE_2D, id);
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
}

bool GlDevice::SetRenderTarget(uint32_t texture, int width, int height) {
    if (!GlCallAllowed()) return false;
    if (!texture) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        onTexture_ = false;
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
    surfaceWidth_ = width, surfaceHeight_ = height;
    glViewport(0, 0, width, height);
    return true;
}

void GlDevice::Clear(uint32_t argb, bool depth) {
    if (!GlCallAllowed()) return;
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
    if (blend == blend_) return;
    glBlendFunc(GL_SRC_ALPHA, (blend & BLEND_ALPHABLEND) ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
    glDepthMask((blend & BLEND_ZWRITE) ? GL_TRUE : GL_FALSE);
    glUniform1i(uColorAdd_, (blend & BLEND_COLORADD) ? 1 : 0);
    blend_ = blend;
}

void GlDevice::Draw(const DrawCall& call, const Vertex* vertices) {
    if (!GlCallAllowed()) return;
    if (!ready_ || call.count <= 0) return;
    glUseProgram(program_);
    glBindVertexArray(vao_);
    ApplyBlend(call.blend);
    if (call.depthTest) glEnable(GL_DEPTH_TEST), glDepthFunc(GL_LEQUAL);
    else glDisable(GL_DEPTH_TEST);

    // Pixels to clip space with y down; a texture surface keeps row 0 first in memory, so its
    // picture is not flipped when it is drawn as a texture later.
    float w = float(call.surfaceWidth), h = float(call.surfaceHeight);
    float proj[4] = {2.f / w, onTexture_ ? 2.f / h : -2.f / h, -1.f, onTexture_ ? -1.f : 1.f};
    glUniform4fv(uProjection_, 1, proj);
    float view[8] = {call.view.a, call.view.b, call.view.c, call.view.d, call.view.tx, call.view.ty, 0, 0};
    glUniform4fv(uTransform_, 2, view);
    int sy = onTexture_ ? call.clip.y : surfaceHeight_ - call.clip.y - call.clip.h;
    glScissor(call.clip.x, sy, call.clip.w, call.clip.h);

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, call.texture ? call.texture : white_);
    glBindSampler(0, call.filter ? samplerLinear_ : samplerPoint_);

    int nverts = call.count * (call.prim == PRIM_QUADS ? 4 : call.prim);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, 4000 * sizeof(Vertex), nullptr, GL_STREAM_DRAW);  // orphan
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(nverts) * sizeof(Vertex), vertices);
    if (call.prim == PRIM_QUADS)
        glDrawElements(GL_TRIANGLES, call.count * 6, GL_UNSIGNED_SHORT, nullptr);
    else
        glDrawArrays(call.prim == PRIM_LINES ? GL_LINES : GL_TRIANGLES, 0, nverts);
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
    for (int r = 0; r < height / 2; ++r) {
        uint32_t* a = argb + size_t(r) * width;
        uint32_t* b = argb + size_t(height - 1 - r) * width;
        for (int i = 0; i < width; ++i) std::swap(a[i], b[i]);
    }
    return true;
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
