// The staged search's frame: found objects noticed, announced and sounded, the riddle of the next
// object, the counter, the list controls, the revert mode, the counting of finds and the end.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/CoreEngine.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/text/Localization.h"
#include "flow/GameScreenLookups.h"
#include "flow/GuiLookup.h"
#include "flow/PlayHost.h"
#include "game/GameWorldQueries.h"
#include "game/hidden/HiddenObject.h"
#include "game/hidden/HiddenShared.h"
#include "gui/ImageBox.h"
#include "gui/ListBox.h"
#include "gui/ListBoxItem.h"
#include "gui/TextBox.h"
#include "player/ItemList.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Runs the staged search frame by frame and answers the questions about its progress. Update lets
// the base game act and announces the pictures that vanished meanwhile; UpdateEffects then drops
// found names from m_vStageNames, shows the next riddle, and starts the next stage or ends the
// search once the stage is empty. Counted entries are tracked apart from the names, in toFindList
// and foundCounts, so a stage is over only when both sides are. The end flags are held down while
// stages are played, because the base may raise them when just one stage's finds are complete. The
// revert mode keeps its progress in the saved texts instead.
constexpr int kPlayGameEvents = 1;
constexpr int kPlayObjectFoundEvent = 14;
constexpr int kPlayFoundSoundEvent = 15;
constexpr int kPlayVoiceGroup = 3;
constexpr int kPlayListBoxType = 6;
constexpr int kPlayMatch3FromHiddenType = 65;
constexpr int kPlayRevertItemKind = 2;
constexpr int kPlayTypewriterEffect = 2;
constexpr float kPlayDefaultTypewriterSpeed = 10.0f;

void SendGameEvent(int event, CHiddenObject* game, int times = 1) {
    for (int i = 0; i < times; ++i)
        GetEventManager().SendMessage(kPlayGameEvents, event, reinterpret_cast<EventSender>(game));
}

std::wstring ToWide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

int CountItems(const std::string& text) { return static_cast<int>(hidden::ListItems(text, "|").size()); }

}  // namespace

// ---- the frame ----

void CHiddenObject::Update(float dt) {
    if (GetGameWorldQueries().ModalDialogOpen()) return;
    UpdateCounter();
    // Counted around the base update, so only pictures that go during it are announced here, one
    // event each: 5 before and 3 after send two. DetectFound removes its pictures in
    // UpdateEffects, outside this span, and announces them itself, so no picture is reported
    // twice.
    const int shownBefore = ShownPictureCount();
    CFindObject::Update(dt);
    const int dropped = shownBefore - ShownPictureCount();
    if (dropped > 0) SendGameEvent(kPlayObjectFoundEvent, this, dropped);
    if (m_bVoiceMuted) ReapplyVoiceGroup(true);
    // Comes after the base update on purpose: whatever that update did to the flags is undone as
    // long as the search is playing, or the game would count as finished between two stages.
    if (m_nSearchState == kSearchPlaying)
        SetEndFlags(false);
    else if (m_nSearchState == kSearchDone)
        ReapplyVoiceGroup(true);
}

void CHiddenObject::UpdateEffects(float dt) {
    // While a modal dialog is open the search stands still, the finish delay's check included;
    // only items already flying to or from the inventory move on.
    if (GetGameWorldQueries().ModalDialogOpen()) {
        UpdateInventoryFlights(dt);
        return;
    }
    CFindObject::UpdateEffects(dt);
    if (m_nSearchState == kSearchDone) {
        if (CBaseGui* placeDesc = GetPlaceDescControl()) placeDesc->SetText(L"");
        if (CoreMilliseconds() - m_dwFinishTime > kFinishDelay) SetEndFlags(true);
        return;
    }
    if (m_nSearchState != kSearchPlaying) return;
    SetEndFlags(false);
    RebuildStageDebugLines();
    // The order matters: names are dropped first, so the riddle is chosen among those still left
    // and the stage test sees the shortened list. At most one stage is started in a frame; an
    // empty one is passed in the next frame.
    const bool removed = DetectFound();
    ShowNextDescription(removed);
    if (!IsStageDone()) return;
    if (!StartNextStage()) EndSearch();
}

void CHiddenObject::EndSearch() {
    m_nSearchState = kSearchDone;
    m_dwFinishTime = CoreMilliseconds();
    findListKind = kSearchDone;
}

bool CHiddenObject::IsFinished() {
    if (m_nSearchState == kSearchDone) SetEndFlags(true);
    return CFindObject::IsFinished();
}

void CHiddenObject::SetEndFlags(bool on) {
    finishedFlag = on;
    complete = on;
}

void CHiddenObject::OnAllFound() { SetEndFlags(false); }

void CHiddenObject::UpdateCounter() {
    if (!m_pCountCtrl || m_vCounterStages.empty()) return;
    const bool shown = static_cast<int>(m_vCounterStages.size()) >= m_nStage && m_nStage >= 1 &&
                       m_vCounterStages[static_cast<size_t>(m_nStage - 1)] == m_nStage;
    m_pCountCtrl->SetText(shown ? std::to_wstring(m_vStageNames.size()) : std::wstring());
}

void CHiddenObject::ReapplyVoiceGroup(bool mute) {
    if (ISoundService* sounds = GetMediaServices().sound) {
        // The volume is taken again before the muting, since the other way round the reapplied
        // volume could undo it. Update repeats the pair in each frame while voices are to stay
        // silent.
        sounds->ReapplyGroupVolume(kPlayVoiceGroup);
        if (mute) sounds->MuteGroup(kPlayVoiceGroup);
    }
}

int CHiddenObject::ShownPictureCount() const { return m_pImageBox ? m_pImageBox->CountObjects() : 0; }

void CHiddenObject::RebuildStageDebugLines() {
    m_vDebugLines.clear();
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    auto line = [&](const std::string& name) {
        CWorldObject* object = registry.FindObjectByDescriptionName(name, this);
        if (!object) return;
        char text[256];
        std::snprintf(text, sizeof text, "%s(%d): %i::%i", object->GetName().c_str(), object->layer,
                      object->GetStateIndex(), object->GetStateCount() - 1);
        m_vDebugLines.push_back(text);
    };
    for (const std::string& name : m_vStageNames) line(name);
    for (const FindListEntry& entry : findItems) line(entry.name);
    for (const FindListEntry& entry : optionalFindItems) line(entry.name);
}

// Step B.5: true when a name left the stage this frame.
bool CHiddenObject::DetectFound() {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    bool removed = false;
    for (size_t i = 0; i < m_vStageNames.size();) {
        const std::string name = m_vStageNames[i];
        CWorldObject* object = registry.FindObjectInGame(name, this);
        if (object && IsStillToFind(object)) {
            ++i;
            continue;
        }
        // An object that has gone from the game counts as found, but there is nothing left to ask
        // about its sound, so only the event is sent.
        if (!object) {
            SendGameEvent(kPlayObjectFoundEvent, this);
            if (m_pImageBox) m_pImageBox->RemoveObject(name, false);
        } else if (m_pImageBox) {
            // A picture still in the box means nobody has announced this find yet, and it sends
            // one event for each object it stands for: a count of 3 sends three. If the picture is
            // already gone, the name is dropped silently, which keeps Update's event from being
            // doubled.
            if (ImageBoxItem* item = m_pImageBox->FindItem(name)) {
                SendGameEvent(kPlayObjectFoundEvent, this, item->GetCount());
                PlayFoundSound(object);
                m_pImageBox->RemoveObject(name, false);
            }
        } else {
            SendGameEvent(kPlayObjectFoundEvent, this);
            PlayFoundSound(object);
        }
        // The index stays where it is after the erase, because the next name slides into this
        // place; moving on would skip it.
        m_vStageNames.erase(m_vStageNames.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
    }
    return removed;
}

// Step B.6: the riddle of the first name still to find whose description names no sprite.
void CHiddenObject::ShowNextDescription(bool removedThisFrame) {
    CBaseGui* control = GetPlaceDescControl();
    if (!control) return;
    auto* textBox = dynamic_cast<CTextBox*>(control);
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (const std::string& name : m_vStageNames) {
        CWorldObject* object = registry.FindObjectInGame(name, this);
        if (!IsStillToFind(object)) continue;
        const THidingObjectDesc* desc = object->GetDescription();
        // Asked to take the riddle's sprite, the text box takes it or, when there is none, no picture.
        if (textBox) {
            textBox->sprite = registry.GetLocationSprite(desc->global_desc);
            if (textBox->sprite) continue;
        }
        std::wstring text = GetLocalization().GetText(desc->global_desc.c_str());
        if (desc->global_desc.empty() || text.empty()) continue;
        bool tokenUsed = false;
        const std::string token = GetParam("count_token");
        if (!token.empty()) {
            const std::wstring wideToken = ToWide(token), count = std::to_wstring(m_vStageNames.size());
            // The search goes on behind the inserted number, not at its start. With the token "5"
            // and 15 names left, the new "15" contains the token again, and looking from its start
            // would replace it without end.
            for (size_t at = text.find(wideToken); at != std::wstring::npos; at = text.find(wideToken, at + count.size())) {
                text.replace(at, wideToken.size(), count);
                tokenUsed = true;
            }
        }
        if (textBox) {
            // The stage number is compared as text, so "2" in the list matches stage 2 and "02"
            // does not. A typed riddle takes the typewriter effect even when the count was put
            // into it.
            const std::vector<std::string> levels = hidden::ListItems(GetParam("typewriter_level"), "|");
            const bool typed = !GetParam("typewriter").empty() &&
                               std::find(levels.begin(), levels.end(), std::to_string(m_nStage)) != levels.end();
            if (typed) {
                // An absent speed or one that is no number reads as 0 and gives the default of 10.
                const float speed = static_cast<float>(std::atof(GetParam("typewriter_speed").c_str()));
                textBox->SetTextEffect(kPlayTypewriterEffect);
                textBox->effectTime = speed == 0.0f ? kPlayDefaultTypewriterSpeed : speed;
            } else {
                textBox->SetTextEffect(tokenUsed ? 0 : 1);
            }
        }
        // This runs in each frame of play, so a riddle that is already showing is not set again.
        if (control->text != text) control->SetText(text);
        // The colour is set for each riddle, white when the state names none, or the previous
        // object's colour would stay on. "FFFF0000" is read as the number 0xFFFF0000.
        if (const TStateHidingObjDesc* state = object->GetCurrentState()) {
            if (!state->global_desc_text_color.empty())
                control->SetTextColor(static_cast<uint32_t>(std::strtoul(state->global_desc_text_color.c_str(), nullptr, 16)));
            else
                control->SetTextColor(0xFFFFFFFFu);
        }
        return;
    }
    // Reached when no name left has a riddle to show. The text is emptied only in the frame a name
    // went; in other frames whatever the control shows is left alone.
    if (removedThisFrame) control->SetText(L"");
}

int CHiddenObject::RemainingFinds() const {
    int remaining = 0;
    for (const FindListEntry& entry : toFindList) {
        auto found = foundCounts.find(entry.name);
        // Held at 0 for each entry, so that too many finds of one cannot pay for another: 3 wanted
        // with 1 found and 2 wanted with 4 found leave 2, where a plain sum would leave 0.
        remaining += std::max(0, entry.count - (found == foundCounts.end() ? 0 : found->second));
    }
    return remaining;
}

bool CHiddenObject::IsStageDone() {
    // A revert stage lasts until its items are used up, so it asks the inventory and not the
    // names; without an inventory panel it is never done. In the other modes a picture still in
    // the box holds the stage open even after the last name has gone.
    if (m_nFindMode == kRevertMode) return GetInventoryPanel() && GetPlayHost().InventoryElementCount() == 0;
    return m_vStageNames.empty() && RemainingFinds() == 0 && (!m_pImageBox || m_pImageBox->IsEmpty());
}

// ---- found sounds ----

void CHiddenObject::PlayFoundSound(CWorldObject* object) {
    if (!object || GetParam("play_find_sound") == "1") return;
    const TStateHidingObjDesc* state = object->GetCurrentState();
    if (state && state->xo_dont_play_object_found_sound) return;
    const std::string name = object->GetName();
    // One sound per object name for the whole game, though both DetectFound and OnRevertItemUsed
    // may ask for it. The returns above come before the name is noted, so a state that forbids the
    // sound does not use it up.
    if (std::find(m_vSoundedNames.begin(), m_vSoundedNames.end(), name) != m_vSoundedNames.end()) return;
    m_vSoundedNames.push_back(name);
    // A whole find is only announced by an event, while a part of something still wanted plays its
    // own sound directly, unless the additional game running is of the type that keeps it quiet.
    if (!IsPartOfRemaining(object)) {
        SendGameEvent(kPlayFoundSoundEvent, this);
        return;
    }
    CBaseGame* additional = GetGameWorldQueries().AdditionalGame();
    const TGame* running = additional ? additional->GetDescription() : nullptr;
    if (running && running->game_type == kPlayMatch3FromHiddenType) return;
    if (ISoundService* sounds = GetMediaServices().sound)
        sounds->Play("system_sound_xo_object_part_found", false, "system_sound_xo_object_part_found");
}

// An object is a part when some state of an object named in the stage links to it: with "lamp"
// still in the stage and "bulb;shade" among its linked objects, "bulb" is one. All states are
// searched, since the link may belong to a state not reached yet.
bool CHiddenObject::IsPartOfRemaining(CWorldObject* object) {
    if (!object) return false;
    const std::string name = object->GetName();
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (const std::string& stageName : m_vStageNames) {
        CWorldObject* owner = registry.FindObjectInGame(stageName, this);
        const THidingObjectDesc* desc = owner ? owner->GetDescription() : nullptr;
        if (!desc) continue;
        for (const TStateHidingObjDesc& state : desc->states)
            if (hidden::ListHolds(state.linked_objects, ";", name)) return true;
    }
    return false;
}

// ---- counting ----

int CHiddenObject::GetFindListSize() {
    int total = CountItems(GetParam("finds"));
    for (int stage = 2, count = StageCount(); stage <= count; ++stage) {
        for (const std::string& item : hidden::ListItems(GetParam(StageKey(stage)), "|")) {
            // In these stages "lamp|coin#3" adds 4: one for the plain name and 3 for the number
            // behind the sign.
            const size_t hash = item.find('#');
            total += hash == std::string::npos ? 1 : std::atoi(item.c_str() + hash + 1);
        }
    }
    return total;
}

int CHiddenObject::CountDoneFinds() {
    int done = 0;
    for (int stage = 1; stage < m_nStage; ++stage) {
        if (GetParam(StageKey(stage) + "_type") == "revert_xo")
            done += CountRevertFound(stage);
        else
            done += CountItems(GetParam(StageKey(stage)));
    }
    // Before the first SetupStage there is no current stage, and StageKey(0) would give "finds"
    // and count stage 1 as begun.
    if (m_nStage < 1) return done;
    const std::string key = StageKey(m_nStage);
    const std::string text = GetParam(key);
    const std::string type = GetParam(key + "_type");
    if (type == "revert_xo") return done + CountRevertFound(m_nStage);
    if (type.empty()) {
        int withCount = 0;
        for (const std::string& item : hidden::ListItems(text, "|")) withCount += item.find('#') != std::string::npos;
        int listedDone = 0;
        for (CBaseListBox* box : m_setObjectListCtrls)
            for (const auto& item : box->items) listedDone += !item->active;
        // Plain names are done once they have left m_vStageNames, and finished rows of the list
        // controls are added. With "lamp|key|coin#3" and "key" still to find this is 3 - 1 - 1 =
        // 1, plus the rows no longer active.
        return done + CountItems(text) - withCount - static_cast<int>(m_vStageNames.size()) + listedDone;
    }
    return done + CountItems(text) - RemainingFinds();
}

// Reads the list that OnRevertItemUsed writes, so "knife|rope" gives 2. It comes from the saved
// texts and thus also answers for stages that were left behind; items kept out of that record are
// not counted.
int CHiddenObject::CountRevertFound(int stage) {
    const std::map<std::string, std::string>* texts = hidden::SavedTexts(this, false);
    if (!texts) return 0;
    char key[48];
    std::snprintf(key, sizeof key, "revert_xo%d_foundObjects", stage);
    auto it = texts->find(key);
    return it == texts->end() ? 0 : CountItems(it->second);
}

// ---- the hint's object and the forced end ----

std::string CHiddenObject::GetFirstObjectToFind() {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    for (const std::string& name : m_vStageNames)
        if (IsStillToFind(registry.FindObjectInGame(name, this))) return name;
    std::string name = CFindObject::GetFirstObjectToFind();
    if (!name.empty()) return name;
    const int count = StageCount();
    for (int stage = m_nStage + 1; stage <= count; ++stage)
        for (const std::string& item : hidden::ListItems(GetParam(StageKey(stage)), "|"))
            if (IsStillToFind(registry.FindObjectInGame(item, this))) return item;
    return {};
}

bool CHiddenObject::FinishAllFinds() {
    m_bVoiceMuted = true;
    ReapplyVoiceGroup(true);
    if (GetProfileQueries().ReplayMode()) {
        m_nSearchState = kSearchDone;
        findListKind = kSearchDone;
        return true;
    }
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    do {
        while (!m_vStageNames.empty()) {
            const std::string name = m_vStageNames.back();
            CWorldObject* object = registry.FindObjectInGame(name, this);
            if (object && object->GetDescription()) {
                // Each pass moves the object one state on; a state that does not move ends the walk.
                for (int guard = object->GetStateCount(); guard > 0 && IsStillToFind(object); --guard) {
                    // The action belongs to the state the object is in, so it runs before the
                    // object moves on. An object of 4 states standing in state 1 takes two passes,
                    // to states 2 and 3, and is then found.
                    ActionForObjects(object);
                    object->IterateState(-1, false);
                }
            }
            m_vStageNames.pop_back();
        }
    } while (StartNextStage());
    return true;
}

void CHiddenObject::CompleteFindList() {
    CFindObject::CompleteFindList();
    FinishAllFinds();
    // Walking the objects to their last states empties neither the inventory nor the picture box,
    // yet IsStageDone waits for the one in revert mode and for the other elsewhere.
    GetPlayHost().ClearInventoryElements();
    if (m_pImageBox) m_pImageBox->Clear();
}

void CHiddenObject::RemoveFromInventory(const std::string& name) {
    CFindObject::RemoveFromInventory(name);
    if (!m_pImageBox) return;
    // Only the picture goes. The name stays until DetectFound sees the object in its last state or
    // gone.
    if (std::find(m_vStageNames.begin(), m_vStageNames.end(), name) != m_vStageNames.end())
        m_pImageBox->RemoveObject(name, false);
}

// ---- the find list and the object list controls ----

void CHiddenObject::RefreshFindListBox() {
    ClearObjectLists();
    CFindObject::RefreshFindListBox();
}

void CHiddenObject::RefreshFindList() {
    if (m_nFindMode == kRevertMode)
        GiveStageItems();
    else
        CFindObject::RefreshFindList();
}

CBaseListBox* CHiddenObject::ObjectListControl(const std::string& controlName) {
    CBaseGui* control = FindGuiObject(controlName);
    return control && control->guiType == kPlayListBoxType ? dynamic_cast<CBaseListBox*>(control) : nullptr;
}

bool CHiddenObject::AddFindListItem(const THidingObjectDesc* description, CBaseListBox* box, int count) {
    const bool added = CFindObject::AddFindListItem(description, findListBox, count);
    if (!description) return added;
    const std::string& name = description->type;
    // The object's current state can name a list control of its own, and the entry is then added
    // there as well as to the main list. The answer returned is that of the main list alone.
    if (CWorldObject* object = GetWorldObjectRegistry().FindObjectInGame(name, this)) {
        const TStateHidingObjDesc* state = object->GetCurrentState();
        if (!state || state->xo_object_list_ctrl_name.empty()) return added;
        if (CBaseListBox* own = ObjectListControl(state->xo_object_list_ctrl_name)) {
            m_setObjectListCtrls.insert(own);
            m_mapObjectListCtrl[name] = state->xo_object_list_ctrl_name;
            CFindObject::AddFindListItem(description, own, count);
        }
        return added;
    }
    // Once the object has left the game its state can no longer be asked, so the control noted
    // earlier under the same name receives the entry.
    auto stored = m_mapObjectListCtrl.find(name);
    if (stored != m_mapObjectListCtrl.end())
        if (CBaseListBox* own = ObjectListControl(stored->second)) CFindObject::AddFindListItem(description, own, count);
    return added;
}

void CHiddenObject::ClearObjectLists() {
    for (CBaseListBox* box : m_setObjectListCtrls) {
        box->ClearSelection();
        box->hovered = -1;
        if (CBaseListBox* child = box->GetChildListBox()) child->hovered = -1;
    }
}

void CHiddenObject::OnObjectIterated(const std::string& name) {
    // A new state may name another list control, so the picture mode builds its lists again. The
    // mode is tested here because the listener stays on when the stage changes; in revert mode the
    // item only takes the new state's icon, if it has one.
    if (m_nFindMode == kPictureMode) {
        RefreshFindListBox();
        return;
    }
    if (m_nFindMode != kRevertMode || !GetInventoryPanel()) return;
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    CWorldObject* object = registry.FindObjectInGame(name, this);
    const TStateHidingObjDesc* state = object ? object->GetCurrentState() : nullptr;
    if (!state || state->sprite_inventory.empty()) return;
    if (Sprite* sprite = registry.GetLocationSprite(state->sprite_inventory))
        GetPlayHost().SetInventoryElementIcon(name, sprite);
}

// ---- revert mode ----

void CHiddenObject::GiveStageItems() {
    std::map<std::string, std::string>* texts = hidden::SavedTexts(this, true);
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (texts && profile) {
        char key[32];
        // The mark in the saved texts keeps a search entered again from handing out the same items
        // twice. During the set-up of stage 2 m_nStage is still 1, so the key is "xo_finds2";
        // items used later are recorded under "revert_xo2_foundObjects", as m_nStage is 2 by then.
        std::snprintf(key, sizeof key, "xo_finds%d", m_nStage + 1);
        if (!texts->count(key)) {
            (*texts)[key] = "1";
            ItemList& items = profile->GetActiveSaveLocation().GetLocationState(GetGameWorldQueries().CurrentPlayer()).items;
            for (const FindListEntry& entry : findItems) AddItem(items, entry.name, -1, -1, kPlayRevertItemKind, GetGameNumber(), 1, "");
        }
    }
    if (GetInventoryPanel()) {
        GetPlayHost().RefreshInventory();
        GetPlayHost().SetInventoryPanelState(0);
    }
}

void CHiddenObject::OnRevertItemUsed(const std::string& name) {
    if (m_nFindMode != kRevertMode) return;
    std::map<std::string, std::string>* texts = hidden::SavedTexts(this, true);
    if (!texts) return;
    // The two lists work apart from each other: an item can be recorded without an event, or
    // announced without being recorded. The sound is asked for in either case.
    if (!hidden::ListHolds(GetParam("dont_kill_event_items"), ";", name)) SendGameEvent(kPlayObjectFoundEvent, this);
    if (!hidden::ListHolds(GetParam("match3_ignore_items"), ";", name)) {
        char key[48];
        std::snprintf(key, sizeof key, "revert_xo%d_foundObjects", m_nStage);
        // The record grows as "knife", then "knife|rope", the form CountRevertFound splits again.
        // A name used twice is listed and counted twice.
        auto it = texts->find(key);
        if (it == texts->end())
            (*texts)[key] = name;
        else
            it->second += "|" + name;
    }
    PlayFoundSound(GetWorldObjectRegistry().FindObjectInGame(name, this));
}
