#include "minigames/set_b/MiniGamesSetB.h"

#include "flow/GameFactory.h"
#include "minigames/set_b/KeyPinLock.h"
#include "minigames/set_b/KillDroids.h"
#include "minigames/set_b/PauseMovie.h"
#include "minigames/set_b/ScrollingRun.h"
#include "minigames/set_b/StackPile.h"
#include "minigames/set_b/StackPot.h"
#include "minigames/set_b/GoodGuy.h"
#include "minigames/set_b/FrogHop.h"
#include "minigames/set_b/FireFlies.h"

void RegisterMiniGamesSetB() {
    RegisterGameClassOf<CKillDroids_2>("CKillDroids_2");
    RegisterGameClassOf<CPauseMovieMG>("CPauseMovieMG");
    RegisterGameClassOf<CMadLaby>("CMadLaby");
    RegisterGameClassOf<CUnlockWithKey>("CUnlockWithKey");
    RegisterGameClassOf<CStackPile>("CStackPile");
    RegisterGameClassOf<CStackPot>("CStackPot");
    RegisterGameClassOf<CGoodGuy>("CGoodGuy");
    RegisterGameClassOf<CFroggerHop>("CFroggerHop");
    RegisterGameClassOf<CFireFlies>("CFireFlies");
}
