// The state texts of set G's tests: a saved text in pugixml's raw print (attributes and elements as
// stored, no white space), and the circle record's text built from its lists and numbers.
#pragma once
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/util/engVector.h"

inline std::string SetGRaw(const std::string& text) {
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) return "unparsable";
    std::ostringstream out;
    doc.first_child().print(out, "", pugi::format_raw);
    return out.str();
}

inline std::string SetGNumber(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

inline std::string SetGPoints(const char* name, const std::vector<engVector>& points) {
    std::string text = std::string("<") + name + " size=\"" + std::to_string(points.size()) + "\"";
    if (points.empty()) return text + "/>";
    text += ">";
    for (const engVector& p : points) {
        const std::string x = SetGNumber(p.x), y = SetGNumber(p.y);
        text += "<eng_vector x=\"" + x + "\" y=\"" + y + "\"><x>" + x + "</x><y>" + y + "</y></eng_vector>";
    }
    return text + "</" + name + ">";
}

// The raw text of a circle record with the two lists, the level ("max_random_limit_play") and the
// base ("max_random_limit_wait"); everything else empty or 0.
inline std::string SetGCirclesText(const std::vector<engVector>& circles1, const std::vector<engVector>& circles2,
                                   float play = 0, float wait = 0) {
    return "<Serialize><Circle_Light1/><Circle_Light2/><Circle_Open/>" + SetGPoints("Circles1_pos", circles1) +
           SetGPoints("Circles2_pos", circles2) + "<Open_Pos size=\"0\"/>" +
           "<counters_delta x=\"0\" y=\"0\"><x>0</x><y>0</y></counters_delta><max_random_limit_play>" +
           SetGNumber(play) + "</max_random_limit_play><max_random_limit_wait>" + SetGNumber(wait) +
           "</max_random_limit_wait><min_random_limit_play>0</min_random_limit_play>"
           "<min_random_limit_wait>0</min_random_limit_wait></Serialize>";
}
