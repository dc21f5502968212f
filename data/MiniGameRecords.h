// Description records of second-family mini-games, the word-reading game and the paint palette.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "data/PointRecords.h"
#include "xml/Binding.h"

class IMoviePlayer;
class Sprite;

// The grid of a field game (member "field_data" of TPuzzleDesc).
struct TMiniGameField {
    int width = 0;
    int height = 0;
    int segments = 0;
    engVector position;
    float length_between_segments = 0.0f;

    bool operator==(const TMiniGameField&) const = default;
};

// The playing field of a puzzle-type game and its images; the member "Puzzle" of TWordsDesc, and on
// its own the root "Puzzle".
struct TPuzzleDesc {
    TMiniGameField field_data;
    std::string inactive_image;
    std::string active_image;
    std::string over_image;
    std::string back_image;
    engVector back_position;
    std::string over_back_image;
    engVector over_back_position;
    engVector check_button_pos;
    std::string user_sound1;
    std::string user_sound2;

    bool operator==(const TPuzzleDesc&) const = default;
};

// A pair of the memory game (items "object_pair" of "Memory_Desc").
struct TMemoryDesc {
    std::string name;
    int cnt = 0;

    bool operator==(const TMemoryDesc&) const = default;
};

// One game piece of a second-family mini-game (items "Sprite" of the list "Sprites_Desc_States").
struct TSpriteStates {
    // sprites of look 0 (normal), one per image index
    std::vector<std::string> States;
    // sprites of look 1 (under the cursor)
    std::vector<std::string> States_Over;
    // sprites of looks 2 and 5 (pressed)
    std::vector<std::string> States_Press;
    // sprites of look 3 (finished)
    std::vector<std::string> States_Finished;
    // sprites of look 6 (error)
    std::vector<std::string> States_Error;
    int id = 0;
    // 2147483647 = no parent
    int parent = 2147483647;
    int mutex = 0;
    int sequence = 0;
    int brush = 0;
    int paint = 0;
    std::string cursor;
    std::string dialog;
    std::string error_dialog;
    std::string mask_spt;
    std::string mask2_spt;
    engVector position;
    engVector need_position;
    engVector need_position2;
    float min_height = 0.0f;
    float max_height = 0.0f;
    float min_length = 0.0f;
    int first_state = 0;
    int need_state = 0;
    std::string need_states;
    float rotate = 0.0f;
    float velocity_angle = 0.0f;
    bool accept_good_state = false;
    int angles = 1;
    int first_angle = 0;
    int need_angle = 0;
    float check_angle = 0.0f;
    int need_delta_first_angle = 0;
    std::string icon_spt;
    bool active_factor = false;
    engVector icon_position;
    std::string drop_spt;
    std::string particle_fx;
    engVector particle_fx_delta;
    std::string particle_fx_highlight;
    engVector particle_fx_highlight_delta;
    // sound played when the piece is pressed (also by the demonstration)
    std::string press_sound;
    std::string move_sound;
    std::string user_sound1;
    std::string user_sound2;
    std::string user_sound3;
    std::string user_sound_rotate;
    std::string user_sound_place;
    std::string neighbors;
    std::vector<std::string> Animations;
    std::vector<std::string> strings;
    std::vector<engVector> Points;
    std::string movie;
    std::string movie2;
    std::vector<int> vector_int;
    engRect rect;
    float speed = 1.0f;
    float timer = 0.0f;
    bool visible = true;
    std::vector<float> floats;
    bool render_up = false;

    // Run-time values (no XML name). The drawing alpha's integer part is the alpha byte of the
    // sprite's colour; the emitters are made from "particle_fx" and "particle_fx_highlight" on first use.
    float drawAlpha = 255.0f;
    int particleFxEmitter = -1;
    int particleFxHighlightEmitter = -1;
    float drawAlpha2 = 255.0f;
    float m_fScale = 1.0f;
    // The sprite's position in its description's "Sprites_Desc_States" (-1 until the description
    // is read).
    int m_nRunningNumber = -1;
    // The sprite the position is relative to, as its position in the same list (-1 none): the first
    // sprite whose "id" equals "parent", found when the description is read. An index rather than a
    // pointer, so a copied list links within itself; a game may relink it.
    int parentIndex = -1;
    // The template games' state machine (run time): the resolved pictures of the five look lists
    // (kLookImages order, names that resolve to nothing left out), the image index into them, the
    // look and the look fading out (0 normal, 1 over, 2 pressed, 3 finished, 5 waiting, 6 error),
    // the fade (255: the look alone), the seconds a press waits, the angle, the home and display
    // places, the resolved mask, second mask, icon and drop pictures, and the image last chosen.
    enum LookList { kStatesList, kOverList, kPressList, kFinishedList, kErrorList, kLookLists };
    std::vector<Sprite*> m_vImages[kLookLists];
    int m_nStateIndex = 0;
    int m_nLook = 0;
    int m_nFromLook = 0;
    float m_fBlend = 255.0f;
    float m_fPressTime = 0.0f;
    float m_fAngle = 0.0f;
    float m_fTargetAngle = 0.0f;
    engVector m_vStartPosition;
    engVector m_vTargetPosition;
    Sprite* m_pMaskSprite = nullptr;
    Sprite* m_pMask2Sprite = nullptr;
    Sprite* m_pIconSprite = nullptr;
    Sprite* m_pDropSprite = nullptr;
    int m_nImage = 0;
    // What the games of the sets keep per sprite at run time. The movies belong to the game that
    // made them, which destroys them; the hit picture, when set, stands for the sprite's own pictures
    // in the base's hit and overlap tests; the target sprite and the hit picture are not owned.
    IMoviePlayer* m_pMovie = nullptr;
    IMoviePlayer* m_pMovie2 = nullptr;
    int m_nValue = 0;
    int m_nCounter = 0;
    float m_fCountdown = 0.0f;
    float m_fSavedAngle = 0.0f;
    engVector m_vStoredPoint;
    float m_fTurnStep = 0.0f;
    Sprite* m_pHitPicture = nullptr;
    std::vector<int> m_vInts;
    std::vector<int> m_vInts2;
    float m_fSpare = 0.0f;
    bool m_bPlaced = false;
    TSpriteStates* m_pTargetSprite = nullptr;
    std::vector<int> m_vNeighbourIds;
    float m_fEmitterTime = 0.0f;
    bool m_bEmitterShown = false;

    uint32_t DrawColour() const { return (static_cast<uint32_t>(static_cast<int>(drawAlpha)) << 24) | 0x00FFFFFFu; }

    bool operator==(const TSpriteStates&) const = default;
};

// Items "special_counter" of "special_counters_pos".
struct TSpecialCounter {
    std::string type_name;
    int x = -1;
    int y = -1;
    bool random = false;

    bool operator==(const TSpecialCounter&) const = default;
};

// Items "counter" of "find_counters_interface_pos".
struct TCellCounterGui {
    engVector position;
    // Run-time value with no XML name, the owning game's.
    int runtimeValue = -1;
    std::string counter_type;
    int index = -1;

    bool operator==(const TCellCounterGui&) const = default;
};

// Items "promt" of "bonuses_desc_array".
struct TBonusDesc {
    int index = -1;
    int type = -1;
    std::string animation;
    std::string object_name;
    std::string param1;

    bool operator==(const TBonusDesc&) const = default;
};

// Items "object" of "special_objects_up".
struct TSpecialObjectUp {
    std::string name;
    int index = -1;

    bool operator==(const TSpecialObjectUp&) const = default;
};

// Items "object" of "bonus_special_array".
struct TBonusesSpecArray {
    std::string type_bonus;
    std::string type_init;
    float percent = 0.0f;
    int max = 0;
    std::string special_bonus_cell_fx;
    engVector special_bonus_cell_fx_delta;
    float min_limit_start = 0.0f;
    float max_limit_start = 0.0f;
    std::string no_active_cell_spt;
    int no_active_cell_index = 0;
    bool no_active_collect = false;

    bool operator==(const TBonusesSpecArray&) const = default;
};

// The description of a second-family mini-game.
struct TWordsDesc {
    std::string Resource;
    // the playing field and its images (TPuzzleDesc)
    TPuzzleDesc Puzzle;
    engVector start_origin;
    std::string back_fx;
    engVector back_fx_pos;
    float back_fx_time_on = 0.0f;
    std::string back_fx_up;
    engVector back_fx_up_pos;
    float back_fx_up_time_on = 0.0f;
    std::string border_spt;
    engVector border_local_position;
    std::string dynamic_border_spt;
    engVector dynamic_border_local_position;
    std::vector<TMemoryDesc> Memory_Desc;
    bool CheckButtonNeed = false;
    // the game pieces (TSpriteStates)
    std::vector<TSpriteStates> Sprites_Desc_States;
    // named parameter groups (TParam), looked up by name
    std::vector<TParam> params;
    std::vector<engVector> points;
    std::vector<engVector> final_cells;
    float coeff_swap = 0.0f;
    float states_interpolation_speed = 0.0f;
    std::string user_particle1;
    std::string user_particle2;
    engVector user_particle_fx_delta;
    std::string particle_effect;
    float particle_effect_time = 0.0f;
    bool blink_mg_objects_particle = false;
    int max_count = 0;
    std::string mask_boiler;
    std::string fire_anim;
    engVector fire_position;
    std::string steam_def_anim;
    std::string steam_right_anim;
    std::string steam_wrong_anim;
    engVector steam_position;
    float steam_time = 0.0f;
    // in CPressButtonsGame: seconds a demonstrated piece stays pressed while the game shows the
    // pressing order
    float wait_press_demo = 0.0f;
    // in CPressButtonsGame: seconds between two demonstrated steps
    float wait_demo_step = 0.0f;
    std::string mask_spt;
    engVector mask_position;
    float pause_time = 0.0f;
    std::string words;
    std::string matrix_fill;
    // in CPressButtonsGame: true skips the demonstration of the pressing order
    bool type_no_demo = false;
    std::string iterations_matrix;
    std::string alpha_matrix;
    std::vector<TSpecialCounter> special_counters_pos;
    std::vector<TCellCounterGui> find_counters_interface_pos;
    std::vector<TBonusDesc> bonuses_desc_array;
    std::string bonus_matrix;
    std::string spec_obj_matrix;
    std::vector<TSpecialObjectUp> special_objects_up;
    std::vector<TBonusesSpecArray> bonus_special_array;
    std::string hint_anim;
    std::string divide_anim_arroy;
    std::string gun_anim;
    std::string trap_anim;
    engVector arroy_pos;
    engVector gun_delta_pos;
    engVector gun_delta_pos_kernel;
    int gun_default_strings = 0;
    float time_spawn_period = 0.0f;
    float time_gun_spawn = 0.0f;
    float arroy_rotation = 0.0f;
    float divide_min_lim = 0.0f;
    float divide_max_lim = 0.0f;
    float divide_life_Time = 0.0f;
    std::string accept_particle;
    int width = 0;
    int height = 0;
    float step = 0.0f;
    int width_segment = 0;
    int height_segment = 0;
    std::vector<std::string> random_objects;
    std::vector<std::string> strings;
    float min_time_limit = 0.0f;
    float max_time_limit = 0.0f;
    float prompt_time_min_limit = 0.0f;
    float prompt_time_max_limit = 0.0f;
    float prompt_life_time = 3.0f;
    std::string back_counter_spt;
    std::string wall_spt;
    std::string back_counter_check_spt1;
    std::string back_counter_check_spt2;
    std::string back_counter_check_spt3;
    std::string back_counter_check_spt4;
    std::string back_counter_check_spt5;
    std::string back_translate_1;
    std::string back_translate_2;
    std::string back_translate_3;
    std::string back_translate_4;
    std::string back_translate_5;
    std::string color_cast;
    std::string color_stat;
    std::string user_sound1;
    std::string user_sound2;
    std::string cursor;
    bool hide_hint = false;
    bool hide_toolbar = false;
    std::string sound_win;
    std::string sound_lose;
    std::vector<int> ints;
    bool debug_info = false;
    bool show_skip = false;

    bool operator==(const TWordsDesc&) const = default;
};

// The description of the word-reading game; the record is a member of the game object.
struct TReadWordsDesc {
    // path of the letters file (TLettersDesc)
    std::string Letters;
    std::string cursor;
    engVector position;
    float width = 0.0f;
    float height = 0.0f;
    std::vector<std::string> words;
    std::string user_sound1;
    std::string user_sound2;
};

// The letter set of the word-reading game; a local record of the game's start.
struct TLettersDesc {
    std::string Resources;
    std::vector<std::string> Letters;
};

// One brush or paint of the palette (items "element" of "Brushes", "Paints" and, nested, "paints").
struct TPaletteElementXML {
    int type = 0;
    std::string mini_sprite;
    std::string big_sprite;
    std::string big_sprite_mask;
    std::string big_sprite_paint_mask;
    std::string cursor;
    engVector position_mini;
    engVector position_big;
    std::vector<TPaletteElementXML> paints;
};

// The paint palette of CXPalette; the record is a member of the control.
struct TPaletteDesc {
    bool default_active = false;
    std::string back_mini;
    std::string back_mini_maska;
    std::string back_big;
    std::string back_big_maska;
    engVector position_mini;
    engVector position_big;
    std::vector<TPaletteElementXML> Brushes;
    std::vector<TPaletteElementXML> Paints;
};

CORVANE_XML_RECORD(TWordsDesc, nullptr);
CORVANE_XML_RECORD(TPuzzleDesc, nullptr);
CORVANE_XML_RECORD(TMiniGameField, nullptr);
CORVANE_XML_RECORD(TSpriteStates, "Sprite");
CORVANE_XML_RECORD(TMemoryDesc, "object_pair");
CORVANE_XML_RECORD(TSpecialCounter, "special_counter");
CORVANE_XML_RECORD(TCellCounterGui, "counter");
CORVANE_XML_RECORD(TBonusDesc, "promt");
CORVANE_XML_RECORD(TSpecialObjectUp, "object");
CORVANE_XML_RECORD(TBonusesSpecArray, "object");
CORVANE_XML_RECORD(TReadWordsDesc, nullptr);
CORVANE_XML_RECORD(TLettersDesc, nullptr);
CORVANE_XML_RECORD(TPaletteDesc, nullptr);
CORVANE_XML_RECORD(TPaletteElementXML, "element");
