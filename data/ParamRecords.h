// Named parameter groups, the behaviour of first-family mini-games, and named interface tweens.
#pragma once

#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "data/PointRecords.h"
#include "xml/Binding.h"

#include "core/TweenTransform.h"

// A named parameter group of a mini-game; groups nest to any depth and are found by "name".
struct TParam {
    // name of the group; a game finds a group in a list by this name (exact comparison, first
    // match)
    std::string name;
    std::string value;
    std::string value2;
    std::string value3;
    std::string value4;
    std::string value5;
    std::string value6;
    std::string value7;
    engVector vec_val1;
    engVector vec_val2;
    engVector vec_val3;
    engVector vec_val4;
    engVector vec_val5;
    std::vector<std::string> actions;
    std::vector<std::string> actions2;
    std::vector<std::string> actions3;
    std::vector<engVector> points;
    std::vector<engVector> points2;
    // nested groups (TParam), items "param"
    std::vector<TParam> params;
    bool operator==(const TParam&) const = default;
};

// A completion condition: an object name and the range of states that meets it.
struct Condition {
    // name of the object whose state is tested
    std::string object;
    // the same member as "min_state"
    int min_state = 0;
    // the same member as "max_state"
    int max_state = 0;
};

// The final object of a game and the state it must reach.
struct FinalObject {
    std::string object;
    int state = 0;
};

// An object to spawn, with a count.
struct SpawnObject {
    std::string name;
    int count = 0;
};

// The "Behavior" element of a first-family mini-game: conditions, final object, puzzle objects,
// spawns and parameter groups.
struct GameDefBehavior {
    // the completion conditions of the game (Condition)
    std::vector<Condition> conditions;
    // FinalObject
    FinalObject final_object;
    // names of the objects of the puzzle
    std::vector<std::string> puzzle_objects;
    // SpawnObject items
    std::vector<SpawnObject> spawn_objects;
    // parameter groups of the game (TParam)
    std::vector<TParam> params;
    // further parameter groups
    std::vector<TParam> params2;
    // further parameter groups
    std::vector<TParam> params3;
    // further parameter groups
    std::vector<TParam> params4;
};

// A named interface tween (items "ctrl" of "data/gui/authorize/start_animations.xml").
struct GuiObjectTween {
    // name of the interface control
    std::string name;
    int default_alpha = 255;
    // tween queues: items "queue", each a list of TweenTransform with items "transform"
    std::vector<std::vector<TweenTransform>> tweens_translate;
    std::string sound;
};

CORVANE_XML_RECORD(TParam, "param");
CORVANE_XML_RECORD(GameDefBehavior, nullptr);
CORVANE_XML_RECORD(Condition, "condition");
CORVANE_XML_RECORD(SpawnObject, "object");
CORVANE_XML_RECORD(FinalObject, nullptr);
CORVANE_XML_RECORD(GuiObjectTween, "ctrl");
CORVANE_XML_RECORD(TweenTransform, "transform");

// Tween queues: lists of steps, themselves listed with the item name "queue".
template <>
struct pugi::XmlListItem<std::vector<TweenTransform>> {
    static constexpr const char* kName = "queue";
};
