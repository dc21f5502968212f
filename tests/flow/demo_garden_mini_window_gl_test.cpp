// The demo garden's game 1 in the mini window, drawn on the offscreen OpenGL context over the
// garden's picture: whole, its window back stands at its "window_pos"; halfway through its fade-in
// the back is blended with the garden behind it, through the target "MiniFrameRT".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "core/DebugDraw.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/gfx/GlDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/resources/RenderTargetManager.h"
#include "engine/resources/ResourceManager.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameFactory.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/PuzzleBase.h"
#include "flow/GuiLookup.h"
#include "flow/LocationLoading.h"
#include "player/SaveRecords.h"
#include "tests/flow/DemoGardenPlay.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeProfiles.h"
#include "tests/support/OffscreenGl.h"
#include "world/WorldObjectRegistry.h"
#include "tests/support/NullPlayHost.h"

namespace {

constexpr int kGlW = 1024, kGlH = 768;

std::string MiniCtrl(const std::string& name) {
    return "<ctrl><class_name>TestControl</class_name><name>" + name + "</name></ctrl>";
}

struct DemoMiniWindowGlTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        if (!gl.Open(kGlW, kGlH)) GTEST_SKIP() << "no OpenGL context: " << gl.Error();
        renderer = engine->GfxRenderer();
        recorder = &renderer->Device();
        renderer->Done();
        renderer->SetDevice(device);
        ASSERT_TRUE(renderer->Init(kGlW, kGlH));
        onGl = true;
        savedParams = GameParams();
        WriteLayout("screen.xml", MiniCtrl("CloseMiniWindowBtn") + MiniCtrl("SkipMiniWindowBtn"));
        ASSERT_TRUE(Load(2, "screen.xml"));
        play.Begin(centre);
    }
    void TearDown() override {
        if (onGl) {
            if (centre.m_pMiniFrameTarget) targets.Remove(centre.m_pMiniFrameTarget);
            centre.m_pMiniFrameTarget = nullptr;
            play.End(centre);
            GameParams() = savedParams;
            renderer->Done();
            renderer->SetDevice(*recorder);
            renderer->Init(800, 600);
        }
        GuiFixture::TearDown();
    }

    // One frame: the garden's picture, then the mini window; the pixel at (x, y) of each point.
    // Drawing goes through the screen transform of a window `windowScale` times the design's size.
    std::vector<uint32_t> Frame(bool withWindow, const std::vector<engVector>& points) {
        EXPECT_TRUE(engine->Gfx_BeginScene());
        engine->Gfx_SetTransform(0, 0, 0, 0, 0, windowScale, windowScale);
        engine->Gfx_Clear(0xFF000000);
        RenderSprite(play.resources->GetSprite("spt_garden_back"), 0, 0, 0, 1, 1, nullptr);
        if (withWindow) centre.RenderMiniWindows();
        std::vector<uint32_t> out;
        for (const engVector& p : points) {
            std::vector<uint32_t> px;
            EXPECT_TRUE(renderer->ReadScreen(int(p.x), int(p.y), 1, 1, &px));
            out.push_back(px.empty() ? 0 : px[0]);
        }
        engine->Gfx_EndScene();
        return out;
    }

    // The garden as the played location, and its game 1 started in the mini window; `at` is the
    // window back's top left corner.
    CBaseGame* OpenTheGardensMiniWindow(engVector* at) {
        play.Enter();
        if (testing::Test::HasFatalFailure()) return nullptr;
        GameParams().disable_frame_scale_from_point_effect = true;  // the window at scale 1 while it fades
        GameParams().black_alpha_frames = 0;  // no blackout: the garden keeps its colours around the window
        TSubGameDesc* entry = centre.ActivateSceneItem(1, 0);
        if (!entry) return nullptr;
        entry->sub_game_block.expanding_sprite.clear();  // the back alone, without its frame over it
        centre.PlayAddlyGame(1, entry, false, false);
        const TSubGameBlock& block = entry->sub_game_block;
        *at = {block.window_pos.x + block.window_offset.x, block.window_pos.y + block.window_offset.y};
        return g_pAdditionalGame;
    }

    OffscreenGl gl;
    GlDevice device;
    Renderer* renderer = nullptr;
    GfxDevice* recorder = nullptr;
    bool onGl = false;
    RenderTargetManager targets;
    CGameControlCenter centre;
    DemoGardenPlay play;
    TGameParams savedParams;
    float windowScale = 1;
};

int Channel(uint32_t argb, int shift) { return int(argb >> shift & 0xFF); }

TEST_F(DemoMiniWindowGlTest, TheWindowBackStandsAtItsPlaceAndFadesInOverTheGarden) {
    centre.m_pMiniFrameTarget = targets.GetOrCreateTarget("MiniFrameRT", kGlW, kGlH);
    ASSERT_NE(centre.m_pMiniFrameTarget, nullptr);
    engVector at;
    CBaseGame* game = OpenTheGardensMiniWindow(&at);
    ASSERT_NE(game, nullptr);
    const std::vector<engVector> points = {at + engVector{1, 1}, at + engVector{240, 240}, at + engVector{-2, 240}};

    const std::vector<uint32_t> garden = Frame(false, points);
    g_fMiniWindowDelay = 1;  // the alpha stays as set during the frame
    game->SetGameAlpha(255);
    const std::vector<uint32_t> whole = Frame(true, points);
    // The back's edge at its corner, its inside colour, and the garden just left of it.
    for (int shift : {16, 8, 0}) {
        EXPECT_NEAR(Channel(whole[0], shift), Channel(0xFFF0DCA0, shift), 2) << shift;
        EXPECT_NEAR(Channel(whole[1], shift), Channel(0xFF3C466E, shift), 2) << shift;
    }
    EXPECT_EQ(whole[2], garden[2]);

    game->SetGameAlpha(128);
    const std::vector<uint32_t> half = Frame(true, points);
    for (int shift : {16, 8, 0}) {
        const int expected = (Channel(whole[1], shift) * 128 + Channel(garden[1], shift) * 127) / 255;
        EXPECT_NEAR(Channel(half[1], shift), expected, 3) << shift;
    }
    EXPECT_NE(half[1], garden[1]);
    EXPECT_NE(half[1], whole[1]);
    EXPECT_EQ(half[2], garden[2]);
    g_pMainGame = nullptr;
}

// Render targets of the fixture's list, as the shell's host makes them.
struct TargetsPlayHost : NullPlayHost {
    explicit TargetsPlayHost(RenderTargetManager& list) : list(list) { SetPlayHost(this); }
    ~TargetsPlayHost() override { SetPlayHost(nullptr); }
    RenderTargetEntry* CreateRenderTarget(const std::string& name, int width, int height) override {
        return list.GetOrCreateTarget(name.c_str(), width, height);
    }
    RenderTargetManager& list;
};

TEST_F(DemoMiniWindowGlTest, InAWindowHalfTheDesignsSizeTheFadingWindowStandsWhereTheWholeOneDoes) {
    // The window is fitted to half the design's size: the engine's screen is that size and the
    // screen transform halves what is drawn. The window back (500 x 500 at 262, 144) reaches
    // beyond the window's size in design coordinates.
    windowScale = 0.5f;
    engine->System_SetStateInt(StateScreenWidth, kGlW / 2);
    engine->System_SetStateInt(StateScreenHeight, kGlH / 2);
    {
        TargetsPlayHost host(targets);
        centre.MakeMiniFrameTarget();
    }
    ASSERT_NE(centre.m_pMiniFrameTarget, nullptr);
    engVector at;
    CBaseGame* game = OpenTheGardensMiniWindow(&at);
    ASSERT_NE(game, nullptr);
    // Near the back's top left corner and near its bottom right one, as window pixels.
    const std::vector<engVector> points = {(at + engVector{100, 100}) * windowScale,
                                           (at + engVector{440, 440}) * windowScale};

    const std::vector<uint32_t> garden = Frame(false, points);
    g_fMiniWindowDelay = 1;  // the alpha stays as set during the frame
    game->SetGameAlpha(255);
    const std::vector<uint32_t> whole = Frame(true, points);
    game->SetGameAlpha(128);
    const std::vector<uint32_t> half = Frame(true, points);
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "point " << i);
        EXPECT_NE(whole[i], garden[i]) << "the back is drawn there";
        for (int shift : {16, 8, 0}) {
            const int expected = (Channel(whole[i], shift) * 128 + Channel(garden[i], shift) * 127) / 255;
            EXPECT_NEAR(Channel(half[i], shift), expected, 3) << shift;
        }
    }
    g_pMainGame = nullptr;
}

}  // namespace

