// What the application shell asks of the subsystems above the engine (GUI, scenes, world media,
// profiles, meta-game). The program's services (app/GameServices.h) fill every operation.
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
    virtual void LoadExtras() = 0;
    virtual void LoadProfiles() = 0;
    virtual void LoadSavePoints() = 0;
    virtual void LoadSceneEffects() = 0;
    virtual void LoadDeclaredMovies() = 0;

    // The current profile's options (no profile: defaults)
    virtual bool HasProfile() = 0;
    virtual bool ProfileFullScreen() = 0;
    virtual void SetProfileFullScreen(bool) = 0;
    // Alt+Enter changed the profile's screen mode: an open "setting_dialog" shows the new mode.
    virtual void ShowFullScreenInSettings(bool) = 0;
    virtual bool ProfileWideScreen() = 0;
    virtual bool ProfileHardwareCursor() = 0;
    virtual bool ProfileReplayMode() = 0;
    virtual void SaveProfile() = 0;
    virtual void ApplyProfileOptions() = 0;

    // Start routine media lists
    virtual void CreateParticleResources() = 0;
    virtual void LoadAnimations() = 0;
    virtual void RegisterSweptParticles() = 0;
    virtual int CreateAnimation(const std::string&) = 0;
    virtual void PlayAnimation(int) = 0;
    virtual void UpdateAnimation(int, float) = 0;
    virtual void ReleaseAnimation(int) = 0;
    virtual void LoadAchievements() = 0;
    virtual void LoadParticles() = 0;
    virtual int CreateEmitter(const std::string&) = 0;
    virtual void UpdateEmitter(int, float) = 0;
    virtual bool SetUpCursorHelper() = 0;  // false when the helper cannot be made
    virtual void SetGameCursor(int) = 0;
    virtual int GameCursorKind() = 0;
    virtual float GameCursorAngle() = 0;
    // The sprite the software-cursor helper carries, drawn at the mouse position (design units) plus
    // its offset, unrotated at scale 1; nothing when it carries none.
    virtual void RenderCursorSprite(float, float) = 0;
    virtual void LoadLevels() = 0;
    // False when no scene resulted; `problem` then says why (its file and reason).
    virtual bool RequestMainMenuScene(std::string* problem) = 0;

    // Frame
    virtual void UpdateMovies(float) = 0;
    virtual void UpdateExtras(float) = 0;
    virtual void UpdateAchievementPopups(float) = 0;
    virtual void UpdateAchievementClock(float) = 0;
    virtual void FocusTopmostDialog() = 0;
    // The topmost open modal dialog closes with result 0 (nothing without one).
    virtual void CloseTopmostDialog() = 0;
    virtual void UpdateBeforeStart(float) = 0;
    virtual void GuiOnChar(int) = 0;
    virtual void GuiOnKeyDown(int) = 0;
    virtual void UpdateSweptParticles(float) = 0;
    virtual void UpdateSceneScroll(float) = 0;
    virtual void UpdateAnimations(float) = 0;
    virtual void UpdateSceneBackground() = 0;
    virtual void UpdateGui(float) = 0;
    virtual void UpdateParticles(float) = 0;
    virtual void UpdateTutorial(float) = 0;
    virtual void UpdateScenes(float) = 0;
    virtual void UpdateSceneEffects(float) = 0;
    // The layout-dependent Escape handling; false when the current layout has none, and the
    // program then ends at once.
    virtual bool HandleEscape() = 0;
    // The location play state: the control centre's fade action (1 on the way back to the main menu).
    virtual int PlayState() = 0;

    // Render
    virtual void RenderBeforeStart() = 0;
    virtual bool DimValue() = 0;
    virtual bool HintReady() = 0;

    // Developer mode (cheat mode only). The keys are read by the shell; what they act on belongs to
    // the profiles, scenes, interface and world objects.
    virtual void WriteSaveTrace(const std::string&) = 0;
    // I and O are ignored while a profile dialog of the main menu or the rename dialog is visible.
    virtual bool CheatKeysBlocked() = 0;
    // I: restart the current profile's game from the beginning, keeping its options and record file.
    virtual void CheatRestartProfileGame() = 0;
    // I and O: request the splash scene at once and set the location's loading progress to 0.
    virtual void CheatReloadLocation() = 0;
    // W: switch the parallel game by the active saved-game record.
    virtual void CheatSwitchParallelGame() = 0;
    // "]": the current profile's five volumes 0 and its full-screen option off (not saved).
    virtual void ClearProfileVolumesAndFullScreen() = 0;
    // V: the achievement list's developer action.
    virtual void AchievementDeveloperAction() = 0;
    virtual bool HasLocationController() = 0;
    virtual void ShowMiniWindowInterface(bool) = 0;
    // The picking and moving of controls and world objects, with the mouse in design units and the
    // arrow-key step of this frame.
    virtual void RunDeveloperTools(const DeveloperWorldInput&) = 0;
    // Render callback: "text_debug_gui_int" (step 12), "game_obj_state" (13), "fps" (16).
    virtual void RenderDebugGuiText() = 0;
    virtual void RenderGameObjState() = 0;
    virtual void RenderFpsControl() = 0;
    // Developer lists: the location's debug messages (aged by the call), the active tutorial step's
    // five texts (empty when none), the frame list and where its title goes, the playing movies.
    virtual std::vector<std::wstring> AgeLocationDebugMessages() = 0;
    virtual std::vector<std::wstring> TutorialDebugTexts() = 0;
    virtual std::vector<std::wstring> FrameListNames() = 0;
    virtual bool FrameListTitlePos(float*, float*) = 0;
    virtual std::vector<std::string> PlayingMovieNames() = 0;
    // The parallel-game snapshot: whether parallel games run, and the last one drawing its frame.
    virtual bool HasParallelGames() = 0;
    virtual void RenderLastParallelGame() = 0;

    // Focus and device
    virtual void OnFocusLost() = 0;  // opens the in-game menu where the rules allow it
    virtual bool FocusGainResumes() = 0;
    // The device reset: the video objects let go of their textures, then the scene is told; after it
    // the video objects make their textures again, the render targets are made again (by the shell)
    // and then the scene is told.
    virtual void OnDeviceLost() = 0;
    virtual void RestoreVideoObjects() = 0;
    virtual void OnDeviceRestored() = 0;

    // Stop
    virtual void DeletePopupController() = 0;
    virtual void DeleteLoadingScreen() = 0;
    virtual void RemoveSceneEffects() = 0;
    virtual void ReleaseScene() = 0;
    virtual void DestroyMovies() = 0;
    virtual void DeleteParticleResources() = 0;
    virtual void DeleteAnimationResources() = 0;
    virtual void RemoveAchievementListeners() = 0;
    virtual void DeleteAchievementResources() = 0;
    virtual void DeleteCursorHelperGui() = 0;
    virtual std::string GamePath() = 0;  // the per-user folder that holds "Profiles" (UTF-8)
};

// The services the shell uses. Asking before any were installed is a fault of the program's
// start-up: it is reported and the program ends.
AppServices& GetAppServices();
void SetAppServices(AppServices* services);  // null goes back to the start-up services
// The services a test program installs once at start-up, which SetAppServices(nullptr) goes back to.
void SetStartupAppServices(AppServices* services);
