// The real program on a copy of the demo, headless, on a desktop of 800 x 600: the window is fitted
// to 640 x 480, so the screen layout draws the 1024 x 768 design at 0.625. A game that puts the
// pointer somewhere gives a point of the design; the pointer lands there in the window too. The
// copy's garden flower bed opens the ropes on a curve (type 72) in its place: a peg dragged along
// the curve is let go, and the pointer jumps onto the peg where it stopped, which here is over the
// "Map" button beside the mini window: the button shows its hover look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoScreenshot.h"

namespace {

constexpr float kWarpScale = 640.0f / 1024.0f;

// The ropes: four pegs (the chest's picture, declared again with its hot spot at its middle) on a
// straight curve from (700, 294) to (1150, 294), so a peg at t stands with its middle at
// x = 700 + 450 t; ropes join pegs 1 and 3 and pegs 2 and 4. On a straight curve every two ropes
// are parallel and count as crossing, so no release solves the game.
const char* const kWarpPegSprite =
    "Sprite spt_warp_peg\n{\n  texture = tex_spt_chest\n  rect = 0, 0, 48, 48\n  hotspot = 24, 24\n}\n\n";

std::string WarpRopes() {
    std::string pegs;
    const char* places[] = {"0.1", "0.3", "0.5", "0.9"};
    for (int n = 1; n <= 4; ++n)
        pegs += "<sprite><States size=\"1\"><action>spt_warp_peg</action></States><mutex>" + std::to_string(n) +
                "</mutex><min_height>" + places[n - 1] + "</min_height></sprite>";
    return "<TWordsDesc>\n<Puzzle><field_data><position><x>700</x><y>294</y></position></field_data></Puzzle>\n"
           "<points size=\"4\"><point><x>0</x><y>0</y></point><point><x>150</x><y>0</y></point>"
           "<point><x>300</x><y>0</y></point><point><x>450</x><y>0</y></point></points>\n"
           "<Sprites_Desc_States size=\"7\">" +
           pegs +
           "<sprite><States size=\"1\"><action>spt_chest</action></States><mutex>300</mutex></sprite>"
           "<sprite><mutex>1000</mutex><first_state>1</first_state><need_state>3</need_state></sprite>"
           "<sprite><mutex>1001</mutex><first_state>2</first_state><need_state>4</need_state></sprite>"
           "</Sprites_Desc_States>\n</TWordsDesc>\n";
}

// The "Map" button's lower rim (design 918..998 at y 307, in this window 574..624 at 191..193):
// gold while the pointer is over the button, blue otherwise.
bool WarpMapHovered(const DemoShot& shot) {
    int gold = 0, all = 0;
    for (int y = 191; y <= 193; ++y)
        for (int x = 574; x <= 624; ++x, ++all) {
            const unsigned char* p = shot.At(x, y);
            gold += std::abs(p[0] - 250) <= 20 && std::abs(p[1] - 210) <= 20 && std::abs(p[2] - 110) <= 30;
        }
    return gold * 2 > all;
}

// A run of the copy on the 800 x 600 desktop with these presses, pictured at these frames.
std::vector<DemoShot> WarpRun(DemoPlayerData& player, const DemoGameCopy& game, const std::string& tag,
                              const std::vector<int>& frames, const std::vector<std::string>& presses) {
    std::vector<std::string> args = game.GameDirArgs();
    args.insert(args.end(), {"--screen", "800x600"});
    for (const std::string& event : DemoEvents(presses)) args.push_back(event);
    return player.Run(tag, frames, args);
}

// 70 "Play", 190 the tutorial's "Skip", 220 the flower bed (its game opens), 280 the pointer on
// peg 1's middle (745, 294). 300 a drag from there to (981, 394) over 10 frames, let go at 311: 236
// to the right moves the peg from t 0.1 to 0.572 (its middle to x 957.4), the 100 down it does not
// follow, and the pointer goes onto the peg's middle (957.4, 294), over "Map": not where the
// button went up, nor at that point taken as window pixels (off the window to the right). The
// program started again on the same player data (no tutorial now) plays the same.
TEST(DemoPointerWarp, APegLetGoTakesThePointerOntoItInAWindowDrawnSmaller) {
    DemoPlayerData player("pointer_warp");
    const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    game.Replace("data/Maps/garden/main.xml", "<n>22</n>\n\t\t\t\t\t<game_type>3000</game_type>",
                 "<n>22</n>\n\t\t\t\t\t<game_type>72</game_type>");
    game.Replace("data/Maps/garden/Objects.res", "Sprite spt_chest\n", std::string(kWarpPegSprite) + "Sprite spt_chest\n");
    {
        std::ofstream(game.Folder() / "data/Maps/garden/Subs/sub0/game22.xml", std::ios::trunc) << WarpRopes();
    }
    const std::vector<DemoShot> first = WarpRun(player, game, "warp", {290, 330},
                                                {"70:click:512,322", "190:click:802,510", "220:click:116,204",
                                                 "280:move:745,294", "300:drag:745,294,981,394,10"});
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(first[1].width, 640) << "the window fitted to the 800 x 600 desktop";
    EXPECT_FALSE(WarpMapHovered(first[0])) << "before the drag";
    EXPECT_TRUE(WarpMapHovered(first[1])) << "the pointer put on the peg, over the button";

    const std::vector<DemoShot> again = WarpRun(player, game, "warp_again", {270, 310},
                                                {"70:click:512,322", "200:click:116,204", "260:move:745,294",
                                                 "280:drag:745,294,981,394,10"});
    ASSERT_EQ(again.size(), 2u);
    EXPECT_FALSE(WarpMapHovered(again[0])) << "after the restart, before the drag";
    EXPECT_TRUE(WarpMapHovered(again[1])) << "after the restart";
}

}  // namespace
