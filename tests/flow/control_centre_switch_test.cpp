// Finishing and switching main games, the fade and exit-splash listeners, the zoom-object start
// and the render layers of the control centre, over FakeGame and the saved game of a fake profile.
// The location is not loaded, so Play leaves the games as they are and the tests see what the
// flow did around it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "core/CoreLog.h"
#include "core/Stage.h"
#include "engine/files/GameLog.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "flow/ExtrasPlayRequest.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStage.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/HintButton.h"
#include "flow/PlayHost.h"
#include "flow/SceneManager.h"
#include "flow/SceneScroll.h"
#include "flow/ScoreCounter.h"
#include "player/Profile.h"
#include "player/ProfileManager.h"
#include "scenes/PopupController.h"
#include "world/CurveFly.h"
#include "world/WorldObjectRegistry.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/FakeProfiles.h"
#include "tests/support/PopupDrawProbe.h"
#include "tests/support/SceneSwitchProbe.h"

namespace {

// The body goes in unescaped after the name, so it has to be ready-made markup, such as further
// tags of the control.
std::string SwitchCtrl(const std::string& name, const std::string& body = "", const std::string& cls = "TestControl") {
    return "<ctrl><class_name>" + cls + "</class_name><name>" + name + "</name>" + body + "</ctrl>";
}

// A game that records the notices of finished games and its cursor steps.
struct SwitchGame : FakeGame {
    using FakeGame::FakeGame;
    // The list keeps the order and the repeats of the notices. FinishGame and OnGameSwitchFaded
    // send the number 1, while StartZoomObject sends the number of each waiting zoom request.
    bool ApplyObjectKey(int n) override {
        notices.push_back(n);
        return true;
    }
    void RenderExitArrow() override { calls.push_back("Cursor"); }
    // The call is logged with the number of the requested game, so a request for game 4 reads
    // "Start:4" and a null request reads "Start:-1".
    void StartSubGame(TSubGameDesc* request) override {
        calls.push_back("Start:" + std::to_string(request ? request->game : -1));
    }
    std::vector<int> notices;
};

struct SwitchTest : GuiFixture {
    // The parameters are saved before a test can change them, and TearDown puts them back. The
    // flow globals are reset first and then filled, so the order of the two steps matters.
    void SetUp() override {
        GuiFixture::SetUp();
        savedParams = GameParams();
        ResetFlowGlobals();
        ResetSceneScroll();
        GetScoreCounter() = ScoreCounter();
        g_pGameControlCenter = &centre;
        SetCoreLogSink([this](const std::string& line) { log.push_back(line); });
        profiles.current = &owner;
        main.n = 1;
        sub.n = 0;
        // Both assignments copy: the record of game 1 goes into sub, and sub goes into location. A
        // test that wants the flow to see a changed record has to edit location.Location[0], since
        // later changes to main or sub do not reach it.
        sub.Games = {main};
        location.Location = {sub};
        g_pLoadedLocation = &location;
        g_pCurrentSubLocation = &location.Location[0];
        m_nCurrentSubLocation = 0;
        GetSceneManager().RequestScene(0, false);
        WriteLayout("screen.xml", SwitchCtrl("exit_splash", "", "TestDialog"));
        ASSERT_TRUE(Load(2, "screen.xml"));
    }
    // Games go to ForgetGame while the centre and the globals still know them; ResetFlowGlobals
    // comes later. The null check covers the pointers a test did not set or has already cleared.
    void TearDown() override {
        for (CBaseGame* game : {g_pOutgoingGame, g_pMainGame, g_pAdditionalGame})
            if (game) centre.ForgetGame(game);
        g_pLoadedLocation = nullptr;
        ClearGuiObjectCache();
        // The sink captures the fixture, so it has to be removed before the fixture is destroyed;
        // a later log line would otherwise write into a dead vector.
        SetCoreLogSink(nullptr);
        GetSceneManager().RequestScene(0, false);
        ResetFlowGlobals();
        ResetSceneScroll();
        GameParams() = savedParams;
        GuiFixture::TearDown();
    }
    // The main game plays the record's game (a copy of `main` with the changes of the test).
    SwitchGame* Start(const TGame& record) {
        played = record;
        auto* game = new SwitchGame(&played);
        g_pMainGame = game;
        g_pMainGameDesc = &played;
        g_pPhaseGameDesc = &played;
        m_nCurrentGame = record.n;
        return game;
    }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int LogLinesWith(const std::string& text) const {
        int n = 0;
        for (const std::string& line : log) n += line.find(text) != std::string::npos;
        return n;
    }

    CGameControlCenter centre;
    TLocation location;
    TSubLocation sub;
    TGame main, played;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner owner;
    FakeSoundService sounds;
    TGameParams savedParams;
    std::vector<std::string> log;
};

// A finished game moves replay step 3 to 5 and step 4 to 6, while step 1 stays as it is. In the
// rows for steps 3 and 4, flagBefore is the opposite of flagAfter, so the check fails if
// FinishGame does not write the flag.
TEST_F(SwitchTest, FinishGameInReplay) {
    const struct {
        int step, stepAfter;
        // `reset` marks the row in which no replay step was running; for it the checks end once
        // the main game is seen to be gone.
        bool reset, skipped, flagBefore, flagAfter;
    } cases[] = {{3, 5, false, false, false, true},
                 {3, 5, false, true, true, false},
                 {4, 6, false, false, false, true},
                 {4, 6, false, true, true, false},
                 {1, 1, true, false, true, true}};
    for (const auto& c : cases) {
        g_bReplayMode = true;
        g_nReplayStep = c.step;
        LastGameFinishedFlag() = c.flagBefore;
        Start(main);
        g_pMainGame->skipped = c.skipped;
        // The stage is created for each row so that the null pointer checked below must come from
        // FinishGame and not from the starting state.
        centre.m_pGameStage = new GameStage(g_pMainGame);
        g_nFadeAction = 0;
        centre.FinishGame();
        EXPECT_EQ(g_nReplayStep, c.stepAfter);
        EXPECT_EQ(LastGameFinishedFlag(), c.flagAfter) << "solved unless skipped; untouched when no replay ran";
        EXPECT_EQ(g_pMainGame, nullptr) << "the main game is gone either way";
        if (c.reset) continue;
        EXPECT_EQ(g_nFadeAction, 1) << "back to the main menu";
        EXPECT_EQ(LevelBlur(), 255.0f);
        EXPECT_EQ(centre.m_pGameStage, nullptr);
        EXPECT_EQ(m_nCurrentGame, -1);
        EXPECT_EQ(centre.state, CBlackBlender::Darkening);
        // Ends the darkening that FinishGame began, so that the next row does not start in the
        // middle of this row's fade.
        centre.Stop();
    }
}

// The notice with number 1 goes out after fades 0 and 6 but not during fade 5. The stored game is
// kept just in the row where a sub-game returns through return_to_game_n.
TEST_F(SwitchTest, FinishGameHandsOverWithTheRightNotices) {
    const struct {
        const char* what;
        int returnTo, next, fade;
        bool subGame, notice, keepStored;
    } cases[] = {
        {"return_to_game_n after fade 0", 2, 0, 0, false, true, false},
        {"return_to_game_n of a sub-game", 2, 0, 6, true, true, true},
        {"next_game during a switch fade", -1, 3, 5, false, false, false},
        {"next_game after fade 6", -1, 3, 6, false, true, false},
    };
    for (const auto& c : cases) {
        TGame record = main;
        // -1 stands for no return game, which leaves the choice to next_game. The rows with a
        // return game set next_game to 0.
        record.return_to_game_n = c.returnTo;
        record.next_game = c.next;
        record.sub_game = c.subGame;
        SwitchGame* game = Start(record);
        // Cleared for each row, because the sub-game row leaves it true and the row after it
        // expects false.
        centre.m_bKeepStoredGame = false;
        g_nFadeAction = c.fade;
        centre.FinishGame();
        EXPECT_EQ(game->notices, c.notice ? std::vector<int>{1} : std::vector<int>{}) << c.what;
        EXPECT_EQ(centre.m_bKeepStoredGame, c.keepStored) << c.what;
        EXPECT_FALSE(g_bSubGameSaveFlag) << c.what << ": the hand-over paths leave the save flag clear";
        centre.ForgetGame(game);
        g_pMainGame = nullptr;
    }
}

TEST_F(SwitchTest, FinishGameReportsAMissingGameAndMovesOn) {
    Start(main);
    // The location holds game 1 alone, so the look-up of 77 fails. It must be logged once and must
    // not stop the flow, which the save flag proves: the hand-over paths in the test above leave
    // that flag clear.
    m_nCurrentGame = 77;
    centre.FinishGame();
    EXPECT_EQ(LogLinesWith("Can't find game with n=77"), 1);
    EXPECT_TRUE(g_bSubGameSaveFlag) << "the move to the next game still ran";
}

TEST_F(SwitchTest, GameSwitchFadedOnBothPaths) {
    // Not a sub-game: the switch to the next game; a sub-game: the return to the stored game.
    const struct {
        // Of the sub-game rows, fades 0, 1 and 6 send the notice 1 and fade 5 sends none. A game
        // that is not a sub-game gets no notice, whether the fade is 0 or 5.
        int fade;
        bool subGame;
        std::vector<int> notices;
    } cases[] = {
        {0, true, {1}}, {1, true, {1}}, {5, true, {}}, {6, true, {1}}, {0, false, {}}, {5, false, {}},
    };
    for (const auto& c : cases) {
        TGame record = main;
        record.sub_game = c.subGame;
        SwitchGame* game = Start(record);
        // With -1 the game names no game to go to. The global map test sets this field to 2 and
        // finds 2 as the next game.
        game->mapReturn = -1;
        centre.m_nNextGame = 1;
        g_nFadeAction = c.fade;
        centre.OnGameSwitchFaded();
        EXPECT_EQ(game->notices, c.notices) << "fade " << c.fade << (c.subGame ? " sub-game" : "");
        EXPECT_FALSE(g_bReturningToStoredGame);
        centre.ForgetGame(game);
        g_pMainGame = nullptr;
    }
}

// The return from a sub-game goes to the sub-location's stored game. A sub-game opened in its
// opener's place is that stored game itself: the return then goes to the game whose sub-game entry
// opens it, else to the sub-location's own scene, and the game log names the game and its file.
TEST_F(SwitchTest, TheReturnFromASubGameStoredAsItselfGoesToItsOpener) {
    // The process number in the name keeps test processes that run side by side from writing into
    // one log.
    const std::string logFile = ::testing::TempDir() + "switch_return_" + std::to_string(getpid()) + ".log";
    const struct {
        const char* what;
        // `opener` decides whether game 4 has a sub-game entry for game 7. In the first row 7 is
        // stored and playing, so the entry leads to 4. In the second row the entry opens 9, nobody
        // opens 7, and the return falls to game 2. In the third row the stored game is already
        // another one, 4, and is taken without a log line.
        bool opener;
        int stored, expected;
        bool logged;
    } cases[] = {
        {"stored as itself, with its opener", true, 7, 4, true},
        {"stored as itself, no opener: the scene", false, 7, 2, true},
        {"the opener stored", true, 4, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the lines of the previous row; the third row expects no message and would
        // otherwise find the old one.
        std::filesystem::remove(logFile);
        GetGameLog().SetPath(logFile);
        TGame puzzle;
        puzzle.n = 9;
        puzzle.game_type = 300;
        TGame scene;
        scene.n = 2;
        scene.game_type = 0;
        TGame opener;
        opener.n = 4;
        opener.game_type = 0;
        TSubGameDesc entry;
        entry.clk_object = "chest";
        entry.game = c.opener ? 7 : 9;
        opener.subgames = {entry};
        TGame record;
        record.n = 7;
        record.game_type = 300;
        record.sub_game = true;
        record.m_LocationFile = "data/Maps/yard/main.xml";
        // The order matters for the second row: game 9 stands first but has type 300, and game 2
        // is the first with type 0, so taking simply the first game of the list would give 9 and
        // fail.
        location.Location[0].Games = {puzzle, scene, opener, record};
        g_pCurrentSubLocation = &location.Location[0];
        // The stored game is kept per part, so the entry has to be written under the part that is
        // active now.
        owner.mainRecord.m_mapGames[0].m_mapPartGame[owner.mainRecord.m_nActivePart] = c.stored;
        SwitchGame* game = Start(record);
        game->mapReturn = -1;
        g_nFadeAction = 0;
        centre.OnGameSwitchFaded();
        EXPECT_EQ(centre.m_nNextGame, c.expected);
        std::ifstream in(logFile);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find("Game 7 named in data/Maps/yard/main.xml") != std::string::npos, c.logged) << text;
        if (c.logged) EXPECT_NE(text.find("\"return_to_game_n\""), std::string::npos) << text;
        centre.ForgetGame(game);
        g_pMainGame = nullptr;
    }
    GetGameLog().SetPath({});
}

// Whichever way the switch goes, the items still flying into the inventory land first: no flight
// of the old game is left in its list.
TEST_F(SwitchTest, GameSwitchFadedLandsTheFlightsToTheInventory) {
    for (bool subGame : {false, true}) {
        TGame record = main;
        record.sub_game = subGame;
        SwitchGame* game = Start(record);
        game->mapReturn = -1;
        // Two flights, so that landing just the first one would still leave a flight behind and
        // fail the check.
        for (int i = 0; i < 2; ++i)
            game->inventoryFlights.push_back(
                std::make_unique<CSpriteEffectCurveFly>(nullptr, engVector{0, 0}, engVector{100, 100}, 10.0f, ""));
        centre.m_nNextGame = 1;
        g_nFadeAction = 0;
        centre.OnGameSwitchFaded();
        EXPECT_FALSE(game->HasFlightsToInventory()) << (subGame ? "sub-game" : "main game");
        centre.ForgetGame(game);
        g_pMainGame = nullptr;
    }
}

TEST_F(SwitchTest, FadeListenerByAction) {
    SwitchGame* game = Start(main);
    auto* outgoing = new FakeGame(&played);
    int outgoingDeleted = 0;
    // The fake counts its deletion in this variable, which outlives it, so the end of the outgoing
    // game can be checked without touching the freed object.
    outgoing->deletions = &outgoingDeleted;
    g_pOutgoingGame = outgoing;
    game->scale = 2.0f;
    GetSceneScroll().target = engVector{5, 5};
    // Both actions must leave the outgoing game, the zoom of 2 and the pending scene switch alone.
    // The same values then serve as the starting point for action 5, which does clear them.
    for (int action : {3, 4}) {
        g_nFadeAction = action;
        centre.OnFadeFinished();
        EXPECT_EQ(g_pOutgoingGame, outgoing) << action << " does nothing";
        EXPECT_EQ(game->scale, 2.0f);
        EXPECT_EQ(KindSwitchedToOnNextUpdates(), 0);
    }
    // A switch to the game already playing only clears the outgoing game, the zoom and the target.
    g_nFadeAction = 5;
    centre.m_nNextGame = m_nCurrentGame;
    centre.OnFadeFinished();
    EXPECT_EQ(g_pOutgoingGame, nullptr);
    EXPECT_EQ(game->scale, 1.0f);
    EXPECT_EQ(GetSceneScroll().target, (engVector{0, 0}));
    EXPECT_EQ(centre.m_nNextGame, m_nCurrentGame);
    EXPECT_EQ(g_nFadeAction, 5);
    EXPECT_EQ(outgoingDeleted, 1) << "the outgoing game goes with its pointer";

    // The blur is zeroed first, so the 255 below can come from nothing but the listener. Action 1
    // also asks for a switch to scene kind 1.
    g_nFadeAction = 1;
    LevelBlur() = 0;
    centre.OnFadeFinished();
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 1);
    EXPECT_EQ(LevelBlur(), 255.0f);
}

TEST_F(SwitchTest, EndLevelWithAndWithoutFinished) {
    // Without "finished": the "sub_game_translate" game plays and the state is 2.
    TGame record = main;
    record.sub_game_translate = 1;
    Start(record);
    // 6 is neither of the results 2 and 3, so each check can tell a state that was set from one
    // that was left alone.
    centre.m_nPlayState = 6;
    centre.OnEndLevel(false);
    EXPECT_TRUE(centre.m_bSkipGlobalMapPhase);
    EXPECT_EQ(centre.m_nPlayState, 2);
    EXPECT_FALSE(g_bSwitchingToNextGame);

    centre.m_nPlayState = 6;
    centre.m_bClosingExitSplash = true;
    centre.OnEndLevel(true);
    EXPECT_EQ(centre.m_nPlayState, 6) << "ignored while the splash closes for a replay";
    centre.m_bClosingExitSplash = false;

    // With "finished" and the location going on to its global map, the state is 3.
    GameParams().global_map = false;
    struct NotLast : SwitchGame {
        using SwitchGame::SwitchGame;
        bool IsLastGame() override { return false; }
    };
    // Start would build a plain SwitchGame, so the special game is put in by hand. The descriptor
    // pointers still point to `played`, and refilling that record is enough to drop the
    // sub_game_translate of the first part.
    centre.ForgetGame(g_pMainGame);
    played = main;
    g_pMainGame = new NotLast(&played);
    centre.OnEndLevel(true);
    EXPECT_EQ(centre.m_nPlayState, 3);
    // Three calls were made: the first and the last each play the sound, and the one during the
    // closing of the splash returns before it.
    EXPECT_EQ(sounds.Playing("end_level_dlg_activate"), 2) << "not while the splash closed";
}

TEST_F(SwitchTest, GlobalMapClosedSwitchesAtOnceOnlyWhenAMessageAskedForIt) {
    TGame target = main;
    target.n = 2;
    // The map sends the player to game 2, so the location needs a record with that number for the
    // switch to find.
    location.Location[0].Games.push_back(target);
    WriteLayout("map.xml", SwitchCtrl("CloseMiniWindowBtn"));
    ASSERT_TRUE(Load(2, "map.xml"));
    // FindGuiObject works through a cache, which is emptied so that the name is looked up in the
    // layout just loaded.
    ClearGuiObjectCache();
    CBaseGui* close = FindGuiObject("CloseMiniWindowBtn");
    ASSERT_NE(close, nullptr);
    for (bool switchAfterMap : {false, true}) {
        SCOPED_TRACE(switchAfterMap);
        SwitchGame* game = Start(main);
        game->mapReturn = 2;
        // The button is shown and enabled before each call, so a hidden button afterwards is the
        // work of the immediate switch. In the deferred row it has to stay usable.
        close->SetVisible(true);
        close->SetEnable(true);
        centre.m_bSwitchAfterMap = switchAfterMap;
        centre.OnGlobalMapClosed();
        EXPECT_FALSE(centre.m_bSwitchAfterMap);
        // Without the message's request the state becomes 10 and the next game 2 waits for the
        // coming frame. With it the switch has already run: the state is 2 and the next game is
        // back at -1.
        EXPECT_EQ(centre.m_nPlayState, switchAfterMap ? 2 : 10) << "10 switches in the next frame";
        EXPECT_EQ(centre.m_nNextGame, switchAfterMap ? -1 : 2) << "the switch to game 2 ran at once";
        EXPECT_EQ(close->IsVisible(), !switchAfterMap);
        EXPECT_EQ(close->IsEnabled(), !switchAfterMap);
        centre.ForgetGame(game);
    }
}

TEST_F(SwitchTest, ExitSplashCarriesTheTimeBonus) {
    SwitchGame* game = Start(main);
    game->finishedFlag = true;
    game->timeLimit = 40;
    // A score of 10 and 40 seconds left give 50 once the splash opens; the replay below then sets
    // the score to 0.
    GetScoreCounter().score = 10;
    centre.OpenExitSplash();
    EXPECT_EQ(GetScoreCounter().score, 50) << "the remaining time is the bonus";
    EXPECT_EQ(dynamic_cast<CXDialog*>(Top(2, "exit_splash"))->dialogState != CXDialog::Closed, true);

    centre.m_nPlayState = 4;
    centre.ReplayGame();
    EXPECT_EQ(GetScoreCounter().score, 0);
    EXPECT_FALSE(centre.m_bClosingExitSplash);
}

TEST_F(SwitchTest, ZoomObjectStart) {
    SwitchGame* game = Start(main);
    // The flag is a marker: the update that StartZoomObject runs clears it, so it stays true as
    // long as there is no zoom object to start.
    g_bCloseAllMiniWindows = true;
    centre.StartZoomObject();
    EXPECT_TRUE(g_bCloseAllMiniWindows) << "-1: no update ran";
    EXPECT_EQ(game->CountOf("Start:4"), 0);

    centre.m_nZoomObject = 4;
    // Two requests check the order as well: the game must be notified with 6, then 7, and the list
    // must be empty afterwards so that no request is answered twice.
    centre.m_ZoomRequests = {{6, nullptr}, {7, nullptr}};
    centre.StartZoomObject();
    EXPECT_EQ(centre.m_nZoomObject, -1);
    EXPECT_FALSE(g_bCloseAllMiniWindows) << "one update of 0.1 s ran";
    EXPECT_EQ(game->CountOf("Start:4"), 1);
    EXPECT_EQ(game->notices, (std::vector<int>{6, 7}));
    EXPECT_TRUE(centre.m_ZoomRequests.empty());
}

TEST_F(SwitchTest, GameFramesDrawTheAfterGuiNodes) {
    SwitchGame* mainGame = Start(main);
    centre.m_pGameStageAfterGui = new GameStageAfterGui(mainGame);
    TGame addlyRecord;
    addlyRecord.n = 5;
    auto* addly = new FakeGame(&addlyRecord, true);
    // The record and its game point to each other, and the main record lists the additional one.
    // The centre's stage entry refers to the same game.
    addlyRecord.m_pGame = addly;
    played.m_AddlyGames.push_back(&addlyRecord);
    g_pAdditionalGame = addly;
    AddlyStageEntry entry;
    entry.stage = new GameStage(addly);
    entry.stageAfterGui = new GameStageAfterGui(addly);
    entry.game = addly;
    centre.m_AddlyStages.push_back(entry);
    GetSceneScroll().offset = engVector{12, 3};
    // Starts at a value the frame cannot produce, so that {0, 0} proves the callback ran and saw
    // the scroll taken away.
    engVector seen{-1, -1};
    addly->onRenderAfterGui = [&seen] { seen = GetSceneScroll().offset; };

    centre.RenderGameFrames();
    EXPECT_EQ(mainGame->CountOf("RenderAfterGui"), 1);
    EXPECT_EQ(addly->CountOf("RenderAfterGui"), 1);
    EXPECT_EQ(seen, (engVector{0, 0})) << "additional games draw unscrolled";
    EXPECT_EQ(GetSceneScroll().offset, (engVector{12, 3})) << "the offset is put back";

    addly->renderBack = false;  // "block_render_back" "1"
    centre.RenderGameFrames();
    EXPECT_EQ(mainGame->CountOf("RenderAfterGui"), 1) << "only the main game's after-interface node is hidden";
    EXPECT_EQ(addly->CountOf("RenderAfterGui"), 2);
    // addlyRecord is local while `played` belongs to the fixture, so the pointer is taken out of
    // the list before the record goes out of scope. The game built on that record is forgotten
    // here for the same reason.
    played.m_AddlyGames.clear();
    centre.ForgetGame(addly);
}

// The developer's warning about duplicated objects is red with the centre's alpha value (which the
// world objects' main-alpha action sets).
TEST_F(SwitchTest, TheDuplicatedObjectsWarningIsRedWithTheCentresAlphaValue) {
    Start(main);
    Font font("switch_no_such_font.fnt");  // draws nothing; its colour is what the warning takes
    centre.m_pDebugFont = &font;
    // Opaque green is not a colour of the warning, so it shows whether the frame touched the font.
    font.SetColor(0xFF00FF00u);
    centre.RenderGameFrames();
    EXPECT_EQ(font.GetColor(), 0xFF00FF00u) << "no duplicates found: no warning";
    centre.m_bObjectsFlagA = true;
    // The alpha value becomes the top byte over pure red: 128 is 0x80, which gives 0x80FF0000, and
    // 0 gives a fully transparent red that is still set on the font.
    for (const auto& [alpha, colour] : {std::pair{255.0f, 0xFFFF0000u}, std::pair{128.0f, 0x80FF0000u},
                                        std::pair{0.0f, 0x00FF0000u}}) {
        centre.m_fFrameAlpha = alpha;
        centre.RenderGameFrames();
        EXPECT_EQ(font.GetColor(), colour) << alpha;
    }
    // The font is local and the centre is a fixture member that outlives it, so the pointer must
    // not stay behind.
    centre.m_pDebugFont = nullptr;
    centre.m_bObjectsFlagA = false;
}

TEST_F(SwitchTest, OutgoingGameDrawsItsInterfaceAndCursorAtItsOwnScroll) {
    // A game fading out after a switch keeps the scroll it was left at; the new main game keeps
    // the scene's.
    struct ScrollWatcher : SwitchGame {
        using SwitchGame::SwitchGame;
        // Records the offset in force at the moment of drawing; reading it after the frame would
        // show just the restored one.
        void RenderInterface() override { seen.push_back(GetSceneScroll().offset); }
        std::vector<engVector> seen;
    };
    TGame outgoingRecord = main;
    outgoingRecord.n = 2;
    auto* mainGame = new ScrollWatcher(&played);
    played = main;
    g_pMainGame = mainGame;
    g_pMainGameDesc = &played;
    auto* outgoing = new ScrollWatcher(&outgoingRecord);
    g_pOutgoingGame = outgoing;
    // The two offsets differ in both axes, so a game drawn at the other's scroll is noticed. Each
    // list must also hold exactly one entry, meaning one draw per frame.
    centre.m_OutgoingScroll = engVector{40, 7};
    GetSceneScroll().offset = engVector{12, 3};

    centre.RenderInterfaceLayer();
    EXPECT_EQ(outgoing->seen, (std::vector<engVector>{{40, 7}}));
    EXPECT_EQ(outgoing->CountOf("Cursor"), 1) << "its cursor step runs too";
    EXPECT_EQ(mainGame->seen, (std::vector<engVector>{{12, 3}}));
    EXPECT_EQ(GetSceneScroll().offset, (engVector{12, 3})) << "the scene's scroll is put back";
}

TEST_F(SwitchTest, ExitAreaByStateWithItsSignAndPopup) {
    // Three 10x10 masks side by side: the plain one at x 100, "before" at 200; "after" is missing,
    // so state 2 tests the plain mask at the "after" place (x 300).
    WritePng("Textures/exit.png", 10, 10);
    Write("exit.res", "Texture tex { filename = \"Textures/exit.png\" }\n"
                      "Sprite mask_mid { texture = tex rect = 0, 0, 10, 10 }\n"
                      "Sprite mask_before { texture = tex rect = 0, 0, 10, 10 }\n");
    // The sprites are known from here on. "mask_missing", used by the record below, is
    // deliberately not among them, which is what leads to the plain mask.
    g_pLocationResources = new ResourceManager("exit.res");
    // "unasked" is shown in a frame in which the test asks for no popup of its own.
    PopupDrawProbe popups({"show_exit_popup", "unasked"},
                          [](const std::string& token) { return std::wstring(token.begin(), token.end()); });
    ASSERT_NE(popups.Controller(), nullptr);

    WriteLayout("plain.xml", SwitchCtrl("plain"));  // no interface under the mouse
    ASSERT_TRUE(Load(2, "plain.xml"));
    ClearGuiObjectCache();
    Start(main);
    TGame record;
    record.n = 5;
    record.mask_exit = "mask_mid";
    record.mask_exit_pos = engVector{100, 100};
    record.mask_exit_before = "mask_before";
    record.mask_exit_pos_before = engVector{200, 100};
    record.mask_exit_after = "mask_missing";
    record.mask_exit_pos_after = engVector{300, 100};
    record.text_mask_exit = "Back";
    location.Location[0].Games.push_back(record);
    auto* game = new SwitchGame(&record, true);
    GameStateRecord& saved = owner.mainRecord.m_mapGames[0];
    // The two hooks below read this variable by reference, so each row can change the puzzle's
    // phase without installing them again.
    int puzzlePhase = -1;  // -1: not a first-family puzzle
    GetGameFamilyTests().isFirstFamilyPuzzle = [&](CBaseGame* g) { return g == game && puzzlePhase != -1; };
    GetGameFamilyTests().puzzleConditionPhase = [&](CBaseGame*) { return puzzlePhase; };

    struct Case {
        const char* what;
        int state, phase;
        float mouseX;
        bool open, replay;
        bool hit, signOn;
        // Three outcomes are told apart: a text is shown, an empty text replaces the earlier
        // request and shows nothing, and null means that no request was made, so "unasked" is
        // still drawn.
        const wchar_t* popup;  // the popup's text; null: no popup request at all
    };
    const Case cases[] = {
        {"running, over the plain mask", 1, -1, 105, true, false, true, true, L"Back"},
        {"running, over the before mask only: the empty text hides the popup", 1, -1, 205, true, false, false, false, L""},
        {"not started uses the before mask", 0, -1, 205, true, false, true, true, L"Back"},
        {"done falls back to the plain mask at the after place", 2, -1, 305, true, false, true, true, L"Back"},
        {"a puzzle inside its range uses the plain mask", 0, 1, 105, true, false, true, true, L"Back"},
        {"a puzzle below its range uses the before mask", 1, 0, 205, true, false, true, true, L"Back"},
        {"replay answers and lights the sign without the popup", 1, -1, 105, true, true, true, true, nullptr},
        {"without an open game the hit switches the sign off and hides the popup", 1, -1, 105, false, false, true, false, L""},
    };
    host.mouseX = 105;
    // y 105 lies inside the masks, which start at y 100 and are 10 high, so x alone decides the
    // hit: 105, 205 and 305 each fall into one of the three places.
    host.mouseY = 105;
    ASSERT_FALSE(g_pMainGame->IsCursorOverInterface(false));
    ASSERT_NE(g_pLocationResources->GetSprite("mask_mid"), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The state is stored under the number of the record, 5. The two puzzle rows pair it with
        // a phase that contradicts it: state 0 with phase 1 uses the plain mask and state 1 with
        // phase 0 the "before" mask, so the phase wins over the state.
        saved.m_mapGameInts[5] = c.state;
        puzzlePhase = c.phase;
        g_bReplayMode = c.replay;
        g_pAdditionalGame = c.open ? game : nullptr;
        host.mouseX = c.mouseX;
        host.mouseY = 105;
        // Set to the opposite of what is expected, so the row passes just when the call itself
        // switches the sign on or off.
        game->exitHovered = !c.signOn;
        popups.Controller()->SetText("unasked", "before the test");
        EXPECT_EQ(centre.IsMouseOverGameExit(game, true), c.hit);
        EXPECT_EQ(game->exitHovered, c.signOn);
        using Shown = std::vector<std::pair<std::string, std::wstring>>;
        const Shown shown = PopupKindsAndTexts(popups.Render());
        if (!c.popup)
            EXPECT_EQ(shown, (Shown{{"unasked", L"before the test"}}));
        else if (*c.popup)
            EXPECT_EQ(shown, (Shown{{"show_exit_popup", c.popup}}));
        else
            EXPECT_EQ(shown, Shown{}) << "the test's own request, with no text";
    }
    // Cleared before the delete, because TearDown hands a non-null additional game to ForgetGame.
    g_pAdditionalGame = nullptr;
    delete game;
    // The installed hooks hold references to locals of this test and must be gone before it
    // returns.
    ResetGameFamilyTests();
    delete g_pLocationResources;
    g_pLocationResources = nullptr;
}

TEST_F(SwitchTest, AdditionalGameSetsTheCursorOutsideItsCloseArea) {
    SwitchGame* mainGame = Start(main);
    TGame addlyRecord;
    addlyRecord.n = 5;
    auto* addly = new SwitchGame(&addlyRecord, true);
    addlyRecord.m_pGame = addly;
    played.m_AddlyGames.push_back(&addlyRecord);
    WriteLayout("plain.xml", SwitchCtrl("plain"));
    ASSERT_TRUE(Load(2, "plain.xml"));
    ClearGuiObjectCache();
    ASSERT_FALSE(GetGuiManager().IsModalDialogOpen());
    centre.ChooseLocationCursor();
    EXPECT_EQ(mainGame->CountOf("Cursor"), 1);
    EXPECT_EQ(addly->CountOf("Cursor"), 1) << "the mouse is outside the close-by-click area";
    // With alpha 0 the additional game's count has to stay at the 1 of the first call, which shows
    // that its cursor step was not run again.
    addly->SetGameAlpha(0);
    centre.ChooseLocationCursor();
    EXPECT_EQ(addly->CountOf("Cursor"), 1) << "an invisible game ends the search";
    // The list holds a pointer to a local record whose game is deleted next, so it is emptied
    // first.
    played.m_AddlyGames.clear();
    delete addly;
}

}  // namespace

// The map's choice names each game of the sub-location by the file of the variant it plays: its
// own "path", or the hard phase of "diffuculty_phases" for a player on hard.
TEST_F(SwitchTest, GlobalMapChoiceNamesTheGamesByTheirVariantFiles) {
    InstallControlCentrePlayerHooks();
    GameParams().global_map = true;
    // Difficulty 2 selects the second entry of the phases below, the hard one. Game 1 has no
    // phases and keeps its own path at any difficulty.
    owner.difficulty = 2;
    // The reference points into Games and is used before the push_back below, which may move the
    // elements; the checks therefore index the list again.
    TGame& plain = location.Location[0].Games[0];
    plain.path = "Subs/sub0/game1.xml";
    TGame phased = main;
    phased.n = 2;
    phased.diffuculty_phases = {LevelPhase{"Subs/sub0/game2_easy.xml", "", "", ""},
                                LevelPhase{"Subs/sub0/game2_hard.xml", "", "", ""}};
    location.Location[0].Games.push_back(phased);
    centre.OnGlobalMapChosen();
    EXPECT_EQ(location.Location[0].Games[0].m_RunTimeName, "Subs/sub0/game1.xml");
    EXPECT_EQ(location.Location[0].Games[1].m_RunTimeName, "Subs/sub0/game2_hard.xml");
}
