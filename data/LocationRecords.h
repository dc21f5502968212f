// Location ("main.xml"), sub-location and game records, hidden-object scenes and scene
// animation lists.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "data/CommonRecords.h"
#include "data/GlobalMapRecords.h"
#include "data/PointRecords.h"
#include "data/WorldObjectRecords.h"
#include "xml/Binding.h"

class CBaseGame;
class Sprite;

// A player block of the location; its "comics" are the pages of the phase "comics_global".
struct TPlayerBlockDesc {
    std::string Name;
    int player_index = 0;
    std::string global_map;
    std::string Promts;
    int game_time = 0;
    // comic pages of phase "comics_global" (sprite names, in order)
    std::vector<std::string> comics;
    std::vector<std::string> comics_end;
    std::string splash_title;
    std::string splash_desc;
    float splash_time = 0.0f;
    int Default_SubLocation = 0;
    int Default_Game = 0;
    int start_game = 0;

    // ---- run-time members (location data): never read from or written to the file ----
    // the prompt dialogs of the block's "Promts" file, read by the location loader
    std::vector<TPromt> m_Promts;
    // the rooms of the block's "global_map" file, read when the control centre loads the location
    TGlobalRoomDesc m_GlobalMap;
};

// The frame in which an additional game is shown, with sprites, buttons, positions and sizes, most
// of them also in a before and an after variant.
struct TSubGameBlock {
    std::string unique_name;
    std::string back_spt;
    std::string back_spt_before;
    std::string back_spt_after;
    std::string back_spt_mask;
    std::string back_spt_mask_before;
    std::string back_spt_mask_after;
    std::string back_over_spt;
    std::string back_over_mg_special_spt;
    std::string spt_back_minigame;
    std::string blur_back_spt;
    std::string button_spt_active;
    std::string button_spt_over;
    std::string button_spt_press;
    std::string button_spt_disable;
    std::string button_spt_mask;
    std::string button_skip_spt_active;
    std::string button_skip_spt_over;
    std::string button_skip_spt_press;
    std::string button_skip_spt_disable;
    engVector window_pos;
    engVector window_pos_before = {10000.0f, 10000.0f};
    engVector window_pos_after = {10000.0f, 10000.0f};
    engVector window_offset;
    engVector button_delta = {9999.0f, 9999.0f};
    engVector button_before_delta = {10000.0f, 10000.0f};
    engVector button_after_delta = {10000.0f, 10000.0f};
    int button_close_layer = -1;
    engVector button_skip_delta;
    std::string expanding_sprite;
    float frame_width = 0.0f;
    float frame_height = 0.0f;
    float frame_before_width = 10000.0f;
    float frame_before_height = 10000.0f;
    float frame_after_width = 10000.0f;
    float frame_after_height = 10000.0f;
    bool disable_frame = false;
    bool disable_frame_after = false;
    bool disable_frame_before = false;
    engVector delta_expanding_sprite = {9999.0f, 9999.0f};
    int expanding_sprite_layer = -1;
};

// A variant, chosen by difficulty, of the four path keys that TGame also has.
struct LevelPhase {
    std::string path;
    std::string path_inside;
    std::string path_top;
    std::string path_behavior;
};

// A set of sounds.
struct TSoundArray {
    // the sounds (TSoundDesc)
    std::vector<TSoundDesc> sounds;
    float min_limit_time = 0.0f;
    float max_limit_time = 0.0f;
    bool play_all = false;
};

// A sub-game of a game.
struct TSubGameDesc {
    std::string clk_object;
    bool inventory_link = false;
    int game = -1;
    int sublocation = -1;
    int state = 0;
    std::vector<int> states;
    std::string particle;
    engVector delta_pos;
    int subgame_template_number = -1;
    bool mini_window = false;
    TSubGameBlock sub_game_block;
    // items are TActivateObj records
    std::vector<TActivateObj> activated_objects;
    // items are TActivateObj records
    std::vector<TActivateObj> iterate_objects;
    engVector starting_origin_shift;
    engVector special_scale_delta;
    bool only_cursor = false;
    bool scene_scale_effect_disabled = false;
    bool instant_start = false;
    // run-time values (no XML name)
    bool runtimeFlag = false;
    float runtimeValue = 0.0f;
    float runtimeValue2 = 0.0f;

    // Whether the entry accepts an object state: "state" when "states" is empty, else the list.
    bool IsInStateList(int value) const;
};

// A find-and-open block of a game (items "block" of "find_open_objects").
struct TBlockFindOpen {
    std::string find;
    std::string open;
    std::string empty_click_text;
    std::string find_click_text;
    std::string open_click_text;
    std::string particle;
    engVector dlg_pos;
};

// An inventory change.
struct TInventoryFinish {
    // in "inventory_finish": the sprite that the control "MainImage" of the dialog
    // "Get_Object_After_Level" shows
    std::string image;
    // in "inventory_finish": the position given to that control
    engVector delta_obj;
    // names of inventory items: in "inventory_finish" each is put into the player's inventory (one
    // more unit of an item already held), and the first names the global object whose localised
    // name the dialog's control "title_desc" shows; in "kill_inventory" one unit of each is taken
    // away
    std::vector<std::string> list;
    // in "inventory_finish": the localisation key of the text of the dialog's control "text_desc"
    std::string desc_text;
};

// An element of a game's scene life (items "element" of "scene_common_life").
struct CommonSceneLife {
    std::string name;
    std::string content_type;
    int layer = 0;
    engVector delta_position;
};

// Limits and speeds of the special scale effect of a game.
struct SpecialScaleEffect {
    float up_max = 1.0f;
    float down_max = 1.0f;
    float up_speed = 1.0f;
    float down_speed = 1.0f;
};

// One playable game.
struct TGame {
    // number of the game within its location; games are found by it
    int n = 0;
    // name with which the world-object registry fires the triggers of the game's frame, such as
    // "START_CLOSE_FRAME" and "CLOSE_FRAME" when the finished game's frame closes; when empty, the
    // game's "n" in decimal
    std::string id;
    int starting_default_game_n = -1;
    int return_to_game_n = -1;
    // number of the easier variant of an additional game, -1 when there is none; the check boxes
    // "MiniGameDiffEasy" and "MiniGameDiffHard" switch between the variants, and the choice is
    // stored in the profile under the game's "n"
    int easy_game = -1;
    // number of the harder variant, -1 when there is none
    int hard_game = -1;
    float time_wait_end = 0.0f;
    int next_game = 0;
    // set for the location's own game: with it the game never counts as a hidden-object mode, and
    // the location logic never reports it complete and never locks its hint
    bool Location = false;
    bool in_lab = false;
    bool no_active_continue = false;
    bool disable_lab = false;
    bool alone_game = false;
    std::string unique_name;
    // set for a sub-game: unless "Location" is set, such a game counts as a hidden-object mode
    // whatever its "game_type" (as do the types 0, 3, 4, 6, 8, 43, 157 and 2000)
    bool sub_game = false;
    int sub_game_translate = -1;
    std::string title_game;
    std::string declaration_game;
    // time limit of the game; when above 0 the game shows the text control named by its parameter
    // "level_time_text_ctrl", and an object game counts down from this value when it resets and
    // acts when the time runs out
    int level_time = 0;
    // the game's scene file, a document with the root "Scene" (THOScene); the location loader reads
    // it for the game that the location starts with, and the location logic loads a game's scene
    // from it
    std::string path;
    // a scene file that a field mini-game loads in place of "path" in one of its two description
    // modes
    std::string path_inside;
    // the scene file that a field mini-game loads in place of "path" in its other description mode
    std::string path_top;
    // the file whose element "Behavior" a puzzle game reads into its GameDefBehavior
    std::string path_behavior;
    // variants of the four path keys by difficulty (items LevelPhase): when the list is not empty,
    // its first item takes the place of the game's own "path", "path_inside", "path_top" and
    // "path_behavior" at the profile difficulties easy, normal and custom, its second item at the
    // difficulty hard; the item is chosen when a path of the game is first asked for and is stored
    // in the saved location state under the game's "n", so that a later change of difficulty leaves
    // it
    std::vector<LevelPhase> diffuculty_phases;
    std::string game_name;
    float mini_game_wait_time = 0.0f;
    std::string hint_dialog;
    float back_width = 1280.0f;
    float back_height = 800.0f;
    int exit_to = -1;
    // name of the mask sprite of the game's exit area; when empty the game has no exit area; the
    // pointer is over the exit when it lies on a set pixel of the mask sprite placed at
    // "mask_exit_pos"
    std::string mask_exit;
    // mask sprite used in place of "mask_exit" while the game's progress state (kept per game in
    // the saved location state) is 0; "mask_exit" when this names no sprite
    std::string mask_exit_before;
    // mask sprite used while the progress state is 2; "mask_exit" when this names no sprite
    std::string mask_exit_after;
    // position of the exit mask while the progress state is 0
    engVector mask_exit_pos_before;
    // position of the exit mask while the progress state is 2
    engVector mask_exit_pos_after;
    // position of the exit mask
    engVector mask_exit_pos;
    std::string mask_exit_fx;
    engVector mask_exit_fx_pos;
    std::vector<std::string> Backgrounds;
    int inventory_state = 0;
    TSoundArray SoundsBack;
    std::string game_cursor;
    std::string minigame_cursor;
    // phase "dialog_before": when it names a declared movie, the cut-scene dialog plays that movie;
    // otherwise it names a conversation that the conversation dialog ("dialog_dialogs") starts
    std::string dialog_before;
    // end effect given to that cut-scene dialog
    std::string dialog_before_end_effect;
    // phase "dialog_after": conversation started in "dialog_dialogs"
    std::string dialog_after;
    // phase "comics": sprite names of the comic pages that "comics_dialog" shows in order
    std::vector<std::string> comics;
    // integer type from which the game factory builds the game object; 0 is the location's own
    // logic, a type that the factory does not know builds nothing
    int game_type = 0;
    int game_time = 10;
    // the game's parameters, handed to the game object when it starts: an entry is either a switch
    // that counts by its presence (such as "Disable_Back_Sound") or a key, a colon and a value;
    // asked for a key, the game gets the text after the first colon (up to a further colon) of the
    // first entry whose text before the first colon equals the key exactly, or an empty text
    std::vector<std::string> game_params;
    // the game's phase sequence: each entry is matched against the scene-phase names (ScenePhaseNames:
    // "dialog_before", "comics", "comics_global", "global_map", "game", "dialog_after",
    // "dialog_after_global") and the matching phases run in list order; entries that match none are
    // ignored; while a game is replayed from the extras the sequence is "game" alone
    std::vector<std::string> game_behavior;
    engVector window_offset;
    std::string helper_game_number;
    bool palette_on = false;
    std::vector<std::string> inventory_start;
    std::string game_capiton;
    std::string game_desc;
    std::string game_desc_local;
    std::string game_desc_local_inside;
    std::string game_desc_local_top;
    std::string game_name_desc_global;
    // items are TSubGameDesc records
    std::vector<TSubGameDesc> subgames;
    // items are TBlockFindOpen records
    std::vector<TBlockFindOpen> find_open_objects;
    std::string hint_path_name;
    std::string hint_path_res;
    // what the finished game hands over (see TInventoryFinish)
    TInventoryFinish inventory_finish;
    TInventoryFinish add_inventory_after_game;
    // when the game is finished, one unit of each item named in its "list" is taken from the
    // player's inventory, before "inventory_finish" is handed over
    TInventoryFinish kill_inventory;
    // when the "list" of "inventory_finish" is empty and this is not: the sprite that the dialog
    // "FinalDialog" shows, centred in its control "MainBackGround", when the game is finished
    std::string final_image;
    // requests (TActivateObj) that a field mini-game records for objects of its own game: under its
    // own "n", whatever the items' "game_n" say; likewise "pre_iterated_objects" and
    // "pre_accepted_objects"
    std::vector<TActivateObj> pre_activated_objects;
    std::vector<TActivateObj> pre_iterated_objects;
    std::vector<TActivateObj> pre_accepted_objects;
    // requests (TActivateObj) recorded when the game is accepted as finished, each under its item's
    // "game_n"; likewise "iterated_objects" and "accepted_objects"; the three lists are emptied
    // once recorded
    std::vector<TActivateObj> activated_objects;
    std::vector<TActivateObj> iterated_objects;
    std::vector<TActivateObj> accepted_objects;
    std::string game_desc_cheat;
    engVector exit_pos;
    engVector exit_pos_before = {10000.0f, 10000.0f};
    engVector exit_pos_after = {10000.0f, 10000.0f};
    float exit_pos_angle = 0.0f;
    // sprite of the win, drawn at "pos_sprite_win"
    std::string sprite_win;
    // position of the win sprite
    engVector pos_sprite_win;
    // time in seconds that the win display (particle and sound) lasts, counted from the win
    float time_win = 0.0f;
    // particle emitter of the win; placed at "pos_particle_win" and started when the game is won
    std::string particle_win;
    // position of the win particle emitter
    engVector pos_particle_win;
    // sound played when the game is won
    std::string sound_win;
    engVector activation_scale_pos = {-1.0f, -1.0f};
    bool disable_hint = false;
    bool disable_activation_scale_effect = false;
    bool release_via_blackblender = false;
    bool do_not_close_by_click = false;
    bool disable_alpha_change = false;
    bool free_play_game = false;
    engVector free_play_game_medal_gold_offset;
    engVector free_play_game_medal_silver_offset;
    engVector free_play_game_medal_bronze_offset;
    // hint text shown at the pointer while it is over the exit area
    std::string text_mask_exit;
    int swap_player_game = -1;
    int interface_state = 0;
    bool scene_scale_effect_disabled = false;
    std::string anim_translate_arrow = "translate_arrow";
    bool no_blackout = false;
    int blackout = -1;
    bool show_reset_info = true;
    std::vector<CommonSceneLife> scene_common_life;
    bool frame_render_down = false;
    SpecialScaleEffect special_scale_effect;
    // clip rectangle while the game's field is drawn: "left" and "top" give its corner, "right" and
    // "bottom" its width and height, in design coordinates; a "left" of 0 means no clipping
    TRECT clip_params;

    // ---- run-time members (location data): never read from or written to the file; copies keep them ----
    // name of the game for the current variant (TVariantSet::GetName), set by the location loader
    std::string m_RunTimeName;
    // the parallel (additional) games started from this game, last on top; not owned
    std::vector<TGame*> m_AddlyGames;
    // the game object built for this record while it runs; not owned
    CBaseGame* m_pGame = nullptr;
    // particle emitter of "particle_win" (-1 none)
    int m_nParticleWin = -1;
    // when 0 or more, the search for the next main game starts here instead of at the previous
    // number plus one
    int m_nNextGameOverride = -1;
    // handed to the game's information record
    float m_fInfoValue = 1000.0f;
    // a set of numbers kept for the game's readers; its count is its size
    std::set<int> m_Numbers;
    // the sprite of "sprite_win" in the location's resources (not owned), resolved with the game's
    // backgrounds
    Sprite* m_pSpriteWin = nullptr;
    // the location file that declares the game ("data/Maps/<location>/main.xml"), set by the
    // location loader; what a report of a name the game's entry gives points at
    std::string m_LocationFile;

    // The value of the first "key:value" entry of "game_params" whose key is name (the text up to
    // the next ':'), or an empty text; an entry without ':' never matches.
    std::string GetGameParam(const std::string& name) const;
};

// A part of the location with its games.
struct TSubLocation {
    // number of the sub-location
    int n = -1;
    int player_index = 0;
    bool enable_default = true;
    std::vector<int> enable_dependes;
    std::vector<std::string> enable_work_dependes;
    // the games of the sub-location; a game is found by its "n"
    std::vector<TGame> Games;
    std::string game_data;

    // ---- run-time members (location data): never read from or written to the file; copies keep them ----
    // set by the post-read step when "enable_dependes" is not empty
    bool m_bDependent = false;
    bool m_bRunFlag1 = false;
    bool m_bRunFlag2 = false;

    // Lookups of the location play.
    // The first game with number n; null when there is none.
    TGame* FindGame(int n);
    const TGame* FindGame(int n) const;
    // The first game whose "game_type" is below 3 (the location's own scene); null when none.
    TGame* FindFirstSceneGame();
};

// A location ("main.xml").
struct TLocation {
    // technical name of the location
    std::string TechName;
    // resource script of the location; the control centre builds the location's resource manager
    // from it when the location is loaded
    std::string Resources;
    // when not empty, a layout file (root "gui") whose "ctrl" entries the GUI manager applies when
    // the location scene is created
    std::string AlternativeGui;
    // folder of level sprites; read by no part of the system
    std::string LevelSpritesPath;
    // back music of the location, played in list order
    std::vector<std::string> MusicArray;
    // pause that belongs to the music of the same position; 0 when this list is shorter
    std::vector<float> PauseMusicArray;
    // the player blocks of the location
    std::vector<TPlayerBlockDesc> Players_Desc_Blocks;
    // the frames in which additional games of the location are shown
    std::vector<TSubGameBlock> Subgame_Desc_Blocks;
    // the sub-locations
    std::vector<TSubLocation> Location;

    // ---- location data: post-read step and player-block lookup ----
    // After a successful read: every sub-location with a non-empty "enable_dependes" is closed
    // ("enable_default" false) and marked dependent.
    void AfterRead();
    // The first player block whose "player_index" equals index, or null.
    TPlayerBlockDesc* FindPlayerBlock(int index);
    const TPlayerBlockDesc* FindPlayerBlock(int index) const;

    // Lookups of the location play.
    // The first sub-location with number n; null when there is none.
    TSubLocation* FindSubLocation(int n);
    const TSubLocation* FindSubLocation(int n) const;
    // Entry `index` of "Subgame_Desc_Blocks"; null for a negative index or one past the list.
    TSubGameBlock* GetSubGameBlock(int index);
};

// An object of a scene field, or an entry of a scene-animation list.
struct THOObject {
    // Run-time only, never in the text: the description of the world object the snapshot was
    // taken from (valid while that object lives) and the object's registry value.
    const THidingObjectDesc* description = nullptr;
    int registryValue = 0;
    // name of the object, animation or movie
    std::string name;
    int click_type = 0;
    int layer = 0;
    // loop switch (a looping movie in a scene-animation list)
    bool loop = false;
    // position (of a movie in a scene-animation list)
    engVector position;
    float rotation = 0.0f;
    bool hide = false;
    // in a scene-animation list: 1 an animation created by name, 3 a movie created by name
    int type = 0;
    float anim_idle = 0.0f;
    float anim_begin = 0.0f;
    int hide_type = 0;
    int receiver_mutex = 0;
    int hide_mutex_secret = 0;
    int hide_object_mutex = 0;
    float time_secret_last = 0.0f;
    int bonus_score = 0;
    std::string inventory_obj;
    bool manual_render = false;
    bool under_gui = false;
    int current_state = 0;
    bool disable = false;
    bool visible = true;
    bool flip_x = false;
    bool flip_Y = false;
    std::string current_event_params;
    engVector first_position;
    // child objects of the same kind
    std::vector<THOObject> objects;
};

// A field of the scene.
struct TWorldField {
    int index = -1;
    TRECT rect;
    std::vector<THOObject> objects;
};

// A hidden-object scene.
struct THOScene {
    // the fields of the scene
    std::vector<TWorldField> fields;
};

// The animations and movies of a scene.
struct TSceneAnimations {
    // the animations and movies of the scene
    std::vector<THOObject> Objects;
};

CORVANE_XML_RECORD(TLocation, nullptr);
CORVANE_XML_RECORD(TSubLocation, "SubLocation");
CORVANE_XML_RECORD(TGame, "Game");
CORVANE_XML_RECORD(LevelPhase, "level");
CORVANE_XML_RECORD(TPlayerBlockDesc, "block");
CORVANE_XML_RECORD(TSubGameBlock, "block");
CORVANE_XML_RECORD(TSubGameDesc, "subgame");
CORVANE_XML_RECORD(TInventoryFinish, nullptr);
CORVANE_XML_RECORD(TSoundArray, nullptr);
CORVANE_XML_RECORD(SpecialScaleEffect, nullptr);
CORVANE_XML_RECORD(TBlockFindOpen, "block");
CORVANE_XML_RECORD(CommonSceneLife, "element");
CORVANE_XML_RECORD(THOScene, nullptr);
CORVANE_XML_RECORD(TWorldField, "field");
CORVANE_XML_RECORD(THOObject, "object");
CORVANE_XML_RECORD(TSceneAnimations, nullptr);
