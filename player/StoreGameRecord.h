// The progress writer: stores the running game's state as its sub-location's record in the
// profile's record in use and saves the game. The location's own game is stored first when a game
// runs inside it.
#pragma once

class SaveLocationOwner;
struct TLocation;
struct TSubLocation;
struct TGame;

// Nothing happens without a profile, a sub-location, a game description or a running game of it.
// flag asks the running game to store its scene objects as well.
void StoreGameRecord(SaveLocationOwner* profile, TLocation* location, TSubLocation* subLocation, TGame* game,
                     bool flag);
