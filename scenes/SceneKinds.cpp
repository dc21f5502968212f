// The scene kinds; see SceneKinds.h.
#include "scenes/SceneKinds.h"

#include <memory>

#include "flow/SceneManager.h"
#include "player/PlayerHost.h"
#include "scenes/AuthorizeScene.h"
#include "scenes/BaseGameScene.h"
#include "scenes/HidingObjectsScene.h"
#include "scenes/NextLocationScene.h"

void RegisterSceneKinds(CSceneManager& manager) {
    manager.SetCreator(1, [] { return std::make_unique<CAuthorizeScene>(); });
    manager.SetCreator(2, [] { return std::make_unique<CBaseGameScene>(); });
    manager.SetCreator(kHidingObjectsSceneKind, [] { return std::make_unique<CHidingObjectsScene>(); });
    manager.SetCreator(4, [] { return std::make_unique<CNextLocationScene>(); });
    // The profile's options resume the back music once after the main menu was made.
    PlayerHost& host = GetPlayerHost();
    host.menuResumePending = [] { return CAuthorizeScene::ResumePending(); };
    host.clearMenuResumePending = [] { CAuthorizeScene::ClearResumePending(); };
}
