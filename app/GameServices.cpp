// The program's installed services; see GameServices.h.
#include "app/GameServices.h"

#include "scenes/LocationSceneHost.h"
#include "dialogs/DialogClasses.h"
#include "dialogs/TaskDialog.h"
#include "meta/achievements/AchievementPopupManager.h"
#include "core/BlackBlender.h"
#include "core/TutorialEvents.h"
#include "world/LoadingProgress.h"
#include "world/WorldSceneObjects.h"
#include "world/SharedSprites.h"
#include "world/SpriteWorldObject.h"
#include "world/AnimWorldObject.h"
#include "world/Match3WorldObject.h"
#include "world/MovieWorldObject.h"
#include "world/ParticleHint.h"

#include <SDL.h>

#include <filesystem>

#include "core/EventManager.h"
#include "data/Vocabulary.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/SoundManager.h"
#include "engine/media/SoundManagerService.h"
#include "engine/particles/SnowSweep.h"
#include "engine/particles/SpriteSwarm.h"
#include "engine/platform/UrlLauncher.h"
#include "engine/resources/ResDesc.h"
#include "engine/video/AVIObject.h"
#include "engine/resources/ResourceManager.h"
#include "core/Action.h"
#include "core/AnimObject.h"
#include "app/AppGlobals.h"
#include "app/Application.h"
#include "app/DeveloperMode.h"
#include "app/ScreenLayout.h"
#include "app/ScreenQuads.h"
#include "app/DemoOptionsListener.h"
#include "app/GameClassSets.h"
#include "engine/system/Engine.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "engine/util/SmallUtils.h"
#include "flow/EscapeHandling.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "engine/media/CursorManager.h"
#include "engine/media/EngineGuiInput.h"
#include "flow/GameCursor.h"
#include "flow/GuiLookup.h"
#include "flow/LevelList.h"
#include "flow/PlayHost.h"
#include "app/ShellPlayHost.h"
#include "flow/SceneManager.h"
#include "game/minigames/FieldMiniGame.h"
#include "data/LocationRecords.h"
#include "game/BaseGame.h"
#include "gui/BaseGui.h"
#include "gui/ButtonFrameFlags.h"
#include "hud/inventory/InventoryHooks.h"
#include "gui/DeveloperControls.h"
#include "gui/GuiHostAnswers.h"
#include "gui/GuiManager.h"
#include "gui/ParticleControllerStatusCheck.h"
#include "gui/XDialog.h"
#include "player/ItemList.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "player/SaveGameFile.h"
#include "scenes/AuthorizeScene.h"
#include "scenes/BaseScene.h"
#include "scenes/PopupController.h"
#include "scenes/PopupFonts.h"
#include "scenes/SceneKinds.h"
#include "scenes/ScreenBackground.h"
#include "world/AnimationManager.h"
#include "world/AnimationService.h"
#include "world/MovieHost.h"
#include "world/MovieHostAnswers.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/ParticleManager.h"
#include "world/ParticleManagerService.h"
#include "world/ParticleSystemHolder.h"
#include "world/SceneEffectManager.h"
#include "world/WorldObject.h"

namespace {

constexpr int kMenuReadyEvent = 31;

// The popup kinds take their frames and fonts from the main resource set.
PopupResources ProgramPopupResources() {
    // The functions below capture nothing and look up the engine and the resource manager on each
    // call, so the table may be installed before either exists and outlives both.
    PopupResources resources;
    resources.readFile = [](const char* path, std::string* bytes) {
        uint32_t size = 0;
        void* data = g_Engine ? g_Engine->Resource_Load(path, &size) : nullptr;
        if (!data) return false;
        // The bytes are copied out before the engine's buffer is freed; the caller owns the copy
        // and never sees the buffer.
        bytes->assign(static_cast<const char*>(data), size);
        g_Engine->Resource_Free(data);
        return true;
    };
    resources.frameSprite = [](const std::string& name, HTEXTURE* texture, float* width, float* height) {
        Sprite* sprite = g_pResourceManager ? g_pResourceManager->GetSprite(name.c_str()) : nullptr;
        // On false the texture and both sizes are left as the caller had them.
        if (!sprite) return false;
        *texture = sprite->GetTexture();
        *width = *texture && g_Engine ? static_cast<float>(g_Engine->Texture_GetWidth(*texture, true)) : 0;
        *height = *texture && g_Engine ? static_cast<float>(g_Engine->Texture_GetHeight(*texture, true)) : 0;
        // A sprite without a texture still counts as found and answers with a null texture and the
        // size 0 by 0.
        return true;
    };
    resources.font = [](const std::string& name) { return MakePopupFont(name, g_pResourceManager); };
    resources.decorSprite = [](const std::string& name) {
        return g_pResourceManager ? g_pResourceManager->GetSprite(name.c_str()) : nullptr;
    };
    resources.mousePos = [](float* x, float* y) { GetGameMousePos(x, y); };
    resources.localize = [](const std::string& token) { return GetLocalization().GetText(token.c_str()); };
    resources.designSize = [](float* width, float* height) {
        *width = g_fDesignWidth;
        *height = g_fDesignHeight;
    };
    return resources;
}

// Ends the frame loop through the window's close request, so the stop routine runs in its order.
void RequestProgramStop() {
    // SDL copies the event into its queue, so a local one will do. The loop ends when it next
    // reads the queue, not inside this call.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// Without an interface manager, or without a dialog of that name on the layer, the answer is
// simply false.
bool GuiDialogVisible(int layer, const char* name) {
    CGuiManager* gui = GuiManagerIfAlive();
    CBaseGui* dialog = gui ? gui->GetDialog(layer, name) : nullptr;
    return dialog && dialog->IsVisible();
}

// One object made on the first call. Its address also serves as a mark: Uninstall compares against
// it to see whether the sound slot still holds the program's own service.
SoundManagerService& ProgramSoundService() {
    static SoundManagerService service(GetSoundManager());
    return service;
}

}  // namespace

// Plugs the program into the layers below it, which know it only through the interfaces and hooks
// set here. Several slots keep the bare pointer to this object, so it must live until Uninstall
// has run. The kinds, classes and factories have to be registered before a scene, layout or scene
// file asks for them.
void GameServices::Install() {
    SetAppServices(this);
    SetFrameLayers(this);
    SetGuiHost(this);
    InstallGameTutorialHost(this);
    SetActionServices(&ProgramActionServices());
    CSceneManager& scenes = GetSceneManager();
    // RequestMainMenuScene and the cheat keys ask for scenes by kind number, so the kinds must be
    // known before either can run.
    RegisterSceneKinds(scenes);
    // Registers a listener under this object's address, which Uninstall uses to remove it again.
    WatchMenuReady();
    scenes.GetHooks().toggleDebugInfo = [] { g_bDebugInfo = !g_bDebugInfo; };
    scenes.GetHooks().stopProgram = RequestProgramStop;
    SetPopupResources(ProgramPopupResources());
    GetMediaServices().animations = &GetAnimationService();
    // Handle records play through the sound manager unless a test has put its own service in place.
    if (!GetMediaServices().sound) GetMediaServices().sound = &ProgramSoundService();
    // World objects: saved scenes and scene files are placed into the registry's objects.
    static CWorldSceneObjects worldSceneObjects;
    // The slot keeps a pointer, so the object is static and lives on after this function returns.
    // Uninstall only empties the slot.
    SetSceneObjects(&worldSceneObjects);
    // World objects on screen: the sprite object is kind 0; shared sprites come from the main resources.
    RegisterSpriteWorldObjectKind();
    // Passes the address of the global pointer and not its present value, so a resource manager
    // made or replaced later is picked up.
    SetSharedSpriteResources(&g_pResourceManager);
    // "Particle" resources are sprite swarms.
    SetParticleFactory({MakeSpriteSwarm, DestroySpriteSwarm});
    // The holder keeps a destroy function of its own beside the factory's pair. Both must name the
    // same one, since both deal with swarms made by MakeSpriteSwarm.
    GetParticleSystemHolder().SetDestroy(DestroySpriteSwarm);
    InstallLocationSceneHost();
    InstallShellPlayHost();
    // True puts the queries in place; Uninstall calls the same function with false to take them
    // out.
    InstallShellWorldQueries(true);
    // The dialogs' classes join the control factory before any layout is read.
    RegisterDialogClasses();
    // The achievement popups wait while the task journal has announcements queued.
    GetAchievementPopupManager().taskEntriesPending = &TaskJournalHasPendingEntries;
    // The in-game interface's classes, likewise, and the inventory panel's hooks.
    InstallInventoryPanel();
    // Games: type 0 of the game factory is the playable location, then the mini-game framework's
    // bases and every set of mini-games.
    RegisterGameClassSets();
    // The developer's F4 solves the objects of a field mini-game shown inside the location.
    CFieldMiniGame::SetDeveloperSolveSwitch(&g_bDebugSkipGame);
    // The animated (1), match-3 (2) and movie (3) kinds, and the games' hint particles.
    RegisterAnimWorldObjectKind();
    RegisterMatch3WorldObjectKind();
    RegisterMovieWorldObjectKind();
    InstallParticleHintHooks();
    InstallSceneScroll();
    // The achievements: the meta-game's dialog classes and the player data's list reload.
    InstallAchievements();
    InstallExtras();
    // The hardware cursors follow the frame's show-cursor flag and load their frame textures in
    // cheat mode; the flashlight follows the pointer in game coordinates.
    CursorHooks& cursors = GetCursorManager().Hooks();
    // These hooks read the global flags each time they are asked, so a flag changed in the middle
    // of a frame counts from the next question on.
    cursors.showCursor = [] { return g_bShowCursor; };
    cursors.cheatMode = [] { return g_bCheatMode; };
    GetSceneEffectManager().GetHooks().mousePosition = [] {
        engVector p;
        GetGameMousePos(&p.x, &p.y);
        return p;
    };
}

// The slots that are compared first are cleared only while they still hold this program's object,
// so a replacement put in later, such as a test's own sound service, stays. The slots without a
// comparison are emptied whoever filled them.
void GameServices::Uninstall() {
    if (&GetAppServices() == this) SetAppServices(nullptr);
    if (GetFrameLayers() == this) SetFrameLayers(nullptr);
    if (&GetGuiHost() == this) SetGuiHost(nullptr);
    InstallGameTutorialHost(nullptr);
    if (GetActionServices() == &ProgramActionServices()) SetActionServices(nullptr);
    InstallShellWorldQueries(false);
    UninstallInventoryPanel();
    // The scene goes before the popup controller, the media services, the scene objects and the
    // location host are taken away, so whatever it does on its way out still finds them in place.
    GetSceneManager().ReleaseScene();
    DestroyPopupController();
    if (GetMediaServices().animations == &GetAnimationService()) GetMediaServices().animations = nullptr;
    if (GetMediaServices().sound == &ProgramSoundService()) GetMediaServices().sound = nullptr;
    SetSceneObjects(nullptr);  // world objects
    SetLocationSceneHost(nullptr);
    // Takes out the menu listener, which carries this object's address as a number; left in, the
    // next menu event would call into an object that may be gone.
    GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(this));
    // After the listeners are removed, so that no late menu event can make the form controls
    // again.
    menuForms_.reset();
    // An empty pair replaces the sprite swarm functions set by Install.
    SetParticleFactory({});  // sprite swarms
    GetCursorManager().Hooks().showCursor = nullptr;
    GetCursorManager().Hooks().cheatMode = nullptr;
    GetSceneEffectManager().GetHooks().mousePosition = nullptr;
}

// ---------------------------------------------------------------- start routine

namespace {

// The engine's input as the software cursor's container polls it, with the mouse in design
// coordinates: its sprite is drawn through the screen layout's transform, so the pointer's window
// pixels would land at the scale squared in a window of another size than the design.
class CursorHelperInput final : public PolledInput {
public:
    void GetMousePos(float* x, float* y) override {
        *x = *y = 0;
        // The zeros stand if no position is written. With a window at twice the design size and no
        // border, the design point 100 is drawn at pixel 200; handing over the pixel 200 instead
        // would draw the cursor at 400.
        GetGameMousePos(x, y);
    }
    // From here on the calls go straight to the engine. Without one the wheel, key and character
    // are 0 and every test is false, so polling does no harm before start-up or after the stop.
    int GetMouseWheel() override { return g_Engine ? g_Engine->Input_GetMouseWheel() : 0; }
    bool IsMouseOver() override { return g_Engine && g_Engine->Input_IsMouseOver(); }
    bool KeyDown(int key) override { return g_Engine && g_Engine->Input_KeyDown(key); }
    bool KeyUp(int key) override { return g_Engine && g_Engine->Input_KeyUp(key); }
    bool KeyState(int key) override { return g_Engine && g_Engine->Input_GetKeyState(key); }
    int GetKey() override { return g_Engine ? g_Engine->Input_GetKey() : 0; }
    int GetChar() override { return g_Engine ? g_Engine->Input_GetChar() : 0; }
};

}  // namespace

bool GameServices::SetUpCursorHelper() {
    // Without resources there is nothing to draw a cursor from, so the global cursor is left as it
    // was and the caller is told.
    if (!g_pResourceManager) return false;
    // The lookups test the manager again because the cursor may call them later, when the manager
    // checked above no longer exists.
    auto sprites = [](const std::string& name) {
        return g_pResourceManager ? g_pResourceManager->GetSprite(name.c_str()) : nullptr;
    };
    auto fonts = [](const std::string& name) {
        return g_pResourceManager ? g_pResourceManager->GetFont(name.c_str()) : nullptr;
    };
    // Static because Init is given its address, and the cursor goes on polling it after this
    // function has returned.
    static CursorHelperInput input;
    g_GameCursor.Init(sprites, fonts, true, &input);
    return true;
}

// The leading "::" picks the global function. Without it the name would find this member, which
// would call itself without end.
void GameServices::SetGameCursor(int kind) { ::SetGameCursor(kind); }

int GameServices::GameCursorKind() { return g_GameCursor.CurrentKind(); }

void GameServices::SetGameCursor(int index, float angle, bool withAngle) {
    ::SetGameCursor(index);
    // Without an angle the one from the last call that gave it stays in force; it is not set back
    // to 0.
    if (withAngle) cursorAngle_ = angle;
}

void GameServices::RenderCursorSprite(float x, float y) { g_GameCursor.RenderAttachment(x, y); }

void GameServices::SetCursorAttachment(Sprite* sprite, const engVector& offset) {
    g_GameCursor.SetAttachmentOffset(offset.x, offset.y);
    ::SetCursorAttachment(sprite);
}

Sprite* GameServices::CursorAttachment() { return g_GameCursor.Attachment(); }

void GameServices::LoadLevels() {
    // The loose file wins as soon as it exists on disk. Existence is the whole test: if that file
    // then fails to load, the other one is not tried.
    g_LevelList.Load(FileExistsOnDisk(LevelList::kLooseLevelsFile) ? LevelList::kLooseLevelsFile : LevelList::kLevelsFile);
}

bool GameServices::RequestMainMenuScene(std::string* problem) {
    // Both switches are static settings of the scene class and are set first, because the request
    // below makes the scene at once.
    CAuthorizeScene::SetBrandingOff(g_bNoBranding);
    CAuthorizeScene::SetDeveloperSkipSwitch(&g_bDebugSkipGame);
    // Gives back the scene itself, so a failure can be told apart here: no scene at all, or a menu
    // scene whose layout could not be read. A scene of some other class passes without the layout
    // test.
    CBaseScene* scene = GetSceneManager().RequestScene(kMainMenuSceneKind, true);
    std::string why;
    if (!scene)
        why = GetSceneManager().CreateProblem();
    else if (auto* menu = dynamic_cast<CAuthorizeScene*>(scene); menu && !menu->MenuLayoutRead())
        why = "its layout cannot be read: " + GetGuiManager().LayoutProblem();
    // An empty reason means success. The text is written only on failure and only if the caller
    // gave a place for it. A menu with an unreadable layout is not released here, so that is left
    // to the caller.
    if (why.empty()) return true;
    if (problem) *problem = "the main menu cannot be made: " + why;
    return false;
}

// ---------------------------------------------------------------- frame

void GameServices::FocusTopmostDialog() { GetGuiManager().FocusTopmostDialog(); }

void GameServices::CloseTopmostDialog() {
    CGuiManager& gui = GetGuiManager();
    // Nothing happens without an open modal dialog, or when the topmost one is not a CXDialog.
    if (!gui.IsModalDialogOpen()) return;
    if (auto* dialog = dynamic_cast<CXDialog*>(gui.GetTopmostDialog())) dialog->Close(0);
}

void GameServices::UpdateBeforeStart(float dt) { GetSceneManager().UpdateBeforeStart(dt); }

void GameServices::GuiOnChar(int character) { GetGuiManager().OnChar(character); }

void GameServices::GuiOnKeyDown(int key) { GetGuiManager().OnKeyDown(key); }

void GameServices::UpdateSceneBackground() {
    // The scene scroll is 0 until the location's scroll exists.
    ScreenBackground().FitTextureToScreen(0, 0, static_cast<float>(g_ScreenLayout.coverWidth),
                                          static_cast<float>(g_ScreenLayout.coverHeight), g_ScreenLayout.scaleX);
}

void GameServices::UpdateGui(float dt) {
    // Must come before the update: presses added during it then stay readable for the rest of the
    // frame, while clearing afterwards would wipe them before anyone else had looked.
    GetTutorialEvents().pressedButtons.clear();  // the presses of this frame only
    GetGuiManager().Update(dt);
}

void GameServices::UpdateScenes(float dt) { GetSceneManager().Update(dt); }

bool GameServices::HandleEscape() { return HandleEscapeKey(); }

// ---------------------------------------------------------------- render

void GameServices::RenderBeforeStart() { GetSceneManager().RenderBeforeStart(); }

// True asks for the screen to be darkened. The cases are tried in order: no modal dialog, a single
// dialog that is closing, then the dialog on top.
bool GameServices::DimValue() {
    CGuiManager* gui = GuiManagerIfAlive();
    // With no modal dialog open the answer depends on the scene's hint alone.
    if (!gui || !gui->IsModalDialogOpen()) return GetSceneManager().IsHintReady();
    const auto& modal = gui->ModalList();
    // A lone dialog that is closing stops the darkening at once, not when it has gone. With two or
    // more in the list this step is skipped, because another dialog remains when the closing one
    // is gone; the top one then decides below.
    if (modal.size() == 1) {
        auto* dialog = dynamic_cast<CXDialog*>(modal.front());
        if (dialog && dialog->dialogState == CXDialog::Closing) return false;
    }
    // The dialog on top answers while it is visible; a hidden one (or none that is a dialog) darkens.
    auto* top = modal.empty() ? nullptr : dynamic_cast<CXDialog*>(modal.back());
    if (!top || !top->IsVisible()) return true;
    return top->FadesToBlackScreen();
}

bool GameServices::HintReady() { return GetSceneManager().IsHintReady(); }

// ---------------------------------------------------------------- developer mode

bool GameServices::CheatKeysBlocked() {
    CGuiManager* gui = GuiManagerIfAlive();
    if (!gui) return false;
    // The cheat keys are plain letters, so they are held back while a name can be typed: for the
    // two profile dialogs on layer 1 only, for the inventory dialog on whichever layer is current.
    if (gui->currentLayer == 1 &&
        (GuiDialogVisible(1, "new_profile_dialog") || GuiDialogVisible(1, "edit_profile_dialog")))
        return true;
    return GuiDialogVisible(gui->currentLayer, "rename_inventory_object_dialog");
}

// Replaces the profile by a new one of the same name, carrying over its options, its record file
// and the location it was in. The order matters: everything needed from the old profile is taken
// out first, then it is removed, and only then is the new one made and filled.
void GameServices::CheatRestartProfileGame() {
    ProfileManager& profiles = GetProfileManager();
    Profile* profile = profiles.GetCurrentProfile();
    // Without a current profile nothing is touched, not even the running games.
    if (!profile) return;
    // The location controller lets go of its games; the scene destroys it later.
    if (CGameControlCenter* centre = GetSceneManager().GetGameControlCenter()) centre->Release();
    // Name, options and level are copies on purpose. RemoveProfile takes away the profile they
    // come from, and a reference into it would be left dangling.
    const std::wstring name = profile->m_wsName;
    const ProfileOptions options = profile->m_Options;
    const std::string level = profile->GetActiveSaveLocation().m_srLevel;
    // The record file survives the restart: read before the profile goes, written back after.
    const std::string folder = profiles.GetProfileFolder(name);
    const std::string recordFile = folder + "data.record";
    TSaveLocation record;
    SaveFileStatus status;
    // The true here reads the file into the record; the false in the later call writes the record
    // out to the same path.
    const bool recordRead = SaveLoadTSaveLocation(recordFile, record, true, status);
    profiles.RemoveProfile(name);
    // If the record could not be read nothing is written back, so an empty record never takes the
    // place of a real one.
    if (recordRead) {
        std::error_code ec;
        // The folder may have gone with the profile, so it is made again before the write. The
        // error code form keeps a failure from throwing.
        std::filesystem::create_directories(folder, ec);
        SaveLoadTSaveLocation(recordFile, record, false, status);
    }
    Profile* fresh = profiles.AddProfile(name, "Recruit");
    profiles.SelectProfile(name);
    // The kept options go on last, over those the new profile was made with. If no profile was
    // made this step is skipped.
    if (fresh) SetProfileOptions(fresh, options);
    // The restarted game continues in the location the profile was in.
    g_sStartLevel = level;
    WriteSaveTrace("CAuthorizeScene::RestartAndCastPlay");
}

void GameServices::CheatReloadLocation() {
    // The location is entered again by way of the splash scene, which is requested at once. The
    // progress is put back to 0 so that the new load does not start from the value the last one
    // ended on.
    GetSceneManager().RequestScene(kSplashSceneKind, true);
    SetLoadingProgress(0);
}

// The saved game's player decides: the first player switches to the second when the second one's
// game is set (above 1), the second always back to the first.
void GameServices::CheatSwitchParallelGame() {
    CGameControlCenter* centre = GetSceneManager().GetGameControlCenter();
    Profile* profile = GetProfileManager().GetCurrentProfile();
    // All three are needed: a location controller to do the switch, a game that has two players,
    // and a profile whose save tells who is active.
    if (!centre || !HasParallelGames() || !profile) return;
    const TSaveLocation& save = profile->GetActiveSaveLocation();
    // With part 0 active and a second game of 3 the switch goes to part 1; with a second game of 1
    // the key does nothing. With part 1 active it goes back to part 0 without looking at the game
    // number.
    if (save.m_nActivePart == 0 && save.m_nSlot1Game > 1)
        centre->SwitchParallelGame(false, 1);
    else if (save.m_nActivePart == 1)
        centre->SwitchParallelGame(false, 0);
}

bool GameServices::HasLocationController() { return GetSceneManager().GetGameControlCenter() != nullptr; }

void GameServices::ShowMiniWindowInterface(bool on) {
    if (CGameControlCenter* centre = GetSceneManager().GetGameControlCenter()) centre->ShowMiniWindowInterface(on);
}

bool GameServices::HasParallelGames() { return GetSceneManager().HasParallelGames(); }

std::vector<std::wstring> GameServices::FrameListNames() {
    // An additional game in play hides the main one from the list; with neither the list is empty.
    CBaseGame* game = g_pAdditionalGame ? g_pAdditionalGame : g_pMainGame;
    std::vector<std::string> lines;
    if (game) game->GetObjectNameList(lines);
    std::vector<std::wstring> names;
    for (const std::string& line : lines) names.push_back(ToWide(line));
    return names;
}

bool GameServices::FrameListTitlePos(float* x, float* y) {
    CBaseGui* control = FindGuiObject("text_debug_gui_int_frame");
    // The position is written only when the control exists, so the caller must test the answer
    // before using x and y.
    if (!control) return false;
    *x = control->position.x;
    *y = control->position.y;
    return true;
}

std::vector<std::wstring> GameServices::AgeLocationDebugMessages() {
    CGameControlCenter* centre = GetSceneManager().GetGameControlCenter();
    // While there is no location controller the countdown stands still.
    if (!centre) return {};
    // A reference, so the message that ages out leaves the controller's own list. The caller gets
    // a copy and may keep it.
    std::vector<std::wstring>& messages = centre->m_vecDebugMessages;
    debugMessageCountdown_ -= g_Engine ? g_Engine->Timer_GetDelta() : 0;
    // One countdown serves the whole list, and it runs on while the list is empty. A message that
    // arrives in an empty list 4 seconds into a round is therefore gone after 1 second, not 5.
    if (debugMessageCountdown_ <= 0) {
        // Set to 5 and not raised by 5, so one very long frame drops a single message instead of
        // several.
        debugMessageCountdown_ = 5;
        if (!messages.empty()) messages.erase(messages.begin());
    }
    return messages;
}

void GameServices::RenderLastParallelGame() {
    // Both the description of the main game and its list may be empty, and back() on an empty list
    // is undefined, so the test has to come first.
    if (!g_pMainGameDesc || g_pMainGameDesc->m_AddlyGames.empty()) return;
    TGame* last = g_pMainGameDesc->m_AddlyGames.back();
    // An entry can be there without a game object; it is then passed over and no earlier entry is
    // drawn in its place.
    if (last && last->m_pGame) last->m_pGame->RenderFrame(false);
}

void GameServices::RenderDebugGuiText() { RenderDebugGuiTextControl(); }

void GameServices::RenderGameObjState() { RenderLayerControl(2, "game_obj_state", true); }

void GameServices::RenderFpsControl() { RenderLayerControl(2, "fps", false); }

// ---------------------------------------------------------------- device and stop

void GameServices::OnDeviceLost() {
    // One call covers both the video objects and the scenes here. On the way back they are
    // separate, RestoreVideoObjects and OnDeviceRestored, so the caller has to make both calls.
    VideoObjects().OnDeviceLost();
    GetSceneManager().OnDeviceLost();
}

void GameServices::RestoreVideoObjects() { VideoObjects().OnDeviceRestored(); }

void GameServices::OnDeviceRestored() { GetSceneManager().OnDeviceRestored(); }

void GameServices::DeletePopupController() { DestroyPopupController(); }

void GameServices::ReleaseScene() { GetSceneManager().ReleaseScene(); }

void GameServices::DeleteCursorHelperGui() { g_GameCursor.Reset(); }

// ---------------------------------------------------------------- frame layers

void GameServices::RenderBackgroundLayer() { GetSceneManager().RenderBackgroundLayer(); }

void GameServices::RenderSceneLayer() { GetSceneManager().RenderSceneLayer(); }

void GameServices::RenderGameLayer() { GetSceneManager().RenderGameLayer(); }

void GameServices::RenderGui() { GetGuiManager().Render(); }

void GameServices::RenderFrontLayer() { GetSceneManager().RenderFrontLayer(); }

// The flag plays no part here; the pass alone selects the dialogs to draw.
void GameServices::RenderGuiLayerPass(int pass, int flag) { GetGuiManager().RenderDialogs(pass); }

void GameServices::RenderOverlayLayer() { GetSceneManager().RenderOverlayLayer(); }

void GameServices::RenderPopups() {
    if (PopupController* popups = GetPopupController()) popups->Render();
}

void GameServices::RenderFadeLayer() { GetSceneManager().RenderFadeLayer(); }

void GameServices::GrabScreen() {
    const std::string path = ProfileCapturePath();
    // An empty path means there is no place to save to, and the screen is then not grabbed.
    if (!path.empty() && g_Engine) g_Engine->System_GrabScreen(ToWide(path).c_str());
}

// ---------------------------------------------------------------- interface host

void GameServices::GetMousePos(float* x, float* y) { GetGameMousePos(x, y); }

void GameServices::GetDesignSize(float* width, float* height) { ::GetDesignSize(width, height); }

bool GameServices::CheatMode() { return g_bCheatMode; }

bool GameServices::LocationSceneCurrent() { return GetSceneManager().GetCurrentKind() == kHidingObjectsSceneKind; }

// This switch and the next count only together with cheat mode, so one left on has no effect once
// cheat mode is off.
bool GameServices::DebugEndObjectMovies() { return g_bCheatMode && g_bDebugKeyE; }

bool GameServices::ShowHitMasks() { return g_bCheatMode && g_bDebugTab; }

void GameServices::ShowPopupAt(const std::string& popupName, CBaseGui* control) {
    // The popup is found by its name alone; the control is not passed on.
    if (PopupController* popups = GetPopupController()) popups->ShowAt(popupName);
}

Font* GameServices::GetResourceFont(const std::string& fontName) {
    // An empty name gives null without asking the resource manager, so a control that names no
    // font causes no lookup.
    return g_pResourceManager && !fontName.empty() ? g_pResourceManager->GetFont(fontName.c_str()) : nullptr;
}

Sprite* GameServices::GetResourceSprite(const std::string& spriteName) {
    return g_pResourceManager && !spriteName.empty() ? g_pResourceManager->GetSprite(spriteName.c_str()) : nullptr;
}

bool GameServices::LeftButtonReleased() { return EngineLeftButtonReleased(); }

bool GameServices::LeftButtonPressed() { return EngineLeftButtonPressed(); }

bool GameServices::LeftButtonHeld() { return EngineLeftButtonHeld(); }

int GameServices::MouseWheel() { return EngineMouseWheel(); }

float GameServices::EngineTime() { return EngineRunningTime(); }

float GameServices::FrameDelta() { return EngineFrameDelta(); }

uint32_t GameServices::Milliseconds() { return EngineMilliseconds(); }

CBaseGui* GameServices::FindControlBySerial(int serial) { return FindRegisteredControl(serial); }

bool GameServices::OpenWebAddress(const std::string& address) { return platform::OpenWebAddress(address); }

bool GameServices::OpenUrlFromFile(const std::string& fileName) {
    std::string address;
    // The address is opened only if the file could be read. True therefore means that both steps
    // worked.
    return ReadWebAddressFile(fileName, &address) && OpenWebAddress(address);
}

// ---------------------------------------------------------------- the current profile's records

namespace {

Profile* ServicesCurrentProfile() { return GetProfileManager().GetCurrentProfile(); }

// Points into the current profile, so it is good only until that profile or its active save
// changes. The callers below fetch it afresh each time and do not keep it. Null means no profile
// is selected.
TSaveLocation* ServicesActiveSaveLocation() {
    Profile* profile = ServicesCurrentProfile();
    return profile ? &profile->GetActiveSaveLocation() : nullptr;
}

}  // namespace

bool GameServices::ProfileHintChargeTime(float* seconds) {
    Profile* profile = ServicesCurrentProfile();
    // False leaves the caller's value alone, so a default set beforehand stays in force.
    if (!profile) return false;
    *seconds = profile->m_Options.m_fHintRechargeTime;
    return true;
}

bool GameServices::ProfileHintsAllowed() {
    Profile* profile = ServicesCurrentProfile();
    // No profile means not allowed, here and for skipping below.
    return profile && profile->m_Options.m_bHintEnabled;
}

bool GameServices::ProfileSkipAllowed() {
    Profile* profile = ServicesCurrentProfile();
    return profile && profile->m_Options.m_bSkipEnabled;
}

bool GameServices::ProfileCounter(const std::string& name, bool total, int* value) {
    TSaveLocation* record = ServicesActiveSaveLocation();
    // Tells "no profile" apart from a counter that stands at 0, which SavedCounter does not: it
    // gives 0 for both.
    if (!record) return false;
    *value = total ? record->GetCounterTotal(name, true) : record->GetCounter(name, true);
    return true;
}

int GameServices::SavedCounter(const std::string& name) {
    TSaveLocation* record = ServicesActiveSaveLocation();
    return record ? record->GetCounter(name, true) : 0;
}

void GameServices::AddSavedCounter(const std::string& name) {
    // Without a profile there is nowhere to count, and the call is dropped.
    if (TSaveLocation* record = ServicesActiveSaveLocation()) record->AddCounters(name, false);
}

bool GameServices::SavedInventoryHasItem(const std::string& item) {
    // Looked up without making the player character's state: a question never adds a record.
    const TSaveLocation* record = ServicesActiveSaveLocation();
    if (!record) return false;
    // The map is keyed by the active part, the same number the parallel game switch tests, so only
    // the items of the player now in play count. An item held by the other player gives false.
    auto location = record->m_mapLocations.find(record->m_nActivePart);
    return location != record->m_mapLocations.end() && FindItem(location->second.items, item) != nullptr;
}

bool GameServices::ColourResetHolds(const std::string& name) {
    const TSaveLocation* record = ServicesActiveSaveLocation();
    // A name counts as soon as it is in the save's set; the set holds no further state for it.
    return record && record->m_setFlaggedTextKeys.count(name) != 0;
}

bool GameServices::GetPaletteState(PaletteState* state) {
    const TSaveLocation* record = ServicesActiveSaveLocation();
    if (!record) return false;
    state->on = record->m_bPaletteOn;
    // The same flag SetPaletteSeen raises, so the state read after that call has it on.
    state->seen = record->m_bPaletteFlag2;
    // The two lists are copied, so the caller's state does not follow later changes to the save
    // and has to be asked for again.
    state->brushes = record->m_vecPaletteIds;
    state->paints = record->m_vecPaletteIds2;
    return true;
}

void GameServices::SetPaletteSeen() {
    if (TSaveLocation* record = ServicesActiveSaveLocation()) record->m_bPaletteFlag2 = true;
}

// ---------------------------------------------------------------- cursor, popups, scenes

// The main game keeps no cursor of its own yet: only the global cursor changes.
void GameServices::ShowGameCursor(int cursorIndex) { ::SetGameCursor(cursorIndex); }

// With no main game the answer is -1, so the caller can tell that from a real kind.
int GameServices::MainGameKind() { return g_pMainGame ? g_pMainGame->findListKind : -1; }

void GameServices::SetGameCursorByName(const std::string& cursorName) {
    ::SetGameCursor(FindGameCursorIndex(cursorName));
}

void GameServices::ShowPopupText(const std::string& popupName, const std::wstring& text) {
    if (PopupController* popups = GetPopupController()) popups->Show(popupName, text);
}

void GameServices::SetPopupText(const std::string& popupName, const std::string& token) {
    if (PopupController* popups = GetPopupController()) popups->SetText(popupName, token);
}

// The two flags have opposite senses: the manager's second argument asks for the change at once,
// so a deferred request passes false.
void GameServices::RequestScene(int kind, bool deferred) { GetSceneManager().RequestScene(kind, !deferred); }

// ---------------------------------------------------------------- particles

namespace {

// Kept in one static object so that DeleteParticleResources can recognise the program's own
// service by its address.
ParticleManagerService& ProgramParticleService() {
    static ParticleManagerService service(GetParticleManager());
    return service;
}

}  // namespace

void GameServices::CreateParticleResources() { GetParticleSystemHolder().Load(); }

void GameServices::LoadParticles() {
    CParticleManager& particles = GetParticleManager();
    // The hooks are set before Init, so the manager has them from its first moment.
    particles.GetHooks().windowFocused = [] { return g_bWindowFocused; };
    particles.GetHooks().statusCheck = [](const std::string& control, int handle,
                                          const std::vector<std::string>& params, bool attach) {
        // Attaching hands over the control's parameters; detaching needs only the emitter and the
        // control.
        if (attach) CParticleControllerStatusCheck::AttachEmitter(handle, control, params);
        else CParticleControllerStatusCheck::DetachEmitter(handle, control);
    };
    // The size given is the design size, cut to whole units, not the size of the window.
    particles.Init(g_Engine, static_cast<int>(g_fDesignWidth), static_cast<int>(g_fDesignHeight));
    // Published last, so nobody can reach the particles through the media services before the
    // manager has been set up.
    GetMediaServices().particles = &ProgramParticleService();
}

int GameServices::CreateEmitter(const std::string& name) { return GetParticleManager().CreateEmitter(name, false); }

// The manager gets the address of this function's own copy, so a change it makes to the number
// does not reach the caller.
void GameServices::UpdateEmitter(int emitter, float dt) { GetParticleManager().UpdateEmitter(dt, &emitter); }

void GameServices::RegisterSweptParticles() {
    // Game event 10: the next frame takes the mouse afresh, so a jump leaves no wind.
    constexpr int kSweepResetEvent = 10;
    // Registered with 0 in place of an object's address. The callback uses no member of this
    // class, so it does not depend on how long this object lives.
    GetEventManager().AddListener(1, kSweepResetEvent, kAnySender, 0,
                                  [](EventSender, uintptr_t) { GetSnowSweep().ResetMouse(); });
    // Asked while the sweep runs, so switching the effects off takes hold without registering
    // again.
    GetSnowSweep().GetHooks().effectsRunning = [] { return g_bEffectsRunning; };
    GetSnowSweep().GetHooks().mousePosition = [] {
        SnowSweep::Point p;
        GetGameMousePos(&p.x, &p.y);
        return p;
    };
}

void GameServices::UpdateSweptParticles(float dt) { GetSnowSweep().Update(dt); }

void GameServices::UpdateParticles(float dt) { GetParticleManager().Update(dt); }

// Undoes LoadParticles and CreateParticleResources from the outside in: first the published
// service, so that no new call comes in, then the manager, then the holder's resources.
void GameServices::DeleteParticleResources() {
    if (GetMediaServices().particles == &ProgramParticleService()) GetMediaServices().particles = nullptr;
    GetParticleManager().Shutdown();
    // Only after the shutdown, so that an emitter which ends there can still reach the status
    // check hook.
    GetParticleManager().GetHooks() = {};
    GetParticleSystemHolder().Shutdown();
}

// ---------------------------------------------------------------- scene effects

void GameServices::LoadSceneEffects() {
    GetSceneEffectManager().Init();
}

void GameServices::UpdateSceneEffects(float dt) { GetSceneEffectManager().Update(dt); }

void GameServices::RemoveSceneEffects() { GetSceneEffectManager().Clear(); }

// ---------------------------------------------------------------- animations

void GameServices::LoadAnimations() { GetAnimationManager().LoadAnimations(); }

int GameServices::CreateAnimation(const std::string& name) { return GetAnimationManager().CreateAnimation(name.c_str()); }

// The same as the form below with fromStart false.
void GameServices::PlayAnimation(int id) { GetAnimationManager().PlayAnimation(id, true, false, false); }

void GameServices::PlayAnimation(int id, bool fromStart) { GetAnimationManager().PlayAnimation(id, true, false, fromStart); }

void GameServices::UpdateAnimation(int id, float dt) { GetAnimationManager().UpdateAnimation(id, dt); }

void GameServices::RenderAnimation(int id, float x, float y, float angle, uint8_t alpha) {
    // The manager takes the alpha by address; this copy lives until the call returns.
    const unsigned char a = alpha;
    GetAnimationManager().RenderAnimation(id, x, y, angle, nullptr, &a);
}

// Works on a copy, so the caller's variable keeps the old number and must not be used as an
// animation afterwards. The form below passes on the caller's own variable.
void GameServices::ReleaseAnimation(int id) { GetAnimationManager().ReleaseAnimation(id, false); }

void GameServices::ReleaseAnimation(int& id, bool forced) { GetAnimationManager().ReleaseAnimation(id, forced); }

void GameServices::UpdateAnimations(float dt) { GetAnimationManager().UpdateAll(dt); }

void GameServices::DeleteAnimationResources() { GetAnimationManager().UnloadAll(); }

// ---------------------------------------------------------------- movies

namespace {
// The named sprites of movie buttons and answer icons come from the program's resources.
class ProgramMovieSprites : public ISpriteSource {
public:
    Sprite* GetSprite(const std::string& name) override {
        return g_pResourceManager ? g_pResourceManager->GetSprite(name.c_str()) : nullptr;
    }
};

bool MovieDialogVisible(const char* name) {
    CBaseGui* dialog = FindGuiObject(name);
    return dialog && dialog->IsVisible();
}

// What a movie asks of the program while it plays. Apart from its sprite source it holds no state:
// the answers come from the globals and the shared functions at the moment of the question.
// LoadDeclaredMovies puts it in place and DestroyMovies takes it out.
class ProgramMovieHost : public IMovieHost {
public:
    bool HasControlCentre() override { return MovieControlCentreExists(); }
    void ShowMiniWindowInterface(bool on) override { MovieShowMiniWindowInterface(on); }
    // The control centre's current movie is the one the blocking world object shows.
    bool OtherMovieHidesInterface(const CMoviePlayer* self) override {
        CWorldObject* object = g_pGameControlCenter ? g_pGameControlCenter->m_pBlockingObject : nullptr;
        auto* player = object ? dynamic_cast<CMoviePlayer*>(object->movie) : nullptr;
        // A movie asking about itself gets false, so its own hidden interface does not look like
        // the work of another. False also comes back when nothing blocks or when the blocking
        // object shows no movie.
        return player && player != self && player->interfaceHidden;
    }
    void CloseInventoryPanel(float dt) override { hud::CloseInventoryPanelAtOnce(dt); }
    void SetHintDialogsState(int result) override {
        if (g_pGameControlCenter) g_pGameControlCenter->SetHintDialogsState(result);
    }
    // Either of the two dialogs is enough; one that does not exist counts as not visible.
    bool MenuDialogVisible() override { return MovieDialogVisible("menu_dialog") || MovieDialogVisible("setting_dialog"); }
    bool LocationReplay() override { return g_bReplayMode; }
    // The frame's cursor-visible switch; the next frame sets it again.
    void ShowCursor(bool on) override { FrameCursorShown() = on; }
    void RestoreLocationFrame() override { MovieRestoreLocationFrame(); }
    void OpenHintDialogByName(const std::string& name) override { MovieOpenHintDialog(name); }
    void FireTrigger(int kind, const std::string& name, const std::string& text) override {
        MovieFireTrigger(kind, name, text);
    }
    void SetLastStoppedMovie(const std::string& name) override { MovieRecordStopped(name); }
    void StartProfileSound(const std::string& entry) override { MovieStartProfileSound(entry); }
    void StopProfileSound(const std::string& entry) override { MovieStopProfileSound(entry); }
    bool ProfileMusicVolume(int* volume) override { return MovieProfileMusicVolume(volume); }
    bool ProfileSoundVolume(int* volume) override { return MovieProfileSoundVolume(volume); }
    void SetGameCursor(int index) override { MovieSetGameCursor(index); }
    bool LeftButtonReleased() override { return EngineLeftButtonReleased(); }
    // A pointer to a member of this host, which is itself static, so it stays good for as long as
    // the program runs.
    ISpriteSource* Sprites() override { return &sprites_; }

private:
    ProgramMovieSprites sprites_;
};

ProgramMovieHost& TheProgramMovieHost() {
    static ProgramMovieHost host;
    return host;
}
}  // namespace

void GameServices::LoadDeclaredMovies() {
    // The host and the click flag go in before the movies are loaded, so a movie finds both from
    // the start. The media services learn of the manager last, when its movies are there.
    SetMovieHost(&TheProgramMovieHost());
    GetMovieGlobals().clickConsumed = &g_bMovieClickTaken;
    GetMovieManager().LoadDeclaredMovies();
    GetMediaServices().movies = &GetMovieManager();
}

void GameServices::UpdateMovies(float dt) { GetMovieManager().Update(dt); }

void GameServices::DestroyMovies() {
    // The movies go first, while the host and the click flag are still in place, so that a movie
    // which reports its stop still has someone to report to. The pointers are cleared after that.
    GetMovieManager().DestroyAllMovies();
    if (GetMediaServices().movies == &GetMovieManager()) GetMediaServices().movies = nullptr;
    // Cleared only if it still points at the program's flag; one set by someone else is left
    // alone.
    if (GetMovieGlobals().clickConsumed == &g_bMovieClickTaken) GetMovieGlobals().clickConsumed = nullptr;
    SetMovieHost(nullptr);
}

std::vector<std::string> GameServices::PlayingMovieNames() { return GetMovieManager().LiveNames(); }

// ---------------------------------------------------------------- main menu

void GameServices::WatchMenuReady() {
    // Game event 31: the main menu shows its buttons; the demo's form controls go to work on the
    // layout just read (the previous visit's listener lets go of its controls first).
    GetEventManager().AddListener(1, kMenuReadyEvent, kAnySender, reinterpret_cast<uintptr_t>(this),
                                  [](EventSender, uintptr_t data) {
                                      // The callback captures nothing, so this object travels as
                                      // the number given at registration and is turned back into a
                                      // pointer here.
                                      auto* self = reinterpret_cast<GameServices*>(data);
                                      // The explicit reset is needed: in the assignment below the
                                      // new listener is built before the old one is deleted, and
                                      // without the reset both would hold the controls for a
                                      // moment.
                                      self->menuForms_.reset();
                                      self->menuForms_ = std::make_unique<DemoOptionsListener>();
                                  });
}
