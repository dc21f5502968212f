// What the interface reaches above its own tier: the mouse in design coordinates, cheat mode, the
// game-wide control lookup and the task panel. The program installs its host at start-up; without
// one the do-nothing defaults answer (the mouse at the origin, cheat mode off).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CBaseGui;
class Font;
class IGuiMessageWorldObject;
struct Msg;
struct CPropertyGuiControl;

class IGuiHost {
public:
    virtual ~IGuiHost() = default;

    // The mouse position in design coordinates (the 1024 x 768 space).
    virtual void GetMousePos(float* x, float* y) {
        *x = 0;
        *y = 0;
    }
    // The left mouse button went up in this frame (the engine's input by default).
    virtual bool LeftButtonReleased();
    // The left mouse button went down in this frame, and is held now (the engine's input by default).
    virtual bool LeftButtonPressed();
    virtual bool LeftButtonHeld();
    // The developer (cheat) mode flag.
    virtual bool CheatMode() { return false; }
    // The interface control of that name across the running game's panels; the default searches
    // layer 2 only (CGuiManager::FindControl). An empty name gives null.
    virtual CBaseGui* FindGuiObject(const std::string& name);
    // Updates "task_dialog" when it exists and is visible and enabled (not for a negative dt) and
    // answers true; false otherwise.
    virtual bool UpdateTaskDialogIfShown(float dt);
    // The animation manager's instances by id (-1 none; every call ignores -1).
    virtual int CreateAnimation(const std::string& animationName) { return -1; }
    virtual void PlayAnimation(int animationId, bool fromStart) {}
    virtual void UpdateAnimation(int animationId, float dt) {}
    virtual void RenderAnimation(int animationId, float x, float y, float angle, uint8_t alpha) {}
    // Drops an animation instance (-1 is ignored) and sets the id to -1; forced: at once.
    virtual void ReleaseAnimation(int& animationId, bool forced) { animationId = -1; }
    // The "game_type" of the game being played; false when no game is being played.
    virtual bool CurrentGameType(int* gameType) { return false; }
    // The chapter map's current level (0 without the map dialog).
    virtual int ChapterMapLevel() { return 0; }
    // A text ending in ".xml" opens the hint-object dialog from that file, any other the text dialog.
    virtual void OpenHintDialogByName(const std::string& text) {}
    // The popup controller shows the named popup at the control.
    virtual void ShowPopupAt(const std::string& popupName, CBaseGui* control) {}
    // An additional game runs in its mini window ("frame_paused" sounds pause meanwhile).
    virtual bool AdditionalGameRunning() { return false; }
    // The developer switch that drops a control's played movies (cheat mode, held key).
    virtual bool DebugClearMovies() { return false; }
    // The active save location of the current profile holds the name in its colour reset set
    // (names added through the "color_id_reset" state key); false without a profile.
    virtual bool ColourResetHolds(const std::string& name) { return false; }
    // Every world object of that name across the registered games' object lists, in the
    // registry's order (names exact, with case).
    virtual std::vector<IGuiMessageWorldObject*> FindWorldObjectsByName(const std::string& name) {
        return {};
    }
    // Hands a message for "ENGINE" to the current location scene's control centre; dropped when
    // no location scene is current.
    virtual void ProcessControlCentreMessage(const Msg& message) {}
    // The current profile's GUI-state entry of that control name in its active saved location,
    // found or made; null without a current profile.
    virtual CPropertyGuiControl* GuiStateEntry(const std::string& controlName) { return nullptr; }
    // The "[ENGFONT]" resource font of that name; null when there is none.
    virtual Font* GetResourceFont(const std::string& fontName) { return nullptr; }

    // --- game-screen controls: clicker, charge buttons, cinema tape, palette, case and notepad
    // buttons, useful-item control, mini-game dialog ---
    // A current profile exists; a game control centre exists.
    virtual bool HasProfile() { return false; }
    virtual bool HasControlCentre() { return false; }
    // The control centre's hint charge (seconds since the last hint) and skip charge (0-100).
    virtual float HintCharge() { return 0; }
    virtual float SkipCharge() { return 0; }
    // The current profile's hint charge time; false without a profile.
    virtual bool ProfileHintChargeTime(float* seconds) { return false; }
    // The current profile's hint and skip switches.
    virtual bool ProfileHintsAllowed() { return false; }
    virtual bool ProfileSkipAllowed() { return false; }
    // The running game (the additional game, else the main game): its number and whether its
    // puzzle is active; false when no game runs.
    virtual bool RunningGame(int* gameNumber, bool* puzzleActive) { return false; }
    // The control centre's state of a game by number.
    virtual int GameState(int gameNumber) { return 0; }
    // A main game exists and its skip button is enabled.
    virtual bool MainGameSkipButtonEnabled() { return false; }
    // A main game runs; whether it has a hint or an action for the game number.
    virtual bool MainGameRunning() { return false; }
    virtual bool MainGameHasHintOrAction(int gameNumber) { return false; }
    // Queues the main game's world object of that name for its next state, processed at once.
    virtual void MainGameIterate(const std::string& objectName) {}
    // The number of the additional game running in the mini window; false when none runs.
    virtual bool AdditionalGameNumber(int* gameNumber) { return false; }
    // The world objects registered for the main or the additional game (empty when that game does
    // not run), and those of a name across all games, each with its current state's fields.
    struct ObjectState {
        std::string name;
        std::string reviewText;  // "review_text"
        std::string actionType;  // the state's action type name, e.g. "FlyToGUI"
        std::string modeParam;   // "mode_param"
    };
    virtual std::vector<ObjectState> GameObjectStates(bool additionalGame) { return {}; }
    virtual std::vector<ObjectState> WorldObjectStatesNamed(const std::string& name) { return {}; }
    // Fires the world-object registry's trigger of that kind.
    virtual void FireWorldTrigger(int kind, const std::string& name, const std::string& text) {}
    // The inventory panel holds a container of that object.
    virtual bool InventoryHasContainer(const std::string& objectName) { return false; }
    // Gives the first element of the object's container the emitter and full alpha; false when
    // there is no such container or it is empty.
    virtual bool MarkInventoryObject(const std::string& objectName, int emitter) { return false; }
    // Takes the object from the current player's item list and refreshes the inventory panel.
    virtual void RemoveInventoryObject(const std::string& objectName) {}
    // A counter of the active save location with the paired record's value added (total: the
    // counter total); false without a profile.
    virtual bool ProfileCounter(const std::string& name, bool total, int* value) { return false; }
    // The palette data of the active save location; false without a profile.
    struct PaletteState {
        bool on = false;    // the palette exists
        bool seen = false;  // its first fade-in is done
        std::vector<int> brushes, paints;  // owned types in the order of collection
    };
    virtual bool GetPaletteState(PaletteState* state) { return false; }
    virtual void SetPaletteSeen() {}
    // The running main game (or a running game stacked on it) has "palette_on".
    virtual bool GamePaletteOn() { return false; }
    // The fade alpha of the open mini window (0 when none is open).
    virtual float MiniWindowAlpha() { return 0; }
    // The game cursor by index, also stored as the main game's cursor.
    virtual void ShowGameCursor(int cursorIndex) {}
    // The popup controller shows the named popup with a text.
    virtual void ShowPopupText(const std::string& popupName, const std::wstring& text) {}
    // The location's right-hand menu ("right_menu"); null when none.
    virtual CBaseGui* RightMenu() { return nullptr; }
    // The scene manager's request for a scene of that kind (2 the world editor).
    virtual void RequestScene(int kind, bool deferred) {}
    // The world editor's field list from the current profile's record; false when there is none.
    struct EditorField {
        std::wstring name;
        int count = 0;
        int entry = 0;  // entry number, 1 to 6
        bool flagged = false;
    };
    virtual bool EditorFieldRecord(std::vector<EditorField>* fields) { return false; }
    // The engine clock in milliseconds.
    virtual uint32_t Milliseconds();
};

IGuiHost& GetGuiHost();
void SetGuiHost(IGuiHost* host);  // null restores the defaults

// The task panel shown: "task_dialog" found through the host, visible and enabled.
bool IsTaskDialogShown();
