// The popup queue: making, placing and showing the copies, the two queues, the frame step, and
// the popups' retirement and deletion; see AchievementPopupManager.h.
#include "meta/achievements/AchievementPopupManager.h"

#include <algorithm>
#include <cmath>

#include "core/EventManager.h"
#include "core/Motion.h"
#include "data/GameParamsGlobal.h"
#include "flow/AchievementList.h"
#include "flow/GuiLookup.h"
#include "flow/LocationLookupsMovies.h"
#include "flow/SceneManager.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "gui/XDialog.h"
#include "meta/achievements/AchievementDialog.h"
#include "meta/achievements/AchievementManager.h"
#include "meta/pets/PetObtainDialog.h"
#include "meta/shop/NoticePopup.h"
#include "meta/shop/ResourceObtainDialog.h"
#include "meta/shop/UniversalAchievementDialog.h"

namespace {

constexpr int kPopupGameEvents = 1;
constexpr int kPopupSceneCreatedEvent = 27;
constexpr int kPopupMovieStartedEvent = 24;
constexpr int kPopupMovieStoppedEvent = 25;
// Has the same value as kPopupMovieStoppedEvent without clashing: this one is listened for under
// group 0, the movie one under kPopupGameEvents.
constexpr int kPopupBackHomeNote = 25;  // a control arrived back at its base position
constexpr int kPopupMainMenuKind = 1;
const char* const kAchievementTemplate = "achiev_dialog";
const char* const kResourceTemplate = "ResourceObtainDialog";
const char* const kUniversalTemplate = "UniversalAchievementDialog";
const char* const kPetTemplate = "PetObtainDialog";

// Set by the constructor and cleared by the destructor. Being a plain pointer, it can still be
// read after the static manager is gone, which is what lets late callers find out that it is.
AchievementPopupManager* g_livePopupManager = nullptr;

uintptr_t PopupData(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// A copy of a popup template named copyName, its template flag cleared; null when the template is
// not of a popup class.
template <class Popup>
CXDialog* CopyPopupAs(Popup* source, const std::string& copyName) {
    CBaseGui* copy = nullptr;
    source->CloneAs(copyName.c_str(), &copy);
    auto* popup = dynamic_cast<Popup*>(copy);
    if (!popup) {
        // A copy of the wrong class has not been registered or put in a layer yet, so it is
        // released and deleted here; nobody else would do it.
        if (copy) {
            copy->Release();
            CBaseGui::DeleteControl(copy);
        }
        return nullptr;
    }
    popup->isTemplate = false;
    return popup;
}

// The cast picks which class does the cloning. A source that is neither of the two yields null,
// and MakePopup then returns null with its copy number already spent.
CXDialog* CopyPopupTemplate(CBaseGui* source, const std::string& copyName) {
    if (auto* dialog = dynamic_cast<CAchievementDialog*>(source)) return CopyPopupAs(dialog, copyName);
    if (auto* dialog = dynamic_cast<CNoticePopup*>(source)) return CopyPopupAs(dialog, copyName);
    return nullptr;
}

// A popup's height in its slot: its bounding rectangle's.
float PopupHeight(const CBaseGui* popup) { return static_cast<float>(popup->bounds.bottom - popup->bounds.top); }

// A popup without a second position is placed for good: the interface's own slides (the whole
// screen's controls going home at a game's end) take it back to its slot, not to the template's.
void PlacePopup(CBaseGui* popup, float x, float y) {
    popup->SetPosition(x, y);
    popup->basePosition = popup->position;
}

}  // namespace

AchievementPopupManager::AchievementPopupManager() {
    // Indexing creates both entries, so every loop over the map meets both stacks, the achievement
    // stack first, even before Init has run.
    stacks[kAchievementStack];
    stacks[kResourceStack];
    g_livePopupManager = this;
}

AchievementPopupManager::~AchievementPopupManager() {
    if (g_livePopupManager == this) g_livePopupManager = nullptr;
}

AchievementPopupManager& GetAchievementPopupManager() {
    // Built at the first call and destroyed at exit; code that may run after that has to ask
    // AchievementPopupManagerIfAlive instead.
    static AchievementPopupManager manager;
    return manager;
}

AchievementPopupManager* AchievementPopupManagerIfAlive() { return g_livePopupManager; }

bool PopupHasSecondPosition(CBaseGui* popup) {
    return popup && (popup->secondOffset.x != 0 || popup->secondOffset.y != 0);
}

void AchievementPopupManager::Init() {
    // A limit of 0 in the parameters keeps the default of 2.
    if (const int limit = GameParams().achiev_max_visible_on_screen; limit != 0) stacks[kAchievementStack].maxVisible = limit;
    stacks[kResourceStack].maxVisible = 1;
    CEventManager& events = GetEventManager();
    // The static handlers get the manager's address as their data and cast it back.
    const uintptr_t self = PopupData(this);
    events.AddListener(kPopupGameEvents, kPopupSceneCreatedEvent, kAnySender, self, &OnSceneCreated);
    events.AddListener(kPopupGameEvents, kPopupMovieStartedEvent, kAnySender, self, &OnMovieStarted);
    events.AddListener(kPopupGameEvents, kPopupMovieStoppedEvent, kAnySender, self, &OnMovieStopped);
}

// ---- making popups ----

template <class Fill>
CXDialog* AchievementPopupManager::MakePopup(const char* templateName, int stackKey, Fill fill) {
    CGuiManager& gui = GetGuiManager();
    CInterface* layer = gui.GetCurrentInterface();
    CBaseGui* source = layer ? gui.GetDialog(gui.currentLayer, templateName) : nullptr;
    if (!source) return nullptr;
    PopupStack& stack = stacks[stackKey];
    // The number grows with each attempt and is not reset when popups go, so names stay distinct
    // within a stack: achiev_dialog_0, then achiev_dialog_1, even if the first is already closed.
    const std::string copyName = std::string(templateName) + "_" + std::to_string(stack.counter);
    ++stack.counter;
    CXDialog* popup = CopyPopupTemplate(source, copyName);
    if (!popup) return nullptr;
    gui.RegisterControl(popup);
    layer->controls.push_back(popup);
    if (PopupHasSecondPosition(popup)) {
        // The popup is both the sender listened to and the data handed over. When it has slid out
        // and reports itself home, OnPopupBackHome closes exactly this one. RemovePopup drops the
        // listener by the same address.
        GetEventManager().AddListener(0, kPopupBackHomeNote, PopupData(popup), PopupData(popup), &OnPopupBackHome, true);
        popup->SwitchPosition(true, false);
    } else {
        const TGameParams& params = GameParams();
        const engVector slot = stackKey == kResourceStack ? source->position : params.achiev_dlg_pos;
        // The new popup is not in the list yet, so k is the number of popups above it. With a slot
        // at y 100, height 80, offset 10 and one popup shown, it lands at 100 + 1 * 90 = 190.
        const float k = static_cast<float>(stack.shown.size());
        PlacePopup(popup, slot.x, slot.y + k * (PopupHeight(popup) + static_cast<float>(params.achiev_dlg_y_offset)));
    }
    // The content goes in before Show, which may leave the dialog closed. The copy is listed in
    // the stack either way, so callers that can meet this check dialogState and close it.
    fill(popup);
    popup->Show();
    stack.shown.push_back(popup);
    return popup;
}

CXDialog* AchievementPopupManager::ShowAchievement(const AchievementEntry& entry) {
    PopupStack& stack = stacks[kAchievementStack];
    // Null here means "not now": PostAchievement queues the entry and the queue tries again later.
    if (static_cast<int>(stack.shown.size()) >= stack.maxVisible || movieActive) return nullptr;
    const int sceneKind = GetSceneManager().GetCurrentKind();
    // An entry with type 0 may show in any scene; another value must equal the current scene's
    // kind.
    if (entry.show_in_scene_type != 0 && entry.show_in_scene_type != sceneKind) return nullptr;
    if (sceneKind == kPopupMainMenuKind && GetGuiManager().IsModalDialogOpen()) return nullptr;
    // A looping movie object of the scene plays for good; it holds nothing up.
    if (IsInterruptingMoviePlaying()) return nullptr;
    return MakePopup(kAchievementTemplate, kAchievementStack,
                     [&entry](CXDialog* popup) { static_cast<CAchievementDialog*>(popup)->SetContent(entry); });
}

bool AchievementPopupManager::ShowPetObtained(const std::string& name) {
    if (movieActive) return false;
    // Stricter than the stack limit: a pet notice needs both stacks empty, although it then takes
    // a place in the achievement stack.
    for (auto& [key, stack] : stacks)
        if (!stack.shown.empty()) return false;
    CXDialog* popup = MakePopup(kPetTemplate, kAchievementStack, [&name](CXDialog* copy) {
        if (auto* pet = dynamic_cast<CPetObtainDialog*>(copy)) pet->SetPetName(name);
    });
    // A copy that did not open (no pet table, or a template of another class) would hold the stacks.
    if (popup && popup->dialogState == CXDialog::Closed) ClosePopup(popup);
    // True also for a copy that was closed at once, so the notice is not queued and tried again in
    // every frame.
    return popup != nullptr;
}
bool AchievementPopupManager::ShowResource(const std::string& name, int count) {
    if (movieActive) return false;
    for (auto& [key, stack] : stacks)
        if (!stack.shown.empty()) return false;
    CXDialog* popup = MakePopup(kResourceTemplate, kResourceStack, [&](CXDialog* copy) {
        static_cast<CResourceObtainDialog*>(copy)->SetResource(name, count);
    });
    // A copy that did not open (no descriptions at all) would hold the stacks for good.
    if (popup && popup->dialogState == CXDialog::Closed) ClosePopup(popup);
    return popup != nullptr;
}
bool AchievementPopupManager::ShowUniversalAchievement(const std::string& name, int kind) {
    PopupStack& stack = stacks[kAchievementStack];
    // Here only the achievement stack's limit counts; a resource popup on screen does not refuse
    // the item.
    if (static_cast<int>(stack.shown.size()) >= stack.maxVisible || movieActive || kind < 1 || kind > 9) return false;
    CXDialog* popup = MakePopup(kUniversalTemplate, kAchievementStack, [&](CXDialog* copy) {
        static_cast<CUniversalAchievementDialog*>(copy)->SetItem(name, kind);
    });
    if (!popup) return false;
    // A copy that did not open (no item descriptions) would hold a slot for good.
    if (popup->dialogState == CXDialog::Closed) ClosePopup(popup);
    else universalShown.push_back(name);
    return true;
}

// ---- posting ----

void AchievementPopupManager::PostAchievement(const AchievementEntry* entry) {
    if (!entry) return;
    // Keeps both queues from releasing anything at the next Update, which clears the flag when it
    // ends.
    holdThisFrame = true;
    CXDialog* popup = nullptr;
    // Shown directly only without pending tasks and without a delay of its own. Otherwise the
    // entry waits in the queue by name, with its delay still to run.
    if (!TaskDialogPending() && entry->panel_show_delay <= 0) popup = ShowAchievement(*entry);
    if (!popup) queue.push_back({true, entry->name, 0, entry->panel_show_delay});
    // Comes last, so whatever this check posts lands behind the present entry.
    GetAchievementManager().CheckAllAchievements();
}

void AchievementPopupManager::PostPetObtained(const std::string& name) {
    // Kind 0 with the achievement flag off is what marks a pet when the queue is run.
    if (!ShowPetObtained(name)) queue.push_back({false, name, 0, 0});
}

void AchievementPopupManager::PostUniversalAchievement(const std::string& name, int kind) {
    if (ShowUniversalAchievement(name, kind)) return;
    // A refused item whose name was shown before is dropped instead of queued.
    if (std::find(universalShown.begin(), universalShown.end(), name) == universalShown.end())
        queue.push_back({false, name, kind, 0});
}

void AchievementPopupManager::PostResourceObtained(const std::string& name, int count) {
    CGuiManager& gui = GetGuiManager();
    // Without a template in the current layer the notice is dropped, not queued.
    if (!gui.GetDialog(gui.currentLayer, "ResourceObtainDialog")) return;
    if (ShowResource(name, count)) return;
    // Makes room for the new notice, since ShowResource needs empty stacks. The loop runs over a
    // copy because ClosePopup erases from the shown list. Popups with a second position slide out
    // first and hold their place until they are home.
    for (CXDialog* popup : std::vector<CXDialog*>(stacks[kResourceStack].shown)) DismissPopup(popup);
    resourceQueue.push_back({name, count});
}

// ---- the frame ----

bool AchievementPopupManager::TaskDialogPending() {
    CBaseGui* task = FindGuiObject("task_dialog");
    // With no callback set, the journal counts as having nothing pending.
    return task && taskEntriesPending && taskEntriesPending(task);
}

// Wider than TaskDialogPending: an enabled, visible state panel also holds the queues, while a
// direct post looks at pending entries only. The panel is sought inside the journal first, then
// among all controls.
bool AchievementPopupManager::TaskDialogHolds() {
    CBaseGui* task = FindGuiObject("task_dialog");
    if (!task) return false;
    if (taskEntriesPending && taskEntriesPending(task)) return true;
    const std::string panelName = task->GetParamValue("task_state_panel_name");
    if (panelName.empty()) return false;
    CBaseGui* panel = task->FindChild(panelName, true);
    if (!panel) panel = FindGuiObject(panelName);
    return panel && panel->IsVisibleInTree(true) && panel->IsEnabled();
}

void AchievementPopupManager::Update(float dt) {
    // Goes first, so popups closed since the last frame are deleted outside the handlers that
    // closed them.
    DeletePendingPopups();
    for (auto& [key, stack] : stacks) {
        if (stack.sliding) ArrangeStack(stack, dt);
        // Sliding goes on while the queues are held. The test is repeated for each stack, so a
        // post made while the achievement queue runs also holds the resource queue for this frame.
        if (holdThisFrame || TaskDialogHolds()) continue;
        // During a scripted movie this queue is not run at all, so its delays stand still too. The
        // resource queue needs no such test, as ShowResource refuses by itself.
        if (key == kAchievementStack && !movieActive) RunAchievementQueue(dt);
        if (key == kResourceStack) RunResourceQueue();
    }
    holdThisFrame = false;
}

// Elements are taken by index: showing a popup may post more, which lands at the end.
void AchievementPopupManager::RunAchievementQueue(float dt) {
    for (size_t i = 0; i < queue.size();) {
        // The attempt comes in a frame after the delay has run out: 0.05 at 0.02 per frame goes to
        // 0.03, 0.01 and -0.01, and the fourth frame tries to show it.
        if (queue[i].delay > 0) {
            queue[i].delay -= dt;
            ++i;
            continue;
        }
        // Taken as a copy, because a post made while showing may reallocate the queue and leave a
        // reference dangling.
        const QueuedPopup element = queue[i];
        bool shown = false;
        if (element.achievement) {
            const AchievementEntry* entry = GetAchievementList().FindEntry(element.name);
            if (!entry) {
                queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            shown = ShowAchievement(*entry) != nullptr;
            // Only achievements wait kRetryDelay after a refusal; pets and items are tried again
            // in the next frame the queue runs. The size test covers a queue emptied during the
            // attempt.
            if (!shown && i < queue.size()) queue[i].delay = kRetryDelay;
        } else if (element.kind == 0) {
            shown = ShowPetObtained(element.name);
        } else {
            shown = ShowUniversalAchievement(element.name, element.kind);
        }
        // After an erase the next element sits at i, so the index stays. A refused element is
        // passed over and does not block those behind it.
        if (shown && i < queue.size())
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void AchievementPopupManager::RunResourceQueue() {
    for (size_t i = 0; i < resourceQueue.size();) {
        // Once one notice is open, ShowResource refuses the rest, which stay in order for later
        // frames.
        const NameCount element = resourceQueue[i];
        if (ShowResource(element.name, element.count) && i < resourceQueue.size())
            resourceQueue.erase(resourceQueue.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

void AchievementPopupManager::ArrangeStack(PopupStack& stack, float dt) {
    const TGameParams& params = GameParams();
    // y is the slot each popup should end in, counted from the top. With a start of 100, height 80
    // and offset 10 the slots are 100 and 190; when the first popup goes, the one at 190 finds y
    // at 100 and slides up.
    float y = std::trunc(params.achiev_dlg_pos.y);
    bool moving = false;
    for (CXDialog* popup : stack.shown) {
        float top = popup->position.y;
        // Popups only ever move up into a freed slot.
        if (y < top) {
            if (ApproachValue(top, y, slideSpeed, &dt)) moving = true;
            PlacePopup(popup, popup->position.x, top);
        }
        // Advances from the slot, not from where the popup is now, so those below head for their
        // final places while it still moves.
        y += PopupHeight(popup) + static_cast<float>(params.achiev_dlg_y_offset);
    }
    // Stays set while a popup is on its way; once none is, Update stops calling this until a close
    // or RefreshAll sets it again.
    stack.sliding = moving;
}

// ---- retiring ----

void AchievementPopupManager::DismissPopup(CXDialog* popup) {
    if (!popup) return;
    if (!PopupHasSecondPosition(popup))
        ClosePopup(popup);
    else
        popup->SwitchPosition(false, false);
}

void AchievementPopupManager::ClosePopup(CXDialog* popup) {
    if (!popup) return;
    popup->Close(1);
    for (auto& [key, stack] : stacks) {
        // Set before the search, so the stack that loses the popup closes the gap. The loop ends
        // there: a popup from stack 0 leaves stack 1's flag alone.
        stack.sliding = true;
        auto it = std::find(stack.shown.begin(), stack.shown.end(), popup);
        if (it == stack.shown.end()) continue;
        stack.shown.erase(it);
        break;
    }
    // Deletion is put off because the call may come from the popup's own notification, as in
    // OnPopupBackHome. Being a set, it holds a popup closed twice only once.
    pendingDeletion.insert(popup);
}

void AchievementPopupManager::RemovePopup(CXDialog* popup) {
    // The listener carries the popup's address as data and must go with it, or a later message
    // would hand over a dead pointer.
    if (PopupHasSecondPosition(popup)) GetEventManager().RemoveListenersOf(PopupData(popup));
    for (auto& [key, stack] : stacks) {
        auto it = std::find(stack.shown.begin(), stack.shown.end(), popup);
        if (it == stack.shown.end()) continue;
        stack.shown.erase(it);
        break;
    }
    pendingDeletion.erase(popup);
}

// A popup made in one layer may be deleted while another is current: every layer forgets it.
void AchievementPopupManager::DeletePendingPopups() {
    CGuiManager& gui = GetGuiManager();
    while (!pendingDeletion.empty()) {
        CXDialog* popup = *pendingDeletion.begin();
        // Taken out of the set before it is deleted, and begin() is read afresh each round, so a
        // RemovePopup call during the deletion cannot upset the loop.
        pendingDeletion.erase(pendingDeletion.begin());
        for (int layer = 0; layer < kGuiLayerCount; ++layer)
            if (CInterface* controls = gui.GetLayer(layer)) controls->ForgetControl(popup);
        popup->Release();
        CBaseGui::DeleteControl(popup);
    }
}

void AchievementPopupManager::HideAll() {
    for (auto& [key, stack] : stacks)
        for (CXDialog* popup : std::vector<CXDialog*>(stack.shown)) DismissPopup(popup);
    // Popups that slide out are still in their stacks after this call and close later through
    // their listener. Like the other clearing methods, this leaves universalShown as it is.
    holdThisFrame = true;
    queue.clear();
    resourceQueue.clear();
}

void AchievementPopupManager::ClearAll() {
    for (auto& [key, stack] : stacks)
        for (CXDialog* popup : std::vector<CXDialog*>(stack.shown)) ClosePopup(popup);
    queue.clear();
    resourceQueue.clear();
    // Does not wait for the next Update, so pointers to popups from before this call are dead when
    // it returns.
    DeletePendingPopups();
}

void AchievementPopupManager::CloseShownPopups() {
    for (auto& [key, stack] : stacks)
        for (CXDialog* popup : std::vector<CXDialog*>(stack.shown)) ClosePopup(popup);
    DeletePendingPopups();
}

void AchievementPopupManager::RefreshAll() {
    // Only raises the flags; the next Update does the moving.
    for (auto& [key, stack] : stacks) stack.sliding = true;
}

bool AchievementPopupManager::IsMouseOverPopup() {
    engVector mouse;
    // The test below names BaseObject's ContainsPoint outright, so an override in a popup class is
    // bypassed. Hidden popups do not count.
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    for (auto& [key, stack] : stacks)
        for (CXDialog* popup : stack.shown)
            if (popup->IsVisible() && popup->BaseObject::ContainsPoint(mouse)) return true;
    return false;
}

// ---- listeners ----

void AchievementPopupManager::OnSceneCreated(uintptr_t, uintptr_t data) {
    auto* self = reinterpret_cast<AchievementPopupManager*>(data);
    const char* kind = GetEventManager().GetMessageParam(0);
    // Only a scene of kind 1, the value of kPopupMainMenuKind, clears waiting notices; a missing
    // parameter is ignored.
    if (!kind || std::string(kind) != "1") return;
    self->resourceQueue.clear();
    AchievementList& list = GetAchievementList();
    // Keeps only achievements tied to a scene type. Pets and items get a null entry and go, as do
    // names no longer in the list and achievements with type 0, which could show in any scene.
    std::erase_if(self->queue, [&list](const QueuedPopup& element) {
        const AchievementEntry* entry = element.achievement ? list.FindByName(element.name) : nullptr;
        return !entry || entry->show_in_scene_type == 0;
    });
}

void AchievementPopupManager::OnMovieStarted(uintptr_t, uintptr_t data) {
    // Asks instead of simply setting true, because a looping movie object does not hold popups
    // back.
    reinterpret_cast<AchievementPopupManager*>(data)->movieActive = IsInterruptingMoviePlaying();
}

void AchievementPopupManager::OnMovieStopped(uintptr_t, uintptr_t data) {
    reinterpret_cast<AchievementPopupManager*>(data)->movieActive = false;
}

void AchievementPopupManager::OnPopupBackHome(uintptr_t, uintptr_t popup) {
    // The data is the popup here, not the manager, which is why the manager is looked up; once it
    // has been destroyed the message does nothing.
    if (AchievementPopupManager* self = AchievementPopupManagerIfAlive()) self->ClosePopup(reinterpret_cast<CXDialog*>(popup));
}
