/*
 * Enters the mini-game classes of this set into the game factory, each under a text name. All the
 * work is one function of independent calls that share no local state and pass no results on. The
 * includes matter as much as the calls, because each class is used as a template argument and its
 * declaration comes from its own header. A new game therefore needs two additions here: its header
 * above and its call below.
 */
#include "minigames/set_h/MiniGamesSetH.h"

#include "flow/GameFactory.h"
#include "minigames/set_h/AssembleFigure.h"
#include "minigames/set_h/AssembleWords.h"
#include "minigames/set_h/ClickSameSprites.h"
#include "minigames/set_h/CollectLayers3.h"
#include "minigames/set_h/CollectLayers4.h"
#include "minigames/set_h/CollectFlower4.h"
#include "minigames/set_h/CollectLayers5.h"
#include "minigames/set_h/CollectObject.h"
#include "minigames/set_h/CombinationLock8.h"
#include "minigames/set_h/EnergyChain2.h"
#include "minigames/set_h/EnterCode2.h"
#include "minigames/set_h/EnterCode3.h"
#include "minigames/set_h/FindDetail.h"
#include "minigames/set_h/GameCombinationLock6.h"
#include "minigames/set_h/GameCombinationLock7.h"
#include "minigames/set_h/GameTelescope.h"
#include "minigames/set_h/Laser2.h"
#include "minigames/set_h/Maze2.h"
#include "minigames/set_h/Maze3.h"
#include "minigames/set_h/MoveInPath3.h"
#include "minigames/set_h/PutSpriteInPoint2.h"
#include "minigames/set_h/PuzzleDisc2.h"
#include "minigames/set_h/PuzzleGame1.h"
#include "minigames/set_h/PuzzleDisc3.h"
#include "minigames/set_h/RevertXO2.h"
#include "minigames/set_h/RotationAroud10.h"
#include "minigames/set_h/RotationAroud9.h"
#include "minigames/set_h/RotationAround6.h"
#include "minigames/set_h/RotationAround7.h"
#include "minigames/set_h/RotationAround8.h"
#include "minigames/set_h/SpeedControl1.h"
#include "minigames/set_h/StateRelation2.h"
#include "minigames/set_h/SteamControl1.h"
#include "minigames/set_h/SwapObject6.h"
#include "minigames/set_h/SwitchPicture.h"
#include "minigames/set_h/SwapSprites1.h"
#include "minigames/set_h/SwapStates.h"
#include "minigames/set_h/Tag3.h"
#include "minigames/set_h/TrueClick2.h"
#include "minigames/set_h/WaterFlow.h"
#include "minigames/set_h/WaterFlow2.h"

// Runs the registrations when it is called; the code here does not trigger them by itself, so a
// caller has to run it before these names are needed. Each string repeats the class name exactly,
// yet the compiler does not compare the two: renaming a class leaves the old text in place, and a
// misspelt string still builds.
void RegisterMiniGamesSetH() {
    RegisterGameClassOf<CTag3>("CTag3");
    RegisterGameClassOf<CCollectLayers4>("CCollectLayers4");
    RegisterGameClassOf<CRotationAround7>("CRotationAround7");
    RegisterGameClassOf<CClickSameSprites>("CClickSameSprites");
    RegisterGameClassOf<CFindDetail>("CFindDetail");
    RegisterGameClassOf<CGameTelescope>("CGameTelescope");
    RegisterGameClassOf<CPutSpriteInPoint_2>("CPutSpriteInPoint_2");
    RegisterGameClassOf<CCollectLayers3>("CCollectLayers3");
    RegisterGameClassOf<CAssembleFigure>("CAssembleFigure");
    RegisterGameClassOf<CAssembleWords>("CAssembleWords");
    RegisterGameClassOf<CSwapObject_6>("CSwapObject_6");
    RegisterGameClassOf<CEnterCode_3>("CEnterCode_3");
    RegisterGameClassOf<CCombinationLock_8>("CCombinationLock_8");
    RegisterGameClassOf<CEnterCode_2>("CEnterCode_2");
    RegisterGameClassOf<CGameCombinationLock_7>("CGameCombinationLock_7");
    RegisterGameClassOf<CTrueClick2>("CTrueClick2");
    RegisterGameClassOf<CPuzzleDisc_3>("CPuzzleDisc_3");
    RegisterGameClassOf<CPuzzleDisc_2>("CPuzzleDisc_2");
    // The spelling of these names is uneven and has to be kept: "Aroud" stands in 9 and 10,
    // "Around" in 6, 7 and 8, and of those last three only 8 has an underscore.
    RegisterGameClassOf<CRotationAroud_10>("CRotationAroud_10");
    RegisterGameClassOf<CRotationAroud_9>("CRotationAroud_9");
    RegisterGameClassOf<CRotationAround6>("CRotationAround6");
    RegisterGameClassOf<CRotationAround_8>("CRotationAround_8");
    RegisterGameClassOf<CWaterFlow2>("CWaterFlow2");
    RegisterGameClassOf<CWaterFlow>("CWaterFlow");
    RegisterGameClassOf<CSwapSprites_1>("CSwapSprites_1");
    RegisterGameClassOf<CSteamControl_1>("CSteamControl_1");
    RegisterGameClassOf<CSpeedControl_1>("CSpeedControl_1");
    // This class has no leading C, and its string has none either.
    RegisterGameClassOf<EnergyChain2>("EnergyChain2");
    RegisterGameClassOf<CLaser_2>("CLaser_2");
    RegisterGameClassOf<CSwitchPicture>("CSwitchPicture");
    RegisterGameClassOf<CSwapStates>("CSwapStates");
    RegisterGameClassOf<CRevertXO_2>("CRevertXO_2");
    RegisterGameClassOf<CStateRelation2>("CStateRelation2");
    RegisterGameClassOf<CCollectFlower_4>("CCollectFlower_4");
    // The type numbers of the two mazes, 191 and 193, play no part here; the class name is the
    // only key given.
    RegisterGameClassOf<CMaze_2>("CMaze_2");
    RegisterGameClassOf<CMaze_3>("CMaze_3");
    RegisterGameClassOf<CMoveInPath_3>("CMoveInPath_3");
    RegisterGameClassOf<CGameCombinationLock_6>("CGameCombinationLock_6");
    RegisterGameClassOf<CCollectObject>("CCollectObject");
    RegisterGameClassOf<CPuzzleGame1>("CPuzzleGame1");
    RegisterGameClassOf<CCollectLayers5>("CCollectLayers5");
}
