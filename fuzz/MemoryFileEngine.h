// For fuzz targets: the engine with its file hooks serving the fuzz input, from memory, under every
// name that starts with "fuzz." (other names are missing).
#pragma once
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <memory>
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

// The same for the XML files' pack road (SetXmlPackReader): the input under every "fuzz." name.
inline std::unique_ptr<char[]> ServeInputFile(const char* path, std::size_t* size) {
    if (!path || std::strncmp(path, "fuzz.", 5) != 0) return nullptr;
    const std::string& input = Input();
    auto copy = std::make_unique<char[]>(input.size() + 1);
    std::memcpy(copy.get(), input.data(), input.size());
    copy[input.size()] = '\0';
    *size = input.size();
    return copy;
}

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
