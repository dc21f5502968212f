// The demo's garden entered for real: the control centre's set-up on the generated game folder,
// with its game screen layout, level list and location, a fake profile and FakeGame as the class
// of game type 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeGuiHost.h"
#include "tests/support/FakeProfiles.h"

#include "core/CoreLog.h"
#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Engine_Impl.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameFactory.h"
#include "flow/GameStage.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/LevelList.h"
#include "flow/LocationLoading.h"
#include "gui/GuiManager.h"
#include "world/ObjectLoading.h"
#include "world/WorldObjectRegistry.h"

namespace {

struct DemoStartTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        const char* binaryDir = std::getenv("CORVANE_BINARY_DIR");
        ASSERT_NE(binaryDir, nullptr);
        std::filesystem::current_path(std::filesystem::path(binaryDir) / "demo/game");
        GetGuiManager().ResetControlMaker();
        ResetFlowGlobals();
        ClearGuiObjectCache();
        ASSERT_TRUE(g_LevelList.Load(LevelList::kLevelsFile));
        className = FindGameTypeRow(0)->className;
        RegisterGameClass(className, [this] {
            auto* game = new FakeGame;
            made.push_back(game);
            return static_cast<CBaseGame*>(game);
        });
        profiles.current = &owner;
        g_pLoadedLocation = &location;
        g_bLocationLoaded = true;
        SetCoreLogSink([this](const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        centre.ReleaseGames();
        SetCoreLogSink(nullptr);
        UnregisterGameClass(className);
        GetEventManager().Clear();
        ClearGuiObjectCache();
        g_pLoadedLocation = nullptr;
        ReleaseSubLocationResources();
        GetWorldObjectRegistry().ReleaseLocationData();
        delete g_pLocationResources;
        g_pLocationResources = nullptr;
        GetWorldObjectRegistry().globalObjects.clear();
        GetWorldObjectRegistry().tweenPools.clear();
        ResetFlowGlobals();
        GuiFixture::TearDown();
    }

    std::string className;
    std::vector<FakeGame*> made;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner owner;
    TLocation location;
    std::vector<std::string> log;
    CGameControlCenter centre;
};

TEST_F(DemoStartTest, TheGardenLoadsRecordsTheStartAndPlaysGameZeroWithItsDisplayPair) {
    GetGuiManager().LoadInterface(2);
    ASSERT_NE(FindGuiObject("right_menu"), nullptr);
    for (const char* name : {"ButtonHint", "text_scores", "text_time_left"})
        EXPECT_NE(FindGuiObject("right_menu")->FindChild(name, true), nullptr) << name;
    EXPECT_NE(FindGuiObject("ButtonMenu"), nullptr) << "the menu button stands on the screen itself";
    log.clear();

    ASSERT_TRUE(centre.Init());

    EXPECT_EQ(location.TechName, "garden");
    EXPECT_EQ(g_pCurrentLevel, g_LevelList.First());
    EXPECT_EQ(owner.mainRecord.m_srLevel, "garden");
    ASSERT_GE(owner.saves, 1);
    EXPECT_EQ(owner.savedRecords.front().m_mapSpareInts, (std::map<int, int>{{0, 1}}));
    ASSERT_NE(g_pMainGame, nullptr);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(g_pMainGame, made.front());
    ASSERT_NE(g_pMainGameDesc, nullptr);
    EXPECT_EQ(g_pMainGameDesc->n, 0);
    // The location's back music, one channel per "MusicArray" track, game 0's first.
    ASSERT_EQ(centre.m_BackMusic.size(), 2u);
    EXPECT_EQ(centre.m_BackMusic[0].name, "garden_day_mus");
    EXPECT_EQ(centre.m_BackMusic[1].name, "garden_dusk_mus");
    ASSERT_NE(centre.m_pGameStage, nullptr);
    EXPECT_EQ(centre.m_pGameStage->GetGame(), g_pMainGame);
    ASSERT_NE(centre.m_pGameStageAfterGui, nullptr);
    EXPECT_EQ(centre.m_pGameStageAfterGui->GetGame(), g_pMainGame);
    EXPECT_EQ(made.front()->CountOf("Update"), 1);  // the first update with dt 0
    // Operations other work still has to build say so once each; nothing else is said: a garden
    // without the global map's dialog starts its game, which is no failure.
    std::vector<std::string> lines;
    for (const std::string& line : log)
        if (line.find("is not built yet") == std::string::npos) lines.push_back(line);
    EXPECT_TRUE(lines.empty()) << (lines.empty() ? "" : lines.front());
}

// One frame of the entered garden through the recording device: the location scene draws the
// control centre's scene layer (the main game's stage) and later its front layer (the location
// interface with "right_menu" and the score text the frame's update wrote).
// The interface host of the program answers the common resources' fonts.
struct DemoFontHost : FakeGuiHost {
    Font* GetResourceFont(const std::string& name) override { return common.GetFont(name.c_str()); }
    ResourceManager common{"Data/main.res"};
};

TEST_F(DemoStartTest, OneFrameDrawsTheGameStageThenTheRightMenuWithItsScore) {
    constexpr uint32_t kStageMark = 0xFF0000F1;
    DemoFontHost fonts;
    GetGuiManager().LoadInterface(2);
    ASSERT_TRUE(centre.Init());
    ASSERT_EQ(made.size(), 1u);
    made.front()->onRender = [] { RenderFilledCircle(10, 10, 2, kStageMark, 4); };
    g_pGameControlCenter = &centre;
    centre.Update(0);
    CBaseGui* score = FindGuiObject("text_scores");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->GetText(), L"0");

    Engine_Impl* engine = Engine_Impl::Instance();
    auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
    ASSERT_NE(device, nullptr);
    auto marks = [&](size_t from) {
        int n = 0;
        for (size_t d = from; d < device->draws.size(); ++d)
            for (const Vertex& v : device->draws[d].vertices) n += v.col == kStageMark;
        return n;
    };
    // The vertices the front layer sends, with the right menu or its score text hidden or not.
    auto frontLayer = [&] {
        engine->Gfx_BeginScene();
        device->draws.clear();
        centre.RenderInterfaceLayer();
        engine->Gfx_EndScene();
        size_t vertices = 0;
        for (const RecordedDraw& d : device->draws) vertices += d.vertices.size();
        return vertices;
    };

    ASSERT_TRUE(engine->Gfx_BeginScene());
    device->draws.clear();
    centre.RenderMainGameStage();
    engine->Gfx_EndScene();
    EXPECT_GT(marks(0), 0) << "the game stage draws in the scene layer";
    const size_t whole = frontLayer();
    EXPECT_EQ(marks(0), 0) << "and not in the front layer";
    EXPECT_GT(whole, 0u) << "the front layer draws the location interface";

    score->SetVisible(false);
    const size_t withoutScore = frontLayer();
    score->SetVisible(true);
    g_pRightMenu->SetVisible(false);
    const size_t withoutMenu = frontLayer();
    g_pRightMenu->SetVisible(true);
    EXPECT_LT(withoutScore, whole) << "the score text is drawn";
    EXPECT_LT(withoutMenu, withoutScore) << "the right menu draws more than its score";
    g_pGameControlCenter = nullptr;
}

// The right menu (the hint button, the score and the time left) is the front layer's to draw: the
// interface pass of the game screen leaves it out, so each frame draws it once.
TEST_F(DemoStartTest, TheInterfacePassLeavesTheRightMenuToTheFrontLayer) {
    DemoFontHost fonts;
    GetGuiManager().LoadInterface(2);
    ASSERT_TRUE(centre.Init());
    g_pGameControlCenter = &centre;
    centre.Update(0);
    ASSERT_NE(g_pRightMenu, nullptr);
    Engine_Impl* engine = Engine_Impl::Instance();
    auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
    ASSERT_NE(device, nullptr);
    auto vertices = [&](auto draw) {
        engine->Gfx_BeginScene();
        device->draws.clear();
        draw();
        engine->Gfx_EndScene();
        size_t n = 0;
        for (const RecordedDraw& d : device->draws) n += d.vertices.size();
        return n;
    };
    auto interfacePass = [] { GetGuiManager().Render(); };
    auto frontLayer = [&] { centre.RenderInterfaceLayer(); };
    const size_t passWith = vertices(interfacePass), frontWith = vertices(frontLayer);
    g_pRightMenu->SetVisible(false);
    const size_t passWithout = vertices(interfacePass), frontWithout = vertices(frontLayer);
    g_pRightMenu->SetVisible(true);
    EXPECT_EQ(passWith, passWithout) << "the interface pass draws none of the right menu";
    EXPECT_GT(frontWith, frontWithout) << "the front layer draws it";
    g_pGameControlCenter = nullptr;
}

}  // namespace
