// The splash between two locations (scene kind 4): it drops the old location's world data, resets
// the location part of the player's saved state, starts dark and hands over to the location scene
// in its first update.
#pragma once
#include "core/BlackBlender.h"
#include "scenes/BaseScene.h"

class CNextLocationScene : public CBaseScene, public CBlackBlender {
public:
    bool Create(const char* script) override;
    void Update(float dt) override;
    void RenderSceneLayer() override;

private:
    float handOver_ = 0;  // 0 -> 1; the location is asked for on arrival
};
