/*
 * Reads text parameters of world-object states, reaches the map of saved texts kept per level and
 * game number, and takes list texts apart. The membership test is built on the splitter, so both
 * drop empty items in the same way. The functions keep no state of their own.
 */
#include "game/hidden/HiddenShared.h"

#include <algorithm>

#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "game/BaseGame.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocationOwner.h"
#include "player/SaveLocation.h"

namespace hidden {

std::string StateParam(const TStateHidingObjDesc* state, const std::string& key) {
    if (!state) return {};
    const auto& extra = state->extra_values;
    // An element that is present but empty still wins over an attribute of the same name.
    if (auto it = extra.elements.find(key); it != extra.elements.end()) return it->second;
    if (auto it = extra.attributes.find(key); it != extra.attributes.end()) return it->second;
    return {};
}

std::map<std::string, std::string>* SavedTexts(CBaseGame* game, bool create) {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    const TGame* desc = game ? game->GetDescription() : nullptr;
    if (!profile || !desc) return nullptr;
    TSaveLocation& save = profile->GetActiveSaveLocation();
    if (!create) return save.FindGameValues(save.m_srLevel, desc->n);
    // Indexing adds an empty record for a level or game not saved before, so this path yields a
    // usable map.
    return &save.m_mapGameValues[save.m_srLevel][desc->n];
}

std::vector<std::string> ListItems(const std::string& text, const char* separators) {
    std::vector<std::string> out;
    std::string item;
    for (char c : text) {
        if (std::string_view(separators).find(c) != std::string_view::npos) {
            if (!item.empty()) out.push_back(item);
            item.clear();
        } else {
            item += c;
        }
    }
    // The last item has no separator after it and is added here: "a,,b" cut at "," gives "a" and
    // "b".
    if (!item.empty()) out.push_back(item);
    return out;
}

std::string WithoutSpaces(const std::string& text) {
    std::string out = text;
    out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
    return out;
}

// Items are compared whole and untrimmed, so "a, b" cut at "," holds " b" but not "b".
bool ListHolds(const std::string& list, const char* separators, const std::string& name) {
    const std::vector<std::string> names = ListItems(list, separators);
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace hidden
