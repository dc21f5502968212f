// An iterate item carried over the location, seen in the real program: once the player picks it up,
// its picture goes with the pointer, kept at the offset it was grabbed with, and it is back at its
// place once dropped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// The copy's item: the score plate's picture (96 x 52, dark blue inside a thin gold frame) as an
// iterate item of the game screen, on the grass below the pond.
constexpr int kHomeX = 700, kHomeY = 520, kWidth = 96, kHeight = 52;

// Pixels of the plate's inner colour in the plate's rectangle with its top-left corner at (x, y).
int PlatePixels(const DemoShot& shot, const unsigned char* colour, int x, int y) {
    int count = 0;
    for (int py = y; py < y + kHeight; ++py)
        for (int px = x; px < x + kWidth; ++px) {
            const unsigned char* p = shot.At(px, py);
            count += std::abs(p[0] - colour[0]) <= 12 && std::abs(p[1] - colour[1]) <= 12 &&
                     std::abs(p[2] - colour[2]) <= 12;
        }
    return count;
}

void ExpectPlateAt(const DemoShot& shot, const unsigned char* colour, int x, int y, const char* when) {
    ASSERT_EQ(shot.width, 1024) << when;
    EXPECT_GT(PlatePixels(shot, colour, x, y), 3000) << when << ": the plate at (" << x << ", " << y << ")";
}

void ExpectNoPlateAt(const DemoShot& shot, const unsigned char* colour, int x, int y, const char* when) {
    ASSERT_EQ(shot.width, 1024) << when;
    EXPECT_LT(PlatePixels(shot, colour, x, y), 200) << when << ": no plate at (" << x << ", " << y << ")";
}

// 70 "Play", 190 the tutorial's "Skip". The pointer comes to the plate (210) and presses it 20 px
// right of and below its corner (220); it stays there (shot 235), then goes to (360, 330) (240, shot
// 260), where a click drops the plate (270); it flies back to its place (shot 400). 420 "Menu",
// 460 "MainMenu", 660 "Play" again; the plate is picked up again (810 and 820) and carried to
// (360, 330) (840, shot 860). The program started again on the same player data: 70 "Play", the
// plate picked up at 210 and carried at 230 (shot 250).
TEST(DemoCarriedItem, APickedUpItemGoesWithThePointerAtItsGrabOffset) {
    DemoPlayerData player("carried_item");
    const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    game.Replace("Data/Gui/Hiding/main.xml", "  <ctrls>\n",
                 "  <ctrls>\n"
                 "    <ctrl>\n"
                 "      <type>IterateGuiObject</type>\n"
                 "      <name>plate_item</name>\n"
                 "      <unique_name>plate</unique_name>\n"
                 "      <pos x=\"700\" y=\"520\"/>\n"
                 "      <size x=\"96\" y=\"52\"/>\n"
                 "      <sprites><spt>spt_score_plate</spt></sprites>\n"
                 "    </ctrl>\n");
    const DemoShot plate = ReadDemoPicture((game.Folder() / "Data/Gui/Hiding/score_plate.png").string());
    ASSERT_EQ(plate.width, kWidth);
    const unsigned char* colour = plate.At(kWidth / 2, kHeight / 2);

    std::vector<std::string> args = game.GameDirArgs();
    for (const std::string& event :
         DemoEvents({"70:click:512,322", "190:click:802,510", "210:move:720,540", "220:click:720,540",
                     "240:move:360,330", "270:click:360,330", "420:click:84,724", "460:click:512,416",
                     "660:click:512,322", "810:move:720,540", "820:click:720,540", "840:move:360,330"}))
        args.push_back(event);
    const std::vector<DemoShot> first = player.Run("first", {200, 235, 260, 400, 860}, args);
    ASSERT_EQ(first.size(), 5u);
    ExpectPlateAt(first[0], colour, kHomeX, kHomeY, "before it is picked up");
    ExpectPlateAt(first[1], colour, kHomeX, kHomeY, "picked up, the pointer still");
    ExpectPlateAt(first[2], colour, 340, 310, "carried");
    ExpectNoPlateAt(first[2], colour, kHomeX, kHomeY, "carried");
    ExpectPlateAt(first[3], colour, kHomeX, kHomeY, "dropped and back");
    ExpectNoPlateAt(first[3], colour, 340, 310, "dropped and back");
    ExpectPlateAt(first[4], colour, 340, 310, "carried after the main menu");

    std::vector<std::string> again = game.GameDirArgs();
    for (const std::string& event : DemoEvents({"70:click:512,322", "200:move:720,540", "210:click:720,540",
                                                "230:move:360,330"}))
        again.push_back(event);
    const std::vector<DemoShot> second = player.Run("second", {250}, again);
    ASSERT_EQ(second.size(), 1u);
    ExpectPlateAt(second[0], colour, 340, 310, "carried after a new start");
    ExpectNoPlateAt(second[0], colour, kHomeX, kHomeY, "carried after a new start");
}

}  // namespace
