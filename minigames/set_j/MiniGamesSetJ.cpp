#include "minigames/set_j/MiniGamesSetJ.h"

#include "flow/GameFactory.h"
#include "minigames/set_j/TetrisFromFigure.h"
#include "minigames/set_j/Ventilators.h"

void RegisterMiniGamesSetJ() {
    RegisterGameClassOf<CTetrisFromFigure>("CTetrisFromFigure");
    RegisterGameClassOf<CVentilators>("CVentilators");
}
