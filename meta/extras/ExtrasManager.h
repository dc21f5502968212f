// The extras manager: reads the extras data at start-up, keeps the current profile's groups, opens
// items when the game reports what unlocks them, announces opened items with the notice dialog in
// the scene they name, opens the bonus chapter's end-of-game dialogs and stores its groups as the
// saved texts of the profile's game. One program-wide manager (GetExtrasManager). A failed read of
// the data leaves it "not loaded" for the run, and then its profile and frame work does nothing.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "meta/extras/ExtrasRecords.h"

#include <pugixml.hpp>

class Profile;

// Loads a whole file of the game folder and parses it; false (logged) when it cannot be loaded or
// is not well-formed.
bool LoadXmlFromVfs(const std::string& path, pugi::xml_document& doc);

class ExtrasManager {
public:
    static constexpr const char* kMainFile = "Data/Scripts/Extra/main.xml";
    static constexpr const char* kNoticeDialog = "ExtraContentOpenedDialog";

    ExtrasManager();
    ExtrasManager(const ExtrasManager&) = delete;
    ExtrasManager& operator=(const ExtrasManager&) = delete;

    // Everything back to a new manager, the listeners dropped (tests).
    void Reset();

    // --- data and saved form ---
    // Reads the data (when not loaded yet) and registers the game-event listeners.
    void Init();
    bool LoadMainFile(const std::string& path);
    // A group file or a saved text; false when there is no "Group" or its "type" is not known.
    bool ReadGroup(const pugi::xml_document& doc, ExtraGroup& group);
    void WriteGroup(const ExtraGroup& group, pugi::xml_document& doc) const;
    int GetTypeByName(const std::string& name) const;
    // Empty for a number outside the table.
    std::string GetTypeName(int type) const;
    bool IsLoaded() const { return loaded; }

    // --- the profile's groups ---
    void LoadFromProfile(Profile& profile);
    void StoreInProfile(Profile& profile, const std::map<int, ExtraGroup>& groups) const;
    void InitProfile(Profile& profile);

    // --- opening items ---
    void UnlockElement(int category, int id);
    void UnlockElementByTypeName(const std::string& typeName, int id);
    ExtraGroup* GetGroup(int category, bool fromData);
    std::optional<std::string> GetElementParam(int category, int id, const std::string& name);
    // Enabled elements first by ascending id (stable), the disabled ones after in their order.
    void PutEnabledFirst(int category);
    void ShowOpenedNotice(int category, int id);
    // Null: the current profile. Only a bonus-chapter twin queues its chapter's dialogs.
    void QueueGameEndDialog(Profile* profile);
    // The frame step: end-of-game dialogs, pending notices, and the store when a notice was shown.
    void Update();

    // --- game events ---
    void OnSceneCreated(int kind);
    void OnStoryEnd() { QueueGameEndDialog(nullptr); }
    void OnPuzzleCompleted();
    void OnGameFinished();
    void OnMovieStopped(const std::string& movieName);

    bool loaded = false;
    std::map<std::string, int> categoryNames;
    std::map<int, ExtraGroup> dataGroups;
    std::map<int, ExtraGroup> currentGroups;
    std::map<int, std::vector<int>> pendingNotices;
    std::vector<int> pendingGameEndDialogs;

private:
    void ReadElement(const pugi::xml_node& node, int type, ExtraElement& element);
    // The first element of the current group whose "game_n" is a candidate and whose "location"
    // is absent or names the current location (letter case ignored); -1 when none.
    int FindGameElement(int category, const std::vector<int>& candidates);
    void StoreShownNotices();
    bool listening_ = false;
};

ExtrasManager& GetExtrasManager();

// Makes the bonus chapter's twin of the current profile the first time the main menu is shown
// after a chapter item was opened; a restart record is written beside the twin.
void RecordMainGameEnd();
