// A data-given "save_filename" checked for the player's export folder. An accepted name must stay
// below the folder: relative, no backslash or control character, and no empty, "." or ".." level;
// nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.h"
#include "meta/extras/ExtrasExport.h"

CORVANE_FUZZ_TARGET(export_name) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    std::string reason;
    if (!IsSafeExportName(name, &reason)) {
        if (reason.empty()) std::abort();
        return 0;
    }
    if (name.empty() || name.front() == '/' || name.back() == '/') std::abort();
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        const std::string_view part(name.data() + start, end - start);
        if (part.empty() || part == "." || part == "..") std::abort();
        start = end + 1;
    }
    for (unsigned char c : name)
        if (c == '\\' || c < 0x20 || c == 0x7F) std::abort();
    return 0;
}
