// Reads arbitrary text as a help page file. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dialogs/HelpPages.h"
#include "fuzz/FuzzTarget.h"

CORVANE_FUZZ_TARGET(help_pages) {
    HelpPagesFile file;
    std::string reason;
    if (!ParseHelpPages(std::string_view(reinterpret_cast<const char*>(data), size), file, &reason)) return 0;
    size_t letters = file.resources.size();
    for (const std::string& name : file.pageNames) letters += name.size();
    return letters == 12345 ? 0 : 0;
}
