// The bas-relief (38) on the harness: the degree values of forward eighths, backward turns, a
// second group dragged along (its own group named: turned twice), groups above the sprite count,
// the win tested in every draw with an unclicked group already in place, and the positions saved
// without the angles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/set_l/BasRelief.h"
#include "tests/minigames/set_l/SetLTestSupport.h"

namespace {
constexpr int kBasReliefType = 38;
const engVector kReliefFirst{100, 40}, kReliefSecond{200, 40};
}  // namespace

using BasReliefTest = SetLGameTest<CBasRelief>;

TEST_F(BasReliefTest, ForwardEighthsReadAsTheGamesDegreeValues) {
    TWordsDesc description = set_l_fixture::BasReliefDescription();
    description.Sprites_Desc_States[1].angles = 7;  // never met: the relief turns freely
    ASSERT_TRUE(Make(kBasReliefType, description));
    // Each click adds 45 degrees and reads one below the multiple: 44 after one, 89 after two. The
    // eighth reads 359, not the 0 of an unturned piece, and the ninth is back at 44, so the angle
    // wraps after a full turn.
    const long values[] = {44, 89, 134, 179, 224, 269, 314, 359, 44};
    EXPECT_EQ(CBasRelief::DegreeValue(Piece(0)), 0);
    for (long value : values) {
        Click(kReliefFirst);
        EXPECT_EQ(CBasRelief::DegreeValue(Piece(0)), value);
    }
    EXPECT_EQ(Count("setl_turn"), 9);
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 0.0f) << "group 2 stays";
}

TEST_F(BasReliefTest, BackwardTurnsASecondGroupAndItsOwnGroupNamedTurnsTwice) {
    TWordsDesc description = set_l_fixture::BasReliefDescription();
    description.Sprites_Desc_States[1].angles = 7;
    description.Sprites_Desc_States[0].rotate = 1;  // backwards
    ASSERT_TRUE(Make(kBasReliefType, description));
    Click(kReliefSecond);
    // Angles are in radians; 0.7853982 is an eighth of a turn.
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 0.7853982f);
    // A click on the second piece turns its own group and the one its need_state names. From 0 an
    // eighth backwards is wrapped into the range of one turn: 6.2831855 - 0.7853982, about 5.498.
    EXPECT_FLOAT_EQ(Piece(0).m_fAngle, 6.2831855f - 0.7853982f) << "group 1 along, backwards below 0";
    Piece(1).need_state = 2;
    Click(kReliefSecond);
    // One eighth from the first click and two from this one, as its own group and the named group
    // are now the same.
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 3 * 0.7853982f) << "its own group named: twice";
    EXPECT_FLOAT_EQ(Piece(0).m_fAngle, 6.2831855f - 0.7853982f);
}

TEST_F(BasReliefTest, GroupsAboveTheSpriteCountNeverTurn) {
    TWordsDesc description = set_l_fixture::BasReliefDescription();
    description.Sprites_Desc_States[1].angles = 7;
    // The click on the first piece turns group 1 and asks for group 3. With two sprites that
    // number is above the limit, though the second sprite belongs to it.
    description.Sprites_Desc_States[0].need_state = 3;
    description.Sprites_Desc_States[1].mutex = 3;
    description.Sprites_Desc_States[1].need_state = 0;
    ASSERT_TRUE(Make(kBasReliefType, description));
    Click(kReliefFirst);
    EXPECT_FLOAT_EQ(Piece(0).m_fAngle, 0.7853982f);
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 0.0f) << "group 3 of two sprites";
    // Here the clicked piece's own group is the one above the limit, and need_state 0 names no
    // other.
    Click(kReliefSecond);
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 0.0f);
    game->TurnGroup(2);
    EXPECT_FLOAT_EQ(Piece(0).m_fAngle, 0.7853982f) << "group 2 (the count) may turn; it has no sprite";
    // Puts a sprite into group 2, so the same call that changed nothing before now has something
    // to turn.
    Piece(1).mutex = 2;
    game->TurnGroup(2);
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 0.7853982f) << "exactly the sprite count turns";
}

TEST_F(BasReliefTest, TheWinIsTestedInTheDrawAndAnUnclickedGroupMustMatch) {
    TWordsDesc description = set_l_fixture::BasReliefDescription();
    description.Sprites_Desc_States[1].first_angle = 45;
    description.Sprites_Desc_States[1].angles = 44;  // 45 degrees read as 44
    description.Sprites_Desc_States[0].angles = 89;
    ASSERT_TRUE(Make(kBasReliefType, description));
    // One click reads 44 while 89 is asked for, so only the first piece is out of place.
    Click(kReliefFirst);
    EXPECT_FALSE(game->completeFlag);
    // Changed in the running game, not in the local description, which the game no longer reads.
    // Nothing turns after this, so a win can come only from the test in the draw.
    game->words.Sprites_Desc_States[0].angles = 44;
    EXPECT_FALSE(game->completeFlag) << "until the next draw";
    harness->frame();
    EXPECT_TRUE(game->completeFlag) << "the unclicked group stood at its 44 from the start";
    EXPECT_GE(FramesUntilClosed(*harness), 0);

    description.Sprites_Desc_States[1].angles = 45;
    description.Sprites_Desc_States[0].angles = 44;
    // Make builds a new harness, which is why the game can be used again after the first one
    // closed. Now the clicked piece matches at 44 and the second alone, asked for 45, holds the
    // win back.
    ASSERT_TRUE(Make(kBasReliefType, description));
    Click(kReliefFirst);
    EXPECT_FALSE(game->completeFlag) << "45 from the description is read as 44";
}

TEST_F(BasReliefTest, ThePositionsAreSavedAndResetTurnsBack) {
    ASSERT_TRUE(Make(kBasReliefType, set_l_fixture::BasReliefDescription()));
    Click(kReliefSecond);
    // Both pieces have turned by now, yet the text holds just their unchanged positions.
    EXPECT_EQ(*game->SaveState(),
              "<?xml version=\"1.0\"?>\n<Serialize>\n\t<eng_vec_array size=\"2\">\n"
              "\t\t<eng_vector x=\"100\" y=\"40\">\n\t\t\t<x>100</x>\n\t\t\t<y>40</y>\n\t\t</eng_vector>\n"
              "\t\t<eng_vector x=\"200\" y=\"40\">\n\t\t\t<x>200</x>\n\t\t\t<y>40</y>\n\t\t</eng_vector>\n"
              "\t</eng_vec_array>\n</Serialize>\n");
    EXPECT_FALSE(game->LoadState("no text"));
    harness->reset();
    harness->frame();
    // The second piece was clicked and the first dragged along; the reset has to turn back both.
    EXPECT_FLOAT_EQ(Piece(0).m_fAngle, 0.0f);
    EXPECT_FLOAT_EQ(Piece(1).m_fAngle, 0.0f);
}
