// The real program on the demo data, headless: with the winch's star taken in the garden, the
// extras' shop shows "Stars: 1" and the lantern's price; a click on the lantern opens the buy
// dialog over the shop with the lantern's amber icon; "Buy" closes it, spends the star and puts the
// green tick where the price was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

bool ShopBuyPurple(const unsigned char* p) { return p[0] > 50 && p[0] < 90 && p[1] < 45 && p[2] > 80; }
bool ShopBuyAmber(const unsigned char* p) { return p[0] > 220 && p[1] > 160 && p[1] < 220 && p[2] < 100; }

// Pixels of the bought sign's green in a rectangle.
int ShopBuyGreen(const DemoShot& shot, DemoRect r) {
    int n = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const unsigned char* p = shot.At(x, y);
            n += p[1] > 160 && p[0] < 90 && p[2] < 120;
        }
    return n;
}

// The lantern's price (right of the lantern's button), the number of stars, the buy dialog's icon.
constexpr DemoRect kShopBuyPrice{496, 300, 536, 340};
constexpr DemoRect kShopBuyStars{490, 254, 516, 276};
constexpr int kShopBuyIconX = 396, kShopBuyIconY = 294;

// "Play", the tutorial's "Skip", the crank dropped on the winch, the star's "Album" and its "Close";
// "Menu" and "MainMenu"; "Extra", "Shop", the lantern, and "Buy".
const std::vector<std::string> kShopBuyEvents =
    DemoEvents({"70:click:512,322", "190:click:802,510", "210:click:474,324", "240:click:744,344", "660:click:602,48",
                "760:click:690,184", "800:click:84,724", "840:click:512,416", "1050:click:648,482",
                "1160:click:364,628", "1260:click:420,324", "1350:click:440,364"});

}  // namespace

TEST(DemoShopBuy, TheLanternIsBoughtWithTheWinchsStar) {
    DemoPlayerData player("shop_buy");
    const std::vector<DemoShot> shots = player.Run("shop_buy", {1250, 1340, 1450}, kShopBuyEvents);
    ASSERT_EQ(shots.size(), 3u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot &shop = shots[0], &asking = shots[1], &bought = shots[2];
    ASSERT_TRUE(ShopBuyPurple(shop.At(330, 400))) << "the shop is open";
    EXPECT_EQ(ShopBuyGreen(shop, kShopBuyPrice), 0) << "not bought yet: the price shows";
    EXPECT_TRUE(ShopBuyAmber(asking.At(kShopBuyIconX, kShopBuyIconY))) << "the buy dialog shows the lantern";
    EXPECT_FALSE(ShopBuyAmber(shop.At(kShopBuyIconX, kShopBuyIconY)));
    EXPECT_TRUE(ShopBuyPurple(bought.At(330, 400))) << "the shop stays open";
    EXPECT_FALSE(ShopBuyAmber(bought.At(kShopBuyIconX, kShopBuyIconY))) << "the buy dialog closed";
    EXPECT_GT(ShopBuyGreen(bought, kShopBuyPrice), 20) << "the tick stands for the price";
    EXPECT_GT(MeanDifference(bought, shop, kShopBuyStars), 8.0) << "\"1\" star became \"0\"";
}
