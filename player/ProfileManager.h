// Every player profile of the installation, the current one, "options.cfg" and the folder tree
// "{base}/Profiles" that holds the player files; also the bonus-chapter twins ("{name}.extra"),
// the saving switches and the save trace. One program-wide manager (GetProfileManager).
#pragma once
#include <map>
#include <string>

#include "player/Profile.h"

// A game started from the extras or achievement screen runs on the replay record; nothing is saved.
extern bool ReplayMode;
// Saves are allowed (the location controller turns it off while a location must not be saved).
extern bool SavingEnabled;
// Set at start-up when no profile could be loaded: on a first start, or with an "options.cfg".
extern bool DropDefaultProfileOnCreate;
extern bool ReplaceDefaultProfileOnCreate;

class ProfileManager {
public:
    ProfileManager();
    ~ProfileManager();
    ProfileManager(const ProfileManager&) = delete;
    ProfileManager& operator=(const ProfileManager&) = delete;

    // Everything back to a new manager, the cached base path and the switches included (tests).
    void Reset();

    Profile* GetCurrentProfile();
    // Letter case ignored first, then an exact lookup.
    Profile* FindProfile(const std::wstring& name);
    Profile* FindExtraProfile(const std::wstring& name);
    Profile* FindPairedProfile(const Profile* profile);
    int CountProfiles() const;
    void ValidateCurrentProfile();
    void SelectProfile(const std::wstring& name);
    // Null (with a log line) when the name cannot be a folder name or the profile file could not
    // be written; an existing profile of that name then stays as it was.
    Profile* AddProfile(const std::wstring& name, const std::string& rank);
    // Deletes the profile's folder and forgets the profile; a folder that could not be deleted
    // keeps its profile (false, with a log line). True also when no profile has that exact name.
    bool RemoveProfile(const std::wstring& name);
    // Writes the profile's "{name}.save" and "{name}.prf" over the old ones, puts the record in
    // place of the profile of that name, then removes the old "screen"; false when a write failed.
    bool ReplaceProfile(const Profile& profile);
    // Rebuilds the twin from its "data.record", keeping its folder, level name and that file.
    void ResetExtraProfile(Profile* mainProfile);
    // The bonus chapter's restart (the main menu's, the extras dialog's and its play button's).
    void CreateExtraProfile(Profile* mainProfile) { ResetExtraProfile(mainProfile); }

    // "{base}/Profiles/{name}/"; empty for a null profile.
    std::string GetProfileFolder(const Profile* profile) const;
    std::string GetProfileFolder(const std::wstring& name) const;
    std::string ProfilesPath() const;
    std::string OptionsPath() const;
    // "{base}/Removing": folders on their way out, and folders being built that count as gone
    // until they are renamed into place. The profile walk only looks into "Profiles", so nothing
    // in here is ever taken for a profile; each start deletes what is left in it.
    std::string RemovingPath() const;

    // Deletes a folder below {base} so that it leaves its place in one step: it is renamed into
    // "Removing" first and deleted there. A kill before the rename leaves the folder whole, a kill
    // after it leaves only the aside folder, which the next start deletes. False (with a line) when
    // the folder could not leave its place; true when it is gone or was never there.
    bool RemovePlayerFolder(const std::string& folder);
    // A new empty folder in "Removing" to build a profile folder in; empty (with a line) on failure.
    std::string NewAsideFolder();

    bool OptionsExist() const;
    bool SaveOptions();
    std::wstring LoadOptions();
    void LoadProfiles();
    bool LoadProfileFiles();

    int m_nStatus = 0;
    std::map<std::wstring, std::string> m_mapFoundProfileFiles;
    std::map<std::wstring, Profile> m_mapProfiles;
    std::wstring m_wsCurrentName;
    std::map<std::wstring, int> m_mapDamagedProfiles;

private:
    void CollectProfileFiles();
    // Deletes what an interrupted removal left in "Removing".
    void FinishRemovals();
    // Moves a profile folder to "{base}/Damaged/{folder}-{UTC time}", with a line saying why.
    void MoveDamagedFolderAside(const std::wstring& folder, const char* why);
    void AddDefaultResources(Profile& profile);
};

ProfileManager& GetProfileManager();

// The per-user folder that holds "Profiles" (UTF-8, no trailing "/"); computed once.
std::string GetGamePath();
// The same from the given parts, never the data root itself.
std::string ProfileGamePath(const std::string& dataRoot, const std::string& publisher, const std::string& company,
                            const std::string& game);

// A name that can be a folder name: not empty, ".", ".."; no "/", "\", NUL or control character;
// at most 241 UTF-8 bytes (a twin's 241 and ".extra"), so "{name}.extra.actions" fits in a file name.
bool IsValidProfileName(const std::wstring& name);
bool IsExtraProfileName(const std::wstring& name);
// The name up to its last "."; empty when there is none.
std::wstring StripExtensionW(const std::wstring& name);
// Appends "{local date and time} {text}#" to the current profile's trace.
void WriteSaveTrace(const std::string& text);
// Cheat mode after a profile was selected (through the player host).
void CheckCheatProfileName(const std::wstring& name);
