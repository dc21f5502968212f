// The cups game (136) on the harness: the 300 ms wait before the first showing, "max_count" + 1
// swaps along the curves (a later one for the same places replacing an earlier) or the straight way
// when a pair has none, the movie at its own place and alpha, the release that chooses, a right
// guess after a wrong one counting 1, the win and its sound, the self-playing skip with the counter
// and the held charge, a skip without a ball, reset and the state text of positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/resources/BitmapFont.h"
#include "flow/FlowGlobals.h"
#include "minigames/set_i/CupsAndBall.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/fixtures/SetIPictureFixtures.h"
#include "tests/minigames/harness/fixtures/TemplateGameFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using CupsLayout = set_i_fixture::cups::Layout;
constexpr int kCupsType = 136;

class CupsAndBallTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CThimbles* Make(const CupsLayout& layout = {}, int frames = 30) {
        return play.Make(kCupsType, set_i_fixture::cups::Fixture(layout), frames);
    }
    // Frames of the game alone until it reaches the state; false after `most`.
    bool RunTo(int state, int most = 400) {
        for (int i = 0; i < most; ++i) {
            if (play.game->m_nGameState == state) return true;
            play.harness->frame();
        }
        return play.game->m_nGameState == state;
    }
    TSpriteStates* CupWithBall(bool with) {
        for (TSpriteStates* cup : play.game->m_Cups)
            if (play.game->BallUnder(*cup) == with) return cup;
        return nullptr;
    }
    void ClickCup(const TSpriteStates& cup) {
        const engVector at = set_i_fixture::OnScreen(cup.position);
        play.harness->click(at.x, at.y);
        play.harness->move(100, 700);
    }
    set_i_test::SetIGame<CThimbles> play;
};

TEST_F(CupsAndBallTest, NothingRunsFor300MsAndTheShowingLastsTwoSecondsAfter) {
    ASSERT_TRUE(Make({}, 0));
    for (const uint32_t since : {299u, 300u, 301u}) {
        play.game->m_bInputReady = false;
        play.game->m_fTimer = 2.0f;
        play.game->gateStart = play.harness->milliseconds() - since;
        play.game->Update(MiniGameHarness::kFrame);
        EXPECT_EQ(play.game->m_fTimer < 2.0f, since > 300) << since << " ms";
    }
    EXPECT_EQ(play.Sprite(1).m_nImage, CThimbles::kImageUp) << "the cups show the ball at first";
}

TEST_F(CupsAndBallTest, AShuffleSwapsMaxCountPlusOneTimesAlongTheCurves) {
    CupsLayout five;
    five.swaps = 5;
    ASSERT_TRUE(Make(five));
    ASSERT_TRUE(RunTo(CThimbles::kShuffling));
    EXPECT_EQ(play.Sprite(1).m_nImage, CThimbles::kImageDown);
    // The first swap half way: each cup 40 above the row at its curve's middle (0.75 of the height).
    play.harness->frames(3);  // 50 ms of 100
    ASSERT_NE(play.game->m_pSwapObject1, nullptr);
    EXPECT_NEAR(play.game->m_fSwapProgress, 0.5f, 0.02f);
    EXPECT_NEAR(play.game->m_pSwapObject1->position.y, -30.0f, 1.5f);
    EXPECT_GT(CountSound(*play.harness, "cup_move"), 0);
    ASSERT_TRUE(RunTo(CThimbles::kChoosing));
    EXPECT_EQ(play.game->m_nSwapCount, 6);
    // The ball went along with its cup: it lies under exactly one.
    int under = 0;
    for (TSpriteStates* cup : play.game->m_Cups) under += play.game->BallUnder(*cup) ? 1 : 0;
    EXPECT_EQ(under, 1);
}

TEST_F(CupsAndBallTest, APairWithoutACurveGoesTheStraightWay) {
    CupsLayout straight;
    straight.curves = false;
    ASSERT_TRUE(Make(straight));
    ASSERT_TRUE(RunTo(CThimbles::kShuffling));
    play.harness->frames(3);
    TSpriteStates* cup = play.game->m_pSwapObject1;
    ASSERT_NE(cup, nullptr);
    ASSERT_EQ(cup->Points.size(), 4u);
    EXPECT_EQ(cup->Points[0], cup->Points[1]);
    EXPECT_EQ(cup->Points[2], cup->Points[3]);
    EXPECT_EQ(cup->position.y, 0.0f);
    EXPECT_NEAR(cup->position.x, (cup->Points[0].x + cup->Points[3].x) / 2.0f, 6.0f);
    ASSERT_TRUE(RunTo(CThimbles::kChoosing));
    EXPECT_EQ(cup->position, cup->Points[3]) << "the end lands exactly on the other's place";
}

TEST_F(CupsAndBallTest, ALaterCurveBetweenTheSamePlacesReplacesAnEarlierOne) {
    // Two cups: "points" gives each ordered pair a curve 40 above the row, then another 80 below it.
    CupsLayout two;
    two.cups = 2;
    TWordsDesc description = set_i_fixture::cups::Description(two);
    for (const auto& [from, to] : {std::pair{1, 2}, std::pair{2, 1}}) {
        const engVector a = set_i_fixture::cups::CupAt(from), b = set_i_fixture::cups::CupAt(to);
        description.points.insert(description.points.end(), {a, a + engVector{0, 80}, b + engVector{0, 80}, b});
    }
    ASSERT_TRUE(play.Make(kCupsType, template_fixture::Describe(description), 30));
    ASSERT_TRUE(RunTo(CThimbles::kShuffling));
    play.harness->frames(3);  // 50 ms of the swap's 100
    ASSERT_NE(play.game->m_pSwapObject1, nullptr);
    EXPECT_NEAR(play.game->m_fSwapProgress, 0.5f, 0.02f);
    // Half way along the later curve: 0.75 of its depth below the row.
    EXPECT_NEAR(play.game->m_pSwapObject1->position.y, 60.0f, 3.0f);
    EXPECT_NEAR(play.game->m_pSwapObject2->position.y, 60.0f, 3.0f);
}

TEST_F(CupsAndBallTest, TheMovieStandsAtFirePositionItselfAtItsOwnAlpha) {
    // The field origin lies at (300, 200); the movie's picture (14 x 10) is drawn from "fire_position".
    TWordsDesc description = set_i_fixture::cups::Description({});
    description.fire_anim = "cups_fire";
    description.fire_position = {50, 60};
    MiniGameFixture fixture = template_fixture::Describe(description);
    fixture.PictureMovie("cups_fire", 100.0f, 14, 10);
    ASSERT_TRUE(play.Make(kCupsType, fixture, 30));
    ASSERT_NE(play.game->m_pMovie, nullptr);
    play.game->alphaOverride = 100.0f;
    const std::vector<RecordedDraw> draws = play.Drawn();
    EXPECT_TRUE(DrawnQuadAt(draws, 50, 60, 64, 70));
    EXPECT_FALSE(DrawnQuadAt(draws, 350, 260, 364, 270)) << "the field origin is not added";
    for (const RecordedDraw& draw : draws)
        for (const Vertex& v : draw.vertices)
            if (v.x >= 49 && v.x <= 65 && v.y >= 59 && v.y <= 71) EXPECT_EQ(v.col >> 24, 255u) << "not the game's alpha";
}

TEST_F(CupsAndBallTest, TheReleaseChoosesAndARightGuessAfterAWrongOneCountsOne) {
    CupsLayout two;
    two.guesses = 2;
    ASSERT_TRUE(Make(two));
    ASSERT_TRUE(RunTo(CThimbles::kChoosing));
    TSpriteStates* wrong = CupWithBall(false);
    ASSERT_NE(wrong, nullptr);
    // A press alone chooses nothing.
    play.StepWithButton(wrong->position, true);
    EXPECT_EQ(play.game->m_nGameState, CThimbles::kChoosing);
    play.StepWithButton(wrong->position, false);
    EXPECT_EQ(play.game->m_nGameState, CThimbles::kLifted);
    EXPECT_EQ(wrong->m_nImage, CThimbles::kImageUp);
    EXPECT_EQ(CountSound(*play.harness, "cup_wrong"), 1);
    ASSERT_TRUE(RunTo(CThimbles::kShowing));
    EXPECT_EQ(play.game->m_nRightGuesses, 0);
    EXPECT_EQ(CountSound(*play.harness, "cup_wrong"), 2) << "once chosen, once judged";
    EXPECT_EQ(play.game->CounterValue(), 2);

    ASSERT_TRUE(RunTo(CThimbles::kChoosing));
    ClickCup(*CupWithBall(true));
    EXPECT_EQ(CountSound(*play.harness, "cup_right"), 1);
    ASSERT_TRUE(RunTo(CThimbles::kShowing));
    EXPECT_EQ(play.game->m_nRightGuesses, 1);
    EXPECT_EQ(play.game->CounterValue(), 1);
    EXPECT_FALSE(play.game->GetIsComplete());

    ASSERT_TRUE(RunTo(CThimbles::kChoosing));
    ClickCup(*CupWithBall(true));
    ASSERT_TRUE(RunTo(CThimbles::kSolved));
    play.harness->frame();
    EXPECT_TRUE(play.Completed());
    EXPECT_EQ(CountSound(*play.harness, "cups_win"), 1);
}

TEST_F(CupsAndBallTest, TheSkipPlaysItselfWithTheCounterAndHoldsTheChargeBelowFull) {
    CupsLayout two;
    two.guesses = 2;
    ASSERT_TRUE(Make(two));
    ASSERT_TRUE(RunTo(CThimbles::kChoosing));
    EXPECT_FALSE(play.game->Skip());
    EXPECT_EQ(play.game->m_nGameState, CThimbles::kShowing) << "the skip starts over";
    EXPECT_EQ(play.game->m_nRightGuesses, 0);
    EXPECT_EQ(play.Sprite(1).position, set_i_fixture::cups::CupAt(1));
    g_fSkipChargePercent = 40.0f;
    play.harness->frame();
    EXPECT_EQ(g_fSkipChargePercent, 99.9f);
    EXPECT_LE(g_fSkipChargeDelay, 0.0f);
    ASSERT_TRUE(RunTo(CThimbles::kLifted));
    EXPECT_TRUE(play.game->BallUnder(*play.game->m_pPressSpt)) << "always the right cup";
    ASSERT_TRUE(RunTo(CThimbles::kShowing));
    EXPECT_EQ(play.game->CounterValue(), 1);
    EXPECT_TRUE(play.game->Skip()) << "a later skip ends the game";

    // Within the cap from the start: one guess, "max_count" 0, "step" 10.
    ASSERT_TRUE(Make());
    EXPECT_GE(play.harness->skip(), 0);
    EXPECT_TRUE(play.Completed());
}

TEST_F(CupsAndBallTest, WithoutABallTheSkipCompletesAtOnce) {
    CupsLayout none;
    none.ball = false;
    ASSERT_TRUE(Make(none));
    EXPECT_TRUE(play.game->Skip());
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "no ball", ""), 1);
}

TEST_F(CupsAndBallTest, TheStateIsEveryPositionWithASwapEndedAndResetPutsTheCupsHome) {
    ASSERT_TRUE(Make());
    EXPECT_EQ(RawStateText(*play.game->SaveState()), set_i_test::VectorsText({{0, 0}, {0, 0}, {100, 0}, {200, 0}}));
    ASSERT_TRUE(RunTo(CThimbles::kShuffling));
    play.harness->frames(2);
    ASSERT_NE(play.game->m_pSwapObject1, nullptr);
    play.game->SaveState();
    EXPECT_EQ(play.game->m_fSwapProgress, 1.0f) << "the swap ends in the next frame";
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.game->m_pSwapObject1, nullptr);
    // The positions are read and not used; the flag is whether every record stands on its place.
    EXPECT_TRUE(play.game->LoadState(set_i_test::VectorsText({{5, 5}}).c_str()));
    EXPECT_FALSE(play.game->GetIsComplete());
    EXPECT_FALSE(play.game->LoadState("garbage"));
    for (TSpriteStates& sprite : play.game->words.Sprites_Desc_States) sprite.need_position = sprite.position;
    EXPECT_FALSE(play.game->LoadState(nullptr));
    EXPECT_TRUE(play.game->GetIsComplete());

    play.game->Reset();
    EXPECT_EQ(play.game->m_nGameState, CThimbles::kShowing);
    EXPECT_EQ(play.Sprite(2).position, set_i_fixture::cups::CupAt(2));
    EXPECT_EQ(play.Sprite(2).m_nImage, CThimbles::kImageUp);
    EXPECT_EQ(play.game->m_nSwapCount, 0);
}

// The counter of guesses still wanted is drawn at "steam_time" on both axes whatever it holds (0 draws
// it at no size), and the listed font is left at its own scale afterwards.
TEST_F(CupsAndBallTest, TheCounterTakesItsScaleAsGivenAndLeavesTheFontsScale) {
    const std::string fontFile = "data/Maps/harness/cups_digits.xml";
    std::string chars;
    for (int i = 0; i < 10; ++i)
        chars += "<char id=\"" + std::to_string(48 + i) + "\" x=\"" + std::to_string(8 * i) +
                 "\" y=\"0\" width=\"8\" height=\"8\" xadvance=\"9\" page=\"0\"/>";
    struct Case {
        float scale;  // "steam_time"
        float width;  // of the digit 1 drawn at (500, 20)
    };
    for (const Case& c : {Case{1, 8}, Case{2, 16}, Case{0, 0}}) {
        CupsLayout layout;
        layout.font = fontFile;
        layout.counterScale = c.scale;
        MiniGameFixture f = set_i_fixture::cups::Fixture(layout);
        f.PictureFile("data/Maps/harness/cups_digits.png", 80, 8, 0xFFFFFFFF);
        f.File(fontFile, "<font><common lineHeight=\"10\" base=\"8\"/><pages><page id=\"0\" "
                         "file=\"data/Maps/harness/cups_digits.png\"/></pages><chars>" + chars + "</chars></font>");
        FontList::Create();  // one list for each harness: its pictures go with the harness's renderer
        ASSERT_TRUE(play.Make(kCupsType, f, 30));
        BitmapFont* font = play.game->m_pFont;
        ASSERT_NE(font, nullptr);
        font->SetScale(1, 1);
        const std::vector<RecordedDraw> drawn = play.harness->drawn([this] { play.game->Render(); });
        float widest = 0;
        for (const RecordedDraw& draw : drawn)
            for (size_t q = 0; q + 4 <= draw.vertices.size(); q += 4) {
                float left = 1e9f, right = -1e9f, top = 1e9f;
                for (size_t i = q; i < q + 4; ++i) {
                    left = std::min(left, draw.vertices[i].x), right = std::max(right, draw.vertices[i].x);
                    top = std::min(top, draw.vertices[i].y);
                }
                if (std::fabs(left - 500) < 0.51f && std::fabs(top - 20) < 0.51f) widest = std::max(widest, right - left);
            }
        EXPECT_NEAR(widest, c.width, 0.51f) << "scale " << c.scale;
        EXPECT_EQ(font->GetScale(), (engVector{1, 1})) << "scale " << c.scale;
        FontList::Destroy();
    }
}

}  // namespace
