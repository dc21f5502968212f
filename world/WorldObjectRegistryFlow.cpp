#include "world/WorldObjectRegistryFlow.h"

#include "core/BaseObject.h"
#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStage.h"
#include "game/BaseGame.h"
#include "game/FindObject.h"
#include "world/WorldObject.h"

CBaseGame* RegistryFlow::MainGame() { return g_pMainGame; }
CBaseGame* RegistryFlow::AdditionalGame() { return g_pAdditionalGame; }

// A null linked game matches an entry without game.
bool RegistryFlow::IsLinkedGame(CBaseGame* entryGame) {
    if (g_pMainGame && g_pMainGame->linkedGame == entryGame) return true;
    if (g_pAdditionalGame && g_pAdditionalGame->linkedGame == entryGame) return true;
    if (!g_pMainGameDesc) return false;
    // The parallel games stacked on the main game's description.
    for (const TGame* slot : g_pMainGameDesc->m_AddlyGames)
        if (slot && slot->m_pGame && slot->m_pGame->linkedGame == entryGame) return true;
    return false;
}

bool RegistryFlow::IsRunningGame(CBaseGame* game) {
    if (!game) return false;
    if (game == g_pMainGame || game == g_pAdditionalGame) return true;
    if (!g_pMainGameDesc) return false;
    for (const TGame* slot : g_pMainGameDesc->m_AddlyGames)
        if (slot && slot->m_pGame == game) return true;
    return false;
}

// The control centre's game switches always replace the main game with its own objects: no game
// is ever handed over with the old game's entry.
bool RegistryFlow::InMainGameHandOver(CBaseGame*) { return false; }
// The game's byte that the control centre clears on the inner game of a linked pair.
bool RegistryFlow::GameActive(CBaseGame* game) { return game->unusedFlag; }
void RegistryFlow::ActionForObjects(CBaseGame* game, CWorldObject* object) { game->ActionForObjects(object); }
void RegistryFlow::CancelDrag(CBaseGame* game) { game->CancelDrag(); }

void RegistryFlow::OnObjectPlaced(CBaseGame* game, CWorldObject* object) { game->OnObjectPlaced(object); }
// The object a playable location holds with the pointer; other games drag nothing the registry sees.
CWorldObject* RegistryFlow::DraggedObject(CBaseGame* game) {
    auto* location = dynamic_cast<CFindObject*>(game);
    return location ? location->draggedObject : nullptr;
}
bool RegistryFlow::IsActionGameOf(CWorldObject* object, CBaseGame* game) {
    return object && game && static_cast<const void*>(object->actionGame) == static_cast<const void*>(game);
}
intrusive_ptr<BaseObject> RegistryFlow::GameStage(CBaseGame* game) {
    if (!g_pGameControlCenter) return nullptr;
    return intrusive_ptr<BaseObject>(g_pGameControlCenter->GetGameStage(game));
}

intrusive_ptr<BaseObject> RegistryFlow::GameStageAfterGui(CBaseGame* game) {
    if (!g_pGameControlCenter) return nullptr;
    return intrusive_ptr<BaseObject>(g_pGameControlCenter->GetGameStageAfterGui(game));
}
