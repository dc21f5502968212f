// Arbitrary text as the global-object dialog's picture list: the list is read. Nothing may crash,
// hang or leak.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"
#include "hud/hints/PromtDialog.h"
#include "xml/XmlFiles.h"

namespace {

// The input's parts by name: "fuzz.a" before the first line "--", "fuzz.b" after it.
std::map<std::string, std::string>& GlobalPicturesFuzzFiles() {
    static std::map<std::string, std::string> files;
    return files;
}

std::unique_ptr<char[]> ServeGlobalPicturesFuzzFile(const char* path, std::size_t* size) {
    auto it = path ? GlobalPicturesFuzzFiles().find(path) : GlobalPicturesFuzzFiles().end();
    if (it == GlobalPicturesFuzzFiles().end()) return nullptr;
    auto copy = std::make_unique<char[]>(it->second.size() + 1);
    std::memcpy(copy.get(), it->second.data(), it->second.size());
    copy[it->second.size()] = '\0';
    *size = it->second.size();
    return copy;
}

}  // namespace

CORVANE_FUZZ_TARGET(global_object_pictures) {
    static bool ready = [] {
        SetCoreEngine(fuzzing::MemoryFileEngine());
        SetXmlPackReader(ServeGlobalPicturesFuzzFile);
        return true;
    }();
    (void)ready;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find("\n--\n");
    GlobalPicturesFuzzFiles()["fuzz.a"] = input.substr(0, cut);
    GlobalPicturesFuzzFiles()["fuzz.b"] = cut == std::string::npos ? std::string() : input.substr(cut + 4);
    CGlobalObjectDialog dialog;
    dialog.ReadPictures("fuzz.a");
    dialog.Release();
    return 0;
}
