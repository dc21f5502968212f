// The mini window's pass on the recording device: when a game is drawn through "MiniFrameRT" and
// where the target's picture lands, each game drawn once a frame, the end of the opening with
// trigger 7, the buttons' alphas and the three fades.
#include <algorithm>
#include <cmath>

#include "tests/flow/MiniWindowFixture.h"

namespace {

using MiniRenderTest = miniwindow::Fixture;

TEST_F(MiniRenderTest, OnlyAFadingOrScalingGameIsDrawnThroughTheTarget) {
    struct Case {
        float alpha;
        int phase;
        bool keepsAlpha;
        bool screenDiscarded;
        bool throughTarget;
    } cases[] = {
        {255, 0, false, false, false},  // whole and still: straight to the screen
        {128, 0, false, false, true},   // fading
        {255, 1, false, false, true},   // scaling
        {40, 0, true, false, false},    // "disable_alpha_change": drawn whole whatever its alpha
        {128, 0, false, true, false},   // fading in a frame whose screen keeps no pixels
        {255, 1, false, true, false},   // scaling in such a frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << " phase " << c.phase << " discarded "
                                        << c.screenDiscarded);
        engine->GfxRenderer()->SetScreenRasterized(!c.screenDiscarded);
        Game(1).disable_alpha_change = c.keepsAlpha;
        miniwindow::MarkerGame* game = Start(1);
        ASSERT_NE(game, nullptr);
        g_fMiniWindowDelay = 1;  // no fade moves the alpha in this pass
        game->SetGameAlpha(c.alpha);
        game->specialScalePhase = c.phase;
        RenderPass();
        EXPECT_EQ(MarkerDraws(true) > 0, !c.throughTarget);
        EXPECT_EQ(MarkerDraws(false) > 0, c.throughTarget);
        EXPECT_EQ(TargetQuads().size(), c.throughTarget ? 1u : 0u);
        if (c.throughTarget) EXPECT_EQ(TargetQuads()[0].col >> 24, static_cast<uint32_t>(c.alpha));
        // The game's own alpha is what it was before the pass.
        EXPECT_FLOAT_EQ(game->alpha, c.alpha);
        centre.CloseMiniWindow(false, false);
    }
}

// The window draws each game once a frame: its field under its frame when shown, else through its
// stage; never both, so a field that changes as it is drawn moves at the pace of the frames.
TEST_F(MiniRenderTest, EachGameIsDrawnOnceAFrame) {
    struct Case {
        const char* what;
        int state;
        const char* top;
        const char* inside;
        int type;
    } cases[] = {
        {"field shown, stage drawn", 1, "", "", miniwindow::kMiniType},
        {"top picture before the game, a stage-drawn type", 0, "top.xml", "", 3000},
        {"inside picture after the game", 2, "", "inside.xml", miniwindow::kMiniType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        miniwindow::MarkerGame* game = Start(1);
        ASSERT_NE(game, nullptr);
        SetState(1, c.state);
        Game(1).path = "game.xml";
        Game(1).path_top = c.top;
        Game(1).path_inside = c.inside;
        Game(1).game_type = c.type;
        g_fMiniWindowDelay = 1;  // whole and still: drawn straight to the screen
        game->SetGameAlpha(255);
        game->calls.clear();
        RenderPass();
        EXPECT_EQ(std::count(game->calls.begin(), game->calls.end(), "Render"), 1);
        EXPECT_EQ(MarkerDraws(true), 1);
        Game(1).game_type = miniwindow::kMiniType;
        centre.CloseMiniWindow(false, false);
    }
}

TEST_F(MiniRenderTest, TheTargetGrowsFromTheOpenPoint) {
    struct Case {
        int effect, effectState;
        float alpha, progress;
        float scale;
    } cases[] = {
        {0, 1, 102, 0, 1.0f},     // no effect: scale 1 at (0, 0) while the alpha rises
        {1, 1, 102, 0, 0.4f},     // scale from the point with the alpha
        {1, 2, 51, 0, 0.2f},      // closing the same way
        {1, 0, 102, 0, 1.0f},     // idle: whole
        {2, 0, 255, 0.5f, 0.5f},  // special scale: its progress
    };
    const engVector open{400, 300};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "effect " << c.effect << " state " << c.effectState);
        miniwindow::MarkerGame* game = Start(1);
        g_fMiniWindowDelay = 1;
        centre.m_nMiniOpenEffect = c.effect;
        centre.m_nMiniEffectState = c.effectState;
        game->openPoint = open;
        game->SetGameAlpha(c.alpha);
        game->specialScaleProgress = c.progress;
        game->specialScalePhase = c.effect == 2 ? 2 : 0;
        RenderPass();
        const std::vector<Vertex> quads = TargetQuads();
        ASSERT_EQ(quads.size(), 1u);
        // The window grows from the open point: x = px - s * px.
        const float expectedX = c.effect == 0 || (c.effect == 1 && c.effectState == 0) ? 0 : open.x - c.scale * open.x;
        const float expectedY = c.effect == 0 || (c.effect == 1 && c.effectState == 0) ? 0 : open.y - c.scale * open.y;
        EXPECT_NEAR(quads[0].x, expectedX, 0.01f);
        EXPECT_NEAR(quads[0].y, expectedY, 0.01f);
        centre.CloseMiniWindow(false, false);
    }
}

TEST_F(MiniRenderTest, TheOpeningEndsOnceAndFiresTriggerSevenOnce) {
    Game(1).id = "lock";
    Watch("OPEN_FRAME", "lock");
    // Scale from the point: the opening ends when the alpha is whole.
    miniwindow::MarkerGame* game = Start(1);
    ASSERT_EQ(centre.m_nMiniOpenEffect, 1);
    ASSERT_EQ(centre.m_nMiniEffectState, 1);
    GameParams().mini_window_coeff_open = 1000;  // 100 per pass of 0.1 s
    for (int pass = 0; pass < 6; ++pass) RenderPass();
    EXPECT_FLOAT_EQ(game->alpha, 255);
    EXPECT_EQ(centre.m_nMiniEffectState, 0);
    EXPECT_EQ(Fired("OPEN_FRAME:lock"), 1);
    centre.CloseMiniWindow(false, false);

    // The special scale: the opening ends when its phase has come back to 0, and only once.
    fired.clear();
    Game(1).special_scale_effect.up_max = 1.2f;
    game = Start(1);
    ASSERT_EQ(centre.m_nMiniOpenEffect, 2);
    RenderPass();
    EXPECT_EQ(Fired("OPEN_FRAME:lock"), 0);
    game->specialScalePhase = 0;
    game->specialScaleProgress = 1;
    for (int pass = 0; pass < 5; ++pass) RenderPass();
    EXPECT_EQ(Fired("OPEN_FRAME:lock"), 1);
}

TEST_F(MiniRenderTest, WhileTheWindowOpensTheSkipButtonTakesTheCloseButtonsPlace) {
    EntryOf(1)->sub_game_block.back_spt = "marker";  // a framed window shows its close button
    miniwindow::MarkerGame* game = Start(1);
    game->SetGameAlpha(128);
    g_fMiniWindowDelay = 1;
    ASSERT_TRUE(Control("SkipMiniWindowBtn")->IsVisible());
    ASSERT_TRUE(Control("CloseMiniWindowBtn")->IsVisible());
    RenderPass();
    EXPECT_FALSE(Control("CloseMiniWindowBtn")->IsVisible());
    // A window whose sub-game item puts the close button on a layer of its own keeps it.
    centre.CloseMiniWindow(false, false);
    EntryOf(1)->sub_game_block.button_close_layer = 3;
    game = Start(1);
    game->SetGameAlpha(128);
    RenderPass();
    EXPECT_TRUE(Control("CloseMiniWindowBtn")->IsVisible());
}

TEST_F(MiniRenderTest, AWinShownLongEnoughFadesTheWindowOutAndDisablesItsButtons) {
    Game(1).time_win = 2;
    miniwindow::MarkerGame* game = Start(1);
    centre.m_nMiniEffectState = 0;  // opened
    game->SetGameAlpha(255);
    game->finishedFlag = true;
    game->winTime = 1.5f;
    RenderPass();
    EXPECT_FLOAT_EQ(game->alpha, 255) << "still shown while the win lasts";
    EXPECT_TRUE(Control("CloseMiniWindowBtn")->IsEnabled());
    game->winTime = 2;
    RenderPass();
    EXPECT_FLOAT_EQ(game->alpha, 235);
    EXPECT_FALSE(Control("CloseMiniWindowBtn")->IsEnabled());
    EXPECT_FALSE(Control("SkipMiniWindowBtn")->IsEnabled());
    // The buttons follow the window's alpha; the hint button takes what the skip button leaves.
    Control("SkipMiniWindowBtn")->SetVisible(true);
    RenderPass();
    // (set from the alpha the pass began with)
    EXPECT_EQ(Control("CloseMiniWindowBtn")->GetAlpha(), 235);
    EXPECT_EQ(Control("ButtonHint")->GetAlpha(), 255 - 235);
}

// Over a match-3 main game the five mode buttons fade out as the window fades in; over any other
// main game they stay invisible.
TEST_F(MiniRenderTest, TheModeButtonsOfAMatch3MainGameGiveWayToTheWindow) {
    miniwindow::MarkerGame* game = Start(1);
    centre.m_nMiniEffectState = 0;  // opened
    const struct {
        int mainType;
        float alpha;
        int buttons;
    } cases[] = {{14, 100, 155}, {14, 255, 0}, {0, 100, 0}};
    for (const auto& c : cases) {
        Game(0).game_type = c.mainType;
        game->SetGameAlpha(c.alpha);
        for (const char* name : {"classic_btn", "group_btn", "gun_btn", "spend_btn", "stretch_btn"})
            Control(name)->SetAlpha(77);
        RenderPass();
        for (const char* name : {"classic_btn", "group_btn", "gun_btn", "spend_btn", "stretch_btn"})
            EXPECT_EQ(Control(name)->GetAlpha(), c.buttons) << name << " over type " << c.mainType << " at " << c.alpha;
    }
    Game(0).game_type = 0;
}

TEST_F(MiniRenderTest, NoFadeMovesWhileTheDelayRuns) {
    miniwindow::MarkerGame* game = Start(1);
    g_fMiniWindowDelay = 0.5f;
    RenderPass();
    EXPECT_FLOAT_EQ(game->alpha, 0);
    centre.m_bMiniCloseRequest = true;
    game->SetGameAlpha(255);
    RenderPass();
    EXPECT_FLOAT_EQ(game->alpha, 255);
    EXPECT_EQ(g_pAdditionalGame, game);
    g_fMiniWindowDelay = 0;
    RenderPass();
    EXPECT_FLOAT_EQ(game->alpha, 235);
}

TEST_F(MiniRenderTest, ACloseRequestFadesOutAndClosesAndAZeroSpeedClosesAtOnce) {
    struct Case {
        float speed;
        int passesToClose;
    } cases[] = {{200, 13}, {0, 1}, {-5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        GameParams().mini_window_coeff_open = c.speed;
        miniwindow::MarkerGame* game = Start(1);
        game->SetGameAlpha(255);
        centre.m_bMiniCloseRequest = true;
        int passes = 0;
        while (g_pAdditionalGame && passes < 100) {
            RenderPass();
            ++passes;
        }
        EXPECT_EQ(passes, c.passesToClose);
        EXPECT_FALSE(centre.m_bMiniCloseRequest);
        EXPECT_TRUE(Game(0).m_AddlyGames.empty());
    }
}

TEST_F(MiniRenderTest, TheFadeOutOfTheEndedGameEndsTheGameEndWait) {
    miniwindow::MarkerGame* game = Start(1);
    game->SetGameAlpha(255);
    centre.m_pMiniWindowGame = game;
    centre.m_bMiniFadeOut = true;
    centre.m_fGameEndWait = 3;
    GameParams().mini_window_coeff_open = 1275;  // two passes
    RenderPass();
    EXPECT_FLOAT_EQ(game->alpha, 127.5f);
    RenderPass();
    EXPECT_FLOAT_EQ(game->alpha, 0);
    EXPECT_FALSE(centre.m_bMiniFadeOut);
    EXPECT_FLOAT_EQ(centre.m_fGameEndWait, 0);
    EXPECT_EQ(g_pAdditionalGame, game) << "the fade-out alone closes nothing";
}

}  // namespace
