/*
 * Ties the classes of this set of minigames to text names, so that code holding just a name can
 * ask the game factory for the matching class. The includes bring in the class definitions, and
 * one function hands them over, a template argument for the type and a string for its name. It
 * keeps no state of its own.
 */
#include "minigames/set_c/MiniGamesSetC.h"

#include "flow/GameFactory.h"
#include "minigames/set_c/BalanceScales.h"
#include "minigames/set_c/BrightnessCards.h"
#include "minigames/set_c/CircleSharing.h"
#include "minigames/set_c/ClickAndMoveLinked.h"
#include "minigames/set_c/CombinationKey.h"
#include "minigames/set_c/DartsOnTarget.h"
#include "minigames/set_c/DartsRunners.h"
#include "minigames/set_c/DrivingGame.h"
#include "minigames/set_c/DroidShooting.h"
#include "minigames/set_c/FPtConnect.h"
#include "minigames/set_c/LabyrinthMove2.h"
#include "minigames/set_c/LayersMove.h"
#include "minigames/set_c/LinkedObjects02.h"
#include "minigames/set_c/Lockpick2.h"
#include "minigames/set_c/MagicLabyrinth.h"
#include "minigames/set_c/MoveInPath.h"
#include "minigames/set_c/OneTouchDraw.h"
#include "minigames/set_c/PairSlider.h"
#include "minigames/set_c/ParticlesSwitch.h"
#include "minigames/set_c/QuadsAndLines.h"
#include "minigames/set_c/RingAroundClick.h"
#include "minigames/set_c/RowsColumnsMove.h"
#include "minigames/set_c/SwapRotateConnect.h"
#include "minigames/set_c/SymbolsOnPath.h"
#include "minigames/set_c/Tipper.h"
#include "minigames/set_c/TickTackToe.h"
#include "minigames/set_c/TrainSwitches.h"
#include "minigames/set_c/UnlockRotate2.h"
#include "minigames/set_c/WaterGauges.h"

// Nothing in this list is registered until this function is called, so the call has to come before
// a game of the set is looked up by name. A new minigame needs both its header above and a line
// here; with the header alone the class compiles but stays unknown by name.
void RegisterMiniGamesSetC() {
    RegisterGameClassOf<CSymbolsOnPath>("CSymbolsOnPath");
    RegisterGameClassOf<CTickTackToe>("CTickTackToe");
    RegisterGameClassOf<CClickAndMove_2>("CClickAndMove_2");
    RegisterGameClassOf<CClickAndMove>("CClickAndMove");
    RegisterGameClassOf<CParticlesSwitch>("CParticlesSwitch");
    RegisterGameClassOf<CQuadsAndLines>("CQuadsAndLines");
    RegisterGameClassOf<COneTouchDraw_3>("COneTouchDraw_3");
    // The string spells the class name in full, suffix included, and not the header's name: this
    // class comes from MoveInPath.h. The compiler does not compare the string with the type, so a
    // misspelt name still builds.
    RegisterGameClassOf<CMoveInPath_9>("CMoveInPath_9");
    RegisterGameClassOf<CTrainsMove>("CTrainsMove");
    RegisterGameClassOf<CRowsColumnsMove>("CRowsColumnsMove");
    RegisterGameClassOf<CLayersMove>("CLayersMove");
    RegisterGameClassOf<CPairSlider>("CPairSlider");
    RegisterGameClassOf<CSwapRotateConnect>("CSwapRotateConnect");
    RegisterGameClassOf<CTipper>("CTipper");
    RegisterGameClassOf<CLabyrinthMove_2>("CLabyrinthMove_2");
    RegisterGameClassOf<CCombinationKey>("CCombinationKey");
    RegisterGameClassOf<CMagicLabyrinth>("CMagicLabyrinth");
    RegisterGameClassOf<CFPtConnect>("CFPtConnect");
    RegisterGameClassOf<CKillDroids>("CKillDroids");
    RegisterGameClassOf<CUnlockRotate_2>("CUnlockRotate_2");
    RegisterGameClassOf<CLockpick_2>("CLockpick_2");
    RegisterGameClassOf<Car3D>("Car3D");
    RegisterGameClassOf<CCircleSharing>("CCircleSharing");
    RegisterGameClassOf<CLinkedObjects_02>("CLinkedObjects_02");
    RegisterGameClassOf<CDarts_3>("CDarts_3");
    RegisterGameClassOf<CDarts_2>("CDarts_2");
    RegisterGameClassOf<CBrightness>("CBrightness");
    RegisterGameClassOf<PuzzleScales>("PuzzleScales");
    RegisterGameClassOf<CHeightControl_3>("CHeightControl_3");
}
