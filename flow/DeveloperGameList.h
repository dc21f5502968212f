// The developer list of a sub-location's games (cheat mode): its two columns (the location's own
// hidden-object scenes and the mini-window games of its sub-game records), the rows' places and
// colours, and the per-game counter "F9-%d" that remembers which games were started from it.
#pragma once
#include <cstdint>
#include <string>

namespace developer_game_list {

constexpr float kRowHeight = 50.0f;
constexpr float kHeadingY = 30.0f;
constexpr float kScreenBottom = 800.0f;
constexpr float kScenesLeft = 0.0f, kScenesRight = 450.0f;
constexpr float kMiniGamesLeft = 570.0f, kMiniGamesRight = 1020.0f;
constexpr uint32_t kPlayedColour = 0xFF008B8B;  // dark cyan
constexpr uint32_t kFreshColour = 0xFFFFFFFF;
constexpr uint32_t kHoverColour = 0xFFFF0000;

// The counter a start from the list raises, and whether the game was started from it before.
std::string CounterName(int game);
bool StartedBefore(int game);

// The top of row `row` (0 the first game) at a scroll of `scroll` rows.
float RowTop(int row, int scroll);
uint32_t RowColour(bool played, bool hovered);

}  // namespace developer_game_list
