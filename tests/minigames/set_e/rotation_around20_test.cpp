// Interlocking rings (279) on the harness: a step carries every piece of the ring onto its
// neighbour's place at 3 radians a second, ending once a frame would pass the step; the shared
// pieces move with either ring and the merged copy stays out of sight; the solving press and the
// wrong one; no demands; a ring without pieces and a button naming nothing; reset rebuilds the
// copies; the turned ring is drawn where it stands.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "minigames/set_e/RotationAround20.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/RotationAround20Fixture.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

namespace rings = rotation_around20_fixture;
constexpr int kRingsType = 279;
// A ring has six places, so a step is a sixth of a turn: 60 degrees, 1.0472 radians.
constexpr float kRingsStep = 6.2831855f / 6.0f;

// 201 and 202 are the ids of the two ring centres. The rings cross at two points, and a piece
// standing there belongs to both.
class RotationAround20Test : public SetEGameTest<CRotationAround_20> {
protected:
    CRotationAround_20* Make(const std::function<void(TWordsDesc&)>& edit = {}) {
        if (!MakeGame(kRingsType, rings::Fixture(edit))) return nullptr;
        UntilGateOpen();
        harness->frames(2);
        return game;
    }
    // The places come in CollectRing's order, so two results compare equal only if that order is
    // unchanged too. The centre must exist, as the sprite found is used directly.
    std::vector<engVector> RingPlaces(int centre) {
        std::vector<engVector> places;
        for (const size_t i : game->CollectRing(*game->GetSpriteById(centre)))
            places.push_back(game->words.Sprites_Desc_States[i].position);
        return places;
    }
    // The one piece of colour 2 on the field.
    TSpriteStates* BluePiece() {
        // The merged copies are pieces as well, parked at x = -1000; the limit of -400 leaves them
        // out. The pointer goes into the sprite list and holds while that list keeps its size.
        for (TSpriteStates& sprite : game->words.Sprites_Desc_States)
            if (sprite.mutex == CRotationAround_20::kPiece && sprite.sequence == 2 && sprite.position.x > -400)
                return &sprite;
        return nullptr;
    }
    void Press(const engVector& at) {
        harness->click(at.x, at.y);
        harness->move(100, 700);
    }
    // Counts the frames until the turn is over, whether the game is then idle or won; -1 when the
    // cap is reached. A step takes 1.0472 / 3 = 0.35 s, about 21 frames.
    int FramesUntilIdle(int cap = 60) {
        for (int i = 0; i < cap; ++i) {
            if (game->m_nState != CRotationAround_20::kTurning) return i;
            harness->frame();
        }
        return -1;
    }
};

// Half a unit allows for the rounding that builds up as a piece is turned frame by frame.
bool RingsNear(const engVector& a, const engVector& b) { return (a - b).Length() < 0.5f; }

TEST_F(RotationAround20Test, AStepCarriesEveryPieceOntoItsNeighboursPlaceAtThreeRadiansASecond) {
    ASSERT_TRUE(Make());
    const std::vector<engVector> before = RingPlaces(202);
    ASSERT_EQ(before.size(), 6u) << "four of its own and the two it shares";
    // The indices are taken before the press, so each piece is followed by its index and not by
    // its place in the ring, which the turn changes.
    const std::vector<size_t> ring = game->CollectRing(*game->GetSpriteById(202));
    Press(rings::TurnOnClick());  // pressed in the first frame, two frames of the turn
    ASSERT_EQ(game->m_nState, CRotationAround_20::kTurning);
    EXPECT_NEAR(game->m_fStep, kRingsStep, 1e-5f);
    harness->frames(4);
    // Six frames at 3 radians a second give 0.3; the limits, 0.283 and 0.311, allow for a frame of
    // 16 to 17 ms.
    EXPECT_GT(game->m_fTurned, 6 * 0.016f * 3.0f - 0.005f);
    EXPECT_LT(game->m_fTurned, 6 * 0.017f * 3.0f + 0.005f) << "3 rad/s for six frames";
    ASSERT_GE(FramesUntilIdle(), 0);
    EXPECT_NEAR(game->m_fTurned, kRingsStep, 1e-5f) << "cut to the step";
    for (size_t k = 0; k < ring.size(); ++k) {
        const engVector now = game->words.Sprites_Desc_States[ring[k]].position;
        EXPECT_TRUE(RingsNear(now, CTemplateMiniGame::RotatePoint(rings::kCentre2, before[k], kRingsStep)))
            << "piece " << k << " a step counter-clockwise";
        // A second check that does not depend on RotatePoint: the new place must be one of the six
        // old ones.
        bool onAPlace = false;
        for (const engVector& place : before) onAPlace = onAPlace || RingsNear(now, place);
        EXPECT_TRUE(onAPlace) << "piece " << k << " stands where a neighbour stood";
    }
    EXPECT_EQ(CountSound(*harness, "ra_press"), 1);
    EXPECT_FALSE(Completed()) << "the blue piece is still on ring 201";
}

TEST_F(RotationAround20Test, ATurnReachingItsStepExactlyEndsOnlyWhenTheNextWouldPassIt) {
    ASSERT_TRUE(Make());
    Press(rings::TurnOnClick());
    ASSERT_EQ(game->m_nState, CRotationAround_20::kTurning);
    // A frame whose 3 rad/s bring the turn exactly onto its step.
    float dt = (game->m_fStep - game->m_fTurned) / 3.0f;
    // The division is rounded, so the sum can miss the step by a hair. nextafter moves dt by the
    // smallest possible amount, up or down, until the sum is exact; the assertion below catches a
    // search that ran out.
    for (int i = 0; i < 64 && game->m_fTurned + 3.0f * dt != game->m_fStep; ++i)
        dt = std::nextafter(dt, game->m_fTurned + 3.0f * dt < game->m_fStep ? 1.0f : 0.0f);
    ASSERT_EQ(game->m_fTurned + 3.0f * dt, game->m_fStep);
    // Called directly because the harness's frames have their own length and could not land on the
    // step.
    game->Update(dt);
    EXPECT_EQ(game->m_nState, CRotationAround_20::kTurning) << "on the step, not past it";
    EXPECT_EQ(game->m_fTurned, game->m_fStep);
    // The turn ends only when it would go beyond the step. Here nothing is left to turn, so this
    // frame changes the state but not the angle.
    game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(game->m_nState, CRotationAround_20::kIdle);
    EXPECT_EQ(game->m_fTurned, game->m_fStep) << "the last frame turns by nothing";
}

TEST_F(RotationAround20Test, ASharedPieceMovesWithEitherRingAndTheMergedCopyStaysOutOfSight) {
    for (const int turned : {201, 202}) {
        SCOPED_TRACE(turned);
        ASSERT_TRUE(Make([&](TWordsDesc& d) {
            // The `brush` of a button (500 and 501) names the centre it turns, so both buttons are
            // set to the ring under test.
            for (TSpriteStates& s : d.Sprites_Desc_States)
                if (s.mutex == 500 || s.mutex == 501) s.brush = turned;
            // This takes the demand away, so the turn ends in the won state; FramesUntilIdle
            // accepts that as well.
            d.Sprites_Desc_States[0].need_state = 0;
        }));
        int hidden = 0;
        for (const TSpriteStates& s : game->words.Sprites_Desc_States)
            hidden += s.mutex == CRotationAround_20::kPiece && s.position == engVector{-1000, -1000};
        EXPECT_EQ(hidden, 2) << "ring 202's copies at the two crossings";
        TSpriteStates* blue = BluePiece();
        ASSERT_TRUE(blue);
        const engVector start = blue->position;
        // Each ring still has six pieces although two copies are hidden, because the shared ones
        // count for both: 6 + 6 - 2 = 10 on the field.
        EXPECT_EQ(RingPlaces(201).size(), 6u);
        EXPECT_EQ(RingPlaces(202).size(), 6u);
        Press(rings::TurnOnClick());
        ASSERT_GE(FramesUntilIdle(), 0);
        const engVector centre = turned == 201 ? rings::kCentre1 : rings::kCentre2;
        // The blue piece stands at a crossing, so it must turn about whichever centre was chosen.
        EXPECT_TRUE(RingsNear(blue->position, CTemplateMiniGame::RotatePoint(centre, start, kRingsStep)));
    }
}

TEST_F(RotationAround20Test, TheClockwisePressSolvesTheCounterClockwiseOneDoesNot) {
    ASSERT_TRUE(Make());
    Press(rings::TurnOnClick());
    ASSERT_GE(FramesUntilIdle(), 0);
    EXPECT_EQ(game->m_nState, CRotationAround_20::kIdle);
    EXPECT_FALSE(game->IsWon());
    // One step on and one back cancel out, so the next press is the first real step clockwise from
    // the start, and that one solves it.
    Press(rings::TurnBackClick());  // back to the start
    ASSERT_GE(FramesUntilIdle(), 0);
    EXPECT_FALSE(game->IsWon());
    Press(rings::TurnBackClick());
    ASSERT_GE(FramesUntilIdle(), 0);
    EXPECT_TRUE(game->IsWon());
    // The blue piece stands at the top of ring 202, off ring 201; it is drawn there.
    TSpriteStates* blue = BluePiece();
    ASSERT_TRUE(blue);
    // The y axis points down, so the top of the ring is the centre less the radius.
    EXPECT_TRUE(RingsNear(blue->position, rings::kCentre2 + engVector{0, -rings::kRadius}));
    const std::vector<RecordedDraw> drawn = harness->drawn([this] { game->Render(); });
    const engVector at = rings::OnScreen(blue->position);
    EXPECT_TRUE(HasQuadBox(DrawnQuadBoxes(drawn), at.x - 12, at.y - 12, at.x + 12, at.y + 12));
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
}

TEST_F(RotationAround20Test, ClicksDuringATurnAreIgnored) {
    ASSERT_TRUE(Make());
    Press(rings::TurnOnClick());
    // This press comes two frames into a turn of about 21. m_bNegative stays false, so the
    // direction of the first press is kept.
    Press(rings::TurnBackClick());
    EXPECT_FALSE(game->m_bNegative);
    EXPECT_EQ(CountSound(*harness, "ra_press"), 1);
}

TEST_F(RotationAround20Test, WithNoDemandTheFirstTurnWins) {
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.Sprites_Desc_States[0].need_state = 0; }));
    // The condition already holds, yet the game stays open: the win is looked for when a turn
    // ends, not before.
    EXPECT_TRUE(game->IsWon());
    Press(rings::TurnOnClick());
    ASSERT_GE(FramesUntilIdle(), 0);
    EXPECT_EQ(game->m_nState, CRotationAround_20::kWon);
    EXPECT_GE(FramesUntilClosed(*harness, 120), 0);
}

TEST_F(RotationAround20Test, AButtonOnARingWithoutPiecesOrOnNoCentreOnlyPlaysItsSound) {
    for (const int centre : {203, 999}) {
        SCOPED_TRACE(centre);
        ASSERT_TRUE(Make([&](TWordsDesc& d) {
            // A copy of a centre with its neighbours cleared gives a ring without pieces. 203
            // names this ring, 999 no sprite at all; neither may start a turn.
            TSpriteStates empty = d.Sprites_Desc_States[0];
            empty.id = 203;
            empty.position = {100, 400};
            empty.neighbors.clear();
            d.Sprites_Desc_States.push_back(empty);
            for (TSpriteStates& s : d.Sprites_Desc_States)
                if (s.mutex == 500) s.brush = centre;
        }));
        const std::vector<engVector> before = RingPlaces(202);
        Press(rings::TurnOnClick());
        harness->frames(3);
        EXPECT_EQ(CountSound(*harness, "ra_press"), 1);
        EXPECT_EQ(game->m_nState, CRotationAround_20::kIdle);
        // Exact equality is right here, as no piece may have moved even slightly.
        EXPECT_EQ(RingPlaces(202), before);
    }
}

TEST_F(RotationAround20Test, ResetRebuildsTheCopiesFromTheDescription) {
    ASSERT_TRUE(Make());
    // This count includes the copies the game made when it was built. A reset that started from
    // the current list instead of the description would add to it.
    const size_t sprites = game->words.Sprites_Desc_States.size();
    const std::vector<engVector> start = RingPlaces(201);
    Press(rings::TurnOnClick());
    ASSERT_GE(FramesUntilIdle(), 0);
    ASSERT_NE(RingPlaces(201), start);
    harness->reset();
    harness->frames(2);
    // The game is fetched from the harness again, since the old pointer need not be valid after
    // the reset.
    game = dynamic_cast<CRotationAround_20*>(harness->game());
    ASSERT_TRUE(game);
    EXPECT_EQ(game->words.Sprites_Desc_States.size(), sprites) << "no copies of copies";
    EXPECT_EQ(RingPlaces(201), start);
    EXPECT_EQ(game->m_nState, CRotationAround_20::kIdle);
    EXPECT_FALSE(game->SaveState().has_value()) << "no state text of its own";
    // Even a well-formed but empty array is refused.
    EXPECT_FALSE(game->LoadState("<Serialize><eng_vec_array size=\"0\"/></Serialize>"));
}

TEST(RotationAround20Crossings, CirclesCrossAtTwoPointsTouchAtOneAndOtherwiseNot) {
    engVector points[2];
    EXPECT_EQ(CRotationAround_20::CircleIntersections({0, 0}, 60, {100, 0}, 60, points), 2);
    EXPECT_NEAR(points[0].x, 50, 1e-3f);
    // With radii of 60 and centres 100 apart, the crossings lie at x = 50 and y = ±sqrt(3600 -
    // 2500) = ±33.17. fabs leaves open which of the two comes first.
    EXPECT_NEAR(std::fabs(points[0].y), std::sqrt(1100.0f), 1e-2f);
    // 50 + 50 equals the distance, which counts as one point; at 100.5 the circles no longer meet.
    EXPECT_EQ(CRotationAround_20::CircleIntersections({0, 0}, 50, {100, 0}, 50, points), 1) << "touching";
    EXPECT_EQ(CRotationAround_20::CircleIntersections({0, 0}, 50, {100.5f, 0}, 50, points), 0);
    // Touching from the inside (10 = 60 - 50) counts as no crossing, unlike touching from the
    // outside.
    EXPECT_EQ(CRotationAround_20::CircleIntersections({0, 0}, 60, {10, 0}, 50, points), 0) << "inside, d = |r1 - r2|";
    // Without a crossing the points are overwritten with this mark, so a caller does not read
    // those of an earlier call.
    EXPECT_EQ(points[0].x, CRotationAround_20::kNoCrossing);
}

}  // namespace
