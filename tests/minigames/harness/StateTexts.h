// The saved texts the games' tests compare: a text as one raw line of its root element (attributes
// and elements as stored, no white space), the element of one saved point and an "int_array" text.
#pragma once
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
