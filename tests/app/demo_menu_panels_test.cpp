// The real program on the demo data, headless: the main menu's frame hides the landscape behind it
// and holds every button; "About" shows the game's title and a line on what the demo is, again
// after the program is started anew on the same player data; the Options, Players and exit dialogs
// each hide the menu under them, every time they are opened, and the players' list is framed all round;
// hovering "Players" leaves the player's name at the upper left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

// The test programs compile many files as one, so this file's helpers keep a namespace of their own.
namespace menu_panels {
namespace {

template <class Test>
int CountPixels(const DemoShot& shot, const DemoRect& r, Test test) {
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            if (test(shot.At(x, y))) ++n;
    return n;
}

bool Cream(const unsigned char* p) { return p[0] > 200 && p[1] > 190 && p[2] > 150; }
bool Golden(const unsigned char* p) { return p[0] > 220 && p[1] > 190 && p[2] < 160; }
bool PaleInk(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 220; }

// The largest difference of one colour channel between two pixels of the rectangle: a flat fill
// measures (about) 0, anything drawn through it more.
int Spread(const DemoShot& shot, const DemoRect& r) {
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            for (int c = 0; c < 3; ++c)
                low[c] = std::min<int>(low[c], shot.At(x, y)[c]), high[c] = std::max<int>(high[c], shot.At(x, y)[c]);
    return std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
}

TEST(DemoMenuPanels, TheFrameHidesTheLandscapeAndHoldsEveryButton) {
    const DemoShot menu = RunDemoScreenshot("menu_frame", 60);
    ASSERT_EQ(menu.width, 1024);
    // The frame (312, 250, 400 x 300) stands over the rising moon at its right (centred near
    // (700, 380)) and over the evening sky at its left: one fill over both.
    const DemoRect overMoon{672, 360, 704, 400}, overSky{330, 360, 420, 400};
    EXPECT_LE(Spread(menu, overMoon), 4) << "nothing of the moon shows through the frame";
    const unsigned char *moonSide = menu.At(690, 380), *skySide = menu.At(370, 380);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(moonSide[c], skySide[c], 3) << "channel " << c;
    EXPECT_LE(Spread(menu, overSky), 4);
    // Below the frame's lower edge there is no button's label: every button lies inside.
    EXPECT_EQ(CountPixels(menu, {312, 552, 712, 610}, Cream), 0) << "a label below the frame";
}

TEST(DemoMenuPanels, AboutShowsTheTitleAndWhatTheDemoIsAgainAfterARestart) {
    DemoPlayerData player("menu_about");
    // The panel at (40, 320), 256 x 160: the title on its upper part, the line below it.
    const DemoRect title{48, 330, 288, 374}, line{52, 380, 284, 470};
    for (const char* run : {"about_first", "about_again"}) {
        SCOPED_TRACE(run);
        const std::vector<DemoShot> shots = player.Run(run, {60, 100}, {"--event", "70:click:512,364"});
        ASSERT_EQ(shots.size(), 2u);
        ASSERT_EQ(shots[1].width, 1024);
        EXPECT_EQ(CountPixels(shots[0], title, Golden), 0) << "no panel before the click";
        EXPECT_GT(CountPixels(shots[1], title, Golden), 300) << "the golden title";
        EXPECT_GT(CountPixels(shots[1], line, PaleInk), 400) << "the line of what this is";
    }
}

TEST(DemoMenuPanels, TheMenusDialogsHideTheMenuUnderThemEachTimeTheyOpen) {
    // Each dialog opens, closes and opens again: "Options" (512, 406) and Escape; "Players" (512,
    // 448) and Escape; Escape for the leave question and its "Stay" (512, 376).
    const std::vector<std::string> events = DemoEvents(
        {"60:click:512,406", "120:key:27", "160:click:512,406", "220:key:27", "260:click:512,448", "320:key:27",
         "360:click:512,448", "420:key:27", "460:key:27", "520:click:512,376", "560:key:27"});
    const std::vector<DemoShot> shots =
        RunDemoScreenshots("menu_dialogs_cover", {110, 150, 210, 310, 410, 510, 610}, events);
    ASSERT_EQ(shots.size(), 7u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    // Stretches of each dialog that hold none of its own controls, over the menu's buttons: for the
    // options and players dialogs (312, 234, 400 x 300) the lines between the music and sound rows
    // over "Start", the corner left of "OK" over "More games", and the empty rows of the players'
    // list over the menu's column; for the leave question (384, 300, 256 x 160) the stretch left of
    // "Stay" and "Leave" over the column's left ends.
    const DemoRect optionsRows{440, 318, 590, 331}, optionsCorner{330, 472, 395, 498};
    const DemoRect playersCorner{330, 480, 455, 500}, playersList{440, 330, 590, 425};
    const DemoRect leaveSide{392, 358, 455, 450};
    const struct {
        const char* what;
        int shot;
        DemoRect stretch;
    } covered[] = {
        {"Options", 0, optionsRows}, {"Options", 0, optionsCorner}, {"Options again", 2, optionsRows},
        {"Options again", 2, optionsCorner}, {"Players", 3, playersCorner}, {"Players", 3, playersList},
        {"Players again", 4, playersCorner}, {"Players again", 4, playersList}, {"the leave question", 5, leaveSide},
        {"the leave question again", 6, leaveSide},
    };
    for (const auto& c : covered)
        EXPECT_LE(Spread(shots[c.shot], c.stretch), 4)
            << c.what << " at (" << c.stretch.x0 << ", " << c.stretch.y0 << "): the menu shows through";
    // The players' list (392, 284, 240 x 150) is framed all round: its golden rim runs along its
    // lower edge too, each time the dialog opens.
    const auto Rim = [](const unsigned char* p) { return p[0] > 170 && p[1] > 130 && p[1] < 190 && p[2] < 110; };
    for (const int shot : {3, 4}) {
        EXPECT_GT(CountPixels(shots[shot], {400, 430, 624, 434}, Rim), 400) << "shot " << shot << ": the list's lower rim";
        EXPECT_GT(CountPixels(shots[shot], {400, 284, 624, 288}, Rim), 400) << "shot " << shot << ": the list's upper rim";
    }
    // Closed, the menu is there again: "Start"'s label where the options dialog's rows were.
    EXPECT_GT(CountPixels(shots[1], optionsRows, Cream), 25) << "\"Start\" after Options closed";
}

TEST(DemoMenuPanels, HoveringPlayersLeavesThePlayersNameAsItWas) {
    // "Players" (512, 448) hands its caption's font to the name at the upper left (24, 20, 220 x
    // 40) while hovered and back when left: the name keeps its letters through two hovers.
    const std::vector<std::string> events =
        DemoEvents({"60:move:512,448", "80:move:900,700", "100:move:512,448", "120:move:900,700"});
    const std::vector<DemoShot> shots = RunDemoScreenshots("menu_welcome_hover", {55, 75, 95, 115, 135}, events);
    ASSERT_EQ(shots.size(), 5u);
    const DemoRect name{20, 16, 248, 64};
    const auto Light = [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    const int before = CountPixels(shots[0], name, Light);
    EXPECT_GT(before, 40) << "the player's name before any hover";
    for (size_t shot = 1; shot < shots.size(); ++shot)
        EXPECT_NEAR(CountPixels(shots[shot], name, Light), before, before / 20 + 2)
            << "shot " << shot << (shot % 2 ? " (hovering \"Players\")" : " (after leaving it)");
}

}  // namespace
}  // namespace menu_panels
