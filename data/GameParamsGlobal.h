// The one game-parameter record of the run and its loading from "Data/Game_Param.xml".
#pragma once

#include <string>

#include "data/GameParams.h"

// The program-wide settings, built with their defaults on first use and kept until exit.
TGameParams& GameParams();

// The file the start-up reads the settings from, and its root element.
inline constexpr const char* kGameParamsFile = "Data/Game_Param.xml";
inline constexpr const char* kGameParamsRoot = "Game_Params";

// Reads the file's "Game_Params" element into `params` over the values it already holds. A key
// the file lacks keeps its value; a missing file, a parse error or a missing root keeps every
// value, is written to the game log with the file's name, and answers false (with that line in
// `problem`, when given).
bool LoadGameParams(TGameParams& params, const char* path = kGameParamsFile, std::string* problem = nullptr);
// The same into the global record.
bool LoadGameParams(const char* path = kGameParamsFile, std::string* problem = nullptr);
