// The buttons pressed in the order shown (280) on the harness: the order lit one button at a time,
// repeated with the right looks, pressed images and beams (drawn at their length), the lamps of
// passed and later levels, a wrong press with and without the lose dialog, random orders by seed
// with the entries naming no button left out, lamps and slot tokens that are not buttons, the
// right look kept or given back on leaving, and the intro movie of the variant without
// demonstration.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "gui/XDialog.h"
#include "minigames/set_e/QuicklyPress.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/QuicklyPressFixture.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

using PressLayout = quickly_press_fixture::Layout;

constexpr int kPressType = 280;

class QuicklyPressTest : public SetEGameTest<CQuicklyPress> {
protected:
    CQuicklyPress* Make(const PressLayout& layout = {}, uint32_t seed = 1) {
        if (!MakeGame(kPressType, quickly_press_fixture::Fixture(layout), seed)) return nullptr;
        UntilGateOpen();
        return game;
    }
    // Frames until the player's turn (at most 200); false when it did not come.
    bool UntilPlayerTurn() {
        for (int i = 0; i < 200 && game->m_nGameState != CQuicklyPress::kPlayerTurn; ++i) harness->frame();
        return game->m_nGameState == CQuicklyPress::kPlayerTurn;
    }
    void Press(int id) {
        PressFrame(*harness, quickly_press_fixture::ButtonOnScreen(id).x, quickly_press_fixture::ButtonOnScreen(id).y);
        harness->frame();
    }
    TSpriteStates* Lamp(int level) {
        for (TSpriteStates& sprite : game->words.Sprites_Desc_States)
            if (sprite.mutex == CQuicklyPress::kLamp && sprite.paint == level) return &sprite;
        return nullptr;
    }
};

TEST_F(QuicklyPressTest, TheOrderIsShownThenRepeatedWithBeamsPressedImagesAndTheLevelsLamps) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(game->m_vOrder, (std::vector<int>{1, 3, 2}));
    // The order lights one button at a time, each a tenth of a second.
    std::vector<int> lit;
    for (int i = 0; i < 200 && game->m_nGameState != CQuicklyPress::kPlayerTurn; ++i) {
        harness->frame();
        for (int id = 1; id <= 3; ++id)
            if (game->GetSpriteById(id)->m_nImage == CQuicklyPress::kImageLit && (lit.empty() || lit.back() != id))
                lit.push_back(id);
    }
    EXPECT_EQ(lit, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(CountSound(*harness, "qp_show"), 3);
    Press(1);
    EXPECT_EQ(game->GetSpriteById(1)->m_nImage, CQuicklyPress::kImageRight);
    ASSERT_EQ(game->m_vPressedImages.size(), 1u);
    Press(3);
    ASSERT_EQ(game->m_vBeams.size(), 2u);
    // From the start point (270, 250) to button 1 (320, 250), then from button 1 on to button 3
    // (520, 250): the beam of 100 is scaled to 50 and 200; its centre is kept in the field's
    // coordinates, from the window's corner.
    EXPECT_FLOAT_EQ(game->m_vBeams[0].m_fScaleX, 0.5f);
    EXPECT_FLOAT_EQ(game->m_vBeams[1].m_fX, 420.0f - template_fixture::kWindowCorner.x);
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    EXPECT_TRUE(DrawnQuadAt(draws, 270, 248, 320, 252));
    EXPECT_TRUE(DrawnQuadAt(draws, 320, 248, 520, 252));
    EXPECT_TRUE(DrawnQuadAt(draws, 330, 450, 370, 490)) << "button 1's image at the first place";
    EXPECT_FALSE(Completed());
    Press(2);
    EXPECT_EQ(game->m_vBeams.size(), 0u) << "the next level was set up";
    EXPECT_EQ(CountSound(*harness, "qp_press"), 3);
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

TEST_F(QuicklyPressTest, PassedLevelsLampsAreLitAndLaterOnesDark) {
    PressLayout layout;
    layout.levels = 2;
    layout.orders = "2 x 3|1";
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(Lamp(1)->m_nImage, CQuicklyPress::kLampDark);
    ASSERT_TRUE(UntilPlayerTurn());
    Press(2);
    harness->frames(2);
    EXPECT_EQ(game->m_nLevelNo, 2);
    EXPECT_EQ(game->m_vOrder, (std::vector<int>{3, 1}));
    EXPECT_EQ(Lamp(1)->m_nImage, CQuicklyPress::kLampLit);
    EXPECT_EQ(Lamp(2)->m_nImage, CQuicklyPress::kLampDark);
    EXPECT_EQ(CountSound(*harness, "qp_win"), 1);
    ASSERT_TRUE(UntilPlayerTurn());
    Press(3);
    Press(1);
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

TEST_F(QuicklyPressTest, AWrongPressShowsTheLoseDialogOrResetsAfterTheWait) {
    for (const std::string& dialog : {std::string(), std::string("harness_modal")}) {
        SCOPED_TRACE(dialog);
        PressLayout layout;
        layout.dialog = dialog;
        ASSERT_TRUE(Make(layout));
        ASSERT_TRUE(UntilPlayerTurn());
        Press(1);
        Press(2);
        EXPECT_EQ(game->GetSpriteById(2)->m_nImage, CQuicklyPress::kImageWrong);
        EXPECT_EQ(game->m_nGameState, CQuicklyPress::kLost);
        EXPECT_EQ(CountSound(*harness, "qp_lose"), 1);
        harness->frames(8);
        if (auto* shown = dynamic_cast<CXDialog*>(game->m_pLoseDialog)) {
            EXPECT_TRUE(shown->IsVisible());
            EXPECT_EQ(game->m_nGameState, CQuicklyPress::kLost) << "under the dialog";
            shown->Close(1);
            harness->frames(2);
        } else {
            EXPECT_TRUE(dialog.empty());
        }
        EXPECT_NE(game->m_nGameState, CQuicklyPress::kLost);
        EXPECT_EQ(game->GetSpriteById(2)->m_nImage, CQuicklyPress::kImageNormal);
        EXPECT_TRUE(game->m_vBeams.empty());
        ASSERT_TRUE(UntilPlayerTurn()) << "the order is shown again";
    }
}

// The idle movie and the lose movie are drawn in the walk over the visible sprites, before the
// sprite their layer group names: before a hidden sprite (the beam) neither is drawn.
TEST_F(QuicklyPressTest, TheLayerMoviesAreDrawnBeforeTheirSpriteOnlyWhenItIsVisible) {
    using namespace quickly_press_fixture;
    auto movieDrawnAt = [this](engVector at) {
        return DrawnQuadAt(harness->lastFrameDraws(), at.x, at.y, at.x + kMoviePicture.x, at.y + kMoviePicture.y);
    };
    for (const auto& [index, visible] : {std::pair{kFirstButtonIndex, true}, std::pair{kBeamIndex, false}}) {
        SCOPED_TRACE(index);
        PressLayout idle;
        idle.idleLayer = index;
        ASSERT_TRUE(Make(idle));
        ASSERT_EQ(game->words.Sprites_Desc_States[static_cast<size_t>(index)].visible, visible);
        harness->frame();
        EXPECT_EQ(movieDrawnAt(kIdleMovieAt), visible) << "the idle movie";

        PressLayout trap;
        trap.trapLayer = index;
        ASSERT_TRUE(Make(trap));
        ASSERT_TRUE(UntilPlayerTurn());
        EXPECT_FALSE(movieDrawnAt(kTrapMovieAt)) << "the lose movie waits for a wrong press";
        Press(2);
        ASSERT_EQ(game->m_nGameState, CQuicklyPress::kLost);
        harness->frame();
        EXPECT_EQ(movieDrawnAt(kTrapMovieAt), visible) << "the lose movie";
    }
}

TEST_F(QuicklyPressTest, RandomOrdersFollowTheSeedAndEntriesNamingNoButtonAreLeftOut) {
    PressLayout layout;
    layout.orders = "";
    std::set<std::vector<int>> orders;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        ASSERT_TRUE(Make(layout, seed));
        EXPECT_EQ(game->m_vOrder.size(), 3u);
        orders.insert(game->m_vOrder);
    }
    EXPECT_GE(orders.size(), 2u);
    // Five entries of three buttons: the two zeros are left out, one log line.
    layout.counts = "5";
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(game->m_vOrder.size(), 3u);
    EXPECT_EQ(LogLinesWith("naming no button"), 1);
    layout.counts = "2";
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(game->m_vOrder.size(), 2u);
    // A fixed order of ids that are no buttons leaves the level without an order: it ends at once.
    layout.orders = "7|50";
    layout.counts = "";
    ASSERT_TRUE(Make(layout));
    EXPECT_TRUE(game->m_vOrder.empty());
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

TEST_F(QuicklyPressTest, LampsAndSlotTokensAreNotPressed) {
    ASSERT_TRUE(Make());
    ASSERT_TRUE(UntilPlayerTurn());
    const engVector lamp = quickly_press_fixture::LampCorner(1) + engVector{10, 10};
    const engVector slot = quickly_press_fixture::kSlotToken + engVector{10, 10};
    for (const engVector& at : {lamp, slot}) {
        PressFrame(*harness, at.x, at.y);
        harness->frame();
    }
    EXPECT_EQ(game->m_nGameState, CQuicklyPress::kPlayerTurn);
    EXPECT_EQ(game->m_nOrderIndex, 0u);
    EXPECT_EQ(CountSound(*harness, "qp_lose") + CountSound(*harness, "qp_press"), 0);
}

TEST_F(QuicklyPressTest, TheRightLookGoesBackOnLeavingOnlyWithCheckButtonNeed) {
    for (bool check : {false, true}) {
        SCOPED_TRACE(check);
        PressLayout layout;
        layout.checkButton = check;
        ASSERT_TRUE(Make(layout));
        ASSERT_TRUE(UntilPlayerTurn());
        Press(1);
        EXPECT_EQ(game->GetSpriteById(1)->m_nImage, CQuicklyPress::kImageRight);
        harness->move(100, 700);
        harness->frame();
        EXPECT_EQ(game->GetSpriteById(1)->m_nImage, check ? CQuicklyPress::kImageNormal : CQuicklyPress::kImageRight);
    }
}

TEST_F(QuicklyPressTest, WithoutTheDemonstrationTheIntroMoviePlaysAndALevelBeyondItsListHasNone) {
    PressLayout layout;
    layout.noDemo = true;
    layout.levels = 2;
    layout.orders = "2x1";
    layout.intros = {"qp_intro"};
    ASSERT_TRUE(Make(layout));
    harness->frame();
    EXPECT_EQ(game->m_nGameState, CQuicklyPress::kIntroMovie);
    EXPECT_TRUE(game->m_pIntroMovie);
    harness->frames(20);
    EXPECT_EQ(game->m_nGameState, CQuicklyPress::kPlayerTurn) << "after the movie's 0.2 s";
    EXPECT_EQ(CountSound(*harness, "qp_show"), 0) << "nothing is lit";
    Press(2);
    harness->frames(2);
    EXPECT_EQ(game->m_nLevelNo, 2);
    EXPECT_EQ(game->m_nGameState, CQuicklyPress::kPlayerTurn) << "level 2 has no intro";
    Press(1);
    EXPECT_GE(FramesUntilClosed(*harness, 60), 0);
}

}  // namespace
