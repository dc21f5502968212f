/*
 * Ties the game classes of this set to the text names they are registered under. Nothing is
 * registered on load: the entries exist only once RegisterMiniGamesSetD has been called. A further
 * class needs both its include above and its own call in the function.
 */
#include "minigames/set_d/MiniGamesSetD.h"

#include "flow/GameFactory.h"
#include "minigames/set_d/Billiard.h"
#include "minigames/set_d/CombinationDial.h"
#include "minigames/set_d/Darts.h"
#include "minigames/set_d/GoTrueParamsMini.h"
#include "minigames/set_d/LabirintAndCogwheels.h"
#include "minigames/set_d/LabirintAndCogwheels2.h"
#include "minigames/set_d/LabirintAndCops.h"
#include "minigames/set_d/LabirintAndCops2.h"
#include "minigames/set_d/LabyrinthMove.h"
#include "minigames/set_d/MakeTheKey2.h"
#include "minigames/set_d/MoveAndSwap.h"
#include "minigames/set_d/MoveInPath7.h"
#include "minigames/set_d/MusicBox.h"
#include "minigames/set_d/Petals.h"
#include "minigames/set_d/PuzzleDragonScale.h"
#include "minigames/set_d/QuadRocopter.h"
#include "minigames/set_d/RayThroughElements.h"
#include "minigames/set_d/RotatedCard.h"
#include "minigames/set_d/RotatingPointers.h"
#include "minigames/set_d/RotatorPath.h"
#include "minigames/set_d/SearchCards.h"
#include "minigames/set_d/TwistRubik.h"
#include "minigames/set_d/WhoFirst.h"
#include "minigames/set_d/ZenCheckers.h"
#include "minigames/set_d/ZenCheckers3.h"

// Each text repeats the C++ class name letter for letter, including the underscore of
// CLabirintAndCops_2 and the missing C of QuadRocopter. The compiler checks the template argument
// but not the text, so a misspelt name still builds.
void RegisterMiniGamesSetD() {
    RegisterGameClassOf<CLabyrinthMove>("CLabyrinthMove");
    RegisterGameClassOf<CLabirintAndCogwheels>("CLabirintAndCogwheels");
    RegisterGameClassOf<CLabirintAndCogwheels2>("CLabirintAndCogwheels2");
    RegisterGameClassOf<CLabirintAndCops_2>("CLabirintAndCops_2");
    RegisterGameClassOf<CLabirintAndCops>("CLabirintAndCops");
    RegisterGameClassOf<CZenCheckers>("CZenCheckers");
    RegisterGameClassOf<CWhoFirst>("CWhoFirst");
    RegisterGameClassOf<CZenCheckers_3>("CZenCheckers_3");
    RegisterGameClassOf<CMoveAndSwap>("CMoveAndSwap");
    RegisterGameClassOf<CMusicBox>("CMusicBox");
    RegisterGameClassOf<CSearchCards>("CSearchCards");
    RegisterGameClassOf<CRotatedCard>("CRotatedCard");
    RegisterGameClassOf<CPetals>("CPetals");
    RegisterGameClassOf<CBilliard>("CBilliard");
    RegisterGameClassOf<CDarts>("CDarts");
    RegisterGameClassOf<QuadRocopter>("QuadRocopter");
    // Some classes have no include of the same name, such as this one, CInstallRay and
    // CRotateButtonMini, so search for the class and not for a header called after it.
    RegisterGameClassOf<CUnlockRotate>("CUnlockRotate");
    RegisterGameClassOf<CInstallRay>("CInstallRay");
    RegisterGameClassOf<CRotateButtonMini>("CRotateButtonMini");
    RegisterGameClassOf<CRotatePath>("CRotatePath");
    RegisterGameClassOf<CTwistRubik>("CTwistRubik");
    RegisterGameClassOf<CPuzzleDragonScale>("CPuzzleDragonScale");
    RegisterGameClassOf<CGoTrueParamsMini>("CGoTrueParamsMini");
    RegisterGameClassOf<CMakeTheKey_2>("CMakeTheKey_2");
    RegisterGameClassOf<CMoveInPath_7>("CMoveInPath_7");
}
