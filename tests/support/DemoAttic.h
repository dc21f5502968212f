// What the attic's demo tests read of a picture of the room: a shelf token's look (its rim light
// while its game waits, green once the game is done) and whether a mini window stands over the room.
#pragma once
#include <cstdlib>
#include <string>

#include "tests/support/DemoScreenshot.h"

inline bool DemoAtticNear(const unsigned char* p, int r, int g, int b, int tolerance = 16) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

// Most of the disc of `radius` around (cx, cy), sampled every 4 pixels, within 30 of the colour.
inline bool DemoDiscLooks(const DemoShot& shot, int cx, int cy, int radius, int r, int g, int b) {
    int near = 0, all = 0;
    for (int dy = -radius; dy <= radius; dy += 4)
        for (int dx = -radius; dx <= radius; dx += 4) {
            if (dx * dx + dy * dy > radius * radius) continue;
            ++all;
            near += DemoAtticNear(shot.At(cx + dx, cy + dy), r, g, b, 30);
        }
    return near * 4 > all * 3;
}

// An arrow button's white triangle points along (dx, dy) from its middle (cx, cy): `reach` pixels
// behind the middle and `across` to its side the triangle is still wide (white), the same distance
// ahead of the middle it has narrowed to its tip (the plate's colour shows).
inline bool DemoArrowPoints(const DemoShot& shot, int cx, int cy, int dx, int dy, int reach, int across) {
    const auto white = [&shot](int x, int y) { return DemoAtticNear(shot.At(x, y), 250, 250, 250, 20); };
    const int sideX = dy * across, sideY = dx * across;
    return white(cx - dx * reach + sideX, cy - dy * reach + sideY) && !white(cx + dx * reach + sideX, cy + dy * reach + sideY);
}

// The room's back picture as the demo generator wrote it (none without CORVANE_BINARY_DIR).
inline DemoShot DemoRoomBack(const std::string& room) {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/" + room + "/Textures/" + room + "_back.png");
}

// Token n stands at (20 + 80 n, 560); its rim is 3 pixels wide.
inline const unsigned char* DemoAtticTokenRim(const DemoShot& shot, int token) { return shot.At(21 + 80 * token, 562); }
inline bool DemoAtticTokenDone(const DemoShot& shot, int token) {
    return DemoAtticNear(DemoAtticTokenRim(shot, token), 70, 230, 90);
}
inline bool DemoAtticTokenWaiting(const DemoShot& shot, int token) {
    return DemoAtticNear(DemoAtticTokenRim(shot, token), 240, 220, 170);
}

// The attic's brown planks (red above green above blue, red well above green: the mini window's
// frame band, a brown too, has red only 30 above green).
inline bool DemoAtticPlank(const unsigned char* p) {
    return p[0] > p[1] + 32 && p[1] > p[2] + 15 && p[0] > 90 && p[0] < 140;
}
// No mini window over the room: the planks where a window's back and its middle stand.
inline bool DemoAtticRoomOnly(const DemoShot& shot) {
    return DemoAtticPlank(shot.At(300, 400)) && DemoAtticPlank(shot.At(600, 200)) && DemoAtticPlank(shot.At(500, 330));
}
