// Synchronised spinners (130) on the harness: sockets swapped in pairs at their speed; a run at equal
// speeds solves, unequal speeds fail with each spinner's effect and turn back to 0 after the effect
// time; a socket clicked twice is deselected and the start clears a selection; the run speed is taken
// at the press; a run speed below 0 turns backwards, and a run no spinner ends goes on until the
// reset; the 500 ms gate; the state (position,
// (angle, 0)) with its golden text, a run or a swap ended by the save; the reset; the drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "minigames/set_i/SynchronisedSpinners.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetITurningFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using SpinLayout = set_i_fixture::spinners::Layout;
using SpinRecord = set_i_fixture::spinners::Record;
constexpr int kSpinType = 130;
constexpr size_t kSocketA = 0, kSocketB = 1, kSpinnerA = 2, kSpinnerB = 3, kStart = 4;

class SynchronisedSpinnersTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CRotationAround4* Make(const SpinLayout& layout = {}, int frames = 50) {
        return play.Make(kSpinType, set_i_fixture::spinners::Fixture(layout), frames);
    }
    // A key-down on the socket beside its spinner, or on a piece's middle; the game alone updated.
    void PressSocket(const engVector& corner) { play.StepWithButton({corner.x + 8, corner.y + 8}, true); }
    void Updates(int n) {
        for (int i = 0; i < n; ++i) play.game->Update(MiniGameHarness::kFrame);
    }
    void Swap() {
        PressSocket({0, 0});
        PressSocket({60, 0});
        for (int i = 0; i < 60 && play.game->m_nGameState == CRotationAround4::kSwapping; ++i) Updates(1);
    }
    set_i_test::SetIGame<CRotationAround4> play;
};

TEST_F(SynchronisedSpinnersTest, SocketsSwappedToEqualRunSpeedsSolveTheRun) {
    ASSERT_TRUE(Make());
    PressSocket({0, 0});
    EXPECT_EQ(play.Sprite(kSocketA).m_nImage, CRotationAround4::kImagePressed);
    PressSocket({60, 0});
    EXPECT_EQ(play.game->m_nGameState, CRotationAround4::kSwapping);
    EXPECT_EQ(CountSound(*play.harness, "socket_press"), 2);
    // 333 units a second: after 6 frames 33.3 of the 60.
    Updates(6);
    EXPECT_NEAR(play.Sprite(kSocketA).position.x, 33.3f, 0.1f);
    EXPECT_NEAR(play.Sprite(kSocketB).position.x, 60 - 33.3f, 0.1f);
    Updates(10);
    EXPECT_EQ(play.Sprite(kSocketA).position, (engVector{60, 0}));
    EXPECT_EQ(play.Sprite(kSocketB).position, (engVector{0, 0}));
    EXPECT_NE(play.Sprite(kSocketA).m_nImage, CRotationAround4::kImagePressed);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround4::kIdle);
    play.StepWithButton({120, 0}, true);
    EXPECT_EQ(CountSound(*play.harness, "start_press"), 1);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround4::kSpinning);
    Updates(10);
    EXPECT_NEAR(play.Sprite(kSpinnerA).m_fAngle, 10 * 20.0f / 60, 1e-4) << "both run at 20 a second";
    EXPECT_NEAR(play.Sprite(kSpinnerB).m_fAngle, 10 * 20.0f / 60, 1e-4);
    Updates(10);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround4::kSolved);
    EXPECT_EQ(play.Sprite(kSpinnerA).m_fAngle, 0.0f);
    EXPECT_NE(play.Sprite(kStart).m_nImage, CRotationAround4::kImagePressed) << "the button comes up";
    Updates(1);
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_EQ(CountSound(*play.harness, "spin_win"), 1);
}

TEST_F(SynchronisedSpinnersTest, UnequalRunSpeedsFailWithEffectsAndTurnBackAfterTheEffectTime) {
    ASSERT_TRUE(Make());
    play.StepWithButton({120, 0}, true);
    // 35 radians a second pass a full turn in the eleventh frame.
    Updates(10);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround4::kSpinning);
    Updates(1);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround4::kEffects);
    EXPECT_EQ(play.Sprite(kSpinnerA).m_fAngle, 0.0f);
    EXPECT_NEAR(play.Sprite(kSpinnerB).m_fAngle, 11 * 5.0f / 60, 1e-4);
    EXPECT_EQ(CountSound(*play.harness, "spin_fail"), 2);
    const std::vector<std::string> asked = play.harness->mediaAsked();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "spin_fx"), 1) << "the spinner at exactly 0";
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "spin_fx_off"), 1);
    EXPECT_GE(play.Sprite(kSpinnerA).particleFxEmitter, 0);
    // 0.2 s: still showing after 11 frames, over after 13.
    Updates(11);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround4::kEffects);
    Updates(2);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround4::kIdle);
    EXPECT_EQ(play.Sprite(kSpinnerB).m_fAngle, 0.0f);
    EXPECT_EQ(play.Sprite(kSpinnerA).particleFxEmitter, -1);
    EXPECT_FALSE(play.game->GetIsComplete());
}

TEST_F(SynchronisedSpinnersTest, ASocketClickedTwiceIsDeselectedAndTheStartClearsASelection) {
    ASSERT_TRUE(Make());
    PressSocket({0, 0});
    PressSocket({0, 0});
    EXPECT_EQ(play.game->m_pSwapObject1, nullptr);
    EXPECT_EQ(play.game->m_pSwapObject2, nullptr);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround4::kIdle);
    play.harness->input().MoveTo(100, 700);
    Updates(1);
    EXPECT_EQ(play.Sprite(kSocketA).m_nImage, CRotationAround4::kImageNormal);
    PressSocket({60, 0});
    play.StepWithButton({120, 0}, true);
    EXPECT_EQ(play.Sprite(kSocketB).m_nImage, CRotationAround4::kImageNormal);
    EXPECT_EQ(play.game->m_pSwapObject1, &play.Sprite(kStart));
    EXPECT_EQ(play.game->m_pSwapObject2, nullptr);
}

TEST_F(SynchronisedSpinnersTest, TheRunSpeedIsTakenAtThePressAndASpinnerOffItsSocketKeepsItsLast) {
    ASSERT_TRUE(Make());
    play.StepWithButton({120, 0}, true);
    // Moved during the run, the sockets change nothing until the next press.
    play.Sprite(kSocketA).position = {200, 200};
    Updates(5);
    EXPECT_NEAR(play.Sprite(kSpinnerA).m_fAngle, 5 * 35.0f / 60, 1e-4);
    Updates(30);
    ASSERT_EQ(play.game->m_nGameState, CRotationAround4::kIdle);
    play.StepWithButton({120, 0}, true);
    const float a = play.Sprite(kSpinnerA).m_fAngle, b = play.Sprite(kSpinnerB).m_fAngle;
    Updates(1);
    EXPECT_NEAR(play.Sprite(kSpinnerA).m_fAngle - a, 35.0f / 60, 1e-4) << "on no socket: its last";
    EXPECT_NEAR(play.Sprite(kSpinnerB).m_fAngle - b, 5.0f / 60, 1e-4);
}

TEST_F(SynchronisedSpinnersTest, ARunSpeedBelowZeroTurnsBackwardsAndARunNoSpinnerEndsGoesOnUntilTheReset) {
    SpinLayout layout;
    // Spinner 1 runs at 10 - 30 = -20 radians a second, spinner 2 at 40: the run stops when spinner
    // 2 passes a full turn, in the tenth frame, with spinner 1 far behind 0.
    layout.records = {{101, {0, 0}, 1, -30}, {102, {60, 0}, 1, 0}, {1, {0, 0}, 10}, {2, {60, 0}, 40},
                      {1000, {120, 0}, 0}};
    ASSERT_TRUE(Make(layout));
    play.StepWithButton({120, 0}, true);
    ASSERT_EQ(play.game->m_nGameState, CRotationAround4::kSpinning);
    Updates(5);
    EXPECT_NEAR(play.Sprite(2).m_fAngle, -5 * 20.0f / 60, 1e-4) << "backwards";
    Updates(5);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround4::kEffects);
    EXPECT_NEAR(play.Sprite(2).m_fAngle, -10 * 20.0f / 60, 1e-4);

    // Only a spinner turning backwards: no full turn is ever passed, the run goes on with the start
    // button pressed, and the reset ends it.
    layout.records = {{101, {0, 0}, 1, -30}, {1, {0, 0}, 10}, {1000, {120, 0}, 0}};
    ASSERT_TRUE(Make(layout));
    play.StepWithButton({120, 0}, true);
    EXPECT_EQ(CountSound(*play.harness, "start_press"), 1);
    Updates(600);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround4::kSpinning);
    EXPECT_EQ(play.Sprite(2).m_nImage, CRotationAround4::kImagePressed);
    EXPECT_LT(play.Sprite(1).m_fAngle, -190.0f) << "600 frames at -20 a second";
    play.game->Reset();
    EXPECT_EQ(play.game->m_nGameState, CRotationAround4::kIdle);
    EXPECT_FALSE(play.game->GetIsComplete());
}

TEST_F(SynchronisedSpinnersTest, InputWaitsMoreThan500Milliseconds) {
    ASSERT_TRUE(Make({}, 0));
    play.ExpectTakenOnlyAfter500Ms({120, 0}, [&] { return play.game->m_nGameState; },
                                   CRotationAround4::kIdle, CRotationAround4::kSpinning);
}

TEST_F(SynchronisedSpinnersTest, TheStateIsPositionAndAngleWithARunOrASwapEndedFirst) {
    SpinLayout layout;
    layout.records = {{101, {300, 300}, 1, 10}, {1, {300, 300}, 10}, {1000, {120, 0}, 0}};
    ASSERT_TRUE(Make(layout));
    play.StepWithButton({120, 0}, true);
    Updates(3);
    ASSERT_GT(play.Sprite(1).m_fAngle, 0.0f);
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), "<Serialize><eng_vec_array size=\"6\">" + PointXml("300", "300") +
                                       PointXml("0", "0") + PointXml("300", "300") + PointXml("0", "0") +
                                       PointXml("120", "0") + PointXml("0", "0") + "</eng_vec_array></Serialize>");
    EXPECT_EQ(play.game->m_nGameState, CRotationAround4::kSpinning) << "the state itself goes on";

    // A swap saved in the middle stands on its targets, and the restore keeps them.
    ASSERT_TRUE(Make());
    PressSocket({0, 0});
    PressSocket({60, 0});
    Updates(3);
    const MiniGameTexts saved = play.harness->save();
    EXPECT_EQ(play.Sprite(kSocketA).position, (engVector{60, 0}));
    auto* restored = dynamic_cast<CRotationAround4*>(play.harness->restore(saved));
    ASSERT_NE(restored, nullptr);
    play.game = restored;
    EXPECT_EQ(play.Sprite(kSocketA).position, (engVector{60, 0}));
    EXPECT_EQ(play.Sprite(kSocketB).position, (engVector{0, 0}));
    EXPECT_EQ(play.harness->save(), saved);
    EXPECT_FALSE(restored->LoadState("garbage"));
    restored->Reset();
    EXPECT_EQ(play.Sprite(kSocketA).position, (engVector{0, 0}));
    EXPECT_EQ(restored->m_nGameState, CRotationAround4::kIdle);
}

TEST_F(SynchronisedSpinnersTest, TheResetTakesTheFirstAnglesAndEndsTheEffects) {
    SpinLayout layout;
    layout.records[2].firstAngle = 90;
    ASSERT_TRUE(Make(layout));
    play.StepWithButton({120, 0}, true);
    Updates(12);
    ASSERT_EQ(play.game->m_nGameState, CRotationAround4::kEffects);
    play.game->Reset();
    EXPECT_NEAR(play.Sprite(kSpinnerA).m_fAngle, 1.5707964f, 1e-6);
    EXPECT_EQ(play.Sprite(kSpinnerA).particleFxEmitter, -1);
    EXPECT_EQ(play.game->m_nGameState, CRotationAround4::kIdle);
    // Drawn turned by its angle: a quarter turn about its corner.
    const std::vector<RecordedDraw> drawn = play.Drawn();
    const float x = set_i_fixture::kOriginX, y = set_i_fixture::kOriginY;
    EXPECT_TRUE(DrawnQuadAt(drawn, x - 16, y, x, y + 16));
}

}  // namespace
