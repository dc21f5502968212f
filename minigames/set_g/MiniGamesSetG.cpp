/*
 * Ties the mini-game classes of this set to the names the game factory knows them by. The includes
 * bring in the class declarations, and one function then makes a registration call per class, with
 * the class as template argument and its name as a string. It keeps no state of its own and
 * returns nothing, so its whole effect lies in the factory. It has to run before a game of this
 * set is asked for by name.
 */
#include "minigames/set_g/MiniGamesSetG.h"

#include "flow/GameFactory.h"
#include "minigames/set_g/Accordion.h"
#include "minigames/set_g/AssembleWords2.h"
#include "minigames/set_g/Bubble.h"
#include "minigames/set_g/BubbleGravitation.h"
#include "minigames/set_g/Casket.h"
#include "minigames/set_g/CatchRunner.h"
#include "minigames/set_g/Clock2.h"
#include "minigames/set_g/CollectSprites.h"
#include "minigames/set_g/CollectSprites2.h"
#include "minigames/set_g/Dedudu.h"
#include "minigames/set_g/Dedudu2.h"
#include "minigames/set_g/Lockpick.h"
#include "minigames/set_g/MatchAndClick.h"
#include "minigames/set_g/MoveInPath4.h"
#include "minigames/set_g/Owl.h"
#include "minigames/set_g/Darklabyrinth.h"
#include "minigames/set_g/FindStep.h"
#include "minigames/set_g/Flashlight.h"
#include "minigames/set_g/MovingLocks.h"
#include "minigames/set_g/Plate.h"
#include "minigames/set_g/PopBubbles.h"
#include "minigames/set_g/Reversy.h"
#include "minigames/set_g/RotationAround11.h"
#include "minigames/set_g/RotationAround12.h"
#include "minigames/set_g/RotationAround13.h"
#include "minigames/set_g/RotationAround14.h"
#include "minigames/set_g/RotationAround15.h"
#include "minigames/set_g/SetCombinations.h"
#include "minigames/set_g/Slalom.h"
#include "minigames/set_g/Slalom2.h"
#include "minigames/set_g/StateRelation3.h"
#include "minigames/set_g/SteamControl2.h"
#include "minigames/set_g/SwapObject7.h"
#include "minigames/set_g/SwapStates2.h"
#include "minigames/set_g/SwapObject8.h"
#include "minigames/set_g/ScheduleFilm.h"
#include "minigames/set_g/Labyrinth.h"
#include "minigames/set_g/SpriteOnTheWay.h"
#include "minigames/set_g/ConnectRope4.h"
#include "minigames/set_g/Tabletop.h"

// A new game needs two edits here: its header among the includes and a row below. The compiler
// checks just the template argument. The string is plain text, so a misspelt one still builds and
// registers the class under the wrong name.
void RegisterMiniGamesSetG() {
    RegisterGameClassOf<CCasket>("CCasket");
    RegisterGameClassOf<CScheduleFilm>("CScheduleFilm");
    RegisterGameClassOf<CAccordion>("CAccordion");
    RegisterGameClassOf<CLockpick>("CLockpick");
    RegisterGameClassOf<CMovingLocks>("CMovingLocks");
    RegisterGameClassOf<CSetCombinations>("CSetCombinations");
    // The string repeats the class name letter for letter, here with two capitals, although the
    // header is spelled Dedudu.h. Copy the name from the class, not from the file.
    RegisterGameClassOf<DEdudu>("DEdudu");
    RegisterGameClassOf<DEdudu_2>("DEdudu_2");
    RegisterGameClassOf<CMatchAndClick>("CMatchAndClick");
    RegisterGameClassOf<CBubble>("CBubble");
    RegisterGameClassOf<CBubbleGravitation>("CBubbleGravitation");
    RegisterGameClassOf<CPopBubbles>("CPopBubbles");
    RegisterGameClassOf<CStateRelation_3>("CStateRelation_3");
    RegisterGameClassOf<CCollectSprites_2>("CCollectSprites_2");
    RegisterGameClassOf<CRotationAround15>("CRotationAround15");
    RegisterGameClassOf<CCollectSprites>("CCollectSprites");
    // Underscores follow the class too: 11 to 14 have one before the number, while
    // CRotationAround15 and CClock2 have none.
    RegisterGameClassOf<CRotationAround_14>("CRotationAround_14");
    RegisterGameClassOf<CRotationAround_13>("CRotationAround_13");
    RegisterGameClassOf<CRotationAround_12>("CRotationAround_12");
    RegisterGameClassOf<CRotationAround_11>("CRotationAround_11");
    RegisterGameClassOf<CSteamControl_2>("CSteamControl_2");
    RegisterGameClassOf<CClock2>("CClock2");
    RegisterGameClassOf<CAssembleWords_2>("CAssembleWords_2");
    RegisterGameClassOf<CSwapObject_8>("CSwapObject_8");
    RegisterGameClassOf<CSwapObject_7>("CSwapObject_7");
    RegisterGameClassOf<CSwapStates_2>("CSwapStates_2");
    RegisterGameClassOf<CPlate>("CPlate");
    RegisterGameClassOf<CReversy>("CReversy");
    RegisterGameClassOf<CSlalom>("CSlalom");
    RegisterGameClassOf<CSlalom_2>("CSlalom_2");
    // This class and the next come from the single CatchRunner header, so rows and includes do not
    // pair one to one.
    RegisterGameClassOf<CCatchRunner_2>("CCatchRunner_2");
    RegisterGameClassOf<CCatchRunner>("CCatchRunner");
    RegisterGameClassOf<CMoveInPath_4>("CMoveInPath_4");
    RegisterGameClassOf<COwl>("COwl");
    RegisterGameClassOf<CDarklabyrinth>("CDarklabyrinth");
    RegisterGameClassOf<CFindStep>("CFindStep");
    RegisterGameClassOf<CFlashlight>("CFlashlight");
    // Small "l" after the "C", unlike CDarklabyrinth's neighbouring pattern of a capital first
    // letter; the string keeps it.
    RegisterGameClassOf<Clabyrinth>("Clabyrinth");
    RegisterGameClassOf<CSpriteOnTheWay>("CSpriteOnTheWay");
    RegisterGameClassOf<CConnectRope_4>("CConnectRope_4");
    RegisterGameClassOf<CTabletop>("CTabletop");
}
