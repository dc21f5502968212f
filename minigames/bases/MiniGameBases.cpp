#include "minigames/bases/MiniGameBases.h"

#include "flow/GameFactory.h"
#include "minigames/bases/StrangePuzzleGame.h"

void RegisterMiniGameBases() { RegisterGameClassOf<CStrangePuzzleGame>("CStrangePuzzleGame"); }
