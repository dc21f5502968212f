// "Particle" resources of a resource script become sprite swarms once the swarm factory is set:
// made from their parameter file with the script's sprite, deleted with the resources.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/particles/SpriteSwarm.h"
#include "engine/resources/ResDesc.h"
#include "engine/resources/ResourceManager.h"
#include "tests/media/res_test_fixture.h"

namespace {

using SpriteSwarmResourceTest = ResFixture;

TEST_F(SpriteSwarmResourceTest, AParticleResourceIsASwarmOfItsFileAndSprite) {
    // The parameter block is 128 zero bytes with two fields written at fixed byte offsets:
    // emission, an int32, at 4 and lifetime, a float, at 8. Every other field stays zero.
    std::string block(128, '\0');
    const int32_t emission = 25;
    const float lifetime = -1;
    std::memcpy(&block[4], &emission, 4);
    std::memcpy(&block[8], &lifetime, 4);
    Write("fx/spark.psi", block);
    // The first 64 bytes still hold both written fields, so only the length sets this file apart
    // from the good one.
    Write("fx/short.psi", block.substr(0, 64));
    WritePng("fx/spark.png", 8, 8);
    Write("s.res",
          "Texture t { filename = fx/spark.png }\n"
          "Sprite spark { texture = t rect = 0, 0, 8, 8 }\n"
          "Particle p { filename = fx/spark.psi sprite = spark }\n"
          "Particle bad { filename = fx/short.psi sprite = spark }\n");
    SetParticleFactory({MakeSpriteSwarm, DestroySpriteSwarm});
    {
        // The inner scope destroys the manager before the factory is cleared below, so its swarms
        // are deleted while DestroySpriteSwarm is still set.
        ResourceManager rm("s.res");
        auto* swarm = static_cast<CSpriteSwarm*>(rm.GetParticleSystem("p"));
        ASSERT_NE(swarm, nullptr);
        EXPECT_FALSE(swarm->IsEmpty());
        EXPECT_EQ(swarm->Params().emission, 25);
        EXPECT_EQ(swarm->Params().sprite, rm.GetSprite("spark"));
        EXPECT_EQ(rm.GetParticleSystem("p"), swarm) << "made once";
        // A block that is too short still gives a swarm object, not null: it is empty, and the log
        // names its file.
        auto* bad = static_cast<CSpriteSwarm*>(rm.GetParticleSystem("bad"));
        ASSERT_NE(bad, nullptr);
        EXPECT_TRUE(bad->IsEmpty());
        bool logged = false;
        for (const std::string& line : TakeGameLog()) logged |= line.find("fx/short.psi") != std::string::npos;
        EXPECT_TRUE(logged);
    }
    // An empty factory lets the same script load again, but a "Particle" entry then yields null.
    SetParticleFactory({});
    ResourceManager without("s.res");
    EXPECT_EQ(without.GetParticleSystem("p"), nullptr) << "no factory, no swarm";
}

}  // namespace
