/*
 * Turns a find game round: the location's own item list serves as the live find list, and the
 * count of inventory panel elements decides when the game ends. Init hooks the item-left event and
 * swaps the panel title, and the destructor puts the title back. Update lets the base class run
 * and then replaces its verdict with a two-step state, running and emptied, timed by the core
 * clock. OnItemRemoved counts finds and sends events but has no say in completion.
 */
#include "minigames/bases/RevertXO.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/CoreEngine.h"
#include "data/WorldObjectRecords.h"
#include "engine/text/Localization.h"
#include "engine/util/StringSplit.h"
#include "flow/GameScreenLookups.h"
#include "flow/GameStateQueries.h"
#include "flow/PlayHost.h"
#include "game/GameWorldQueries.h"
#include "gui/BaseGui.h"
#include "player/ItemList.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {
constexpr int kRevertGameEvents = 1;
constexpr int kRevertItemLeftEvent = 35;
constexpr int kRevertFoundEvent = 14;
constexpr int kRevertFoundSoundEvent = 15;
// The subclass type whose objects may have to stand two states before their end.
constexpr int kRevertLastStateType = 157;
constexpr int kRevertStatesBeforeEnd = 2;
}  // namespace

CRevertXO::CRevertXO() = default;

CRevertXO::~CRevertXO() {
    // The list belongs to the profile's saved location and outlives this object, so a replay
    // empties it here as well as in Init.
    if (InReplay())
        if (ItemList* items = LocationItems()) items->clear();
    // An empty title is not put back: the panel keeps the game's.
    if (m_sSavedTitle && !m_sSavedTitle->empty()) SwapInventoryTitle(*m_sSavedTitle);
}

bool CRevertXO::InReplay() { return GetProfileQueries().ReplayMode(); }

ItemList* CRevertXO::LocationItems() {
    SaveLocationOwner* profile = GetProfileQueries().CurrentProfile();
    if (!profile) return nullptr;
    // The address depends on the active save location and the current player at the moment of the
    // call, so callers fetch it anew each time and keep no copy.
    return &profile->GetActiveSaveLocation().GetLocationState(GetGameWorldQueries().CurrentPlayer()).items;
}

std::optional<std::wstring> CRevertXO::SwapInventoryTitle(const std::wstring& text) {
    CBaseGui* panel = GetInventoryPanel();
    CBaseGui* title = panel ? panel->GetControl("title") : nullptr;
    if (!title) return std::nullopt;
    std::wstring before = title->GetText();
    title->SetText(text);
    return before;
}

bool CRevertXO::Init() {
    // Clearing comes before the base set-up, so items added during that set-up survive.
    if (InReplay())
        if (ItemList* items = LocationItems()) items->clear();
    CFindObject::Init();
    // Held until the game goes (the location's destructor lets go of its listeners), not only until
    // the next scene switch (a mend: the location switches to its screen after its set-up, so a
    // listener dropped there would hear no item leave, and the game could never complete).
    GetEventManager().AddListener(kRevertGameEvents, kRevertItemLeftEvent, kAnySender, reinterpret_cast<uintptr_t>(this),
                                  &CRevertXO::OnItemRemoved);
    const std::string title = GetParam("inventory_title");
    if (!title.empty()) {
        // A second set-up keeps the title's own text from the first.
        std::optional<std::wstring> before = SwapInventoryTitle(GetLocalization().GetText(title.c_str()));
        // If the first set-up found no panel or title control, nothing was saved, and a later
        // set-up can still fill this in.
        if (!m_sSavedTitle) m_sSavedTitle = std::move(before);
    }
    return true;
}

void CRevertXO::RefreshFindList() {
    ItemList* items = LocationItems();
    if (!items) return;
    // The entry's name is the key IsOnFindList searches by, and kItemKind is the origin it
    // demands.
    for (const FindListEntry& entry : findItems) AddItem(*items, entry.name, -1, 1, kItemKind, GetGameNumber(), 1, "");
}

bool CRevertXO::IsOnFindList(const THidingObjectDesc* object) {
    ItemList* items = LocationItems();
    if (!object || !items) return false;
    const Item* item = FindItem(*items, object->name);
    // An object counts only while an item of its name is still held. An item of the same name but
    // another origin is refused.
    if (!item || item->originKind != kItemKind) return false;
    if (!description || description->game_type != kRevertLastStateType) return true;
    std::vector<std::string> names;
    SplitString(names, GetParam("finds_last_state"), "|");
    // Objects not named in "finds_last_state" need no particular state and are accepted here.
    if (std::find(names.begin(), names.end(), object->name) == names.end()) return true;
    CWorldObject* placed = GetWorldObjectRegistry().FindObjectByDescriptionName(object->name, this);
    // With 5 states the object is accepted at index 3 (5 - 3 = 2) and refused at index 2 or 4. An
    // object the registry does not find is refused too.
    return placed && placed->GetStateCount() - placed->GetStateIndex() == kRevertStatesBeforeEnd;
}

bool CRevertXO::OnFindListCompleted() {
    // The game is not completed here: Update does that once it reads a panel count of 0 and the
    // delay has passed.
    GetPlayHost().ClearInventoryElements();
    return true;
}

void CRevertXO::OnItemRemoved(EventSender, uintptr_t game) {
    // The second argument is the object's own address, as passed to AddListener in Init, because a
    // static listener has no this.
    auto* self = reinterpret_cast<CRevertXO*>(game);
    ++self->findCountThisGame;
    GetEventManager().SendMessage(kRevertGameEvents, kRevertFoundEvent, kAnySender);
    CBaseGame* main = GetGameWorldQueries().MainGame();
    if (!main || main->GetParam("no_collect_sound").empty())
        GetEventManager().SendMessage(kRevertGameEvents, kRevertFoundSoundEvent, kAnySender);
}

void CRevertXO::Update(float dt) {
    if (GetGameWorldQueries().ModalDialogOpen()) return;
    CFindObject::Update(dt);
    // The base update may have set these flags by its own rules, so both are cleared every time
    // and set again below only when this game's delay is over.
    complete = false;
    finishedFlag = false;
    PlayHost& host = GetPlayHost();
    // Without a panel a count of 0 means nothing, hence the existence test. The state moves on
    // once, so the time is stamped once and a panel filled again later does not restart the wait.
    if (m_nFinishState == kRunning && host.InventoryPanelExists() && host.InventoryElementCount() == 0) {
        m_nFinishState = kEmptied;
        m_dwEmptySince = CoreMilliseconds();
    }
    // The comparison is strict: emptied at 5000, the game is still open at 6000 and completes at
    // 6001.
    if (m_nFinishState == kEmptied && CoreMilliseconds() - m_dwEmptySince > kEndDelayMs) {
        complete = true;
        finishedFlag = true;
    }
}
