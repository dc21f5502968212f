// The interface host's answers that come from the location play's control centre.
#include "engine/shell/GameServices.h"

#include "flow/GameStateQueries.h"

bool GameServices::CurrentGameType(int* gameType) { return GetPlayedGameType(gameType); }
