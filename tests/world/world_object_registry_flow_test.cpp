// The registry against the control centre: linked-game entries, the games' display nodes in
// point tests, and the running game told about objects that triggers move.
#include <vector>

#include "core/ScreenTransform.h"
#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStage.h"
#include "tests/world/registry_test_support.h"

namespace {

struct RegistryFlowTest : RegistryFixture {
    void SetUp() override {
        RegistryFixture::SetUp();
        ResetFlowGlobals();
        saved = GetScreenTransform();
        GetScreenTransform() = CScreenTransform{};
    }
    void TearDown() override {
        main.linkedGame = nullptr;  // the link owns its game; these live on the stack
        parallel.linkedGame = nullptr;
        ResetFlowGlobals();  // the descriptions the globals name were the test's own
        RegistryFixture::TearDown();
        GetScreenTransform() = saved;
    }

    RegistryTestGame main, inner, parallel, parallelInner, plain;
    CScreenTransform saved;
};

TEST_F(RegistryFlowTest, LinkedGameEntriesAreSkippedByOwnLookupsAndTheUpdate) {
    TGame mainDesc, slot;
    g_pMainGame = &main;
    g_pMainGameDesc = &mainDesc;
    main.linkedGame = &inner;
    slot.m_pGame = &parallel;
    parallel.linkedGame = &parallelInner;
    mainDesc.m_AddlyGames = {nullptr, &slot};

    GameEntry* own = Register(&plain);
    GameEntry* linked = Register(&inner);
    GameEntry* parallelLinked = Register(&parallelInner);
    FakeWorldObject* mine = Make(own, "shared", "t");
    FakeWorldObject* hidden = Make(linked, "hidden", "t");
    FakeWorldObject* hiddenToo = Make(parallelLinked, "hiddenToo", "t");
    EXPECT_FALSE(registry.IsLinkedGameEntry(*own));
    EXPECT_TRUE(registry.IsLinkedGameEntry(*linked));
    EXPECT_TRUE(registry.IsLinkedGameEntry(*parallelLinked));

    registry.UpdateObjects(0.1f);
    EXPECT_EQ(mine->updates, 1);
    EXPECT_EQ(hidden->updates, 0);
    EXPECT_EQ(hiddenToo->updates, 0);
    EXPECT_TRUE(registry.IsPlayableObject(mine));
    EXPECT_FALSE(registry.IsPlayableObject(hidden));

    EXPECT_EQ(registry.FindObjectByDescription(&hidden->desc), nullptr);
    EXPECT_EQ(registry.FindOwnEntryOf(hidden), nullptr);
    std::vector<CWorldObject*> out;
    EXPECT_FALSE(registry.CollectObjectsOfDescription(&hiddenToo->desc, out));
    // Lookups of one game and the plain membership test see every entry.
    EXPECT_EQ(registry.FindObjectInGame("hidden", &inner), hidden);
    EXPECT_TRUE(registry.ContainsObject(hidden));
    EXPECT_TRUE(registry.CollectObjectsByType("t", out, nullptr));
    EXPECT_EQ(out.size(), 3u);
    // The latest entry is a linked one: the next own entry down decides.
    EXPECT_TRUE(registry.IsInLatestOwnEntry(mine));

    // Killing finds the object only in its own entry.
    registry.KillObject(hidden);
    EXPECT_TRUE(registry.ContainsObject(hidden));
}

TEST_F(RegistryFlowTest, PointTestsAskTheNodeAboveTheInterfaceFirst) {
    TGame mainDesc;
    g_pMainGameDesc = &mainDesc;
    CGameControlCenter centre;
    centre.m_pGameStage = new GameStage(&plain);
    centre.m_pGameStageAfterGui = new GameStageAfterGui(&plain);
    GameEntry* entry = Register(&plain);
    auto place = [&](BaseObject* node, const char* name, float x) {
        FakeWorldObject* object = Make(entry, name);
        object->hitX = x;
        object->hitW = 100;
        object->hitH = 100;
        node->AddChild(object);
        return object;
    };
    FakeWorldObject* low = place(centre.m_pGameStage.get(), "low", 0);
    FakeWorldObject* high = place(centre.m_pGameStage.get(), "high", 50);
    FakeWorldObject* above = place(centre.m_pGameStageAfterGui.get(), "above", 300);

    EXPECT_EQ(registry.GetObjectAtPoint(20, 10, &plain, false), low);
    EXPECT_EQ(registry.GetObjectAtPoint(60, 10, &plain, false), high);  // later child is on top
    EXPECT_EQ(registry.GetObjectAtPoint(310, 10, &plain, false), above);
    EXPECT_EQ(registry.GetObjectAtPoint(500, 10, &plain, false), nullptr);
    // A found object in its found effect answers nothing and hides what lies below it.
    high->effectMode = 1;
    EXPECT_EQ(registry.GetObjectAtPoint(60, 10, &plain, false), nullptr);
    EXPECT_EQ(registry.GetObjectAtPoint(20, 10, &plain, false), low);
    // Screen points are turned into design points first.
    GetScreenTransform().scale = 2.0f;
    EXPECT_EQ(registry.GetObjectAtPoint(620, 20, &plain, false), above);
    // A game without entry answers nothing.
    EXPECT_EQ(registry.GetObjectAtPoint(20, 10, &main, false), nullptr);
    centre.m_pGameStage->RemoveAllChildren();
    centre.m_pGameStageAfterGui->RemoveAllChildren();
}

TEST_F(RegistryFlowTest, TheRunningGameHearsOfEachObjectATriggerMoves) {
    FakeWorldObject* a = Make(Register(&plain), "a");
    a->AddState("OPEN_DIALOG", "menu|").AddState("OPEN_DIALOG", "map|").AddState();
    a->EnterState(0);
    g_pAdditionalGame = &inner;
    registry.FireTrigger(TriggerOpenDialog, "menu", "");
    EXPECT_EQ(inner.actions, std::vector<CWorldObject*>{a});
    g_pMainGame = &main;  // the main game first
    registry.FireTrigger(TriggerOpenDialog, "map", "");
    EXPECT_EQ(main.actions, std::vector<CWorldObject*>{a});
    EXPECT_EQ(inner.actions.size(), 1u);
}

TEST_F(RegistryFlowTest, PlayableListFollowsTheEntriesAndTheirLinks) {
    GameEntry* entry = Register(&plain);
    FakeWorldObject* a = Make(entry, "a");
    registry.UpdateObjects(0);
    EXPECT_TRUE(registry.IsPlayableObject(a));
    FakeWorldObject* b = Make(entry, "b");  // placed straight into the entry by a loader
    EXPECT_FALSE(registry.IsPlayableObject(b));
    registry.UpdateObjects(0);
    EXPECT_TRUE(registry.IsPlayableObject(b));
    g_pMainGame = &main;
    main.linkedGame = &plain;  // the entry's game becomes the main game's companion
    registry.UpdateObjects(0);
    EXPECT_FALSE(registry.IsPlayableObject(a));
    EXPECT_FALSE(registry.IsPlayableObject(b));
    main.linkedGame = nullptr;
    registry.UpdateObjects(0);
    EXPECT_TRUE(registry.IsPlayableObject(a));
    EXPECT_TRUE(registry.IsPlayableObject(b));
}

}  // namespace
