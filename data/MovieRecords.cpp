// XML members of the records declared in data/MovieRecords.h, one line per XML name; a member with
// several names is declared once under each.
#include "data/MovieRecords.h"

void pugi::XmlRecord<TMovieDescStr>::Declare(pugi::MemberPuXmlBinding<TMovieDescStr>& b) {
    // The vector's items are read as TMovieDesc records. Their item name "Movie" is not set here
    // but in the CORVANE_XML_RECORD line for TMovieDesc in the header, so renaming the items means
    // changing that line.
    b.AddElementMember("Movies_array", &TMovieDescStr::Movies_array);
}
// Each record in this file has such a line after its Declare, matched in the header by
// CORVANE_XML_RECORD or, for TTarvexMovieVolumeReduce, CORVANE_XML_EXTERN_BINDING. A new record
// needs both halves.
CORVANE_XML_RECORD_BINDING(TMovieDescStr);

// XML names are case-sensitive and these two start with a capital, unlike nearly all the other
// names in this file. A "name" element is a different element from "Name".
void pugi::XmlRecord<TMovieDesc>::Declare(pugi::MemberPuXmlBinding<TMovieDesc>& b) {
    b.AddElementMember("Name", &TMovieDesc::Name);
    b.AddElementMember("Dir", &TMovieDesc::Dir);
}
CORVANE_XML_RECORD_BINDING(TMovieDesc);

// The strings are the names used in the movie files, so a C++ field can be renamed freely while
// its string must stay. The defaults live in the header's initialisers, not here.
void pugi::XmlRecord<TTarvexMovie>::Declare(pugi::MemberPuXmlBinding<TTarvexMovie>& b) {
    b.AddElementMember("top_video", &TTarvexMovie::top_video);
    b.AddElementMember("always_play", &TTarvexMovie::always_play);
    b.AddElementMember("life_time", &TTarvexMovie::life_time);
    b.AddElementMember("fast_stop", &TTarvexMovie::fast_stop);
    b.AddElementMember("block_exit", &TTarvexMovie::block_exit);
    b.AddElementMember("hide_frame", &TTarvexMovie::hide_frame);
    b.AddElementMember("hide_button_close", &TTarvexMovie::hide_button_close);
    b.AddElementMember("hide_gui_element", &TTarvexMovie::hide_gui_element);
    b.AddElementMember("can_operate_with_hide_gui", &TTarvexMovie::can_operate_with_hide_gui);
    b.AddElementMember("hide_gui_element_by_name", &TTarvexMovie::hide_gui_element_by_name);
    b.AddElementMember("activate_bbt", &TTarvexMovie::activate_bbt);
    b.AddElementMember("no_bbt", &TTarvexMovie::no_bbt);
    b.AddElementMember("block_scene", &TTarvexMovie::block_scene);
    // This member and the next are nested records with a binding of their own, declared at the end
    // of this file. The percentage comes from the element's text and the two speeds from its
    // attributes, so none of them appears here as a child element.
    b.AddElementMember("volume_back_music_reduce", &TTarvexMovie::volume_back_music_reduce);
    b.AddElementMember("volume_surround_sound_reduce", &TTarvexMovie::volume_surround_sound_reduce);
    // Capital C here, while the layer record spells its own flag "click_to_continue". They are two
    // fields of two records, and the spelling must fit the level at which the element stands.
    b.AddElementMember("Click_to_continue", &TTarvexMovie::Click_to_continue);
    b.AddElementMember("button_skip_action", &TTarvexMovie::button_skip_action);
    b.AddElementMember("render_objects_lock", &TTarvexMovie::render_objects_lock);
    b.AddElementMember("disable_game_object_test", &TTarvexMovie::disable_game_object_test);
    b.AddElementMember("start_music_after_end", &TTarvexMovie::start_music_after_end);
    b.AddElementMember("cut_scene", &TTarvexMovie::cut_scene);
    // Starts at 0 in the header, while the layer's "param_movie" starts at 0xFFFFFFFF. Code that
    // handles both must not assume one common initial value.
    b.AddElementMember("param_movie", &TTarvexMovie::param_movie);
    // A list of CParams, not a flag. It is independent of the bool "Click_to_continue", and
    // filling the list does not set that bool.
    b.AddElementMember("btn_click_to_continue", &TTarvexMovie::btn_click_to_continue);
    // The items are TLayerMovie records named "Layer". Their order in the vector is the movie's
    // layer order, so it must be kept when the list is edited.
    b.AddElementMember("Layers", &TTarvexMovie::Layers);
    b.AddElementMember("start_music_after_start", &TTarvexMovie::start_music_after_start);
    // Starts at -1, and just a positive number replaces the default fade. Writing 0 therefore
    // gives the default fade as well, not an immediate start.
    b.AddElementMember("start_music_after_start_fade", &TTarvexMovie::start_music_after_start_fade);
    b.AddElementMember("continue_music", &TTarvexMovie::continue_music);
    // Position and size start at 9999 in both components, not at zero, so an untouched record
    // cannot be recognised by testing for (0, 0). The three such vectors at the end of the layer
    // record start the same way.
    b.AddElementMember("render_clip_pos", &TTarvexMovie::render_clip_pos);
    b.AddElementMember("render_clip_size", &TTarvexMovie::render_clip_size);
    b.AddElementMember("mute_sounds", &TTarvexMovie::mute_sounds);
    b.AddElementMember("kill_sounds", &TTarvexMovie::kill_sounds);
    b.AddElementMember("is_zoom_scene", &TTarvexMovie::is_zoom_scene);
    // An int here, whereas the layer's "max_alpha" is a float. Text with a fraction suits the
    // layer's field but not this one.
    b.AddElementMember("black_alpha_max", &TTarvexMovie::black_alpha_max);
    b.AddElementMember("common_alpha_coeff", &TTarvexMovie::common_alpha_coeff);
}
CORVANE_XML_RECORD_BINDING(TTarvexMovie);

void pugi::XmlRecord<TLayerMovie>::Declare(pugi::MemberPuXmlBinding<TLayerMovie>& b) {
    b.AddElementMember("resource", &TLayerMovie::resource);
    b.AddElementMember("parent", &TLayerMovie::parent);
    // Positions of different parts of a layer are separate vectors: this one, "create_fx_position"
    // and "create_anim_position". Nothing here copies one to another, so setting one leaves the
    // other two as they were.
    b.AddElementMember("create_position", &TLayerMovie::create_position);
    b.AddElementMember("particle", &TLayerMovie::particle);
    b.AddElementMember("create_fx_position", &TLayerMovie::create_fx_position);
    b.AddElementMember("animation", &TLayerMovie::animation);
    b.AddElementMember("anim_loop", &TLayerMovie::anim_loop);
    b.AddElementMember("movie_avi", &TLayerMovie::movie_avi);
    b.AddElementMember("movie_sprite_mask", &TLayerMovie::movie_sprite_mask);
    b.AddElementMember("create_anim_position", &TLayerMovie::create_anim_position);
    b.AddElementMember("hot_spot", &TLayerMovie::hot_spot);
    b.AddElementMember("hot_spot_position", &TLayerMovie::hot_spot_position);
    b.AddElementMember("hot_spot_position_fx", &TLayerMovie::hot_spot_position_fx);
    b.AddElementMember("movie_avi_hot_spot", &TLayerMovie::movie_avi_hot_spot);
    // Both limits start at -1, so a negative number in either can simply be the initial value.
    // They are bound independently and are not compared or swapped here.
    b.AddElementMember("movie_avi_wait_min_limit", &TLayerMovie::movie_avi_wait_min_limit);
    b.AddElementMember("movie_avi_wait_max_limit", &TLayerMovie::movie_avi_wait_max_limit);
    b.AddElementMember("enable_time", &TLayerMovie::enable_time);
    // A list of integers, so a layer can carry several conditions; an empty vector is the initial
    // state.
    b.AddElementMember("enable_condition_end_layer", &TLayerMovie::enable_condition_end_layer);
    b.AddElementMember("life_time", &TLayerMovie::life_time);
    b.AddElementMember("alpha_enable_coeff", &TLayerMovie::alpha_enable_coeff);
    b.AddElementMember("alpha_disable_coeff", &TLayerMovie::alpha_disable_coeff);
    b.AddElementMember("start_global_music", &TLayerMovie::start_global_music);
    b.AddElementMember("stop_global_music", &TLayerMovie::stop_global_music);
    b.AddElementMember("max_alpha", &TLayerMovie::max_alpha);
    b.AddElementMember("fast_alpha", &TLayerMovie::fast_alpha);
    b.AddElementMember("loop", &TLayerMovie::loop);
    b.AddElementMember("affine_together", &TLayerMovie::affine_together);
    // A list of TAffineBehavior items named "action". It is separate from the bool
    // "affine_together" above, which holds no behaviours itself.
    b.AddElementMember("affine_behavior", &TLayerMovie::affine_behavior);
    // A full TSoundDesc record, unlike "global_sound" further down, which is a plain string. The
    // XML of one does not fit the other.
    b.AddElementMember("sound", &TLayerMovie::sound);
    b.AddElementMember("resource_text", &TLayerMovie::resource_text);
    b.AddElementMember("resource_text_from_last_answer", &TLayerMovie::resource_text_from_last_answer);
    b.AddElementMember("resource_text_font", &TLayerMovie::resource_text_font);
    b.AddElementMember("resource_text_align", &TLayerMovie::resource_text_align);
    b.AddElementMember("resource_text_pos_offset", &TLayerMovie::resource_text_pos_offset);
    b.AddElementMember("resource_text_size", &TLayerMovie::resource_text_size);
    b.AddElementMember("param_movie", &TLayerMovie::param_movie);
    b.AddElementMember("global_sound", &TLayerMovie::global_sound);
    b.AddElementMember("textbox", &TLayerMovie::textbox);
    b.AddElementMember("click_to_continue", &TLayerMovie::click_to_continue);
    b.AddElementMember("click_to_continue_cursor", &TLayerMovie::click_to_continue_cursor);
    // The dialog is held by value, so a layer has no null dialog to test for. One that was never
    // filled shows itself by an empty "answers" vector.
    b.AddElementMember("dialog", &TLayerMovie::dialog);
    // Two levels of list: the outer items are "queue", the inner ones "transform". Two queues with
    // three and one transforms give an outer size of 2 and inner sizes of 3 and 1. The same holds
    // for "tweens_play".
    b.AddElementMember("tweens_loop", &TLayerMovie::tweens_loop);
    b.AddElementMember("tweens_play", &TLayerMovie::tweens_play);
    b.AddElementMember("start_clip_pos", &TLayerMovie::start_clip_pos);
    b.AddElementMember("clip_param", &TLayerMovie::clip_param);
    b.AddElementMember("virtual_video_size", &TLayerMovie::virtual_video_size);
}
CORVANE_XML_RECORD_BINDING(TLayerMovie);

void pugi::XmlRecord<TLayerMovieDialog>::Declare(pugi::MemberPuXmlBinding<TLayerMovieDialog>& b) {
    b.AddElementMember("pos", &TLayerMovieDialog::pos);
    b.AddElementMember("size", &TLayerMovieDialog::size);
    b.AddElementMember("answers", &TLayerMovieDialog::answers);
}
CORVANE_XML_RECORD_BINDING(TLayerMovieDialog);

// Four strings and one vector. The strings are stored as text and not resolved here, so a wrong
// name in one of them does not show up in this binding.
void pugi::XmlRecord<TLayerMovieDialogAnswer>::Declare(pugi::MemberPuXmlBinding<TLayerMovieDialogAnswer>& b) {
    b.AddElementMember("text", &TLayerMovieDialogAnswer::text);
    b.AddElementMember("movie", &TLayerMovieDialogAnswer::movie);
    b.AddElementMember("last_phrase", &TLayerMovieDialogAnswer::last_phrase);
    b.AddElementMember("icon_spt_name", &TLayerMovieDialogAnswer::icon_spt_name);
    b.AddElementMember("icon_spt_offset", &TLayerMovieDialogAnswer::icon_spt_offset);
}
CORVANE_XML_RECORD_BINDING(TLayerMovieDialogAnswer);

// A new record has rotation 0, scale 0 and alpha 255. Scale does not start at 1, so a scale of 0
// may be the initial value as well as one written in the XML.
void pugi::XmlRecord<TAffineBehavior>::Declare(pugi::MemberPuXmlBinding<TAffineBehavior>& b) {
    b.AddElementMember("on_time", &TAffineBehavior::on_time);
    b.AddElementMember("on_end_last_action", &TAffineBehavior::on_end_last_action);
    b.AddElementMember("type", &TAffineBehavior::type);
    b.AddElementMember("coeff", &TAffineBehavior::coeff);
    b.AddElementMember("move_position", &TAffineBehavior::move_position);
    b.AddElementMember("rotation", &TAffineBehavior::rotation);
    b.AddElementMember("scale", &TAffineBehavior::scale);
    b.AddElementMember("alpha", &TAffineBehavior::alpha);
}
CORVANE_XML_RECORD_BINDING(TAffineBehavior);

// Items are named "param" inside the game parameter "param_movie". The movie and layer fields
// called "param_movie" are unsigned numbers, not records of this type.
void pugi::XmlRecord<CMovieParam>::Declare(pugi::MemberPuXmlBinding<CMovieParam>& b) {
    b.AddElementMember("font", &CMovieParam::font);
    b.AddElementMember("text_box_position_offset", &CMovieParam::text_box_position_offset);
    b.AddElementMember("width", &CMovieParam::width);
    b.AddElementMember("height", &CMovieParam::height);
    b.AddElementMember("align", &CMovieParam::align);
    b.AddElementMember("text_ctrl_offset", &CMovieParam::text_ctrl_offset);
    b.AddElementMember("btn_offset", &CMovieParam::btn_offset);
    b.AddElementMember("btn_sprite", &CMovieParam::btn_sprite);
    b.AddElementMember("btn_sprite_over", &CMovieParam::btn_sprite_over);
    b.AddElementMember("btn_sprite_pressed", &CMovieParam::btn_sprite_pressed);
    b.AddElementMember("btn_mask", &CMovieParam::btn_mask);
}
CORVANE_XML_RECORD_BINDING(CMovieParam);

void pugi::XmlRecord<CAnimation>::Declare(pugi::MemberPuXmlBinding<CAnimation>& b) {
    b.AddElementMember("anim_name", &CAnimation::anim_name);
    b.AddElementMember("anim_rotation", &CAnimation::anim_rotation);
    b.AddElementMember("anim_pos", &CAnimation::anim_pos);
    b.AddElementMember("global_pos", &CAnimation::global_pos);
    b.AddElementMember("inv_obj", &CAnimation::inv_obj);
}
CORVANE_XML_RECORD_BINDING(CAnimation);

// The three lists hold the same item type, so the list an item stands in is what tells its layer
// here. Merging the lists would lose that.
void pugi::XmlRecord<TSceneMagicParticles>::Declare(pugi::MemberPuXmlBinding<TSceneMagicParticles>& b) {
    b.AddElementMember("lower_layer", &TSceneMagicParticles::lower_layer);
    b.AddElementMember("middle_layer", &TSceneMagicParticles::middle_layer);
    b.AddElementMember("upper_layer", &TSceneMagicParticles::upper_layer);
}
CORVANE_XML_RECORD_BINDING(TSceneMagicParticles);

// Takes SelfPuXmlBinding where the other records here take MemberPuXmlBinding, because the data
// sits on the element itself. The header spells out this specialisation by hand, and the parameter
// type must agree in both places.
void pugi::XmlRecord<TTarvexMovieVolumeReduce>::Declare(
    pugi::SelfPuXmlBinding<TTarvexMovieVolumeReduce>& b) {
    b.AddAttributeMember("reduce_speed", &TTarvexMovieVolumeReduce::reduce_speed);
    b.AddAttributeMember("restore_speed", &TTarvexMovieVolumeReduce::restore_speed);
    // The element's own text goes to "value": text 40 with reduce_speed 2 gives a lowering of 40
    // percent and a speed of 2. The field is unsigned and starts at 0, which is no lowering, while
    // the speeds start at -1.
    b.SetSelfMember(&TTarvexMovieVolumeReduce::value);
}
CORVANE_XML_RECORD_BINDING(TTarvexMovieVolumeReduce);
