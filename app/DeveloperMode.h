// Developer (cheat) mode: the debug key switches read each frame, the developer profile rule that
// turns cheat mode on, and the advanced debug log. Nothing here acts unless cheat mode is on.
#pragma once
#include <string>

#include "engine/util/engVector.h"

class Engine;

// Developer switches (all false at start).
extern bool g_bDebugInfo;
extern bool g_bShowFps;
extern bool g_bShowFrameList;
extern bool g_bShowSoundList;
extern int g_nDebugEditKind;
extern bool g_bDebugSkipGame;
extern bool g_bDebugKeyE;
extern bool g_bDebugTab;
extern bool g_bDebugKeyF2;
extern bool g_bDebugF8;
extern bool g_bDebugKeyM;
extern bool g_bPointerScreenshot;
extern bool g_bDebugF;
extern bool g_bDebugA;
extern bool g_bDebugKeyLatch;
extern bool g_bMiniWindowInterface;  // F11 with a location controller: the additional game in its mini window

// The developer tools' selection: an interface control or a world object (one clears the other).
// The interface and world-object layers set and read them; the I and O keys clear the world object.
class CBaseGui;
class CWorldObject;
extern CBaseGui* g_pDebugControl;
extern CWorldObject* g_pDebugWorldObject;

// The developer tools' debug offset: each frame (0, 0) plus the move the arrow keys gave the
// selected control.
extern engVector g_DebugOffset;

// The name of an edit kind ("world_object", "hint_delta", ...); empty for any other value.
const char* DebugEditKindName(int kind);

// The cheat keys I (restart the profile's game), O (reload the location) and W (switch the parallel
// game), cheat mode only; answers false.
bool HandleCheatKeys(Engine* engine);

// The frame's debug keys (cheat mode and a focused window only): one action per key press, held
// back by the latch until every developer key is released. Also keeps the "fps" control's text.
void HandleDebugKeys(Engine* engine);

// The developer tools of the frame (cheat mode): with the developer information on, X held and C
// released close the topmost dialog; the mouse in design units and the arrow-key step (10 with
// Alt, 1 with Shift, else 0.03) go to the interface and world-object layers; the text blocks take
// this frame's right button, mouse and arrow keys (1 with Shift, else 0.03).
void RunDeveloperTools(Engine* engine);

// The developer step of the frame for interface controls (cheat mode only): the right mouse button
// picks the control under the mouse, the arrow keys move it (10 units with Alt, 1 with Shift, else
// 0.03) together with the debug offset, and "text_debug_gui_int" shows it.
void RunDeveloperControls(Engine* engine);

// The developer profile name: a setting (environment variable CORVANE_DEVELOPER_PROFILE) whose
// default is the name the game has always used.
std::string DeveloperProfileName();

// Cheat mode after selecting a profile: unchanged when the command line switched it on or the name
// is a bonus-chapter twin (".extra"); otherwise on exactly for the developer name while the game
// parameter "zkp_cheater_enabled" is on.
bool CheatModeForProfile(const std::string& name, bool current, bool cheats_on_switch, bool cheater_enabled);

// Appends "H:M:S.ms : , text " to "debug_adv.log" in the logs folder when "log_adv" was given.
void WriteDebugAdvLog(const std::string& text);
