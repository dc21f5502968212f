/*
 * Ties the name of each mini-game class in this set to its C++ type in the game factory, so that a
 * game can be made from a name held as text. The work is done by one function that hands over type
 * and name in pairs, and nothing is registered until it is called. It therefore has to run before
 * one of these names is looked up.
 */
#include "minigames/set_k/MiniGamesSetK.h"

#include "flow/GameFactory.h"
#include "minigames/set_k/CollectorPuzzle.h"
#include "minigames/set_k/ColorWeb.h"
#include "minigames/set_k/Doll.h"
#include "minigames/set_k/GameBoxRotate.h"
#include "minigames/set_k/GameCard.h"
#include "minigames/set_k/GameCard2.h"
#include "minigames/set_k/GameCombinationLock.h"
#include "minigames/set_k/GameCombinationLock2.h"
#include "minigames/set_k/GameConnectRope.h"
#include "minigames/set_k/GameEyes.h"
#include "minigames/set_k/GameGatherColumn.h"
#include "minigames/set_k/GameInsertShapeInPoint.h"
#include "minigames/set_k/GameLevers.h"
#include "minigames/set_k/GameMatch3FromHidden.h"
#include "minigames/set_k/GameMirror.h"
#include "minigames/set_k/GamePaint.h"
#include "minigames/set_k/GameNewTag.h"
#include "minigames/set_k/GamePutInPlace.h"
#include "minigames/set_k/GamePuzzle.h"
#include "minigames/set_k/GameRotateDisc.h"
#include "minigames/set_k/GameRotationAround.h"
#include "minigames/set_k/GameSprings.h"
#include "minigames/set_k/GameSwapObject.h"
#include "minigames/set_k/HelperPuzzle.h"
#include "minigames/set_k/HexagonPuzzle.h"
#include "minigames/set_k/LinkPointFigureGame.h"
#include "minigames/set_k/LinkPointGame.h"
#include "minigames/set_k/MotionElement.h"
#include "minigames/set_k/StrangePuzzleGame2.h"

// A new game of this set needs two additions: its header above, because the template argument must
// be a declared class, and a line here. The compiler does not compare the string with the type, so
// a misspelt name still builds and registers the class under the wrong key.
void RegisterMiniGamesSetK() {
    RegisterGameClassOf<CDoll>("CDoll");
    RegisterGameClassOf<CGameEyes>("CGameEyes");
    RegisterGameClassOf<CGameLevers>("CGameLevers");
    RegisterGameClassOf<CGameBoxRotate>("CGameBoxRotate");
    RegisterGameClassOf<CGameMirror>("CGameMirror");
    RegisterGameClassOf<CGameCard>("CGameCard");
    RegisterGameClassOf<CGamePuzzle>("CGamePuzzle");
    RegisterGameClassOf<CGameNewTag>("CGameNewTag");
    RegisterGameClassOf<CGameSwapObject>("CGameSwapObject");
    // The name follows the class, underscore included, and not the header, which is spelt
    // GameCard2.h; the other names ending in _2 work the same way.
    RegisterGameClassOf<CGameCard_2>("CGameCard_2");
    RegisterGameClassOf<CGameRotationAround>("CGameRotationAround");
    RegisterGameClassOf<CGameRotateDisc>("CGameRotateDisc");
    RegisterGameClassOf<CGameGatherColumn>("CGameGatherColumn");
    RegisterGameClassOf<CLinkPointFigureGame>("CLinkPointFigureGame");
    RegisterGameClassOf<CLinkPointGame>("CLinkPointGame");
    RegisterGameClassOf<CGamePutInPlace>("CGamePutInPlace");
    RegisterGameClassOf<CMotionElement>("CMotionElement");
    RegisterGameClassOf<CGameCombinationLock>("CGameCombinationLock");
    RegisterGameClassOf<CGameCombinationLock_2>("CGameCombinationLock_2");
    RegisterGameClassOf<CGamePaint>("CGamePaint");
    RegisterGameClassOf<CGameSprings>("CGameSprings");
    RegisterGameClassOf<CGameConnectRope>("CGameConnectRope");
    RegisterGameClassOf<CHexagonPuzzle>("CHexagonPuzzle");
    RegisterGameClassOf<CGameMatch3FromHidden>("CGameMatch3FromHidden");
    RegisterGameClassOf<CStrangePuzzleGame_2>("CStrangePuzzleGame_2");
    RegisterGameClassOf<CColorWeb>("CColorWeb");
    RegisterGameClassOf<CCollectorPuzzle>("CCollectorPuzzle");
    RegisterGameClassOf<CGameInsertShapeInPoint>("CGameInsertShapeInPoint");
    RegisterGameClassOf<CHelperPuzzle>("CHelperPuzzle");
}
