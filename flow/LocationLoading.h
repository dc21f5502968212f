// Reading one location from its folder: its "main.xml" record, the current player's prompt
// dialogs, and then either the location-wide object data (play with sub-location "-1"), one
// sub-location's resources and game (play with a sub-location number), or the folders and an
// empty scene file of a new game (editor).
#pragma once

#include <functional>
#include <string>
#include <vector>

class CBaseGame;
class ResourceManager;
struct TGame;
struct TLocation;

enum LocationLoadMode { kLocationLoadEditor = 2, kLocationLoadPlay = 3 };

// What the sub-location call hands to the location scene (its loading-screen background and the
// scene size); unset hooks do nothing.
struct LocationLoadHooks {
    std::function<void()> clearLoadingBackground;
    std::function<void(const std::vector<std::string>& backgrounds, ResourceManager* resources)> loadBackgrounds;
    std::function<void(float width, float height)> setSceneSize;
};
LocationLoadHooks& GetLocationLoadHooks();

// A scene file (root "Scene") placed for the game (null: the objects of no game), in file mode with
// the offset of the game's record ("window_offset"). With a game, each object of its registry
// entry is then moved by the game's window offset, and one whose name the current profile's save
// location lists as kept at its last state is put into that state. False when the file cannot be
// read.
bool LoadSceneXml(const std::string& path, CBaseGame* game);

// Whether a data-given name is one path component (not empty, no separator, not "." or "..");
// otherwise one log line names it and what it was for.
bool IsSinglePathComponent(const std::string& name, const char* what);

// The folder holding the location's files: the loose override folder "data/scripts/system/<level>/"
// when the file exists there on disk, else "data/Maps/<level>/".
std::string LocationFileFolder(const std::string& level, const char* fileName);

// Loads the location (see above). Answers true for play with "-1" and an output record, for play
// with a sub-location that has the game, and for the editor; false otherwise, and false when
// "main.xml" is missing or unreadable or the level or sub-location text is not one path component.
bool LoadLocation(int mode, const std::string& level, const std::string& subLocation, int gameNumber,
                  TLocation* output);

// Releases the resources of the sub-location loaded last (the location's release).
void ReleaseSubLocationResources();
