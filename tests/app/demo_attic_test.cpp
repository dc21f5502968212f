// The real program on the demo data, headless: the garden's ladder leads to the next level, the
// attic, whose shelf holds the mini-game tokens. Token 1 opens the droids in the mini window; a
// click while they rest together wins and the window closes. Token 2 opens the movie stops; the
// three right reels, each clicked at its halt, play the movie to its end and the window closes. A
// second start on the same player data comes back into the attic, where the solved droids' token
// opens nothing more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play", the tutorial's "Skip", the ladder's rung at (68, 425); in the attic token 1 at (100, 560)
// (40 x 48), droid a where it rests (460, 300), token 2 at (180, 560), then the reels at the three
// halts (330, 440), (476, 440), (622, 440) (48 x 48), a second apart.
const std::vector<std::string> kAtticPlay = {
    "--event", "70:click:512,322",  "--event", "190:click:802,510", "--event", "210:click:68,425",
    "--event", "300:click:120,584", "--event", "430:click:478,318", "--event", "540:click:200,584",
    "--event", "640:click:354,464", "--event", "720:click:500,464", "--event", "800:click:646,464"};

bool AtticNear(const unsigned char* p, int r, int g, int b, int tolerance = 16) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

bool AtticGardenGreen(const unsigned char* p) { return p[1] > p[0] + 20 && p[1] > p[2] + 20; }
// A game's lamp (its final object) lit, or lighting up.
bool AtticLampLit(const unsigned char* p) { return p[1] > p[0] + 30 && p[1] > 120; }

void ExpectAtticRoom(const DemoShot& shot, const char* when) {
    EXPECT_TRUE(DemoAtticPlank(shot.At(500, 200))) << when << ": the attic's wall";
    EXPECT_TRUE(AtticNear(shot.At(500, 617), 165, 115, 60)) << when << ": the shelf";
    EXPECT_TRUE(AtticNear(shot.At(110, 590), 113, 157, 91)) << when << ": token 1";
    EXPECT_TRUE(AtticNear(shot.At(210, 590), 166, 74, 122)) << when << ": token 2";
}

TEST(DemoAttic, TheLadderLeadsToTheAtticWhoseTokensOpenTheirGamesAndASecondStartComesBack) {
    DemoPlayerData player("attic");
    const std::vector<DemoShot> shots =
        player.Run("attic_play", {205, 290, 425, 470, 560, 700, 790, 880, 1000}, kAtticPlay);
    ASSERT_EQ(shots.size(), 9u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);

    const DemoShot& garden = shots[0];
    EXPECT_TRUE(AtticNear(garden.At(44, 420), 150, 100, 50)) << "the ladder's rail in the garden";
    EXPECT_TRUE(AtticGardenGreen(garden.At(500, 200)));

    ExpectAtticRoom(shots[1], "after the ladder");

    // The droids rest side by side, R apart; the window's lamp is dark.
    const DemoShot& droids = shots[2];
    EXPECT_TRUE(AtticNear(droids.At(470, 322), 170, 180, 195)) << "droid a at its rest";
    EXPECT_TRUE(AtticNear(droids.At(530, 322), 170, 180, 195)) << "droid b at its rest";
    EXPECT_TRUE(AtticNear(droids.At(710, 570), 70, 70, 60)) << "the lamp before the win";
    EXPECT_TRUE(AtticLampLit(shots[3].At(710, 570))) << "the click won: the lamp lit";
    ExpectAtticRoom(shots[4], "after the droids");
    EXPECT_FALSE(AtticNear(shots[4].At(470, 322), 170, 180, 195)) << "the droids' window has closed";

    // The movie stops: the reel movie's dark screen over the window, three reels, and the light bar
    // halted a third of the way across after the first reel, two thirds after the second.
    const DemoShot& stops = shots[5];
    EXPECT_TRUE(AtticNear(stops.At(400, 300), 20, 20, 30)) << "the movie's screen";
    for (int x : {338, 484, 630}) EXPECT_TRUE(AtticNear(stops.At(x, 464), 40, 40, 50)) << "a reel at " << x;
    EXPECT_TRUE(AtticNear(stops.At(448, 300), 230, 230, 210)) << "the bar at the first halt";
    EXPECT_TRUE(AtticNear(stops.At(574, 300), 20, 20, 30));
    EXPECT_TRUE(AtticNear(stops.At(710, 570), 70, 70, 60)) << "not solved before the last halt";
    EXPECT_TRUE(AtticNear(shots[6].At(574, 300), 230, 230, 210)) << "the bar at the second halt";
    EXPECT_TRUE(AtticNear(shots[6].At(710, 570), 70, 70, 60)) << "two reels clicked: still playing";
    EXPECT_TRUE(AtticLampLit(shots[7].At(710, 570))) << "the last halt lit the lamp";
    ExpectAtticRoom(shots[8], "after the movie stops");
    EXPECT_FALSE(AtticNear(shots[8].At(400, 300), 20, 20, 30)) << "the movie's window has closed";

    // Started again on the same player data, "Play" goes straight back into the attic; the solved
    // droids' token shows its game done and opens no window: none stands over the room when one
    // would have opened (40 frames) nor once it would rest its droids (130 frames).
    const std::vector<DemoShot> again = player.Run("attic_again", {190, 240, 330},
                                                   {"--event", "70:click:512,322", "--event", "200:click:120,584"});
    ASSERT_EQ(again.size(), 3u);
    ExpectAtticRoom(again[0], "the second start");
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 1));
    for (const DemoShot& shot : {again[1], again[2]}) {
        ExpectAtticRoom(shot, "a solved token clicked");
        EXPECT_TRUE(DemoAtticRoomOnly(shot)) << "no window over the room";
        EXPECT_FALSE(AtticNear(shot.At(470, 322), 170, 180, 195)) << "no droid";
        EXPECT_FALSE(AtticLampLit(shot.At(710, 570)));
    }
}

}  // namespace
