// What the application shell asks of the subsystems above the engine (GUI, scenes, world media,
// profiles, meta-game). Each of those subsystems fills in its part when it is built; until then the
// do-nothing defaults run and the shell's steps simply have no effect.
#pragma once
#include <string>

class AppServices {
public:
    virtual ~AppServices() = default;

    // Start-up managers
    virtual void InitGuiMessageTable() {}
    virtual void LoadExtras() {}
    virtual void LoadProfiles() {}
    virtual void LoadSavePoints() {}
    virtual void LoadSceneEffects() {}
    virtual void LoadDeclaredMovies() {}

    // The current profile's options (no profile: defaults)
    virtual bool HasProfile() { return false; }
    virtual bool ProfileFullScreen() { return false; }
    virtual void SetProfileFullScreen(bool) {}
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
    virtual void LoadLevels() {}
    virtual bool RequestMainMenuScene() { return false; }  // false: no scene resulted

    // Frame
    virtual void UpdateMovies(float) {}
    virtual void UpdateExtras(float) {}
    virtual void UpdateAchievementPopups(float) {}
    virtual void UpdateAchievementClock(float) {}
    virtual void FocusTopmostDialog() {}
    virtual void UpdateBeforeStart(float) {}
    virtual void GuiOnChar(int) {}
    virtual void GuiOnKeyDown(int) {}
    virtual void UpdateSweptParticles(float) {}
    virtual void UpdateSceneScroll(float) {}
    virtual void UpdateAnimationSequences(float) {}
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

    // Focus and device
    virtual void OnFocusLost() {}  // opens the in-game menu where the rules allow it
    virtual bool FocusGainResumes() { return true; }
    virtual void OnDeviceLost() {}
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
