// Interface records: popups, the tween pool, per-game control settings, the main menu node
// tree, task-page text boxes, videos and backgrounds, and the laboratory.
#pragma once

#include <string>
#include <vector>

#include "data/ParamRecords.h"
#include "data/PointRecords.h"
#include "xml/Binding.h"

// An extra sprite of a popup (items "additional_sprite").
struct CAdditionalSprite {
    std::string sprite;
    int x_flag = 0;
    float x = 0.0f;
    int y_flag = 0;
    float y = 0.0f;
};

// One popup dialog (items "PopupDialog").
struct CPopupDialog {
    std::string name;
    std::string sprite;
    std::string font;
    // engRect
    engRect rect_top_left;
    // engRect
    engRect rect_bottom_right;
    engVector delta_text;
    float offset = 0.0f;
    std::vector<CAdditionalSprite> additional_sprites;
};

// One named tween queue set of the interface (items "tween_queue").
struct TweensPool {
    int type = 0;
    std::string name;
    engVector anchor;
    // tween queues; each item "queue" is a list of "transform" items (TweenTransform)
    std::vector<std::vector<TweenTransform>> queue_array;
};

// The settings of one interface control (items "ctrl").
struct CPropertyGuiControl {
    // the control's name, found as FindGuiObject finds it
    std::string name;
    // applied to the control
    bool visible = true;
    // applied to the control
    bool enable = true;
    // applied when either coordinate differs from 9999
    engVector pos = {9999.0f, 9999.0f};
    // not used by the interface settings
    std::string hack;
    // the control's skin when the saved game recorded it
    int skin = 0;
    // recorded command texts ("action_param:...", "particle_instance_manual:...")
    std::vector<std::string> commands;

    bool operator==(const CPropertyGuiControl&) const = default;
};

// The interface settings of one game (items "game").
struct CVisibleGameGui {
    // empty: any location; else the current location's name must equal it
    std::string Location;
    // must equal the free-play (replay) mode flag
    bool free_play = false;
    // the game number the entry applies to
    int n = -1;
    // the controls to set
    std::vector<CPropertyGuiControl> ctrls;
};

// A node of the main menu's node tree (root "graph", and items "object" of "nodes", to any depth).
struct SceneGraphNode {
    std::string name;
    std::vector<SceneGraphNode> nodes;
};

// A text box of a task page (items "text_box_param").
struct TTextBoxParams {
    // the text control's name
    std::string ctrl_name;
    // the localisation token of the text
    std::string text_token;
    float text_scale = 1.0f;
    bool text_strikeout = false;
    std::string text_particle;
    std::string text_typo_particle;
    float text_particle_timer = 0.0f;
    engVector text_particle_shift;
    engVector text_strike_out_delta;
    std::string text_strike_out_color;
    float text_disappear_time_start = 0.0f;
    float text_disappear_speed = 0.0f;
};

// A video of a task page (items "video_param").
struct TVideoParams {
    std::string ctrl_name;
    engVector delta;
    std::string video;
};

// A background picture of a task page (items "background").
struct TBackgroundCtrlParams {
    std::string ctrl_name;
    std::string image_spt;
};

// A particle that a laboratory object shows all the time (items "particle").
struct TParticleConst {
    std::string particle_constantly;
    engVector particle_constantly_pos;
};

// One laboratory object (items "object").
struct TLabDesc {
    std::string name;
    std::string icon_spt;
    std::string element_spt;
    engVector position;
    std::string particle;
    engVector particle_delta;
    int money = 0;
    std::vector<std::string> dependes_objects;
    bool artefact = false;
    std::vector<TParticleConst> const_particles;
};

// The laboratory.
struct TLaboratoryDesc {
    std::string Resources;
    std::vector<TLabDesc> Objects_Descs;
};

CORVANE_XML_RECORD(CPopupDialog, "PopupDialog");
CORVANE_XML_RECORD(CAdditionalSprite, "additional_sprite");
CORVANE_XML_RECORD(TweensPool, "tween_queue");
CORVANE_XML_RECORD(CVisibleGameGui, "game");
CORVANE_XML_RECORD(CPropertyGuiControl, "ctrl");
CORVANE_XML_RECORD(SceneGraphNode, "object");
CORVANE_XML_RECORD(TTextBoxParams, "text_box_param");
CORVANE_XML_RECORD(TVideoParams, "video_param");
CORVANE_XML_RECORD(TBackgroundCtrlParams, "background");
CORVANE_XML_RECORD(TLaboratoryDesc, nullptr);
CORVANE_XML_RECORD(TLabDesc, "object");
CORVANE_XML_RECORD(TParticleConst, "particle");
