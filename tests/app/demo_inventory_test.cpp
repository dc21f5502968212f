// The real program on the demo data, headless: the garden's inventory strip right of the find list.
// Empty it shows its lid; the key, once pressed, flies into the first slot and the name line reads
// its name; hovering the slot shows the key's hover look and its description popup; a press takes
// it to the pointer and a press on bare grass puts it back. The garden is then left for the main
// menu and entered again, and the program is started again on the same player data: the key is in
// its slot each time. Regions are compared between pictures of these runs, not against colours of
// today's art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    // 235 the key, which shows the inventory in place of the list; 330 it has flown in;
    // 335 the pointer on its slot, 360 hovered; 370 the pointer away; 380 a press on the slot takes
    // it, 390 the pointer on the grass, 410 carried; 420 a press on the grass puts it back, 425 the
    // pointer away, 450 back in its slot; 460 "Menu", 500 "MainMenu", 700 "Play", 880 the toolbar's
    // "InventoryBtn" (the list leads each visit), 900 the second visit.
    const std::vector<DemoShot> first = player.Run(
        "first", {189, 330, 360, 410, 450, 900},
        DemoEvents({"70:click:512,322", "190:click:802,510", "235:click:664,584", "335:move:646,718",
                   "370:move:620,100", "380:click:646,718", "390:move:600,470", "420:click:600,470",
                   "425:move:620,100", "460:click:84,724", "500:click:512,416", "700:click:512,322",
                   "880:click:934,711"}));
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

// The key's picture in a frame of the flight, found against the frame of a run that left the key
// alone: the silver pixels above the strip that differ from it (the grass, the trail and the
// strip are not silver). Its box and centre, and how many pixels it covers.
struct FlyingKey {
    int pixels = 0;
    int x0 = 9999, y0 = 9999, x1 = -1, y1 = -1;
    double sumX = 0, sumY = 0;
    double CentreX() const { return pixels ? sumX / pixels : 0; }
    double CentreY() const { return pixels ? sumY / pixels : 0; }
    int Width() const { return x1 - x0 + 1; }
    int Height() const { return y1 - y0 + 1; }
};

bool KeySilver(const unsigned char* p) {
    return std::abs(p[0] - p[1]) < 8 && p[2] >= p[1] + 4 && p[2] <= p[1] + 25 && p[1] > 90;
}

void AddKeyPixel(FlyingKey& key, int x, int y) {
    ++key.pixels;
    key.sumX += x, key.sumY += y;
    key.x0 = std::min(key.x0, x), key.y0 = std::min(key.y0, y);
    key.x1 = std::max(key.x1, x), key.y1 = std::max(key.y1, y);
}

FlyingKey FindFlyingKey(const DemoShot& flight, const DemoShot& untouched) {
    FlyingKey key;
    for (int y = 0; y < 690; ++y)
        for (int x = 0; x < flight.width; ++x) {
            const unsigned char* p = flight.At(x, y);
            const unsigned char* q = untouched.At(x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) < 60) continue;
            if (KeySilver(p)) AddKeyPixel(key, x, y);
        }
    return key;
}

// The key lying on the grass, measured the same way.
FlyingKey KeyOnTheGrass(const DemoShot& shot) {
    FlyingKey key;
    for (int y = kInvGardenKey.y0; y < kInvGardenKey.y1; ++y)
        for (int x = kInvGardenKey.x0; x < kInvGardenKey.x1; ++x)
            if (KeySilver(shot.At(x, y))) AddKeyPixel(key, x, y);
    return key;
}

// A press on the key sends its picture on a curve flight to the first slot: from the key's place it
// turns a half loop of radius 100 at 5 radians a second, away from the slot (the slot is not to its
// right: clockwise, about the point 100 to the left of the flight's start), then runs straight at the
// slot, faster and larger as it goes, and fades into the slot while the slot's picture fades in. The
// flight starts at the key's centre plus half its picture, so the picture's centre starts at
// (688, 608) and the loop's centre is (588, 608). Frames 60 a second; the press at 235.
TEST(DemoInventory, TheTakenKeyFliesALoopAndARunIntoItsSlotAndStaysThereAfterARestart) {
    const std::vector<int> frames = {237, 246, 258, 270, 276, 279, 282, 291, 303, 315, 330, 360};
    const std::vector<std::string> enter = {"70:click:512,322", "190:click:802,510"};
    std::vector<std::string> take = enter;
    take.push_back("235:click:664,584");
    DemoPlayerData player("key_flight"), untouched("key_flight_untouched");
    const std::vector<DemoShot> flight = player.Run("flight", frames, DemoEvents(take));
    const std::vector<DemoShot> still = untouched.Run("still", frames, DemoEvents(enter));
    ASSERT_EQ(flight.size(), frames.size());
    ASSERT_EQ(still.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) ASSERT_EQ(flight[i].width, 1024) << frames[i];
    auto key = [&](int frame) {
        const size_t i = std::find(frames.begin(), frames.end(), frame) - frames.begin();
        return FindFlyingKey(flight[i], still[i]);
    };
    const DemoShot& arrived = flight[10];

    // At the press: the key's picture at its place's centre plus half the picture (where it
    // still overlaps the key's place, the untouched run shows the key too: only the rest is seen).
    const FlyingKey lying = KeyOnTheGrass(still[0]);
    ASSERT_GT(lying.pixels, 150);
    const FlyingKey started = key(237);
    ASSERT_GT(started.pixels, 0) << "the key's picture flies";
    EXPECT_NEAR(started.CentreY(), 608, 12);
    EXPECT_GT(started.x1, lying.x1) << "right of the key's place";

    // The loop: always 100 from its centre, turning up and left at 5 radians a second, the picture
    // as large and as strong as the key on the grass.
    const double loopX = 588, loopY = 608;
    std::vector<double> angles;
    for (int frame : {246, 258, 270}) {
        const FlyingKey k = key(frame);
        ASSERT_GT(k.pixels, 0) << "the key is in flight at frame " << frame;
        EXPECT_NEAR(std::hypot(k.CentreX() - loopX, k.CentreY() - loopY), 100, 5) << frame;
        EXPECT_NEAR(k.pixels, lying.pixels, lying.pixels / 8) << "scale 1, full alpha on the loop, frame " << frame;
        angles.push_back(std::atan2(k.CentreY() - loopY, k.CentreX() - loopX));
    }
    EXPECT_LT(key(258).CentreY(), 608 - 80) << "the loop turns up first, away from the slot";
    EXPECT_NEAR(angles[0] - angles[1], 1.0, 0.1) << "12 frames at 5 radians a second";
    EXPECT_NEAR(angles[1] - angles[2], 1.0, 0.1);

    // The straight run: ever nearer the slot's centre (646, 718), each step longer, the picture
    // growing.
    double lastDistance = 1e9, lastStep = 0;
    FlyingKey previous = key(276);
    for (int frame : {279, 282}) {
        const FlyingKey k = key(frame);
        ASSERT_GT(k.pixels, 0) << frame;
        const double distance = std::hypot(k.CentreX() - 646, k.CentreY() - 718);
        const double step = std::hypot(k.CentreX() - previous.CentreX(), k.CentreY() - previous.CentreY());
        EXPECT_LT(distance, lastDistance) << frame;
        EXPECT_GT(step, lastStep) << "the run speeds up, frame " << frame;
        EXPECT_GT(k.Width(), previous.Width()) << "the picture grows, frame " << frame;
        EXPECT_GT(k.Height(), previous.Height()) << frame;
        EXPECT_GT(k.CentreY(), 608) << "between the loop and the slot";
        lastDistance = distance, lastStep = step;
        previous = k;
    }
    EXPECT_GE(previous.Width(), lying.Width() + 4) << "larger than the key on the grass near the slot";

    // In the slot: the picture fades out as the slot's own fades in, over about 34 frames, and
    // nothing of the key is above the strip any more.
    const double fade291 = MeanDifference(flight[7], arrived, kInvSlot);
    const double fade303 = MeanDifference(flight[8], arrived, kInvSlot);
    const double fade315 = MeanDifference(flight[9], arrived, kInvSlot);
    EXPECT_GT(fade291, fade303);
    EXPECT_GT(fade303, fade315);
    EXPECT_GT(fade291, kInvAlike) << "still fading at frame 291";
    for (int frame : {291, 303, 315, 330}) EXPECT_EQ(key(frame).pixels, 0) << frame;
    EXPECT_LT(MeanDifference(arrived, flight[11], kInvSlot), 1.0) << "the flight has ended by frame 330";
    EXPECT_GT(MeanDifference(still[10], arrived, kInvGardenKey), kInvUnlike) << "the grass where the key lay";

    // The program started again on the same player data: the key in its slot, not on the grass.
    const std::vector<DemoShot> again =
        player.Run("again", {240}, DemoEvents({"70:click:512,322", "220:click:934,711"}));
    ASSERT_EQ(again[0].width, 1024);
    EXPECT_LT(MeanDifference(arrived, again[0], kInvSlot), kInvAlike);
    EXPECT_LT(MeanDifference(arrived, again[0], kInvGardenKey), kInvAlike);
}

}  // namespace
