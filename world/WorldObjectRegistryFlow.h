// What the registry and its triggers read of the control centre and the running games: the
// current main and additional games, the parallel games, the main-game hand-over, a game's linked
// game, active flag, drag and display nodes. One narrow place, so that the registry's own logic
// reads plainly.
#pragma once
#include "core/RefCounter.h"

class BaseObject;
class CBaseGame;
class CWorldObject;

struct RegistryFlow {
    static CBaseGame* MainGame();
    static CBaseGame* AdditionalGame();
    // The game's linked game equals entryGame for the main, the additional or a running parallel game.
    static bool IsLinkedGame(CBaseGame* entryGame);
    // The game is the main game, the additional game or a running parallel game.
    static bool IsRunningGame(CBaseGame* game);
    // The game is one of the two of a main-game hand-over in progress.
    static bool InMainGameHandOver(CBaseGame* game);

    static bool GameActive(CBaseGame* game);
    static void ActionForObjects(CBaseGame* game, CWorldObject* object);
    static void OnObjectPlaced(CBaseGame* game, CWorldObject* object);
    static void CancelDrag(CBaseGame* game);
    // The object the game's player holds with the pointer; null when none.
    static CWorldObject* DraggedObject(CBaseGame* game);

    // The object was taken over by that game (its action game, a mini-game).
    static bool IsActionGameOf(CWorldObject* object, CBaseGame* game);

    // The game's two display nodes (null when it has none), held for the caller.
    static intrusive_ptr<BaseObject> GameStage(CBaseGame* game);
    static intrusive_ptr<BaseObject> GameStageAfterGui(CBaseGame* game);
};
