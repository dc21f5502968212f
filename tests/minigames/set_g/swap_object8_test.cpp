// The ring of places (231) on the harness: a click carries the first sprite round onto the last
// place a step after the pause and solves; a wrong first sprite does not; a step trades position,
// angle and "paint"; the steps a travel makes (a ring of one, "paint" 0 and below, the cap); the
// hover look and its sound; the reset as written; no state text; the goal look drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "minigames/set_g/SwapObject8.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"

namespace {

constexpr int kTravelType = 231;
const auto RingPlaceAt = swap_object8_fixture::PlaceAt;

class SwapObject8Test : public SetGGameTest<CSwapObject_8> {
protected:
    CSwapObject_8* Make(const swap_object8_fixture::Layout& layout = {}) {
        return MakeGame(kTravelType, swap_object8_fixture::Fixture(layout));
    }
    void Settle(int cap = 400) {
        for (int frames = 0; frames < cap && game->m_nPhase == CSwapObject_8::kTravelling; ++frames) harness->frame();
    }
};

TEST_F(SwapObject8Test, TheFirstSpriteTravelsOntoTheLastPlaceAfterThePauseAndSolves) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(Sprite(2).m_nImage, CSwapObject_8::kImageOnGoal) << "on its goal from the read";
    EXPECT_EQ(Sprite(1).m_nImage, CSwapObject_8::kImageNormal);
    PressOn(RingPlaceAt(0));  // the press frame and the move away
    EXPECT_EQ(game->m_nPhase, CSwapObject_8::kTravelling);
    EXPECT_EQ(CountSound(*harness, "travel_press"), 1);
    harness->frames(4);  // at most 85 ms since the press: no step yet
    EXPECT_EQ(Sprite(1).position, RingPlaceAt(0));
    harness->frames(2);  // at least 112 ms: the step
    EXPECT_EQ(Sprite(1).position, RingPlaceAt(2)) << "the ring wraps: the place before the first is the last";
    EXPECT_EQ(Sprite(3).position, RingPlaceAt(0));
    EXPECT_EQ(Sprite(2).position, RingPlaceAt(1));
    EXPECT_EQ(Sprite(1).m_nImage, CSwapObject_8::kImageOnGoal);
    EXPECT_EQ(Sprite(3).m_nImage, CSwapObject_8::kImageOnGoal);
    EXPECT_EQ(CountSound(*harness, "travel_step"), 1);
    EXPECT_EQ(game->m_nPhase, CSwapObject_8::kSolved);
    EXPECT_EQ(game->m_nSteps, 1);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(SwapObject8Test, AWrongSpriteTradesPlaceAngleAndPaintWithoutSolving) {
    swap_object8_fixture::Layout layout;
    layout.places[0].paint = 1;
    layout.places[1].paint = 2;
    ASSERT_TRUE(Make(layout));
    Sprite(1).m_fAngle = 0.5f;
    Sprite(2).m_fAngle = 1.5f;
    ClickAt(RingPlaceAt(1));  // sprite 2 to the place before it, which counts one step
    Settle();
    EXPECT_EQ(Sprite(2).position, RingPlaceAt(0));
    EXPECT_EQ(Sprite(1).position, RingPlaceAt(1));
    EXPECT_FLOAT_EQ(Sprite(2).m_fAngle, 0.5f) << "the angle stays with the place";
    EXPECT_FLOAT_EQ(Sprite(1).m_fAngle, 1.5f);
    EXPECT_EQ(Sprite(2).paint, 1) << "so does the step count";
    EXPECT_EQ(Sprite(1).paint, 2);
    EXPECT_EQ(game->m_vRing, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(Sprite(2).m_nImage, CSwapObject_8::kImageNormal) << "left its goal";
    EXPECT_EQ(game->m_nPhase, CSwapObject_8::kIdle);
    EXPECT_FALSE(game->GetIsComplete());

    // The reset as written: places back in list order, the traded angles and counts stay.
    harness->reset();
    EXPECT_EQ(Sprite(1).position, RingPlaceAt(0));
    EXPECT_EQ(Sprite(2).position, RingPlaceAt(1));
    EXPECT_EQ(game->m_vRing, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Sprite(2).m_nImage, CSwapObject_8::kImageOnGoal);
    EXPECT_FLOAT_EQ(Sprite(2).m_fAngle, 0.5f);
    EXPECT_EQ(Sprite(1).paint, 2);
}

TEST_F(SwapObject8Test, ATravelStepsUntilTheStepCountOfThePlaceReached) {
    struct Case {
        const char* what;
        std::vector<swap_object8_fixture::Place> places;
        float pause;
        int steps;
        engVector clickedEndsAt;
    } cases[] = {
        {"a ring of one trades with itself", {{{0, 0}, {9, 9}, 1}}, 0.1f, 1, RingPlaceAt(0)},
        {"paint 0 ends after the first step", {{{0, 0}, {0, 0}, 5}, {{60, 0}, {0, 0}, 0}}, 0.1f, 1, RingPlaceAt(1)},
        {"paint below 0 too", {{{0, 0}, {0, 0}, 5}, {{60, 0}, {0, 0}, -3}}, 0.1f, 1, RingPlaceAt(1)},
        // Each step reads the count of the place it reaches: the last place's 2 after one, the
        // middle place's 2 after two.
        {"two steps round a ring of three",
         {{{0, 0}, {9, 9}, 5}, {{60, 0}, {9, 9}, 2}, {{120, 0}, {9, 9}, 2}},
         0.1f, 2, RingPlaceAt(1)},
        {"at most 1000 steps", {{{0, 0}, {9, 9}, 5000}, {{60, 0}, {9, 9}, 5000}}, 0.0f, 1000, RingPlaceAt(0)},
    };
    for (const Case& c : cases) {
        swap_object8_fixture::Layout layout;
        layout.places = c.places;
        layout.pauseTime = c.pause;
        ASSERT_TRUE(Make(layout)) << c.what;
        ClickAt(RingPlaceAt(0));
        Settle(1200);
        EXPECT_EQ(game->m_nPhase, CSwapObject_8::kIdle) << c.what;
        EXPECT_EQ(game->m_nSteps, c.steps) << c.what;
        EXPECT_EQ(Sprite(1).position, c.clickedEndsAt) << c.what;
    }
}

TEST_F(SwapObject8Test, HoverShowsImageTwoWithItsSoundButNotOnAGoal) {
    ASSERT_TRUE(Make());
    const engVector onFirst = set_g_fixture::OnScreen(RingPlaceAt(0)), onSecond = set_g_fixture::OnScreen(RingPlaceAt(1));
    harness->move(onFirst.x, onFirst.y);
    harness->frames(3);
    EXPECT_EQ(Sprite(1).m_nImage, CSwapObject_8::kImageHover);
    EXPECT_EQ(CountSound(*harness, "travel_hover"), 1);
    harness->move(onSecond.x, onSecond.y);
    harness->frames(3);
    EXPECT_EQ(Sprite(1).m_nImage, CSwapObject_8::kImageNormal) << "left: back to normal";
    EXPECT_EQ(Sprite(2).m_nImage, CSwapObject_8::kImageOnGoal) << "a sprite on its goal keeps its look";
    EXPECT_EQ(CountSound(*harness, "travel_hover"), 1) << "and plays no hover sound";
    const engVector onGround = set_g_fixture::OnScreen({0, 100});
    harness->move(onGround.x, onGround.y);
    harness->frames(2);
    EXPECT_EQ(game->m_pHoverSprite, nullptr) << "scenery of mutex 0 is never picked";
}

TEST_F(SwapObject8Test, NoStateTextAndTheGoalLookIsDrawn) {
    ASSERT_TRUE(Make());
    ClickAt(RingPlaceAt(1));
    Settle();
    const MiniGameTexts saved = harness->save();
    // No state text of its own: a game in play stores the template's word for it.
    EXPECT_FALSE(game->SaveState().has_value());
    EXPECT_EQ(saved.texts[0], "fake");
    EXPECT_FALSE(game->LoadState(saved.texts[0].c_str()));

    ASSERT_TRUE(Make());
    harness->frame();
    // Sprite 2 on its goal is drawn with the goal picture at its place, sprite 1 with the plain one.
    EXPECT_FALSE(SpriteQuadExtents(*harness, Sprite(2).m_vImages[TSpriteStates::kStatesList][3]).empty());
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 360, 200, 392, 232));
    EXPECT_TRUE(DrawnQuadAt(harness->lastFrameDraws(), 300, 200, 332, 232));
}

}  // namespace
