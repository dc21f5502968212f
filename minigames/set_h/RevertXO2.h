// The reverse hidden-object scene solved by final object states (type 157), on the give-back
// location: played as the location's main game, it is solved once every world object of the game
// that has a description stands in its last state, and reports it 1000 ms later. A skip puts every
// such object in its last state. While it runs the inventory panel centres its items, may wear the
// skin "set_inventory_skin" names, and the toolbar holds its inventory panel open. With the
// developer's list switch the objects still short of their end are listed and the game solves.
// Data keys of CRevertXO_2:
//   the keys of CRevertXO (minigames/bases/RevertXO.h), and in the game record's "game_params" (entries "key:value"):
//     "set_inventory_skin": whole number; default none (the skin stays). The inventory panel's skin.
//     "finds_last_state": list "a|b|c" of object names; default none. The objects that are on the find list
//     only while they stand one state short of their last.
//   Worked example: tests/minigames/harness/fixtures/SetHStateFixtures.cpp
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "minigames/bases/RevertXO.h"

class CWorldObject;

class CRevertXO_2 : public CRevertXO {
public:
    CRevertXO_2();
    ~CRevertXO_2() override;

    void Update(float dt) override;
    void SetParams(const std::vector<std::string>& params) override;
    void GetObjectNameList(std::vector<std::string>& out) override { out = m_UnfinishedList; }
    void CompleteAll() override;

    // True when every described object of the game stands in its last state; with the developer's
    // list switch each one short of it is listed and the answer is true.
    bool AllObjectsInLastState();

    int m_iSavedInventorySkin = 0;
    std::vector<std::string> m_UnfinishedList;

private:
    std::vector<CWorldObject*> DescribedObjects();
};
