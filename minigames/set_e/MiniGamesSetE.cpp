/*
 * Ties the class names of this set of mini-games to their C++ classes, so that the game factory
 * can be asked for them by text. The one function hands each class to RegisterGameClassOf together
 * with its name. The headers are included because the template is instantiated with each class
 * here, which a mere forward declaration would not be enough for.
 */
#include "minigames/set_e/MiniGamesSetE.h"

#include "flow/GameFactory.h"
#include "minigames/set_e/Alchemy.h"
#include "minigames/set_e/BubblesSwap.h"
#include "minigames/set_e/ClickOnSprite.h"
#include "minigames/set_e/CollectFlower5.h"
#include "minigames/set_e/Colorflood.h"
#include "minigames/set_e/DragInSequence.h"
#include "minigames/set_e/DragInSlots.h"
#include "minigames/set_e/EnergyChain4.h"
#include "minigames/set_e/EnergyChain5.h"
#include "minigames/set_e/FindPair2.h"
#include "minigames/set_e/JackFind.h"
#include "minigames/set_e/KeyInHole.h"
#include "minigames/set_e/KnightsMove3.h"
#include "minigames/set_e/LockScreenGame.h"
#include "minigames/set_e/MoveHexagon.h"
#include "minigames/set_e/MoveHexagon2.h"
#include "minigames/set_e/MoveHexagonSuper.h"
#include "minigames/set_e/OneTouchDraw2.h"
#include "minigames/set_e/PathOnSprite.h"
#include "minigames/set_e/QuicklyPress.h"
#include "minigames/set_e/QuizMinigame01.h"
#include "minigames/set_e/RotationAround19.h"
#include "minigames/set_e/RotationAround20.h"
#include "minigames/set_e/SlidePuzzle.h"
#include "minigames/set_e/Snakes2.h"
#include "minigames/set_e/StateRelation5.h"
#include "minigames/set_e/StateRelation6.h"
#include "minigames/set_e/TagRotate.h"
#include "minigames/set_e/TransformSprite2.h"
#include "minigames/set_e/ZenCheckers2.h"

// Has to run before a game of this set is looked up by name. A new class needs both its include
// above and a line here; without the line it still compiles but this function does not make it
// known. The text is plain data that the compiler does not compare with the class, so renaming a
// class leaves its registered name as it was.
void RegisterMiniGamesSetE() {
    RegisterGameClassOf<CStateRelation6>("CStateRelation6");
    RegisterGameClassOf<CStateRelation5>("CStateRelation5");
    RegisterGameClassOf<CJackFind>("CJackFind");
    RegisterGameClassOf<CClickOnSprite>("CClickOnSprite");
    RegisterGameClassOf<CQuizMinigame_01>("CQuizMinigame_01");
    RegisterGameClassOf<CMoveHexagonSuper>("CMoveHexagonSuper");
    RegisterGameClassOf<CMoveHexagon_2>("CMoveHexagon_2");
    RegisterGameClassOf<CMoveHexagon>("CMoveHexagon");
    RegisterGameClassOf<CZenCheckers_2>("CZenCheckers_2");
    RegisterGameClassOf<CKnightsMove_3>("CKnightsMove_3");
    RegisterGameClassOf<CColorflood>("CColorflood");
    RegisterGameClassOf<CBubblesSwap>("CBubblesSwap");
    RegisterGameClassOf<COneTouchDraw_2>("COneTouchDraw_2");
    RegisterGameClassOf<CFindPair2>("CFindPair2");
    RegisterGameClassOf<CKeyInHole>("CKeyInHole");
    RegisterGameClassOf<CLockScreenGame>("CLockScreenGame");
    RegisterGameClassOf<CPathOnSprite>("CPathOnSprite");
    RegisterGameClassOf<CQuicklyPress>("CQuicklyPress");
    RegisterGameClassOf<CDragInSlots>("CDragInSlots");
    RegisterGameClassOf<CEnergyChain_4>("CEnergyChain_4");
    RegisterGameClassOf<CDragInSequence>("CDragInSequence");
    RegisterGameClassOf<CAlchemy>("CAlchemy");
    RegisterGameClassOf<CCollectFlower_5>("CCollectFlower_5");
    // The only name in this list without a leading C. The text matches the class as it is spelled,
    // so keep it when tidying names.
    RegisterGameClassOf<EnergyChain_5>("EnergyChain_5");
    RegisterGameClassOf<CRotationAround_20>("CRotationAround_20");
    RegisterGameClassOf<CRotationAround_19>("CRotationAround_19");
    RegisterGameClassOf<CTransformSprite_2>("CTransformSprite_2");
    RegisterGameClassOf<CSlidePuzzle>("CSlidePuzzle");
    RegisterGameClassOf<CSnakes_2>("CSnakes_2");
    RegisterGameClassOf<CTagRotate>("CTagRotate");
}
