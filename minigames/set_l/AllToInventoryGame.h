// A location finished only by taking every object meant for the inventory: the location logic runs
// unchanged, and its completion is held back while an object waits to be taken or is still flying.
#pragma once
#include "game/FindObject.h"

class CAllToInventoryGame : public CFindObject {
public:
    void Update(float dt) override;
    // Some world object the registry holds for this game shows a "ToInventory" state.
    bool HasObjectToTake();
};
