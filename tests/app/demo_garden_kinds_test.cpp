// The garden's animated fire and its film screen, drawn by the real program in the location's
// display tree: the fire moving at its place, the screen playing the demo clip once when it is
// clicked, and the garden's mini windows showing their close cross while no film plays. The checks
// read the fire's flame colours, the clip's known colours and the cross's red, not the pictures of
// the garden's other objects.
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

// The screen's slate-grey sheet, where the clip plays.
bool KindsSheet(const unsigned char* p) { return NearColour(p, 0x2C323C, 8); }

// The red of the window's close button, around its white cross.
bool KindsCloseRed(const unsigned char* p) { return NearColour(p, 0xAA3C3C, 30); }

// "Play", then the tutorial's "Skip".
const std::vector<std::string> kKindsGarden = {"--event", "70:click:512,322", "--event", "190:click:802,510"};

TEST(DemoGardenKinds, TheFireMovesAndTheFilmScreenPlaysItsClipOnceWhenClicked) {
    // The fire stands at (420, 520) on its bottom middle; the screen at (628, 108), its clip's
    // 128 x 96 picture with its top-left corner at (640, 120). The screen is clicked at frame 220
    // (60 frames a second); the clip lasts two seconds.
    std::vector<std::string> events = kKindsGarden;
    events.insert(events.end(), {"--event", "220:click:704,160"});
    const std::vector<DemoShot> shots = RunDemoScreenshots("garden_kinds", {210, 245, 275, 420}, events);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) {
        ASSERT_EQ(shot.width, 1024);
        EXPECT_GT(FlamePixels(shot), 60) << "a flame stands where the fire is";
    }
    EXPECT_FALSE(SameArea(shots[0], shots[1], 404, 472, 436, 520)) << "the fire's frames change (35 frames apart)";

    EXPECT_TRUE(KindsSheet(shots[0].At(704, 168))) << "before the click the screen shows its bare sheet";
    for (int i : {1, 2}) {
        const unsigned char* middle = shots[i].At(704, 168);
        EXPECT_TRUE(IsClipColour(middle)) << "shot " << i << ", a frame of the clip on the sheet: " << int(middle[0])
                                          << ", " << int(middle[1]) << ", " << int(middle[2]);
        EXPECT_FALSE(NearColour(shots[i].At(644, 124), Rgb(middle), 6)) << "the clip's transparent corner";
    }
    EXPECT_FALSE(NearColour(shots[1].At(704, 168), Rgb(shots[2].At(704, 168)), 6)) << "the clip plays on";
    EXPECT_TRUE(KindsSheet(shots[3].At(704, 168))) << "once played the clip stops: the bare sheet again";
}

TEST(DemoGardenKinds, TheGardensWindowShowsItsCloseCrossWhileNoFilmPlays) {
    // The chest (900, 470) opens its game in the mini window, whose close button stands at its
    // upper right (716, 166): red round a white cross.
    std::vector<std::string> untouched = kKindsGarden;
    untouched.insert(untouched.end(), {"--event", "210:click:924,494"});
    const std::vector<DemoShot> shots = RunDemoScreenshots("garden_kinds_cross", {330, 400}, untouched);
    ASSERT_EQ(shots.size(), 2u);
    for (const DemoShot& shot : shots) {
        ASSERT_EQ(shot.width, 1024);
        EXPECT_TRUE(KindsCloseRed(shot.At(706, 157))) << "the close button's red";
        const unsigned char* cross = shot.At(716, 166);
        EXPECT_TRUE(cross[0] > 200 && cross[1] > 200 && cross[2] > 200) << "the white cross";
    }

    // The film clicked just before the chest: the window opens while the clip plays and shows its
    // cross once the clip has ended.
    std::vector<std::string> filmFirst = kKindsGarden;
    filmFirst.insert(filmFirst.end(), {"--event", "220:click:704,160", "--event", "232:click:924,494"});
    const std::vector<DemoShot> film = RunDemoScreenshots("garden_kinds_film_cross", {330, 400}, filmFirst);
    ASSERT_EQ(film.size(), 2u);
    EXPECT_FALSE(KindsCloseRed(film[0].At(706, 157))) << "no cross while the film plays";
    EXPECT_TRUE(KindsCloseRed(film[1].At(706, 157))) << "the cross once the film has ended";
}

}  // namespace
