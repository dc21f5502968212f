// The real program on a copy of the demo game whose objects list gives the balloon the type
// "baloon" while the balloon's own description says "balloon": with cheat mode from the command
// line, the developer key F8 switches the data check on, and the garden's load then shows the line
// "Unconsistent object: ..." among the location's developer messages (drawn in red under F10).
// Without F8 nothing shows, nor after a new start until F8 is pressed again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// The developer messages start at (30, 80), one line of the system font; the garden behind that
// line's right part (x 400 to 780) holds no red.
int CheckRedPixels(const DemoShot& shot) {
    int count = 0;
    for (int y = 78; y < 98; ++y)
        for (int x = 400; x < 780; ++x) {
            const unsigned char* p = shot.At(x, y);
            count += p[0] > 150 && p[1] < 90 && p[2] < 90;
        }
    return count;
}

// F8 (119) in the menu at 40, before the garden loads; "Play" 70; the tutorial's "Skip" 190; F10
// (121) at 230 shows the developer texts. The copy also names the system font "fnt_system" in the
// font list, the name the developer texts are drawn with.
TEST(DemoDataCheck, TheDeveloperKeyF8ChecksTheObjectsListAgainstTheDescriptions) {
    DemoPlayerData player("data_check");
    const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    game.Replace("data/Maps/garden/Objects.xml", "<Object name=\"balloon\" type=\"balloon\">",
                 "<Object name=\"balloon\" type=\"baloon\">");
    game.Replace("Data/Scripts/fonts/fonts.xml", "</fonts>", "<font name=\"fnt_system\" path=\"Data/Fonts/system.xml\"/></fonts>");
    struct Run {
        const char* tag;
        std::vector<std::string> presses;
        bool shown;
    };
    const std::vector<std::string> toGarden = {"70:click:512,322", "190:click:802,510", "230:key:121"};
    const std::vector<std::string> backToGarden = {"70:click:512,322", "230:key:121"};
    const auto with = [](const char* first, std::vector<std::string> rest) {
        rest.insert(rest.begin(), first);
        return rest;
    };
    for (const Run& run : {Run{"checked", with("40:key:119", toGarden), true},
                           Run{"again_unchecked", backToGarden, false},
                           Run{"again_checked", with("40:key:119", backToGarden), true}}) {
        SCOPED_TRACE(run.tag);
        std::vector<std::string> args = game.GameDirArgs();
        for (const std::string& event : DemoEvents(run.presses)) args.push_back(event);
        args.push_back("cheats_on");
        const std::vector<DemoShot> shots = player.Run(run.tag, {250}, args);
        ASSERT_EQ(shots.size(), 1u);
        ASSERT_EQ(shots[0].width, 1024);
        if (run.shown)
            EXPECT_GT(CheckRedPixels(shots[0]), 300) << "the message line";
        else
            EXPECT_EQ(CheckRedPixels(shots[0]), 0);
    }
}

}  // namespace
