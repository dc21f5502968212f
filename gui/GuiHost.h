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

    // --- what the button (CButton) reaches: the world-object registry's triggers, the tutorial,
    // the location's mini window and movies, the game cursor, web pages and the hit-mask switch ---
    // The registry fires an object-state trigger (15: a button was pressed or clicked) with the
    // control's name and a text.
    virtual void FireWorldTrigger(int trigger, const std::string& controlName, const std::string& text) {}
    // The tutorial lets the player use this control (every control by default).
    virtual bool IsControlAllowed(CBaseGui* control) { return true; }
    // The tutorial's record of the controls pressed since its last update.
    virtual void RecordPressedControl(const std::string& uniqueName) {}
    // The current location has an open mini window, or a movie playing.
    virtual bool LocationHasMiniWindow() { return false; }
    virtual bool LocationMoviePlaying() { return false; }
    // The game cursor by its index in the cursor sprite names (-1 none); the angle (radians) only
    // when withAngle is set.
    virtual void SetGameCursor(int index, float angle, bool withAngle) {}
    // Opens an http(s) address in the browser (through the platform layer); false when refused.
    virtual bool OpenWebAddress(const std::string& address);
    // Reads a web address from a game file (inside the game folder) and opens it; false when the
    // file is refused, unreadable or holds no http(s) address.
    virtual bool OpenUrlFromFile(const std::string& fileName);
    // The developer switch that draws the buttons' hit masks.
    virtual bool ShowHitMasks() { return false; }
};

IGuiHost& GetGuiHost();
void SetGuiHost(IGuiHost* host);  // null restores the defaults

// The task panel shown: "task_dialog" found through the host, visible and enabled.
bool IsTaskDialogShown();
