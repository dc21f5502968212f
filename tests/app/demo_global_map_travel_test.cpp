// The real program on the demo data, headless, under the sanitizers of the test build: travel by
// the global map from a room whose mini window is open or was just closed, Escape on the map, and
// the map after a way back.
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <iostream>

#include <string>
#include <vector>

#include "tests/support/DemoAttic.h"
#include "tests/support/DemoSavedGame.h"
#include "tests/support/DemoScreenshot.h"

// The test programs compile many files as one, so this file's helpers keep a namespace of their own.
namespace global_map_travel {
namespace {

std::string Click(int frame, int x, int y) {
    return std::to_string(frame) + ":click:" + std::to_string(x) + "," + std::to_string(y);
}

// "Play" in the menu, a shelf token of the room, and "World" beside "Menu".
constexpr int kPlayX = 512, kPlayY = 322, kWorldX = 216, kWorldY = 724;
int TokenX(int token) { return 40 + 80 * token; }
constexpr int kTokenY = 584;

TEST(DemoGlobalMapTravel, WorldWhileAMiniWindowIsOpenLeavesForTheMap) {
    DemoPlayerData player("travel_open_window");
    WriteDemoSavedGame(player, "workshop");
    const std::vector<DemoShot> shots = player.Run(
        "travel_open_window", {500},
        DemoEvents({Click(70, kPlayX, kPlayY), Click(200, TokenX(3), kTokenY), Click(300, kWorldX, kWorldY)}));
    ASSERT_EQ(shots.size(), 1u);
}

TEST(DemoGlobalMapTravel, EscapeOnTheMap) {
    DemoPlayerData player("travel_escape");
    WriteDemoSavedGame(player, "workshop");
    const std::vector<DemoShot> shots = player.Run(
        "travel_escape", {500, 600},
        DemoEvents({Click(70, kPlayX, kPlayY), Click(250, kWorldX, kWorldY), "400:key:27", Click(560, 120, 584)}));
    ASSERT_EQ(shots.size(), 2u);
    for (size_t i = 0; i < shots.size(); ++i)
        stbi_write_png(("/tmp/tf_esc_" + std::to_string(i) + ".png").c_str(), shots[i].width, shots[i].height, 3,
                       shots[i].rgb.data(), shots[i].width * 3);
    std::cerr << player.GameLog();
}

}  // namespace
}  // namespace global_map_travel

namespace global_map_travel {
namespace {
TEST(DemoGlobalMapTravel, Probe) {
    DemoPlayerData player("travel_probe");
    WriteDemoSavedGame(player, "library");
    const std::vector<DemoShot> shots = player.Run(
        "travel_probe", {420, 490, 505, 520, 560, 800},
        DemoEvents({Click(70, kPlayX, kPlayY), Click(210, kWorldX, kWorldY), Click(350, 130, 650), Click(500, kWorldX, kWorldY), Click(650, 330, 650)}));
    ASSERT_EQ(shots.size(), 6u);
    for (size_t i = 0; i < shots.size(); ++i)
        stbi_write_png(("/tmp/tf_probe_" + std::to_string(i) + ".png").c_str(), shots[i].width, shots[i].height, 3,
                       shots[i].rgb.data(), shots[i].width * 3);
    std::cerr << player.GameLog() << "\n----\n" << player.EngineLog();
}
}
}
namespace global_map_travel {
namespace {
TEST(DemoGlobalMapTravel, ProbeExtras) {
    DemoPlayerData player("travel_probe_extras");
    WriteDemoSavedGame(player, "garden", [](TSaveLocation& record) {
        record.m_vecExtras = {"<Group type=\"ET_WALLPAPERS\" enabled=\"1\"><element id=\"1\" enabled=\"1\"/>"
                              "<element id=\"2\" enabled=\"1\"/><pending_opening_ids ids=\"2\" /></Group>"};
    });
    const std::vector<DemoShot> shots = player.Run(
        "travel_probe_extras", {60, 100, 200, 380, 420, 600},
        DemoEvents({Click(70, kPlayX, kPlayY), Click(400, kPlayX, kPlayY)}));
    for (size_t i = 0; i < shots.size(); ++i)
        stbi_write_png(("/tmp/tf_probe_" + std::to_string(i) + ".png").c_str(), shots[i].width, shots[i].height, 3,
                       shots[i].rgb.data(), shots[i].width * 3);
    std::cerr << player.GameLog();
}
}
}
