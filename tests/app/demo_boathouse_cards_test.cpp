// The real program on the demo data, headless: in the boathouse, token 2 opens the card pairs.
// Four blue backs lie in a row; a click shows a card's face at once. Card 1 and card 3 (two red
// discs), then card 2 and card 4 (two green squares) leave the table: the window closes, and a
// second start on the same player data finds token 2 done, opening nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70), token 2 at (180, 560); the field at (352, 320): card i (70 x 100) at
// (352 + 80 i, 320), its centre at (387 + 80 i, 370).
int CardsCentreX(int i) { return 387 + 80 * i; }
constexpr int kCardsCentreY = 370;
const std::vector<std::string> kCardsPlay = DemoEvents({"70:click:512,322", "190:click:200,584", "300:click:387,370",
                                                        "330:click:547,370", "420:click:467,370",
                                                        "450:click:627,370"});

DemoShot CardsBoathouseBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/boathouse/Textures/boathouse_back.png");
}

TEST(DemoBoathouseCards, TwoPairsTurnedOverLeaveTheTableAndTheTokenStaysDone) {
    DemoPlayerData player("boathouse_cards");
    WriteDemoSavedGame(player, "boathouse");
    const std::vector<DemoShot> shots = player.Run("cards_play", {180, 290, 315, 800}, kCardsPlay);
    ASSERT_EQ(shots.size(), 4u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);
    const DemoShot back = CardsBoathouseBack();
    ASSERT_EQ(back.width, 1024) << "the boathouse's back picture";

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 2)) << "token 2 on the boathouse's shelf";
    // Open: four blue backs.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(DemoAtticNear(shots[1].At(CardsCentreX(i), kCardsCentreY), 40, 60, 150, 30)) << "back of card " << i;
    // Card 1 clicked: its red disc shows at once, card 2 still shows its back.
    EXPECT_TRUE(DemoAtticNear(shots[2].At(CardsCentreX(0), kCardsCentreY), 200, 40, 40, 30)) << "card 1's face";
    EXPECT_TRUE(DemoAtticNear(shots[2].At(CardsCentreX(1), kCardsCentreY), 40, 60, 150, 30));
    // Both pairs gone: the window has closed, the boathouse's back where it stood.
    EXPECT_LT(MeanDifference(shots[3], back, {340, 300, 690, 440}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[3], 2));

    // Started again on the same player data: token 2 shows its game done and opens nothing.
    const std::vector<DemoShot> again =
        player.Run("cards_again", {180, 300}, DemoEvents({"70:click:512,322", "190:click:200,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 2));
    EXPECT_LT(MeanDifference(again[1], back, {340, 300, 690, 440}), 3.0) << "no window after a click on the done token";
}

}  // namespace
