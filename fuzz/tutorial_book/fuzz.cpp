// Arbitrary text as the tutorial book: its pages are read, and each game type and object name of
// a few is looked up. Nothing may crash, hang or leak.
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
#include "hud/hints/TutorialDialog.h"
#include "xml/XmlFiles.h"

namespace {

// The input's parts by name: "fuzz.a" before the first line "--", "fuzz.b" after it.
std::map<std::string, std::string>& TutorialFuzzFiles() {
    static std::map<std::string, std::string> files;
    return files;
}

std::unique_ptr<char[]> ServeTutorialFuzzFile(const char* path, std::size_t* size) {
    auto it = path ? TutorialFuzzFiles().find(path) : TutorialFuzzFiles().end();
    if (it == TutorialFuzzFiles().end()) return nullptr;
    auto copy = std::make_unique<char[]>(it->second.size() + 1);
    std::memcpy(copy.get(), it->second.data(), it->second.size());
    copy[it->second.size()] = '\0';
    *size = it->second.size();
    return copy;
}

}  // namespace

CORVANE_FUZZ_TARGET(tutorial_book) {
    static bool ready = [] {
        SetCoreEngine(fuzzing::MemoryFileEngine());
        SetXmlPackReader(ServeTutorialFuzzFile);
        return true;
    }();
    (void)ready;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find("\n--\n");
    TutorialFuzzFiles()["fuzz.a"] = input.substr(0, cut);
    TutorialFuzzFiles()["fuzz.b"] = cut == std::string::npos ? std::string() : input.substr(cut + 4);
    CTutorialDialog pages;
    pages.LoadPages("fuzz.a");
    for (int type : {-1, 0, 5}) pages.ShowByGameType(type);
    for (const char* object : {"", "key", "lamp"}) pages.ShowByInventoryObject(object);
    pages.Release();
    return 0;
}
