// The program-wide settings of the title ("Data/Game_Param.xml", root "Game_Params").
#pragma once

#include <string>
#include <vector>

#include "data/MovieRecords.h"
#include "data/PointRecords.h"
#include "xml/Binding.h"

// The settings that a new profile starts with; the sound manager also takes a group's volume from
// here while no profile is current.
struct TDefSettings {
    // volume of the music group
    int music_volume = 0;
    // volume of the sound group
    int sound_volume = 0;
    // volume of the effects group
    int sound_effects_volume = 0;
    // volume of the environment group
    int sound_envirinment_volume = 0;
    // volume of the voice group
    int sound_voice_volume = 0;
    // full-screen mode
    bool full_screen = false;
    // the program's own cursor instead of the system cursor
    bool custom_cursor = false;
    // wide-screen mode (no letter-box bars)
    bool wide_screen = false;
};

// Where the hint arrow leaves the frame of an additional game.
struct CFrameHintExitPoint {
    // frame type of the additional game that the point belongs to
    int frame_type = 0;
    // kind of point
    int point_type = 1;
    // side of the frame
    int frame_side = 1;
    // offset of the exit point
    engVector position_offset;
};

// Scrolling of a scene that is wider or higher than the screen.
struct TEdgeFieldMask {
    // true: the scene scrolls while the pointer is over one of the four edge sprites; false: while
    // it is within the border width of a screen edge
    bool use = false;
    // position of the left edge sprite (the pointer is tested against the sprite at this position)
    engVector pos_left;
    // position of the top edge sprite
    engVector pos_top;
    // position of the right edge sprite
    engVector pos_right;
    // position of the bottom edge sprite
    engVector pos_bottom;
    // sprite name of the left edge
    std::string left_spt;
    // sprite name of the top edge
    std::string top_spt;
    // sprite name of the right edge
    std::string right_spt;
    // sprite name of the bottom edge
    std::string bottom_spt;
    // sprite name of the left edge while it scrolls
    std::string left_spt_on;
    // the same for the top edge
    std::string top_spt_on;
    // the same for the right edge
    std::string right_spt_on;
    // the same for the bottom edge
    std::string bottom_spt_on;
    // factor of the scroll step
    float camera_coeff = 0.0f;
    // true: with the right mouse button held the scene also scrolls by the pointer's movement
    bool use_right_button = false;
};

// A resource that can be collected.
struct CBuyResource {
    // name of the resource
    std::string name;
    // how many of it exist in the game
    int total_count = 0;
};

// The program-wide settings of the title; exactly one instance exists for the whole run
// (GameParams()).
struct TGameParams {
    // name of the profile that is created when no profile exists
    std::string default_player_name;
    // highest number of player profiles; 0 stands for 5; when the profile list is full,
    // "max_profile_dialog" opens instead of the new-profile dialog
    int max_list_profiles = 0;
    // window width in pixels; 0 stands for 1024; the start-up fits the window to the screen, and
    // the display-mode and mouse-position conversions use it
    int default_window_width = 0;
    // window height in pixels; 0 stands for the design height 768
    int default_window_height = 0;
    // mobile-target switch of two drawing routines
    bool target_iphone = false;
    // test switch of the mobile build (a sound group muted in one confirmation, an extra step in
    // the location update)
    bool ios_test = false;
    // behaviour switch of the profile dialog of the main menu
    bool authorize_menu_behavior = false;
    // third folder level of the per-user data path when "game_tech_name" is empty
    std::string game_name;
    // second folder level of the per-user data path (left out when empty)
    std::string company;
    // first folder level under the user's application-data folder (left out when empty); every
    // level is created when missing
    std::string publisher;
    // third folder level of the per-user data path, the one that holds "Profiles"; also used by the
    // extras when they save music and pictures for the player
    std::string game_tech_name;
    // settings given to a new profile and used while no profile exists (TDefSettings, below)
    TDefSettings default_settings;
    // distribution variant; the value 3 makes the start-up check the "play.url" file
    int advertiser_type = 0;
    // true: at stop the per-user data folder that holds "Profiles" is deleted with its contents
    bool delete_profile = false;
    // name of a file that the start-up tries to open (see "message_error"); at stop the address
    // held in it is opened with the shell
    std::string advertisement_site;
    // text of the "Error" message box shown, after which the program ends, when the file named by
    // "advertisement_site" cannot be opened; empty: no check
    std::string message_error;
    // folder of the branding pictures that the main menu shows (a "branding" control)
    std::string branding_folder;
    // switch of the particle atlases: the newer texture handling with the folder
    // "Data/Sprites/fx_textures"
    bool particle_texture_new = false;
    // position of advertisements on a mobile target; read by no part of the system
    int ios_zkp_ads_position = 0;
    // line-wrapping switch of text boxes: wrap by character
    bool textbox_wrap_strings_by_symbol = false;
    // when true, a profile whose name equals the cheat profile name, a configuration setting, turns
    // cheat mode on
    bool zkp_cheater_enabled = false;
    // true: when the current profile has no saved game that loads, and no game is being replayed,
    // the main menu plays the movie "movie_name" with the back music "music_movie_name"
    bool play_logo = false;
    // true: the left mouse button skips the logo
    bool skip_logo_by_lbm = false;
    // movie that "play_logo" starts
    std::string movie_name;
    // movie that the main-menu scene creates when the key is not empty
    std::string movie_name_first;
    // music of the first main-menu movie; read by no part of the system
    std::string music_movie_first_name;
    // back music that "play_logo" starts
    std::string music_movie_name;
    // delay of the main-menu back music; -1: none
    float mainmenu_backmusic_start_delay = -1.0f;
    // position used by the level-end dialog
    engVector default_continue_pos;
    // the same position in the bonus chapter
    engVector bonus_continue_pos;
    // bonus-chapter button switch; read by no part of the system
    bool bonus_btn_disabled = false;
    // difficulty-dialog switch of starting play from the main menu
    bool hard_level_dialog = false;
    // delay of the skip controls and fades of movies, the main menu and the level-end dialog
    float delay_skip = 0.0f;
    // movie played before the first location of a new game
    std::string first_movie;
    // name of the dialog that controls the first movie
    std::string first_movie_gui_controller;
    // longest play time of the first movie
    float first_movie_max_time = 0.0f;
    // true: a fade follows the intro movie
    bool blender_after_intro = false;
    // true: the credits dialog ("credits_dialog") shows creeping credits
    bool is_creep_credits = false;
    // position of the progress picture of the loading screen
    engVector loading_position;
    // true: the loading indicator is centred
    bool loading_cursor_in_center = false;
    // loading switch of mini-games (threaded loading)
    bool minigames_threaded_load = false;
    // offset of the loading status from "loading_position"
    engVector delta_status;
    // animation shown on the loading screen
    std::string add_to_loading_anim;
    // its position
    engVector loading_anim_pos;
    // background movie of the loading screen
    std::string movie_loading_back;
    // movie played while loading
    std::string movie_loading;
    // movie played when loading has finished
    std::string movie_loading_finished;
    // frame sequence of the loading progress
    std::vector<int> loading_sequence;
    // particle effect shown when the hint button has recharged
    std::string fx_hint_loading_end;
    // its position
    engVector pos_fx_hint_loading_end;
    // particle effect shown when the skip button of a mini-game has recharged
    std::string fx_skipminigame_loading_end;
    // its position (at "SkipMiniWindowBtn")
    engVector pos_fx_skipminigame_loading_end;
    // switch of the loading screen: when true, its progress is drawn only when the location scene
    // itself asks for it
    bool start_via_bb = false;
    // shortest time the loading screen stays up
    float min_animation_time = 0.0f;
    // pause after a game is complete before the game control centre ends it
    float wait_time_for_game_end = 0.0f;
    // true: the "exit_splash" dialog is not shown at the end of the story
    bool no_end_dialog = false;
    // true: the control centre's match-3 flag is forced on when a game starts
    bool only_match3_dlg = false;
    // true: the game has a global map (global-map dialogs and the map button)
    bool global_map = true;
    // alpha (0-255) of the blackout drawn by the root stage
    float black_alpha = 128.0f;
    // default blackout alpha of dialogs and game frames
    float black_alpha_frames = 128.0f;
    // skip-line wait time of games
    float wait_time_skip_line = 0.0f;
    // rate of the progress line drawn in the interface
    float procent_line_int = 0.0f;
    // speed of the opening and closing effects of dialogs
    float coeff_speed_dialog_open = 250.0f;
    // speed of the scene scroll
    float scroll_int_coeff = 0.0f;
    // transition-area mode (0 off); the location logic also consults a game parameter of the same
    // name
    int trans_area_ignore_inventory = 0;
    // exit points of the hint arrow for each frame type of an additional game (CFrameHintExitPoint,
    // below)
    std::vector<CFrameHintExitPoint> frame_hint_exit_points;
    // speed of the opening of the mini window
    float mini_window_coeff_open = 200.0f;
    // display time of timed dialogs by the length of their text
    float dialog_timeByText_coeff = 0.1f;
    // factor of the skip charge at the normal difficulty
    float norm_level_skip_coeff = 1.0f;
    // hint-charge factor of the normal difficulty; read by no part of the system
    float norm_level_hint_coeff = 1.0f;
    // scrolling of a wide scene at the screen edges (TEdgeFieldMask, below)
    TEdgeFieldMask edge_field_mask;
    // fade switch of the hint button during transitions
    bool alpha_translate = false;
    // true: the mini window opens and closes without the scale-from-point effect
    bool disable_frame_scale_from_point_effect = false;
    // names of interface objects whose state is stored in the saved game state
    std::vector<std::string> save_gui_objects;
    // true: the location scene zooms when additional games open (zoom mode)
    bool scene_scale_effect_enabled = false;
    // save-point names; read by no part of the system
    std::vector<std::string> save_points;
    // popup shown before moving to the next location
    std::string next_location_popup_name;
    // zoom scale of the location scene in zoom mode
    float scene_max_scale = 1.5f;
    // speed of the zoom
    float scene_speed_scale = 100.0f;
    // compatibility switch (profile-folder handling and the start of a game)
    bool HACK_Vestrimoor_1 = false;
    // compatibility switch of the automatic state advance after a game
    bool HACK_old_autoiterate_after_game = false;
    // names of interface objects, separated by "|", that are disabled and hidden while a game is
    // replayed from the extras
    std::string disable_in_extra;
    // true: when the find list is cut, or an object removed from it, the entry is picked at random
    bool random_list = false;
    // layout switch of the find list for a vertical toolbar
    bool vertical_toolbar = false;
    // true: a dialog shows a picked-up object ("MainBackGround", "MainImage")
    bool show_object_pickup_dialog = false;
    // mask-test switch of that dialog
    bool object_pickup_dialog_mask_test = false;
    // speed of the alpha change of an object's click animation
    float click_anim_alpha_change_factor = 300.0f;
    // particle of the find list
    std::string list_particle_accept;
    // length of the find list while a hidden-object scene is replayed from the extras; longer lists
    // are cut
    int free_game_max_count_objs = 0;
    // alpha (0-255) of the darkness of the lantern game
    int finding_with_lantern_alpha = 255;
    // true: a left click closes the hint-object dialog
    bool allow_hide_object_dialog_by_lbm = false;
    // particle of a click on empty scene; read by no part of the system
    std::string void_click_fx;
    // fade switch of the scale-fade effect of found objects
    bool alpha_kill = false;
    // skip-control switch of the match-3 games
    bool skip_ctrl_match3 = false;
    // find-list switch; read by no part of the system
    bool list_object_up = false;
    // count of visible entries of the reversed hidden-object list
    int max_visible_elements_rever_xo = 0;
    // alpha (0-255) of list-box entries
    float alpha_word = 128.0f;
    // flight switch of found hidden objects
    bool hidden_object_fly = false;
    // true: a replayed hidden-object scene keeps its full find list and normal rules
    bool free_play_hiddens_like_normals = false;
    // true: a found object is removed from the find list
    bool remove_findobject_list = true;
    // hint dialog opened after a wrong object is used
    std::string wrong_dlg_object;
    // names, separated by "|", that the location update hands to a developer cheat while cheat mode
    // is on
    std::string cheat_active;
    // capitalisation switch of object names taken from the localisation
    bool camel_caps = true;
    // hint animation of the global map (from "Data/Scripts/Game/GlobalMap.xml")
    std::string global_map_hint_anim;
    // hint sprite of the global map
    std::string global_map_hint_spt;
    // position of the hint animation (global map and mini-games)
    engVector pos_anim_hint;
    // position of the hint sprite of the global map
    engVector pos_spt_hint;
    // default position of the hint arrow that points out of a mini-game
    engVector hint_exit_from_minigame_default_pos;
    // hint radius; read by no part of the system
    float hint_radius = 0.0f;
    // life time of the hint arrow
    float life_time_hint_arrow = 0.0f;
    // speed of the alpha change of the hint arrow
    float coeff_int_alpha_hint_arrow = 0.0f;
    // charge time of the hint button
    float hint_charge_time = 0.0f;
    // charge time before the first hint of a game
    float first_hint_charge_time = 0.0f;
    // offset of the hint animation
    engVector delta_hint_anim;
    // particle of the hint button while a hint is available
    std::string particle_get_hint_active;
    // particle of the hint button while it recharges
    std::string particle_get_hint_no_active;
    // position of these particles
    engVector particle_get_hint_pos;
    // speed of the hint-button particle
    float particle_get_hint_speed = 200.0f;
    // mode of switching the hint particle off when an object is found (0, 1 or 2)
    int particle_get_hint_turnoff_on_found_item = 0;
    // animation that shows the current location on the global map
    std::string global_map_curent_anim;
    // its offset
    engVector global_map_curent_anim_pos;
    // particle that follows the hint arrow
    std::string hint_arrow_particle;
    // its offset from the arrow
    engVector hint_arrow_particle_delta;
    // particle shown on the hinted object in the scene
    std::string particle_hint_scene;
    // particle shown on the hinted inventory object
    std::string particle_hint_inventory;
    // the same for the second player
    std::string particle_hint_scene_2nd_player;
    // the same for the second player
    std::string particle_hint_inventory_2nd_player;
    // true: the tutorial and hint dialogs use the newer layout (skip-step button)
    bool new_tutorial_settings = false;
    // compatibility switch of the hint particle
    bool HACK_second_hint_state = false;
    // speed of an object flying into the inventory
    float object_to_inventory_speed = 1.3f;
    // vertical touch offset of dragging
    int DragObjectTouchYOffset = 0;
    // effect switch of the first object put into the inventory
    bool first_inventory_kill = false;
    // kind of inventory panel (0 the default; 2 selects the global-object inventory)
    int inventory_type = 0;
    // inventory switch; read by no part of the system
    bool inventory_back_up = false;
    // names of inventory objects created when play starts
    std::vector<std::string> inventory_per_create;
    // offsets of the inventory slots
    std::vector<engVector> inventory_elements_shift;
    // slot offsets in the reversed hidden-object mode
    std::vector<engVector> inventory_elements_shift_revert_xo;
    // slot offsets of the counting inventory
    std::vector<engVector> inventory_xcount_elements_shift;
    // object names that the match-3 games put into the inventory
    std::vector<std::string> match3_elements_objects_inventory;
    // true: the cursor is hidden while an object is dragged
    bool drug_no_cursor = false;
    // speed factor of falling counters
    float fallen_counters_coeff = 1.0f;
    // speed of filling the artefact slots of the static inventory
    float fill_artefacts_coeff = 0.0f;
    // speed of emptying them
    float null_artefacts_coeff = 0.0f;
    // true: an inventory object grows smoothly when taken
    bool smooth_increase_invobject = false;
    // particle shown when an entry is added to the notebook
    std::string add_to_notebook_particle;
    // its position
    engVector notebook_particle_pos;
    // animation of adding to the notebook; read by no part of the system
    std::string add_to_notebook_anim;
    // its position; read by no part of the system
    engVector notebook_anim_pos;
    // second animation; read by no part of the system
    std::string add_to_notebook_anim2;
    // its position; read by no part of the system
    engVector notebook_anim2_pos;
    // opening animation; read by no part of the system
    std::string anim_notebook_open;
    // its position; read by no part of the system
    engVector anim_notebook_open_pos;
    // closing animation; read by no part of the system
    std::string anim_notebook_close;
    // its position; read by no part of the system
    engVector anim_notebook_close_pos;
    // animations of the notebook button (CAnimation items)
    std::vector<CAnimation> animation_notebook;
    // notebook pages available from the start
    std::vector<int> pages_notebook_first;
    // one-notebook switch
    bool common_notebook = false;
    // animation played when the help notepad opens
    std::string animation_open_notepad;
    // its position
    engVector animation_open_notepad_pos;
    // animation played when it closes
    std::string animation_close_notepad;
    // its position
    engVector animation_close_notepad_pos;
    // names of the animations that run as animated cursors, started by the start routine
    std::vector<std::string> Cursors_Anims;
    // names of the particle emitters that follow the cursor
    std::vector<std::string> Cursors_Particles;
    // offsets of those emitters from the cursor, one per name
    std::vector<engVector> Cursors_Particles_delta;
    // particle of the scale effect
    std::string scale_particle;
    // particle of the menu button
    std::string particle_menu;
    // its position
    engVector particle_menu_pos;
    // pause between sounds: used by the back music and by the sound reduction of movies
    float pause_between_sound = 30.0f;
    // font of the resource texts of declared movies
    std::string tarvex_movie_resource_text_font;
    // alignment of those texts
    std::string tarvex_movie_resource_text_align;
    // size of those text boxes
    engVector tarvex_movie_resource_text_size;
    // offsets of those texts, one per text
    std::vector<engVector> tarvex_movie_resource_text_pos_offset;
    // controls added to the movie player (CMovieParam items)
    std::vector<CMovieParam> param_movie;
    // position of the first achievement popup
    engVector achiev_dlg_pos;
    // vertical distance between stacked popups
    int achiev_dlg_y_offset = 10;
    // time a popup stays on screen
    float achiev_dlg_life_time = 4.0f;
    // most popups visible at once
    int achiev_max_visible_on_screen = 2;
    // switch of the achievement checks (at once)
    bool achiev_instant_check = false;
    // resources that can be collected, with their totals (CBuyResource items)
    std::vector<CBuyResource> resource_count;
    // resource counters given to a new profile
    std::vector<std::string> default_resources;
    // switch of the older way of obtaining resources on objects
    bool old_resource_obtain = false;
    // switch of adding resources automatically in object actions
    bool add_resource_auto = false;

    // ---- run time, never read from the file
    // The window size as floats, copied by the start-up (design units).
    float window_width_f = 0.0f;
    float window_height_f = 0.0f;
};

CORVANE_XML_RECORD(TGameParams, nullptr);
CORVANE_XML_RECORD(TDefSettings, nullptr);
CORVANE_XML_RECORD(TEdgeFieldMask, nullptr);
CORVANE_XML_RECORD(CFrameHintExitPoint, "hint_exit_point");
CORVANE_XML_RECORD(CBuyResource, "buy_resourse");
