/*
 * Lets a developer pick a control with the right mouse button, nudge it and read its state on
 * screen. The picked control is held in one global pointer that the picking, moving and readout
 * functions share and that does not own it. RunDeveloperControlTools runs these steps in order for
 * one set of input, while the remaining functions show or draw named controls of a layer.
 */
#include "gui/DeveloperControls.h"

#include "engine/text/Utf8.h"
#include "engine/util/Format.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"

CBaseGui* g_pDebugControl = nullptr;

// Needed when a control goes away, since the global would otherwise keep pointing at it; another
// picked control is left untouched.
void ForgetDebugControl(CBaseGui* control) {
    if (g_pDebugControl == control) g_pDebugControl = nullptr;
}

void PickDebugControl(bool rightButtonHeld) {
    if (!rightButtonHeld) return;
    CGuiManager& manager = GetGuiManager();
    CBaseGui* picked = nullptr;
    if (!manager.PickControl(0, 0, manager.currentLayer, &picked, 0)) picked = nullptr;
    // Holding the button where nothing is picked clears the choice, while releasing it keeps the
    // last one.
    g_pDebugControl = picked;
}

engVector MoveDebugControl(float dx, float dy) {
    CBaseGui* control = g_pDebugControl;
    if (!control || (dx == 0 && dy == 0)) return {};
    // The pair 9999, 9999 marks an inspector position that is not set; a control that has one is
    // not moved, and the result is zero.
    if (control->inspectorPosition.x != 9999 || control->inspectorPosition.y != 9999) return {};
    // Base and current position shift together, so the distance between them stays: base 100 and
    // position 120 become 105 and 125 for a dx of 5.
    control->basePosition += engVector{dx, dy};
    control->SetPosition(control->position.x + dx, control->position.y + dy);
    return {dx, dy};
}

void UpdateFpsControl(bool show, int fps) {
    CInterface* layer = GetGuiManager().GetCurrentInterface();
    CBaseGui* control = layer ? layer->FindControl("fps") : nullptr;
    if (!control) return;
    control->SetText(ToWide(Format("FPS: %d", fps)));
    control->SetVisible(show);
}

void RenderDebugGuiTextControl() {
    CGuiManager& manager = GetGuiManager();
    CInterface* layer = manager.GetCurrentInterface();
    CBaseGui* control = layer ? layer->FindControl("text_debug_gui_int") : nullptr;
    if (!control) return;
    const bool splash = manager.GetDialog(2, "hint_splash") != nullptr;
    control->SetVisible(splash);
    control->SetEnable(splash);
    if (splash) control->Render();
}

void RenderLayerControl(int layer, const std::string& name, bool onlyVisible) {
    CInterface* gui = GetGuiManager().GetLayer(layer);
    CBaseGui* control = gui ? gui->FindControl(name) : nullptr;
    if (control && (!onlyVisible || control->IsVisible())) control->Render();
}

std::wstring DebugControlText(CBaseGui* control) {
    if (!control) return {};
    const bool unset = control->inspectorPosition.x == 9999 && control->inspectorPosition.y == 9999;
    const engVector at = unset ? control->position : control->inspectorPosition;
    return ToWide(Format("Debug Gui: %s, coord X: %d, Y: %d, enable: %d, visible: %d", control->name.c_str(),
                         static_cast<int>(at.x), static_cast<int>(at.y), control->IsEnabled() ? 1 : 0,
                         control->IsVisible() ? 1 : 0));
}

bool UpdateDebugControlText(bool debugInfo) {
    CInterface* layer = GetGuiManager().GetCurrentInterface();
    CBaseGui* readout = layer ? layer->FindControl("text_debug_gui_int") : nullptr;
    if (!readout) return false;
    readout->SetVisible(true);
    readout->SetEnable(true);
    // Without a picked control or with debug info off, the readout stays visible but empty.
    readout->SetText(g_pDebugControl && debugInfo ? DebugControlText(g_pDebugControl) : std::wstring());
    return true;
}

namespace {
engVector g_debugControlNudge;
}  // namespace

engVector DebugControlNudge() { return g_debugControlNudge; }

// Picking comes first so that the movement applies to the control just picked, and the text comes
// last so that it shows the new coordinates. The nudge is stored as requested, even when no
// control moves; the return value tells the movement applied.
engVector RunDeveloperControlTools(const DeveloperControlInput& input) {
    g_debugControlNudge = engVector{input.dx, input.dy};
    PickDebugControl(input.rightButtonHeld);
    const engVector moved = MoveDebugControl(input.dx, input.dy);
    UpdateDebugControlText(input.debugInfo);
    return moved;
}
