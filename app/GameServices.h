// The program's installed services: the shell's AppServices, the frame render's layers and the
// interface's host in one object that forwards each hook to its owner (the scene manager, the GUI
// manager, the popup controller, the game cursor, the level list, the profiles). main() makes one
// and installs it before the run.
#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "core/Stage.h"
#include "app/DemoOptionsListener.h"
#include "app/ProfileAppServices.h"
#include "gui/GuiHost.h"

class GameServices;
class IActionServices;
// Installs the program's answers to the tutorial manager (null: the default answers again).
void InstallGameTutorialHost(GameServices* services);
// The program's answers to the layouts' actions: the scene manager's location controller, the
// running main game, the live movies and the mouse in game coordinates (GameServicesActions.cpp).
IActionServices& ProgramActionServices();

class GameServices : public ProfileAppServices, public IFrameLayers, public IGuiHost {
public:
    // Installs this object as the shell's services, the frame layers and the interface host, and
    // the scene kinds, the scene manager's hooks and the popup resources.
    void Install();
    // Puts the do-nothing sets back.
    void Uninstall();

    // AppServices: start routine
    bool SetUpCursorHelper() override;
    void SetGameCursor(int kind) override;
    int GameCursorKind() override;
    void RenderCursorSprite(float x, float y) override;
    void LoadLevels() override;
    bool RequestMainMenuScene(std::string* problem) override;
    // AppServices: frame
    void FocusTopmostDialog() override;
    void CloseTopmostDialog() override;
    void UpdateBeforeStart(float dt) override;
    void GuiOnChar(int character) override;
    void GuiOnKeyDown(int key) override;
    void UpdateSceneBackground() override;
    void UpdateGui(float dt) override;
    void UpdateScenes(float dt) override;
    bool HandleEscape() override;
    // AppServices: render
    void RenderBeforeStart() override;
    bool DimValue() override;
    bool HintReady() override;
    // AppServices: developer mode
    bool CheatKeysBlocked() override;
    void CheatRestartProfileGame() override;
    void CheatReloadLocation() override;
    void CheatSwitchParallelGame() override;
    bool HasLocationController() override;
    void ShowMiniWindowInterface(bool on) override;
    bool HasParallelGames() override;
    // The additional game's (else the main game's) list of objects short of their last state.
    std::vector<std::wstring> FrameListNames() override;
    bool FrameListTitlePos(float* x, float* y) override;
    // The location controller's developer messages, the oldest dropped every 5 s.
    std::vector<std::wstring> AgeLocationDebugMessages() override;
    // The last parallel game's frame (into the snapshot target the shell has begun).
    void RenderLastParallelGame() override;
    // The render pass's developer controls: "text_debug_gui_int", layout 2's "game_obj_state"
    // and "fps".
    void RenderDebugGuiText() override;
    void RenderGameObjState() override;
    void RenderFpsControl() override;
    // AppServices: device and stop
    void OnDeviceLost() override;
    void RestoreVideoObjects() override;
    void OnDeviceRestored() override;
    void DeletePopupController() override;
    void ReleaseScene() override;
    void DeleteCursorHelperGui() override;

    // IFrameLayers
    void RenderBackgroundLayer() override;
    void RenderSceneLayer() override;
    void RenderHintDialog() override;
    void RenderGameLayer() override;
    void RenderGui() override;
    void RenderFrontLayer() override;
    void RenderGuiLayerPass(int pass, int flag) override;
    void RenderOverlayLayer() override;
    void RenderPopups() override;
    void RenderFadeLayer() override;
    bool ReplayMode() override { return ProfileReplayMode(); }
    void GrabScreen() override;
    float BlackAlphaParam() override;

    // IGuiHost
    void GetMousePos(float* x, float* y) override;
    void GetDesignSize(float* width, float* height) override;
    bool CheatMode() override;
    bool LocationSceneCurrent() override;
    // The developer key E, held in cheat mode.
    bool DebugEndObjectMovies() override;
    // The developer switch of the hit masks (Tab, in cheat mode).
    bool ShowHitMasks() override;
    void ShowPopupAt(const std::string& popupName, CBaseGui* control) override;
    Font* GetResourceFont(const std::string& fontName) override;
    Sprite* GetResourceSprite(const std::string& spriteName) override;
    // The left button, the wheel, the clocks and the registry's controls by serial are the
    // engine's; web pages open through the platform layer.
    bool LeftButtonReleased() override;
    bool LeftButtonPressed() override;
    bool LeftButtonHeld() override;
    int MouseWheel() override;
    float EngineTime() override;
    float FrameDelta() override;
    uint32_t Milliseconds() override;
    CBaseGui* FindControlBySerial(int serial) override;
    bool OpenWebAddress(const std::string& address) override;
    bool OpenUrlFromFile(const std::string& fileName) override;
    // One answer for the shell and the interface: a current profile exists.
    bool HasProfile() override { return ProfileAppServices::HasProfile(); }
    // The location's control centre exists (the movies' profile sounds and the game-screen
    // controls ask; GameServicesControlCentre.cpp).
    bool HasControlCentre() override;
    // The cursor a hovered control asks for, with its angle when it names one; the frame resets
    // the kind through AppServices::SetGameCursor.
    void SetGameCursor(int index, float angle, bool withAngle) override;
    float GameCursorAngle() override { return cursorAngle_; }
    // The sprite a dragged interface item leaves with the game cursor, drawn at the mouse plus the
    // offset while it is set.
    void SetCursorAttachment(Sprite* sprite, const engVector& offset) override;
    Sprite* CursorAttachment() override;
    // The current profile's options and its active save location: counters, saved inventory and
    // palette data (each answer "no profile" without one).
    bool ProfileHintChargeTime(float* seconds) override;
    bool ProfileHintsAllowed() override;
    bool ProfileSkipAllowed() override;
    bool ProfileCounter(const std::string& name, bool total, int* value) override;
    int SavedCounter(const std::string& name) override;
    void AddSavedCounter(const std::string& name) override;
    bool SavedInventoryHasItem(const std::string& item) override;
    bool ColourResetHolds(const std::string& name) override;
    bool GetPaletteState(PaletteState* state) override;
    void SetPaletteSeen() override;
    // The game cursor by index or by cursor sprite name (an unknown name clears the cursor).
    void ShowGameCursor(int cursorIndex) override;
    void SetGameCursorByName(const std::string& cursorName) override;
    // The running main game's display kind (-1 without one): the find list hides its lines in kind 4.
    int MainGameKind() override;
    // The popup controller's boxes with a text.
    void ShowPopupText(const std::string& popupName, const std::wstring& text) override;
    void SetPopupText(const std::string& popupName, const std::string& token) override;
    // The scene manager's switch: at once, or over the next updates when deferred.
    void RequestScene(int kind, bool deferred) override;

    // Particles: the particle manager, its media-seam service, the snow sweep and the swarm holder.
    void CreateParticleResources() override;
    void LoadParticles() override;
    int CreateEmitter(const std::string& name) override;
    void UpdateEmitter(int emitter, float dt) override;
    void RegisterSweptParticles() override;
    void UpdateSweptParticles(float dt) override;
    void UpdateParticles(float dt) override;
    void DeleteParticleResources() override;
    // Scene effects.
    void LoadSceneEffects() override;
    void UpdateSceneEffects(float dt) override;
    void RemoveSceneEffects() override;

    // Animations: the shell's and the interface's hooks, over the animation manager
    void LoadAnimations() override;
    int CreateAnimation(const std::string& name) override;
    void PlayAnimation(int id) override;
    void PlayAnimation(int id, bool fromStart) override;
    void UpdateAnimation(int id, float dt) override;
    void RenderAnimation(int id, float x, float y, float angle, uint8_t alpha) override;
    void ReleaseAnimation(int id) override;
    void ReleaseAnimation(int& id, bool forced) override;
    void UpdateAnimations(float dt) override;
    void DeleteAnimationResources() override;

    // Location data: the game screen's one control lookup and the task dialog's update
    // (GameServicesLocation.cpp).
    CBaseGui* FindGuiObject(const std::string& name) override;
    bool UpdateTaskDialogIfShown(float dt) override;

    // World objects and their triggers, over the world-object registry (GameServicesWorld.cpp)
    GameServices();
    ~GameServices() override;
    void FireWorldTrigger(int kind, const std::string& name, const std::string& text) override;
    void FireObjectTrigger(int kind, const std::string& text1, const std::string& text2) override;
    // The registry's global object description of that name (else of that type); null when not declared.
    const THidingObjectDesc* GlobalObjectDescription(const std::string& name) override;
    // An object's flight into the inventory ends at once and hands out its position and trail; the
    // game's flying object restarts from such a position (GameServicesFlights.cpp).
    bool FinishInventoryFlight(CBaseGame* game, const std::string& objectName, GuiInventoryFlight* out) override;
    bool RestartFlyingObject(CBaseGame* game, const std::string& objectName, const GuiInventoryFlight& from,
                             float speed) override;
    std::vector<IGuiMessageWorldObject*> FindWorldObjectsByName(const std::string& name) override;
    CWorldObject* FindObjectInAnyGame(const std::string& name) override;
    std::vector<CWorldObject*> GameObjects(CBaseGame* game) override;
    std::vector<ObjectState> GameObjectStates(bool additionalGame) override;
    std::vector<ObjectState> WorldObjectStatesNamed(const std::string& name) override;
    std::string WorldObjectName(CWorldObject* object) override;
    const THidingObjectDesc* WorldObjectDescription(CWorldObject* object) override;
    const TStateHidingObjDesc* WorldObjectCurrentState(CWorldObject* object) override;
    int WorldObjectStateIndex(CWorldObject* object) override;
    Sprite* WorldObjectActiveSprite(CWorldObject* object) override;
    engVector WorldObjectPosition(CWorldObject* object) override;
    void IterateWorldObject(CWorldObject* object, int step, bool flag) override;
    Sprite* FindRegistrySprite(const std::string& spriteName) override;

    // Location play: the game being played, from the control centre's values
    // (GameServicesControlCentre.cpp).
    bool CurrentGameType(int* gameType) override;
    // The games the location plays, the mini window, the right-hand menu and a world object's
    // reaction to an item (GameServicesRunningGames.cpp).
    CBaseGame* MainGame() override;
    CBaseGame* AdditionalGame() override;
    const TGame* MainGameDesc() override;
    int GameNumber(CBaseGame* game) override;
    bool RunningGame(int* gameNumber, bool* puzzleActive) override;
    int GameState(int gameNumber) override;
    bool MainGameSkipButtonEnabled() override;
    bool MainGameHasHintOrAction(int gameNumber) override;
    bool AdditionalGameRunning() override;
    bool AdditionalGameNumber(int* gameNumber) override;
    bool LocationHasMiniWindow() override;
    bool LocationMoviePlaying() override;
    bool MiniWindowInterfaceShown() override;
    CBaseGui* RightMenu() override;
    const TGame* RunningGameDesc() override;
    float MiniWindowAlpha() override;
    bool GamePaletteOn() override;
    // The developer key E, held in cheat mode, also drops the controls' played movies.
    bool DebugClearMovies() override;
    bool EditorFieldRecord(std::vector<EditorField>* fields) override;
    bool LoadSavedGameScenes(int gameNumber, std::vector<GuiSavedSceneObject>* objects) override;
    bool ShowSpecificDialog(CWorldObject* object, const std::string& itemName, std::string* hidingMovie) override;
    void AddToNeedIterate(CBaseGame* game, int gameNumber, const std::string& objectName, int special, bool skip,
                          bool processNow) override;
    void ActionForObjects(CBaseGame* game, CWorldObject* object) override;
    // The chapter map's page (GameServicesMaps.cpp).
    int ChapterMapLevel() override;
    // Focus lost during location play opens the in-game menu where the rules allow it.
    void OnFocusLost() override;
    bool FocusGainResumes() override;
    // The location play state, the level blur it suppresses and the blur hold the frame clears;
    // the hint dialogs by name and the hint and skip charges.
    int PlayState() override;
    bool SuppressLevelBlur() override;
    void ClearBlurHoldFlags() override;
    void OpenHintDialogByName(const std::string& text) override;
    float HintCharge() override;
    float SkipCharge() override;

    // "ENGINE" messages reach the control centre of the current location scene.
    void ProcessControlCentreMessage(const Msg& message) override;
    // Movies: the declared movies, the per-frame flush of destroyed players, the stop routine's
    // destruction and the developer list, over the movie manager (also the media seam's service).
    void LoadDeclaredMovies() override;
    void UpdateMovies(float dt) override;
    void DestroyMovies() override;
    std::vector<std::string> PlayingMovieNames() override;

    void RunDeveloperTools(const DeveloperWorldInput& input) override;
    // The location scene: its loading screen's host (letter-box bars, cursor, flags) and the stop
    // routine's end of a loading thread still left (GameServicesLocationScene.cpp).
    void InstallLocationSceneHost();
    void DeleteLoadingScreen() override;

    // Tutorial: the frame pass, the control filter and the pressed-controls record
    // (GameServicesTutorial.cpp).
    void UpdateTutorial(float dt) override;
    bool IsControlAllowed(CBaseGui* control) override;
    void RecordPressedControl(const std::string& uniqueName) override;
    std::vector<std::wstring> TutorialDebugTexts() override;
    // Saved interface states: the current profile's GUI-state entry of a control
    // (GameServicesGuiStates.cpp).
    CPropertyGuiControl* GuiStateEntry(const std::string& controlName) override;

    // Scene scroll: the location's scroll controller once per frame, with the scene size taken
    // when a location loads (GameServicesScroll.cpp).
    void UpdateSceneScroll(float dt) override;
    void InstallSceneScroll();

    // The inventory's element panel: the in-game interface's classes, the case button's questions
    // and the location host that answers the panel's take state (GameServicesInventory.cpp).
    void InstallInventoryPanel();
    void UninstallInventoryPanel();
    bool InventoryHasContainer(const std::string& objectName) override;
    bool MarkInventoryObject(const std::string& objectName, int emitter) override;
    void RemoveInventoryObject(const std::string& objectName) override;
    // The case button's timed removal: the item leaves the saved list and the panel; the main game
    // is asked to move the paired object to its next state.
    void TakeCaseObjectFromInventory(const std::string& objectName) override;
    bool MainGameRunning() override;
    void MainGameIterate(int gameNumber, const std::string& objectName) override;

    // Achievements: the list, the popup queue and the tracker at start-up, each frame, under the
    // developer's V and at the stop; the meta-game's dialog classes and the player data's reload
    // of the list (GameServicesAchievements.cpp).
    void InstallAchievements();
    void LoadAchievements() override;
    void UpdateAchievementPopups(float dt) override;
    void UpdateAchievementClock(float dt) override;
    void AchievementDeveloperAction() override;
    void RemoveAchievementListeners() override;
    void DeleteAchievementResources() override;

    // Extras: the data read at start-up, the frame step and the profile's extras state
    // (GameServicesExtras.cpp).
    void InstallExtras();
    void LoadExtras() override;
    void UpdateExtras(float dt) override;

    // The settings dialog follows an Alt+Enter toggle (GameServicesPlayerDialogs.cpp).
    void ShowFullScreenInSettings(bool fullScreen) override;

private:
    float cursorAngle_ = 0;
    float debugMessageCountdown_ = 5;  // AgeLocationDebugMessages

    // Main menu: the demo's form controls, made each time the menu shows its buttons.
    void WatchMenuReady();
    std::unique_ptr<DemoOptionsListener> menuForms_;
    // World objects as message receivers of the interface, one per object address, kept while
    // the object stays registered (GameServicesWorld.cpp).
    class WorldMessageReceiver;
    std::map<CWorldObject*, std::unique_ptr<WorldMessageReceiver>> messageReceivers_;
    // Developer tools: the world-object selection and its edits.
    DeveloperWorldTools developerWorldTools_;
};
