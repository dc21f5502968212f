// Small readers the tests of the mini-game sets share: whether some draw holds a quad with given
// corners, how often a sound played, how many frames a game takes to close, a press of one frame and
// how far a move has come after a known time.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "engine/util/engVector.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"

inline bool DrawnQuadAt(const std::vector<RecordedDraw>& draws, float left, float top, float right, float bottom,
                        float tolerance = 0.51f) {
    auto near = [tolerance](float a, float b) { return std::fabs(a - b) <= tolerance; };
    for (const RecordedDraw& draw : draws)
        for (size_t quad = 0; quad + 4 <= draw.vertices.size(); quad += 4) {
            bool topLeft = false, bottomRight = false;
            for (size_t i = quad; i < quad + 4; ++i) {
                const Vertex& v = draw.vertices[i];
                topLeft = topLeft || (near(v.x, left) && near(v.y, top));
                bottomRight = bottomRight || (near(v.x, right) && near(v.y, bottom));
            }
            if (topLeft && bottomRight) return true;
        }
    return false;
}

// Quads drawn with the sprite's texture in the last frame whose texture rectangle begins at the
// sprite's left (sprites of one texture are told apart so), each as its extent (width, height).
inline std::vector<engVector> SpriteQuadExtents(MiniGameHarness& harness, Sprite* sprite) {
    std::vector<engVector> quads;
    for (const RecordedDraw& draw : harness.lastFrameDraws()) {
        if (!sprite || draw.call.handle != sprite->GetTexture()) continue;
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
            float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f, u0 = 1e9f;
            for (size_t i = q; i < q + 4; ++i) u0 = std::min(u0, draw.vertices[i].tx);
            if (std::fabs(u0 - sprite->texX / sprite->texWidth) > 1e-4f) continue;
            for (size_t i = q; i < q + 4; ++i) {
                x0 = std::min(x0, draw.vertices[i].x), x1 = std::max(x1, draw.vertices[i].x);
                y0 = std::min(y0, draw.vertices[i].y), y1 = std::max(y1, draw.vertices[i].y);
            }
            quads.push_back({x1 - x0, y1 - y0});
        }
    }
    return quads;
}

inline int CountSound(const MiniGameHarness& harness, const std::string& name) {
    const std::vector<std::string> sounds = harness.sounds();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
}

// Frames until the flow has closed the game (its end, then the window's wait); -1 at the cap.
inline int FramesUntilClosed(MiniGameHarness& harness, int cap = 240) {
    for (int frames = 0; frames <= cap; ++frames) {
        if (!harness.game()) return frames;
        harness.frame();
    }
    return -1;
}

// One frame in which the left button goes down over (x, y) (the press games read), released for the
// next frame.
inline void PressFrame(MiniGameHarness& harness, float x, float y) {
    harness.input().MoveTo(x, y);
    harness.input().Hold(1, true);
    harness.frame();
    harness.input().Hold(1, false);
}

// How far `at` stands along the straight move from `from` to `to` (0 at the start, 1 at the end).
inline float FractionAlong(const engVector& from, const engVector& to, const engVector& at) {
    const engVector way = to - from;
    const float length2 = way.x * way.x + way.y * way.y;
    return length2 > 0 ? ((at.x - from.x) * way.x + (at.y - from.y) * way.y) / length2 : 1.0f;
}

// The share of a move of `ms` milliseconds done after `frames` frames of the harness counted from
// the frame that started it, give or take a frame (where in its frame the move began); a frame
// counts 16 to 17 ms (tweens step by whole milliseconds).
inline bool WithinAFrameOfShare(float share, int frames, float ms) {
    const float low = std::min(1.0f, (frames - 1) * 16.0f / ms), high = std::min(1.0f, (frames + 1) * 17.0f / ms);
    return share >= low - 1e-3f && share <= high + 1e-3f;
}
