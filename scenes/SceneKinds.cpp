// The scene kinds; see SceneKinds.h.
#include "scenes/SceneKinds.h"

#include <memory>

#include "flow/SceneManager.h"
#include "player/PlayerHost.h"
#include "scenes/AuthorizeScene.h"
#include "scenes/HidingObjectsScene.h"

void RegisterSceneKinds(CSceneManager& manager) {
    manager.SetCreator(1, [] { return std::make_unique<CAuthorizeScene>(); });
    manager.SetCreator(kHidingObjectsSceneKind, [] { return std::make_unique<CHidingObjectsScene>(); });
    // The profile's options resume the back music once after the main menu was made.
    PlayerHost& host = GetPlayerHost();
    host.menuResumePending = [] { return CAuthorizeScene::ResumePending(); };
    host.clearMenuResumePending = [] { CAuthorizeScene::ClearResumePending(); };
}
