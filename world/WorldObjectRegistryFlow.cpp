#include "world/WorldObjectRegistryFlow.h"

#include "core/BaseObject.h"
#include "world/WorldObject.h"

// Until the control centre and the game base are in place there is no main, additional or
// parallel game, no hand-over and no display node; games are active and have no drag.
CBaseGame* RegistryFlow::MainGame() { return nullptr; }
CBaseGame* RegistryFlow::AdditionalGame() { return nullptr; }
bool RegistryFlow::IsLinkedGame(CBaseGame*) { return false; }
bool RegistryFlow::InMainGameHandOver(CBaseGame*) { return false; }
bool RegistryFlow::GameActive(CBaseGame*) { return true; }
void RegistryFlow::ActionForObjects(CBaseGame*, CWorldObject*) {}
void RegistryFlow::OnObjectPlaced(CBaseGame*, CWorldObject*) {}
void RegistryFlow::CancelDrag(CBaseGame*) {}
CWorldObject* RegistryFlow::DraggedObject(CBaseGame*) { return nullptr; }
void RegistryFlow::DropDrag(CBaseGame*) {}
bool RegistryFlow::IsActionGameOf(CWorldObject* object, CBaseGame* game) {
    return object && game && static_cast<const void*>(object->actionGame) == static_cast<const void*>(game);
}
intrusive_ptr<BaseObject> RegistryFlow::GameStage(CBaseGame*) { return nullptr; }
intrusive_ptr<BaseObject> RegistryFlow::GameStageAfterGui(CBaseGame*) { return nullptr; }
