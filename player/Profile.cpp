// The profile record and its files; see Profile.h.
#include "player/Profile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/GameParamsGlobal.h"
#include "engine/files/FolderDelete.h"
#include "engine/files/GameLog.h"
#include "engine/files/SafeFile.h"
#include "engine/media/SoundManager.h"
#include "engine/text/Utf8.h"
#include "player/PlayerHost.h"
#include "player/ProfileFile.h"
#include "player/ProfileManager.h"
#include "player/SaveGameFile.h"

namespace {
// A profile file is a few hundred bytes; anything far larger is not one of ours.
constexpr size_t kProfileFileMaxBytes = 1u << 20;
// "screen" and the saved games are copied on a move; none is near this size.
constexpr size_t kProfileCopyMaxBytes = 256u << 20;

// Makes a profile's folder with the levels above it; an existing folder is fine.
bool MakeProfileFolders(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!ec) return true;
    LogGame("Folder %s: could not be made: %s", folder.c_str(), ec.message().c_str());
    return false;
}
// Two folder paths that name one folder (a folder system that folds letter case); false when
// either is missing.
bool SameProfileFolder(const std::string& a, const std::string& b) {
    struct stat first {}, second {};
    FileOperations& ops = GetFileOperations();
    if (ops.lstat(a.c_str(), &first) != 0 || ops.lstat(b.c_str(), &second) != 0) return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}
// Copies a player file safely; a missing source is passed over.
bool CopyProfileFile(const std::string& from, const std::string& to) {
    std::string bytes;
    bool missing = false;
    if (!ReadFileWhole(from, bytes, kProfileCopyMaxBytes, &missing)) {
        if (missing) return true;
        LogGame("File %s: could not be read for copying", from.c_str());
        return false;
    }
    return WriteFileAtomic(to, bytes);
}
// The states the levels the player left keep ("level_<level>.kept" beside the saved game) go with
// the profile, so a renamed player finds each room as it was left.
bool CopyKeptLevelFiles(const std::string& fromFolder, const std::string& toFolder) {
    std::vector<std::string> names;
    if (GetFileOperations().listFolder(fromFolder.c_str(), names) != 0) return true;
    bool ok = true;
    for (const std::string& name : names)
        if (name.size() > 11 && name.starts_with("level_") && name.ends_with(".kept"))
            ok = CopyProfileFile(fromFolder + name, toFolder + name) && ok;
    return ok;
}
}  // namespace

Profile::Profile() { m_Options.m_fHintRechargeTime = GameParams().hint_charge_time; }

bool Profile::Init(const std::wstring& name, const std::string& rank) {
    m_wsName = name;
    m_srRank = rank;
    GetPlayerHost().storeExtrasProfileState(*this);
    CopySharedOptions();
    // mend: as written the answer is true whatever the write did; a profile whose file could not be
    // written would be played, its progress kept nowhere, and be gone at the next start: a failure
    // reported as success. The write's answer is the answer.
    return Save();
}

std::string Profile::ProfileFilePath() const {
    return GetProfileManager().GetProfileFolder(m_wsName) + ToNarrow(m_wsName) + ".prf";
}

std::string Profile::SaveFilePath() const {
    return GetProfileManager().GetProfileFolder(m_wsName) + ToNarrow(m_wsName) + ".save";
}

bool Profile::Save() {
    if (!IsValidProfileName(m_wsName)) {
        LogGame("Profile %s: not written: the name cannot be a folder name", ToNarrow(m_wsName).c_str());
        return false;
    }
    if (!MakeProfileFolders(GetProfileManager().GetProfileFolder(m_wsName))) return false;
    return SaveAt(ProfileFilePath());
}

bool Profile::SaveAt(const std::string& path) const {
    return WritePlayerFile(path, WriteProfileFileBytes({m_wsName, m_srRank, m_Options}));
}

bool Profile::Load(const std::string& path) {
    CopySharedOptions();
    ProfileManager& manager = GetProfileManager();
    manager.m_nStatus = static_cast<int>(ProfileFileStatus::kFailed);
    if (path.empty()) return false;
    // A file beyond the bound is the failure of a length that cannot be reserved: nothing of it is
    // read.
    std::error_code error;
    const uintmax_t size = std::filesystem::is_regular_file(path, error) ? std::filesystem::file_size(path, error) : 0;
    if (!error && size > kProfileFileMaxBytes) {
        LogGame("Profile file %s: larger than a profile file can be; not read", path.c_str());
        manager.m_nStatus = static_cast<int>(ProfileFileStatus::kTooLarge);
        return false;
    }
    std::string bytes;
    if (!ReadFileWhole(path, bytes, kProfileFileMaxBytes)) return false;
    ProfileFileContent content{m_wsName, m_srRank, m_Options};
    ProfileFileStatus status = ReadProfileFileBytes(bytes, content);
    manager.m_nStatus = static_cast<int>(status);
    if (status != ProfileFileStatus::kDone) {
        LogGame("Profile file %s: %s", path.c_str(),
                status == ProfileFileStatus::kBadVersion    ? "another version"
                : status == ProfileFileStatus::kBadChecksum ? "checksum mismatch"
                                                            : "cut short or damaged");
        return false;
    }
    if (!IsValidProfileName(content.name)) {
        LogGame("Profile file %s: the name it holds cannot be a folder name", path.c_str());
        manager.m_nStatus = static_cast<int>(ProfileFileStatus::kFailed);
        return false;
    }
    m_wsName = content.name;
    m_srRank = content.rank;
    m_Options = content.options;
    m_Options.m_bMapExtras = true;
    Save();
    manager.m_nStatus = 0;
    return true;
}

void Profile::CopySharedOptions() {
    ProfileOptions& o = m_Options;
    if (Profile* current = GetProfileManager().GetCurrentProfile()) {
        const ProfileOptions& c = current->m_Options;
        o.m_nMusicVolume = c.m_nMusicVolume;
        o.m_nSoundVolume = c.m_nSoundVolume;
        o.m_nEffectsVolume = c.m_nEffectsVolume;
        o.m_nEnvironmentVolume = c.m_nEnvironmentVolume;
        o.m_nVoiceVolume = c.m_nVoiceVolume;
        o.m_bFullScreen = c.m_bFullScreen;
        o.m_bCustomCursor = c.m_bCustomCursor;
        o.m_bWideScreen = c.m_bWideScreen;
        return;
    }
    const TDefSettings& d = GameParams().default_settings;
    o.m_nMusicVolume = d.music_volume;
    o.m_nSoundVolume = d.sound_volume;
    o.m_nEffectsVolume = d.sound_effects_volume;
    o.m_nEnvironmentVolume = d.sound_envirinment_volume;
    o.m_nVoiceVolume = d.sound_voice_volume;
    o.m_bFullScreen = d.full_screen;
    o.m_bCustomCursor = d.custom_cursor;
    o.m_bWideScreen = d.wide_screen;
    o.Clamp();
}

TSaveLocation& Profile::GetActiveSaveLocation() { return ReplayMode ? m_ReplaySaveLocation : m_SaveLocation; }

bool Profile::WriteGameFile() {
    ProfileManager& manager = GetProfileManager();
    if (!IsValidProfileName(m_wsName) || !MakeProfileFolders(manager.GetProfileFolder(m_wsName))) {
        manager.m_nStatus = static_cast<int>(SaveFileStatus::kNoFile);
        return false;
    }
    return WriteGameFileAt(SaveFilePath());
}

bool Profile::WriteGameFileAt(const std::string& path) {
    ProfileManager& manager = GetProfileManager();
    m_nGlobalObjectPoints = 0;
    SaveFileStatus status = SaveFileStatus::kFailed;
    bool ok = SaveLoadTSaveLocation(path, GetActiveSaveLocation(), false, status);
    manager.m_nStatus = static_cast<int>(status);
    if (!ok) return false;
    m_nGlobalObjectPoints = GetActiveSaveLocation().m_nGlobalObjectPoints;
    if (Profile* current = manager.GetCurrentProfile()) current->m_nGlobalObjectPoints = m_nGlobalObjectPoints;
    return true;
}

bool Profile::SaveOrLoadGame(bool load) {
    if (ReplayMode) return false;
    if (!load && !SavingEnabled) return false;
    if (!load) {
        if (!WriteGameFile()) return false;
        // The saved game is in place; a profile file that fails to follow keeps the old options.
        Save();
        return true;
    }
    ProfileManager& manager = GetProfileManager();
    m_nGlobalObjectPoints = 0;
    SaveFileStatus status = SaveFileStatus::kFailed;
    bool ok = IsValidProfileName(m_wsName) && MakeProfileFolders(manager.GetProfileFolder(m_wsName)) &&
              SaveLoadTSaveLocation(SaveFilePath(), GetActiveSaveLocation(), true, status);
    manager.m_nStatus = static_cast<int>(status);
    if (!ok) return false;
    m_nGlobalObjectPoints = GetActiveSaveLocation().m_nGlobalObjectPoints;
    if (Profile* current = manager.GetCurrentProfile()) current->m_nGlobalObjectPoints = m_nGlobalObjectPoints;
    if (ProfileNameEquals(manager.m_wsCurrentName, this) && !GetActiveSaveLocation().m_vecExtras.empty())
        GetPlayerHost().loadExtrasProfileState(*this);
    return true;
}

void Profile::SaveGame() { SaveOrLoadGame(false); }

bool Profile::LoadGame() { return SaveOrLoadGame(true); }

bool Profile::RemoveFolder() const {
    if (!IsValidProfileName(m_wsName)) return false;
    ProfileManager& manager = GetProfileManager();
    std::string folder = manager.GetProfileFolder(m_wsName);
    folder.pop_back();  // the trailing "/"
    return manager.RemovePlayerFolder(folder);
}

bool Profile::WriteMovedCopy(const std::wstring& oldName, const std::wstring& newName, Profile& copy) {
    ProfileManager& manager = GetProfileManager();
    copy = manager.m_mapProfiles.at(oldName);
    const bool loaded = copy.LoadGame();
    const std::string oldFolder = manager.GetProfileFolder(oldName);
    std::string newFolder = manager.GetProfileFolder(newName);
    newFolder.pop_back();  // the trailing "/"
    const std::string oldFile = ToNarrow(oldName), newFile = ToNarrow(newName);
    copy.m_wsName = newName;
    // The new folder is built in "Removing" and renamed into place whole, so no part of it is ever
    // among the profiles; a kill leaves it where the next start deletes it.
    bool ok = copy.RemoveFolder();  // a folder of that name that is no profile
    const std::string built = ok ? manager.NewAsideFolder() : std::string();
    const std::string in = built + "/";
    ok = !built.empty();
    if (ok && loaded && !ReplayMode && SavingEnabled)
        ok = copy.WriteGameFileAt(in + newFile + ".save");
    else if (ok)
        ok = CopyProfileFile(oldFolder + oldFile + ".save", in + newFile + ".save");
    ok = ok && CopyProfileFile(oldFolder + "screen", in + "screen") &&
         CopyProfileFile(oldFolder + "data.record", in + "data.record") &&
         CopyProfileFile(oldFolder + oldFile + ".actions", in + newFile + ".actions") &&
         CopyKeptLevelFiles(oldFolder, in) && copy.SaveAt(in + newFile + ".prf") && GetFileOperations().rename(built.c_str(), newFolder.c_str()) == 0;
    if (!ok) {
        LogGame("Profile %s: not moved to %s, the new folder could not be written", oldFile.c_str(), newFile.c_str());
        if (!built.empty()) DeleteFolderRecursive(built, GetGamePath());
    }
    return ok;
}

bool Profile::CopyToNewName(const std::wstring& oldName, const std::wstring& newName) {
    ProfileManager& manager = GetProfileManager();
    if (!IsValidProfileName(newName)) {
        LogGame("Profile \"%s\": refused as a new name, it cannot be a folder name", ToNarrow(newName).c_str());
        return false;
    }
    auto& profiles = manager.m_mapProfiles;
    if (profiles.count(newName) || !profiles.count(oldName)) {
        LogGame("Profile \"%s\": not renamed to \"%s\": %s", ToNarrow(oldName).c_str(), ToNarrow(newName).c_str(),
                profiles.count(newName) ? "that name is taken" : "there is no such profile");
        return false;
    }
    // Where the folder system folds letter case, a name differing only in case is the same folder:
    // writing the new one would delete the only copy.
    if (SameProfileFolder(manager.GetProfileFolder(oldName), manager.GetProfileFolder(newName))) {
        LogGame("Profile \"%s\": not renamed to \"%s\": the folder system does not tell the two names apart",
                ToNarrow(oldName).c_str(), ToNarrow(newName).c_str());
        return false;
    }
    // The twin moves along; both new folders are written whole before either old one goes.
    const std::wstring oldTwin = oldName + L".extra", newTwin = newName + L".extra";
    const bool withTwin = !IsExtraProfileName(oldName) && profiles.count(oldTwin) && !profiles.count(newTwin);
    Profile copy, twinCopy;
    if (!WriteMovedCopy(oldName, newName, copy)) return false;
    if (withTwin && !WriteMovedCopy(oldTwin, newTwin, twinCopy)) {
        copy.RemoveFolder();
        return false;
    }
    // The old folder leaves in one step; while it cannot, the move is undone.
    Profile old;
    old.m_wsName = oldName;
    if (!old.RemoveFolder()) {
        copy.RemoveFolder();
        if (withTwin) twinCopy.RemoveFolder();
        return false;
    }
    profiles.erase(oldName);
    profiles.insert_or_assign(newName, std::move(copy));
    manager.GetCurrentProfile();
    CheckCheatProfileName(newName);
    if (withTwin) {
        // An old twin folder that stays is a twin without its main profile: kept in the map as on disk.
        old.m_wsName = oldTwin;
        if (old.RemoveFolder()) profiles.erase(oldTwin);
        profiles.insert_or_assign(newTwin, std::move(twinCopy));
        CheckCheatProfileName(newTwin);
    }
    return true;
}

void ApplyProfileOptions(Profile* profile) {
    if (!profile) return;
    const ProfileOptions& o = profile->m_Options;
    SoundManager& sound = GetSoundManager();
    PlayerHost& host = GetPlayerHost();
    if (SoundChannelPtr music = sound.GetBackMusic()) {
        sound.SetChannelVolume(music, o.m_nMusicVolume);
        if (host.menuResumePending()) sound.ResumeChannel(music);
    }
    if (sound.HasSoundTable()) host.clearMenuResumePending();
    sound.SetVolumes(o.m_nSoundVolume, o.m_nEffectsVolume, o.m_nEnvironmentVolume, o.m_nVoiceVolume);
    host.setGameCursor(o.m_bCustomCursor ? 0 : 1);
}

void SetProfileOptions(Profile* profile, const ProfileOptions& options) {
    if (!profile) return;
    profile->m_Options = options;
    ApplyProfileOptions(profile);
}

bool ProfileNameEquals(const std::wstring& name, const Profile* profile) { return profile && profile->m_wsName == name; }
