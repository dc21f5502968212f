// The engine-level steps of the run; see ShellSteps.h. Each step calls the service that does it.
#include "app/ShellSteps.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/BaseObject.h"
#include "core/BlackBlender.h"
#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/RotatedSpriteOverlap.h"
#include "core/Stage.h"
#include "data/GameParamsGlobal.h"
#include "engine/files/FolderDelete.h"
#include "engine/files/Vfs.h"
#include "engine/gfx/DistortionMesh.h"
#include "engine/gfx/Sprite.h"
#include "core/MediaServices.h"
#include "engine/media/Bezier.h"
#include "engine/media/CursorManager.h"
#include "engine/media/DebugInfo.h"
#include "engine/media/Material.h"
#include "engine/media/Mesh.h"
#include "engine/resources/BitmapFont.h"
#include "engine/resources/RenderTargetManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/util/HintDataStorage.h"
#include "engine/media/SoundManager.h"
#include "engine/media/SoundHost.h"
#include "engine/media/SoundManagerSetup.h"
#include "engine/platform/SingleInstance.h"
#include "engine/platform/UserDirs.h"
#include "app/AppGlobals.h"
#include "app/AppServices.h"
#include "app/Application.h"
#include "app/DeveloperMode.h"
#include "app/ScreenQuads.h"
#include "flow/GameCursor.h"
#include "flow/LocationMusic.h"
#include "game/LocationHost.h"
#include "gui/BaseGui.h"
#include "gui/DeveloperControls.h"
#include "minigames/shared/DeveloperDisplay.h"
#include "engine/system/Engine.h"
#include "engine/system/Engine_Impl.h"

#include <SDL.h>
#include "engine/system/Threading.h"
#include "engine/text/Localization.h"
#include "player/ProfileManager.h"
#include "player/ProfileSeams.h"
#include "world/LoadingProgress.h"
#include "xml/TranslateTable.h"
#include "xml/XmlFiles.h"

namespace shell {

namespace {
// Wraps the engine-level jobs of a run in small free functions that the start-up, frame and stop
// code call in turn. The steps share program globals such as g_pVfs, g_pResourceManager and
// g_pRootStage: start steps fill them, later steps read them and stop steps set them back to null.
// Order therefore matters: the file system is mounted before anything reads through it, the game
// parameters are loaded before steps take names from them, and the resource manager exists before
// sprites are fetched from it.
std::function<void(const char*)> g_recorder;
// Stays filled in the first copy, because the engine is given a raw pointer to the object; a
// second copy empties it again before it ends.
std::unique_ptr<SingleInstance> g_instance;

// Shows or hides the system cursor over the window when that differs from its current state.
void ShowSystemCursor(bool show) {
    // The flag must match SDL's real state: code that called SDL_ShowCursor without updating it
    // would make a later request here return too early.
    if (show == g_bSystemCursorShown) return;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    g_bSystemCursorShown = show;
}

RenderTargetManager& RenderTargets() {
    // Built on first use and shared by all the target steps. The list object lasts until the
    // process exits, so ReleaseRenderTargets is what lets go of its targets during the stop.
    static RenderTargetManager targets;
    return targets;
}

void* VfsLoadFile(const char* name, uint32_t* size) {
    if (!g_pVfs) return nullptr;
    int32_t loaded = 0;
    char* buffer = g_pVfs->LoadFile(name, &loaded);
    // A failed load reports size 0, whatever the file system left in `loaded`.
    if (size) *size = buffer ? static_cast<uint32_t>(loaded) : 0;
    return buffer;
}

// The buffer goes back to the file system that loaded it, so loaded files have to be returned
// before DeleteVfs. FreeFile takes the pointer's address; it gets a local copy, and the engine's
// own pointer is not changed.
void VfsFreeFile(void* buffer) {
    char* data = static_cast<char*>(buffer);
    if (g_pVfs) g_pVfs->FreeFile(&data);
}
}  // namespace

// The recorder receives the bare pointer, so one that keeps names for later should copy the text.
void Step(const char* name) {
    if (g_recorder) g_recorder(name);
}

// An empty function switches the trace off, since Step tests for it.
void SetStepRecorder(std::function<void(const char*)> recorder) { g_recorder = std::move(recorder); }

void ScreenSize(int* width, int* height) {
    // The desktop is asked before the window exists, so the video subsystem may need starting here.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) SDL_InitSubSystem(SDL_INIT_VIDEO);
    // The engine's answer is used whenever an engine object exists; otherwise the size is a fixed
    // 1024 x 768. Both pointers must be valid, as the fallback writes through them.
    if (Engine_Impl* engine = Engine_Impl::Current()) {
        engine->GetDesktopSize(width, height);
        return;
    }
    *width = 1024;
    *height = 768;
}
// A second call keeps the file system that is already mounted. The XML reader gets the same
// pointer, which is why DeleteVfs has to take it away again.
void MountVfs() {
    if (g_pVfs) return;
    g_pVfs = CreateVfs();
    if (!g_pVfs) return;
    g_pVfs->Mount();
    SetXmlVfs(g_pVfs);
}
void SetVfsEnabled(bool enabled) {
    if (g_pVfs) g_pVfs->SetEnabled(enabled);
}
bool VfsEnabled() { return g_pVfs && g_pVfs->IsEnabled(); }
void LoadTranslateTable() { GetTranslateTable().LoadDefault(); }
bool TranslateTableLoaded() { return GetTranslateTable().IsLoaded(); }
std::wstring TranslateWord(const char* word) { return GetTranslateTable().Translate(word); }
bool LoadGameParams(std::string* problem) { return ::LoadGameParams(kGameParamsFile, problem); }
// Passes g_pVfs as it stands at this moment, so MountVfs has to come first if the texts are to be
// read through it.
void LoadLocalization() { GetLocalization().Load(Localization::kFileName, g_pVfs); }
std::wstring LocalizedText(const char* token) { return GetLocalization().GetText(token); }
bool RaiseRunningInstance(const std::wstring& title, std::string* lockFile) {
    // One copy per user: a second start asks the first to come forward and ends.
    g_instance = std::make_unique<SingleInstance>("corvane");
    if (lockFile) *lockFile = g_instance->LockPath();
    // Any role other than Second carries on as the first copy and returns false, so the start goes
    // ahead.
    if (g_instance->Acquire() != SingleInstance::Role::Second) {
        // The first copy: the frame loop answers raise requests from later starts.
        if (Engine_Impl* engine = Engine_Impl::Current()) engine->SetSingleInstance(g_instance.get());
        return false;
    }
    // The request goes out through the instance object, so it must come before the reset.
    g_instance->AskFirstToRaise();
    g_instance.reset();
    return true;
}
// A reference into the live game parameters: writing through it changes the value that later
// readers get.
int& WindowWidthParam() { return GameParams().default_window_width; }
int& WindowHeightParam() { return GameParams().default_window_height; }
int AdvertiserTypeParam() { return GameParams().advertiser_type; }
void CreateAppLock() {
    g_pAppLock = CreateMutexObject();
    if (g_pAppLock) g_pAppLock->Init();
    SetLoadingProgressLock(g_pAppLock);  // location data: the objects loader's progress value
}
void AttachMainPack() { g_Engine->Resource_AttachPack("Packs/pack.dat"); }
// The two hooks belong together. A buffer loaded through the file system must also be freed by it,
// so setting only one would pair the wrong allocator with the wrong release.
void InstallFileHooks() {
    g_Engine->System_SetStateLoadFunc(VfsLoadFile);
    g_Engine->System_SetStateFreeFunc(VfsFreeFile);
}
void CreateResourceManager() {
    // A start-up that did not reach a complete start leaves its set behind (the stop deletes it only
    // after a complete start); a later start-up in the same process replaces it.
    delete g_pResourceManager;
    g_pResourceManager = new ResourceManager("Data/main.res");
    // DeleteResourcesOfACompleteStart sets this back to false when it deletes the manager.
    CBlackBlender::SetResourcesPresent(true);
}
bool ResourceManagerExists() { return g_pResourceManager != nullptr && g_pVfs != nullptr; }
void CreateFontList() { FontList::Create(); }
void LoadMeshes() { GetMeshImplMan().Load(); }
bool CustomCursorParam() { return GameParams().default_settings.custom_cursor; }
void ApplyCursorOption(bool hardware_cursor) {
    // The option is captured by value, so the hook can still answer after this function returns.
    // It is installed before ApplyCursorOption so that the call can already use the new choice.
    GetCursorManager().Hooks().customCursor = [hardware_cursor] { return hardware_cursor; };
    GetCursorManager().ApplyCursorOption();
}
void LoadDebugInfo() {
    GetDebugInfo().gameMousePos = [](float* x, float* y) { GetGameMousePos(x, y); };
    GetDebugInfo().Load();
    // The curve editor works in game coordinates and runs the developer tools' selected control.
    CBezierManager& curves = GetBezierManager();
    curves.gameMousePos = [](float* x, float* y) { GetGameMousePos(x, y); };
    curves.debugControl = []() -> BaseObject* { return g_pDebugControl; };
    // Only forgets the selected control; the object itself is not deleted.
    curves.dropDebugControl = [] { g_pDebugControl = nullptr; };
}
void CreateMaterialAndStage() {
    SetCoreEngine(g_Engine);
    g_pMaterial = new STDMaterial;
    g_pRootStage = new Stage;
    g_pRootStage->appMaterial = g_pMaterial;
    // A material that the media services already hold is kept; only an empty slot receives the new
    // one.
    if (!GetMediaServices().appMaterial) GetMediaServices().appMaterial = g_pMaterial;
}
void LoadHardwareCursors() { GetCursorManager().LoadAll(); }
void TakeWideScreenSprite() {
    g_pWideScreenSprite = g_pResourceManager ? g_pResourceManager->GetSprite("spt_wide_scr") : nullptr;
}
SoundHost ProgramSoundHost() {
    // Sounds started while the window has no focus join the global fade (they fade out and pause).
    SoundHost host = DefaultSoundHost();
    // The global is read at each call, so a host handed over once keeps following later focus
    // changes.
    host.windowFocused = [] { return g_bWindowFocused; };
    AddProfileSoundHooks(host);
    // When a back music that does not repeat has ended, the location's music list names the next.
    host.pickNextBackMusic = [](std::string& name, float& pause) { return ChooseLocationMusic(name, pause); };
    return host;
}
void LoadSounds() { StartSoundManager(g_Engine, ProgramSoundHost()); }
void CreateFullScreenSprite() {
    // The inner cast drops a fraction, giving the sprite a whole-number size: a design width of
    // 1366.5 would become 1366.
    const float w = static_cast<float>(static_cast<int>(g_fDesignWidth));
    const float h = static_cast<float>(static_cast<int>(g_fDesignHeight));
    g_pFullScreenSprite = new Sprite(nullptr, 0, 0, w, h);
}
void TakeEdgeFieldMasks() {
    const TEdgeFieldMask& mask = GameParams().edge_field_mask;
    // The order fixes the meaning of g_EdgeFieldSprites: 0 to 3 are left, top, right and bottom,
    // and 4 to 7 are their "_on" sprites in the same order. The "_on" sprite of side i is
    // therefore at i + 4, for example right at 2 and right "_on" at 6.
    const std::string* names[8] = {&mask.left_spt,    &mask.top_spt,    &mask.right_spt,    &mask.bottom_spt,
                                   &mask.left_spt_on, &mask.top_spt_on, &mask.right_spt_on, &mask.bottom_spt_on};
    for (int i = 0; i < 8; ++i)
        g_EdgeFieldSprites[i] = g_pResourceManager ? g_pResourceManager->GetSprite(names[i]->c_str()) : nullptr;
}
void LoadRenderTargets() { RenderTargets().Load(); }
void RecreateRenderTargets() { RenderTargets().RecreateAll(); }
void CreateLevelBlurMesh() {
    // A 32 x 32 grid over a 1024 x 1024 texture, drawn from the "LevelBlur" target when it exists.
    g_pLevelBlurMesh = new DistortionMesh(32, 32);
    g_pLevelBlurMesh->SetTextureRect(0, 0, 1024, 1024);
    g_pLevelBlurMesh->SetBlendMode(7);
    g_pLevelBlurMesh->Clear(0xFF000000, 0.5f);
    // The target has to be in the list by now; otherwise the mesh is still created but gets no
    // texture here.
    if (RenderTargetEntry* target = RenderTargets().GetTarget("LevelBlur"); target && target->target)
        g_pLevelBlurMesh->SetTexture(g_Engine->Target_GetTexture(target->target));
}
std::vector<std::string> CursorAnimNames() { return GameParams().Cursors_Anims; }
std::vector<std::string> CursorParticleNames() { return GameParams().Cursors_Particles; }
void UpdateHardwareCursor(float dt1) { GetCursorManager().Update(dt1); }
void UpdateEventManager(float dt) { GetEventManager().Update(dt); }
void UpdateRootStage(float dt) {
    if (g_pRootStage) g_pRootStage->Update(dt);
}
void AgeDebugInfo(float dt) { GetDebugInfo().Age(dt); }
// Copies the switches one way into the places that read them, so it has to run again after a
// switch changes. Most displays are combined with g_bCheatMode: with g_bDebugInfo on and cheat
// mode off, the overlap outlines and the location's debug text both stay off.
void ApplyDeveloperDisplaySwitches() {
    RotatedOverlapOutlines() = g_bCheatMode && g_bDebugInfo;
    GetClipSettings().outline = g_bCheatMode && g_bCheatsOnSwitch && g_bDebugInfo;
    STDMaterial::MeshOutlines() = g_bCheatMode;
    LocationDeveloperSwitches& location = GetLocationHost().DeveloperSwitches();
    location.debugLines = g_bCheatMode && g_bShowFrameList;
    location.debugText = g_bCheatMode && g_bDebugInfo;
    location.fillReserved = g_bCheatMode && g_bDebugA;
    // Unlike its neighbours, this switch is not tied to cheat mode.
    location.miniInterfaceHidden = g_bMiniWindowInterface;
    MiniGameDeveloperDisplay() = g_bCheatMode && g_bDebugInfo;
    // The debug information gets the three switches separately and uncombined.
    CDebugInfo& info = GetDebugInfo();
    info.debugInfoOn = g_bDebugInfo;
    info.cheatsOnSwitch = g_bCheatsOnSwitch;
    info.cheatMode = g_bCheatMode;
}
void UpdateEngineGui(float dt) { g_GameCursor.Update(dt); }
void UpdateSoundManager(float dt) { GetSoundManager().Update(dt); }
bool RenderRootStage(bool dim, bool hint) {
    // The two flags are passed on in the opposite order. Both are bool, so a mix-up would still
    // compile. Without a stage the answer is true, which callers read as a frame that was not cut
    // short.
    return g_pRootStage ? g_pRootStage->RenderFrame(hint, dim) : true;
}
void RenderEngineGui() { g_GameCursor.Render(); }
void RenderEngineGuiCursorAt(float x, float y) { g_GameCursor.RenderAt(x, y); }
void RenderLetterBoxBars() {
    const LayoutRect* bars[] = {&g_ScreenLayout.bar1, &g_ScreenLayout.bar2};
    for (const LayoutRect* bar : bars) {
        // Both far edges must be 0 for a bar to be skipped; one reaching from (0, 0) to (100, 768)
        // is drawn.
        if (bar->x2 == 0 && bar->y2 == 0) continue;  // no letter-box
        RenderFilledRect(bar->x1, bar->y1, bar->x2, bar->y2, 0xFF000000);
    }
}
void RenderCursor() {
    AppServices& services = GetAppServices();
    float x = 0, y = 0;
    GetGameMousePos(&x, &y);
    services.RenderCursorSprite(x, y);
    // Placed after the software sprite is drawn and before the cursor kind is read below, so the
    // hardware cursor choice already follows the reset.
    if (services.PlayState() == 1) services.SetGameCursor(0);
    // The system cursor is hidden only when g_bShowCursor is off and the mouse is over the window.
    // With g_bShowCursor off but the mouse outside, it is shown.
    ShowSystemCursor(!(!g_bShowCursor && g_Engine->Input_IsMouseOver()));
    const int cursor = HardwareCursorForKind(services.GameCursorKind(), services.GameCursorAngle());
    if (cursor == 0) g_Engine->System_SetStateInt(StateCursor, 32512);  // the arrow as the window's cursor
    GetCursorManager().SetCursorType(cursor);
}
void DrawDebugInfo() { GetDebugInfo().Draw(); }
RenderTargetEntry* MakeCaptureTarget(int width, int height) {
    return RenderTargets().GetOrCreateTarget("screen_save_rt", width, height, true);
}
HTARGET CaptureTargetHandle(RenderTargetEntry* entry) { return entry ? entry->target : nullptr; }
void RemoveTarget(RenderTargetEntry* entry) {
    if (entry) RenderTargets().Remove(entry);
}
RenderTargetEntry* FindTarget(const char* name) { return name ? RenderTargets().GetTarget(name) : nullptr; }
RenderTargetEntry* MakeTarget(const char* name, int width, int height) {
    // Zero and negative sizes are refused before the target list is asked, so 0 x 600 gives null
    // even when a target of that name exists.
    if (!name || width <= 0 || height <= 0) return nullptr;
    return RenderTargets().GetOrCreateTarget(name, width, height, false);
}
// Finds the engine's current target handle in the program's list to learn its size. On false,
// *width and *height are left as they were.
bool CurrentTargetSize(int* width, int* height) {
    HTARGET target = g_Engine ? g_Engine->Gfx_GetTarget() : nullptr;
    RenderTargetEntry* entry = target ? RenderTargets().FindByTarget(target) : nullptr;
    if (!entry) return false;
    *width = entry->width;
    *height = entry->height;
    return true;
}
bool DrawCursorTexture(float x, float y) { return GetCursorManager().DrawCursorTexture(x, y); }
void SaveParallelGameSnapshot(const std::function<void()>& draw) {
    RenderTargetEntry* entry = RenderTargets().GetOrCreateTarget(
        "FrameScreen", static_cast<int>(g_fDesignWidth), static_cast<int>(g_fDesignHeight), false);
    if (!entry) return;
    // Beginning the target is the last test, so Gfx_EndTarget is reached only after a begin that
    // succeeded.
    if (entry->target && g_Engine->Target_GetTexture(entry->target) && g_Engine->Gfx_BeginTarget(entry->target)) {
        g_Engine->Gfx_Clear(0);
        draw();
        g_Engine->Gfx_EndTarget();
        g_Engine->Target_SaveToFile(entry->target, "fast_snap.tga");
    }
    // Also runs when drawing was not possible, so the entry does not stay in the list. A
    // "FrameScreen" target that existed before the call is reused above and removed here too.
    RenderTargets().Remove(entry);
}
void PauseAllSounds() { GetSoundManager().PauseAll(); }
void ResumeAllSounds() { GetSoundManager().ResumeAll(false); }
void SendGameEvent(int id) { GetEventManager().SendMessage(1, id, kAnySender); }
std::string AdvertisementSiteParam() { return GameParams().advertisement_site; }
bool DeleteProfileParam() { return GameParams().delete_profile; }
void ReleaseRenderTargets() { RenderTargets().ReleaseAll(); }
void ShutdownSoundManager() { StopSoundManager(); }
void FreeHardwareCursors() { GetCursorManager().FreeAll(); }
void DeleteVfs() {
    // The XML reader lets go of the pointer before the object is deleted. Afterwards the engine's
    // load hook returns null, because it tests g_pVfs.
    SetXmlVfs(nullptr);
    delete g_pVfs;
    g_pVfs = nullptr;
}
void DeleteResourcesOfACompleteStart() {
    delete g_pLevelBlurMesh;
    g_pLevelBlurMesh = nullptr;
    delete g_pResourceManager;
    g_pResourceManager = nullptr;
    CBlackBlender::SetResourcesPresent(false);
    // These sprites were fetched from the manager just deleted, so the pointers are cleared and
    // not deleted.
    g_pWideScreenSprite = nullptr;
    for (Sprite*& sprite : g_EdgeFieldSprites) sprite = nullptr;
}
void DeleteFontList() { FontList::Destroy(); }
void DeleteHintStorage() { DeleteHintDataStorage(); }
void DeleteAppLock() {
    // The loading progress must stop using the lock before it is deleted.
    SetLoadingProgressLock(nullptr);
    delete g_pAppLock;
    g_pAppLock = nullptr;
}
void DeleteFullScreenSprite() {
    delete g_pFullScreenSprite;
    g_pFullScreenSprite = nullptr;
}
void ReleaseStageAndMaterial() {
    // From here on UpdateRootStage does nothing and RenderRootStage returns true, as both test
    // this pointer.
    g_pRootStage = nullptr;
    delete g_pMaterial;
    g_pMaterial = nullptr;
    SetCoreEngine(nullptr);
}
std::string UserDataRoot() { return platform::UserDataDir(); }

std::string DefaultGamePath() { return GetGamePath(); }

void DeletePlayerData(const std::string& gamePath) {
    ProfileManager& profiles = GetProfileManager();
    // For the default game path, a failed removal of the profiles ends the step with the rest of
    // the folder still in place. Any other path skips the profile removal through the && and goes
    // straight to the folder delete.
    if (gamePath == GetGamePath() && !profiles.RemovePlayerFolder(profiles.ProfilesPath())) return;
    DeleteFolderRecursive(gamePath, UserDataRoot());
}

}  // namespace shell
