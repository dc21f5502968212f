// The guided search (220) on the harness: a wrong item sounds and changes nothing, the right ones
// advance the guide and light the indicator of each but the last, and the last ends the search; the
// closing movie hides "mutex" 999 and solves when it ends; the hover fade of normal mode and its
// absence in layer mode; the layer buttons at their ends still turn the lens, a missing angle reads
// 0 and a missing lens changes the layer at once; the arrow's turn and its shown distance; the
// hint button left alone without a click; the skip's script (ordinary when its lengths differ,
// else the scene panned to each point, the scripted items found for the guides); the scroll button
// pans the scene within its rectangle; below a speed of 0 the edge area pans and the hover fades the
// other way; the state text and its restore; the found item drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/PlaneGeometry.h"
#include "flow/HintButton.h"
#include "minigames/set_g/Owl.h"
#include "tests/minigames/harness/HarnessHosts.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"
#include "tests/minigames/set_g/SetGTexts.h"

namespace {

constexpr int kOwlType = 220;

class OwlTest : public SetGGameTest<COwl> {
protected:
    COwl* Make(const owl_fixture::Layout& layout = {}) { return MakeGame(kOwlType, owl_fixture::Fixture(layout)); }
    void Click(int id) {
        ClickAt(Sprite(id).position);
        harness->frames(2);
    }
    void HoverOver(int id) {
        const engVector at = set_g_fixture::OnScreen(Sprite(id).position);
        harness->move(at.x, at.y);
    }
};

// Layer mode: items 101 (layer 1) and 102 (layer 2) with two "States_Error" images per layer, the
// lens (id 80, "mutex" 5000) turned at "step" 6, the next button 81 at (200, 150) and the previous
// button 82 at (250, 150); "matrix_fill" the angles of layers 1 to 3 only.
owl_fixture::Layout OwlLayerLayout(bool withLens) {
    owl_fixture::Layout layout;
    layout.adjust = [withLens](TWordsDesc& d) {
        d.CheckButtonNeed = true;
        d.step = 6;
        d.matrix_fill = "0|90|180|270";
        for (TSpriteStates& sprite : d.Sprites_Desc_States)
            if (sprite.mutex == COwl::kItemMutex) {
                sprite.brush = sprite.id - 100;
                sprite.States_Error = {"owl_other", "owl_other_hover", "owl_other", "owl_other_hover", "owl_other",
                                       "owl_other_hover", "owl_other", "owl_other_hover", "owl_other"};
            }
        auto add = [&d](int id, int mutex, engVector at, bool next) {
            TSpriteStates sprite;
            sprite.id = id;
            sprite.mutex = mutex;
            sprite.position = at;
            sprite.States = {"owl_button", "owl_button", "owl_button", "owl_button"};
            sprite.accept_good_state = next;
            d.Sprites_Desc_States.push_back(sprite);
        };
        if (withLens) add(80, COwl::kLensMutex, {0, 150}, false);
        add(81, COwl::kLayerButtonMutex, {200, 150}, true);
        add(82, COwl::kLayerButtonMutex, {250, 150}, false);
    };
    layout.pictures = {{"owl_other", {32, 32, 0xFF202020}}, {"owl_other_hover", {32, 32, 0xFF404040}}};
    return layout;
}

TEST_F(OwlTest, AWrongItemSoundsTheRightOnesAdvanceAndTheLastEndsWithoutItsIndicator) {
    ASSERT_TRUE(Make());
    Click(102);
    EXPECT_EQ(CountSound(*harness, "owl_wrong"), 1);
    EXPECT_EQ(game->m_nStep, 0);
    EXPECT_EQ(game->m_nPhase, COwl::kPlay) << "the one-update pause is over";
    EXPECT_NE(Sprite(102).m_nImage, COwl::kFoundImage);
    Click(101);
    EXPECT_EQ(CountSound(*harness, "owl_right"), 1);
    EXPECT_EQ(game->m_nStep, 1);
    EXPECT_EQ(Sprite(101).m_nImage, COwl::kFoundImage);
    EXPECT_EQ(Sprite(201).m_nImage, COwl::kIndicatorLit);
    EXPECT_EQ(Sprite(50).m_nImage, 2) << "the guide shows step + 1";
    EXPECT_FALSE(game->completeFlag);
    PressOn(Sprite(102).position);
    EXPECT_NE(Sprite(202).m_nImage, COwl::kIndicatorLit) << "the last item lights no indicator";
    EXPECT_EQ(Sprite(102).m_nImage, COwl::kFoundImage);
    EXPECT_GE(FramesUntilClosed(*harness), 0) << "solved: the window closes";
    EXPECT_EQ(CountSound(*harness, "owl_win"), 1);
}

TEST_F(OwlTest, TheClosingMovieHidesItsSpritesAndSolvesOnceOver) {
    owl_fixture::Layout layout;
    layout.closingMovie = "owl_end";
    layout.movies = {"owl_step0", "owl_step1"};
    layout.adjust = [](TWordsDesc& d) {
        TSpriteStates curtain;
        curtain.id = 90;
        curtain.mutex = COwl::kHiddenAtEndMutex;
        curtain.position = {0, 300};
        curtain.States = {"owl_curtain"};
        d.Sprites_Desc_States.push_back(curtain);
    };
    ASSERT_TRUE(Make(layout));
    ASSERT_NE(Sprite(50).m_pMovie, nullptr) << "the movie of step 0";
    Click(101);
    ASSERT_NE(Sprite(50).m_pMovie, nullptr) << "the movie of step 1";
    PressOn(Sprite(102).position);
    EXPECT_EQ(game->m_nPhase, COwl::kClosing);
    EXPECT_FALSE(Sprite(90).visible);
    EXPECT_NE(game->m_pEndMovie, nullptr);
    harness->frames(5);
    EXPECT_FALSE(game->completeFlag) << "the movie of 0.2 s still plays";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(OwlTest, HoverFadesAnItemInNormalModeOnlyAndLeavingGivesItsAlphaBack) {
    ASSERT_TRUE(Make());
    HoverOver(101);
    harness->frames(5);
    EXPECT_EQ(Sprite(101).m_nImage, 2);
    EXPECT_LT(Sprite(101).drawAlpha, 255.0f - 30.0f) << "10 a frame toward 100";
    EXPECT_GT(Sprite(101).drawAlpha, 100.0f);
    harness->frames(30);
    EXPECT_EQ(Sprite(101).drawAlpha, 100.0f);
    harness->move(100, 700);
    harness->frame();
    EXPECT_EQ(Sprite(101).drawAlpha, 255.0f);
    EXPECT_EQ(Sprite(101).m_nImage, 1);

    ASSERT_TRUE(Make(OwlLayerLayout(true)));
    Click(81);
    harness->frames(40);
    ASSERT_EQ(game->m_nLayer, 1);
    HoverOver(101);
    harness->frames(5);
    EXPECT_EQ(Sprite(101).m_nImage, 2) << "on the current layer";
    EXPECT_EQ(Sprite(101).drawAlpha, 255.0f) << "layer mode: reset every update";
}

TEST_F(OwlTest, AnItemOfASpeedBelow0FadesAwayFromItsMinLength) {
    ASSERT_TRUE(Make());
    const float speed = Sprite(101).speed;
    ASSERT_GT(speed, 0.0f);
    Sprite(101).speed = -speed;
    HoverOver(101);
    harness->frames(5);
    EXPECT_EQ(Sprite(101).m_nImage, 2);
    EXPECT_GT(Sprite(101).drawAlpha, 255.0f + 30.0f) << "10 a frame away from 100";
}

// Before a layer is chosen (layer 0) every item lies on another layer and shows that layer's look,
// the first of its other-layer pictures; choosing layer 1 gives item 101 its own look back.
TEST_F(OwlTest, BeforeALayerIsChosenEveryItemShowsItsOtherLayerLook) {
    ASSERT_TRUE(Make(OwlLayerLayout(true)));
    harness->frame();
    ASSERT_EQ(game->m_nLayer, 0);
    for (int id : {101, 102})
        EXPECT_EQ(Sprite(id).m_vImages[TSpriteStates::kStatesList][0], Sprite(id).m_vImages[TSpriteStates::kErrorList][0])
            << id;
    Click(81);
    harness->frames(40);
    ASSERT_EQ(game->m_nLayer, 1);
    EXPECT_EQ(Sprite(101).m_vImages[TSpriteStates::kStatesList][0], Sprite(101).m_vImages[TSpriteStates::kStatesList][1]);
}

TEST_F(OwlTest, LayerButtonsAtTheirEndsKeepTheLayerAndStillTurnTheLens) {
    ASSERT_TRUE(Make(OwlLayerLayout(true)));
    auto press = [&](int button) {
        Click(button);
        for (int frames = 0; frames < 200 && game->m_nPhase == COwl::kLensTurning; ++frames) harness->frame();
        EXPECT_EQ(game->m_nPhase, COwl::kPlay);
    };
    press(82);
    EXPECT_EQ(game->m_nLayer, 1) << "previous from 0: held at 1";
    EXPECT_NEAR(Sprite(80).m_fAngle, 90 * 3.14159265f / 180, 0.02f);
    for (int k = 0; k < 4; ++k) press(81);
    EXPECT_EQ(game->m_nLayer, 4);
    Sprite(80).m_fAngle = 0;
    press(81);
    EXPECT_EQ(game->m_nLayer, 4) << "next at 4 keeps 4";
    EXPECT_EQ(Sprite(80).m_fTargetAngle, 0.0f) << "layer 4's angle is missing: 0";
    Sprite(80).m_fTargetAngle = 0;
    press(82);
    EXPECT_EQ(game->m_nLayer, 3);
    EXPECT_NEAR(Sprite(80).m_fAngle, 270 * 3.14159265f / 180, 0.02f) << "the lens turned to layer 3";
    // On layer 3, item 101 (layer 1) shows its other-layer look.
    EXPECT_EQ(Sprite(101).m_vImages[TSpriteStates::kStatesList][0], Sprite(101).m_vImages[TSpriteStates::kErrorList][6]);

    ASSERT_TRUE(Make(OwlLayerLayout(false)));
    ClickAt(Sprite(81).position);
    EXPECT_EQ(game->m_nLayer, 1) << "no lens: the layer changes at once";
    EXPECT_EQ(game->m_nPhase, COwl::kPlay);
}

TEST_F(OwlTest, TheArrowTurnsTowardTheWantedItemAndShowsFromItsDistanceOn) {
    ASSERT_TRUE(Make());
    harness->frame();
    // The item's centre (16, 16); the arrow at (300, 100): v = (284, 84).
    const float expected = -DirectedAngle({1, 0}, {284, 84});
    EXPECT_NEAR(Sprite(60).m_fAngle, expected, 1e-4f);
    EXPECT_TRUE(Sprite(60).visible);
    struct Case {
        engVector at;
        bool shown;
    };
    for (const Case& c : {Case{{16 + 49.9f, 16}, false}, Case{{16 + 50, 16}, true}}) {
        Sprite(60).position = c.at;
        harness->frame();
        EXPECT_EQ(Sprite(60).visible, c.shown) << c.at.x;
    }
}

TEST_F(OwlTest, WithoutAClickTheHintButtonIsLeftAlone) {
    ASSERT_TRUE(Make());
    SetHintButtonState(0);
    const int set = GetHintButtonState();
    ASSERT_NE(set, 4);
    // The game's own update alone (the location's other games set the button every frame).
    game->Update(1 / 60.0f);
    EXPECT_EQ(GetHintButtonState(), set);
    ClickAt(Sprite(102).position);
    EXPECT_EQ(GetHintButtonState(), 4);
}

TEST_F(OwlTest, TheSkipPlaysItsScriptOnlyWhenItsListsAgree) {
    owl_fixture::Layout uneven;
    uneven.script = {101, 102};
    uneven.scriptPoints = {{-50, 200}};
    ASSERT_TRUE(Make(uneven));
    EXPECT_TRUE(game->Skip()) << "lengths differ: the ordinary skip";

    owl_fixture::Layout layout;
    layout.severalGuides = true;
    layout.script = {102, 101};
    layout.scriptPoints = {{-50, 200}, {-100, 200}};
    ASSERT_TRUE(Make(layout));
    EXPECT_FALSE(game->Skip());
    EXPECT_EQ(game->m_nPhase, COwl::kSelfPlay);
    harness->frame();
    EXPECT_FALSE(game->Skip()) << "already playing: no second reset";
    std::vector<float> reached;
    for (int frames = 0; frames < 200 && game->m_nSelfPlayStep < 2; ++frames) {
        harness->frame();
        if (game->m_nSelfPlayStep > static_cast<int>(reached.size())) reached.push_back(Sprite(70).position.x);
    }
    EXPECT_EQ(reached, (std::vector<float>{-50, -100}));
    EXPECT_EQ(Sprite(101).m_nImage, COwl::kFoundImage);
    EXPECT_EQ(Sprite(102).m_nImage, COwl::kFoundImage);
    EXPECT_TRUE(Sprite(51).accept_good_state && Sprite(52).accept_good_state);
    EXPECT_GE(FramesUntilClosed(*harness), 0) << "solved";
}

TEST_F(OwlTest, AHeldScrollButtonPansTheSceneWithinItsRectangle) {
    owl_fixture::Layout layout;
    layout.adjust = [](TWordsDesc& d) {
        TSpriteStates button;
        button.id = 85;
        button.mutex = COwl::kScrollMutex;
        button.position = {200, 150};
        button.States = {"owl_button", "owl_button", "owl_button", "owl_button"};
        button.icon_position = {-120, 0};
        d.Sprites_Desc_States.push_back(button);
    };
    ASSERT_TRUE(Make(layout));
    const engVector at = set_g_fixture::OnScreen(Sprite(85).position);
    harness->move(at.x, at.y);
    harness->input().Hold(1, true);
    harness->frames(31);
    EXPECT_EQ(game->m_nPhase, COwl::kScrollHeld);
    EXPECT_NEAR(Sprite(70).position.x, -60, 2.5f) << "120 a second for half a second";
    harness->frames(40);
    EXPECT_EQ(Sprite(70).position.x, -100) << "held at the rectangle's left";
    harness->input().Hold(1, false);
    harness->frames(3);
    EXPECT_EQ(game->m_nPhase, COwl::kPlay);
}

TEST_F(OwlTest, PointingIntoTheEdgeAreaPansTheSceneAwayFromItsMiddleWithItsLoopedSound) {
    owl_fixture::Layout layout;
    layout.pictures = {{"owl_edge_mask", {100, 60, 0xFFFFFFFF}}};
    layout.adjust = [](TWordsDesc& d) {
        d.user_sound1 = "owl_pan";
        TSpriteStates edge;
        edge.id = 55;
        edge.mutex = COwl::kEdgeMutex;
        edge.position = {0, 300};
        edge.mask_spt = "owl_edge_mask";
        edge.icon_position = {50, 30};
        edge.speed = 2;
        d.Sprites_Desc_States.push_back(edge);
    };
    ASSERT_TRUE(Make(layout));
    harness->move(set_g_fixture::kOriginX + 80, set_g_fixture::kOriginY + 330);
    harness->frames(59);
    // 30 right of the middle, divided by 2: 15 a second to the left for a second.
    EXPECT_NEAR(Sprite(70).position.x, -15, 0.6f);
    EXPECT_EQ(Sprite(70).position.y, 200) << "held to its rectangle";
    EXPECT_EQ(CountSound(*harness, "owl_pan"), 1) << "one looped sound";
    ASSERT_NE(game->m_PanSound, nullptr);
    harness->move(100, 700);
    harness->frame();
    EXPECT_EQ(game->m_PanSound, nullptr) << "stopped once the pointer leaves";
}

TEST_F(OwlTest, AnEdgeAreaOfASpeedBelow0PansTheOtherWayAndOfSpeed0NotAtAll) {
    for (const float speed : {-2.0f, 0.0f}) {
        SCOPED_TRACE(speed);
        owl_fixture::Layout layout;
        layout.pictures = {{"owl_edge_mask", {100, 60, 0xFFFFFFFF}}};
        layout.adjust = [speed](TWordsDesc& d) {
            TSpriteStates edge;
            edge.id = 55;
            edge.mutex = COwl::kEdgeMutex;
            edge.position = {0, 300};
            edge.mask_spt = "owl_edge_mask";
            edge.icon_position = {50, 30};
            edge.speed = speed;
            d.Sprites_Desc_States.push_back(edge);
        };
        ASSERT_TRUE(Make(layout));
        const float before = Sprite(70).position.x;
        harness->move(set_g_fixture::kOriginX + 40, set_g_fixture::kOriginY + 330);
        harness->frames(59);
        // 10 left of the middle: divided by -2, 5 a second leftward, the other way from a speed of 2;
        // a speed of 0 pans nothing.
        EXPECT_NEAR(Sprite(70).position.x, before - (speed == 0.0f ? 0.0f : 5.0f), 0.6f);
        EXPECT_TRUE(std::isfinite(Sprite(70).position.x));
    }
}

TEST_F(OwlTest, TheStateIsTheStepOncePerSpriteAndARestoreShowsTheFoundItems) {
    ASSERT_TRUE(Make());
    Click(101);
    const MiniGameTexts saved = harness->save();
    std::string golden = "<Serialize><int_array size=\"7\">";
    for (int k = 0; k < 7; ++k) golden += "<param>1</param>";
    golden += "</int_array></Serialize>";
    EXPECT_EQ(RawStateText(saved.texts[0]), golden);
    ASSERT_TRUE(harness->restore(saved));
    game = dynamic_cast<COwl*>(harness->game());
    ASSERT_NE(game, nullptr);
    harness->frames(50);
    EXPECT_EQ(game->m_nStep, 1);
    EXPECT_EQ(Sprite(101).m_nImage, COwl::kFoundImage);
    EXPECT_EQ(Sprite(201).m_nImage, COwl::kIndicatorLit);
    const std::vector<engVector> found = SpriteQuadCorners(*harness, Sprite(101).m_vImages[TSpriteStates::kStatesList][5]);
    EXPECT_NE(std::find(found.begin(), found.end(), engVector{set_g_fixture::kOriginX, set_g_fixture::kOriginY}), found.end())
        << "the found item's image 5 drawn";
    EXPECT_TRUE(game->LoadState("<Serialize><int_array size=\"1\"><param>-4</param></int_array></Serialize>"));
    EXPECT_EQ(game->m_nStep, 0) << "a negative step reads as the first";
    EXPECT_FALSE(game->LoadState("garbage"));
    EXPECT_EQ(game->m_nStep, 0);
}

}  // namespace
