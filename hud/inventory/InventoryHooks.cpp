/*
 * Lets the rest of the program drive the inventory panel through free functions. The panel is
 * looked up afresh on each call through a cast of GetInventoryPanel, so no pointer to it is kept
 * between calls. Hooks that need only an element panel go through InventoryPanel, while those that
 * need the sliding inventory cast to CInventory and have no effect on another kind of panel. The
 * take hooks write the panel's take state and flags, and some of them then step the panel
 * themselves so that the change is dealt with immediately. Functions with output pointers leave
 * them untouched when there is no panel, except InventoryItemPosition.
 */
#include "hud/inventory/InventoryHooks.h"

#include "core/MediaServices.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/FlowGlobals.h"
#include "flow/GameScreenLookups.h"
#include "hud/inventory/Inventory.h"
#include "hud/inventory/InventoryDescriptions.h"
#include "hud/inventory/MultiElement.h"
#include "player/ItemList.h"
#include "player/ProfileQueries.h"
#include "player/SaveLocation.h"
#include "player/SaveLocationOwner.h"

namespace hud {

// A dynamic_cast of a null pointer gives null, so a missing panel and a panel of another class
// look the same to callers.
CMultiElement* InventoryPanel() { return dynamic_cast<CMultiElement*>(GetInventoryPanel()); }

namespace {

// One update of the panel from outside the layout's own pass: the panel stands where that pass
// would put it (at its place on the screen) while it runs.
void UpdateOutsideLayout(CMultiElement& panel, float dt) {
    // The offset is read once and the same value is taken off again, so the shift cancels even if
    // Update changes what GetParentOffset would return. It is subtracted rather than the old
    // position restored, so a move made by Update survives: from (10, 0) with offset (100, 50) the
    // panel updates at (110, 50), and if Update moves it to (112, 50) it ends at (12, 0).
    const engVector offset = panel.GetParentOffset();
    panel.position += offset;
    panel.Update(dt);
    panel.position = panel.position - offset;
}

}  // namespace

bool InventoryPanelExists() { return InventoryPanel() != nullptr; }

void SetInventoryDragBlocked(bool blocked) {
    if (CMultiElement* panel = InventoryPanel()) panel->SetTakeBlocked(blocked);
}

bool InventoryPanelOffset(float* x, float* y) {
    CMultiElement* panel = InventoryPanel();
    if (!panel) return false;
    const engVector offset = panel->GetSecondPositionOffset();
    *x = offset.x;
    *y = offset.y;
    return true;
}

int InventoryElementIndex(const std::string& item) {
    CMultiElement* panel = InventoryPanel();
    return panel ? panel->FindElementIndex(item) : -1;
}

int InventoryElementCount() {
    CMultiElement* panel = InventoryPanel();
    return panel ? panel->GetElementCount() : 0;
}

// Without a panel neither output is written and nothing is returned to say so, so the caller has
// to give both a starting value.
void InventoryVisibleRange(int* first, int* visible) {
    CMultiElement* panel = InventoryPanel();
    if (!panel) return;
    *first = panel->GetFirstVisible();
    *visible = panel->GetMaxVisible();
}

void ScrollInventory(int steps) {
    if (CMultiElement* panel = InventoryPanel()) panel->Scroll(steps);
}

// Only one of the two keys is used in each mode: the item name in dialog mode, the slot index
// otherwise. With a slot resting at (200, 40) and a segment of 80 by 60, the index branch gives
// (240, 70).
bool InventorySlotTarget(int index, const std::string& item, float* x, float* y) {
    CMultiElement* panel = InventoryPanel();
    if (!panel) return false;
    engVector target;
    if (InventoryDialogMode()) {
        target = panel->GetElementPosition(item, false);
    } else {
        // The flight lasts longer than the slide its scroll started: it aims where the slot rests.
        target = panel->GetSlotRestPosition(index) + panel->GetSegmentSize() * 0.5f;
    }
    *x = target.x;
    *y = target.y;
    return true;
}

bool InventoryFlightPanel(engVector* slotSize, float* alpha) {
    CMultiElement* panel = InventoryPanel();
    if (!panel) return false;
    *slotSize = panel->GetSegmentSize();
    *alpha = panel->GetAlpha();
    return true;
}

bool InventoryFlightSlot(int slot, engVector* position) {
    CMultiElement* panel = InventoryPanel();
    if (!panel) return false;
    *position = panel->GetSlotPosition(slot, true);
    return true;
}

// The panel's method takes index before slot, the reverse of the order here. Both are ints, so
// swapping them by mistake would still compile.
void AddInventoryElement(const std::string& item, int game, int slot, int index, const std::string& object) {
    if (CMultiElement* panel = InventoryPanel()) panel->AddInventoryObject(item, index, slot, 0, true, game, object);
}

int InventoryPanelMode() {
    CMultiElement* panel = InventoryPanel();
    return panel ? panel->GetTakeState() : 0;
}

// Lowers the flag that ApplyTaken raises but leaves the take state as it is.
void ClearInventoryPending() {
    if (CMultiElement* panel = InventoryPanel()) panel->m_bApplyPending = false;
}

void CloseInventoryPanel() {
    if (CMultiElement* panel = InventoryPanel()) panel->CancelTake();
}

void CloseInventoryPanelAtOnce(float dt) {
    CMultiElement* panel = InventoryPanel();
    if (!panel) return;
    // Only a carried element is sent back; in another take state the panel just gets its step. The
    // state and the flag are set before Update so that this very step can act on them.
    if (panel->GetTakeState() == CMultiElement::Taken) {
        panel->ReturnTaken(true);
        panel->m_bReturnAtOnce = true;
    }
    panel->Update(dt);
}

// Raises only the flag, and only while the take state equals the mode passed in; the state itself
// is not changed.
void CloseInventoryPanelInMode(int mode) {
    CMultiElement* panel = InventoryPanel();
    if (panel && panel->GetTakeState() == mode) panel->m_bReturnAtOnce = true;
}

void CloseInventoryForAddlyGame() {
    CMultiElement* panel = InventoryPanel();
    if (!panel) return;
    // The order matters: the take is cancelled first, the short fixed step then lets the panel
    // react to it, and UpdateTakenObject last moves the element according to the new state.
    panel->CancelTake();
    UpdateOutsideLayout(*panel, 0.01f);
    panel->UpdateTakenObject();
}

// The size is that of the sprite itself; the drag scale the sliding inventory may draw it with is
// not included.
bool InventoryDraggedIcon(float* x, float* y, float* width, float* height) {
    CMultiElement* panel = InventoryPanel();
    Sprite* sprite = panel ? panel->GetTakenSprite() : nullptr;
    if (!sprite) return false;
    const engVector at = panel->GetTakenElementPosition();
    *x = at.x;
    *y = at.y;
    *width = sprite->GetWidth();
    *height = sprite->GetHeight();
    return true;
}

// The location logic asks quietly: its own handling of the take notification would try the
// element once more.
void CloseTakenInventoryElement() {
    if (CMultiElement* panel = InventoryPanel()) panel->ReturnTaken(true);
}

void ReturnTakenInventoryItem() {
    CMultiElement* panel = InventoryPanel();
    if (!panel || panel->GetTakeState() != CMultiElement::Taken) return;
    // ReturnTaken clears m_bReturnWanted, so the flag has to be raised after the call; the other
    // way round the request would be lost.
    panel->ReturnTaken(true);
    panel->m_bReturnWanted = true;
}

void SetInventoryAutoCenter(bool on) {
    if (auto* inventory = dynamic_cast<CInventory*>(GetInventoryPanel())) inventory->SetAutoCenter(on);
}

void ClearInventoryElements() {
    if (CMultiElement* panel = InventoryPanel()) panel->Clear();
}

namespace {

// The container starts as null and FindElement's own result is not used, so null covers both a
// missing panel and a search that sets nothing.
TOleContainers* ElementNamed(const std::string& element) {
    CMultiElement* panel = InventoryPanel();
    TOleContainers* container = nullptr;
    if (panel) panel->FindElement(element, &container);
    return container;
}

}  // namespace

void SetInventoryElementIcon(const std::string& element, Sprite* sprite) {
    if (TOleContainers* container = ElementNamed(element)) container->SetIconSprite(0, sprite);
}

Sprite* InventoryElementIcon(const std::string& element) {
    const TOleContainers* container = ElementNamed(element);
    // The emptiness test has to come first, because front() on an empty vector is undefined.
    return container && !container->m_vIcons.empty() ? container->m_vIcons.front().sprite : nullptr;
}

void RemoveInventoryElement(const std::string& element) {
    if (CMultiElement* panel = InventoryPanel()) panel->RemoveElement(element);
}

// The item name is ignored: what gets applied is whichever element the panel has as taken. The
// target is stored before ApplyTaken marks the apply as pending, and the quiet call sends no take
// notification.
void MarkInventoryElementUsed(const std::string&, const std::string& target) {
    CMultiElement* panel = InventoryPanel();
    if (!panel) return;
    panel->m_strApplyTarget = target;
    panel->ApplyTaken(true);
}

// No mark is kept here; the call goes straight to RemoveElement, just as RemoveInventoryElement
// does.
void MarkInventoryElementForRemoval(const std::string& item) {
    if (CMultiElement* panel = InventoryPanel()) panel->RemoveElement(item);
}

bool InventoryPanelHolds(const std::string& name) { return InventoryElementIndex(name) != -1; }

void SetInventoryApplyWait(float seconds) {
    if (CMultiElement* panel = InventoryPanel()) panel->m_fApplyWait = seconds;
}

// The scene's presses wait while the taken element is dealt with (applied, put back, flying
// home); while it is carried they are what uses it or puts it back.
bool InventoryHasActiveElement() {
    CMultiElement* panel = InventoryPanel();
    // The taken index is checked against both ends because it can be -1 or outlast its element:
    // index 3 in a panel of 3 elements counts as no active element.
    return panel && panel->GetTakenIndex() >= 0 && panel->GetTakenIndex() < panel->GetElementCount() &&
           panel->GetTakeState() != CMultiElement::Taken;
}

bool InventoryHasContainer(const std::string& objectName) {
    CMultiElement* panel = InventoryPanel();
    return panel && panel->FindContainer(objectName);
}

// On true the icon holds the emitter and its Release will destroy it; on false nothing was stored
// and the emitter stays with the caller. Passing the emitter the icon already has keeps it alive,
// and passing -1 just removes the present one.
bool MarkInventoryObject(const std::string& objectName, int emitter) {
    CMultiElement* panel = InventoryPanel();
    TOleContainers* element = panel ? panel->FindContainer(objectName) : nullptr;
    if (!element || element->m_vIcons.empty()) return false;
    InventoryIcon& icon = element->m_vIcons.front();
    // The icon's own idle particle goes, so that no emitter is left without its owner.
    if (IParticleService* particles = GetMediaServices().particles; particles && icon.idleParticle != -1 &&
                                                                     icon.idleParticle != emitter)
        particles->DestroyEmitter(icon.idleParticle);
    icon.idleParticle = emitter;
    icon.particleAlpha = 255;
    return true;
}

// ---- the sliding inventory ----

CInventory* SlidingInventory() { return dynamic_cast<CInventory*>(GetInventoryPanel()); }

void RefreshInventory() {
    if (CMultiElement* panel = InventoryPanel()) panel->RefreshState(nullptr);
}

void ReplaceInventoryElement(const std::string& oldName, const std::string& newName) {
    if (CInventory* inventory = SlidingInventory()) inventory->ReplaceElementAnimated(oldName, newName);
}

std::string HeldInventoryItem() {
    CInventory* inventory = SlidingInventory();
    return inventory ? inventory->GetActiveObjectName() : std::string();
}

bool InventoryItemHeld() { return !HeldInventoryItem().empty(); }

// Both outputs are written in every case. The result comes from a separate index lookup, so
// callers should go by it and not by the coordinates.
bool InventoryItemPosition(const std::string& item, float* x, float* y) {
    CInventory* inventory = SlidingInventory();
    const engVector at = inventory ? inventory->GetItemPosition(item, true) : engVector{-1000.0f, -1000.0f};
    *x = at.x;
    *y = at.y;
    return inventory && inventory->FindElementIndex(item) != -1;
}

void RefreshTakenInventoryElement() {
    CInventory* inventory = SlidingInventory();
    if (!inventory) return;
    // The name is held in a local string, so the pointer given to RefreshState stays valid while
    // the elements are rebuilt.
    const std::string held = inventory->GetActiveObjectName();
    inventory->RefreshState(&held);
}

void SetInventoryCasting(bool on) {
    if (CInventory* inventory = SlidingInventory()) inventory->m_bOverTarget = on;
}

// While the flag is off, StepTakenObject does not move the drag sprite and DrawTakenObject does
// not draw it, but the element stays taken.
void SetInventoryCursorObject(bool on) {
    if (CInventory* inventory = SlidingInventory()) inventory->m_bDrawTaken = on;
}

void SetInventoryPanelState(int state) {
    CInventory* inventory = SlidingInventory();
    if (!inventory) return;
    // Only OpeningForItem is conditional, so that an arriving item cannot restart a panel that is
    // already open or moving. Other states are set whatever the present one is.
    if (state == CInventory::OpeningForItem && inventory->m_nAnimState != CInventory::Closed) return;
    inventory->m_nAnimState = state;
}

std::string InventoryElementUnderPointer() {
    CMultiElement* panel = InventoryPanel();
    return panel ? panel->GetElementName(panel->GetElementUnderCursor()) : std::string();
}

void CombineInventoryElements(const std::string& taken, const std::string& under, const std::string& result) {
    CMultiElement* panel = InventoryPanel();
    if (!panel) return;
    // The pointed element's index is looked up once and serves both its fade and the result, which
    // ties the result to the slot that fades.
    const int source = panel->FindElementIndex(under);
    panel->StartFadeOut(panel->FindElementIndex(taken));
    panel->StartFadeOut(source);
    panel->SetCombineResult(result, source);
}

bool StartInventoryCombinationHint(float seconds) {
    CMultiElement* panel = InventoryPanel();
    if (!panel || !GetProfileQueries().CurrentProfile()) return false;
    const int count = panel->GetElementCount();
    // The pair with the lowest first index wins, and then the lowest second one; the search ends
    // there, so one call hints at one pair at most.
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < count; ++j) {
            if (i == j) continue;
            const std::string first = panel->GetElementName(i), second = panel->GetElementName(j);
            const THidingObjectDesc* a = InventoryGlobalObject(first);
            const THidingObjectDesc* b = InventoryGlobalObject(second);
            // A link in one direction is enough: the pair matches if the first names the second or
            // the second names the first. Elements without a global object are passed over.
            if (!a || !b || (a->inventory_combi != second && b->inventory_combi != first)) continue;
            // The pair and the duration are stored before StartCombinationHint is called, since it
            // receives no arguments.
            panel->m_nHint1 = i;
            panel->m_nHint2 = j;
            panel->m_fHintTime = seconds;
            panel->StartCombinationHint();
            return true;
        }
    return false;
}

bool HintRunningGameElement(int game) {
    CMultiElement* panel = InventoryPanel();
    if (!panel) return false;
    // Reads the readiness stored in each element and does not test it again, so the answer is as
    // recent as the last readiness check.
    for (const intrusive_ptr<TOleContainers>& element : panel->m_vElements)
        if (element->m_nStartGame == game && element->m_bMorphReady) return true;
    return false;
}

void UpdateInventoryPanel(float dt) {
    if (CMultiElement* panel = InventoryPanel()) UpdateOutsideLayout(*panel, dt);
}

void RenderHeldInventoryItem() {
    if (CInventory* inventory = SlidingInventory()) inventory->DrawHeldItem();
}

void RefreshInventoryAfterMiniWindowClose() {
    CMultiElement* panel = InventoryPanel();
    if (!panel) return;
    panel->RequestMorphRefresh();
    // No held name is passed to the rebuild, as the take is ended right after it.
    panel->RefreshState(nullptr);
    panel->CancelTake();
}

void RemoveInventoryObject(const std::string& objectName) {
    if (CMultiElement* panel = InventoryPanel()) panel->RemoveElement(objectName);
}

void TakeCaseObjectFromInventory(const std::string& objectName) {
    CMultiElement* panel = InventoryPanel();
    // An object the panel does not hold leaves the saved list untouched. The list is changed
    // before RefreshState because the panel is rebuilt from it; in the reverse order the object
    // would still show. Without a current profile only the rebuild happens.
    if (!panel || !panel->FindContainer(objectName)) return;
    if (SaveLocationOwner* profile = GetProfileQueries().CurrentProfile())
        RemoveItemUnitExact(profile->GetActiveSaveLocation().GetLocationState(g_nCurrentPlayer).items, objectName);
    panel->RefreshState(nullptr);
}

bool InventoryMorphReady(const std::string& item) {
    CMultiElement* panel = InventoryPanel();
    return panel && panel->IsMorphReady(item);
}

}  // namespace hud
