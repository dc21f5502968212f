// The game screen's wiring: which control and which event code reach which handler of the control
// centre. One table, walked by the control centre's set-up; every registration is scene-scoped, so
// a scene switch removes it. A sender that is missing registers nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "core/EventManager.h"

class CBaseGui;
class CGameControlCenter;

// How a row finds its sender.
enum class BindingSender {
    kControl,        // FindGuiObject(control)
    kChildOf,        // the child `control` of FindGuiObject(owner)
    kLayout2Dialog,  // the dialog `control` of interface layout 2
    kHintButton,     // the control centre's hint button
    kControlCentre,  // the control centre itself
    kAnySender,      // every sender
};

struct ControlCentreBinding {
    BindingSender senderKind;
    const char* owner;    // the parent of a child sender; null otherwise
    const char* control;  // the sender's name; null for the last three kinds
    int channel;          // 0 interface events, 1 game events
    int code;
    const char* handler;  // the handler's name, for logs and tests
    HubCallback callback;
};

// Every row, in wiring order. The code of "MainImage" depends on the game parameter
// "object_pickup_dialog_mask_test" (4 with it, else 3): its row holds 3 and the wiring adds one.
const std::vector<ControlCentreBinding>& ControlCentreBindings();
// The sender a row names now; 0 when it is missing.
EventSender ResolveBindingSender(const ControlCentreBinding& row, CGameControlCenter& centre);
// The event code a row registers (see ControlCentreBindings).
int BindingCode(const ControlCentreBinding& row);
// Registers every row whose sender exists, with the control centre as the listener's data.
void WireControlCentreBindings(CGameControlCenter& centre);
