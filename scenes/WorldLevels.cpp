// The world editor's level list; see WorldLevels.h.
#include "scenes/WorldLevels.h"

#include "data/PointRecords.h"
#include "engine/files/GameLog.h"
#include "xml/XmlFiles.h"

// The run-time time_left is not bound, so a freshly read level starts with its default of 0.
void pugi::XmlRecord<WorldLevel>::Declare(pugi::MemberPuXmlBinding<WorldLevel>& b) {
    b.AddElementMember("time_limit", &WorldLevel::time_limit);
    b.AddElementMember("group", &WorldLevel::group);
    b.AddElementMember("group_key", &WorldLevel::group_key);
    b.AddElementMember("help_sprite", &WorldLevel::help_sprite);
    b.AddElementMember("background", &WorldLevel::background);
    b.AddElementMember("description", &WorldLevel::description);
    b.AddElementMember("title", &WorldLevel::title);
    b.AddElementMember("resources", &WorldLevel::resources);
    b.AddElementMember("scene", &WorldLevel::scene);
}
CORVANE_XML_RECORD_BINDING(WorldLevel);

void pugi::XmlRecord<WorldRecord>::Declare(pugi::MemberPuXmlBinding<WorldRecord>& b) {
    b.AddElementMember("levels", &WorldRecord::levels);
    b.AddElementMember("polygon", &WorldRecord::polygon);
    b.AddElementMember("draw_polygon", &WorldRecord::draw_polygon);
}
CORVANE_XML_RECORD_BINDING(WorldRecord);

WorldRecord& CurrentWorld() {
    static WorldRecord world;
    return world;
}

std::vector<WorldLevel>& WorldLevels() { return CurrentWorld().levels; }

// The choice is cleared first because its pointers refer to elements of the level list that the
// next line destroys. Reading into a local record means a failed read cannot leave a half-filled
// world behind.
bool LoadWorldFile(const char* path) {
    WorldChoice() = {};
    CurrentWorld() = {};
    WorldRecord read;
    if (!LoadXmlRecord(read, path, "Scene")) {
        LogGame("World file %s cannot be read", path ? path : "");
        return false;
    }
    CurrentWorld() = std::move(read);
    return true;
}

// Levels are matched by address, so a copy of a listed level gives -1, as does null. With the list
// numbered, group, numbered, the results are 0, -1 and 1: a group level takes no number.
int NumberedLevelIndex(const WorldLevel* level) {
    int n = 0;
    for (const WorldLevel& entry : WorldLevels()) {
        if (&entry == level) return entry.group ? -1 : n;
        if (!entry.group) ++n;
    }
    return -1;
}

WorldLevelChoice& WorldChoice() {
    static WorldLevelChoice choice;
    return choice;
}

// The current level is left as it is; LoadWorldFile is what clears all three.
void ResetWorldGroupChoice() {
    WorldChoice().groupKey = -1;
    WorldChoice().pending = nullptr;
}
