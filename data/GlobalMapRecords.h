// Global-map rooms and sub-locations, the map dialog decoration and the global objects.
#pragma once

#include <string>
#include <vector>

#include "data/CommonRecords.h"
#include "data/HintRecords.h"
#include "data/PointRecords.h"
#include "xml/Binding.h"

// A transition to another room (items "tranisition" and the member "transition").
struct TTransitionGlobalMap {
    std::string particle;
    engVector position;
    float click_radius = 0.0f;
    // the "room_id" of the room it leads to; -1 none
    int dst_room = -1;
    std::string sprite_select;
    engVector sprite_position;
    // run-time values (no XML name)
    std::string runtimeName;
    int runtimeValue = 0;
    bool runtimeFlag = true;
};

// The look of a sub-location in one state.
struct TStateGlobalSub {
    std::string sprite;
    int spriteHandle = 0;  // run time (no XML name)
    std::string font;
    int fontHandle = 0;  // run time (no XML name)
};

// One sub-location on the map (items "sub").
struct TGlobalMapSub {
    std::string name;
    int runtimeIndex = 0;  // run time (no XML name)
    int sub_location = -1;
    int start_game = -1;
    std::string default_name_desc;
    int n = -1;
    // look of the sub-location in its usual state
    TStateGlobalSub state_general;
    // look under the cursor
    TStateGlobalSub state_over;
    // look while it cannot be entered
    TStateGlobalSub state_inactive;
    // look while it is not finished
    TStateGlobalSub state_no_finished;
    std::string over_cursor_name;
    engVector position;
    engVector text_position;
    // run-time flags (no XML name); only the third starts set
    bool runtimeFlags[4] = {false, false, true, false};
    // TRECT: "left", "top", "right", "bottom", all 0 by default
    TRECT rect;
    std::string disable_caption;
    std::string disable_text;
    std::string finish_caption;
    std::string finish_text;
    bool runtimeDone = false;  // run time (no XML name)
    // the transition taken from this sub-location
    TTransitionGlobalMap transition;
    bool is_match3 = false;
};

// One room (items "room"), and on its own the whole of "Data/Maps/Global_Map_Locations.xml".
struct TGlobalMapDesc {
    int room_id = -1;
    // the ways out of the room; the item element name is "tranisition", spelled so
    std::vector<TTransitionGlobalMap> transitions;
    std::string map_desc;
    std::string back_sprite;
    // the sub-locations shown in the room
    std::vector<TGlobalMapSub> location;
};

// The rooms of one player block's map.
struct TGlobalRoomDesc {
    std::vector<TGlobalMapDesc> Rooms;
};

// One decoration item (items "element"), shown for a range of levels.
struct TElementGlobalMap {
    int min_level = 0;
    int max_level = 0;
    std::string back_spt;
    // (-1000, -1000) when not given
    engVector pos = {-1000.0f, -1000.0f};
    std::string text;
};

// The decoration of the global-map dialog by story progress.
struct TGlobalMapAdvanced {
    std::vector<TElementGlobalMap> BackGrounds;
    std::vector<TElementGlobalMap> Arrow_Pos;
    std::vector<TElementGlobalMap> Level_Text;
    std::vector<TElementGlobalMap> Movies;
};

// One global object (root "global_object" of its file).
struct TGlobalObject {
    // the object's name; the value entered for each of its parts
    std::string name;
    std::string name_desc;
    // names of the parts that make up the object
    std::vector<std::string> parts;
    std::string sprite;
    std::string desc;
    int scores = 0;
};

// The pictures of the global-object dialog (root "Global_Object").
struct TGlobalObjectStr {
    // TImage items
    std::vector<TImage> Images;
};

CORVANE_XML_RECORD(TGlobalRoomDesc, nullptr);
CORVANE_XML_RECORD(TGlobalMapDesc, "room");
CORVANE_XML_RECORD(TGlobalMapSub, "sub");
CORVANE_XML_RECORD(TStateGlobalSub, nullptr);
CORVANE_XML_RECORD(TTransitionGlobalMap, "tranisition");
CORVANE_XML_RECORD(TGlobalMapAdvanced, nullptr);
CORVANE_XML_RECORD(TElementGlobalMap, "element");
CORVANE_XML_RECORD(TGlobalObject, nullptr);
CORVANE_XML_RECORD(TGlobalObjectStr, nullptr);
