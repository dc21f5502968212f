// What the chapter map's tests share: the in-game interface's fixture on the recording device and
// sprites of the location's resources over one texture (sized per name).
#pragma once
#include <string>

#include "hud/maps/MapControl.h"
#include "tests/hud/HudRecordingFixture.h"

using MapDrawnQuad = HudDrawnQuad;

struct MapFixture : HudRecordingFixture {
    Sprite* MapSprite(const std::string& name, float width = kIcon, float height = kIcon) {
        DeclareSprite(name, width, height);
        return registry.locationResources->GetSprite(name.c_str());
    }
};
