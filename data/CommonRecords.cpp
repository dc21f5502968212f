// XML members of the records declared in data/CommonRecords.h, one line per XML name; a member with
// several names is declared once under each.
#include "data/CommonRecords.h"

// The quoted names are the data format and are independent of the C++ names: the compiler checks
// the member pointers but not the strings, so renaming a field must leave its string alone.
// "period" is a bool of its own, separate from the two float limits.
void pugi::XmlRecord<TSoundDesc>::Declare(pugi::MemberPuXmlBinding<TSoundDesc>& b) {
    b.AddElementMember("name", &TSoundDesc::name);
    b.AddElementMember("loop", &TSoundDesc::loop);
    b.AddElementMember("period", &TSoundDesc::period);
    b.AddElementMember("period_min", &TSoundDesc::period_min);
    b.AddElementMember("period_max", &TSoundDesc::period_max);
    b.AddElementMember("release_with_fade", &TSoundDesc::release_with_fade);
    b.AddElementMember("frame_paused", &TSoundDesc::frame_paused);
    b.AddElementMember("catch_sound", &TSoundDesc::catch_sound);
}
CORVANE_XML_RECORD_BINDING(TSoundDesc);

// The limits are spelled differently from the "period_min" and "period_max" of a sound. "sound" is
// a nested record, so its "name" and "loop" lie one level deeper and do not clash with the
// emitter's; a new emitter record loops, a new sound record does not.
void pugi::XmlRecord<TMagicParticleDescStruct>::Declare(pugi::MemberPuXmlBinding<TMagicParticleDescStruct>& b) {
    b.AddElementMember("name", &TMagicParticleDescStruct::name);
    b.AddElementMember("position", &TMagicParticleDescStruct::position);
    b.AddElementMember("loop", &TMagicParticleDescStruct::loop);
    b.AddElementMember("period_time_min_limit", &TMagicParticleDescStruct::period_time_min_limit);
    b.AddElementMember("period_time_max_limit", &TMagicParticleDescStruct::period_time_max_limit);
    b.AddElementMember("sound", &TMagicParticleDescStruct::sound);
}
CORVANE_XML_RECORD_BINDING(TMagicParticleDescStruct);

// Only the target name is an attribute; the message name and the parameters are child elements.
// The member code is not bound, so it has to be found from msg before a message read from XML is
// delivered.
void pugi::XmlRecord<Msg>::Declare(pugi::MemberPuXmlBinding<Msg>& b) {
    b.AddAttributeMember("name", &Msg::name);
    b.AddElementMember("msg", &Msg::msg);
    b.AddElementMember("int1", &Msg::int1);
    b.AddElementMember("int2", &Msg::int2);
    b.AddElementMember("float1", &Msg::float1);
    b.AddElementMember("float2", &Msg::float2);
    b.AddElementMember("str1", &Msg::str1);
    b.AddElementMember("str2", &Msg::str2);
    b.AddElementMember("str3", &Msg::str3);
    b.AddElementMember("wstr1", &Msg::wstr1);
}
CORVANE_XML_RECORD_BINDING(Msg);

// Both forms fill the same two strings, and the record holds no note of which form was read.
void pugi::XmlRecord<CParams>::Declare(pugi::MemberPuXmlBinding<CParams>& b) {
    b.AddAttributeMember("parameter", &CParams::parameter);
    b.AddAttributeMember("value", &CParams::value);
    b.AddElementMember("parameter", &CParams::parameter);
    b.AddElementMember("value", &CParams::value);
}
CORVANE_XML_RECORD_BINDING(CParams);

// The text members and the ctrl members are bound separately: a new record has empty texts, but
// ctrl_title "token" and ctrl_desc "text".
void pugi::XmlRecord<TUniVec>::Declare(pugi::MemberPuXmlBinding<TUniVec>& b) {
    b.AddElementMember("int_value", &TUniVec::int_value);
    b.AddElementMember("int_value2", &TUniVec::int_value2);
    b.AddElementMember("vec_value", &TUniVec::vec_value);
    b.AddElementMember("float_value", &TUniVec::float_value);
    b.AddElementMember("float_value2", &TUniVec::float_value2);
    b.AddElementMember("float_value3", &TUniVec::float_value3);
    b.AddElementMember("float_value4", &TUniVec::float_value4);
    b.AddElementMember("bool_value", &TUniVec::bool_value);
    b.AddElementMember("bool_value2", &TUniVec::bool_value2);
    b.AddElementMember("text_title", &TUniVec::text_title);
    b.AddElementMember("text_desc", &TUniVec::text_desc);
    b.AddElementMember("string_value3", &TUniVec::string_value3);
    b.AddElementMember("ctrl_title", &TUniVec::ctrl_title);
    b.AddElementMember("ctrl_desc", &TUniVec::ctrl_desc);
    b.AddElementMember("vec_value2", &TUniVec::vec_value2);
    b.AddElementMember("rect1", &TUniVec::rect1);
}
CORVANE_XML_RECORD_BINDING(TUniVec);

// "params" is a single TUniVec and "pair_string_array" a list of the same type, so a change to the
// names bound for TUniVec affects both. The two rectangles likewise share the TRECT names.
void pugi::XmlRecord<TCredits>::Declare(pugi::MemberPuXmlBinding<TCredits>& b) {
    b.AddElementMember("rect", &TCredits::rect);
    b.AddElementMember("rect_clip", &TCredits::rect_clip);
    b.AddElementMember("params", &TCredits::params);
    b.AddElementMember("pair_string_array", &TCredits::pair_string_array);
}
CORVANE_XML_RECORD_BINDING(TCredits);

// position is a nested value; a new record starts it at (50, 50), not at the origin.
void pugi::XmlRecord<TPromt>::Declare(pugi::MemberPuXmlBinding<TPromt>& b) {
    b.AddElementMember("token", &TPromt::token);
    b.AddElementMember("caption", &TPromt::caption);
    b.AddElementMember("text", &TPromt::text);
    b.AddElementMember("position", &TPromt::position);
}
CORVANE_XML_RECORD_BINDING(TPromt);

// The edges are child elements, not attributes, and hold coordinates rather than a size: left 10
// and right 110 lie 100 apart. The rectangles of TCredits and TUniVec use this form.
void pugi::XmlRecord<TRECT>::Declare(pugi::MemberPuXmlBinding<TRECT>& b) {
    b.AddElementMember("left", &TRECT::left);
    b.AddElementMember("top", &TRECT::top);
    b.AddElementMember("right", &TRECT::right);
    b.AddElementMember("bottom", &TRECT::bottom);
}
CORVANE_XML_RECORD_BINDING(TRECT);
