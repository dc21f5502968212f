// The program's scene scroll: the location's scroll controller runs once per frame with the
// pointer, the buttons and the location play's switches, and every location load gives it the
// scene size.
#include "engine/shell/GameServices.h"

#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/LocationLoading.h"
#include "game/LocationHost.h"
#include "game/SceneScroller.h"
#include "gui/GuiManager.h"

void GameServices::InstallSceneScroll() {
    LocationLoadHooks& hooks = GetLocationLoadHooks();
    auto previous = hooks.setSceneSize;
    hooks.setSceneSize = [previous](float width, float height) {
        SceneSize() = engVector{width, height};
        if (previous) previous(width, height);
    };
}

void GameServices::UpdateSceneScroll(float) {
    if (!g_pGameControlCenter || !g_pMainGame) return;
    LocationHost& host = GetLocationHost();
    SceneScrollInput input;
    host.PointerPosition(&input.pointer.x, &input.pointer.y);
    input.leftHeld = host.KeyHeld(1);
    input.rightHeld = host.KeyHeld(2);
    CGuiManager* gui = GuiManagerIfAlive();
    input.modalOpen = gui && gui->IsModalDialogOpen();
    input.interaction = host.InteractionEnabled();
    input.hasProfile = HasProfile();
    input.wideScreen = ProfileWideScreen();
    GetSceneScroller().Update(input);
}
