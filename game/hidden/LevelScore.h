// The score record of a world level's end: the points a finished level of the world list is worth
// and a bonus, added to the current profile's total. One instance serves the program; the game
// scene's score panel shows and adds its points.
#pragma once

struct WorldLevel;

class LevelScore {
public:
    void Reset() { bonus = 0; }
    // -1 below 0; 100, 400, 1000, 1600, 2500 for 0 to 4; (n + 5)(n + 1) x 100 from 5 on.
    static int PointsForLevel(int index);
    // The level's points and the bonus go to the current profile's total, unless the level is no
    // numbered level of the world list, there is no profile, or a level is being replayed (the
    // world choice's group key, the replayed-level number, is not -1).
    void AddLevelScore(const WorldLevel* level);
    // The points of the level at its place among the numbered levels of the world list (-1 for a
    // group level or one the list lacks).
    static int GetLevelPoints(const WorldLevel* level);

    int bonus = 0;
};

LevelScore& GetLevelScore();
