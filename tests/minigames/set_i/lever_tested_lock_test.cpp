// The lock of wheels tested by a lever (131) on the harness: clicks on the release after 700 ms, a
// wheel's values from its press images (forward past the last to 0, backward below 0 to the last),
// clicks refused during the wheel's pause and the test, the test's looks, lamps lit only at the
// part's arrival, the return after the pause, the solve and its completion, a part without speed,
// the state with its golden text, a restore that does not solve, and reset.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "minigames/set_i/LeverTestedLock.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetILockFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using LeverLockLayout = set_i_fixture::lever_lock::Layout;
constexpr int kLeverLockType = 131;
const engVector kLockWheelAt{0, 0}, kLeverAt{200, 0};

class LeverTestedLockTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CGameCombinationLock4* Make(const LeverLockLayout& layout = {}) {
        return play.Make(kLeverLockType, set_i_fixture::lever_lock::Fixture(layout));
    }
    void Release(const engVector& at) { play.StepWithButton(at, false); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) play.game->Update(MiniGameHarness::kFrame);
    }
    // A wheel click and its pause.
    void Turn() {
        Release(kLockWheelAt);
        Frames(15);
    }
    TSpriteStates& Wheel() { return play.Sprite(0); }
    TSpriteStates& Part() { return play.Sprite(2); }
    TSpriteStates& Lamp() { return play.Sprite(3); }
    TSpriteStates& Glass() { return play.Sprite(4); }
    set_i_test::SetIGame<CGameCombinationLock4> play;
};

TEST_F(LeverTestedLockTest, AWheelTurnsThroughTheValuesOfItsPressImagesBothWays) {
    struct Case {
        bool backward;
        int from;
        int to;
    };
    const Case cases[] = {{false, 0, 1}, {false, 2, 3}, {false, 3, 0}, {true, 0, 3}, {true, 3, 2}, {true, 1, 0}};
    for (const Case& c : cases) {
        LeverLockLayout layout;
        layout.backward = c.backward;
        ASSERT_TRUE(Make(layout));
        play.game->SetValue(Wheel(), c.from);
        Release(kLockWheelAt);
        EXPECT_EQ(Wheel().paint, c.to) << c.backward << " from " << c.from;
        EXPECT_EQ(Wheel().m_vImages[TSpriteStates::kStatesList][1], play.game->GetResourceSprite("lock_value_" + std::to_string(c.to)));
        EXPECT_EQ(play.game->m_nGameState, CGameCombinationLock4::kPause);
    }
    EXPECT_EQ(Wheel().m_vImages[TSpriteStates::kStatesList].size(), 4u) << "\"States\" filled to four";
    EXPECT_EQ(CountSound(*play.harness, "lock_turn"), 1);
    // During the 0.2 s pause another click is refused; after it taken (backward from 0: 3).
    Frames(11);
    Release(kLockWheelAt);
    EXPECT_EQ(Wheel().paint, 0);
    Frames(2);
    Release(kLockWheelAt);
    EXPECT_EQ(Wheel().paint, 3);
}

TEST_F(LeverTestedLockTest, TheLeverTestsTheWheelsAndLightsTheLampsOnlyWhenThePartArrives) {
    LeverLockLayout layout;
    layout.lampAndGlass = true;
    ASSERT_TRUE(Make(layout));
    EXPECT_FALSE(Glass().visible) << "hidden by its data until a test";
    Turn();
    Turn();
    Release(kLeverAt);
    ASSERT_EQ(play.game->m_nGameState, CGameCombinationLock4::kTesting);
    EXPECT_TRUE(Glass().visible);
    EXPECT_EQ(Wheel().position, (engVector{0, 100})) << "at its test place";
    EXPECT_EQ(Wheel().m_vImages[TSpriteStates::kStatesList][0], play.game->GetResourceSprite("lock_test_2"));
    EXPECT_EQ(Part().m_nImage, 3);
    Release(kLockWheelAt);
    EXPECT_EQ(Wheel().paint, 2) << "no click during the test";
    // Speed 3 is MoveTowards' 999 units a second: the part is a frame's way on and the lamp still off.
    const engVector from = Part().position;
    Frames(1);
    EXPECT_NEAR((Part().position - from).Length(), 3 * 333.0f / 60, 0.05f);
    EXPECT_LT(Part().position.x, 100.0f);
    EXPECT_NE(Lamp().m_nImage, 3) << "not lit before the part arrives";
    EXPECT_EQ(CountSound(*play.harness, "lock_slide"), 1);
    Frames(8);
    ASSERT_EQ(play.game->m_nGameState, CGameCombinationLock4::kPause);
    EXPECT_EQ(Part().position, (engVector{100, 200}));
    EXPECT_EQ(Lamp().m_nImage, 3);
    EXPECT_EQ(CountSound(*play.harness, "lock_lamp"), 1);
    Frames(8);
    EXPECT_EQ(play.game->m_nGameState, CGameCombinationLock4::kSolved) << "after the 0.1 s pause";
    EXPECT_EQ(Wheel().position, (engVector{0, 0}));
    EXPECT_EQ(Part().position, (engVector{0, 200}));
    EXPECT_FALSE(Glass().visible);
    EXPECT_EQ(Lamp().m_nImage, 1);
    Frames(1);
    EXPECT_TRUE(play.game->GetIsComplete()) << "no \"back_fx\": at once";

    // A wrong value: the lamp stays off, the test ends unsolved.
    ASSERT_TRUE(Make(layout));
    Turn();
    Release(kLeverAt);
    Frames(20);
    EXPECT_EQ(play.game->m_nGameState, CGameCombinationLock4::kIdle);
    EXPECT_EQ(CountSound(*play.harness, "lock_lamp"), 0);
    EXPECT_FALSE(play.game->GetIsComplete());
}

TEST_F(LeverTestedLockTest, APartWithoutSpeedArrivesAtOnce) {
    LeverLockLayout layout;
    layout.speed = 0;
    ASSERT_TRUE(Make(layout));
    Release(kLeverAt);
    Frames(1);
    EXPECT_EQ(Part().position, (engVector{100, 200}));
    EXPECT_EQ(play.game->m_nGameState, CGameCombinationLock4::kPause);
    EXPECT_EQ(set_i_test::LogLinesWith(*play.harness, "speed", ""), 1);
}

TEST_F(LeverTestedLockTest, TheStateIsEveryPaintAndARestoreDoesNotSolve) {
    ASSERT_TRUE(Make());
    Turn();
    Turn();
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), set_i_test::IntsText({2, 0, 0}));
    ASSERT_TRUE(Make());
    ASSERT_TRUE(play.game->LoadState(text->c_str()));
    EXPECT_EQ(Wheel().paint, 2);
    EXPECT_EQ(Wheel().m_vImages[TSpriteStates::kStatesList][0], play.game->GetResourceSprite("lock_value_2"));
    Frames(2);
    EXPECT_EQ(play.game->m_nGameState, CGameCombinationLock4::kIdle);
    EXPECT_FALSE(play.game->GetIsComplete());
    EXPECT_EQ(play.game->SaveState(), text);
    Release(kLeverAt);
    Frames(20);
    EXPECT_EQ(play.game->m_nGameState, CGameCombinationLock4::kSolved) << "the next test does";
    EXPECT_FALSE(play.game->LoadState("garbage"));
    EXPECT_FALSE(play.game->LoadState(nullptr));
    play.game->Reset();
    EXPECT_EQ(Wheel().paint, 0);
    EXPECT_EQ(play.game->m_nGameState, CGameCombinationLock4::kIdle);
}

}  // namespace
