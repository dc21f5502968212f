// XML members of the records declared in data/HintRecords.h, one line per XML name; a member with
// several names is declared once under each.
#include "data/HintRecords.h"

// Each Declare only describes its type, with no record or XML node in hand. The member's type
// travels in the pointer passed, so changing a field's type in the header changes what the binding
// has to convert, with no edit here.
void pugi::XmlRecord<THintBehavior>::Declare(pugi::MemberPuXmlBinding<THintBehavior>& b) {
    b.AddElementMember("Blocks", &THintBehavior::Blocks);
    b.AddElementMember("CommonHintSteps", &THintBehavior::CommonHintSteps);
}
CORVANE_XML_RECORD_BINDING(THintBehavior);

// TBlockHint and TCommonBlockHint both use the name "steps", but each type has its own Declare, so
// a name added to one is not known to the other.
void pugi::XmlRecord<TBlockHint>::Declare(pugi::MemberPuXmlBinding<TBlockHint>& b) {
    b.AddElementMember("steps", &TBlockHint::steps);
}
CORVANE_XML_RECORD_BINDING(TBlockHint);

void pugi::XmlRecord<TCommonBlockHint>::Declare(pugi::MemberPuXmlBinding<TCommonBlockHint>& b) {
    b.AddElementMember("steps", &TCommonBlockHint::steps);
}
CORVANE_XML_RECORD_BINDING(TCommonBlockHint);

// The quoted string is what ties a field to the XML, and nothing requires it to equal the member's
// name. To rename a field without touching the data files, change the pointer and leave the
// string.
void pugi::XmlRecord<TStepHint>::Declare(pugi::MemberPuXmlBinding<TStepHint>& b) {
    b.AddElementMember("name_step", &TStepHint::name_step);
    b.AddElementMember("type_action", &TStepHint::type_action);
    b.AddElementMember("close_type", &TStepHint::close_type);
    b.AddElementMember("special_offline", &TStepHint::special_offline);
    b.AddElementMember("special", &TStepHint::special);
    b.AddElementMember("param1", &TStepHint::param1);
    b.AddElementMember("param2", &TStepHint::param2);
    b.AddElementMember("param3", &TStepHint::param3);
    b.AddElementMember("param4", &TStepHint::param4);
    b.AddElementMember("param5", &TStepHint::param5);
    b.AddElementMember("param6", &TStepHint::param6);
    b.AddElementMember("param7", &TStepHint::param7);
    // The numbers jump from param7 to param13. No line covers 8 to 12, so a value written under
    // "param8", for example, has no member here to land in.
    b.AddElementMember("param13", &TStepHint::param13);
    b.AddElementMember("need_gui", &TStepHint::need_gui);
    b.AddElementMember("open_toolbar", &TStepHint::open_toolbar);
    b.AddElementMember("no_block", &TStepHint::no_block);
    b.AddElementMember("radius", &TStepHint::radius);
    b.AddElementMember("radius_in_pos", &TStepHint::radius_in_pos);
    b.AddElementMember("sleep_step", &TStepHint::sleep_step);
    b.AddElementMember("activate_check_dialogs", &TStepHint::activate_check_dialogs);
    b.AddElementMember("parent_dialog_name", &TStepHint::parent_dialog_name);
    b.AddElementMember("upper_game_equal", &TStepHint::upper_game_equal);
    b.AddElementMember("pos_inventory_object", &TStepHint::pos_inventory_object);
    b.AddElementMember("hint_desc", &TStepHint::hint_desc);
    b.AddElementMember("set_next_step", &TStepHint::set_next_step);
    // This key and the next are bound independently, and nothing here rules out a step that gives
    // both, so code that reads steps has to allow for the combination.
    b.AddElementMember("skip_if_have_resource", &TStepHint::skip_if_have_resource);
    b.AddElementMember("skip_if_have_no_resource", &TStepHint::skip_if_have_no_resource);
    b.AddElementMember("skip_if_have_no_HO_particles", &TStepHint::skip_if_have_no_HO_particles);
    b.AddElementMember("hide_is_match3_play", &TStepHint::hide_is_match3_play);
    b.AddElementMember("wait_for_movie_end", &TStepHint::wait_for_movie_end);
    b.AddElementMember("no_block_intersect_objects", &TStepHint::no_block_intersect_objects);
}
CORVANE_XML_RECORD_BINDING(TStepHint);

// The record is flat: picture, text, button and camera settings sit side by side, and related keys
// are tied only by a shared prefix, as with ok_button and ok_button_pos. Each key of such a pair
// is bound on its own, so either can appear in a file without the other.
void pugi::XmlRecord<THintDesc>::Declare(pugi::MemberPuXmlBinding<THintDesc>& b) {
    b.AddElementMember("back_spt", &THintDesc::back_spt);
    b.AddElementMember("back_positions", &THintDesc::back_positions);
    b.AddElementMember("check_positions", &THintDesc::check_positions);
    b.AddElementMember("image_spt", &THintDesc::image_spt);
    b.AddElementMember("image_local_pos", &THintDesc::image_local_pos);
    b.AddElementMember("text", &THintDesc::text);
    b.AddElementMember("text_local_pos", &THintDesc::text_local_pos);
    // The word order is text_width and text_height here but width_text and height_text in
    // TDialogHintObjDesc, so settings copied from one record to the other need their keys changed.
    b.AddElementMember("text_width", &THintDesc::text_width);
    b.AddElementMember("text_height", &THintDesc::text_height);
    b.AddElementMember("text_align", &THintDesc::text_align);
    b.AddElementMember("font", &THintDesc::font);
    b.AddElementMember("ok_button", &THintDesc::ok_button);
    b.AddElementMember("ok_button_pos", &THintDesc::ok_button_pos);
    b.AddElementMember("yes_button", &THintDesc::yes_button);
    b.AddElementMember("yes_button_pos", &THintDesc::yes_button_pos);
    b.AddElementMember("no_button", &THintDesc::no_button);
    b.AddElementMember("no_button_pos", &THintDesc::no_button_pos);
    // This pair is separate from show_skip_hint_step_button and its position below; setting one
    // does not set the other.
    b.AddElementMember("skip_button", &THintDesc::skip_button);
    b.AddElementMember("skip_button_pos", &THintDesc::skip_button_pos);
    b.AddElementMember("show_special_button", &THintDesc::show_special_button);
    b.AddElementMember("show_special_button_pos", &THintDesc::show_special_button_pos);
    b.AddElementMember("show_skip_hint_step_button", &THintDesc::show_skip_hint_step_button);
    b.AddElementMember("show_skip_hint_step_button_pos", &THintDesc::show_skip_hint_step_button_pos);
    // The spelling changes within this group: "array" in the first three names, "arrow" in the
    // next two. Each is both a key and a member name as it stands. Evening out only the pointers
    // would not compile, and evening out the strings would cut off files that use the present
    // names.
    b.AddElementMember("array_spt", &THintDesc::array_spt);
    b.AddElementMember("array_pos", &THintDesc::array_pos);
    b.AddElementMember("array_rotate", &THintDesc::array_rotate);
    b.AddElementMember("range_arrow_modulations", &THintDesc::range_arrow_modulations);
    b.AddElementMember("coeff_speed_arrow_modulations", &THintDesc::coeff_speed_arrow_modulations);
    b.AddElementMember("upper_gui", &THintDesc::upper_gui);
    b.AddElementMember("global", &THintDesc::global);
    b.AddElementMember("time_close", &THintDesc::time_close);
    b.AddElementMember("hiding_policy", &THintDesc::hiding_policy);
    b.AddElementMember("allow_disabled", &THintDesc::allow_disabled);
    b.AddElementMember("new_camera_pos", &THintDesc::new_camera_pos);
    b.AddElementMember("set_camera_pos", &THintDesc::set_camera_pos);
    b.AddElementMember("animations", &THintDesc::animations);
}
CORVANE_XML_RECORD_BINDING(THintDesc);

void pugi::XmlRecord<TTutorialDesc>::Declare(pugi::MemberPuXmlBinding<TTutorialDesc>& b) {
    b.AddElementMember("Array", &TTutorialDesc::Array);
}
CORVANE_XML_RECORD_BINDING(TTutorialDesc);

void pugi::XmlRecord<TTutorial>::Declare(pugi::MemberPuXmlBinding<TTutorial>& b) {
    b.AddElementMember("game_type", &TTutorial::game_type);
    b.AddElementMember("inventory_obj", &TTutorial::inventory_obj);
    b.AddElementMember("text_caption", &TTutorial::text_caption);
    b.AddElementMember("text_description", &TTutorial::text_description);
    // Similar keys are spelled differently from record to record: sprite_back here, Sprite_Back in
    // TDialogHintObjDesc and back_spt in THintDesc. Check the record's own Declare before writing
    // one into a file.
    b.AddElementMember("sprite_back", &TTutorial::sprite_back);
    b.AddElementMember("anim_name", &TTutorial::anim_name);
}
CORVANE_XML_RECORD_BINDING(TTutorial);

void pugi::XmlRecord<TPersDialogs>::Declare(pugi::MemberPuXmlBinding<TPersDialogs>& b) {
    b.AddElementMember("Resources", &TPersDialogs::Resources);
    b.AddElementMember("Click_to_continue", &TPersDialogs::Click_to_continue);
    b.AddElementMember("Show_button_dialog", &TPersDialogs::Show_button_dialog);
    b.AddElementMember("Dialogs", &TPersDialogs::Dialogs);
    // The Static_ prefix is part of the name. TConversation has Images, Particles, Animations and
    // Movies without it, and those are separate members of another type, so a key has to match the
    // record it is written in.
    b.AddElementMember("Static_Images", &TPersDialogs::Static_Images);
    b.AddElementMember("Static_Particles", &TPersDialogs::Static_Particles);
    b.AddElementMember("Static_Animations", &TPersDialogs::Static_Animations);
    b.AddElementMember("Static_Movies", &TPersDialogs::Static_Movies);
    b.AddElementMember("Static_Sound", &TPersDialogs::Static_Sound);
}
CORVANE_XML_RECORD_BINDING(TPersDialogs);

void pugi::XmlRecord<TPersDialog>::Declare(pugi::MemberPuXmlBinding<TPersDialog>& b) {
    b.AddElementMember("no_black_start", &TPersDialog::no_black_start);
    b.AddElementMember("Conversations", &TPersDialog::Conversations);
    b.AddElementMember("no_black_blender", &TPersDialog::no_black_blender);
    // The name "sound" is also declared in TConversation and TImage. The pointer is qualified with
    // the type, so the three lines bind three different fields, and the record being read decides
    // which one gets the value.
    b.AddElementMember("sound", &TPersDialog::sound);
}
CORVANE_XML_RECORD_BINDING(TPersDialog);

void pugi::XmlRecord<TConversation>::Declare(pugi::MemberPuXmlBinding<TConversation>& b) {
    // image and Images are two distinct members whose names differ only in the capital and the
    // final s. Both exist, so the compiler cannot tell when a name is paired with the wrong one.
    b.AddElementMember("image", &TConversation::image);
    b.AddElementMember("Images", &TConversation::Images);
    b.AddElementMember("Particles", &TConversation::Particles);
    b.AddElementMember("Animations", &TConversation::Animations);
    b.AddElementMember("Movies", &TConversation::Movies);
    b.AddElementMember("speech", &TConversation::speech);
    b.AddElementMember("align", &TConversation::align);
    b.AddElementMember("type", &TConversation::type);
    b.AddElementMember("talk_pos", &TConversation::talk_pos);
    b.AddElementMember("time", &TConversation::time);
    b.AddElementMember("sound", &TConversation::sound);
}
CORVANE_XML_RECORD_BINDING(TConversation);

// TGlobalObjectStr::Images in data/GlobalMapRecords.h holds this same record, so a key added,
// renamed or dropped here also changes what the global-object dialog's pictures can specify.
void pugi::XmlRecord<TImage>::Declare(pugi::MemberPuXmlBinding<TImage>& b) {
    b.AddElementMember("part_name", &TImage::part_name);
    b.AddElementMember("sprite", &TImage::sprite);
    b.AddElementMember("draw_layer", &TImage::draw_layer);
    b.AddElementMember("pos", &TImage::pos);
    b.AddElementMember("start_time", &TImage::start_time);
    b.AddElementMember("life_time", &TImage::life_time);
    b.AddElementMember("coeff_int", &TImage::coeff_int);
    b.AddElementMember("sound", &TImage::sound);
    b.AddElementMember("off_button_skip", &TImage::off_button_skip);
}
CORVANE_XML_RECORD_BINDING(TImage);

void pugi::XmlRecord<TDialogHintObj>::Declare(pugi::MemberPuXmlBinding<TDialogHintObj>& b) {
    b.AddElementMember("Resources", &TDialogHintObj::Resources);
    b.AddElementMember("Dialog", &TDialogHintObj::Dialog);
}
CORVANE_XML_RECORD_BINDING(TDialogHintObj);

void pugi::XmlRecord<TDialogHintObjDesc>::Declare(pugi::MemberPuXmlBinding<TDialogHintObjDesc>& b) {
    b.AddElementMember("Sprite_Back", &TDialogHintObjDesc::Sprite_Back);
    b.AddElementMember("first_position", &TDialogHintObjDesc::first_position);
    b.AddElementMember("view_position", &TDialogHintObjDesc::view_position);
    b.AddElementMember("interpolate_coeff", &TDialogHintObjDesc::interpolate_coeff);
    b.AddElementMember("time_view", &TDialogHintObjDesc::time_view);
    b.AddElementMember("text_position", &TDialogHintObjDesc::text_position);
    b.AddElementMember("width_text", &TDialogHintObjDesc::width_text);
    b.AddElementMember("height_text", &TDialogHintObjDesc::height_text);
    b.AddElementMember("list_text", &TDialogHintObjDesc::list_text);
}
CORVANE_XML_RECORD_BINDING(TDialogHintObjDesc);

void pugi::XmlRecord<THistoryCommics>::Declare(pugi::MemberPuXmlBinding<THistoryCommics>& b) {
    // The member really is named vector. Qualifying it with THistoryCommics makes the lookup start
    // in the record, so it is not confused with the std::vector template.
    b.AddElementMember("vector", &THistoryCommics::vector);
}
CORVANE_XML_RECORD_BINDING(THistoryCommics);
