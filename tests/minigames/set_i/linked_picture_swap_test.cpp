// The linked pieces that swap pictures (138) on the harness: the choice and its lit links, the
// chosen piece again or an unlinked one dropping the choice, the glide and its fade over the last
// third, a swap of no distance keeping its alpha, equal groups still exchanged, the win test a frame
// after the swap and the sound a frame later, the 500 ms gate, reset (a faded piece left faded) and the state text of groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/set_i/LinkedPictureSwap.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetIPictureFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using PictureSwapLayout = set_i_fixture::picture_swap::Layout;
constexpr int kPictureSwapType = 138;
const engVector kPictureSwapA{0, 0}, kPictureSwapB{60, 0}, kPictureSwapC{120, 0};

class LinkedPictureSwapTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CSwapObject_5* Make(const PictureSwapLayout& layout = {}) {
        return play.Make(kPictureSwapType, set_i_fixture::picture_swap::Fixture(layout), 40);
    }
    void Press(const engVector& field) { play.StepWithButton(field, true); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) play.game->Update(MiniGameHarness::kFrame);
    }
    std::vector<int> Groups() { return {play.Sprite(0).paint, play.Sprite(1).paint, play.Sprite(2).paint}; }
    set_i_test::SetIGame<CSwapObject_5> play;
};

TEST_F(LinkedPictureSwapTest, AChoiceLightsItsLinksAndTheSameOrAnUnlinkedPieceDropsIt) {
    ASSERT_TRUE(Make());
    Press(kPictureSwapA);
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_5::kOneChosen);
    EXPECT_EQ(play.Sprite(0).m_nImage, CSwapObject_5::kImageLit);
    EXPECT_EQ(play.Sprite(1).m_nImage, CSwapObject_5::kImageLit);
    EXPECT_EQ(play.Sprite(2).m_nImage, CSwapObject_5::kImageNormal);
    Press(kPictureSwapA);
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_5::kNothingChosen);
    EXPECT_EQ(play.Sprite(1).m_nImage, CSwapObject_5::kImageNormal);
    EXPECT_EQ(play.game->m_pSwapObject1, nullptr);
    Press(kPictureSwapA);
    Press(kPictureSwapC);  // A does not link C
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_5::kNothingChosen);
    EXPECT_EQ(Groups(), std::vector<int>({1, 0, 2}));
    EXPECT_EQ(CountSound(*play.harness, "swap_press"), 4);
}

TEST_F(LinkedPictureSwapTest, TheSwapGlidesFadesOverTheLastThirdAndExchangesTheGroupsAtHome) {
    ASSERT_TRUE(Make());
    Press(kPictureSwapB);
    Press(kPictureSwapC);
    ASSERT_EQ(play.game->m_nGameState, CSwapObject_5::kSwapping);
    EXPECT_EQ(play.game->m_fSwapDist1, 60.0f);
    // 333 units a second: after 6 frames (0.1 s) about 33 units on, 27 left; the fade starts below 20.
    Frames(6);
    EXPECT_NEAR(play.Sprite(1).position.x, 60.0f + 33.3f, 0.6f);
    EXPECT_EQ(play.Sprite(1).drawAlpha, 255.0f);
    Frames(2);  // 44.4 on, 15.6 left: alpha 15.6 x 255 / 19.98
    EXPECT_NEAR(play.Sprite(1).drawAlpha, 15.6f * 255.0f / 19.98f, 8.0f);
    // The recording device: the piece drawn at its own alpha.
    const std::vector<uint32_t> alphas = play.AlphasOf("swap_g0");
    ASSERT_FALSE(alphas.empty());
    EXPECT_EQ(alphas[0], static_cast<uint32_t>(static_cast<int>(play.Sprite(1).drawAlpha)));
    Frames(3);
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_5::kSwapDone);
    EXPECT_EQ(Groups(), std::vector<int>({1, 2, 0}));
    EXPECT_EQ(play.Sprite(1).position, kPictureSwapB);
    EXPECT_EQ(play.Sprite(2).position, kPictureSwapC);
    EXPECT_EQ(play.Sprite(1).drawAlpha, 255.0f);
    EXPECT_EQ(play.Sprite(1).m_vImages[0][0], play.game->GetResourceSprite("swap_g2"));
    Frames(1);
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_5::kNothingChosen) << "not won";
}

TEST_F(LinkedPictureSwapTest, ASwapOfNoDistanceKeepsItsAlphaAndEqualGroupsStillExchange) {
    PictureSwapLayout same;
    same.pieces = {{{0, 0}, 1, 1, 1, {2}}, {{0, 0}, 2, 1, 1, {1}}, {{120, 0}, 3, 2, 2, {}}};
    ASSERT_TRUE(Make(same));
    play.game->m_nGameState = CSwapObject_5::kOneChosen;
    play.game->m_pSwapObject1 = &play.Sprite(0);
    Press(kPictureSwapA);  // the topmost of the two at (0, 0): piece 2
    ASSERT_EQ(play.game->m_nGameState, CSwapObject_5::kSwapping);
    play.Sprite(0).drawAlpha = 200.0f;
    Frames(1);
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_5::kSwapDone) << "it ends in the same frame";
    EXPECT_EQ(play.Sprite(1).drawAlpha, 255.0f);
    EXPECT_EQ(Groups(), std::vector<int>({1, 1, 2}));
    // The win test a frame after, the flag and sound the frame after that.
    Frames(1);
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_5::kSolved);
    EXPECT_FALSE(play.game->GetIsComplete());
    EXPECT_EQ(CountSound(*play.harness, "swap_win"), 0);
    Frames(1);
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_EQ(CountSound(*play.harness, "swap_win"), 1);
}

TEST_F(LinkedPictureSwapTest, TheSolvingSwapWinsAndInputWaits500Ms) {
    ASSERT_TRUE(Make());
    for (const uint32_t since : {499u, 500u, 501u}) {
        play.game->m_bInputReady = false;
        play.game->gateStart = play.harness->milliseconds() - since;
        Press(kPictureSwapA);
        EXPECT_EQ(play.game->m_nGameState, since > 500 ? CSwapObject_5::kOneChosen : CSwapObject_5::kNothingChosen)
            << since << " ms";
    }
    Press(kPictureSwapB);
    Frames(15);
    EXPECT_EQ(Groups(), std::vector<int>({0, 1, 2}));
    EXPECT_TRUE(play.game->GetIsComplete());
}

TEST_F(LinkedPictureSwapTest, AResetInTheLastThirdOfASwapLeavesThePiecesFadedAtHomeUntilASwapTakesThemAgain) {
    ASSERT_TRUE(Make());
    Press(kPictureSwapB);
    Press(kPictureSwapC);
    Frames(10);  // 55.5 of 60 units on: well into the fade
    ASSERT_EQ(play.game->m_nGameState, CSwapObject_5::kSwapping);
    const float faded = play.Sprite(1).drawAlpha;
    ASSERT_LT(faded, 128.0f);
    play.game->Reset();
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_5::kNothingChosen);
    EXPECT_EQ(play.Sprite(1).position, kPictureSwapB);
    EXPECT_EQ(play.Sprite(2).position, kPictureSwapC);
    EXPECT_EQ(Groups(), std::vector<int>({1, 0, 2}));
    // The reset gives no alpha back: the piece is drawn at home as faded as the swap left it.
    EXPECT_EQ(play.Sprite(1).drawAlpha, faded);
    const std::vector<uint32_t> alphas = play.AlphasOf("swap_g0");
    ASSERT_FALSE(alphas.empty());
    EXPECT_EQ(alphas[0], static_cast<uint32_t>(static_cast<int>(faded)));
    // It is still clicked where it stands, and the swap that takes it shows it whole and solves.
    Press(kPictureSwapA);
    Press(kPictureSwapB);
    Frames(15);
    EXPECT_EQ(play.Sprite(1).drawAlpha, 255.0f);
    EXPECT_EQ(Groups(), std::vector<int>({0, 1, 2}));
    EXPECT_TRUE(play.game->GetIsComplete());
}

TEST_F(LinkedPictureSwapTest, TheStateIsTheGroupsWithARunningSwapEndedAndResetGoesBackToTheStart) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(RawStateText(*play.game->SaveState()), set_i_test::IntsText({1, 0, 2, 0}));
    Press(kPictureSwapB);
    Press(kPictureSwapC);
    Frames(3);
    EXPECT_EQ(RawStateText(*play.game->SaveState()), set_i_test::IntsText({1, 2, 0, 0}));
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_5::kSwapDone);
    EXPECT_EQ(play.Sprite(1).position, kPictureSwapB);
    const MiniGameTexts saved = play.harness->save();
    auto* restored = dynamic_cast<CSwapObject_5*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    play.game = restored;
    EXPECT_EQ(Groups(), std::vector<int>({1, 2, 0}));
    EXPECT_EQ(play.Sprite(2).m_vImages[0][0], restored->GetResourceSprite("swap_g0"));
    EXPECT_EQ(play.harness->save(), saved);
    EXPECT_FALSE(restored->LoadState("garbage"));
    restored->Reset();
    EXPECT_EQ(Groups(), std::vector<int>({1, 0, 2}));
    EXPECT_EQ(restored->m_nGameState, CSwapObject_5::kNothingChosen);
}

}  // namespace
