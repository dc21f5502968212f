// The lens and lantern searches' views at the mouse, and the difference, riddle and silhouette
// searches' own rules, played through the flow by the mini-game harness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/CoreEngine.h"
#include "data/GameParamsGlobal.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/RenderTargetManager.h"
#include "engine/system/Engine.h"
#include "flow/GuiLookup.h"
#include "game/GameWorldQueries.h"
#include "game/RegistryWorldQueries.h"
#include "player/SaveRecords.h"
#include "game/hidden/DistinctionSearches.h"
#include "game/hidden/LensSearches.h"
#include "gui/BaseGui.h"
#include "gui/ListBox.h"
#include "gui/ListBoxItem.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/RecordingPlayHost.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

using Fixture = MiniGameFixture;

// The play host of the harness with the lens target of a screen-sized render-target list. Made
// before the harness (so that it outlives the games) and installed once the harness is made.
class LensTargetHost : public RecordingPlayHost {
public:
    void Install() {
        target = targets.GetOrCreateTarget("LupaEmulation", 1024, 768);
        SetPlayHost(this);
    }
    RenderTargetEntry* FindRenderTarget(const std::string& name) override {
        return name == "LupaEmulation" ? target : nullptr;
    }
    RenderTargetManager targets;
    RenderTargetEntry* target = nullptr;
};

struct LensQuad {
    float left = 0, top = 0, right = 0, bottom = 0;     // on the screen
    float srcLeft = 0, srcTop = 0, srcRight = 0, srcBottom = 0;  // in the target, pixels
};

// The last frame's draw of the lens target's picture; false when it was not drawn.
bool LensQuadOf(const MiniGameHarness& harness, const RenderTargetEntry* target, LensQuad& out) {
    for (const RecordedDraw& draw : harness.lastFrameDraws()) {
        if (draw.call.handle != target->sprite->GetTexture() || draw.vertices.size() < 4 || draw.target != 0) continue;
        const auto [minX, maxX] = std::minmax({draw.vertices[0].x, draw.vertices[1].x, draw.vertices[2].x});
        const auto [minY, maxY] = std::minmax({draw.vertices[0].y, draw.vertices[1].y, draw.vertices[2].y});
        const auto [minU, maxU] = std::minmax({draw.vertices[0].tx, draw.vertices[1].tx, draw.vertices[2].tx});
        const auto [minV, maxV] = std::minmax({draw.vertices[0].ty, draw.vertices[1].ty, draw.vertices[2].ty});
        out = {minX, minY, maxX, maxY, minU * 1024, minV * 768, maxU * 1024, maxV * 768};
        return true;
    }
    return false;
}

Fixture LensFixture(int type, std::vector<std::string> params) {
    Fixture f = *FindContractFixture(type);
    params.insert(params.end(), {"finds:key#1|cup#1", "find_count:2"});
    f.game.game_params = params;
    return f;
}

TEST(LensSearch, GlassWindowShowsTheSamePointsAtItsOffset) {
    struct Case {
        int dx;
        float centreX;  // the window's centre for a mouse at 500
    };
    for (const Case c : {Case{0, 500}, Case{40, 540}}) {
        LensTargetHost host;
        MiniGameHarness harness;
        host.Install();
        auto* game = dynamic_cast<CGlassFinding*>(harness.make(
            9, LensFixture(9, {"width:120", "height:80", "dx:" + std::to_string(c.dx), "dy:0", "glass:spt_glass"})));
        ASSERT_NE(game, nullptr);
        harness.move(500, 400);
        harness.frames(2);
        LensQuad quad;
        ASSERT_TRUE(LensQuadOf(harness, host.target, quad)) << "dx " << c.dx;
        EXPECT_FLOAT_EQ((quad.left + quad.right) / 2, c.centreX);
        EXPECT_FLOAT_EQ((quad.top + quad.bottom) / 2, 400);
        EXPECT_FLOAT_EQ(quad.right - quad.left, 120);
        // Every corner shows the target's picture of that same screen point.
        EXPECT_NEAR(quad.srcLeft, quad.left, 0.01);
        EXPECT_NEAR(quad.srcTop, quad.top, 0.01);
        EXPECT_NEAR(quad.srcRight, quad.right, 0.01);
        EXPECT_NEAR(quad.srcBottom, quad.bottom, 0.01);
        // The target sprite's rectangle is put back after the draw.
        EXPECT_FLOAT_EQ(host.target->sprite->width, 1024);
    }
}

TEST(LensSearch, MagnifierShowsTheSquareAroundTheMouseTwiceAsLarge) {
    LensTargetHost host;
    MiniGameHarness harness;
    host.Install();
    ASSERT_NE(harness.make(8, LensFixture(8, {"radius:50", "scale:2", "width:200", "height:200", "dx:100", "dy:100"})),
              nullptr);
    harness.move(500, 400);
    harness.frames(2);
    LensQuad quad;
    ASSERT_TRUE(LensQuadOf(harness, host.target, quad));
    EXPECT_NEAR(quad.left, 400, 0.01);
    EXPECT_NEAR(quad.right, 600, 0.01);
    EXPECT_NEAR(quad.top, 300, 0.01);
    EXPECT_NEAR(quad.bottom, 500, 0.01);
    EXPECT_NEAR(quad.srcLeft, 450, 0.01);
    EXPECT_NEAR(quad.srcRight, 550, 0.01);
    EXPECT_NEAR(quad.srcTop, 350, 0.01);
    EXPECT_NEAR(quad.srcBottom, 450, 0.01);
}

TEST(LensSearch, MagnifierOfScaleZeroOrBelowDrawsNoPictureAndSaysSoOnce) {
    for (const char* scale : {"scale:0", "scale:-2"}) {
        LensTargetHost host;
        MiniGameHarness harness;
        host.Install();
        ASSERT_NE(harness.make(8, LensFixture(8, {scale, "width:200", "height:200", "dx:100", "dy:100"})), nullptr);
        harness.move(500, 400);
        harness.frames(3);
        LensQuad quad;
        EXPECT_FALSE(LensQuadOf(harness, host.target, quad)) << scale;
        const auto lines = harness.log();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) { return line.find("\"scale\"") != std::string::npos; }),
                  1)
            << scale;
    }
}

TEST(LensSearch, UnderAModalDialogTheGlassStandsStillAndTheMagnifierRuns) {
    struct Case {
        int type;
        bool runs;
    };
    for (const Case c : {Case{9, false}, Case{8, true}}) {
        LensTargetHost host;
        MiniGameHarness harness;
        host.Install();
        auto* game = dynamic_cast<CFindObject*>(harness.make(c.type, *FindContractFixture(c.type)));
        ASSERT_NE(game, nullptr);
        harness.frames(2);
        harness.showModal();
        const float before = game->timeSinceFind;
        game->Update(0.25f);
        EXPECT_EQ(game->timeSinceFind > before, c.runs) << "type " << c.type;
        harness.closeModal();
    }
}

TEST(LensSearch, LanternLightStartsAtTheCentreAndFollowsTheMouse) {
    MiniGameHarness harness;
    // Set-up puts the light at the centre of the screen the engine keeps (here wider than the
    // design space); the first drawn frame takes it to the mouse.
    GetCoreEngine()->System_SetStateInt(StateScreenWidth, 1280);
    GetCoreEngine()->System_SetStateInt(StateScreenHeight, 800);
    Fixture f = *FindContractFixture(6);
    auto* game = dynamic_cast<CFindObjectLantern*>(harness.make(6, f));
    ASSERT_NE(game, nullptr);
    EXPECT_FLOAT_EQ(game->m_vLightPos[0], 640);
    EXPECT_FLOAT_EQ(game->m_vLightPos[1], 400);
    harness.move(120, 650);
    harness.frames(2);
    EXPECT_FLOAT_EQ(game->m_vLightPos[0], 120);
    EXPECT_FLOAT_EQ(game->m_vLightPos[1], 650);
    EXPECT_EQ(game->GetHintAlpha(), 128);
    EXPECT_FALSE(game->ShowsStandardHint());
    // The light is the lantern sprite at sixteen times its size, centred nowhere but at the mouse.
    bool drawn = false;
    for (const RecordedDraw& draw : harness.lastFrameDraws())
        if (draw.vertices.size() >= 4 && std::fabs(std::fabs(draw.vertices[1].x - draw.vertices[0].x) - 8 * 16) < 0.01f)
            drawn = true;
    EXPECT_TRUE(drawn);
}

// ---- the difference search ----

TEST(DifferenceSearch, SignFadesInToOpaqueAtTwoPointFiveFiveSeconds) {
    MiniGameHarness harness;
    auto* game = dynamic_cast<CFindDistinction*>(harness.make(4, *FindContractFixture(4)));
    ASSERT_NE(game, nullptr);
    harness.frames(2);
    harness.click(324, 324);
    harness.frame();
    ASSERT_EQ(game->m_vSigns.size(), 1u);
    const float start = game->m_vSigns[0].alpha;
    EXPECT_LT(start, 10.0f);
    harness.frames(150, 0.017f);  // 2.55 s
    EXPECT_NEAR(game->m_vSigns[0].alpha, std::min(255.0f, start + 255.0f), 0.5f);
    harness.frames(10);
    EXPECT_FLOAT_EQ(game->m_vSigns[0].alpha, 255.0f) << "capped at opaque";
    EXPECT_EQ(game->GetListRows(), 10000);
}

TEST(DifferenceSearch, PointerIsKeptRightOfTheOriginPlusHalfTheCursor) {
    MiniGameHarness harness;
    auto* game = dynamic_cast<CFindDistinction*>(harness.make(4, *FindContractFixture(4)));
    ASSERT_NE(game, nullptr);
    GameEntry* own = GetWorldObjectRegistry().GetGameEntry(game);
    ASSERT_NE(own, nullptr);
    own->x = 100;
    harness.frames(2);
    harness.move(101, 400);  // without a cursor sprite the half width is 0: one unit right of the line
    harness.frame();
    const int moves = harness.input().pointerMoves;
    harness.frame();
    EXPECT_EQ(harness.input().pointerMoves, moves) << "a pointer right of the line stays";
    harness.move(99, 400);
    harness.frame();
    EXPECT_FLOAT_EQ(harness.input().X(), 100 + 1) << "the origin plus the screen scale";
    EXPECT_FLOAT_EQ(harness.input().Y(), 400 + 1);
}

TEST(DifferenceSearch, MenuButtonCarriesThePointerAndSignsWaitOnIt) {
    MiniGameHarness harness;
    Fixture f = *FindContractFixture(4);
    // The side menu with its menu button at (0, 200) of the panel, 96 x 28 (a plain control: a drawn
    // button tests points through its picture, which the harness has none of).
    f.File("Data/Gui/Harness/right_menu.xml",
           "<gui name=\"harness\"><Resources>Data/Gui/Harness/screen.res</Resources><pos x=\"0\" y=\"0\"/><ctrls>"
           "<ctrl><type>Button</type><name>ButtonHint</name><pos x=\"0\" y=\"40\"/><size x=\"96\" y=\"28\"/></ctrl>"
           "<ctrl><type>Text</type><name>ButtonMenu</name><pos x=\"0\" y=\"200\"/><size x=\"96\" y=\"28\"/></ctrl>"
           "</ctrls></gui>");
    auto* game = dynamic_cast<CFindDistinction*>(harness.make(4, f));
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->sideMenu, nullptr);
    CBaseGui* button = game->sideMenu->FindChild("ButtonMenu", true);
    ASSERT_NE(button, nullptr) << "the harness's game screen has the menu button";
    GameEntry* own = GetWorldObjectRegistry().GetGameEntry(game);
    ASSERT_NE(own, nullptr);
    own->x = 200;
    own->y = 0;
    harness.frames(2);
    harness.click(324, 324);
    harness.frame();
    ASSERT_EQ(game->m_vSigns.size(), 1u);
    // A point whose place relative to the origin lies on the button carries the pointer there.
    // A plain control answers its point test at its own position and size.
    const engVector onButton = button->position + engVector{2, 2};
    harness.move(onButton.x + 200, onButton.y);
    harness.frame();
    EXPECT_EQ(game->m_nCursorSide, 1);
    EXPECT_FLOAT_EQ(harness.input().X(), onButton.x);
    const float alpha = game->m_vSigns[0].alpha;
    harness.frames(5);
    EXPECT_EQ(game->m_nCursorSide, 1);
    EXPECT_FLOAT_EQ(game->m_vSigns[0].alpha, alpha) << "signs wait while the pointer is on the button";
    // Leaving the button carries it back by the origin.
    harness.move(onButton.x + 300, onButton.y + 300);
    harness.frame();
    EXPECT_EQ(game->m_nCursorSide, 0);
    EXPECT_FLOAT_EQ(harness.input().X(), onButton.x + 300 + 200);
}

// The world's object lookup answers the key only at one point of the other picture's window.
class DifferenceLookup : public NeutralWorldQueries {
public:
    CWorldObject* ObjectAtPoint(float x, float y, CBaseGame* game, int flag) override {
        asked.push_back({x, y});
        return game == otherGame && x == 724 && y == 324 ? key : nullptr;
    }
    CBaseGame* otherGame = nullptr;
    CWorldObject* key = nullptr;
    std::vector<engVector> asked;
};

TEST(DifferenceSearch, ClickOnItsOwnPictureFindsTheObjectOfTheOtherPicture) {
    MiniGameHarness harness;
    auto* game = dynamic_cast<CFindDistinction*>(harness.make(4, *FindContractFixture(4)));
    ASSERT_NE(game, nullptr);
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    GameEntry* own = registry.GetGameEntry(game);
    ASSERT_NE(own, nullptr);
    own->x = 100;
    own->y = 0;
    // The other picture's window starts 400 units right of this one's.
    ASSERT_NE(registry.RegisterGame(500, 0, 400, 400, nullptr), nullptr);
    DifferenceLookup lookup;
    lookup.key = registry.FindObjectInGame("key", game);
    SetGameWorldQueries(&lookup);
    EXPECT_EQ(game->GetObjectAtPoint(324, 324, game, 0), lookup.key);
    ASSERT_GE(lookup.asked.size(), 2u);
    EXPECT_FLOAT_EQ(lookup.asked[0].x, 324) << "its own picture first";
    EXPECT_EQ(game->GetObjectAtPoint(330, 324, game, 0), nullptr);
    SetGameWorldQueries(nullptr);
}

TEST(DifferenceSearch, RestoresFromTheThirdSceneTextEvenInReplay) {
    MiniGameHarness harness;
    auto* game = dynamic_cast<CFindDistinction*>(harness.make(4, *FindContractFixture(4)));
    ASSERT_NE(game, nullptr);
    GameStateRecord record;
    EXPECT_FALSE(game->SetDescriptionFields(record));
    EXPECT_TRUE(record.m_srText1.empty());
    ASSERT_FALSE(record.m_srText3.empty());
    record.m_bFlagB = true;  // the base would read the second text
    EXPECT_TRUE(game->ApplyDescriptionFields(record, false));
    GameStateRecord empty;
    empty.m_srText1 = record.m_srText3;
    EXPECT_FALSE(game->ApplyDescriptionFields(empty, true)) << "only the third text counts";
}

// ---- the riddle and silhouette searches ----

TEST(SilhouetteSearch, LineCountsTheObjectsStillWantedAndKeepsItsLineStep) {
    MiniGameHarness harness;
    Fixture f = *FindContractFixture(2);
    f.File("data/Maps/harness/Subs/hidden.xml",
           Fixture::Scene({{"key", 100, 300}, {"key", 200, 300}, {"key", 300, 300}, {"key", 400, 300}, {"key", 500, 300},
                           {"cup", 600, 300}}));
    auto* game = dynamic_cast<CFindSilhouette*>(harness.make(2, f));
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->findListBox, nullptr);
    harness.frames(2);
    EXPECT_FLOAT_EQ(game->findListBox->heightStep, 75);
    EXPECT_EQ(game->GetListRows(), 4);
    const THidingObjectDesc* key = GetWorldObjectRegistry().FindObjectInGame("key", game)->GetDescription();
    game->foundCounts["key"] = 2;
    CBaseListBox box;
    const int before = game->itemsShown;
    EXPECT_TRUE(game->AddFindListItem(key, &box, 4));
    EXPECT_EQ(game->itemsShown - before, 2) << "min(5, 4 - 2)";
    ASSERT_EQ(box.items.size(), 1u);
    EXPECT_NE(box.items[0]->icon, nullptr);
    game->foundCounts["key"] = 4;
    EXPECT_FALSE(game->AddFindListItem(key, &box, 4)) << "nothing more wanted";
    const THidingObjectDesc* cup = GetWorldObjectRegistry().FindObjectInGame("cup", game)->GetDescription();
    EXPECT_FALSE(game->AddFindListItem(cup, &box, 4)) << "a description without a silhouette has no line";
}

}  // namespace

namespace {

// The quads of the last frame whose width is `width`, as the colours of their four corners.
std::vector<std::vector<uint32_t>> CornerColoursOfQuadsWide(const MiniGameHarness& harness, float width) {
    std::vector<std::vector<uint32_t>> found;
    for (const RecordedDraw& draw : harness.lastFrameDraws())
        for (size_t q = 0; q + 3 < draw.vertices.size(); q += 4) {
            const auto [minX, maxX] = std::minmax({draw.vertices[q].x, draw.vertices[q + 1].x, draw.vertices[q + 2].x});
            if (std::fabs(maxX - minX - width) > 0.01f) continue;
            found.push_back({draw.vertices[q].col, draw.vertices[q + 1].col, draw.vertices[q + 2].col,
                             draw.vertices[q + 3].col});
        }
    return found;
}

// The glass over the lens window is white at alpha 100; the lantern's light is white at the game
// setting's alpha. Both sprites are half transparent in their own pictures: the colour drawn is the
// game's, not the picture's.
TEST(LensSearch, TheGlassAndTheLanternLightAreDrawnWhiteAtTheirAlpha) {
    {
        LensTargetHost host;
        MiniGameHarness harness;
        host.Install();
        ASSERT_NE(harness.make(9, LensFixture(9, {"width:120", "height:80", "dx:0", "dy:0", "glass:spt_glass"})), nullptr);
        harness.move(500, 400);
        harness.frames(2);
        const auto glass = CornerColoursOfQuadsWide(harness, 64);
        ASSERT_EQ(glass.size(), 1u) << "the glass, 64 wide";
        EXPECT_EQ(glass[0], std::vector<uint32_t>(4, 0x64FFFFFFu));
    }
    struct KeptParams {
        TGameParams saved = GameParams();
        ~KeptParams() { GameParams() = saved; }
    } kept;
    for (int alpha : {255, 90}) {
        SCOPED_TRACE(alpha);
        MiniGameHarness harness;
        ASSERT_NE(harness.make(6, *FindContractFixture(6)), nullptr);
        GameParams().finding_with_lantern_alpha = alpha;
        harness.move(120, 650);
        harness.frames(2);
        const auto light = CornerColoursOfQuadsWide(harness, 8 * 16);
        ASSERT_EQ(light.size(), 1u) << "the light, sixteen times 8 wide";
        EXPECT_EQ(light[0], std::vector<uint32_t>(4, (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu));
    }
}

}  // namespace
