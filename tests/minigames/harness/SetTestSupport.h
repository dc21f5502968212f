// Small readers the tests of the mini-game sets share: whether some draw holds a quad with given
// corners, how often a sound played, and how many frames a game takes to close.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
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
