// The program's scene scroll: the location's scroll controller runs once per frame with the
// pointer, the buttons and the location play's switches, and every location load gives it the
// scene size.
#include "app/GameServices.h"

#include "data/GameParamsGlobal.h"
#include "engine/resources/ResourceManager.h"
#include "app/AppGlobals.h"

#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/LocationLoading.h"
#include "game/LocationHost.h"
#include "game/SceneScroller.h"
#include "gui/GuiManager.h"

namespace {

// The four edge zones of "edge_field_mask" from the main resources (left, top, right, bottom),
// once the resources exist.
void LoadSceneScrollZones(SceneScroller& scroller) {
    if (scroller.zonesLoaded || !g_pResourceManager) return;
    const TEdgeFieldMask& mask = GameParams().edge_field_mask;
    const std::string* names[4] = {&mask.left_spt, &mask.top_spt, &mask.right_spt, &mask.bottom_spt};
    for (int i = 0; i < 4; ++i)
        scroller.zones[i] = names[i]->empty() ? nullptr : g_pResourceManager->GetSprite(names[i]->c_str());
    scroller.zonesLoaded = true;
}

}  // namespace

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
    // The earthquake moves the offset itself while it shakes the scene.
    input.earthquake = g_pGameControlCenter->m_Earthquake.running;
    input.hasProfile = HasProfile();
    input.wideScreen = ProfileWideScreen();
    SceneScroller& scroller = GetSceneScroller();
    LoadSceneScrollZones(scroller);
    scroller.Update(input);
}
