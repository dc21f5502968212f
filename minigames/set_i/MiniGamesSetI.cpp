/*
 * Ties each game class of this set to the text name it is registered under, one call a class, so
 * that the factory header's template can take both together. Nothing registers itself when the
 * program loads: the rows take effect when RegisterMiniGamesSetI is called. The includes bring in
 * the class definitions, and their file names tell what a game does, while the rows use the class
 * names.
 */
#include "minigames/set_i/MiniGamesSetI.h"

#include "flow/GameFactory.h"
#include "minigames/set_i/AbacusRods.h"
#include "minigames/set_i/BishopBoard.h"
#include "minigames/set_i/CellGraphTokens.h"
#include "minigames/set_i/ClickGroupsInOrder.h"
#include "minigames/set_i/CodeOrderButtons.h"
#include "minigames/set_i/CupsAndBall.h"
#include "minigames/set_i/DiscTowers.h"
#include "minigames/set_i/ExhibitsInStages.h"
#include "minigames/set_i/FitToSolution.h"
#include "minigames/set_i/FlowerDiscsButton.h"
#include "minigames/set_i/FlowerDiscsTargets.h"
#include "minigames/set_i/FrescoTiles.h"
#include "minigames/set_i/GroupStepButtons.h"
#include "minigames/set_i/ItemsThenGroups.h"
#include "minigames/set_i/KeypadCode.h"
#include "minigames/set_i/KnightCoverage.h"
#include "minigames/set_i/LensesOnHolders.h"
#include "minigames/set_i/LeverTestedLock.h"
#include "minigames/set_i/LinkedDiscs.h"
#include "minigames/set_i/LinkedHeightSliders.h"
#include "minigames/set_i/LinkedPictureSwap.h"
#include "minigames/set_i/MemoryCards.h"
#include "minigames/set_i/NeighbourSwap.h"
#include "minigames/set_i/ObjectOnPoints.h"
#include "minigames/set_i/NodeCycles.h"
#include "minigames/set_i/ObjectUseScene.h"
#include "minigames/set_i/PairsInStages.h"
#include "minigames/set_i/PlacedAndTurned.h"
#include "minigames/set_i/QuarterSwapRound.h"
#include "minigames/set_i/ReelsCaught.h"
#include "minigames/set_i/RelatedSwitches.h"
#include "minigames/set_i/RepeatSequence.h"
#include "minigames/set_i/SlidingBolts.h"
#include "minigames/set_i/SteeredBallMaze.h"
#include "minigames/set_i/SwapAlongDiscPaths.h"
#include "minigames/set_i/SynchronisedSpinners.h"
#include "minigames/set_i/TiedByRopes.h"
#include "minigames/set_i/TransformOntoOutlines.h"
#include "minigames/set_i/TurnedTogether.h"
#include "minigames/set_i/TurningCircles.h"
#include "minigames/set_i/WheelsAndSliders.h"
#include "minigames/set_i/WheelsIntoZones.h"
#include "minigames/set_i/WindMover.h"

// A new game needs two edits here: its include above and a row below. In each row the text repeats
// the class name letter for letter, but the compiler does not compare the two, so a slip in the
// text still builds and registers the class under the wrong name. The names are all different, and
// a copied row needs both of its parts changed.
void RegisterMiniGamesSetI() {
    RegisterGameClassOf<CGameCombinationLock_5>("CGameCombinationLock_5");
    RegisterGameClassOf<CPressButtonsGame_2>("CPressButtonsGame_2");
    RegisterGameClassOf<CClickInOrder>("CClickInOrder");
    RegisterGameClassOf<CTrueClick>("CTrueClick");
    RegisterGameClassOf<CRotationAround5>("CRotationAround5");
    // This name and the next differ by one letter and stand for two separate classes, so a search
    // for the shorter one finds both rows.
    RegisterGameClassOf<CRotateObjects>("CRotateObjects");
    RegisterGameClassOf<CRotateObject>("CRotateObject");
    RegisterGameClassOf<CMoveWind>("CMoveWind");
    RegisterGameClassOf<CRotationAround4>("CRotationAround4");
    RegisterGameClassOf<CMoveInPath_2>("CMoveInPath_2");
    RegisterGameClassOf<CFresco>("CFresco");
    RegisterGameClassOf<CLenses>("CLenses");
    RegisterGameClassOf<CSwapObject_3>("CSwapObject_3");
    // The class is declared in NeighbourSwap.h. CSwapObject_3 and CSwapObject_5 have rows and
    // headers of their own, in spite of the shared stem.
    RegisterGameClassOf<CSwapObject_4>("CSwapObject_4");
    RegisterGameClassOf<CGameConnectRope_3>("CGameConnectRope_3");
    RegisterGameClassOf<CGameConnectRope_2>("CGameConnectRope_2");
    RegisterGameClassOf<CStrangePuzzleGame_3>("CStrangePuzzleGame_3");
    RegisterGameClassOf<CPutSpriteInPoint>("CPutSpriteInPoint");
    RegisterGameClassOf<CKnightsMove_2>("CKnightsMove_2");
    RegisterGameClassOf<CExposition>("CExposition");
    RegisterGameClassOf<CMoveInPath>("CMoveInPath");
    RegisterGameClassOf<CControlledMaze>("CControlledMaze");
    RegisterGameClassOf<CControlledMaze_2>("CControlledMaze_2");
    RegisterGameClassOf<CBishopsMove>("CBishopsMove");
    RegisterGameClassOf<CEnterCode>("CEnterCode");
    RegisterGameClassOf<CAbacus>("CAbacus");
    // The underscore before the number is not uniform: this name has none, while the next row has
    // one. The text has to follow the class as it is spelled.
    RegisterGameClassOf<CGameCombinationLock4>("CGameCombinationLock4");
    RegisterGameClassOf<CGameCombinationLock_3>("CGameCombinationLock_3");
    RegisterGameClassOf<CCatchNumber>("CCatchNumber");
    RegisterGameClassOf<CHeightControl2>("CHeightControl2");
    // Declared in MemoryCards.h; the header's name does not repeat the class name.
    RegisterGameClassOf<CMemory>("CMemory");
    RegisterGameClassOf<CFindSameObjects>("CFindSameObjects");
    RegisterGameClassOf<CStateRelation>("CStateRelation");
    RegisterGameClassOf<CPuzzleAround>("CPuzzleAround");
    RegisterGameClassOf<CThimbles>("CThimbles");
    // Declared in LinkedPictureSwap.h.
    RegisterGameClassOf<CSwapObject_5>("CSwapObject_5");
    RegisterGameClassOf<CRotationAround3>("CRotationAround3");
    RegisterGameClassOf<CHalfSwap>("CHalfSwap");
    RegisterGameClassOf<CRotationAround2>("CRotationAround2");
    RegisterGameClassOf<CCollectFlower_2>("CCollectFlower_2");
    RegisterGameClassOf<CCollectFlower_3>("CCollectFlower_3");
    RegisterGameClassOf<CHanoiTower>("CHanoiTower");
    RegisterGameClassOf<CTransformSprite>("CTransformSprite");
    RegisterGameClassOf<CMorphObjectGame>("CMorphObjectGame");
}
