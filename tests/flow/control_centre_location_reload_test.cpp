// Loading the current location again through the control centre: the record and its resources
// come back, and each of the two players' blocks reads its own global-map file (a missing name or a
// name outside the game folder reads nothing).
#include <gtest/gtest.h>

#include <string>

#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/LocationLoading.h"
#include "tests/gui/GuiTestSupport.h"
#include "world/WorldObjectRegistry.h"

namespace {

// The map's path is put in as given, so a caller can also pass one that leads out of the game
// folder.
std::string ReloadBlock(int player, const std::string& globalMap) {
    return "<block><player_index>" + std::to_string(player) + "</player_index><global_map>" + globalMap +
           "</global_map></block>";
}

struct LocationReloadTest : GuiFixture {
    void TearDown() override {
        // The load leaves the resources to the test, so they are deleted here before the pointer
        // is cleared. The loaded record was a local of the test and is only forgotten.
        delete g_pLocationResources;
        g_pLocationResources = nullptr;
        g_pLoadedLocation = nullptr;
        ReleaseSubLocationResources();
        GetWorldObjectRegistry().ReleaseLocationData();
        GuiFixture::TearDown();
    }
};

TEST_F(LocationReloadTest, EachPlayersBlockReadsItsOwnGlobalMap) {
    // Block 2 names the same good file as block 0, so its map can only stay empty because of its
    // player index. Block 1 has a valid index but a path that leaves the game folder.
    Write("data/Maps/pond/main.xml",
          "<Location_Desc><TechName>pond</TechName><Players_Desc_Blocks size='3'>" + ReloadBlock(0, "maps/zero.xml") +
              ReloadBlock(1, "../outside.xml") + ReloadBlock(2, "maps/zero.xml") +
              "</Players_Desc_Blocks><Location size='1'><SubLocation><n>0</n></SubLocation></Location>"
              "</Location_Desc>");
    Write("data/Maps/pond/main.res", "; nothing declared\n");
    Write("maps/zero.xml", "<Map><Rooms size='2'><room><room_id>3</room_id></room><room><room_id>4</room_id></room>"
                           "</Rooms></Map>");
    Write("data/Maps/pond/Objects.xml", "<Objects></Objects>");
    Write("data/Maps/pond/Objects.res", "; nothing declared\n");
    CGameControlCenter centre;
    TLocation pond;
    // The load fills the record that this pointer refers to, which is why the checks below read
    // pond.
    g_pLoadedLocation = &pond;
    ASSERT_TRUE(centre.LoadCurrentLocation("pond"));
    ASSERT_NE(g_pLocationResources, nullptr);
    // The sizes are asserted, not just expected, because the lines after them index into these
    // lists.
    ASSERT_EQ(pond.Players_Desc_Blocks.size(), 3u);
    ASSERT_EQ(pond.Players_Desc_Blocks[0].m_GlobalMap.Rooms.size(), 2u);
    EXPECT_EQ(pond.Players_Desc_Blocks[0].m_GlobalMap.Rooms[1].room_id, 4);
    EXPECT_TRUE(pond.Players_Desc_Blocks[1].m_GlobalMap.Rooms.empty()) << "no file outside the game folder";
    EXPECT_TRUE(pond.Players_Desc_Blocks[2].m_GlobalMap.Rooms.empty()) << "only the blocks of players 0 and 1";
    // The centre is about to go out of scope, so the global must not keep pointing to it.
    g_pGameControlCenter = nullptr;
}

}  // namespace
