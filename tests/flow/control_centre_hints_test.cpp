// The hint request and who gives the hint, the tips of the disabled hint and skip buttons, the
// switch back from a helper game, and the two player characters with their parallel games.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/EventManager.h"
#include "data/CommonRecords.h"
#include "data/LocationRecords.h"
#include "engine/files/GameLog.h"
#include "flow/GameStateQueries.h"
#include "flow/HintAbility.h"
#include "game/HintSearchResult.h"
#include "game/TutorialHost.h"
#include "game/TutorialManager.h"
#include "tests/support/NullTutorialHost.h"
#include "tests/flow/ScreenHandlerFixture.h"
#include "tests/support/FakeGame.h"
#include "tests/support/RecordingEvents.h"
#include "world/ParticleHint.h"

namespace {

// A game that records the hints it is asked for.
struct HintingGame : FakeGame {
    using FakeGame::FakeGame;
    // Setting given to 1 lets a test see from its own result that the request came through to the
    // game. A call with a null result is still recorded.
    void UpdateHint(HintSearchResult* result) override {
        calls.push_back("UpdateHint");
        if (result) result->given = 1;
    }
};

// The tip dialog: records the text it is shown with.
struct TipDialog : CXDialog {
    // The text is stored before the base class acts on it, so an attempt counts whatever the base
    // class makes of it.
    bool ShowByCommand(const std::string& command) override {
        Commands().push_back(command);
        return CXDialog::ShowByCommand(command);
    }
    // The list is static because the dialogs are made from the layout by the control maker, and a
    // test can read the texts without finding the instance. It therefore outlives each test and is
    // cleared in SetUp.
    static std::vector<std::string>& Commands() {
        static std::vector<std::string> commands;
        return commands;
    }
};
// Only the class name "TipDialog" is handled here; a null or different name goes on to the
// ordinary test maker.
CBaseGui* MakeHintTestControl(const char* className) {
    if (className && std::string(className) == "TipDialog") return new TipDialog();
    return guitest::MakeTestByClass(className);
}

// Each test starts as if a hint were ready: the active emitter runs, the inactive one exists but
// has not been started. A hint that is given swaps the two, so both the swap and its absence can
// be checked.
struct HintUseTest : ScreenHandlerFixture {
    void SetUp() override {
        ScreenHandlerFixture::SetUp();
        // The maker has to be in place before a test loads its screen, or a layout that names
        // TipDialog would not get the recording dialog.
        GetGuiManager().SetControlMaker({MakeHintTestControl, guitest::MakeTestByType});
        TipDialog::Commands().clear();
        particles.known = {"active", "inactive"};
        centre.m_nHintActiveParticle = particles.CreateEmitter("active");
        centre.m_nHintInactiveParticle = particles.CreateEmitter("inactive");
        particles.StartEmitter(centre.m_nHintActiveParticle);
        g_pMainGame = &mainGame;
        g_pMainGameDesc = &mainDesc;
    }
    void TearDown() override {
        // Both pointers refer to members of this fixture and must not outlive them.
        g_pMainGame = nullptr;
        g_pMainGameDesc = nullptr;
        ScreenHandlerFixture::TearDown();
    }

    // Declared before mainGame, which is built with its address: members are constructed in this
    // order and destroyed in reverse, so the description outlives the game.
    TGame mainDesc;
    HintingGame mainGame{&mainDesc};
};

// A profile whose tutorial switch is on: the tutorial's current step filters the controls.
struct TutorialOnHost : NullTutorialHost {
    bool HasProfile() override { return true; }
};

// The tutorial's current step: a button-click step (close kind 6) waiting for `button`.
void SetTutorialStep(const std::string& button, bool blocksNothing) {
    TStepHint step;
    step.active = true;
    step.closeKind = 6;
    step.param2 = button;
    step.no_block = blocksNothing;
    TBlockHint block;
    block.steps = {step};
    // The whole list is replaced, so the one step made here is the only step of this behaviour,
    // and a second call drops the step of the first.
    GetTutorialManager().Behaviour(false).Blocks = {block};
}

TEST_F(HintUseTest, AHintForbiddenByTheTutorialChangesNothing) {
    LoadScreen(Control("hint_splash", "TestControl") + Control("ButtonHint", "CButton"));
    centre.m_pHintButton = FindGuiObject("ButtonHint");
    TutorialOnHost tutorialHost;
    SetTutorialHost(&tutorialHost);
    SetTutorialStep("ButtonInventory", false);  // the step waits for another button
    g_fHintCharge = 50;
    HintSearchResult result;
    centre.UseHint(&result);
    // A refused request must leave no trace: the result, the charge, both emitters and the main
    // game are each checked.
    EXPECT_EQ(result.given, 0);
    EXPECT_FLOAT_EQ(g_fHintCharge, 50);
    EXPECT_TRUE(particles.IsWorking(centre.m_nHintActiveParticle));
    EXPECT_EQ(particles.starts[centre.m_nHintInactiveParticle], 0);
    EXPECT_TRUE(mainGame.calls.empty());

    FindGuiObject("hint_splash")->SetVisible(false);  // the splash gone: the hint is given
    centre.UseHint(&result);
    // A hint that is given spends the whole charge, 50 to 0, stops the active emitter and starts
    // the inactive one once.
    EXPECT_FLOAT_EQ(g_fHintCharge, 0);
    EXPECT_FALSE(particles.IsWorking(centre.m_nHintActiveParticle));
    EXPECT_EQ(particles.starts[centre.m_nHintInactiveParticle], 1);
    EXPECT_EQ(result.given, 1);

    // With the splash shown: a step that waits for the hint button, or blocks no control, lets the
    // hint through, and so does the developer switch.
    FindGuiObject("hint_splash")->SetVisible(true);
    struct Case {
        const char* button;
        bool blocksNothing, noEmitters;
    };
    for (const Case& c : {Case{"ButtonHint", false, false}, Case{"ButtonInventory", true, false},
                          Case{"ButtonInventory", false, true}}) {
        SetTutorialStep(c.button, c.blocksNothing);
        DebugNoEmitters() = c.noEmitters;
        // Refilled in each round, because the hint before it left the charge at 0 and the check
        // below would then pass without any hint.
        g_fHintCharge = 50;
        centre.UseHint(&result);
        EXPECT_FLOAT_EQ(g_fHintCharge, 0) << c.button << c.blocksNothing << c.noEmitters;
    }
    // The blocks belong to the global tutorial manager and would go on filtering the controls in
    // later tests.
    GetTutorialManager().Behaviour(false).Blocks.clear();
    // The host is a local of this test, so the global pointer to it is cleared before it is
    // destroyed.
    SetTutorialHost(nullptr);
}

TEST_F(HintUseTest, TheTopAdditionalGameGivesTheHintOrItsDialogDoes) {
    struct Case {
        int gameType;
        bool miniGame;  // a mini-game without phase pictures uses its hint dialog
        bool gameGives, dialogOpens;
    };
    // Types 19 and 153 give the hint themselves even as mini-games. Type 7 shows that the flag
    // matters for the rest: without it the game gives the hint, with it only the dialog opens.
    const Case cases[] = {
        {19, true, true, false},
        {153, true, true, false},
        {7, false, true, false},
        {7, true, false, true},
    };
    for (const Case& c : cases) {
        TGame topDesc;
        topDesc.game_type = c.gameType;
        topDesc.hint_dialog = "hint_7.xml";
        HintingGame top(&topDesc, c.miniGame);
        topDesc.m_pGame = &top;
        // The additional game is entered in the main game's description, and its own description
        // points back to the game object, which is how the button handler can get from the main
        // game to the one on top.
        mainDesc.m_AddlyGames = {&topDesc};
        mainGame.calls.clear();
        host.hints.clear();
        centre.OnHintButton(nullptr);
        EXPECT_EQ(top.CountOf("UpdateHint"), c.gameGives ? 1 : 0) << c.gameType;
        // The dialog's name comes from hint_dialog of the game on top. Comparing the whole list
        // also proves that no dialog opens when the game gives the hint.
        EXPECT_EQ(host.hints, c.dialogOpens ? std::vector<std::string>{"hint_7.xml"} : std::vector<std::string>{});
        EXPECT_TRUE(mainGame.calls.empty()) << "the main game gives none while an additional game is on top";
    }
    // The list still holds the address of a description that died with the loop, so it is emptied
    // before the button handler runs again.
    mainDesc.m_AddlyGames.clear();
    centre.OnHintButton(nullptr);
    // The main game's calls stayed empty through the last round, so this one call comes from the
    // click just made.
    EXPECT_EQ(mainGame.CountOf("UpdateHint"), 1);
}

TEST_F(HintUseTest, TheHintSoundAndTheHintStateMachine) {
    // The hint ability is the machine (on once set-up found its movies); the scene hint is active
    // past its idle phase. The machine ends in its scanning state 4.
    struct Case {
        bool machine, particleActive;
        int sounds;
    };
    // One click plays the sound once in three of the cases. It plays twice only when the machine
    // is on and the scene hint is idle; an active scene hint holds the second sound back, though
    // the machine still goes on to scanning.
    const Case cases[] = {
        {false, false, 1},
        {false, true, 1},
        {true, true, 1},
        {true, false, 2},
    };
    CParticleHint hint(&mainGame, nullptr);
    for (const Case& c : cases) {
        // The state is set anew in each round, because a round with the machine on leaves it
        // scanning.
        centre.m_HintAbility.state = c.machine ? HintAbilityState::kIdle : HintAbilityState::kOff;
        hint.SetPhase(c.particleActive ? CParticleHint::PhaseTravel : CParticleHint::PhaseIdle);
        mainGame.sceneHint = &hint;
        // Clearing the channels makes the count below that of a single click.
        sounds.channels.clear();
        centre.OnHintButton(nullptr);
        EXPECT_EQ(sounds.Playing("get_hint"), c.sounds) << c.machine << c.particleActive;
        EXPECT_EQ(centre.m_HintAbility.state, c.machine ? HintAbilityState::kScanning : HintAbilityState::kOff)
            << c.machine << c.particleActive;
    }
    // The scene hint is a local of this test, while the main game belongs to the fixture and is
    // still there in TearDown.
    mainGame.sceneHint = nullptr;
    centre.m_HintAbility.state = HintAbilityState::kOff;
}

TEST_F(HintUseTest, DisabledButtonTipsShowOnlyWhileTheirSwitchIsOff) {
    LoadScreen(Control("ButtonHint", "CButton", "<DisableBBT>tip_hint</DisableBBT>") +
               Control("SkipMiniWindowBtn", "CButton", "<DisableBBT>tip_skip</DisableBBT>") +
               Ctrl("BBTDialog", "<type>Dialog</type><visible>0</visible>", "TipDialog"));
    TGame match3;
    match3.game_type = 65;
    FakeGame miniWindowGame(&match3, true);

    struct Case {
        bool hintOn, skipOn;
        bool match3InWindow;
        bool hoverHint;
        std::vector<std::string> shown;
    };
    // The third row is the odd one: with a game of type 65 in the mini window and the hint
    // switched off, hovering over the hint button shows the skip button's tip, although skipping
    // itself is switched on. The second row, without that game, shows the hint's own tip.
    const Case cases[] = {
        {true, true, false, true, {}},
        {false, true, false, true, {"tip_hint"}},
        {false, true, true, true, {"tip_skip"}},
        {true, true, false, false, {}},
        {true, false, false, false, {"tip_skip"}},
    };
    for (const Case& c : cases) {
        TipDialog::Commands().clear();
        // A tip that is still up is not shown again, so the dialog is closed and hidden before
        // each case; otherwise a case would fail because of the tip left by the one before.
        DialogNamed("BBTDialog")->Close(0);
        Top(2, "BBTDialog")->SetVisible(false);
        profile.m_Options.m_bHintEnabled = c.hintOn;
        profile.m_Options.m_bSkipEnabled = c.skipOn;
        centre.m_pMiniWindowGame = c.match3InWindow ? &miniWindowGame : nullptr;
        if (c.hoverHint)
            centre.OnHintButtonDisabledHover(FindGuiObject("ButtonHint"));
        else
            centre.OnSkipButtonDisabledHover(FindGuiObject("SkipMiniWindowBtn"));
        // The whole list is compared, so a tip shown twice by one hover fails as well as a wrong
        // one.
        EXPECT_EQ(TipDialog::Commands(), c.shown) << c.hintOn << c.skipOn << c.match3InWindow << c.hoverHint;
    }
    // While the tip is up it is not shown again, frame after frame.
    ASSERT_TRUE(Shown("BBTDialog"));
    // The last case left the skip switch off and its tip on the screen. With the list empty, a
    // repeated show would be seen at once.
    TipDialog::Commands().clear();
    centre.OnSkipButtonDisabledHover(nullptr);
    EXPECT_TRUE(TipDialog::Commands().empty());
    // The mini window game is a local of this test, while the centre belongs to the fixture.
    centre.m_pMiniWindowGame = nullptr;
}

TEST_F(HintUseTest, SwitchingBackToTheHiddenGameOffersItsHelperAndClosesTheWindow) {
    LoadScreen(Control("ButtonSwitchToHiddenGame", "CButton") + Control("ButtonSwitchToHelperGame", "CButton") +
               Control("ButtonSwitchToHelperMatch3", "CButton"));
    // Both helper buttons start hidden, so the one found visible later was shown by the switch.
    FindGuiObject("ButtonSwitchToHelperGame")->SetVisible(false);
    FindGuiObject("ButtonSwitchToHelperMatch3")->SetVisible(false);
    TLocation location;
    TSubLocation sub;
    // The helper is looked up by number in the current sub-location: sub-location 0 holds game 12,
    // and the main game names its helper as the text "12". If one of these did not match, there
    // would be no helper to offer.
    sub.n = 0;
    TGame helper;
    helper.n = 12;
    // A helper of type 64 brings up ButtonSwitchToHelperGame; the Match3 button must stay hidden.
    helper.game_type = 64;
    sub.Games.push_back(helper);
    location.Location.push_back(sub);
    g_pLoadedLocation = &location;
    m_nCurrentSubLocation = 0;
    mainDesc.game_type = 43;
    mainDesc.helper_game_number = "12";
    guitest::TestControl menu;
    g_pRightMenu = &menu;
    centre.m_nMiniOpenEffect = 1;
    // Only events with the id 20 matter here; the recorder is made before the switch so that it
    // sees the one sent by it.
    RecordingEvents closed({20});

    centre.OnSwitchToHiddenGame(nullptr);
    EXPECT_FALSE(FindGuiObject("ButtonSwitchToHiddenGame")->IsVisible());
    EXPECT_TRUE(FindGuiObject("ButtonSwitchToHelperGame")->IsVisible());
    EXPECT_FALSE(FindGuiObject("ButtonSwitchToHelperMatch3")->IsVisible());
    EXPECT_EQ(centre.m_nMiniEffectState, 2);
    EXPECT_EQ(closed.Ids(), std::vector<int>{20});
    EXPECT_TRUE(centre.m_bMiniCloseRequest);

    // Not a hidden-object scene: only the close request.
    centre.m_bMiniCloseRequest = false;
    mainDesc.game_type = 7;
    centre.OnSwitchToHiddenGame(nullptr);
    // Still the single event of the first switch: a main game of type 7 sends none.
    EXPECT_EQ(closed.Ids().size(), 1u);
    EXPECT_TRUE(centre.m_bMiniCloseRequest);
    // The menu and the location are locals of this test, so both globals are cleared before they
    // are destroyed.
    g_pRightMenu = nullptr;
    g_pLoadedLocation = nullptr;
}

struct PlayerSwitchTest : HintUseTest {
    // A reference, so what a test writes here goes straight into the save that the switch reads
    // and changes.
    TSaveLocation& Save() { return profile.GetActiveSaveLocation(); }
};

TEST_F(PlayerSwitchTest, TheActivePlayersButtonDoesNothingAndTheOtherSwitches) {
    LoadScreen(Control("ButtonPlayer1", "CCheckBox", "<mutex>1</mutex>") +
               Control("ButtonPlayer2", "CCheckBox", "<mutex>1</mutex>"));
    centre.SetPlayerButtons(1);
    // The two check boxes share mutex 1, so choosing player 1 must leave exactly the second button
    // checked.
    EXPECT_TRUE(dynamic_cast<CCheckBox*>(FindGuiObject("ButtonPlayer2"))->GetCheck());
    EXPECT_FALSE(dynamic_cast<CCheckBox*>(FindGuiObject("ButtonPlayer1"))->GetCheck());

    // Player 1 is already active, so asking for player 1 again must neither start a play state nor
    // leave a switch pending.
    Save().m_nActivePart = 1;
    centre.SwitchPlayer(1);
    EXPECT_EQ(centre.m_nPlayState, 0);
    EXPECT_FALSE(g_bPlayerSwitchPending);

    // Player 0 has both an own location, 4, and a pending one, 9. The pending one wins and is used
    // up: the slot is set to -1, so that a later switch falls back to the own location.
    Save().m_nSlot0Game = 4;
    Save().m_nSlot0NextGame = 9;
    Save().m_mapIdLists[0] = {1, 2};
    centre.SwitchPlayer(0);
    EXPECT_EQ(Save().m_nActivePart, 0);
    EXPECT_EQ(Save().m_nLastActivePart, 0);
    EXPECT_EQ(centre.m_nNextGame, 9) << "the pending location first";
    EXPECT_EQ(Save().m_nSlot0NextGame, -1);
    EXPECT_EQ(centre.m_nPlayState, 10);
    EXPECT_EQ(g_nCurrentPlayer, 0);
    EXPECT_TRUE(centre.m_bNotepadPagesPending);
    // The count is the length of the list of the player switched to, here the two ids 1 and 2.
    EXPECT_EQ(centre.m_nSwitchIdCount, 2);
    EXPECT_TRUE(g_bPlayerSwitchPending);
    EXPECT_TRUE(PlayerSwitchRequested());

    Save().m_nSlot1Game = 6;
    centre.SwitchPlayer(1);
    EXPECT_EQ(centre.m_nNextGame, 6) << "no pending location: the player's own";
}

// Only the players 0 and 1 exist: another number, called directly or sent by a message ("GM_CHANGE_PLAYER"),
// changes nothing and is named in the game log once.
TEST_F(PlayerSwitchTest, ASwitchToAPlayerOtherThan0Or1IsRefused) {
    // The process id keeps test processes that run side by side from sharing one log file.
    const std::string logFile = ::testing::TempDir() + "player_switch_" + std::to_string(getpid()) + ".log";
    // Lines left by an earlier run with the same process id would spoil the comparison.
    std::filesystem::remove(logFile);
    GetGameLog().SetPath(logFile);
    Save().m_nActivePart = 0;
    // The number 2 comes twice on purpose, to show that its second refusal is not logged again.
    for (int player : {2, -1, 2}) centre.SwitchPlayer(player);
    Msg change;
    // Code 76 carries the player's number in int1, and it meets the same refusal as a direct call.
    change.code = 76;
    change.int1 = 5;
    centre.ProcessMessage(change);
    EXPECT_EQ(Save().m_nActivePart, 0);
    EXPECT_EQ(Save().m_nLastActivePart, 0);
    EXPECT_EQ(centre.m_nPlayState, 0);
    EXPECT_FALSE(g_bPlayerSwitchPending);
    std::vector<std::string> lines;
    std::ifstream in(logFile);
    // What stands before the first tab is cut off, so only the message is compared. A line without
    // a tab is kept whole, since npos + 1 wraps round to 0.
    for (std::string line; std::getline(in, line);) lines.push_back(line.substr(line.find('\t') + 1));
    // Four refusals, for 2, -1, 2 and 5, give three lines: the log names each refused number once,
    // in the order of its first appearance.
    const std::vector<std::string> expected = {"Player switch to 2 refused: only the players 0 and 1 exist",
                                               "Player switch to -1 refused: only the players 0 and 1 exist",
                                               "Player switch to 5 refused: only the players 0 and 1 exist"};
    EXPECT_EQ(lines, expected);
    GetGameLog().SetPath({});
    std::filesystem::remove(logFile);

    // The refusals must not block the switch for good: a valid number still goes through.
    centre.SwitchPlayer(1);
    EXPECT_EQ(Save().m_nActivePart, 1);
}

TEST_F(PlayerSwitchTest, ACommonNotebookMergesBothListsBothWays) {
    for (bool common : {false, true}) {
        GameParams().common_notebook = common;
        // The first round leaves player 1 active, and switching to the active player does nothing,
        // so each round goes back to player 0.
        Save().m_nActivePart = 0;
        // The lists overlap in 3, which shows whether the merge leaves out ids that are already
        // there.
        Save().m_mapIdLists = {{0, {1, 2, 3}}, {1, {3, 4}}};
        centre.SwitchPlayer(1);
        if (common) {
            // Each list keeps its own order and takes the missing ids of the other at its end: {1,
            // 2, 3} gains 4, and {3, 4} gains 1 and 2. The shared 3 is not doubled.
            EXPECT_EQ(Save().m_mapIdLists[0], (std::vector<int>{1, 2, 3, 4}));
            EXPECT_EQ(Save().m_mapIdLists[1], (std::vector<int>{3, 4, 1, 2}));
        } else {
            EXPECT_EQ(Save().m_mapIdLists[1], (std::vector<int>{3, 4}));
        }
    }
}

TEST_F(PlayerSwitchTest, TheParallelGameButtonSwitchesOrTurnsBack) {
    LoadScreen(Control("ParallelGame", "CCheckBox"));
    auto* button = dynamic_cast<CCheckBox*>(FindGuiObject("ParallelGame"));
    m_nCurrentSubLocation = 0;
    // Indexing is enough to create the entry of sub-location 0 in the save.
    Save().m_mapGames[0];
    mainDesc.n = 3;
    // With -1 there is no parallel game to go to, so the switch is refused.
    mainDesc.swap_player_game = -1;
    button->SetCheck(true);  // the click checked it
    centre.OnParallelGameButton(button);
    EXPECT_FALSE(button->GetCheck()) << "refused: the button turns back";
    EXPECT_EQ(Save().m_nActivePart, 0);

    mainDesc.swap_player_game = 8;
    button->SetCheck(true);
    centre.OnParallelGameButton(button);
    EXPECT_TRUE(button->GetCheck());
    // The parallel game's number is stored as player 1's own location, and the switch then takes
    // it from there as the next game.
    EXPECT_EQ(Save().m_nSlot1Game, 8);
    EXPECT_EQ(Save().m_nActivePart, 1);
    EXPECT_EQ(centre.m_nNextGame, 8);

    // The developer switch goes to the other player's parallel game the same way.
    centre.SwitchParallelGame(true, 0);
    EXPECT_EQ(Save().m_nSlot0Game, 8);
    EXPECT_EQ(Save().m_nActivePart, 0);
}

}  // namespace
