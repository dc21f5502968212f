/*
 * Hands the game factory 42 pairs of a mini-game class and its name, so that the games of this set
 * can be asked for by a name in text. One function does the work, calling the factory template
 * once per class, and the code keeps no state of its own. The headers are needed because the
 * template takes the class itself as its argument, not a string. Nothing registers by itself at
 * start-up: the names are handed over when RegisterMiniGamesSetF is called.
 */
#include "minigames/set_f/MiniGamesSetF.h"

#include "flow/GameFactory.h"
#include "minigames/set_f/AssembleSprites.h"
#include "minigames/set_f/AssembleSprites2.h"
#include "minigames/set_f/CameraLabyrinth.h"
#include "minigames/set_f/CollectLayers6.h"
#include "minigames/set_f/CollectLayers7.h"
#include "minigames/set_f/CollectLayers8.h"
#include "minigames/set_f/CombinationLock10.h"
#include "minigames/set_f/CombinationLock9.h"
#include "minigames/set_f/ConnectRope5.h"
#include "minigames/set_f/Dictionary.h"
#include "minigames/set_f/EightQueens.h"
#include "minigames/set_f/EnergyChain3.h"
#include "minigames/set_f/FindPair.h"
#include "minigames/set_f/FindSameObjects2.h"
#include "minigames/set_f/FlySprite.h"
#include "minigames/set_f/GoCatchCat.h"
#include "minigames/set_f/Graph.h"
#include "minigames/set_f/IntersecRaysInPoint.h"
#include "minigames/set_f/Magnets.h"
#include "minigames/set_f/MakeTheKey.h"
#include "minigames/set_f/MoveOnInstruction.h"
#include "minigames/set_f/MoveOnInstruction2.h"
#include "minigames/set_f/MoveInPath5.h"
#include "minigames/set_f/MoveInPath6.h"
#include "minigames/set_f/MoveInPath8.h"
#include "minigames/set_f/MoveSptToField.h"
#include "minigames/set_f/OneTouchDraw.h"
#include "minigames/set_f/PutSpriteInOrder.h"
#include "minigames/set_f/RotationAround16.h"
#include "minigames/set_f/RotationAround17.h"
#include "minigames/set_f/RotationAround18.h"
#include "minigames/set_f/Shield2.h"
#include "minigames/set_f/ShootingRange.h"
#include "minigames/set_f/Shield3.h"
#include "minigames/set_f/SpriteOnTheWay2.h"
#include "minigames/set_f/SpriteOnTheWay3.h"
#include "minigames/set_f/StateRelation4.h"
#include "minigames/set_f/SwapRotation.h"
#include "minigames/set_f/SwapSprites2.h"
#include "minigames/set_f/SwapSprites3.h"
#include "minigames/set_f/SwapSprites4.h"
#include "minigames/set_f/VooDooDoll.h"

// A new game of the set needs two edits here: its header among the includes and one line in this
// body. The function keeps no flag that it has run, so a second call hands over all 42 names
// again.
void RegisterMiniGamesSetF() {
    // The compiler checks the template argument but not the text: a misspelt string still builds
    // and hands over the class under the wrong name. In this list each string equals the name of
    // its class letter for letter.
    RegisterGameClassOf<CSwapSprites_4>("CSwapSprites_4");
    RegisterGameClassOf<CSwapSprites_3>("CSwapSprites_3");
    RegisterGameClassOf<CSwapSprites_2>("CSwapSprites_2");
    RegisterGameClassOf<CAssembleSprites_2>("CAssembleSprites_2");
    RegisterGameClassOf<CAssembleSprites>("CAssembleSprites");
    RegisterGameClassOf<CMoveOnInstruction>("CMoveOnInstruction");
    // There is no underscore before the number here, nor in CCollectLayers8 or CFindSameObjects2,
    // while CSwapSprites_4 has one. The header names leave it out in both cases, so copy the text
    // from the class and not from the header.
    RegisterGameClassOf<CStateRelation4>("CStateRelation4");
    RegisterGameClassOf<CCombinationLock_10>("CCombinationLock_10");
    RegisterGameClassOf<CCombinationLock_9>("CCombinationLock_9");
    RegisterGameClassOf<CPutSpriteInOrder>("CPutSpriteInOrder");
    RegisterGameClassOf<CCollectLayers8>("CCollectLayers8");
    RegisterGameClassOf<CDictionary>("CDictionary");
    RegisterGameClassOf<CMoveSptToField>("CMoveSptToField");
    RegisterGameClassOf<CShield_2>("CShield_2");
    RegisterGameClassOf<CShield_3>("CShield_3");
    RegisterGameClassOf<CSpriteOnTheWay_2>("CSpriteOnTheWay_2");
    RegisterGameClassOf<CGraph>("CGraph");
    RegisterGameClassOf<CSpriteOnTheWay_3>("CSpriteOnTheWay_3");
    RegisterGameClassOf<CMagnets>("CMagnets");
    RegisterGameClassOf<CVooDooDoll>("CVooDooDoll");
    RegisterGameClassOf<CConnectRope_5>("CConnectRope_5");
    RegisterGameClassOf<CEightQueens>("CEightQueens");
    RegisterGameClassOf<CMakeTheKey>("CMakeTheKey");
    RegisterGameClassOf<CRotationAround_18>("CRotationAround_18");
    RegisterGameClassOf<CRotationAround_17>("CRotationAround_17");
    RegisterGameClassOf<CRotationAround_16>("CRotationAround_16");
    RegisterGameClassOf<CSwapRotation>("CSwapRotation");
    RegisterGameClassOf<CIntersecRaysInPoint>("CIntersecRaysInPoint");
    RegisterGameClassOf<COneTouchDraw>("COneTouchDraw");
    RegisterGameClassOf<CMoveOnInstruction_2>("CMoveOnInstruction_2");
    RegisterGameClassOf<CMoveInPath_8>("CMoveInPath_8");
    RegisterGameClassOf<CMoveInPath_5>("CMoveInPath_5");
    RegisterGameClassOf<CShootingRange>("CShootingRange");
    RegisterGameClassOf<CCollectLayers7>("CCollectLayers7");
    RegisterGameClassOf<CCollectLayers6>("CCollectLayers6");
    RegisterGameClassOf<CFindSameObjects2>("CFindSameObjects2");
    RegisterGameClassOf<CFindPair>("CFindPair");
    RegisterGameClassOf<CEnergyChain_3>("CEnergyChain_3");
    RegisterGameClassOf<CGoCatchCat>("CGoCatchCat");
    RegisterGameClassOf<CCameraLabyrinth>("CCameraLabyrinth");
    RegisterGameClassOf<CFlySprite>("CFlySprite");
    RegisterGameClassOf<CMoveInPath_6>("CMoveInPath_6");
}
