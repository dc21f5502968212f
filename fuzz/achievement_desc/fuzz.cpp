// Reads arbitrary text as an achievement descriptions file, then checks every condition kind over a
// small saved game with scene and mini-game records. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/CoreEngine.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"
#include "meta/achievements/AchievementManager.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "xml/XmlFiles.h"

namespace {

struct DescFuzzProfile : SaveLocationOwner, ProfileQueries {
    TSaveLocation& GetActiveSaveLocation() override { return record; }
    void SaveGame() override {}
    SaveLocationOwner* CurrentProfile() override { return this; }
    TSaveLocation record;
};

// A few records of each kind, some completed, so that every condition walks something.
void FillDescFuzzRecords(TSaveLocation& record) {
    record = TSaveLocation();
    for (int n = 0; n < 4; ++n) {
        SceneStats& scene = record.m_vecStatRecordsA.emplace_back();
        scene.n() = n;
        scene.completed() = n % 2 == 0;
        scene.time() = static_cast<float>(n * 10);
        scene.found() = n;
        scene.foundByHelper() = n == 3 ? 1 : 0;
        MiniGameStats& game = record.m_vecStatRecordsB.emplace_back();
        game.n() = n;
        game.completed() = n != 1;
        game.skips() = n == 2 ? 1 : 0;
        game.diffMode() = n % 3 - 1;
        game.time() = static_cast<float>(n * 5);
    }
    record.m_anHintStats = {1, 0, 0, 1, 0};
}

}  // namespace

CORVANE_FUZZ_TARGET(achievement_desc) {
    static DescFuzzProfile profile;
    static bool ready = [] {
        SetCoreEngine(fuzzing::MemoryFileEngine());
        SetXmlPackReader(fuzzing::ServeInputFile);
        SetProfileQueries(&profile);
        return true;
    }();
    (void)ready;
    fuzzing::Input().assign(reinterpret_cast<const char*>(data), size);
    FillDescFuzzRecords(profile.record);
    CAchievementManager tracker;
    tracker.LoadDescriptionFile("fuzz.desc");
    tracker.findIntervals = {0, 1, 2, 0.5f, 7};
    tracker.spentNames = {"coin"};
    for (int kind = 0; kind <= CAchievementManager::kKindCount + 1; ++kind) tracker.CheckKind(kind);
    tracker.OnResourcesObtained("coin:2|star||:5|");
    int id = 0;
    size_t sum = tracker.groups.size();
    for (int n : {-1, 0, 1, 7}) sum += tracker.FindGroupId(n, &id) ? 1 : 0;
    return sum == 12345 ? 0 : 0;
}
