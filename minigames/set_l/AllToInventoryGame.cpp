/*
 * Runs the inherited location logic, then clears its completion flags and sets them again from
 * copies only once no object is waiting to be taken.
 */
#include "minigames/set_l/AllToInventoryGame.h"

#include "game/GameWorldQueries.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// The action index of the "ToInventory" state mode.
constexpr int kToInventoryAction = 0;

}  // namespace

bool CAllToInventoryGame::HasObjectToTake() {
    GameEntry* entry = GetWorldObjectRegistry().GetGameEntry(this);
    if (!entry) return false;
    for (CWorldObject* object : entry->objects.keys())
        if (object && object->GetStateMode() == kToInventoryAction) return true;
    return false;
}

void CAllToInventoryGame::Update(float dt) {
    if (GetGameWorldQueries().ModalDialogOpen()) return;
    CFindObject::Update(dt);
    const bool wasComplete = complete;
    const bool wasFinished = finishedFlag;
    // Cleared first so that the early return below leaves the game unfinished; the copies were
    // taken after the base update and hold its result.
    complete = false;
    finishedFlag = false;
    if (HasObjectToTake()) return;
    if (!HasFlightsToInventory() && wasFinished) {
        complete = true;
        finishedFlag = true;
    }
    if (wasComplete) complete = true;
}
