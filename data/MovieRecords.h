// Records of the declared movies (list, movie, layers, answers, behaviours), movie text styles,
// placed animations and the particle or movie layers of a scene.
#pragma once

#include <string>
#include <vector>

#include "data/CommonRecords.h"
#include "data/ParamRecords.h"
#include "data/PointRecords.h"
#include "xml/Binding.h"

// One declared movie (items "Movie").
struct TMovieDesc {
    // the name by which the movie is stored and started
    std::string Name;
    // path of the movie's scene file
    std::string Dir;
};

// The movie list (root "Movies").
struct TMovieDescStr {
    std::vector<TMovieDesc> Movies_array;
};

// A volume reduction.
struct TTarvexMovieVolumeReduce {
    // time of the lowering
    float reduce_speed = -1.0f;
    // time of the restoring
    float restore_speed = -1.0f;
    // percent by which the volume is lowered
    unsigned int value = 0;
};

// One timed behaviour of a layer (items "action" of "affine_behavior").
struct TAffineBehavior {
    float on_time = 0.0f;
    bool on_end_last_action = false;
    std::string type;
    float coeff = 0.0f;
    engVector move_position;
    float rotation = 0.0f;
    float scale = 0.0f;
    float alpha = 255.0f;
};

// One answer (items "answer").
struct TLayerMovieDialogAnswer {
    std::string text;
    std::string movie;
    std::string last_phrase;
    std::string icon_spt_name;
    engVector icon_spt_offset;
};

// The answer dialog of a layer (member "dialog").
struct TLayerMovieDialog {
    engVector pos;
    engVector size;
    std::vector<TLayerMovieDialogAnswer> answers;
};

// One layer of a movie (items "Layer").
struct TLayerMovie {
    std::string resource;
    int parent = 0;
    engVector create_position;
    std::string particle;
    engVector create_fx_position;
    std::string animation;
    bool anim_loop = false;
    std::string movie_avi;
    std::string movie_sprite_mask;
    engVector create_anim_position;
    bool hot_spot = false;
    engVector hot_spot_position;
    engVector hot_spot_position_fx;
    engVector movie_avi_hot_spot;
    float movie_avi_wait_min_limit = -1.0f;
    float movie_avi_wait_max_limit = -1.0f;
    float enable_time = 0.0f;
    std::vector<int> enable_condition_end_layer;
    float life_time = 0.0f;
    float alpha_enable_coeff = 100.0f;
    float alpha_disable_coeff = 100.0f;
    std::string start_global_music;
    std::string stop_global_music;
    float max_alpha = 255.0f;
    bool fast_alpha = false;
    bool loop = false;
    bool affine_together = false;
    // timed behaviours of the layer
    std::vector<TAffineBehavior> affine_behavior;
    // the layer's sound (TSoundDesc)
    TSoundDesc sound;
    std::string resource_text;
    bool resource_text_from_last_answer = false;
    std::string resource_text_font;
    std::string resource_text_align;
    engVector resource_text_pos_offset;
    engVector resource_text_size;
    unsigned int param_movie = 0xFFFFFFFFu;
    std::string global_sound;
    // name and value pairs (CParams) for the layer's text box
    std::vector<CParams> textbox;
    bool click_to_continue = false;
    std::string click_to_continue_cursor;
    // the answer dialog of the layer
    TLayerMovieDialog dialog;
    // tween queues played in a loop; each item "queue" is a list of "transform" items
    // (TweenTransform)
    std::vector<std::vector<TweenTransform>> tweens_loop;
    // tween queues played once; same form as "tweens_loop"
    std::vector<std::vector<TweenTransform>> tweens_play;
    engVector start_clip_pos = {9999.0f, 9999.0f};
    engVector clip_param = {9999.0f, 9999.0f};
    engVector virtual_video_size = {9999.0f, 9999.0f};
};

// One movie (root "Scene" of its file).
struct TTarvexMovie {
    bool top_video = false;
    bool always_play = false;
    float life_time = 0.0f;
    bool fast_stop = false;
    bool block_exit = false;
    bool hide_frame = false;
    bool hide_button_close = false;
    bool hide_gui_element = false;
    bool can_operate_with_hide_gui = false;
    // when "hide_gui_element" is false and this is not empty: the main interface's control of this
    // name is hidden when the movie starts
    std::string hide_gui_element_by_name;
    // in a cut scene, a non-empty value gives the hint dialogs state 1 when the movie starts
    std::string activate_bbt;
    // true: the hint dialogs ("BBTDialog" and "hint_obj_dialog") are given state 1 when the movie
    // starts
    bool no_bbt = false;
    bool block_scene = false;
    // in a movie that is not a cut scene: the back music is lowered while the movie plays (see
    // TTarvexMovieVolumeReduce)
    TTarvexMovieVolumeReduce volume_back_music_reduce;
    // in any movie: the sound volume is lowered while the movie plays, in the same way
    TTarvexMovieVolumeReduce volume_surround_sound_reduce;
    bool Click_to_continue = false;
    // when the movie starts: 1 shows and enables the main interface's "ButtonSkip", 2 hides it,
    // other values leave it
    int button_skip_action = 0;
    bool render_objects_lock = false;
    bool disable_game_object_test = false;
    std::string start_music_after_end;
    // true: "volume_back_music_reduce" is not applied; unless "continue_music" is true the back
    // music is reduced to nothing when the movie starts
    bool cut_scene = false;
    unsigned int param_movie = 0;
    std::vector<CParams> btn_click_to_continue;
    // the layers of the movie, in order
    std::vector<TLayerMovie> Layers;
    // in a cut scene: the back music of this name is started when the movie starts
    std::string start_music_after_start;
    // fade-in time of that music when positive; otherwise the program's default fade
    float start_music_after_start_fade = -1.0f;
    bool continue_music = false;
    engVector render_clip_pos = {9999.0f, 9999.0f};
    engVector render_clip_size = {9999.0f, 9999.0f};
    // names of sound descriptions whose playing channels are silenced and paused when the movie
    // starts
    std::vector<std::string> mute_sounds;
    std::vector<std::string> kill_sounds;
    bool is_zoom_scene = false;
    int black_alpha_max = 0;
    float common_alpha_coeff = -1.0f;
};

// A text-box and button style for movies (items "param" of the game parameter "param_movie").
struct CMovieParam {
    std::string font;
    engVector text_box_position_offset;
    int width = 0;
    int height = 0;
    std::string align;
    engVector text_ctrl_offset;
    engVector btn_offset;
    std::string btn_sprite;
    std::string btn_sprite_over;
    std::string btn_sprite_pressed;
    std::string btn_mask;
};

// A named animation placed at a position (items "animation").
struct CAnimation {
    std::string anim_name;
    float anim_rotation = 0.0f;
    engVector anim_pos;
    bool global_pos = false;
    std::string inv_obj;
};

// The particle or movie layers of a scene.
struct TSceneMagicParticles {
    std::vector<TMagicParticleDescStruct> lower_layer;
    std::vector<TMagicParticleDescStruct> middle_layer;
    std::vector<TMagicParticleDescStruct> upper_layer;
};

CORVANE_XML_RECORD(TMovieDescStr, nullptr);
CORVANE_XML_RECORD(TMovieDesc, "Movie");
CORVANE_XML_RECORD(TTarvexMovie, nullptr);
CORVANE_XML_RECORD(TLayerMovie, "Layer");
CORVANE_XML_RECORD(TLayerMovieDialog, nullptr);
CORVANE_XML_RECORD(TLayerMovieDialogAnswer, "answer");
CORVANE_XML_RECORD(TAffineBehavior, "action");
CORVANE_XML_RECORD(CMovieParam, "param");
CORVANE_XML_RECORD(CAnimation, "animation");
CORVANE_XML_RECORD(TSceneMagicParticles, nullptr);

// The volume reduction is the element's own text, with the two speeds as attributes.
template <>
struct pugi::XmlRecord<TTarvexMovieVolumeReduce> {
    static constexpr const char* kListItem = nullptr;
    static void Declare(pugi::SelfPuXmlBinding<TTarvexMovieVolumeReduce>& b);
};
CORVANE_XML_EXTERN_BINDING(TTarvexMovieVolumeReduce);
