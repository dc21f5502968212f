#include "app/GameClassSets.h"

#include "game/FindObject.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/editor/Editor.h"
#include "game/minigames/MiniGameFramework.h"

void RegisterGameClassSets() {
    RegisterFindObjectGame();
    RegisterMiniGameFramework();
    RegisterFieldMiniGames();
    RegisterEditorGame();
}
