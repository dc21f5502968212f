// The real program on the demo data, headless, in the rooms after the attic. A saved game written
// by the game's own writers starts each room directly: "Play" goes into the room, whose back is its
// own picture, with the shelf below and the door to the next room (the vault's, the last, ends
// the story: demo_story_end_test.cpp); the door leads to the next room, which a second start on the same player data comes back into.
// The attic's door leads to the workshop, where the map opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

namespace {

const char* const kRooms[] = {"attic",      "workshop", "library", "cellar",    "tower", "greenhouse",
                              "observatory", "kitchen", "study",   "boathouse", "vault"};
constexpr size_t kRoomCount = sizeof kRooms / sizeof kRooms[0];

// A part of the back no object, window or interface covers.
constexpr DemoRect kRoomsBackPart{150, 20, 600, 360};
// The door's panel and knob, the shelf's plank.
constexpr int kRoomsDoorX = 200, kRoomsDoorY = 340, kRoomsKnobX = 178, kRoomsKnobY = 295;
constexpr int kRoomsPlankX = 500, kRoomsPlankY = 617;

DemoShot RoomsBack(const std::string& room) {
    const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
    if (!binaryDir) return {};
    return ReadDemoPicture(std::string(binaryDir) + "/demo/game/data/Maps/" + room + "/Textures/" + room + "_back.png");
}

bool RoomsNear(const unsigned char* p, int r, int g, int b, int tolerance = 16) {
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

// The room's own back shows (within a level of its picture), with the shelf's plank below it.
void ExpectRoom(const DemoShot& shot, const std::string& room, const char* when) {
    SCOPED_TRACE(room + ", " + when);
    ASSERT_EQ(shot.width, 1024);
    const DemoShot back = RoomsBack(room);
    ASSERT_EQ(back.width, 1024) << "the room's back picture";
    EXPECT_LT(MeanDifference(shot, back, kRoomsBackPart), 2.0) << "the room's own back";
    EXPECT_TRUE(RoomsNear(shot.At(kRoomsPlankX, kRoomsPlankY), 165, 115, 60)) << "the shelf's plank";
    // Nothing stands in the middle of the wall that the room does not explain (a yellow star stood
    // at (652, 392), a find no list named).
    for (const auto& [x, y] : {std::pair{652, 392}, std::pair{646, 392}, std::pair{652, 386}})
        EXPECT_TRUE(RoomsNear(shot.At(x, y), back.At(x, y)[0], back.At(x, y)[1], back.At(x, y)[2], 8))
            << "the back at (" << x << ", " << y << ")";
}

TEST(DemoRooms, EachRoomHasABackOfItsOwnWithTheDoorOnIt) {
    std::vector<DemoShot> backs;
    for (const char* room : kRooms) {
        backs.push_back(RoomsBack(room));
        ASSERT_EQ(backs.back().width, 1024) << room;
        ASSERT_EQ(backs.back().height, 768) << room;
    }
    for (size_t a = 0; a < kRoomCount; ++a)
        for (size_t b = a + 1; b < kRoomCount; ++b)
            EXPECT_GT(MeanDifference(backs[a], backs[b], kRoomsBackPart), 10.0) << kRooms[a] << " and " << kRooms[b];
    for (size_t i = 0; i < kRoomCount; ++i) {
        EXPECT_TRUE(RoomsNear(backs[i].At(kRoomsDoorX, kRoomsDoorY), 150, 96, 52, 4)) << kRooms[i] << ": the door's panel";
        EXPECT_TRUE(RoomsNear(backs[i].At(kRoomsKnobX, kRoomsKnobY), 230, 190, 80, 4)) << kRooms[i] << ": its knob";
    }
}

// One short run per room: the saved game puts the player there, "Play" (frame 70) goes in, and the
// door (frame 240) leads to the next room. The vault, whose door ends the story, is walked into
// by demo_story_end_test.cpp.
class DemoRoomEntry : public testing::TestWithParam<size_t> {};

TEST_P(DemoRoomEntry, ASavedGameStartsInTheRoomWhoseDoorLeadsToTheNext) {
    const size_t index = GetParam();
    const std::string room = kRooms[index];
    const std::string next = kRooms[index + 1];
    DemoPlayerData player("room_" + room);
    WriteDemoSavedGame(player, room);
    const std::vector<DemoShot> shots =
        player.Run("room_" + room, {230, 380}, DemoEvents({"70:click:512,322", "240:click:200,285"}));
    ASSERT_EQ(shots.size(), 2u);
    ExpectRoom(shots[0], room, "started from the saved game");
    ExpectRoom(shots[1], next, "after a click on the door");
}

INSTANTIATE_TEST_SUITE_P(EveryRoomAfterTheAttic, DemoRoomEntry, testing::Range<size_t>(1, kRoomCount - 1),
                         [](const testing::TestParamInfo<size_t>& info) { return std::string(kRooms[info.param]); });

TEST(DemoRooms, TheAtticsDoorLeadsToTheWorkshopWhereTheMapOpensAndASecondStartComesBack) {
    DemoPlayerData player("rooms_walk");
    WriteDemoSavedGame(player, "attic");
    // "Play", the attic's door, then the workshop's "Map" in the right menu.
    const std::vector<DemoShot> shots = player.Run(
        "rooms_walk", {230, 380, 440}, DemoEvents({"70:click:512,322", "240:click:200,285", "390:click:958,294"}));
    ASSERT_EQ(shots.size(), 3u);
    ExpectRoom(shots[0], "attic", "from the saved game");
    EXPECT_TRUE(RoomsNear(shots[0].At(110, 590), 113, 157, 91)) << "the attic's token 1 on its shelf";
    ExpectRoom(shots[1], "workshop", "through the attic's door");
    EXPECT_TRUE(RoomsNear(shots[1].At(110, 590), 113, 157, 91)) << "the workshop's token 1 on its shelf";
    // The chapter map at (112, 84): its parchment, and the workshop's search on its page.
    EXPECT_TRUE(RoomsNear(shots[2].At(300, 150), 232, 214, 170)) << "the map's parchment over the workshop";
    EXPECT_FALSE(RoomsNear(shots[2].At(512, 364), 232, 214, 170)) << "the room's game on the map's page";

    // The workshop is now the saved level: a new start on the same player data goes back into it.
    const std::vector<DemoShot> again = player.Run("rooms_walk_again", {230}, DemoEvents({"70:click:512,322"}));
    ASSERT_EQ(again.size(), 1u);
    ExpectRoom(again[0], "workshop", "the second start");
}

}  // namespace
