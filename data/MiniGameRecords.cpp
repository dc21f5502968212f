// XML members of the records declared in data/MiniGameRecords.h, one line per XML name; a member with
// several names is declared once under each.
#include "data/MiniGameRecords.h"

// Ties XML element names to the fields of the mini-game, word-reading and palette records by
// handing pairs of a name and a pointer to member to a binding, one Declare for each record type.
// Records nest: a TWordsDesc holds a TPuzzleDesc, a list of TSpriteStates and further small lists,
// and each of those types is described by its own Declare below. ReadWordsDesc loads the outermost
// record into a fresh TWordsDesc, then links the sprites, so the values set by
// ResolveSpriteParents are not declared here. A field left out of these functions has no XML name
// and keeps to run-time use.
void pugi::XmlRecord<TWordsDesc>::Declare(pugi::MemberPuXmlBinding<TWordsDesc>& b) {
    b.AddElementMember("Resource", &TWordsDesc::Resource);
    // A whole nested record, not a single value: its elements are those declared for TPuzzleDesc,
    // which in turn nests the grid under "field_data".
    b.AddElementMember("Puzzle", &TWordsDesc::Puzzle);
    b.AddElementMember("start_origin", &TWordsDesc::start_origin);
    b.AddElementMember("back_fx", &TWordsDesc::back_fx);
    b.AddElementMember("back_fx_pos", &TWordsDesc::back_fx_pos);
    b.AddElementMember("back_fx_time_on", &TWordsDesc::back_fx_time_on);
    b.AddElementMember("back_fx_up", &TWordsDesc::back_fx_up);
    b.AddElementMember("back_fx_up_pos", &TWordsDesc::back_fx_up_pos);
    b.AddElementMember("back_fx_up_time_on", &TWordsDesc::back_fx_up_time_on);
    b.AddElementMember("border_spt", &TWordsDesc::border_spt);
    b.AddElementMember("border_local_position", &TWordsDesc::border_local_position);
    b.AddElementMember("dynamic_border_spt", &TWordsDesc::dynamic_border_spt);
    b.AddElementMember("dynamic_border_local_position", &TWordsDesc::dynamic_border_local_position);
    // A list of records. The name here is that of the list; the name of its items, "object_pair",
    // is given to CORVANE_XML_RECORD in the header, so renaming one leaves the other as it was.
    b.AddElementMember("Memory_Desc", &TWordsDesc::Memory_Desc);
    b.AddElementMember("CheckButtonNeed", &TWordsDesc::CheckButtonNeed);
    // The order of the items matters after loading: ResolveSpriteParents numbers the sprites by
    // their place in this vector and stores parents as such places. Code that later inserts,
    // removes or reorders sprites leaves m_nRunningNumber and parentIndex stale until that
    // function runs again.
    b.AddElementMember("Sprites_Desc_States", &TWordsDesc::Sprites_Desc_States);
    b.AddElementMember("params", &TWordsDesc::params);
    b.AddElementMember("points", &TWordsDesc::points);
    b.AddElementMember("final_cells", &TWordsDesc::final_cells);
    b.AddElementMember("coeff_swap", &TWordsDesc::coeff_swap);
    b.AddElementMember("states_interpolation_speed", &TWordsDesc::states_interpolation_speed);
    b.AddElementMember("user_particle1", &TWordsDesc::user_particle1);
    b.AddElementMember("user_particle2", &TWordsDesc::user_particle2);
    b.AddElementMember("user_particle_fx_delta", &TWordsDesc::user_particle_fx_delta);
    b.AddElementMember("particle_effect", &TWordsDesc::particle_effect);
    b.AddElementMember("particle_effect_time", &TWordsDesc::particle_effect_time);
    b.AddElementMember("blink_mg_objects_particle", &TWordsDesc::blink_mg_objects_particle);
    b.AddElementMember("max_count", &TWordsDesc::max_count);
    b.AddElementMember("mask_boiler", &TWordsDesc::mask_boiler);
    b.AddElementMember("fire_anim", &TWordsDesc::fire_anim);
    b.AddElementMember("fire_position", &TWordsDesc::fire_position);
    b.AddElementMember("steam_def_anim", &TWordsDesc::steam_def_anim);
    b.AddElementMember("steam_right_anim", &TWordsDesc::steam_right_anim);
    b.AddElementMember("steam_wrong_anim", &TWordsDesc::steam_wrong_anim);
    b.AddElementMember("steam_position", &TWordsDesc::steam_position);
    b.AddElementMember("steam_time", &TWordsDesc::steam_time);
    b.AddElementMember("wait_press_demo", &TWordsDesc::wait_press_demo);
    b.AddElementMember("wait_demo_step", &TWordsDesc::wait_demo_step);
    b.AddElementMember("mask_spt", &TWordsDesc::mask_spt);
    b.AddElementMember("mask_position", &TWordsDesc::mask_position);
    b.AddElementMember("pause_time", &TWordsDesc::pause_time);
    // One string here, while TReadWordsDesc declares a "words" that is a vector of strings. The
    // two belong to different records, so a change of type in one does not reach the other.
    b.AddElementMember("words", &TWordsDesc::words);
    b.AddElementMember("matrix_fill", &TWordsDesc::matrix_fill);
    b.AddElementMember("type_no_demo", &TWordsDesc::type_no_demo);
    b.AddElementMember("iterations_matrix", &TWordsDesc::iterations_matrix);
    b.AddElementMember("alpha_matrix", &TWordsDesc::alpha_matrix);
    b.AddElementMember("special_counters_pos", &TWordsDesc::special_counters_pos);
    b.AddElementMember("find_counters_interface_pos", &TWordsDesc::find_counters_interface_pos);
    b.AddElementMember("bonuses_desc_array", &TWordsDesc::bonuses_desc_array);
    b.AddElementMember("bonus_matrix", &TWordsDesc::bonus_matrix);
    b.AddElementMember("spec_obj_matrix", &TWordsDesc::spec_obj_matrix);
    // This list and "bonus_special_array" below both have items called "object", yet of different
    // record types. The element type of the vector tells them apart, not the item name, so
    // swapping the two member types would read one list with the other's names.
    b.AddElementMember("special_objects_up", &TWordsDesc::special_objects_up);
    b.AddElementMember("bonus_special_array", &TWordsDesc::bonus_special_array);
    b.AddElementMember("hint_anim", &TWordsDesc::hint_anim);
    b.AddElementMember("divide_anim_arroy", &TWordsDesc::divide_anim_arroy);
    b.AddElementMember("gun_anim", &TWordsDesc::gun_anim);
    b.AddElementMember("trap_anim", &TWordsDesc::trap_anim);
    b.AddElementMember("arroy_pos", &TWordsDesc::arroy_pos);
    b.AddElementMember("gun_delta_pos", &TWordsDesc::gun_delta_pos);
    b.AddElementMember("gun_delta_pos_kernel", &TWordsDesc::gun_delta_pos_kernel);
    b.AddElementMember("gun_default_strings", &TWordsDesc::gun_default_strings);
    b.AddElementMember("time_spawn_period", &TWordsDesc::time_spawn_period);
    b.AddElementMember("time_gun_spawn", &TWordsDesc::time_gun_spawn);
    b.AddElementMember("arroy_rotation", &TWordsDesc::arroy_rotation);
    b.AddElementMember("divide_min_lim", &TWordsDesc::divide_min_lim);
    b.AddElementMember("divide_max_lim", &TWordsDesc::divide_max_lim);
    // XML names are case-sensitive, so the capital T belongs to the file format. The C++ member
    // may be renamed freely, but a change to the string stops existing files from matching.
    b.AddElementMember("divide_life_Time", &TWordsDesc::divide_life_Time);
    b.AddElementMember("accept_particle", &TWordsDesc::accept_particle);
    // Separate from the "width" and "height" inside "Puzzle"/"field_data", which land in
    // TMiniGameField. Setting one pair does not touch the other.
    b.AddElementMember("width", &TWordsDesc::width);
    b.AddElementMember("height", &TWordsDesc::height);
    b.AddElementMember("step", &TWordsDesc::step);
    b.AddElementMember("width_segment", &TWordsDesc::width_segment);
    b.AddElementMember("height_segment", &TWordsDesc::height_segment);
    b.AddElementMember("random_objects", &TWordsDesc::random_objects);
    b.AddElementMember("strings", &TWordsDesc::strings);
    b.AddElementMember("min_time_limit", &TWordsDesc::min_time_limit);
    b.AddElementMember("max_time_limit", &TWordsDesc::max_time_limit);
    b.AddElementMember("prompt_time_min_limit", &TWordsDesc::prompt_time_min_limit);
    b.AddElementMember("prompt_time_max_limit", &TWordsDesc::prompt_time_max_limit);
    // Starts at 3.0 in the header, where the other numbers declared directly in TWordsDesc start
    // at 0. ReadWordsDesc loads into a newly made record, so an earlier description's value cannot
    // linger here.
    b.AddElementMember("prompt_life_time", &TWordsDesc::prompt_life_time);
    b.AddElementMember("back_counter_spt", &TWordsDesc::back_counter_spt);
    b.AddElementMember("wall_spt", &TWordsDesc::wall_spt);
    // The numbered names are five separate strings, not a list. A sixth would need a new field in
    // the header and a new line here, and code that walks them has to name each one.
    b.AddElementMember("back_counter_check_spt1", &TWordsDesc::back_counter_check_spt1);
    b.AddElementMember("back_counter_check_spt2", &TWordsDesc::back_counter_check_spt2);
    b.AddElementMember("back_counter_check_spt3", &TWordsDesc::back_counter_check_spt3);
    b.AddElementMember("back_counter_check_spt4", &TWordsDesc::back_counter_check_spt4);
    b.AddElementMember("back_counter_check_spt5", &TWordsDesc::back_counter_check_spt5);
    b.AddElementMember("back_translate_1", &TWordsDesc::back_translate_1);
    b.AddElementMember("back_translate_2", &TWordsDesc::back_translate_2);
    b.AddElementMember("back_translate_3", &TWordsDesc::back_translate_3);
    b.AddElementMember("back_translate_4", &TWordsDesc::back_translate_4);
    b.AddElementMember("back_translate_5", &TWordsDesc::back_translate_5);
    b.AddElementMember("color_cast", &TWordsDesc::color_cast);
    b.AddElementMember("color_stat", &TWordsDesc::color_stat);
    // Names are scoped to their record: "user_sound1" also exists in TPuzzleDesc, TSpriteStates
    // and TReadWordsDesc, and each fills its own field. The pair inside "Puzzle" is therefore
    // distinct from this one.
    b.AddElementMember("user_sound1", &TWordsDesc::user_sound1);
    b.AddElementMember("user_sound2", &TWordsDesc::user_sound2);
    b.AddElementMember("cursor", &TWordsDesc::cursor);
    b.AddElementMember("hide_hint", &TWordsDesc::hide_hint);
    b.AddElementMember("hide_toolbar", &TWordsDesc::hide_toolbar);
    b.AddElementMember("sound_win", &TWordsDesc::sound_win);
    b.AddElementMember("sound_lose", &TWordsDesc::sound_lose);
    b.AddElementMember("ints", &TWordsDesc::ints);
    b.AddElementMember("debug_info", &TWordsDesc::debug_info);
    b.AddElementMember("show_skip", &TWordsDesc::show_skip);
}
// Each record type has three matching pieces: CORVANE_XML_RECORD in the header, its Declare, and
// this line. A new record type follows the same pattern.
CORVANE_XML_RECORD_BINDING(TWordsDesc);

// Defined without a template<> prefix, which the language allows only when XmlRecord<TPuzzleDesc>
// is already an explicit specialization. The header must therefore be included before these
// definitions, and a record without its header line does not compile here.
void pugi::XmlRecord<TPuzzleDesc>::Declare(pugi::MemberPuXmlBinding<TPuzzleDesc>& b) {
    b.AddElementMember("field_data", &TPuzzleDesc::field_data);
    b.AddElementMember("inactive_image", &TPuzzleDesc::inactive_image);
    b.AddElementMember("active_image", &TPuzzleDesc::active_image);
    b.AddElementMember("over_image", &TPuzzleDesc::over_image);
    b.AddElementMember("back_image", &TPuzzleDesc::back_image);
    b.AddElementMember("back_position", &TPuzzleDesc::back_position);
    b.AddElementMember("over_back_image", &TPuzzleDesc::over_back_image);
    b.AddElementMember("over_back_position", &TPuzzleDesc::over_back_position);
    // Only the place of the button is in this record; the flag "CheckButtonNeed" sits one level up
    // in TWordsDesc. Code holding just a TPuzzleDesc cannot tell whether the button is wanted.
    b.AddElementMember("check_button_pos", &TPuzzleDesc::check_button_pos);
    b.AddElementMember("user_sound1", &TPuzzleDesc::user_sound1);
    b.AddElementMember("user_sound2", &TPuzzleDesc::user_sound2);
}
CORVANE_XML_RECORD_BINDING(TPuzzleDesc);

// The counts are integers, while the spacing between segments is a float. All of them start at 0,
// so code that divides by a size or a count has to allow for a grid that was never filled in.
void pugi::XmlRecord<TMiniGameField>::Declare(pugi::MemberPuXmlBinding<TMiniGameField>& b) {
    b.AddElementMember("width", &TMiniGameField::width);
    b.AddElementMember("height", &TMiniGameField::height);
    b.AddElementMember("segments", &TMiniGameField::segments);
    b.AddElementMember("position", &TMiniGameField::position);
    b.AddElementMember("length_between_segments", &TMiniGameField::length_between_segments);
}
CORVANE_XML_RECORD_BINDING(TMiniGameField);

// Declares only what a description file can set. The run-time half of TSpriteStates (fades,
// angles, resolved pictures, movies, parentIndex) stays out, so a file cannot plant an index or a
// pointer. The defaulted operator== still compares those fields, so two sprites with the same XML
// values differ once one of them has been linked or animated.
void pugi::XmlRecord<TSpriteStates>::Declare(pugi::MemberPuXmlBinding<TSpriteStates>& b) {
    // The five look lists stand in the order of the enum LookList, which indexes m_vImages. Only
    // the names are stored here; the Sprite pointers are run-time values.
    b.AddElementMember("States", &TSpriteStates::States);
    b.AddElementMember("States_Over", &TSpriteStates::States_Over);
    b.AddElementMember("States_Press", &TSpriteStates::States_Press);
    b.AddElementMember("States_Finished", &TSpriteStates::States_Finished);
    b.AddElementMember("States_Error", &TSpriteStates::States_Error);
    // Need not be unique: ResolveSpriteParents keeps the first sprite with a given id. With ids 5,
    // 7, 5 in the list, a sprite whose parent is 5 is linked to position 0, never to position 2.
    // Ids start at 0, so sprites left at that value share it, and a parent of 0 means the first of
    // them.
    b.AddElementMember("id", &TSpriteStates::id);
    // Holds an id, not a place in the list; parentIndex is the resolved link. An id that no sprite
    // has gives -1, just as kNoSpriteParent does. A sprite that names its own id, say the one at
    // position 2, first gets parentIndex 2; CutParentLoops then meets it again on its own chain,
    // sets it back to -1 and counts one cut.
    b.AddElementMember("parent", &TSpriteStates::parent);
    b.AddElementMember("mutex", &TSpriteStates::mutex);
    b.AddElementMember("sequence", &TSpriteStates::sequence);
    b.AddElementMember("brush", &TSpriteStates::brush);
    b.AddElementMember("paint", &TSpriteStates::paint);
    b.AddElementMember("cursor", &TSpriteStates::cursor);
    b.AddElementMember("dialog", &TSpriteStates::dialog);
    b.AddElementMember("error_dialog", &TSpriteStates::error_dialog);
    b.AddElementMember("mask_spt", &TSpriteStates::mask_spt);
    b.AddElementMember("mask2_spt", &TSpriteStates::mask2_spt);
    // Relative to the parent sprite when there is one. AbsolutePosition adds up the chain: a
    // sprite at 10 whose parent is at 100, itself under a sprite at 1000, lands at 1110 on that
    // axis. Moving a parent thus moves its whole subtree without any change to the children's
    // values.
    b.AddElementMember("position", &TSpriteStates::position);
    b.AddElementMember("need_position", &TSpriteStates::need_position);
    b.AddElementMember("need_position2", &TSpriteStates::need_position2);
    b.AddElementMember("min_height", &TSpriteStates::min_height);
    b.AddElementMember("max_height", &TSpriteStates::max_height);
    b.AddElementMember("min_length", &TSpriteStates::min_length);
    b.AddElementMember("first_state", &TSpriteStates::first_state);
    b.AddElementMember("need_state", &TSpriteStates::need_state);
    // A string, unlike the integer "need_state" just above. The names differ by one letter but
    // fill different fields, so a file that uses the wrong one leaves the other at its initial
    // value.
    b.AddElementMember("need_states", &TSpriteStates::need_states);
    b.AddElementMember("rotate", &TSpriteStates::rotate);
    b.AddElementMember("velocity_angle", &TSpriteStates::velocity_angle);
    b.AddElementMember("accept_good_state", &TSpriteStates::accept_good_state);
    // Starts at 1, not 0 like the other integers around it.
    b.AddElementMember("angles", &TSpriteStates::angles);
    b.AddElementMember("first_angle", &TSpriteStates::first_angle);
    b.AddElementMember("need_angle", &TSpriteStates::need_angle);
    b.AddElementMember("check_angle", &TSpriteStates::check_angle);
    b.AddElementMember("need_delta_first_angle", &TSpriteStates::need_delta_first_angle);
    b.AddElementMember("icon_spt", &TSpriteStates::icon_spt);
    b.AddElementMember("active_factor", &TSpriteStates::active_factor);
    b.AddElementMember("icon_position", &TSpriteStates::icon_position);
    b.AddElementMember("drop_spt", &TSpriteStates::drop_spt);
    // Only the effect's name comes from the file. The emitter handle, particleFxEmitter, starts at
    // -1 and is not declared, so loading a sprite creates no emitter.
    b.AddElementMember("particle_fx", &TSpriteStates::particle_fx);
    b.AddElementMember("particle_fx_delta", &TSpriteStates::particle_fx_delta);
    b.AddElementMember("particle_fx_highlight", &TSpriteStates::particle_fx_highlight);
    b.AddElementMember("particle_fx_highlight_delta", &TSpriteStates::particle_fx_highlight_delta);
    b.AddElementMember("press_sound", &TSpriteStates::press_sound);
    b.AddElementMember("move_sound", &TSpriteStates::move_sound);
    b.AddElementMember("user_sound1", &TSpriteStates::user_sound1);
    b.AddElementMember("user_sound2", &TSpriteStates::user_sound2);
    b.AddElementMember("user_sound3", &TSpriteStates::user_sound3);
    b.AddElementMember("user_sound_rotate", &TSpriteStates::user_sound_rotate);
    b.AddElementMember("user_sound_place", &TSpriteStates::user_sound_place);
    // Kept as the raw text of the file. The integer list m_vNeighbourIds is a separate run-time
    // field, and loading through this binding does not fill it.
    b.AddElementMember("neighbors", &TSpriteStates::neighbors);
    b.AddElementMember("Animations", &TSpriteStates::Animations);
    b.AddElementMember("strings", &TSpriteStates::strings);
    b.AddElementMember("Points", &TSpriteStates::Points);
    // Both movies are stored as strings; the IMoviePlayer pointers beside them start null and
    // belong to the game that makes them. Copying a sprite copies those pointers, not the players,
    // so a copy must not destroy them too.
    b.AddElementMember("movie", &TSpriteStates::movie);
    b.AddElementMember("movie2", &TSpriteStates::movie2);
    b.AddElementMember("vector_int", &TSpriteStates::vector_int);
    b.AddElementMember("rect", &TSpriteStates::rect);
    // Starts at 1.0, and "visible" below starts at true, so a newly made sprite is shown and has a
    // non-zero speed before a file changes anything.
    b.AddElementMember("speed", &TSpriteStates::speed);
    b.AddElementMember("timer", &TSpriteStates::timer);
    b.AddElementMember("visible", &TSpriteStates::visible);
    b.AddElementMember("floats", &TSpriteStates::floats);
    b.AddElementMember("render_up", &TSpriteStates::render_up);
}
CORVANE_XML_RECORD_BINDING(TSpriteStates);

void pugi::XmlRecord<TMemoryDesc>::Declare(pugi::MemberPuXmlBinding<TMemoryDesc>& b) {
    b.AddElementMember("name", &TMemoryDesc::name);
    b.AddElementMember("cnt", &TMemoryDesc::cnt);
}
CORVANE_XML_RECORD_BINDING(TMemoryDesc);

// The coordinates start at -1, which keeps a counter that was never placed distinct from one put
// at cell 0, 0.
void pugi::XmlRecord<TSpecialCounter>::Declare(pugi::MemberPuXmlBinding<TSpecialCounter>& b) {
    b.AddElementMember("type_name", &TSpecialCounter::type_name);
    b.AddElementMember("x", &TSpecialCounter::x);
    b.AddElementMember("y", &TSpecialCounter::y);
    b.AddElementMember("random", &TSpecialCounter::random);
}
CORVANE_XML_RECORD_BINDING(TSpecialCounter);

// The struct also has runtimeValue, between position and counter_type, which is left out because
// it belongs to the owning game. Adding it here would let a file overwrite the game's own value.
void pugi::XmlRecord<TCellCounterGui>::Declare(pugi::MemberPuXmlBinding<TCellCounterGui>& b) {
    b.AddElementMember("position", &TCellCounterGui::position);
    b.AddElementMember("counter_type", &TCellCounterGui::counter_type);
    b.AddElementMember("index", &TCellCounterGui::index);
}
CORVANE_XML_RECORD_BINDING(TCellCounterGui);

// Both integers start at -1, so 0 remains usable as a real index or type. "param1" is stored as
// text, and whoever uses it as a number has to convert it.
void pugi::XmlRecord<TBonusDesc>::Declare(pugi::MemberPuXmlBinding<TBonusDesc>& b) {
    b.AddElementMember("index", &TBonusDesc::index);
    b.AddElementMember("type", &TBonusDesc::type);
    b.AddElementMember("animation", &TBonusDesc::animation);
    b.AddElementMember("object_name", &TBonusDesc::object_name);
    b.AddElementMember("param1", &TBonusDesc::param1);
}
CORVANE_XML_RECORD_BINDING(TBonusDesc);

void pugi::XmlRecord<TSpecialObjectUp>::Declare(pugi::MemberPuXmlBinding<TSpecialObjectUp>& b) {
    b.AddElementMember("name", &TSpecialObjectUp::name);
    b.AddElementMember("index", &TSpecialObjectUp::index);
}
CORVANE_XML_RECORD_BINDING(TSpecialObjectUp);

// Here no_active_cell_index starts at 0, while the "index" fields of the other small records start
// at -1. A test for -1 therefore does not detect an unset value in this record.
void pugi::XmlRecord<TBonusesSpecArray>::Declare(pugi::MemberPuXmlBinding<TBonusesSpecArray>& b) {
    b.AddElementMember("type_bonus", &TBonusesSpecArray::type_bonus);
    b.AddElementMember("type_init", &TBonusesSpecArray::type_init);
    b.AddElementMember("percent", &TBonusesSpecArray::percent);
    b.AddElementMember("max", &TBonusesSpecArray::max);
    b.AddElementMember("special_bonus_cell_fx", &TBonusesSpecArray::special_bonus_cell_fx);
    b.AddElementMember("special_bonus_cell_fx_delta", &TBonusesSpecArray::special_bonus_cell_fx_delta);
    b.AddElementMember("min_limit_start", &TBonusesSpecArray::min_limit_start);
    b.AddElementMember("max_limit_start", &TBonusesSpecArray::max_limit_start);
    b.AddElementMember("no_active_cell_spt", &TBonusesSpecArray::no_active_cell_spt);
    b.AddElementMember("no_active_cell_index", &TBonusesSpecArray::no_active_cell_index);
    b.AddElementMember("no_active_collect", &TBonusesSpecArray::no_active_collect);
}
CORVANE_XML_RECORD_BINDING(TBonusesSpecArray);

void pugi::XmlRecord<TReadWordsDesc>::Declare(pugi::MemberPuXmlBinding<TReadWordsDesc>& b) {
    // A single string naming the letters file. TLettersDesc below uses the same XML name for a
    // list of strings, so the two records cannot stand in for each other.
    b.AddElementMember("Letters", &TReadWordsDesc::Letters);
    b.AddElementMember("cursor", &TReadWordsDesc::cursor);
    b.AddElementMember("position", &TReadWordsDesc::position);
    b.AddElementMember("width", &TReadWordsDesc::width);
    b.AddElementMember("height", &TReadWordsDesc::height);
    b.AddElementMember("words", &TReadWordsDesc::words);
    b.AddElementMember("user_sound1", &TReadWordsDesc::user_sound1);
    b.AddElementMember("user_sound2", &TReadWordsDesc::user_sound2);
}
CORVANE_XML_RECORD_BINDING(TReadWordsDesc);

// Read as a record of its own, not nested in TReadWordsDesc: that record holds only the path, so
// the letters take a second load after the first has supplied it.
void pugi::XmlRecord<TLettersDesc>::Declare(pugi::MemberPuXmlBinding<TLettersDesc>& b) {
    b.AddElementMember("Resources", &TLettersDesc::Resources);
    b.AddElementMember("Letters", &TLettersDesc::Letters);
}
CORVANE_XML_RECORD_BINDING(TLettersDesc);

void pugi::XmlRecord<TPaletteDesc>::Declare(pugi::MemberPuXmlBinding<TPaletteDesc>& b) {
    b.AddElementMember("default_active", &TPaletteDesc::default_active);
    b.AddElementMember("back_mini", &TPaletteDesc::back_mini);
    b.AddElementMember("back_mini_maska", &TPaletteDesc::back_mini_maska);
    b.AddElementMember("back_big", &TPaletteDesc::back_big);
    b.AddElementMember("back_big_maska", &TPaletteDesc::back_big_maska);
    b.AddElementMember("position_mini", &TPaletteDesc::position_mini);
    b.AddElementMember("position_big", &TPaletteDesc::position_big);
    // "Brushes" and "Paints" share the item type TPaletteElementXML and the item name "element". A
    // field added to that type becomes available to both lists at once.
    b.AddElementMember("Brushes", &TPaletteDesc::Brushes);
    b.AddElementMember("Paints", &TPaletteDesc::Paints);
}
CORVANE_XML_RECORD_BINDING(TPaletteDesc);

// The record contains itself through "paints", so one Declare serves each depth of nesting and the
// file decides how deep the tree goes. Code that walks the palette has to descend into paints
// instead of assuming a single level.
void pugi::XmlRecord<TPaletteElementXML>::Declare(pugi::MemberPuXmlBinding<TPaletteElementXML>& b) {
    b.AddElementMember("type", &TPaletteElementXML::type);
    b.AddElementMember("mini_sprite", &TPaletteElementXML::mini_sprite);
    b.AddElementMember("big_sprite", &TPaletteElementXML::big_sprite);
    b.AddElementMember("big_sprite_mask", &TPaletteElementXML::big_sprite_mask);
    b.AddElementMember("big_sprite_paint_mask", &TPaletteElementXML::big_sprite_paint_mask);
    b.AddElementMember("cursor", &TPaletteElementXML::cursor);
    b.AddElementMember("position_mini", &TPaletteElementXML::position_mini);
    b.AddElementMember("position_big", &TPaletteElementXML::position_big);
    // Lower case here, while the palette's own list is "Paints". The case sets the nested list of
    // an element apart from the top-level one.
    b.AddElementMember("paints", &TPaletteElementXML::paints);
}
CORVANE_XML_RECORD_BINDING(TPaletteElementXML);
