// The running game's registry answers when no test double is installed: objects of a game and of
// all games, types, global objects, deletion and the point lookup go to the registry of the run.
#include <gtest/gtest.h>

#include "game/GameWorldQueries.h"
#include "tests/world/registry_test_support.h"

namespace {

struct RegistryQueriesTest : RegistryFixture {};

TEST_F(RegistryQueriesTest, AnswersComeFromTheRegistry) {
    RegistryTestGame garden, chest;
    GameEntry* gardenEntry = Register(&garden);
    GameEntry* chestEntry = Register(&chest);
    CWorldObject* key = Make(gardenEntry, "key_1", "key");
    CWorldObject* cup = Make(gardenEntry, "cup_1", "cup");
    CWorldObject* ring = Make(chestEntry, "ring_1", "ring");
    registry.globalObjects.resize(1);
    registry.globalObjects[0].name = "amulet";

    GameWorldQueries& queries = GetGameWorldQueries();
    EXPECT_EQ(queries.ObjectsOfGame(&garden), (std::vector<CWorldObject*>{key, cup}));
    EXPECT_EQ(queries.ObjectsOfGame(&chest), (std::vector<CWorldObject*>{ring}));
    EXPECT_EQ(queries.AllObjects().size(), 3u);
    EXPECT_TRUE(queries.AnyObjectOfType("ring"));
    EXPECT_FALSE(queries.AnyObjectOfType("vase"));
    EXPECT_TRUE(queries.IsGlobalObject("amulet"));
    EXPECT_FALSE(queries.IsGlobalObject("key"));

    int count = 0;
    EXPECT_TRUE(garden.CountObjectsOfDescription(ring->GetDescription(), count, &garden));
    EXPECT_EQ(count, 0);  // the type exists, but not in this game
    queries.QueueObjectDeletion(cup);
    EXPECT_TRUE(registry.ContainsObject(cup)) << "deleted at the frame";
    registry.UpdateObjects(0);
    EXPECT_FALSE(registry.ContainsObject(cup));
}

}  // namespace
