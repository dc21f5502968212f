// XML members of the records declared in data/ParamRecords.h, one line per XML name; a member with
// several names is declared once under each.
#include "data/ParamRecords.h"

// Numbering differs by family: "value", "actions" and "points" have an unnumbered first member
// followed by 2, while the vectors start at "vec_val1". There is no "value1" or "vec_val" here.
void pugi::XmlRecord<TParam>::Declare(pugi::MemberPuXmlBinding<TParam>& b) {
    b.AddElementMember("name", &TParam::name);
    b.AddElementMember("value", &TParam::value);
    b.AddElementMember("value2", &TParam::value2);
    b.AddElementMember("value3", &TParam::value3);
    b.AddElementMember("value4", &TParam::value4);
    b.AddElementMember("value5", &TParam::value5);
    b.AddElementMember("value6", &TParam::value6);
    b.AddElementMember("value7", &TParam::value7);
    b.AddElementMember("vec_val1", &TParam::vec_val1);
    b.AddElementMember("vec_val2", &TParam::vec_val2);
    b.AddElementMember("vec_val3", &TParam::vec_val3);
    b.AddElementMember("vec_val4", &TParam::vec_val4);
    b.AddElementMember("vec_val5", &TParam::vec_val5);
    b.AddElementMember("actions", &TParam::actions);
    b.AddElementMember("actions2", &TParam::actions2);
    b.AddElementMember("actions3", &TParam::actions3);
    b.AddElementMember("points", &TParam::points);
    b.AddElementMember("points2", &TParam::points2);
    b.AddElementMember("params", &TParam::params);
}
CORVANE_XML_RECORD_BINDING(TParam);

// The four "params" members are separate fields under separate names; nothing here joins them or
// falls back from one to another.
void pugi::XmlRecord<GameDefBehavior>::Declare(pugi::MemberPuXmlBinding<GameDefBehavior>& b) {
    b.AddElementMember("conditions", &GameDefBehavior::conditions);
    b.AddElementMember("final_object", &GameDefBehavior::final_object);
    b.AddElementMember("puzzle_objects", &GameDefBehavior::puzzle_objects);
    b.AddElementMember("spawn_objects", &GameDefBehavior::spawn_objects);
    b.AddElementMember("params", &GameDefBehavior::params);
    b.AddElementMember("params2", &GameDefBehavior::params2);
    b.AddElementMember("params3", &GameDefBehavior::params3);
    b.AddElementMember("params4", &GameDefBehavior::params4);
}
CORVANE_XML_RECORD_BINDING(GameDefBehavior);

void pugi::XmlRecord<Condition>::Declare(pugi::MemberPuXmlBinding<Condition>& b) {
    b.AddElementMember("object", &Condition::object);
    // Both bounds are declared under two spellings that lead to the same fields. An element with
    // "min_satate" 1 and "max_state" 3 fills min_state with 1 and max_state with 3. Removing
    // either spelling would leave the bound unread in XML that uses it.
    b.AddElementMember("min_satate", &Condition::min_state);
    b.AddElementMember("max_satate", &Condition::max_state);
    b.AddElementMember("min_state", &Condition::min_state);
    b.AddElementMember("max_state", &Condition::max_state);
}
CORVANE_XML_RECORD_BINDING(Condition);

void pugi::XmlRecord<SpawnObject>::Declare(pugi::MemberPuXmlBinding<SpawnObject>& b) {
    b.AddElementMember("name", &SpawnObject::name);
    b.AddElementMember("count", &SpawnObject::count);
}
CORVANE_XML_RECORD_BINDING(SpawnObject);

// Holds a single "state", where Condition takes a minimum and a maximum. The shared name "object"
// belongs to two unrelated fields.
void pugi::XmlRecord<FinalObject>::Declare(pugi::MemberPuXmlBinding<FinalObject>& b) {
    b.AddElementMember("object", &FinalObject::object);
    b.AddElementMember("state", &FinalObject::state);
}
CORVANE_XML_RECORD_BINDING(FinalObject);

// The sound here belongs to the whole record, while "sound_end" is declared on the single
// TweenTransform.
void pugi::XmlRecord<GuiObjectTween>::Declare(pugi::MemberPuXmlBinding<GuiObjectTween>& b) {
    b.AddElementMember("name", &GuiObjectTween::name);
    b.AddElementMember("default_alpha", &GuiObjectTween::default_alpha);
    b.AddElementMember("tweens_translate", &GuiObjectTween::tweens_translate);
    b.AddElementMember("sound", &GuiObjectTween::sound);
}
CORVANE_XML_RECORD_BINDING(GuiObjectTween);

// Movie layers use this record too, in the queues of "tweens_loop" and "tweens_play", so a changed
// name here also changes what movie files must contain.
void pugi::XmlRecord<TweenTransform>::Declare(pugi::MemberPuXmlBinding<TweenTransform>& b) {
    b.AddElementMember("delay", &TweenTransform::delay);
    b.AddElementMember("duration", &TweenTransform::duration);
    b.AddElementMember("type", &TweenTransform::type);
    // The four parameters are bound by number alone, without regard to "type".
    b.AddElementMember("param1", &TweenTransform::param1);
    b.AddElementMember("param2", &TweenTransform::param2);
    b.AddElementMember("param3", &TweenTransform::param3);
    b.AddElementMember("param4", &TweenTransform::param4);
    // A field apart from "type": filling one does not derive the other here.
    b.AddElementMember("type_int", &TweenTransform::type_int);
    b.AddElementMember("sound_end", &TweenTransform::sound_end);
}
CORVANE_XML_RECORD_BINDING(TweenTransform);
