// The rules SetMiniGame keeps for every game of the sets, on a probe game played by the harness in
// the place of type 351: the input gate, entries the data does not give, the final object moved
// once per set-up, the skip's log line, phase listeners that outlive their game, and the
// result-dialog restarts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CoreLog.h"
#include "flow/GameFactory.h"
#include "flow/GuiLookup.h"
#include "game/FindObject.h"
#include "game/minigames/MiniGameFramework.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameTweens.h"
#include "minigames/shared/SetMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "tests/minigames/harness/ContractFixtures.h"
#include "tests/minigames/harness/MiniGameHarness.h"
#include "world/WorldObject.h"

namespace {

constexpr int kProbeType = 351;  // played with that type's fixture

class ProbeGame : public SetMiniGame {
public:
    void InitGame() override {
        BeginSetUp();
        phase = 0;
        ++inits;
    }
    void UpdateGame(float) override {
        if (!InputGateOpen()) return;
        ++steps;
        if (ReadPointer().pressed) ++presses;
    }
    int inits = 0, steps = 0, presses = 0;
};

ProbeGame* Probe(MiniGameHarness& harness) { return dynamic_cast<ProbeGame*>(harness.game()); }

class SetGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFindObjectGame();
        RegisterMiniGameFramework();
        RegisterGameClassOf<ProbeGame>(FindGameTypeRow(kProbeType)->className);
    }
    void TearDown() override { UnregisterGameClass(FindGameTypeRow(kProbeType)->className); }
};

TEST(SetGameRules, EntriesTheDataDoesNotGiveReadAsEmpty) {
    const std::vector<std::string> texts = {"a", "b"};
    const std::vector<engVector> points = {{1, 2}};
    EXPECT_EQ(SetMiniGame::TextAt(texts, 1), "b");
    EXPECT_EQ(SetMiniGame::TextAt(texts, 2), "");
    EXPECT_EQ(SetMiniGame::TextAt(texts, -1), "");
    EXPECT_EQ(SetMiniGame::PointAt(points, 0), (engVector{1, 2}));
    EXPECT_EQ(SetMiniGame::PointAt(points, 1), (engVector{0, 0}));
    EXPECT_EQ(SetMiniGame::PointAt(points, -1), (engVector{0, 0}));
    EXPECT_EQ(SetMiniGame::NumberOf(""), 0.0f);
    EXPECT_EQ(SetMiniGame::NumberOf("2.5x"), 2.5f);
    EXPECT_EQ(SetMiniGame::NumberOf("nan"), 0.0f);
    EXPECT_EQ(SetMiniGame::NumberOf("1e30"), 1.0e7f);
    EXPECT_EQ(SetMiniGame::NumberOf("-inf"), 0.0f);
}

TEST_F(SetGameTest, TheGameStepsOnlyOnceTheInputGateHasOpened) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kProbeType, *FindContractFixture(kProbeType)), nullptr);
    harness.frames(1);
    ProbeGame* game = Probe(harness);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->inits, 1);
    int frames = 1;
    while (game->steps == 0 && frames < 100) {
        harness.frame();
        ++frames;
    }
    // 700 ms at 16 or 17 ms a frame.
    EXPECT_GE(frames, 42);
    EXPECT_LE(frames, 44);
    EXPECT_GE(harness.milliseconds() - game->startTime, SetMiniGame::kInputGateMs);
    harness.click(460, 360);
    EXPECT_EQ(game->presses, 1);
}

TEST_F(SetGameTest, ASolveMovesTheFinalObjectOncePerSetUpAndASkipWithoutDataSaysSo) {
    MiniGameFixture fixture = *FindContractFixture(kProbeType);
    // A final object with three states, so that a second move would show.
    fixture.Object("gate", MiniGameFixture::State("spt_gate", "Wait") + MiniGameFixture::State("spt_gate", "Wait") +
                               MiniGameFixture::State("spt_gate", "Wait"));
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kProbeType, fixture), nullptr);
    harness.frames(2);
    ProbeGame* game = Probe(harness);
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game->finalObject, nullptr);
    game->Solve();
    game->Solve();
    EXPECT_TRUE(game->solved);
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    game->finalObject->SetState(0, true);
    game->InitGame();  // a new set-up may move it again
    game->SolveForMissingData("no path to replay");
    EXPECT_EQ(game->finalObject->GetStateIndex(), 1);
    const std::vector<std::string> log = harness.log();
    const long lines = std::count_if(log.begin(), log.end(), [](const std::string& line) {
        return line.find("no path to replay") != std::string::npos &&
               line.find("data/Maps/harness/Subs/game.xml") != std::string::npos;
    });
    EXPECT_EQ(lines, 1);
}

TEST_F(SetGameTest, PhaseListenersSetThePhaseAndOutliveTheirGame) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kProbeType, *FindContractFixture(kProbeType)), nullptr);
    harness.frames(2);
    ProbeGame* game = Probe(harness);
    ASSERT_NE(game, nullptr);
    CWorldObject* droid = game->FindObject("droid_a");
    ASSERT_NE(droid, nullptr);
    game->phase = 9;
    StartMoveTween(droid, -20, 0, 50, 1, false, 0, 1, MakeStateZeroListener(*game));
    harness.frames(2);
    EXPECT_EQ(game->phase, 9);
    harness.frames(4);
    EXPECT_EQ(game->phase, 0);
    EXPECT_EQ(droid->GetPosition()->x, 460.0f);
    const EventListener later = MakePhase3Listener(*game);
    const EventListener slide = MakeStageSlideListener(*game);
    slide(nullptr);
    EXPECT_EQ(game->phase, 7);
    harness.release();  // the game is gone
    later(nullptr);     // and the listener touches nothing
}

TEST_F(SetGameTest, ResultDialogRestartsRunTheirBodyAndIdle) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kProbeType, *FindContractFixture(kProbeType)), nullptr);
    harness.frames(2);
    ProbeGame* game = Probe(harness);
    ASSERT_NE(game, nullptr);
    const auto data = reinterpret_cast<uintptr_t>(game);
    game->phase = 5;
    RestartAfterLoseDialog(0, data);
    EXPECT_EQ(game->inits, 2);
    EXPECT_EQ(game->phase, 0);
    game->phase = 5;
    ResetAndIdle(0, data);  // a reset runs InitGame, then the re-initialisation runs it once more
    EXPECT_EQ(game->inits, 4);
    EXPECT_EQ(game->phase, 0);
    ResetOnDialogEvent(0, data);
    EXPECT_EQ(game->inits, 6);
    // Heard from the game screen's dialog: only its positive close restarts.
    auto* dialog = dynamic_cast<CXDialog*>(FindGuiObject("harness_modal"));
    ASSERT_NE(dialog, nullptr);
    game->ListenToDialogClose(dialog, RestartAfterLoseDialog);
    game->phase = 5;
    harness.showModal();
    harness.frames(2);
    dialog->Close(0);
    harness.frames(20);
    EXPECT_EQ(game->phase, 5);
    harness.showModal();
    harness.frames(2);
    dialog->Close(1);
    harness.frames(20);
    EXPECT_EQ(game->phase, 0);
    EXPECT_EQ(game->inits, 7);
    // Without a lose dialog the shared body re-initialises at once.
    ShowResultDialogOrReinit(*game);
    EXPECT_EQ(game->inits, 8);
}

// A lose dialog the data names but the game screen lacks says so once per look-up, naming the
// game's file and the dialog; a found one, or none named, says nothing.
TEST_F(SetGameTest, AMissingLoseDialogLeavesOneLine) {
    MiniGameHarness harness;
    ASSERT_NE(harness.make(kProbeType, *FindContractFixture(kProbeType)), nullptr);
    ProbeGame* game = Probe(harness);
    ASSERT_NE(game, nullptr);
    std::vector<std::string> lines;
    SetCoreLogSink([&](const std::string& line) { lines.push_back(line); });
    CBaseGui* held = nullptr;
    game->KeepLoseDialog(held, "", RestartAfterLoseDialog);
    game->KeepLoseDialog(held, "harness_modal", RestartAfterLoseDialog);
    EXPECT_NE(held, nullptr);
    EXPECT_TRUE(lines.empty());
    CBaseGui* missing = nullptr;
    game->KeepLoseDialog(missing, "no_such_dialog", RestartAfterLoseDialog);
    SetCoreLogSink({});
    EXPECT_EQ(missing, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"no_such_dialog\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(game->GetDescription()->path), std::string::npos) << lines[0];
}

}  // namespace
