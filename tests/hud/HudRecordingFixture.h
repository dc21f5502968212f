// The in-game interface's fixture on the recording device: an 800 x 600 design, and the quads one
// draw sequence sent to the device (corner, size, alpha and clip of each).
#pragma once
#include <vector>

#include "core/DebugDraw.h"
#include "engine/gfx/RecordingDevice.h"
#include "tests/hud/HudFixture.h"

struct HudDrawnQuad {
    float x, y, w, h;
    uint32_t alpha;
    GfxRect clip;
};

struct HudRecordingFixture : HudFixture {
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
    // Every quad the draw calls of `draw` sent, in order.
    template <class Fn>
    std::vector<HudDrawnQuad> Drawn(Fn draw) {
        EXPECT_TRUE(engine->Gfx_BeginScene());
        device->draws.clear();
        draw();
        engine->Gfx_EndScene();
        std::vector<HudDrawnQuad> quads;
        for (const RecordedDraw& d : device->draws)
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
                const Vertex& a = d.vertices[i];
                const Vertex& c = d.vertices[i + 2];
                quads.push_back({a.x, a.y, c.x - a.x, c.y - a.y, a.col >> 24, d.call.clip});
            }
        return quads;
    }
    void PointAt(float x, float y) {
        host.mouseX = x;
        host.mouseY = y;
    }

    RecordingDevice* device = nullptr;
};
