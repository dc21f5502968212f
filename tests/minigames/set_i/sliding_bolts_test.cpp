// The lock of sliding bolts (126) on the harness: presses after 200 ms on the button going down, a
// bolt sliding out along its direction at its speed and pulling the bolts it lists, a bolt off home
// sliding home, a sliding listed bolt skipped, several at once, "min_height" short of "max_height"
// not open, a bolt without speed, the state with its golden text, and reset.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/Motion.h"
#include "minigames/set_i/SlidingBolts.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetILockFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using BoltsLayout = set_i_fixture::bolts::Layout;
constexpr int kBoltsType = 126;
const engVector kBoltA{100, 100}, kBoltB{200, 100};
// B's picture is turned a quarter about its corner: it covers the 32 units left of its place.
const engVector kOnBoltB{168, 100};

class SlidingBoltsTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CGameCombinationLock_3* Make(const BoltsLayout& layout = {}) {
        return play.Make(kBoltsType, set_i_fixture::bolts::Fixture(layout));
    }
    void Press(const engVector& at) { play.StepWithButton(at, true); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) play.game->Update(MiniGameHarness::kFrame);
    }
    TSpriteStates& A() { return play.Sprite(1); }
    TSpriteStates& B() { return play.Sprite(2); }
    set_i_test::SetIGame<CGameCombinationLock_3> play;
};

TEST_F(SlidingBoltsTest, BoltAPullsBAndBothSlideOutAtTheirSpeedAndOpenTheLock) {
    ASSERT_TRUE(Make());
    for (const uint32_t since : {200u, 201u}) {
        play.game->gateStart = play.harness->milliseconds() - since;
        Press(kBoltA);
        EXPECT_EQ(play.game->m_vMoving.size(), since > 200 ? 2u : 0u) << since << " ms";
    }
    EXPECT_TRUE(A().active_factor);
    EXPECT_TRUE(B().active_factor);
    EXPECT_EQ(A().m_nImage, CGameCombinationLock_3::kImagePressed);
    EXPECT_EQ(CountSound(*play.harness, "bolt_click"), 1);
    // Speed 1 is 333 units a second of the frame time; the press frame moved each one frame's way.
    const float perFrame = 333.0f * FrameTime();
    Frames(2);
    EXPECT_NEAR(A().position.x, 100 + 3 * perFrame, 0.01f) << "A to the right";
    EXPECT_NEAR(B().position.y, 100 + 3 * perFrame, 0.01f) << "B down";
    EXPECT_EQ(A().position.y, 100);
    Frames(20);
    EXPECT_EQ(A().position, (engVector{160, 100}));
    EXPECT_EQ(B().position, (engVector{200, 160}));
    EXPECT_EQ(play.game->m_nGameState, CGameCombinationLock_3::kSolved);
    Frames(1);
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_EQ(CountSound(*play.harness, "bolt_win"), 1);
}

TEST_F(SlidingBoltsTest, BAloneDoesNotOpenAndABoltOffHomeSlidesHome) {
    ASSERT_TRUE(Make());
    Press(kOnBoltB);
    Frames(20);
    EXPECT_EQ(B().position, (engVector{200, 160}));
    EXPECT_EQ(A().position, kBoltA);
    EXPECT_EQ(play.game->m_nGameState, CGameCombinationLock_3::kPlaying);
    // B out, then A: A slides out, B (out, not sliding) goes home.
    Press(kBoltA);
    Frames(20);
    EXPECT_EQ(A().position, (engVector{160, 100}));
    EXPECT_EQ(B().position, kBoltB);
    EXPECT_FALSE(play.game->GetIsComplete());
    // A bolt anywhere but exactly home goes home.
    B().position = {201, 100};
    Press({169, 100});
    Frames(20);
    EXPECT_EQ(B().position, kBoltB);
}

TEST_F(SlidingBoltsTest, ASlidingListedBoltIsSkippedAndAShortOpenDistanceIsNotOpen) {
    ASSERT_TRUE(Make());
    Press(kOnBoltB);
    Frames(2);
    Press(kBoltA);
    EXPECT_EQ(play.game->m_vMoving.size(), 2u) << "B still on its way out, not toggled again";
    Frames(20);
    EXPECT_EQ(B().position, (engVector{200, 160}));
    EXPECT_EQ(play.game->m_nGameState, CGameCombinationLock_3::kSolved) << "the last needed bolt arrived";

    BoltsLayout shortOpen;
    shortOpen.open = 30;
    ASSERT_TRUE(Make(shortOpen));
    Press(kBoltA);
    Frames(20);
    EXPECT_EQ(play.game->m_nGameState, CGameCombinationLock_3::kPlaying) << "60 out is 30 past its open place";

    BoltsLayout still;
    still.speed = 0;
    ASSERT_TRUE(Make(still));
    Press(kBoltA);
    EXPECT_EQ(A().position, (engVector{160, 100})) << "without speed at once";
    EXPECT_EQ(play.game->m_nGameState, CGameCombinationLock_3::kSolved);
}

TEST_F(SlidingBoltsTest, TheStateIsEveryPositionWithSlidingBoltsOnTheirTargets) {
    ASSERT_TRUE(Make());
    Press(kOnBoltB);
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), set_i_test::VectorsText({{0, 0}, {100, 100}, {200, 160}}));
    EXPECT_TRUE(play.game->m_vMoving.empty());
    ASSERT_TRUE(Make());
    ASSERT_TRUE(play.game->LoadState(text->c_str()));
    EXPECT_EQ(B().position, (engVector{200, 160}));
    EXPECT_EQ(play.game->SaveState(), text);
    Press(kBoltA);
    Frames(20);
    EXPECT_EQ(B().position, kBoltB) << "out after the restore: A pulls it home";
    EXPECT_FALSE(play.game->LoadState("<Serialize><eng"));
    play.game->Reset();
    EXPECT_EQ(A().position, kBoltA);
    EXPECT_EQ(B().position, kBoltB);
    EXPECT_EQ(A().m_nImage, CGameCombinationLock_3::kImageNormal);
    EXPECT_EQ(play.game->m_nGameState, CGameCombinationLock_3::kPlaying);
}

}  // namespace
