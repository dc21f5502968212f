// The extras manager's profile work, unlocking, notices, end-of-game dialogs and game events; the
// files are read in ExtrasFiles.cpp, the bonus chapter's twin is made in BonusChapterTwin.cpp.
#include "meta/extras/ExtrasManager.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/EventManager.h"
#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameStateQueries.h"
#include "flow/SceneManager.h"
#include "game/BaseGame.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"
#include "meta/extras/ExtraContentOpenedDialog.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kExtrasGameEvents = 1;
constexpr int kExtrasSceneCreated = 27;
constexpr int kExtrasStoryEnd = 28;
constexpr int kExtrasPuzzleCompleted = 18;
constexpr int kExtrasGameFinished = 12;
constexpr int kExtrasMovieStopped = 40;
// These two kinds are the same numbers that the group files' reader stores in open_in_scene.
constexpr int kExtrasMainMenuKind = 1;
constexpr int kExtrasLocationKind = 3;

// The listeners carry the manager's address as their data value, given to them in Init; this turns
// it back into the object.
ExtrasManager* ExtrasOf(uintptr_t data) { return reinterpret_cast<ExtrasManager*>(data); }

// A missing parameter becomes -1, which is no scene kind the handler acts on.
void ExtrasSceneCreated(EventSender, uintptr_t data) {
    const char* kind = GetEventManager().GetMessageParam(0);
    ExtrasOf(data)->OnSceneCreated(kind ? std::atoi(kind) : -1);
}
void ExtrasStoryEnd(EventSender, uintptr_t data) { ExtrasOf(data)->OnStoryEnd(); }
void ExtrasPuzzleCompleted(EventSender, uintptr_t data) { ExtrasOf(data)->OnPuzzleCompleted(); }
void ExtrasGameFinished(EventSender, uintptr_t data) { ExtrasOf(data)->OnGameFinished(); }
void ExtrasMovieStopped(EventSender, uintptr_t data) {
    if (const char* name = GetEventManager().GetMessageParam(0)) ExtrasOf(data)->OnMovieStopped(name);
}

// The sizes are compared first because std::equal reads as many characters of b as a has. The
// casts keep bytes above 0x7F valid for tolower.
bool ExtrasEqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The scene an end-of-game dialog waits for: 1 the main menu, 3 a location, -1 any.
int ExtrasRequiredScene(const ExtraElement& element) {
    // An element without this parameter gives an empty optional, which equals neither text and so
    // ends in -1, any scene.
    const std::optional<std::string> scene = element.GetParam("game_end_dlg_in_scene");
    if (scene == "escAuthorizeScene") return kExtrasMainMenuKind;
    if (scene == "escHidingObjectsScene") return kExtrasLocationKind;
    return -1;
}

// Only the layer current at the call is searched. The result is null when the name is not there or
// belongs to another kind of control, so callers must test it.
CXDialog* ExtrasCurrentLayerDialog(const std::string& name) {
    CGuiManager& gui = GetGuiManager();
    return dynamic_cast<CXDialog*>(gui.GetDialog(gui.currentLayer, name));
}

int ExtrasGameNumber(const CBaseGame* game) { return game ? game->GetGameNumber() : 0; }
}  // namespace

// The listeners are removed by the same address that Init registered. Removing them before the
// flag is cleared lets a later Init add them again without doubling the events.
void ExtrasManager::Reset() {
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    listening_ = false;
    loaded = false;
    dataGroups.clear();
    currentGroups.clear();
    pendingNotices.clear();
    pendingGameEndDialogs.clear();
}

// Calling this again is allowed: it retries the files when the last load failed, but adds the
// listeners once. They are added after a failed load too, so the handlers must cope with missing
// groups.
void ExtrasManager::Init() {
    if (!loaded) loaded = LoadMainFile(kMainFile);
    if (listening_) return;
    listening_ = true;
    CEventManager& events = GetEventManager();
    const uintptr_t self = reinterpret_cast<uintptr_t>(this);
    events.AddListener(kExtrasGameEvents, kExtrasSceneCreated, kAnySender, self, &ExtrasSceneCreated);
    events.AddListener(kExtrasGameEvents, kExtrasStoryEnd, kAnySender, self, &ExtrasStoryEnd);
    events.AddListener(kExtrasGameEvents, kExtrasPuzzleCompleted, kAnySender, self, &ExtrasPuzzleCompleted);
    events.AddListener(kExtrasGameEvents, kExtrasGameFinished, kAnySender, self, &ExtrasGameFinished);
    events.AddListener(kExtrasGameEvents, kExtrasMovieStopped, kAnySender, self, &ExtrasMovieStopped);
}

// ---- the profile's groups ----

void ExtrasManager::LoadFromProfile(Profile& profile) {
    if (!loaded) return;
    // The groups and notices in memory belong to one profile at a time. Both are dropped first,
    // because ReadGroup appends notices to whatever is there.
    currentGroups.clear();
    pendingNotices.clear();
    const std::vector<std::string> texts = profile.GetActiveSaveLocation().m_vecExtras;
    // A save without extras starts from the data files' state, which is written into it at once
    // and becomes current.
    if (texts.empty()) {
        StoreInProfile(profile, dataGroups);
        currentGroups = dataGroups;
        return;
    }
    for (const std::string& text : texts) {
        pugi::xml_document doc;
        // An unreadable text is skipped, and GetGroup then returns null for its category.
        if (!ParseXmlText(doc, text, "a saved extras group")) continue;
        ExtraGroup group;
        if (ReadGroup(doc, group)) currentGroups[group.type] = std::move(group);
    }
}

// The whole list is rewritten, one text per group in rising category number. Only the profile
// object changes; writing the save is a separate SaveOrLoadGame call, as in StoreShownNotices.
void ExtrasManager::StoreInProfile(Profile& profile, const std::map<int, ExtraGroup>& groups) const {
    std::vector<std::string>& texts = profile.GetActiveSaveLocation().m_vecExtras;
    texts.clear();
    for (const auto& [type, group] : groups) {
        pugi::xml_document doc;
        WriteGroup(group, doc);
        texts.push_back(SaveXmlToString(doc));
    }
}

void ExtrasManager::InitProfile(Profile& profile) {
    if (loaded) StoreInProfile(profile, dataGroups);
}

// ---- opening items ----

ExtraGroup* ExtrasManager::GetGroup(int category, bool fromData) {
    // The pointer returned leads into the map, so it must not be kept across a Reset or
    // LoadFromProfile, which clear the current groups.
    std::map<int, ExtraGroup>& groups = fromData ? dataGroups : currentGroups;
    auto it = groups.find(category);
    return it == groups.end() ? nullptr : &it->second;
}

std::optional<std::string> ExtrasManager::GetElementParam(int category, int id, const std::string& name) {
    ExtraGroup* group = GetGroup(category, false);
    const ExtraElement* element = group ? group->FindElement(id) : nullptr;
    return element ? element->GetParam(name) : std::nullopt;
}

// An id that matches no element opens nothing, but the groups are still stored. The event handlers
// rely on this when FindGameElement returns -1.
void ExtrasManager::UnlockElement(int category, int id) {
    ExtraGroup* group = GetGroup(category, false);
    if (!group) return;
    if (ExtraElement* element = group->FindElement(id)) {
        element->enabled = true;
        if (element->enable_dialog) {
            // A notice appears at once when the player is already in the item's scene. Otherwise
            // its id waits in the pending list until Update sees that scene.
            if (element->open_in_scene == GetSceneManager().GetCurrentKind())
                ShowOpenedNotice(category, id);
            else
                pendingNotices[category].push_back(id);
        }
    }
    // Storing comes last so that the saved text holds both the new flag and an id queued just
    // above.
    if (Profile* profile = GetProfileManager().GetCurrentProfile()) StoreInProfile(*profile, currentGroups);
}

void ExtrasManager::UnlockElementByTypeName(const std::string& typeName, int id) { UnlockElement(GetTypeByName(typeName), id); }

// Open items come first, sorted by id, and closed ones keep their order: open 5, closed 2, open 3,
// closed 1 becomes 3, 5, 2, 1. Elements move within the vector, so a position or pointer taken
// earlier may then mean another item.
void ExtrasManager::PutEnabledFirst(int category) {
    ExtraGroup* group = GetGroup(category, false);
    if (!group) return;
    std::vector<ExtraElement>& elements = group->elements;
    auto firstClosed = std::stable_partition(elements.begin(), elements.end(), [](const ExtraElement& e) { return e.enabled; });
    std::stable_sort(elements.begin(), firstClosed, [](const ExtraElement& a, const ExtraElement& b) { return a.id < b.id; });
}

void ExtrasManager::ShowOpenedNotice(int category, int id) {
    ExtraGroup* group = GetGroup(category, false);
    const ExtraElement* element = group ? group->FindElement(id) : nullptr;
    auto* notice = dynamic_cast<CExtraContentOpenedDialog*>(ExtrasCurrentLayerDialog(kNoticeDialog));
    if (!element || !notice) return;
    // One dialog serves all the notices, so one still on screen is closed before it receives the
    // next item.
    if (notice->dialogState != CXDialog::Closed) notice->Close(1);
    notice->SetElement(element);
    notice->Show();
}

// A null profile means the current one, and a profile whose name is not an extra profile's is
// ignored. This only queues ids; Update shows the dialogs.
void ExtrasManager::QueueGameEndDialog(Profile* profile) {
    if (!profile) profile = GetProfileManager().GetCurrentProfile();
    if (!profile || !IsExtraProfileName(profile->m_wsName)) return;
    ExtraGroup* group = GetGroup(ET_EXTRA_GAMEPLAY, false);
    if (!group) return;
    const std::string& level = profile->GetActiveSaveLocation().m_srLevel;
    for (const ExtraElement& element : group->elements) {
        // A missing location is an empty optional and equals no level, so such an element is
        // passed over.
        if (element.GetParam("location") != level || !element.GetParam("game_end_dlg")) continue;
        if (std::find(pendingGameEndDialogs.begin(), pendingGameEndDialogs.end(), element.id) == pendingGameEndDialogs.end())
            pendingGameEndDialogs.push_back(element.id);
    }
}

// ---- the frame ----

void ExtrasManager::Update() {
    if (!loaded) return;
    // The scene kind is read once, so both loops below judge by the same scene even if a dialog
    // shown in between has effects.
    const int scene = GetSceneManager().GetCurrentKind();
    ExtraGroup* chapter = GetGroup(ET_EXTRA_GAMEPLAY, false);
    for (auto it = pendingGameEndDialogs.begin(); it != pendingGameEndDialogs.end();) {
        const ExtraElement* element = chapter ? chapter->FindElement(*it) : nullptr;
        const int required = element ? ExtrasRequiredScene(*element) : -1;
        // An entry whose element cannot be found, or whose scene is not the current one, stays
        // queued and is tried again at the next call.
        if (!element || (required != -1 && required != scene)) {
            ++it;
            continue;
        }
        if (CXDialog* dialog = ExtrasCurrentLayerDialog(element->GetParam("game_end_dlg").value_or("")))
            dialog->Show();
        // The entry goes even when the layer has no dialog of that name, so it is tried once in
        // its scene and not again each frame.
        it = pendingGameEndDialogs.erase(it);
    }
    bool shown = false;
    for (auto category = pendingNotices.begin(); category != pendingNotices.end();) {
        ExtraGroup* group = GetGroup(category->first, false);
        if (!group) {
            ++category;
            continue;
        }
        std::vector<int>& ids = category->second;
        // The index advances only past ids that stay. With 4, 7, 9 and a match at 7, erasing moves
        // 9 to index 1, which is examined next.
        for (size_t i = 0; i < ids.size();) {
            const ExtraElement* element = group->FindElement(ids[i]);
            if (!element || element->open_in_scene != scene) {
                ++i;
                continue;
            }
            // The id is copied because the erase below overwrites or removes its slot in the
            // vector.
            const int id = ids[i];
            ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
            ShowOpenedNotice(category->first, id);
            shown = true;
        }
        // Erasing a map entry invalidates its iterator, so the loop continues from the one erase
        // returns. Emptied categories leave the map.
        category = ids.empty() ? pendingNotices.erase(category) : std::next(category);
    }
    // Saving once after the loops keeps several notices in one frame from writing the saves
    // several times.
    if (shown) StoreShownNotices();
}

// The shown notices leave the stored pending lists of the profile and of its twin.
void ExtrasManager::StoreShownNotices() {
    ProfileManager& profiles = GetProfileManager();
    Profile* profile = profiles.GetCurrentProfile();
    if (!profile) return;
    StoreInProfile(*profile, currentGroups);
    profile->SaveOrLoadGame(false);
    Profile* twin = profiles.FindExtraProfile(profile->m_wsName);
    if (!twin) return;
    // The manager holds one profile's groups at a time, so the twin's are loaded over the current
    // ones here. With the lists emptied next, WriteGroup adds no pending ids to the twin's texts.
    LoadFromProfile(*twin);
    pendingNotices.clear();
    StoreInProfile(*twin, currentGroups);
    twin->SaveOrLoadGame(false);
    // This brings back the player's own groups and remaining notices from the texts stored at the
    // top. Without it the manager would go on working with the twin's state.
    LoadFromProfile(*profile);
}

// ---- game events ----

void ExtrasManager::OnSceneCreated(int kind) {
    if (loaded && kind == kExtrasMainMenuKind) RecordMainGameEnd();
}

// The first element in group order wins if its "game_n" is among the candidates and its location,
// compared without case, is the loaded one. An element without a location fits everywhere. The
// order of the candidates does not matter; -1 means no match.
int ExtrasManager::FindGameElement(int category, const std::vector<int>& candidates) {
    ExtraGroup* group = GetGroup(category, false);
    if (!group) return -1;
    const std::string here = g_pLoadedLocation ? g_pLoadedLocation->TechName : "";
    for (const ExtraElement& element : group->elements) {
        const std::optional<std::string> game = element.GetParam("game_n");
        if (!game || std::find(candidates.begin(), candidates.end(), std::atoi(game->c_str())) == candidates.end()) continue;
        const std::optional<std::string> location = element.GetParam("location");
        if (location && !ExtrasEqualsIgnoreCase(*location, here)) continue;
        return element.id;
    }
    return -1;
}

// The parent of an additional game is the main game it runs in (0 when none).
void ExtrasManager::OnPuzzleCompleted() {
    const TGame* desc = g_pAdditionalGame ? g_pAdditionalGame->GetDescription() : nullptr;
    if (!desc || !desc->show_reset_info || !GetGroup(ET_PUZZLES, false)) return;
    // Both the puzzle's own number and that of its host game are accepted. For puzzle 12 in game
    // 40, an element with "game_n" 12 or 40 matches, whichever stands first in the group.
    UnlockElement(ET_PUZZLES, FindGameElement(ET_PUZZLES, {desc->n, ExtrasGameNumber(g_pMainGame)}));
}

// Unlike a puzzle, a hidden-object scene is matched by the main game's number alone.
void ExtrasManager::OnGameFinished() {
    if (!g_pMainGame || !GetGroup(ET_FREE_SEARCH, false)) return;
    UnlockElement(ET_FREE_SEARCH, FindGameElement(ET_FREE_SEARCH, {g_pMainGame->GetGameNumber()}));
}

// Only the first element naming this movie is opened. An element without "movie_name" has an empty
// optional and does not match, even for an empty movie name.
void ExtrasManager::OnMovieStopped(const std::string& movieName) {
    ExtraGroup* group = GetGroup(ET_CUTSCENES, false);
    if (!group) return;
    for (const ExtraElement& element : group->elements)
        if (element.GetParam("movie_name") == movieName) {
            UnlockElement(ET_CUTSCENES, element.id);
            return;
        }
}
