// XML members of the records declared in data/GlobalMapRecords.h, one line per XML name; a member with
// several names is declared once under each.
#include "data/GlobalMapRecords.h"

// Declare gets no record to fill: it hands the binding pairs of an XML name and a pointer to
// member. The compiler checks the pointer, so a member renamed in the header stops the build here,
// while a mistyped name string still compiles. The definition has no template prefix because it
// belongs to an explicit specialisation, which the header has to declare first.
void pugi::XmlRecord<TGlobalRoomDesc>::Declare(pugi::MemberPuXmlBinding<TGlobalRoomDesc>& b) {
    b.AddElementMember("Rooms", &TGlobalRoomDesc::Rooms);
}
// A new record takes three pieces: CORVANE_XML_RECORD in the header, a Declare, and this line
// under it.
CORVANE_XML_RECORD_BINDING(TGlobalRoomDesc);

void pugi::XmlRecord<TGlobalMapDesc>::Declare(pugi::MemberPuXmlBinding<TGlobalMapDesc>& b) {
    // The default of -1 is also what dst_room uses for no destination, so a room has to give its
    // number to be a target: dst_room 5 needs a room with room_id 5.
    b.AddElementMember("room_id", &TGlobalMapDesc::room_id);
    b.AddElementMember("transitions", &TGlobalMapDesc::transitions);
    b.AddElementMember("map_desc", &TGlobalMapDesc::map_desc);
    b.AddElementMember("back_sprite", &TGlobalMapDesc::back_sprite);
    b.AddElementMember("location", &TGlobalMapDesc::location);
}
CORVANE_XML_RECORD_BINDING(TGlobalMapDesc);

void pugi::XmlRecord<TGlobalMapSub>::Declare(pugi::MemberPuXmlBinding<TGlobalMapSub>& b) {
    b.AddElementMember("name", &TGlobalMapSub::name);
    b.AddElementMember("sub_location", &TGlobalMapSub::sub_location);
    b.AddElementMember("start_game", &TGlobalMapSub::start_game);
    b.AddElementMember("default_name_desc", &TGlobalMapSub::default_name_desc);
    b.AddElementMember("n", &TGlobalMapSub::n);
    // The four states share TStateGlobalSub, so a name added to that record's Declare becomes
    // available in each of them.
    b.AddElementMember("state_general", &TGlobalMapSub::state_general);
    b.AddElementMember("state_over", &TGlobalMapSub::state_over);
    b.AddElementMember("state_inactive", &TGlobalMapSub::state_inactive);
    b.AddElementMember("state_no_finished", &TGlobalMapSub::state_no_finished);
    b.AddElementMember("over_cursor_name", &TGlobalMapSub::over_cursor_name);
    b.AddElementMember("position", &TGlobalMapSub::position);
    b.AddElementMember("text_position", &TGlobalMapSub::text_position);
    b.AddElementMember("rect", &TGlobalMapSub::rect);
    b.AddElementMember("disable_caption", &TGlobalMapSub::disable_caption);
    b.AddElementMember("disable_text", &TGlobalMapSub::disable_text);
    b.AddElementMember("finish_caption", &TGlobalMapSub::finish_caption);
    b.AddElementMember("finish_text", &TGlobalMapSub::finish_text);
    // The single transition goes by this member name, while items of the transitions list go by
    // the record's item name "tranisition". The two spellings are not interchangeable.
    b.AddElementMember("transition", &TGlobalMapSub::transition);
    b.AddElementMember("is_match3", &TGlobalMapSub::is_match3);
}
CORVANE_XML_RECORD_BINDING(TGlobalMapSub);

void pugi::XmlRecord<TStateGlobalSub>::Declare(pugi::MemberPuXmlBinding<TStateGlobalSub>& b) {
    b.AddElementMember("sprite", &TStateGlobalSub::sprite);
    b.AddElementMember("font", &TStateGlobalSub::font);
}
CORVANE_XML_RECORD_BINDING(TStateGlobalSub);

void pugi::XmlRecord<TTransitionGlobalMap>::Declare(pugi::MemberPuXmlBinding<TTransitionGlobalMap>& b) {
    b.AddElementMember("particle", &TTransitionGlobalMap::particle);
    b.AddElementMember("position", &TTransitionGlobalMap::position);
    b.AddElementMember("click_radius", &TTransitionGlobalMap::click_radius);
    b.AddElementMember("dst_room", &TTransitionGlobalMap::dst_room);
    b.AddElementMember("sprite_select", &TTransitionGlobalMap::sprite_select);
    b.AddElementMember("sprite_position", &TTransitionGlobalMap::sprite_position);
}
CORVANE_XML_RECORD_BINDING(TTransitionGlobalMap);

void pugi::XmlRecord<TGlobalMapAdvanced>::Declare(pugi::MemberPuXmlBinding<TGlobalMapAdvanced>& b) {
    // These lists all hold TElementGlobalMap items named "element", so only the list's own name
    // tells a background from a movie.
    b.AddElementMember("BackGrounds", &TGlobalMapAdvanced::BackGrounds);
    b.AddElementMember("Arrow_Pos", &TGlobalMapAdvanced::Arrow_Pos);
    b.AddElementMember("Level_Text", &TGlobalMapAdvanced::Level_Text);
    b.AddElementMember("Movies", &TGlobalMapAdvanced::Movies);
}
CORVANE_XML_RECORD_BINDING(TGlobalMapAdvanced);

void pugi::XmlRecord<TElementGlobalMap>::Declare(pugi::MemberPuXmlBinding<TElementGlobalMap>& b) {
    // An item for levels 3 to 5 needs both keys: with min_level 3 alone, max_level stays 0 and the
    // range ends below its start.
    b.AddElementMember("min_level", &TElementGlobalMap::min_level);
    b.AddElementMember("max_level", &TElementGlobalMap::max_level);
    b.AddElementMember("back_spt", &TElementGlobalMap::back_spt);
    b.AddElementMember("pos", &TElementGlobalMap::pos);
    b.AddElementMember("text", &TElementGlobalMap::text);
}
CORVANE_XML_RECORD_BINDING(TElementGlobalMap);

void pugi::XmlRecord<TGlobalObject>::Declare(pugi::MemberPuXmlBinding<TGlobalObject>& b) {
    b.AddElementMember("name", &TGlobalObject::name);
    b.AddElementMember("name_desc", &TGlobalObject::name_desc);
    b.AddElementMember("parts", &TGlobalObject::parts);
    b.AddElementMember("sprite", &TGlobalObject::sprite);
    b.AddElementMember("desc", &TGlobalObject::desc);
    b.AddElementMember("scores", &TGlobalObject::scores);
}
CORVANE_XML_RECORD_BINDING(TGlobalObject);

void pugi::XmlRecord<TGlobalObjectStr>::Declare(pugi::MemberPuXmlBinding<TGlobalObjectStr>& b) {
    // The items are TImage records, whose names are declared in data/HintRecords.cpp, so a change
    // there also changes what this list accepts.
    b.AddElementMember("Images", &TGlobalObjectStr::Images);
}
CORVANE_XML_RECORD_BINDING(TGlobalObjectStr);
