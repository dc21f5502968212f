// The score record of a level's end: the points a finished level of the level list is worth and a
// bonus, added to the current profile's total. One instance serves the program.
#pragma once
#include <string>

class LevelScore {
public:
    void Reset() { bonus = 0; }
    // -1 below 0; 100, 400, 1000, 1600, 2500 for 0 to 4; (n + 5)(n + 1) x 100 from 5 on.
    static int PointsForLevel(int index);
    // The level's points and the bonus go to the current profile's total, unless the level is not
    // in the level list, there is no profile, or a level is being replayed.
    void AddLevelScore(const std::string& level);
    // The points of the level at its place in the level list (-1 when it is not there).
    static int GetLevelPoints(const std::string& level);

    int bonus = 0;
};

LevelScore& GetLevelScore();
