// Whether a world object's state is currently active (it has something for the player to do): the
// state test of an object description that the activity tests of the control centre ask. The
// world-object layer installs the full test (the state's conditions and the dialogs it needs);
// until then a state is active when it exists and is flagged "active_obj".
#pragma once
#include <functional>

struct THidingObjectDesc;

using StateActivityTest = std::function<bool(const THidingObjectDesc& description, int state)>;
StateActivityTest& GetStateActivityTest();
void ResetStateActivityTest();
