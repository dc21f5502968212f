// A location finished only by taking every object meant for the inventory: the location logic runs
// unchanged, and its completion is held back while an object waits to be taken or is still flying.
// Data keys of CAllToInventoryGame:
//   the keys of CFindObject (game/FindObject.h), and in the game's scene file:
//   each world object's state:
//     "mode": action type name; default none. "ToInventory": the object waits to be taken, and the game is not
//     complete while any object shows such a state or is still flying into the inventory.
//   Worked example: tests/minigames/harness/fixtures/SetLFixtures.cpp
#pragma once
#include "game/FindObject.h"

class CAllToInventoryGame : public CFindObject {
public:
    void Update(float dt) override;
    // Some world object the registry holds for this game shows a "ToInventory" state.
    bool HasObjectToTake();
};
