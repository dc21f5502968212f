// The demo's stand-in for the main-menu scene (scene kind 1) until the main menu exists: made from
// its scene script and decor like every scene, it draws the background picture and the greeting
// in the background and scene layers, starts the back music, clicks on mouse presses, reads the
// tween pools and interface layer 1 when made and fades in the menu's frame.
#pragma once
#include <memory>

#include "scenes/BaseScene.h"

class DemoOptionsListener;
class Sprite;

class StandInScene : public CBaseScene {
public:
    StandInScene();
    ~StandInScene() override;

    bool Create(const char* script) override;
    void Update(float dt) override;
    void RenderBackgroundLayer() override;
    void RenderSceneLayer() override;
    void Release() override;

private:
    std::unique_ptr<Sprite> background_;
    float time_ = 0;  // seconds since the scene was made
    std::unique_ptr<DemoOptionsListener> forms_;  // the menu's form controls at work
};
