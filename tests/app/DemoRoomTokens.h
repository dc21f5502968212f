// The shelves of the demo's rooms after the attic, for headless runs of the real program: the
// tokens a room's shelf holds, and the clicks that open each token's game in turn and close its
// mini window again.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The numbers of the tokens on a room's shelf (its objects "token_<n>"), in order.
std::vector<int> RoomTokens(const std::filesystem::path& game, const std::string& room);

// "Play" at frame 70 enters the saved room; from frame 190 each token gets a click (token n stands
// at (40 + 80 n, 584)), then, 100 frames later, a click where the mini window's close button
// stands, the next token `framesPerToken` frames after it. The program's "--event" arguments;
// `*frames` is a frame limit that leaves the last window time to close.
std::vector<std::string> RoomTokenTour(const std::vector<int>& tokens, int framesPerToken, int* frames);
