// The levels of the story (one level = one location folder) in file order, read once at start-up,
// with the global-map locations record. Location play finds the level to start and the previous
// and next level here; the global map decides which levels are reachable.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "data/GlobalMapRecords.h"

struct LevelEntry {
    std::string name;
    bool miniGame = false;  // "mini_game": a mini-game level
};

class LevelList {
public:
    static constexpr const char* kMapLocationsFile = "Data/Maps/Global_Map_Locations.xml";
    // The loose override, used when it exists, and the packed list.
    static constexpr const char* kLooseLevelsFile = "data/scripts/system/maps.xml";
    static constexpr const char* kLevelsFile = "Data/Scripts/Game/Maps.xml";

    // ReadLevels, then the map-locations record.
    bool Load(const std::string& path);
    // Empties the list; false when the file cannot be read or has no "Levels" element; otherwise
    // an entry per "Level" with a non-empty "name" not listed before (a later one is named in the
    // game log and left out, so every name stands once).
    bool ReadLevels(const std::string& path);

    const LevelEntry* FindLevel(const std::string& name) const;
    const LevelEntry* First() const { return levels_.empty() ? nullptr : &levels_.front(); }
    std::string GetPreviousLevelName(const std::string& name) const;
    std::string GetNextLevelName(const std::string& name) const;
    // Adds the levels from the first up to `name` to the set (true); when `name` is no level, the
    // set holds only the first level (false). An empty list leaves the set alone (false).
    bool CollectUpTo(const std::string& name, std::set<std::string>& set) const;
    const TGlobalMapDesc& GetMapLocations() const { return mapLocations_; }
    const std::vector<LevelEntry>& Levels() const { return levels_; }
    // The file the levels were last read from (empty before).
    const std::string& File() const { return file_; }

private:
    std::vector<LevelEntry> levels_;
    std::string file_;
    TGlobalMapDesc mapLocations_;
};

extern LevelList g_LevelList;
