#include "game/hidden/LevelScore.h"

LevelScore& GetLevelScore() {
    static LevelScore score;
    return score;
}
