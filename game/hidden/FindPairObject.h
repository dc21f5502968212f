// The pair search (game type 7): a find-list name counts as present only when the scene holds two
// or more objects of it; finds are counted by the object's "type" without money, the scene's
// riddle goes into the description panel, and the game offers its pair operations (a two-click
// pairing by "type", a random partner for a hint, the number of pairs of a type).
// Data keys of CFindPairObject:
//   the keys of CFindObject (game/FindObject.h), and in the location's game record:
//     "game_desc_local": localisation key; default none. The riddle, shown in the panel's "place_desc".
//   each object description to find:
//     "type": text; required: the find-list name; a name counts as present only while the scene holds two
//     or more objects of it.
//   Worked example: tests/minigames/harness/fixtures/HiddenObjectFixtures.cpp
#pragma once
#include <list>
#include <map>
#include <string>

#include "game/FindObject.h"

class CFindPairObject : public CFindObject {
public:
    bool Init() override;
    void Update(float dt) override;
    bool HasObjectsNamed(const std::string& name) override;
    void RecordFoundObject(CWorldObject* object) override;

    // The clicked object pairs with the one picked before it; true when a pair was found.
    virtual bool OnPairClick(CWorldObject* object);
    // Another object of the picked object's "type", chosen at random; null when none.
    virtual CWorldObject* GetPartner();
    // The pairs of the description's "type" in the scene; false (and 0) when none was collected.
    virtual bool CountPairs(const THidingObjectDesc* description, int& count);

    int m_nReservedA = 0;
    std::map<std::string, std::list<CWorldObject*>> m_mapPairs;
    int m_nReservedB = 0;
    CBaseGui* m_pPlaceDesc = nullptr;
    CWorldObject* m_pSelected = nullptr;
};
