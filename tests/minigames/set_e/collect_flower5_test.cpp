// The discs whose petals orbit them (317) on the harness: facing petals trade places and solve, with
// their looks; the refusals of the exchange (the same petal twice, beyond the reach, tilted off an
// axis, turned away); a disc's turn with its link at a known time and from either side; a step of
// "angles" 0; the curve without its paths; a trigger's transfer; the empty state; reset and skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "minigames/set_e/CollectFlower5.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/CollectFlower5Fixture.h"
#include "tests/minigames/set_e/SetETestSupport.h"

namespace {

namespace petals = collect_flower5_fixture;
constexpr int kPetalDiscsType = 317;
// Angles in these tests are radians: a quarter turn here, half a turn in the next constant.
constexpr float kPetalDiscsQuarter = 1.5707964f;
constexpr float kPetalDiscsPi = 3.1415927f;

// Tests build a game with Make, play it by clicks at the fixture's points and then read the game's
// own fields. Petals A and B start on each other's disc, facing and 80 apart, while C and D are
// already at home, so one exchange of A and B solves the game. A petal's `sequence` is the number
// of the disc it stands on.
class CollectFlower5Test : public SetEGameTest<CCollectFlower_5> {
protected:
    // The edit changes the description before the game is built from it, which is how a test sets
    // reach, steps, paths or triggers. A game that can't be made gives null, hence the ASSERT_TRUE
    // around the calls. A second call in the same test replaces `game`.
    CCollectFlower_5* Make(const std::function<void(TWordsDesc&)>& edit = {}) {
        if (!MakeGame(kPetalDiscsType, petals::Fixture(edit))) return nullptr;
        UntilGateOpen();
        harness->frames(2);
        return game;
    }
    // Returns a reference into the current game's list, so take it again after Make or a reset. An
    // index outside the list throws instead of reading past it.
    TSpriteStates& At(int index) { return game->words.Sprites_Desc_States.at(index); }
    // Two frames pass after the click, so whatever a test reads next is already two frames into
    // any move the click began.
    void ClickAt(const engVector& at) {
        harness->click(at.x, at.y);
        harness->frames(2);
    }
    // The first click selects A and the second tests the pair and, if it passes, starts the move.
    // The order matters to tests that read which petal is `m_pFirst`.
    void Exchange() {
        ClickAt(petals::PetalAClick());
        ClickAt(petals::PetalBClick());
    }
    // The state is looked at before each frame, so a game that is already idle gives 0 and a move
    // that outlasts the cap gives -1. A refused move therefore also gives 0, and a test that needs
    // proof of a start must check the state first.
    int FramesUntilIdle(int cap = 120) {
        for (int i = 0; i < cap; ++i) {
            if (game->m_nState == CCollectFlower_5::kIdle) return i;
            harness->frame();
        }
        return -1;
    }
};

TEST_F(CollectFlower5Test, FacingPetalsTradePlacesTheirLooksFollowAndTheGameIsSolved) {
    ASSERT_TRUE(Make());
    Sprite* wrong = game->GetResourceSprite("cf_petal_wrong");
    Sprite* own = game->GetResourceSprite("cf_petal_own");
    EXPECT_EQ(At(petals::kPetalA).m_nImage, CCollectFlower_5::kImageWrongDisc);
    EXPECT_EQ(At(petals::kPetalC).m_nImage, CCollectFlower_5::kImageOwnDisc);
    // Only the game's Render runs inside the recording, so the quads counted are the game's own.
    // The four petals split into two of each picture.
    const std::vector<RecordedDraw> before = harness->drawn([this] { game->Render(); });
    EXPECT_EQ(QuadsOfPicture(before, wrong), 2) << "A and B are drawn on the wrong disc";
    EXPECT_EQ(QuadsOfPicture(before, own), 2);
    ClickAt(petals::PetalAClick());
    EXPECT_EQ(game->m_pFirst, &At(petals::kPetalA));
    ClickAt(petals::PetalBClick());
    EXPECT_EQ(game->m_nState, CCollectFlower_5::kExchange);
    EXPECT_EQ(CountSound(*harness, "cf_petal_press"), 2);
    ASSERT_GE(FramesUntilIdle(), 0);
    // The disc numbers change hands as the move ends: A goes from 1 to 2 and B from 2 to 1. With
    // both at home the game counts as complete in that same frame, before the pictures have
    // changed.
    EXPECT_EQ(At(petals::kPetalA).sequence, 2);
    EXPECT_EQ(At(petals::kPetalB).sequence, 1);
    EXPECT_TRUE(game->completeFlag);
    EXPECT_EQ(At(petals::kPetalA).position, (engVector{220, 150})) << "A stands where B stood";
    EXPECT_EQ(At(petals::kPetalB).position, (engVector{140, 150}));
    EXPECT_NEAR(At(petals::kPetalA).m_fAngle, kPetalDiscsPi, 0.02f) << "with B's angle";
    // Each keeps the other's former position as its "need_position", which the placing of the next
    // frame takes as an offset from the new disc.
    EXPECT_EQ(At(petals::kPetalA).need_position, (engVector{220, 150}));
    EXPECT_EQ(At(petals::kPetalB).need_position, (engVector{140, 150}));
    // The looks follow in the next frame's step; the drawing of the game alone shows them.
    const std::vector<RecordedDraw> drawn = harness->drawn([this] {
        // Update is called by hand inside the recording because the pictures change in the step,
        // while the drawing shows the result. A whole harness frame would not isolate the game's
        // drawing.
        game->Update(0.016f);
        game->Render();
    });
    EXPECT_EQ(At(petals::kPetalA).m_nImage, CCollectFlower_5::kImageOwnDisc);
    EXPECT_EQ(At(petals::kPetalA).position, (engVector{220, 150}) + petals::kDisc2At) << "B's place from disc 2";
    EXPECT_EQ(At(petals::kPetalB).position, (engVector{140, 150}) + petals::kDisc1At);
    EXPECT_EQ(QuadsOfPicture(drawn, wrong), 0);
    EXPECT_EQ(QuadsOfPicture(drawn, own), 4);
    EXPECT_GE(FramesUntilClosed(*harness, 240), 0);
}

TEST_F(CollectFlower5Test, TheExchangeIsRefusedForTheSamePetalTwiceBeyondTheReachAndAfterATurn) {
    // Each row breaks one condition of the exchange and leaves the others satisfied, so a refusal
    // can be traced to that condition.
    struct Refusal {
        const char* what;
        float reach;
        bool samePetal;
        bool turnFirst;
    };
    const Refusal refusals[] = {
        {"the same petal twice", 100, true, false},
        {"80 apart, reach 79.9", 79.9f, false, false},
        {"the discs turned away", 100, false, true},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        // A stands at x 140 and B at x 220 on the same height, which makes the distance 80. A
        // reach of 79.9 just misses it, and the check after the loop shows that 80 is enough, so
        // the limit is inclusive.
        ASSERT_TRUE(Make([&](TWordsDesc& d) { d.divide_max_lim = r.reach; }));
        if (r.turnFirst) {
            ClickAt(petals::Disc1Click());
            // Waiting for the turn to finish makes sure the refusal comes from the petals' new
            // angles and not from a turn still running.
            ASSERT_GE(FramesUntilIdle(), 0);
        }
        ClickAt(petals::PetalAClick());
        ClickAt(r.samePetal ? petals::PetalAClick() : petals::PetalBClick());
        EXPECT_EQ(game->m_nState, CCollectFlower_5::kIdle);
        EXPECT_EQ(game->m_pFirst, nullptr) << "the selection is cleared";
        EXPECT_EQ(game->m_pSecond, nullptr);
        // Twenty more frames give a wrongly started exchange time to show in A's disc number.
        harness->frames(20);
        EXPECT_EQ(At(petals::kPetalA).sequence, 1);
        EXPECT_FALSE(Completed());
    }
    // At the reach itself the exchange starts.
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.divide_max_lim = 80; }));
    Exchange();
    EXPECT_EQ(game->m_nState, CCollectFlower_5::kExchange);
}

TEST_F(CollectFlower5Test, APetalTiltedMoreThanATenthOfAQuarterTurnIsRefusedByTheTipTest) {
    ASSERT_TRUE(Make());
    // These are copies, and PassesExchangeTest takes the petals as arguments, so the angles and
    // places set below leave the game's own entries alone.
    TSpriteStates p = At(petals::kPetalA), q = At(petals::kPetalB);
    struct Tilt {
        float share;  // of a quarter turn
        bool passes;
    };
    // The limit lies at 0.1 of a quarter turn, or 9 degrees: 0.095 is 8.55 degrees and passes,
    // 0.105 is 9.45 degrees and fails. A share of 0.995 passes again because it is only 0.005
    // short of the next axis.
    for (const Tilt& t : {Tilt{0.0f, true}, Tilt{0.095f, true}, Tilt{0.105f, false}, Tilt{0.995f, true}}) {
        SCOPED_TRACE(t.share);
        p.m_fAngle = t.share * kPetalDiscsQuarter;
        // Half a turn between the two angles keeps the petals exactly facing at every tilt, so the
        // tilt alone decides the result.
        q.m_fAngle = p.m_fAngle + kPetalDiscsPi;
        // The petals lie along their tips, 80 apart: the tips 16 apart.
        q.position = p.position + engVector{std::cos(p.m_fAngle), std::sin(p.m_fAngle)} * 80.0f;
        EXPECT_EQ(game->PassesExchangeTest(p, q), t.passes);
    }
    // Not facing (the cosine -0.89) fails whatever the tilt.
    p.m_fAngle = 0.0f;
    // This is about 153 degrees where facing petals have 180. The first petal lies on the axis and
    // the distance is still 80, so neither of those explains the refusal.
    q.m_fAngle = std::acos(-0.89f);
    q.position = p.position + engVector{80, 0};
    EXPECT_FALSE(game->PassesExchangeTest(p, q));
}

TEST_F(CollectFlower5Test, ADiscTurnsItsStepWithItsLinkTheOtherWayAtTheStepSpeedFromEitherSide) {
    // A negative step turns the disc the other way, which also brings in the wrapping of the final
    // angle.
    for (const float step : {kPetalDiscsQuarter, -kPetalDiscsQuarter}) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(Make([&](TWordsDesc& d) { d.Sprites_Desc_States[0].velocity_angle = step; }));
        ClickAt(petals::Disc1Click());  // two frames of the turn at 6 rad/s
        EXPECT_EQ(game->m_nState, CCollectFlower_5::kTurning);
        // One window serves both directions because the angle stays signed during the turn: after
        // two frames it is about 0.2 or -0.2, not yet wrapped to a positive value.
        const float done = std::fabs(At(petals::kDisc1).m_fAngle);
        EXPECT_GT(done, 0.15f);
        EXPECT_LT(done, 0.25f) << "about 6 x 0.033 rad";
        EXPECT_NEAR(At(petals::kDisc2).m_fAngle, -At(petals::kDisc1).m_fAngle, 1e-4f);
        // A quarter turn at 6 rad/s takes about 0.26 s, some 16 frames, so 30 leaves room without
        // hiding a turn that fails to stop.
        ASSERT_GE(FramesUntilIdle(30), 0) << "the turn arrives";
        float expected = step;
        // On arrival a negative angle is brought into the range from 0 to a whole turn: -1.5708 +
        // 6.2832 = 4.7124.
        if (expected < 0) expected += 2 * kPetalDiscsPi;
        EXPECT_NEAR(At(petals::kDisc1).m_fAngle, expected, 1e-4f);
        EXPECT_NEAR(At(petals::kPetalA).m_fAngle, expected, 0.02f) << "the petal rides its disc";
        EXPECT_EQ(CountSound(*harness, "cf_disc_press"), 1);
    }
}

TEST_F(CollectFlower5Test, AStepOfAnglesZeroIsAWholeTurnAndTheGoodStateFlagSetsTheStep) {
    EXPECT_NEAR(CCollectFlower_5::StepOf(TSpriteStates{}), 2 * kPetalDiscsPi, 1e-5f) << "\"angles\" 1 by default";
    TSpriteStates none;
    none.angles = 0;
    // The step is a whole turn divided by `angles`; 0 has to give the same whole turn as 1 instead
    // of a division by zero.
    EXPECT_NEAR(CCollectFlower_5::StepOf(none), 2 * kPetalDiscsPi, 1e-5f);
    ASSERT_TRUE(Make([](TWordsDesc& d) {
        d.Sprites_Desc_States[1].accept_good_state = true;
        d.Sprites_Desc_States[1].angles = 8;
    }));
    // With the flag set, the step is worked out from `angles`: 8 gives 2 pi / 8 = pi / 4. The disc
    // also begins one such step away from 0, and its petals must agree.
    EXPECT_NEAR(At(petals::kDisc2).velocity_angle, kPetalDiscsPi / 4, 1e-5f);
    EXPECT_NEAR(At(petals::kDisc2).m_fAngle, kPetalDiscsPi / 4, 1e-5f);
    EXPECT_NEAR(At(petals::kPetalD).m_fAngle, kPetalDiscsPi / 4, 0.02f) << "its petals start turned with it";
}

TEST_F(CollectFlower5Test, ACurvedExchangeWithoutItsPathsGoesStraightWithOneLogLine) {
    ASSERT_TRUE(Make([](TWordsDesc& d) {
        // This flag asks for the curved move, but the description holds no path entries. The
        // exchange must then still run to its end on the straight way.
        d.blink_mg_objects_particle = true;
        d.states_interpolation_speed = 0.1f;
    }));
    Exchange();
    EXPECT_FALSE(game->m_bCurved);
    ASSERT_GE(FramesUntilIdle(), 0);
    EXPECT_TRUE(game->completeFlag);
    // The line is written once for the exchange, not once for every frame of it.
    EXPECT_EQ(LogLinesWith("without its two paths"), 1);
}

TEST_F(CollectFlower5Test, ACurvedExchangeFollowsItsPathsAndLandsOnTheirEnds) {
    ASSERT_TRUE(Make([](TWordsDesc& d) {
        d.blink_mg_objects_particle = true;
        d.states_interpolation_speed = 0.25f;
        TSpriteStates path;
        // Both directions share these control points, which lie at y 100, above the petals' line
        // at y 150. Each direction needs its own entry: 1 to 2 here, 2 to 1 below.
        path.Points = {{150, 100}, {210, 100}};
        path.icon_position = {1, 2};
        d.Sprites_Desc_States.push_back(path);
        path.icon_position = {2, 1};
        d.Sprites_Desc_States.push_back(path);
    }));
    ClickAt(petals::PetalAClick());
    // ClickAt would let two more frames go by, half of this four-frame move, before the loop could
    // sample any position.
    harness->click(petals::PetalBClick().x, petals::PetalBClick().y);
    ASSERT_TRUE(game->m_bCurved);
    // Screen y grows downward, so the highest point of the path is the smallest y. A straight move
    // would stay at 150.
    float highest = 1e9f;
    for (int i = 0; i < 10 && game->m_nState != CCollectFlower_5::kIdle; ++i) {
        harness->frame();
        highest = std::min(highest, At(petals::kPetalA).position.y);
    }
    EXPECT_EQ(game->m_nState, CCollectFlower_5::kIdle) << "four frames of a quarter";
    EXPECT_LT(highest, 130.0f) << "the curve bends up toward its control points";
    EXPECT_EQ(At(petals::kPetalA).sequence, 2);
    EXPECT_TRUE(game->completeFlag);
}

TEST_F(CollectFlower5Test, TheEmptyListIsSavedAndReadBackOnlyRefreshesCompletion) {
    ASSERT_TRUE(Make());
    const std::optional<std::string> saved = game->SaveState();
    ASSERT_TRUE(saved);
    EXPECT_EQ(RawStateText(*saved), "<Serialize><eng_vec_array size=\"0\"/></Serialize>");
    // Writing the disc numbers directly solves the board without a move, so `completeFlag` can
    // only turn true through the LoadState below.
    At(petals::kPetalA).sequence = 2;
    At(petals::kPetalB).sequence = 1;
    const engVector before = At(petals::kPetalA).position;
    EXPECT_TRUE(game->LoadState(saved->c_str()));
    EXPECT_TRUE(game->completeFlag);
    // The empty list carries no places, so loading must leave the petals where they are. Text that
    // can't be read is refused with false.
    EXPECT_EQ(At(petals::kPetalA).position, before);
    EXPECT_FALSE(game->LoadState("no state"));
}

TEST_F(CollectFlower5Test, ATriggerSendsThePetalItPointsAtToTheDiscAnglesDepNames) {
    ASSERT_TRUE(Make([](TWordsDesc& d) {
        TParam receivers;
        receivers.name = "angles_dep";
        // All four actions name disc 2, so the receiver is the same whichever of them the disc's
        // angle selects.
        receivers.actions = {"2", "2", "2", "2"};
        d.params.push_back(receivers);
        TSpriteStates trigger;
        trigger.mutex = 1000;
        trigger.sequence = 1;
        trigger.paint = 1;
        trigger.need_position = {0, -40};
        trigger.press_sound = "cf_trigger";
        trigger.States = {"cf_petal", "cf_petal"};
        d.Sprites_Desc_States.push_back(trigger);
    }));
    TSpriteStates& trigger = game->words.Sprites_Desc_States.back();
    // Asking for the transfer before the click checks the choice of petals apart from the move
    // that follows.
    const CCollectFlower_5::Transfer found = game->FindTransfer(trigger);
    // The trigger at angle 0 points at disc 1's petal A; disc 2 (entry 3 for disc 1 at angle 0) takes
    // it at its petal D (angle 0, its image 4 unlike A's 3).
    EXPECT_EQ(found.departing, &At(petals::kPetalA));
    EXPECT_EQ(found.landing, &At(petals::kPetalD));
    ClickAt(petals::OnScreen({100, 110}));
    EXPECT_EQ(CountSound(*harness, "cf_trigger"), 1);
    EXPECT_EQ(game->m_nState, CCollectFlower_5::kTransfer);
    ASSERT_GE(FramesUntilIdle(), 0);
    EXPECT_EQ(At(petals::kPetalA).sequence, 2);
    EXPECT_EQ(At(petals::kPetalD).sequence, 1);
    // One frame lets the placing run. Unlike after an exchange of facing petals, A then stands
    // exactly at D's old place, with no disc position added on top.
    harness->frame();
    EXPECT_EQ(At(petals::kPetalA).position, (engVector{300, 150})) << "where D stood";
    EXPECT_FALSE(game->completeFlag) << "D is now on the wrong disc";
    // A landing petal showing the departing one's image does not count.
    At(petals::kPetalA).m_nImage = At(petals::kPetalD).m_nImage;
    // The roles have changed by now: D stands on disc 1 as the departing petal and A on disc 2 as
    // the one to land on. Giving A the image of D leaves no petal to land on, and the result is
    // null.
    EXPECT_EQ(game->FindTransfer(trigger).landing, nullptr);
}

TEST_F(CollectFlower5Test, ResetTurnsTheDiscsBackAndSkipEndsTheGame) {
    ASSERT_TRUE(Make());
    ClickAt(petals::Disc1Click());
    ASSERT_GE(FramesUntilIdle(), 0);
    // Without this check the zero angle after the reset would prove nothing, since the disc also
    // starts at 0.
    ASSERT_NE(At(petals::kDisc1).m_fAngle, 0.0f);
    harness->reset();
    harness->frames(2);
    // The reset may put a new game object in place, so the pointer is fetched again before
    // anything is read through it. The cast gives null if the type is wrong.
    game = dynamic_cast<CCollectFlower_5*>(harness->game());
    ASSERT_TRUE(game);
    EXPECT_EQ(At(petals::kDisc1).m_fAngle, 0.0f);
    EXPECT_NEAR(At(petals::kPetalA).m_fAngle, 0.0f, 0.02f);
    EXPECT_EQ(At(petals::kPetalA).position, (engVector{140, 150}));
    EXPECT_EQ(game->m_nState, CCollectFlower_5::kIdle);
    EXPECT_GE(harness->skip(), 0);
}

}  // namespace
