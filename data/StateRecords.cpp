// XML members of the records declared in data/StateRecords.h, one line per XML name; a member with
// several names is declared once under each.
#include "data/StateRecords.h"

// The numbers sit one level below the record's own element, inside "int_array", and keep that
// extra level when this record is nested in another one.
void pugi::XmlRecord<TSerializeIntArray>::Declare(pugi::MemberPuXmlBinding<TSerializeIntArray>& b) {
    b.AddElementMember("int_array", &TSerializeIntArray::int_array);
}
CORVANE_XML_RECORD_BINDING(TSerializeIntArray);

// Each item is a full point record, so its coordinates go through the engVector declaration in
// data/PointRecords.cpp; a change to the point's format there also changes these saved lists.
void pugi::XmlRecord<TSerializeEngVectorArray>::Declare(pugi::MemberPuXmlBinding<TSerializeEngVectorArray>& b) {
    b.AddElementMember("eng_vec_array", &TSerializeEngVectorArray::eng_vec_array);
}
CORVANE_XML_RECORD_BINDING(TSerializeEngVectorArray);

void pugi::XmlRecord<TSerializeFloatArray>::Declare(pugi::MemberPuXmlBinding<TSerializeFloatArray>& b) {
    b.AddElementMember("float_array", &TSerializeFloatArray::float_array);
}
CORVANE_XML_RECORD_BINDING(TSerializeFloatArray);

// The XML name is singular, but the member is a list and can hold several texts.
void pugi::XmlRecord<TSVecStringSerialize>::Declare(pugi::MemberPuXmlBinding<TSVecStringSerialize>& b) {
    b.AddElementMember("serialize_string", &TSVecStringSerialize::serialize_string);
}
CORVANE_XML_RECORD_BINDING(TSVecStringSerialize);

// The three matrices are bound as flat integer lists with no row or column count beside them, so
// the code that restores a board has to know its dimensions from elsewhere.
void pugi::XmlRecord<TMatch3Serialize>::Declare(pugi::MemberPuXmlBinding<TMatch3Serialize>& b) {
    b.AddElementMember("iteration_matrix", &TMatch3Serialize::iteration_matrix);
    b.AddElementMember("bonus_iteration_matrix", &TMatch3Serialize::bonus_iteration_matrix);
    b.AddElementMember("objects_matrix", &TMatch3Serialize::objects_matrix);
    // Texts here and integers in the next member are two separate lists; the binding does not tie
    // their lengths together.
    b.AddElementMember("counters_finding", &TMatch3Serialize::counters_finding);
    b.AddElementMember("counters_finding_int", &TMatch3Serialize::counters_finding_int);
    b.AddElementMember("current_clicks", &TMatch3Serialize::current_clicks);
    b.AddElementMember("accepted_counters", &TMatch3Serialize::accepted_counters);
    b.AddElementMember("open_hints", &TMatch3Serialize::open_hints);
}
CORVANE_XML_RECORD_BINDING(TMatch3Serialize);

void pugi::XmlRecord<TSerializePaletteFlower>::Declare(pugi::MemberPuXmlBinding<TSerializePaletteFlower>& b) {
    // This member is a whole TSerializeIntArray, not a plain list, so the numbers 3 and 5 are
    // stored as two items of "int_array" inside "disabled".
    b.AddElementMember("disabled", &TSerializePaletteFlower::disabled);
    b.AddElementMember("current", &TSerializePaletteFlower::current);
}
CORVANE_XML_RECORD_BINDING(TSerializePaletteFlower);

// The three lists hold different kinds of item: "coords" records, plain texts and "iv" records.
void pugi::XmlRecord<TMiniGameWordsSerialize>::Declare(pugi::MemberPuXmlBinding<TMiniGameWordsSerialize>& b) {
    b.AddElementMember("fields", &TMiniGameWordsSerialize::fields);
    b.AddElementMember("findings", &TMiniGameWordsSerialize::findings);
    // The same name is used at two levels: this outer list holds "iv" items, and each of those has
    // its own "indicies" list of integers. Words with cells 0, 1 and 4, 5, 6 give two "iv" items
    // of two and three numbers. The spelling belongs to the stored format, so it has to stay the
    // same in both places.
    b.AddElementMember("indicies", &TMiniGameWordsSerialize::indicies);
}
CORVANE_XML_RECORD_BINDING(TMiniGameWordsSerialize);

// A newly built cell has -1 in all three fields, which keeps it distinct from one stored as 0, 0,
// 0.
void pugi::XmlRecord<TMiniGameFieldSerialize>::Declare(pugi::MemberPuXmlBinding<TMiniGameFieldSerialize>& b) {
    b.AddElementMember("x", &TMiniGameFieldSerialize::x);
    b.AddElementMember("y", &TMiniGameFieldSerialize::y);
    b.AddElementMember("i", &TMiniGameFieldSerialize::i);
}
CORVANE_XML_RECORD_BINDING(TMiniGameFieldSerialize);

void pugi::XmlRecord<TIndiciesWords>::Declare(pugi::MemberPuXmlBinding<TIndiciesWords>& b) {
    b.AddElementMember("indicies", &TIndiciesWords::indicies);
}
CORVANE_XML_RECORD_BINDING(TIndiciesWords);

// XML names are case-sensitive and this record mixes capitalised and lower-case ones, so each has
// to be kept letter for letter.
void pugi::XmlRecord<TCirclesDesc>::Declare(pugi::MemberPuXmlBinding<TCirclesDesc>& b) {
    b.AddElementMember("Circle_Light1", &TCirclesDesc::Circle_Light1);
    b.AddElementMember("Circle_Light2", &TCirclesDesc::Circle_Light2);
    b.AddElementMember("Circle_Open", &TCirclesDesc::Circle_Open);
    // The four limits are independent floats; the binding does not compare a minimum with its
    // maximum.
    b.AddElementMember("min_random_limit_wait", &TCirclesDesc::min_random_limit_wait);
    b.AddElementMember("max_random_limit_wait", &TCirclesDesc::max_random_limit_wait);
    b.AddElementMember("min_random_limit_play", &TCirclesDesc::min_random_limit_play);
    b.AddElementMember("max_random_limit_play", &TCirclesDesc::max_random_limit_play);
    // A single point, whereas the three members after it are lists of points.
    b.AddElementMember("counters_delta", &TCirclesDesc::counters_delta);
    b.AddElementMember("Circles1_pos", &TCirclesDesc::Circles1_pos);
    b.AddElementMember("Circles2_pos", &TCirclesDesc::Circles2_pos);
    b.AddElementMember("Open_Pos", &TCirclesDesc::Open_Pos);
}
CORVANE_XML_RECORD_BINDING(TCirclesDesc);

// The lists are read independently of each other, so equal lengths are not guaranteed by the
// record itself.
void pugi::XmlRecord<TVectorAndStrings>::Declare(pugi::MemberPuXmlBinding<TVectorAndStrings>& b) {
    b.AddElementMember("vectors", &TVectorAndStrings::vectors);
    b.AddElementMember("strings1", &TVectorAndStrings::strings1);
    b.AddElementMember("strings2", &TVectorAndStrings::strings2);
}
CORVANE_XML_RECORD_BINDING(TVectorAndStrings);

void pugi::XmlRecord<TIntAndVector>::Declare(pugi::MemberPuXmlBinding<TIntAndVector>& b) {
    // "int" is a keyword in C++, so the field needs the trailing underscore while the XML name
    // goes without it.
    b.AddElementMember("int", &TIntAndVector::int_);
    b.AddElementMember("path", &TIntAndVector::path);
}
CORVANE_XML_RECORD_BINDING(TIntAndVector);

void pugi::XmlRecord<TIntAndEngVector>::Declare(pugi::MemberPuXmlBinding<TIntAndEngVector>& b) {
    b.AddElementMember("int", &TIntAndEngVector::int_);
    // The point has its own nested element, so its x and y stay apart from the item's other names.
    b.AddElementMember("coord", &TIntAndEngVector::coord);
}
CORVANE_XML_RECORD_BINDING(TIntAndEngVector);

void pugi::XmlRecord<TSpriteFlower>::Declare(pugi::MemberPuXmlBinding<TSpriteFlower>& b) {
    b.AddElementMember("spt_number", &TSpriteFlower::spt_number);
    b.AddElementMember("spt_name", &TSpriteFlower::spt_name);
    b.AddElementMember("coord", &TSpriteFlower::coord);
    // Unlike "coord", this is a plain integer, as is "activflower"; both spellings are stored
    // names.
    b.AddElementMember("coormove", &TSpriteFlower::coormove);
    b.AddElementMember("activflower", &TSpriteFlower::activflower);
    b.AddElementMember("angle", &TSpriteFlower::angle);
}
CORVANE_XML_RECORD_BINDING(TSpriteFlower);

void pugi::XmlRecord<TMemoryCellSave>::Declare(pugi::MemberPuXmlBinding<TMemoryCellSave>& b) {
    // The kind of object is stored as text, not as a number, so renaming a kind affects states
    // already saved.
    b.AddElementMember("type_obj", &TMemoryCellSave::type_obj);
    b.AddElementMember("index", &TMemoryCellSave::index);
}
CORVANE_XML_RECORD_BINDING(TMemoryCellSave);
