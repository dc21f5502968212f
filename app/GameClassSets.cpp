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
#include "minigames/set_k/MiniGamesSetK.h"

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
    RegisterMiniGamesSetK();
    RegisterMiniGameBases();
    RegisterHiddenObjectGames();
}
