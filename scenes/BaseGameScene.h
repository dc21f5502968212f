// The world editor (scene kind 2): the editable world "Data/Maps/World.xml" on the base interface
// layout 0 with the scene-editor overlay's list and the level panel. While the panel plays its
// transition a brown shade darkens the screen.
#pragma once
#include "scenes/BaseScene.h"
#include "scenes/GameScenePanel.h"

class Sprite;

class CBaseGameScene : public CBaseScene {
public:
    static constexpr const char* kWorldFile = "Data/Maps/World.xml";
    static constexpr float kShadeTarget = 76.8f;
    static constexpr float kShadeSpeed = 500.0f;  // alpha units per second

    bool Create(const char* script) override;
    void Update(float dt) override;
    void RenderSceneLayer() override;
    void Release() override;

    GameScenePanel& Panel() { return panel_; }
    float ShadeAlpha() const { return shadeAlpha_; }

private:
    void WireMenuButtons();
    void RenderWorldPolygon();

    GameScenePanel panel_;
    Sprite* shade_ = nullptr;  // "spt_brown" of the global resources
    float shadeAlpha_ = 0;
};
