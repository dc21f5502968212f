// The achievement tracker's descriptions, listeners, statistics records and event handlers; the
// conditions themselves are in AchievementKinds.cpp.
#include "meta/achievements/AchievementManager.h"

#include <algorithm>
#include <cstdlib>

#include <pugixml.hpp>

#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/files/GameLog.h"
#include "engine/util/SmallUtils.h"
#include "flow/AchievementList.h"
#include "flow/FlowGlobals.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "game/BaseGame.h"
#include "gui/BaseGui.h"
#include "meta/achievements/AwardAchievement.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "xml/XmlFiles.h"

namespace {

constexpr int kTrackerGameEvents = 1;
constexpr int kTrackerClickNote = 1;

// The event manager identifies senders and listener data by integer, so pointers are converted the
// same way when a listener is added and when it is removed.
uintptr_t TrackerData(const void* p) { return reinterpret_cast<uintptr_t>(p); }

bool TrackerReplay() { return GetProfileQueries().ReplayMode(); }

// Null without a current profile; the record functions pass that on as a null result.
TSaveLocation* TrackerSave() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    return profile ? &profile->GetActiveSaveLocation() : nullptr;
}

// The mini-game types that keep no statistics.
bool TrackerIgnoresGameType(int type) {
    for (int ignored : {18, 29, 145, 146, 153, 2000})
        if (type == ignored) return true;
    return false;
}

const TGame* TrackerGameDesc(const CBaseGame* game) { return game ? game->GetDescription() : nullptr; }

// Turns a member function into the plain callback the event manager takes: each handler gets its
// own instantiation, and `data` brings back the manager. It must be the address Subscribe passed,
// since the cast is unchecked.
template <void (CAchievementManager::*Handler)()>
void TrackerEvent(EventSender, uintptr_t data) {
    (reinterpret_cast<CAchievementManager*>(data)->*Handler)();
}

struct TrackerListener {
    int event;
    HubCallback callback;
};
// Subscribe walks this table, so handling another event takes a handler and one row here.
const TrackerListener kTrackerListeners[] = {
    {11, &TrackerEvent<&CAchievementManager::OnSceneStarted>},
    {12, &TrackerEvent<&CAchievementManager::OnSceneFinished>},
    {13, &TrackerEvent<&CAchievementManager::OnSceneLeft>},
    {14, &TrackerEvent<&CAchievementManager::OnObjectFound>},
    {16, &TrackerEvent<&CAchievementManager::OnMissClick>},
    {17, &TrackerEvent<&CAchievementManager::OnMiniGameStarted>},
    {18, &TrackerEvent<&CAchievementManager::OnMiniGameSolved>},
    {20, &TrackerEvent<&CAchievementManager::OnMiniGameClosed>},
    {23, &TrackerEvent<&CAchievementManager::OnCountersSpent>},
    {26, &TrackerEvent<&CAchievementManager::OnMovieFinished>},
    {30, &TrackerEvent<&CAchievementManager::OnMainGameFinished>},
    {33, &TrackerEvent<&CAchievementManager::OnCreditsClosed>},
    {38, &TrackerEvent<&CAchievementManager::OnMapSceneChanged>},
};

// Only a flag is raised here; TakeSceneTime moves it into the scene's record later.
void TrackerHintPressed(EventSender, uintptr_t data) { reinterpret_cast<CAchievementManager*>(data)->hintUsed = true; }

void TrackerInfoPressed(EventSender, uintptr_t data);

// Missing text and text without leading digits both give 0, which cannot be told from a written 0.
int TrackerNumber(const char* text) { return text ? static_cast<int>(std::strtol(text, nullptr, 10)) : 0; }

}  // namespace

CAchievementManager::CAchievementManager() {
    // These words are matched letter for letter against the description file, so odd spellings
    // must stay as they are, and they must be in capitals because KindFromName raises its input
    // first. Several words may share a kind: GET_RESOURCE and EAT_GET_RESOURCE both give 12. Kinds
    // 22 and 23 lie outside CheckKind's range and are awarded directly by AwardAllOfKind.
    const struct {
        const char* word;
        int kind;
    } words[] = {{"MILTI_HIDDEN_FINISHED_WITHOUT_HINTS", 1},
                 {"HIDDEN_FOUND_MULTI_OBJECT_WITH_TIME", 2},
                 {"MULTI_HIDDEN_FINISHED_WITH_TIME", 3},
                 {"MULTI_HIDDEN_FINISHED_WITH_TIME_EACH", 4},
                 {"MULTI_MINIGAME_FINISHED_WITHOUT_SKIP", 5},
                 {"MULTI_MINIGAME_FINISHED_WITHOUT_SKIP_NO", 6},
                 {"MINIGAME_FINISHED_WITH_TIME", 7},
                 {"MULTI_MINIGAME_FINISHED_WITH_TIME_EACH", 8},
                 {"MULTI_MINIGAME_FINISHED_WITHOUT_HELP", 9},
                 {"SPEND_FIRST_RESOURCE_WITH_TYPE", 10},
                 {"GET_ALL_ACHIEVEMENTS", 11},
                 {"GET_RESOURCE", 12},
                 {"EAT_GET_RESOURCE", 12},
                 {"SPEND_RESOURCE", 13},
                 {"FOUND_OBJECTS_COUNT_IN_HIDDEN", 14},
                 {"EAT_FOUND_OBJECTS_COUNT_IN_HIDDEN", 14},
                 {"HIDDEN_FINISHED_WITH_ONLY_HELPER_GAME", 15},
                 {"EAT_HIDDEN_FINISHED_WITH_ONLY_HELPER_GAME", 15},
                 {"HIDDEN_FINISHED_WITH_MISSCLICK_COUNT", 16},
                 {"EAT_HIDDEN_FINISHED_WITH_MISSCLICK_COUNT", 16},
                 {"MULTIHIDDEN_FINISHED_WITH_MISSCLICK_COUNT", 17},
                 {"MULTI_MINIGAME_FINISHED_IN_DIFFMODE", 18},
                 {"MULTI_HIDDEN_FINISHED_WITH_ONLY_HELPER_GAME", 19},
                 {"MAPLEVEL_CHANGE_SCENE_COUNT", 20},
                 {"SE_GAME_FINISHED_IN_HARD_MODE", 21},
                 {"MOVIE_FINISHED", 22},
                 {"CREDITS_FINISHED", 23}};
    for (const auto& w : words) kindByName[w.word] = w.kind;
}

CAchievementManager::~CAchievementManager() = default;

CAchievementManager& GetAchievementManager() {
    // Built on the first call and kept until the program ends. Listeners hold its address, so
    // there must be just this one instance behind them.
    static CAchievementManager manager;
    return manager;
}

// ---- descriptions ----

int CAchievementManager::KindFromName(const std::string& word) const {
    std::string upper = word;
    // Only the letters a to z are raised, whatever the locale. An unknown word gives 0, which no
    // kind uses.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    auto it = kindByName.find(upper);
    return it == kindByName.end() ? 0 : it->second;
}

void CAchievementManager::LoadDescriptions() {
    // The override file, when present, replaces the normal one entirely; the two are not merged.
    LoadDescriptionFile(FileExistsOnDisk(kOverrideFile) ? kOverrideFile : kDescriptionFile);
    // Listening starts even when no description was loaded, because the statistics in the save are
    // kept regardless.
    Subscribe();
}

void CAchievementManager::LoadDescriptionFile(const std::string& path) {
    // The old list goes before the file is opened, so a file that can't be read leaves no
    // descriptions instead of outdated ones.
    descriptions.clear();
    pugi::xml_document doc;
    if (!LoadOptionalXmlDocument(doc, path.c_str())) return;
    pugi::xml_node root = doc.child("achievements_desc");
    if (!root) {
        LogGame("Achievement descriptions %s: no \"achievements_desc\"; nothing is awarded by conditions", path.c_str());
        return;
    }
    for (pugi::xml_node node : root.children("achievement")) {
        AchievementDesc desc;
        desc.name = node.attribute("name").as_string();
        desc.kind = KindFromName(node.attribute("type").as_string());
        if (desc.kind == 0) continue;
        // Parameters stay text in file order, because some kinds compare them as names and others
        // read them as numbers.
        for (pugi::xml_node param : node.children("param")) desc.params.push_back(param.text().as_string());
        descriptions.push_back(std::move(desc));
    }
    for (pugi::xml_node node : root.child("minigame_groups").children("minigame_group")) {
        MiniGameGroup group;
        group.group_id = TrackerNumber(node.attribute("group_id").as_string());
        // Any nonzero number marks a group of the bonus chapter's twin; FindGroupId compares this
        // flag with the current location.
        group.location = TrackerNumber(node.attribute("Location").as_string()) != 0;
        // A missing or non-numeric id also reads as 0, so 0 can't serve as a group id.
        if (group.group_id == 0) continue;
        for (pugi::xml_node member : node.children("minigame_n")) group.members.push_back(TrackerNumber(member.text().as_string()));
        groups.push_back(std::move(group));
    }
}

void CAchievementManager::Subscribe() {
    CEventManager& events = GetEventManager();
    for (const TrackerListener& listener : kTrackerListeners)
        events.AddListener(kTrackerGameEvents, listener.event, kAnySender, TrackerData(this), listener.callback);
}

void CAchievementManager::DropListeners() {
    // The remembered buttons are forgotten along with the listeners, so that a later
    // ForgetHintButton does not use the address of a button that may be gone.
    DropAchievementListeners(this);
    hintButton_ = nullptr;
    miniGameInfo_ = nullptr;
}

bool CAchievementManager::HasKind(int kind) {
    // Replay mode answers false for every kind, so work guarded by this test is skipped there as
    // well.
    if (TrackerReplay()) return false;
    return std::any_of(descriptions.begin(), descriptions.end(), [kind](const AchievementDesc& d) { return d.kind == kind; });
}

void CAchievementManager::OnResourcesObtained(const std::string& list) {
    if (TrackerReplay() || !HasKind(12)) return;
    size_t start = 0;
    // The list is split at '|', and a name ends at ':' if there is one: "gold:5|gem" checks gold,
    // then gem. For the last piece `end` is the list's size, so start becomes size + 1 and the
    // loop stops; an empty list makes one pass with an empty piece.
    while (start <= list.size()) {
        size_t end = list.find('|', start);
        if (end == std::string::npos) end = list.size();
        const std::string piece = list.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        const std::string name = piece.substr(0, piece.find(':'));
        if (name.empty()) continue;
        // Set just around the check, so that kind 12 sees a single resource and sees none at other
        // times.
        currentResource = name;
        CheckKind(12);
        currentResource.clear();
    }
}

// ---- statistics records ----

SceneStats* CAchievementManager::GetSceneStats(int n) {
    TSaveLocation* save = TrackerSave();
    if (!save) return nullptr;
    for (SceneStats& stats : save->m_vecStatRecordsA)
        if (stats.n() == n) return &stats;
    // A record is made on demand, but only for a number that belongs to a hidden object game of
    // the current sub-location. Otherwise the result is null, which callers have to test.
    if (!IsHiddenObjectGameDesc(FindCurrentSubLocationGame(n))) return nullptr;
    // Adding a record may move the whole vector, so a pointer from an earlier call must not be
    // held across another one.
    SceneStats& made = save->m_vecStatRecordsA.emplace_back();
    made.n() = n;
    return &made;
}

bool CAchievementManager::FindGroupId(int n, int* id) const {
    // A game number can be listed both for the main location and for the twin; only groups marked
    // for the current one are looked at.
    const bool twin = GetProfileQueries().CurrentIsBonusChapterTwin();
    for (const MiniGameGroup& group : groups) {
        if (group.location != twin) continue;
        if (std::find(group.members.begin(), group.members.end(), n) == group.members.end()) continue;
        if (id) *id = group.group_id;
        return true;
    }
    return false;
}

// A game of a group counts in the group's record, whose number is the group id: its members'
// plays gather there until all of them were played.
MiniGameStats* CAchievementManager::GetMiniGameStats(int n) {
    TSaveLocation* save = TrackerSave();
    if (!save) return nullptr;
    int groupId = -1;
    const bool grouped = FindGroupId(n, &groupId);
    // If group 500 has members 12 and 15, the first call for 12 makes a record numbered 500, and a
    // later call for 15 finds that same record by its group id.
    for (MiniGameStats& stats : save->m_vecStatRecordsB)
        if (stats.n() == n || (grouped && stats.n() == groupId)) return &stats;
    const TGame* desc = FindCurrentSubLocationGame(n);
    if (!desc || TrackerIgnoresGameType(desc->game_type) || !desc->show_reset_info) return nullptr;
    MiniGameStats& made = save->m_vecStatRecordsB.emplace_back();
    made.n() = grouped ? groupId : n;
    made.inGroup() = grouped;
    // A fresh 0 would count as a real mode, so -1 stands for none until OnMiniGameSolved sets one.
    made.diffMode() = -1;
    return &made;
}

bool CAchievementManager::GroupComplete(int groupId, const std::vector<int>& played) const {
    const bool twin = GetProfileQueries().CurrentIsBonusChapterTwin();
    for (const MiniGameGroup& group : groups) {
        if (group.group_id != groupId || group.location != twin) continue;
        // `played` may hold repeats in any order; each member has to appear at least once. For
        // members 12 and 15, plays 12, 12 are not complete, while 12, 12, 15 are.
        return std::all_of(group.members.begin(), group.members.end(), [&played](int member) {
            return std::find(played.begin(), played.end(), member) != played.end();
        });
    }
    // An unknown group counts as complete, so its record is not held open for members nobody can
    // name.
    return true;
}

SceneStats* CAchievementManager::MainSceneStats() {
    // Asking goes through GetSceneStats, so the first request for a scene also makes its record.
    return g_pMainGame ? GetSceneStats(g_pMainGame->GetGameNumber()) : nullptr;
}

void CAchievementManager::TakeSceneTime(SceneStats& stats) {
    // Time is added, not replaced, because a scene can be left and resumed: the clock restarts at
    // each OnSceneStarted, so leaving at 40 and again at 25 records 65.
    stats.time() += clock;
    // Once a hint is recorded it stays, even if a later visit does without.
    if (stats.hintUsed() == 0) stats.hintUsed() = hintUsed ? 1 : 0;
}

// ---- the hint button and the mini-game's information button ----

void CAchievementManager::WatchHintButton() {
    // The previous button is released first, so no more than one hint button is watched at a time.
    ForgetHintButton();
    CBaseGui* button = g_pRightMenu ? g_pRightMenu->FindChild("ButtonHint", true) : nullptr;
    if (!button) return;
    hintButton_ = button;
    GetEventManager().AddListener(0, kTrackerClickNote, TrackerData(button), TrackerData(this), &TrackerHintPressed, true);
}

void CAchievementManager::ForgetHintButton() {
    // Removal repeats the sender, data and callback given when the listener was added, which is
    // why the button's address is remembered.
    if (hintButton_)
        GetEventManager().RemoveListener(0, kTrackerClickNote, TrackerData(hintButton_), TrackerData(this), &TrackerHintPressed);
    hintButton_ = nullptr;
}

namespace {
void TrackerInfoPressed(EventSender, uintptr_t data) {
    auto* self = reinterpret_cast<CAchievementManager*>(data);
    // The game is looked up at the moment of the press, so the use is booked to whichever
    // mini-game is open then; with none open, or none that keeps statistics, the press is ignored.
    const int n = g_pAdditionalGame ? g_pAdditionalGame->GetGameNumber() : -1;
    if (MiniGameStats* stats = n == -1 ? nullptr : self->GetMiniGameStats(n)) ++stats->infoUses();
}
}  // namespace

// ---- game events ----

void CAchievementManager::OnSceneStarted() {
    // This state is reset before the replay test so that sceneActive and the clock are right in a
    // replay too.
    clock = 0;
    lastFindTime = 0;
    sceneActive = true;
    helperActive = false;
    if (TrackerReplay()) return;
    if (HasKind(1)) {
        hintUsed = false;
        WatchHintButton();
    }
    // Finds must be quick within one visit, so gaps from an earlier scene may not be joined to new
    // ones.
    if (HasKind(2)) findIntervals.clear();
}

void CAchievementManager::OnSceneLeft() {
    if (!TrackerReplay()) {
        // The time of an unfinished visit is banked here; otherwise kinds with a time limit would
        // judge only the last visit.
        if (SceneStats* stats = MainSceneStats()) TakeSceneTime(*stats);
        if (HasKind(1)) {
            hintUsed = false;
            ForgetHintButton();
        }
    }
    sceneActive = false;
    helperActive = false;
}

void CAchievementManager::OnSceneFinished() {
    if (!GetProfileQueries().CurrentProfile()) {
        sceneActive = false;
        return;
    }
    if (!TrackerReplay()) {
        // Both kinds ask only who found the objects, and they have to come before the return
        // below, which a scene with helper finds takes.
        if (HasKind(15)) CheckKind(15);
        if (HasKind(19)) CheckKind(19);
        if (SceneStats* stats = MainSceneStats()) {
            // Completion and time must be in the record before the checks that follow: kinds 1, 3
            // and 4 count completed scenes only, and 3 and 4 also read the time.
            stats->completed() = true;
            TakeSceneTime(*stats);
            // A scene the helper game played counts only for the helper kinds above.
            if (stats->foundByHelper() > 0) return;
        }
        CheckKind(1);
        // With instant checking on, OnObjectFound has already tried kind 2 after each find.
        if (!GameParams().achiev_instant_check) CheckKind(2);
        for (int kind : {3, 4, 16, 17}) CheckKind(kind);
    }
    sceneActive = false;
    helperActive = false;
}

void CAchievementManager::OnObjectFound() {
    if (TrackerReplay() || !sceneActive) return;
    SceneStats* stats = MainSceneStats();
    if (!stats) return;
    // Helper finds go to their own counter and leave the player's count and find intervals alone,
    // so they cannot help toward kinds 2 and 14.
    if (helperActive) {
        ++stats->foundByHelper();
        return;
    }
    ++stats->found();
    if (HasKind(14)) CheckKind(14);
    // The first find stores 0 so that entry i belongs to find i: finds at clock 3, 7 and 9 give 0,
    // 4 and 2. The new gap must be stored before the instant check below reads the list.
    findIntervals.push_back(findIntervals.empty() ? 0 : clock - lastFindTime);
    lastFindTime = clock;
    if (GameParams().achiev_instant_check && HasKind(2)) CheckKind(2);
}

void CAchievementManager::OnMissClick() {
    if (TrackerReplay() || !sceneActive) return;
    if (SceneStats* stats = MainSceneStats()) ++stats->missClicks();
}

void CAchievementManager::OnMiniGameStarted() {
    const TGame* desc = TrackerGameDesc(g_pAdditionalGame);
    // A helper game opened within a scene is not a mini-game with statistics of its own; it only
    // switches whose finds are counted. The clock is left running because it is timing the scene.
    if (sceneActive && desc && desc->game_type == kHelperGameType) {
        helperActive = true;
        return;
    }
    if (!desc || !desc->show_reset_info) return;
    // Scenes and mini-games share this one clock, so it starts afresh for the game.
    clock = 0;
    if (TrackerReplay() || (!HasKind(5) && !HasKind(6))) return;
    if (CBaseGui* info = FindGuiObject("MiniGameInfo")) {
        miniGameInfo_ = info;
        GetEventManager().AddListener(0, kTrackerClickNote, TrackerData(info), TrackerData(this), &TrackerInfoPressed, true);
    }
}

void CAchievementManager::OnMiniGameSolved() {
    if (sceneActive) {
        helperActive = false;
        return;
    }
    CBaseGame* game = g_pAdditionalGame;
    const TGame* desc = TrackerGameDesc(game);
    if (!desc || !desc->show_reset_info || TrackerReplay()) return;
    const int n = desc->n;
    if (MiniGameStats* stats = GetMiniGameStats(n)) {
        // A skipped game arrives through this event too, so it can end up both completed and
        // skipped; kinds 5 to 8 tell the two apart by the skip count.
        if (game->skipped) ++stats->skips();
        stats->time() += clock;
        // Only a game with a linked counterpart gets a mode. One whose description names an
        // easy_game is itself recorded as mode 1; one that names just a hard_game becomes mode 0.
        // -1 in those fields means no counterpart.
        if (game->linkedGame) {
            if (desc->easy_game != -1)
                stats->diffMode() = 1;
            else if (desc->hard_game != -1)
                stats->diffMode() = 0;
        }
        int groupId = -1;
        if (FindGroupId(n, &groupId)) {
            if (groupId == stats->n()) {
                // This play is added before the test, so the member that fills the last gap
                // completes the group at once.
                stats->groupPlayed().push_back(n);
                stats->completed() = GroupComplete(groupId, stats->groupPlayed());
            }
        } else {
            stats->completed() = true;
        }
    }
    // The checks come last because they read the skips, time, mode and completion written above.
    for (int kind : {5, 6, 7, 8, 9, 18}) CheckKind(kind);
}

void CAchievementManager::OnMiniGameClosed() {
    if (sceneActive) {
        helperActive = false;
        return;
    }
    // The closing game's number comes with the message when its sender knows it; else the open one.
    const char* closed = GetEventManager().GetMessageParam(0);
    const int n = closed ? TrackerNumber(closed) : (g_pAdditionalGame ? g_pAdditionalGame->GetGameNumber() : -1);
    TGame* desc = FindCurrentSubLocationGame(n);
    if (!desc || !desc->show_reset_info || TrackerReplay()) return;
    // The description's own game is preferred, since g_pAdditionalGame may not be the one that is
    // closing.
    CBaseGame* game = desc->m_pGame ? desc->m_pGame : g_pAdditionalGame;
    if (IsSolvedPuzzle(game) && GetGameState(n) == 1)
        if (MiniGameStats* stats = GetMiniGameStats(n)) stats->time() += clock;
    if (miniGameInfo_ && (HasKind(5) || HasKind(6)))
        GetEventManager().RemoveListener(0, kTrackerClickNote, TrackerData(miniGameInfo_), TrackerData(this), &TrackerInfoPressed);
    miniGameInfo_ = nullptr;
}

void CAchievementManager::OnCountersSpent() {
    if (TrackerReplay()) return;
    if (HasKind(10)) {
        // The names live in the message being handled, so they are copied for kind 10 and cleared
        // after it. Kind 13 compares counters in the save and needs no names.
        spentNames = GetEventManager().GetMessageParams();
        CheckKind(10);
        spentNames.clear();
    }
    if (HasKind(13)) CheckKind(13);
}

// Serves kinds whose event is itself the condition, so no statistics are consulted. A null
// firstParam takes every description of the kind; otherwise the first parameter must equal it
// exactly, and a description without parameters does not match.
bool CAchievementManager::AwardAllOfKind(int kind, const char* firstParam) {
    bool any = false;
    // By index: an award may post a popup whose checks read the descriptions.
    for (size_t i = 0; i < descriptions.size(); ++i) {
        const AchievementDesc desc = descriptions[i];
        if (desc.kind != kind) continue;
        if (firstParam && (desc.params.empty() || desc.params[0] != firstParam)) continue;
        AwardAchievement(desc.name);
        any = true;
    }
    // The game is saved once after all awards, and not at all when nothing matched.
    if (any)
        if (SaveLocationOwner* profile = GetProfileQueries().CurrentProfile()) profile->SaveGame();
    return any;
}

void CAchievementManager::OnMovieFinished() {
    const char* movie = GetEventManager().GetMessageParam(0);
    // A message without a movie name is passed on as empty text, because null would make
    // AwardAllOfKind award every movie description.
    AwardAllOfKind(22, movie ? movie : "");
}

void CAchievementManager::OnMainGameFinished() {
    // Further play could still break either condition, so both are judged only when the main game
    // is over.
    CheckKind(20);
    CheckKind(21);
}

// The null takes every description of this kind, whatever its parameters.
void CAchievementManager::OnCreditsClosed() { AwardAllOfKind(23, nullptr); }

void CAchievementManager::OnMapSceneChanged() {
    // The count is kept in the save, so it carries on across sessions until kind 20 reads it.
    if (TSaveLocation* save = TrackerSave()) ++save->MapSceneChanges();
}
