// The element panel's lookups, removals and scroll, and where its slots lie on the screen.
#include <algorithm>

#include "core/MediaServices.h"
#include "core/SpriteHitTest.h"
#include "data/GameParamsGlobal.h"
#include "engine/gfx/Sprite.h"
#include "gui/GuiHost.h"
#include "hud/inventory/MultiElement.h"

// ---- lookups ----

int CMultiElement::FindElementIndex(const std::string& name) const {
    // The search runs from the front, so of two elements with the same name the first is found.
    for (size_t i = 0; i < m_vElements.size(); ++i)
        if (m_vElements[i]->m_strName == name) return static_cast<int>(i);
    return -1;
}

TOleContainers* CMultiElement::FindContainer(const std::string& name) const {
    if (name.empty()) return nullptr;
    const int index = FindElementIndex(name);
    // The pointer is borrowed: the list keeps its own reference, and a caller should not hold the
    // pointer across an erase.
    return index == -1 ? nullptr : m_vElements[static_cast<size_t>(index)].get();
}

TOleContainers* CMultiElement::FindByDescKey(const std::string& key) const {
    // An empty key is refused up front, so it cannot match an element whose own key is empty.
    if (key.empty()) return nullptr;
    for (const intrusive_ptr<TOleContainers>& element : m_vElements)
        if (element->m_strDescKey == key) return element.get();
    return nullptr;
}

std::string CMultiElement::GetElementName(int index) const {
    return ValidIndex(index) ? m_vElements[static_cast<size_t>(index)]->m_strName : std::string();
}

TOleContainers* CMultiElement::GetElement(int index) const {
    return ValidIndex(index) ? m_vElements[static_cast<size_t>(index)].get() : nullptr;
}

// When m_bFirstIsHover is set, the first visible element counts as the selected one. An index of
// -1 or one past the end gives null.
TOleContainers* CMultiElement::GetSelectedContainer() const { return GetElement(m_bFirstIsHover ? m_nFirst : m_nSelected); }

engVector CMultiElement::GetElementPosition(const std::string& name, bool absolute) {
    const int index = FindElementIndex(name);
    // A name not in the panel gets the slot just after the last element: with three elements (0 to
    // 2) that is slot 3.
    return GetSlotPosition(index == -1 ? GetElementCount() : index, absolute);
}

// ---- removal ----

void CMultiElement::EraseElement(size_t index) {
    for (InventoryIcon& icon : m_vElements[index]->m_vIcons) icon.Release();
    m_vElements.erase(m_vElements.begin() + static_cast<std::ptrdiff_t>(index));
    const int removed = static_cast<int>(index);
    // Both indices must follow the shift of the list. With element 2 removed, an index of 4
    // becomes 3, 2 becomes -1 and 1 stays. The first visible index is not touched here;
    // ClampFirstVisible takes care of it.
    for (int* kept : {&m_nTaken, &m_nSelected}) {
        if (*kept == removed)
            *kept = -1;
        else if (*kept > removed)
            --*kept;
    }
}

void CMultiElement::RemoveElement(const std::string& name) {
    if (name.empty()) return;
    const int index = FindElementIndex(name);
    if (index != -1) {
        TOleContainers& element = *m_vElements[static_cast<size_t>(index)];
        bool erase = true;
        // Removal can take two calls. The first starts the kill effect and, if it plays, marks the
        // element and leaves it in the list. A later call for the same name finds the mark and
        // erases it. If the effect does not play, the first call erases at once.
        if (!element.m_bRemoving) {
            element.m_KillFx.Start();
            if (element.m_KillFx.IsPlaying()) {
                element.m_bRemoving = true;
                erase = false;
            }
        }
        if (!erase) return;
        EraseElement(static_cast<size_t>(index));
    }
    // The group named after the element goes with it, but only once the element itself is gone.
    // This also runs when no element has that name.
    RemoveElementsInGroup(name);
    ClampFirstVisible();
}

void CMultiElement::RemoveElementsInGroup(const std::string& group) {
    if (group.empty()) return;
    // Going from the back keeps the indices still to be visited valid after an erase. The test
    // precedes the decrement, so the unsigned index is not used after passing zero: three elements
    // are visited as 2, 1, 0.
    for (size_t i = m_vElements.size(); i-- > 0;)
        if (m_vElements[i]->m_strGroup == group) EraseElement(i);
}

void CMultiElement::RemoveSelectedElement() {
    if (!ValidIndex(m_nSelected)) return;
    // This erases at once, without the kill effect that RemoveElement waits for.
    EraseElement(static_cast<size_t>(m_nSelected));
    m_nSelected = -1;
}

void CMultiElement::ClampFirstVisible() {
    // With four elements a first index of 5 becomes 3; with none it becomes 0, not -1.
    if (m_nFirst >= GetElementCount()) m_nFirst = std::max(GetElementCount() - 1, 0);
}

// ---- the scroll ----

void CMultiElement::Scroll(int delta) {
    // A new step is refused while the last slide is still running or an object is being taken, so
    // the offsets of quick clicks do not pile up.
    if (m_vScroll.Length() > 0.0f || m_nTakeState != Idle) return;
    const int index = m_nFirst + delta;
    if (index < 0 || index >= GetElementCount()) return;
    // The slots, now counted from the new first one, stay where they were drawn and slide home.
    m_vScroll += Along(static_cast<float>(delta) * Segment());
    // With a segment of 80 and a delta of 1, the new first index moves each slot by -80 and the
    // scroll above adds 80, so nothing jumps in this frame.
    m_nFirst = index;
    m_nLastFirst = index;
}

namespace {

void PlayScrollSound(const CMultiElement& panel) {
    if (panel.m_strScrollSound.empty()) return;
    if (ISoundService* sound = GetMediaServices().sound) sound->Play(panel.m_strScrollSound, false, "scroll_sound");
}

}  // namespace

void CMultiElement::ScrollBackClicked(EventSender, uintptr_t panel) {
    auto* self = reinterpret_cast<CMultiElement*>(panel);
    self->Scroll(-1);
    // The sound answers the click, so it also plays when Scroll refuses the step.
    PlayScrollSound(*self);
}

void CMultiElement::ScrollForwardClicked(EventSender, uintptr_t panel) {
    auto* self = reinterpret_cast<CMultiElement*>(panel);
    self->Scroll(1);
    PlayScrollSound(*self);
}

// ---- slots ----

// The sliding inventory with a list of slot shifts places its slots by their offsets alone.
bool CMultiElement::SlotsByShiftList() const {
    return !GameParams().inventory_elements_shift.empty() && name == "inventory";
}

engVector CMultiElement::SlotPosition(int n, bool absolute, bool withScroll) {
    engVector extra;
    GetSlotOffset(n, extra);
    engVector base = absolute ? ScreenPosition() : basePosition + GetParentOffset();
    base += m_vHotSpot;
    if (!SlotsByShiftList()) {
        // Just the scroll along the panel's own axis counts; the other component is dropped.
        const engVector scroll = m_bHorizontal ? engVector{m_vScroll.x, 0.0f} : engVector{0.0f, m_vScroll.y};
        // With a segment of 80 and first index 3, slot 5 lies 160 along the axis and slot 2 lies
        // at -80, before the panel's start.
        base += Along(static_cast<float>(n - m_nFirst) * Segment());
        if (withScroll) base += scroll;
    }
    return base + extra;
}

int CMultiElement::GetElementUnderCursor() {
    if (!IsVisible()) return -1;
    float mx = 0, my = 0;
    GetGuiHost().GetMousePos(&mx, &my);
    for (int i = m_nFirst; i < m_nFirst + m_nMaxVisible; ++i) {
        if (!ValidIndex(i)) continue;
        for (const InventoryIcon& icon : m_vElements[static_cast<size_t>(i)]->m_vIcons) {
            if (!icon.sprite) continue;
            // This turns the cursor into a point within the picture. With the slot at x 100, a hot
            // spot of 20 and the cursor at 90, the point is 10 from the picture's left edge.
            const engVector p = engVector{mx, my} - GetSlotPosition(i, true) + engVector{icon.sprite->hotX, icon.sprite->hotY};
            // The whole picture of the icon counts.
            if (TestSpritePixelHit(icon.sprite, p, 0, 0.5f, true, 1, 0)) return i;
        }
    }
    return -1;
}
