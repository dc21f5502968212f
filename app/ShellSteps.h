// The engine-level services the start-up, start routine, callbacks and stop call, one function per
// step, plus a step trace that tests install to see the order.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/media/SoundHost.h"
#include "engine/system/EngineTypes.h"

struct RenderTargetEntry;

namespace shell {

// Every step of the run reports its name here before it runs; tests install a recorder.
void Step(const char* name);
void SetStepRecorder(std::function<void(const char*)> recorder);

// The desktop size the window is fitted to (the --screen option, else the display).
void ScreenSize(int* width, int* height);

// Start-up
void MountVfs();
void SetVfsEnabled(bool enabled);
bool VfsEnabled();
void LoadTranslateTable();
bool TranslateTableLoaded();
std::wstring TranslateWord(const char* word);
// False when "Data/Game_Param.xml" could not be read (logged; `problem` holds the line).
bool LoadGameParams(std::string* problem);
void LoadLocalization();
std::wstring LocalizedText(const char* token);
// True when another copy runs with the same runtime folder and was asked to come to the front; its
// lock file is then in `*lockFile`.
bool RaiseRunningInstance(const std::wstring& title, std::string* lockFile);
int& WindowWidthParam();   // the game parameters "default_window_width" / "default_window_height"
int& WindowHeightParam();
int AdvertiserTypeParam();
void CreateAppLock();
void AttachMainPack();
void InstallFileHooks();
void CreateResourceManager();
bool ResourceManagerExists();
void CreateFontList();
void LoadMeshes();
bool CustomCursorParam();  // the game parameters' "custom_cursor" (the option's default without a profile)
void ApplyCursorOption(bool hardware_cursor);
void LoadDebugInfo();

// Start routine
void CreateMaterialAndStage();
void LoadHardwareCursors();
void TakeWideScreenSprite();
// The sound manager's hooks: the window's focus, the profile's volumes and counters, and the
// location's music list as the playlist that follows a back music that has ended.
SoundHost ProgramSoundHost();
void LoadSounds();
void CreateFullScreenSprite();
void TakeEdgeFieldMasks();
void LoadRenderTargets();
void RecreateRenderTargets();
void CreateLevelBlurMesh();
std::vector<std::string> CursorAnimNames();
std::vector<std::string> CursorParticleNames();

// Frame and render
void UpdateHardwareCursor(float dt1);
void UpdateEventManager(float dt);
void UpdateRootStage(float dt);
void AgeDebugInfo(float dt);
// The developer displays that lower tiers draw or fill themselves follow the cheat-mode switches:
// the overlap outlines (developer information, F10) and the games' lists of unfinished objects
// (the frame list, Scroll Lock).
void ApplyDeveloperDisplaySwitches();
void UpdateEngineGui(float dt);
void UpdateSoundManager(float dt);
bool RenderRootStage(bool dim, bool hint);  // false: a screen capture ended the frame
void RenderEngineGui();
// The loading screen's thread: the engine GUI object's software cursor at (x, y), when it exists.
void RenderEngineGuiCursorAt(float x, float y);
void RenderLetterBoxBars();
void RenderCursor();
void DrawDebugInfo();
// The capture target "screen_save_rt" of the screen size (null when it cannot be made), its engine
// target, and its release.
RenderTargetEntry* MakeCaptureTarget(int width, int height);
HTARGET CaptureTargetHandle(RenderTargetEntry* entry);
void RemoveTarget(RenderTargetEntry* entry);
// A named target of the program's list (null when unknown), and a named target made at that size
// when the list has none of the name (null when it cannot be made).
RenderTargetEntry* FindTarget(const char* name);
RenderTargetEntry* MakeTarget(const char* name, int width, int height);
// The size of the program's render target the engine draws to now; false when it draws to the
// screen or to a target the program's list does not hold.
bool CurrentTargetSize(int* width, int* height);
// The current hardware cursor's image at the mouse position; false when there is none to draw.
bool DrawCursorTexture(float x, float y);
// The design-size target "FrameScreen": cleared, drawn by `draw`, written to "fast_snap.tga", released.
void SaveParallelGameSnapshot(const std::function<void()>& draw);
void PauseAllSounds();
void ResumeAllSounds();
void SendGameEvent(int id);

// Stop
std::string AdvertisementSiteParam();
bool DeleteProfileParam();
void ReleaseRenderTargets();
void ShutdownSoundManager();
void FreeHardwareCursors();
void DeleteVfs();
void DeleteResourcesOfACompleteStart();
void DeleteFontList();
void DeleteHintStorage();
void DeleteAppLock();
void DeleteFullScreenSprite();
void ReleaseStageAndMaterial();
std::string UserDataRoot();
// The per-user folder that holds "Profiles", from the game parameters' publisher, company and game
// names (the profile manager's path: never the data root itself).
std::string DefaultGamePath();
// The stop step of "delete_profile": deletes the game path (below the data root only). The
// profiles leave first in one step (into "Removing", which the next start clears), so a stop killed
// half-way leaves no profile without its saved game.
void DeletePlayerData(const std::string& gamePath);

}  // namespace shell
