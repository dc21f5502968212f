/*
 * Checks that the holder passes a released swarm to the destroy callback once, and that its
 * resources are made by the first Load and dropped by Shutdown.
 */
#include <gtest/gtest.h>

#include <vector>

#include "world/ParticleSystemHolder.h"

namespace {

TEST(ParticleSystemHolder, ReleaseDeletesAnUnheldSwarmOnceAndShutdownDropsTheScript) {
    ParticleSystemHolder holder;
    std::vector<void*> deleted;
    holder.SetDestroy([&](void* system) { deleted.push_back(system); });
    int swarm = 0;
    void* ref = &swarm;
    holder.Release(ref);
    EXPECT_EQ(ref, nullptr);
    // The first Release set ref to null, so this one must not reach the callback again.
    holder.Release(ref);
    EXPECT_EQ(deleted, (std::vector<void*>{&swarm}));
    holder.Clear();
    EXPECT_EQ(deleted.size(), 1u) << "nothing is held";

    holder.Load();
    ASSERT_NE(holder.Resources(), nullptr);
    ResourceManager* first = holder.Resources();
    holder.Load();
    EXPECT_EQ(holder.Resources(), first) << "made once";
    holder.Shutdown();
    EXPECT_EQ(holder.Resources(), nullptr);
}

}  // namespace
