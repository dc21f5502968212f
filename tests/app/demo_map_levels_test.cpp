// The real program on the demo data, headless: "Map" in the right menu opens the garden's chapter
// map with both games, grey at the first entry (nothing reached yet); "OK" closes it. The garden
// left for the main menu and entered again, the map shows the garden's game in its green "being
// played" look; hovering it grows the purple task frame above it with its caption. The lamp lit,
// the frame grows taller by the lamp's task line. The arrow turns to the second page (the compass)
// and the arrow there back; a click on the garden's game closes the map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

const char* const kMapDemoPlay = "70:click:512,322";
const char* const kMapDemoSkipTutorial = "190:click:802,510";

// Screen places: the map at (112, 84); the garden's game 232,244-392,364, the chest's 572,244-732,364,
// the arrows 812,564-876,612 and 152,564-216,612, the compass 452,284-572,404; the frame's top bar
// stands 40 pixels (plus a task line) above the garden's game.
struct MapDemoPoint {
    int x, y;
};
constexpr MapDemoPoint kGardenGame{312, 320};
constexpr MapDemoPoint kMapChestGame{652, 320};
constexpr MapDemoPoint kCompass{512, 344};
constexpr MapDemoPoint kFrameTopWithoutTask{400, 214};
constexpr MapDemoPoint kFrameTopWithTask{400, 194};

bool MapDemoNear(const unsigned char* px, int r, int g, int b, int tolerance = 30) {
    return std::abs(px[0] - r) <= tolerance && std::abs(px[1] - g) <= tolerance && std::abs(px[2] - b) <= tolerance;
}
bool MapDemoFramePurple(const unsigned char* px) { return MapDemoNear(px, 70, 50, 110, 25); }

TEST(DemoMapLevels, TheChapterMapShowsBothGamesItsTaskFrameTurnsItsPageAndClosesOnTheGardensGame) {
    DemoPlayerData player("map_levels");
    // First entry: 230 "Map", 290 "OK", 360 "Menu", 400 "MainMenu", 600 "Play" again. Second
    // entry: 800 "Map", 860 hover the garden's game, 910 "OK", 950 the lamp, 980 "Map", 1000 hover
    // again, 1050 the arrow, 1100 the arrow back, 1150 the garden's game.
    const std::vector<DemoShot> shots = player.Run(
        "map", {220, 285, 340, 850, 900, 1040, 1090, 1140, 1190},
        DemoEvents({kMapDemoPlay, kMapDemoSkipTutorial, "230:click:958,294", "290:click:512,637", "360:click:84,724", "400:click:512,416",
                "600:click:512,322", "800:click:958,294", "860:move:312,320", "910:click:512,637", "950:click:324,444",
                "980:click:958,294", "1000:move:300,330", "1002:move:312,320", "1050:click:844,588",
                "1100:click:184,588", "1150:click:312,320"}));
    ASSERT_EQ(shots.size(), 9u);
    const DemoShot& garden = shots[0];
    const DemoShot& firstOpen = shots[1];
    const DemoShot& firstClosed = shots[2];
    const DemoShot& open = shots[3];
    const DemoShot& hovered = shots[4];
    const DemoShot& withTask = shots[5];
    const DemoShot& secondPage = shots[6];
    const DemoShot& firstAgain = shots[7];
    const DemoShot& closed = shots[8];
    ASSERT_EQ(garden.width, 1024);

    EXPECT_FALSE(MapDemoNear(garden.At(kMapChestGame.x, kMapChestGame.y), 128, 128, 128, 6)) << "no map before the button";
    EXPECT_TRUE(MapDemoNear(firstOpen.At(kGardenGame.x, kGardenGame.y), 120, 120, 120)) << "nothing reached yet: grey";
    EXPECT_TRUE(MapDemoNear(firstOpen.At(kMapChestGame.x, kMapChestGame.y), 128, 128, 128)) << "the chest's game";
    EXPECT_FALSE(MapDemoNear(firstClosed.At(kMapChestGame.x, kMapChestGame.y), 128, 128, 128, 6)) << "closed by OK";

    EXPECT_TRUE(MapDemoNear(open.At(kGardenGame.x, kGardenGame.y), 40, 170, 60)) << "the garden's game, being played";
    EXPECT_TRUE(MapDemoNear(open.At(kMapChestGame.x, kMapChestGame.y), 128, 128, 128)) << "the chest's game, not reached";
    EXPECT_FALSE(MapDemoFramePurple(open.At(kFrameTopWithoutTask.x, kFrameTopWithoutTask.y))) << "no frame unhovered";

    EXPECT_TRUE(MapDemoNear(hovered.At(kGardenGame.x, kGardenGame.y + 30), 70, 220, 90)) << "the hovered look";
    EXPECT_TRUE(MapDemoFramePurple(hovered.At(kFrameTopWithoutTask.x, kFrameTopWithoutTask.y))) << "the frame's top bar";
    EXPECT_FALSE(MapDemoFramePurple(hovered.At(kFrameTopWithTask.x, kFrameTopWithTask.y))) << "no task line yet";
    int captionPixels = 0;  // the caption's light letters on the bar
    for (int x = 216; x < 320; ++x)
        for (int y = 212; y < 230; ++y) captionPixels += MapDemoNear(hovered.At(x, y), 255, 240, 192, 50) ? 1 : 0;
    EXPECT_GT(captionPixels, 10) << "the caption";

    EXPECT_TRUE(MapDemoFramePurple(withTask.At(kFrameTopWithTask.x, kFrameTopWithTask.y))) << "taller by the task line";
    int taskPixels = 0;  // the task's dark letters on the frame's cream centre
    for (int x = 216; x < 400; ++x)
        for (int y = 212; y < 240; ++y) taskPixels += MapDemoNear(withTask.At(x, y), 48, 32, 16, 40) ? 1 : 0;
    EXPECT_GT(taskPixels, 10) << "the task's text";

    EXPECT_TRUE(MapDemoNear(secondPage.At(kCompass.x, kCompass.y), 200, 60, 60)) << "the second page's compass";
    EXPECT_FALSE(MapDemoNear(secondPage.At(kGardenGame.x, kGardenGame.y), 40, 170, 60, 40)) << "the first page's games gone";

    EXPECT_TRUE(MapDemoNear(firstAgain.At(kGardenGame.x, kGardenGame.y + 30), 40, 170, 60, 40)) << "back on the first page";
    EXPECT_FALSE(MapDemoNear(firstAgain.At(kCompass.x, kCompass.y), 200, 60, 60)) << "the compass gone";

    EXPECT_FALSE(MapDemoNear(closed.At(kMapChestGame.x, kMapChestGame.y), 128, 128, 128, 6)) << "the map closed";
    EXPECT_FALSE(MapDemoNear(closed.At(kCompass.x, kCompass.y), 232, 214, 170, 6)) << "no parchment left";
}

// The white block letters of a game plate's label, in the strip 10 to 28 pixels below the plate's
// top: the columns from the plate's left edge that hold ink, and their span.
struct MapDemoLabel {
    std::vector<bool> inkColumns;
    int span = 0;
};
MapDemoLabel MapDemoLabelOf(const DemoShot& shot, int plateX, int plateY) {
    MapDemoLabel label;
    int first = -1, last = -1;
    for (int dx = 0; dx < 160; ++dx) {
        bool ink = false;
        for (int y = plateY + 10; y < plateY + 28; ++y) ink = ink || MapDemoNear(shot.At(plateX + dx, y), 250, 250, 240, 12);
        label.inkColumns.push_back(ink);
        if (ink) last = dx, first = first < 0 ? dx : first;
    }
    label.span = first < 0 ? 0 : last - first + 1;
    return label;
}

// The attic's chapter map (its "Map" in the right menu) shows the attic's own search on its plate,
// labelled "THIS ROOM", not with the garden's name that the garden's map gives its own game.
TEST(DemoMapLevels, TheAtticsChapterMapNamesTheRoomNotTheGarden) {
    // 230 "Map" in the garden, 290 "OK", 330 the ladder, 450 "Map" in the attic.
    const std::vector<DemoShot> shots = RunDemoScreenshots(
        "map_levels_attic", {285, 420, 510},
        DemoEvents({kMapDemoPlay, kMapDemoSkipTutorial, "230:click:958,294", "290:click:512,637", "330:click:68,425",
                    "450:click:958,294", "460:move:1000,740"}));
    ASSERT_EQ(shots.size(), 3u);
    ASSERT_EQ(shots[0].width, 1024);
    ASSERT_FALSE(MapDemoNear(shots[1].At(300, 400), 232, 214, 170, 12)) << "the attic, no map over it";
    // The garden's game at (232, 244), the attic's search alone on its page at (432, 324).
    const MapDemoLabel garden = MapDemoLabelOf(shots[0], 232, 244);
    const MapDemoLabel attic = MapDemoLabelOf(shots[2], 432, 324);
    ASSERT_GT(garden.span, 60) << "the garden's plate says \"GARDEN\"";
    EXPECT_NE(attic.inkColumns, garden.inkColumns) << "the attic's plate is not labelled as the garden's";
    EXPECT_GE(attic.span, 100) << "nine block letters of 12 pixels: \"THIS ROOM\"";
}

}  // namespace
