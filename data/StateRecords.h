// Records of the game state texts that mini-games save and restore ("Serialize" documents).
#pragma once

#include <string>
#include <vector>

#include "data/PointRecords.h"
#include "xml/Binding.h"

// Game state: a list of integers.
struct TSerializeIntArray {
    std::vector<int> int_array;
};

// Game state: a list of points.
struct TSerializeEngVectorArray {
    std::vector<engVector> eng_vec_array;
};

// Game state: a list of floats.
struct TSerializeFloatArray {
    std::vector<float> float_array;
};

// Game state: a list of texts.
struct TSVecStringSerialize {
    std::vector<std::string> serialize_string;
};

// Game state of a match-3 board.
struct TMatch3Serialize {
    std::vector<int> iteration_matrix;
    std::vector<int> bonus_iteration_matrix;
    std::vector<int> objects_matrix;
    std::vector<std::string> counters_finding;
    std::vector<int> counters_finding_int;
    int current_clicks = 0;
    int accepted_counters = 0;
    std::vector<int> open_hints;
};

// Game state of the palette-flower game.
struct TSerializePaletteFlower {
    TSerializeIntArray disabled;
    int current = 0;
};

// One cell (items "coords").
struct TMiniGameFieldSerialize {
    int x = -1;
    int y = -1;
    int i = -1;
};

// One word's cell indices (items "iv").
struct TIndiciesWords {
    std::vector<int> indicies;
};

// The state of the word-finding game.
struct TMiniGameWordsSerialize {
    std::vector<TMiniGameFieldSerialize> fields;
    std::vector<std::string> findings;
    std::vector<TIndiciesWords> indicies;
};

// Game state and settings of the circle games.
struct TCirclesDesc {
    std::string Circle_Light1;
    std::string Circle_Light2;
    std::string Circle_Open;
    float min_random_limit_wait = 0.0f;
    float max_random_limit_wait = 0.0f;
    float min_random_limit_play = 0.0f;
    float max_random_limit_play = 0.0f;
    engVector counters_delta;
    std::vector<engVector> Circles1_pos;
    std::vector<engVector> Circles2_pos;
    std::vector<engVector> Open_Pos;
};

// Game state: points and two lists of texts.
struct TVectorAndStrings {
    std::vector<engVector> vectors;
    std::vector<std::string> strings1;
    std::vector<std::string> strings2;
};

// Game state item (items "intAndVector"): a number with a path of integers.
struct TIntAndVector {
    int int_ = 0;
    std::vector<int> path;
};

// Game state item (items "intAndEngVector"): a number with a point.
struct TIntAndEngVector {
    int int_ = 0;
    engVector coord;
};

// Game state item (items "level_sprite") of the flower games.
struct TSpriteFlower {
    int spt_number = 0;
    std::string spt_name;
    engVector coord;
    int coormove = 0;
    int activflower = 0;
    float angle = 0.0f;
};

// Game state item (items "block") of the memory game.
struct TMemoryCellSave {
    std::string type_obj;
    int index = -1;
};

CORVANE_XML_RECORD(TSerializeIntArray, nullptr);
CORVANE_XML_RECORD(TSerializeEngVectorArray, nullptr);
CORVANE_XML_RECORD(TSerializeFloatArray, nullptr);
CORVANE_XML_RECORD(TSVecStringSerialize, nullptr);
CORVANE_XML_RECORD(TMatch3Serialize, nullptr);
CORVANE_XML_RECORD(TSerializePaletteFlower, nullptr);
CORVANE_XML_RECORD(TMiniGameWordsSerialize, nullptr);
CORVANE_XML_RECORD(TMiniGameFieldSerialize, "coords");
CORVANE_XML_RECORD(TIndiciesWords, "iv");
CORVANE_XML_RECORD(TCirclesDesc, nullptr);
CORVANE_XML_RECORD(TVectorAndStrings, nullptr);
CORVANE_XML_RECORD(TIntAndVector, "intAndVector");
CORVANE_XML_RECORD(TIntAndEngVector, "intAndEngVector");
CORVANE_XML_RECORD(TSpriteFlower, "level_sprite");
CORVANE_XML_RECORD(TMemoryCellSave, "block");
