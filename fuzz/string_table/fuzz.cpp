// Arbitrary bytes as an "[ENGSTRINGTABLE]" file (the header is prefixed to half the inputs so the
// entry reader is reached); every name read answers a text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/resources/StringTable.h"
#include "engine/system/Engine.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"

CORVANE_FUZZ_TARGET(string_table) {
    fuzzing::MemoryFileEngine();
    std::string bytes(reinterpret_cast<const char*>(data), size);
    fuzzing::Input() = (size % 2 ? "[ENGSTRINGTABLE]\n" : "") + bytes;
    StringTable table("fuzz.txt");
    (void)table.GetString("name");
    (void)table.GetString("");
    return 0;
}
