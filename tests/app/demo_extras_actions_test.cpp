// The real program on the demo data, headless: the extras show the board's offer locked ("Stars: 0",
// "Board" disabled); "Pets" at the plate's foot opens the pets screen, and again after it closed;
// the extras close and open again. With the winch's star taken in the garden, the offer reads
// "Stars: 1" and "Board" leaves the menu for the garden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

bool ActionsWood(const unsigned char* p) { return p[0] > 95 && p[0] < 125 && p[1] > 55 && p[1] < 85 && p[2] > 25 && p[2] < 50; }
bool ActionsGolden(const unsigned char* p) { return p[0] > 180 && p[1] > 140 && p[2] < 120; }

// The extras plate's golden left edge; the pets screen's wooden frame.
constexpr int kActionsEdgeX = 213, kActionsEdgeY = 300, kActionsWoodX = 116, kActionsWoodY = 300;
// The offer's "Board" button and the number of "Stars: N".
constexpr DemoRect kActionsBoard{712, 518, 800, 540};
constexpr DemoRect kActionsCount{656, 514, 680, 540};

// "Extra"; "Pets", the pets screen's "Close", "Pets" again and "Close"; the extras' "Close" and
// "Extra" again.
const std::vector<std::string> kActionsDoors = DemoEvents({"60:click:648,482", "170:click:266,628", "260:click:840,130",
                                                           "330:click:266,628", "410:click:840,130", "470:click:512,628",
                                                           "540:click:648,482"});

// "Play", the tutorial's "Skip", the crank dropped on the winch, the star's "Album" and its "Close";
// "Menu" and "MainMenu"; "Extra" and "Board".
const std::vector<std::string> kActionsStar = DemoEvents({"70:click:512,322", "190:click:802,510", "210:click:474,324",
                                                          "240:click:744,344", "660:click:602,48", "760:click:690,184",
                                                          "800:click:84,724", "840:click:512,416", "1050:click:648,482",
                                                          "1160:click:756,528"});

TEST(DemoExtrasActions, TheDoorsOpenThePetsScreenAndTheStarUnlocksTheBoard) {
    DemoPlayerData player("extras_actions");
    const std::vector<DemoShot> doors = player.Run("extras_doors", {160, 250, 320, 400, 500, 700}, kActionsDoors);
    ASSERT_EQ(doors.size(), 6u);
    for (const DemoShot& shot : doors) ASSERT_EQ(shot.width, 1024);
    const DemoShot &locked = doors[0], &pets = doors[1], &petsClosed = doors[2], &petsAgain = doors[3],
                   &closed = doors[4], &again = doors[5];
    EXPECT_TRUE(ActionsGolden(locked.At(kActionsEdgeX, kActionsEdgeY))) << "the extras";
    EXPECT_FALSE(ActionsWood(locked.At(kActionsWoodX, kActionsWoodY)));
    EXPECT_TRUE(ActionsWood(pets.At(kActionsWoodX, kActionsWoodY))) << "\"Pets\" opened the pets screen";
    EXPECT_FALSE(ActionsWood(petsClosed.At(kActionsWoodX, kActionsWoodY))) << "closed";
    EXPECT_TRUE(ActionsGolden(petsClosed.At(kActionsEdgeX, kActionsEdgeY))) << "over the extras, still open";
    EXPECT_TRUE(ActionsWood(petsAgain.At(kActionsWoodX, kActionsWoodY))) << "and opened again";
    EXPECT_FALSE(ActionsGolden(closed.At(kActionsEdgeX, kActionsEdgeY))) << "the extras closed";
    EXPECT_TRUE(ActionsGolden(again.At(kActionsEdgeX, kActionsEdgeY))) << "and opened again";
    EXPECT_LT(MeanDifference(again, locked, kActionsBoard), 4.0) << "the board is still locked";

    const std::vector<DemoShot> star = player.Run("extras_star", {1150, 1300}, kActionsStar);
    ASSERT_EQ(star.size(), 2u);
    const DemoShot &open = star[0], &left = star[1];
    EXPECT_TRUE(ActionsGolden(open.At(kActionsEdgeX, kActionsEdgeY)));
    EXPECT_GT(MeanDifference(open, locked, kActionsBoard), 8.0) << "\"Board\" is enabled";
    EXPECT_GT(MeanDifference(open, locked, kActionsCount), 8.0) << "\"Stars: 0\" became \"Stars: 1\"";
    EXPECT_FALSE(ActionsGolden(left.At(kActionsEdgeX, kActionsEdgeY))) << "\"Board\" left the menu";
}

// The album's dark red leather cover (500 x 420 from (262, 150)), over the extras' green plate.
bool ActionsLeather(const unsigned char* p) { return p[0] > 90 && p[1] < 50 && p[2] < 60; }

// The shop's purple plate (400 x 260 from (312, 200)) with the lantern's price "1" right of it.
bool ActionsPurple(const unsigned char* p) { return p[0] > 50 && p[0] < 90 && p[1] < 45 && p[2] > 80; }
constexpr DemoRect kActionsShopPrice{500, 312, 526, 336};

// "Extra" and "Album", the album's "Close"; "Shop".
TEST(DemoExtrasActions, AlbumAndShopOpenOverTheExtras) {
    DemoPlayerData player("extras_album");
    const std::vector<DemoShot> shots = player.Run(
        "extras_album", {140, 260, 380}, DemoEvents({"60:click:648,482", "170:click:660,628", "270:click:690,184", "300:click:364,628"}));
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot &extras = shots[0], &album = shots[1], &shop = shots[2];
    EXPECT_FALSE(ActionsLeather(extras.At(268, 300)));
    EXPECT_TRUE(ActionsLeather(album.At(268, 300))) << "the album is drawn over the extras";
    EXPECT_FALSE(ActionsLeather(shop.At(268, 300))) << "the album closed";
    EXPECT_FALSE(ActionsPurple(extras.At(330, 400)));
    EXPECT_TRUE(ActionsPurple(shop.At(330, 400))) << "the shop is drawn over the extras";
    EXPECT_GT(MeanDifference(shop, extras, kActionsShopPrice), 8.0) << "with the lantern's price";
}

}  // namespace
