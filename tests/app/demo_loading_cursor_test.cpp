// The real program on the demo, headless, on a desktop of 800 x 600: the window is fitted to
// 640 x 480, so the 1024 x 768 design is drawn at 0.625. While a location loads, the game's own
// cursor (the yellow arrow "spt_cursor_custom", 32 x 32 with its top-left at the pointer) is drawn
// over the loading screen: it stands under the pointer, not where the pointer's window pixels would
// fall if taken as design units (0.625 squared of the pointer). Once the location runs, the window's
// own cursor shows the pointer (with the game's cursors off, the system's), and no cursor sprite is
// drawn into the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// Pixels of the yellow arrow in the window box (x, y, w, h).
int YellowPixels(const DemoShot& shot, int x, int y, int w, int h) {
    int count = 0;
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) {
            const unsigned char* p = shot.At(px, py);
            count += std::abs(p[0] - 240) <= 10 && std::abs(p[1] - 200) <= 10 && std::abs(p[2] - 80) <= 14;
        }
    return count;
}

// "Play" at 70 fades the menu out and the garden loads; the pointer rests at (800, 600) of the
// design from frame 72, which is (500, 375) of the window. Frame 124 is drawn while the garden
// loads: the arrow (20 x 20 pixels here) lies right below the pointer, and nothing of it at
// (312, 234).
void ExpectArrowUnderThePointer(const DemoShot& shot, const char* when) {
    ASSERT_EQ(shot.width, 640) << when << ": the window fitted to the 800 x 600 desktop";
    EXPECT_GT(YellowPixels(shot, 498, 373, 24, 24), 40) << when << ": the arrow at the pointer";
    EXPECT_EQ(YellowPixels(shot, 498, 373, 24, 24), YellowPixels(shot, 0, 0, 640, 480))
        << when << ": and nowhere else";
}

void ExpectNoCursorSprite(const DemoShot& shot, const char* when) {
    ASSERT_EQ(shot.width, 640) << when;
    EXPECT_EQ(YellowPixels(shot, 498, 373, 24, 24), 0) << when << ": no sprite at the pointer";
    EXPECT_EQ(YellowPixels(shot, 300, 222, 24, 24), 0) << when << ": nor at the scale squared";
}

// The copy turns the game's own cursors off ("custom_cursor" 0). Frame 200 shows the garden.
TEST(DemoLoadingCursor, TheCursorDrawnWhileALocationLoadsStandsUnderThePointerInAWindowDrawnSmaller) {
    DemoPlayerData player("loading_cursor");
    const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    game.Replace("Data/Game_Param.xml", "<custom_cursor>1</custom_cursor>", "<custom_cursor>0</custom_cursor>");
    std::vector<std::string> args = game.GameDirArgs();
    args.insert(args.end(), {"--screen", "800x600"});
    for (const std::string& event : DemoEvents({"70:click:512,322", "72:move:800,600"})) args.push_back(event);
    const std::vector<DemoShot> first = player.Run("first", {124, 200}, args);
    ASSERT_EQ(first.size(), 2u);
    ExpectArrowUnderThePointer(first[0], "first start");
    ExpectNoCursorSprite(first[1], "the garden");
    // The program started again on the same player data, after the garden was entered and saved.
    const std::vector<DemoShot> again = player.Run("again", {124, 200}, args);
    ASSERT_EQ(again.size(), 2u);
    ExpectArrowUnderThePointer(again[0], "a new start");
    ExpectNoCursorSprite(again[1], "the garden after a new start");
}

}  // namespace
