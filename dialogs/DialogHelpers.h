// Small pieces the player-data dialogs share: their copy for the control factory's clones, a
// scene-scoped listener on one of their controls, and a dialog of the main menu by name.
#pragma once
#include <cstdint>

#include "core/EventManager.h"
#include "gui/GuiManager.h"
#include "gui/XDialog.h"

// A copy of the dialog with its layout keys and children, as the control factory clones it.
template <class T>
CBaseGui* CloneDialogAs(T* self) {
    auto* copy = new T();
    copy->CopyFrom(*self);
    copy->CopyDialogParams(*self);
    self->CopyChildrenTo(copy);
    return copy;
}

// Listens to a notification of a control (nothing for a missing control); dropped at the next
// scene switch, when the menu's layout goes too.
inline void ListenToControl(CBaseGui* control, int code, const void* listener, HubCallback callback) {
    if (!control) return;
    GetEventManager().AddListener(0, code, reinterpret_cast<EventSender>(control), reinterpret_cast<uintptr_t>(listener),
                                  callback, true);
}

// A dialog of the main menu's layout (layer 1); null when the layout has none of that name.
inline CXDialog* MenuDialog(const char* name) { return dynamic_cast<CXDialog*>(GetGuiManager().GetDialog(1, name)); }

// Shows a dialog of the main menu when the layout has it.
inline void ShowMenuDialogNamed(const char* name) {
    if (CXDialog* dialog = MenuDialog(name)) dialog->Show();
}

// The point, in the space of the child's parent, lies on the child's rectangle: its bounds, or the
// rectangle it was laid out in while it shows no picture.
inline bool ChildHoldsPoint(const CBaseGui& child, const engVector& point) {
    const bool pictured = child.bounds.right > 0 || child.bounds.bottom > 0;
    const IntRect& r = pictured ? child.bounds : child.layoutBounds;
    return point.x >= child.position.x && point.x <= child.position.x + static_cast<float>(r.right) &&
           point.y >= child.position.y && point.y <= child.position.y + static_cast<float>(r.bottom);
}

// Draws the dialog's child "BgBackGround" at the dialog's place, where it stands still while the
// dialog's effect runs; nothing without one.
inline void RenderBackdropAtDialog(CBaseGui& dialog) {
    CBaseGui* backdrop = dialog.GetControl("BgBackGround");
    if (!backdrop) return;
    const engVector at = backdrop->position;
    backdrop->position = at + dialog.position;
    backdrop->Render();
    backdrop->position = at;
}

// The listener a handler of a dialog receives back as its data.
template <class T>
T* ListenerOf(uintptr_t data) {
    return reinterpret_cast<T*>(data);
}
