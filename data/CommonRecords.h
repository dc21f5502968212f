// Small records that many others embed: sound and particle references, messages to named
// targets, name and value pairs, the credits and prompt records, and the integer rectangle.
#pragma once

#include <string>
#include <vector>

#include "data/PointRecords.h"
#include "xml/Binding.h"

#include "core/Action.h"

// The bound data of a sound handle: which sound description to play and how.
struct TSoundDesc {
    // name of the sound description in the sound manager
    std::string name;
    // true: the sound plays on a looping channel; false: it plays once
    bool loop = false;
    bool period = false;
    // run-time flag (no XML name), set until the code that plays the description clears it
    bool periodArmed = true;
    float period_min = 0.0f;
    float period_max = 0.0f;
    // true: a stop that asks for a conditional fade fades the sound out through the sound manager
    // instead of cutting it
    bool release_with_fade = false;
    bool frame_paused = false;
    bool catch_sound = false;
};

// The bound data of a particle-emitter handle: emitter name, position, loop mode, period limits and
// the sound started with it.
struct TMagicParticleDescStruct {
    // name of the particle emitter, created from it on first start
    std::string name;
    engVector position;
    // loop mode of the emitter
    bool loop = true;
    float period_time_min_limit = 0.0f;
    float period_time_max_limit = 0.0f;
    // sound started with the emitter and stopped with it (TSoundDesc)
    TSoundDesc sound;
};

// A message to a named target: a GUI control, world objects of that name, or "ENGINE" for the game
// control centre.
struct Msg {
    // Named constructors for messages built by code and handed straight to a control.
    static Msg InitWithCode(int code) {
        Msg m;
        m.code = code;
        return m;
    }
    static Msg InitWithInts(int code, int int1, int int2) {
        Msg m = InitWithCode(code);
        m.int1 = int1;
        m.int2 = int2;
        return m;
    }
    static Msg InitWithFloats(int code, float float1, float float2) {
        Msg m = InitWithCode(code);
        m.float1 = float1;
        m.float2 = float2;
        return m;
    }
    static Msg InitWithStrings(int code, const std::string& str1, const std::string& str2) {
        Msg m = InitWithCode(code);
        m.str1 = str1;
        m.str2 = str2;
        return m;
    }

    // target: the name of a GUI control, of world objects, or "ENGINE" for the game control centre
    std::string name;
    // message name; its code comes from the GUI message-name table
    std::string msg;
    // the message code: given by the constructors above, or looked up from msg at delivery (not stored)
    int code = 0;
    // first integer parameter
    int int1 = 0;
    // second integer parameter
    int int2 = 0;
    // first float parameter
    float float1 = 0.0f;
    // second float parameter
    float float2 = 0.0f;
    // first string parameter
    std::string str1;
    // second string parameter
    std::string str2;
    // third string parameter
    std::string str3;
    // wide-string parameter
    std::wstring wstr1;
};

// A name and value pair, written either as two attributes or as two child elements.
struct CParams {
    // name of the parameter
    std::string parameter;
    // its value
    std::string value;
};

// An integer rectangle.
struct TRECT {
    // left edge
    int left = 0;
    // top edge
    int top = 0;
    // right edge
    int right = 0;
    // bottom edge
    int bottom = 0;
};

// A general value record of the credits file.
struct TUniVec {
    int int_value = 0;
    int int_value2 = 0;
    engVector vec_value;
    float float_value = 0.0f;
    float float_value2 = 0.0f;
    float float_value3 = 0.0f;
    float float_value4 = 0.0f;
    bool bool_value = false;
    bool bool_value2 = false;
    std::string text_title;
    std::string text_desc;
    // run-time wide texts (no XML name)
    std::wstring wideTitle;
    std::wstring wideDesc;
    std::wstring wideValue;
    std::string string_value3;
    std::string ctrl_title = "token";
    std::string ctrl_desc = "text";
    engVector vec_value2;
    TRECT rect1;
};

// The credits file "Data/Scripts/system/credits.xml" (root "Credits").
struct TCredits {
    TRECT rect;
    TRECT rect_clip;
    TUniVec params;
    // items are TUniVec records
    std::vector<TUniVec> pair_string_array;
};

// One prompt of a location (items "promt" of the root "Promts").
struct TPromt {
    std::string token;
    std::string caption;
    std::string text;
    engVector position = {50.0f, 50.0f};
};

CORVANE_XML_RECORD(TSoundDesc, "sound");
CORVANE_XML_RECORD(TMagicParticleDescStruct, "instance");
CORVANE_XML_RECORD(Msg, "message");
CORVANE_XML_RECORD(CParams, "options");
CORVANE_XML_RECORD(TUniVec, "value");
CORVANE_XML_RECORD(TCredits, nullptr);
CORVANE_XML_RECORD(TPromt, "promt");
CORVANE_XML_RECORD(TRECT, nullptr);

// A trigger and action pair keeps every undeclared attribute and child element (its
// attributes and params; an element wins over an attribute of the same name in a look-up);
// each is written back in the form it was read in.
template <>
pugi::PuXmlBinding<TAction>& pugi::GetBinding<TAction>(const TAction* record);
template <>
struct pugi::XmlRecord<TAction> {
    static constexpr const char* kListItem = "actions";
};
