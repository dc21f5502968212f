// Hint behaviour, tutorial pages, conversations, the hint-object dialog and the story comics.
#pragma once

#include <string>
#include <vector>

#include "data/CommonRecords.h"
#include "data/MovieRecords.h"
#include "data/PointRecords.h"
#include "xml/Binding.h"

class Sprite;

// The hint window of a step (member "hint_desc").
struct THintDesc {
    std::string back_spt;
    engVector back_positions;
    engVector check_positions;
    std::string image_spt;
    engVector image_local_pos;
    std::string text;
    engVector text_local_pos;
    float text_width = 0.0f;
    float text_height = 0.0f;
    std::string text_align;
    std::string font;
    bool ok_button = false;
    engVector ok_button_pos;
    bool yes_button = false;
    engVector yes_button_pos;
    bool no_button = false;
    engVector no_button_pos;
    bool skip_button = false;
    engVector skip_button_pos;
    bool show_special_button = false;
    engVector show_special_button_pos;
    bool show_skip_hint_step_button = false;
    engVector show_skip_hint_step_button_pos;
    std::string array_spt;
    engVector array_pos;
    float array_rotate = 0.0f;
    float range_arrow_modulations = 10.0f;
    float coeff_speed_arrow_modulations = 0.1f;
    bool upper_gui = false;
    bool global = false;
    float time_close = 0.0f;
    int hiding_policy = 0;
    std::vector<std::string> allow_disabled;
    bool new_camera_pos = false;
    engVector set_camera_pos;
    // animations shown with the hint (CAnimation)
    std::vector<CAnimation> animations;
    // run-time members (no XML name): the sprites found after loading and the step's two timers
    Sprite* backSprite = nullptr;
    Sprite* imageSprite = nullptr;
    Sprite* arrowSprite = nullptr;
    float closeTimer = 0.0f;
    float conditionTimer = 0.0f;
};

// One hint step (items "step").
struct TStepHint {
    std::string name_step;
    std::string type_action;
    std::string close_type;
    bool special_offline = false;
    bool special = false;
    std::string param1;
    std::string param2;
    std::string param3;
    std::string param4;
    std::string param5;
    std::string param6;
    std::string param7;
    std::string param13;
    std::string need_gui;
    bool open_toolbar = false;
    bool no_block = false;
    float radius = 0.0f;
    engVector radius_in_pos;
    float sleep_step = 0.0f;
    bool activate_check_dialogs = false;
    std::string parent_dialog_name;
    int upper_game_equal = -1;
    std::string pos_inventory_object;
    // the look of the step's hint window (THintDesc)
    THintDesc hint_desc;
    engVector set_next_step;
    std::string skip_if_have_resource;
    std::string skip_if_have_no_resource;
    bool skip_if_have_no_HO_particles = false;
    bool hide_is_match3_play = false;
    std::string wait_for_movie_end;
    bool no_block_intersect_objects = false;
    // run-time members (no XML name): the condition kinds found in EventTypeNames (-1: unknown),
    // shown (or being shown) and, for a common step, finished
    int activateKind = -1;
    int closeKind = -1;
    bool active = false;
    bool done = false;
};

// One block of hint steps (items "Block").
struct TBlockHint {
    std::vector<TStepHint> steps;
    int position = 0;  // run-time: index of the block's current step
};

// The common steps (member "CommonHintSteps").
struct TCommonBlockHint {
    std::vector<TStepHint> steps;
};

// The hints of one game (root "hint_behavior").
struct THintBehavior {
    std::vector<TBlockHint> Blocks;
    TCommonBlockHint CommonHintSteps;
};

// One tutorial page (items "tutorial").
struct TTutorial {
    int game_type = -1;
    std::string inventory_obj;
    std::string text_caption;
    std::string text_description;
    // name of the page's background sprite (resource manager)
    std::string sprite_back;
    // name of the page's animation (animation manager); the page starts it when the pages are read
    std::string anim_name;
};

// The tutorial pages (root "Tutorial_Desc").
struct TTutorialDesc {
    std::vector<TTutorial> Array;
};

// A timed picture, particle, animation or movie of a conversation (items "image", and the member
// "image" of TConversation).
struct TImage {
    std::string part_name;
    std::string sprite;
    int draw_layer = 0;
    // run-time handles (no XML name), -1 until the entry's media is made
    int handle = -1;
    int handle2 = -1;
    engVector pos;
    float start_time = 0.0f;
    float life_time = 0.0f;
    float coeff_int = 0.0f;
    // run-time state (no XML name)
    int runState = 0;
    float runTime = 0.0f;
    float runTime2 = 0.0f;
    // TSoundDesc
    TSoundDesc sound;
    bool off_button_skip = false;
};

// One line of a conversation (items "Conversation").
struct TConversation {
    // the speaker's picture (TImage)
    TImage image;
    std::vector<TImage> Images;
    std::vector<TImage> Particles;
    std::vector<TImage> Animations;
    std::vector<TImage> Movies;
    std::string speech;
    int align = 0;
    int type = 0;
    engVector talk_pos;
    int time = 2;
    std::string sound;
};

// One conversation (items "Dialog").
struct TPersDialog {
    bool no_black_start = false;
    std::vector<TConversation> Conversations;
    bool no_black_blender = false;
    std::string sound;
};

// A conversation file.
struct TPersDialogs {
    std::string Resources;
    bool Click_to_continue = false;
    int Show_button_dialog = 0;
    std::vector<TPersDialog> Dialogs;
    std::vector<TImage> Static_Images;
    std::vector<TImage> Static_Particles;
    std::vector<TImage> Static_Animations;
    std::vector<TImage> Static_Movies;
    std::vector<std::string> Static_Sound;
};

// The dialog's content (member "Dialog").
struct TDialogHintObjDesc {
    std::string Sprite_Back;
    engVector first_position;
    engVector view_position;
    float interpolate_coeff = 0.0f;
    float time_view = 0.0f;
    engVector text_position;
    float width_text = 0.0f;
    float height_text = 0.0f;
    std::vector<std::string> list_text;
};

// The hint-object dialog's description (root "Desc").
struct TDialogHintObj {
    std::string Resources;
    TDialogHintObjDesc Dialog;
};

// The story comics of the main menu.
struct THistoryCommics {
    std::vector<std::string> vector;
};

CORVANE_XML_RECORD(THintBehavior, nullptr);
CORVANE_XML_RECORD(TBlockHint, "Block");
CORVANE_XML_RECORD(TCommonBlockHint, nullptr);
CORVANE_XML_RECORD(TStepHint, "step");
CORVANE_XML_RECORD(THintDesc, nullptr);
CORVANE_XML_RECORD(TTutorialDesc, nullptr);
CORVANE_XML_RECORD(TTutorial, "tutorial");
CORVANE_XML_RECORD(TPersDialogs, nullptr);
CORVANE_XML_RECORD(TPersDialog, "Dialog");
CORVANE_XML_RECORD(TConversation, "Conversation");
CORVANE_XML_RECORD(TImage, "image");
CORVANE_XML_RECORD(TDialogHintObj, nullptr);
CORVANE_XML_RECORD(TDialogHintObjDesc, nullptr);
CORVANE_XML_RECORD(THistoryCommics, nullptr);
