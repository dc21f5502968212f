// The profile manager, the player folders and the saving switches; see ProfileManager.h.
#include "player/ProfileManager.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cwctype>
#include <filesystem>
#include <set>
#include <vector>

#include "data/GameParamsGlobal.h"
#include "engine/files/FolderDelete.h"
#include "engine/files/GameLog.h"
#include "engine/files/SafeFile.h"
#include "engine/platform/UserDirs.h"
#include "engine/text/Utf8.h"
#include "player/PlayerHost.h"
#include "player/ProfileFile.h"
#include "player/ProfileNames.h"
#include "player/ProfileQueries.h"
#include "player/SaveGameFile.h"

// ReplayMode or a cleared SavingEnabled keeps ResetExtraProfile from writing the saved game; the
// twin's other files are written all the same.
bool ReplayMode = false;
bool SavingEnabled = true;
// When no profile could be loaded, LoadProfiles sets one of these two: this one if options.cfg did
// not exist yet, the next one if it did.
bool DropDefaultProfileOnCreate = false;
bool ReplaceDefaultProfileOnCreate = false;

namespace {
// Counted in bytes of the UTF-8 name, not in characters. A twin may have 6 more, 247, and with
// ".save" its file name comes to 252 bytes, within the usual limit of 255.
constexpr size_t kProfileNameMaxBytes = 241;
constexpr size_t kOptionsFileMaxBytes = 64u << 10;
constexpr const char* kProfilesFolderName = "Profiles";
constexpr const char* kDamagedFolderName = "Damaged";
constexpr const char* kRemovingFolderName = "Removing";
// The folder that stands for the game when the game parameters name none.
constexpr const char* kFallbackGameFolder = "corvane";

// Empty means not worked out yet. Reset empties it, so the next GetGamePath reads the game
// parameters again.
std::string& CachedProfileGamePath() {
    static std::string path;
    return path;
}

// Accepts a name that stays one level below its parent: no separators, no "." or "..", no control
// bytes. The loop needs unsigned char, because with a signed char the bytes of non-ASCII UTF-8
// letters would be negative and fail the test against 0x20.
bool IsSafePlayerFolderName(std::string_view name, size_t maxBytes = kProfileNameMaxBytes) {
    if (name.empty() || name == "." || name == ".." || name.size() > maxBytes) return false;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    return true;
}

void ProfileTraceLine(const char* line) { GetPlayerHost().profileLog(line); }

// lstat looks at the entry itself, so a link whose target is gone still counts as taken.
bool ProfilePathExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

// A link to a folder is not a folder here, which keeps the profile scan from following links out
// of the profiles folder.
bool IsProfileFolderEntry(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsProfileFileEntry(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The UTC time as "20261216T091500Z".
std::string ProfileUtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc {};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// The manager's answers to the saved game state.
class ProfileManagerQueries final : public ProfileQueries {
public:
    SaveLocationOwner* CurrentProfile() override { return GetProfileManager().GetCurrentProfile(); }
    int Difficulty(const SaveLocationOwner& profile) override {
        // The cast is unchecked: it relies on every owner handed in being a Profile.
        return static_cast<const Profile&>(profile).m_Options.m_nDifficulty;
    }
    // Goes from the record to its profile, then to the twin or main profile, then to that one's
    // record in use. Null when the record belongs to no profile of the map or the partner is
    // missing.
    TSaveLocation* PairedRecordOf(const TSaveLocation& record) override {
        Profile* partner = GetProfileManager().FindPairedProfile(FindOwner(record));
        return partner ? &partner->GetActiveSaveLocation() : nullptr;
    }
    bool ReplayMode() override { return ::ReplayMode; }
    bool CurrentIsBonusChapterTwin() override {
        Profile* profile = GetProfileManager().GetCurrentProfile();
        return profile && IsExtraProfileName(profile->m_wsName);
    }
    void WriteSaveTrace(const std::string& text) override { ::WriteSaveTrace(text); }

private:
    // Compares addresses, not contents, so a copy of a record, or the record of a profile that is
    // not in use at the moment, finds no owner.
    static Profile* FindOwner(const TSaveLocation& record) {
        for (auto& [name, profile] : GetProfileManager().m_mapProfiles)
            if (&profile.GetActiveSaveLocation() == &record) return &profile;
        return nullptr;
    }
};

ProfileManagerQueries& InstalledProfileManagerQueries() {
    static ProfileManagerQueries queries;
    return queries;
}
}  // namespace

// ---- names and paths -------------------------------------------------------------------------

bool IsValidProfileName(const std::wstring& name) {
    // An embedded null would cut the path short at the system calls, so the folder reached would
    // not be the one named.
    if (name.empty() || name.find(L'\0') != std::wstring::npos) return false;
    for (wchar_t c : name)
        if (c == 0xFFFD) return false;  // came from bytes that were not UTF-8
    // A twin's name is its main profile's name and ".extra".
    return IsSafePlayerFolderName(ToNarrow(name), kProfileNameMaxBytes + (IsExtraProfileName(name) ? 6 : 0));
}

// The size test comes first so that the subtraction cannot wrap. The match is case-sensitive:
// "Ann.extra" is a twin, "Ann.EXTRA" is not.
bool IsExtraProfileName(const std::wstring& name) {
    static const std::wstring extra = L".extra";
    return name.size() >= extra.size() && name.compare(name.size() - extra.size(), extra.size(), extra) == 0;
}

// Cuts at the last dot: "A.B.extra" gives "A.B". A name without a dot gives an empty string, not
// the name itself.
std::wstring StripExtensionW(const std::wstring& name) {
    size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? std::wstring() : name.substr(0, dot);
}

// Appends each usable level below the data root. With root "/home/u/", an empty publisher, company
// "a/b" and game "g", the result is "/home/u/g": the empty level is skipped and the one with a
// separator is logged and left out.
std::string ProfileGamePath(const std::string& dataRoot, const std::string& publisher, const std::string& company,
                            const std::string& game) {
    std::string path = dataRoot;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    bool any = false;
    for (const std::string* level : {&publisher, &company, &game}) {
        if (level->empty()) continue;
        if (!IsSafePlayerFolderName(*level)) {
            LogGame("Game parameters: the folder name \"%s\" is not one folder name; left out of the player path",
                    level->c_str());
            continue;
        }
        path += '/' + *level;
        any = true;
    }
    // Without this the player files would land directly in the data root.
    if (!any) path += std::string("/") + kFallbackGameFolder;
    return path;
}

std::string GetGamePath() {
    std::string& cached = CachedProfileGamePath();
    // Later changes to the game parameters have no effect until Reset clears the cached path.
    if (!cached.empty()) return cached;
    const TGameParams& params = GameParams();
    const std::string& game = params.game_tech_name.empty() ? params.game_name : params.game_tech_name;
    cached = ProfileGamePath(platform::UserDataDir(), params.publisher, params.company, game);
    return cached;
}

void WriteSaveTrace(const std::string& text) {
    ProfileManager& manager = GetProfileManager();
    // With at least one profile in the map GetCurrentProfile cannot return null, so the profile is
    // used below without a test.
    if (manager.m_mapProfiles.empty()) return;
    Profile* profile = manager.GetCurrentProfile();
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char date[80];
    // When strftime returns 0 the buffer's content is undefined, so it is made an empty string
    // before it is appended.
    if (std::strftime(date, sizeof date, "%Y-%m-%d.%X ", &local) == 0) date[0] = 0;
    std::string& trace = profile->GetActiveSaveLocation().m_srTrace;
    trace += date;
    trace += text;
    // Ends the entry; all entries share one string in the current profile's record in use.
    trace += '#';
}

void CheckCheatProfileName(const std::wstring& name) { GetPlayerHost().checkCheatProfileName(ToNarrow(name)); }

// ---- the manager -----------------------------------------------------------------------------

ProfileManager& GetProfileManager() {
    static ProfileManager manager;
    return manager;
}

// The queries object is built inside this constructor, so it is finished before the manager and
// destroyed after it. The pointer installed here therefore stays valid until the destructor takes
// it back.
ProfileManager::ProfileManager() { SetProfileQueries(&InstalledProfileManagerQueries()); }

ProfileManager::~ProfileManager() { SetProfileQueries(nullptr); }

// Forgets what is in memory and restores the switches; files on disk are not touched. Pointers to
// profiles taken earlier are dead afterwards.
void ProfileManager::Reset() {
    m_nStatus = 0;
    m_mapFoundProfileFiles.clear();
    m_mapProfiles.clear();
    m_wsCurrentName.clear();
    m_mapDamagedProfiles.clear();
    CachedProfileGamePath().clear();
    ReplayMode = false;
    SavingEnabled = true;
    DropDefaultProfileOnCreate = false;
    ReplaceDefaultProfileOnCreate = false;
    SetProfileQueries(&InstalledProfileManagerQueries());
}

std::string ProfileManager::ProfilesPath() const { return GetGamePath() + "/" + kProfilesFolderName; }

std::string ProfileManager::OptionsPath() const { return ProfilesPath() + "/options.cfg"; }

std::string ProfileManager::RemovingPath() const { return GetGamePath() + "/" + kRemovingFolderName; }

namespace {
// A path in the "Removing" folder (made when missing) that does not exist yet; empty when none is free.
std::string FreeAsidePath(const std::string& removing) {
    FileOperations& ops = GetFileOperations();
    // A folder that is already there is the normal case, so EEXIST is not a failure.
    if (ops.mkdir(removing.c_str(), 0755) != 0 && errno != EEXIST) {
        LogGame("Folder %s: mkdir failed: %s", removing.c_str(), std::strerror(errno));
        return {};
    }
    struct stat info {};
    for (int n = 1; n <= 1000; ++n) {
        std::string path = removing + "/" + std::to_string(n);
        // The name counts as free on ENOENT alone; an entry that cannot be examined for another
        // reason is passed over. Nothing is created, so the caller has to use the path before it
        // asks for another, or it gets the same one again.
        if (ops.lstat(path.c_str(), &info) != 0 && errno == ENOENT) return path;
    }
    LogGame("Folder %s: no free name left in it", removing.c_str());
    return {};
}
}  // namespace

// Moves the folder out of the profiles folder first and deletes it there, so a deletion that is
// interrupted cannot leave a half-emptied profile for the next start to find.
bool ProfileManager::RemovePlayerFolder(const std::string& folder) {
    struct stat info {};
    // A folder that is already gone is what the caller wanted.
    if (GetFileOperations().lstat(folder.c_str(), &info) != 0 && errno == ENOENT) return true;
    const std::string base = GetGamePath();
    const std::string aside = FreeAsidePath(RemovingPath());
    if (aside.empty()) return false;
    if (!::MoveFolderAside(folder, aside, base)) {
        LogGame("Folder %s: could not be moved to %s to be deleted: %s", folder.c_str(), aside.c_str(),
                std::strerror(errno));
        return false;
    }
    // Still a success for the caller, since the profile has left its place; FinishRemovals clears
    // the remains.
    if (!DeleteFolderRecursive(aside, base))
        LogGame("Folder %s: could not be deleted; the next start tries again", aside.c_str());
    return true;
}

// Unlike FreeAsidePath this creates the folder, which also reserves its number. What a caller
// leaves in it is deleted by FinishRemovals at the next load.
std::string ProfileManager::NewAsideFolder() {
    std::string path = FreeAsidePath(RemovingPath());
    if (path.empty()) return {};
    if (GetFileOperations().mkdir(path.c_str(), 0755) == 0) return path;
    LogGame("Folder %s: mkdir failed: %s", path.c_str(), std::strerror(errno));
    return {};
}

// Deletes the whole "Removing" folder, so it must not run while a folder built by NewAsideFolder
// is still in use. LoadProfiles calls it before any profile is loaded.
void ProfileManager::FinishRemovals() {
    const std::string removing = RemovingPath();
    struct stat info {};
    if (GetFileOperations().lstat(removing.c_str(), &info) != 0) return;
    if (!DeleteFolderRecursive(removing, GetGamePath()))
        LogGame("Folder %s: could not be deleted: what it holds stays", removing.c_str());
}

// The result ends in "/", so callers append a file name directly; where the folder itself is
// meant, the slash has to come off.
std::string ProfileManager::GetProfileFolder(const std::wstring& name) const {
    return ProfilesPath() + "/" + ToNarrow(name) + "/";
}

std::string ProfileManager::GetProfileFolder(const Profile* profile) const {
    return profile ? GetProfileFolder(profile->m_wsName) : std::string();
}

// Not a plain getter: when the current name is empty or no longer in the map, it makes the first
// profile in name order current and remembers it. Null is returned for an empty map alone. The
// options file is not written here.
Profile* ProfileManager::GetCurrentProfile() {
    if (m_mapProfiles.empty()) return nullptr;
    if (!m_wsCurrentName.empty()) {
        auto it = m_mapProfiles.find(m_wsCurrentName);
        if (it != m_mapProfiles.end()) return &it->second;
    }
    auto first = m_mapProfiles.begin();
    m_wsCurrentName = first->first;
    return &first->second;
}

Profile* ProfileManager::FindProfile(const std::wstring& name) {
    // Without regard to letter case, in name order; then the exact name.
    for (auto& [key, profile] : m_mapProfiles)
        if (ProfileNamesEqualIgnoringCase(key, name)) return &profile;
    auto exact = m_mapProfiles.find(name);
    return exact != m_mapProfiles.end() ? &exact->second : nullptr;
}

Profile* ProfileManager::FindExtraProfile(const std::wstring& name) { return FindProfile(name + L".extra"); }

// Works both ways: "Ann" gives "Ann.extra" and "Ann.extra" gives "Ann", or null when that partner
// is not in the map.
Profile* ProfileManager::FindPairedProfile(const Profile* profile) {
    if (!profile) return nullptr;
    if (IsExtraProfileName(profile->m_wsName)) return FindProfile(StripExtensionW(profile->m_wsName));
    return FindExtraProfile(profile->m_wsName);
}

// Twins are left out: "Ann", "Ann.extra" and "Bob" count as 2.
int ProfileManager::CountProfiles() const {
    return static_cast<int>(std::count_if(m_mapProfiles.begin(), m_mapProfiles.end(),
                                          [](const auto& entry) { return !IsExtraProfileName(entry.first); }));
}

// Clearing the name is enough, because the next GetCurrentProfile picks a profile.
void ProfileManager::ValidateCurrentProfile() {
    if (!FindProfile(m_wsCurrentName)) m_wsCurrentName.clear();
}

void ProfileManager::SelectProfile(const std::wstring& name) {
    // Cleared before the lookup, so an empty or unknown name leaves no current profile. Those
    // early returns do not write the options file.
    m_wsCurrentName.clear();
    if (name.empty()) return;
    auto it = m_mapProfiles.find(name);
    if (it == m_mapProfiles.end()) return;
    // Must be set before SaveOptions below, which writes this member.
    m_wsCurrentName = name;
    GetPlayerHost().loadExtrasProfileState(it->second);
    SaveOptions();
    CheckCheatProfileName(name);
}

// Used for a profile with no saved game behind it: a newly added one, or one read at the start
// whose saved game file does not exist.
void ProfileManager::AddDefaultResources(Profile& profile) {
    for (const std::string& entry : GameParams().default_resources)
        if (!entry.empty()) profile.GetActiveSaveLocation().AddCounters(entry, false);
}

// The profile file is written before the map changes, so a failure leaves the map as it was and
// returns null. A profile already stored under exactly this name is overwritten.
Profile* ProfileManager::AddProfile(const std::wstring& name, const std::string& rank) {
    if (!IsValidProfileName(name)) {
        LogGame("Profile \"%s\": refused, the name cannot be a folder name", ToNarrow(name).c_str());
        return nullptr;
    }
    Profile profile;
    // A profile without its file would be gone at the next start; the failed write logged why.
    if (!profile.Init(name, rank)) return nullptr;
    // The reference points into the map and stays valid until the entry is erased, so the
    // resources go to the stored profile and not to the moved-from local.
    Profile& stored = m_mapProfiles.insert_or_assign(name, std::move(profile)).first->second;
    GetPlayerHost().loadAchievements();
    AddDefaultResources(stored);
    return &stored;
}

// An unknown name counts as removed.
bool ProfileManager::RemoveProfile(const std::wstring& name) {
    auto it = m_mapProfiles.find(name);
    if (it == m_mapProfiles.end()) return true;
    // A folder that could not leave keeps its profile, so the list shows what the next start finds.
    if (!it->second.RemoveFolder()) return false;
    // Pointers to this profile end here. If it was the current one, its name stays behind and
    // GetCurrentProfile falls back to the first profile.
    m_mapProfiles.erase(it);
    return true;
}

bool ProfileManager::ReplaceProfile(const Profile& profile) {
    if (!IsValidProfileName(profile.m_wsName)) return false;
    // Writing the game file also updates the profile's points, so it works on a copy; the caller's
    // profile is const and the map is changed after both files are written.
    Profile fresh = profile;
    if (!fresh.WriteGameFile() || !fresh.Save()) {
        LogGame("Profile %s: not replaced, its files could not be written", ToNarrow(fresh.m_wsName).c_str());
        return false;
    }
    // Taken before the move below, after which the name in fresh can no longer be relied on.
    const std::string screen = GetProfileFolder(fresh.m_wsName) + "screen";
    m_mapProfiles.insert_or_assign(fresh.m_wsName, std::move(fresh));
    // The old profile's "screen" file does not belong to the new state. Its absence is normal, and
    // failing to delete it does not undo the replacement.
    if (::unlink(screen.c_str()) != 0 && errno != ENOENT)
        LogGame("File %s: unlink failed: %s", screen.c_str(), std::strerror(errno));
    return true;
}

// Returns silently when there is no main profile or no twin. Memory is switched over last, after
// the new folder is in place, so an early exit leaves the twin in the map unchanged.
void ProfileManager::ResetExtraProfile(Profile* mainProfile) {
    if (!mainProfile) return;
    Profile* twin = FindExtraProfile(mainProfile->m_wsName);
    if (!twin) return;
    // Level and name are copied, because the twin's map entry is overwritten at the end.
    const std::string level = twin->GetActiveSaveLocation().m_srLevel;
    const std::wstring name = twin->m_wsName;
    TSaveLocation record;
    SaveFileStatus status = SaveFileStatus::kFailed;
    const std::string recordPath = GetProfileFolder(name) + "data.record";
    // The flag true reads and false, further down, writes. A failure is reported through the
    // manager's status, with nothing changed yet.
    if (!SaveLoadTSaveLocation(recordPath, record, true, status)) {
        m_nStatus = static_cast<int>(status);
        return;
    }
    // The twin is deleted with its folder (its saved game, kept levels, screen and actions files go
    // with it) and made again with the rank "Recruit", from the record. The new folder is written
    // whole aside and takes the old one's place in one rename, so a failed write or a kill leaves
    // the old twin as it was.
    Profile fresh;
    // The fields are set one by one because Init would write the profile file into the folder
    // still in use.
    fresh.m_wsName = name;
    fresh.m_srRank = "Recruit";
    GetPlayerHost().storeExtrasProfileState(fresh);
    fresh.CopySharedOptions();
    TSaveLocation& active = fresh.GetActiveSaveLocation();
    // Assign has to come first: the level, achievements and extras set after it would otherwise be
    // overwritten by the record's own.
    active.Assign(record);
    active.m_srLevel = level;
    active.m_mapAchievements = mainProfile->GetActiveSaveLocation().m_mapAchievements;
    active.m_vecExtras = mainProfile->GetActiveSaveLocation().m_vecExtras;
    fresh.m_Options = mainProfile->m_Options;
    ApplyProfileOptions(&fresh);
    const std::string file = ToNarrow(name);
    const std::string built = NewAsideFolder();
    bool ok = !built.empty();
    if (ok && !ReplayMode && SavingEnabled) ok = fresh.WriteGameFileAt(built + "/" + file + ".save");
    // The record goes into the new folder as well, since the old folder takes its copy along and
    // the next reset reads it from there.
    ok = ok && SaveLoadTSaveLocation(built + "/data.record", record, false, status) &&
         fresh.SaveAt(built + "/" + file + ".prf");
    std::string folder = GetProfileFolder(name);
    // With the slash left on, lstat would follow a link instead of looking at the entry itself.
    folder.pop_back();  // the trailing "/"
    const bool hadFolder = ProfilePathExists(folder);
    // The built folder already exists by now, so this gets another number: if that one is
    // "Removing/1", the old twin goes to "Removing/2".
    const std::string old = ok && hadFolder ? FreeAsidePath(RemovingPath()) : std::string();
    // An earlier failure stays a failure: old is then empty, so the twin's folder is not moved.
    if (hadFolder) ok = !old.empty() && ::MoveFolderAside(folder, old, GetGamePath());
    if (ok && GetFileOperations().rename(built.c_str(), folder.c_str()) != 0) {
        // Puts the old folder back under its name when the new one could not take its place.
        if (hadFolder) GetFileOperations().rename(old.c_str(), folder.c_str());
        ok = false;
    }
    if (!ok) {
        LogGame("Profile %s: the bonus chapter was not reset, its files could not be written", file.c_str());
        if (!built.empty()) DeleteFolderRecursive(built, GetGamePath());
        return;
    }
    // The old folder goes last, when the new one is in place; a failure here costs disk space, not
    // the reset.
    if (hadFolder && !DeleteFolderRecursive(old, GetGamePath()))
        LogGame("Folder %s: could not be deleted; the next start tries again", old.c_str());
    m_mapProfiles.insert_or_assign(name, std::move(fresh));
    GetPlayerHost().loadAchievements();
}

bool ProfileManager::OptionsExist() const {
    struct stat info {};
    // A folder with this name does not count as an options file.
    return ::stat(OptionsPath().c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

// An error from making the folder is not reported by itself; the write that follows then fails and
// gives false.
bool ProfileManager::SaveOptions() {
    std::error_code ec;
    std::filesystem::create_directories(ProfilesPath(), ec);
    return WritePlayerFile(OptionsPath(), WriteOptionsFileBytes(m_wsCurrentName));
}

// An empty name stands for missing, unreadable, larger than 64 KiB or damaged alike; SelectProfile
// takes it as no choice.
std::wstring ProfileManager::LoadOptions() {
    std::string bytes;
    std::wstring name;
    bool missing = false;
    if (!ReadFileWhole(OptionsPath(), bytes, kOptionsFileMaxBytes, &missing)) return {};
    if (!ReadOptionsFileBytes(bytes, name)) {
        LogGame("File %s: cut short or damaged", OptionsPath().c_str());
        return {};
    }
    return name;
}

void ProfileManager::CollectProfileFiles() {
    const std::string profiles = ProfilesPath();
    DIR* dir = ::opendir(profiles.c_str());
    if (!dir) return;
    // The listing is read completely and the folder closed before any entry is examined.
    std::vector<std::string> entries;
    while (dirent* entry = ::readdir(dir)) entries.emplace_back(entry->d_name);
    ::closedir(dir);
    std::sort(entries.begin(), entries.end());
    for (const std::string& folder : entries) {
        const std::wstring name = ToWide(folder);
        // Later paths are built from the wide name, so it must convert back to exactly the same
        // bytes; otherwise they would point at a different folder. The entries "." and ".." drop
        // out here too.
        if (!IsValidProfileName(name) || ToNarrow(name) != folder) continue;
        if (!IsProfileFolderEntry(profiles + "/" + folder)) continue;
        // Only "{folder}.prf" is the profile file; backups and other files beside it are not.
        const std::string file = profiles + "/" + folder + "/" + folder + ".prf";
        // A folder without its own profile file is passed over and stays where it is.
        if (IsProfileFileEntry(file)) m_mapFoundProfileFiles[name] = file;
    }
}

// Keeps the damaged data instead of deleting it, and gets it out of the next start's scan. If the
// move fails the folder stays and is found again next time.
void ProfileManager::MoveDamagedFolderAside(const std::wstring& folder, const char* why) {
    const std::string from = ProfilesPath() + "/" + ToNarrow(folder);
    // Normal for a main profile that has no twin.
    if (!ProfilePathExists(from)) return;
    const std::string damaged = GetGamePath() + "/" + kDamagedFolderName;
    if (::mkdir(damaged.c_str(), 0755) != 0 && errno != EEXIST) {
        LogGame("Folder %s: mkdir failed: %s", damaged.c_str(), std::strerror(errno));
        return;
    }
    // Room for the stamp within one file name: the name part is cut at a character boundary.
    std::string base = ToNarrow(folder);
    while (base.size() > 200) base = ToNarrow(ToWide(base).substr(0, ToWide(base).size() - 1));
    std::string to = damaged + "/" + base + "-" + ProfileUtcStamp();
    // Two moves within one second get the same stamp, so the second becomes
    // "Ann-20261216T091500Z-2". With the name cut to 200 bytes, the longest result is 200 + 1 + 16
    // + 4 = 221 bytes.
    for (int n = 2; ProfilePathExists(to) && n < 1000; ++n) to = damaged + "/" + base + "-" + ProfileUtcStamp() + "-" + std::to_string(n);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        LogGame("Folder %s: could not be moved to %s: %s", from.c_str(), to.c_str(), std::strerror(errno));
        return;
    }
    LogGame("Profile folder %s: moved to %s, %s", from.c_str(), to.c_str(), why);
}

bool ProfileManager::LoadProfileFiles() {
    // Twins already moved with their main profile. The map is in name order and "Ann" sorts before
    // "Ann.extra", so the main profile's failure is known before its twin is reached.
    std::set<std::wstring> movedAside;
    for (const auto& [folder, file] : m_mapFoundProfileFiles) {
        if (movedAside.count(folder)) continue;
        Profile profile;
        // The profile is kept under the name its file gives (a name that could not be a profile's
        // folder, one leading out of the profiles folder, does not load).
        bool loaded = profile.Load(file);
        // LoadGame leaves its reason in the manager's status. A saved game that does not exist is
        // acceptable, while one that cannot be read makes the whole profile count as damaged.
        if (loaded && !profile.LoadGame()) {
            if (m_nStatus == static_cast<int>(SaveFileStatus::kNoFile))
                AddDefaultResources(profile);  // a profile that has not saved a game yet
            else
                loaded = false;
        }
        if (loaded) {
            // A copy in another folder never replaces the profile that its own folder holds.
            const bool ownFolder = profile.m_wsName == folder;
            // If folder "Bob" holds a file naming "Ann", it is skipped once "Ann" is loaded. From
            // folder "Aaa" it would load first, and Ann's own folder would replace it later. A
            // skipped folder stays on disk.
            if (m_mapProfiles.count(profile.m_wsName) && !ownFolder) {
                LogGame("Profile file %s: profile %s is kept from its own folder", file.c_str(),
                        ToNarrow(profile.m_wsName).c_str());
                continue;
            }
            m_mapProfiles.insert_or_assign(profile.m_wsName, std::move(profile));
            continue;
        }
        // Listed under the folder name, since a file that failed may have given no name. A status
        // outside this range is not listed, but the folder is still moved.
        if (m_nStatus >= 1 && m_nStatus <= 5) m_mapDamagedProfiles[folder] = m_nStatus;
        // The line before this one names the file that failed and why.
        MoveDamagedFolderAside(folder, "a file in it could not be read");
        // A damaged profile takes its twin along; a damaged twin goes alone (the game makes it again).
        if (!IsExtraProfileName(folder)) {
            const std::wstring twin = folder + L".extra";
            MoveDamagedFolderAside(twin, "along with its damaged main profile");
            movedAside.insert(twin);
        }
    }
    // Tells whether there is a profile to play with, not whether every file loaded.
    return !m_mapProfiles.empty();
}

// The order matters: leftovers are removed before folders are scanned, and the options file is
// looked for before anything here can write it. Afterwards a profile is current, or there is none
// at all.
void ProfileManager::LoadProfiles() {
    std::error_code ec;
    std::filesystem::create_directories(ProfilesPath(), ec);
    if (ec) LogGame("Folder %s: could not be made: %s", ProfilesPath().c_str(), ec.message().c_str());
    FinishRemovals();
    // Asked this early because SelectProfile and SaveOptions below create the file.
    const bool firstStart = !OptionsExist();
    CollectProfileFiles();
    if (!LoadProfileFiles()) {
        (firstStart ? DropDefaultProfileOnCreate : ReplaceDefaultProfileOnCreate) = true;
        ProfileTraceLine("PROF:1");
        // With this type no default profile is made, so the map stays empty and GetCurrentProfile
        // gives null.
        if (GameParams().advertiser_type == 1) {
            ProfileTraceLine("PROF:2");
        } else {
            const std::wstring name = ToWide(GameParams().default_player_name);
            AddProfile(name, "Recruit");
            SelectProfile(name);
            ProfileTraceLine("PROF:4");
            // SelectProfile has already written the file if the profile could be added. If not,
            // this writes an empty name, and the file's existence means the next start is no
            // longer a first one.
            SaveOptions();
            ProfileTraceLine("PROF:5");
        }
        ProfileTraceLine("PROF:6");
        return;
    }
    ProfileTraceLine("PROF:7");
    const std::wstring name = LoadOptions();
    ProfileTraceLine("PROF:8");
    SelectProfile(name);
    ProfileTraceLine("PROF:9");
    // Called for its effect: when the stored name matched no profile, the first one becomes
    // current, and the SaveOptions below records that choice.
    GetCurrentProfile();
    ProfileTraceLine("PROF:10");
    SaveOptions();
    ProfileTraceLine("PROF:11");
}
