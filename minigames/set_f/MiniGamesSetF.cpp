#include "minigames/set_f/MiniGamesSetF.h"

#include "flow/GameFactory.h"
#include "minigames/set_f/AssembleSprites.h"
#include "minigames/set_f/AssembleSprites2.h"
#include "minigames/set_f/MoveOnInstruction.h"
#include "minigames/set_f/SwapSprites2.h"
#include "minigames/set_f/SwapSprites3.h"
#include "minigames/set_f/SwapSprites4.h"

void RegisterMiniGamesSetF() {
    RegisterGameClassOf<CSwapSprites_4>("CSwapSprites_4");
    RegisterGameClassOf<CSwapSprites_3>("CSwapSprites_3");
    RegisterGameClassOf<CSwapSprites_2>("CSwapSprites_2");
    RegisterGameClassOf<CAssembleSprites_2>("CAssembleSprites_2");
    RegisterGameClassOf<CAssembleSprites>("CAssembleSprites");
    RegisterGameClassOf<CMoveOnInstruction>("CMoveOnInstruction");
}
