// The found-object step of the playable location: whether a pressed object counts, its score with
// the combo multiplier, the events and registry bookkeeping of a find, the completion of the game,
// and the collection dialog of a found collection part.
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "data/GlobalMapRecords.h"
#include "data/LocationRecords.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/ListBox.h"
#include "gui/TextBox.h"
#include "gui/XDialog.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kFoundEventType = 1;
constexpr int kGameFinishedEvent = 12;
constexpr int kObjectFoundEvent = 14;
constexpr int kObjectFoundSoundEvent = 15;
constexpr int kHiddenFinishedTrigger = 18;
constexpr int kGlobalPartFactor = 5;
constexpr float kQuickFindSeconds = 20.0f;
constexpr int kFoundEffect = 1;

// The global object (collection) the description is a part of; null when none.
const TGlobalObject* FoundPartRecord(const THidingObjectDesc* desc) {
    if (!desc) return nullptr;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (const std::string* key : {&desc->name, &desc->type}) {
        auto part = registry.globalObjectParts.find(*key);
        if (part == registry.globalObjectParts.end()) continue;
        for (const TGlobalObject& global : registry.globalObjects)
            if (global.name == part->second) return &global;
    }
    return nullptr;
}

}  // namespace

bool CFindObject::FindNextObject() {
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this))
        if (object && object->IsVisible() && object->IsEnabled() && ProcessFound(object, false, false)) return true;
    return false;
}

bool CFindObject::ProcessFound(CWorldObject* object, bool force, bool quick) {
    if (!object) return false;
    LocationHost& host = GetLocationHost();
    const THidingObjectDesc* desc = object->GetDescription();
    const TGlobalObject* part = FoundPartRecord(desc);

    bool counts = force;
    if (!counts) {
        const bool replay = GetProfileQueries().ReplayMode();
        if (!replay || host.DeveloperSwitches().replayEdit || (desc && !desc->decor))
            counts = (IsOnFindList(desc) && object->gameText.empty()) || part;
        if (!counts) counts = object->hideObjectMutex == -1 && desc && !desc->decor;
    }
    if (!counts) return false;

    auto emitter = objectEmitters.find(object);
    if (emitter != objectEmitters.end()) {
        if (IParticleService* particles = GetMediaServices().particles) {
            particles->StopEmitter(emitter->second, true);
            particles->DestroyEmitter(emitter->second);
        }
        objectEmitters.erase(emitter);
    }

    const int perFind = part ? clickScore * kGlobalPartFactor : clickScore;
    if (GetProfileQueries().CurrentProfile() && (GetRemainingTime() > 0 || host.AlwaysScore())) {
        const int amount = object->hideObjectMutex == -1 ? object->bonusScore : comboMultiplier * perFind;
        host.AddScore(amount);
    }
    const std::string type = desc ? desc->type : std::string();
    // A part of a collection is kept among the saved location's collected parts.
    if (desc && desc->part_of_global_obj)
        if (SaveLocationOwner* profile = GetProfileQueries().CurrentProfile())
            profile->GetActiveSaveLocation().m_setFoundFlagged.insert(type);
    RecordFoundObject(object);
    // The control centre's update counts the name in the global-object search list.
    CGameControlCenter::s_sFoundGlobalObject = object->GetName();

    host.TutorialRecordFoundObject(type);
    CEventManager& events = GetEventManager();
    events.SendMessage(kFoundEventType, kObjectFoundEvent, reinterpret_cast<EventSender>(this));
    if (description && description->game_type == 0)
        events.SendMessage(kFoundEventType, kObjectFoundSoundEvent, reinterpret_cast<EventSender>(this));
    foundTypeText = type;

    if (timeSinceFind <= kQuickFindSeconds) {
        if (quick)
            ++hintFinds;
        else
            ++quickFinds;
    } else if (quick) {
        ++hintFinds;
    }
    ++findCountThisGame;
    OnPromptFind(type);
    OnPromptCount(findCountThisGame);
    comboTimer = comboWindow;
    ++comboMultiplier;
    timeSinceFind = 0.0f;

    GetWorldObjectRegistry().OnObjectFound(object, desc && desc->accept_no_effect);
    RefreshToolbar(object);
    foundTypeText = type;
    RefreshFindListBox();

    const bool isLocation = description && description->Location;
    finishedFlag = findListBox && findListBox->items.empty() && !host.DeferredEntryPending();
    if (finishedFlag && isLocation && HasOpenGames(nullptr)) finishedFlag = false;
    const bool wasComplete = complete;
    complete = IsAllFound(true);
    if (complete && isLocation && HasOpenGames(nullptr)) complete = false;
    if (!wasComplete && complete) {
        OnAllFound();
        events.SendMessage(kFoundEventType, kGameFinishedEvent, reinterpret_cast<EventSender>(this));
        if (CBaseGame* main = GetGameWorldQueries().MainGame())
            GetWorldObjectRegistry().FireTrigger(kHiddenFinishedTrigger, std::to_string(main->GetGameNumber()), "");
        host.MarkSubLocationCompleted();
    }
    if (part) ShowGlobalObjectFound(part, desc);
    if (complete) ReleaseRegistryObjects();
    return true;
}

bool CFindObject::IsAllFound(bool checkObjects) {
    if (!findListBox) return false;
    if (GetLocationHost().DeveloperSwitches().allFound) return true;
    for (const auto& element : findListBox->items) {
        if (!element->active) continue;
        const auto* desc = static_cast<const THidingObjectDesc*>(element->userData);
        if (!checkObjects || (desc && HasObjectOfType(desc->type))) return false;
    }
    return true;
}

bool CFindObject::HasObjectOfType(const std::string& typeName) {
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this)) {
        const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
        if (desc && desc->name == typeName) return true;
    }
    return false;
}

// Every object of the registry entries of the running games (the main, the additional and the
// parallel games; a linked game's entry left out) is asked. One keeps the location open while the
// location is not finished and it leads to a map level the player can still enter; otherwise while
// it is an exit (the sub-game lookup finds a game for it in its current state, one of the current
// sub-location, in the mini window or in this game's place) whose game is still to be played: the
// game does not run (no running game's entry: the exit has no target), or it runs with an object
// not yet in its found effect. A game played through moves its exit out of the states its sub-game
// applies to (its end iterates the exit), and the location can complete.
bool CFindObject::HasOpenGames(std::vector<CWorldObject*>* list) {
    if (GetProfileQueries().ReplayMode() || !GetProfileQueries().CurrentProfile()) return false;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    std::vector<CWorldObject*> objects;
    std::map<int, const GameEntry*> running;  // the running games' entries by game number
    for (const auto& [number, entry] : registry.Entries()) {
        if (!entry || entry->removed || !registry.IsGameEntryActive(*entry) || registry.IsLinkedGameEntry(*entry))
            continue;
        const std::vector<CWorldObject*> own = entry->objects.keys();
        objects.insert(objects.end(), own.begin(), own.end());
        if (entry->game) running.emplace(entry->game->GetGameNumber(), entry.get());
    }
    const bool locationFinished = IsLocationComplete();
    auto stillToPlay = [&](int game) {
        auto behind = running.find(game);
        if (behind == running.end()) return true;
        for (CWorldObject* object : behind->second->objects.keys())
            if (object && object->effectMode != 1) return true;
        return false;
    };
    bool open = false;
    for (CWorldObject* object : objects) {
        if (!object) continue;
        const int level = GetSubGameSubLocation(object);
        bool leadsOn = false;
        if (!locationFinished && level != -1) {
            leadsOn = MapLevelEnterable(level);
        } else if (const int game = GetSubGameOfObject(object, nullptr, nullptr);
                   game != -1 && g_pCurrentSubLocation && g_pCurrentSubLocation->FindGame(game)) {
            leadsOn = stillToPlay(game);
        }
        if (!leadsOn) continue;
        open = true;
        if (!list) return true;
        if (std::find(list->begin(), list->end(), object) == list->end()) list->push_back(object);
    }
    return open;
}

void CFindObject::FlagSavedFoundObjects() {
    savedFoundObjects.clear();
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return;
    const std::set<std::string>& parts = profile->GetActiveSaveLocation().m_setFoundFlagged;
    if (parts.empty()) return;
    for (CWorldObject* object : GetGameWorldQueries().ObjectsOfGame(this)) {
        const THidingObjectDesc* desc = object ? object->GetDescription() : nullptr;
        if (desc && parts.count(desc->type)) savedFoundObjects.push_back(object);
    }
}

void CFindObject::ApplySavedFoundObjects() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    std::vector<std::vector<std::string>> found;
    for (const auto& [collection, names] : profile->GetActiveSaveLocation().m_mapGlobalObjectsFound)
        found.emplace_back(names.begin(), names.end());
    if (!found.empty()) registry.QueueKilledObjects(found);
    for (CWorldObject* object : savedFoundObjects) registry.KillObject(object);
    savedFoundObjects.clear();
}

void CFindObject::RecordFoundObject(CWorldObject* object) {
    if (!object || object->hideObjectMutex == -1) return;
    const THidingObjectDesc* desc = object->GetDescription();
    if (!desc) return;
    ++foundCounts[desc->type];
    GetLocationHost().AddMoney(desc->money);
    CheckAchievements(kAchievementFindsAll);
}

std::string CFindObject::GetFirstObjectToFind() {
    for (const FindListEntry& item : findItems) {
        auto found = foundCounts.find(item.name);
        const int count = found == foundCounts.end() ? 0 : found->second;
        if (count >= item.count) continue;
        for (const FindListEntry& entry : toFindList)
            if (entry.name == item.name) return item.name;
    }
    return "";
}

// ---- the collection dialog ----

namespace {

void SetFoundDialogText(CBaseGui* dialog, const char* child, const std::wstring& text) {
    if (CBaseGui* control = dialog ? dialog->FindChild(child, true) : nullptr) control->SetText(text);
}

void SetFoundDialogSprite(CBaseGui* dialog, const std::string& spriteName) {
    CBaseGui* control = dialog ? dialog->FindChild("Data_Spt", true) : nullptr;
    if (auto* box = dynamic_cast<CTextBox*>(control)) box->SetImage(spriteName);
}

void ShowFoundDialog(CBaseGui* dialog) {
    if (auto* xdialog = dynamic_cast<CXDialog*>(dialog))
        xdialog->Show();
    else if (dialog)
        dialog->SetVisible(true);
}

}  // namespace

void CFindObject::ShowGlobalObjectFound(const TGlobalObject* collection, const THidingObjectDesc* part) {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!collection || !part || !profile) return;
    LocationHost& host = GetLocationHost();
    CBaseGui* dialog = GetGuiHost().FindGuiObject("find_global_obj_dialog");
    if (dialog && dialog->FindChild("rich_text_congratulation", true))
        SetFoundDialogText(dialog, "rich_text_congratulation", GetLocalization().GetText("congratulation"));

    std::set<std::string>& found = profile->GetActiveSaveLocation().m_mapGlobalObjectsFound[collection->name];
    if (!found.insert(part->name).second) return;

    if (found.size() != collection->parts.size()) {
        host.PlaySound("find_global_object", "ShowGlobalObjectFound");
        if (dialog) {
            SetFoundDialogText(dialog, "rich_text_desc", ToWide(part->global_desc));
            SetFoundDialogSprite(dialog, part->sprite_desc);
            ShowFoundDialog(dialog);
        }
    } else {
        host.PlaySound("find_global_object_full", "ShowGlobalObjectFound");
        // The reward is added whether or not the dialog exists, so a completed collection is
        // never lost.
        host.AddCollectionScore(collection->scores);
        if (dialog) {
            SetFoundDialogText(dialog, "rich_text_desc", ToWide(collection->desc));
            SetFoundDialogSprite(dialog, collection->sprite);
        }
        profile->SaveGame();
        ShowFoundDialog(dialog);
    }
    profile->SaveGame();
}
