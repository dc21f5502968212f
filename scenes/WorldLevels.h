// The world editor's level list "Data/Maps/World.xml" (root "Scene"): levels with a time limit,
// help and background sprites, texts, a resource script and a scene file; the numbered levels (those
// without the group flag) are worth points (LevelScore). Beside it, the world editor's program-wide choice: the
// current level, the group key and the pending level.
#pragma once
#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "xml/Binding.h"

struct WorldLevel {
    // Read from the file.
    float time_limit = 0;  // seconds
    bool group = false;    // a group level; the others are the numbered levels
    int group_key = 0;
    std::string help_sprite;
    std::string background;
    std::string description;
    std::string title;
    std::string resources;  // resource script made when the level loads
    std::string scene;      // scene file
    // Run-time.
    float time_left = 0;  // seconds
};

struct WorldRecord {
    std::vector<WorldLevel> levels;
    // The world's outline, drawn when draw_polygon is set.
    std::vector<engVector> polygon;
    bool draw_polygon = false;
};

CORVANE_XML_RECORD(WorldLevel, "level");
CORVANE_XML_RECORD(WorldRecord, nullptr);

// The levels of the world list. Level pointers stay valid until the list is read again.
std::vector<WorldLevel>& WorldLevels();
WorldRecord& CurrentWorld();
// Reads the world file (root "Scene") into CurrentWorld; false with a log line when it cannot be
// read (the world then stays empty).
bool LoadWorldFile(const char* path);

// The level's number among the numbered levels (-1 for a group level or one outside the list).
int NumberedLevelIndex(const WorldLevel* level);

// The world editor's choice: the level played, the group key (-1 none) and a pending level.
struct WorldLevelChoice {
    WorldLevel* current = nullptr;
    int groupKey = -1;
    WorldLevel* pending = nullptr;
};
WorldLevelChoice& WorldChoice();
// The main menu's play resets the group key and the pending level.
void ResetWorldGroupChoice();
