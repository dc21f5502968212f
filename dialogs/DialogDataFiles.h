// Reading a dialog's own data files: the text of a file named by game data (through the game
// folder gate) parsed as XML, and a resource set from a script the file names. Each failure leaves
// one game-log line naming the file and the reason.
#pragma once
#include <memory>
#include <string>

#include <pugixml.hpp>

class ResourceManager;

// Parses the file into `doc`; false when it is refused, unreadable or not XML.
bool ReadDialogXml(const std::string& path, const char* what, pugi::xml_document& doc);
// A resource set from the script; none for an empty name or one that leaves the game folder.
std::unique_ptr<ResourceManager> MakeDialogResources(const std::string& script, const char* what);
