// What a running game asks of the world-object registry and the game control centre: objects by
// game and by type, the object under a point, the held object, and the control centre's switches
// and states. The default answers come from the registry of the run, the game control centre and
// the flow's globals (neutral while no location is played); tests install a subclass of their own.
#pragma once
#include <string>
#include <vector>

class CBaseGame;
class CFlyingObject;
class CWorldObject;
struct TGame;
struct THidingObjectDesc;

class GameWorldQueries {
public:
    virtual ~GameWorldQueries() = default;

    // ---- the world-object registry (answered by the registry of the run) ----
    // The objects of the registry's lists whose game is `game`, in list order.
    virtual std::vector<CWorldObject*> ObjectsOfGame(CBaseGame* game);
    // The objects of every game entry of the registry.
    virtual std::vector<CWorldObject*> AllObjects();
    // The registry holds at least one object of that description type, in any game.
    virtual bool AnyObjectOfType(const std::string& type);
    // The object description of that type in the registry's description table; null when none.
    virtual const THidingObjectDesc* DescriptionByType(const std::string& type);
    // A global object of that name is declared.
    virtual bool IsGlobalObject(const std::string& name);
    // Queues the object for deletion by the registry's next update.
    virtual void QueueObjectDeletion(CWorldObject* object);
    // The registry's object under the point for that game; null when none.
    virtual CWorldObject* ObjectAtPoint(float x, float y, CBaseGame* game, int flag);
    // The object the player holds (null when none).
    virtual CWorldObject* HeldObject() { return HeldObjectValue(); }

    // ---- the game control centre ----
    virtual bool HasControlCentre();
    // The current player (0 or 1, two-player mode).
    virtual int CurrentPlayer();
    // Tells the control centre to drop every reference to a game that is being destroyed (its
    // display nodes, its slots among the running games); the game itself is not deleted here.
    virtual void DropGame(CBaseGame* game);
    virtual CBaseGame* MainGame();
    virtual CBaseGame* AdditionalGame();
    // The progress state of a game by number (GetGameState).
    virtual int GameState(int gameNumber);
    // The game's alternate view: its state is 0 and its chosen path variant has a "path_top", or
    // its state is 2 and the variant has a "path_inside"; false when another state has either
    // text; otherwise true exactly when the game is not a mini-game. False for a null game.
    virtual bool AlternateViewActive(CBaseGame* game);
    // The game's run-time title (the path of its chosen variant, set by the location loader) and
    // the path of its chosen variant by key ("path_top", "path_inside", "path_behavior"; any other
    // key: "path").
    virtual std::string RunTimeTitle(const TGame* game);
    virtual std::string PathVariant(const TGame* game, const std::string& key);
    // A modal dialog is open (the GUI manager's modal list by default).
    virtual bool ModalDialogOpen();
    // The mini window is in state 1 or 2 (opening or closing).
    virtual bool MiniWindowBusy();
    // The close-button layer of the current sub-location's item of that game; false when the
    // sub-location has no item of that game.
    virtual bool CloseButtonLayer(int gameNumber, int* layer);
    // IsGameFieldShown of the game, the mini-game information dialog is shown, and the game is of
    // the first mini-game family.
    virtual bool GameFieldShown(CBaseGame* game);
    virtual bool MiniGameInfoShown();
    virtual bool IsFirstFamilyGame(CBaseGame* game);
    // An additional game runs, its window record's display value is at least 10 and one of its
    // world objects contains the point.
    virtual bool PointOverAdditionalGame(float x, float y);
    // Sets the frame's cursor-shown switch that the frame callback raises each frame and the render
    // callback and the cursor routines read; the cursor kind and angle the render callback applies
    // (by default the GUI host's game cursor with its angle).
    virtual void SetExitCursorSwitch();
    virtual void SetRenderCursor(int kind, float angle);
    // The cursor table selects the named cursor; false when the table has none of that name. By
    // default the game cursor takes the named cursor sprite.
    virtual bool SelectCursor(const std::string& name);
    // Takes the mini window's close button ("CloseMiniWindowBtn" of the flow globals) from its parent.
    virtual void RemoveCloseButtonFromParent();

    // ---- flying objects (the mini-game framework's) ----
    virtual std::string FlyingObjectName(CFlyingObject* object) { return {}; }
    virtual void UpdateFlyingObject(CFlyingObject* object, float dt) {}
    virtual void DeleteFlyingObject(CFlyingObject* object) {}
    virtual void RenderFlyingObject(CFlyingObject* object) {}

    // The program-wide held object (null when none): the object the player has picked up, which a
    // game's object lookup answers while it is held; a destroyed object clears it.
    static CWorldObject*& HeldObjectValue();
};

GameWorldQueries& GetGameWorldQueries();
void SetGameWorldQueries(GameWorldQueries* queries);  // null restores the do-nothing answers
