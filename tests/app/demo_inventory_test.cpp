// The real program on the demo data, headless: the garden's inventory strip right of the find list.
// Empty it shows its lid; the key, once pressed, flies into the first slot and the name line reads
// its name; hovering the slot shows the key's hover look and its description popup; a press takes
// it to the pointer and a press on bare grass puts it back. The garden is then left for the main
// menu and entered again, and the program is started again on the same player data: the key is in
// its slot each time. Regions are compared between pictures of these runs, not against colours of
// today's art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "player/ItemList.h"
#include "player/SaveGameFile.h"
#include "player/SaveLocation.h"
#include "tests/support/DemoScreenshot.h"

namespace {

using InvRect = DemoRect;

// The strip stands at (590, 694); its first slot's icon at (626, 698) 40 x 40, the name line below
// the slots, the key's place in the garden at (640, 560), the popup above the strip, and the bare
// grass the carried key is dropped on.
constexpr InvRect kInvSlot{626, 698, 666, 738};
constexpr InvRect kInvNameLine{616, 742, 874, 760};
constexpr InvRect kInvCarried{580, 450, 620, 490};
constexpr InvRect kInvPopup{540, 620, 1024, 694};
constexpr InvRect kInvGardenKey{640, 560, 688, 608};

// Pixels of the popup's cream paper.
int InvCreamPixels(const DemoShot& shot, InvRect r) {
    int cream = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const unsigned char* p = shot.At(x, y);
            if (p[0] > 240 && p[1] > 228 && p[2] > 185 && p[2] < 215) ++cream;
        }
    return cream;
}

// The mean brightness of a rectangle (the key's icon lies on the strip's dark well).
double InvBrightness(const DemoShot& shot, InvRect r) {
    double sum = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) sum += shot.At(x, y)[0] + shot.At(x, y)[1] + shot.At(x, y)[2];
    return sum / ((r.x1 - r.x0) * (r.y1 - r.y0));
}

constexpr double kInvAlike = 3.0;
constexpr double kInvUnlike = 10.0;

TEST(DemoInventory, TheKeyArrivesInItsSlotIsCarriedAndPutBackAndStaysThroughAReturnAndARestart) {
    DemoPlayerData player("inventory");
    // 70 "Play"; 189 the garden with its find list (the toolbar hides the inventory); 190 "Skip";
    // 235 the key, which shows the inventory in place of the list; 300 it has flown in;
    // 305 the pointer on its slot, 330 hovered; 340 the pointer away; 350 a press on the slot takes
    // it, 360 the pointer on the grass, 380 carried; 390 a press on the grass puts it back, 395 the
    // pointer away, 420 back in its slot; 430 "Menu", 470 "MainMenu", 670 "Play", 850 the toolbar's
    // "InventoryBtn" (the list leads each visit), 870 the second visit.
    const std::vector<DemoShot> first = player.Run(
        "first", {189, 300, 330, 380, 420, 870},
        DemoEvents({"70:click:512,322", "190:click:802,510", "235:click:664,584", "305:move:646,718",
                   "340:move:620,100", "350:click:646,718", "360:move:600,470", "390:click:600,470",
                   "395:move:620,100", "430:click:84,724", "470:click:512,416", "670:click:512,322",
                   "850:click:934,711"}));
    ASSERT_EQ(first.size(), 6u);
    for (const DemoShot& shot : first) ASSERT_EQ(shot.width, 1024);
    const DemoShot& empty = first[0];
    const DemoShot& arrived = first[1];
    const DemoShot& hovered = first[2];
    const DemoShot& carried = first[3];
    const DemoShot& putBack = first[4];
    const DemoShot& again = first[5];

    // The key left the garden for the first slot, and the name line changed from the empty text.
    EXPECT_GT(MeanDifference(empty, arrived, kInvGardenKey), kInvUnlike) << "the key was taken";
    EXPECT_GT(MeanDifference(empty, arrived, kInvSlot), kInvUnlike) << "its icon stands in the first slot";
    EXPECT_GT(MeanDifference(empty, arrived, kInvNameLine), 1.0) << "the name line reads its name";
    EXPECT_LT(InvCreamPixels(arrived, kInvPopup), 50) << "no popup without a hover";

    // Hovered: its hover look in the slot and the description popup above the strip.
    EXPECT_GT(MeanDifference(arrived, hovered, kInvSlot), kInvAlike) << "the hover look";
    EXPECT_GT(InvCreamPixels(hovered, kInvPopup), 2000) << "the description popup";

    // Carried: drawn at the pointer, its slot shows it faded; put back: as it arrived.
    EXPECT_GT(MeanDifference(arrived, carried, kInvCarried), kInvUnlike) << "the key at the pointer";
    EXPECT_LT(InvBrightness(carried, kInvSlot), InvBrightness(arrived, kInvSlot)) << "its slot faded";
    EXPECT_LT(MeanDifference(arrived, putBack, kInvCarried), kInvAlike) << "nothing left on the grass";
    EXPECT_LT(MeanDifference(arrived, putBack, kInvSlot), kInvAlike) << "back in its slot";

    // The second visit shows the strip as it was left.
    EXPECT_LT(MeanDifference(arrived, again, kInvSlot), kInvAlike);
    EXPECT_LT(MeanDifference(arrived, again, kInvNameLine), kInvAlike);

    TSaveLocation saved;
    SaveFileStatus status = SaveFileStatus::kFailed;
    ASSERT_TRUE(SaveLoadTSaveLocation(player.ProfileFolder() + "/Player.save", saved, true, status));
    const Item* key = FindItem(saved.GetLocationState(0).items, "key");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->count, 1);

    // The program started again on the same player data: the same strip, the key in its slot.
    const std::vector<DemoShot> second =
        player.Run("second", {240}, DemoEvents({"70:click:512,322", "220:click:934,711"}));
    ASSERT_EQ(second[0].width, 1024);
    EXPECT_LT(MeanDifference(arrived, second[0], kInvSlot), kInvAlike);
    EXPECT_LT(MeanDifference(arrived, second[0], kInvNameLine), kInvAlike);
}

}  // namespace
