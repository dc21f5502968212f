// The one gate for file names that come from game data (scripts, textures, font files and atlases,
// sounds, cursor images, layouts): such a name may only reach files inside the game folder, and it
// is checked before anything opens or probes the file. A refused name leaves one line in the game
// log, however often it is asked for.
#pragma once
#include <functional>
#include <string>
#include <string_view>

// Whether a game file name stays inside the game folder: not absolute (no leading '/' or '\', no
// drive colon) and no ".." that climbs above its start.
bool IsInsideGameFolder(std::string_view name);

// Where a refusal is reported; empty means the game log.
using DataPathReport = std::function<void(const std::string&)>;

// True when `name` may be opened. Otherwise reports "<what> '<name>' refused: it leaves the game
// folder" (the first time this line comes up) and answers false.
bool AdmitDataPath(std::string_view name, std::string_view what, const DataPathReport& report = {});

// One spelling for every way of writing the same game file: '\' as '/', "." and repeated
// separators dropped, ".." applied, ASCII letters folded to lower case ("Data/./A.res",
// "data//a.res" and "Data/../Data/a.res" give the same key).
std::string DataPathKey(std::string_view name);
