// The scene editor's export: its textures and sprites as a resource script "Object.res" that the
// resource manager loads, an empty folder "Object" and the localisation table, all in the folder
// "ExportEditor" of the player data folder (the game folder is never written).
#pragma once
#include <string>

// The folder the export goes into, with its trailing slash; "" when it cannot be made.
std::string EditorExportFolder();
// The texture's path as the script names it: relative to the game folder, with "/" separators
// (a path that starts with the game folder's own path loses it).
std::string EditorScriptPath(const std::string& path, const std::string& gameFolder);
// The script's text for the two tables: texture sections in table order, sprite sections in name order.
std::string EditorResourceScript(const std::string& gameFolder);
// Writes the export; false when the script could not be written (the rest is written anyway).
bool ExportEditorResources();
