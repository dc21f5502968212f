// Arbitrary bytes as a resource script (served from memory through the engine's file hook; it may
// include itself as "fuzz.res"); everything it declares is then created and freed.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine.h"

namespace {

std::string g_input;

void* Load(const char* name, uint32_t* size) {
    if (!name || std::strcmp(name, "fuzz.res") != 0) return nullptr;
    char* copy = new char[g_input.size() + 1];
    std::memcpy(copy, g_input.data(), g_input.size());
    if (size) *size = uint32_t(g_input.size());
    return copy;
}
void Free(void* buffer) { delete[] static_cast<char*>(buffer); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Engine* engine = [] {
        Engine* e = CreateEngine(ENGINE_VERSION);
        e->System_SetStateLoadFunc(Load);
        e->System_SetStateFreeFunc(Free);
        return e;
    }();
    (void)engine;
    g_input.assign(reinterpret_cast<const char*>(data), size);
    ResourceManager rm("fuzz.res");
    for (int kind = RES_RESOURCE; kind < RES_KIND_COUNT; ++kind)
        for (auto& [name, desc] : *rm.GetKindMap(kind)) desc->Get(&rm);
    rm.Purge(0);
    return 0;
}
