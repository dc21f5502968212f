// Developer (cheat) mode: the debug key switches read each frame, the developer profile rule that
// turns cheat mode on, and the advanced debug log. Nothing here acts unless cheat mode is on.
#pragma once
#include <string>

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

// The name of an edit kind ("world_object", "hint_delta", ...); empty for any other value.
const char* DebugEditKindName(int kind);

// The frame's debug keys (cheat mode and a focused window only): one action per key press, held
// back by the latch until every developer key is released.
void HandleDebugKeys(Engine* engine);

// The developer step of the frame for interface controls (cheat mode only): the right mouse button
// picks the control under the mouse, the arrow keys move it (10 units with Alt, 1 with Shift, else
// 0.03), and "text_debug_gui_int" shows it.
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
