// A world object state's own cursor, seen in the real program: with the game's cursors drawn by the
// game ("custom_cursor" 0), the pointer over the object shows the cursor its state names, and the
// plain cursor everywhere else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// Pixels of one colour (within a small tolerance) in the 40 x 40 square round a cursor drawn at the
// pointer (x, y): the demo's cursor sprites are 32 x 32 with their top-left at the pointer.
int CursorColourPixels(const DemoShot& shot, int x, int y, int r, int g, int b) {
    int count = 0;
    for (int py = y - 4; py < y + 36; ++py)
        for (int px = x - 4; px < x + 36; ++px) {
            const unsigned char* p = shot.At(px, py);
            count += std::abs(p[0] - r) <= 10 && std::abs(p[1] - g) <= 10 && std::abs(p[2] - b) <= 14;
        }
    return count;
}

// "spt_cursor_hand", the skin-coloured hand the lamp's state names.
int HandAt(const DemoShot& shot, int x, int y) { return CursorColourPixels(shot, x, y, 250, 220, 190); }
// "spt_cursor_custom", the yellow arrow the location shows for cursor kind 0.
int ArrowAt(const DemoShot& shot, int x, int y) { return CursorColourPixels(shot, x, y, 240, 200, 80); }

void ExpectHand(const DemoShot& shot, int x, int y, const char* when) {
    ASSERT_EQ(shot.width, 1024) << when;
    EXPECT_GT(HandAt(shot, x, y), 150) << when << ": the state's hand at the pointer";
    EXPECT_LT(ArrowAt(shot, x, y), 10) << when << ": in place of the arrow";
}

void ExpectArrow(const DemoShot& shot, int x, int y, const char* when) {
    ASSERT_EQ(shot.width, 1024) << when;
    EXPECT_GT(ArrowAt(shot, x, y), 80) << when << ": the plain arrow at the pointer";
    EXPECT_LT(HandAt(shot, x, y), 10) << when << ": no hand away from the lamp";
}

// The copy's garden lamp names "spt_cursor_hand" as the cursor of its first state, and the game's
// own cursors are on. 70 "Play", 190 the tutorial's "Skip"; the pointer rests on the lamp (220),
// goes off every object (250) and comes back (280); 310 "Menu", 350 "MainMenu", 550 "Play" again
// and the pointer on the lamp at 700. The program started again on the same player data: 70
// "Play", the lamp at 200.
TEST(DemoStateCursor, ThePointerOverAnObjectShowsItsStatesCursorAndThePlainOneElsewhere) {
    DemoPlayerData player("state_cursor");
    const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    game.Replace("Data/Game_Param.xml", "<custom_cursor>1</custom_cursor>", "<custom_cursor>0</custom_cursor>");
    game.Replace("data/Maps/garden/Objects/lamp.xml", "<states><sprite>spt_lamp</sprite>",
                 "<states><sprite>spt_lamp</sprite><cursor>spt_cursor_hand</cursor>");
    std::vector<std::string> args = game.GameDirArgs();
    for (const std::string& event : DemoEvents({"70:click:512,322", "190:click:802,510", "220:move:324,444",
                                                "250:move:620,100", "280:move:324,444", "310:click:84,724",
                                                "350:click:512,416", "550:click:512,322", "700:move:324,444"}))
        args.push_back(event);
    const std::vector<DemoShot> first = player.Run("first", {240, 270, 300, 730}, args);
    ASSERT_EQ(first.size(), 4u);
    ExpectHand(first[0], 324, 444, "on the lamp");
    ExpectArrow(first[1], 620, 100, "off every object");
    ExpectHand(first[2], 324, 444, "back on the lamp");
    ExpectHand(first[3], 324, 444, "on the lamp after the main menu");

    std::vector<std::string> again = game.GameDirArgs();
    for (const std::string& event : DemoEvents({"70:click:512,322", "200:move:324,444"})) again.push_back(event);
    const std::vector<DemoShot> second = player.Run("second", {230}, again);
    ASSERT_EQ(second.size(), 1u);
    ExpectHand(second[0], 324, 444, "on the lamp after a new start");
}

}  // namespace
