// Which scene the scene manager switches to on its next updates: bare scenes stand in for the
// kinds while they run, so a test reads the switch a program request left pending without making
// a real menu or location. The stand-ins go again afterwards.
#pragma once
#include <memory>

#include "flow/SceneManager.h"
#include "scenes/BaseScene.h"

// The kind of the scene the manager is on after two more updates (a deferred switch is made on
// the second), 0 when it makes none. The scene current before goes first, so a kind left current
// by earlier code (a location scene made outside the manager adopts its kind) never answers.
inline int KindSwitchedToOnNextUpdates(CSceneManager& manager = GetSceneManager()) {
    struct BareScene : CBaseScene {
        bool Create(const char*) override { return true; }
    };
    manager.ReleaseScene();
    for (int kind = 1; kind <= 4; ++kind) manager.SetCreator(kind, [] { return std::make_unique<BareScene>(); });
    manager.Update(0.016f);
    manager.Update(0.016f);
    const int switchedTo = manager.GetCurrentKind();
    manager.ReleaseScene();
    for (int kind = 1; kind <= 4; ++kind) manager.SetCreator(kind, nullptr);
    return switchedTo;
}
