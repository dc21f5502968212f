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
    std::string_view input = fuzzing::Input();
    if (std::strcmp(name, "fuzz.list") != 0) {
        const size_t split = input.find("\n--\n");
        if (split == std::string_view::npos) return {};
        input.remove_prefix(split + 4);
    }
    return input.substr(0, input.find("\n--\n"));
}

std::unique_ptr<char[]> ServeListFuzzXml(const char* path, std::size_t* size) {
    if (!path || std::strncmp(path, "fuzz.", 5) != 0) return nullptr;
    const std::string_view section = ListFuzzSection(path);
    auto copy = std::make_unique<char[]>(section.size() + 1);
    if (!section.empty()) std::memcpy(copy.get(), section.data(), section.size());
    copy[section.size()] = '\0';
    *size = section.size();
    return copy;
}

void* LoadListFuzzScript(const char* name, uint32_t* size) {
    if (!name || std::strncmp(name, "fuzz.", 5) != 0) return nullptr;
    const std::string_view section = ListFuzzSection(name);
    char* copy = new char[section.size() + 1];
    if (!section.empty()) std::memcpy(copy, section.data(), section.size());
    copy[section.size()] = '\0';
    if (size) *size = static_cast<uint32_t>(section.size());
    return copy;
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
