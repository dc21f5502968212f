// The engine of a benchmark: drawing onto the recording device at 1024 x 768, optionally the file
// callbacks that read a bench's files whole from the current folder, and the check that two sides
// of a benchmark drew the same frame.
#pragma once
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/system/Engine_Impl.h"

inline void* LoadBenchFile(const char* name, uint32_t* size) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return nullptr;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    char* copy = new char[bytes.size() + 1];
    std::memcpy(copy, bytes.data(), bytes.size());
    copy[bytes.size()] = 0;
    if (size) *size = static_cast<uint32_t>(bytes.size());
    return copy;
}

inline void FreeBenchFile(void* data) { delete[] static_cast<char*>(data); }

// Makes the engine, readies its renderer and makes it the core's engine; the recording device
// and the renderer are handed back.
inline Engine* StartBenchEngine(Renderer** renderer, RecordingDevice** device, bool benchFiles = false) {
    Engine* engine = CreateEngine(ENGINE_VERSION);
    if (benchFiles) {
        engine->System_SetStateLoadFunc(LoadBenchFile);
        engine->System_SetStateFreeFunc(FreeBenchFile);
    }
    Renderer* made = static_cast<Engine_Impl*>(engine)->GfxRenderer();
    made->Init(1024, 768);
    if (renderer) *renderer = made;
    if (device) *device = dynamic_cast<RecordingDevice*>(&made->Device());
    SetCoreEngine(engine);
    return engine;
}

// Whether two frames recorded on the recording device draw the same: the same draw calls (kind,
// count, blend, sampling, clip, view, surface) with the same vertices, byte for byte, and the same
// textures. A texture is known by its device number, which depends on what the device made
// before, so the numbers of the two frames need only correspond one to one.
inline bool SameRecordedFrames(const std::vector<RecordedDraw>& a, const std::vector<RecordedDraw>& b) {
    if (a.size() != b.size()) return false;
    std::map<uint32_t, uint32_t> textureOfA, textureOfB;
    for (size_t i = 0; i < a.size(); ++i) {
        const DrawCall &x = a[i].call, &y = b[i].call;
        if (textureOfA.try_emplace(x.texture, y.texture).first->second != y.texture ||
            textureOfB.try_emplace(y.texture, x.texture).first->second != x.texture)
            return false;
        if (x.prim != y.prim || x.count != y.count || x.blend != y.blend || x.filter != y.filter ||
            x.depthTest != y.depthTest || !(x.clip == y.clip) || !(x.view == y.view) ||
            x.surfaceWidth != y.surfaceWidth || x.surfaceHeight != y.surfaceHeight || a[i].target != b[i].target)
            return false;
        if (a[i].vertices.size() != b[i].vertices.size() ||
            std::memcmp(a[i].vertices.data(), b[i].vertices.data(), a[i].vertices.size() * sizeof(Vertex)) != 0)
            return false;
    }
    return true;
}

// The floors' copy of the display tree walk's memory hint: the next node's leading nine cache
// lines, asked for while the current node runs.
[[gnu::always_inline]] inline void PrefetchNextNode(const void* node) {
    if (!node) return;
    const char* bytes = static_cast<const char*>(node);
#pragma GCC unroll 16
    for (int i = 0; i < 9; ++i) __builtin_prefetch(bytes + i * 64);
}
