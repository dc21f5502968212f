// Where the resource layer says what it cannot use (a script that is missing, empty, damaged or no
// resource script at all, a picture that does not load): each line goes to the engine log, as it
// always has, and to the game log, where a data author reads the game's mistakes. A line that comes
// up again (a script parsed for every scene, a picture asked for every frame) is written once.
#pragma once
#include <string>

struct ResDesc;

void ReportResourceProblem(const std::string& line);

// Where a declaration stands: "<script>, line <n>", empty for a resource nobody declared.
std::string DeclaredAt(const ResDesc& desc);

// Why the picture file cannot be loaded: "is not found" when there is no such file in the game
// folder, else "cannot be loaded as a picture".
std::string PictureProblem(const std::string& file);
