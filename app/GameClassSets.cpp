#include "app/GameClassSets.h"

#include "game/FindObject.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/editor/Editor.h"
#include "game/minigames/MiniGameFramework.h"
#include "minigames/match3/Match3Game.h"
#include "minigames/set_a/MiniGamesSetA.h"
#include "minigames/set_b/MiniGamesSetB.h"

void RegisterGameClassSets() {
    RegisterFindObjectGame();
    RegisterMiniGameFramework();
    RegisterFieldMiniGames();
    RegisterEditorGame();
    RegisterMatch3Games();
    RegisterMiniGamesSetA();
    RegisterMiniGamesSetB();
}
