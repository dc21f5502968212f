/*
 * Reads two ints from a "game|number" text and adds the number to that game's set in the current
 * profile's active save, or takes it out; without a current profile nothing happens.
 */
#include "player/ActiveMapTasks.h"

#include <cstdio>

#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"

namespace {
TSaveLocation* ActiveTasksSave() {
    SaveLocationOwner* owner = GetProfileQueries().CurrentProfile();
    return owner ? &owner->GetActiveSaveLocation() : nullptr;
}

void ActiveTaskNumbers(const std::string& text, int* game, int* number) {
    *game = *number = -1;
    // A field sscanf cannot read keeps its -1: "12" gives game 12, number -1.
    std::sscanf(text.c_str(), "%d|%d", game, number);
}
}  // namespace

void AddActiveTask(const std::string& text) {
    TSaveLocation* save = ActiveTasksSave();
    if (!save || text.empty()) return;
    int game = -1, number = -1;
    ActiveTaskNumbers(text, &game, &number);
    save->m_mapMapSigns[game].insert(number);
}

void RemoveActiveTask(const std::string& text) {
    TSaveLocation* save = ActiveTasksSave();
    if (!save) return;
    int game = -1, number = -1;
    ActiveTaskNumbers(text, &game, &number);
    auto found = save->m_mapMapSigns.find(game);
    // Looked up with find, since [] would leave an empty set behind for an unknown game.
    if (found != save->m_mapMapSigns.end()) found->second.erase(number);
}
