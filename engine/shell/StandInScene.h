// The demo's stand-in for the main-menu scene until the scene subsystem exists: it makes the start
// routine's scene request succeed, draws the background picture and the greeting in the background
// and scene layers of the frame render, starts the back music and clicks on mouse presses.
#pragma once
#include <memory>

#include "core/Stage.h"
#include "engine/shell/ProfileAppServices.h"

class Sprite;

class StandInScene : public ProfileAppServices, public IFrameLayers {
public:
    StandInScene();
    ~StandInScene() override;

    // AppServices
    bool RequestMainMenuScene() override;
    void UpdateScenes(float dt) override;
    void ReleaseScene() override;

    // IFrameLayers
    void RenderBackgroundLayer() override;
    void RenderSceneLayer() override;
    bool TakeCaptureRequest() override { return TakeProfileCaptureRequest(); }
    void GrabScreen() override;

private:
    bool created_ = false;
    std::unique_ptr<Sprite> background_;
    float time_ = 0;  // seconds since the scene was made
};
