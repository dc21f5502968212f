// For fuzz targets: the engine with its file hooks serving the fuzz input, from memory, under every
// name that starts with "fuzz." (other names are missing).
#pragma once
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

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

// Inputs that hold several files: section `index` of the input split at "\n--\n" (empty when the
// input has fewer sections).
inline std::string_view InputSection(int index) {
    std::string_view input = Input();
    for (int i = 0; i < index; ++i) {
        const size_t split = input.find("\n--\n");
        if (split == std::string_view::npos) return {};
        input.remove_prefix(split + 4);
    }
    return input.substr(0, input.find("\n--\n"));
}

// A section served through the XML files' pack road, and through the engine's file hook.
inline std::unique_ptr<char[]> ServeSectionFile(std::string_view section, std::size_t* size) {
    auto copy = std::make_unique<char[]>(section.size() + 1);
    if (!section.empty()) std::memcpy(copy.get(), section.data(), section.size());
    copy[section.size()] = '\0';
    *size = section.size();
    return copy;
}
inline void* LoadSectionFile(std::string_view section, uint32_t* size) {
    char* copy = new char[section.size() + 1];
    if (!section.empty()) std::memcpy(copy, section.data(), section.size());
    copy[section.size()] = '\0';
    if (size) *size = static_cast<uint32_t>(section.size());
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
