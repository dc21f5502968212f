// The demo's first location loads whole: its record, prompts, objects with their descriptions and
// resources, its scene file and the run's global objects, with nothing written to the game log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data/LocationRecords.h"
#include "engine/resources/ResourceManager.h"
#include "flow/LocationLoading.h"
#include "tests/gui/GuiTestSupport.h"
#include "world/ObjectLoading.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {

struct DemoGardenTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
        ASSERT_NE(binaryDir, nullptr);
        std::filesystem::current_path(std::filesystem::path(binaryDir) / "demo/game");
    }
    void TearDown() override {
        GetLocationLoadHooks() = {};
        ReleaseSubLocationResources();
        GetWorldObjectRegistry().ReleaseLocationData();
        GetWorldObjectRegistry().globalObjects.clear();
        GetWorldObjectRegistry().tweenPools.clear();
        GuiFixture::TearDown();
    }
};

TEST_F(DemoGardenTest, LoadsWithItsObjectsAndSceneWithoutALogLine) {
    TakeGameLog();
    LoadGlobalObjects();
    TLocation garden;
    ASSERT_TRUE(LoadLocation(kLocationLoadPlay, "garden", "-1", 0, &garden));
    ASSERT_EQ(garden.Location.size(), 1u);
    // The garden (0), the chest's game (1), the table's match-3 board (2), the staged search (20),
    // the painting's puzzle (21), the flower bed's object game (22) and the stand's leaner match-3
    // board (23).
    ASSERT_EQ(garden.Location[0].Games.size(), 7u);
    for (int game : {2, 20, 21, 22, 23}) ASSERT_NE(garden.Location[0].FindGame(game), nullptr) << game;
    EXPECT_EQ(garden.Location[0].FindGame(2)->game_type, 14);
    EXPECT_EQ(garden.Location[0].FindGame(23)->game_type, 51);
    EXPECT_EQ(garden.Location[0].FindGame(20)->game_type, 2000);
    EXPECT_EQ(garden.FindPlayerBlock(0)->m_Promts.size(), 1u);
    EXPECT_NE(GetWorldObjectRegistry().FindTweensPool(0), nullptr);
    for (const char* name : {"lamp", "key", "chest"}) {
        const THidingObjectDesc* desc = GetDescriptionByName(name);
        ASSERT_NE(desc, nullptr) << name;
        ASSERT_GE(desc->states.size(), 1u) << name;
        EXPECT_NE(GetWorldObjectRegistry().GetLocationSprite(desc->states[0].sprite), nullptr) << name;
    }

    // The game's backgrounds are handed over with the sub-location's resources, which hold them.
    std::vector<std::string> backgrounds;
    Sprite* background = nullptr;
    GetLocationLoadHooks().loadBackgrounds = [&](const std::vector<std::string>& names, ResourceManager* resources) {
        backgrounds = names;
        if (resources && !names.empty()) background = resources->GetSprite(names.front().c_str());
    };
    TLocation sub;
    ASSERT_TRUE(LoadLocation(kLocationLoadPlay, "garden", "0", 0, &sub));
    EXPECT_EQ(backgrounds, std::vector<std::string>{"spt_garden_back"});
    EXPECT_NE(background, nullptr);
    ASSERT_FALSE(sub.Location.empty());
    const TGame* game = sub.Location[0].FindGame(0);
    ASSERT_NE(game, nullptr);
    THOScene scene;
    ASSERT_TRUE(LoadXmlRecord(scene, game->m_RunTimeName.c_str(), "Scene"));
    ASSERT_EQ(scene.fields.size(), 1u);
    EXPECT_GE(scene.fields[0].objects.size(), 3u);
    EXPECT_EQ(TakeGameLog(), std::vector<std::string>{});
}

}  // namespace
