// Records and handle types shared by the engine interface and everything that draws, plays or reads input.
#pragma once
#include <cstdint>

// Drawing records. Colours are 32-bit ARGB (alpha in the top byte).
struct Vertex {
    float x = 0, y = 0;    // pixels, origin top left, y down
    float z = 0.5f;        // 0 to 1
    uint32_t col = 0xFFFFFFFF;
    float tx = 0, ty = 0;  // texture coordinates
};
static_assert(sizeof(Vertex) == 24, "the vertex layout is 24 bytes");

struct TextureRecord;  // defined by the drawing layer
struct TargetRecord;   // defined by the drawing layer
using HTEXTURE = TextureRecord*;
using HTARGET = TargetRecord*;

// What Texture_LoadFromMemory read of an image: its size and format (TEXFMT_*).
struct TextureImageInfo {
    int width = 0, height = 0;
    int format = 0;
};
enum : int { TEXFMT_UNKNOWN = 0, TEXFMT_ARGB = 1, TEXFMT_DXT1 = 2, TEXFMT_DXT3 = 3, TEXFMT_DXT5 = 4 };

// A pixel rectangle (x, y, width, height) for the hit tests.
struct TextureRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Blend-mode bits; the default is BLEND_DEFAULT (alpha blend, colour multiply, no depth writes).
enum : int {
    BLEND_COLORADD = 1,    // set: texture + vertex colour; clear: texture x vertex colour
    BLEND_ALPHABLEND = 2,  // set: destination x (1 - source alpha); clear: additive
    BLEND_ZWRITE = 4,      // depth writes on
    BLEND_DEFAULT = BLEND_ALPHABLEND,
};

// Primitive kinds of the vertex batch (the number is the vertices per primitive).
enum : int { PRIM_LINES = 2, PRIM_TRIPLES = 3, PRIM_QUADS = 4 };

struct Triple {
    Vertex v[3];
    HTEXTURE tex = nullptr;
    int blend = BLEND_DEFAULT;
};

struct Quad {
    Vertex v[4];  // top left, top right, bottom right, bottom left
    HTEXTURE tex = nullptr;
    int blend = BLEND_DEFAULT;
};

// Sound handles: 0 is "none"; the silent device hands out a dummy non-zero handle.
using HEFFECT = uint32_t;
using HMUSIC = uint32_t;
using HSTREAM = uint32_t;
using HCHANNEL = uint32_t;

// Callbacks the application registers through the engine's states.
using EngineCallback = bool (*)();
using LoadFileFunc = void* (*)(const char* filename, uint32_t* size);
using FreeFileFunc = void (*)(void* buffer);
