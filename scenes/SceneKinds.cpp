// The scene kinds; see SceneKinds.h.
#include "scenes/SceneKinds.h"

#include "flow/SceneManager.h"

void RegisterSceneKinds(CSceneManager& manager) {
    // The scene classes register here as they are built; until then the program's stand-in
    // answers kind 1.
    (void)manager;
}
