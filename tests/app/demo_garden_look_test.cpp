// The real program on the demo data, headless: how the garden's screen reads to a player. The
// right menu's score and "Relax Mode" stand on their plate, clear of the film screen and the table
// (also in the kitchen, whose tiles are white); the find list lies on a plate of its own and the
// toolbar's switches say "BAG" and "LIST"; the film screen stands on its legs with no stray square
// beside it; the chapter map names its games; the cut scene's line of text leaves the find list
// alone; the staged search's pictures stand on a plate in the strip, not on the stepping stones; the
// laboratory covers the banners of the lamp and the winch, which come back when it closes; and the
// lantern leaves the letter and the key on the grass until they are clicked themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoGardenWindowGames.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// Pixel classes, by what a player sees.
bool LookWhite(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
bool LookMagenta(const unsigned char* p) { return p[0] > 190 && p[1] < 110 && p[2] > 140; }
// The plates' dark wood (brown: red over green over blue, all dim).
bool LookWood(const unsigned char* p) {
    return p[0] >= 36 && p[0] <= 100 && p[0] > p[1] + 8 && p[1] > p[2] + 4 && p[2] <= 48;
}
// The score plate's deep blue.
bool LookDeepBlue(const unsigned char* p) { return p[2] > p[0] + 25 && p[0] < 70 && p[1] < 80; }
// The search's brown and golden pictures: red well above green.
bool LookWarm(const unsigned char* p) { return p[0] > p[1] + 30; }
// The lawn: green above red.
bool LookLawn(const unsigned char* p) { return p[1] > p[0] + 10; }

int LookCount(const DemoShot& shot, DemoRect r, bool (*is)(const unsigned char*)) {
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) n += is(shot.At(x, y)) ? 1 : 0;
    return n;
}

int LookArea(DemoRect r) { return (r.x1 - r.x0) * (r.y1 - r.y0); }

// The number of separate groups of columns holding light ink in a box of the toolbar: the letters
// of its word (a sign of boxes or lines makes fewer).
int LookLetterGroups(const DemoShot& shot, DemoRect r) {
    int groups = 0;
    bool inGroup = false;
    for (int x = r.x0; x < r.x1; ++x) {
        bool ink = false;
        for (int y = r.y0; y < r.y1 && !ink; ++y) {
            const unsigned char* p = shot.At(x, y);
            // Light ink on the dark face, dark ink on the lit (ticked) face.
            ink = (p[0] > 200 && p[1] > 190 && p[2] > 150) || (p[0] < 66 && p[1] < 44 && p[2] < 28);
        }
        if (ink && !inGroup) ++groups;
        inGroup = ink;
    }
    return groups;
}

// The right menu once slid in: "Hint" at (910, 160), the plate of the score and the time line
// under it, "Map" at (910, 280); left of it the film screen (628-780) and, above 168, the table.
constexpr DemoRect kLookScorePlate{914, 198, 1002, 244};
constexpr DemoRect kLookLeftOfTheMenu{790, 172, 905, 262};
// The find list's strip (300-590 at 694-760), right of its names; the toolbar's switches.
constexpr DemoRect kLookFindListPlate{420, 700, 584, 756};
constexpr DemoRect kLookBagBox{908, 700, 960, 722};
constexpr DemoRect kLookListBox{966, 700, 1018, 722};
// The film screen's frame left of its clip, and its legs below it.
constexpr DemoRect kLookScreenFrameLeft{631, 124, 638, 212};
constexpr DemoRect kLookScreenLeg{646, 228, 654, 244};
constexpr DemoRect kLookBesideTheScreen{782, 110, 870, 250};

const char* const kLookPlay = "70:click:512,322";
const char* const kLookSkipTutorial = "190:click:802,510";

void LookExpectTheRightMenuOnItsPlate(const DemoShot& shot, const std::string& when) {
    SCOPED_TRACE(when);
    EXPECT_GT(LookCount(shot, kLookScorePlate, LookDeepBlue), LookArea(kLookScorePlate) / 2) << "the plate under the lines";
    EXPECT_GT(LookCount(shot, kLookScorePlate, LookWhite), 40) << "the score and \"Relax Mode\" on it";
    EXPECT_EQ(LookCount(shot, kLookLeftOfTheMenu, LookWhite), 0) << "no text hangs out of the menu";
}

void LookExpectTheGardensStrip(const DemoShot& shot, const std::string& when) {
    SCOPED_TRACE(when);
    LookExpectTheRightMenuOnItsPlate(shot, when);
    EXPECT_GT(LookCount(shot, kLookFindListPlate, LookWood), LookArea(kLookFindListPlate) * 3 / 4) << "the find list's plate";
    EXPECT_EQ(LookLetterGroups(shot, kLookBagBox), 3) << "\"BAG\"";
    EXPECT_EQ(LookLetterGroups(shot, kLookListBox), 4) << "\"LIST\"";
    EXPECT_GT(LookCount(shot, kLookScreenFrameLeft, LookWood), LookArea(kLookScreenFrameLeft) * 3 / 4) << "the screen's frame";
    EXPECT_GT(LookCount(shot, kLookScreenLeg, LookWood), LookArea(kLookScreenLeg) / 2) << "a leg of the screen";
    EXPECT_EQ(LookCount(shot, kLookBesideTheScreen, LookMagenta), 0) << "no coloured square beside the screen";
}

TEST(DemoGardenLook, TheMenuThePlatesTheSwitchesAndTheFilmScreenReadOnEveryVisit) {
    DemoPlayerData player("garden_look");
    // 200-290: the garden, half a second apart; 300 "BAG": the inventory in the list's
    // place; 340 "LIST"; 400 "Menu", 440 "MainMenu", 600 "Play" again: the garden at 720.
    const std::vector<DemoShot> first = player.Run(
        "first", {200, 230, 260, 290, 330, 380, 720},
        DemoEvents({kLookPlay, kLookSkipTutorial, "300:click:934,711", "340:click:992,711", "400:click:84,724",
                    "440:click:512,416", "600:click:512,322"}));
    ASSERT_EQ(first.size(), 7u);
    ASSERT_EQ(first[0].width, 1024);
    for (int i = 0; i < 4; ++i) LookExpectTheGardensStrip(first[i], "garden, shot " + std::to_string(i));
    // The inventory takes the list's place, as the toolbar switches them; the switches stay.
    EXPECT_LT(LookCount(first[4], kLookFindListPlate, LookWood), LookArea(kLookFindListPlate) / 4) << "the list slid away";
    EXPECT_EQ(LookLetterGroups(first[4], kLookBagBox), 3);
    EXPECT_EQ(LookLetterGroups(first[4], kLookListBox), 4);
    LookExpectTheGardensStrip(first[5], "the list back");
    LookExpectTheGardensStrip(first[6], "the garden entered again");

    // The program ends and starts again on the same player data.
    const std::vector<DemoShot> again = player.Run("again", {200, 260}, DemoEvents({kLookPlay}));
    ASSERT_EQ(again.size(), 2u);
    LookExpectTheGardensStrip(again[0], "after a restart");
    LookExpectTheGardensStrip(again[1], "after a restart, later");
}

TEST(DemoGardenLook, TheKitchensScoreAndTimeStandOnTheirPlateOverItsWhiteTiles) {
    DemoPlayerData player("garden_look_kitchen");
    WriteDemoSavedGame(player, "kitchen");
    const std::vector<DemoShot> shots = player.Run("kitchen", {180}, DemoEvents({kLookPlay}));
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_EQ(shots[0].width, 1024);
    EXPECT_GT(LookCount(shots[0], kLookScorePlate, LookDeepBlue), LookArea(kLookScorePlate) / 2) << "the plate";
    EXPECT_GT(LookCount(shots[0], kLookScorePlate, LookWhite), 40) << "the lines on it";
}

// The chapter map's games, 160 x 120 at (232, 244) and (572, 244), and the page's arrow, 64 x 48 at
// (812, 564): each carries white marks (the place's name, the arrow's heads) on its colour.
constexpr DemoRect kLookMapGardenTop{240, 252, 384, 276};
constexpr DemoRect kLookMapChestTop{580, 252, 724, 276};
constexpr DemoRect kLookMapArrow{816, 568, 872, 608};

void LookExpectTheMapsLabels(const DemoShot& shot, const std::string& when) {
    SCOPED_TRACE(when);
    EXPECT_GT(LookCount(shot, kLookMapGardenTop, LookWhite), 60) << "the garden's game is named";
    EXPECT_GT(LookCount(shot, kLookMapChestTop, LookWhite), 60) << "the chest's game is named";
    EXPECT_GT(LookCount(shot, kLookMapArrow, LookWhite), 60) << "the arrow shows its heads";
}

TEST(DemoGardenLook, TheChapterMapNamesItsGamesEachTimeItOpens) {
    DemoPlayerData player("garden_look_map");
    // 230 "Map", 300 its "OK", 330 "Map" again.
    const std::vector<DemoShot> shots =
        player.Run("map", {280, 320, 380},
                   DemoEvents({kLookPlay, kLookSkipTutorial, "230:click:956,293", "290:click:512,637", "330:click:956,293"}));
    ASSERT_EQ(shots.size(), 3u);
    LookExpectTheMapsLabels(shots[0], "first open");
    EXPECT_EQ(LookCount(shots[1], kLookMapGardenTop, LookWhite), 0) << "closed";
    LookExpectTheMapsLabels(shots[2], "opened again");
}

// The cut scene's line of text ("Welcome to ..."), centred over x 212-812: the find list's names at
// 300-590, 694-760 stay as the darkened garden shows them.
constexpr DemoRect kLookFindListBand{300, 696, 812, 760};
constexpr DemoRect kLookAboveTheStrip{300, 630, 812, 692};

TEST(DemoGardenLook, TheCutScenesLineStandsAboveTheFindList) {
    DemoPlayerData player("garden_look_film");
    // 195 the garden; 200 the projector, the line shows from 0.2 s on; 330 the film's "Skip", 390
    // the projector again.
    const std::vector<DemoShot> shots =
        player.Run("film", {195, 300, 360, 450},
                   DemoEvents({kLookPlay, kLookSkipTutorial, "200:click:728,258", "330:click:948,30",
                               "390:click:728,258"}));
    ASSERT_EQ(shots.size(), 4u);
    const int garden = LookCount(shots[0], kLookAboveTheStrip, LookWhite);
    for (const int i : {1, 3}) {
        SCOPED_TRACE(i == 1 ? "first film" : "second film");
        EXPECT_GT(LookCount(shots[i], kLookAboveTheStrip, LookWhite), garden + 200) << "the line above the strip";
        EXPECT_EQ(LookCount(shots[i], kLookFindListBand, LookWhite), 0) << "nothing bright over the find list";
    }
    EXPECT_EQ(LookCount(shots[2], kLookAboveTheStrip, LookWhite), garden) << "skipped: the line gone";
}

// The staged search's pictures stand in the bottom strip (300-900 at 694-760), in the find list's
// place, around its middle; the lawn's stepping stones pass under the strip's left half.
constexpr DemoRect kLookStripRight{700, 700, 890, 754};
constexpr DemoRect kLookStripMiddle{540, 700, 700, 754};
constexpr DemoRect kLookStonesUnderTheStrip{476, 716, 528, 740};

TEST(DemoGardenLook, TheStagedSearchsPicturesStandOnTheirPlate) {
    DemoPlayerData player("garden_look_search");
    // The window games from 210; then d, d + 20, d + 40 the coin, the shell and the feather: the win;
    // the search's pictures by d + 400.
    const int d = 210 + kDemoGardenWindowGamesFrames;
    auto at = [d](int after, const char* where) { return std::to_string(d + after) + ":click:" + where; };
    std::vector<std::string> events = DemoEvents({kLookPlay, kLookSkipTutorial});
    const std::vector<std::string> games = DemoGardenWindowGames(210);
    events.insert(events.end(), games.begin(), games.end());
    const std::vector<std::string> finds =
        DemoEvents({at(0, "784,664"), at(20, "144,544"), at(40, "904,624"), at(420, "204,304")});
    events.insert(events.end(), finds.begin(), finds.end());
    const std::vector<DemoShot> shots = player.Run("search", {d + 400, d + 500}, events);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_GT(LookCount(shots[0], kLookStripMiddle, LookWarm), 1500) << "three pictures in the strip";
    for (const DemoShot& shot : shots) {
        EXPECT_GT(LookCount(shot, kLookStripRight, LookWood), LookArea(kLookStripRight) * 3 / 4) << "the plate";
        EXPECT_EQ(LookCount(shot, kLookStonesUnderTheStrip, LookLawn), 0) << "no lawn shows through";
        EXPECT_GT(LookCount(shot, kLookStonesUnderTheStrip, LookWood), LookArea(kLookStonesUnderTheStrip) * 3 / 4)
            << "nor the stones";
    }
}

// The banners at the top (300 x 72 from (362, 12), the second 8 below): the pet's purple plate and
// the achievement's deep blue one.
constexpr DemoRect kLookBanners{366, 16, 658, 160};
bool LookBannerPlate(const unsigned char* p) {
    const bool purple = p[0] > 70 && p[2] > 70 && p[1] < 50;
    return purple || LookDeepBlue(p);
}

TEST(DemoGardenLook, TheLaboratoryCoversTheBannersWhichWaitUnderIt) {
    DemoPlayerData player("garden_look_lab");
    // 200 the lamp: the ladybird's banner; 240 the crank, 260 over the winch: "Star keeper" below
    // it; 300 "Lab", 380 its "Close"; the banners' six seconds run out at about 560 and 620.
    const std::vector<DemoShot> shots = player.Run(
        "lab", {290, 360, 420},
        DemoEvents({kLookPlay, kLookSkipTutorial, "200:click:324,444", "240:click:474,322", "260:click:722,326",
                    "300:click:84,668", "380:click:578,686"}));
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_GT(LookCount(shots[0], kLookBanners, LookBannerPlate), LookArea(kLookBanners) / 2) << "two banners in the garden";
    EXPECT_EQ(LookCount(shots[1], kLookBanners, LookBannerPlate), 0) << "the laboratory over them";
    EXPECT_GT(LookCount(shots[2], kLookBanners, LookBannerPlate), LookArea(kLookBanners) / 2) << "back in the garden";
}

// The letter (180, 600) and the key (640, 560), 48 x 48 each.
constexpr DemoRect kLookLetter{184, 604, 224, 644};
constexpr DemoRect kLookKey{644, 564, 684, 604};

TEST(DemoGardenLook, TheLanternLeavesTheLetterAndTheKeyOnTheGrassUntilTheKeyIsClicked) {
    DemoPlayerData player("garden_look_lamp");
    // 200 the lamp; 330 the key.
    const std::vector<DemoShot> shots =
        player.Run("lamp", {195, 320, 420}, DemoEvents({kLookPlay, kLookSkipTutorial, "200:click:324,444", "330:click:664,584"}));
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_LT(MeanDifference(shots[1], shots[0], kLookLetter), 2.0) << "the letter lies where it lay";
    EXPECT_LT(MeanDifference(shots[1], shots[0], kLookKey), 2.0) << "the key lies where it lay";
    EXPECT_GT(LookCount(shots[2], kLookKey, LookLawn), LookArea(kLookKey) * 3 / 4) << "the key taken: lawn";
}

}  // namespace
