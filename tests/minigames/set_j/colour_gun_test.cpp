// The colour gun (91) on the harness: the play button, a shot over two segments counting two right
// hits and no more judging after a wrong one, the countdown's texts at known times, the cooldown
// between shots, the time a right hit adds, the bar's length, the dialog of a lost attempt, the
// golden state text and a parsed text without a vector.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/DebugDraw.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "game/minigames/TemplateMiniGame.h"
#include "gui/XDialog.h"
#include "minigames/set_j/ColourGun.h"
#include "minigames/set_j/MiniGamesSetJ.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/ColourGunFixture.h"

namespace {

namespace cg = colour_gun_fixture;
constexpr int kColourGunType = 91;

class ColourGunTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterTemplateMiniGames();
        RegisterMiniGamesSetJ();
    }
    CColorGun* Make(const cg::Layout& layout = {}) {
        game = nullptr;
        harness.reset();
        harness = std::make_unique<MiniGameHarness>();
        if (!harness->make(kColourGunType, cg::Fixture(layout))) return nullptr;
        game = dynamic_cast<CColorGun*>(harness->game());
        harness->move(100, 700);
        harness->frames(5);
        return game;
    }
    void GunPlay() {
        const engVector at = cg::OnScreen({396, 266});
        harness->click(at.x, at.y);
    }
    // A press at the field point stepped on the game alone.
    void GunPress(const engVector& field) {
        const engVector at = cg::OnScreen(field);
        HarnessInput& input = harness->input();
        input.MoveTo(at.x, at.y);
        input.Hold(1, false);
        input.NextFrame();
        input.Hold(1, true);
        game->Update(MiniGameHarness::kFrame);
        input.Hold(1, false);
        input.NextFrame();
    }
    void GunFrames(int n) {
        for (int i = 0; i < n; ++i) game->Update(MiniGameHarness::kFrame);
    }
    std::unique_ptr<MiniGameHarness> harness;
    CColorGun* game = nullptr;
};

TEST_F(ColourGunTest, PlayThenARightShotWinsAndTheTextsAreTheGoldenOnes) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(RawStateText(*game->SaveState()),
              "<Serialize><eng_vec_array size=\"1\">" + PointXml("30", "0") + "</eng_vec_array></Serialize>");
    EXPECT_EQ(game->CountdownText(), "00") << "before play";
    GunPlay();
    ASSERT_EQ(game->m_nGameState, CColorGun::kPlaying);
    EXPECT_EQ(CountSound(*harness, "gun_play"), 1);
    GunPress({200, 65});
    ASSERT_EQ(game->m_vShots.size(), 1u);
    EXPECT_EQ(CountSound(*harness, "gun_shot"), 1);
    EXPECT_NEAR(game->m_Gun.m_pGunSpt->m_fAngle, 2 * 3.1415927f, 1e-4f) << "straight up reads 2 pi";
    GunFrames(30);
    EXPECT_EQ(game->m_nHits, 1);
    EXPECT_EQ(CountSound(*harness, "gun_right"), 1);
    EXPECT_TRUE(game->GetIsComplete());
}

TEST_F(ColourGunTest, AShotOverTwoSegmentsCountsTwiceAndAfterAWrongOneJudgesNoMore) {
    cg::Layout two;
    two.hits = 5;
    two.segments = {{50, {170, 50}, 10}, {51, {170, 50}, 10}};
    ASSERT_TRUE(Make(two));
    GunPlay();
    GunPress({200, 65});
    GunFrames(30);
    EXPECT_EQ(game->m_nHits, 2);
    cg::Layout wrong = two;
    wrong.segments = {{50, {170, 50}, 11}, {51, {170, 50}, 10}};
    ASSERT_TRUE(Make(wrong));
    GunPlay();
    GunPress({200, 65});
    GunFrames(30);
    EXPECT_EQ(game->m_nHits, 0) << "the wrong hit ended the judging";
    EXPECT_EQ(CountSound(*harness, "gun_wrong"), 1);
    EXPECT_EQ(CountSound(*harness, "gun_right"), 0);
    // The dialog 0.7 s after the loss, then the reset.
    GunFrames(45);
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("GunDialog"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsVisible());
}

TEST_F(ColourGunTest, TheCountdownCooldownBonusAndBar) {
    ASSERT_TRUE(Make());
    GunPlay();
    game->m_fTimeLeft = 9.5f;
    EXPECT_EQ(game->CountdownText(), "09");
    game->m_fTimeLeft = 10.2f;
    EXPECT_EQ(game->CountdownText(), "10");
    // No second shot within "time_gun_spawn".
    cg::Layout many;
    many.hits = 9;
    many.segments = {};
    ASSERT_TRUE(Make(many));
    GunPlay();
    GunPress({200, 65});
    GunFrames(20);
    GunPress({210, 65});
    EXPECT_EQ(game->m_vShots.size(), 1u) << "0.35 s after the first";
    GunFrames(15);
    GunPress({220, 65});
    EXPECT_EQ(CountSound(*harness, "gun_shot"), 2);
    // A right hit at 0.5 s with 5 leaves 5.5 s.
    ASSERT_TRUE(Make());
    GunPlay();
    game->m_fTimeLeft = 0.5f + MiniGameHarness::kFrame;
    GunPress({200, 65});
    for (int i = 0; i < 60 && game->m_nHits == 0; ++i) {
        game->m_fTimeLeft += MiniGameHarness::kFrame;  // hold the clock at 0.5 s
        game->Update(MiniGameHarness::kFrame);
    }
    EXPECT_NEAR(game->m_fTimeLeft, 5.5f, 1e-3f);
    // The bar: nothing at 0 hits, whole from "max_count".
    cg::Layout bar;
    bar.hits = 2;
    ASSERT_TRUE(Make(bar));
    ::Sprite* picture = game->GetResourceSprite("gun_bar");
    ASSERT_NE(picture, nullptr);
    const auto barQuads = [&] {
        int quads = 0;
        for (const RecordedDraw& draw : harness->drawn([this] { game->Render(); }))
            if (draw.call.handle == picture->GetTexture()) ++quads;
        return quads;
    };
    EXPECT_EQ(barQuads(), 0);
    game->m_nHits = 2;
    EXPECT_EQ(barQuads(), 1);
    EXPECT_EQ(picture->GetHeight(), 100.0f) << "the texture rectangle put back";
}

TEST_F(ColourGunTest, ARestoreReadsTimeAndHitsAndAnEmptyListChangesNothing) {
    ASSERT_TRUE(Make());
    EXPECT_TRUE(game->LoadState(("<Serialize><eng_vec_array size=\"1\">" + PointXml("12.5", "3") +
                                 "</eng_vec_array></Serialize>").c_str()));
    EXPECT_FLOAT_EQ(game->m_fTimeLeft, 12.5f);
    EXPECT_EQ(game->m_nHits, 3);
    EXPECT_TRUE(game->LoadState("<Serialize><eng_vec_array size=\"0\"/></Serialize>"));
    EXPECT_EQ(game->m_nHits, 3);
    EXPECT_FALSE(game->LoadState("garbage"));
}

TEST_F(ColourGunTest, EveryRightHitBlinksTheSegmentAndItsOverlayTakesTheAlphaItIsDrawnWith) {
    // A segment of one picture blinks too: its alpha falls from 255 and comes back.
    cg::Layout plain;
    plain.segments = {{50, {170, 50}, 10, 1}};
    ASSERT_TRUE(Make(plain));
    TSpriteStates* segment = game->FindSpriteByMutex(50);
    ASSERT_NE(segment, nullptr);
    GunPlay();
    GunPress({200, 65});
    for (int i = 0; i < 60 && game->m_nHits == 0; ++i) game->Update(MiniGameHarness::kFrame);
    ASSERT_EQ(game->m_nHits, 1);
    GunFrames(2);
    EXPECT_LT(segment->drawAlpha, 255.0f) << "fading out";
    GunFrames(30);
    EXPECT_FLOAT_EQ(segment->drawAlpha, 255.0f) << "faded in again";
    EXPECT_TRUE(game->m_vBlinks.empty());
    // With three pictures the blink picture is drawn over it at 255 less the alpha the segment is
    // drawn with: the smaller of its own and the game's.
    ASSERT_TRUE(Make());
    segment = game->FindSpriteByMutex(50);
    ::Sprite* blink = game->GetResourceSprite("gun_segment_50_blink");
    ASSERT_NE(blink, nullptr);
    GunPlay();
    GunPress({200, 65});
    for (int i = 0; i < 60 && game->m_nHits == 0; ++i) game->Update(MiniGameHarness::kFrame);
    GunFrames(2);
    ASSERT_GT(segment->drawAlpha, 100.0f);
    game->SetGameAlpha(100);
    int overlays = 0;
    for (const RecordedDraw& draw : harness->drawn([this] { game->Render(); }))
        if (draw.call.handle == blink->GetTexture())
            for (const Vertex& corner : draw.vertices) {
                EXPECT_EQ(corner.col >> 24, 155u);
                ++overlays;
            }
    EXPECT_GT(overlays, 0);
}

TEST_F(ColourGunTest, AShotFliesAtItsSpeedBackwardsBelowNoughtAndLeavesPastTheDesignScreen) {
    // Aimed straight up, the muzzle 30 above the gun: a speed of -600 carries the shot down from
    // the muzzle, 600 units a second (the press frame moves it once).
    cg::Layout back;
    back.speed = -600;
    ASSERT_TRUE(Make(back));
    GunPlay();
    GunPress({200, 65});
    ASSERT_EQ(game->m_vShots.size(), 1u);
    GunFrames(5);
    EXPECT_NEAR(game->m_vShots[0].position.x, 200.0f, 0.01f);
    EXPECT_NEAR(game->m_vShots[0].position.y, 220.0f + 600.0f * 6 / 60, 0.01f);
    // Aimed right, a shot is dropped once wholly past the design screen's width: 1 s after the
    // press it stands at 840 on the field (1140 on the screen), past 1024, short of 1280.
    ClipSettings& screen = GetClipSettings();
    const float widthWas = screen.designWidth;
    for (const float width : {1024.0f, 1280.0f}) {
        screen.designWidth = width;
        ASSERT_TRUE(Make());
        GunPlay();
        GunPress({400, 250});
        GunFrames(59);
        ASSERT_EQ(game->m_vShots.size(), width > 1140.0f ? 1u : 0u) << width;
        if (!game->m_vShots.empty()) EXPECT_NEAR(game->m_vShots[0].position.x, 230.0f + 600.0f, 0.1f);
    }
    screen.designWidth = widthWas;
}

}  // namespace
