// The eighth-turn discs (188) on the harness: a click turns a disc by 45 degrees at 6 degrees a
// frame and its links by their own degrees (a negative link jumps), clicks while turning are
// ignored, exactly five discs on target solve and six do not, the golden text and the restore
// rounded to whole degrees, the reset, the skip and the movie drawn behind the turned discs.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_h/PuzzleDisc3.h"
#include "minigames/shared/MiniGameMath.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHTurningFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"

namespace {

using DiscLayout = puzzle_disc3_fixture::Layout;
constexpr int kDiscType = 188;
constexpr float kDegree = 3.1415927f / 180.0f;

class PuzzleDisc3Test : public SetHGameTest<CPuzzleDisc_3, kDiscType> {
protected:
    CPuzzleDisc_3* Make(const DiscLayout& layout = {}) { return MakeGame(puzzle_disc3_fixture::Fixture(layout)); }
    // Disc i is sprite i + 1 (the frame comes first).
    TSpriteStates& Disc(size_t i) { return Sprite(i + 1); }
    void ClickDisc(size_t i) {
        const engVector at = puzzle_disc3_fixture::OnScreen(i);
        harness->click(at.x, at.y);
    }
};

std::string DiscText(const std::vector<std::string>& degrees) {
    std::string text = "<Serialize><eng_vec_array size=\"" + std::to_string(degrees.size()) + "\">";
    for (const std::string& d : degrees) text += PointXml(d, "0");
    return text + "</eng_vec_array></Serialize>";
}

TEST_F(PuzzleDisc3Test, AClickTurnsTheDiscAnEighthAtSixDegreesAFrameAndItsLinksByTheirDegrees) {
    DiscLayout layout;
    layout.discs = {{0, 0, {2, 90, 3, -30, 99, 10, 4}}, {0, 0}, {60, 0}, {0, 0}, {0, 0}, {0, 0}};
    ASSERT_TRUE(Make(layout));
    ClickDisc(0);
    EXPECT_EQ(game->m_iState, CPuzzleDisc_3::kTurning);
    EXPECT_NEAR(Disc(0).m_fTargetAngle, 45 * kDegree, 1e-5);
    EXPECT_NEAR(Disc(1).m_fTargetAngle, 90 * kDegree, 1e-5) << "linked: its angle + 90";
    EXPECT_NEAR(Disc(2).m_fTargetAngle, 30 * kDegree, 1e-5) << "linked: its angle - 30";
    EXPECT_NEAR(Disc(3).m_fTargetAngle, 0.0f, 1e-6) << "the last entry without a partner is ignored";
    EXPECT_EQ(CountSound(*harness, "pd3_press"), 1);
    // The click's release frame and three more: four steps of 6 degrees, the negative link at once.
    harness->frames(3);
    EXPECT_NEAR(Disc(0).m_fAngle, 24 * kDegree, 1e-4);
    EXPECT_NEAR(Disc(1).m_fAngle, 24 * kDegree, 1e-4);
    EXPECT_NEAR(Disc(2).m_fAngle, 30 * kDegree, 1e-4) << "a target below the angle is taken at once";
    // A click while turning is ignored.
    ClickDisc(0);
    EXPECT_NEAR(Disc(0).m_fTargetAngle, 45 * kDegree, 1e-5);
    ASSERT_TRUE(RunWhileState(CPuzzleDisc_3::kTurning));
    EXPECT_EQ(game->m_iState, CPuzzleDisc_3::kWaiting);
    EXPECT_NEAR(Disc(0).m_fAngle, 45 * kDegree, 1e-5);
    EXPECT_NEAR(Disc(1).m_fAngle, 90 * kDegree, 1e-5);
    EXPECT_EQ(CountSound(*harness, "pd3_press"), 1) << "the ignored click played nothing";
}

// A link of two whole turns turns its disc twice round, 6 degrees a frame: 120 frames.
TEST_F(PuzzleDisc3Test, ALinkOfTwoTurnsTurnsItsDiscTwiceRound) {
    DiscLayout layout;
    layout.discs = {{0, 0, {2, 720}}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    ASSERT_TRUE(Make(layout));
    ClickDisc(0);
    EXPECT_NEAR(Disc(1).m_fTargetAngle, 720 * kDegree, 1e-4);
    harness->frames(60);
    EXPECT_EQ(game->m_iState, CPuzzleDisc_3::kTurning);
    EXPECT_NEAR(Disc(1).m_fAngle, 366 * kDegree, 1e-3) << "past one turn after 61 steps";
    ASSERT_TRUE(RunWhileState(CPuzzleDisc_3::kTurning, 70));
}

TEST_F(PuzzleDisc3Test, ExactlyFiveDiscsOnTargetSolveAndSixDoNot) {
    ASSERT_TRUE(Make());
    ClickDisc(0);  // 315 + 45: on target; the sixth is off, five on target
    ASSERT_TRUE(RunWhileState(CPuzzleDisc_3::kTurning));
    EXPECT_EQ(game->m_iState, CPuzzleDisc_3::kSolved);
    EXPECT_LT(AngularDistance(Disc(0).m_fAngle, 0.0f), 1e-4) << "360 degrees stands on the target 0";
    harness->frames(1);
    EXPECT_TRUE(Completed());
    EXPECT_GE(FramesUntilClosed(*harness), 0) << "the flow closes the window";

    // With the first disc restored on its target, the click that brings the sixth on makes six.
    ASSERT_TRUE(Make());
    game->LoadState(DiscText({"0", "0", "90", "0", "180", "45"}).c_str());
    ClickDisc(5);  // all six on target
    ASSERT_TRUE(RunWhileState(CPuzzleDisc_3::kTurning));
    EXPECT_EQ(game->m_iState, CPuzzleDisc_3::kWaiting) << "six on target are not solved";
    EXPECT_FALSE(game->completeFlag);
}

TEST_F(PuzzleDisc3Test, TheStateTextIsEveryDiscsDegreesAndARestoreRoundsThem) {
    DiscLayout two;
    two.discs = {{45, 0}, {0, 0}};
    ASSERT_TRUE(Make(two));
    EXPECT_EQ(RawStateText(*game->SaveState()), DiscText({"45", "0"}));

    ASSERT_TRUE(Make());
    EXPECT_TRUE(game->LoadState(DiscText({"44.6", "-0.4", "1e30"}).c_str()));
    EXPECT_NEAR(Disc(0).m_fAngle, 45 * kDegree, 1e-6) << "44.6 restores as 45";
    EXPECT_NEAR(Disc(0).m_fTargetAngle, 45 * kDegree, 1e-6);
    EXPECT_NEAR(Disc(1).m_fAngle, 0.0f, 1e-6);
    EXPECT_NEAR(Disc(2).m_fAngle, 90 * kDegree, 1e-6) << "a number of no use is passed over";
    EXPECT_NEAR(Disc(3).m_fAngle, 0.0f, 1e-6) << "fewer entries leave the rest";
    EXPECT_EQ(game->m_iState, CPuzzleDisc_3::kWaiting);
    for (const char* bad : {static_cast<const char*>(nullptr), "", "garbage"})
        EXPECT_FALSE(game->LoadState(bad)) << (bad ? bad : "null");

    ClickDisc(5);
    ASSERT_TRUE(RunWhileState(CPuzzleDisc_3::kTurning));
    const MiniGameTexts saved = harness->save();
    game = dynamic_cast<CPuzzleDisc_3*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_NEAR(Disc(5).m_fAngle, 45 * kDegree, 1e-5);
    EXPECT_EQ(harness->save(), saved);
}

TEST_F(PuzzleDisc3Test, TheResetTurnsBackTheSkipEndsAndTheMovieIsDrawnBehindTheDiscs) {
    DiscLayout withMovie;
    withMovie.movie = "pd3_fire";
    ASSERT_TRUE(Make(withMovie));
    ClickDisc(5);
    ASSERT_TRUE(RunWhileState(CPuzzleDisc_3::kTurning));
    game->Reset();
    EXPECT_NEAR(Disc(5).m_fAngle, 0.0f, 1e-6);
    EXPECT_NEAR(Disc(0).m_fAngle, 315 * kDegree, 1e-5);
    EXPECT_EQ(game->m_iState, CPuzzleDisc_3::kWaiting);

    ASSERT_TRUE(game->m_pMovie) << "made from \"fire_anim\"";
    IMoviePlayer* own = game->m_pMovie;
    SetHMarkingMovie probe;
    game->m_pMovie = &probe;
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    game->m_pMovie = own;
    ASSERT_FALSE(draws.empty());
    EXPECT_TRUE(DrawnQuadAt({draws.front()}, 10, 300, 14, 304)) << "the movie first, at \"fire_position\"";
    // Disc 2 (unturned, centred) covers its 40 x 40 square about its middle; disc 1 stands turned.
    EXPECT_TRUE(DrawnQuadAt(draws, 350, 200, 390, 240)) << "disc 2 upright";
    EXPECT_FALSE(DrawnQuadAt(draws, 300, 200, 340, 240)) << "disc 1 is drawn turned by 315 degrees";

    EXPECT_GE(harness->skip(), 0) << "the skip is answered within the cap";
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

}  // namespace
