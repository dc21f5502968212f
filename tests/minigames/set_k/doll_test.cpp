// The doll dressed part by part (69) on the harness: the pictures cycle, the win waits for a press,
// a fixed part is drawn but never clicked, the state text, the reset and the drawing.
#include <gtest/gtest.h>

#include "engine/gfx/Sprite.h"
#include "minigames/set_k/Doll.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/set_k/SetKTestSupport.h"

namespace {

using set_k_fixture::kDollHat;
using set_k_fixture::kDollScarf;
constexpr int kDollType = 69;
// Places in Sprites_Desc_States, and so the arguments of Sprite(). The body is 0, which makes the
// state text read body, hat, scarf.
constexpr int kDollHatIndex = 1, kDollScarfIndex = 2;

class DollTest : public SetKGameTest<CDoll> {
protected:
    // The edit changes the description before the game is made from it, so a first_state or
    // visible set there is what the game starts with.
    CDoll* MakeDoll(const set_k_fixture::Edit& edit = {}) { return Make(kDollType, set_k_fixture::DollFixture(edit)); }
};

TEST_F(DollTest, EachPressShowsThePartsNextPictureAndThePastTheLastOneStartsAgain) {
    // Starting on the last of the pictures 0 to 2 lets the first click show the wrap (2 to 0) and
    // the second the plain step (0 to 1).
    ASSERT_TRUE(MakeDoll([](TWordsDesc& d) { d.Sprites_Desc_States[kDollHatIndex].first_state = 2; }));
    EXPECT_EQ(Sprite(kDollHatIndex).m_nStateIndex, 2);
    Click(kDollHat);
    EXPECT_EQ(Sprite(kDollHatIndex).m_nStateIndex, 0) << "three pictures: 2 goes on to 0";
    EXPECT_EQ(CountSound(*harness, "doll_click"), 1);
    Click(kDollHat);
    EXPECT_EQ(Sprite(kDollHatIndex).m_nStateIndex, 1);
    // A part without pictures is never under the pointer; its index stays.
    EXPECT_EQ(CDoll::NextState(TSpriteStates{}), 0);
}

TEST_F(DollTest, PartsAlreadyInPlaceWaitForAPressAndAFixedPartIsNeverClicked) {
    ASSERT_TRUE(MakeDoll([](TWordsDesc& d) {
        // Picture 1 is the wanted one for both parts, so the doll is dressed before anything is
        // pressed.
        for (int i : {kDollHatIndex, kDollScarfIndex}) d.Sprites_Desc_States[i].first_state = 1;
    }));
    EXPECT_TRUE(game->AllPartsInPlace());
    // Updates alone must not set the flag, although AllPartsInPlace already answers true.
    harness->frames(10);
    EXPECT_FALSE(game->completeFlag) << "the flag changes only after a press";
    Click({0, 0});
    EXPECT_EQ(Sprite(0).m_nStateIndex, 0) << "the body (mutex 0) takes no press";
    EXPECT_FALSE(game->completeFlag);
    EXPECT_EQ(CountSound(*harness, "doll_click"), 0);
    Click(kDollHat);
    EXPECT_FALSE(game->completeFlag) << "the hat moved away from its picture";
    // The press before took the hat from 1 to 2; these two take it through 0 back to 1, while the
    // scarf has stayed on 1.
    Click(kDollHat);
    Click(kDollHat);
    // The solved game may already have closed its window, so harness->game() is tested first and
    // game is read only while it is still there.
    EXPECT_TRUE(!harness->game() || game->completeFlag) << "back on picture 1: solved";
}

TEST_F(DollTest, TheSolutionClosesTheWindowAndAWrongPictureDoesNot) {
    ASSERT_TRUE(MakeDoll());
    Click(kDollHat);
    Click(kDollHat);
    // The scarf goes from 0 to its wanted 1, which leaves the hat on 2 as the one wrong part.
    Click(kDollScarf);
    EXPECT_EQ(FramesUntilClosed(*harness, 120), -1) << "hat on picture 2: not dressed";
    // From 2 the hat passes 0 and lands on 1. There is no step back, so overshooting costs a whole
    // round.
    Click(kDollHat);
    Click(kDollHat);
    EXPECT_GE(FramesUntilClosed(*harness, 240), 0);
}

TEST_F(DollTest, NoPressCountsBeforeTheGateOpens) {
    // Just one frame runs before the click, so the press comes while input is still shut.
    ASSERT_TRUE(Make(kDollType, set_k_fixture::DollFixture(), 1));
    Click(kDollHat);
    EXPECT_EQ(Sprite(kDollHatIndex).m_nStateIndex, 0);
}

TEST_F(DollTest, TheStateIsEveryRecordsPictureIndexAndARestoreKeepsIt) {
    ASSERT_TRUE(MakeDoll());
    Click(kDollHat);
    EXPECT_EQ(State(), "<Serialize><int_array size=\"3\"><param>0</param><param>1</param><param>0</param></int_array></Serialize>");
    ExpectRestoredStateSavesAlike();
    EXPECT_EQ(Sprite(kDollHatIndex).m_nStateIndex, 1);
    EXPECT_FALSE(game->LoadState("<Serialize"));
    EXPECT_EQ(Sprite(kDollHatIndex).m_nStateIndex, 1) << "an unparsable text changes nothing";
    // Pictures the parts lack: the parts keep theirs and stay clickable.
    EXPECT_TRUE(game->LoadState("<Serialize><int_array size=\"3\"><param>0</param><param>3</param><param>-1</param>"
                                "</int_array></Serialize>"));
    // The loaded 3 is one past the hat's last picture and the -1 lies below the scarf's first.
    // LoadState still answers true, and each part keeps the index it had: 1 and 0.
    EXPECT_EQ(Sprite(kDollHatIndex).m_nStateIndex, 1);
    EXPECT_EQ(Sprite(kDollScarfIndex).m_nStateIndex, 0);
    game->Reset();
    EXPECT_EQ(Sprite(kDollHatIndex).m_nStateIndex, 0) << "the reset shows every first_state";
}

TEST_F(DollTest, EveryVisiblePartDrawsThePictureItShows) {
    ASSERT_TRUE(MakeDoll([](TWordsDesc& d) { d.Sprites_Desc_States[kDollScarfIndex].visible = false; }));
    Click(kDollHat);
    // One more frame after the click, so that the draws read below show the hat's new picture.
    harness->frame();
    const auto& draws = harness->lastFrameDraws();
    // Finds the image behind a part's picture number. The at() throws on a number the part lacks
    // instead of reading past the list.
    auto pictureOf = [&](int sprite, int picture) {
        return Sprite(sprite).m_vImages[TSpriteStates::kStatesList].at(static_cast<size_t>(picture));
    };
    EXPECT_FALSE(SpriteQuadExtents(*harness, pictureOf(kDollHatIndex, 1)).empty()) << "the hat's picture 1";
    // No quad with this image means the old picture is replaced, not drawn beneath the new one.
    EXPECT_TRUE(SpriteQuadExtents(*harness, pictureOf(kDollHatIndex, 0)).empty());
    EXPECT_FALSE(SpriteQuadExtents(*harness, pictureOf(0, 0)).empty()) << "the body";
    EXPECT_TRUE(SpriteQuadExtents(*harness, pictureOf(kDollScarfIndex, 0)).empty()) << "a hidden part";
    EXPECT_TRUE(DrawnQuadAt(draws, 400, 200, 432, 232));
}

}  // namespace
