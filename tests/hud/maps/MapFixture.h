// What the chapter map's tests share: the in-game interface's fixture with a recording device,
// sprites of the location's resources over one texture (sized per name), and a chapter-map file
// written into the test folder with its own resource script.
#pragma once
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "engine/gfx/RecordingDevice.h"
#include "hud/maps/MapControl.h"
#include "tests/hud/HudFixture.h"

// One quad as the device got it: its top-left corner, its size and its colour's alpha.
struct MapDrawnQuad {
    float x, y, w, h;
    uint32_t alpha;
};

struct MapFixture : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
        ASSERT_NE(device, nullptr);
        GetClipSettings().hasProfile = true;
        GetClipSettings().designWidth = 800;
        GetClipSettings().designHeight = 600;
    }
    void TearDown() override {
        GetClipSettings() = ClipSettings{};
        HudFixture::TearDown();
    }
    Sprite* MapSprite(const std::string& name, float width = kIcon, float height = kIcon) {
        DeclareSprite(name, width, height);
        return registry.locationResources->GetSprite(name.c_str());
    }
    // The quads of one draw call sequence.
    template <class Fn>
    std::vector<MapDrawnQuad> Drawn(Fn draw) {
        EXPECT_TRUE(engine->Gfx_BeginScene());
        device->draws.clear();
        draw();
        engine->Gfx_EndScene();
        std::vector<MapDrawnQuad> quads;
        for (const RecordedDraw& d : device->draws)
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
                const Vertex& a = d.vertices[i];
                const Vertex& c = d.vertices[i + 2];
                quads.push_back({a.x, a.y, c.x - a.x, c.y - a.y, a.col >> 24});
            }
        return quads;
    }
    void PointAt(float x, float y) {
        host.mouseX = x;
        host.mouseY = y;
    }

    RecordingDevice* device = nullptr;
};
