// The real program on the demo data, headless: a click on the garden's painting opens its picture
// puzzle in the mini window, nine quilt patches dealt with none at home. A first run reads the deal
// off the screen; a second plays the same start, swaps two patches (the two cells' pictures trade
// places), closes the window, opens it again on the same deal, and swaps the rest home: the last
// swap completes the puzzle and the window closes over the garden. A swap also survives leaving the
// garden and a restart of the program on the same player data.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/DemoScreenshot.h"

namespace {

// The patches of the quilt (row by row) at home; away from home each channel is at 55 %.
const int kQuiltPatches[9][3] = {{220, 60, 60},  {230, 150, 40}, {230, 220, 60}, {80, 200, 70},  {60, 200, 200},
                                 {60, 110, 220}, {150, 80, 220}, {220, 90, 180}, {140, 100, 60}};
constexpr int kQuiltLeft = 322, kQuiltTop = 204, kQuiltCell = 120;

// "Play", the tutorial's "Skip", then the painting (180, 96 to 244, 144).
const std::vector<std::string> kOpenPainting = {"--event", "70:click:512,322", "--event", "190:click:802,510",
                                                "--event", "210:click:212,120"};
constexpr int kDealtFrame = 310;

struct Patch {
    int id = -1;
    bool home = false;
};

int PatchDistance(const unsigned char* p, const int rgb[3], int percent) {
    int sum = 0;
    for (int i = 0; i < 3; ++i) sum += std::abs(p[i] - rgb[i] * percent / 100);
    return sum;
}

// The patch shown in a cell: the nearest of the eighteen colours (a patch at home or away), the
// sample taken below the patch's stitch line.
Patch PatchAt(const DemoShot& shot, int cell) {
    const int x = kQuiltLeft + (cell % 3) * kQuiltCell + 60, y = kQuiltTop + (cell / 3) * kQuiltCell + 70;
    const unsigned char* p = shot.At(x, y);
    Patch best;
    int bestDistance = 1 << 20;
    for (int id = 0; id < 9; ++id)
        for (const auto& [percent, home] : {std::pair{100, true}, std::pair{55, false}})
            if (const int d = PatchDistance(p, kQuiltPatches[id], percent); d < bestDistance) {
                bestDistance = d;
                best = {id, home};
            }
    return bestDistance <= 30 ? best : Patch{};
}

std::array<int, 9> DealOf(const DemoShot& shot) {
    std::array<int, 9> deal{};
    for (int cell = 0; cell < 9; ++cell) deal[cell] = PatchAt(shot, cell).id;
    return deal;
}

std::string CellClick(int frame, int cell) {
    return std::to_string(frame) + ":click:" + std::to_string(kQuiltLeft + (cell % 3) * kQuiltCell + 60) + "," +
           std::to_string(kQuiltTop + (cell / 3) * kQuiltCell + 60);
}

// The pixels of a cell, inside its seams, that are much darker than the cell's patch: the thread of
// the picture stitched across the quilt.
int ThreadPixelsIn(const DemoShot& shot, int cell) {
    const int left = kQuiltLeft + (cell % 3) * kQuiltCell, top = kQuiltTop + (cell / 3) * kQuiltCell;
    const unsigned char* sample = shot.At(left + 60, top + 70);
    const int patch = std::max({sample[0], sample[1], sample[2]});
    int count = 0;
    for (int y = top + 8; y < top + kQuiltCell - 8; ++y)
        for (int x = left + 8; x < left + kQuiltCell - 8; ++x) {
            const unsigned char* p = shot.At(x, y);
            count += std::max({p[0], p[1], p[2]}) * 100 < patch * 45;
        }
    return count;
}

bool PuzzleGardenGreen(const unsigned char* p) { return p[1] > p[0] + 20 && p[1] > p[2] + 20; }

TEST(DemoPicturePuzzle, ThePaintingOpensADealtPuzzleThatKeepsItsSwapsAcrossAVisitAndClosesOnceSolved) {
    const std::vector<DemoShot> dealt = RunDemoScreenshots("picture_puzzle_deal", {kDealtFrame}, kOpenPainting);
    ASSERT_EQ(dealt.size(), 1u);
    ASSERT_EQ(dealt[0].width, 1024);
    std::array<int, 9> deal = DealOf(dealt[0]);
    std::array<bool, 9> seen{};
    for (int cell = 0; cell < 9; ++cell) {
        ASSERT_GE(deal[cell], 0) << "no quilt patch in cell " << cell;
        EXPECT_FALSE(PatchAt(dealt[0], cell).home) << "cell " << cell << " was dealt its own patch";
        EXPECT_NE(deal[cell], cell) << "cell " << cell << " was dealt its own patch";
        EXPECT_FALSE(seen[deal[cell]]) << "patch " << deal[cell] << " dealt twice";
        seen[deal[cell]] = true;
    }
    // The patches carry a picture, not flat colours: its lines cross every patch.
    for (int cell = 0; cell < 9; ++cell) EXPECT_GT(ThreadPixelsIn(dealt[0], cell), 20) << "no picture in cell " << cell;
    if (HasFatalFailure() || HasFailure()) return;

    // Each swap brings the patch of the first wrong cell home.
    std::vector<std::pair<int, int>> swaps;
    std::array<int, 9> solving = deal;
    for (int cell = 0; cell < 9; ++cell) {
        if (solving[cell] == cell) continue;
        int from = 0;
        while (solving[from] != cell) ++from;
        swaps.push_back({cell, from});
        std::swap(solving[cell], solving[from]);
    }
    ASSERT_GE(swaps.size(), 2u);

    // The first swap, the window closed by its button and the painting clicked again, then the
    // rest of the swaps, 30 frames apart.
    std::vector<std::string> events = kOpenPainting;
    auto add = [&events](const std::string& event) { events.insert(events.end(), {"--event", event}); };
    add(CellClick(320, swaps[0].first));
    add(CellClick(330, swaps[0].second));
    add("380:move:212,600");
    add("400:click:716,166");
    add("520:click:212,120");
    int frame = 660;
    for (size_t i = 1; i < swaps.size(); ++i, frame += 30) {
        add(CellClick(frame, swaps[i].first));
        add(CellClick(frame + 10, swaps[i].second));
    }
    // Two frames after the last click the patches are home, before the window's closing shrinks it.
    const int solvedFrame = frame - 20 + 2;
    const int closedFrame = frame + 240;
    add(std::to_string(frame) + ":move:212,600");
    const std::vector<DemoShot> shots =
        RunDemoScreenshots("picture_puzzle_play", {kDealtFrame, 390, 500, 640, solvedFrame, closedFrame}, events);
    ASSERT_EQ(shots.size(), 6u);
    for (const DemoShot& shot : shots) ASSERT_EQ(shot.width, 1024);

    EXPECT_EQ(DealOf(shots[0]), deal) << "the second run dealt another puzzle";
    // The two cells' patches traded places; the first of them is now home and bright.
    const auto [first, second] = swaps[0];
    EXPECT_EQ(PatchAt(shots[1], first).id, deal[second]);
    EXPECT_TRUE(PatchAt(shots[1], first).home);
    EXPECT_EQ(PatchAt(shots[1], second).id, deal[first]);
    for (int cell = 0; cell < 9; ++cell)
        if (cell != first && cell != second) EXPECT_EQ(PatchAt(shots[1], cell).id, deal[cell]) << "cell " << cell;

    // Closed: the garden shows where the quilt was; opened again: the same patches in the same cells.
    for (int cell : {0, 4, 8}) {
        const int x = kQuiltLeft + (cell % 3) * kQuiltCell + 60, y = kQuiltTop + (cell / 3) * kQuiltCell + 70;
        EXPECT_TRUE(PuzzleGardenGreen(shots[2].At(x, y))) << "the window is still open at cell " << cell;
    }
    EXPECT_EQ(DealOf(shots[3]), DealOf(shots[1])) << "the reopened puzzle lost its swap";

    for (int cell = 0; cell < 9; ++cell) {
        const Patch shown = PatchAt(shots[4], cell);
        EXPECT_EQ(shown.id, cell) << "cell " << cell << " after the last swap";
        EXPECT_TRUE(shown.home) << "cell " << cell << " is not drawn in its home look";
    }
    for (int cell = 0; cell < 9; ++cell) {
        const int x = kQuiltLeft + (cell % 3) * kQuiltCell + 60, y = kQuiltTop + (cell / 3) * kQuiltCell + 70;
        EXPECT_TRUE(PuzzleGardenGreen(shots[5].At(x, y))) << "the solved puzzle's window is still open at cell " << cell;
    }
}

TEST(DemoPicturePuzzle, ASwapSurvivesLeavingTheGardenAndARestartOnTheSamePlayerData) {
    DemoPlayerData player("picture_puzzle_return");
    // The first run swaps the patches of cells 0 and 3 (none is dealt home), closes the window,
    // leaves through "Menu" and "MainMenu" and comes back with "Play"; it ends in the garden.
    std::vector<std::string> events = kOpenPainting;
    for (const std::string& event : {CellClick(320, 0), CellClick(330, 3), std::string("380:move:212,600"),
                                     std::string("400:click:716,166"), std::string("440:click:84,724"),
                                     std::string("480:click:512,416"), std::string("680:click:512,322"),
                                     std::string("820:click:212,120"), std::string("940:move:212,600")})
        events.insert(events.end(), {"--event", event});
    const std::vector<DemoShot> first = player.Run("first", {310, 390, 960}, events);
    ASSERT_EQ(first.size(), 3u);
    for (const DemoShot& shot : first) ASSERT_EQ(shot.width, 1024);
    const std::array<int, 9> dealt = DealOf(first[0]), swapped = DealOf(first[1]);
    EXPECT_EQ(swapped[0], dealt[3]);
    EXPECT_EQ(swapped[3], dealt[0]);
    EXPECT_EQ(DealOf(first[2]), swapped) << "entering the garden again lost the swap";

    // A new start of the program: "Play", the painting, the same patches.
    const std::vector<DemoShot> second =
        player.Run("second", {330}, {"--event", "70:click:512,322", "--event", "200:click:212,120", "--event",
                                     "310:move:212,600"});
    ASSERT_EQ(second.size(), 1u);
    ASSERT_EQ(second[0].width, 1024);
    EXPECT_EQ(DealOf(second[0]), swapped) << "the restarted program lost the swap";
}

}  // namespace
