// The tests' do-nothing shell services: every operation of AppServices answers neutrally (nothing
// done, false, none, zero, empty), as a program would whose interface, scenes, media, profiles and
// meta-game answered nothing. Test fakes derive from it and override what their test watches; the
// test programs that link the program's library install one as their start-up services
// (support/app/TestStartupAppServices.cpp). Test-only: the program's own services
// (app/GameServices.h) fill every operation.
#pragma once
#include <string>
#include <vector>

#include "app/AppServices.h"
#include "flow/DeveloperWorldTools.h"

// Implements the whole AppServices interface with fixed answers and holds no fields, so one
// instance can serve many tests without a reset. Calls may come in any order and any number of
// times, because no answer depends on an earlier call. Requests that report success through a bool
// mostly answer false and leave their output arguments as the caller set them. A fake that derives
// from this class overrides just the calls it watches and inherits the rest.
class NullAppServices : public AppServices {
public:
    void LoadExtras() override {}
    void LoadProfiles() override {}
    void LoadSavePoints() override {}
    void LoadSceneEffects() override {}
    void LoadDeclaredMovies() override {}
    bool HasProfile() override { return false; }
    bool ProfileFullScreen() override { return false; }
    void SetProfileFullScreen(bool) override {}
    void ShowFullScreenInSettings(bool) override {}
    bool ProfileWideScreen() override { return false; }
    // True, unlike the other profile questions here, so code that asks takes its hardware cursor
    // branch and RenderCursorSprite matters only to a test that overrides this answer.
    bool ProfileHardwareCursor() override { return true; }
    bool ProfileReplayMode() override { return false; }
    void SaveProfile() override {}
    void ApplyProfileOptions() override {}
    void CreateParticleResources() override {}
    void LoadAnimations() override {}
    void RegisterSweptParticles() override {}
    // No animation is made, so the id is -1 for any name. PlayAnimation, UpdateAnimation and
    // ReleaseAnimation ignore their id, so a caller may pass the -1 straight on to them.
    int CreateAnimation(const std::string&) override { return -1; }
    void PlayAnimation(int) override {}
    void UpdateAnimation(int, float) override {}
    void ReleaseAnimation(int) override {}
    void LoadAchievements() override {}
    void LoadParticles() override {}
    int CreateEmitter(const std::string&) override { return -1; }
    void UpdateEmitter(int, float) override {}
    // Reports success although nothing is set up, so start-up code that checks the result does not
    // take its failure path.
    bool SetUpCursorHelper() override { return true; }
    void SetGameCursor(int) override {}
    int GameCursorKind() override { return 0; }
    float GameCursorAngle() override { return 0; }
    void RenderCursorSprite(float, float) override {}
    void LoadLevels() override {}
    // Refuses the scene and does not write to the string, so a caller that prints it after a false
    // answer sees its own earlier text.
    bool RequestMainMenuScene(std::string*) override { return false; }
    void UpdateMovies(float) override {}
    void UpdateExtras(float) override {}
    void UpdateAchievementPopups(float) override {}
    void UpdateAchievementClock(float) override {}
    void FocusTopmostDialog() override {}
    void CloseTopmostDialog() override {}
    void UpdateBeforeStart(float) override {}
    void GuiOnChar(int) override {}
    void GuiOnKeyDown(int) override {}
    void UpdateSweptParticles(float) override {}
    void UpdateSceneScroll(float) override {}
    void UpdateAnimations(float) override {}
    void UpdateSceneBackground() override {}
    void UpdateGui(float) override {}
    void UpdateParticles(float) override {}
    void UpdateTutorial(float) override {}
    void UpdateScenes(float) override {}
    void UpdateSceneEffects(float) override {}
    bool HandleEscape() override { return false; }
    int PlayState() override { return 0; }
    void RenderBeforeStart() override {}
    bool DimValue() override { return false; }
    bool HintReady() override { return false; }
    void WriteSaveTrace(const std::string&) override {}
    bool CheatKeysBlocked() override { return false; }
    void CheatRestartProfileGame() override {}
    void CheatReloadLocation() override {}
    void CheatSwitchParallelGame() override {}
    void ClearProfileVolumesAndFullScreen() override {}
    void AchievementDeveloperAction() override {}
    bool HasLocationController() override { return false; }
    void ShowMiniWindowInterface(bool) override {}
    void RunDeveloperTools(const DeveloperWorldInput&) override {}
    void RenderDebugGuiText() override {}
    void RenderGameObjState() override {}
    void RenderFpsControl() override {}
    std::vector<std::wstring> AgeLocationDebugMessages() override { return {}; }
    std::vector<std::wstring> TutorialDebugTexts() override { return {}; }
    std::vector<std::wstring> FrameListNames() override { return {}; }
    // Neither float is written; on false the caller's own starting values stand.
    bool FrameListTitlePos(float*, float*) override { return false; }
    std::vector<std::string> PlayingMovieNames() override { return {}; }
    bool HasParallelGames() override { return false; }
    void RenderLastParallelGame() override {}
    void OnFocusLost() override {}
    // True even though OnFocusLost does nothing: a test of a program that stays paused after focus
    // returns has to override this.
    bool FocusGainResumes() override { return true; }
    void OnDeviceLost() override {}
    void RestoreVideoObjects() override {}
    void OnDeviceRestored() override {}
    void DeletePopupController() override {}
    void DeleteLoadingScreen() override {}
    void RemoveSceneEffects() override {}
    void ReleaseScene() override {}
    void DestroyMovies() override {}
    void DeleteParticleResources() override {}
    void DeleteAnimationResources() override {}
    void RemoveAchievementListeners() override {}
    void DeleteAchievementResources() override {}
    void DeleteCursorHelperGui() override {}
    std::string GamePath() override { return {}; }
};

// The start-up services of a test program.
inline NullAppServices& TestStartupAppServices() {
    // Built on the first call, so code that runs during static initialization in another source
    // file still gets a finished object. As the function is inline, all source files of a program
    // share this one instance; callers must not delete it.
    static NullAppServices services;
    return services;
}
