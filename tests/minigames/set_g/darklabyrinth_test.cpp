// The dark labyrinth (219) on the harness: a click on the goal walks the walker there and solves,
// one within the arrival limit only turns it; a wall ahead lets it slide in x, a box it cannot
// leave stops it until a new click; a step onto both goal and trap ends in the reset; the trap
// puts everything back while the walk goes on; the four dark quads round the light, none with
// "CheckButtonNeed"; the empty state; a missing wall lets it walk free; a walker below a speed of 0
// walks away from the click.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/set_g/Darklabyrinth.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"

namespace {

constexpr int kDarkLabyrinthType = 219;

class DarklabyrinthTest : public SetGGameTest<CDarklabyrinth> {
protected:
    CDarklabyrinth* Make(const dark_labyrinth_fixture::Layout& layout = {}) {
        return MakeGame(kDarkLabyrinthType, dark_labyrinth_fixture::Fixture(layout));
    }
    // A click (down, up) on the field point itself.
    void ClickField(const engVector& field) {
        harness->click(set_g_fixture::kOriginX + field.x, set_g_fixture::kOriginY + field.y);
    }
    engVector Walker() { return Sprite(CDarklabyrinth::kWalkerId).position; }
};

TEST_F(DarklabyrinthTest, AClickOnTheGoalWalksThereAndSolvesAndOneWithinTheLimitOnlyTurns) {
    ASSERT_TRUE(Make());
    EXPECT_NEAR(Sprite(CDarklabyrinth::kWalkerId).m_fAngle, 3.14159265f / 2, 1e-5f) << "the start angle";
    ClickField({3, -3.9f});
    harness->frames(3);
    EXPECT_EQ(Walker(), dark_labyrinth_fixture::kWalkerStart) << "within 4 on both axes: no step";
    EXPECT_FALSE(game->m_bWalking);
    EXPECT_NEAR(Sprite(CDarklabyrinth::kWalkerId).m_fAngle, std::atan2(3.9f, -3.0f), 1e-5f) << "turned toward it";

    ClickField({150, 0});
    harness->frames(10);
    EXPECT_TRUE(game->m_bWalking);
    EXPECT_GT(Walker().x, 20);
    EXPECT_NEAR(Sprite(CDarklabyrinth::kLightId).position.x, Walker().x, 3.5f) << "the light follows";
    EXPECT_GE(FramesUntilClosed(*harness), 0) << "the goal solves";
}

TEST_F(DarklabyrinthTest, AWallAheadIsSlidAlongAndABoxStopsTheWalkerUntilANewClick) {
    dark_labyrinth_fixture::Layout slide;
    slide.wallAt = {-50, 30};
    slide.wall = {300, 20, 0xFF606060};
    slide.goalAt = {400, 400};
    slide.trapAt = {-400, -400};
    ASSERT_TRUE(Make(slide));
    ClickField({120, 120});
    harness->frames(40);
    EXPECT_LT(Walker().y + 16, 31) << "held above the wall";
    EXPECT_GT(Walker().x, 60) << "sliding along it in x";

    dark_labyrinth_fixture::Layout box;
    box.wallAt = {-40, -40};
    box.wall = {100, 100, 0xFF606060};
    box.wall.clearInside = 8;
    box.goalAt = {400, 400};
    box.trapAt = {-400, -400};
    ASSERT_TRUE(Make(box));
    ClickField({300, 300});
    harness->frames(60);
    const engVector stuck = Walker();
    harness->frames(10);
    EXPECT_EQ(Walker(), stuck) << "blocked both ways";
    EXPECT_TRUE(game->m_bWalking);
    EXPECT_GT(stuck.x, 20);
    ClickField({-300, -300});
    harness->frames(10);
    EXPECT_LT(Walker().x, stuck.x) << "a new click walks it again";
}

TEST_F(DarklabyrinthTest, GoalAndTrapInOneStepEndInTheResetAndTheTrapKeepsTheWalkGoing) {
    dark_labyrinth_fixture::Layout both;
    both.goalAt = {100, 0};
    both.trapAt = {100, 0};
    ASSERT_TRUE(Make(both));
    ClickField({200, 0});
    bool reset = false;
    for (int frames = 0; frames < 60 && !reset; ++frames) {
        harness->frame();
        reset = Walker().x < 10 && frames > 5;
    }
    EXPECT_TRUE(reset) << "the trap follows the goal";
    EXPECT_EQ(game->m_nPhase, CDarklabyrinth::kPlay);
    EXPECT_FALSE(game->completeFlag);
    EXPECT_TRUE(game->m_bWalking) << "the walk toward the same target goes on";
    EXPECT_EQ(game->m_vTarget, (engVector{200, 0}));
}

TEST_F(DarklabyrinthTest, TheLightHasFourDarkQuadsRoundItUnlessTheWholeMazeShows) {
    for (bool whole : {false, true}) {
        dark_labyrinth_fixture::Layout layout;
        layout.wholeMaze = whole;
        ASSERT_TRUE(Make(layout));
        harness->frame();
        const std::vector<RecordedDraw>& draws = harness->lastFrameDraws();
        constexpr float x = set_g_fixture::kOriginX, y = set_g_fixture::kOriginY;
        EXPECT_EQ(DrawnQuadAt(draws, x, y - 800, x + 1600, y), !whole) << "above";
        EXPECT_EQ(DrawnQuadAt(draws, x, y + 64, x + 1600, y + 864), !whole) << "below";
        EXPECT_EQ(DrawnQuadAt(draws, x + 64, y, x + 64 + 1280, y + 64), !whole) << "right";
        EXPECT_EQ(DrawnQuadAt(draws, x - 1280, y - 800, x, y + 1400), !whole) << "left";
    }
}

TEST_F(DarklabyrinthTest, NothingIsSavedAndWithoutAWallTheWalkerGoesStraight) {
    dark_labyrinth_fixture::Layout layout;
    layout.withWalls = false;
    layout.wallAt = {60, -30};
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(RawStateText(harness->save().texts[0]), "<Serialize><int_array size=\"0\"/></Serialize>");
    EXPECT_FALSE(game->LoadState("<Serialize><int_array size=\"0\"/></Serialize>"));
    ClickField({150, 0});
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(DarklabyrinthTest, AWalkerOfASpeedBelow0WalksAwayFromTheClick) {
    dark_labyrinth_fixture::Layout layout;
    layout.withWalls = false;
    layout.speed = -200;
    ASSERT_TRUE(Make(layout));
    ClickField({150, 0});
    harness->frames(30);
    EXPECT_TRUE(game->m_bWalking);
    EXPECT_NEAR(Walker().x, -100, 4) << "half a second at 200 a second, away from the goal";
    EXPECT_NEAR(Walker().y, 0, 0.01f);
}

}  // namespace
