// The real program on a copy of the demo, headless: an exit object whose description asks for its
// text at every hover ("force_show_text") but names no "text_next_location" shows, in the game's
// next-location popup, the caption the chapter map gives the game it leads to. The copy's garden
// chest (its exit to game 1, which the map calls "The old chest") asks for its text, its state names
// a cursor (the hover step that shows the text needs one), and "delta_text_next_location" sets the
// popup 200 to the left of and 100 above the pointer; "next_location_popup_name" names the demo's
// popup kind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// The popup's cream face (250, 240, 200) over most of the box round its text: the pointer rests on
// the chest at (925, 495), so the box stands round (725, 335) (the delta, and the popup kind's own
// 60 upwards).
bool CaptionPopupShown(const DemoShot& shot) {
    int face = 0, all = 0;
    for (int y = 320; y < 350; y += 2)
        for (int x = 640; x < 810; x += 2, ++all) {
            const unsigned char* p = shot.At(x, y);
            face += std::abs(p[0] - 250) <= 6 && std::abs(p[1] - 240) <= 6 && std::abs(p[2] - 200) <= 6;
        }
    return face * 2 > all;
}

// 70 "Play", 190 the tutorial's "Skip"; 230 and 240 the pointer on the chest, 270 away from it.
// The program started again on the same player data: 70 "Play", 200 and 210 the pointer on the
// chest.
TEST(DemoExitCaption, AnExitWithoutItsOwnTextShowsTheMapsCaptionOfItsGame) {
    DemoPlayerData player("exit_caption");
    const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    game.Replace("Data/Game_Param.xml", "<default_window_width>",
                 "<next_location_popup_name>popup_demo</next_location_popup_name>\n  <default_window_width>");
    game.Replace("data/Maps/garden/Objects/chest.xml", "<sprite>spt_chest</sprite><mode>Wait</mode></states>",
                 "<sprite>spt_chest</sprite><mode>Wait</mode><cursor>spt_cursor_hand</cursor></states>");
    game.Replace("data/Maps/garden/Objects/chest.xml", "</states>\n</Object>",
                 "</states>\n\t<force_show_text>1</force_show_text>\n"
                 "\t<delta_text_next_location><x>-200</x><y>-100</y></delta_text_next_location>\n</Object>");
    std::vector<std::string> args = game.GameDirArgs();
    for (const std::string& event : DemoEvents({"70:click:512,322", "190:click:802,510", "230:move:924,494",
                                                "240:move:925,495", "270:move:620,100"}))
        args.push_back(event);
    const std::vector<DemoShot> shots = player.Run("caption", {220, 260, 290}, args);
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    EXPECT_FALSE(CaptionPopupShown(shots[0])) << "before the pointer comes";
    EXPECT_TRUE(CaptionPopupShown(shots[1])) << "the map's caption of game 1 at the chest";
    EXPECT_FALSE(CaptionPopupShown(shots[2])) << "gone with the pointer";

    std::vector<std::string> again = game.GameDirArgs();
    for (const std::string& event : DemoEvents({"70:click:512,322", "200:move:924,494", "210:move:925,495"}))
        again.push_back(event);
    const std::vector<DemoShot> second = player.Run("caption_again", {230}, again);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(CaptionPopupShown(second[0])) << "after the restart";
}

}  // namespace
