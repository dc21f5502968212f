// The shell's profile services; see ProfileAppServices.h.
#include "app/ProfileAppServices.h"

#include "data/GameParamsGlobal.h"
#include "engine/files/Vfs.h"
#include "app/AppGlobals.h"
#include "app/DeveloperMode.h"
#include "dialogs/NotepadHooks.h"
#include "flow/ControlCentreProgress.h"
#include "flow/GameControlCenter.h"
#include "engine/files/SafeFile.h"
#include "meta/extras/ExtrasExport.h"
#include "player/PlayerHost.h"
#include "player/ProfileManager.h"
#include "player/ProfileSeams.h"
#include "player/SavePoint.h"
#include "world/WorldObjectRegistry.h"

void InstallShellPlayerHooks() {
    PlayerHost& host = GetPlayerHost();
    host.profileLog = [](const std::string& line) { WriteDebugAdvLog(line); };
    host.checkCheatProfileName = [](const std::string& name) {
        g_bCheatMode = CheatModeForProfile(name, g_bCheatMode, g_bCheatsOnSwitch, GameParams().zkp_cheater_enabled);
    };
    host.setGameCursor = [](int kind) { GetAppServices().SetGameCursor(kind); };
    // The sound references that pause with mini-games follow them only while the window is active.
    host.windowActive = [] { return g_bWindowFocused; };
    // Location play: the current player and sub-location.
    InstallControlCentrePlayerHooks();
    // World-object triggers: counter changes.
    InstallRegistryPlayerHooks();
    // Location play: what the progress writer reads of the running games.
    InstallProgressPlayerHooks();
    // A notes page added to the saved game: the notepad opens its notes section.
    host.openNotepadNotes = [] { notepad::OpenNotes(); };
}

void ProfileAppServices::LoadProfiles() {
    InstallShellPlayerHooks();
    InstallProfileTextMacros();
    ProfileManager& manager = GetProfileManager();
    manager.LoadProfiles();
    // What a kill cut short is not kept: the profile pictures' and the exports' temporary files
    // (the saved games remove theirs when they are read).
    for (const auto& [name, profile] : manager.m_mapProfiles)
        GetFileOperations().unlink((manager.GetProfileFolder(name) + "screen.tmp").c_str());
    RemoveExportTemporaries(ExtrasExportFolder());
}

bool ProfileAppServices::HasProfile() { return GetProfileManager().GetCurrentProfile() != nullptr; }

bool ProfileAppServices::ProfileFullScreen() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    return profile && profile->m_Options.m_bFullScreen;
}

void ProfileAppServices::SetProfileFullScreen(bool on) {
    if (Profile* profile = GetProfileManager().GetCurrentProfile()) profile->m_Options.m_bFullScreen = on;
}

// The developer key "]": the current profile goes silent and windowed; nothing is saved.
void ProfileAppServices::ClearProfileVolumesAndFullScreen() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    if (!profile) return;
    ProfileOptions& options = profile->m_Options;
    options.m_nMusicVolume = options.m_nSoundVolume = options.m_nEffectsVolume = 0;
    options.m_nEnvironmentVolume = options.m_nVoiceVolume = 0;
    options.m_bFullScreen = false;
}

void ProfileAppServices::WriteSaveTrace(const std::string& text) { ::WriteSaveTrace(text); }

bool ProfileAppServices::ProfileWideScreen() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    return profile && profile->m_Options.m_bWideScreen;
}

bool ProfileAppServices::ProfileHardwareCursor() {
    Profile* profile = GetProfileManager().GetCurrentProfile();
    return !profile || profile->m_Options.m_bCustomCursor;
}

bool ProfileAppServices::ProfileReplayMode() { return ReplayMode; }

void ProfileAppServices::SaveProfile() {
    if (Profile* profile = GetProfileManager().GetCurrentProfile()) profile->Save();
}

void ProfileAppServices::ApplyProfileOptions() { ::ApplyProfileOptions(GetProfileManager().GetCurrentProfile()); }

std::string ProfileAppServices::GamePath() { return GetGamePath(); }

void ProfileAppServices::LoadSavePoints() {
    SavePointList::SetVfs(g_pVfs);
    SavePointList::LoadDefault();
}

std::string ProfileAppServices::ProfileCapturePath() {
    if (ReplayMode) return {};
    ProfileManager& manager = GetProfileManager();
    Profile* profile = manager.GetCurrentProfile();
    return profile ? manager.GetProfileFolder(profile) + "screen" : std::string();
}
