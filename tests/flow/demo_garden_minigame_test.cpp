// The demo garden's mini-game entry opens over the location: game 0's sub-game list reaches game 1
// in the mini window, whose buttons stand and look as its block says, and its close is announced
// with the game's name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "data/LocationRecords.h"
#include "engine/resources/ResourceManager.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameFactory.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/LocationLoading.h"
#include "player/SaveRecords.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeProfiles.h"
#include "tests/support/FakeWorldObject.h"
#include "world/ObjectLoading.h"
#include "world/WorldObjectRegistry.h"

namespace {

struct DemoGardenMiniGameTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        ResetFlowGlobals();
        WriteLayout("screen.xml", Ctrl("CloseMiniWindowBtn") + Ctrl("SkipMiniWindowBtn"));
        ASSERT_TRUE(Load(2, "screen.xml"));
        const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
        ASSERT_NE(binaryDir, nullptr);
        std::filesystem::current_path(std::filesystem::path(binaryDir) / "demo/game");
        ResetFlowGlobals();
        g_pGameControlCenter = &centre;
        ClearGuiObjectCache();
        GetWorldObjectRegistry().ReleaseAll();
        RegisterGameClass(FindGameTypeRow(17)->className, [] { return static_cast<CBaseGame*>(new FakeGame(nullptr, true)); });
    }
    void TearDown() override {
        if (g_pMainGameDesc && g_pLoadedLocation) centre.FinishAdditionalGame(nullptr);
        UnregisterGameClass(FindGameTypeRow(17)->className);
        GetLocationLoadHooks() = {};
        GetWorldObjectRegistry().ReleaseAll();
        GetWorldObjectRegistry().ReleaseLocationData();
        g_pLoadedLocation = nullptr;
        ResetFlowGlobals();
        ClearGuiObjectCache();
        resources.reset();
        GuiFixture::TearDown();
    }

    // The location outlives the test body: the tear-down still closes what the body opened in it.
    TLocation garden;
    CGameControlCenter centre;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner owner;
    std::unique_ptr<ResourceManager> resources;
};

TEST_F(DemoGardenMiniGameTest, GameOneOpensInTheMiniWindowAndClosesWithItsName) {
    ASSERT_TRUE(LoadLocation(kLocationLoadPlay, "garden", "-1", 0, &garden));
    resources = std::make_unique<ResourceManager>(garden.Resources.c_str());
    g_pLocationResources = resources.get();
    g_pLoadedLocation = &garden;
    g_pCurrentSubLocation = &garden.Location[0];
    m_nCurrentSubLocation = garden.Location[0].n;
    profiles.current = &owner;
    owner.mainRecord.m_mapGames[m_nCurrentSubLocation] = GameStateRecord();
    TGame& mainDesc = *garden.Location[0].FindGame(0);
    FakeGame mainGame(&mainDesc);
    g_pMainGame = &mainGame;
    g_pMainGameDesc = &mainDesc;

    TSubGameDesc* entry = centre.ActivateSceneItem(1, 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->mini_window);
    EXPECT_EQ(entry->clk_object, "chest");
    centre.PlayAddlyGame(1, entry, false, false);
    ASSERT_NE(g_pAdditionalGame, nullptr);
    EXPECT_EQ(g_pAdditionalGame->GetGameNumber(), 1);
    EXPECT_EQ(g_pAdditionalGame->windowBack, resources->GetSprite("spt_mini_back"));

    const TSubGameBlock& block = entry->sub_game_block;
    CBaseGui* close = FindGuiObject("CloseMiniWindowBtn");
    CBaseGui* skip = FindGuiObject("SkipMiniWindowBtn");
    ASSERT_TRUE(close && skip);
    EXPECT_FLOAT_EQ(close->position.x, block.window_pos.x + block.button_delta.x + block.window_offset.x);
    EXPECT_FLOAT_EQ(close->position.y, block.window_pos.y + block.button_delta.y + block.window_offset.y);
    EXPECT_FLOAT_EQ(skip->position.x, block.window_pos.x + block.button_skip_delta.x + block.window_offset.x);
    EXPECT_FLOAT_EQ(skip->position.y, block.window_pos.y + block.button_skip_delta.y + block.window_offset.y);
    EXPECT_NE(block.window_offset.y, 0.0f) << "the demo's block moves the window";
    ASSERT_EQ(close->states.size(), 5u);
    EXPECT_EQ(close->states[0].frames.at(0), resources->GetSprite("spt_mini_close_0"));
    EXPECT_EQ(skip->states[4].frames.at(0), resources->GetSprite("spt_mini_skip_3"));

    auto* waiting = new FakeWorldObject("closed_watch");
    WorldObjectRef hold(waiting);
    waiting->AddState("CLOSE_FRAME", "1|").AddState();
    waiting->EnterState(0);
    int closes = 0;
    waiting->onIterate = [&](FakeWorldObject&, int) { ++closes; };
    centre.CloseMiniWindow(false, false);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(g_pAdditionalGame, nullptr);
    EXPECT_TRUE(mainDesc.m_AddlyGames.empty());
    g_pMainGame = nullptr;
}

}  // namespace
