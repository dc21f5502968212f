// The lever bars (178) on the harness: a lever cycles its positions and chooses the bars of a run;
// bars fill at "speed" + 20 percent a second (5 s at 0, 2 s at 30); a final bar full with every
// other full or empty wins, with another at 60 percent loses, leaks, plays the lose sound and
// empties once the leak ends (or after 5 s when it never does); the button stops a run; levers take
// no pointer during a run; the golden text, the restore, the reset and the bar drawn cut to its fill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_h/SpeedControl1.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHFlowFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"
#include "tests/support/FakeMedia.h"

namespace {

using BarsLayout = speed_control1_fixture::Layout;
constexpr int kBarsType = 178;

class SpeedControl1Test : public SetHGameTest<CSpeedControl_1, kBarsType> {
protected:
    CSpeedControl_1* Make(const BarsLayout& layout = {}) { return MakeGame(speed_control1_fixture::Fixture(layout)); }
    void PressLever() {
        const engVector at = speed_control1_fixture::LeverOnScreen();
        PressFrame(*harness, at.x, at.y);
        harness->frames(1);
    }
    // The press frame alone (the release comes with the next frame the test runs).
    void PressButton() {
        const engVector at = speed_control1_fixture::ButtonOnScreen();
        PressFrame(*harness, at.x, at.y);
    }
    TSpriteStates& ById(int id) { return *game->GetSpriteById(id); }
    FakeParticles& Particles() { return *dynamic_cast<FakeParticles*>(GetMediaServices().particles); }
};

TEST_F(SpeedControl1Test, ABarFillsAtItsSpeedAndTwentyPercentASecond) {
    struct Case {
        float speed;
        int notYet, full;  // frames after the press: still filling, full
    };
    // A "speed" of -10 slows the fill to 10 percent a second.
    for (const Case& c : {Case{0, 290, 300}, Case{30, 115, 121}, Case{-10, 590, 600}}) {
        SCOPED_TRACE(c.speed);
        BarsLayout one;
        one.bars = {{11, {100, 20}, 1, 1, c.speed, true}};
        ASSERT_TRUE(Make(one));
        PressButton();
        ASSERT_EQ(game->m_iState, CSpeedControl_1::kRunning);
        EXPECT_FALSE(ById(60).visible) << "the cover hides during a run";
        harness->frames(c.notYet);
        ASSERT_EQ(harness->game(), game) << "the run goes on";
        EXPECT_LT(ById(11).min_height, 100.0f);
        EXPECT_NEAR(ById(11).min_height, (c.speed + 20) * c.notYet / 60.0f, 0.5f);
        int more = 0;
        while (game->m_iState == CSpeedControl_1::kRunning && more < 100) {
            harness->frames(1);
            ++more;
        }
        EXPECT_LE(c.notYet + more, c.full) << "full within its time";
        EXPECT_EQ(ById(11).min_height, 100.0f);
        EXPECT_EQ(game->m_iState, CSpeedControl_1::kSolved) << "every active bar full";
    }
}

TEST_F(SpeedControl1Test, AFinalBarFullBesideAnotherAtSixtyPercentLosesLeaksAndEmpties) {
    BarsLayout lose;
    lose.bars = {{11, {100, 20}, 1, 1, 80, true}, {12, {130, 20}, 1, 1, 40}};
    ASSERT_TRUE(Make(lose));
    PressButton();
    harness->frames(61);
    ASSERT_EQ(game->m_iState, CSpeedControl_1::kLost);
    EXPECT_NEAR(ById(12).min_height, 60.0f, 1.5f);
    const int leak = ById(12).particleFxEmitter;
    ASSERT_GE(leak, 0) << "the partly filled bar leaks";
    EXPECT_LT(ById(11).particleFxEmitter, 0) << "the full one does not";
    harness->frames(1);
    EXPECT_GE(CountSound(*harness, "spc_lose"), 1);
    EXPECT_EQ(game->m_iState, CSpeedControl_1::kLost) << "while the leak works";
    Particles().Finish(leak);
    harness->frames(1);
    EXPECT_EQ(game->m_iState, CSpeedControl_1::kSetting);
    EXPECT_EQ(ById(11).min_height, 0.0f);
    EXPECT_EQ(ById(12).min_height, 0.0f);

    // A leak that never ends: the run empties after 5 s all the same.
    ASSERT_TRUE(Make(lose));
    PressButton();
    harness->frames(62);
    ASSERT_EQ(game->m_iState, CSpeedControl_1::kLost);
    harness->frames(290);
    EXPECT_EQ(game->m_iState, CSpeedControl_1::kLost);
    harness->frames(15);
    EXPECT_EQ(game->m_iState, CSpeedControl_1::kSetting);
}

TEST_F(SpeedControl1Test, TheLeverChoosesTheBarsTheButtonStopsARunAndLeversTakeNoPointerThen) {
    BarsLayout three;
    three.positions = 3;
    ASSERT_TRUE(Make(three));
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        PressLever();
        seen.push_back(ById(1).brush);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2}));
    EXPECT_EQ(CountSound(*harness, "spc_lever"), 4);

    ASSERT_TRUE(Make());
    PressButton();  // position 1: bar 12 alone, not final
    ASSERT_EQ(game->m_iState, CSpeedControl_1::kRunning);
    EXPECT_EQ(game->m_ActiveBars, (std::vector<TSpriteStates*>{&ById(12)}));
    EXPECT_EQ(game->FindLeverSpriteAt(speed_control1_fixture::LeverOnScreen()), nullptr) << "no lever during a run";
    PressLever();
    EXPECT_EQ(ById(1).brush, 1);
    harness->frames(20);
    EXPECT_GT(ById(12).min_height, 0.0f);
    PressButton();
    EXPECT_EQ(game->m_iState, CSpeedControl_1::kSetting) << "the button stops the run";
    EXPECT_EQ(ById(12).min_height, 0.0f);
    EXPECT_TRUE(ById(60).visible);
    harness->frames(1);

    // Position 2: bar 11 alone, final: full in a second and won.
    PressLever();
    PressButton();
    EXPECT_EQ(game->m_ActiveBars, (std::vector<TSpriteStates*>{&ById(11)}));
    harness->frames(62);
    EXPECT_EQ(game->m_iState, CSpeedControl_1::kSolved);
    harness->frames(1);
    EXPECT_TRUE(Completed());
}

TEST_F(SpeedControl1Test, TheStateTextIsEveryBrushARestoreSetsTheLeversAndTheResetGoesBack) {
    ASSERT_TRUE(Make());
    PressLever();
    EXPECT_EQ(RawStateText(*game->SaveState()),
              "<Serialize><int_array size=\"5\"><param>2</param><param>0</param><param>0</param><param>0</param>"
              "<param>0</param></int_array></Serialize>");
    const MiniGameTexts saved = harness->save();
    game = dynamic_cast<CSpeedControl_1*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_EQ(ById(1).brush, 2);
    EXPECT_EQ(ById(1).m_vImages[TSpriteStates::kStatesList].front(), ById(1).m_vImages[TSpriteStates::kStatesList][3])
        << "the lever shows its row's first image";
    EXPECT_EQ(harness->save(), saved);
    for (const char* bad : {static_cast<const char*>(nullptr), "", "garbage"}) EXPECT_FALSE(game->LoadState(bad));

    harness->frames(50);  // the restored game's gate
    PressButton();
    harness->frames(10);
    ASSERT_EQ(game->m_iState, CSpeedControl_1::kRunning);
    ASSERT_FALSE(ById(60).visible) << "hidden during the run";
    game->Reset();
    EXPECT_EQ(ById(1).brush, 1);
    EXPECT_EQ(ById(11).min_height, 0.0f);
    EXPECT_EQ(game->m_iState, CSpeedControl_1::kSetting);
    EXPECT_FALSE(ById(60).visible) << "the cover stays as the run left it, as after a lost run";
    EXPECT_GE(harness->skip(), 0);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(SpeedControl1Test, ABarIsDrawnCutToItsFillAndTheCoverOnlyWhileVisible) {
    ASSERT_TRUE(Make());
    ById(11).min_height = 50.0f;
    std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    EXPECT_TRUE(DrawnQuadAt(draws, 400, 220, 420, 250)) << "half of 60 high";
    EXPECT_FALSE(DrawnQuadAt(draws, 400, 220, 420, 280));
    EXPECT_TRUE(DrawnQuadAt(draws, 505, 225, 535, 255)) << "the cover";
    ById(60).visible = false;
    draws = harness->drawn([&] { game->Render(); });
    EXPECT_FALSE(DrawnQuadAt(draws, 505, 225, 535, 255));
    ById(11).min_height = 100.0f;
    harness->frames(1);
    EXPECT_EQ(ById(11).m_vImages[TSpriteStates::kStatesList].front()->height, 60.0f) << "the picture's rectangle given back";
}

}  // namespace
