// The control centre entering, playing and leaving a small location written by the tests: the
// level choice and the new-start record, the game screen's bindings, starting main games with the
// resident game and the default-game hand-over, the game messages and the release's save decision,
// over FakeGame, a recording play host, fake profiles and the real GUI, registry and event hub.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/FakeProfiles.h"
#include "tests/support/SceneSwitchProbe.h"
#include "tests/support/SoundFixtures.h"

#include "core/CoreLog.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "core/Stage.h"
#include "data/CommonRecords.h"
#include "data/GameParamsGlobal.h"
#include "data/GlobalMapRecords.h"
#include "data/InterfaceRecords.h"
#include "data/LocationRecords.h"
#include "data/MovieRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/media/SoundManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/SoundSystem.h"
#include "flow/ControlCentreBindings.h"
#include "flow/ControlCentrePlaySteps.h"
#include "flow/ControlCentreProgress.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameFactory.h"
#include "flow/GameStage.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/LevelList.h"
#include "flow/LocationLoading.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "flow/SceneManager.h"
#include "flow/SceneScroll.h"
#include "flow/ScoreCounter.h"
#include "game/PickupDisplay.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "player/ItemList.h"
#include "player/PlayerHost.h"
#include "player/ProfileManager.h"
#include "world/AnimationManager.h"
#include "world/CurveFly.h"
#include "world/MovieManager.h"
#include "world/MovieWorldObject.h"
#include "world/WorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Records what the control centre asks of the subsystems above it.
struct RecordingPlayHost : NullPlayHost {
    // The callback runs before the answer goes back, so a test can look at the state at the very
    // moment the map is asked for. With globalMap left false the control centre goes on and starts
    // a game itself; with true it starts none.
    bool ShowPhaseGlobalMap(bool, bool) override {
        calls.push_back("global_map");
        if (onGlobalMap) onGlobalMap();
        return globalMap;
    }
    // No flight is made: the call is noted as kind and object name, such as "fly:3:lamp", and the
    // true answer tells the caller that a flight was taken on.
    bool CreateFlyingObject(CBaseGame*, int kind, const std::string& object, const std::string&, int, float,
                            float) override {
        calls.push_back("fly:" + std::to_string(kind) + ":" + object);
        return true;
    }
    bool InventoryPanelExists() override { return true; }
    // Answers from the test's own set, so whether an item lies in the panel can be changed between
    // two messages without touching the player's item list.
    bool InventoryPanelHolds(const std::string& name) override { return panel.count(name) != 0; }
    void RefreshInventory() override { calls.push_back("refresh"); }
    // The returned pointer is the address of an int, good for a null check or a comparison.
    // Reading a dialog through it would be undefined behaviour, so no code reached by these tests
    // may use it as an object.
    CCutSceneDialog* ShowCutScene(const std::string& movie) override {
        calls.push_back("cutscene:" + movie);
        return reinterpret_cast<CCutSceneDialog*>(&token);
    }
    void SetLocationZoomMode(int mode) override { calls.push_back("zoom:" + std::to_string(mode)); }
    // The coordinates are cut to whole numbers so that the noted text is exact: a mouse at 300,
    // 200 gives "zoom_point:300,200".
    void SetLocationZoomPoint(float x, float y) override {
        calls.push_back("zoom_point:" + std::to_string(int(x)) + "," + std::to_string(int(y)));
    }

    // False by default, which lets Init go on to a playing game without a map; a test that wants
    // the map to take the phase sets it before Init.
    bool globalMap = false;
    std::function<void()> onGlobalMap;
    std::set<std::string> panel;
    // One list for all the noted hooks, so tests can check the order between different calls and
    // not just that each was made.
    std::vector<std::string> calls;
    int token = 0;
};

// A game whose hooks the release test drives: it can hold flights and send game event 24.
struct SettlingGame : FakeGame {
    // Sends event 24 while the count lasts, which stands for a held object whose return sets off
    // more work. With event24s at 1 the first call sends and drops it to 0, the second call sends
    // nothing. With endless the count runs below zero, which does no harm since the flag alone
    // keeps the condition true.
    void PutAwayHeldObject() override {
        ++putAways;
        if (putAwaysOut) ++*putAwaysOut;
        if (event24s > 0 || endless) {
            --event24s;
            GetEventManager().SendMessage(1, 24, kAnySender);
        }
    }
    void OnDefaultGameHandover() override {
        if (handoversOut) ++*handoversOut;
    }
    // The number is noted here and not in the factory, because a new game has no description yet
    // when the factory returns it. A null description is passed to the base and leaves no entry.
    void SetDescription(TGame* game) override {
        FakeGame::SetDescription(game);
        if (game && numbersOut) numbersOut->push_back(game->n);
    }
    // The out pointers lead to counters of the test, so the counts can still be read after the
    // game is deleted. Null means that nobody is counting.
    int* handoversOut = nullptr;
    std::vector<int>* numbersOut = nullptr;  // the number of every game made, in order
    int putAways = 0;
    int* putAwaysOut = nullptr;  // counted outside too (the game is deleted by the release)
    int event24s = 0;
    bool endless = false;
};

// A profile that lets the test look at the games when the state is saved.
struct WatchingOwner : FakeSaveLocationOwner {
    // The callback runs before the base notes the save, so it sees the games and flags as they are
    // while the state is about to be written.
    void SaveGame() override {
        if (onSave) onSave();
        FakeSaveLocationOwner::SaveGame();
    }
    std::function<void()> onSave;
};

// The game numbers carry the cases: 3 names 4 as its default game, 5 and 6 name each other and so
// form a cycle, and 7 is a sub-game. The two players have different times, 90 and 80, so a mix-up
// shows. Some tests search this text for exact pieces, such as the whole record of game 4 or
// anna's name, so a change of spacing here has to be made there too.
const char* kPlayLocation =
    "<Location_Desc>\n<TechName>garden</TechName>\n<Resources>data/Maps/garden/main.res</Resources>\n"
    "<Players_Desc_Blocks size=\"2\">\n"
    "<block><Name>anna</Name><player_index>0</player_index><start_game>0</start_game><game_time>90</game_time></block>\n"
    "<block><Name>ben</Name><player_index>1</player_index><start_game>0</start_game><game_time>80</game_time></block>\n"
    "</Players_Desc_Blocks>\n<Location size=\"1\"><SubLocation><n>0</n><Games size=\"6\">\n"
    "<Game><n>0</n><game_type>0</game_type><game_behavior size=\"1\"><action>game</action></game_behavior></Game>\n"
    "<Game><n>3</n><game_type>0</game_type><starting_default_game_n>4</starting_default_game_n></Game>\n"
    "<Game><n>4</n><game_type>0</game_type></Game>\n"
    "<Game><n>5</n><game_type>0</game_type><starting_default_game_n>6</starting_default_game_n></Game>\n"
    "<Game><n>6</n><game_type>0</game_type><starting_default_game_n>5</starting_default_game_n></Game>\n"
    "<Game><n>7</n><game_type>0</game_type><sub_game>1</sub_game></Game>\n"
    "</Games></SubLocation></Location>\n</Location_Desc>\n";

// Sets up a two-level game folder, a small screen layout and the fakes, and points the flow
// globals at its own members. Those globals outlive a test, so TearDown has to clear each pointer
// into the fixture before the members go.
struct ControlCentrePlayTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        KindSwitchedToOnNextUpdates();  // a switch left pending by an earlier test is made and let go
        ResetFlowGlobals();
        ClearGuiObjectCache();
        // The order matters: garden comes first, and it is the level expected when neither a start
        // level nor a saved level is given.
        Write("levels.xml", "<Levels><Level><name>garden</name></Level><Level><name>pond</name></Level></Levels>");
        ASSERT_TRUE(g_LevelList.ReadLevels("levels.xml"));
        Write("data/Maps/garden/main.xml", kPlayLocation);
        Write("data/Maps/garden/main.res", "; nothing declared\n");
        // Replaces the first "garden", the one in TechName, and nothing else; the Resources path
        // of the pond record still names the garden's file. The offset found in one temporary copy
        // fits the other because both hold the same text.
        Write("data/Maps/pond/main.xml", std::string(kPlayLocation).replace(std::string(kPlayLocation).find("garden"), 6, "pond"));
        Write("data/Maps/pond/main.res", "; nothing declared\n");
        // Holds right_menu, without which Init fails, and a selection of the controls in the
        // binding table. The ones left out show that a binding without its control is passed over.
        std::string controls;
        for (const char* name : {"right_menu", "ButtonMenu", "ButtonHint", "ButtonPause", "ButtonMap", "NotepadBtn",
                                 "CloseMiniWindowBtn", "SkipMiniWindowBtn", "exit_dialog", "help_dialog"})
            controls += std::string("<ctrl><class_name>TestControl</class_name><name>") + name + "</name></ctrl>";
        WriteLayout("screen.xml", controls);
        className = FindGameTypeRow(0)->className;
        // All games of the test location have type 0, so this one factory makes each of them, the
        // resident game included. The counters are attached before the game is returned, in time
        // for its first description. The vector does not own the games; the control centre deletes
        // them.
        RegisterGameClass(className, [this] {
            auto* game = new SettlingGame;
            game->deletions = &deletions;
            game->numbersOut = &numbers;
            game->handoversOut = &handovers;
            made.push_back(game);
            return static_cast<CBaseGame*>(game);
        });
        SetPlayHost(&host);
        profiles.current = &owner;
        // The control centre loads into the fixture's record through this global, which lets tests
        // read and change the loaded location directly.
        g_pLoadedLocation = &location;
        g_bLocationLoaded = true;
        // Kept as a copy because several tests write into the global parameters, and TearDown puts
        // these values back.
        savedParams = GameParams();
        InstallControlCentrePlayerHooks();
        InstallProgressPlayerHooks();
        // Messages about operations that are not built yet are dropped here, so tests can demand
        // an exact number of log lines.
        SetCoreLogSink([this](const std::string& line) {
            if (line.find("is not built yet") == std::string::npos) log.push_back(line);
        });
    }
    void TearDown() override {
        // The games go first, while the play host, the profile, the registered class and the
        // loaded location they may use are still in place.
        centre.ReleaseGames();
        // The sink holds a pointer to this fixture, so it must be gone before the fixture is
        // destroyed; a later log line would otherwise write into a dead vector.
        SetCoreLogSink(nullptr);
        GameParams() = savedParams;
        UnregisterGameClass(className);
        SetPlayHost(nullptr);
        ResetPlayerHost();
        GetEventManager().Clear();
        ClearGuiObjectCache();
        // The record is a member of the fixture, so the global must not keep its address past this
        // point.
        g_pLoadedLocation = nullptr;
        GetWorldObjectRegistry().ReleaseLocationData();
        // Deleting null is allowed, so this also serves tests that loaded no location. The pointer
        // is cleared right after, which keeps a later delete from freeing the same object twice.
        delete g_pLocationResources;
        g_pLocationResources = nullptr;
        GetWorldObjectRegistry().globalObjects.clear();
        GetWorldObjectRegistry().tweenPools.clear();
        ResetFlowGlobals();
        GuiFixture::TearDown();
    }
    // The layout has to be loaded before Init, which looks for right_menu on it. EXPECT is used
    // because an ASSERT can't stand in a function that returns a value.
    bool InitWithScreen() {
        EXPECT_TRUE(Load(2, "screen.xml"));
        return centre.Init();
    }
    // Enters the location without running set-up: the loaded record and a played game.
    void EnterLocation() {
        // A failing ASSERT in a helper leaves the helper and not the calling test, so after a
        // failed load the test runs on and fails at its later steps.
        ASSERT_TRUE(LoadLocation(kLocationLoadPlay, "garden", "-1", 0, &location));
    }
    // The cast is unchecked and holds because the registered factory makes nothing but
    // SettlingGame. A null main game stays null.
    SettlingGame* Main() { return static_cast<SettlingGame*>(g_pMainGame); }
    // Counts by number and not by pointer, because a deleted game's address may be used again for
    // a new one.
    int MadeOfNumber(int n) { return static_cast<int>(std::count(numbers.begin(), numbers.end(), n)); }

    std::string className;
    std::vector<SettlingGame*> made;  // the games may be gone: compare pointers only
    // Filled by SettlingGame::SetDescription in the order the games were described, which shows
    // for example that the resident game comes before the first main game.
    std::vector<int> numbers;
    int deletions = 0;
    int handovers = 0;
    // Hides the base fixture's member of the same name, so the GUI host with the mouse position
    // has to be written as GuiFixture::host.
    RecordingPlayHost host;
    FakeProfileQueries profiles;
    // Lives as long as the fixture, so callbacks that capture a test's local variables must not be
    // run after that test's body; here the games are released in TearDown without a check on the
    // saves.
    WatchingOwner owner;
    TLocation location;
    TGameParams savedParams;
    std::vector<std::string> log;
    std::vector<std::unique_ptr<THidingObjectDesc>> descriptions;  // of the objects a test makes
    // Declared last so that it is destroyed first, while the host, the profile and the location it
    // worked with still exist.
    CGameControlCenter centre;
};

// ---- start-up ----

TEST_F(ControlCentrePlayTest, TheLevelComesFromTheStartLevelTheSavedGameOrTheFirstLevel) {
    // The start level wins over the saved one, and the saved one over the first level of the list.
    // newStart says whether a new-start record is expected: it is in the first and third rows,
    // while the second goes on with a saved game and leaves the counters empty.
    struct Case {
        const char* startLevel;
        const char* savedLevel;
        const char* expected;
        bool newStart;
    };
    const Case cases[] = {
        {"", "", "garden", true},
        {"", "pond", "pond", false},
        {"garden", "pond", "garden", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.startLevel) + "|" + c.savedLevel);
        // Assigning through the base reference resets the saved data and leaves the derived part,
        // the onSave callback, as it was.
        static_cast<FakeSaveLocationOwner&>(owner) = FakeSaveLocationOwner();
        // Set to something other than the default so that the key written into the spare counters
        // can be told apart: difficulty 2 is expected as the entry 2 with the value 1.
        owner.difficulty = 2;
        owner.mainRecord.m_srLevel = c.savedLevel;
        g_sStartLevel = c.startLevel;
        ASSERT_TRUE(InitWithScreen());
        EXPECT_EQ(location.TechName, c.expected);
        EXPECT_EQ(g_pCurrentLevel, g_LevelList.FindLevel(c.expected));
        // The start level is used up by Init; if it stayed, the next entry would override the
        // saved level again.
        EXPECT_TRUE(g_sStartLevel.empty());
        if (c.newStart) {
            EXPECT_EQ(owner.mainRecord.m_mapSpareInts, (std::map<int, int>{{2, 1}}));
            // The time comes from the block with player_index 1, ben's 80, and not from anna's 90.
            // So a new start fills the state of the player who is not active as well.
            EXPECT_EQ(owner.mainRecord.GetLocationState(1).nSeconds, 80);
        } else {
            EXPECT_TRUE(owner.mainRecord.m_mapSpareInts.empty());
        }
        // Undoes one entry by hand, since TearDown runs just once for all rows. The two location
        // globals are set again after the reset, as in SetUp, because the next Init loads into
        // this same record.
        centre.ReleaseGames();
        GetEventManager().Clear();
        delete g_pLocationResources;
        ResetFlowGlobals();
        g_pLoadedLocation = &location;
        g_bLocationLoaded = true;
    }
}

TEST_F(ControlCentrePlayTest, ANewStartIsSavedBeforeTheFirstPhaseRuns) {
    // With the map taking the phase, Init reaches the map request and starts no game, so the saves
    // counted in the callback are those made before the first phase.
    host.globalMap = true;
    std::vector<int> savesAtMap;
    host.onGlobalMap = [&] { savesAtMap.push_back(owner.saves); };
    ASSERT_TRUE(InitWithScreen());
    ASSERT_EQ(savesAtMap.size(), 1u);
    // The count is taken inside the map request and must be 1 already. A save made later would
    // still give one saved record at the end, but this value would be 0.
    EXPECT_EQ(savesAtMap[0], 1);
    EXPECT_EQ(owner.savedRecords.at(0).m_srLevel, "garden");
    EXPECT_EQ(owner.savedRecords.at(0).m_mapSpareInts, (std::map<int, int>{{0, 1}}));
    EXPECT_EQ(g_pMainGame, nullptr);  // the global map decides what plays
}

TEST_F(ControlCentrePlayTest, ASavedSecondPlayerSwitchesTheGameScreenAtTheFirstPlay) {
    // A saved level makes this a continued game; without it Init would treat the entry as a new
    // start and the stored active player would not be what is tested.
    owner.mainRecord.m_srLevel = "garden";
    owner.mainRecord.m_nActivePart = 1;
    ASSERT_TRUE(InitWithScreen());
    EXPECT_EQ(g_nCurrentPlayer, 1);
    ASSERT_NE(g_pMainGame, nullptr);  // played without a global map
    // The switch waits for a played game, and that first play must also clear the request, or the
    // screen would be switched once more.
    EXPECT_FALSE(g_bPlayerSwitchPending);
}

TEST_F(ControlCentrePlayTest, MissingRightMenuAndAFailedLoadBothRequestTheMainMenu) {
    // The layout has ButtonMenu but no right_menu, so the failed Init can be shown to leave even a
    // present control without a listener.
    WriteLayout("empty.xml", "<ctrl><class_name>TestControl</class_name><name>ButtonMenu</name></ctrl>");
    ASSERT_TRUE(Load(2, "empty.xml"));
    EXPECT_FALSE(centre.Init());
    EXPECT_FALSE(GetEventManager().HasListener(0, 1, reinterpret_cast<EventSender>(FindGuiObject("ButtonMenu"))));
    // The call also carries out the pending switch, so the second half below starts without one
    // and its own request is what gets counted.
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("right_menu"), std::string::npos);
    EXPECT_NE(log[0].find("Data/Gui/Hiding/main.xml"), std::string::npos);

    log.clear();
    // The screen is complete this time, so the removed record is the one reason left for Init to
    // fail, and the log line must name the level instead of the layout.
    std::filesystem::remove("data/Maps/garden/main.xml");
    EXPECT_FALSE(InitWithScreen());
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("garden"), std::string::npos);
}

TEST_F(ControlCentrePlayTest, NotebookAnimationsAndStoredInterfaceTexts) {
    FakeAnimations animations;
    // Nine names are offered although six are used: entries 1 to 6 get an animation, entry 0 stays
    // at -1, and the surplus must not be created, which the count of six live animations checks.
    for (int i = 0; i < 9; ++i) {
        CAnimation entry;
        entry.anim_name = "note" + std::to_string(i);
        animations.known.insert(entry.anim_name);
        GameParams().animation_notebook.push_back(entry);
    }
    // ButtonPause is listed too but has no stored state, so it must come out as the layout made
    // it, visible.
    GameParams().save_gui_objects = {"ButtonMenu", "ButtonPause"};
    // The saved game keeps the menu button hidden, an action parameter (a text with only two
    // pieces is ignored) and its manual particle "sparks" playing.
    CPropertyGuiControl& stored = owner.mainRecord.GuiStateEntry("ButtonMenu");
    stored.visible = false;
    stored.commands = {"action_param:PlayMovie|movie_name", "action_param:PlayMovie|movie_name|door",
                       "particle_instance_manual:sparks", "particle_instance_manual"};
    FakeParticles particles;
    // Both emitters are known to the fake, so "other" staying silent below is the code's choice
    // and not the result of a missing effect.
    particles.known = {"sparks", "other"};
    ASSERT_TRUE(Load(2, "screen.xml"));
    CBaseGui* menu = FindGuiObject("ButtonMenu");
    ASSERT_NE(menu, nullptr);
    // The stored particle is put second on purpose: starting the first entry, or all of them,
    // would be caught by the two emitter checks.
    menu->particlesManual.resize(2);
    menu->particlesManual[0].emitterName = "other";
    menu->particlesManual[1].emitterName = "sparks";
    menu->actions.resize(1);
    // The action is made without a movie_name, so the value "door" read later can come from the
    // stored text alone. A text of three pieces gives type, parameter and value.
    menu->actions[0].type = "PlayMovie";
    ASSERT_TRUE(centre.Init());
    for (int i = 1; i <= 6; ++i) EXPECT_NE(centre.m_NotepadIndicator.entries[i].animation, -1) << i;
    EXPECT_EQ(centre.m_NotepadIndicator.entries[0].animation, -1) << "entry 0 stays empty";
    EXPECT_EQ(animations.live.size(), 6u);
    std::string value;
    EXPECT_TRUE(menu->GetActionParam("PlayMovie", "movie_name", &value));
    EXPECT_EQ(value, "door");
    EXPECT_EQ(menu->particlesManual[0].emitter, -1) << "only the stored particle starts";
    ASSERT_NE(menu->particlesManual[1].emitter, -1);
    EXPECT_TRUE(particles.working[menu->particlesManual[1].emitter]);
    EXPECT_FALSE(menu->IsVisible());
    EXPECT_TRUE(FindGuiObject("ButtonPause")->IsVisible());
}

TEST_F(ControlCentrePlayTest, TheBindingTableRowByRow) {
    struct Row {
        const char* owner;
        const char* control;
        int channel, code;
        const char* handler;
    };
    // (sender, code, handler) in wiring order; null names the hint button, the control centre or
    // every sender by the channel.
    const Row expected[] = {
        {"setting_dialog", "button_play_mode", 0, 1, "OnChangeDifficultyButton"},
        {nullptr, "CustomDifficlutyDialog", 0, 9, "OnCustomDifficultyAccepted"},
        {nullptr, "exit_dialog", 0, 8, "PauseForMenuDialog"}, {nullptr, "exit_dialog", 0, 11, "ResumeAfterMenuDialog"},
        {nullptr, "menu_dialog", 0, 8, "PauseForMenuDialog"}, {nullptr, "menu_dialog", 0, 11, "ResumeAfterMenuDialog"},
        {nullptr, "setting_dialog", 0, 8, "PauseForMenuDialog"},
        {nullptr, "setting_dialog", 0, 11, "ResumeAfterMenuDialog"},
        {nullptr, "offer_dialog", 0, 8, "PauseForMenuDialog"}, {nullptr, "offer_dialog", 0, 11, "ResumeAfterMenuDialog"},
        {nullptr, "ButtonPause", 0, 1, "OnPauseButton"}, {nullptr, "ButtonMap", 0, 1, "OpenLaboratory"},
        {nullptr, "ButtonMenu", 0, 1, "OnMenuButton"}, {nullptr, nullptr, 0, 1, "OnHintButton"},
        {nullptr, nullptr, 0, 2, "OnHintButtonDisabledHover"},
        {nullptr, "ButtonSwitchToHelperGame", 0, 1, "OnSwitchHelperGameButton"},
        {nullptr, "ButtonSwitchToHelperMatch3", 0, 1, "OnSwitchHelperGameButton"},
        {nullptr, "ButtonSwitchToHiddenGame", 0, 1, "OnSwitchToHiddenGame"},
        {nullptr, "ButtonPlayer1", 0, 1, "SwitchPlayer(0)"}, {nullptr, "ButtonPlayer2", 0, 1, "SwitchPlayer(1)"},
        {nullptr, "NotepadBtn", 0, 1, "OpenNotepad"}, {nullptr, "NotepadBtnReading", 0, 1, "OpenNotepad"},
        {nullptr, "StrategyGuide", 0, 1, "OpenStrategyGuide"}, {nullptr, "TiegelButton", 0, 1, "OnCrucibleButton"},
        {nullptr, "MapLevelsBtn", 0, 1, "OpenMapLevels"}, {nullptr, "ButtonGlobalMap", 0, 1, "OnGlobalMapButton"},
        {nullptr, "MiniGameReset", 0, 1, "OnMiniGameReset"}, {nullptr, "MiniGameInfo", 0, 1, "ShowGameInfoDialog"},
        {nullptr, "ParallelGame", 0, 1, "OnParallelGameButton"},
        {nullptr, "MiniGameDiffEasy", 0, 1, "OnMiniGameDifficultyButton"},
        {nullptr, "MiniGameDiffHard", 0, 1, "OnMiniGameDifficultyButton"},
        {nullptr, "Get_Object_After_Level", 0, 9, "OnRewardDialogAccepted"},
        {"Get_Object_After_Level", "MainImage", 0, 3, "OnRewardPictureClicked"},
        {nullptr, "CloseMiniWindowBtn", 0, 1, "OnCloseMiniWindowButton"},
        {nullptr, "SkipMiniWindowBtn", 0, 1, "OnSkipButtonClick"},
        {nullptr, "SkipMiniWindowBtn", 0, 2, "OnSkipButtonDisabledHover"},
        {nullptr, "skip_minigame_confirm_dialog", 0, 9, "OnSkipMiniGame"},
        {nullptr, "global_obj_btn", 0, 1, "OpenGlobalObjectConversation"},
        {nullptr, "left_rotate_btn", 0, 1, "RotateField(left)"}, {nullptr, "right_rotate_btn", 0, 1, "RotateField(right)"},
        {nullptr, "ShowMoveLocation", 0, 1, "ShowMoveLocation"},
        {nullptr, "button_close_match3", 0, 1, "OnMenuFinishMiniGame"},
        {"exit_splash", "button_bonus", 0, 1, "nothing"}, {nullptr, nullptr, 1, 0, "OnFadeFinished"},
        {nullptr, "exit_splash", 0, 9, "OnExitSplashConfirmed"}, {nullptr, "exit_splash", 0, 10, "OnExitSplashClosed"},
        {"exit_splash", "button_replay", 0, 1, "ReplayGame"},
        {nullptr, "dialog_dialogs", 0, 9, "OnConversationClosed"}, {nullptr, "dialog_dialogs", 0, 10, "OnConversationClosed"},
        {nullptr, "comics_dialog", 0, 9, "OnComicsClosed"}, {nullptr, "comics_dialog", 0, 10, "OnComicsClosed"},
        {nullptr, "global_map_dialog", 0, 9, "OnGlobalMapChosen"}, {nullptr, "global_map_dialog", 0, 10, "OnMenuButton"},
        {nullptr, "global_map_dialog_locations", 0, 10, "OnGlobalMapLocationChosen"},
        {nullptr, "help_dialog", 0, 9, "OnHelpDialog"}, {nullptr, "help_dialog", 0, 10, "OnHelpDialog"},
        {nullptr, "restart_splash", 0, 10, "RestartBoard"},
        {"global_map_dialog_locations", "button_menu", 0, 1, "OnReturnToMenuButton"},
        {"menu_dialog", "button_menu", 0, 1, "OnReturnToMenuButton"},
        {nullptr, "return_to_menu_confirm_dialog", 0, 9, "ReturnToMainMenu"},
        {"menu_dialog", "button_settings", 0, 1, "OnMenuSettings"}, {"menu_dialog", "button_resume", 0, 1, "OnMenuResume"},
        {"menu_dialog", "button_level", 0, 1, "OnChangeDifficultyButton"}, {"menu_dialog", "button_exit", 0, 1, "OnMenuExit"},
        {"menu_dialog", "button_scenes", 0, 1, "OnMenuToggleGameList"},
        {"menu_dialog", "button_active", 0, 1, "OnMenuToggleActiveAreas"},
        {"menu_dialog", "button_next_location", 0, 1, "OnMenuNextLocation"},
        {"menu_dialog", "button_finish_hidden", 0, 1, "OnMenuFinishHidden"},
        {"menu_dialog", "button_finish_minigame", 0, 1, "OnMenuFinishMiniGame"},
        {"offer_dialog", "button_easy", 0, 1, "OnDifficultyPreset(0)"},
        {"offer_dialog", "button_norm", 0, 1, "OnDifficultyPreset(1)"},
        {"offer_dialog", "button_hard", 0, 1, "OnDifficultyPreset(2)"},
        {"offer_dialog", "button_custom_difficulty", 0, 1, "OnCustomDifficultyButton"},
        {"offer_dialog", "button_ok", 0, 1, "OnDifficultyOk"},
        {nullptr, nullptr, 1, 12, "PlayGameFinishedSound"}, {nullptr, nullptr, 1, 14, "nothing"},
        {nullptr, nullptr, 1, 15, "PlayObjectFoundSound"},
    };
    const std::vector<ControlCentreBinding>& rows = ControlCentreBindings();
    // A hard stop, because the loop below indexes both tables with the same number and would read
    // past the shorter one.
    ASSERT_EQ(rows.size(), std::size(expected));
    // Null is turned into "-" because a std::string can't be built from a null pointer, and
    // because null itself has a meaning in this table that must be compared.
    auto text = [](const char* s) { return std::string(s ? s : "-"); };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text(rows[i].owner), text(expected[i].owner));
        EXPECT_EQ(text(rows[i].control), text(expected[i].control));
        EXPECT_EQ(rows[i].channel, expected[i].channel);
        EXPECT_EQ(rows[i].code, expected[i].code);
        EXPECT_EQ(text(rows[i].handler), text(expected[i].handler));
    }

    // Every present sender is wired, scene-scoped; missing ones register nothing.
    ASSERT_TRUE(InitWithScreen());
    for (const ControlCentreBinding& row : rows) {
        // A row whose control is not on the test's screen resolves to no sender and is passed
        // over; the rows that do resolve must have a listener under the code BindingCode gives,
        // which may differ from the code in the row.
        const EventSender sender = ResolveBindingSender(row, centre);
        if (sender) EXPECT_TRUE(GetEventManager().HasListener(row.channel, BindingCode(row), sender)) << row.handler;
    }
    const EventSender menu = reinterpret_cast<EventSender>(FindGuiObject("ButtonMenu"));
    // exit_dialog is present and wired, but for codes 8 and 11. Its missing listener for code 1
    // shows that a registration counts for its own code and not for the sender as a whole.
    EXPECT_FALSE(GetEventManager().HasListener(0, 1, reinterpret_cast<EventSender>(FindGuiObject("exit_dialog"))));
    GameParams().object_pickup_dialog_mask_test = true;
    // Row 32, counted from 0, is the reward picture, "MainImage" of "Get_Object_After_Level". Its
    // table code is 3, and the mask test parameter changes it to 4. A row added further up moves
    // this index.
    EXPECT_EQ(BindingCode(rows[32]), 4);
    // The purge must take both kinds of registration: the one tied to a control, whose address
    // dies with the screen, and the one on channel 1 that listens to every sender.
    GetEventManager().PurgeSceneListeners();
    EXPECT_FALSE(GetEventManager().HasListener(0, 1, menu));
    EXPECT_FALSE(GetEventManager().HasListener(1, 12, kAnySender));
}

// ---- starting main games ----

TEST_F(ControlCentrePlayTest, TheResidentGameIsBuiltOnceBeforeTheFirstGameEvenWhenItFails) {
    // The resident game is added to the loaded record by hand since the location text has none. It
    // is put last, which the pop_back further down relies on.
    EnterLocation();
    TGame resident;
    resident.n = kResidentGameNumber;
    location.Location[0].Games.push_back(resident);
    centre.Play(0, 0, false, false, false, false);
    ASSERT_EQ(made.size(), 2u);
    // The order is part of the rule: the resident game is built inside the first Play, before the
    // game that was asked for.
    EXPECT_EQ(numbers, (std::vector<int>{kResidentGameNumber, 0}));
    EXPECT_EQ(g_pResidentGame, made[0]);
    EXPECT_EQ(g_pMainGame, made[1]);
    EXPECT_EQ(centre.m_pGameStage->GetGame(), made[1]);  // the resident game has no display nodes
    // A second Play makes game 4 but must find the resident game already there, so its number is
    // still counted once.
    centre.Play(0, 4, false, false, false, false);
    EXPECT_EQ(MadeOfNumber(kResidentGameNumber), 1);

    // Without a resident game: tried once, never again.
    centre.ReleaseGames();
    location.Location[0].Games.pop_back();
    // A fresh control centre is needed because the first one has already been through its attempt
    // at the resident game, and the failure flag is kept per object.
    CGameControlCenter other;
    other.Play(0, 0, false, false, false, false);
    EXPECT_TRUE(other.m_bResidentFailed);
    const size_t before = made.size();
    other.Play(0, 4, false, false, false, false);
    // One more game means that just the asked-for game 4 was made and no second try at the
    // resident game took place.
    EXPECT_EQ(made.size(), before + 1);
    // TearDown releases the games of the fixture's centre, so this local one has to give back its
    // own before the test ends.
    other.ReleaseGames();
}

// A game that starts playing raises the game-start flag, and it stays up until the root stage has
// drawn the next frame.
TEST_F(ControlCentrePlayTest, TheGameStartFlagLastsFromPlayToTheNextFrameDrawing) {
    EnterLocation();
    // Setting the flag by hand makes Play skip the resident game, which keeps the games made in a
    // test down to the ones it asks for. Many tests below do the same.
    centre.m_bResidentFailed = true;
    ASSERT_FALSE(GameStartHold());
    centre.Play(0, 0, false, false, false, false);
    ASSERT_NE(g_pMainGame, nullptr);
    EXPECT_TRUE(GameStartHold());
    // A bare stage without children is enough: the flag falls with the frame being drawn, whatever
    // the stage shows. The intrusive pointer frees it.
    intrusive_ptr<Stage> root(new Stage);
    root->RenderFrame(false, false);
    EXPECT_FALSE(GameStartHold());
}

TEST_F(ControlCentrePlayTest, PlayOfTheResidentNumberMakesNoDisplayNodes) {
    EnterLocation();
    TGame resident;
    resident.n = kResidentGameNumber;
    location.Location[0].Games.push_back(resident);
    // Here the resident number is asked for as the main game, so the separate build of the
    // resident game is switched off to leave one game of that number.
    centre.m_bResidentFailed = true;
    centre.Play(0, kResidentGameNumber, false, false, false, false);
    ASSERT_NE(g_pMainGame, nullptr);
    // Both nodes must be missing, the one below the interface and the one after it; the number of
    // the game decides this, not the way it was started.
    EXPECT_EQ(centre.m_pGameStage, nullptr);
    EXPECT_EQ(centre.m_pGameStageAfterGui, nullptr);
}

TEST_F(ControlCentrePlayTest, AFirstVisitHandsOverToTheDefaultGameOnceAndACycleIsLogged) {
    EnterLocation();
    centre.m_bResidentFailed = true;
    owner.mainRecord.m_mapGames[0].m_nGame = 0;
    // The last argument marks a first visit. Game 3 is made, hands over to its default game 4, and
    // the hand-over hook runs once, so both numbers turn up in the list of made games.
    centre.Play(0, 3, false, false, false, true);
    ASSERT_NE(g_pMainGame, nullptr);
    EXPECT_EQ(g_pMainGame->GetDescription()->n, 4);
    EXPECT_EQ(MadeOfNumber(3), 1);
    EXPECT_EQ(handovers, 1);
    centre.Play(0, 3, false, false, false, true);  // started before: it stays
    EXPECT_EQ(g_pMainGame->GetDescription()->n, 3);

    log.clear();
    // Game 5 hands over to 6, and 6 names 5, which was started a moment ago. The chain stops there
    // with 6 playing and one log line instead of going round for ever.
    centre.Play(0, 5, false, false, false, true);
    EXPECT_EQ(g_pMainGame->GetDescription()->n, 6);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("again"), std::string::npos);
}

// A game with "disable_hint" has its hint ready at once: the charge is full and the hint animation
// stops; a game without it leaves the animation running.
// A game whose "game_params" hold the switch "Disable_Back_Sound" takes over the back sounds when it
// is played; the entry counts only as written, whole.
TEST_F(ControlCentrePlayTest, TheBackSoundSwitchOfAGamesParametersTakesOverTheBackSounds) {
    struct BackSoundCase {
        const char* params;
        int count;
        bool takesOver;
    };
    // The rows check that the switch is found beside other entries, and that neither a different
    // case nor a longer word that begins with it counts.
    const BackSoundCase cases[] = {
        {"<action>Disable_Back_Sound</action>", 1, true},
        {"<action>speed:2</action><action>Disable_Back_Sound</action>", 2, true},
        {"<action>disable_back_sound</action>", 1, false},
        {"<action>Disable_Back_Sound_2</action>", 1, false},
    };
    const std::string plain = "<Game><n>4</n><game_type>0</game_type></Game>";
    for (const BackSoundCase& c : cases) {
        std::string file = kPlayLocation;
        // The text to replace must occur in the location exactly as spelled in plain. If it did
        // not, find would give npos and replace would throw std::out_of_range.
        file.replace(file.find(plain), plain.size(),
                     std::string("<Game><n>4</n><game_type>0</game_type><game_params size=\"") +
                         std::to_string(c.count) + "\">" + c.params + "</game_params></Game>");
        Write("data/Maps/garden/main.xml", file);
        EnterLocation();
        centre.m_bResidentFailed = true;
        // Cleared for each row, because the location record is loaded again into the same object
        // and a pointer kept from the row before could pass for a fresh one.
        centre.m_pLastMusicGame = nullptr;
        centre.Play(0, 4, false, false, false, false);
        // Looked up after the load, since loading refills the list of games and an earlier pointer
        // into it would not hold.
        const TGame* game = location.FindSubLocation(0)->FindGame(4);
        EXPECT_EQ(centre.m_pLastMusicGame, c.takesOver ? game : nullptr) << c.params;
        centre.ReleaseGames();
    }
}

// The current player's prompt dialogs, read with the location from its block's "Promts" file, are
// handed to the game Play makes, so its prompts can show.
TEST_F(ControlCentrePlayTest, EachGamePlayedGetsTheCurrentPlayersPromptDialogs) {
    std::string withPrompts = kPlayLocation;
    const std::string anna = "<Name>anna</Name>";
    // Goes into the block of player 0, the current player here. Ben's block names no file, so the
    // dialogs the game receives can come from anna's alone.
    withPrompts.insert(withPrompts.find(anna) + anna.size(), "<Promts>data/Maps/garden/promts.xml</Promts>");
    Write("data/Maps/garden/main.xml", withPrompts);
    Write("data/Maps/garden/promts.xml",
          "<Promts size=\"2\"><promt><token>garden_welcome</token><caption>Hello</caption></promt>"
          "<promt><token>garden_lamp</token></promt></Promts>");
    EnterLocation();
    centre.m_bResidentFailed = true;
    centre.Play(0, 0, false, false, false, false);
    ASSERT_NE(Main(), nullptr);
    ASSERT_EQ(Main()->promptDialogs.size(), 2u);
    EXPECT_EQ(Main()->promptDialogs[0].token, "garden_welcome");
    EXPECT_EQ(Main()->promptDialogs[0].caption, "Hello");
    EXPECT_EQ(Main()->promptDialogs[1].token, "garden_lamp");
    // A new game object is made for number 4, so the two dialogs seen there were handed over again
    // and not left from game 0.
    centre.Play(0, 4, false, false, false, false);
    EXPECT_EQ(Main()->promptDialogs.size(), 2u) << "the next game of the sub-location gets them too";
}

TEST_F(ControlCentrePlayTest, AGameThatDisablesTheHintStopsTheHintAnimation) {
    FakeAnimations animations;
    animations.known = {"hint_anim"};
    EnterLocation();
    centre.m_bResidentFailed = true;
    // Set on the loaded record and not in the file, so it has to come after EnterLocation, which
    // would overwrite it.
    location.FindSubLocation(0)->FindGame(4)->disable_hint = true;
    // Two unequal parts are chosen because the full charge is their sum: 30 + 5 gives the 35
    // checked below.
    GameParams().hint_charge_time = 30;
    GameParams().first_hint_charge_time = 5;
    // The test owns this animation and hands its number to the code through the global, which is
    // why it also releases it at the end.
    g_nHintAnim = animations.CreateAnimation("hint_anim");
    const std::string stop = "stop " + std::to_string(g_nHintAnim);
    centre.Play(0, 0, false, false, false, false);
    EXPECT_EQ(std::count(animations.calls.begin(), animations.calls.end(), stop), 0) << "game 0 allows hints";
    centre.Play(0, 4, false, false, false, false);
    // Exactly one stop for this animation: game 0 gave none, and game 4 must not ask twice.
    EXPECT_EQ(std::count(animations.calls.begin(), animations.calls.end(), stop), 1);
    EXPECT_TRUE(centre.m_HintRecord.flag);
    EXPECT_FLOAT_EQ(g_fHintCharge, 35.0f);
    animations.ReleaseAnimation(g_nHintAnim, false);
}

// Play of the sub-location's stored game (-1): the current player's stored game; with nothing
// stored at all both players' blocks give their start games; a player without a game of its own
// beside the other player's stored one starts at its own block's start game and leaves the
// other's alone.
TEST_F(ControlCentrePlayTest, TheStoredGameOfASubLocationComesFromThePlayerOrItsBlock) {
    EnterLocation();
    centre.m_bResidentFailed = true;
    // The two blocks get different start games, so the map written back shows which block each
    // entry came from.
    location.FindPlayerBlock(0)->start_game = 4;
    location.FindPlayerBlock(1)->start_game = 7;
    struct Case {
        const char* what;
        std::map<int, int> stored;
        int played;
        std::map<int, int> after;
    };
    // In the first row both entries are filled, 4 for player 0 and 7 for player 1. In the second,
    // player 0 gets its start game 4 while the other's stored 0 stays, and it is not replaced by
    // 7. In the third the stored 7 wins over the start game and nothing changes.
    const Case cases[] = {
        {"nothing stored", {}, 4, {{0, 4}, {1, 7}}},
        {"only the other player's game", {{1, 0}}, 4, {{0, 4}, {1, 0}}},
        {"the player's own game", {{0, 7}, {1, 0}}, 7, {{0, 7}, {1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each row because Play stores its choice in this same map.
        owner.mainRecord.m_mapGames[0].m_mapPartGame = c.stored;
        centre.Play(0, -1, false, false, false, false);
        ASSERT_NE(g_pMainGame, nullptr);
        EXPECT_EQ(g_pMainGame->GetDescription()->n, c.played);
        EXPECT_EQ(owner.mainRecord.m_mapGames[0].m_mapPartGame, c.after);
        // Game 7 is the one record with sub_game set, so the flag is expected in the last row and
        // must be clear in the others.
        EXPECT_EQ(g_pMainGame->subGameFlag, c.played == 7) << "the game takes its record's \"sub_game\"";
    }
}

TEST_F(ControlCentrePlayTest, PlayStateThreeSurvivesAndAMissingGameRetiresTheOldOne) {
    EnterLocation();
    centre.m_bResidentFailed = true;
    centre.Play(0, 0, false, false, false, false);
    FakeGame* first = g_pMainGame ? made.back() : nullptr;
    ASSERT_NE(first, nullptr);
    // Play normally sets its own state; 3 is put in by hand to show that starting another game
    // does not overwrite it.
    centre.m_nPlayState = 3;
    owner.mainRecord.m_mapGames[0].m_nGame = 0;
    centre.Play(0, 4, false, false, false, false);
    EXPECT_EQ(centre.m_nPlayState, 3);
    // The count comes from the games themselves when they are destroyed: starting game 4 must
    // delete game 0 exactly once.
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(owner.mainRecord.GetObjectState(0), 4);  // the sub-location's stored current game
    // The resident number is refused as a sub-location's current game, and the refusal must leave
    // the stored 4 as it was.
    EXPECT_FALSE(owner.mainRecord.SetCurrentGame(0, kResidentGameNumber));
    EXPECT_EQ(owner.mainRecord.GetObjectState(0), 4);

    // The location has no game 42. The old game is deleted all the same, and both stage nodes stay
    // but hold no game, so nothing is left that could draw a deleted one.
    centre.Play(0, 42, false, false, false, false);
    EXPECT_EQ(g_pMainGame, nullptr);
    EXPECT_EQ(deletions, 2);
    ASSERT_NE(centre.m_pGameStage, nullptr);
    EXPECT_EQ(centre.m_pGameStage->GetGame(), nullptr);
    EXPECT_EQ(centre.m_pGameStageAfterGui->GetGame(), nullptr);
}

// What a new main game finds and leaves: it starts transparent, the game-screen layer applies its
// controls, a hidden-object game takes its stored score, the scroll it was left at comes back, the
// interface states recorded for its number apply, and the player's location state is saved.
TEST_F(ControlCentrePlayTest, ANewMainGameTakesItsKeptScreenScrollScoreAndInterfaceState) {
    EnterLocation();
    ASSERT_TRUE(Load(2, "screen.xml"));
    centre.m_bResidentFailed = true;
    owner.mainRecord.m_srLevel = "garden";
    owner.mainRecord.m_mapGames[0].m_nScore = 77;
    owner.mainRecord.m_mapGames[0].m_nValueB = 5;
    // The counters are kept under name and game number. Game 0 must receive "lamps" with 3, while
    // "doors" belongs to number 4 and stays out.
    owner.mainRecord.m_mapGames[0].m_mapNamedInts = {{{"lamps", 0}, 3}, {{"doors", 4}, 2}};
    owner.mainRecord.GetLocationState(0).nPlayReset = 5;
    // Recorded for game 4, so ButtonPause has to stay visible while game 0 plays and go hidden
    // when game 4 starts.
    CVisibleGameGui state;
    state.n = 4;
    state.ctrls.resize(1);
    state.ctrls[0].name = "ButtonPause";
    state.ctrls[0].visible = false;
    centre.m_InterfaceStateRecords.push_back(state);
    // Cleared first so that the 77 read below can't be left over from an earlier test but must
    // come from the stored score.
    GetScoreCounter().Reset();
    // Counted from here so that the check demands one save from this Play, whatever was saved
    // before.
    const int savesBefore = owner.saves;

    centre.Play(0, 0, false, false, false, false);
    ASSERT_NE(g_pMainGame, nullptr);
    EXPECT_EQ(g_pMainGame->GetGameAlpha(), 0) << "the play states raise it";
    EXPECT_EQ(GetScoreCounter().score, 77);
    EXPECT_EQ(Main()->recordValueB, 5);
    EXPECT_EQ(Main()->namedNumbers, (std::map<std::string, int>{{"lamps", 3}})) << "only its own number's counters";
    EXPECT_EQ(owner.mainRecord.GetLocationState(0).nPlayReset, 0);
    EXPECT_EQ(owner.saves, savesBefore + 1);
    EXPECT_TRUE(FindGuiObject("ButtonPause")->IsVisible());

    // Leaving game 0 keeps its scroll; game 4 starts unscrolled and applies its interface state.
    GetSceneScroll().offset = engVector{30, 40};
    // Leaving game 0 writes its offset as "30|40" under level and game number before game 4 takes
    // over the shared scroll, which has no stored place and so starts at 0.
    centre.Play(0, 4, false, false, false, false);
    EXPECT_EQ(owner.mainRecord.m_mapGameValues["garden"][0]["SCENE_SCROLL"], "30|40");
    EXPECT_EQ(GetSceneScroll().offset.x, 0);
    EXPECT_FALSE(FindGuiObject("ButtonPause")->IsVisible());
    centre.Play(0, 0, false, false, false, false);
    EXPECT_EQ(GetSceneScroll().offset.x, 30);
    EXPECT_EQ(GetSceneScroll().offset.y, 40);
    // A damaged record leaves the scene at rest.
    for (const char* bad : {"nan|4", "7", "x|y", "inf|1"}) {
        // Game 0 has to be played first: leaving game 4 writes that game's own scroll, which would
        // replace a damaged text put in earlier.
        centre.Play(0, 0, false, false, false, false);
        // Each text fails in its own way: a part that is not finite, a single number without a
        // partner, or no numbers at all. One bad part spoils the pair, so "nan|4" gives 0 for y as
        // well and not 4.
        owner.mainRecord.m_mapGameValues["garden"][4]["SCENE_SCROLL"] = bad;
        centre.Play(0, 4, false, false, false, false);
        EXPECT_EQ(GetSceneScroll().offset.x, 0) << bad;
        EXPECT_EQ(GetSceneScroll().offset.y, 0) << bad;
    }
    // The scroll is shared by the whole program, so it is put back to rest for the tests that
    // follow.
    ResetSceneScroll();
}

TEST_F(ControlCentrePlayTest, AFirstVisitPlayNoticesTheVisitOnce) {
    EnterLocation();
    centre.m_bResidentFailed = true;
    centre.m_nReturnGame = 0;
    // Part of the state the notice depends on, and set before the first Play, so that call's
    // silence is due to its first-visit argument being false.
    owner.mainRecord.m_mapGames[0].m_mapPartValue[0] = 1;
    centre.Play(0, 0, false, false, false, false);
    EXPECT_FALSE(centre.m_bFirstVisitNotice) << "only a first-visit Play looks";
    centre.Play(0, 4, false, false, false, true);
    EXPECT_TRUE(centre.m_bFirstVisitNotice);
    EXPECT_TRUE(owner.mainRecord.m_bControlCentreOnce);
    // The flag is lowered by hand so that a second notice would be seen. What holds it back is
    // m_bControlCentreOnce in the saved data, not this flag.
    centre.m_bFirstVisitNotice = false;
    centre.Play(0, 0, false, false, false, true);
    EXPECT_FALSE(centre.m_bFirstVisitNotice) << "the save location noticed it already";
}

TEST(HiddenGameTypeRecord, RecordsTheFirstGameOfATypeUnlessTheFinishedSetSaysOtherwise) {
    TSubLocation sub;
    // Games 1 and 2 share type 43, game 3 has the other hidden-object type 157, and game 4 has
    // type 0, which is not recorded.
    for (auto [n, type] : {std::pair{1, 43}, {2, 43}, {3, 157}, {4, 0}}) {
        TGame game;
        game.n = n;
        game.game_type = type;
        sub.Games.push_back(game);
    }
    struct Case {
        int game;
        std::set<int> finished;
        std::map<int, std::vector<int>> before, after;
    };
    // Without finished games, the first game of a type is recorded and later ones of that type
    // change nothing. With finished games, the list of a finished game's own type must already
    // name the game being started: in the last row type 43 names 3, so 3 is recorded under 157,
    // while a list naming 2 blocks it.
    const Case cases[] = {
        {1, {}, {}, {{43, {1}}}},
        {2, {}, {{43, {1}}}, {{43, {1}}}},              // the type has its game already
        {3, {}, {{43, {1}}}, {{43, {1}}, {157, {3}}}},
        {4, {}, {}, {}},                                // not a hidden-object type
        {3, {4, 1}, {}, {}},                            // the finished game 1 has no record
        {3, {1}, {{43, {2}}}, {{43, {2}}}},             // ... or one naming another game
        {3, {1}, {{43, {3}}}, {{43, {3}}, {157, {3}}}},
    };
    for (const Case& c : cases) {
        GameStateRecord entry;
        entry.m_setDescriptionNumbers = c.finished;
        entry.m_mapGameIdLists = c.before;
        // The function works on plain records, so no location or profile is needed. The game is
        // dereferenced at once, so each row must name one of the four games above.
        RecordHiddenGameType(entry, sub, *sub.FindGame(c.game));
        EXPECT_EQ(entry.m_mapGameIdLists, c.after) << c.game;
    }
}

// ---- game messages ----

TEST_F(ControlCentrePlayTest, GameMessagesAsOneTable) {
    EnterLocation();
    centre.m_bResidentFailed = true;
    centre.Play(0, 0, false, false, false, false);
    ASSERT_NE(g_pMainGame, nullptr);
    owner.mainRecord.m_srLevel = "garden";
    // A reference into the saved record, used by the checks of all rows; "key" starts with a count
    // of 1.
    ItemList& items = owner.mainRecord.GetLocationState(0).items;
    AddItem(items, "key", -1, 1, 0, -1, 1, "");
    TGlobalObject coin;
    coin.name = "coin";
    // Makes "coin" a known global object. "stone" is left unknown, so the same message is answered
    // with false for it and adds no item.
    GetWorldObjectRegistry().globalObjects.push_back(coin);

    struct Case {
        Msg msg;
        bool answer;
        std::function<void()> check;
    };
    // The effects are kept under the level and the number of the playing game, garden and 0, as
    // one text joined with "|".
    auto effects = [&] { return owner.mainRecord.m_mapGameValues["garden"][0]["GAME_ACTIVE_EFFECTS"]; };
    // InitWithStrings takes the code and the texts; the two numbers are set afterwards on the
    // finished message.
    auto withStrings = [](int code, int int1, int int2, const char* str1, const char* str2) {
        Msg m = Msg::InitWithStrings(code, str1, str2);
        m.int1 = int1;
        m.int2 = int2;
        return m;
    };
    // The rows share one state and must stay in this order. The effects grow to "rain|rain|fog",
    // and the removal with int1 0 takes out one "rain" and leaves "rain|fog". The message with
    // int2 0 then changes nothing. The "key" row expects the item to stay, since the panel does
    // not hold it yet.
    const Case cases[] = {
        {withStrings(65, 7, 7, "MAP_OPEN_GAME", ""), true,
         [&] { EXPECT_EQ(owner.mainRecord.m_mapGameValues["garden"][7]["MAP_OPEN_GAME"], "7"); }},
        {withStrings(65, 7, 3, "MAP_IGNORE_GAME", "pond"), true,
         [&] { EXPECT_EQ(owner.mainRecord.m_mapGameValues["pond"][7]["MAP_IGNORE_GAME"], "3"); }},
        {withStrings(72, 1, 1, "rain", ""), false, [&] { EXPECT_EQ(effects(), "rain"); }},
        {withStrings(72, 1, 1, "rain", ""), false, [&] { EXPECT_EQ(effects(), "rain|rain"); }},
        {withStrings(72, 1, 1, "fog", ""), false, [&] { EXPECT_EQ(effects(), "rain|rain|fog"); }},
        {withStrings(72, 0, 1, "rain", ""), false, [&] { EXPECT_EQ(effects(), "rain|fog"); }},
        {withStrings(72, 1, 0, "wind", ""), false, [&] { EXPECT_EQ(effects(), "rain|fog"); }},
        {withStrings(69, 0, 0, "key", ""), false, [&] { EXPECT_EQ(FindItem(items, "key")->count, 1); }},
        {withStrings(43, 0, 0, "lamp", "inv"), false, [&] { EXPECT_EQ(host.calls.back(), "refresh"); }},
        {withStrings(43, 10, 0, "lamp", "inv"), false, [&] { EXPECT_EQ(host.calls.back(), "refresh"); }},
        {withStrings(43, 3, 0, "lamp", "inv"), false, [&] { EXPECT_EQ(host.calls.back(), "fly:3:lamp"); }},
        {withStrings(70, 0, 0, "coin", ""), true, [&] { EXPECT_NE(FindItem(items, "coin"), nullptr); }},
        {withStrings(70, 0, 0, "stone", ""), false, [&] { EXPECT_EQ(FindItem(items, "stone"), nullptr); }},
        {withStrings(66, 0, 0, "", "hack"), true, [&] { EXPECT_TRUE(CGameControlCenter::s_bStartGameHack); }},
        {withStrings(66, 7, 1, "", ""), true,
         [&] {
             // Game 7 exists, so the request is taken: play state 3 is set and the map is told to
             // return to 7. A later row asks for 42, which the location does not have, and gets
             // false.
             EXPECT_EQ(centre.m_nPlayState, 3);
             EXPECT_TRUE(centre.m_bSwitchAfterMap) << "the map's close switches at once";
             EXPECT_EQ(g_pMainGame->mapReturn, 7);
         }},
        {withStrings(66, 4, 1, "", ""), true, [&] { EXPECT_EQ(centre.m_nZoomObject, 4); }},
        {withStrings(66, 42, 1, "", ""), false, [] {}},
        {withStrings(65, 9, 0, "CHANGE_GAME_INFO_TEXT", "new"), false, [] {}},
        {withStrings(38, 0, 0, "intro", ""), false, [&] { EXPECT_NE(centre.m_pPhaseCutScene, nullptr); }},
        {withStrings(500, 0, 0, "", ""), false, [] {}},
        {withStrings(0, 0, 0, "", ""), false, [] {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(centre.ProcessMessage(cases[i].msg), cases[i].answer);
        cases[i].check();
    }
    // The same message as in the table, now with the item in the panel: it is answered with true
    // and the key leaves the player's list.
    host.panel.insert("key");
    EXPECT_TRUE(centre.ProcessMessage(withStrings(69, 0, 0, "key", "")));
    EXPECT_EQ(FindItem(items, "key"), nullptr);

    // The game-info text: inside the list it changes, outside it logs and changes nothing.
    log.clear();
    m_nCurrentSubLocation = 0;
    centre.ProcessMessage(withStrings(65, 4, 0, "CHANGE_GAME_INFO_TEXT", "new text"));
    EXPECT_EQ(location.Location[0].FindGame(4)->game_desc, "new text");
    // The location has one sub-location, so index 1 lies just past the end. The text must stay as
    // it was, and the one log line must come from this second message.
    m_nCurrentSubLocation = 1;
    centre.ProcessMessage(withStrings(65, 4, 0, "CHANGE_GAME_INFO_TEXT", "other"));
    EXPECT_EQ(location.Location[0].FindGame(4)->game_desc, "new text");
    EXPECT_EQ(log.size(), 1u);
}

// ---- release ----

// One release of a freshly entered location: whether it saves, how often the held object goes back,
// and which log line it leaves (a skipped save names its reason; a cut-off settling loop says so).
// A movie may play while the location is left: none, a looping movie object of the scene (decor,
// which never ends) or a movie that is an activity of its own.
enum class ReleaseMovie { None, LoopingObject, Blocking };

// The first four fields describe the state when the location is left, the last three what is
// expected of it: whether a save is made, how many times the held object goes back, and the log
// line.
struct ReleaseCase {
    bool cutScene;
    int event24s;
    bool endless;
    ReleaseMovie movie;
    bool saved;
    int putAways;
    const char* logged;  // a part of the one log line, or null for none
};

struct ControlCentreReleaseTest : ControlCentrePlayTest, ::testing::WithParamInterface<ReleaseCase> {
    void SetUp() override {
        ControlCentrePlayTest::SetUp();
        // An empty movie record is enough, since the tests care whether "clip" is running and not
        // what it shows.
        GetMovieManager().DeclareMovie("clip", TTarvexMovie{});
        GetMediaServices().movies = &GetMovieManager();
    }
    void TearDown() override {
        // The base goes first because releasing the games and the registry also lets go of movie
        // objects that may still be playing. The movies and the service that leads to them must
        // exist until then.
        ControlCentrePlayTest::TearDown();
        GetMovieManager().DestroyAllMovies();
        GetMediaServices().movies = nullptr;
    }
    // The scene's movie object, registered with the main game, playing the clip.
    void AddMovieObject(bool repeating) {
        // Needs a main game, so it is called after Init. The registry entry takes over the new
        // object, and it goes when the location data is released.
        GameEntry* entry = GetWorldObjectRegistry().RegisterGame(0, 0, 100, 100, g_pMainGame);
        auto* object = new CMovieWorldObject(g_pMainGame);
        // This flag is what parts the two movie cases: a repeating movie is decor and does not
        // hold back the save, one that plays through once does.
        object->loop = repeating;
        entry->objects.push_back(WorldObjectRef(object));
        // If the movie did not start, the release would see no movie at all and the blocking case
        // would be testing something else.
        ASSERT_TRUE(object->PlayMovie("clip"));
    }
};

TEST_P(ControlCentreReleaseTest, SavesOnlyAConsistentStateAndSettlesBoundedly) {
    const ReleaseCase& c = GetParam();
    ASSERT_TRUE(InitWithScreen());
    SettlingGame* game = Main();
    ASSERT_NE(game, nullptr);
    int putAways = 0;
    // The count is kept in a local variable because Release deletes the game before the check is
    // made.
    game->putAwaysOut = &putAways;
    game->event24s = c.event24s;
    game->endless = c.endless;
    if (c.cutScene) centre.m_pPhaseCutScene = reinterpret_cast<CCutSceneDialog*>(&host.token);
    if (c.movie == ReleaseMovie::LoopingObject) AddMovieObject(true);
    if (c.movie == ReleaseMovie::Blocking) AddMovieObject(false);
    // Init has already saved once for the new start, so the release is judged by the saves that
    // come on top of it, and the log is emptied for the same reason.
    const int savesBefore = owner.saves;
    log.clear();
    centre.Release();
    // Both switches are compared with the same expectation: a skipped save has to turn off the
    // saves of the player data too, or a later one would write the half-finished state.
    EXPECT_EQ(g_bSavingEnabled, c.saved);
    EXPECT_EQ(SavingEnabled, c.saved) << "one switch: the player data's saves stop with the release's";
    EXPECT_EQ(owner.saves > savesBefore, c.saved);
    EXPECT_EQ(putAways, c.putAways);
    if (c.logged) {
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(c.logged), std::string::npos) << log[0];
    } else {
        EXPECT_EQ(log, std::vector<std::string>{});
    }
    EXPECT_EQ(g_pMainGame, nullptr);
    EXPECT_EQ(g_pGameControlCenter, nullptr);
}

// Follows what has to end with a location: its sounds, the cached and global pointers to its
// controls, the waiting pickup and the releasing flag.
TEST_F(ControlCentrePlayTest, ReleaseStopsTheLocationsSoundsAndForgetsTheCachedControls) {
    ASSERT_TRUE(InitWithScreen());
    ASSERT_NE(FindGuiObject("ButtonMenu"), nullptr);  // cached now
    // What the scene and the location's pickup keep: the mini window's close button, and a global
    // object waiting in the pickup display (a description of this location's data).
    g_pCloseMiniWindowBtn = FindGuiObject("CloseMiniWindowBtn");
    ASSERT_NE(g_pCloseMiniWindowBtn, nullptr);
    THidingObjectDesc pending;
    // The description is a local variable of the test; after the release nothing may point to it
    // any more, just as with data of a location that has been unloaded.
    PendingGlobalObject() = &pending;
    // A looping sound a movie of the location started, kept in the saved game's sound table.
    FakeSoundService sounds;
    centre.StartProfileSound("fountain_loop");
    ASSERT_EQ(sounds.Playing("fountain_loop"), 1);
    host.calls.clear();
    bool releasingDuringRelease = false;
    // Reads the flag in the middle of the release, at the save. Looking just before and after the
    // call would show false both times and prove nothing.
    owner.onSave = [&] { releasingDuringRelease = GetAnimationManager().IsLocationReleasing(); };
    centre.Release();
    EXPECT_EQ(sounds.Playing("fountain_loop"), 0) << "the location's sounds stop when it is left";
    EXPECT_TRUE(owner.mainRecord.m_mapProfileSounds.empty());
    EXPECT_TRUE(releasingDuringRelease);
    EXPECT_FALSE(GetAnimationManager().IsLocationReleasing());
    EXPECT_EQ(g_pCloseMiniWindowBtn, nullptr);
    EXPECT_EQ(PendingGlobalObject(), nullptr);
    // The layout goes with the scene: the next one has no menu button, and none is answered.
    WriteLayout("other.xml", "<ctrl><class_name>TestControl</class_name><name>right_menu</name></ctrl>");
    ASSERT_TRUE(Load(2, "other.xml"));
    // The lookup keeps what it has found. Had the release not emptied that cache, this call would
    // give back the button of the old screen, which no longer exists.
    EXPECT_EQ(FindGuiObject("ButtonMenu"), nullptr);
}

// When the location's play ends, its important back music and the place it reached are written
// into the saved game's counters, for the next start to go on with it there.
TEST_F(ControlCentrePlayTest, ReleaseKeepsTheImportantBackMusicInTheSavedGame) {
    ASSERT_TRUE(InitWithScreen());
    // Stands in for the saved game's counters and keeps the names alone, because both the track
    // and its position are written into the key itself.
    struct Counters : SoundSaveCounters {
        std::vector<std::string> Keys() const override { return keys; }
        void Remove(const std::string& key) override { std::erase(keys, key); }
        void Add(const std::string& key, int) override { keys.push_back(key); }
        std::vector<std::string> keys;
    } counters;
    // An entry from an earlier track. The final check demands a single key, so the release must
    // remove this one as well as add its own.
    counters.keys = {"CurrentImportantBackMusic->old-->3.00"};
    constexpr int kRate = 8000;
    SoundSystem sound{SoundHooks{[](const char*, std::vector<uint8_t>& bytes) {
                                     // The sound is made in memory at the same rate the sound
                                     // system runs at, so no sound file is needed on disk.
                                     bytes = testfix::MakeWav(kRate, 1, 16, kRate * 3);
                                     return true;
                                 },
                                 nullptr, nullptr}};
    ASSERT_TRUE(sound.Init(kRate, SoundOutput::Pull));
    TDefSettings settings;
    settings.music_volume = 60;
    SoundHost sounds;
    sounds.profileSettings = [&]() -> const TDefSettings* { return &settings; };
    sounds.saveCounters = [&]() -> SoundSaveCounters* { return &counters; };
    // Every file asked for gets this same text, which gives the manager one sound, theme_mus.
    sounds.loadFile = [](const std::string&, std::string& bytes) {
        bytes = "<Settings><Item><Name>theme_mus</Name><Value>Sounds/theme.wav</Value></Item></Settings>";
        return true;
    };
    // The program's sound manager on this sound system, given back as it was found at the end.
    struct UsedSoundManager {
        // The manager is shared by the program, so it is shut down before its host and device are
        // exchanged. The settings are loaded last because they are read through the new host.
        UsedSoundManager(const SoundHost& host, SoundDevice* device) {
            manager.Shutdown();
            manager.SetHost(host);
            manager.SetDevice(device);
            manager.LoadSettings();
        }
        // This object is declared after the sound system and the host, so it is destroyed before
        // them. The manager is thus stopped and parted from the device while the device still
        // exists.
        ~UsedSoundManager() {
            manager.Shutdown();
            manager.SetDevice(nullptr);
            manager.SetHost(DefaultSoundHost());
        }
        SoundManager& manager = GetSoundManager();
    } used(sounds, &sound);
    SoundManager& manager = used.manager;
    ASSERT_TRUE(manager.PlayBackMusic("theme_mus", 0, false, true, true));
    // Moves the playing channel to 1.5 seconds, which the key must show with two decimals as
    // "1.50".
    sound.Channel_SetPos(manager.GetBackMusic()->engineChannel, 1.5f);
    centre.Release();
    EXPECT_EQ(counters.keys, std::vector<std::string>{"CurrentImportantBackMusic->theme_mus-->1.50"});
}

TEST_F(ControlCentrePlayTest, ASwitchFadeZoomsTowardTheMouseUnlessTheEntryForbidsIt) {
    EnterLocation();
    centre.m_bResidentFailed = true;
    centre.Play(0, 0, false, false, false, false);
    ASSERT_NE(g_pCurrentSubLocation, nullptr);
    TSubGameDesc item;
    item.game = 4;
    // Game 0 gets an entry that leads to game 4 and none that leads to 3, which is what the third
    // row needs to show that a switch without an entry does not zoom.
    g_pCurrentSubLocation->FindGame(0)->subgames.push_back(item);
    GuiFixture::host.mouseX = 300;
    GuiFixture::host.mouseY = 200;
    struct Case {
        bool enabled, disabledByEntry;
        int next;
        std::vector<std::string> zoomCalls;
    };
    // The zoom needs three things at once: the parameter switched on, an entry from the playing
    // game to the next one, and that entry not forbidding it. The point is sent before the mode,
    // so the zoom starts with the right centre.
    const Case cases[] = {
        {true, false, 4, {"zoom_point:300,200", "zoom:1"}},
        {true, true, 4, {}},
        {true, false, 3, {}},  // no sub-game entry leads to game 3
        {false, false, 4, {}},
    };
    for (const Case& c : cases) {
        GameParams().scene_scale_effect_enabled = c.enabled;
        g_pCurrentSubLocation->FindGame(0)->subgames.back().scene_scale_effect_disabled = c.disabledByEntry;
        host.calls.clear();
        centre.m_nNextGame = c.next;
        // With false the switch begins with a fade and game 0 keeps playing, so each row starts
        // from the same game and can be run without playing it again.
        centre.BeginGameSwitch(false);
        std::vector<std::string> zoomCalls;
        for (const std::string& call : host.calls)
            if (call.rfind("zoom", 0) == 0) zoomCalls.push_back(call);
        EXPECT_EQ(zoomCalls, c.zoomCalls) << c.enabled << c.disabledByEntry << c.next;
        // Expected in every row: the fade that leads to the switch does not depend on whether the
        // scene zooms.
        EXPECT_EQ(g_nFadeAction, 5);
    }
}

TEST_F(ControlCentrePlayTest, AGameSwitchReleasesTheOutgoingGamesSceneEffectsOnly) {
    EnterLocation();
    centre.m_bResidentFailed = true;
    centre.ActivateSceneEffect("before");  // no main game: belongs to none
    centre.Play(0, 0, false, false, false, false);
    centre.ActivateSceneEffect("rain");
    centre.ActivateSceneEffect("fog");
    centre.m_nNextGame = 4;
    // With true the switch is made at once, without a fade, so game 4 is already the main game on
    // the next line.
    centre.BeginGameSwitch(true);
    ASSERT_EQ(g_pMainGame->GetGameNumber(), 4);
    centre.ActivateSceneEffect("fog");
    using Effect = std::pair<std::string, int>;
    // Each effect is stored with the number of the game that was playing when it began, or -1 for
    // none. The "rain" and "fog" of game 0 went with that game; the "fog" here is the one started
    // under game 4.
    EXPECT_EQ(centre.m_ActiveSceneEffects, (std::vector<Effect>{{"before", -1}, {"fog", 4}}));
    centre.DeactivateSceneEffect("before");
    EXPECT_EQ(centre.m_ActiveSceneEffects, (std::vector<Effect>{{"fog", 4}}));
}

TEST_F(ControlCentrePlayTest, ReleaseGivesBackWhatTheOpenAdditionalGameHid) {
    // "on_open_hide_button" of the game on top names a control and a world object: the control is
    // shown with its queued tweens dropped, the objects of that name in the additional and the
    // main game are shown and take input again; a name it does not list stays hidden.
    ASSERT_TRUE(Load(2, "screen.xml"));
    EnterLocation();
    centre.m_bResidentFailed = true;
    centre.Play(0, 0, false, false, false, false);
    ASSERT_NE(g_pMainGameDesc, nullptr);
    // The record lives on the test's stack while the main game's description points to it, so that
    // list has to be emptied before the test ends.
    TGame addlyRecord;
    addlyRecord.n = 7;
    auto* addly = new FakeGame(&addlyRecord, true);
    // Names are divided by "|": one control and one world object. "rope" is not among them and
    // serves as the counter-check.
    addly->SetParams({"on_open_hide_button:ButtonMap|lamp"});
    addlyRecord.m_pGame = addly;
    g_pMainGameDesc->m_AddlyGames.push_back(&addlyRecord);

    CBaseGui* map = FindGuiObject("ButtonMap");
    ASSERT_NE(map, nullptr);
    map->SetVisible(false);
    // A tween is queued so that the test can see it dropped; showing the control alone would leave
    // it waiting.
    map->AddTweenRef(intrusive_ptr<Tween>(new Tween));
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    std::vector<CWorldObject*> hidden;
    // Both games get the same two objects, because the names are looked up in the additional game
    // and in the main game. The cast gives the list one element type.
    for (CBaseGame* game : {static_cast<CBaseGame*>(addly), g_pMainGame}) {
        GameEntry* entry = registry.RegisterGame(0, 0, 100, 100, game);
        for (const char* name : {"lamp", "rope"}) {
            auto* object = new CWorldObject(game);
            THidingObjectDesc* desc = new THidingObjectDesc;
            desc->name = name;
            // The fixture keeps the descriptions because the objects refer to them by pointer and
            // must find them for as long as they live.
            descriptions.emplace_back(desc);
            object->SetDescription(desc);
            object->SetVisible(false);
            object->SetEnabled(false);
            entry->objects.push_back(WorldObjectRef(object));
            // Plain pointers for the checks; the registry entries hold the objects, so these are
            // valid until the games are removed from the registry below.
            hidden.push_back(object);
        }
    }

    centre.ShowButtonsHiddenByAdditionalGame();
    EXPECT_TRUE(map->IsVisible());
    EXPECT_FALSE(map->GetFirstTween()) << "a queued fade would hide it again";
    for (CWorldObject* object : hidden) {
        const bool listed = object->GetName() == "lamp";
        EXPECT_EQ(object->IsVisible(), listed) << object->GetName();
        EXPECT_EQ(object->IsEnabled(), listed) << object->GetName();
    }
    // The order matters: first the list loses its pointer to the local record, then the registry
    // gives up the objects made for each game, and then the additional game is deleted. The main
    // game is left to TearDown.
    g_pMainGameDesc->m_AddlyGames.clear();
    registry.RemoveGame(addly);
    registry.RemoveGame(g_pMainGame);
    delete addly;
}

// The put-away counts follow from the settling loop. A quiet game takes one round. One event 24
// forces a second. An endless game is cut off after 32 rounds with a log line and is saved all the
// same. A cut-scene or a movie that plays once skips the save, but the held object still goes back
// once.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlCentreReleaseTest,
    ::testing::Values(ReleaseCase{false, 0, false, ReleaseMovie::None, true, 1, nullptr},
                      ReleaseCase{true, 0, false, ReleaseMovie::None, false, 1, "left while a cut-scene runs; the game stays as last saved"},
                      ReleaseCase{false, 1, false, ReleaseMovie::None, true, 2, nullptr},
                      ReleaseCase{false, 0, true, ReleaseMovie::None, true, 32, "did not settle"},
                      ReleaseCase{false, 0, false, ReleaseMovie::LoopingObject, true, 1, nullptr},
                      ReleaseCase{false, 0, false, ReleaseMovie::Blocking, false, 1, "left while the movie \"clip\" plays; the game stays as last saved"}));

TEST_F(ControlCentrePlayTest, ObjectsFlyingToTheInventoryArriveBeforeTheSave) {
    ASSERT_TRUE(InitWithScreen());
    SettlingGame* game = Main();
    ASSERT_NE(game, nullptr);
    // The flights are put straight into the game's list and are nowhere near their end when the
    // location is left, so the release itself has to bring them home.
    for (int i = 0; i < 2; ++i)
        game->inventoryFlights.push_back(std::make_unique<CSpriteEffectCurveFly>(nullptr, engVector{0, 0},
                                                                                 engVector{100, 100}, 10.0f, ""));
    std::vector<bool> flyingAtSave;
    // Set after Init so that the save of the new start is not noted. The check for a main game
    // comes first, so a save made after the games are gone would not read through a null pointer.
    owner.onSave = [&] { flyingAtSave.push_back(g_pMainGame && g_pMainGame->HasFlightsToInventory()); };
    centre.Release();
    // One element also means that the release saved exactly once, and false means that no object
    // was still on its way at that moment.
    EXPECT_EQ(flyingAtSave, std::vector<bool>{false});
}

}  // namespace
