// What a running game asks of the world-object registry and the game control centre: objects by
// game and by type, the object under a point, the held object, the control centre's switches and
// states, and the mini-game framework's flying objects. The registry's answers are in
// RegistryWorldQueries; the program installs its own at start-up.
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
    virtual std::vector<CWorldObject*> ObjectsOfGame(CBaseGame* game) = 0;
    // The objects of every game entry of the registry.
    virtual std::vector<CWorldObject*> AllObjects() = 0;
    // The registry holds at least one object of that description type, in any game.
    virtual bool AnyObjectOfType(const std::string& type) = 0;
    // The object description of that type in the registry's description table; null when none.
    virtual const THidingObjectDesc* DescriptionByType(const std::string& type) = 0;
    // A global object of that name is declared.
    virtual bool IsGlobalObject(const std::string& name) = 0;
    // Queues the object for deletion by the registry's next update.
    virtual void QueueObjectDeletion(CWorldObject* object) = 0;
    // The registry's object under the point for that game; null when none.
    virtual CWorldObject* ObjectAtPoint(float x, float y, CBaseGame* game, int flag) = 0;
    // The object the player holds (null when none).
    virtual CWorldObject* HeldObject() = 0;

    // ---- the game control centre ----
    virtual bool HasControlCentre() = 0;
    // The current player (0 or 1, two-player mode).
    virtual int CurrentPlayer() = 0;
    // Tells the control centre to drop every reference to a game that is being destroyed (its
    // display nodes, its slots among the running games); the game itself is not deleted here.
    virtual void DropGame(CBaseGame* game) = 0;
    virtual CBaseGame* MainGame() = 0;
    virtual CBaseGame* AdditionalGame() = 0;
    // The progress state of a game by number (GetGameState).
    virtual int GameState(int gameNumber) = 0;
    // The game's alternate view: its state is 0 and its chosen path variant has a "path_top", or
    // its state is 2 and the variant has a "path_inside"; false when another state has either
    // text; otherwise true exactly when the game is not a mini-game. False for a null game.
    virtual bool AlternateViewActive(CBaseGame* game) = 0;
    // The game's run-time title (the path of its chosen variant, set by the location loader) and
    // the path of its chosen variant by key ("path_top", "path_inside", "path_behavior"; any other
    // key: "path").
    virtual std::string RunTimeTitle(const TGame* game) = 0;
    virtual std::string PathVariant(const TGame* game, const std::string& key) = 0;
    // A modal dialog is open (the GUI manager's modal list by default).
    virtual bool ModalDialogOpen() = 0;
    // The mini window is in state 1 or 2 (opening or closing).
    virtual bool MiniWindowBusy() = 0;
    // The close-button layer of the current sub-location's item of that game; false when the
    // sub-location has no item of that game.
    virtual bool CloseButtonLayer(int gameNumber, int* layer) = 0;
    // IsGameFieldShown of the game, the mini-game information dialog is shown, and the game is of
    // the first mini-game family.
    virtual bool GameFieldShown(CBaseGame* game) = 0;
    virtual bool MiniGameInfoShown() = 0;
    virtual bool IsFirstFamilyGame(CBaseGame* game) = 0;
    // An additional game runs, its window record's display value is at least 10 and one of its
    // world objects contains the point.
    virtual bool PointOverAdditionalGame(float x, float y) = 0;
    // Sets the frame's cursor-shown switch that the frame callback raises each frame and the render
    // callback and the cursor routines read; the cursor kind and angle the render callback applies
    // (by default the GUI host's game cursor with its angle).
    virtual void SetExitCursorSwitch() = 0;
    virtual void SetRenderCursor(int kind, float angle) = 0;
    // The cursor table selects the named cursor; false when the table has none of that name. By
    // default the game cursor takes the named cursor sprite.
    virtual bool SelectCursor(const std::string& name) = 0;
    // Takes the mini window's close button ("CloseMiniWindowBtn" of the flow globals) from its parent.
    virtual void RemoveCloseButtonFromParent() = 0;

    // ---- flying objects (the mini-game framework's) ----
    virtual std::string FlyingObjectName(CFlyingObject* object) = 0;
    virtual void UpdateFlyingObject(CFlyingObject* object, float dt) = 0;
    virtual void DeleteFlyingObject(CFlyingObject* object) = 0;
    virtual void RenderFlyingObject(CFlyingObject* object) = 0;

    // The program-wide held object (null when none): the object the player has picked up, which a
    // game's object lookup answers while it is held; a destroyed object clears it.
    static CWorldObject*& HeldObjectValue();
};

GameWorldQueries& GetGameWorldQueries();
void SetGameWorldQueries(GameWorldQueries* queries);  // null restores the registry's answers (NeutralWorldQueries)
