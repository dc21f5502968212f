// The real program on the demo data, headless: in the kitchen, token 8 opens four cards face down.
// Cards 1 and 2 (red and green) turn up and fade back; cards 1 and 3 (both red), then 2 and 4 (both
// green) vanish and the window closes half a second later; a second start on that player data
// finds token 8 done, opening nothing. The hint sends its sparkles to the two green cards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoGameCopy.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

// "Play" (frame 70); token 8 at (680, 584). The cards' middles on the screen, y 368.
constexpr int kMemoryCardY = 368;
constexpr int kMemoryCardX[] = {412, 476, 540, 604};

std::string MemoryClick(int frame, int card) {
    return std::to_string(frame) + ":click:" + std::to_string(kMemoryCardX[card - 1]) + "," + std::to_string(kMemoryCardY);
}

DemoShot MemoryKitchenBack() {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/kitchen/Textures/kitchen_back.png");
}

bool MemoryBackAt(const DemoShot& shot, int card) {
    return DemoAtticNear(shot.At(kMemoryCardX[card - 1], kMemoryCardY), 40, 50, 140, 45);
}
bool MemoryHoveredAt(const DemoShot& shot, int card) {
    return DemoAtticNear(shot.At(kMemoryCardX[card - 1], kMemoryCardY), 80, 90, 190, 45);
}
bool MemoryRedAt(const DemoShot& shot, int card) {
    return DemoAtticNear(shot.At(kMemoryCardX[card - 1], kMemoryCardY), 200, 40, 40, 45);
}
bool MemoryGreenAt(const DemoShot& shot, int card) {
    return DemoAtticNear(shot.At(kMemoryCardX[card - 1], kMemoryCardY), 40, 180, 60, 45);
}

TEST(DemoKitchenMemory, AMissFadesBackPairsVanishTheWindowClosesAndTheTokenStaysDone) {
    const DemoShot back = MemoryKitchenBack();
    ASSERT_EQ(back.width, 1024) << "the kitchen's back picture";
    const DemoRect field{384, 288, 640, 512};

    DemoPlayerData player("kitchen_memory");
    WriteDemoSavedGame(player, "kitchen");
    const std::vector<DemoShot> shots = player.Run(
        "kitchen_memory", {180, 290, 338, 400, 900},
        DemoEvents({"70:click:512,322", "190:click:680,584", MemoryClick(300, 1), MemoryClick(302, 2),
                    MemoryClick(420, 1), MemoryClick(425, 3), MemoryClick(520, 2), MemoryClick(525, 4)}));
    ASSERT_EQ(shots.size(), 5u);

    EXPECT_TRUE(DemoAtticTokenWaiting(shots[0], 8)) << "token 8 on the kitchen's shelf";
    for (int card = 1; card <= 4; ++card) EXPECT_TRUE(MemoryBackAt(shots[1], card)) << "card " << card << " face down";
    EXPECT_TRUE(MemoryRedAt(shots[2], 1)) << "card 1 turned up";
    EXPECT_TRUE(MemoryGreenAt(shots[2], 2)) << "card 2 turned up";
    EXPECT_TRUE(MemoryBackAt(shots[3], 1)) << "the miss fades back";
    EXPECT_TRUE(MemoryHoveredAt(shots[3], 2)) << "the pointer still over card 2";
    EXPECT_LT(MeanDifference(shots[4], back, field), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[4], 8));

    const std::vector<DemoShot> again =
        player.Run("kitchen_memory_again", {180, 320}, DemoEvents({"70:click:512,322", "190:click:680,584"}));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(DemoAtticTokenDone(again[0], 8));
    EXPECT_LT(MeanDifference(again[1], back, field), 3.0) << "no window after a click on done token 8";
}

// A fade speed below 0 in a copy of the game folder: the game log names it once with its file, and
// the cards fade at the default speed, so both pairs vanish and the window closes.
TEST(DemoKitchenMemory, AFadeSpeedBelowZeroIsNamedWithItsFileAndTheGameGoesOn) {
    const DemoShot back = MemoryKitchenBack();
    ASSERT_EQ(back.width, 1024) << "the kitchen's back picture";
    DemoPlayerData player("kitchen_memory_fade");
    WriteDemoSavedGame(player, "kitchen");
    const DemoGameCopy game(std::filesystem::path(player.ProfileFolder()).parent_path().parent_path() / "game");
    game.Replace("data/Maps/kitchen/Subs/sub0/game8.xml", "<coeff_swap>400</coeff_swap>", "<coeff_swap>-400</coeff_swap>");
    std::vector<std::string> args = game.GameDirArgs();
    for (const std::string& event : DemoEvents({"70:click:512,322", "190:click:680,584", MemoryClick(300, 1),
                                                MemoryClick(305, 3), MemoryClick(420, 2), MemoryClick(425, 4)}))
        args.push_back(event);
    const std::vector<DemoShot> shots = player.Run("kitchen_memory_fade", {900}, args);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_LT(MeanDifference(shots[0], back, {384, 288, 640, 512}), 3.0) << "no window over the room";
    EXPECT_TRUE(DemoAtticTokenDone(shots[0], 8));
    const std::string log = player.GameLog();
    size_t lines = 0;
    for (size_t at = log.find("\"coeff_swap\""); at != std::string::npos; at = log.find("\"coeff_swap\"", at + 1)) {
        const size_t begin = log.rfind('\n', at) == std::string::npos ? 0 : log.rfind('\n', at) + 1;
        const std::string line = log.substr(begin, log.find('\n', at) - begin);
        EXPECT_NE(line.find("game8.xml"), std::string::npos) << line;
        ++lines;
    }
    EXPECT_EQ(lines, 1u) << log;
}

// Hint sparkles: light pixels with as much blue as red (the cards' rims are a warmer white).
int MemorySparklesIn(const DemoShot& shot, int x0, int y0, int x1, int y1) {
    int light = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = shot.At(x, y);
            light += p[0] > 150 && p[1] > 150 && p[2] > 150 && p[2] >= p[0];
        }
    return light;
}
// Inside card n, its rim left out.
int MemorySparklesOnCard(const DemoShot& shot, int card) {
    const int x = kMemoryCardX[card - 1];
    return MemorySparklesIn(shot, x - 22, kMemoryCardY - 34, x + 22, kMemoryCardY + 34);
}

TEST(DemoKitchenMemory, TheHintSendsItsTwoSparklesAcrossTheFieldToAPairOfFaceDownCards) {
    // The hint button slides away while a window is open: the developer's hint key (Space, cheat
    // mode) presses it. Cards 4 and 2 are the last pair in the list: the green ones.
    DemoPlayerData player("kitchen_memory_hint");
    WriteDemoSavedGame(player, "kitchen");
    const std::vector<DemoShot> shots =
        player.Run("kitchen_memory_hint", {254, 330, 400},
                   {"--event", "70:click:512,322", "--event", "190:click:680,584", "--event", "255:key:32", "cheats_on"});
    ASSERT_EQ(shots.size(), 3u);
    const int above = MemorySparklesIn(shots[0], 384, 160, 640, 320);
    EXPECT_EQ(above, 0) << "no sparkles before the press";
    int onCards = 0;
    for (int card = 1; card <= 4; ++card) onCards += MemorySparklesOnCard(shots[1], card);
    EXPECT_GT(MemorySparklesIn(shots[1], 384, 160, 640, 320), 10) << "on their way over the field";
    EXPECT_EQ(onCards, 0) << "not yet at the cards";
    for (int card : {2, 4}) EXPECT_GT(MemorySparklesOnCard(shots[2], card), 10) << "at card " << card;
    for (int card : {1, 3}) EXPECT_EQ(MemorySparklesOnCard(shots[2], card), 0) << "card " << card << " is not hinted";
}

}  // namespace
