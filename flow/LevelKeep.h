// What a level keeps while the player is elsewhere: the saved record of each level the player
// leaves is written beside the profile's saved game ("level_<level>.kept"), and given back when
// the player comes back to that level, by a door or by the global map. A new game forgets them.
#pragma once
#include <string>

class TSaveLocation;

// Writes the record as the state its level (record.m_srLevel) keeps; false when the level is no
// level of the level list, has no plain file name, there is no current profile, or in replay mode.
bool KeepLevelRecord(const TSaveLocation& record);
// When `level` keeps a state, `record` becomes it, with the player's own values of `record`
// (achievements, found global objects and their points, the story's flags, the id lists) kept;
// false, and `record` unchanged, otherwise.
bool RestoreLevelRecord(const std::string& level, TSaveLocation& record);
// Every level of the level list forgets what it kept for the current profile.
void ForgetKeptLevels();
// A new start of the loaded location in the saved game: its start is counted for the profile's
// difficulty, each player's time comes from the location's player block, the saved level becomes
// the location and its sub-locations start empty; the game is saved.
void RecordLevelNewStart();
