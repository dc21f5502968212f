// What the application shell asks of the subsystems above the engine (GUI, scenes, world media,
// profiles, meta-game). Each of those subsystems fills in its part when it is built; until then the
// do-nothing defaults run and the shell's steps simply have no effect.
#pragma once
#include <string>
#include <vector>

#include "flow/DeveloperWorldTools.h"

class AppServices {
public:
    virtual ~AppServices() = default;

    // Start-up managers
    // Fills the GUI message-name table.
    virtual void InitGuiMessageTable();
    virtual void LoadExtras() {}
    virtual void LoadProfiles() {}
    virtual void LoadSavePoints() {}
    virtual void LoadSceneEffects() {}
    virtual void LoadDeclaredMovies() {}

    // The current profile's options (no profile: defaults)
    virtual bool HasProfile() { return false; }
    virtual bool ProfileFullScreen() { return false; }
    virtual void SetProfileFullScreen(bool) {}
    // Alt+Enter changed the profile's screen mode: an open "setting_dialog" shows the new mode.
    virtual void ShowFullScreenInSettings(bool) {}
    virtual bool ProfileWideScreen() { return false; }
    virtual bool ProfileHardwareCursor() { return true; }
    virtual bool ProfileReplayMode() { return false; }
    virtual void SaveProfile() {}
    virtual void ApplyProfileOptions() {}

    // Start routine media lists
    virtual void CreateParticleResources() {}
    virtual void LoadAnimations() {}
    virtual void RegisterSweptParticles() {}
    virtual int CreateAnimation(const std::string&) { return -1; }
    virtual void PlayAnimation(int) {}
    virtual void UpdateAnimation(int, float) {}
    virtual void ReleaseAnimation(int) {}
    virtual void LoadAchievements() {}
    virtual void LoadParticles() {}
    virtual int CreateEmitter(const std::string&) { return -1; }
    virtual void UpdateEmitter(int, float) {}
    virtual bool SetUpCursorHelper() { return true; }  // false when the helper cannot be made
    virtual void SetGameCursor(int) {}
    virtual int GameCursorKind() { return 0; }
    virtual float GameCursorAngle() { return 0; }
    // The sprite the software-cursor helper carries, drawn at the mouse position (design units) plus
    // its offset, unrotated at scale 1; nothing when it carries none.
    virtual void RenderCursorSprite(float, float) {}
    virtual void LoadLevels() {}
    // False when no scene resulted; `problem` then says why (its file and reason).
    virtual bool RequestMainMenuScene(std::string* problem) { return false; }

    // Frame
    virtual void UpdateMovies(float) {}
    virtual void UpdateExtras(float) {}
    virtual void UpdateAchievementPopups(float) {}
    virtual void UpdateAchievementClock(float) {}
    virtual void FocusTopmostDialog() {}
    // The topmost open modal dialog closes with result 0 (nothing without one).
    virtual void CloseTopmostDialog() {}
    virtual void UpdateBeforeStart(float) {}
    virtual void GuiOnChar(int) {}
    virtual void GuiOnKeyDown(int) {}
    virtual void UpdateSweptParticles(float) {}
    virtual void UpdateSceneScroll(float) {}
    virtual void UpdateAnimations(float) {}
    virtual void UpdateSceneBackground() {}
    virtual void UpdateGui(float) {}
    virtual void UpdateParticles(float) {}
    virtual void UpdateTutorial(float) {}
    virtual void UpdateScenes(float) {}
    virtual void UpdateSceneEffects(float) {}
    // The layout-dependent Escape handling; false when the current layout has none, and the
    // program then ends in the normal stop order.
    virtual bool HandleEscape() { return false; }
    virtual int PlayState() { return 0; }

    // Render
    virtual void RenderBeforeStart() {}
    virtual bool DimValue() { return false; }
    virtual bool HintReady() { return false; }

    // Developer mode (cheat mode only). The keys are read by the shell; what they act on belongs to
    // the profiles, scenes, interface and world objects.
    virtual void WriteSaveTrace(const std::string&) {}
    // I and O are ignored while a profile dialog of the main menu or the rename dialog is visible.
    virtual bool CheatKeysBlocked() { return false; }
    // I: restart the current profile's game from the beginning, keeping its options and record file.
    virtual void CheatRestartProfileGame() {}
    // I and O: request the splash scene at once and set the location's loading progress to 0.
    virtual void CheatReloadLocation() {}
    // W: switch the parallel game by the active saved-game record.
    virtual void CheatSwitchParallelGame() {}
    // "]": the current profile's five volumes 0 and its full-screen option off (not saved).
    virtual void ClearProfileVolumesAndFullScreen() {}
    // V: the achievement list's developer action.
    virtual void AchievementDeveloperAction() {}
    virtual bool HasLocationController() { return false; }
    virtual void ShowMiniWindowInterface(bool) {}
    // The picking and moving of controls and world objects, with the mouse in design units and the
    // arrow-key step of this frame.
    virtual void RunDeveloperTools(const DeveloperWorldInput&) {}
    // Render callback: "text_debug_gui_int" (step 12), "game_obj_state" (13), "fps" (16).
    virtual void RenderDebugGuiText() {}
    virtual void RenderGameObjState() {}
    virtual void RenderFpsControl() {}
    // Developer lists: the location's debug messages (aged by the call), the active tutorial step's
    // five texts (empty when none), the frame list and where its title goes, the playing movies.
    virtual std::vector<std::wstring> AgeLocationDebugMessages() { return {}; }
    virtual std::vector<std::wstring> TutorialDebugTexts() { return {}; }
    virtual std::vector<std::wstring> FrameListNames() { return {}; }
    virtual bool FrameListTitlePos(float*, float*) { return false; }
    virtual std::vector<std::string> PlayingMovieNames() { return {}; }
    // The parallel-game snapshot: whether parallel games run, and the last one drawing its frame.
    virtual bool HasParallelGames() { return false; }
    virtual void RenderLastParallelGame() {}

    // Focus and device
    virtual void OnFocusLost() {}  // opens the in-game menu where the rules allow it
    virtual bool FocusGainResumes() { return true; }
    // The device reset: the video objects let go of their textures, then the scene is told; after it
    // the video objects make their textures again, the render targets are made again (by the shell)
    // and then the scene is told.
    virtual void OnDeviceLost() {}
    virtual void RestoreVideoObjects() {}
    virtual void OnDeviceRestored() {}

    // Stop
    virtual void DeletePopupController() {}
    virtual void DeleteLoadingScreen() {}
    virtual void RemoveSceneEffects() {}
    virtual void ReleaseScene() {}
    virtual void DestroyMovies() {}
    virtual void DeleteParticleResources() {}
    virtual void DeleteAnimationResources() {}
    virtual void RemoveAchievementListeners() {}
    virtual void DeleteAchievementResources() {}
    virtual void DeleteCursorHelperGui() {}
    virtual std::string GamePath() { return {}; }  // the per-user folder that holds "Profiles" (UTF-8)
};

// The services the shell uses: the do-nothing set until a subsystem installs its own.
AppServices& GetAppServices();
void SetAppServices(AppServices* services);  // null restores the do-nothing set
