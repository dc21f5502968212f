#include "minigames/set_a/MiniGamesSetA.h"

#include "flow/GameFactory.h"
#include "minigames/set_a/CrankMovie.h"
#include "minigames/set_a/FireChains.h"
#include "minigames/set_a/GravityLabyrinth.h"
#include "minigames/set_a/KeyPinChain.h"
#include "minigames/set_a/OneStrokeLabyrinth.h"
#include "minigames/set_a/RailTiles.h"
#include "minigames/set_a/RotateObjects.h"
#include "minigames/set_a/StackRotate.h"
#include "minigames/set_a/StationTrains.h"
#include "minigames/set_a/TrainsMove.h"
#include "minigames/set_a/Riddles.h"

void RegisterMiniGamesSetA() {
    RegisterGameClassOf<CGravityLabirynth>("CGravityLabirynth");
    RegisterGameClassOf<CPauseMovieMG_2>("CPauseMovieMG_2");
    RegisterGameClassOf<COneLaby>("COneLaby");
    RegisterGameClassOf<CTrainsMove_2>("CTrainsMove_2");
    RegisterGameClassOf<CTrainsMove_4>("CTrainsMove_4");
    RegisterGameClassOf<CTrainsMove_3>("CTrainsMove_3");
    RegisterGameClassOf<CChains>("CChains");
    RegisterGameClassOf<CRotateObjects_02>("CRotateObjects_02");
    RegisterGameClassOf<CUnlockWithKey_2>("CUnlockWithKey_2");
    RegisterGameClassOf<CStackRotate>("CStackRotate");
    RegisterGameClassOf<CRiddles>("CRiddles");
}
