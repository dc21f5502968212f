// Arbitrary bytes as an "[ENGSTRINGTABLE]" file (the header is prefixed to half the inputs so the
// entry reader is reached); every name read answers a text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/resources/StringTable.h"
#include "engine/system/Engine.h"

namespace {

std::string g_input;

void* Load(const char* name, uint32_t* size) {
    if (!name || std::strcmp(name, "fuzz.txt") != 0) return nullptr;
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
    std::string bytes(reinterpret_cast<const char*>(data), size);
    g_input = (size % 2 ? "[ENGSTRINGTABLE]\n" : "") + bytes;
    StringTable table("fuzz.txt");
    (void)table.GetString("name");
    (void)table.GetString("");
    return 0;
}
