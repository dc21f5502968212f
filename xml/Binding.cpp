#include "xml/Binding.h"

namespace pugi {

bool XmlNamesEqualNoCase(const char* a, const char* b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (; *a && *b; ++a, ++b)
        if (lower(*a) != lower(*b)) return false;
    return *a == *b;
}

namespace detail {

void WriteExtraAttributes(xml_node node, const TXmlExtraValues& extra) {
    for (const auto& [name, text] : extra.attributes) node.append_attribute(name.c_str()).set_value(text.c_str());
}

void WriteExtraElements(xml_node node, const TXmlExtraValues& extra) {
    for (const auto& [name, text] : extra.elements)
        node.append_child(name.c_str()).append_child(node_pcdata).set_value(text.c_str());
}

}  // namespace detail

}  // namespace pugi
