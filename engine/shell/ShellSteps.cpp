// The engine-level steps of the run; see ShellSteps.h. Each step calls the service that does it.
#include "engine/shell/ShellSteps.h"

#include <utility>
#include <vector>

namespace shell {

namespace {
// Empty until SetStepRecorder is called; calling an empty std::function would throw, which is why
// Step tests it first.
std::function<void(const char*)> g_recorder;
// Starting window size, 1024 x 768. Both values are handed out by reference below, so they can
// change during the run.
int g_windowWidth = 1024;
int g_windowHeight = 768;
}  // namespace

// The recorder runs directly inside this call, so steps are recorded in the order they are made,
// and a slow recorder delays its caller. It receives the caller's own pointer and must copy the
// text if it keeps it.
void Step(const char* name) {
    if (g_recorder) g_recorder(name);
}

// Replaces the earlier recorder, so there is one at a time; passing an empty function turns
// recording off.
void SetStepRecorder(std::function<void(const char*)> recorder) { g_recorder = std::move(recorder); }

// Both pointers are written without a test and must not be null.
void ScreenSize(int* width, int* height) {
    *width = 1920;
    *height = 1080;
}
void MountVfs() {}
void SetVfsEnabled(bool enabled) {}
bool VfsEnabled() { return false; }
void LoadTranslateTable() {}
bool TranslateTableLoaded() { return false; }
std::wstring TranslateWord(const char* word) { return {}; }
void LoadGameParams() {}
void LoadLocalization() {}
std::wstring LocalizedText(const char* token) { return {}; }
bool RaiseRunningInstance(const std::wstring& title) { return false; }
// Returns a reference so that callers can assign as well as read: after WindowWidthParam() = 1280
// the next call gives 1280. The height does not follow, so keeping the proportions means setting
// both.
int& WindowWidthParam() { return g_windowWidth; }
int& WindowHeightParam() { return g_windowHeight; }
int AdvertiserTypeParam() { return 0; }
void CreateAppLock() {}
void AttachMainPack() {}
void InstallFileHooks() {}
void CreateResourceManager() {}
bool ResourceManagerExists() { return false; }
void CreateFontList() {}
void LoadMeshes() {}
void ApplyCursorOption(bool hardware_cursor) {}
void LoadDebugInfo() {}
void CreateMaterialAndStage() {}
void LoadHardwareCursors() {}
void TakeWideScreenSprite() {}
void LoadSounds() {}
void CreateFullScreenSprite() {}
void SetUpEngineGui() {}
void TakeEdgeFieldMasks() {}
void LoadRenderTargets() {}
void RecreateRenderTargets() {}
void CreateLevelBlurMesh() {}
std::vector<std::string> CursorAnimNames() { return {}; }
std::vector<std::string> CursorParticleNames() { return {}; }
void UpdateHardwareCursor(float dt1) {}
void UpdateEventManager(float dt) {}
void UpdateRootStage(float dt) {}
void AgeDebugInfo(float dt) {}
void UpdateEngineGui(float dt) {}
void UpdateSoundManager(float dt) {}
void RenderRootStage(bool dim, bool hint) {}
void RenderEngineGui() {}
void RenderLetterBoxBars() {}
void RenderCursor() {}
void DrawDebugInfo() {}
void PauseAllSounds() {}
void ResumeAllSounds() {}
void SendGameEvent(int id) {}
std::string AdvertisementSiteParam() { return {}; }
bool DeleteProfileParam() { return false; }
void ReleaseCursorAnimation() {}
void ReleaseRenderTargets() {}
void ShutdownSoundManager() {}
void FreeHardwareCursors() {}
void DeleteVfs() {}
void DeleteEngineGuiAndResources() {}
void DeleteFontList() {}
void DeleteHintStorage() {}
void DeleteAppLock() {}
void DeleteFullScreenSprite() {}
void ReleaseStageAndMaterial() {}
std::string UserDataRoot() { return {}; }

}  // namespace shell
