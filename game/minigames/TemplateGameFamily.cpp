// The template family's registration: its object game by class name, and the flow's test that
// tells a template game from the others.
#include "flow/GameFactory.h"
#include "flow/GameStateQueries.h"
#include "game/minigames/ObjectGame.h"
#include "game/minigames/TemplateMiniGame.h"

void RegisterTemplateMiniGames() {
    RegisterGameClassOf<CObjectGame>("CObjectGame");
    GetGameFamilyTests().isTemplateMiniGame = [](CBaseGame* game) {
        return dynamic_cast<CTemplateMiniGame*>(game) != nullptr;
    };
}
