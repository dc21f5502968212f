// The GUI host hooks that location data fills: the game screen's control lookup with its cache,
// and the task dialog's per-frame update.
#include "app/GameServices.h"
#include "flow/GuiLookup.h"

CBaseGui* GameServices::FindGuiObject(const std::string& name) { return ::FindGuiObject(name); }

bool GameServices::UpdateTaskDialogIfShown(float dt) { return ::UpdateTaskDialog(dt); }
