// The shell's services for the player's profile: start-up loading, the current profile's screen
// and cursor options, the per-user game path and the profile's screen capture, forwarded to the
// profile manager. The installed services derive from it; it also fills the player data's hooks
// into the shell (adventure log, cheat mode, game cursor) and the text macros' source.
#pragma once
#include <string>

#include "app/AppServices.h"

class ProfileAppServices : public AppServices {
public:
    void LoadProfiles() override;
    bool HasProfile() override;
    bool ProfileFullScreen() override;
    void SetProfileFullScreen(bool on) override;
    void ClearProfileVolumesAndFullScreen() override;
    // A dated line in the current profile's active saved game (nothing without profiles).
    void WriteSaveTrace(const std::string& text) override;
    bool ProfileWideScreen() override;
    bool ProfileHardwareCursor() override;
    bool ProfileReplayMode() override;
    void SaveProfile() override;
    void ApplyProfileOptions() override;
    std::string GamePath() override;
    // The save points of the game data, read once through the virtual file system.
    void LoadSavePoints() override;

    // "{profile folder}screen"; empty without a profile or in replay mode.
    std::string ProfileCapturePath();
};

// The player data's hooks into the shell: "PROF:n" lines to the adventure log, cheat mode after
// a profile is selected, the game cursor through the installed services.
void InstallShellPlayerHooks();
