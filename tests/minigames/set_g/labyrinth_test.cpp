// The arrow labyrinth (215) on the harness: a held arrow walks the walker to the goal, a blocked
// step still turns sprite 99 and the walker's image; a latched arrow walks until blocked or snapped
// exactly onto a point and does not snap again inside its release radius; goal and trap in one step
// end in the reset; stairs change the floor only when left the way they were entered, and stairs
// not listing the floor are open floor; items share one movie, reappear and are collected again; a
// reset during a movie leaves its item hidden; a walker below a speed of 0 walks against the arrow;
// the walker draws the image of its direction.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "minigames/set_g/Labyrinth.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"

namespace {

class LabyrinthTest : public SetGGameTest<Clabyrinth> {
protected:
    Clabyrinth* Make(const labyrinth_fixture::Layout& layout = {}) {
        return MakeGame(215, labyrinth_fixture::Fixture(layout));
    }
    // The button held on the arrow for the frames, then released away from every sprite.
    void LabyrinthHold(int arrow, int frames) {
        const engVector at = set_g_fixture::OnScreen(labyrinth_fixture::ArrowAt(arrow));
        harness->input().MoveTo(at.x, at.y);
        harness->input().Hold(1, true);
        harness->frames(frames);
        harness->input().Hold(1, false);
        harness->move(100, 700);
    }
    void LabyrinthPress(int arrow) { PressOn(labyrinth_fixture::ArrowAt(arrow)); }
    engVector Walker() { return Sprite(Clabyrinth::kWalkerId).position; }
};

TEST_F(LabyrinthTest, AHeldArrowWalksToTheGoalAndTheWindowCloses) {
    ASSERT_TRUE(Make());
    LabyrinthHold(13, 10);
    EXPECT_GT(Walker().x, labyrinth_fixture::kWalkerStart.x + 10) << "about 2 a frame at 120 a second";
    EXPECT_FLOAT_EQ(Walker().y, labyrinth_fixture::kWalkerStart.y);
    EXPECT_EQ(game->m_nPhase, Clabyrinth::kWalking);
    EXPECT_GE(CountSound(*harness, "lab_step"), 1);
    int frames = 0;
    for (; frames < 120 && game->m_nPhase != Clabyrinth::kSolved; ++frames) LabyrinthHold(13, 1);
    ASSERT_EQ(game->m_nPhase, Clabyrinth::kSolved);
    EXPECT_GE(Walker().x + 24, 180.0f) << "on the goal";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(LabyrinthTest, AWalkerOfASpeedBelow0WalksAgainstTheArrow) {
    ASSERT_TRUE(Make());
    Sprite(Clabyrinth::kWalkerId).speed = -120;
    LabyrinthHold(12, 30);
    EXPECT_NEAR(Walker().x, labyrinth_fixture::kWalkerStart.x + 60, 2.5f) << "the left arrow: half a second rightward";
    EXPECT_FLOAT_EQ(Walker().y, labyrinth_fixture::kWalkerStart.y);
}

TEST_F(LabyrinthTest, ABlockedStepStillTurnsSprite99AndShowsTheDirection) {
    ASSERT_TRUE(Make());
    // The corridor's top is 8 above the walker: four frames reach it, the rest are blocked.
    LabyrinthHold(11, 20);
    EXPECT_NEAR(Walker().y, 20.0f, 2.01f);
    EXPECT_EQ(Sprite(Clabyrinth::kWalkerId).m_nImage, 1);
    EXPECT_NEAR(Sprite(Clabyrinth::kTurnId).m_fAngle, 20 * 0.1f, 1e-3f) << "every held frame turns it, blocked or not";
    LabyrinthHold(14, 5);
    EXPECT_EQ(Sprite(Clabyrinth::kWalkerId).m_nImage, 4);
    EXPECT_NEAR(Sprite(Clabyrinth::kTurnId).m_fAngle, 15 * 0.1f, 1e-3f) << "down turns back";
    // A wall that would be met: the right end of the corridor without a goal stops the walker.
    ASSERT_TRUE(Make({.goal = false}));
    LabyrinthHold(13, 200);
    EXPECT_LE(Walker().x + 24, 220.0f);
    EXPECT_GT(Walker().x + 24, 216.0f);
    EXPECT_EQ(game->m_nPhase, Clabyrinth::kWalking);
}

TEST_F(LabyrinthTest, ALatchedArrowWalksUntilBlockedOrSnappedExactlyOntoAPoint) {
    ASSERT_TRUE(Make({.latched = true, .goal = false}));
    LabyrinthPress(13);
    harness->frames(200);
    EXPECT_GT(Walker().x + 24, 216.0f) << "one press walks to the wall";
    EXPECT_EQ(game->m_nLatchedArrow, 0) << "the blocked step lets go of the arrow";

    ASSERT_TRUE(Make({.latched = true, .goal = false, .snapPoints = {{101.5f, 28}, {106, 28}}}));
    LabyrinthPress(13);
    harness->frames(100);
    EXPECT_EQ(Walker().x, 101.5f) << "stopped exactly on the point";
    EXPECT_EQ(Walker().y, 28.0f);
    EXPECT_TRUE(game->m_bSnapped);
    EXPECT_EQ(game->m_nLatchedArrow, 0);
    // Pressed on, it walks past the second point (inside the first's release radius of 10) and only
    // lets go of the first once it is 10 away.
    LabyrinthPress(13);
    harness->frames(3);
    EXPECT_GT(Walker().x, 106.0f) << "no snap inside the release radius";
    harness->frames(200);
    EXPECT_FALSE(game->m_bSnapped);
    EXPECT_GT(Walker().x + 24, 216.0f);
}

TEST_F(LabyrinthTest, TheTrapPutsEverythingBackAndWinsOverTheGoalInTheSameStep) {
    ASSERT_TRUE(Make({.trap = true}));
    float last = Walker().x;
    bool back = false;
    for (int frames = 0; frames < 60 && !back; ++frames) {
        LabyrinthHold(13, 1);
        back = Walker().x < last;
        last = Walker().x;
    }
    EXPECT_TRUE(back);
    EXPECT_EQ(Walker().x, labyrinth_fixture::kWalkerStart.x) << "the trap sent the walker home";
    EXPECT_EQ(game->m_nPhase, Clabyrinth::kWalking);

    ASSERT_TRUE(Make({.trap = true}));
    Sprite(Clabyrinth::kTrapId).position = Sprite(Clabyrinth::kGoalId).position;
    LabyrinthHold(13, 100);
    EXPECT_EQ(game->m_nPhase, Clabyrinth::kWalking) << "the trap's reset follows the goal";
    EXPECT_FALSE(game->completeFlag);
}

TEST_F(LabyrinthTest, StairsChangeTheFloorOnlyWhenLeftTheWayTheyWereEntered) {
    struct Case {
        engVector floors;
        bool back;  // turn back on the stairs
        int floor;
        bool passes;  // beyond floor 1's wall at x 110
    };
    for (const Case& c : {Case{{1, 2}, false, 2, true}, Case{{2, 1}, false, 2, true}, Case{{1, 2}, true, 1, false},
                          Case{{2, 3}, false, 1, false}}) {
        ASSERT_TRUE(Make({.goal = false, .floors = true, .stairsFloors = c.floors}));
        if (c.back) {
            LabyrinthHold(13, 10);  // onto the stairs (x 44)
            ASSERT_TRUE(game->m_bOnStairs);
            LabyrinthHold(12, 20);  // back off them
            EXPECT_FALSE(game->m_bOnStairs);
        } else {
            LabyrinthHold(13, 100);
        }
        EXPECT_EQ(game->m_nFloor, c.floor) << c.floors.x << "," << c.floors.y;
        EXPECT_EQ(Walker().x + 24 > 110.0f, c.passes) << c.floors.x << "," << c.floors.y;
    }
}

TEST_F(LabyrinthTest, ItemsShareOneMovieReappearAndAreCollectedAgain) {
    ASSERT_TRUE(Make({.items = true, .goal = false}));
    TSpriteStates& first = Sprite(1501);
    // Onto the first item (x 80): its movie plays, it is hidden and the walk stops.
    for (int frames = 0; frames < 60 && game->m_nPhase != Clabyrinth::kItemMovie; ++frames) LabyrinthHold(13, 1);
    ASSERT_EQ(game->m_nPhase, Clabyrinth::kItemMovie);
    EXPECT_EQ(game->m_pMovieItem, &first);
    EXPECT_FALSE(first.visible);
    EXPECT_EQ(first.need_state, 1);
    const float x = Walker().x;
    LabyrinthHold(13, 3);
    EXPECT_EQ(Walker().x, x) << "nothing walks while the movie plays";
    harness->frames(20);
    EXPECT_EQ(game->m_nPhase, Clabyrinth::kWalking);
    EXPECT_TRUE(first.visible) << "it reappears when its movie ends";
    // Still on it, the next step collects it again.
    LabyrinthHold(13, 1);
    EXPECT_EQ(game->m_nPhase, Clabyrinth::kItemMovie);
    EXPECT_EQ(game->m_pMovieItem, &first);
    // A reset in the movie leaves it hidden and uncollected.
    harness->reset();
    EXPECT_FALSE(first.visible);
    EXPECT_EQ(first.need_state, 0);
    EXPECT_EQ(game->m_nPhase, Clabyrinth::kWalking);

    // Both items under the walker in one step: the second takes the movie; both collected solve.
    ASSERT_TRUE(Make({.items = true, .goal = false}));
    Sprite(1502).position = Sprite(1501).position;
    for (int frames = 0; frames < 60 && game->m_nPhase != Clabyrinth::kItemMovie; ++frames) LabyrinthHold(13, 1);
    EXPECT_EQ(game->m_pMovieItem, &Sprite(1502));
    EXPECT_FALSE(Sprite(1501).visible);
    EXPECT_FALSE(Sprite(1502).visible);
    for (int frames = 0; frames < 20 && game->m_nPhase == Clabyrinth::kItemMovie; ++frames) harness->frame();
    EXPECT_EQ(game->m_nPhase, Clabyrinth::kSolved);
    EXPECT_FALSE(Sprite(1501).visible) << "the first stays hidden: only the movie's item comes back";
}

TEST_F(LabyrinthTest, AnItemWithoutItsMovieIsCollectedAtOnce) {
    ASSERT_TRUE(Make({.items = true, .itemMovie = "lab_no_movie", .goal = false}));
    game->m_pWalker->position = {130, 28};
    LabyrinthHold(13, 40);
    EXPECT_EQ(Sprite(1502).need_state, 1);
    EXPECT_EQ(Sprite(1502).m_nImage, 3);
    EXPECT_NE(game->m_nPhase, Clabyrinth::kSolved) << "the first item is still to take";
    for (int frames = 0; frames < 80 && game->m_nPhase != Clabyrinth::kSolved; ++frames) LabyrinthHold(12, 1);
    EXPECT_EQ(game->m_nPhase, Clabyrinth::kSolved);
}

TEST_F(LabyrinthTest, TheWalkerDrawsTheImageOfItsDirection) {
    ASSERT_TRUE(Make({.goal = false}));
    LabyrinthHold(13, 5);
    harness->frame();
    const TSpriteStates& walker = Sprite(Clabyrinth::kWalkerId);
    const std::vector<engVector> right =
        SpriteQuadCorners(*harness, walker.m_vImages[TSpriteStates::kStatesList][3]);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_NEAR(right[0].x, set_g_fixture::kOriginX + walker.position.x, 0.51f);
    EXPECT_NEAR(right[0].y, set_g_fixture::kOriginY + walker.position.y, 0.51f);
    EXPECT_TRUE(SpriteQuadCorners(*harness, walker.m_vImages[TSpriteStates::kStatesList][1]).empty());
}

TEST_F(LabyrinthTest, WithoutAWalkerTheGameWaitsAndTheSkipEndsIt) {
    ASSERT_TRUE(Make({.walker = false}));
    EXPECT_EQ(game->m_nPhase, Clabyrinth::kNoWalker);
    LabyrinthHold(13, 10);
    EXPECT_EQ(LogLinesWith("no walker"), 1);
    EXPECT_GE(harness->skip(), 0);
}

}  // namespace
