// The second mini-game family's own games, registered by their class names of the type table.
#include "flow/GameFactory.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/FindWords.h"
#include "game/minigames/PuzzleGame.h"
#include "game/minigames/ReadWords.h"

void RegisterFieldMiniGames() {
    RegisterGameClassOf<CPuzzleGame>("CPuzzleGame");
    RegisterGameClassOf<CTag>("CTag");
    RegisterGameClassOf<CFindWords>("CFindWords");
    RegisterGameClassOf<CReadWords>("CReadWords");
}
