/*
 * Makes the mini-games of this set known to the game factory by name. RegisterMiniGamesSetL is one
 * flat list of RegisterGameClassOf calls, each pairing a class with a text; it takes no arguments,
 * returns nothing and leaves no class out by a condition. The headers above supply the classes the
 * calls name.
 */
#include "minigames/set_l/MiniGamesSetL.h"

#include "flow/GameFactory.h"
#include "minigames/set_l/AddsCorrect.h"
#include "minigames/set_l/AllToInventoryGame.h"
#include "minigames/set_l/BarnGate.h"
#include "minigames/set_l/BasRelief.h"
#include "minigames/set_l/Clock.h"
#include "minigames/set_l/CollectRightGame.h"
#include "minigames/set_l/DoorAdel.h"
#include "minigames/set_l/DoorGarden.h"
#include "minigames/set_l/DoorPolice.h"
#include "minigames/set_l/EnergyChain.h"
#include "minigames/set_l/FindPairMiniGame.h"
#include "minigames/set_l/Flower.h"
#include "minigames/set_l/Gears.h"
#include "minigames/set_l/HeightControlGame.h"
#include "minigames/set_l/Keys.h"
#include "minigames/set_l/Lift.h"
#include "minigames/set_l/LockGate.h"
#include "minigames/set_l/Locker.h"
#include "minigames/set_l/OpenDoorGame.h"
#include "minigames/set_l/OpenLockGame.h"
#include "minigames/set_l/MagicCircles.h"
#include "minigames/set_l/Maze.h"
#include "minigames/set_l/NotePadGame.h"
#include "minigames/set_l/OpenSafeGame.h"
#include "minigames/set_l/PaletteFlower.h"
#include "minigames/set_l/PressButtonsGame.h"
#include "minigames/set_l/Shield.h"
#include "minigames/set_l/Sphere.h"
#include "minigames/set_l/StoneLines.h"
#include "minigames/set_l/Table.h"
#include "minigames/set_l/SwapCounters.h"
#include "minigames/set_l/MemoryGame.h"

// A new game needs its include and a line here. The text is typed by hand beside the class, so the
// compiler does not notice a mistyped name or one left behind when a class is renamed.
void RegisterMiniGamesSetL() {
    RegisterGameClassOf<CSwapCounters>("CSwapCounters");
    RegisterGameClassOf<CCollectRightGame>("CCollectRightGame");
    RegisterGameClassOf<COpenLockGame>("COpenLockGame");
    RegisterGameClassOf<CAddsCorrect>("CAddsCorrect");
    RegisterGameClassOf<CDoorGarden>("CDoorGarden");
    RegisterGameClassOf<COpenSafeGame>("COpenSafeGame");
    RegisterGameClassOf<CEnergyChain>("CEnergyChain");
    RegisterGameClassOf<CPressButtonsGame>("CPressButtonsGame");
    // CNotePadGame derives from CPressButtonsGame, registered just above; base and derived class
    // each need a line, as each goes by its own name.
    RegisterGameClassOf<CNotePadGame>("CNotePadGame");
    RegisterGameClassOf<COpenDoorGame>("COpenDoorGame");
    RegisterGameClassOf<CPaletteFlower>("CPaletteFlower");
    RegisterGameClassOf<CShield>("CShield");
    RegisterGameClassOf<CHeightControlGame>("CHeightControlGame");
    RegisterGameClassOf<CLift>("CLift");
    RegisterGameClassOf<CTable>("CTable");
    RegisterGameClassOf<CStoneLines>("CStoneLines");
    RegisterGameClassOf<CSphere>("CSphere");
    RegisterGameClassOf<CDoorAdel>("CDoorAdel");
    RegisterGameClassOf<CLockGate>("CLockGate");
    RegisterGameClassOf<CBasRelief>("CBasRelief");
    RegisterGameClassOf<CClock>("CClock");
    RegisterGameClassOf<CGears>("CGears");
    RegisterGameClassOf<CMagicCircles>("CMagicCircles");
    // No include bears this class's name: it comes in with one of the headers above.
    RegisterGameClassOf<CSuperMagicCircles>("CSuperMagicCircles");
    RegisterGameClassOf<CKeys>("CKeys");
    RegisterGameClassOf<CBarnGate>("CBarnGate");
    RegisterGameClassOf<CLocker>("CLocker");
    RegisterGameClassOf<CDoorPolice>("CDoorPolice");
    // The class goes by its name here, not by the type number its header gives (34).
    RegisterGameClassOf<CMaze>("CMaze");
    RegisterGameClassOf<CFlower>("CFlower");
    RegisterGameClassOf<CAllToInventoryGame>("CAllToInventoryGame");
    RegisterGameClassOf<CFindPairMiniGame>("CFindPairMiniGame");
    RegisterGameClassOf<CMemoryGame>("CMemoryGame");
}
