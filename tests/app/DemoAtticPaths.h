// The ways a player goes through an attic game, for the headless runs of the real program: the
// moves of each token's game (a full solve, a part of one, and what solves it once the player
// comes back to that part), and what the saved game says of a token.
#pragma once
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

// One scripted click of a game, its frame counted from the click on the game's token.
struct AtticMove {
    int after = 0;
    int x = 0, y = 0;
};

struct AtticToken {
    const char* name = "";
    int token = 0;
    std::vector<AtticMove> solve;    // from a fresh start to the win
    std::vector<AtticMove> partial;  // a start that changes the game but does not win it
    std::vector<AtticMove> resume;   // what wins once the player is back after `partial`
    int settle = 0;                  // frames from the last move until the window has closed
    // The game's skip presses its points only while the pointer is off the interface, as the
    // player's presses: after the click on the skip button the player moves the pointer into the
    // window (resting on the button, the replay waits).
    bool skipWaitsOffInterface = false;
};

// The twelve games of the attic's shelf, in token order.
const std::vector<AtticToken>& AtticTokens();

// Frames of a run on its way: "Play" in the menu and, on a first start, the tutorial's "Skip" and
// the garden's ladder; the attic stands from about frame 260 (first start) or 190 (a later one).
inline constexpr int kAtticFirstTokenFrame = 300, kAtticLaterTokenFrame = 200;
std::vector<std::string> AtticFirstStart();
std::vector<std::string> AtticLaterStart();
// A click on token n at that frame, and the moves after it.
std::string AtticTokenClick(int frame, int token);
void AddAtticMoves(std::vector<std::string>& events, int tokenFrame, const std::vector<AtticMove>& moves);
// The frame of the last move (the token's frame when there is none).
int AtticLastMove(int tokenFrame, const std::vector<AtticMove>& moves);

// The mini window's close button and skip button; the skip is full 4 s after the window opened.
inline constexpr int kAtticCloseX = 716, kAtticCloseY = 166, kAtticSkipX = 502, kAtticSkipY = 654;
inline constexpr int kAtticSkipChargedAfter = 330;

// The game state the player's saved game keeps for game n of the attic (its token's number):
// -1 when the saved game has no attic record or no state of that game.
int AtticSavedGameState(const DemoPlayerData& player, int game);
// The look (state index) the saved game keeps for the world object of that name in the attic;
// -1 when it keeps none.
int AtticSavedObjectState(const DemoPlayerData& player, const std::string& object);
