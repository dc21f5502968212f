// The achievement tracker's conditions: for each of the kinds 1-21, whether a description's
// condition holds over the statistics in the current profile's saved game.
#include <algorithm>
#include <cstdlib>

#include "flow/AchievementList.h"
#include "flow/FlowGlobals.h"
#include "game/BaseGame.h"
#include "meta/achievements/AchievementManager.h"
#include "meta/achievements/AwardAchievement.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"

namespace {

constexpr int kKindHardStarts = 2;

// A parameter as a number: its leading decimal digits, 0 when it has none.
int KindParam(const CAchievementManager::AchievementDesc& desc, size_t index) {
    // An index past the end gives 0, which lets the checks read two parameters up front even for
    // kinds that take one.
    return index < desc.params.size() ? static_cast<int>(std::strtol(desc.params[index].c_str(), nullptr, 10)) : 0;
}

// How many parameters a kind needs (kind 17 exactly two); -1 for a kind that is not checked.
int KindParamsNeeded(int kind) {
    // The table is indexed by the kind itself, with entry 0 as a filler: needed[13] is 2. A new
    // kind needs an entry here and a higher upper bound both here and in CheckKind.
    static const int needed[] = {-1, 1, 2, 2, 2, 1, 1, 1, 2, 1, 1, 0, 1, 2, 1, 0, 1, 2, 2, 1, 1, 0};
    return kind >= 1 && kind <= 21 ? needed[kind] : -1;
}

bool KindHasParams(const CAchievementManager::AchievementDesc& desc) {
    const int needed = KindParamsNeeded(desc.kind);
    if (needed < 0) return false;
    const size_t have = desc.params.size();
    // Surplus parameters are accepted except for kind 17: kind 3 with three passes, kind 17 with
    // three does not.
    return desc.kind == 17 ? have == 2 : have >= static_cast<size_t>(needed);
}

// The longest run of consecutive records (in record order, among those `counts` takes in) that
// `extends` keeps going.
template <class Records, class Counts, class Extends>
int LongestRun(Records& records, Counts counts, Extends extends) {
    // A record that `counts` leaves out neither lengthens nor breaks the run, while one that fails
    // `extends` sets it back to 0. With a time limit of 30, completed scenes of 20, 50, 10 and 15
    // give runs 1, 0, 1, 2, so the result is 2.
    int run = 0, best = 0;
    for (auto& record : records) {
        if (!counts(record)) continue;
        run = extends(record) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// The records are not const because accessors such as completed() return references that the
// tracker also writes through.
template <class Records, class Pred>
int CountRecords(Records& records, Pred pred) {
    return static_cast<int>(std::count_if(records.begin(), records.end(), pred));
}

}  // namespace

void CAchievementManager::CheckKind(int kind) {
    // Replay mode and a missing profile are turned away here, so event handlers may call this
    // without testing for either.
    if (GetProfileQueries().ReplayMode() || !GetProfileQueries().CurrentProfile() || kind < 1 || kind > 21) return;
    // checking_ holds the kinds being checked further up the call stack. An award can lead back
    // here, and this test keeps a kind from recursing into itself while other kinds still get
    // through.
    if (std::find(checking_.begin(), checking_.end(), kind) != checking_.end()) return;
    checking_.push_back(kind);
    // By index: the awards post popups whose own checks read the descriptions.
    for (size_t i = 0; i < descriptions.size(); ++i) {
        // A copy, so that the name stays valid during the award even if the list changes
        // meanwhile.
        const AchievementDesc desc = descriptions[i];
        if (desc.kind != kind) continue;
        if (KindHasParams(desc) && Check(desc)) AwardAchievement(desc.name);
        // Only the first all-achievements description counts.
        if (kind == 11) break;
    }
    // Every way out of the loop must reach this line; a return from inside it would leave the kind
    // blocked from then on.
    std::erase(checking_, kind);
}

bool CAchievementManager::Check(const AchievementDesc& desc) {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return false;
    TSaveLocation& save = profile->GetActiveSaveLocation();
    // Kinds are split by the records they read: scenes, mini-games, or the rest of the save. An
    // unlisted kind ends in CheckOtherKind, whose default is false.
    switch (desc.kind) {
    case 1: case 2: case 3: case 4: case 14: case 15: case 16: case 17: case 19:
        return CheckSceneKind(desc, save);
    case 5: case 6: case 7: case 8: case 9: case 18:
        return CheckMiniGameKind(desc, save);
    default:
        return CheckOtherKind(desc, save);
    }
}

bool CAchievementManager::CheckSceneKind(const AchievementDesc& desc, TSaveLocation& save) {
    std::vector<SceneStats>& scenes = save.m_vecStatRecordsA;
    // The meaning of n and t depends on the kind: for 3 and 4 they are a number of scenes and a
    // time limit, for 14 n is a number of objects, and for 16 it is the most wrong clicks allowed.
    const int n = KindParam(desc, 0), t = KindParam(desc, 1);
    auto completed = [](SceneStats& s) { return s.completed(); };
    // Completion is not asked for, which is why OnSceneFinished can check kinds 15 and 19 before
    // it marks the scene completed.
    auto helperOnly = [](SceneStats& s) { return s.found() == 0 && s.foundByHelper() > 0; };
    switch (desc.kind) {
    case 1: {
        auto withoutHint = [](SceneStats& s) { return s.completed() && s.hintUsed() == 0; };
        int count = CountRecords(scenes, withoutHint);
        // Scenes of the paired save, if there is one, add to the same total, so the goal can be
        // reached across both.
        if (TSaveLocation* paired = GetProfileQueries().PairedRecordOf(save))
            count += CountRecords(paired->m_vecStatRecordsA, withoutHint);
        return count >= n;
    }
    case 2: {
        // One find has no gap to measure, so any find at all is enough.
        if (n <= 1) return !findIntervals.empty();
        for (size_t first = 0; first + static_cast<size_t>(n) <= findIntervals.size(); ++first) {
            float span = 0;
            // Entry i is the gap before find i, so a window of n finds has n - 1 gaps and its
            // first entry is left out. With n = 3, t = 5 and intervals 0, 4, 2, 1, the first
            // window sums 4 + 2 = 6 and fails, the second 2 + 1 = 3 and holds.
            for (size_t i = first + 1; i < first + static_cast<size_t>(n); ++i) span += findIntervals[i];
            if (span <= static_cast<float>(t)) return true;
        }
        return false;
    }
    case 3:
        return LongestRun(scenes, completed, [t](SceneStats& s) { return s.time() <= static_cast<float>(t); }) >= n;
    case 4:
        return CountRecords(scenes, [t](SceneStats& s) { return s.completed() && s.time() <= static_cast<float>(t); }) >= n;
    case 14: {
        int found = 0;
        for (SceneStats& s : scenes) found += s.found();
        return found >= n;
    }
    case 15:
        // Only the scene now being played is judged; without a main game or a record for it the
        // condition fails.
        if (SceneStats* main = MainSceneStats()) return helperOnly(*main);
        return false;
    case 16:
        if (SceneStats* main = MainSceneStats()) return main->missClicks() <= n;
        return false;
    case 17: {
        int pairs = 0;
        for (SceneStats& s : scenes)
            for (const AchievementDesc& other : descriptions)
                if (other.kind == 17 && !other.params.empty() && s.missClicks() <= KindParam(other, 0)) ++pairs;
        return pairs >= t;
    }
    case 19:
        return CountRecords(scenes, helperOnly) >= n;
    default:
        return false;
    }
}

bool CAchievementManager::CheckMiniGameKind(const AchievementDesc& desc, TSaveLocation& save) {
    std::vector<MiniGameStats>& games = save.m_vecStatRecordsB;
    const int n = KindParam(desc, 0), t = KindParam(desc, 1);
    auto completed = [](MiniGameStats& g) { return g.completed(); };
    switch (desc.kind) {
    case 5:
        // Unfinished games are passed over; a finished one that was skipped ends the run.
        return LongestRun(games, completed, [](MiniGameStats& g) { return g.skips() == 0; }) >= n;
    case 6:
        return CountRecords(games, [](MiniGameStats& g) { return g.completed() && g.skips() == 0; }) >= n;
    case 7: {
        // The one parameter is the time limit.
        MiniGameStats* game = g_pAdditionalGame ? GetMiniGameStats(g_pAdditionalGame->GetGameNumber()) : nullptr;
        return game && game->completed() && game->skips() == 0 && game->time() <= static_cast<float>(n);
    }
    case 8:
        return CountRecords(games, [t](MiniGameStats& g) {
                   return g.completed() && g.skips() <= 0 && g.time() <= static_cast<float>(t);
               }) >= n;
    case 9:
        return CountRecords(games, [](MiniGameStats& g) { return g.completed() && g.skips() <= 0 && g.infoUses() <= 0; }) >= n;
    case 18:
        // Mode first, then the number of games.
        return CountRecords(games, [n](MiniGameStats& g) { return g.completed() && g.diffMode() == n; }) >= t;
    default:
        return false;
    }
}

bool CAchievementManager::CheckOtherKind(const AchievementDesc& desc, TSaveLocation& save) {
    const std::string name = desc.params.empty() ? std::string() : desc.params[0];
    switch (desc.kind) {
    case 10:
        // spentNames is filled by OnCountersSpent just for its check and emptied afterwards.
        return std::find(spentNames.begin(), spentNames.end(), name) != spentNames.end();
    case 11:
        // The description's own achievement is left out, or it would have to be awarded before it
        // could be awarded.
        for (const AchievementEntry& entry : GetAchievementList().Entries())
            if (entry.name != desc.name && !save.m_mapAchievements.count(entry.name)) return false;
        return true;
    case 12:
        // currentResource is set by OnResourcesObtained for one resource at a time. Without a
        // second parameter, obtaining the resource is enough; with one, its total must also have
        // reached that number.
        if (currentResource != name) return false;
        return desc.params.size() < 2 || save.GetCounterTotal(name, true) >= KindParam(desc, 1);
    case 13: {
        // Spending is worked out as the total less what remains: 100 in total with 30 left is 70
        // spent, which satisfies a parameter of 50. The test above zero keeps a parameter of 0
        // from being met with nothing spent.
        const int spent = save.GetCounterTotal(name, true) - save.GetCounter(name, true);
        return spent > 0 && spent >= KindParam(desc, 1);
    }
    case 20:
        // An upper limit holds from the start of a game, so it only means something when checked
        // at the end, as OnMainGameFinished does.
        return save.MapSceneChanges() <= KindParam(desc, 0);
    case 21:
        // A single start at any of the other three difficulties spoils this, however many were
        // made at the required one.
        return save.DifficultyStarts(kKindHardStarts) > 0 && save.DifficultyStarts(0) == 0 &&
               save.DifficultyStarts(1) == 0 && save.DifficultyStarts(3) == 0;
    default:
        return false;
    }
}
