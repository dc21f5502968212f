// The program's answer for the GUI-state entries the controls record: the current profile's
// active saved location keeps them.
#include "app/GameServices.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveLocation.h"

CPropertyGuiControl* GameServices::GuiStateEntry(const std::string& controlName) {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    return profile ? &profile->GetActiveSaveLocation().GuiStateEntry(controlName) : nullptr;
}
