// The engine's texture and render-target records: the handles HTEXTURE and HTARGET point at them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/PixelWords.h"
#include "engine/system/EngineTypes.h"

enum : uint32_t { TEXFLAG_LAZY = 1 };  // loaded by name: realised on use, released when unused

struct TextureRecord {
    int refs = 1;
    // The "device texture": the decoded pixels in memory; realised exactly when format != 0.
    int format = TEXFMT_UNKNOWN;         // TEXFMT_ARGB (pixels) or TEXFMT_DXT* (blocks)
    PixelWords pixels;                   // ARGB, width x height, rows top down
    std::vector<uint8_t> blocks;         // compressed DXT data of a DDS file
    bool isTarget = false;               // a render target's texture (lives on the GPU only)
    // The GPU copy, made and destroyed on the drawing thread only.
    uint32_t gpu = 0;
    bool gpuStale = true;                // pixels changed since the last upload
    bool opaque = false;                 // every pixel of the last upload had alpha 255
    int imageWidth = 0, imageHeight = 0;
    int surfaceWidth = 0, surfaceHeight = 0;  // 0 = not yet known
    uint32_t flags = 0;
    std::string name;
    std::vector<uint8_t> mask;           // one bit per image pixel, most significant bit first
    uint32_t lastUsed = 0;               // pass counter at the last draw
    int lockCount = 0;
    bool loadFailed = false;             // realising it failed (its file is gone or unreadable)
    bool lockWrite = false;
    uint64_t serial = 0;                 // creation order, for TextureManager::RealizeLoadedSince

    bool Realized() const { return format != TEXFMT_UNKNOWN || isTarget; }
};

struct TargetRecord {
    int width = 0, height = 0;
    HTEXTURE tex = nullptr;  // null between a reset's release and re-creation
    bool screenFormat = false;
};
