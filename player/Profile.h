// One player: a name, a rank text, the options and two saved game states (normal play and
// replay), kept in "{base}/Profiles/{name}/" as "{name}.prf" and "{name}.save". Profiles live in
// the profile manager's map; every write replaces a file only by a complete copy.
#pragma once
#include <string>

#include "player/ProfileOptions.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"

// Per-profile records the mini-game panel and dialog ask for; a profile keeps none.
struct MiniGamePanelRecord;
struct MiniGameDialogRecord;

class Profile : public SaveLocationOwner {
public:
    // A new record: the options' new values, "hint_charge_time" as the hint recharge time.
    Profile();

    // Sets name and rank, takes the extras state and the shared options, writes the profile file.
    bool Init(const std::wstring& name, const std::string& rank);
    // Writes "{name}.prf" (folder made when missing); false with a log line when it failed.
    bool Save();
    // Reads a profile file; leaves the status in the manager (0, 1, 2, 3, 5) and writes it again.
    bool Load(const std::string& path);
    // The five volumes and the screen and cursor switches of the current profile, or the game
    // parameters' "default_settings" when there is no profile.
    void CopySharedOptions();

    TSaveLocation& GetActiveSaveLocation() override;
    // Saves the record in use and the profile file, or reads the saved game; false in replay
    // mode, for a save while saving is off, and when the saved game file failed.
    bool SaveOrLoadGame(bool load);
    void SaveGame() override;
    bool LoadGame();

    // Moves a profile of the manager (and its twin) to a new name: the new folder is written whole
    // before the old one goes; on any failure the old profile stays as it was.
    static bool CopyToNewName(const std::wstring& oldName, const std::wstring& newName);
    // Deletes "{base}/Profiles/{name}" with its content (ProfileManager::RemovePlayerFolder).
    bool RemoveFolder() const;

    MiniGamePanelRecord* FindMiniGamePanelRecord(bool /*flag*/) { return nullptr; }
    MiniGameDialogRecord* FindMiniGameDialogRecord() { return nullptr; }

    // "{base}/Profiles/{name}/{name}.save" and the profile file's path.
    std::string SaveFilePath() const;
    std::string ProfileFilePath() const;

    std::wstring m_wsName;
    std::string m_srRank;
    ProfileOptions m_Options;
    TSaveLocation m_SaveLocation;
    TSaveLocation m_ReplaySaveLocation;
    int m_nGlobalObjectPoints = 0;

private:
    friend class ProfileManager;
    // Writes the record in use as "{name}.save" and takes its points; no profile file.
    bool WriteGameFile();
    // The same to another path (a folder being built), and the profile file likewise.
    bool WriteGameFileAt(const std::string& path);
    bool SaveAt(const std::string& path) const;
    // Writes the profile oldName under newName into copy and its new folder; false (and the new
    // folder gone) when a file could not be written.
    static bool WriteMovedCopy(const std::wstring& oldName, const std::wstring& newName, Profile& copy);
};

// Applies the options to the back music, the sound groups and the game cursor.
void ApplyProfileOptions(Profile* profile);
// Copies the options into the profile and applies them; the file is not written.
void SetProfileOptions(Profile* profile, const ProfileOptions& options);
bool ProfileNameEquals(const std::wstring& name, const Profile* profile);
