// The real program on the demo data, headless: the main menu's "More games" opens the other-games
// list with its two tiles; "Down" scrolls the first out of the clip and the second up; a tile opens
// its detail page with the tile's picture; "Visit" cannot reach a browser without a display, which
// the log tells, and the run goes on: the page closes, "Up" brings the first tile back, which opens
// its own page; the list closes and opens again as it was left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

bool PromoTeal(const unsigned char* p) { return p[0] < 90 && p[1] > 130 && p[2] > 120; }
bool PromoMagenta(const unsigned char* p) { return p[0] > 140 && p[1] < 90 && p[2] > 120; }
bool PromoPlate(const unsigned char* p) { return p[0] < 60 && p[1] < 70 && p[2] > 55 && p[2] < 110; }

// The list's top tile place and, right of it, a point only the detail page's picture covers.
constexpr int kPromoTileX = 420, kPromoTopY = 289, kPromoLowY = 439, kPromoDetailX = 620;

// "More games", "Down", the top tile, "Visit", the page's "Close", "Up", the top tile, the page's
// "Close", the list's "Close", "More games" again.
const std::vector<std::string> kPromoRun = DemoEvents({"60:click:376,482", "130:click:664,500", "210:click:472,289",
                                                       "280:click:512,428", "300:click:512,578", "360:click:664,238",
                                                       "430:click:472,289", "500:click:512,578", "530:click:512,578",
                                                       "600:click:376,482"});

std::string PromoReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DemoMoreGames, TheListScrollsItsTilesAndEachOpensItsDetailPageWhoseLinkIsRefusedWithoutADisplay) {
    DemoPlayerData player("more_games");
    const std::vector<DemoShot> shots = player.Run("more_games", {120, 200, 270, 350, 420, 490, 580, 680}, kPromoRun);
    ASSERT_EQ(shots.size(), 8u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot &list = shots[0], &scrolled = shots[1], &detailB = shots[2], &back = shots[3], &up = shots[4],
                   &detailA = shots[5], &closed = shots[6], &again = shots[7];
    EXPECT_TRUE(PromoTeal(list.At(kPromoTileX, kPromoTopY))) << "the first tile on top";
    EXPECT_TRUE(PromoMagenta(list.At(kPromoTileX, kPromoLowY))) << "the second below it";
    EXPECT_TRUE(PromoMagenta(scrolled.At(kPromoTileX, kPromoTopY))) << "\"Down\" brought the second up";
    EXPECT_FALSE(PromoMagenta(scrolled.At(kPromoTileX, kPromoLowY))) << "and nothing follows it";
    EXPECT_TRUE(PromoMagenta(detailB.At(kPromoDetailX, kPromoTopY))) << "the second tile's page";
    EXPECT_TRUE(PromoPlate(back.At(kPromoDetailX, kPromoTopY))) << "the page closed after the refused link";
    EXPECT_TRUE(PromoTeal(up.At(kPromoTileX, kPromoTopY))) << "\"Up\" brought the first back";
    EXPECT_TRUE(PromoTeal(detailA.At(kPromoDetailX, kPromoTopY))) << "the first tile's page";
    EXPECT_FALSE(PromoTeal(closed.At(kPromoTileX, kPromoTopY))) << "the list closed";
    EXPECT_TRUE(PromoTeal(again.At(kPromoTileX, kPromoTopY))) << "and opened again as it was left";

    const std::filesystem::path home = std::filesystem::path(player.ProfileFolder()).parent_path().parent_path()
                                           .parent_path().parent_path().parent_path().parent_path();
    const std::string log = PromoReadFile(home / "state/corvane/engine.log");
    // Without a display the press is a no-op that the engine log tells of, in no words of a failure.
    EXPECT_NE(log.find("detail_link: https://example.com/ waits for a desktop browser; this run has no display"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("not opened"), std::string::npos) << log;
}

}  // namespace
