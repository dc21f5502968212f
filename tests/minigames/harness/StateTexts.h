// The saved texts the games' tests compare: a text as one raw line of its root element (attributes
// and elements as stored, no white space), and the element of one saved point.
#pragma once
#include <sstream>
#include <string>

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
