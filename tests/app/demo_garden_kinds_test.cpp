// The garden's animated fire and its looping movie object, drawn by the real program in the
// location's display tree: both at their places and both moving. The checks read the fire's
// flame colours and the clip's known colours, not the pictures of the garden's other objects.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

// The demo clip's frame colours (RGB), bright and then darker, as its generator writes them.
std::vector<uint32_t> DemoClipColours() {
    const uint32_t bright[10] = {0xE04040, 0x40E040, 0x4040E0, 0xE0E040, 0x40E0E0,
                                 0xE040E0, 0x808080, 0x203040, 0xC0A070, 0xF0F0F0};
    std::vector<uint32_t> out(bright, bright + 10);
    for (uint32_t c : bright) out.push_back((c & 0xFEFEFE) >> 1);
    return out;
}

uint32_t Rgb(const unsigned char* p) { return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]; }

bool NearColour(const unsigned char* p, uint32_t rgb, int tolerance) {
    return std::abs(p[0] - int((rgb >> 16) & 0xFF)) <= tolerance && std::abs(p[1] - int((rgb >> 8) & 0xFF)) <= tolerance &&
           std::abs(p[2] - int(rgb & 0xFF)) <= tolerance;
}

bool IsClipColour(const unsigned char* p) {
    for (uint32_t c : DemoClipColours())
        if (NearColour(p, c, 6)) return true;
    return false;
}

// Flame pixels: strongly red, hardly blue (the garden's lawn is green above all).
int FlamePixels(const DemoShot& shot) {
    int n = 0;
    for (int y = 472; y < 520; ++y)
        for (int x = 404; x < 436; ++x) {
            const unsigned char* p = shot.At(x, y);
            n += p[0] > 200 && p[0] > p[1] + 40 && p[2] < 90;
        }
    return n;
}

bool SameArea(const DemoShot& a, const DemoShot& b, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (Rgb(a.At(x, y)) != Rgb(b.At(x, y)))
                return false;
    return true;
}

TEST(DemoGardenKinds, TheFireAndTheLoopingClipShowAtTheirPlacesAndMove) {
    // "Play", then the tutorial's "Skip"; the fire stands at (420, 520) on its bottom middle, the
    // clip's 128 x 96 picture has its top-left corner at (640, 120).
    const std::vector<std::string> events = {"--event", "70:click:512,322", "--event", "190:click:802,510"};
    const std::vector<DemoShot> shots = RunDemoScreenshots("garden_kinds", {290, 300}, events);
    ASSERT_EQ(shots.size(), 2u);
    for (const DemoShot& shot : shots) {
        ASSERT_EQ(shot.width, 1024);
        EXPECT_GT(FlamePixels(shot), 60) << "a flame stands where the fire is";
        const unsigned char* middle = shot.At(704, 168);
        EXPECT_TRUE(IsClipColour(middle)) << "a frame of the clip in the movie object's rectangle: " << int(middle[0])
                                          << ", " << int(middle[1]) << ", " << int(middle[2]);
        const unsigned char* corner = shot.At(644, 124);
        EXPECT_FALSE(NearColour(corner, Rgb(middle), 6))
            << "the clip's transparent corner lets the garden through";
    }
    EXPECT_FALSE(SameArea(shots[0], shots[1], 404, 472, 436, 520)) << "the fire's frames change";
    EXPECT_FALSE(NearColour(shots[0].At(704, 168), Rgb(shots[1].At(704, 168)), 6)) << "the clip plays on";
}

}  // namespace
