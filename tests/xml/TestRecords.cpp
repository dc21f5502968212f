#include "tests/xml/TestRecords.h"

#include <sstream>

using namespace xmltest;

void pugi::XmlRecord<engVector>::Declare(pugi::MemberPuXmlBinding<engVector>& b) {
    b.AddAttributeMember("x", &engVector::x);
    b.AddAttributeMember("y", &engVector::y);
    b.AddElementMember("x", &engVector::x);
    b.AddElementMember("y", &engVector::y);
}
CORVANE_XML_RECORD_BINDING(engVector);

void pugi::XmlRecord<Condition>::Declare(pugi::MemberPuXmlBinding<Condition>& b) {
    b.AddElementMember("object", &Condition::object);
    b.AddElementMember("min_state", &Condition::min_state);
    b.AddElementMember("min_satate", &Condition::min_state);
    b.AddElementMember("max_state", &Condition::max_state);
    b.AddElementMember("max_satate", &Condition::max_state);
}
CORVANE_XML_RECORD_BINDING(Condition);

void pugi::XmlRecord<Rect>::Declare(pugi::MemberPuXmlBinding<Rect>& b) {
    b.AddElementMember("left", &Rect::left);
    b.AddElementMember("top", &Rect::top);
    b.AddElementMember("right", &Rect::right);
    b.AddElementMember("bottom", &Rect::bottom);
}
CORVANE_XML_RECORD_BINDING(Rect);

void pugi::XmlRecord<Action>::Declare(pugi::MemberPuXmlBinding<Action>& b) {
    b.AddAttributeMember("event", &Action::event);
    b.AddElementMember("type", &Action::type);
    b.SetExtraValues(&Action::extra);
}
CORVANE_XML_RECORD_BINDING(Action);

void pugi::XmlRecord<Tween>::Declare(pugi::MemberPuXmlBinding<Tween>& b) {
    b.AddElementMember("delay", &Tween::delay);
    b.AddElementMember("duration", &Tween::duration);
    b.AddElementMember("type", &Tween::type);
}
CORVANE_XML_RECORD_BINDING(Tween);

void pugi::XmlRecord<Game>::Declare(pugi::MemberPuXmlBinding<Game>& b) {
    b.AddElementMember("actions", &ActionHolder::actions);
    b.AddElementMember("n", &Game::n);
    b.AddElementMember("time_win", &Game::time_win);
    b.AddElementMember("visible", &Game::visible);
    b.AddElementMember("color", &Game::color);
    b.AddElementMember("name", &Game::name);
    b.AddElementMember("title", &Game::title);
    b.AddElementMember("position", &Game::position);
    b.AddElementMember("rect", &Game::rect);
    b.AddElementMember("conditions", &Game::conditions);
    b.AddElementMember("strings", &Game::strings);
    b.AddElementMember("ints", &Game::ints);
    b.AddElementMember("floats", &Game::floats);
    b.AddElementMember("points", &Game::points);
    b.AddElementMember("queues", &Game::queues);
    b.AddNamelessListMember("answers", &Game::answers);
    b.AddNamelessListMember("groups", &Game::groups);
}
CORVANE_XML_RECORD_BINDING(Game);

void pugi::XmlRecord<Cast>::Declare(pugi::MemberPuXmlBinding<Cast>& b) {
    b.AddAttributeMember("object", &Cast::object);
    b.AddAttributeMember("n", &Cast::n);
}
CORVANE_XML_RECORD_BINDING(Cast);

void pugi::XmlRecord<Item>::Declare(pugi::MemberPuXmlBinding<Item>& b) {
    b.AddAttributeMember("id", &Item::id);
    b.AddAttributeMember("count", &Item::count);
    b.AddElementMember("weight", &Item::weight);
    b.AddElementMember("enabled", &Item::enabled);
    b.AddElementMember("at", &Item::at);
}
CORVANE_XML_RECORD_BINDING(Item);

void pugi::XmlRecord<Volume>::Declare(pugi::SelfPuXmlBinding<Volume>& b) {
    b.AddAttributeMember("reduce_speed", &Volume::reduce_speed);
    b.AddAttributeMember("restore_speed", &Volume::restore_speed);
    b.SetSelfMember(&Volume::value);
}
CORVANE_XML_RECORD_BINDING(Volume);

std::string XmlTestRaw(const pugi::xml_node& node) {
    std::ostringstream text;
    node.print(text, "", pugi::format_raw);
    return text.str();
}
