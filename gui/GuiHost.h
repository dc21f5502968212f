// What the interface reaches above its own tier: the mouse in design coordinates, cheat mode, the
// game-wide control lookup and the task panel. The program installs its host at start-up; without
// one the do-nothing defaults answer (the mouse at the origin, cheat mode off).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CBaseGui;
class Font;
class Sprite;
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

    // --- check box, status bar, list box, tooltip, rich text, slide button ---
    // The tutorial lets the player use this control (true while no tutorial step holds it).
    virtual bool IsControlAllowed(CBaseGui* control) { return true; }
    // The world-object registry fires a trigger (15 "CLICK_BUTTON") with a name and a text.
    virtual void FireRegistryTrigger(int trigger, const std::string& name, const std::string& text) {}
    // The tutorial records the control's unique name as pressed.
    virtual void RecordPressedControl(const std::string& uniqueName) {}
    // The mouse wheel's turn in this frame (the engine's input by default).
    virtual int MouseWheel();
    // The engine's running time and the frame time of timer 0, in seconds (the engine's by default).
    virtual float EngineTime();
    virtual float FrameDelta();
    // The kind value of the current main game (4: a find-the-differences game); -1 with none.
    virtual int MainGameKind() { return -1; }
    // The game cursor becomes the named cursor sprite.
    virtual void SetGameCursorByName(const std::string& cursorName) {}
    // A sprite of the resource manager the world-object registry holds (rich-text pictures).
    virtual Sprite* FindRegistrySprite(const std::string& spriteName) { return nullptr; }
    // The control of that serial number in the GUI manager's registry; null when none.
    virtual CBaseGui* FindControlBySerial(int serial);
};

IGuiHost& GetGuiHost();
void SetGuiHost(IGuiHost* host);  // null restores the defaults

// The task panel shown: "task_dialog" found through the host, visible and enabled.
bool IsTaskDialogShown();
