// The game and the fixture the registry's and the triggers' tests share: a concrete game that
// records its object actions and drag releases, and a registry emptied after every test.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "game/BaseGame.h"
#include "tests/support/FakeWorldObject.h"
#include "world/WorldObjectRegistry.h"

class RegistryTestGame : public CBaseGame {
public:
    bool IsComplete() override { return false; }
    bool IsFinished() override { return false; }
    bool GetBoardFlag() override { return false; }
    bool LoadSceneFile(TGame*) override { return false; }
    bool SetDescriptionFields(GameStateRecord&) override { return true; }
    bool ApplyDescriptionFields(GameStateRecord&, bool) override { return true; }
    void ActionForObjects(CWorldObject* object) override { actions.push_back(object); }
    void CancelDrag() override { ++dragCancels; }

    std::vector<CWorldObject*> actions;
    int dragCancels = 0;
};

struct RegistryFixture : ::testing::Test {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();

    void SetUp() override { Empty(); }
    void TearDown() override { Empty(); }
    // Runs after the test's own members (display nodes holding objects) are gone.
    ~RegistryFixture() override { EXPECT_EQ(FakeWorldObject::Alive(), 0) << "world objects outlived their holders"; }
    void Empty() {
        registry.ReleaseAll();
        registry.ReleaseLocationData();
        registry.UpdateObjects(0);  // drops the playable list of earlier frames
    }
    // A new object of that name and type in the entry (held by the entry only).
    FakeWorldObject* Make(GameEntry* entry, const std::string& name, const std::string& type = "") {
        auto* object = new FakeWorldObject(name, type, entry ? entry->game : nullptr);
        if (entry) entry->objects.push_back(WorldObjectRef(object));
        return object;
    }
    GameEntry* Register(CBaseGame* game) { return registry.RegisterGame(0, 0, 1024, 768, game); }
};
