// The demo garden's five window games played through by the player, as "--event" arguments for
// the real program: the garden stays open until each is played or skipped.
#pragma once

#include <string>
#include <vector>

// The frames the five games take from the first one's opening until the last window has closed.
constexpr int kDemoGardenWindowGamesFrames = 1990;

// The garden's window games: the painting (180, 96), the chequered table (800, 120) and the second
// stand (200, 440), the two match-3 boards, each opened and skipped once the skip button below the
// window (at (502, 654)) has charged; the chest (900, 470) opened and its three latches clicked;
// the flower bed (84, 180) opened and its three buds clicked into bloom.
enum class DemoGardenWindowGame { Painting, Table, Stand, Chest, FlowerBed };

// The player's clicks on one window game, from its opening on, and the frames from its opening
// until the next game may be opened (its window closed).
struct DemoGardenWindowGamePlay {
    struct Click {
        int after, x, y;
    };
    int frames;
    std::vector<Click> clicks;
};

inline DemoGardenWindowGamePlay DemoGardenWindowGamePlayOf(DemoGardenWindowGame game) {
    switch (game) {
    case DemoGardenWindowGame::Painting: return {440, {{0, 212, 120}, {340, 502, 654}}};
    case DemoGardenWindowGame::Table: return {440, {{0, 832, 144}, {340, 502, 654}}};
    case DemoGardenWindowGame::Stand: return {440, {{0, 232, 464}, {340, 502, 654}}};
    case DemoGardenWindowGame::Chest: return {350, {{0, 924, 494}, {130, 342, 454}, {150, 480, 454}, {200, 618, 454}}};
    case DemoGardenWindowGame::FlowerBed:
        return {320, {{0, 116, 204}, {110, 362, 332}, {130, 502, 332}, {150, 642, 332}}};
    }
    return {0, {}};
}

// From frame `from` on (the garden shown, its tutorial out of the way), the games in `order`, one
// after another.
inline std::vector<std::string> DemoGardenWindowGamesInOrder(int from, const std::vector<DemoGardenWindowGame>& order) {
    std::vector<std::string> args;
    int start = from;
    for (DemoGardenWindowGame game : order) {
        const DemoGardenWindowGamePlay play = DemoGardenWindowGamePlayOf(game);
        for (const auto& c : play.clicks)
            args.insert(args.end(), {"--event", std::to_string(start + c.after) + ":click:" + std::to_string(c.x) +
                                                    "," + std::to_string(c.y)});
        start += play.frames;
    }
    return args;
}

// The five in the garden's order: the painting, the table, the stand, the chest, the flower bed.
inline std::vector<std::string> DemoGardenWindowGames(int from) {
    return DemoGardenWindowGamesInOrder(
        from, {DemoGardenWindowGame::Painting, DemoGardenWindowGame::Table, DemoGardenWindowGame::Stand,
               DemoGardenWindowGame::Chest, DemoGardenWindowGame::FlowerBed});
}
