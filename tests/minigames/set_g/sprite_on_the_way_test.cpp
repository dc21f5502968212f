// The pieces dragged along a track (230) on the harness: a drag onto the free slot of the piece's
// kind solves; a piece that never leaves its slot stays dragged and one brought back onto it snaps
// again; an occupied slot refuses the piece; against the track's edge the piece slides 1.3 times
// the step, horizontally first; a release mid-drag keeps phase 3 and other pieces are ignored; the
// line's y is wrong for both sides; equal integer y draws in list order; a drag speed below 0; the
// mended reset frees the slots and lets the win effect run; without the track nothing moves.
#include <gtest/gtest.h>

#include <vector>

#include "minigames/set_g/SpriteOnTheWay.h"
#include "minigames/shared/MiniGameMath.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetGFixtures.h"
#include "tests/minigames/set_g/SetGGameTest.h"

namespace {

class SpriteOnTheWayTest : public SetGGameTest<CSpriteOnTheWay> {
protected:
    CSpriteOnTheWay* Make(const on_the_way_fixture::Layout& layout = {}) {
        return MakeGame(230, on_the_way_fixture::Fixture(layout));
    }
    // The button goes down on the screen point and stays held while the pointer moves to each
    // point in turn, `frames` frames at each; then it is let go where it is.
    void OnTheWayHold(const std::vector<engVector>& points, int frames) {
        harness->input().MoveTo(points.front().x, points.front().y);
        harness->input().Hold(1, true);
        for (const engVector& at : points) {
            harness->input().MoveTo(at.x, at.y);
            harness->frames(frames);
        }
        harness->input().Hold(1, false);
        harness->frame();
    }
    TSpriteStates& Piece() { return Sprite(1001); }
    static engVector OnTheWayScreen(float x, float y) {
        return {set_g_fixture::kOriginX + x, set_g_fixture::kOriginY + y};
    }
};

TEST_F(SpriteOnTheWayTest, ADragOntoTheFreeSlotOfItsKindSolves) {
    ASSERT_TRUE(Make());
    OnTheWayHold({OnTheWayScreen(16, 16), OnTheWayScreen(216, 16)}, 40);
    EXPECT_EQ(Piece().position, on_the_way_fixture::kSlotAt[1]) << "snapped onto the slot";
    EXPECT_EQ(game->m_pDragSprite, nullptr);
    EXPECT_FALSE(Sprite(2002).accept_good_state) << "the slot is taken";
    EXPECT_TRUE(Sprite(2001).accept_good_state) << "the slot left is free";
    EXPECT_EQ(game->m_nPhase, CSpriteOnTheWay::kSolved);
    EXPECT_GE(CountSound(*harness, "otw_win"), 1);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(SpriteOnTheWayTest, APieceSnapsOnlyOnceItHasLeftEverySlot) {
    ASSERT_TRUE(Make());
    // Within its own slot (32 wide): it stays dragged.
    OnTheWayHold({OnTheWayScreen(16, 16), OnTheWayScreen(24, 16)}, 20);
    EXPECT_EQ(game->m_pDragSprite, &Piece());
    EXPECT_FALSE(game->m_bLeftSlots);
    EXPECT_EQ(game->m_nPhase, CSpriteOnTheWay::kDragging) << "a release mid-drag keeps the drag";
    // Off it and back: it snaps into its own slot again.
    OnTheWayHold({OnTheWayScreen(60, 16), OnTheWayScreen(10, 10)}, 20);
    EXPECT_EQ(Piece().position, on_the_way_fixture::kSlotAt[0]);
    EXPECT_EQ(game->m_pDragSprite, nullptr);
    EXPECT_EQ(game->m_nPhase, CSpriteOnTheWay::kIdle) << "the release checks the goal: wrong kind";
}

TEST_F(SpriteOnTheWayTest, AnOccupiedSlotRefusesAndOtherPiecesWaitForTheDrag) {
    ASSERT_TRUE(Make({.secondPiece = true}));
    // Toward the piece on the taken slot at x 100: the piece stops short of it.
    OnTheWayHold({OnTheWayScreen(16, 16), OnTheWayScreen(116, 16)}, 30);
    EXPECT_LT(Piece().position.x, 100.0f);
    EXPECT_EQ(game->m_pDragSprite, &Piece());
    // Held over the other piece, the drag goes on with the first.
    OnTheWayHold({OnTheWayScreen(116, 16)}, 5);
    EXPECT_EQ(game->m_pDragSprite, &Piece());
    EXPECT_EQ(Sprite(1003).position, (engVector{100, 0}));
}

TEST_F(SpriteOnTheWayTest, AgainstTheTracksEdgeThePieceSlidesHorizontallyAtOnePointThree) {
    ASSERT_TRUE(Make());
    // Leave the slot, then aim far below the track: the direct step leaves it, the slide holds.
    OnTheWayHold({OnTheWayScreen(16, 16), OnTheWayScreen(60, 56)}, 12);
    const engVector q = Piece().position;
    ASSERT_EQ(game->m_pDragSprite, &Piece());
    harness->input().MoveTo(OnTheWayScreen(q.x + 300, q.y + 4000).x, OnTheWayScreen(q.x + 300, q.y + 4000).y);
    harness->input().Hold(1, true);
    harness->frame();
    harness->input().Hold(1, false);
    const engVector d = Vector2Normalize(engVector{-300, -4000});
    const float moved = Piece().position.x - q.x;
    EXPECT_GT(moved, 0.0f) << "a horizontal slide";
    EXPECT_FLOAT_EQ(Piece().position.y, q.y) << "the vertical part is not taken";
    // 1.3 x the x part of one step of 600 a second (10 a frame).
    EXPECT_NEAR(moved, -1.3f * d.x * 10.0f, 0.2f);
}

TEST_F(SpriteOnTheWayTest, ADragSpeedBelow0DrivesThePieceAwayFromThePointer) {
    ASSERT_TRUE(Make());
    game->words.divide_min_lim = -600;
    // Grabbed, then the pointer held left of it for five frames: 10 a frame to the right.
    OnTheWayHold({OnTheWayScreen(16, 16), OnTheWayScreen(-200, 0)}, 5);
    EXPECT_NEAR(Piece().position.x, 50, 0.5f) << "away from the pointer";
    EXPECT_EQ(Piece().position.y, 0.0f);
}

TEST_F(SpriteOnTheWayTest, ThePieceOnTheLinesYIsWrongForBothSides) {
    for (float wantBelow : {0.0f, 1.0f}) {
        ASSERT_TRUE(Make({.slotMode = false}));
        Piece().need_position.y = wantBelow;
        for (float y : {29.0f, 30.0f, 31.0f}) {
            Piece().position.y = y;
            const bool right = wantBelow == 0.0f ? y > 30.0f : y < 30.0f;
            EXPECT_EQ(game->CheckGoal(), right) << wantBelow << " at " << y;
            EXPECT_EQ(Piece().m_nImage, right ? 4 : 1);
        }
    }
}

TEST_F(SpriteOnTheWayTest, PiecesOfOneIntegerYDrawInListOrder) {
    ASSERT_TRUE(Make({.secondPiece = true}));
    Piece().position.y = 5.9f;
    Sprite(1003).position.y = 5.1f;
    std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    // The last two quads are the pieces: 1001 (at x 0) then 1003 (at x 100).
    ASSERT_GE(draws.size(), 2u);
    std::vector<float> lefts;
    for (const RecordedDraw& draw : draws)
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) lefts.push_back(draw.vertices[q].x);
    ASSERT_GE(lefts.size(), 2u);
    EXPECT_NEAR(lefts[lefts.size() - 2], set_g_fixture::kOriginX + 0, 0.6f);
    EXPECT_NEAR(lefts[lefts.size() - 1], set_g_fixture::kOriginX + 100, 0.6f);
    // A lower integer y draws later.
    Piece().position.y = 7.0f;
    draws = harness->drawn([&] { game->Render(); });
    lefts.clear();
    for (const RecordedDraw& draw : draws)
        for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) lefts.push_back(draw.vertices[q].x);
    EXPECT_NEAR(lefts.back(), set_g_fixture::kOriginX + 0, 0.6f);
}

TEST_F(SpriteOnTheWayTest, TheResetFreesTheSlotsAsDescribedAndLetsARunningWinEffectGoOn) {
    MiniGameFixture fixture = on_the_way_fixture::Fixture();
    fixture.emitters.insert("otw_win");
    ASSERT_TRUE(MakeGame(230, fixture));
    OnTheWayHold({OnTheWayScreen(16, 16), OnTheWayScreen(216, 16)}, 40);
    ASSERT_EQ(game->m_nPhase, CSpriteOnTheWay::kSolved);
    const int effect = game->m_nParticle;
    ASSERT_NE(effect, -1) << "the win effect runs";
    harness->reset();
    ASSERT_NE(harness->game(), nullptr) << "the window stays while the effect runs";
    EXPECT_EQ(Piece().position, on_the_way_fixture::kSlotAt[0]);
    EXPECT_FALSE(Sprite(2001).accept_good_state);
    EXPECT_TRUE(Sprite(2002).accept_good_state);
    EXPECT_EQ(game->m_nParticle, effect) << "the reset leaves the running effect alone";
    EXPECT_EQ(game->m_nPhase, CSpriteOnTheWay::kIdle);
}

TEST_F(SpriteOnTheWayTest, AResetMidDragLetsThePlayGoOn) {
    ASSERT_TRUE(Make());
    OnTheWayHold({OnTheWayScreen(16, 16), OnTheWayScreen(120, 16)}, 20);
    harness->reset();
    EXPECT_FALSE(Sprite(2001).accept_good_state) << "back to the description's flags";
    OnTheWayHold({OnTheWayScreen(16, 16), OnTheWayScreen(216, 16)}, 40);
    EXPECT_EQ(Piece().position, on_the_way_fixture::kSlotAt[1]);
}

TEST_F(SpriteOnTheWayTest, WithoutTheTrackNothingMoves) {
    ASSERT_TRUE(Make({.withTrack = false}));
    OnTheWayHold({OnTheWayScreen(16, 16), OnTheWayScreen(216, 16)}, 30);
    EXPECT_EQ(Piece().position, on_the_way_fixture::kSlotAt[0]);
    EXPECT_EQ(LogLinesWith("no track"), 1);
}

}  // namespace
