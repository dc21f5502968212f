#include "app/GameClassSets.h"

#include "game/FindObject.h"
#include "game/hidden/HiddenObject.h"
#include "game/minigames/MiniGameFramework.h"

void RegisterGameClassSets() {
    RegisterFindObjectGame();
    RegisterMiniGameFramework();
    RegisterHiddenObjectGames();
}
