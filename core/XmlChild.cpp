/*
 * Fetches text from a node and converts it. The typed child readers go through GetXmlChildText, so
 * a missing child and an empty one both give the default.
 */
#include "core/XmlChild.h"

#include <cstdlib>

std::string GetXmlChildText(const pugi::xml_node& node, const char* name) {
    if (!node || !name) return {};
    pugi::xml_node child = node.child(name);
    if (!child) return {};
    // In pugixml an element has no value of its own; its text is the value of its first child
    // node, hence the fallback below.
    if (*child.value()) return child.value();
    return child.first_child().value();
}

bool GetXmlChildBool(const pugi::xml_node& node, const char* name, bool def) {
    std::string t = GetXmlChildText(node, name);
    if (t.empty()) return def;
    return t != "0";
}

int GetXmlChildInt(const pugi::xml_node& node, const char* name, int def) {
    std::string t = GetXmlChildText(node, name);
    // Only empty text gives the default; text without a leading number, such as "abc", gives 0.
    return t.empty() ? def : std::atoi(t.c_str());
}

float GetXmlChildFloat(const pugi::xml_node& node, const char* name, float def) {
    std::string t = GetXmlChildText(node, name);
    return t.empty() ? def : static_cast<float>(std::atof(t.c_str()));
}

std::string GetXmlAttrText(const pugi::xml_node& node, const char* name) {
    if (!node || !name) return {};
    return node.attribute(name).value();
}

engVector ReadXmlVector(const pugi::xml_node& node, const char* name, engVector def) {
    if (!node || !name) return def;
    pugi::xml_node v = node.child(name);
    if (!v) return def;
    // With def (1, 2), an element "x" of 3 and an attribute "x" of 7, the result is (7, 2).
    def.x = GetXmlChildFloat(v, "x", def.x);
    if (std::string a = GetXmlAttrText(v, "x"); !a.empty()) def.x = static_cast<float>(std::atof(a.c_str()));
    def.y = GetXmlChildFloat(v, "y", def.y);
    if (std::string a = GetXmlAttrText(v, "y"); !a.empty()) def.y = static_cast<float>(std::atof(a.c_str()));
    return def;
}
