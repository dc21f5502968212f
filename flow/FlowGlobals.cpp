/*
 * Holds the storage and start values of the flow's shared state, and puts the same values back in
 * ResetFlowGlobals. The pointers are plain and own nothing, so code that destroys a game must call
 * ForgetRunningGameSlots or a slot would dangle. Two names are references to values kept
 * elsewhere, so writing them changes the other owner's data. The start values stand twice, here
 * and in the reset, and the two must be changed together.
 */
#include "flow/FlowGlobals.h"

#include "core/Stage.h"
#include "engine/files/NameReport.h"
#include "engine/resources/ResourceManager.h"
#include "flow/ExtrasPlayRequest.h"
#include "flow/ScoreCounter.h"
#include "player/ProfileManager.h"

CGameControlCenter* g_pGameControlCenter = nullptr;
int m_nCurrentGame = -1;
int m_nCurrentSubLocation = -1;
CBaseGame* g_pMainGame = nullptr;
CBaseGame* g_pResidentGame = nullptr;
CBaseGame* g_pAdditionalGame = nullptr;
TGame* g_pMainGameDesc = nullptr;
TGame* g_pPhaseGameDesc = nullptr;
TSubLocation* g_pCurrentSubLocation = nullptr;
CBaseGui* g_pRightMenu = nullptr;
ResourceManager* g_pLocationResources = nullptr;
const LevelEntry* g_pCurrentLevel = nullptr;

// A set passed in is searched alone: a name missing there does not fall back to the location's
// resources. Without a passed set and before the location's resources exist, the answer is null
// with no report, the same as for an empty name.
Sprite* LocationSpriteNamed(const std::string& name, ResourceManager* resources) {
    if (!resources) resources = g_pLocationResources;
    if (name.empty() || !resources) return nullptr;
    if (Sprite* sprite = resources->GetSprite(name.c_str())) return sprite;
    const std::string script = resources->ScriptName().empty() ? "the location's resources" : resources->ScriptName();
    ReportUnresolvedName("sprite", name, "is unknown: " + script + " does not declare it; it is not drawn");
    return nullptr;
}
int g_nCurrentPlayer = 0;
int g_nFadeAction = 0;
bool g_bLocationLoaded = false;
bool g_bReplayMode = false;
// Being an alias, it takes its start value from SavingEnabled; only the reset assigns true here.
bool& g_bSavingEnabled = SavingEnabled;
std::string g_sStartLevel;
// Bound once at program start to the state field of the request; the reset clears that field
// through it and leaves the request's other fields alone.
int& g_nReplayStep = GetExtrasPlayRequest().state;
bool g_bSwitchingToNextGame = false;
bool g_bReturningToStoredGame = false;
int g_nScaleParticle = -1;
int g_nHintAnim = -1;
bool g_bSubGameSaveFlag = true;

bool g_bAddlyGameRunning = false;
bool g_bAutoSkip = false;
bool g_bFieldBusy = false;
bool g_bInventoryWasOpen = false;
CBaseGui* g_pCloseMiniWindowBtn = nullptr;
float g_fSkipChargeDelay = 0;
float g_fSkipChargePercent = 0;
int g_nTutorialMiniGame = -1;

float g_fMiniWindowDelay = 0;
bool g_bMiniWindowRender = false;
bool g_bMiniInterfaceShown = false;

bool g_bCloseAllMiniWindows = false;
float g_fHintCharge = 0;
float g_fMainGameAlpha = 255;
CBaseGame* g_pOutgoingGame = nullptr;
bool g_bPlayerSwitchPending = false;
bool g_bTutorialLock = false;
bool g_bSubGameCompleted = false;
bool g_bRerunUpdate = false;
bool g_bLocationSceneReady = false;

CBaseGui* g_pFlightTargetOffset = nullptr;

void ForgetRunningGameSlots(CBaseGame* game) {
    if (!game) return;
    // The pointer is only compared, never dereferenced, so a game may pass itself while it is
    // being destroyed. The loop goes on after a match because one game can stand in several slots.
    for (CBaseGame** slot : {&g_pOutgoingGame, &g_pMainGame, &g_pAdditionalGame, &g_pResidentGame})
        if (*slot == game) *slot = nullptr;
}

void ResetFlowGlobals() {
    // Pointers are only nulled here and nothing is deleted; whoever owns the objects must release
    // them separately.
    g_pGameControlCenter = nullptr;
    m_nCurrentGame = -1;
    m_nCurrentSubLocation = -1;
    g_pMainGame = nullptr;
    g_pResidentGame = nullptr;
    g_pAdditionalGame = nullptr;
    g_pMainGameDesc = nullptr;
    g_pPhaseGameDesc = nullptr;
    g_pCurrentSubLocation = nullptr;
    g_pRightMenu = nullptr;
    g_pLocationResources = nullptr;
    g_pCurrentLevel = nullptr;
    g_nCurrentPlayer = 0;
    g_nFadeAction = 0;
    g_bLocationLoaded = false;
    g_bReplayMode = false;
    // This flag has no variable above: the function hands out a reference to it, and the reset
    // writes through that.
    GameStartHold() = false;
    g_bSavingEnabled = true;
    g_sStartLevel.clear();
    g_nReplayStep = 0;
    g_bSwitchingToNextGame = false;
    g_bReturningToStoredGame = false;
    g_nScaleParticle = -1;
    g_nHintAnim = -1;
    g_bSubGameSaveFlag = true;

    g_bAddlyGameRunning = false;
    g_bAutoSkip = false;
    g_bFieldBusy = false;
    g_bInventoryWasOpen = false;
    g_pCloseMiniWindowBtn = nullptr;
    g_fSkipChargeDelay = 0;
    g_fSkipChargePercent = 0;
    g_nTutorialMiniGame = -1;

    g_fMiniWindowDelay = 0;
    g_bMiniWindowRender = false;
    g_bMiniInterfaceShown = false;

    g_bCloseAllMiniWindows = false;
    g_fHintCharge = 0;
    g_fMainGameAlpha = 255;
    g_pOutgoingGame = nullptr;
    g_bPlayerSwitchPending = false;
    g_bTutorialLock = false;
    g_bSubGameCompleted = false;
    g_bRerunUpdate = false;
    g_bLocationSceneReady = false;

    g_pFlightTargetOffset = nullptr;
    // The score counter is the program's one too: a game played before would leave its score.
    GetScoreCounter() = ScoreCounter();
}
