// Reading a second-family mini-game's description file, and placing its sprites by their parents.
#pragma once

#include <vector>

#include "data/MiniGameRecords.h"

// The "parent" that names no sprite.
inline constexpr int kNoSpriteParent = 2147483647;

// Reads the element "TWordsDesc" (exact name) of the game file `path` (the game folder's plain
// file first, else the packs), then numbers and links its sprites (ResolveSpriteParents). False,
// with `desc` untouched and a line in the game log, for a name that leaves the game folder, a
// missing or malformed file, or a file without that element.
bool ReadWordsDesc(TWordsDesc& desc, const char* path);

// Sets each sprite's m_nRunningNumber to its position in the list and its parentIndex to the position
// of the first sprite whose "id" equals its "parent" (-1 when none does, or for kNoSpriteParent).
// A chain of parents that comes back to a sprite already on it is cut there: that sprite keeps no
// parent. Answers the number of links cut.
int ResolveSpriteParents(std::vector<TSpriteStates>& sprites);

// The sprite's "position" plus its parent's absolute position, recursively, following parentIndex
// through `sprites`; an index outside the list means no parent. Each sprite of the chain counts
// once, so a loop a game made by relinking parents still answers.
engVector AbsolutePosition(const std::vector<TSpriteStates>& sprites, const TSpriteStates& sprite);
