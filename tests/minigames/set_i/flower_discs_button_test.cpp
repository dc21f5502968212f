// The flower discs with an exchange button (119) on the harness: the button exchanging the petals
// at its two places without a test, the second disc that also counts, the flag falling back when a
// later exchange breaks the arrangement, the button counted by the solved test once its "sequence"
// names a disc, a place angle of 0 finding a petal at 6.28, petals taking no clicks and no hover
// sound, a button of one place, and the state text of three vectors a sprite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minigames/set_i/FlowerDiscsButton.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/CollectFlowerFixture.h"
#include "tests/minigames/harness/fixtures/SetICentreFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

constexpr int kFlowerButtonType = 119;
constexpr size_t kFlowerButtonPetalA = 2, kFlowerButtonPetalB = 3;

class FlowerDiscsButtonTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CCollectFlower_2* Make(const std::function<void(TWordsDesc&)>& edit = {}) {
        return play.Make(kFlowerButtonType, set_i_fixture::flower_button::Fixture(edit), 50);
    }
    // A release over the button on the game alone (a solved game stays open for the next press).
    void PressButton() {
        play.StepWithButton(set_i_fixture::flower_button::kButtonAt, true);
        play.StepWithButton(set_i_fixture::flower_button::kButtonAt, false);
    }
    void RunToIdle() {
        for (int i = 0; i < 60 && play.game->m_nGameState != CCollectFlower::kIdle; ++i) play.game->Update(MiniGameHarness::kFrame);
    }
    set_i_test::SetIGame<CCollectFlower_2> play;
};

TEST_F(FlowerDiscsButtonTest, TheButtonExchangesThePetalsAtItsPlacesAndTheFlagFallsBackOnABreakingExchange) {
    ASSERT_TRUE(Make());
    PressButton();
    ASSERT_EQ(play.game->m_nGameState, CCollectFlower::kExchanging);
    EXPECT_EQ(CountSound(*play.harness, "petal_swap"), 1);
    RunToIdle();
    EXPECT_EQ(play.Sprite(kFlowerButtonPetalA).sequence, 2);
    EXPECT_EQ(play.Sprite(kFlowerButtonPetalB).sequence, 1);
    EXPECT_EQ(play.Sprite(kFlowerButtonPetalA).position, (engVector{200, 100}));
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_EQ(play.game->m_nGameState, CCollectFlower::kIdle) << "never 10";
    // A second press exchanges them back: the flag falls back.
    PressButton();
    RunToIdle();
    EXPECT_EQ(play.Sprite(kFlowerButtonPetalA).sequence, 1);
    EXPECT_FALSE(play.game->GetIsComplete());
}

TEST_F(FlowerDiscsButtonTest, APetalOnItsSecondDiscCounts) {
    ASSERT_TRUE(Make([](TWordsDesc& d) {
        d.Sprites_Desc_States[kFlowerButtonPetalB].paint = 99;
        d.Sprites_Desc_States[kFlowerButtonPetalB].need_delta_first_angle = 1;
    }));
    PressButton();
    RunToIdle();
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_TRUE(play.game->CheckSolved());
    play.Sprite(kFlowerButtonPetalB).need_delta_first_angle = 0;
    EXPECT_FALSE(play.game->CheckSolved());
}

TEST_F(FlowerDiscsButtonTest, TheButtonCountsInTheSolvedTestOnceItsSequenceNamesADisc) {
    ASSERT_TRUE(Make());
    PressButton();
    RunToIdle();
    ASSERT_TRUE(play.game->CheckSolved()) << "a button whose \"sequence\" names no sprite is passed over";
    TSpriteStates& button = *play.game->FindSpriteByMutex(set_i_fixture::flower_button::kButtonMutex);
    const TSpriteStates& disc = *play.game->FindSpriteByMutex(1);
    button.sequence = 1;
    EXPECT_FALSE(play.game->CheckSolved()) << "on disc 1 with a \"paint\" of 0";
    button.paint = 1;
    EXPECT_FALSE(play.game->CheckSolved()) << "not on the disc's place";
    button.position = disc.position;
    EXPECT_TRUE(play.game->CheckSolved());
}

TEST_F(FlowerDiscsButtonTest, APlaceAngleOf0FindsAPetalAt628AndTheAngleReachIsAHundredthShortOfATenth) {
    ASSERT_TRUE(Make());
    TSpriteStates& a = play.Sprite(kFlowerButtonPetalA);
    const engVector disc{100, 100};
    struct Case {
        float angle;
        bool found;
    };
    for (const Case& c : {Case{6.28f, true}, Case{6.2731853f, true}, Case{6.25f, false}, Case{0.089f, true}, Case{0.095f, false}}) {
        a.m_fAngle = c.angle;
        EXPECT_EQ(play.game->FindPetalAt(100, disc, 0.0f) == &a, c.found) << c.angle;
    }
    a.m_fAngle = 0.0f;
    EXPECT_EQ(play.game->FindPetalAt(100, disc + engVector{0.5f, 0}, 0.0f), nullptr) << "the place exactly";
}

TEST_F(FlowerDiscsButtonTest, PetalsTakeNoClicksNorHoverSoundAndAButtonOfOnePlaceDoesNothing) {
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.Sprites_Desc_States.back().Points = {{1, 0}}; }));
    const engVector a = collect_flower_fixture::PetalPoint({100, 100}, 0.0f);
    play.harness->move(a.x, a.y);
    play.harness->frames(2);
    play.harness->click(a.x, a.y);
    EXPECT_EQ(play.game->m_pSwapObject1, nullptr);
    EXPECT_EQ(CountSound(*play.harness, "petal_press"), 0);
    EXPECT_EQ(CountSound(*play.harness, "petal_hover"), 0);
    EXPECT_EQ(play.Sprite(kFlowerButtonPetalA).m_nImage, CCollectFlower::kImageHover);
    PressButton();
    EXPECT_EQ(play.game->m_nGameState, CCollectFlower::kIdle);
}

TEST_F(FlowerDiscsButtonTest, TheStateIsThreeVectorsASpriteAndSurvivesARestore) {
    // Petal B wants a disc there is none of: the exchange leaves the game open.
    ASSERT_TRUE(Make([](TWordsDesc& d) { d.Sprites_Desc_States[kFlowerButtonPetalB].paint = 99; }));
    PressButton();
    play.game->Update(MiniGameHarness::kFrame);
    const MiniGameTexts saved = play.harness->save();  // the exchange settles first
    EXPECT_EQ(play.game->m_nGameState, CCollectFlower::kIdle);
    const std::string text = RawStateText(*play.game->SaveState());
    EXPECT_NE(text.find("<eng_vec_array size=\"18\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<eng_vector x=\"2\" y=\"2\">"), std::string::npos) << "petal A: paint 2 on disc 2";
    auto* restored = dynamic_cast<CCollectFlower_2*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    play.game = restored;
    EXPECT_EQ(play.Sprite(kFlowerButtonPetalA).sequence, 2);
    EXPECT_EQ(play.harness->save(), saved);
}

}  // namespace
