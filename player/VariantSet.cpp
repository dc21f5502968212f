/*
 * Picks one entry from a game's list of phases and routes reads and writes of its paths there, or
 * to the game's own fields when the list is empty. With phases, the accessors go through
 * Current(), which works out an index from the difficulty and lets a choice already stored in the
 * sub-location's record override it. Asking for a path can therefore change the saved state,
 * though the methods are const.
 */
#include "player/VariantSet.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/CoreLog.h"
#include "data/LocationRecords.h"
#include "player/PlayerHost.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"

namespace {
constexpr int kHardDifficulty = 2;

bool SubLocationHasGame(const TSubLocation& subLocation, int n) {
    for (const TGame& game : subLocation.Games)
        if (game.n == n) return true;
    return false;
}

// A stored index that no longer fits the list (the data changed) is reported once per game and
// index, since paths are asked for often.
void ReportPhaseIndexOutOfRange(int game, int index, size_t count) {
    static std::set<std::pair<int, int>> reported;
    // insert() tells whether the pair is new: index 3 of game 7 is logged once per run, another
    // index of that game once more.
    if (!reported.insert({game, index}).second) return;
    CoreLog("TVariantSet: stored phase %d of game %d is outside its %zu phases; the last is used", index, game,
            count);
}
}  // namespace

LevelPhase* TVariantSet::Current() const {
    std::vector<LevelPhase>& phases = game_.diffuculty_phases;
    PlayerHost& host = GetPlayerHost();
    TSubLocation* subLocation = host.currentSubLocation();
    if (phases.empty() || !subLocation) return nullptr;
    ProfileQueries& profiles = GetProfileQueries();
    SaveLocationOwner* profile = profiles.CurrentProfile();
    if (!profile) return &phases.front();
    // Hard asks for the second phase; a list of one has only the first.
    int last = static_cast<int>(phases.size()) - 1;
    int index = profiles.Difficulty(*profile) == kHardDifficulty ? std::min(1, last) : 0;
    if (!SubLocationHasGame(*subLocation, game_.n)) return nullptr;
    TSaveLocation& record = profile->GetActiveSaveLocation();
    if (GameStateRecord* entry = record.FindObjectEntry(host.currentSubLocationId())) {
        // An existing choice is left alone: 1 stored on hard still gives the second phase after a
        // change to easy, where index is 0. Without a record nothing is stored and the phase
        // follows the current difficulty.
        auto [it, made] = entry->m_mapVariantChoice.try_emplace(game_.n, index);
        if (it->second < 0 || it->second > last) {
            ReportPhaseIndexOutOfRange(game_.n, it->second, phases.size());
            // The stored number is not corrected; with two phases a stored 2 gives the last one
            // each time.
            return &phases.back();
        }
        index = it->second;
    }
    // Points into the game's own list, so it holds only until that list is resized.
    return &phases[index];
}

std::string TVariantSet::GetName() const {
    if (game_.diffuculty_phases.empty()) return game_.path;
    const LevelPhase* phase = Current();
    return phase ? phase->path : std::string();
}

std::string TVariantSet::GetFirstText() const {
    if (game_.diffuculty_phases.empty()) return game_.path_inside;
    const LevelPhase* phase = Current();
    return phase ? phase->path_inside : std::string();
}

std::string TVariantSet::GetSecondText() const {
    if (game_.diffuculty_phases.empty()) return game_.path_top;
    const LevelPhase* phase = Current();
    return phase ? phase->path_top : std::string();
}

std::string TVariantSet::GetThirdText() const {
    if (game_.diffuculty_phases.empty()) return game_.path_behavior;
    const LevelPhase* phase = Current();
    return phase ? phase->path_behavior : std::string();
}

void TVariantSet::SetName(const std::string& text) {
    if (game_.diffuculty_phases.empty()) {
        game_.path = text;
        return;
    }
    // Changes the description in memory; with phases but none chosen the text is dropped.
    if (LevelPhase* phase = Current()) phase->path = text;
}
