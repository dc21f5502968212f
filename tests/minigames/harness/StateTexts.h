// The saved texts the games' tests compare: a text as one raw line of its root element (attributes
// and elements as stored, no white space), the empty list of points, the element of one saved point
// and an "int_array" text; a scene text as two starts of one game compare.
#pragma once
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

// The text's root element printed raw; "unparsable" for a text that does not parse.
inline std::string RawStateText(const std::string& text) {
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) return "unparsable";
    std::ostringstream out;
    doc.first_child().print(out, "", pugi::format_raw);
    return out.str();
}

// The state text of a game that keeps nothing, an empty list of points, as RawStateText prints it.
inline const char* const kEmptyPointsText = "<Serialize><eng_vec_array size=\"0\"/></Serialize>";

// A point as the "eng_vec_array" items hold it, both as attributes and as elements.
inline std::string PointXml(const std::string& x, const std::string& y) {
    return "<eng_vector x=\"" + x + "\" y=\"" + y + "\"><x>" + x + "</x><y>" + y + "</y></eng_vector>";
}

// An "int_array" state text of the values, as RawStateText prints it.
inline std::string IntArrayText(const std::vector<int>& values) {
    if (values.empty()) return "<Serialize><int_array size=\"0\"/></Serialize>";
    std::string text = "<Serialize><int_array size=\"" + std::to_string(values.size()) + "\">";
    for (const int value : values) text += "<param>" + std::to_string(value) + "</param>";
    return text + "</int_array></Serialize>";
}

// A scene text without its fields' numbers (a field is numbered by the game's registry entry, which
// a reset or a restore renews) and without the objects named in `leftOut`; any other text as it is.
inline std::string WithoutFieldNumbers(const std::string& text, const std::set<std::string>& leftOut = {}) {
    pugi::xml_document document;
    if (text.find("<Scene") == std::string::npos || !document.load_string(text.c_str())) return text;
    for (pugi::xml_node field : document.child("Scene").child("fields").children("field")) {
        field.remove_child("index");
        pugi::xml_node objects = field.child("objects");
        for (pugi::xml_node object = objects.first_child(); object;) {
            const pugi::xml_node next = object.next_sibling();
            if (leftOut.count(object.child_value("name"))) objects.remove_child(object);
            object = next;
        }
    }
    std::ostringstream out;
    document.save(out);
    return out.str();
}
