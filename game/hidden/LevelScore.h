// The bonus points of the level being played, added at the level's end to what the finished level
// is worth (scenes/WorldLevels.h). One instance serves the program.
#pragma once
#include <string>

class LevelScore {
public:
    void Reset() { bonus = 0; }
    int bonus = 0;
};

LevelScore& GetLevelScore();
