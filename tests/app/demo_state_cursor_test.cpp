// A world object state's own cursor, seen in the real program: the pointer over the object shows the
// cursor its state names, and the plain cursor everywhere else. The running game shows its cursors
// as the window's cursor, which a picture of the screen does not hold; the developer's pointer
// screenshot (Ctrl+S, with "cheats_on") draws the current cursor's image into the frame, so the
// frame shows which cursor the window has.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// Near-white pixels of a w x h box at (x, y).
int WhitePixels(const DemoShot& shot, int x, int y, int w, int h) {
    int count = 0;
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) {
            const unsigned char* p = shot.At(px, py);
            count += p[0] > 235 && p[1] > 235 && p[2] > 235;
        }
    return count;
}

// The demo's two cursor images, 32 x 32 white shapes with a black rim: "hand.xml" (hot spot 11, 1)
// has its palm filled at 12..22 x 18..24 of the image; "pointer.xml" (hot spot 1, 1) the arrow's
// shaft at 3..7 x 8..12, where the hand has nothing.
int PalmAt(const DemoShot& shot, int x, int y) { return WhitePixels(shot, x - 11 + 12, y - 1 + 18, 10, 6); }
int ArrowAt(const DemoShot& shot, int x, int y) { return WhitePixels(shot, x - 1 + 3, y - 1 + 8, 4, 4); }

void ExpectHand(const DemoShot& shot, int x, int y, const char* when) {
    ASSERT_EQ(shot.width, 1024) << when;
    EXPECT_EQ(PalmAt(shot, x, y), 60) << when << ": the state's hand at the pointer";
    EXPECT_LT(ArrowAt(shot, x, y), 16) << when << ": in place of the arrow";
}

void ExpectArrow(const DemoShot& shot, int x, int y, const char* when) {
    ASSERT_EQ(shot.width, 1024) << when;
    EXPECT_EQ(ArrowAt(shot, x, y), 16) << when << ": the plain arrow at the pointer";
    EXPECT_LT(PalmAt(shot, x, y), 60) << when << ": no hand away from the lamp";
}

// Ctrl and S held together in frame `frame`: that frame draws the cursor's image.
void PointerShot(int frame, std::vector<std::string>* presses) {
    presses->push_back(std::to_string(frame) + ":key:17");
    presses->push_back(std::to_string(frame) + ":key:83");
}

std::vector<std::string> Args(const DemoGameCopy& game, std::vector<std::string> presses) {
    std::vector<std::string> args = game.GameDirArgs();
    args.push_back("cheats_on");
    for (const std::string& event : DemoEvents(presses)) args.push_back(event);
    return args;
}

// The copy's garden lamp names "spt_cursor_hand" as the cursor of its first state. 70 "Play", 190
// the tutorial's "Skip"; the pointer rests on the lamp (220), goes off every object (250) and comes
// back (280); 310 "Menu", 350 "MainMenu", 550 "Play" again and the pointer on the lamp at 700. The
// program started again on the same player data: 70 "Play", the lamp at 200.
TEST(DemoStateCursor, ThePointerOverAnObjectShowsItsStatesCursorAndThePlainOneElsewhere) {
    DemoPlayerData player("state_cursor");
    const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    game.Replace("data/Maps/garden/Objects/lamp.xml", "<states><sprite>spt_lamp</sprite>",
                 "<states><sprite>spt_lamp</sprite><cursor>spt_cursor_hand</cursor>");
    std::vector<std::string> presses = {"70:click:512,322", "190:click:802,510", "220:move:324,444",
                                        "250:move:620,100", "280:move:324,444", "310:click:84,724",
                                        "350:click:512,416", "550:click:512,322", "700:move:324,444"};
    for (int frame : {240, 270, 300, 730}) PointerShot(frame, &presses);
    const std::vector<DemoShot> first = player.Run("first", {240, 270, 300, 730}, Args(game, presses));
    ASSERT_EQ(first.size(), 4u);
    ExpectHand(first[0], 324, 444, "on the lamp");
    ExpectArrow(first[1], 620, 100, "off every object");
    ExpectHand(first[2], 324, 444, "back on the lamp");
    ExpectHand(first[3], 324, 444, "on the lamp after the main menu");

    std::vector<std::string> again = {"70:click:512,322", "200:move:324,444"};
    PointerShot(230, &again);
    const std::vector<DemoShot> second = player.Run("second", {230}, Args(game, again));
    ASSERT_EQ(second.size(), 1u);
    ExpectHand(second[0], 324, 444, "on the lamp after a new start");
}

}  // namespace
