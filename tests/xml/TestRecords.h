// Small records shaped like the game's, declared for XML the way game records are, shared by the
// binding tests.
#pragma once

#include <string>
#include <vector>

#include "engine/util/engVector.h"
#include "xml/Binding.h"

namespace xmltest {

struct Condition {
    std::string object;
    int min_state = -1;
    int max_state = -1;
};

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Keeps the attributes and elements it does not declare.
struct Action {
    std::string event;
    std::string type;
    pugi::TXmlExtraValues extra;
};

struct Tween {
    float delay = 0;
    float duration = 1;
    std::string type;
};

struct ActionHolder {
    std::vector<Action> actions;
};

struct Game : ActionHolder {
    int n = 5;
    float time_win = 1;
    bool visible = true;
    unsigned int color = 0;
    std::string name = "def";
    std::wstring title;
    engVector position{7, 8};
    Rect rect{1, 2, 3, 4};
    std::vector<Condition> conditions;
    std::vector<std::string> strings;
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<engVector> points;
    std::vector<std::vector<Tween>> queues;
    std::vector<std::string> answers;                  // nameless items
    std::vector<std::vector<std::string>> groups;      // nameless, both levels
};

// "n" only as an attribute.
struct Cast {
    std::string object;
    int n = 0;
};

// The element's own text is a member.
struct Volume {
    unsigned int value = 0;
    float reduce_speed = 1;
    float restore_speed = 2;
};

// A whole-file list item with members in every form.
struct Item {
    std::string id;
    int count = 0;
    float weight = 0;
    bool enabled = false;
    engVector at;
};

}  // namespace xmltest

CORVANE_XML_RECORD(engVector, "eng_vector");
CORVANE_XML_RECORD(xmltest::Condition, "condition");
CORVANE_XML_RECORD(xmltest::Rect, nullptr);
CORVANE_XML_RECORD(xmltest::Action, "actions");
CORVANE_XML_RECORD(xmltest::Tween, "transform");
CORVANE_XML_RECORD(xmltest::Game, "Game");
CORVANE_XML_RECORD(xmltest::Cast, "item");
CORVANE_XML_RECORD(xmltest::Item, "item");

template <>
struct pugi::XmlListItem<std::vector<xmltest::Tween>> {
    static constexpr const char* kName = "queue";
};

template <>
struct pugi::XmlRecord<xmltest::Volume> {
    static void Declare(pugi::SelfPuXmlBinding<xmltest::Volume>& b);
};
CORVANE_XML_EXTERN_BINDING(xmltest::Volume);

// Whole document text without declaration or indentation.
std::string XmlTestRaw(const pugi::xml_node& node);
