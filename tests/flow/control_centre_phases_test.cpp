// The phases around a main game: the list built from "game_behavior", the pruning of a resumed
// game, and the runner over a recording play host, FakeGame and the real saved game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeProfiles.h"

#include "core/CoreLog.h"
#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStateQueries.h"
#include "flow/PlayHost.h"
#include "gui/GuiManager.h"
#include "tests/support/NullPlayHost.h"
#include "flow/ScreenHandlerHooks.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Answers the phase dialogs from flags and records what the runner asked, in order.
struct RecordingPhaseHost : NullPlayHost {
    // Decides which way phase 0 goes: with "intro" in `movies` the runner asks for a cut-scene,
    // without it the runner asks for a conversation.
    bool HasPhaseMovie(const std::string& name) override { return movies.count(name) != 0; }
    CCutSceneDialog* ShowPhaseCutScene(const std::string& movie, const std::string& effect,
                                       std::function<void()> onClosed) override {
        calls.push_back("cutscene:" + movie + ":" + effect);
        // The event is stored instead of being fired, so a test chooses the moment the cut-scene
        // closes. Calling it before a cut-scene was requested would throw, because the
        // std::function is still empty.
        cutSceneClosed = std::move(onClosed);
        // The address of an int member serves as a non-null handle. There is no dialog behind it,
        // so it may be compared or handed back but must not be dereferenced.
        return reinterpret_cast<CCutSceneDialog*>(&cutSceneToken);
    }
    void DropPhaseCutScene(CCutSceneDialog*) override { calls.push_back("drop"); }
    bool StartPhaseConversation(const std::string& name, bool before) override {
        // Logged before the answer is given, so a refused conversation leaves its entry too.
        calls.push_back(std::string(before ? "before:" : "after:") + name);
        return conversationDialog;
    }
    bool PhaseConversationFinished() override { return conversationFinished; }
    bool ShowPhaseComics(const std::vector<std::string>& pages, ResourceManager*) override {
        calls.push_back("comics:" + std::to_string(pages.size()));
        return comicsDialog;
    }
    bool ShowPhaseGlobalMap(bool replay, bool stopFade) override {
        // `replay` picks both the logged word and the flag that answers. The fade request is an
        // entry of its own after it, so a replay map with the fade stopped logs "map_locations"
        // and then "map:stop_fade".
        calls.push_back(replay ? "map_locations" : "map");
        if (stopFade) calls.push_back("map:stop_fade");
        return replay ? locationsMap : globalMap;
    }

    std::set<std::string> movies;
    // While these are false the host reports that no dialog came up and the runner passes straight
    // through the phase. A test sets one to make that phase wait.
    bool conversationDialog = false, conversationFinished = false, comicsDialog = false;
    bool globalMap = false, locationsMap = false;
    int cutSceneToken = 0;
    std::function<void()> cutSceneClosed;
    std::vector<std::string> calls;
};

// The hint message is a modeless dialog: it never stands in the modal list.
struct PhaseHintMessage : guitest::Recording<CXDialog> {
    bool IsModeless() override { return true; }
};
CBaseGui* PhaseMakeControl(const char* className) {
    // The null test comes first because building a std::string from a null pointer is undefined.
    // Every other class name falls through to the shared test maker.
    if (className && std::string(className) == "PhaseHintMessage") return new PhaseHintMessage();
    return guitest::MakeTestByClass(className);
}

// Globals, the play host and the log sink all point into this object's members, so whatever SetUp
// installs here has to be detached in TearDown, before the members are destroyed. gtest builds a
// new fixture for each test, so a test may change `desc` or `location` freely.
struct PhaseTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        ResetFlowGlobals();
        g_pGameControlCenter = &centre;
        SetPlayHost(&phaseHost);
        SetCoreLogSink([this](const std::string& line) { log.push_back(line); });
        profiles.current = &owner;
        location.TechName = "garden";
        // Two players, so that records kept per player can be told apart: with g_nCurrentPlayer at
        // 1 the help page key begins with "Ben" instead of "Anna".
        TPlayerBlockDesc anna;
        anna.Name = "Anna";
        anna.player_index = 0;
        TPlayerBlockDesc ben;
        ben.Name = "Ben";
        ben.player_index = 1;
        location.Players_Desc_Blocks = {anna, ben};
        g_pLoadedLocation = &location;
        // The game number is the second key of the played phases, under the location's TechName.
        // The non-empty `game_desc` below is what allows the help page to open.
        desc.n = 2;
        desc.dialog_before = "intro";
        desc.dialog_before_end_effect = "fade";
        desc.game_desc = "help_desc";
    }
    void TearDown() override {
        // A test in which the centre dropped the game ends with a null g_pMainGame and skips this.
        // Otherwise the game leaves the registry and the centre while the global still names it,
        // ahead of the reset of the globals.
        if (g_pMainGame) {
            GetWorldObjectRegistry().RemoveGame(g_pMainGame);
            centre.ForgetGame(g_pMainGame);
        }
        g_pLoadedLocation = nullptr;
        SetCoreLogSink(nullptr);
        SetPlayHost(nullptr);
        ResetFlowGlobals();
        GuiFixture::TearDown();
    }
    // Puts a game in place without starting any phase: the test fills m_PhaseList and calls
    // StartPhases or RunPhase itself. A second call overwrites g_pMainGame, so a loop has to
    // forget the previous game first.
    FakeGame* StartMainGame() {
        auto* game = new FakeGame(&desc);
        game->deletions = &deletions;
        g_pMainGame = game;
        g_pMainGameDesc = &desc;
        g_pPhaseGameDesc = &desc;
        return game;
    }
    // Looks up with find at both levels, since operator[] would create the very entries the tests
    // expect to be absent. Null means nothing was recorded for this game. The location key is
    // fixed to "garden", so the helper does not follow a test that renames the location.
    const std::set<int>* PlayedPhases() {
        auto& played = owner.mainRecord.m_mapPlayedPhases;
        auto level = played.find("garden");
        if (level == played.end()) return nullptr;
        auto game = level->second.find(desc.n);
        return game == level->second.end() ? nullptr : &game->second;
    }
    int LogLinesWith(const std::string& a, const std::string& b) {
        int n = 0;
        for (const std::string& line : log) n += line.find(a) != std::string::npos && line.find(b) != std::string::npos;
        return n;
    }

    CGameControlCenter centre;
    RecordingPhaseHost phaseHost;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner owner;
    TLocation location;
    TGame desc;
    int deletions = 0;
    std::vector<std::string> log;
};

// The expected lists show the numbering used throughout these tests: 0 dialog_before, 1 comics, 2
// comics_global, 3 global_map, 4 game, 5 dialog_after, 6 dialog_after_global. Names that differ in
// case, carry a trailing space or match only in part add nothing. Replay yields just {4}, even
// without a description.
TEST_F(PhaseTest, BuildPhaseListMatchesWholeNamesAndSkipsTheEarlyGlobalMap) {
    struct Case {
        std::vector<std::string> behavior;
        bool skipGlobalMap, replay, nullDesc;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{"dialog_before", "game", "dialog_after"}, false, false, false, {0, 4, 5}},
        {{"Game", "game ", "", "global"}, false, false, false, {}},
        {{"global_map", "game", "global_map"}, true, false, false, {4, 3}},
        {{"global_map", "game", "global_map"}, false, false, false, {3, 4, 3}},
        {{"comics", "comics", "comics_global", "dialog_after_global"}, false, false, false, {1, 1, 2, 6}},
        {{}, false, false, false, {}},
        {{"dialog_before", "comics"}, false, true, false, {4}},
        {{}, false, true, true, {4}},
        {{}, false, false, true, {}},
    };
    for (const Case& c : cases) {
        TGame game;
        game.game_behavior = c.behavior;
        // Stale entries, so a build that appended to the old list, or returned early without
        // clearing it, would fail even where the expected list is empty.
        centre.m_PhaseList = {9, 9};
        centre.m_bSkipGlobalMapPhase = c.skipGlobalMap;
        g_bReplayMode = c.replay;
        centre.BuildPhaseList(c.nullDesc ? nullptr : &game);
        EXPECT_EQ(centre.m_PhaseList, c.expected) << ::testing::PrintToString(c.behavior);
    }
}

// Pruning stops at the first 4. With the dialog seen, {5, 0, 3, 4, 1, 0, 5} loses its leading 5
// and 0 but keeps the map phase 3 and everything after the 4. A list with no 4 is treated as lying
// wholly before the game, so {2, 3, 6, 1} loses its 1.
TEST_F(PhaseTest, PruneDropsComicsAndDialogsBeforeTheGameOnly) {
    StartMainGame();
    struct Case {
        std::vector<int> list;
        bool dialogShown;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{0, 1, 4, 5}, true, {4, 5}},
        {{1, 2, 4}, false, {2, 4}},
        {{0, 1, 4, 5}, false, {0, 4, 5}},
        {{5, 0, 3, 4, 1, 0, 5}, true, {3, 4, 1, 0, 5}},
        {{2, 3, 6, 1}, false, {2, 3, 6}},
    };
    for (const Case& c : cases) {
        owner.mainRecord.m_mapPlayedPhases.clear();
        // Phase 0 in the set for this location and game is the mark of a before-dialog already
        // seen. Without it the 0 stays in the list.
        if (c.dialogShown) owner.mainRecord.m_mapPlayedPhases["garden"][desc.n].insert(0);
        centre.m_PhaseList = c.list;
        centre.PrunePhaseList();
        EXPECT_EQ(centre.m_PhaseList, c.expected) << ::testing::PrintToString(c.list);
    }
    // The record of another game or another location keeps phase 0.
    owner.mainRecord.m_mapPlayedPhases.clear();
    // Each of these two records shares just one key with the current game, the location here and
    // the number below, so a lookup that ignored either key would wrongly drop phase 0.
    owner.mainRecord.m_mapPlayedPhases["garden"][desc.n + 1].insert(0);
    owner.mainRecord.m_mapPlayedPhases["cellar"][desc.n].insert(0);
    centre.m_PhaseList = {0, 4};
    centre.PrunePhaseList();
    EXPECT_EQ(centre.m_PhaseList, (std::vector<int>{0, 4}));
}

TEST_F(PhaseTest, EndOfTheListDecidesWhetherTheGameIsOver) {
    struct Case {
        bool finished;
        int type;
        bool gameDone;
        int stateBefore;
        int stateAfter;
        bool gameDoneAfter;
    };
    const Case cases[] = {
        {true, 0, false, 0, 6, false},   // complete: straight to the game-over state
        {false, 0, false, 0, 0, false},  // incomplete: unchanged
        {true, 18, false, 0, 0, false},  // type 18 is never over by its finished test
        {false, 18, true, 0, 6, false},  // only through the game-done flag
        {true, 0, true, 3, 3, true},     // play state 3 survives
    };
    for (const Case& c : cases) {
        FakeGame* game = StartMainGame();
        game->finishedFlag = c.finished;
        desc.game_type = c.type;
        centre.m_bGameDone = c.gameDone;
        centre.m_nPlayState = c.stateBefore;
        // With nothing to run, StartPhases goes directly to its end-of-list decision and leaves
        // the phase at -1.
        centre.m_PhaseList.clear();
        centre.StartPhases();
        EXPECT_EQ(centre.m_nPhase, -1);
        EXPECT_EQ(centre.m_nPlayState, c.stateAfter) << c.finished << " " << c.type << " " << c.gameDone;
        // The game-done flag is used up when it ends the game: type 18 goes from state 0 to 6 and
        // the flag drops to false. In play state 3 the decision is not taken, so the flag stays
        // set.
        EXPECT_EQ(centre.m_bGameDone, c.gameDoneAfter);
        centre.ForgetGame(game);
    }
}

TEST_F(PhaseTest, PlayStateThreeSurvivesEveryPhaseEnd) {
    // A finished game would normally reach state 6 at the end of the list, and a completed game
    // phase would set 2. Starting from 3 shows that this state outranks both.
    StartMainGame()->finishedFlag = true;
    centre.m_nPlayState = 3;
    centre.m_PhaseList = {0, 1, 2, 3, 4, 5, 6, 7};
    centre.StartPhases();
    EXPECT_EQ(centre.m_nPhase, 4) << "the game phase holds the sequence while the game runs";
    EXPECT_EQ(centre.m_PhaseList, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(centre.m_nPlayState, 3);
    centre.AdvancePhase();  // the game's end runs the phases after it
    EXPECT_TRUE(centre.m_PhaseList.empty());
    EXPECT_TRUE(centre.m_bGlobalMapAfterEnd);
    EXPECT_EQ(centre.m_nPlayState, 3);
    centre.OnPhaseDone();
    EXPECT_EQ(centre.m_nPlayState, 3);
    // Outside the last phase the game's own phase ends: a pending pause request goes with it.
    centre.m_nPhase = 4;
    centre.m_nPlayState = 0;
    PauseRequested() = true;
    centre.OnPhaseDone();
    EXPECT_EQ(centre.m_nPlayState, 2);
    EXPECT_FALSE(PauseRequested());
}

TEST_F(PhaseTest, DialogBeforeWithoutDialogOrMovieEndsAndRecordsNothing) {
    StartMainGame();
    centre.m_PhaseList = {0, 4};
    centre.StartPhases();
    // The conversation is requested once and refused, so phase 0 ends without having been seen and
    // the runner moves on to the game phase. No layout is loaded here, so no help page holds that
    // phase.
    EXPECT_EQ(phaseHost.calls, (std::vector<std::string>{"before:intro"}));
    EXPECT_EQ(centre.m_nPhase, 4);
    EXPECT_EQ(centre.m_nPlayState, 2) << "the game phase is done at once";
    EXPECT_EQ(PlayedPhases(), nullptr);
}

TEST_F(PhaseTest, SeenDialogBeforeIsRecordedForTheLocationAndGame) {
    StartMainGame();
    // A cut-scene when the movie exists; its closed event moves on.
    phaseHost.movies = {"intro"};
    centre.m_PhaseList = {0, 5};
    centre.StartPhases();
    EXPECT_EQ(phaseHost.calls, (std::vector<std::string>{"cutscene:intro:fade"}));
    // Has to stop the test on failure, because the next step calls the event stored by the
    // cut-scene request.
    ASSERT_NE(centre.m_pPhaseCutScene, nullptr);
    phaseHost.cutSceneClosed();
    EXPECT_EQ(centre.m_pPhaseCutScene, nullptr);
    // The cut-scene is released before the next phase makes its request. The name after "after:"
    // is empty because the fixture sets no after-dialog.
    EXPECT_EQ(phaseHost.calls, (std::vector<std::string>{"cutscene:intro:fade", "drop", "after:"}));
    ASSERT_NE(PlayedPhases(), nullptr);
    EXPECT_EQ(*PlayedPhases(), std::set<int>{0});

    // A conversation counts when the dialog reports it finished.
    owner.mainRecord.m_mapPlayedPhases.clear();
    phaseHost.movies.clear();
    phaseHost.calls.clear();
    phaseHost.conversationDialog = true;
    centre.m_PhaseList = {0, 5};
    centre.StartPhases();
    EXPECT_EQ(phaseHost.calls, (std::vector<std::string>{"before:intro"}));
    // Leaving phase 0 is the moment its dialog is judged. The runner advances either way, but only
    // a finished conversation is recorded.
    centre.AdvancePhase();
    EXPECT_EQ(PlayedPhases(), nullptr) << "not finished: not seen";
    phaseHost.conversationFinished = true;
    // The first advance already used up the 5, so phase and list are put back by hand to leave
    // phase 0 again, this time with the conversation finished. The host now accepts conversations,
    // so phase 5 stays open instead of running off the list.
    centre.m_nPhase = 0;
    centre.m_PhaseList = {5};
    centre.AdvancePhase();
    ASSERT_NE(PlayedPhases(), nullptr);
    EXPECT_EQ(centre.m_nPhase, 5);
}

// A hint message on screen when a before-game conversation starts is no longer drawn over it nor
// moved on; the game phase gives it back to the screen.
TEST_F(PhaseTest, ABeforeGameConversationHoldsTheHintMessageUntilTheGamePhase) {
    // The maker has to be installed before Load, which creates the controls from the layout.
    // Otherwise "PhaseHintMessage" would go to the shared maker and the modeless override would be
    // lost.
    GetGuiManager().SetControlMaker({PhaseMakeControl, guitest::MakeTestByType});
    WriteLayout("screen.xml", Ctrl("hint_obj_dialog", "<type>Dialog</type><visible>1</visible>", "PhaseHintMessage"));
    ASSERT_TRUE(Load(2, "screen.xml"));
    ASSERT_FALSE(GetGuiManager().IsModalDialogOpen());
    // Runs one whole frame on a cleared record and counts a single kind of call, so each use
    // stands alone: 1 means the message took part in that frame, 0 that it was held.
    const auto hintCalls = [](const std::string& what) {
        guitest::Calls().clear();
        GetGuiManager().Update(0.1f);
        GetGuiManager().RenderDialogs(0);
        return std::count(guitest::Calls().begin(), guitest::Calls().end(), "hint_obj_dialog:" + what);
    };
    ASSERT_EQ(hintCalls("render"), 1);
    ASSERT_EQ(hintCalls("update"), 1);
    StartMainGame();
    phaseHost.conversationDialog = true;
    centre.m_PhaseList = {0, 4};
    centre.StartPhases();
    ASSERT_EQ(phaseHost.calls, (std::vector<std::string>{"before:intro"}));
    EXPECT_EQ(hintCalls("render"), 0) << "held while the conversation runs";
    EXPECT_EQ(hintCalls("update"), 0);
    centre.AdvancePhase();  // the conversation closes; the game phase follows
    EXPECT_EQ(centre.m_nPhase, 4);
    EXPECT_EQ(hintCalls("render"), 1);
    EXPECT_EQ(hintCalls("update"), 1);
}

TEST_F(PhaseTest, HelpPageOncePerPlayerSubLocationAndGame) {
    WriteLayout("screen.xml", Ctrl("help_dialog", "<type>Dialog</type><visible>0</visible>", "TestDialog"));
    ASSERT_TRUE(Load(2, "screen.xml"));
    auto* help = dynamic_cast<CXDialog*>(Top(2, "help_dialog"));
    ASSERT_NE(help, nullptr);
    StartMainGame();
    m_nCurrentSubLocation = 1;
    m_nCurrentGame = 2;
    // Closing the page first means that Opening can only come from this run. Phase and play state
    // are set by hand, so each call is a fresh entry into the game phase.
    auto runGamePhase = [&] {
        help->dialogState = CXDialog::Closed;
        centre.m_nPlayState = 0;
        centre.m_nPhase = 4;
        centre.RunPhase();
        return help->dialogState == CXDialog::Opening;
    };
    EXPECT_TRUE(runGamePhase());
    EXPECT_EQ(centre.m_nPlayState, 0) << "the phase ends when the page closes";
    // Stands in for the page's closing event, which is what moves the play state from 0 to 2.
    centre.OnHelpDialog(help);
    EXPECT_EQ(centre.m_nPlayState, 2);
    EXPECT_FALSE(runGamePhase()) << "second time: ends at once";
    EXPECT_EQ(centre.m_nPlayState, 2);
    m_nCurrentGame = 3;
    EXPECT_TRUE(runGamePhase());
    g_nCurrentPlayer = 1;
    EXPECT_TRUE(runGamePhase());
    m_nCurrentSubLocation = 2;
    EXPECT_TRUE(runGamePhase());
    // A key is the player's name, the sub-location and the game number run together: "Anna12" is
    // Anna, sub-location 1, game 2. The repeated run added nothing, and changing any one of the
    // three parts gave a new key and a new page.
    EXPECT_EQ(owner.mainRecord.m_setStartedGames,
              (std::set<std::string>{"Anna12", "Anna13", "Ben13", "Ben23"}));
    // A game without texts shows no page (the key is still taken).
    desc.game_desc.clear();
    // Game 4 has not been started by this player, so the page stays shut because of the missing
    // texts and not because of a key already taken.
    m_nCurrentGame = 4;
    EXPECT_FALSE(runGamePhase());
}

TEST_F(PhaseTest, GlobalMapPhaseUsesTheReplayDialogInReplay) {
    phaseHost.locationsMap = true;
    g_bReplayMode = true;
    // The flag is spent by the phase: opening the map clears it, sets m_bGlobalMapOpenedAfterEnd
    // and asks the host to stop the fade.
    centre.m_bGlobalMapAfterEnd = true;
    centre.m_nPhase = 3;
    centre.RunPhase();
    EXPECT_EQ(phaseHost.calls, (std::vector<std::string>{"map_locations", "map:stop_fade"}));
    EXPECT_TRUE(centre.m_bGlobalMapOpenedAfterEnd);
    EXPECT_FALSE(centre.m_bGlobalMapAfterEnd);
}

TEST_F(PhaseTest, ResetWithoutGlobalMapDialogDropsTheGameAndSaysWhyNothingPlays) {
    // g_pLoadedLocation points at this object, so the new name takes effect at once. A name no
    // other test here uses keeps the count at 1 whatever ran earlier in the same process.
    location.TechName = "orchard";  // the line is said once per location and run
    StartMainGame();
    m_nCurrentSubLocation = 1;
    m_nCurrentGame = 2;
    centre.m_nPlayState = 6;
    centre.ResetMainGame();
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(g_pMainGame, nullptr);
    EXPECT_EQ(m_nCurrentSubLocation, -1);
    EXPECT_EQ(m_nCurrentGame, -1);
    EXPECT_EQ(phaseHost.calls, (std::vector<std::string>{"map"}));
    EXPECT_EQ(centre.m_nPhase, 4);
    EXPECT_EQ(centre.m_nPlayState, 2);
    EXPECT_EQ(LogLinesWith("\"global_map_dialog\"", "orchard"), 1);
    // No main game is left by now, so this also runs the reset with nothing to drop.
    centre.ResetMainGame();
    EXPECT_EQ(LogLinesWith("\"global_map_dialog\"", "orchard"), 1) << "said once per location";

    // With the dialog the game phase waits for the map to close.
    phaseHost.calls.clear();
    phaseHost.globalMap = true;
    centre.ResetMainGame();
    EXPECT_EQ(phaseHost.calls, (std::vector<std::string>{"map"}));
    // The host accepts the map this time, so the 4 stays queued and the play state stays 0, where
    // the refused map above ran on to phase 4 and state 2.
    EXPECT_EQ(centre.m_PhaseList, (std::vector<int>{4}));
    EXPECT_EQ(centre.m_nPlayState, 0);
}

// The map button drops the room's game for the global map: in a layout without "global_map_dialog"
// the map it opens is the map of places, while a location's start with that layout keeps to the
// plain map phase; a layout with "global_map_dialog" shows that one for the button too.
TEST_F(PhaseTest, TheMapButtonOpensTheMapOfPlacesWhereTheLayoutHasNoGlobalMapDialog) {
    // Only the map of places is accepted. The plain map is still refused, which lets the logged
    // word show which one was requested.
    phaseHost.locationsMap = true;
    StartMainGame();
    centre.OnGlobalMapButton(nullptr);
    EXPECT_EQ(deletions, 1) << "the room's game is dropped";
    EXPECT_EQ(phaseHost.calls, (std::vector<std::string>{"map_locations"}));
    EXPECT_EQ(centre.m_PhaseList, (std::vector<int>{4})) << "the game phase waits for the map";
    EXPECT_EQ(centre.m_nPlayState, 0);
    // The button's mark lasts for its own request only. Left set, it would turn the plain reset
    // below into a request for the map of places as well.
    EXPECT_FALSE(centre.m_bMapButtonPhase);

    phaseHost.calls.clear();
    centre.m_PhaseList.clear();
    centre.ResetMainGame();
    EXPECT_EQ(phaseHost.calls, (std::vector<std::string>{"map"})) << "a location's start";

    // From here the layout has the control, and the button asks for the plain map although the
    // host would still accept the map of places: the layout decides, not the host's answer.
    WriteLayout("screen.xml", Ctrl("global_map_dialog", "<size x=\"800\" y=\"600\"/>"));
    ASSERT_TRUE(Load(2, "screen.xml"));
    phaseHost.calls.clear();
    centre.m_PhaseList.clear();
    centre.OnGlobalMapButton(nullptr);
    EXPECT_EQ(phaseHost.calls, (std::vector<std::string>{"map"})) << "the layout's own global map";
}

}  // namespace
