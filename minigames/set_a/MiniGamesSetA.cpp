/*
 * Ties the class names of this set of minigames to their C++ types, by one RegisterGameClassOf
 * call a class. The headers are included because each call names its class as a template argument.
 * Registration happens when RegisterMiniGamesSetA is called, not by static initialisers here, so a
 * class needs both its header and its line in the function.
 */
#include "minigames/set_a/MiniGamesSetA.h"

#include "flow/GameFactory.h"
#include "minigames/set_a/CandyMaze.h"
#include "minigames/set_a/CrankMovie.h"
#include "minigames/set_a/EasierWeight.h"
#include "minigames/set_a/FireChains.h"
#include "minigames/set_a/GearTrain.h"
#include "minigames/set_a/GravityLabyrinth.h"
#include "minigames/set_a/GridChase.h"
#include "minigames/set_a/KeyPinChain.h"
#include "minigames/set_a/OneStrokeLabyrinth.h"
#include "minigames/set_a/PaintPath.h"
#include "minigames/set_a/RailTiles.h"
#include "minigames/set_a/RotateDisk.h"
#include "minigames/set_a/RotateObjects.h"
#include "minigames/set_a/RotateSwapAround.h"
#include "minigames/set_a/StackRotate.h"
#include "minigames/set_a/StationTrains.h"
#include "minigames/set_a/TrainsMove.h"
#include "minigames/set_a/UnlockRotate.h"
#include "minigames/set_a/WeightController.h"
#include "minigames/set_a/TypingMechanism.h"
#include "minigames/set_a/Riddles.h"
#include "minigames/set_a/BearHop.h"
#include "minigames/set_a/Mahjong.h"
#include "minigames/set_a/GuardedCrossing.h"

// The text and the type are given separately, and a misspelt text still compiles. When a class is
// renamed or added, check that both agree; here each text equals its class name.
void RegisterMiniGamesSetA() {
    RegisterGameClassOf<CGravityLabirynth>("CGravityLabirynth");
    RegisterGameClassOf<CPauseMovieMG_2>("CPauseMovieMG_2");
    // Class and file names can differ: this one is implemented in OneStrokeLabyrinth.cpp.
    RegisterGameClassOf<COneLaby>("COneLaby");
    RegisterGameClassOf<CTrainsMove_2>("CTrainsMove_2");
    RegisterGameClassOf<CTrainsMove_4>("CTrainsMove_4");
    RegisterGameClassOf<CTrainsMove_3>("CTrainsMove_3");
    RegisterGameClassOf<CChains>("CChains");
    RegisterGameClassOf<CRotateObjects_02>("CRotateObjects_02");
    // Declared in KeyPinChain.h.
    RegisterGameClassOf<CUnlockWithKey_2>("CUnlockWithKey_2");
    RegisterGameClassOf<CStackRotate>("CStackRotate");
    RegisterGameClassOf<CPacMan>("CPacMan");
    RegisterGameClassOf<CMatrLaby>("CMatrLaby");
    RegisterGameClassOf<CRotateDisk_02>("CRotateDisk_02");
    RegisterGameClassOf<CRotateSwapAround>("CRotateSwapAround");
    RegisterGameClassOf<CUnlockRotate_4>("CUnlockRotate_4");
    RegisterGameClassOf<CWeightController>("CWeightController");
    RegisterGameClassOf<CEasierWeight>("CEasierWeight");
    RegisterGameClassOf<CTypingMechanism>("CTypingMechanism");
    RegisterGameClassOf<CSpriteOnTheWay_4>("CSpriteOnTheWay_4");
    RegisterGameClassOf<CPaintPath>("CPaintPath");
    RegisterGameClassOf<CRiddles>("CRiddles");
    // The one name here without a leading C; the text has to keep it that way too.
    RegisterGameClassOf<AngryBears>("AngryBears");
    RegisterGameClassOf<CMahjong>("CMahjong");
    RegisterGameClassOf<CMoveHexagon_3>("CMoveHexagon_3");
}
