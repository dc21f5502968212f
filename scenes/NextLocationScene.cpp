// The splash between locations; see NextLocationScene.h.
#include "scenes/NextLocationScene.h"

#include "core/Motion.h"
#include "flow/SceneManager.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "world/WorldObjectRegistry.h"

namespace {
// Clears the old location's data and then asks once for the scene that follows, while the black
// blender runs on top. Create puts handOver_ back to 0, Update moves it to 1, and its arrival
// there sends the request.
constexpr int kSplashLocationKind = 3;
}  // namespace

bool CNextLocationScene::Create(const char* script) {
    handOver_ = 0;
    // World data and saved location state are reset before the base Create, so both are gone even
    // when that fails.
    GetWorldObjectRegistry().ReleaseLocationData();
    if (Profile* profile = GetProfileManager().GetCurrentProfile())
        profile->GetActiveSaveLocation().ResetForNextLocation();
    if (!CBaseScene::Create(script)) return false;
    alpha = 0;
    Start(true, false, false);
    return true;
}

void CNextLocationScene::Update(float dt) {
    CBlackBlender::Update(dt);
    const float target = 1.0f;
    // ApproachValue snaps within 1 of its target: the hand-over arrives in the first update.
    if (handOver_ == target) return;
    ApproachValue(handOver_, target, 1.0f, &dt);
    // handOver_ stays at the target afterwards, so the early return above keeps later updates from
    // asking again.
    if (handOver_ == target) GetSceneManager().RequestScene(kSplashLocationKind, false);
}

void CNextLocationScene::RenderSceneLayer() { CBlackBlender::Render(); }
