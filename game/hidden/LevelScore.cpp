#include "game/hidden/LevelScore.h"

#include <vector>

#include "flow/FlowGlobals.h"
#include "flow/LevelList.h"
#include "flow/PlayHost.h"
#include "player/ProfileQueries.h"
#include "scenes/WorldLevels.h"

namespace {

int LevelIndex(const std::string& level) {
    const std::vector<LevelEntry>& levels = g_LevelList.Levels();
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].name == level) return static_cast<int>(i);
    return -1;
}

}  // namespace

int LevelScore::PointsForLevel(int index) { return LevelPointsForNumber(index); }

int LevelScore::GetLevelPoints(const std::string& level) { return PointsForLevel(LevelIndex(level)); }

void LevelScore::AddLevelScore(const std::string& level) {
    const int index = LevelIndex(level);
    if (index < 0 || !GetProfileQueries().CurrentProfile() || g_bReplayMode) return;
    GetPlayHost().AddProfileTotalScore(PointsForLevel(index) + bonus);
}

LevelScore& GetLevelScore() {
    static LevelScore score;
    return score;
}
