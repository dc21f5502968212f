// The application's process-wide values; see AppGlobals.h.
#include "app/AppGlobals.h"

#include "core/Stage.h"
#include "engine/gfx/DistortionMesh.h"
#include "engine/media/Material.h"
#include "gui/ButtonFrameFlags.h"

Engine* g_Engine = nullptr;
CVfs* g_pVfs = nullptr;
CMutex* g_pAppLock = nullptr;
intrusive_ptr<Stage> g_pRootStage;
STDMaterial* g_pMaterial = nullptr;
ResourceManager* g_pResourceManager = nullptr;
Sprite* g_pWideScreenSprite = nullptr;
Sprite* g_pFullScreenSprite = nullptr;
DistortionMesh* g_pLevelBlurMesh = nullptr;
Sprite* g_EdgeFieldSprites[8] = {};

bool g_bLogAdv = false;
bool g_bCheatMode = false;
bool g_bCheatsOnSwitch = false;
bool g_bNoBranding = false;
bool g_bFastHint = false;
int g_nAdvertiserType = 0;

float g_fDesignWidth = 1024;
float g_fDesignHeight = 768;
ScreenLayout g_ScreenLayout;

// A reference, not a copy: the flag is stored behind GameRunning(), so a write through either name
// is seen through the other. The references below to ButtonPressTaken(), FrameCursorKind() and the
// like work the same way.
bool& g_bGameRunning = GameRunning();
bool g_bLoadFinished = true;
bool g_bSkipEscapeOnce = false;
bool g_bWindowFocused = true;
bool g_bEffectsRunning = true;
bool g_bAppStarted = false;

bool& g_bButtonPressTaken = ButtonPressTaken();
bool g_bMovieClickTaken = false;
bool g_bObjectHoverFree = true;
bool& g_bButtonHovered = ButtonHovered();
int& g_nFrameCursorKind = FrameCursorKind();
bool& g_bShowCursor = FrameCursorShown();
std::vector<std::string>& g_ClickedButtonNames = ClickedButtonNames();

bool g_bScreenshotRequested = false;
bool& g_bScreenCaptureRequested = ScreenCaptureRequested();
RenderTargetEntry* g_pCaptureTarget = nullptr;
bool g_bSystemCursorShown = true;
int g_nFrameDimAlpha = 0;

std::vector<int> g_CursorAnimIds;
std::vector<int> g_CursorEmitters;
// Stays -1 until the start routine creates the animation; the stop routine passes it on as it
// stands, even after a start that ended early.
int g_nCursorAnimId = -1;

std::string g_CommandLine;

// A plain substring search, case-sensitive and blind to word borders: "-cheats_on" and "cheats_on"
// both match "cheats_on". Null and empty words give false; without the second test an empty word
// would match everything.
bool CommandLineHas(const char* word) {
    return word && *word && g_CommandLine.find(word) != std::string::npos;
}
