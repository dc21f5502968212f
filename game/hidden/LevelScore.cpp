#include "game/hidden/LevelScore.h"

#include "scenes/WorldLevels.h"

int LevelScore::PointsForLevel(int index) { return LevelPointsForNumber(index); }

LevelScore& GetLevelScore() {
    static LevelScore score;
    return score;
}
