// World-object descriptions and their states, with the small records they nest.
#pragma once

#include <string>
#include <vector>

#include "core/Action.h"
#include "data/CommonRecords.h"
#include "data/ParamRecords.h"
#include "data/PointRecords.h"
#include "xml/Binding.h"

// A further particle emitter of a state.
struct TObjectParticles {
    std::string particle;
    engVector particle_pos;
    float particle_wait_min_limit = 0.0f;
    float particle_wait_max_limit = 0.0f;
    float particle_fire_min_limit = 0.0f;
    float particle_fire_max_limit = 0.0f;
};

// An animation of the animation library that the location logic plays for an object in a state.
struct TCrossAnim {
    int type = 0;
    std::string name;
};

// A request about a world object.
struct TActivateObj {
    // name of the world object that the request is for
    std::string type;
    // number of the game to which the object belongs; -1: the current game
    int game_n = -1;
    // iterate requests only: a value of 1 or more is stored with the pending request; a lower value
    // makes each further request for the same object add one to the pending request's count
    int special_iter = -1;
    // iterate requests only: the request's skip flag; a pending request that has it keeps it
    bool skip_actions = false;
    // iterate requests only: the request's process flag, replaced by each further request for the
    // same object; the lists of a TGame record their iterate requests with this flag set, whatever
    // the item says
    bool process_iterate = true;
};

// All three members are attributes of the item element.
struct TIterateGuiItemCast {
    std::string ctrl_cast;
    std::string object;
    int n = -1;
};

// Two lists of object names.
struct ObjectsGroup {
    std::vector<std::string> first;
    std::vector<std::string> second;
};

// The dialog used for a given object.
struct SpecificDialog {
    std::string path_dlg;
    std::string path_dlg_after_movie;
    // name of the object for which this dialog is chosen (see "specific_dlg_list")
    std::string name_object;
    std::string movie;
    bool movie_hide_nameObject = false;
    std::string movie_hide_this;
    bool hide_only_sprite = false;
};

// A text drawn for the state.
struct StaticText {
    std::string text;
    std::string font;
    engVector pos;
    engVector size = {400.0f, 16.0f};
    float angle = 0.0f;
    float scale = 1.0f;
    // alignment flags in the text form of the GUI text styles
    std::string align = "TS_ALIGNLEFT | TS_ALIGNTOP";
    bool with_graph = false;
    std::string color;
    int text_effect = 0;
    float time_effect = 0.0f;
};

// One state of a world object.
struct TStateHidingObjDesc : public CActionHolder {
    // sprite of the state
    std::string sprite;
    bool discord = false;
    engVector distortion_vector;
    engVector distortion_speed = {5.0f, 5.0f};
    int discord_template = -1;
    // sprite while the pointer is over the object
    std::string over_sprite;
    // sprite while the object is pressed
    std::string press_sprite;
    // name of the world object that serves as the drag image of the object in this state; when
    // empty, the description's "drag_spt"
    std::string drag_sprite;
    std::string over_sprite_sound;
    // looping sound while the pointer is over the object
    std::string over_sprite_sound_loop;
    float over_sprite_change_speed = 400.0f;
    // sound of a click on the object
    std::string click_sprite_sound;
    std::string sprite_second_state;
    std::string over_sprite_second_state;
    std::string swap_first_movie;
    std::string swap_second_movie;
    bool no_sprite_mask = false;
    std::string mask_sprite;
    engVector mask_pos;
    std::string mask_sprite_second_state;
    engVector mask_second_state_pos;
    std::string sprite_drag;
    std::string spritelight;
    std::string sprite_effect;
    // particle emitter of the state
    std::string particle;
    float particle_start_update = 0.0f;
    std::string translate_particle;
    engVector translate_particle_offset;
    engVector particle_pos;
    bool particle_fast_stop = true;
    std::string particle_second_state;
    engVector particle_second_state_pos;
    float particle_wait_min_limit = 0.0f;
    float particle_wait_max_limit = 0.0f;
    float particle_fire_min_limit = 0.0f;
    float particle_fire_max_limit = 0.0f;
    std::string particle_fx_sound;
    std::string particle_fx_sound_end;
    int show_hint = 0;
    // items are TObjectParticles records
    std::vector<TObjectParticles> particles_array;
    // movie of the state
    std::string movie;
    // action type of the state: a name of the action-type table, such as "Click", "ToInventory",
    // "PersDialog", "AddToNotepad", "FlyToObject", "FlyToInventory"; a click on the object is
    // processed by it
    std::string mode;
    // first parameter of the action type ("" when the object has no states)
    std::string mode_param;
    // second parameter
    std::string mode_param2;
    // third parameter
    std::string mode_param3;
    // fourth parameter
    std::string mode_param4;
    // fifth parameter
    std::string mode_param5;
    engVector mode_delta;
    // state that the object moves to when this state is left; -1: the next state
    int jump_to_state = -1;
    std::string dialog_activate;
    std::string translate_bbt;
    bool active_drag_auto_use = false;
    bool auto_play = false;
    int set_enable = -1;
    bool click_play = false;
    // name of an animation of the animation library that the location logic plays for the object in
    // this state, looked up on first use
    std::string click_anim;
    // TCrossAnim: its "name" names an animation of the animation library that the location logic
    // plays for the object, looked up on first use
    TCrossAnim cross_anim;
    // set in every state that an object whose description has "decorate" takes
    bool no_hint = false;
    bool hint = false;
    int hint_check_game = -1;
    bool active_obj = false;
    bool iterate_obj = false;
    bool accept_obj = false;
    // activate requests (TActivateObj) recorded when the location logic carries the state out
    std::vector<TActivateObj> activated_objects;
    // iterate requests (TActivateObj) recorded then
    std::vector<TActivateObj> iterated_objects;
    // accept requests (TActivateObj) recorded then
    std::vector<TActivateObj> accepted_objects;
    // items (TActivateObj) whose "type" names an inventory item: one unit of each is taken from the
    // inventory then
    std::vector<TActivateObj> kill_inventory;
    std::string inventory_cast_obj;
    float inventory_cast_move_time = -1.0f;
    bool inventory_cast_only_over = false;
    std::vector<std::string> stop_trace_objects;
    std::string false_inventory_click_dialog;
    bool no_false_inventory_click_dialog = false;
    std::string inventory_add_obj;
    std::string get_object;
    std::string global_desc_text_color;
    bool fast_add_inventory = false;
    // cursor shown over the object in this state
    std::string cursor;
    engVector arrow_hint_pos;
    float arrow_hint_rot = 0.0f;
    engVector arrow_hint_particle_offset;
    // sound of the state
    std::string sound_fx;
    bool sound_fx_release_with_fade = false;
    bool sound_fx_pause_on_open_frame = false;
    int sound_fx_volume_on_open_frame = 100;
    int sound_fx_volume_without_frame = 100;
    // sound played when a drag object is pressed
    std::string drag_obj_press_sound;
    bool loop_sound = false;
    // when not 0: when the location logic carries the state out, the notebook entry whose id is one
    // less than this value is added to the id list of the current step in the saved location state
    // (unless it is there), and the notebook ("notepad_dialog") shows its notes section
    int iterate_notebook = 0;
    std::string translate_movie;
    int show_button_movie = 0;
    bool scale_translate = false;
    bool fast_iterate = false;
    int speed_iterate = 300;
    bool hide_cursor_object = false;
    std::string linked_objects;
    std::string frame_linked_objects;
    std::string match3_set_state;
    std::string match3_can_find_objects;
    bool xo_auto_finding = false;
    std::string xo_alternative_font_check_object;
    std::string xo_object_list_ctrl_name;
    bool xo_dont_play_object_found_sound = false;
    float translate_time = 0.0f;
    engVector hint_delta;
    engVector combi_highlight_delta;
    bool pre_cash_anim = false;
    std::string add_game_task;
    std::string delete_game_task;
    std::string review_url;
    std::string review_text;
    std::string achievement_get;
    bool iterate_tiegel = false;
    // trigger kind that the object waits for in this state, a name of GameEventNames: when the
    // object takes the state it is registered with the world-object registry for that kind, and
    // once fired triggers of the kind have matched its "event_parameters", the object moves to its
    // next state
    std::string event;
    // the arguments that fired triggers must carry; each is matched once, and all must be matched
    std::string event_parameters;
    // one matched argument of "event_parameters" is enough
    bool event_parameters_any = false;
    std::string add_resource;
    bool save_resource = false;
    int set_player1_scene = -1;
    int set_player2_scene = -1;
    std::string iterate_gui_item;
    // items are TIterateGuiItemCast records
    std::vector<TIterateGuiItemCast> iterate_gui_item_list;
    int iterate_gui_item_skin = -1;
    std::string extra_content_open;
    // objects whose visibility follows the object's sprite state (ObjectsGroup): when the object
    // changes or swaps its state, the objects named in "first" are made visible while it shows its
    // first sprite state and hidden while it shows its second, those named in "second" the reverse
    ObjectsGroup swap_state_object;
    bool swap_fast_iterate = false;
    engVector swap_sprite_pos_offset;
    float swap_sprite_pos_offset_speed = 300.0f;
    // sound of a state swap
    std::string sound_swap_states;
    // second sound of a state swap
    std::string second_sound_swap_states;
    std::string sound_swap_states_wrong;
    // ObjectsGroup
    ObjectsGroup set_visibility_object;
    // sound played with "set_visibility_object"
    std::string sound_set_visibility_object;
    // the dialog (SpecificDialog) used for an object when no item of "specific_dlg_list" fits and
    // its own "name_object" equals that object's name
    SpecificDialog specific_dlg;
    // dialogs (SpecificDialog) by object: the dialog for an object is the first item whose
    // "name_object" equals the object's name
    std::vector<SpecificDialog> specific_dlg_list;
    std::string play_music;
    // StaticText
    StaticText static_text;
    // items are StaticText records
    std::vector<StaticText> static_text_list;
    // items are CParams records
    std::vector<CParams> additional_params;
    // name of the world object whose picture stands for the object in the inventory panel
    std::string sprite_inventory;
    // position of that picture in the inventory box; when not set (9999, 9999), its x is the box's
    // width less the picture's width and its y is 0
    engVector sprite_inventory_pos = {9999.0f, 9999.0f};
    std::string sprite_inventory_text;
    engVector sprite_inventory_text_offset;
    std::string movie_inventory;
    float movie_inventory_width = 0.0f;
    // position of the object in this state; 999999 means not set
    engVector position = {999999.0f, 999999.0f};
    // angle of the object in this state; 999999 means not set
    float angle = 999999.0f;
    // messages sent by the state (Msg): each is delivered to the GUI control of the target's name,
    // else to the world objects of that name, else, for the target "ENGINE", to the game control
    // centre
    std::vector<Msg> messages;
    bool perform_msg_iteration = false;
    int layer = 0;
    // pivot of the object in pixels, set when the object takes this state (and when it is built)
    // while the description's "anchor" is (0, 0)
    engVector anchor;
    bool fast_return_inv_object = false;
    // blackout of the game; 256 means not set
    int set_game_blackout = 256;
    bool save_game = false;
    std::string particle_on_mouse;
    bool particle_go = false;
    engVector particle_om_pos;
    bool particle_link_inventory_panel = false;
    // tween queues of the state; each item "queue" is a list of TweenTransform with items
    // "transform"
    std::vector<std::vector<TweenTransform>> tweens_transformations;
    // looping tween queues (items "queue")
    std::vector<std::vector<TweenTransform>> tweens_loop;
    // tween queues played while the pointer is over the object (items "queue")
    std::vector<std::vector<TweenTransform>> tweens_over;
    std::vector<std::string> reset_game_objects;
    bool no_pick_up_dlg = false;
    std::string xo_main_object_test_locker;
    bool hide_tool_bar = false;
    bool equals_movie_affines = false;
    std::string color_id_reset;
    std::string fly_from_GetObj;
    engVector first_fly_pos;
    bool slow_iterate = false;
    int auto_change_player = -1;
    bool auto_mouse = false;
    std::string kill_sounds;

    // Attributes and child elements of the state element that name no member, by name.
    pugi::TXmlExtraValues extra_values;
};

// An animation bound to states of a world object (items "animation" of "animation_descs").
struct TWorldAnimBind {
    std::string name;
    std::vector<std::string> states;
    std::vector<std::string> states_second;
};

// A world object's description.
struct THidingObjectDesc {
    // name of the world object; the registry finds objects by it
    std::string name;
    std::string name_desc;
    std::string name_desc_sprite;
    std::string type;
    std::string global_desc;
    std::string on_get_desc;
    std::string on_get_desc_sprite;
    // the object's states in order; the object is in one state at a time and moves to the next, to
    // a chosen one or to the one named by the state's "jump_to_state"
    std::vector<TStateHidingObjDesc> states;
    int inventory_slot = 0;
    std::string particle_to_inventory;
    std::string drag_particle_inventory;
    std::string gui_get_object_particle;
    engVector get_object_particle_pos;
    float particle_get_scale = 0.0f;
    float particle_hover_scale = 0.0f;
    float particle_idle_scale = 0.0f;
    float particle_drag_scale = 0.0f;
    engVector particle_to_inventory_delta;
    engVector particle_to_inventory_drag_delta;
    engVector particle_to_inventory_drop_delta;
    engVector particle_to_inventory_hover_delta;
    std::string particle_combine_objects;
    // TMagicParticleDescStruct
    TMagicParticleDescStruct particle_inventory_kill;
    // TMagicParticleDescStruct
    TMagicParticleDescStruct particle_inventory_add;
    int type_accept_effect = 0;
    bool accept_no_effect = false;
    std::string inventory_combi;
    std::string combi_result;
    std::string sprite;
    std::string mask_sprite;
    std::string to_image_anim;
    std::string to_shirt_anim;
    // items are TWorldAnimBind records
    std::vector<TWorldAnimBind> animation_descs;
    std::string left_gui_norm_spt;
    std::string left_gui_back_spt;
    std::string animation_base_default;
    std::string animation_base_block;
    std::string animation_base_block_ni;
    std::string animation;
    std::string animation_selected;
    std::string animation_block;
    std::string animation_block_free;
    std::string animation_no_image;
    std::string animation_no_image_free;
    std::string animation_accepted;
    std::string sprite_silhouette;
    std::string sprite_desc;
    std::string sprite_path;
    std::string sprite_icon;
    std::vector<std::string> inventory_obj_sprite_icons;
    std::vector<std::string> inventory_multiobj_desc;
    std::vector<std::string> inventory_obj_intersect_movies;
    std::string inventory_obj_intersect_movie;
    std::string inventory_obj_can_cast_movie;
    std::string morph_is_useful_movie;
    std::vector<std::string> inventory_obj_idle_movies;
    int inventory_add_cnt = 1;
    int tween_over_type = 0;
    std::string sprite_icon_add;
    std::string sprite_icon_back;
    // name of the world object that serves as the drag image of the object, unless its current
    // state gives "drag_sprite"
    std::string drag_spt;
    engVector drag_delta;
    bool tame_drag = false;
    std::string window_spt;
    bool clip_textures = false;
    int inventory_max_parts = 0;
    bool inventory_obj_multisprite_icons = false;
    std::string complete_inv_obj;
    std::string text_inv_desc;
    std::string text_inv_desc_sprite;
    std::string text_inv_bbt;
    std::string sprite_inventory_popup_text;
    std::string on_get_title;
    bool global_inventory_object = false;
    std::vector<std::string> parts_names;
    std::string general_object_name;
    int layer = 1;
    bool decor = true;
    int hide_alpha = 255;
    bool search_magnifier = false;
    bool part_of_global_obj = false;
    std::string alternative_font;
    std::string accept_particle;
    engVector start_fly_pos = {9999.0f, 9999.0f};
    engVector delta_accept_particle;
    int money = 0;
    bool fallen_down = false;
    bool blocked = false;
    bool hard_blocked = false;
    bool artefact = false;
    bool wall = false;
    int mutex = 0;
    int radius_effect = 0;
    std::string move_particle;
    bool inventory_obj = false;
    std::string inventory_need_obj;
    std::vector<std::string> inventory_need_objects;
    int inventory_need_cnt = 0;
    int inventory_use_cnt = 0;
    bool one_use_one_object = false;
    bool inventory_drug_save = false;
    bool inventory_move_object = false;
    float inventory_use_hide_timer = -1.0f;
    std::string inventory_move_fx;
    engVector inventory_move_fx_delta;
    std::string inventory_move_sound;
    std::string text_next_location;
    engVector delta_text_next_location;
    bool force_show_text = false;
    float sleep_tiegel = 0.0f;
    int start_game = -1;
    bool spec_morpho = false;
    std::string particle_fly;
    engVector offset_particle_fly;
    bool drag = true;
    bool inv_onmouse_aftercast = false;
    // every state that the object takes gets "no_hint" set
    bool decorate = false;
    bool no_check = false;
    bool match3_autofind_delete_object = true;
    // when (0, 0), each state's "anchor" gives the object's pivot
    engVector anchor;
    std::string particle_in_drag;
    engVector particle_in_drag_pos;
    int kill_sound_state = -1;
    bool skip_trans_blocking = false;
    bool particle_under = false;
    bool hide_in_open_frame = false;
};

CORVANE_XML_RECORD(THidingObjectDesc, nullptr);
CORVANE_XML_RECORD(TStateHidingObjDesc, "states");
CORVANE_XML_RECORD(TActivateObj, "object");
CORVANE_XML_RECORD(TObjectParticles, "particle");
CORVANE_XML_RECORD(TWorldAnimBind, "animation");
CORVANE_XML_RECORD(TCrossAnim, nullptr);
CORVANE_XML_RECORD(ObjectsGroup, nullptr);
CORVANE_XML_RECORD(SpecificDialog, "specific_dlg");
CORVANE_XML_RECORD(StaticText, "static_text");
CORVANE_XML_RECORD(TIterateGuiItemCast, "item");
