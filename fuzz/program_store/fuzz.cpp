// Bytes as a stored shader program's file: read for a key made of the input's first bytes and for
// a fixed key; a file that reads gives back exactly what it was made of.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/gfx/ProgramStore.h"
#include "fuzz/FuzzTarget.h"

CORVANE_FUZZ_TARGET(program_store) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const std::string_view keys[] = {file.substr(0, size > 0 ? size_t(data[0]) : 0), "stage 35633\n#version 330\n"};
    for (std::string_view key : keys) {
        uint32_t format = 0;
        std::string_view binary;
        if (!ProgramStore::ReadFile(file, key, &format, &binary)) continue;
        if (ProgramStore::MakeFile(key, format, binary) != file) std::abort();
    }
    return 0;
}
