// The tasks the chapter map shows for its games: world-object states open and retire them as
// "game|number" texts, kept per game in the current profile's saved state (m_mapMapSigns).
#pragma once
#include <string>

// Both read "%d|%d" (missing values -1). Adding needs a current profile and a text; removing
// takes the number out of its game's set when both exist.
void AddActiveTask(const std::string& text);
void RemoveActiveTask(const std::string& text);
