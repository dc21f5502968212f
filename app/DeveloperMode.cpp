// Developer mode; see DeveloperMode.h.
#include "app/DeveloperMode.h"

#include <sys/time.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/platform/PathResolver.h"
#include "engine/platform/UserDirs.h"
#include "app/AppGlobals.h"
#include "app/AppServices.h"
#include "app/Application.h"
#include "core/HandleRecords.h"
#include "engine/system/Engine.h"
#include "flow/DeveloperWorldTools.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "gui/DeveloperControls.h"
#include "world/ObjectLoading.h"

// Turns each frame's keyboard state into debug switches, cheats and editing input. The frame
// callback runs HandleCheatKeys, then HandleDebugKeys, and later, in cheat mode with the game
// running, RunDeveloperControls before RunDeveloperTools. The first two share g_bDebugKeyLatch,
// which HandleDebugKeys sets last, so both see the previous value and a held key acts once. The
// other two pack mouse and arrow keys into input records for the tools.
bool g_bDebugInfo = false;
bool g_bShowFps = false;
bool g_bShowFrameList = false;
bool g_bShowSoundList = false;
int g_nDebugEditKind = 0;
bool g_bDebugSkipGame = false;
bool g_bDebugKeyE = false;
bool g_bDebugTab = false;
bool g_bDebugKeyF2 = false;
bool g_bDebugF8 = false;
bool g_bDebugKeyM = false;
bool g_bPointerScreenshot = false;
bool g_bDebugF = false;
bool g_bDebugA = false;
bool g_bDebugKeyLatch = false;
bool g_bMiniWindowInterface = false;
CWorldObject* g_pDebugWorldObject = nullptr;
engVector g_DebugOffset;

namespace {

// Windows virtual-key numbers the keys are compared against.
enum : int {
    kTab = 0x09, kShift = 0x10, kCtrl = 0x11, kAlt = 0x12, kScrollLock = 0x91, kCloseBracket = 0xDD,
    kLeftButton = 0x01, kRightButton = 0x02, kNumpad4 = 0x64, kNumpad6 = 0x66,
    kF1 = 0x70, kF2 = 0x71, kF4 = 0x73, kF8 = 0x77, kF11 = 0x7A,
    kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28,
};

// Alt+F has a latch of its own because it is tested outside the shared one, so it works even while
// another developer key is down.
bool g_altFLatch = false;

bool Held(Engine* e, int key) { return e->Input_GetKeyState(key); }
bool Held(Engine* e, char key) { return e->Input_GetKeyState(static_cast<int>(key)); }

// Keys that are read as held and flip a switch have to be listed here, or they would flip it on
// every frame while down. 2, 4, 5 and 6 can stay out: they only store the same kind again.
bool AnyDeveloperKeyHeld(Engine* e) {
    for (int key = kF1; key <= kF11; ++key) {
        if (key == kF4 && Held(e, kAlt)) continue;  // F4 counts only without Alt
        if (Held(e, key)) return true;
    }
    for (char key : {'E', 'V', 'H', 'J', 'L', 'M', 'S', 'F', 'A', '3', 'I', 'O', 'W'})
        if (Held(e, key)) return true;
    return false;
}

// This frame's arrow-key movement of the developer tools: 10 units with Alt, 1 with Shift, else 0.03.
void ArrowKeyMove(Engine* e, float* dx, float* dy) {
    // Alt wins over Shift. The step is per call, not scaled by time: 60 calls a second at 0.03
    // move 1.8 units. Opposite arrows cancel out.
    const float step = Held(e, kAlt) ? 10.0f : (Held(e, kShift) ? 1.0f : 0.03f);
    *dx = (Held(e, kRight) ? step : 0.0f) - (Held(e, kLeft) ? step : 0.0f);
    *dy = (Held(e, kDown) ? step : 0.0f) - (Held(e, kUp) ? step : 0.0f);
}

}  // namespace

const char* DebugEditKindName(int kind) { return DeveloperWorldTools::EditKindName(kind); }

bool HandleCheatKeys(Engine* e) {
    if (!g_bCheatMode || !e) return false;
    const bool keyI = Held(e, 'I'), keyO = Held(e, 'O'), keyW = Held(e, 'W');
    AppServices& services = GetAppServices();
    if ((keyI || keyO) && services.CheatKeysBlocked()) return false;
    if (keyI && !g_bDebugKeyLatch) {
        services.WriteSaveTrace("CHEAT button ENGK_I used");
        // Dropped before the reload, so that the tools do not go on pointing at an object of the
        // location being replaced.
        g_pDebugWorldObject = nullptr;
        services.CheatRestartProfileGame();
        services.CheatReloadLocation();
    }
    if (keyO && !g_bDebugKeyLatch) {
        services.WriteSaveTrace("CHEAT button ENGK_O used");
        g_pDebugWorldObject = nullptr;
        services.CheatReloadLocation();
    }
    if (keyW && !g_bDebugKeyLatch) services.CheatSwitchParallelGame();
    return false;
}

void HandleDebugKeys(Engine* e) {
    if (!g_bCheatMode || !g_bWindowFocused || !e) return;
    AppServices& services = GetAppServices();
    // Cleared on each call that passes the guard and set only while unlatched, so a held key gives
    // one true frame at most.
    g_bDebugSkipGame = g_bDebugKeyE = g_bDebugKeyF2 = false;

    UpdateFpsControl(g_bShowFps, e->Timer_GetFPS());

    const bool altF = Held(e, kAlt) && Held(e, 'F');
    if (altF && !g_altFLatch) g_bShowFps = !g_bShowFps;
    g_altFLatch = altF;

    if (!g_bDebugKeyLatch) {
        if (e->Input_KeyUp(kCloseBracket)) services.ClearProfileVolumesAndFullScreen();
        // F4 pressed with a mouse button down still sets the latch, so letting go of the button
        // afterwards does not skip the game.
        if (Held(e, kF4) && !Held(e, kAlt) && !Held(e, kLeftButton) && !Held(e, kRightButton)) g_bDebugSkipGame = true;
        if (Held(e, 'E')) g_bDebugKeyE = true;
        const struct {
            char key;
            int kind;
        } kinds[] = {{'2', 0}, {'3', 1}, {'4', 16}, {'5', 256}, {'6', 4096}};
        // With 2 and 5 held the loop stores 0 and then 256, and 256 stays.
        for (const auto& k : kinds)
            if (Held(e, k.key)) g_nDebugEditKind = k.kind;  // the last held key of the order wins
        if (e->Input_KeyDown(kTab)) g_bDebugTab = !g_bDebugTab;
        if (Held(e, kF2)) g_bDebugKeyF2 = true;
        if (e->Input_KeyUp(kScrollLock)) g_bShowFrameList = !g_bShowFrameList;
        if (Held(e, kF8)) {
            g_bDebugF8 = !g_bDebugF8;
            // The data check of the objects lists: this toggle with cheat mode from the command line.
            SetObjectDataCheck(g_bDebugF8 && g_bCheatsOnSwitch);
        }
        if (Held(e, 'J')) g_bShowSoundList = !g_bShowSoundList;
        if (Held(e, 'M')) {
            // Stays set for the rest of the frame; the frame callback clears it at its end.
            g_bDebugKeyM = true;
            // The location play opens its in-game menu in its next frame.
            if (g_pGameControlCenter) g_pGameControlCenter->m_bDeveloperMenuRequest = true;
        }
        // Ctrl has to be down before S: S alone sets the latch, and adding Ctrl then does nothing.
        if (Held(e, 'S') && Held(e, kCtrl)) g_bPointerScreenshot = true;
        if (Held(e, 'F')) g_bDebugF = !g_bDebugF;
        if (Held(e, 'A')) g_bDebugA = !g_bDebugA;
        if (Held(e, 'V')) services.AchievementDeveloperAction();
        if (e->Input_KeyDown(kF11) && services.HasLocationController()) {
            g_bMiniWindowInterface = !g_bMiniWindowInterface;
            services.ShowMiniWindowInterface(g_bMiniWindowInterface);
        }
    }
    // Has to come last, since setting it earlier would hide a new press from the block above. One
    // latch serves all listed keys: a second key pressed while the first is down is ignored until
    // all are up.
    g_bDebugKeyLatch = AnyDeveloperKeyHeld(e);
}

void RunDeveloperTools(Engine* e) {
    TextBlockNudging& nudging = GetTextBlockNudging();
    // Set before the early return, so that a call without cheat mode also switches nudging off.
    nudging.on = g_bCheatMode && e;
    if (!g_bCheatMode || !e) return;
    if (g_bDebugInfo && Held(e, 'X') && e->Input_KeyUp('C')) GetAppServices().CloseTopmostDialog();
    DeveloperWorldInput input;
    GetGameMousePos(&input.mouseX, &input.mouseY);
    input.rightButtonHeld = Held(e, kRightButton);
    ArrowKeyMove(e, &input.dx, &input.dy);
    input.resetReleased = e->Input_KeyUp('R');
    // Numpad 4 wins when both go down in the same frame.
    input.movieStep = e->Input_KeyDown(kNumpad4) ? -1 : (e->Input_KeyDown(kNumpad6) ? 1 : 0);
    input.editKind = g_nDebugEditKind;
    input.debugInfo = g_bDebugInfo;
    input.frameList = g_bShowFrameList;
    GetAppServices().RunDeveloperTools(input);
    // The text blocks: the one whose control the right button is let go over is edited, its offset
    // nudged by 1 a frame with Shift, else 0.03.
    nudging.rightButtonUp = e->Input_KeyUp(kRightButton);
    nudging.mouse = {input.mouseX, input.mouseY};
    // Alt is not read here, unlike in ArrowKeyMove: Alt with an arrow nudges a text block by 0.03,
    // not 10.
    const float step = Held(e, kShift) ? 1.0f : 0.03f;
    nudging.move = {(Held(e, kRight) ? step : 0.0f) - (Held(e, kLeft) ? step : 0.0f),
                    (Held(e, kDown) ? step : 0.0f) - (Held(e, kUp) ? step : 0.0f)};
}

std::string DeveloperProfileName() {
    const char* setting = std::getenv("CORVANE_DEVELOPER_PROFILE");
    // A variable that is set but empty counts as not set.
    return setting && *setting ? setting : "Vod7Ivurir";
}

bool CheatModeForProfile(const std::string& name, bool current, bool cheats_on_switch, bool cheater_enabled) {
    const std::string twin = ".extra";
    // The size test comes first because the subtraction would wrap around for a name shorter than
    // the suffix.
    const bool is_twin = name.size() >= twin.size() && name.compare(name.size() - twin.size(), twin.size(), twin) == 0;
    // Here the mode is left as it was: "Player.extra" keeps whatever "Player" had if that was the
    // mode passed in. Any other name has it decided afresh below, which can also turn it off.
    if (cheats_on_switch || is_twin) return current;
    return cheater_enabled && name == DeveloperProfileName();
}

void WriteDebugAdvLog(const std::string& text) {
    if (!g_bLogAdv) return;
    const std::string logs = platform::LogsDir();
    if (logs.empty()) return;
    // Opened and closed for each entry, so a finished line has left the program's buffer before
    // the game goes on.
    std::FILE* file = platform::OpenFile(logs + "debug_adv.log", "a+");
    if (!file) return;
    timeval now{};
    gettimeofday(&now, nullptr);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    std::fprintf(file, "%d:%d:%d.%d : , %s \n", local.tm_hour, local.tm_min, local.tm_sec,
                 static_cast<int>(now.tv_usec / 1000), text.c_str());
    std::fclose(file);
}

void RunDeveloperControls(Engine* e) {
    if (!g_bCheatMode || !e) return;
    DeveloperControlInput input;
    input.rightButtonHeld = Held(e, kRightButton);
    ArrowKeyMove(e, &input.dx, &input.dy);
    input.debugInfo = g_bDebugInfo;
    g_DebugOffset = RunDeveloperControlTools(input);
}
