// Files a test hands the engine's resource loader by name, in place of the game folder the program's
// loader reads: a name the map does not hold is not there. Every load is counted. One map at a
// time (the loader is a plain function); header only.
#pragma once
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "engine/system/Engine.h"

class EngineFileMap {
public:
    explicit EngineFileMap(Engine* engine) : engine_(engine) {
        Files().clear();
        Reads().clear();
        engine_->System_SetStateLoadFunc(&Load);
        engine_->System_SetStateFreeFunc(&Free);
    }
    ~EngineFileMap() {
        engine_->System_SetStateLoadFunc(nullptr);
        engine_->System_SetStateFreeFunc(nullptr);
        Files().clear();
        Reads().clear();
    }
    EngineFileMap(const EngineFileMap&) = delete;
    EngineFileMap& operator=(const EngineFileMap&) = delete;

    static std::map<std::string, std::string>& Files() {
        static std::map<std::string, std::string> files;
        return files;
    }
    static std::map<std::string, int>& Reads() {
        static std::map<std::string, int> reads;
        return reads;
    }

private:
    static void* Load(const char* name, uint32_t* size) {
        ++Reads()[name ? name : ""];
        const auto found = Files().find(name ? name : "");
        if (found == Files().end()) return nullptr;
        const std::string& bytes = found->second;
        char* copy = new char[bytes.size() + 1];
        std::memcpy(copy, bytes.data(), bytes.size());
        copy[bytes.size()] = '\0';
        if (size) *size = static_cast<uint32_t>(bytes.size());
        return copy;
    }
    static void Free(void* data) { delete[] static_cast<char*>(data); }

    Engine* engine_;
};
