// Water gauges and valves (316) on the harness: a valve click moves the gauge windows and solves,
// a click elsewhere does nothing; the tolerance is strict; an overflow starts over; state mode steps
// gauges one state per period, sounds a rise or a fall of right gauges and resets a step out of
// range at the next idle frame; the skip, the carried state text and the liquids drawn in the window.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/DebugDraw.h"
#include "engine/gfx/RecordingDevice.h"
#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/GameWorldQueries.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/XDialog.h"
#include "minigames/set_c/MiniGamesSetC.h"
#include "minigames/set_c/WaterGauges.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "tests/minigames/harness/SetTestSupport.h"
#include "world/WorldObject.h"

namespace {

constexpr int kGaugesTestType = 316;
constexpr engVector kValve{600, 400}, kSpill{600, 500};

using Changes = std::vector<std::pair<std::string, std::string>>;

class WaterGaugesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterMiniGamesSetC();
    }
    CHeightControl_3* Make(const Changes& changes = {}, const MiniGameFixture* given = nullptr) {
        MiniGameFixture fixture = given ? *given : *FindContractFixture(kGaugesTestType);
        for (const auto& [text, kept] : changes) EXPECT_TRUE(LeaveOutOfBehavior(fixture, text, kept)) << text;
        if (!harness.make(kGaugesTestType, fixture)) return nullptr;
        harness.frames(30);
        return dynamic_cast<CHeightControl_3*>(harness.game());
    }
    // State mode: gauges of three states starting at 1 and 2 with targets 2 and 1, a step every frame;
    // "wg_valve" steps them by "1:1|2:-1", "wg_spill" by "2:-1".
    CHeightControl_3* MakeStateMode() {
        MiniGameFixture fixture = *FindContractFixture(kGaugesTestType);
        std::string states;
        for (int i = 0; i < 3; ++i) states += MiniGameFixture::State("spt_wg_gauge", "Wait");
        for (const char* gauge : {"wg_gauge_a", "wg_gauge_b"}) fixture.Object(gauge, states, 1100, "<decorate>1</decorate>");
        const auto valve = [](const char* pairs) {
            return MiniGameFixture::State("spt_wg_valve", "Wait",
                                          std::string("<additional_params><options><parameter>watergauges</parameter><value>") +
                                              pairs + "</value></options></additional_params>");
        };
        fixture.Object("wg_valve", valve("1:1|2:-1"), 1120, "<decorate>1</decorate>");
        fixture.Object("wg_spill", valve("2:-1"), 1120, "<decorate>1</decorate>");
        return Make({{"<action>220</action><action>190</action>", "<action>2</action><action>1</action>"},
                     {"<name>Conditions</name>",
                      "<name>Conditions</name><value2>1</value2><actions2 size=\"2\"><action>1</action><action>2</action></actions2>"}},
                    &fixture);
    }
    float GaugeY(CHeightControl_3* game, const char* name) { return game->GameObject(name)->GetY(); }
    int StateOf(CHeightControl_3* game, const char* name) { return game->GameObject(name)->GetStateIndex(); }
    void Click(const engVector& at) { harness.click(at.x, at.y); }
    MiniGameHarness harness;
};

TEST_F(WaterGaugesTest, AValveMovesItsGaugesAndSolvesWhileOtherClicksDoNothing) {
    CHeightControl_3* game = Make();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->GameObject("wg_gauge_a")->visible) << "the window is hidden";
    EXPECT_FALSE(game->GameObject("wg_liquid_a")->visible);
    Click({300, 250});  // a gauge, no valve
    EXPECT_EQ(game->phase, CHeightControl_3::kIdle);
    EXPECT_FLOAT_EQ(GaugeY(game, "wg_gauge_a"), 200.0f);
    Click(kValve);
    EXPECT_EQ(game->phase, CHeightControl_3::kMoving);
    EXPECT_TRUE(game->moving);
    EXPECT_EQ(CountSound(harness, "wg_better"), 1);
    EXPECT_EQ(CountSound(harness, "wg_rotate"), 1);
    Click(kValve);  // ignored while the move runs
    harness.frames(25);
    EXPECT_FLOAT_EQ(GaugeY(game, "wg_gauge_a"), 220.0f) << "the pair \" 1 : 20 \" read trimmed";
    EXPECT_FLOAT_EQ(GaugeY(game, "wg_gauge_b"), 190.0f);
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(StateOf(game, "wg_ind_a"), 2) << "solved: the puzzle objects at their number of states";
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// A gauge is right only strictly closer to its target than the tolerance (5); gauge b is right, so
// a right gauge a solves.
TEST_F(WaterGaugesTest, AGaugeExactlyAtTheToleranceIsWrong) {
    const struct {
        const char* target;
        bool right;
    } cases[] = {{"225", false}, {"224", true}, {"215", false}, {"216", true}};
    for (const auto& c : cases) {
        CHeightControl_3* game = Make({{"<action>220</action>", std::string("<action>") + c.target + "</action>"}});
        ASSERT_NE(game, nullptr);
        Click(kValve);
        harness.frames(25);
        EXPECT_EQ(game->solved, c.right) << c.target;
        if (!c.right) EXPECT_EQ(StateOf(game, "wg_ind_a"), 0) << c.target;
        if (!c.right) EXPECT_EQ(StateOf(game, "wg_ind_b"), 1) << c.target;
        EXPECT_EQ(game->phase, c.right ? CHeightControl_3::kSolved : CHeightControl_3::kIdle) << c.target;
    }
}

// "1:100" drives gauge a to 300, above its limit 260: without a reset dialog the game starts over at
// once; with the reset off the gauge stays there; with a dialog it starts over when that closes.
TEST_F(WaterGaugesTest, AnOverflowStartsOverWithoutADialog) {
    CHeightControl_3* game = Make();
    ASSERT_NE(game, nullptr);
    Click(kSpill);
    harness.frames(25);
    EXPECT_FLOAT_EQ(GaugeY(game, "wg_gauge_a"), 200.0f);
    EXPECT_EQ(game->phase, CHeightControl_3::kIdle);

    game = Make({{"<name>Valves</name><value>1</value>", "<name>Valves</name><value>0</value>"}});
    ASSERT_NE(game, nullptr);
    Click(kSpill);
    harness.frames(25);
    EXPECT_FLOAT_EQ(GaugeY(game, "wg_gauge_a"), 300.0f);

    // With a reset dialog the overflow shows it; its confirming close starts over.
    harness.startOver();
    game = Make({{"<name>Valves</name><value>1</value>", "<name>Valves</name><value>1</value><value2>harness_modal</value2>"}});
    ASSERT_NE(game, nullptr);
    Click(kSpill);
    harness.frames(25);
    ASSERT_TRUE(GetGameWorldQueries().ModalDialogOpen());
    EXPECT_FLOAT_EQ(GaugeY(game, "wg_gauge_a"), 300.0f) << "the game waits for the dialog";
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
    ASSERT_NE(dialog, nullptr);
    dialog->Close(1);
    harness.frames(2);
    EXPECT_FLOAT_EQ(GaugeY(game, "wg_gauge_a"), 200.0f);
    EXPECT_EQ(game->phase, CHeightControl_3::kIdle);
}

TEST_F(WaterGaugesTest, StateModeStepsSoundsTheCountAndResetsAStepOutOfRange) {
    CHeightControl_3* game = MakeStateMode();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->stateMode);
    EXPECT_EQ(StateOf(game, "wg_gauge_a"), 1);
    EXPECT_EQ(StateOf(game, "wg_gauge_b"), 2);
    Click(kSpill);
    EXPECT_EQ(CountSound(harness, "wg_state_click"), 1);
    harness.frames(5);
    EXPECT_EQ(StateOf(game, "wg_gauge_b"), 1);
    EXPECT_EQ(StateOf(game, "wg_ind_b"), 1);
    EXPECT_EQ(CountSound(harness, "wg_better"), 1) << "one more right gauge";
    Click(kSpill);
    harness.frames(5);
    EXPECT_EQ(StateOf(game, "wg_gauge_b"), 0);
    EXPECT_EQ(CountSound(harness, "wg_worse"), 1) << "one fewer";
    EXPECT_EQ(CountSound(harness, "wg_better"), 1);
    Click(kSpill);  // 0 - 1 leaves the range: the reset comes at the next idle frame
    harness.frames(5);
    EXPECT_EQ(StateOf(game, "wg_gauge_b"), 2) << "started over";
    EXPECT_FALSE(game->resetRequested);

    Click(kValve);
    harness.frames(5);
    EXPECT_TRUE(game->solved) << "a 1 to 2, b 2 to 1";
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

TEST_F(WaterGaugesTest, TheSkipSetsTheSolvedStatesAtOnce) {
    CHeightControl_3* game = Make();
    ASSERT_NE(game, nullptr);
    harness.skip();
    if (harness.game()) {
        EXPECT_TRUE(game->solved);
        EXPECT_EQ(StateOf(game, "wg_ind_a"), 2) << "a puzzle object at its number of states";
    }
    EXPECT_GE(FramesUntilClosed(harness), 0);
}

// The integers read are carried to the next save unchanged; a second restore adds none.
TEST_F(WaterGaugesTest, TheCarriedIntegersAreWrittenBackUnchanged) {
    CHeightControl_3* game = Make();
    ASSERT_NE(game, nullptr);
    const std::string carried = SetMiniGame::SaveNumbers({4, 7});
    ASSERT_TRUE(game->LoadState(carried));
    ASSERT_TRUE(game->LoadState(SetMiniGame::SaveNumbers({9})));
    EXPECT_EQ(game->carried, (std::vector<int>{4, 7}));
    EXPECT_EQ(game->SaveState().value_or(""), carried);
    EXPECT_NE(carried.find("4"), std::string::npos);
    EXPECT_FALSE(game->LoadState(""));
    EXPECT_FALSE(game->LoadState("<Serialize"));
}

// In the mini window the liquids are drawn by the game itself, clipped to their gauge windows.
TEST_F(WaterGaugesTest, TheLiquidIsDrawnInItsGaugeInTheMiniWindow) {
    CHeightControl_3* game = Make();
    ASSERT_NE(game, nullptr);
    const bool hadProfile = GetClipSettings().hasProfile;
    GetClipSettings().hasProfile = true;  // clipping needs a profile
    const std::vector<RecordedDraw> draws = harness.drawn([&] { game->RenderMiniWindowHook(); });
    GetClipSettings().hasProfile = hadProfile;
    ASSERT_EQ(draws.size(), 2u) << "one liquid per gauge";
    // The window scales the scene: the clip keeps the gauge's 40 x 100, not the liquid's 40 x 300.
    for (const RecordedDraw& draw : draws) {
        ASSERT_GT(draw.call.clip.h, 0);
        EXPECT_NEAR(static_cast<float>(draw.call.clip.w) / static_cast<float>(draw.call.clip.h), 0.4f, 0.02f);
    }
    EXPECT_LT(draws[0].call.clip.x, draws[1].call.clip.x);
}

}  // namespace
