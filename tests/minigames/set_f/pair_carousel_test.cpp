// The pairs turned over on a carousel (236) on the harness: two picks at a release open for the
// pause, a pick fading at "step" alpha units a second (holding without one), a match is found and
// the pairs found solve, a mismatch closes both; the same piece twice closes at once; the pause's
// sound plays once; the carousel carries the pieces on "points" to the next point in the other row,
// never when "points" is longer than "final_cells"; the golden state.
#include <cmath>
#include <string>
#include <vector>

#include "minigames/set_f/FindPair.h"
#include "tests/minigames/set_f/SetFTestSupport.h"

namespace {

constexpr int kPairsType = 236;
using PairCarouselTest = SetFTest<CFindPair>;

// Sprites: pieces 0 to 3 at (0, 0), (40, 0), (80, 0), (120, 0), motifs 7, 7, 8, 8.
TEST_F(PairCarouselTest, MatchedPairsAreFoundAndBothPairsSolve) {
    ASSERT_TRUE(Make(kPairsType, set_f_fixture::PairsDescription()));
    Click({0, 0});
    EXPECT_EQ(game->m_pFirstCard, &Sprite(0));
    EXPECT_EQ(Sprite(0).m_nImage, CFindPair::kImageOpen);
    Click({40, 0});
    EXPECT_EQ(game->m_iState, CFindPair::kPairOpen);
    harness->frames(10);
    EXPECT_EQ(CountSound(*harness, "f_match"), 1) << "once per pause";
    EXPECT_EQ(Sprite(0).m_nImage, CFindPair::kImageFound);
    EXPECT_EQ(Sprite(1).first_state, 1);
    EXPECT_FALSE(Completed());
    Click({80, 0});
    Click({120, 0});
    harness->frames(10);
    EXPECT_TRUE(Completed());
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(PairCarouselTest, AMismatchClosesBothTheSamePieceTwiceClosesAtOnceAndFoundPiecesRefuse) {
    ASSERT_TRUE(Make(kPairsType, set_f_fixture::PairsDescription()));
    Click({0, 0});
    Click({80, 0});
    harness->frames(10);
    EXPECT_EQ(CountSound(*harness, "f_lose"), 1);
    EXPECT_EQ(Sprite(0).m_nImage, CFindPair::kImageDown);
    EXPECT_EQ(Sprite(2).m_nImage, CFindPair::kImageDown);
    EXPECT_EQ(Sprite(0).first_state, 0);
    Click({0, 0});
    Click({0, 0});
    EXPECT_EQ(game->m_iState, CFindPair::kPlaying) << "no pause";
    EXPECT_EQ(game->m_pFirstCard, nullptr);
    EXPECT_EQ(Sprite(0).m_nImage, CFindPair::kImageDown);
    EXPECT_EQ(Sprite(0).paint, CFindPair::kTurnNone);
    // A press alone picks nothing: picks come at the release.
    Press({40, 0});
    EXPECT_EQ(game->m_pFirstCard, nullptr);
    harness->frame();
    EXPECT_EQ(game->m_pFirstCard, &Sprite(1));
    harness->move(100, 700);
    // A found piece is not picked.
    Click({0, 0});
    harness->frames(10);
    ASSERT_EQ(Sprite(1).m_nImage, CFindPair::kImageFound);
    Click({40, 0});
    EXPECT_EQ(game->m_pFirstCard, nullptr);
}

TEST_F(PairCarouselTest, TheCarouselCarriesThePiecesOnThePointsToTheNextInTheOtherRow) {
    TWordsDesc description = set_f_fixture::PairsDescription();
    description.points = {{0, 0}, {40, 0}};
    description.final_cells = {{0, 100}, {40, 100}};
    description.fire_position = {20, 100};
    description.fire_anim = "90";
    ASSERT_TRUE(Make(kPairsType, description));
    Click({0, 0});
    Click({40, 0});
    harness->frames(10);
    EXPECT_EQ(game->m_iState, CFindPair::kPhaseOut);
    ASSERT_EQ(game->m_vMoving.size(), 2u);
    harness->frames(40);
    EXPECT_NE(game->m_iState, CFindPair::kPhaseOut);
    harness->frames(80);
    EXPECT_EQ(game->m_iState, CFindPair::kPlaying);
    EXPECT_EQ(Sprite(0).position, (engVector{40, 0})) << "in to the next point";
    EXPECT_EQ(Sprite(1).position, (engVector{0, 0})) << "after the last, the first";
    EXPECT_NEAR(Sprite(0).m_fAngle, 1.5707963f, 1e-4f);
    EXPECT_EQ(Sprite(0).brush, 2);
    EXPECT_EQ(Sprite(0).m_nImage, CFindPair::kImageFound) << "found, in its new row";
    EXPECT_EQ(Sprite(0).m_vImages[TSpriteStates::kStatesList][0], Sprite(0).m_vImages[TSpriteStates::kStatesList][8]);
    EXPECT_EQ(Sprite(2).brush, 1) << "not on a point";
    // More points than outer cells: nothing travels.
    description.points.push_back({80, 0});
    ASSERT_TRUE(Make(kPairsType, description));
    Click({0, 0});
    Click({40, 0});
    harness->frames(10);
    EXPECT_EQ(game->m_iState, CFindPair::kPlaying);
    EXPECT_TRUE(game->m_vMoving.empty());
    EXPECT_EQ(Sprite(0).position, (engVector{0, 0}));
}

TEST_F(PairCarouselTest, CheckButtonNeedEndsWhenNoClosedPairIsLeft) {
    TWordsDesc description = set_f_fixture::PairsDescription();
    description.CheckButtonNeed = true;
    description.Sprites_Desc_States[3].sequence = 9;  // pieces 2 and 3 no pair
    ASSERT_TRUE(Make(kPairsType, description));
    Click({0, 0});
    Click({40, 0});
    harness->frames(10);
    EXPECT_TRUE(Completed()) << "no two closed pieces of one motif left";
}

TEST_F(PairCarouselTest, APickedPieceFadesAtStepAlphaUnitsASecond) {
    ASSERT_TRUE(Make(kPairsType, set_f_fixture::PairsDescription()));
    Click({0, 0});
    ASSERT_EQ(Sprite(0).paint, CFindPair::kTurnFadeOut);
    // The fade steps as the piece is drawn, by the frame's time: one drawing of 1/60 s.
    const float from = Sprite(0).drawAlpha;
    ASSERT_GT(from, 2000.0f / 60);
    game->Render();
    EXPECT_NEAR(from - Sprite(0).drawAlpha, 2000.0f / 60, 0.05f) << "\"step\" 2000 alpha units a second";
    harness->frames(16);
    EXPECT_EQ(Sprite(0).paint, CFindPair::kTurnNone) << "out and in again: 255 each way take 0.13 s";
    EXPECT_EQ(Sprite(0).drawAlpha, 255.0f);
}

TEST_F(PairCarouselTest, WithoutAStepThePickHoldsItsClosedFaceAndBelow0ItFadesTheOtherWay) {
    // Nothing waits on the turning look.
    struct Case {
        float step, alphaAfter;
    };
    for (const Case& c : {Case{0.0f, 255.0f}, Case{-600.0f, 255.0f + 100.0f}}) {
        TWordsDesc description = set_f_fixture::PairsDescription();
        description.step = c.step;
        description.pause_time = 1.0f;
        ASSERT_TRUE(Make(kPairsType, description));
        Click({0, 0});
        harness->frames(8);  // with the click's frames about 10 drawings, 1/6 s
        EXPECT_EQ(Sprite(0).paint, CFindPair::kTurnFadeOut) << c.step;
        EXPECT_NEAR(Sprite(0).drawAlpha, c.alphaAfter, 12.0f) << c.step << ": a drawing either way";
        EXPECT_TRUE(DrawnAt(Sprite(0), 2, {0, 0})) << c.step << ": its closed face, fading no further";
        EXPECT_FALSE(DrawnAt(Sprite(0), 3, {0, 0})) << c.step;
    }
}

TEST_F(PairCarouselTest, TheOpenFaceIsDrawnDuringThePauseAndTheStateHasItsGoldenText) {
    TWordsDesc description = set_f_fixture::PairsDescription();
    description.pause_time = 1.0f;
    ASSERT_TRUE(Make(kPairsType, description));
    Click({0, 0});
    Click({40, 0});
    harness->frames(8);  // the closed face fades out in 0.13 s
    EXPECT_TRUE(DrawnAt(Sprite(1), 3, {40, 0})) << "the open face in the pause";
    EXPECT_FALSE(DrawnAt(Sprite(2), 3, {80, 0}));
    // A save settles the pause: the pair found.
    SavedRaw();
    EXPECT_EQ(game->m_iState, CFindPair::kPlaying);
    EXPECT_EQ(Sprite(0).first_state, 1);
    TWordsDesc one = set_f_fixture::PairsDescription();
    one.Sprites_Desc_States.resize(1);
    one.Sprites_Desc_States[0].position = {100, 100};
    ASSERT_TRUE(Make(kPairsType, one));
    const std::string golden =
        "<Serialize><eng_vec_array size=\"3\"><eng_vector x=\"100\" y=\"100\"><x>100</x><y>100</y></eng_vector>"
        "<eng_vector x=\"1\" y=\"0\"><x>1</x><y>0</y></eng_vector><eng_vector x=\"0\" y=\"0\"><x>0</x><y>0</y>"
        "</eng_vector></eng_vec_array></Serialize>";
    EXPECT_EQ(SavedRaw(), golden);
    const std::string found =
        "<Serialize><eng_vec_array size=\"3\"><eng_vector x=\"100\" y=\"100\"><x>100</x><y>100</y></eng_vector>"
        "<eng_vector x=\"2\" y=\"1\"><x>2</x><y>1</y></eng_vector></eng_vec_array></Serialize>";
    EXPECT_TRUE(game->LoadState(found.c_str()));
    EXPECT_EQ(Sprite(0).brush, 2);
    EXPECT_EQ(Sprite(0).m_nImage, CFindPair::kImageFound);
    EXPECT_TRUE(game->completeFlag) << "the base's test after a load";
    EXPECT_FALSE(game->LoadState("<Serialize"));
    EXPECT_FALSE(game->LoadState(nullptr));
}

}  // namespace
