// The rotating pipes (192) on the harness: a click turns a pipe through its orientations and runs
// its feeder's flow again, which reaches the basin after its delay and solves; a pipe whose feeder
// is dry only changes its look; a delay of 0 starts at the next update and a flow that starts
// itself does so once an update; sprites naming each other stop once; no target solves at once;
// the golden text, the restore that keeps running flows, the reset, the skip and the draw of the
// sprites with their emitters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/MediaServices.h"
#include "engine/gfx/RecordingDevice.h"
#include "minigames/set_h/WaterFlow2.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "tests/minigames/harness/StateTexts.h"
#include "tests/minigames/harness/fixtures/SetHFlowFixtures.h"
#include "tests/minigames/set_h/SetHGameTest.h"
#include "tests/support/FakeMedia.h"

namespace {

using PipesLayout = water_flow2_fixture::Layout;
constexpr int kPipesType = 192;

class WaterFlow2Test : public SetHGameTest<CWaterFlow2, kPipesType> {
protected:
    CWaterFlow2* Make(const PipesLayout& layout = {}, int frames = 50) {
        return MakeGame(water_flow2_fixture::Fixture(layout), frames);
    }
    FakeParticles& Particles() { return *dynamic_cast<FakeParticles*>(GetMediaServices().particles); }
    void ClickPipe() {
        const engVector at = water_flow2_fixture::OnScreen({120, 50});
        harness->click(at.x, at.y);
    }
    TSpriteStates& Source() { return Sprite(0); }
    TSpriteStates& Pipe() { return Sprite(1); }
    TSpriteStates& Basin() { return Sprite(2); }
};

std::string PipesText(const std::vector<int>& brushes) {
    std::string text = "<Serialize><int_array size=\"" + std::to_string(brushes.size()) + "\">";
    for (const int b : brushes) text += "<param>" + std::to_string(b) + "</param>";
    return text + "</int_array></Serialize>";
}

TEST_F(WaterFlow2Test, ATurnedPipeRunsItsFeedersFlowAgainWhichReachesTheBasinAfterItsDelay) {
    ASSERT_TRUE(Make());
    ASSERT_GE(Source().particleFxEmitter, 0) << "the source runs from the start";
    const int first = Source().particleFxEmitter;
    EXPECT_EQ(Particles().positions[first], (engVector{350, 250})) << "the field origin plus the entry's place";
    EXPECT_LT(Basin().particleFxEmitter, 0);
    ClickPipe();
    EXPECT_EQ(Pipe().brush, 2);
    EXPECT_EQ(Pipe().m_nImage, CWaterFlow2::kImageHover) << "turned to image 1, then the pointer's image";
    EXPECT_EQ(CountSound(*harness, "wf2_turn"), 1);
    EXPECT_NE(Source().particleFxEmitter, first) << "the feeder's flow started again";
    EXPECT_EQ(Particles().stops[first], 1) << "its old emitter stopped, its particles living out";
    // 0.2 s: 12 frames of 1/60 s, the click's two frames among them; the basin starts in the update
    // the delay runs out.
    harness->frames(9);
    EXPECT_LT(Basin().particleFxEmitter, 0);
    EXPECT_EQ(game->m_iState, CWaterFlow2::kPlaying);
    harness->frames(2);
    EXPECT_GE(Basin().particleFxEmitter, 0);
    EXPECT_EQ(game->m_iState, CWaterFlow2::kSolved);
    EXPECT_FALSE(game->completeFlag) << "the flag at the next update";
    harness->frames(1);
    EXPECT_TRUE(Completed());
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(WaterFlow2Test, APipeCyclesThroughItsOrientationsAndADryFeederOnlyChangesItsLook) {
    PipesLayout four;
    four.sprites[1].orientations = 4;
    // The source runs an unknown particle: no emitter, so the pipe's feeder carries no water.
    four.sprites[0].looks = {"no_such_water|0|0", "no_such_water|0|0"};
    ASSERT_TRUE(Make(four));
    EXPECT_LT(Source().particleFxEmitter, 0);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        ClickPipe();
        seen.push_back(Pipe().brush);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 1, 2}));
    EXPECT_EQ(Pipe().m_vImages[TSpriteStates::kStatesList].front(), Pipe().m_vImages[TSpriteStates::kStatesList][5])
        << "orientation 2 under the pointer shows the second image of its row";
    EXPECT_LT(Source().particleFxEmitter, 0);
    harness->frames(30);
    EXPECT_LT(Basin().particleFxEmitter, 0) << "a dry feeder is not run again, so nothing reaches the basin";
    EXPECT_EQ(game->m_iState, CWaterFlow2::kPlaying);

    // An unknown particle still schedules the starts of its orientation: each starts the basin anew
    // with an emitter of its own.
    PipesLayout unknown;
    unknown.sprites[0].looks = {"no_such_water|0|0", "no_such_water|0|0"};
    unknown.sprites[0].passes = {" 1 | 3 | 0.1 ", "1|3", "1|3|0.1|x"};
    ASSERT_TRUE(Make(unknown, 1));
    EXPECT_LT(Basin().particleFxEmitter, 0);
    const size_t before = Particles().starts.size();
    // The input gate opens, then 0.1 s; a reached basin solves, so the game closes soon after.
    for (int i = 0; i < 60 && Basin().particleFxEmitter < 0; ++i) harness->frames(1);
    ASSERT_GE(Basin().particleFxEmitter, 0);
    EXPECT_EQ(Particles().starts.size() - before, 2u) << "white space removed, a two-field entry ignored";
}

TEST_F(WaterFlow2Test, ADelayOfZeroStartedByAStartIsDueAtTheNextUpdateAndASelfStartHappensOnceAnUpdate) {
    // The click restarts the source, whose delay 0 start of the basin falls due in the same update's
    // walk; the basin's own delay 0 start of the fourth sprite waits for the next update.
    PipesLayout chain;
    chain.sprites[0].passes = {"2|3|0"};
    chain.sprites[2].passes = {"1|4|0"};
    chain.sprites.push_back({4, 5, {260, 50}, 1, 0, 0, {"wf2_water|260|50"}});
    chain.sprites[2].target = 0;
    chain.sprites.push_back({5, 5, {330, 50}, 1, 0, 0, {}, {}, 1});  // a target no flow reaches
    ASSERT_TRUE(Make(chain));
    const engVector pipe = water_flow2_fixture::OnScreen({120, 50});
    PressFrame(*harness, pipe.x, pipe.y);
    EXPECT_GE(Basin().particleFxEmitter, 0);
    EXPECT_LT(Sprite(3).particleFxEmitter, 0) << "a start scheduled during the walk is not walked";
    harness->frames(1);
    EXPECT_GE(Sprite(3).particleFxEmitter, 0) << "due at the next update";

    // The basin starts itself with no delay: each update starts it once more, never without end.
    PipesLayout self;
    self.sprites[2].target = 0;
    self.sprites.push_back({5, 5, {330, 50}, 1, 0, 0, {}, {}, 1});
    self.sprites[0].passes = {"1|3|0"};
    self.sprites[2].passes = {"1|3|0"};
    ASSERT_TRUE(Make(self));
    ASSERT_GE(Basin().particleFxEmitter, 0);
    const int made = static_cast<int>(Particles().starts.size());
    harness->frames(3);
    EXPECT_EQ(static_cast<int>(Particles().starts.size()) - made, 3) << "one new emitter an update";
}

TEST_F(WaterFlow2Test, SpritesNamingEachOtherStopOnceAndAStopDropsTheirScheduledStarts) {
    PipesLayout loop;
    loop.sprites[0].passes = {"1|3|5"};
    loop.sprites[2].passes = {"1|1|5"};
    ASSERT_TRUE(Make(loop));
    game->StartFlow(&Basin());
    const int source = Source().particleFxEmitter, basin = Basin().particleFxEmitter;
    ASSERT_GE(source, 0);
    ASSERT_GE(basin, 0);
    game->StopFlow(&Source());
    EXPECT_EQ(Particles().stops[source], 1);
    EXPECT_EQ(Particles().stops[basin], 1);
    EXPECT_LT(Source().particleFxEmitter, 0);
    EXPECT_LT(Basin().particleFxEmitter, 0);
    const auto destroyed = [&](int emitter) {
        const std::vector<int>& gone = Particles().destroyed;
        return std::count(gone.begin(), gone.end(), emitter);
    };
    EXPECT_EQ(destroyed(source) + destroyed(basin), 0) << "stopped, their particles live out";
    harness->frames(1);
    EXPECT_EQ(destroyed(source), 1) << "ended emitters are destroyed";
    EXPECT_EQ(destroyed(basin), 1);
    // The stop dropped the starts both had scheduled 5 s on: neither runs again.
    harness->frames(5 * 60 + 5);
    ASSERT_EQ(harness->game(), game) << "a reached basin would have solved and closed the game";
    EXPECT_LT(Source().particleFxEmitter, 0) << "a stop drops the scheduled starts";
    EXPECT_LT(Basin().particleFxEmitter, 0);
    EXPECT_EQ(game->m_iState, CWaterFlow2::kPlaying);
}

TEST_F(WaterFlow2Test, WithoutATargetTheGameIsSolvedAtTheFirstUpdateAfterTheGate) {
    PipesLayout none;
    none.sprites[2].target = 0;
    ASSERT_TRUE(Make(none, 40));  // 40 frames: 666 ms, the gate still shut
    EXPECT_EQ(game->m_iState, CWaterFlow2::kPlaying);
    bool opened = false;
    for (int i = 0; i < 10 && !opened; ++i) {
        harness->frames(1);
        ASSERT_EQ(harness->game(), game);
        opened = game->InputGateOpen();
        EXPECT_EQ(game->m_iState, opened ? CWaterFlow2::kSolved : CWaterFlow2::kPlaying);
    }
    ASSERT_TRUE(opened);
    harness->frames(1);
    EXPECT_TRUE(Completed());
}

TEST_F(WaterFlow2Test, TheStateTextIsEveryBrushARestoreKeepsTheFlowsAndTheResetStopsThem) {
    PipesLayout layout;
    layout.ambient = "wf2_ambient";
    ASSERT_TRUE(Make(layout));
    EXPECT_GE(CountSound(*harness, "wf2_ambient"), 1);
    ClickPipe();
    harness->frames(5);  // the water still on its way
    EXPECT_EQ(RawStateText(*game->SaveState()), PipesText({1, 2, 1}));
    ASSERT_TRUE(game->m_AmbientSound);
    EXPECT_FALSE(GetMediaServices().sound->IsPlaying(game->m_AmbientSound.get())) << "the save stops the ambient sound";

    ASSERT_TRUE(Make());
    const int running = Source().particleFxEmitter;
    EXPECT_TRUE(game->LoadState(PipesText({1, 2}).c_str()));
    EXPECT_EQ(Pipe().brush, 2);
    EXPECT_EQ(Basin().brush, 1) << "fewer entries leave the rest";
    EXPECT_EQ(Source().particleFxEmitter, running) << "running flows go on";
    EXPECT_EQ(Pipe().m_vImages[TSpriteStates::kStatesList].front(), Pipe().m_vImages[TSpriteStates::kStatesList][4]);
    for (const char* bad : {static_cast<const char*>(nullptr), "", "garbage"}) EXPECT_FALSE(game->LoadState(bad));
    const MiniGameTexts saved = harness->save();
    game = dynamic_cast<CWaterFlow2*>(harness->restore(saved));
    ASSERT_TRUE(game);
    harness->frames(2);
    EXPECT_EQ(harness->save(), saved);

    ASSERT_TRUE(Make());
    ClickPipe();
    harness->frames(11);
    ASSERT_GE(Basin().particleFxEmitter, 0);
    game->Reset();
    EXPECT_EQ(Pipe().brush, 1);
    EXPECT_LT(Basin().particleFxEmitter, 0) << "every flow stopped";
    EXPECT_GE(Source().particleFxEmitter, 0) << "the source started again";
    EXPECT_EQ(game->m_iState, CWaterFlow2::kPlaying);
    EXPECT_GE(harness->skip(), 0);
    EXPECT_GE(FramesUntilClosed(*harness), 0);
}

TEST_F(WaterFlow2Test, EverySpriteIsDrawnWithItsEmitterAfterIt) {
    ASSERT_TRUE(Make());
    Particles().rendered.clear();
    const std::vector<RecordedDraw> draws = harness->drawn([&] { game->Render(); });
    EXPECT_TRUE(DrawnQuadAt(draws, 335, 235, 365, 265)) << "the source";
    EXPECT_TRUE(DrawnQuadAt(draws, 405, 235, 435, 265)) << "the pipe";
    EXPECT_TRUE(DrawnQuadAt(draws, 475, 235, 505, 265)) << "the basin";
    EXPECT_EQ(Particles().rendered, (std::vector<int>{Source().particleFxEmitter}));
}

}  // namespace
