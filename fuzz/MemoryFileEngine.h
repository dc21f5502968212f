// For fuzz targets: the engine with its file hooks serving the fuzz input, from memory, under every
// name that starts with "fuzz." (other names are missing).
#pragma once
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/system/Engine.h"

namespace fuzzing {

inline std::string& Input() {
    static std::string input;
    return input;
}

inline void* LoadInput(const char* name, uint32_t* size) {
    if (!name || std::strncmp(name, "fuzz.", 5) != 0) return nullptr;
    const std::string& input = Input();
    char* copy = new char[input.size() + 1];
    std::memcpy(copy, input.data(), input.size());
    copy[input.size()] = '\0';
    if (size) *size = static_cast<uint32_t>(input.size());
    return copy;
}

inline void FreeInput(void* buffer) { delete[] static_cast<char*>(buffer); }

// The engine, made once, with the hooks installed.
inline Engine* MemoryFileEngine() {
    static Engine* engine = [] {
        Engine* e = CreateEngine(ENGINE_VERSION);
        e->System_SetStateLoadFunc(LoadInput);
        e->System_SetStateFreeFunc(FreeInput);
        return e;
    }();
    return engine;
}

}  // namespace fuzzing
