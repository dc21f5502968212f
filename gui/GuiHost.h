// What the interface reaches above its own tier: the mouse in design coordinates, cheat mode, the
// game-wide control lookup and the task panel. The program installs its host at start-up; without
// one the do-nothing defaults answer (the mouse at the origin, cheat mode off).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/engVector.h"

class CBaseGui;
class Font;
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

    // --- image box, box and hint box, iterate-state buttons and their container, click-iterate
    // button. Games and world objects are opaque handles the play tier hands out; the defaults
    // answer "no control centre, no game, no object, no profile". ---
    // The location's game control centre exists.
    virtual bool HasControlCentre() { return false; }
    // The main game, the additional game of the mini window (null when none is open) and the
    // main game's description; the description of the game being played (the current TGame).
    virtual CBaseGame* MainGame() { return nullptr; }
    virtual CBaseGame* AdditionalGame() { return nullptr; }
    virtual const TGame* MainGameDesc() { return nullptr; }
    virtual const TGame* RunningGameDesc() { return nullptr; }
    // The game's number (-1 without a description).
    virtual int GameNumber(CBaseGame* game) { return -1; }
    // The registry entry of a game: its world objects in list order (empty when it has none).
    virtual std::vector<CWorldObject*> GameObjects(CBaseGame* game) { return {}; }
    // The world object of that name in any game; null when none.
    virtual CWorldObject* FindObjectInAnyGame(const std::string& name) { return nullptr; }
    // A world object's name, description, current state (null without states) and its index,
    // the sprite it draws now (null when none) and its position.
    virtual std::string WorldObjectName(CWorldObject* object) { return {}; }
    virtual const THidingObjectDesc* WorldObjectDescription(CWorldObject* object) { return nullptr; }
    virtual const TStateHidingObjDesc* WorldObjectCurrentState(CWorldObject* object) { return nullptr; }
    virtual int WorldObjectStateIndex(CWorldObject* object) { return -1; }
    virtual Sprite* WorldObjectActiveSprite(CWorldObject* object) { return nullptr; }
    virtual engVector WorldObjectPosition(CWorldObject* object) { return {}; }
    // CWorldObject::IterateState (step -1: the next state in order).
    virtual void IterateWorldObject(CWorldObject* object, int step, bool flag) {}
    // CWorldObject::ShowSpecificDialog for an item name: true when a reaction was shown; when its
    // movie started and it hides the item ("movie_hide_nameObject"), hidingMovie gets the movie.
    virtual bool ShowSpecificDialog(CWorldObject* object, const std::string& itemName, std::string* hidingMovie) {
        return false;
    }
    // CBaseGame::AddToNeedIterate and the game's ActionForObjects for an object about to iterate.
    virtual void AddToNeedIterate(CBaseGame* game, int gameNumber, const std::string& objectName, int special,
                                  bool skip, bool processNow) {}
    virtual void ActionForObjects(CBaseGame* game, CWorldObject* object) {}
    // The object's flight into the inventory in that game: when there is one, its position and
    // trail are handed out and the flight is finished at once (CBaseGame::FinishProcessToInventory).
    virtual bool FinishInventoryFlight(CBaseGame* game, const std::string& objectName, GuiInventoryFlight* out) {
        return false;
    }
    // The game's flying object of that name (CBaseGame::FindFlyingObject) restarts from the
    // flight's position with that speed and takes its trail; false when there is none.
    virtual bool RestartFlyingObject(CBaseGame* game, const std::string& objectName, const GuiInventoryFlight& from,
                                     float speed) {
        return false;
    }
    // Fires the registry's object-state triggers of a kind with two texts.
    virtual void FireObjectTrigger(int kind, const std::string& text1, const std::string& text2) {}
    // The saved scenes of a game number (LoadSavedGameScenes); false when one fails.
    virtual bool LoadSavedGameScenes(int gameNumber, std::vector<GuiSavedSceneObject>* objects) { return false; }
    // The description of the registry's global object of that name; null when not declared.
    virtual const THidingObjectDesc* GlobalObjectDescription(const std::string& name) { return nullptr; }
    // The current profile exists; its active save location's counter of that name (the paired
    // record's value added; 0 without a profile); AddCounters of the name (count 1, flag false);
    // the current location's saved inventory lists the item.
    virtual bool HasProfile() { return false; }
    virtual int SavedCounter(const std::string& name) { return 0; }
    virtual void AddSavedCounter(const std::string& name) {}
    virtual bool SavedInventoryHasItem(const std::string& item) { return false; }
    // The game cursor kind (-1 none) and the sprite carried at the cursor (null clears it).
    virtual void SetGameCursor(int kind) {}
    virtual void SetCursorAttachment(Sprite* sprite, const engVector& offset) {}
    virtual Sprite* CursorAttachment() { return nullptr; }
    // The popup controller's text of the hovered item (PopupController::SetText).
    virtual void SetPopupText(const std::string& popupName, const std::string& token) {}
    // The location's ClickHandledFlag and LastActionObjectType.
    virtual void SetClickHandled() {}
    virtual void SetLastActionObjectType(const std::string& type) {}
    // The mini-window interface is shown (ShowMiniWindowInterface).
    virtual bool MiniWindowInterfaceShown() { return false; }
};

IGuiHost& GetGuiHost();
void SetGuiHost(IGuiHost* host);  // null restores the defaults

// The task panel shown: "task_dialog" found through the host, visible and enabled.
bool IsTaskDialogShown();
