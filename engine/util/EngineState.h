// A shortcut for engine code that needs one integer state of the engine object.
#pragma once
#include "engine/system/Engine.h"

// System_GetStateInt of the engine object; 0 while no engine exists.
int GetEngineStateInt(EngineIntState state);
