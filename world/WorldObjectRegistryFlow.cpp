#include "world/WorldObjectRegistryFlow.h"

#include "core/BaseObject.h"
#include "game/BaseGame.h"
#include "world/WorldObject.h"

// Until the control centre is in place there is no main, additional or parallel game, no
// hand-over and no display node.
CBaseGame* RegistryFlow::MainGame() { return nullptr; }
CBaseGame* RegistryFlow::AdditionalGame() { return nullptr; }
bool RegistryFlow::IsLinkedGame(CBaseGame*) { return false; }
bool RegistryFlow::InMainGameHandOver(CBaseGame*) { return false; }
// The game's byte that the control centre clears on the inner game of a linked pair.
bool RegistryFlow::GameActive(CBaseGame* game) { return game->unusedFlag; }
void RegistryFlow::ActionForObjects(CBaseGame* game, CWorldObject* object) { game->ActionForObjects(object); }
void RegistryFlow::CancelDrag(CBaseGame* game) { game->CancelDrag(); }

// The game base's found notice takes a display-object record that world objects are not yet; the
// location game's dragged object and its drop come with the playable location. Until then the
// main game hears nothing of a found object and no game has a dragged object.
void RegistryFlow::OnObjectPlaced(CBaseGame*, CWorldObject*) {}
CWorldObject* RegistryFlow::DraggedObject(CBaseGame*) { return nullptr; }
void RegistryFlow::DropDrag(CBaseGame*) {}
bool RegistryFlow::IsActionGameOf(CWorldObject* object, CBaseGame* game) {
    return object && game && static_cast<const void*>(object->actionGame) == static_cast<const void*>(game);
}
intrusive_ptr<BaseObject> RegistryFlow::GameStage(CBaseGame*) { return nullptr; }
intrusive_ptr<BaseObject> RegistryFlow::GameStageAfterGui(CBaseGame*) { return nullptr; }
