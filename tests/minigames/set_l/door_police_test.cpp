// The sticks and pegs (50) on the harness: a click turning a stick only under "type_no_demo", a
// stick's line touching a peg beyond its end, sticks along each other not crossing, crossing
// sticks holding the win back, the completion "steam_time" after the solving release, a grab that
// does not jump the stick, a touched peg drawn again, the reset and the saved "level_sprite" list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "minigames/set_l/DoorPolice.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
constexpr int kPoliceType = 50;
const engVector kPoliceUpper{200, 40}, kPoliceLower{200, 200};
}  // namespace

class DoorPoliceTest : public SetLGameTest<CDoorPolice> {
protected:
    // A drag of the stick under `from` to `to`: the pointer resting on the stick a frame, pressed,
    // moved while held, released where it stopped.
    void DragStick(const engVector& from, const engVector& to) {
        Press(from, false);
        Press(from, true);
        Press(to, true);
        Press(to, false);
    }
};

TEST_F(DoorPoliceTest, AClickTurnsAStickAnEighthOnlyUnderTypeNoDemo) {
    for (const bool turns : {true, false}) {
        TWordsDesc description = set_l_fixture::DoorPoliceDescription();
        description.type_no_demo = turns;
        ASSERT_TRUE(Make(kPoliceType, description));
        Press(kPoliceLower, false);
        EXPECT_EQ(Piece(1).m_nImage, CDoorPolice::kLookOver);
        Press(kPoliceLower, true);
        EXPECT_EQ(Piece(1).m_nImage, CDoorPolice::kLookHeld);
        Press(kPoliceLower, false);
        EXPECT_FLOAT_EQ(Piece(1).m_fAngle, turns ? 0.7853982f : 0.0f);
        EXPECT_EQ(Count("setl_grab"), 1);
        EXPECT_EQ(Count("setl_turn"), turns ? 1 : 0);
        EXPECT_EQ(Count("setl_drop"), turns ? 0 : 1);
        EXPECT_EQ(Piece(1).position, (engVector{200, 200})) << "a click moves nothing";
    }
    // Eight eighths add up to just short of 6.2831855 and stay; the ninth passes it and comes round.
    ASSERT_TRUE(Make(kPoliceType, set_l_fixture::DoorPoliceDescription()));
    for (int turn = 0; turn < 9; ++turn) Click(kPoliceLower);
    EXPECT_NEAR(Piece(1).m_fAngle, 0.7853982f, 1e-5f);
}

TEST_F(DoorPoliceTest, AStickLineTouchesAPegBeyondItsEndAndAlongsideSticksDoNotCross) {
    ASSERT_TRUE(Make(kPoliceType, set_l_fixture::DoorPoliceDescription()));
    // Stick 1 dragged to (350, 120) spans x 250 to 450: its line runs through peg 1's centre at
    // x 150, 100 beyond the stick's left end.
    DragStick(kPoliceLower, {350, 120});
    EXPECT_EQ(Piece(1).position, (engVector{350, 120})) << "the stick follows the pointer one to one";
    ASSERT_EQ(game->m_vTouchedPegs.size(), 2u) << "peg 1 lies on the line, beyond the stick";
    EXPECT_TRUE(SolvedWithin(20));
}

TEST_F(DoorPoliceTest, TheTouchRadiusAndTheCrossingBoundaries) {
    struct Layout {
        engVector lowerAt;
        float lowerAngle;
        bool touched;  // peg 1 within its 20 of stick 1's line
        bool crossing;
    };
    const float quarter = 1.5707964f;
    for (const Layout& layout : {Layout{{200, 140}, 0.0f, true, false}, Layout{{200, 140.5f}, 0.0f, false, false},
                                 Layout{{200, 40}, 0.0f, false, false}, Layout{{150, 60}, quarter, true, true},
                                 Layout{{150, 141}, quarter, true, false}, Layout{{150, 140}, quarter, true, true}}) {
        ASSERT_TRUE(Make(kPoliceType, set_l_fixture::DoorPoliceDescription()));
        Piece(1).position = layout.lowerAt;
        Piece(1).m_fAngle = layout.lowerAngle;
        game->RecomputeTouchedPegs();
        const bool touched = std::find(game->m_vTouchedPegs.begin(), game->m_vTouchedPegs.end(), &Piece(3)) !=
                             game->m_vTouchedPegs.end();
        EXPECT_EQ(touched, layout.touched) << layout.lowerAt.x << ", " << layout.lowerAt.y;
        engVector a1, b1, a2, b2;
        ASSERT_TRUE(CDoorPolice::StickEnds(Piece(0), a1, b1));
        ASSERT_TRUE(CDoorPolice::StickEnds(Piece(1), a2, b2));
        EXPECT_EQ(CDoorPolice::SegmentsCross(a1, b1, a2, b2), layout.crossing)
            << layout.lowerAt.x << ", " << layout.lowerAt.y << ": laid along stick 0, one end on it, or off it";
        EXPECT_EQ(game->IsBoardSolved(), layout.touched && !layout.crossing);
    }
}

TEST_F(DoorPoliceTest, CrossingSticksHoldTheWinBackUntilTheyAreSeparated) {
    ASSERT_TRUE(Make(kPoliceType, set_l_fixture::DoorPoliceDescription()));
    Click(kPoliceLower);
    Click(kPoliceLower);  // upright: x 200, y 100 to 300
    ASSERT_NEAR(Piece(1).m_fAngle, 1.5707964f, 1e-5f);
    DragStick({200, 250}, {150, 100});  // x 150, y -50 to 150: through both pegs, across stick 0
    EXPECT_EQ(game->m_vTouchedPegs.size(), 2u);
    EXPECT_EQ(game->m_nState, CDoorPolice::kPlaying) << "the sticks cross";
    harness->frames(20);
    EXPECT_FALSE(game->completeFlag);
    DragStick({150, 120}, {150, 200});  // y 0 to 200: still across
    EXPECT_EQ(game->m_nState, CDoorPolice::kPlaying);
    DragStick({150, 200}, {150, 230});  // y 130 to 330: below stick 0, both pegs on its line
    EXPECT_EQ(game->m_nState, CDoorPolice::kSolved);
    EXPECT_EQ(Count("setl_drop"), 3);
    EXPECT_FALSE(game->completeFlag) << "\"steam_time\" 0.1 has not passed";
    Click({150, 230});
    EXPECT_EQ(Count("setl_grab"), 5) << "no press is taken once solved";
    EXPECT_TRUE(SolvedWithin(8));
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(DoorPoliceTest, AGrabFromAfarDoesNotJumpTheStickAndATouchedPegIsDrawnAgain) {
    ASSERT_TRUE(Make(kPoliceType, set_l_fixture::DoorPoliceDescription()));
    Press({450, 300}, false);
    Press(kPoliceLower, true);  // the pointer comes onto the stick in the press's own frame
    EXPECT_EQ(Piece(1).position, (engVector{200, 200}));
    Press(kPoliceLower, false);
    Sprite* peg = Image(Piece(2), TSpriteStates::kStatesList);
    harness->frame();
    size_t touched = 0, free = 0;
    for (const engVector& at : DrawnAt(peg)) {
        if (at == set_l_fixture::OnScreen({150, 40})) ++touched;
        if (at == set_l_fixture::OnScreen({150, 120})) ++free;
    }
    EXPECT_GT(free, 0u);
    EXPECT_EQ(touched, 2 * free) << "peg 0, touched by stick 0, is drawn twice as often as peg 1";
    EXPECT_EQ(game->m_vTouchedPegs.size(), 1u);
}

TEST_F(DoorPoliceTest, ATurnedStickIsPickedAlongItsLengthAndNotAcrossIt) {
    // The lower stick (200 x 40 about its centre) turned by one, three and five eighths: a point 70
    // along its length from the centre hits it, the same point mirrored across the stick's line
    // lies off it.
    for (const int eighths : {1, 3, 5}) {
        ASSERT_TRUE(Make(kPoliceType, set_l_fixture::DoorPoliceDescription()));
        for (int turn = 0; turn < eighths; ++turn) Click(kPoliceLower);
        const float angle = Piece(1).m_fAngle;
        ASSERT_NEAR(angle, 0.7853982f * static_cast<float>(eighths), 1e-5f);
        const engVector along{70.0f * std::cos(angle), 70.0f * std::sin(angle)};
        const engVector across{70.0f * std::cos(-angle), 70.0f * std::sin(-angle)};
        EXPECT_EQ(game->FindStickAt(set_l_fixture::OnScreen(kPoliceLower + along)), &Piece(1)) << eighths;
        EXPECT_EQ(game->FindStickAt(set_l_fixture::OnScreen(kPoliceLower + across)), nullptr) << eighths;
        // A drag from the stick's far part carries it.
        DragStick(kPoliceLower + along, kPoliceLower + along + engVector{0, 30});
        EXPECT_EQ(Piece(1).position, (kPoliceLower + engVector{0, 30})) << eighths;
    }
}

TEST_F(DoorPoliceTest, TheSpritesAreSavedAsLevelSpritesAndTheResetPutsThemHome) {
    ASSERT_TRUE(Make(kPoliceType, set_l_fixture::DoorPoliceDescription()));
    Click(kPoliceLower);
    const std::string saved = *game->SaveState();
    const std::string second =
        "\t<level_sprite>\n\t\t<activflower>0</activflower>\n\t\t<angle>0.785398185</angle>\n"
        "\t\t<coord x=\"200\" y=\"200\">\n\t\t\t<x>200</x>\n\t\t\t<y>200</y>\n\t\t</coord>\n"
        "\t\t<coormove>0</coormove>\n\t\t<spt_name>spt_setl_bar</spt_name>\n\t\t<spt_number>0</spt_number>\n"
        "\t</level_sprite>\n";
    EXPECT_EQ(saved.rfind("<?xml version=\"1.0\"?>\n<Serialize size=\"5\">\n", 0), 0u) << saved;
    EXPECT_NE(saved.find(second), std::string::npos) << saved;
    const MiniGameTexts texts = harness->save();
    ASSERT_NE(harness->restore(texts), nullptr);
    game = dynamic_cast<CDoorPolice*>(harness->game());
    ASSERT_NE(game, nullptr);
    EXPECT_NEAR(Piece(1).m_fAngle, 0.7853982f, 1e-6f);
    EXPECT_EQ(game->m_vTouchedPegs.size(), 1u) << "the touched pegs worked out again";
    EXPECT_FALSE(game->LoadState("garbage"));
    harness->frames(kGateFrames);
    DragStick(kPoliceLower, {230, 230});
    harness->reset();
    harness->frame();
    EXPECT_EQ(Piece(1).position, (engVector{200, 200}));
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 0.0f);
}
