/*
 * Ties the mini-game classes of this set to text names by calling RegisterGameClassOf once for
 * each class. The template argument carries the type and the string carries the name, and in each
 * call the two are spelled alike. The calls take nothing from one another and keep no result here,
 * so the function is a flat list.
 */
#include "minigames/set_j/MiniGamesSetJ.h"

#include "flow/GameFactory.h"
#include "minigames/set_j/BasRelief2.h"
#include "minigames/set_j/CircleCombinationGame.h"
#include "minigames/set_j/CollectIdenticObject.h"
#include "minigames/set_j/CollectLayers.h"
#include "minigames/set_j/CollectLayers2.h"
#include "minigames/set_j/CollectorPuzzle2.h"
#include "minigames/set_j/ColourGun.h"
#include "minigames/set_j/CommunicationLink.h"
#include "minigames/set_j/CrystalLattice.h"
#include "minigames/set_j/EqualDiameters.h"
#include "minigames/set_j/ExchangeMirror.h"
#include "minigames/set_j/FillingPot.h"
#include "minigames/set_j/FoldSumOnDisc.h"
#include "minigames/set_j/GatherColumn2.h"
#include "minigames/set_j/GatherObjectInCircle.h"
#include "minigames/set_j/KnightsMove.h"
#include "minigames/set_j/LaserBeams.h"
#include "minigames/set_j/Labirint.h"
#include "minigames/set_j/LinkedObjects.h"
#include "minigames/set_j/PushNeighbor.h"
#include "minigames/set_j/PuzzleDisc.h"
#include "minigames/set_j/SwapObject2.h"
#include "minigames/set_j/SynonymObject.h"
#include "minigames/set_j/TetrisFromFigure.h"
#include "minigames/set_j/TurnGeneralParts.h"
#include "minigames/set_j/VacuumGun.h"
#include "minigames/set_j/Ventilators.h"
#include "minigames/set_j/Weigher.h"

// A new game needs two edits: its header among the includes, so that the type is known, and a call
// in this list. The compiler checks the type but not the string, so a renamed class keeps its old
// text name until the string is changed too.
void RegisterMiniGamesSetJ() {
    RegisterGameClassOf<CTetrisFromFigure>("CTetrisFromFigure");
    RegisterGameClassOf<CVentilators>("CVentilators");
    RegisterGameClassOf<CBasRelief2>("CBasRelief2");
    RegisterGameClassOf<CEqualDiameters>("CEqualDiameters");
    RegisterGameClassOf<CVacuumGun>("CVacuumGun");
    RegisterGameClassOf<CPushNeighbor>("CPushNeighbor");
    RegisterGameClassOf<CPuzzleDisc>("CPuzzleDisc");
    RegisterGameClassOf<CTurnGeneralParts>("CTurnGeneralParts");
    RegisterGameClassOf<CFoldSumOnDisc>("CFoldSumOnDisc");
    RegisterGameClassOf<CCircleCombinationGame>("CCircleCombinationGame");
    RegisterGameClassOf<CGatherObjectInCircle>("CGatherObjectInCircle");
    RegisterGameClassOf<CLinkedObjects>("CLinkedObjects");
    RegisterGameClassOf<CCollectorPuzzle2>("CCollectorPuzzle2");
    RegisterGameClassOf<CSynonymObject>("CSynonymObject");
    RegisterGameClassOf<CWeigher>("CWeigher");
    RegisterGameClassOf<CKnightsMove>("CKnightsMove");
    RegisterGameClassOf<CGatherColumn2>("CGatherColumn2");
    RegisterGameClassOf<CLabirint>("CLabirint");
    RegisterGameClassOf<CCommunicationLink>("CCommunicationLink");
    // The underscore belongs to both the class and the string, although the header is called
    // SwapObject2.h.
    RegisterGameClassOf<CSwapObject_2>("CSwapObject_2");
    RegisterGameClassOf<CFillingPot>("CFillingPot");
    RegisterGameClassOf<CCollectIdenticObject>("CCollectIdenticObject");
    RegisterGameClassOf<CExchangeMirror>("CExchangeMirror");
    RegisterGameClassOf<CCollectLayers2>("CCollectLayers2");
    RegisterGameClassOf<CCollectLayers>("CCollectLayers");
    // This class and the two after it have no header of the same name above, so search for them by
    // class name.
    RegisterGameClassOf<CLaser>("CLaser");
    RegisterGameClassOf<CColorGun>("CColorGun");
    RegisterGameClassOf<CRainbow>("CRainbow");
}
