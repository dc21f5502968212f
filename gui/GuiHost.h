// What the interface reaches above its own tier: the mouse in design coordinates, cheat mode, the
// game-wide control lookup, the task panel and the games, world objects and profile behind the
// controls. The program installs its host (app/GameServices.h) at start-up and fills every answer;
// the answers that are the engine's own are shared in gui/GuiHostAnswers.h.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/engVector.h"

class CBaseGui;
class Font;
class Sprite;
class IGuiMessageWorldObject;
struct Msg;
struct CPropertyGuiControl;
class CBaseGame;
class CWorldObject;
class Sprite;
struct THidingObjectDesc;
struct TStateHidingObjDesc;
struct TGame;

// An object's flight into the inventory as one game hands it to the next leg: where it is and
// its particle trail (an emitter handle, -1 none).
struct GuiInventoryFlight {
    engVector position;
    int trail = -1;
};

// One object of a game's saved scenes: its name and the state index the save records.
struct GuiSavedSceneObject {
    std::string name;
    int state = -1;
};

class IGuiHost {
public:
    virtual ~IGuiHost() = default;

    // The mouse position in design coordinates (the 1024 x 768 space).
    virtual void GetMousePos(float* x, float* y) = 0;
    // The design size, the space layouts are placed in.
    virtual void GetDesignSize(float* width, float* height) = 0;
    // The left mouse button went up in this frame (the engine's input: EngineLeftButtonReleased).
    virtual bool LeftButtonReleased() = 0;
    // The left mouse button went down in this frame, and is held now (the engine's input).
    virtual bool LeftButtonPressed() = 0;
    virtual bool LeftButtonHeld() = 0;
    // The developer (cheat) mode flag.
    virtual bool CheatMode() = 0;
    // The current scene is the location scene (scene kind 3).
    virtual bool LocationSceneCurrent() = 0;
    // The interface control of that name across the running game's panels (without them, layer 2
    // only). An empty name gives null.
    virtual CBaseGui* FindGuiObject(const std::string& name) = 0;
    // Updates "task_dialog" when it exists and is visible and enabled (not for a negative dt) and
    // answers true; false otherwise.
    virtual bool UpdateTaskDialogIfShown(float dt) = 0;
    // The animation manager's instances by id (-1 none; every call ignores -1).
    virtual int CreateAnimation(const std::string& animationName) = 0;
    virtual void PlayAnimation(int animationId, bool fromStart) = 0;
    virtual void UpdateAnimation(int animationId, float dt) = 0;
    virtual void RenderAnimation(int animationId, float x, float y, float angle, uint8_t alpha) = 0;
    // Drops an animation instance (-1 is ignored) and sets the id to -1; forced: at once.
    virtual void ReleaseAnimation(int& animationId, bool forced) = 0;
    // The "game_type" of the game being played; false when no game is being played.
    virtual bool CurrentGameType(int* gameType) = 0;
    // The chapter map's current level (0 without the map dialog).
    virtual int ChapterMapLevel() = 0;
    // A text ending in ".xml" opens the hint-object dialog from that file, any other the text dialog.
    virtual void OpenHintDialogByName(const std::string& text) = 0;
    // The popup controller shows the named popup at the control.
    virtual void ShowPopupAt(const std::string& popupName, CBaseGui* control) = 0;
    // An additional game runs in its mini window ("frame_paused" sounds pause meanwhile).
    virtual bool AdditionalGameRunning() = 0;
    // The developer switch that drops a control's played movies (cheat mode, held key).
    virtual bool DebugClearMovies() = 0;
    // The developer switch that ends the movies world objects hold (cheat mode, held key).
    virtual bool DebugEndObjectMovies() = 0;
    // The active save location of the current profile holds the name in its colour reset set
    // (names added through the "color_id_reset" state key); false without a profile.
    virtual bool ColourResetHolds(const std::string& name) = 0;
    // Every world object of that name across the registered games' object lists, in the
    // registry's order (names exact, with case).
    virtual std::vector<IGuiMessageWorldObject*> FindWorldObjectsByName(const std::string& name) = 0;
    // Hands a message for "ENGINE" to the current location scene's control centre; dropped when
    // no location scene is current.
    virtual void ProcessControlCentreMessage(const Msg& message) = 0;
    // The current profile's GUI-state entry of that control name in its active saved location,
    // found or made; null without a current profile.
    virtual CPropertyGuiControl* GuiStateEntry(const std::string& controlName) = 0;
    // The "[ENGFONT]" resource font of that name; null when there is none.
    virtual Font* GetResourceFont(const std::string& fontName) = 0;
    // A sprite of the main resource set; null when it is not declared.
    virtual Sprite* GetResourceSprite(const std::string& spriteName) = 0;

    // --- what the button (CButton) reaches: the tutorial, the location's mini window and movies,
    // the game cursor, web pages and the hit-mask switch (the registry's trigger 15 goes through
    // FireWorldTrigger below) ---
    // The tutorial lets the player use this control (every control without a tutorial).
    virtual bool IsControlAllowed(CBaseGui* control) = 0;
    // The tutorial's record of the controls pressed since its last update.
    virtual void RecordPressedControl(const std::string& uniqueName) = 0;
    // The current location has an open mini window, or a movie playing.
    virtual bool LocationHasMiniWindow() = 0;
    virtual bool LocationMoviePlaying() = 0;
    // The game cursor by its index in the cursor sprite names (-1 none); the angle (radians) only
    // when withAngle is set.
    virtual void SetGameCursor(int index, float angle, bool withAngle) = 0;
    // Opens an http(s) address in the browser (through the platform layer); false when refused.
    virtual bool OpenWebAddress(const std::string& address) = 0;
    // Reads a web address from a game file (inside the game folder) and opens it; false when the
    // file is refused, unreadable or holds no http(s) address.
    virtual bool OpenUrlFromFile(const std::string& fileName) = 0;
    // The developer switch that draws the buttons' hit masks.
    virtual bool ShowHitMasks() = 0;

    // --- game-screen controls: clicker, charge buttons, cinema tape, palette, case and notepad
    // buttons, useful-item control, mini-game dialog ---
    // A current profile exists; a game control centre exists.
    virtual bool HasProfile() = 0;
    virtual bool HasControlCentre() = 0;
    // The control centre's hint charge (seconds since the last hint) and skip charge (0-100).
    virtual float HintCharge() = 0;
    virtual float SkipCharge() = 0;
    // The current profile's hint charge time; false without a profile.
    virtual bool ProfileHintChargeTime(float* seconds) = 0;
    // The current profile's hint and skip switches.
    virtual bool ProfileHintsAllowed() = 0;
    virtual bool ProfileSkipAllowed() = 0;
    // The running game (the additional game, else the main game): its number and whether its
    // puzzle is active; false when no game runs.
    virtual bool RunningGame(int* gameNumber, bool* puzzleActive) = 0;
    // The control centre's state of a game by number.
    virtual int GameState(int gameNumber) = 0;
    // A main game exists and its skip button is enabled.
    virtual bool MainGameSkipButtonEnabled() = 0;
    // A main game runs; whether it has a hint or an action for the game number.
    virtual bool MainGameRunning() = 0;
    virtual bool MainGameHasHintOrAction(int gameNumber) = 0;
    // Queues the main game's world object of that name for its next state under the game number,
    // processed at once.
    virtual void MainGameIterate(int gameNumber, const std::string& objectName) = 0;
    // The number of the additional game running in the mini window; false when none runs.
    virtual bool AdditionalGameNumber(int* gameNumber) = 0;
    // The world objects registered for the main or the additional game (empty when that game does
    // not run), and those of a name across all games, each with its current state's fields.
    struct ObjectState {
        std::string name;
        std::string reviewText;  // "review_text"
        std::string actionType;  // the state's action type name, e.g. "FlyToGUI"
        std::string modeParam;   // "mode_param"
    };
    virtual std::vector<ObjectState> GameObjectStates(bool additionalGame) = 0;
    virtual std::vector<ObjectState> WorldObjectStatesNamed(const std::string& name) = 0;
    // Fires the world-object registry's trigger of that kind.
    virtual void FireWorldTrigger(int kind, const std::string& name, const std::string& text) = 0;
    // The inventory panel holds a container of that object.
    virtual bool InventoryHasContainer(const std::string& objectName) = 0;
    // Gives the first element of the object's container the emitter and full alpha; false when
    // there is no such container or it is empty.
    virtual bool MarkInventoryObject(const std::string& objectName, int emitter) = 0;
    // The inventory panel's element of the object goes (its kill effect first); the item list is
    // the caller's.
    virtual void RemoveInventoryObject(const std::string& objectName) = 0;
    // A tagged case object leaves the inventory: when the panel holds its container, the current
    // player's saved item list loses it (a reserved unit is used up instead) and the panel is
    // rebuilt from that list.
    virtual void TakeCaseObjectFromInventory(const std::string& objectName) = 0;
    // A counter of the active save location with the paired record's value added (total: the
    // counter total); false without a profile.
    virtual bool ProfileCounter(const std::string& name, bool total, int* value) = 0;
    // The palette data of the active save location; false without a profile.
    struct PaletteState {
        bool on = false;    // the palette exists
        bool seen = false;  // its first fade-in is done
        std::vector<int> brushes, paints;  // owned types in the order of collection
    };
    virtual bool GetPaletteState(PaletteState* state) = 0;
    virtual void SetPaletteSeen() = 0;
    // The running main game (or a running game stacked on it) has "palette_on".
    virtual bool GamePaletteOn() = 0;
    // The fade alpha of the open mini window (0 when none is open).
    virtual float MiniWindowAlpha() = 0;
    // The game cursor by index, also stored as the main game's cursor.
    virtual void ShowGameCursor(int cursorIndex) = 0;
    // The popup controller shows the named popup with a text.
    virtual void ShowPopupText(const std::string& popupName, const std::wstring& text) = 0;
    // The location's right-hand menu ("right_menu"); null when none.
    virtual CBaseGui* RightMenu() = 0;
    // The scene manager's request for a scene of that kind (2 the world editor).
    virtual void RequestScene(int kind, bool deferred) = 0;
    // The world editor's field list from the current profile's record; false when there is none.
    struct EditorField {
        std::wstring name;
        int count = 0;
        int entry = 0;  // entry number, 1 to 6
        bool flagged = false;
    };
    virtual bool EditorFieldRecord(std::vector<EditorField>* fields) = 0;
    // The engine clock in milliseconds.
    virtual uint32_t Milliseconds() = 0;
    // --- image box, box and hint box, iterate-state buttons and their container, click-iterate
    // button. Games and world objects are opaque handles the play tier hands out (null: none);
    // without them the answers are "no control centre, no game, no object, no profile". ---
    // The main game, the additional game of the mini window (null when none is open) and the
    // main game's description; the description of the game being played (the current TGame).
    virtual CBaseGame* MainGame() = 0;
    virtual CBaseGame* AdditionalGame() = 0;
    virtual const TGame* MainGameDesc() = 0;
    virtual const TGame* RunningGameDesc() = 0;
    // The game's number (-1 without a description).
    virtual int GameNumber(CBaseGame* game) = 0;
    // The registry entry of a game: its world objects in list order (empty when it has none).
    virtual std::vector<CWorldObject*> GameObjects(CBaseGame* game) = 0;
    // The world object of that name in any game; null when none.
    virtual CWorldObject* FindObjectInAnyGame(const std::string& name) = 0;
    // A world object's name, description, current state (null without states) and its index,
    // the sprite it draws now (null when none) and its position.
    virtual std::string WorldObjectName(CWorldObject* object) = 0;
    virtual const THidingObjectDesc* WorldObjectDescription(CWorldObject* object) = 0;
    virtual const TStateHidingObjDesc* WorldObjectCurrentState(CWorldObject* object) = 0;
    virtual int WorldObjectStateIndex(CWorldObject* object) = 0;
    virtual Sprite* WorldObjectActiveSprite(CWorldObject* object) = 0;
    virtual engVector WorldObjectPosition(CWorldObject* object) = 0;
    // CWorldObject::IterateState (step -1: the next state in order).
    virtual void IterateWorldObject(CWorldObject* object, int step, bool flag) = 0;
    // CWorldObject::ShowSpecificDialog for an item name: true when a reaction was shown; when its
    // movie started and it hides the item ("movie_hide_nameObject"), hidingMovie gets the movie.
    virtual bool ShowSpecificDialog(CWorldObject* object, const std::string& itemName, std::string* hidingMovie) = 0;
    // CBaseGame::AddToNeedIterate and the game's ActionForObjects for an object about to iterate.
    virtual void AddToNeedIterate(CBaseGame* game, int gameNumber, const std::string& objectName, int special,
                                  bool skip, bool processNow) = 0;
    virtual void ActionForObjects(CBaseGame* game, CWorldObject* object) = 0;
    // The object's flight into the inventory in that game: when there is one, its position and
    // trail are handed out and the flight is finished at once (CBaseGame::FinishProcessToInventory).
    virtual bool FinishInventoryFlight(CBaseGame* game, const std::string& objectName, GuiInventoryFlight* out) = 0;
    // The game's flying object of that name (CBaseGame::FindFlyingObject) restarts from the
    // flight's position with that speed and takes its trail; false when there is none.
    virtual bool RestartFlyingObject(CBaseGame* game, const std::string& objectName, const GuiInventoryFlight& from,
                                     float speed) = 0;
    // Fires the registry's object-state triggers of a kind with two texts.
    virtual void FireObjectTrigger(int kind, const std::string& text1, const std::string& text2) = 0;
    // The saved scenes of a game number (LoadSavedGameScenes); false when one fails.
    virtual bool LoadSavedGameScenes(int gameNumber, std::vector<GuiSavedSceneObject>* objects) = 0;
    // The description of the registry's global object of that name; null when not declared.
    virtual const THidingObjectDesc* GlobalObjectDescription(const std::string& name) = 0;
    // The current profile's active save location's counter of that name (the paired
    // record's value added; 0 without a profile); AddCounters of the name (count 1, flag false);
    // the current location's saved inventory lists the item.
    virtual int SavedCounter(const std::string& name) = 0;
    virtual void AddSavedCounter(const std::string& name) = 0;
    virtual bool SavedInventoryHasItem(const std::string& item) = 0;
    // The sprite carried at the cursor (null clears it).
    virtual void SetCursorAttachment(Sprite* sprite, const engVector& offset) = 0;
    virtual Sprite* CursorAttachment() = 0;
    // The popup controller's text of the hovered item (PopupController::SetText).
    virtual void SetPopupText(const std::string& popupName, const std::string& token) = 0;
    // The mini-window interface is shown (ShowMiniWindowInterface).
    virtual bool MiniWindowInterfaceShown() = 0;
    // --- check box, status bar, list box, tooltip, rich text, slide button ---
    // The mouse wheel's turn in this frame (the engine's input).
    virtual int MouseWheel() = 0;
    // The engine's running time and the frame time of timer 0, in seconds.
    virtual float EngineTime() = 0;
    virtual float FrameDelta() = 0;
    // The kind value of the current main game (4: a find-the-differences game); -1 with none.
    virtual int MainGameKind() = 0;
    // The game cursor becomes the named cursor sprite.
    virtual void SetGameCursorByName(const std::string& cursorName) = 0;
    // A sprite of the resource manager the world-object registry holds (rich-text pictures).
    virtual Sprite* FindRegistrySprite(const std::string& spriteName) = 0;
    // The control of that serial number in the GUI manager's registry; null when none.
    virtual CBaseGui* FindControlBySerial(int serial) = 0;
};

// The installed host. Asking before any host was installed is a fault of the program's start-up: it
// is reported and the program ends.
IGuiHost& GetGuiHost();
// Installs a host for a while; null goes back to the start-up host (none in the program).
void SetGuiHost(IGuiHost* host);
// The host a test program installs once at start-up, which SetGuiHost(nullptr) goes back to; it is
// installed at once.
void SetStartupGuiHost(IGuiHost* host);

// The task panel shown: "task_dialog" found through the host, visible and enabled.
bool IsTaskDialogShown();
