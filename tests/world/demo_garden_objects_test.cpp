// The demo garden's objects placed from its scene file through the registry: clicking the lamp
// lights it (its sparkle and looping sound start), the door waiting for the lamp moves on by its
// trigger, the balloon's looping tweens move it, and the hidden ring stays hidden.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "data/LocationRecords.h"
#include "flow/LocationLoading.h"
#include "player/SceneSnapshots.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeMedia.h"
#include "tests/world/registry_test_support.h"
#include "world/ObjectLoading.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"
#include "world/WorldSceneObjects.h"
#include "xml/XmlFiles.h"

namespace {

CWorldObject* MakeDemoGardenObject(CBaseGame* owner) { return new CWorldObject(owner); }

struct DemoGardenObjectsTest : GuiFixture {
    FakeSoundService sound;
    FakeParticles particles;
    CWorldSceneObjects world;
    RegistryTestGame game;

    void SetUp() override {
        GuiFixture::SetUp();
        const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
        ASSERT_NE(binaryDir, nullptr);
        std::filesystem::current_path(std::filesystem::path(binaryDir) / "demo/game");
        particles.known = {"sparkle"};
        RegisterWorldObjectKind(0, MakeDemoGardenObject);
        SetSceneObjects(&world);
    }
    void TearDown() override {
        SetSceneObjects(nullptr);
        CWorldObjectRegistry& registry = GetWorldObjectRegistry();
        registry.ReleaseAll();
        registry.UpdateObjects(0);
        ClearWorldObjectKinds();
        GetLocationLoadHooks() = {};
        ReleaseSubLocationResources();
        registry.ReleaseLocationData();
        registry.globalObjects.clear();
        registry.tweenPools.clear();
        GuiFixture::TearDown();
    }
};

TEST_F(DemoGardenObjectsTest, ClickingTheLampLightsItAndOpensTheDoor) {
    LoadGlobalObjects();
    TLocation garden;
    ASSERT_TRUE(LoadLocation(kLocationLoadPlay, "garden", "-1", 0, &garden));
    ASSERT_FALSE(garden.Location.empty());
    const TGame* record = garden.Location[0].FindGame(0);
    ASSERT_NE(record, nullptr);
    const std::string sceneFile = record->m_RunTimeName;
    THOScene scene;
    ASSERT_TRUE(LoadXmlRecord(scene, sceneFile.c_str(), "Scene"));
    RestoreSceneFields(scene.fields, &game, true, nullptr);

    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    CWorldObject* lamp = registry.FindObjectInGame("lamp", &game);
    CWorldObject* door = registry.FindObjectInGame("door", &game);
    CWorldObject* balloon = registry.FindObjectInGame("balloon", &game);
    CWorldObject* ring = registry.FindObjectInGame("ring", &game);
    ASSERT_TRUE(lamp && door && balloon && ring);
    EXPECT_FALSE(ring->IsVisible());
    for (const char* name : {"key", "chest", "letter", "coin", "shell", "feather"})
        EXPECT_NE(registry.FindObjectInGame(name, &game), nullptr) << name;

    lamp->IterateState(-1, false);
    EXPECT_EQ(lamp->stateIndex, 1);
    registry.UpdateObjects(0.1f);
    const int emitter = lamp->GetCurrentStateRuntime()->emitter;
    ASSERT_NE(emitter, -1);
    EXPECT_TRUE(particles.IsWorking(emitter)) << "the sparkle runs";
    EXPECT_EQ(sound.Playing("click"), 1) << "the lamp's loop sound plays";
    EXPECT_EQ(door->stateIndex, 1) << "the door moved on by its trigger";
    EXPECT_EQ(*door->GetPosition(), (engVector{942, 320})) << "open, it stands beside its doorway, below \"Map\"";

    const float startY = balloon->GetY();
    float lowest = startY;
    for (int i = 0; i < 20; ++i) {
        registry.UpdateObjects(0.05f);
        lowest = std::min(lowest, balloon->GetY());
    }
    EXPECT_LT(lowest, startY - 10) << "the balloon bobs";

    lamp->IterateState(-1, false);
    EXPECT_EQ(lamp->stateIndex, 0) << "the lamp goes out again";
    EXPECT_EQ(sound.Playing("click"), 0);
    EXPECT_EQ(TakeGameLog(), std::vector<std::string>{});
}

}  // namespace
