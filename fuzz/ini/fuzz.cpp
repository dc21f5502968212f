// Arbitrary text as an ini file: the first line names a section and a key (split at a tab), the
// rest is the file. The key is read, written and read back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/files/IniFile.h"
#include "fuzz/FuzzTarget.h"

CORVANE_FUZZ_TARGET(ini) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t eol = input.find('\n');
    std::string_view head = input.substr(0, eol);
    std::string_view text = eol == std::string_view::npos ? std::string_view() : input.substr(eol + 1);
    size_t tab = head.find('\t');
    std::string_view section = head.substr(0, tab);
    std::string_view key = tab == std::string_view::npos ? std::string_view("key") : head.substr(tab + 1);

    auto before = IniFile::Find(text, section, key);
    std::string updated = IniFile::Update(text, section, key, "fuzz value");
    auto after = IniFile::Find(updated, section, key);
    // A plain key written into a plain section reads back.
    bool plain = key.find_first_of("=[];\r\n \t") == std::string_view::npos && !key.empty() &&
                 section.find_first_of("[]\r\n \t") == std::string_view::npos;
    if (plain && (!after || *after != "fuzz value")) __builtin_trap();
    std::string removed = IniFile::Update(updated, section, key, std::nullopt);
    (void)before;
    (void)IniFile::Find(removed, section, key);
    return 0;
}
