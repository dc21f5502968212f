// The sea cat (232) on the harness: the counter's shots and the restart on the arrival after the
// last; a pull out of the water ends the shot; one bubble pops a frame; a cleared level scrolls the
// level sprite up, the other scenery to its own "need_position", and the next level's "paint" 0
// or its absence wins; the level as the state text, the restore of a level the game lacks; no
// counter means unlimited shots, no speed no swim, a speed below 0 swims away; the arrow stretched
// from the cat to the pointer and the bubbles drawn, both without the field origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Sprite.h"
#include "minigames/set_g/PopBubbles.h"
#include "minigames/shared/TemplateSavers.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"

namespace {

constexpr int kPopBubblesType = 232;
using pop_bubbles_fixture::Screen;

class PopBubblesTest : public SetGGameTest<CPopBubbles> {
protected:
    CPopBubbles* Make(const pop_bubbles_fixture::Layout& layout = {}) {
        return MakeGame(kPopBubblesType, pop_bubbles_fixture::Fixture(layout));
    }
    // The level's bubbles replaced by one far from every path the tests take.
    void OneFarBubble() {
        game->m_vBubbles = {{game->GetSpriteById(21), 360, 260, 1, 1}};
    }
    void Pull(const engVector& to) {
        const MiniGameFixture::Step step = pop_bubbles_fixture::Pull(game->m_pSeaCat->position, to);
        harness->drag(step.at, step.to, step.frames);
        harness->move(100, 700);
    }
    // Frames until the cat stops swimming (at most `cap`).
    int SwimFrames(int cap = 200) {
        int frames = 0;
        for (; frames < cap && game->m_nPhase == CPopBubbles::kSwimming; ++frames) harness->frame();
        return frames;
    }
    int CounterImage() { return Sprite(CPopBubbles::kCounterId).m_nImage; }
};

TEST_F(PopBubblesTest, TheFirstLevelsBubbleAppearsInItsMask) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(game->m_nPhase, CPopBubbles::kWaiting);
    ASSERT_EQ(game->m_vBubbles.size(), 1u);
    EXPECT_GE(game->m_vBubbles[0].x, 0.0f);
    EXPECT_LE(game->m_vBubbles[0].x, 4.0f);
    EXPECT_GE(game->m_vBubbles[0].y, 0.0f);
    EXPECT_LE(game->m_vBubbles[0].y, 4.0f);
    EXPECT_EQ(CounterImage(), 3) << "the counter starts at its \"paint\"";
}

TEST_F(PopBubblesTest, ACounterOfPaintThreeAllowsTwoShotsAndTheSecondArrivalRestartsFromLevelOne) {
    ASSERT_TRUE(Make());
    OneFarBubble();
    Pull({100, 150});
    EXPECT_EQ(CounterImage(), 2);
    SwimFrames();
    EXPECT_EQ(game->m_nPhase, CPopBubbles::kWaiting) << "a shot is left";
    EXPECT_NEAR(game->m_pSeaCat->position.x, 100, 10.0f);
    Pull({200, 150});
    EXPECT_EQ(CounterImage(), 1);
    SwimFrames();
    EXPECT_EQ(game->m_nPhase, CPopBubbles::kAppearing) << "restarted";
    EXPECT_EQ(game->m_nLevel, 1);
    EXPECT_EQ(game->m_pSeaCat->position, pop_bubbles_fixture::kCatAt);
    EXPECT_TRUE(game->m_vBubbles.empty());
    EXPECT_EQ(CounterImage(), 3);
}

TEST_F(PopBubblesTest, WithoutACounterEveryArrivalGivesTheNextShot) {
    pop_bubbles_fixture::Layout layout;
    layout.counter = false;
    ASSERT_TRUE(Make(layout));
    OneFarBubble();
    for (float x : {100.0f, 200.0f, 120.0f, 250.0f}) {
        Pull({x, 150});
        SwimFrames();
        EXPECT_EQ(game->m_nPhase, CPopBubbles::kWaiting) << x;
        EXPECT_NEAR(game->m_pSeaCat->position.x, x, 10.0f);
    }
}

TEST_F(PopBubblesTest, APullOutOfTheWaterEndsTheShotAtItsEdgeAndNoSpeedEndsItAtOnce) {
    struct Case {
        const char* what;
        float speed;
        bool moves;
    };
    for (const Case& c : {Case{"a pull beyond the water's bottom", 300, true}, Case{"a cat of no speed", 0, false}}) {
        pop_bubbles_fixture::Layout layout;
        layout.speed = c.speed;
        ASSERT_TRUE(Make(layout)) << c.what;
        OneFarBubble();
        Pull({50, 500});
        const int frames = SwimFrames();
        EXPECT_EQ(game->m_nPhase, CPopBubbles::kWaiting) << c.what;
        EXPECT_LT(frames, 100) << c.what;
        if (c.moves) {
            EXPECT_LT(game->m_pSeaCat->position.y, 300.0f) << c.what << ": still in the water";
            EXPECT_GT(game->m_pSeaCat->position.y, 290.0f) << c.what << ": stopped within a step of its edge";
        } else {
            EXPECT_EQ(game->m_pSeaCat->position, pop_bubbles_fixture::kCatAt) << c.what;
        }
        EXPECT_EQ(CountSound(*harness, "pop_let_go"), 1) << c.what;
    }
    // A speed below 0 swims the cat away from the target, until its way leaves the water.
    pop_bubbles_fixture::Layout away;
    away.speed = -300;
    ASSERT_TRUE(Make(away));
    OneFarBubble();
    Pull({50, 500});
    EXPECT_LT(SwimFrames(), 100);
    EXPECT_EQ(game->m_nPhase, CPopBubbles::kWaiting);
    EXPECT_EQ(game->m_pSeaCat->position.x, pop_bubbles_fixture::kCatAt.x);
    EXPECT_LT(game->m_pSeaCat->position.y, pop_bubbles_fixture::kCatAt.y - 20) << "up, away from the pull";
}

TEST_F(PopBubblesTest, TwoBubblesUnderTheCatPopOnTwoFramesThenTheSceneryScrollsUp) {
    pop_bubbles_fixture::Layout layout;
    layout.scenery = true;
    ASSERT_TRUE(Make(layout));
    TSpriteStates* kind = game->GetSpriteById(21);
    game->m_vBubbles = {{kind, 40, 140, 1, 1}, {kind, 42, 142, 1, 1}};
    game->m_vTarget = {50, 250};
    game->m_nPhase = CPopBubbles::kSwimming;
    harness->frame();
    EXPECT_EQ(game->m_vBubbles.size(), 1u);
    EXPECT_EQ(game->m_vBubbles[0].x, 42.0f) << "the first in order went";
    EXPECT_EQ(CountSound(*harness, "pop_pop"), 1);
    harness->frame();
    EXPECT_TRUE(game->m_vBubbles.empty());
    EXPECT_EQ(CountSound(*harness, "pop_pop"), 2);
    EXPECT_EQ(game->m_nPhase, CPopBubbles::kScrolling);
    EXPECT_EQ(CountSound(*harness, "pop_level"), 1);
    // "states_interpolation_speed" 30: 30 / 10 x 333 = 999 units a second, so the 800 take about
    // 0.8 s; after 0.4 s (24 frames) about 400 are behind.
    harness->frames(24);
    EXPECT_NEAR(Sprite(1).position.y, -24 * 999.0f / 60, 1.0f);
    EXPECT_NEAR(Sprite(2).position.y, 800 - 24 * 999.0f / 60, 1.0f);
    harness->frames(24);
    EXPECT_EQ(game->m_nPhase, CPopBubbles::kScrolling) << "after 0.8 s less than a unit is left";
    harness->frames(2);
    EXPECT_EQ(Sprite(1).position.y, -800.0f);
    EXPECT_EQ(Sprite(2).position.y, 0.0f) << "level 2 at its own \"need_position\" (0, 0)";
    EXPECT_EQ(Sprite(5).position, (engVector{450, 100})) << "the scenery at its own \"need_position\"";
    EXPECT_EQ(game->m_nLevel, 2);
    harness->frames(30);
    EXPECT_EQ(game->m_nPhase, CPopBubbles::kWaiting) << "level 2's bubble has appeared";
    EXPECT_EQ(*game->SaveState(), SaveSingleIntState(2));
}

TEST_F(PopBubblesTest, ANextLevelOfPaintZeroOrNoNextLevelWins) {
    for (const std::vector<int>& paints : {std::vector<int>{1, 0}, std::vector<int>{1}}) {
        pop_bubbles_fixture::Layout layout;
        layout.paints = paints;
        ASSERT_TRUE(Make(layout)) << paints.size();
        harness->play(pop_bubbles_fixture::Fixture(layout).change);
        EXPECT_TRUE(!harness->game() || game->GetIsComplete()) << paints.size();
    }
}

TEST_F(PopBubblesTest, TheStateIsTheLevelAndARestoredLevelTheGameLacksReadsAsOne) {
    struct Case {
        int saved;
        int level;
    };
    for (const Case& c : {Case{2, 2}, Case{0, 1}, Case{-4, 1}, Case{3, 1}}) {
        ASSERT_TRUE(Make());
        ASSERT_TRUE(game->LoadState(SaveSingleIntState(c.saved).c_str())) << c.saved;
        EXPECT_EQ(game->m_nLevel, c.level) << c.saved;
        EXPECT_EQ(game->m_pLevelSprite, game->GetSpriteById(c.level)) << c.saved;
        EXPECT_EQ(Sprite(1).position.y, -800.0f * static_cast<float>(c.level - 1)) << c.saved;
    }
    ASSERT_TRUE(Make());
    EXPECT_FALSE(game->LoadState("not a state"));
    EXPECT_FALSE(game->LoadState(nullptr));
    EXPECT_EQ(game->m_nLevel, 1);
}

TEST_F(PopBubblesTest, WhileAimingTheArrowStretchesFromTheCatToThePointerAndTheBubblesAreDrawn) {
    ASSERT_TRUE(Make());
    game->m_vBubbles = {{game->GetSpriteById(21), 200, 100, 1, 1}};
    harness->input().MoveTo(Screen({66, 166}).x, Screen({66, 166}).y);
    harness->input().Hold(1, true);
    harness->frame();
    ASSERT_EQ(game->m_nPhase, CPopBubbles::kAiming);
    // The pointer 200 below the cat's place (50, 150) taken as a screen point: the arrow stands
    // there, without the field origin.
    harness->input().MoveTo(50, 350);
    harness->frame();
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    ::Sprite* arrow = game->GetResourceSprite("pop_arrow");
    ASSERT_TRUE(arrow);
    std::vector<float> box = {1e9f, 1e9f, -1e9f, -1e9f};
    int quads = 0;
    for (const RecordedDraw& draw : draws) {
        if (draw.call.handle != arrow->GetTexture()) continue;
        for (const Vertex& v : draw.vertices) {
            box[0] = std::min(box[0], v.x), box[1] = std::min(box[1], v.y);
            box[2] = std::max(box[2], v.x), box[3] = std::max(box[3], v.y);
        }
        quads += static_cast<int>(draw.vertices.size() / 4);
    }
    ASSERT_EQ(quads, 1);
    EXPECT_NEAR(box[2] - box[0] + box[3] - box[1], 208.0f, 1.0f) << "64 x 8 stretched to 200 x 8, turned upright";
    EXPECT_NEAR(box[0], 50.0f, 1.0f) << "one end at the cat's place";
    EXPECT_NEAR(box[1], 150.0f, 1.0f);
    EXPECT_TRUE(DrawnQuadAt(draws, 200, 100, 232, 132)) << "the bubble at its x and y, without the field origin";
    harness->input().Hold(1, false);
    harness->frame();
    EXPECT_EQ(game->m_nPhase, CPopBubbles::kSwimming);
}

}  // namespace
