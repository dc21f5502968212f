// TVariantSet: a game description's difficulty phases ("diffuculty_phases"). A phase replaces the
// game's own four paths for the difficulty it stands for: the first on easy, normal and custom,
// the second on hard. The choice is made the first time a path is asked for while the game's
// sub-location is played, and kept in that sub-location's record under the game's number, so a
// later change of difficulty leaves it.
#pragma once
#include <string>

struct LevelPhase;
struct TGame;

class TVariantSet {
public:
    explicit TVariantSet(TGame& game) : game_(game) {}

    // The chosen phase; null without phases, outside play, or when the sub-location being played
    // has no game of this number.
    LevelPhase* Current() const;

    // "path", "path_inside", "path_top", "path_behavior" of the chosen phase; the game's own
    // without phases, empty when there are phases but none is chosen.
    std::string GetName() const;
    std::string GetFirstText() const;
    std::string GetSecondText() const;
    std::string GetThirdText() const;
    // Sets "path" of the chosen phase (the game's own without phases).
    void SetName(const std::string& text);

private:
    TGame& game_;
};
