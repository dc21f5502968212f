// The engine of a benchmark: drawing onto the recording device at 1024 x 768, and optionally the
// file callbacks that read a bench's files whole from the current folder.
#pragma once
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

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
