/*
 * Fills the game factory with six game classes, each registered under a string that spells its C++
 * class name, so renaming a class does not by itself change the name it is registered under.
 */
#include "minigames/bases/MiniGameBases.h"

#include "flow/GameFactory.h"
#include "minigames/bases/CollectFlower.h"
#include "minigames/bases/RevertXO.h"
#include "minigames/bases/ShowDoubleImage.h"
#include "minigames/bases/StrangePuzzleGame.h"
#include "minigames/bases/SwapColor.h"
#include "minigames/bases/Tag2.h"

void RegisterMiniGameBases() {
    RegisterGameClassOf<CStrangePuzzleGame>("CStrangePuzzleGame");
    RegisterGameClassOf<CRevertXO>("CRevertXO");
    RegisterGameClassOf<CTag2>("CTag2");
    RegisterGameClassOf<CSwapColor>("CSwapColor");
    RegisterGameClassOf<CShowDoubleImage>("CShowDoubleImage");
    RegisterGameClassOf<CCollectFlower>("CCollectFlower");
}
