#include "minigames/bases/MiniGameBases.h"

#include "flow/GameFactory.h"
#include "minigames/bases/RevertXO.h"
#include "minigames/bases/StrangePuzzleGame.h"

void RegisterMiniGameBases() {
    RegisterGameClassOf<CStrangePuzzleGame>("CStrangePuzzleGame");
    RegisterGameClassOf<CRevertXO>("CRevertXO");
}
