// The application's process-wide values: the engine and its services, the command-line switches,
// the design size, the running and focus flags and the per-frame claims other subsystems reset.
#pragma once
#include <string>
#include <vector>

#include "core/RefCounter.h"
#include "app/ScreenLayout.h"

class Engine;
class CVfs;
class CMutex;
class Stage;
class ResourceManager;
class Sprite;
class DistortionMesh;
class STDMaterial;
struct RenderTargetEntry;

extern Engine* g_Engine;
extern CVfs* g_pVfs;        // the virtual file system
extern CMutex* g_pAppLock;  // guards the loading-progress counters of the loading screen
extern intrusive_ptr<Stage> g_pRootStage;  // the root of the display tree
extern STDMaterial* g_pMaterial;           // the one standard material
extern ResourceManager* g_pResourceManager;  // the main resource set of "Data/main.res"
extern Sprite* g_pWideScreenSprite;          // "spt_wide_scr" of the main resource set
extern Sprite* g_pFullScreenSprite;          // an untextured sprite over the design size
extern DistortionMesh* g_pLevelBlurMesh;     // drawn from the render target "LevelBlur"
extern Sprite* g_EdgeFieldSprites[8];        // the "edge_field_mask" sprites: four edges, then the same scrolling

// Command-line switches
extern bool g_bLogAdv;
extern bool g_bCheatMode;
extern bool g_bCheatsOnSwitch;
extern bool g_bNoBranding;
extern bool g_bFastHint;
extern int g_nAdvertiserType;

// Design size of the game's layout, and the layout of the design on the window
extern float g_fDesignWidth;
extern float g_fDesignHeight;
extern ScreenLayout g_ScreenLayout;

// Run state
extern bool& g_bGameRunning;    // clear while a location loads (the display tree reads it too)
extern bool g_bLoadFinished;
extern bool g_bSkipEscapeOnce;
extern bool g_bWindowFocused;
extern bool g_bEffectsRunning;  // on while the application is active: the snow sweep runs only then
extern bool g_bAppStarted;

// Per-frame claims, reset at the start of every frame
extern bool& g_bButtonPressTaken;  // the buttons' flags live in gui/ButtonFrameFlags.h
extern bool g_bMovieClickTaken;
extern bool g_bObjectHoverFree;
extern bool& g_bButtonHovered;
extern int& g_nFrameCursorKind;  // the interface's frame flags (gui/ButtonFrameFlags.h)
extern bool& g_bShowCursor;
extern std::vector<std::string>& g_ClickedButtonNames;

// Render requests
extern bool g_bScreenshotRequested;
extern bool& g_bScreenCaptureRequested;  // the display tree's request flag (the frame render clears it)
extern RenderTargetEntry* g_pCaptureTarget;  // the target of the capture pass in progress, else null
extern bool g_bSystemCursorShown;
extern int g_nFrameDimAlpha;

// Media started by the start routine
extern std::vector<int> g_CursorAnimIds;
extern std::vector<int> g_CursorEmitters;
extern int g_nCursorAnimId;

// The command line as the program received it (cut to 511 bytes) and the substring switch test.
extern std::string g_CommandLine;
bool CommandLineHas(const char* word);
