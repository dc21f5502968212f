// The real program on a copy of the demo whose game parameters give a design 1280 wide: the main
// menu's popup button at (904, 704) shows its tooltip under the resting pointer, and the box keeps
// inside the game's own design width, not inside 1024. Its anchor, the pointer at x 950, lies more
// than the box's width left of 1280, so the box stands centred on it and reaches past x 1024; in
// the demo as it is (1024 wide) the same box is pushed left until its right edge touches 1024.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// Pixels of the popup's cream face (250, 240, 200) in the columns [x0, x1) of the box's rows.
int CreamPixels(const DemoShot& shot, int x0, int x1) {
    int face = 0;
    for (int y = 630; y < 720; ++y)
        for (int x = x0; x < x1 && x < shot.width; ++x) {
            const unsigned char* p = shot.At(x, y);
            face += std::abs(p[0] - 250) <= 6 && std::abs(p[1] - 240) <= 6 && std::abs(p[2] - 200) <= 6;
        }
    return face;
}

// 80 the pointer on the popup button; the box has grown in by 120.
const std::vector<std::string> kHoverEvents = {"80:move:950,724"};

TEST(DemoPopupDesignSize, ATooltipKeepsInsideTheGamesOwnDesignWidth) {
    DemoPlayerData player("popup_wide");
    const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    game.Replace("Data/Game_Param.xml", "<default_window_width>1024</default_window_width>",
                 "<default_window_width>1280</default_window_width>");
    std::vector<std::string> args = game.GameDirArgs();
    args.insert(args.end(), {"--screen", "1920x1080"});
    for (const std::string& event : DemoEvents(kHoverEvents)) args.push_back(event);
    const std::vector<DemoShot> wide = player.Run("wide", {70, 120}, args);
    ASSERT_EQ(wide.size(), 2u);
    ASSERT_EQ(wide[1].width, 1280) << "the window of the wider design";
    EXPECT_EQ(CreamPixels(wide[0], 700, 1280), 0) << "no tooltip before the pointer comes";
    EXPECT_GT(CreamPixels(wide[1], 1030, 1070), 500) << "the box reaches past 1024, inside 1280";

    // The demo's own 1024 design: the same box ends at 1024.
    std::vector<std::string> narrow;
    for (const std::string& event : DemoEvents(kHoverEvents)) narrow.push_back(event);
    const std::vector<DemoShot> standard = player.Run("standard", {120}, narrow);
    ASSERT_EQ(standard.size(), 1u);
    ASSERT_EQ(standard[0].width, 1024);
    EXPECT_GT(CreamPixels(standard[0], 900, 1024), 500) << "the box at the right edge";
}

}  // namespace
