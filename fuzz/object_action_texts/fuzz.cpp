// The small texts of object states and descriptions that the location's object actions read: a
// two-number position, an event list, a link list and an "ActiveDrag" state list. Nothing may
// crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/WorldObjectRecords.h"
#include "fuzz/FuzzTarget.h"
#include "game/LinkedObjects.h"
#include "player/SaveRecords.h"

CORVANE_FUZZ_TARGET(object_action_texts) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engVector point;
    ParseVector2(point, text, ";");
    ParseVector2(point, text, ",|");
    TStateHidingObjDesc state;
    state.event = text;
    HasEvent(&state, text.substr(0, text.size() / 2));
    CWorldObject* first = nullptr;
    CWorldObject* second = nullptr;
    std::string missing;
    FindLinkedTargets(text, &first, &second, &missing);
    state.mode = "ActiveDrag";
    state.mode_param = "item";
    state.mode_param2 = text;
    std::vector<Item> items(1);
    items[0].name = "item";
    IsDragTargetFor(&state, items, 0);
    return 0;
}
