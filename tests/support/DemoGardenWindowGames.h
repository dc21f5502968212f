// The demo garden's five window games played through by the player, as "--event" arguments for
// the real program: the garden stays open until each is played or skipped.
#pragma once

#include <string>
#include <vector>

// The frames the five games take from the first one's opening until the last window has closed.
constexpr int kDemoGardenWindowGamesFrames = 1990;

// From frame `from` on (the garden shown, its tutorial out of the way): the painting (180, 96),
// the chequered table (800, 120) and the second stand (200, 440) each opened and skipped once the
// skip button below the window (at (502, 654)) has charged; the chest (900, 470) opened and its
// three latches clicked; the flower bed (84, 180) opened and its three buds clicked into bloom.
inline std::vector<std::string> DemoGardenWindowGames(int from) {
    const struct {
        int after, x, y;
    } clicks[] = {
        {0, 212, 120},    {340, 502, 654},  {440, 832, 144},  {780, 502, 654},  {880, 232, 464},
        {1220, 502, 654}, {1320, 924, 494}, {1450, 342, 454}, {1470, 480, 454}, {1520, 618, 454},
        {1670, 116, 204}, {1780, 362, 332}, {1800, 502, 332}, {1820, 642, 332},
    };
    std::vector<std::string> args;
    for (const auto& c : clicks)
        args.insert(args.end(), {"--event", std::to_string(from + c.after) + ":click:" + std::to_string(c.x) + "," +
                                                std::to_string(c.y)});
    return args;
}
