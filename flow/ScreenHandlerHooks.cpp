// The handler state of the game screen; see ScreenHandlerHooks.h.
#include "flow/ScreenHandlerHooks.h"

namespace {
// Backing store of the accessors below, which hand out references into its one instance: callers
// read and write a value through the same call, and the others see the change on their next read.
// Nothing here clears a flag after it is read; it stays until a caller or the reset changes it.
struct ScreenHandlerValues {
    bool gameList = false, activeAreas = false, finishMiniGame = false, noEmitters = false;
    bool pause = false, noFade = false, afterGame = false, comicsFromMap = false, playerSwitch = false;
    float scrollX = 0, scrollY = 0;
};
ScreenHandlerValues& TheScreenHandlerValues() {
    static ScreenHandlerValues values;
    return values;
}
}  // namespace

bool& DebugGameListShown() { return TheScreenHandlerValues().gameList; }
bool& DebugActiveAreasShown() { return TheScreenHandlerValues().activeAreas; }
bool& DebugFinishMiniGame() { return TheScreenHandlerValues().finishMiniGame; }
bool& DebugNoEmitters() { return TheScreenHandlerValues().noEmitters; }
bool& PauseRequested() { return TheScreenHandlerValues().pause; }
bool& NoFadeAfterConversation() { return TheScreenHandlerValues().noFade; }
bool& AfterGameConversationStarted() { return TheScreenHandlerValues().afterGame; }
bool& ComicsOpenedByGlobalMap() { return TheScreenHandlerValues().comicsFromMap; }
bool& PlayerSwitchRequested() { return TheScreenHandlerValues().playerSwitch; }
float& SwitchScrollX() { return TheScreenHandlerValues().scrollX; }
float& SwitchScrollY() { return TheScreenHandlerValues().scrollY; }
// Assigns over the instance, so references taken earlier stay valid and read false or 0.
void ResetScreenHandlerState() { TheScreenHandlerValues() = ScreenHandlerValues{}; }
