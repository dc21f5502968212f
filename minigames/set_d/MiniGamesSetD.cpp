#include "minigames/set_d/MiniGamesSetD.h"

#include "flow/GameFactory.h"
#include "minigames/set_d/LabyrinthMove.h"

void RegisterMiniGamesSetD() { RegisterGameClassOf<CLabyrinthMove>("CLabyrinthMove"); }
