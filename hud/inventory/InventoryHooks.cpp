#include "hud/inventory/InventoryHooks.h"

#include "core/MediaServices.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameScreenLookups.h"
#include "hud/inventory/MultiElement.h"

namespace hud {

CMultiElement* InventoryPanel() { return dynamic_cast<CMultiElement*>(GetInventoryPanel()); }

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

void InventoryVisibleRange(int* first, int* visible) {
    CMultiElement* panel = InventoryPanel();
    if (!panel) return;
    *first = panel->GetFirstVisible();
    *visible = panel->GetMaxVisible();
}

void ScrollInventory(int steps) {
    if (CMultiElement* panel = InventoryPanel()) panel->Scroll(steps);
}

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

void AddInventoryElement(const std::string& item, int game, int slot, int index, const std::string& object) {
    if (CMultiElement* panel = InventoryPanel()) panel->AddInventoryObject(item, index, slot, 0, true, game, object);
}

int InventoryPanelMode() {
    CMultiElement* panel = InventoryPanel();
    return panel ? panel->GetTakeState() : 0;
}

void ClearInventoryPending() {
    if (CMultiElement* panel = InventoryPanel()) panel->m_bApplyPending = false;
}

void CloseInventoryPanel() {
    if (CMultiElement* panel = InventoryPanel()) panel->CancelTake();
}

void CloseInventoryPanelInMode(int mode) {
    CMultiElement* panel = InventoryPanel();
    if (panel && panel->GetTakeState() == mode) panel->m_bReturnAtOnce = true;
}

void CloseInventoryForAddlyGame() {
    CMultiElement* panel = InventoryPanel();
    if (!panel) return;
    panel->CancelTake();
    panel->Update(0.01f);
    panel->UpdateTakenObject();
}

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

void MarkInventoryElementUsed(const std::string&, const std::string& target) {
    CMultiElement* panel = InventoryPanel();
    if (!panel) return;
    panel->m_strApplyTarget = target;
    panel->ApplyTaken(true);
}

void MarkInventoryElementForRemoval(const std::string& item) {
    if (CMultiElement* panel = InventoryPanel()) panel->RemoveElement(item);
}

bool InventoryPanelHolds(const std::string& name) { return InventoryElementIndex(name) != -1; }

bool InventoryHasActiveElement() {
    CMultiElement* panel = InventoryPanel();
    return panel && panel->GetTakenIndex() >= 0 && panel->GetTakenIndex() < panel->GetElementCount();
}

bool InventoryHasContainer(const std::string& objectName) {
    CMultiElement* panel = InventoryPanel();
    return panel && panel->FindContainer(objectName);
}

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

}  // namespace hud
