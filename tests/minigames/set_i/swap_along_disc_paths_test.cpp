// The pieces swapped along a turning disc's paths (123) on the harness: a joined pair glides along
// the curve in opposite directions and wins; the order of a path's pieces; a swap at a known time
// and with "step" 0; exactly the tolerance is not on place; "mutex" 150 swaps but does not count;
// unjoined pieces, the same piece twice and a disc without paths release the choice; the button
// turns the disc and its paths; the 300 ms gate; the state and its restore; reset.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "minigames/set_i/SwapAlongDiscPaths.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetISwapFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using DiscPathsLayout = set_i_fixture::disc_paths::Layout;
constexpr int kDiscPathsType = 123;
const engVector kDiscPathsOne{0, 0}, kDiscPathsTwo{120, 0}, kDiscPathsButton{0, 200};

class DiscPathsTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CSwapObject_3* Make(const DiscPathsLayout& layout = {}, int frames = 50) {
        return play.Make(kDiscPathsType, set_i_fixture::disc_paths::Fixture(layout), frames);
    }
    // A release of the left button over the field point, on the game alone.
    void Release(const engVector& at) { play.StepWithButton(at, false); }
    void Settle() {
        for (int i = 0; i < 600 && (play.game->m_nGameState == CSwapObject_3::kSwapping ||
                                    play.game->m_nGameState == CSwapObject_3::kTurning);
             ++i)
            play.game->Update(MiniGameHarness::kFrame);
    }
    set_i_test::SetIGame<CSwapObject_3> play;
};

TEST_F(DiscPathsTest, AJoinedPairGlidesAlongThePathBothWaysAndWins) {
    ASSERT_TRUE(Make());
    Release(kDiscPathsOne);
    EXPECT_EQ(play.game->m_pSwapObject1, &play.Sprite(1));
    EXPECT_EQ(play.Sprite(1).m_nImage, CSwapObject_3::kImageChosen);
    Release(kDiscPathsTwo);
    ASSERT_EQ(play.game->m_nGameState, CSwapObject_3::kSwapping);
    // Half way (step 2: a quarter second) both stand on the curve's middle, 30 above the line.
    for (int i = 0; i < 15; ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_NEAR(play.game->m_fSwapProgress, 0.5f, 1e-5f);
    EXPECT_NEAR(play.Sprite(1).position.x, 60, 1e-3f);
    EXPECT_NEAR(play.Sprite(1).position.y, -30, 1e-3f);
    EXPECT_NEAR(play.Sprite(2).position.y, -30, 1e-3f);
    Settle();
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_3::kSolved);
    EXPECT_EQ(play.Sprite(1).position, kDiscPathsTwo);
    EXPECT_EQ(play.Sprite(2).position, kDiscPathsOne);
    EXPECT_EQ(CountSound(*play.harness, "path_end"), 1);
    EXPECT_GE(CountSound(*play.harness, "path_move"), 1);
    play.game->Update(MiniGameHarness::kFrame);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.Completed());
    EXPECT_EQ(CountSound(*play.harness, "path_win"), 1);

    // The fixture's solving clicks on the harness.
    ASSERT_TRUE(Make());
    for (const engVector& at : {kDiscPathsOne, kDiscPathsTwo}) play.ClickOn(at);
    for (int i = 0; i < 60 && !play.Completed(); ++i) play.harness->frame();
    EXPECT_TRUE(play.Completed());
}

TEST_F(DiscPathsTest, ThePieceAtThePathsStartGoesForwardWhicheverWasChosenFirst) {
    ASSERT_TRUE(Make());
    Release(kDiscPathsTwo);
    Release(kDiscPathsOne);
    ASSERT_EQ(play.game->m_nGameState, CSwapObject_3::kSwapping);
    EXPECT_EQ(play.game->m_pSwapObject1, &play.Sprite(1)) << "the piece at the start";
    EXPECT_EQ(play.Sprite(1).Points.front(), (engVector{0, 0}));
    EXPECT_EQ(play.Sprite(2).Points.front(), (engVector{120, 0})) << "the other takes the path backward";
    EXPECT_EQ(play.Sprite(2).Points[1], (engVector{80, -40}));
}

TEST_F(DiscPathsTest, ASwapTakesOneSecondAtStepOneAndAtStepLeftOutAndEndsAtOnceBelowZero) {
    for (const float step : {1.0f, 0.0f}) {
        DiscPathsLayout layout;
        layout.step = step;
        ASSERT_TRUE(Make(layout));
        Release(kDiscPathsOne);
        Release(kDiscPathsTwo);
        for (int i = 0; i < 59; ++i) play.game->Update(MiniGameHarness::kFrame);
        EXPECT_EQ(play.game->m_nGameState, CSwapObject_3::kSwapping) << step;
        play.game->Update(MiniGameHarness::kFrame);
        play.game->Update(MiniGameHarness::kFrame);
        EXPECT_EQ(play.game->m_nGameState, CSwapObject_3::kSolved) << step;
    }
    // A step below 0 reads as no speed: the swap and the disc's turn end at once, one log line each.
    DiscPathsLayout negative;
    negative.step = -1;
    ASSERT_TRUE(Make(negative));
    Release(kDiscPathsOne);
    Release(kDiscPathsTwo);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_3::kSolved);
    EXPECT_EQ(play.Sprite(1).position, kDiscPathsTwo);
    ASSERT_TRUE(Make(negative));
    Release(kDiscPathsButton);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_3::kChoosing);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, CSwapObject_3::kDefaultRotateStep, 1e-6f);
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "no speed", "the disc's turn"), 1);
}

TEST_F(DiscPathsTest, APieceIsOnPlaceOnlyStrictlyWithinTheTolerance) {
    struct Case {
        const char* what;
        float tolerance, off;
        bool placed;
    };
    const Case cases[] = {
        {"left out: 2, 1.9 off", 0, 1.9f, true},
        {"left out: 2, exactly 2 off", 0, 2.0f, false},
        {"5, 4.9 off", 5, 4.9f, true},
        {"5, exactly 5 off", 5, 5.0f, false},
    };
    for (const Case& c : cases) {
        DiscPathsLayout layout;
        layout.tolerance = c.tolerance;
        ASSERT_TRUE(Make(layout)) << c.what;
        play.Sprite(1).position = {120 + c.off, 0};
        play.Sprite(2).position = {0, 0};
        EXPECT_EQ(play.game->PiecesOnPlace(), c.placed) << c.what;
    }
}

TEST_F(DiscPathsTest, AnUntestedPieceSwapsButDoesNotCountAndScenerySitsStill) {
    DiscPathsLayout layout;
    layout.records[2].mutex = 150;  // piece 2 out of the test: piece 1 alone must reach its place
    layout.records.push_back({0, {200, 0}});
    ASSERT_TRUE(Make(layout));
    EXPECT_EQ(play.game->PickAt(set_i_fixture::OnScreen({200, 0})), nullptr) << "scenery";
    EXPECT_EQ(play.game->PickAt(set_i_fixture::OnScreen({60, 60})), nullptr) << "the disc";
    Release(kDiscPathsTwo);
    Release(kDiscPathsOne);
    ASSERT_EQ(play.game->m_nGameState, CSwapObject_3::kSwapping);
    Settle();
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_3::kSolved);
    // Piece 1 at a wrong place with 150 wherever: not solved.
    DiscPathsLayout wrong = layout;
    wrong.records[1].need = {300, 0};
    ASSERT_TRUE(Make(wrong));
    Release(kDiscPathsOne);
    Release(kDiscPathsTwo);
    Settle();
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_3::kChoosing);
}

TEST_F(DiscPathsTest, UnjoinedPiecesTheSamePieceAndADiscWithoutPathsReleaseTheChoice) {
    struct Case {
        const char* what;
        std::vector<engVector> discPoints;
        engVector second;
    };
    const Case cases[] = {
        {"the same piece twice", {{0, 0}, {40, -40}, {80, -40}, {120, 0}}, kDiscPathsOne},
        {"no path joins them", {{0, 0}, {40, -40}, {80, -40}, {300, 0}}, kDiscPathsTwo},
        {"a disc without points", {}, kDiscPathsTwo},
        {"an incomplete group only", {{0, 0}, {40, -40}, {120, 0}}, kDiscPathsTwo},
    };
    for (const Case& c : cases) {
        DiscPathsLayout layout;
        layout.records[0].points = c.discPoints;
        ASSERT_TRUE(Make(layout)) << c.what;
        Release(kDiscPathsOne);
        Release(c.second);
        EXPECT_EQ(play.game->m_nGameState, CSwapObject_3::kChoosing) << c.what;
        EXPECT_EQ(play.game->m_pSwapObject1, nullptr) << c.what;
        EXPECT_EQ(play.game->m_pSwapObject2, nullptr) << c.what;
        EXPECT_EQ(play.Sprite(1).m_nImage, CSwapObject_3::kImageNormal) << c.what;
        // Later clicks are heard: the pair that a path joins still swaps.
        if (!c.discPoints.empty()) continue;
        Release(kDiscPathsOne);
        EXPECT_EQ(play.game->m_pSwapObject1, &play.Sprite(1)) << c.what;
    }
}

TEST_F(DiscPathsTest, TheButtonTurnsTheDiscAndItsPathsAndThePiecesStay) {
    DiscPathsLayout layout;
    layout.rotation = 180;
    layout.step = 3.1415927f;  // half a turn a second
    ASSERT_TRUE(Make(layout));
    Release(kDiscPathsButton);
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_3::kTurning);
    EXPECT_EQ(play.Sprite(3).m_nImage, CSwapObject_3::kImageChosen);
    for (int i = 0; i < 30; ++i) play.game->Update(MiniGameHarness::kFrame);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, 3.1415927f / 2, 1e-4f) << "half way after half a second";
    Settle();
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_3::kChoosing);
    EXPECT_NEAR(play.Sprite(0).m_fAngle, 3.1415927f, 1e-5f);
    EXPECT_EQ(play.Sprite(3).m_nImage, CSwapObject_3::kImageNormal);
    EXPECT_GE(CountSound(*play.harness, "path_rotate"), 1);
    // Half a turn about the disc's place (60, 60): the path now runs from (120, 120) to (0, 120).
    const std::vector<engVector>& points = play.Sprite(0).Points;
    ASSERT_EQ(points.size(), 8u);
    EXPECT_NEAR(points[0].x, 120, 1e-3f);
    EXPECT_NEAR(points[0].y, 120, 1e-3f);
    EXPECT_NEAR(points[3].x, 0, 1e-3f);
    EXPECT_NEAR(points[3].y, 120, 1e-3f);
    EXPECT_EQ(play.Sprite(1).position, kDiscPathsOne);
    EXPECT_EQ(play.Sprite(2).position, kDiscPathsTwo);
    // The pieces no longer lie on the path: they are released.
    Release(kDiscPathsOne);
    Release(kDiscPathsTwo);
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_3::kChoosing);
    // A reset gives the disc its paths back.
    play.game->Reset();
    EXPECT_EQ(play.Sprite(0).Points.front(), (engVector{0, 0}));
    EXPECT_EQ(play.Sprite(0).m_fAngle, 0.0f);
    // Without a disc the button's turn ends at the next frame.
    DiscPathsLayout noDisc;
    noDisc.records.erase(noDisc.records.begin());
    ASSERT_TRUE(Make(noDisc));
    Release(kDiscPathsButton);
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_3::kTurning);
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_3::kChoosing);
}

TEST_F(DiscPathsTest, InputWaitsMoreThan300MillisecondsAndIsTakenOnTheRelease) {
    ASSERT_TRUE(Make({}, 0));
    for (const uint32_t since : {299u, 300u, 301u}) {
        play.game->gateStart = play.harness->milliseconds() - since;
        Release(kDiscPathsOne);
        EXPECT_EQ(play.game->m_pSwapObject1 != nullptr, since > 300) << since << " ms";
    }
    ASSERT_TRUE(Make());
    play.StepWithButton(kDiscPathsOne, true);
    EXPECT_EQ(play.game->m_pSwapObject1, nullptr) << "a key-down chooses nothing";
}

TEST_F(DiscPathsTest, TheStateIsOnePositionASpriteASwapWrittenAtItsEnd) {
    ASSERT_TRUE(Make());
    Release(kDiscPathsOne);
    Release(kDiscPathsTwo);
    for (int i = 0; i < 5; ++i) play.game->Update(MiniGameHarness::kFrame);
    const engVector between = play.Sprite(1).position;
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"5\">" + PointXml("60", "60") +
                                       PointXml("120", "0") + PointXml("0", "0") + PointXml("0", "200") +
                                       PointXml("240", "0") + "</eng_vec_array></Serialize>");
    EXPECT_EQ(play.Sprite(1).position, between) << "the swap goes on";
    EXPECT_EQ(play.game->m_nGameState, CSwapObject_3::kSwapping);

    ASSERT_TRUE(Make());
    ASSERT_TRUE(play.game->LoadState(text->c_str()));
    EXPECT_TRUE(play.game->GetIsComplete()) << "a restored solved arrangement sets the flag";
    EXPECT_FALSE(play.game->LoadState("garbage"));
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_TRUE(play.game->LoadState(set_i_test::VectorsText({{60, 60}, {0, 0}}).c_str()));
    EXPECT_FALSE(play.game->GetIsComplete());

    ASSERT_TRUE(Make());
    Release(kDiscPathsOne);
    const MiniGameTexts saved = play.harness->save();
    auto* restored = dynamic_cast<CSwapObject_3*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(play.harness->save(), saved);
    restored->Reset();
    EXPECT_EQ(restored->m_nGameState, CSwapObject_3::kChoosing);
    EXPECT_EQ(restored->m_pSwapObject1, nullptr);
}

}  // namespace
