/*
 * Ties the editing controls of one GUI layer to location loading and object creation. Attach finds
 * the controls and registers listeners that carry this object's address; Release removes them by
 * the same address and must run before the object goes away. Between the two, Update rewrites the
 * information line from the object under the pointer. The rest is driven by events: a confirmed
 * dialog loads a location in the pending mode, and an item dropped from the list creates an object
 * at the pointer.
 */
#include "game/editor/LocationEditOverlay.h"

#include <cstdio>
#include <cstdlib>

#include "core/EventManager.h"
#include "engine/files/GameLog.h"
#include "engine/text/Utf8.h"
#include "flow/LocationLoading.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/Text.h"
#include "world/ObjectLoading.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kOverlayLayer = 2;
constexpr int kOverlayGuiEvents = 0;
constexpr int kOverlayClosedWithResult = 9, kOverlayClosedWithout = 10, kOverlayItemDropped = 21;
// Links between lists are followed this deep at most (a loop in the layout ends there).
constexpr int kOverlayMostLinkedLists = 32;

CBaseGui* TopControl(const char* name) { return GetGuiManager().GetDialog(kOverlayLayer, name); }

// Null is accepted, so the result of a lookup can be passed straight in even if the layout has no
// such control.
void ShowAndEnable(CBaseGui* control, bool on) {
    if (!control) return;
    control->SetEnable(on);
    control->SetVisible(on);
}

// The object under the point among every game's objects, the game registered last (drawn on top)
// first.
CWorldObject* ObjectUnderPoint(const engVector& point) {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    const auto& entries = registry.Entries();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (CWorldObject* object = registry.GetObjectAtPoint(point.x, point.y, entry->second->game, false))
            return object;
    return nullptr;
}

// The number is the address that Attach gave with each listener, so it is valid only while that
// overlay exists.
LocationEditOverlay* OverlayOf(uintptr_t data) { return reinterpret_cast<LocationEditOverlay*>(data); }

// The dialog itself must not be null. A control that is absent or isn't a text gives "", which the
// caller treats as a field left empty.
std::string ChildText(CBaseGui* dialog, const char* name) {
    auto* text = dynamic_cast<CText*>(dialog->GetControl(name));
    return text ? text->GetNarrowText() : std::string();
}

}  // namespace

void LocationEditOverlay::Attach() {
    rightMenu = TopControl("right_menu");
    // Without this menu nothing is attached: no listener is registered and the other controls are
    // not looked up.
    if (!rightMenu) return;
    // The overlay starts outside editing mode, with the edit panels hidden and the right menu
    // shown.
    SetEditingMode(false);
    information = TopControl("intersect_obj");
    saveDialog = TopControl("save_scene_dialog");
    const auto self = reinterpret_cast<uintptr_t>(this);
    CEventManager& hub = GetEventManager();
    // The sender is the control's address taken as a CBaseGui pointer, so the handlers must turn
    // it back into that same type. A null dialog does no harm here, as the value is used only
    // after the check below.
    const auto dialog = reinterpret_cast<EventSender>(saveDialog);
    if (saveDialog) {
        hub.AddListener(
            kOverlayGuiEvents, kOverlayClosedWithResult, dialog, self,
            [](EventSender sender, uintptr_t data) {
                OverlayOf(data)->OnSaveSceneConfirmed(reinterpret_cast<CBaseGui*>(sender));
            },
            true);
        hub.AddListener(kOverlayGuiEvents, kOverlayClosedWithout, dialog, self,
                        [](EventSender, uintptr_t data) { OverlayOf(data)->OnSaveSceneCancelled(); }, true);
    }
    if (CBaseGui* list = TopControl("list_comp"))
        hub.AddListener(kOverlayGuiEvents, kOverlayItemDropped, reinterpret_cast<EventSender>(list), self,
                        [](EventSender sender, uintptr_t data) {
                            // The number is first turned back into a CBaseGui pointer and only
                            // then cast to a list box. The dynamic cast checks the real type and
                            // gives null for another kind of control, which the handler ignores.
                            OverlayOf(data)->OnComponentDropped(
                                dynamic_cast<CBaseListBox*>(reinterpret_cast<CBaseGui*>(sender)));
                        }, true);
}

void LocationEditOverlay::Release() {
    // One call removes the listeners of both the dialog and the list, since all were registered
    // with this object's address.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    information = saveDialog = rightMenu = nullptr;
    // A mode chosen before the release must not carry over to a dialog confirmed after the next
    // Attach.
    pendingMode = 0;
}

void LocationEditOverlay::SetEditingMode(bool editing) {
    ShowEditPanels(editing);
    // The right menu is the opposite of the edit panels: it is shown and enabled exactly when they
    // are not.
    ShowAndEnable(TopControl("right_menu"), !editing);
    auto* list = dynamic_cast<CBaseListBox*>(TopControl("list_comp"));
    if (!list) return;
    while (list->GetItemCount() > 0) list->RemoveItem(0);
    // The list is emptied and refilled on each call, in either mode, so repeated switches leave a
    // single item and not a growing row of them.
    SetListDragFlag(list, true);
    list->AddItem(ToWide(kEditingModeItem), nullptr);
}

void LocationEditOverlay::ShowEditPanels(bool shown) {
    ShowAndEnable(TopControl("MainBackGround"), shown);
    ShowAndEnable(TopControl("list_comp"), shown);
}

void LocationEditOverlay::SetListDragFlag(CBaseGui* control, bool on) {
    auto* list = dynamic_cast<CBaseListBox*>(control);
    // A control that isn't a list box gives null and the loop doesn't start. A list linked to
    // itself stops after one round; a longer loop, such as A to B to A, sets the same flag again
    // until the depth limit ends it.
    for (int depth = 0; list && depth < kOverlayMostLinkedLists; ++depth) {
        list->dragEnabled = on;
        CBaseListBox* next = list->GetChildListBox();
        list = next == list ? nullptr : next;
    }
}

void LocationEditOverlay::Update() {
    engVector mouse;
    GetLocationHost().PointerPosition(&mouse.x, &mouse.y);
    CWorldObject* object = ObjectUnderPoint(mouse);
    auto* line = dynamic_cast<CText*>(information);
    // The information control may be missing or of another type; there is then nowhere to write.
    if (!line) return;
    if (!object) {
        line->SetText(L"Non intersect");
        return;
    }
    const engVector* at = object->GetPosition();
    char text[512];
    // Coordinates lose their fraction, so 12.9 shows as 12 and -0.5 as 0, and an object without a
    // position shows 0 for both. A long name is cut to fit the buffer.
    std::snprintf(text, sizeof text, "Intersect with %s pos: X: %d Y: %d", object->GetName().c_str(),
                  static_cast<int>(at ? at->x : 0), static_cast<int>(at ? at->y : 0));
    line->SetText(ToWide(text));
}

void LocationEditOverlay::OnSaveSceneConfirmed(CBaseGui* dialog) {
    // The mode is taken and cleared before any check, so a confirmation that stops early leaves
    // nothing pending. Another confirmation without a new choice would work with mode 0.
    const int mode = pendingMode;
    pendingMode = 0;
    if (!dialog || !dialog->GetControl("edit_template") || !dialog->GetControl("edit_template2") ||
        !dialog->GetControl("edit_template3"))
        return;
    const std::string level = ChildText(dialog, "edit_template"), sub = ChildText(dialog, "edit_template2");
    const std::string game = ChildText(dialog, "edit_template3");
    // All three fields are needed; one left empty ends the confirmation without loading or logging
    // anything.
    if (level.empty() || sub.empty() || game.empty()) return;
    // The game number is read with atoi: "12" gives 12, and text that doesn't start with a number
    // gives 0.
    if (!LoadLocation(mode, level, sub, std::atoi(game.c_str()), nullptr))
        LogGame("Save-scene dialog: location \"%s\" (sub-location %s, game %s) was not loaded in mode %d",
                level.c_str(), sub.c_str(), game.c_str(), mode);
}

void LocationEditOverlay::OnComponentDropped(CBaseListBox* list) {
    if (!list) return;
    engVector mouse;
    GetLocationHost().PointerPosition(&mouse.x, &mouse.y);
    // A control of this layer under the pointer means the item was let go over the interface and
    // not over the scene, so nothing is created.
    if (GetGuiManager().GetControlUnderMouse(mouse.x, mouse.y, kOverlayLayer, -1, nullptr)) return;
    // An item's data names the world object it stands for.
    const auto* name = static_cast<const char*>(list->currentUserData);
    // An item without data stands for no object, so dropping it does nothing.
    if (!name) return;
    CreateObjectAt(name, mouse, nullptr);
}
