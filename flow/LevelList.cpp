// The level list; see LevelList.h.
#include "flow/LevelList.h"

#include <cstdlib>

#include "engine/files/NameReport.h"
#include "xml/XmlFiles.h"

LevelList g_LevelList;

bool LevelList::Load(const std::string& path) {
    const bool read = ReadLevels(path);
    mapLocations_ = TGlobalMapDesc();
    LoadXmlRecord(mapLocations_, kMapLocationsFile);
    return read;
}

bool LevelList::ReadLevels(const std::string& path) {
    levels_.clear();
    file_ = path;
    pugi::xml_document doc;
    if (path.empty() || !LoadXmlDocument(doc, path.c_str())) return false;
    pugi::xml_node root = doc.child("Levels");
    if (!root) return false;
    for (pugi::xml_node level : root.children("Level")) {
        LevelEntry entry;
        entry.name = level.child("name").text().as_string();
        if (entry.name.empty()) continue;
        entry.miniGame = std::atoi(level.child("mini_game").text().as_string("0")) != 0;
        // mend: a name listed a second time is left out. As written the entry would stay, and every
        // walk by the next or previous name (a new game forgetting the kept levels, the map of
        // places) goes from the second entry back to the first for ever: "Start" hangs.
        if (FindLevel(entry.name)) {
            ReportUnresolvedName("Level", entry.name, "is listed more than once; the first entry is played", path);
            continue;
        }
        levels_.push_back(std::move(entry));
    }
    return true;
}

const LevelEntry* LevelList::FindLevel(const std::string& name) const {
    for (const LevelEntry& entry : levels_)
        if (entry.name == name) return &entry;
    return nullptr;
}

std::string LevelList::GetPreviousLevelName(const std::string& name) const {
    for (size_t i = levels_.size(); i-- > 1;)
        if (levels_[i].name == name) return levels_[i - 1].name;
    return {};
}

std::string LevelList::GetNextLevelName(const std::string& name) const {
    if (levels_.empty()) return {};
    for (size_t i = 0; i + 1 < levels_.size(); ++i)
        if (levels_[i].name == name) return levels_[i + 1].name;
    return name.empty() ? levels_.front().name : std::string();
}

bool LevelList::CollectUpTo(const std::string& name, std::set<std::string>& set) const {
    if (levels_.empty()) return false;
    for (const LevelEntry& entry : levels_) {
        set.insert(entry.name);
        if (entry.name == name) return true;
    }
    set.clear();
    set.insert(levels_.front().name);
    return false;
}
