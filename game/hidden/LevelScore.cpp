/*
 * Turns a level's index into points and adds them, with the bonus, to the current profile's total.
 * One shared instance, created on first use, holds the bonus.
 */
#include "game/hidden/LevelScore.h"

#include <limits>

#include "flow/PlayHost.h"
#include "player/ProfileQueries.h"
#include "scenes/WorldLevels.h"

int LevelScore::PointsForLevel(int index) {
    static constexpr int kFirstLevelPoints[] = {100, 400, 1000, 1600, 2500};
    if (index < 0) return -1;
    if (index < 5) return kFirstLevelPoints[index];
    // Held to the int range: a list long enough to pass it is absurd, its points stay the largest.
    const long long points = (long long)(index + 5) * (index + 1) * 100;
    // The product is formed in long long so the limit is tested before narrowing. Index 5 gives 10
    // * 6 * 100 = 6000.
    return points > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(points);
}

int LevelScore::GetLevelPoints(const WorldLevel* level) { return PointsForLevel(NumberedLevelIndex(level)); }

void LevelScore::AddLevelScore(const WorldLevel* level) {
    const int index = NumberedLevelIndex(level);
    // The index test also keeps the -1 of PointsForLevel out of the total.
    if (index < 0 || !GetProfileQueries().CurrentProfile() || WorldChoice().groupKey != -1) return;
    GetPlayHost().AddProfileTotalScore(PointsForLevel(index) + bonus);
}

LevelScore& GetLevelScore() {
    static LevelScore score;
    return score;
}
