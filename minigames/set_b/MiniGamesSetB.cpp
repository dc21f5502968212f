/*
 * Makes the puzzle classes of this set known to the game factory, each under a text name. The
 * includes bring in the complete class types that the registrations below need, and some headers
 * supply more than one class. The work is done in a single function, so none of these classes is
 * registered here until that function is called.
 */
#include "minigames/set_b/MiniGamesSetB.h"

#include "flow/GameFactory.h"
#include "minigames/set_b/CircleLockpick.h"
#include "minigames/set_b/DialSliderLock.h"
#include "minigames/set_b/Chess.h"
#include "minigames/set_b/Calculator.h"
#include "minigames/set_b/CheckInOrder.h"
#include "minigames/set_b/KeyPinLock.h"
#include "minigames/set_b/KillDroids.h"
#include "minigames/set_b/OneKing.h"
#include "minigames/set_b/PauseMovie.h"
#include "minigames/set_b/SafeRings.h"
#include "minigames/set_b/PutMechanism.h"
#include "minigames/set_b/RepeatPath.h"
#include "minigames/set_b/ScrollingRun.h"
#include "minigames/set_b/StackPile.h"
#include "minigames/set_b/StackPot.h"
#include "minigames/set_b/SwapTiles.h"
#include "minigames/set_b/GoodGuy.h"
#include "minigames/set_b/FrogHop.h"
#include "minigames/set_b/FireFlies.h"
#include "minigames/set_b/SporeMerge.h"
#include "minigames/set_b/DraggedSnakes.h"
#include "minigames/set_b/SwapWithFlip.h"
#include "minigames/set_b/TrueClick3.h"
#include "minigames/set_b/NodeSnake.h"
#include "minigames/set_b/StackDeque.h"
#include "minigames/set_b/MaskConnect.h"

// Each call ties a class, given as the template argument, to the string that names it. The
// compiler checks the class but not the string, so a misspelt string still builds. When a class is
// renamed, its string is a separate decision, because text that refers to the old name does not
// change with it. A new puzzle needs both its header above and a line here.
void RegisterMiniGamesSetB() {
    RegisterGameClassOf<CKillDroids_2>("CKillDroids_2");
    RegisterGameClassOf<CPauseMovieMG>("CPauseMovieMG");
    RegisterGameClassOf<CMadLaby>("CMadLaby");
    RegisterGameClassOf<CUnlockWithKey>("CUnlockWithKey");
    RegisterGameClassOf<CStackPile>("CStackPile");
    RegisterGameClassOf<CStackPot>("CStackPot");
    RegisterGameClassOf<CCircleLockpick>("CCircleLockpick");
    RegisterGameClassOf<CCircleLockpick_2>("CCircleLockpick_2");
    RegisterGameClassOf<CUnlockRotate_3>("CUnlockRotate_3");
    RegisterGameClassOf<CPutMechanism>("CPutMechanism");
    RegisterGameClassOf<COneKing>("COneKing");
    RegisterGameClassOf<CChess>("CChess");
    RegisterGameClassOf<CSwapTiles>("CSwapTiles");
    RegisterGameClassOf<CGoodGuy>("CGoodGuy");
    RegisterGameClassOf<CFroggerHop>("CFroggerHop");
    RegisterGameClassOf<CFireFlies>("CFireFlies");
    RegisterGameClassOf<CCalculator>("CCalculator");
    RegisterGameClassOf<CCheckInOrder>("CCheckInOrder");
    RegisterGameClassOf<CRepeatPath>("CRepeatPath");
    RegisterGameClassOf<CSpore>("CSpore");
    RegisterGameClassOf<CSnakes>("CSnakes");
    RegisterGameClassOf<CSwapWithFlip>("CSwapWithFlip");
    RegisterGameClassOf<CTrueClick3>("CTrueClick3");
    RegisterGameClassOf<CSnake>("CSnake");
    RegisterGameClassOf<CStackDeque>("CStackDeque");
    RegisterGameClassOf<CMaskConnect>("CMaskConnect");
}
