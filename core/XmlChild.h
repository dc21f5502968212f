// Typed readers of a pugixml element's children and attributes; an invalid node or a null name
// gives the default (or an empty text).
#pragma once
#include <string>

#include <pugixml.hpp>

#include "engine/util/engVector.h"

std::string GetXmlChildText(const pugi::xml_node& node, const char* name);
// Empty text gives the default; exactly "0" is false; anything else is true.
bool GetXmlChildBool(const pugi::xml_node& node, const char* name, bool def);
int GetXmlChildInt(const pugi::xml_node& node, const char* name, int def);
float GetXmlChildFloat(const pugi::xml_node& node, const char* name, float def);
std::string GetXmlAttrText(const pugi::xml_node& node, const char* name);
// Inside child `name`: x from its element "x", replaced by its attribute "x" when not empty; y alike.
engVector ReadXmlVector(const pugi::xml_node& node, const char* name, engVector def);
