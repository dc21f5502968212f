// The door dials (42) on the harness: the tolerance window and its reading near the full turn, a
// drag across 0 by the small arc, the cut to hundredths on release, the exchange of two clicks
// animated at 3 radians a second, the same dial clicked twice, the placed look kept under the
// pointer, the "render_up" draw above the interface and the saved angles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "minigames/set_l/DoorAdel.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
constexpr int kDoorDialsType = 42;
constexpr float kDoorDialsPi = 3.1415927f;
// Left is dial 0 and right is dial 1, as the exchange test shows. The third point lies on neither
// dial, so a pointer there clears the look a dial has under the pointer.
const engVector kDialLeft{100, 40}, kDialRight{200, 40}, kDialEmpty{300, 150};

float DoorDialsRadians(float degrees) { return degrees * kDoorDialsPi / 180.0f; }

// The pointer 15 from the dial's centre in the direction of `degrees`.
engVector DoorDialsRound(const engVector& centre, float degrees) {
    // Screen y grows downward, so a rising angle runs clockwise: 10 degrees gives about (14.8,
    // 2.6) from the centre, -10 gives (14.8, -2.6).
    const float a = DoorDialsRadians(degrees);
    return {centre.x + 15.0f * std::cos(a), centre.y + 15.0f * std::sin(a)};
}
}  // namespace

using DoorDialsTest = SetLGameTest<CDoorAdel>;

TEST_F(DoorDialsTest, TheWindowAroundTheTargetIsReadATurnOnNearTheFullTurn) {
    TWordsDesc description = set_l_fixture::DoorDialsDescription();
    // One dial is left so that the result of CheckSolved depends on it alone; a second dial out of
    // its window would make each case false.
    description.Sprites_Desc_States.resize(1);
    // This puts the window around 0, where it spans the full turn. With the description unchanged,
    // dial 0 has its window at 90 degrees, as the tests below rely on.
    description.Sprites_Desc_States[0].angles = 0;
    ASSERT_TRUE(Make(kDoorDialsType, description));
    struct Case {
        float degrees;
        bool inside;
    };
    // The pairs 354.5 / 355.5 and 5.5 / 6.5 bracket the two edges; 357.5 and 3.5 are accepted on
    // either side of 0.
    for (const Case& c : {Case{357.5f, true}, Case{355.5f, true}, Case{354.5f, false}, Case{3.5f, true},
                          Case{5.5f, true}, Case{6.5f, false}, Case{180.5f, false}}) {
        // The angle is written directly and no frame runs, so the look checked below is set by
        // CheckSolved itself.
        Piece(0).m_fAngle = DoorDialsRadians(c.degrees);
        EXPECT_EQ(game->CheckSolved(), c.inside) << c.degrees << " degrees";
        EXPECT_EQ(Piece(0).m_nImage, c.inside ? CDoorAdel::kLookInWindow : CDoorAdel::kLookNormal) << c.degrees;
    }
    game->words.points.clear();
    // Angle 0 lies between the accepted 357.5 and 3.5, so only the cleared points can cause the
    // refusal.
    Piece(0).m_fAngle = 0.0f;
    EXPECT_FALSE(game->CheckSolved()) << "without points no window";
}

TEST_F(DoorDialsTest, ADragAcross0TakesTheSmallArcAndTheReleaseCutsToHundredths) {
    ASSERT_TRUE(Make(kDoorDialsType, set_l_fixture::DoorDialsDescription()));
    // 0.1 is about 5.7 degrees, less than the 20 the drag takes back, so the angle must pass below
    // 0.
    Piece(0).m_fAngle = 0.1f;
    Press(DoorDialsRound(kDialLeft, 10), true);
    EXPECT_EQ(Count("setl_grab"), 1);
    // From 10 to -10 the pointer moves by -20 or +340 degrees. The small arc gives 0.1 - 0.349 =
    // -0.249, kept as 6.034 after adding a full turn.
    Press(DoorDialsRound(kDialLeft, -10), true);
    EXPECT_NEAR(Piece(0).m_fAngle, 0.1f - DoorDialsRadians(20) + 2 * kDoorDialsPi, 1e-3f) << "20 degrees back, wrapped";
    EXPECT_GE(Count("setl_turn"), 1);
    Press(DoorDialsRound(kDialLeft, 10), true);
    // The step back to 10 restored 0.1, so 70 more degrees give about 1.322.
    Press(DoorDialsRound(kDialLeft, 80), true);
    EXPECT_NEAR(Piece(0).m_fAngle, 0.1f + DoorDialsRadians(70), 1e-3f) << "across 0 forward by the small arc too";
    const float turned = Piece(0).m_fAngle;
    // Released where the pointer already stood, so only the cut changes the angle: 1.322 becomes
    // 1.32.
    Press(DoorDialsRound(kDialLeft, 80), false);
    EXPECT_FLOAT_EQ(Piece(0).m_fAngle, std::trunc(turned * 100.0f) / 100.0f);
    EXPECT_EQ(Count("setl_drop"), 1);
    EXPECT_EQ(game->m_nState, CDoorAdel::kIdle);
    EXPECT_EQ(game->m_pSwapFirst, nullptr) << "a turn is no click of an exchange";
}

TEST_F(DoorDialsTest, TwoClicksExchangeTheAnglesAt3RadiansASecondAndWin) {
    ASSERT_TRUE(Make(kDoorDialsType, set_l_fixture::DoorDialsDescription()));
    Click(kDialLeft);
    EXPECT_EQ(game->m_pSwapFirst, &Piece(0));
    Click(kDialRight);
    EXPECT_EQ(game->m_nState, CDoorAdel::kExchanging);
    // The release frame moved each dial 3 / 60 already; ten frames later 11 steps.
    harness->frames(10);
    EXPECT_NEAR(Piece(0).m_fAngle, 11 * 3.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(Piece(1).m_fAngle, DoorDialsRadians(90) - 11 * 3.0f / 60.0f, 1e-4f);
    EXPECT_FALSE(game->completeFlag);
    // 31 steps make 1.55 of the 1.5708 needed. The next would reach 1.6, past the goal, so the
    // dials must stop exactly on each other's angles.
    harness->frames(20);
    EXPECT_EQ(game->m_nState, CDoorAdel::kExchanging) << "a twentieth of a radian short";
    harness->frame();
    EXPECT_EQ(game->m_nState, CDoorAdel::kIdle);
    EXPECT_FLOAT_EQ(Piece(0).m_fAngle, DoorDialsRadians(90));
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 0.0f);
    // The win comes in the frame that ends the exchange, with no further click.
    EXPECT_TRUE(game->completeFlag);
    EXPECT_EQ(Piece(0).m_nImage, CDoorAdel::kLookInWindow);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(DoorDialsTest, TheSameDialClickedTwiceStartsNothing) {
    ASSERT_TRUE(Make(kDoorDialsType, set_l_fixture::DoorDialsDescription()));
    Click(kDialLeft);
    Click(kDialLeft);
    EXPECT_EQ(game->m_nState, CDoorAdel::kIdle);
    EXPECT_EQ(game->m_pSwapFirst, nullptr);
    EXPECT_EQ(game->m_pSwapSecond, nullptr);
    // A wrongly started exchange would have moved the dials by 0.25 in these frames.
    harness->frames(5);
    EXPECT_FLOAT_EQ(Piece(0).m_fAngle, 0.0f);
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, DoorDialsRadians(90));
    Press(kDialEmpty, false);
    EXPECT_EQ(Piece(0).m_nImage, CDoorAdel::kLookNormal);
    // A dial standing in its window keeps look 3 under the pointer and after it.
    Piece(0).m_fAngle = DoorDialsRadians(90);
    // The call also gives dial 0 its placed look, although the board as a whole is not solved.
    EXPECT_FALSE(game->CheckSolved()) << "dial 1 is out of its window";
    Press(kDialLeft, false);
    EXPECT_EQ(Piece(0).m_nImage, CDoorAdel::kLookInWindow);
    Press(kDialEmpty, false);
    EXPECT_EQ(Piece(0).m_nImage, CDoorAdel::kLookInWindow);
}

TEST_F(DoorDialsTest, RenderUpSpritesAreDrawnAgainAboveTheInterface) {
    TWordsDesc description = set_l_fixture::DoorDialsDescription();
    // Dial 1 gets a picture that is not drawn at dial 0's place, checked below, so the count holds
    // its draws alone.
    description.Sprites_Desc_States[1].States = {"spt_setl_dial2", "spt_setl_dial2", "spt_setl_over0", "spt_setl_finished"};
    size_t drawn[2] = {};
    for (const bool up : {false, true}) {
        description.Sprites_Desc_States[1].render_up = up;
        // A fresh game and a single frame in both passes keep the two counts comparable.
        ASSERT_TRUE(Make(kDoorDialsType, description));
        harness->frame();
        Sprite* raised = Image(Piece(1), TSpriteStates::kStatesList);
        drawn[up] = DrawnAt(raised).size();
        EXPECT_TRUE(DrawnNear(raised, kDialRight));
        EXPECT_FALSE(DrawnNear(raised, kDialLeft));
    }
    EXPECT_GT(drawn[0], 0u);
    EXPECT_EQ(drawn[1], drawn[0] + 1) << "once more above the interface";
}

TEST_F(DoorDialsTest, ResetAndTheSavedAngles) {
    ASSERT_TRUE(Make(kDoorDialsType, set_l_fixture::DoorDialsDescription()));
    // Angles are saved in radians in dial order, with nine digits, enough to bring a float back
    // exactly.
    EXPECT_EQ(*game->SaveState(),
              "<?xml version=\"1.0\"?>\n<Serialize>\n\t<float_array size=\"2\">\n\t\t<param>0</param>\n"
              "\t\t<param>1.57079637</param>\n\t</float_array>\n</Serialize>\n");
    EXPECT_TRUE(game->LoadState("<Serialize><float_array size=\"2\"><param>0.5</param><param>2</param></float_array></Serialize>"));
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 2.0f);
    // The reset must return to the starting angles, not to the 0.5 and 2 just loaded.
    harness->reset();
    harness->frame();
    EXPECT_FLOAT_EQ(Piece(0).m_fAngle, 0.0f);
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, DoorDialsRadians(90));
}
