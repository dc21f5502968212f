// Arbitrary text as the rename dialog's data file: its renamable items are read. Nothing may
// crash, hang or leak.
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
#include "hud/hints/RenameInventoryObjectDialog.h"
#include "xml/XmlFiles.h"

namespace {

// The input's parts by name: "fuzz.a" before the first line "--", "fuzz.b" after it.
std::map<std::string, std::string>& RenameDataFuzzFiles() {
    static std::map<std::string, std::string> files;
    return files;
}

std::unique_ptr<char[]> ServeRenameDataFuzzFile(const char* path, std::size_t* size) {
    auto it = path ? RenameDataFuzzFiles().find(path) : RenameDataFuzzFiles().end();
    if (it == RenameDataFuzzFiles().end()) return nullptr;
    auto copy = std::make_unique<char[]>(it->second.size() + 1);
    std::memcpy(copy.get(), it->second.data(), it->second.size());
    copy[it->second.size()] = '\0';
    *size = it->second.size();
    return copy;
}

}  // namespace

CORVANE_FUZZ_TARGET(rename_data_file) {
    static bool ready = [] {
        SetCoreEngine(fuzzing::MemoryFileEngine());
        SetXmlPackReader(ServeRenameDataFuzzFile);
        return true;
    }();
    (void)ready;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find("\n--\n");
    RenameDataFuzzFiles()["fuzz.a"] = input.substr(0, cut);
    RenameDataFuzzFiles()["fuzz.b"] = cut == std::string::npos ? std::string() : input.substr(cut + 4);
    const std::vector<TRenameInventoryObject> items = CRenameInventoryObjectDialog::ReadItemsFile("fuzz.a");
    size_t names = 0;
    for (const TRenameInventoryObject& item : items) names += item.name.size() + item.iterate_obj.size();
    if (names == 12345) return 0;
    return 0;
}
