// The program-wide values of location play: the control centre's class-wide values (the instance,
// the current game and sub-location, the running games and their descriptions, fade action,
// replay and saving switches) and the globals of the additional games, the mini window and the
// per-frame update. One set per program; the flow, the scenes and the games read and write them.
// The level blur is core's LevelBlur(); the command-line switches "cheats_on" and "fast_hint"
// belong to the shell and reach the play tier through its hosts.
#pragma once
#include <string>

class CBaseGame;
class CBaseGui;
class CGameControlCenter;
class ResourceManager;
class Sprite;
struct LevelEntry;
struct TGame;
struct TSubLocation;

// --- Class-wide values of the control centre ---
extern CGameControlCenter* g_pGameControlCenter;  // the instance; null outside location play
extern int m_nCurrentGame;                         // number of the game being played, -1 none
extern int m_nCurrentSubLocation;                  // id of the current sub-location, -1 none
extern CBaseGame* g_pMainGame;                     // the running main game
extern CBaseGame* g_pResidentGame;                 // the location's resident game (number 999)
extern CBaseGame* g_pAdditionalGame;               // the game of the open mini window
extern TGame* g_pMainGameDesc;                     // the running main game's description
extern TGame* g_pPhaseGameDesc;                    // the description whose phase texts the phases use
extern TSubLocation* g_pCurrentSubLocation;        // the current sub-location record
extern CBaseGui* g_pRightMenu;                     // "right_menu"; no listeners while it is missing
extern ResourceManager* g_pLocationResources;      // the location's resources
// The sprite of that name in `resources` (the location's own when null); a name the set does not
// declare is reported once, with the file being read or played (NamingFile), and answers null. An
// empty name answers null quietly.
Sprite* LocationSpriteNamed(const std::string& name, ResourceManager* resources = nullptr);
extern const LevelEntry* g_pCurrentLevel;          // the level being played
// Takes a game out of the running-game slots (main, additional, resident and the outgoing game)
// wherever it stands there; a destroyed game calls it, control centre or not.
void ForgetRunningGameSlots(CBaseGame* game);
extern int g_nCurrentPlayer;                       // 0 or 1: the location's active player
// What the end of the control centre's fade does: 1 main menu, 2 restart the main game, 3 and 4
// map dialogs and next location, 5 finish a game switch, 6 open "exit_splash".
extern int g_nFadeAction;
extern bool g_bLocationLoaded;        // the location scene has finished loading
extern bool g_bReplayMode;            // the location is replayed from the extras
// Saving the profile's game is allowed: the player data's own switch (SavingEnabled), which every
// save of a profile's game obeys. The release clears it; the next location set-up sets it again.
extern bool& g_bSavingEnabled;
extern std::string g_sStartLevel;     // level requested by the menus; set-up plays and clears it
extern int& g_nReplayStep;            // ExtrasPlayRequest's state (3 to 5 and 4 to 6 at a replayed game's end)
extern bool g_bSwitchingToNextGame;   // a game switch plays the next game
extern bool g_bReturningToStoredGame; // a game switch returns to the sub-location's stored game
extern int g_nScaleParticle;          // emitter of "scale_particle"
extern int g_nHintAnim;               // animation of the hint, -1 none
extern bool g_bSubGameSaveFlag;       // read by the save writer for a sub-game's entry; true at start

// --- Additional games ---
extern bool g_bAddlyGameRunning;        // an additional game is running
extern bool g_bAutoSkip;                // developer auto-skip of every additional game
extern bool g_bFieldBusy;               // the field-busy byte
extern bool g_bInventoryWasOpen;        // the inventory panel was open when the game started
extern CBaseGui* g_pCloseMiniWindowBtn; // "CloseMiniWindowBtn", cached when the location scene is made
extern float g_fSkipChargeDelay;        // seconds before the skip button starts charging
extern float g_fSkipChargePercent;      // 0 to 100, shown by the skip button's charge display
extern int g_nTutorialMiniGame;         // the mini-game last announced to the tutorial

// --- Mini window ---
extern float g_fMiniWindowDelay;  // seconds; no mini-window fade advances while above 0
extern bool g_bMiniWindowRender;  // set while a game's stage is drawn inside the mini window
extern bool g_bMiniInterfaceShown;  // the game screen shows the mini window's interface

// --- Per-frame update ---
extern bool g_bCloseAllMiniWindows;   // the next update closes every additional game
extern float g_fHintCharge;           // seconds of hint recharge
extern float g_fMainGameAlpha;        // 0-255: the main game's alpha during a game switch
extern CBaseGame* g_pOutgoingGame;    // the main game fading out after a switch
extern bool g_bPlayerSwitchPending;   // a switch to the other player is pending
extern bool g_bTutorialLock;          // a tutorial step holds the interface
extern bool g_bSubGameCompleted;      // an additional game completed; cleared when its window closes
extern bool g_bRerunUpdate;           // the update runs again once with dt 0
extern bool g_bLocationSceneReady;    // set by the location scene once it runs; read by the hint

// --- Flights to controls ---
// When set, its screen position is added to the target of every flight to an interface control.
extern CBaseGui* g_pFlightTargetOffset;

// Every value above, and the score counter, back to its program-start value (tests).
void ResetFlowGlobals();
