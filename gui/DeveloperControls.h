// The interface side of the developer tools (cheat mode): the control picked with the right mouse
// button and moved with the arrow keys, the "fps" control and the "text_debug_gui_int" read-out.
// The shell's developer step calls these; nothing here reads keys itself.
#pragma once
#include <string>

#include "engine/util/engVector.h"

class CBaseGui;

// The control the developer tools selected; null when none.
extern CBaseGui* g_pDebugControl;

// Clears the selection when it is this control (a control that goes away).
void ForgetDebugControl(CBaseGui* control);

// While the right button is held, the control under the mouse in the current layout (or none)
// becomes the selection.
void PickDebugControl(bool rightButtonHeld);

// Moves the selected control by (dx, dy) together with its base position, unless its inspector
// position is set; answers the move made ((0, 0) when none).
engVector MoveDebugControl(float dx, float dy);

// The current layout's "fps" control: "FPS: n", shown only while show is set.
void UpdateFpsControl(bool show, int fps);

// The render pass's developer controls. "text_debug_gui_int" of the current layout is shown and
// enabled only while layout 2 holds the dialog "hint_splash", and drawn then.
void RenderDebugGuiTextControl();
// The control of that name in the given layout is drawn when it exists (and, with onlyVisible,
// when it is visible).
void RenderLayerControl(int layer, const std::string& name, bool onlyVisible);

// The current layout's "text_debug_gui_int": shown and enabled, with the selected control's name,
// position and flags while debugInfo is set (empty text otherwise). False when the layout has no
// such control.
bool UpdateDebugControlText(bool debugInfo);
// What the shell's developer step read this frame.
struct DeveloperControlInput {
    bool rightButtonHeld = false;
    float dx = 0, dy = 0;  // arrow keys times the step
    bool debugInfo = false;
};
// The control part of the developer step: pick, move, read-out. Answers the move made, which the
// shell adds to its debug offset.
engVector RunDeveloperControlTools(const DeveloperControlInput& input);
// This frame's arrow-key nudge of the developer step ((0, 0) outside cheat mode): the mini window
// moves its window points by it while its close button is the selected control.
engVector DebugControlNudge();

// The text itself, for a control (its inspector position, or its position when unset).
std::wstring DebugControlText(CBaseGui* control);
