// The real program on a copy of the demo data whose game parameters name the intro as a new game's
// first movie, headless: "Start" on the main menu begins a new game and its first movie plays. Once its script has run, the star sprite stands grown at its
// scripted place, the clip shows one of its colours inside its layer with the menu showing through
// its transparent corners, and the localised line of text is drawn.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/DemoScreenshot.h"

namespace {

// The clip's frame colours as the demo generator paints them (RGB): ten, then the same darker.
bool IsDemoClipColour(const unsigned char* p) {
    static const unsigned kColours[10] = {0xE04040, 0x40E040, 0x4040E0, 0xE0E040, 0x40E0E0,
                                          0xE040E0, 0x808080, 0x203040, 0xC0A070, 0xF0F0F0};
    for (unsigned c : kColours)
        for (unsigned shade : {c, (c & 0xFEFEFE) >> 1}) {
            const int r = (shade >> 16) & 0xFF, g = (shade >> 8) & 0xFF, b = shade & 0xFF;
            if (std::abs(p[0] - r) <= 6 && std::abs(p[1] - g) <= 6 && std::abs(p[2] - b) <= 6) return true;
        }
    return false;
}

bool Near(const unsigned char* p, int r, int g, int b, int tolerance) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

// A copy of the demo game whose "first_movie" is the intro; empty when the demo is missing.
std::string DemoGameWithFirstMovie() {
    namespace fs = std::filesystem;
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    const fs::path copy = fs::path(::testing::TempDir()) / ("demo_movie_game_" + std::to_string(getpid()));
    fs::remove_all(copy);
    std::error_code error;
    fs::copy(fs::path(binaryDir) / "demo/game", copy, fs::copy_options::recursive, error);
    const fs::path params = copy / "Data/Game_Param.xml";
    std::stringstream text;
    text << std::ifstream(params).rdbuf();
    std::string xml = text.str();
    const size_t at = xml.find("<Game_Params>");
    if (error || at == std::string::npos) return {};
    xml.insert(at + 13, "\n  <first_movie>demo_intro</first_movie>\n  <first_movie_max_time>9</first_movie_max_time>");
    std::ofstream(params, std::ios::trunc) << xml;
    return copy.string();
}

TEST(DemoMovie, TheIntroMovieShowsItsSpriteClipAndText) {
    const std::string game = DemoGameWithFirstMovie();
    ASSERT_FALSE(game.empty());
    const DemoShot shot = RunDemoScreenshot(
        "movie", 250, {"--game-dir", game, "--event", "110:move:540,330", "--event", "120:click:540,330"});
    std::filesystem::remove_all(game);
    ASSERT_EQ(shot.width, 1024);
    ASSERT_EQ(shot.height, 768);
    // The star: moved to (760, 560), its hot spot at its centre, grown to 1.5 times its 48 pixels.
    for (int d : {0, -34, 34}) {
        EXPECT_TRUE(Near(shot.At(760 + d, 560), 255, 48, 192, 8)) << "star at dx " << d;
        EXPECT_TRUE(Near(shot.At(760, 560 + d), 255, 48, 192, 8)) << "star at dy " << d << ": turned by half a turn";
    }
    EXPECT_FALSE(Near(shot.At(760 + 40, 560), 255, 48, 192, 40)) << "the star is 72 pixels wide";
    EXPECT_FALSE(Near(shot.At(200, 560), 255, 48, 192, 40)) << "the star has left its start";
    // The clip at (600, 300), 192 x 144 (three times its size), corners of 36 pixels transparent.
    EXPECT_TRUE(IsDemoClipColour(shot.At(696, 372)));
    const unsigned char* corner = shot.At(603, 303);
    const unsigned char* outside = shot.At(597, 303);
    EXPECT_FALSE(IsDemoClipColour(corner));
    EXPECT_TRUE(Near(corner, outside[0], outside[1], outside[2], 24)) << "the menu shows through the corner";
    // The text: white ink inside its box (212, 700) to (812, 750), over the darkened menu.
    int ink = 0;
    for (int y = 700; y < 750; ++y)
        for (int x = 212; x < 812; ++x)
            if (Near(shot.At(x, y), 255, 255, 255, 40)) ++ink;
    EXPECT_GT(ink, 50);
}

}  // namespace
