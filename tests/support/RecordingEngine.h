// The engine with its drawing going to the recording device, for tests that check what is drawn.
#pragma once
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Renderer.h"
#include "engine/system/Engine_Impl.h"

struct RecordingEngine {
    // Creates the engine and opens the recording device at the given size; false on failure.
    bool Open(int width = 800, int height = 600) {
        engine = CreateEngine(ENGINE_VERSION);
        if (!engine) return false;
        renderer = static_cast<Engine_Impl*>(engine)->GfxRenderer();
        if (!renderer || !renderer->Init(width, height)) return false;
        device = dynamic_cast<RecordingDevice*>(&renderer->Device());
        return device != nullptr;
    }

    Engine* engine = nullptr;
    Renderer* renderer = nullptr;
    RecordingDevice* device = nullptr;
};

// The quads recorded with a sprite's texture (none without a sprite).
inline int QuadsDrawnWith(const std::vector<RecordedDraw>& draws, Sprite* picture) {
    int quads = 0;
    for (const RecordedDraw& draw : draws)
        if (picture && draw.call.handle == picture->GetTexture()) quads += static_cast<int>(draw.vertices.size() / 4);
    return quads;
}
