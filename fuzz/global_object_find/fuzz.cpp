// The global-object search list from one input: its first line is the saved counts text, the rest
// the list file; the list is read with a current profile holding that counts text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "core/CoreEngine.h"
#include "flow/GameControlCenter.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "xml/XmlFiles.h"

namespace {

// Holds the save location in memory; SaveGame does nothing, so a save requested during a run has
// no effect.
struct FindFuzzOwner : SaveLocationOwner {
    TSaveLocation& GetActiveSaveLocation() override { return save; }
    void SaveGame() override {}
    TSaveLocation save;
};

struct FindFuzzProfiles : ProfileQueries {
    SaveLocationOwner* CurrentProfile() override { return &owner; }
    FindFuzzOwner owner;
};

std::string& FindFuzzFile() {
    static std::string file;
    return file;
}

// Any path starting with "fuzz." gets the current list text, any other path null. The buffer has
// an extra terminating zero that *size leaves out: a 10-byte list gives 11 bytes and size 10.
std::unique_ptr<char[]> ServeFindFuzzFile(const char* path, std::size_t* size) {
    if (!path || std::strncmp(path, "fuzz.", 5) != 0) return nullptr;
    const std::string& input = FindFuzzFile();
    auto copy = std::make_unique<char[]>(input.size() + 1);
    std::memcpy(copy.get(), input.data(), input.size());
    copy[input.size()] = '\0';
    *size = input.size();
    return copy;
}

}  // namespace

CORVANE_FUZZ_TARGET(global_object_find) {
    // Static because its address is registered once and must stay valid for every later input.
    static FindFuzzProfiles profiles;
    static bool ready = [] {
        SetCoreEngine(fuzzing::MemoryFileEngine());
        SetXmlPackReader(ServeFindFuzzFile);
        SetProfileQueries(&profiles);
        return true;
    }();
    (void)ready;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t line = input.find('\n');
    // Without a newline the whole input becomes the counts and the list is empty; "3\nab" gives
    // counts "3" and list "ab".
    profiles.owner.save.m_srControlCentreNumbers = input.substr(0, line);
    FindFuzzFile() = line == std::string::npos ? std::string() : input.substr(line + 1);
    CGameControlCenter centre;
    centre.LoadGlobalObjectFindList("fuzz.find");
    // Runs whatever the load made of the file, so empty or malformed lists get here too.
    centre.StoreGlobalObjectFindCounts();
    return 0;
}
