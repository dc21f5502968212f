/*
 * Fills the game factory by calling the registration function of one set of classes after another,
 * so that a game can later be made from its type number.
 */
#include "app/GameClassSets.h"

#include "game/FindObject.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/editor/Editor.h"
#include "game/hidden/HiddenObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/bases/MiniGameBases.h"
#include "minigames/match3/Match3Game.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "minigames/set_b/MiniGamesSetB.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "minigames/set_d/MiniGamesSetD.h"
#include "minigames/set_e/MiniGamesSetE.h"
#include "minigames/set_f/MiniGamesSetF.h"
#include "minigames/set_g/MiniGamesSetG.h"
#include "minigames/set_h/MiniGamesSetH.h"
#include "minigames/set_i/MiniGamesSetI.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "minigames/set_k/MiniGamesSetK.h"
#include "minigames/set_l/MiniGamesSetL.h"

// A new set needs its header above and a call here. Without the call its classes are missing from
// the contract suite too, and from the key reference in GameKeysDoc.cpp, which runs this before it
// asks the factory for its types.
void RegisterGameClassSets() {
    RegisterFindObjectGame();
    RegisterMiniGameFramework();
    RegisterFieldMiniGames();
    RegisterTemplateMiniGames();
    RegisterEditorGame();
    RegisterMatch3Games();
    RegisterMiniGamesSetA();
    RegisterMiniGamesSetB();
    RegisterMiniGamesSetC();
    RegisterMiniGamesSetD();
    RegisterMiniGamesSetE();
    RegisterMiniGamesSetF();
    RegisterMiniGamesSetG();
    RegisterMiniGamesSetH();
    RegisterMiniGamesSetI();
    RegisterMiniGamesSetJ();
    RegisterMiniGamesSetK();
    RegisterMiniGamesSetL();
    RegisterMiniGameBases();
    RegisterHiddenObjectGames();
}
