#include "minigames/set_b/MiniGamesSetB.h"

#include "flow/GameFactory.h"
#include "minigames/set_b/Calculator.h"
#include "minigames/set_b/CheckInOrder.h"
#include "minigames/set_b/KeyPinLock.h"
#include "minigames/set_b/KillDroids.h"
#include "minigames/set_b/PauseMovie.h"
#include "minigames/set_b/RepeatPath.h"
#include "minigames/set_b/ScrollingRun.h"
#include "minigames/set_b/StackPile.h"
#include "minigames/set_b/StackPot.h"

void RegisterMiniGamesSetB() {
    RegisterGameClassOf<CKillDroids_2>("CKillDroids_2");
    RegisterGameClassOf<CPauseMovieMG>("CPauseMovieMG");
    RegisterGameClassOf<CMadLaby>("CMadLaby");
    RegisterGameClassOf<CUnlockWithKey>("CUnlockWithKey");
    RegisterGameClassOf<CStackPile>("CStackPile");
    RegisterGameClassOf<CStackPot>("CStackPot");
    RegisterGameClassOf<CCalculator>("CCalculator");
    RegisterGameClassOf<CCheckInOrder>("CCheckInOrder");
    RegisterGameClassOf<CRepeatPath>("CRepeatPath");
}
