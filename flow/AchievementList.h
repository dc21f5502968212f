// The achievement list: every achievement the player can earn, with its pictures, texts and place
// on the achievements screens, read from the list file with its own resource set; and the lookups
// by name that the award, the achievement dialogs and the world objects' state changes use. An
// entry's count is a cache of the current profile's award table, refreshed before it is used.
#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/util/engVector.h"

class ResourceManager;
class Sprite;

struct AchievementEntry {
    std::string name;  // the key, compared byte for byte
    // Sprites of the list's resource set; null when the set does not declare them.
    Sprite* sprite = nullptr;
    Sprite* sprite_dark = nullptr;
    Sprite* sprite_not_recieved = nullptr;
    Sprite* sprite_icon = nullptr;
    Sprite* sprite_icon_not_recieved = nullptr;
    Sprite* sprite_mask = nullptr;
    float panel_show_delay = 0;  // seconds; whole seconds in the file
    int group = -1;              // the group on the achievements screens; -1 none
    int degree = 0;
    engVector position;
    engVector position_offset;
    engVector icon_offset;
    std::wstring desc;       // localised description
    std::wstring desc_name;  // localised title
    int count = 0;           // how often it was awarded (the award table's value)
    // A localised format with one integer placeholder for count; an entry with one can be awarded
    // again and again.
    std::wstring text_parts;
    int delta_h = 0;             // extra height for the description's text control
    int show_in_scene_type = 0;  // the scene kind its popup may show in; 0 any
    std::string hide_ctrl;
    // Fonts and colour names of the title and the description, before and after it is earned.
    std::string desc_name_text_locked_font;
    std::string desc_name_text_locked_font_color;
    std::string desc_name_text_unlocked_font;
    std::string desc_name_text_unlocked_font_color;
    std::string desc_text_locked_font;
    std::string desc_text_locked_font_color;
    std::string desc_text_unlocked_font;
    std::string desc_text_unlocked_font_color;

    bool IsRepeatable() const { return !text_parts.empty(); }
};

class AchievementList {
public:
    static constexpr const char* kOverrideFile = "data/scripts/extra/achievements.xml";
    static constexpr const char* kListFile = "Data/Scripts/Game/Achievements/main.xml";

    AchievementList();
    ~AchievementList();
    AchievementList(const AchievementList&) = delete;
    AchievementList& operator=(const AchievementList&) = delete;

    // Reads the loose override file when it is on disk, else the packed list.
    void Load();
    // Empties the list, then reads one list file; false (the list left empty, one log line) when it
    // cannot be read or lacks "Achievements" with "Resources".
    bool LoadFile(const std::string& path);
    // Every entry named in the current profile's award table takes its stored count.
    void SyncCounts();
    // One more award of the named entry: true when it is new to the award table or repeatable.
    // Without a current profile the count still rises and the answer is false.
    bool Increment(const std::string& name);
    // The developer's award of every entry, stored without popups.
    void AwardAll();
    // The resource set and the entries go.
    void Release();

    // The first entry of exactly that name (its count refreshed); null when none.
    AchievementEntry* FindEntry(const std::string& name);
    // The same without the refresh.
    const AchievementEntry* FindByName(const std::string& name) const;
    AchievementEntry* FindByName(const std::string& name);
    // The count of the first entry of that name (the value world objects store); 0 when none, the
    // same as an entry never awarded. A missing name leaves one log line the first time.
    int FindIdByName(const std::string& name);

    std::vector<AchievementEntry>& Entries() { return entries_; }
    ResourceManager* Resources() { return resources_.get(); }
    // Counts every load and release: whoever keeps entries by index or address drops them when it
    // changes.
    unsigned Generation() const { return generation_; }

private:
    std::unique_ptr<ResourceManager> resources_;
    std::vector<AchievementEntry> entries_;
    std::set<std::string> missingLogged_;
    unsigned generation_ = 0;
};

AchievementList& GetAchievementList();
int FindIdByName(const std::string& name);

// What CAchievementManager::DropListeners does when the program stops: every registration the
// tracker made with the message hub goes at once, whatever its type, id and sender; no message
// reaches the tracker afterwards, also within the same frame.
void DropAchievementListeners(const void* tracker);
