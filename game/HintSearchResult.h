// What a hint request gives back: whether a hint was given, and the texts and numbers the game's
// hint operation fills in. The hint button makes a fresh one for every click.
#pragma once
#include <string>

struct HintSearchResult {
    int given = -1;  // 0: no hint given
    int values[3] = {-1, -1, -1};
    std::string texts[3];
};
