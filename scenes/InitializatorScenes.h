// The two thin scenes between the base and the location scene: the first sets the default screen
// background from the scene's own resources, the second adds nothing of its own.
#pragma once
#include "scenes/BaseScene.h"

class CBaseInitializatorScene : public CBaseScene {
public:
    // The base Create; then, when the screen background has no sprite yet, "spt_back_default"
    // and the texture "GrayBG" of the scene's resources.
    bool Create(const char* script) override;
    // The base Release; a screen background taken from this scene's resources is cleared with
    // them, so no later frame draws a freed sprite.
    void Release() override;

private:
    bool ownsBackground_ = false;
};

class CBaseGameInitializatorScene : public CBaseInitializatorScene {};
