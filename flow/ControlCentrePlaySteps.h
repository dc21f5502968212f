// Pieces of starting a main game that other parts of the location play use too: the scene scroll a game was left
// at, and the sub-location's record of which hidden-object game stands for each game type.
#pragma once
#include "engine/util/engVector.h"

class CBaseGame;
struct GameStateRecord;
struct TGame;
struct TSubLocation;

// The scene scroll of the main game numbered `game`, kept with the location's saved values of that
// game; false when none was kept.
bool ReadSceneScrollRecord(int game, engVector* at);
// Keeps the current scene scroll for the game (nothing without a profile or for a game that shows
// the inventory dialog, whose scene does not scroll).
void StoreSceneScrollRecord(CBaseGame& game);

// A main game of type 43 or 157 records its number for its type in the sub-location's entry, unless
// the entry already names a game for the type, or the first such game of the entry's finished set
// has no record for its type or one naming another game.
void RecordHiddenGameType(GameStateRecord& entry, const TSubLocation& sub, const TGame& game);
