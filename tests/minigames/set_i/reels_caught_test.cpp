// The reels stopped on their numbers (124) on the harness: the runner swings between its heights
// from the start (before the gate opens and under a dialog), its zones light while it is inside,
// the reel picture's texture rectangle scrolls with it (past the picture's end too), a negative
// speed runs it away from its target, a stop button stops and restarts its reel on the release,
// stopping on the wanted value wins in that frame, a runner inside no zone passes, and the empty
// state text.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/gfx/Sprite.h"
#include "minigames/set_i/ReelsCaught.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetILockFixtures.h"
#include "tests/minigames/set_i/SetITestSupport.h"

namespace {

using ReelsLayout = set_i_fixture::reels::Layout;
constexpr int kReelsType = 124;
const engVector kStopAt{100, 0};

class ReelsCaughtTest : public ::testing::Test {
protected:
    void SetUp() override { set_i_test::RegisterSetI(); }
    CCatchNumber* Make(const ReelsLayout& layout = {}, int frames = 50) {
        return play.Make(kReelsType, set_i_fixture::reels::Fixture(layout), frames);
    }
    void Release(const engVector& at) { play.StepWithButton(at, false); }
    TSpriteStates& Runner() { return play.Sprite(0); }
    TSpriteStates& LowZone() { return play.Sprite(2); }
    TSpriteStates& HighZone() { return play.Sprite(3); }
    TSpriteStates& Button() { return play.Sprite(4); }
    Sprite* Strip() { return play.game->GetResourceSprite("reel_strip"); }
    set_i_test::SetIGame<CCatchNumber> play;
};

TEST_F(ReelsCaughtTest, TheRunnerSwingsFromTheStartScrollingItsReelAndLightingItsZone) {
    ASSERT_TRUE(Make({}, 0));
    EXPECT_TRUE(Runner().active_factor);
    play.game->gateStart = play.harness->milliseconds();  // the gate closed: the runner still moves
    play.harness->showModal();
    for (int i = 0; i < 30; ++i) play.game->Update(MiniGameHarness::kFrame);
    play.harness->closeModal();
    const float y = Runner().position.y;
    EXPECT_GT(y, 0.0f) << "it ran under the dialog";
    EXPECT_EQ(Strip()->texY, y) << "the reel scrolled by the runner's height";
    EXPECT_EQ(Strip()->height, 200 - y);
    EXPECT_EQ(Strip()->hotY, -y);
    EXPECT_EQ(LowZone().m_nImage, CCatchNumber::kImageOn);
    EXPECT_EQ(HighZone().m_nImage, CCatchNumber::kImageNormal);

    // A track longer than the picture: the rectangle scrolls on past the picture's end, its height
    // (200 less the runner's height) below 0.
    ReelsLayout longTrack;
    longTrack.high = 500;
    longTrack.speed = 3;
    ASSERT_TRUE(Make(longTrack));
    Runner().position.y = 400;
    Runner().m_vTargetPosition.y = 500;
    play.game->Update(MiniGameHarness::kFrame);
    const float d = Runner().position.y;
    EXPECT_GT(d, 400.0f);
    EXPECT_EQ(Strip()->texY, d);
    EXPECT_EQ(Strip()->height, 200 - d);
    EXPECT_EQ(Strip()->hotY, -d);
}

TEST_F(ReelsCaughtTest, ANegativeSpeedRunsTheRunnerAwayFromItsTarget) {
    ReelsLayout backwards;
    backwards.speed = -0.1f;  // 33.3 units a second, away from the target
    ASSERT_TRUE(Make(backwards, 0));
    Runner().position.y = 50;
    const float target = Runner().m_vTargetPosition.y;
    for (int i = 0; i < 30; ++i) play.game->Update(MiniGameHarness::kFrame);
    const float away = target == 0.0f ? 1.0f : -1.0f;
    EXPECT_NEAR(Runner().position.y, 50 + away * 30 * MiniGameHarness::kFrame * 33.3f, 0.05f);
    EXPECT_EQ(Runner().m_vTargetPosition.y, target) << "it never arrives, so it never turns";
}

TEST_F(ReelsCaughtTest, AStopOnTheWantedValueWinsAndAButtonRestartsItsReel) {
    ASSERT_TRUE(Make());
    ASSERT_LT(Runner().position.y, 50.0f);
    Release(kStopAt);
    EXPECT_FALSE(Runner().active_factor);
    EXPECT_EQ(Button().m_nImage, CCatchNumber::kImageOn);
    EXPECT_EQ(CountSound(*play.harness, "reel_press"), 1);
    EXPECT_EQ(play.game->m_nGameState, CCatchNumber::kSolved) << "in the stopping frame";
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_TRUE(play.game->GetIsComplete());
    EXPECT_EQ(CountSound(*play.harness, "reel_win"), 1);

    // In the zone of value 1: no win; the button restarts the reel.
    ASSERT_TRUE(Make());
    Runner().position.y = 60;
    Release(kStopAt);
    EXPECT_EQ(play.game->m_nGameState, CCatchNumber::kPlaying);
    Release(kStopAt);
    EXPECT_TRUE(Runner().active_factor);
    EXPECT_EQ(Button().m_nImage, CCatchNumber::kImageNormal);
    const float before = Runner().position.y;
    play.game->Update(MiniGameHarness::kFrame);
    EXPECT_NE(Runner().position.y, before);
    // Inside no zone the runner passes.
    Runner().position.y = 100;
    Runner().m_vTargetPosition.y = 100;
    Runner().max_height = 150;
    Release(kStopAt);
    EXPECT_EQ(play.game->m_nGameState, CCatchNumber::kSolved);
}

TEST_F(ReelsCaughtTest, TheStateTextIsTheEmptyList) {
    ASSERT_TRUE(Make());
    const std::optional<std::string> text = play.game->SaveState();
    ASSERT_TRUE(text);
    EXPECT_EQ(RawStateText(*text), set_i_test::IntsText({}));
    EXPECT_TRUE(play.game->LoadState(text->c_str()));
    EXPECT_FALSE(play.game->LoadState(nullptr));
}

}  // namespace
