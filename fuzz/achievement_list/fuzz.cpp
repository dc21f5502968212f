// An achievement list file and the resource script it names from one input (two sections split at
// "\n--\n"), then every entry awarded twice, counted and looked up. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/CoreEngine.h"
#include "flow/AchievementList.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"
#include "meta/achievements/AchievementText.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "xml/XmlFiles.h"

namespace {

// Section 0: "fuzz.list"; 1: every other "fuzz." name (the resource script).
std::string_view ListFuzzSection(const char* name) {
    if (!name || std::strncmp(name, "fuzz.", 5) != 0) return {};
    return fuzzing::InputSection(std::strcmp(name, "fuzz.list") == 0 ? 0 : 1);
}

std::unique_ptr<char[]> ServeListFuzzXml(const char* path, std::size_t* size) {
    if (!path || std::strncmp(path, "fuzz.", 5) != 0) return nullptr;
    return fuzzing::ServeSectionFile(ListFuzzSection(path), size);
}

void* LoadListFuzzScript(const char* name, uint32_t* size) {
    if (!name || std::strncmp(name, "fuzz.", 5) != 0) return nullptr;
    return fuzzing::LoadSectionFile(ListFuzzSection(name), size);
}

void FreeListFuzzScript(void* buffer) { delete[] static_cast<char*>(buffer); }

// One profile with an award table, so that the counts and the awards run.
struct ListFuzzProfile : SaveLocationOwner, ProfileQueries {
    TSaveLocation& GetActiveSaveLocation() override { return record; }
    void SaveGame() override {}
    SaveLocationOwner* CurrentProfile() override { return this; }
    TSaveLocation record;
};

}  // namespace

CORVANE_FUZZ_TARGET(achievement_list) {
    static ListFuzzProfile profile;
    static bool ready = [] {
        Engine* engine = fuzzing::MemoryFileEngine();
        engine->System_SetStateLoadFunc(LoadListFuzzScript);
        engine->System_SetStateFreeFunc(FreeListFuzzScript);
        SetCoreEngine(engine);
        SetXmlPackReader(ServeListFuzzXml);
        SetProfileQueries(&profile);
        return true;
    }();
    (void)ready;
    fuzzing::Input().assign(reinterpret_cast<const char*>(data), size);
    profile.record.m_mapAchievements.clear();
    AchievementList list;
    list.LoadFile("fuzz.list");
    size_t letters = 0;
    for (int round = 0; round < 2; ++round)
        for (size_t i = 0; i < list.Entries().size(); ++i) {
            const std::string name = list.Entries()[i].name;
            if (list.Increment(name)) profile.record.m_mapAchievements[name] = list.FindEntry(name)->count;
            letters += AchievementProgressText(list.Entries()[i]).size() + static_cast<size_t>(list.FindIdByName(name));
        }
    list.AwardAll();
    list.Release();
    return letters == 12345 ? 0 : 0;
}
