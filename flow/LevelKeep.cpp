#include "flow/LevelKeep.h"

#include <sys/stat.h>

#include "data/LocationRecords.h"
#include "engine/files/GameLog.h"
#include "engine/files/SafeFile.h"
#include "flow/FlowGlobals.h"
#include "flow/GameStateQueries.h"
#include "flow/LevelList.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/ProfileQueries.h"
#include "player/SaveGameFile.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"

namespace {
constexpr size_t kLevelNameMax = 64;
constexpr const char* kKeptLevelLabel = "Kept level state";
constexpr int kStartDifficulties = 4;

// A level name the level list holds, made of letters, digits, "_" and "-" only: it names a file of
// the profile's folder and nothing beyond it.
bool PlainLevelName(const std::string& level) {
    if (level.empty() || level.size() > kLevelNameMax || !g_LevelList.FindLevel(level)) return false;
    for (const char c : level)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

// The file the level's state is kept in for the current profile; empty when it has none. No file of
// a profile ends in ".kept", so a player named like a kept level never has a saved game overwritten.
std::string KeptLevelFile(const std::string& level) {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!profile || !PlainLevelName(level)) return {};
    const std::string saved = profile->SaveFilePath();
    const size_t slash = saved.find_last_of('/');
    return (slash == std::string::npos ? std::string() : saved.substr(0, slash + 1)) + "level_" + level + ".kept";
}

// What stands at a kept file's place: nothing, a file, or something else (a folder, a link, a
// device).
enum class KeptPlace { kNothing, kFile, kOther };
KeptPlace KeptPlaceOf(const std::string& file, mode_t* mode) {
    struct stat info {};
    if (GetFileOperations().lstat(file.c_str(), &info) != 0) return KeptPlace::kNothing;
    *mode = info.st_mode;
    return S_ISREG(info.st_mode) ? KeptPlace::kFile : KeptPlace::kOther;
}
}  // namespace

bool KeepLevelRecord(const TSaveLocation& record) {
    const std::string file = KeptLevelFile(record.m_srLevel);
    if (file.empty()) return false;
    // Anything but a file in the kept file's place goes, once, for the file (a folder would refuse
    // every write).
    mode_t mode = 0;
    if (KeptPlaceOf(file, &mode) == KeptPlace::kOther) {
        LogGame("%s %s: not a file; it is removed and the level's state is written in its place", kKeptLevelLabel,
                file.c_str());
        const bool gone = S_ISDIR(mode) ? GetProfileManager().RemovePlayerFolder(file)
                                        : GetFileOperations().unlink(file.c_str()) == 0;
        if (!gone) return false;
    }
    TSaveLocation copy = record;
    copy.m_srTrace.clear();  // the trace goes with the profile's own saved game
    SaveFileStatus status = SaveFileStatus::kFailed;
    return SaveLoadTSaveLocation(file, copy, false, status, kKeptLevelLabel);
}

bool RestoreLevelRecord(const std::string& level, TSaveLocation& record) {
    const std::string file = KeptLevelFile(level);
    if (file.empty()) return false;
    // Only a file is read: anything else in its place (never opened: a pipe would hold the read) is
    // named, and replaced when the level is left.
    mode_t mode = 0;
    const KeptPlace place = KeptPlaceOf(file, &mode);
    if (place == KeptPlace::kNothing) return false;
    if (place == KeptPlace::kOther) {
        LogGame("%s %s: not a file; the level starts anew", kKeptLevelLabel, file.c_str());
        return false;
    }
    TSaveLocation kept;
    SaveFileStatus status = SaveFileStatus::kFailed;
    if (!SaveLoadTSaveLocation(file, kept, true, status, kKeptLevelLabel)) return false;
    if (kept.m_srLevel != level) {
        LogGame("%s %s: it holds the level \"%s\"; the level starts anew", kKeptLevelLabel, file.c_str(),
                kept.m_srLevel.c_str());
        return false;
    }
    // What goes with the player from level to level stays the player's.
    kept.m_mapAchievements = record.m_mapAchievements;
    kept.m_mapGlobalObjectsFound = record.m_mapGlobalObjectsFound;
    kept.m_nGlobalObjectPoints = record.m_nGlobalObjectPoints;
    kept.m_bControlCentreFlag = record.m_bControlCentreFlag;
    kept.m_bIdListsFilled = record.m_bIdListsFilled;
    kept.m_bGameStarted = record.m_bGameStarted;
    kept.m_mapIdLists = record.m_mapIdLists;
    kept.m_bGameFinished = record.m_bGameFinished || kept.m_bGameFinished;
    record = std::move(kept);
    return true;
}

void ForgetKeptLevels() {
    for (std::string level = g_LevelList.First() ? g_LevelList.First()->name : std::string(); !level.empty();
         level = g_LevelList.GetNextLevelName(level)) {
        const std::string file = KeptLevelFile(level);
        if (!file.empty()) GetFileOperations().unlink(file.c_str());
    }
}

void RecordLevelNewStart() {
    SaveLocationOwner* owner = GetProfileQueries().CurrentProfile();
    if (!owner || !g_pLoadedLocation) return;
    TSaveLocation& save = owner->GetActiveSaveLocation();
    const int difficulty = GetProfileQueries().Difficulty(*owner);
    if (difficulty >= 0 && difficulty < kStartDifficulties) ++save.m_mapSpareInts[difficulty];
    for (int player = 0; player <= 1; ++player) {
        const TPlayerBlockDesc* block = g_pLoadedLocation->FindPlayerBlock(player);
        if (!block) continue;
        save.GetLocationState(player).nSeconds = block->game_time;
        save.m_srLevel = g_pLoadedLocation->TechName;
    }
    save.m_mapGames.clear();
    owner->SaveGame();
}
