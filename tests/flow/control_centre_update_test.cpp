// The control centre's frame and its play states over FakeGame, a loaded game-screen layout, the
// real engine's input and the real saved game of a fake profile: closing every additional game,
// the close button, the developer's skip key, the transitions of the play states and their edges.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/CoreLog.h"
#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/system/Engine_Impl.h"
#include "engine/system/InputEvent.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameScreenLookups.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/HintButton.h"
#include "flow/LevelList.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "flow/SceneManager.h"
#include "flow/SceneScroll.h"
#include "flow/ScoreCounter.h"
#include "flow/ScreenHandlerHooks.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/BlockingMovie.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeMedia.h"
#include "tests/support/FakeProfiles.h"
#include "tests/support/FakeWorldObject.h"
#include "tests/support/SceneSwitchProbe.h"
#include "world/WorldObjectRegistry.h"

namespace {

// A "ctrl" element of a control of that class with the given name and body.
std::string FrameCtrl(const std::string& name, const std::string& body = "", const std::string& cls = "TestControl") {
    // The body is pasted in as it stands, so it must already be well-formed layout XML, such as
    // "<ext_path>splash.xml</ext_path>".
    return "<ctrl><class_name>" + cls + "</class_name><name>" + name + "</name>" + body + "</ctrl>";
}

// A main game whose end-of-game answers the test sets.
struct FrameGame : FakeGame {
    using FakeGame::FakeGame;
    // Written into the call list, so a test can check with CountOf that the developer's key
    // reached the main game.
    void CheatAction() override { calls.push_back("CheatAction"); }
    bool HasResults() override { return results; }
    // LevelEndWaitsForTheWinTime sets this value and compares it with the time_win of the game's
    // description.
    float GetWinDelayElapsed() override { return win; }
    void CompleteAll() override { calls.push_back("CompleteAll"); }
    bool ApplyObjectKey(int n) override {
        calls.push_back("ApplyObjectKey:" + std::to_string(n));
        return true;
    }
    bool results = false;
    float win = 0;
};

// Keeps what the control centre passes to its host, so the tests can read it back: the final
// comics' pages and how often the inventory was rebuilt.
struct FramePlayHost : NullPlayHost {
    void SetComicsPages(const std::vector<std::string>& pages) override { comicsPages = pages; }
    bool MapLevelCompleted(int) override { return mapLevelDone; }
    void RefreshInventory() override { ++inventoryRefreshes; }
    int inventoryRefreshes = 0;
    bool mapLevelDone = false;
    std::vector<std::string> comicsPages;
};

// The event listeners are plain functions and cannot capture the fixture, so they count into
// globals. A test that registers them must reset both first, because the values outlive a test.
int g_frameStoryEvents = 0;
std::vector<int> g_frameEndEvents;  // 28 and 30 in the order they came
void CountFrameStoryEvent(EventSender, uintptr_t) {
    ++g_frameStoryEvents;
    g_frameEndEvents.push_back(28);
}
void RecordMainGameFinished(EventSender, uintptr_t) { g_frameEndEvents.push_back(30); }

// Each test gets a new fixture with its own control centre, description and play host, but the
// flow state around them is global. SetUp therefore resets that state before it installs the
// fixture's objects, and TearDown takes out every pointer and callback that leads back into the
// fixture.
struct FrameTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        KindSwitchedToOnNextUpdates();  // a switch left pending by an earlier test is made and let go
        // Tests change the game parameters in place, so the copy has to be taken before the test
        // body runs; TearDown writes it back.
        savedParams = GameParams();
        ResetFlowGlobals();
        ResetSceneScroll();
        ResetHintButton();
        GetScoreCounter() = ScoreCounter();
        GetEventManager().Clear();
        ResetScreenHandlerState();
        // Update does nothing while this global is null, as NothingWithoutAControlCentre shows, so
        // every other test depends on this line.
        g_pGameControlCenter = &centre;
        SetPlayHost(&play);
        // The sink captures the fixture, so TearDown must remove it before the log vector goes
        // away.
        SetCoreLogSink([this](const std::string& line) { log.push_back(line); });
        profiles.current = &owner;
        // Written before screen.xml is loaded, because the "exit_splash" dialog there takes its
        // content from this file.
        WriteLayout("splash.xml", FrameCtrl("button_ok") + FrameCtrl("button_replay") + FrameCtrl("button_bonus"));
        WriteLayout("screen.xml", FrameCtrl("CloseMiniWindowBtn") + FrameCtrl("task_dialog", "", "TestDialog") +
                                      FrameCtrl("exit_splash", "<ext_path>splash.xml</ext_path>", "TestDialog") +
                                      FrameCtrl("comics_dialog", "", "TestDialog") + FrameCtrl("right_menu") +
                                      FrameCtrl("text_scores") + FrameCtrl("SomeObject_on"));
        ASSERT_TRUE(Load(2, "screen.xml"));
        // A visible task dialog disables the close button, so the tests start with it hidden, and
        // the one that needs it shows it.
        Top(2, "task_dialog")->SetVisible(false);
        desc.n = 4;
        desc.game_type = 0;
    }
    void TearDown() override {
        // The braces copy both pointers before the loop starts, so it does not matter to the loop
        // if ForgetGame changes the globals.
        for (CBaseGame* game : {g_pOutgoingGame, g_pMainGame})
            if (game) centre.ForgetGame(game);
        // Walks the fixture's own list and not desc.m_AddlyGames, since closing a game takes its
        // record out of the latter. Deleting a null m_pGame has no effect.
        for (TGame* entry : addly) delete entry->m_pGame;
        ClearGuiObjectCache();
        GetEventManager().Clear();
        SetCoreLogSink(nullptr);
        SetPlayHost(nullptr);
        // The key source captures the fixture too, so it may not stay behind for the next test.
        CGameControlCenter::KeyPressedSource() = nullptr;
        // Lets go of F5, which ForcedCompletionBonusOnlyFromTheDeveloperKey presses through the
        // engine and not through Key().
        engine->Input_SetKeyState(KEY_F1 + 4, 0);
        GetSceneManager().RequestScene(0, false);
        g_pRightMenu = nullptr;
        ResetFlowGlobals();
        ResetSceneScroll();
        ResetHintButton();
        ResetScreenHandlerState();
        GameParams() = savedParams;
        GuiFixture::TearDown();
    }
    // Makes a new main game and points the three globals at it and at the shared description.
    // TearDown reaches only the game that g_pMainGame still names, so a test that starts several
    // must pass each one to ForgetGame before it starts the next.
    FrameGame* StartMainGame() {
        auto* game = new FrameGame(&desc);
        game->deletions = &deletions;
        g_pMainGame = game;
        g_pMainGameDesc = &desc;
        g_pPhaseGameDesc = &desc;
        return game;
    }
    // An additional game on top of the main game's record.
    FakeGame* AddAddlyGame(int n) {
        auto* record = new TGame;
        record->n = n;
        record->m_pGame = new FakeGame(record, true);
        // The unique_ptr owns the record for the whole test; addly and desc.m_AddlyGames only
        // borrow it. The game inside is a separate object, which the record does not own through
        // this pointer.
        addlyRecords.emplace_back(record);
        addly.push_back(record);
        desc.m_AddlyGames.push_back(record);
        return static_cast<FakeGame*>(record->m_pGame);
    }
    // A key pressed in this frame (until ClearKeys).
    void Key(int key) {
        pressed.insert(key);
        // The lambda looks into the set at the moment of the query, so further Key calls add keys
        // to the same frame, and ClearKeys releases them all without touching the source.
        CGameControlCenter::KeyPressedSource() = [this](int k) { return pressed.count(k) != 0; };
    }
    void ClearKeys() { pressed.clear(); }
    std::set<int> pressed;
    int LogLinesWith(const std::string& text) const {
        int n = 0;
        // The comparison adds 0 or 1, so a line counts once even if the text occurs in it twice.
        for (const std::string& line : log) n += line.find(text) != std::string::npos;
        return n;
    }

    CGameControlCenter centre;
    TGame desc;
    FramePlayHost play;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner owner;
    FakeSoundService sounds;
    std::vector<std::unique_ptr<TGame>> addlyRecords;
    std::vector<TGame*> addly;
    std::vector<std::string> log;
    TGameParams savedParams;
    int deletions = 0;
};

// The close-all request is still set afterwards, which shows that Update returned before it
// handled any request.
TEST_F(FrameTest, NothingWithoutAControlCentre) {
    g_pGameControlCenter = nullptr;
    g_bCloseAllMiniWindows = true;
    centre.Update(0.1f);
    EXPECT_TRUE(g_bCloseAllMiniWindows);
}

// The span flag is set while the frame runs, a requested second run included, and is clear after
// every way out.
TEST_F(FrameTest, TheUpdateSpanFlagHoldsOnlyWhileTheFrameRuns) {
    // The host query serves as a probe: the centre asks it once in each run of the frame, so
    // "seen" gets one entry per run, holding the flag's value at that moment.
    struct SpanHost : FramePlayHost {
        bool CrucibleExists() override {
            seen.push_back(g_pGameControlCenter && g_pGameControlCenter->IsInsideUpdate());
            return false;
        }
        std::vector<bool> seen;
    } span;
    SetPlayHost(&span);
    EXPECT_FALSE(centre.IsInsideUpdate());
    centre.Update(0.016f);
    EXPECT_EQ(span.seen, std::vector<bool>{true});
    EXPECT_FALSE(centre.IsInsideUpdate());

    span.seen.clear();
    // Asks for a second run within the same Update call, hence two entries from one call. If the
    // inner run simply cleared the flag at its end instead of restoring it, the rest of the outer
    // run would no longer count as inside.
    g_bRerunUpdate = true;
    centre.Update(0.016f);
    EXPECT_EQ(span.seen, (std::vector<bool>{true, true})) << "the second run is inside too";
    EXPECT_FALSE(centre.IsInsideUpdate()) << "the outer run restores the flag";

    g_pGameControlCenter = nullptr;
    centre.Update(0.016f);
    EXPECT_FALSE(centre.IsInsideUpdate()) << "the early way out restores it as well";
    g_pGameControlCenter = &centre;
}

TEST_F(FrameTest, CloseAllEmptiesTheListBeforeThePlayStates) {
    FrameGame* main = StartMainGame();
    int closed = 0;
    // Both games share one counter, so it reaches 2 only if each of them is really deleted and not
    // just taken off the list.
    AddAddlyGame(7)->deletions = &closed;
    AddAddlyGame(8)->deletions = &closed;
    g_bCloseAllMiniWindows = true;
    // State 2 is the playing state. The main game's single Update proves the order: the list was
    // already empty when the state machine ran in that same frame.
    centre.m_nPlayState = 2;
    centre.Update(0.016f);
    EXPECT_FALSE(g_bCloseAllMiniWindows);
    EXPECT_TRUE(desc.m_AddlyGames.empty());
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(main->CountOf("Update"), 1) << "no game on top: the state machine updates the main game";
}

// A main game that opens the game an additional game's "exit_to" names again each time one closes.
struct ReopeningGame : FrameGame {
    using FrameGame::FrameGame;
    // Closing a game with an "exit_to" arrives here as a request for the next game. The hook is
    // optional, and a null request is ignored.
    void StartSubGame(TSubGameDesc* request) override {
        if (reopen && request) reopen(request->game);
    }
    std::function<void(int)> reopen;
};

TEST_F(FrameTest, CloseAllStopsOnACloseThatLeavesTheListAsItWas) {
    TLocation location;
    TSubLocation sub;
    sub.n = 0;
    TGame chained;
    chained.n = 9;
    // The vector stores a copy, so "chained" must have its number before this line.
    sub.Games.push_back(chained);
    location.Location.push_back(sub);
    g_pLoadedLocation = &location;
    auto* main = new ReopeningGame(&desc);
    g_pMainGame = main;
    g_pMainGameDesc = &desc;
    // The reopened game names game 9 as its own exit as well, so the chain has no end. Closing 7
    // opens 9, closing that opens 9 again, and the list has one entry before and after each close.
    // A loop that waited for an empty list would never finish.
    main->reopen = [this](int n) { AddAddlyGame(n)->GetDescription()->exit_to = 9; };
    AddAddlyGame(7)->GetDescription()->exit_to = 9;
    g_bCloseAllMiniWindows = true;
    centre.Update(0.0f);
    EXPECT_FALSE(g_bCloseAllMiniWindows);
    EXPECT_EQ(desc.m_AddlyGames.size(), 1u) << "each close opened the next game";
    EXPECT_EQ(LogLinesWith("closing the additional games (close all) left 1 open"), 1) << "one line, and the frame goes on";
    // The location lives on this function's stack, so the global must let go of it before the test
    // returns.
    g_pLoadedLocation = nullptr;
}

TEST_F(FrameTest, CloseButtonFollowsTheVideoAndTheTaskDialog) {
    CBaseGui* close = Top(2, "CloseMiniWindowBtn");
    // The movie counts as playing from its construction until Stop. The button is set anew in each
    // frame, so every change below needs its own Update before it can be checked.
    BlockingMovie movie;
    centre.Update(0.016f);
    EXPECT_FALSE(close->IsEnabled()) << "a video plays";
    movie.Stop();
    centre.Update(0.016f);
    EXPECT_TRUE(close->IsEnabled()) << "the frame after it ends";
    Top(2, "task_dialog")->SetVisible(true);
    centre.Update(0.016f);
    EXPECT_FALSE(close->IsEnabled()) << "the task dialog is up";
}

TEST_F(FrameTest, DeveloperKeysForTheCharges) {
    host.cheat = true;
    // A full hint charge is therefore 2, and the key sets it to 2 - 0.001 = 1.999.
    GameParams().first_hint_charge_time = 2;
    Key('S');
    Key('H');
    // A step of zero keeps ordinary charging out of the result, so the values come from the keys
    // alone.
    centre.Update(0.0f);
    EXPECT_FLOAT_EQ(g_fSkipChargePercent, 99.9f) << "one frame of charge short";
    EXPECT_EQ(g_fSkipChargeDelay, 0.0f);
    EXPECT_FLOAT_EQ(g_fHintCharge, 2.0f - 0.001f);

    ClearKeys();
    host.cheat = false;
    g_fSkipChargePercent = 0;
    Key('S');
    centre.Update(0.0f);
    EXPECT_EQ(g_fSkipChargePercent, 0.0f) << "only in cheat mode";
}

TEST_F(FrameTest, DeveloperKeyKIteratesTheInventoryOfHiddenObjectScenesElseTheGamesOwnAction) {
    host.cheat = true;
    FrameGame* main = StartMainGame();
    struct Case {
        int type;
        bool addlyRunning;
        int refreshes, cheatActions;
    };
    // Types 43 and 157 rebuild the inventory, and type 0 falls back to the game's own CheatAction.
    // The last row repeats type 43 with an additional game running, and then neither happens.
    const Case cases[] = {{43, false, 1, 0}, {157, false, 1, 0}, {0, false, 0, 1}, {43, true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        play.inventoryRefreshes = 0;
        // One main game serves all cases, so the calls of the previous case must go before the
        // next count.
        main->calls.clear();
        desc.game_type = c.type;
        // Only the flag is set; no additional game is put on the list, so the key's handling is
        // shown to depend on the flag.
        g_bAddlyGameRunning = c.addlyRunning;
        Key('K');
        centre.Update(0.0f);
        ClearKeys();
        EXPECT_EQ(play.inventoryRefreshes, c.refreshes) << "the inventory is rebuilt after its objects moved on";
        EXPECT_EQ(main->CountOf("CheatAction"), c.cheatActions);
    }
}

TEST_F(FrameTest, DeveloperKeyTRevealsTheObjectsWaitingForIt) {
    // Objects whose state waits for "VISIBLE_ENABLE" on an object iteration or on the scene-leave
    // kind move on; one waiting on another kind, or for another name, stays.
    host.cheat = true;
    std::vector<WorldObjectRef> refs;
    auto waiting = [&refs](const char* name, const char* event, const char* parameters) {
        // The reference in refs keeps the object alive. The raw pointer returned below stays valid
        // when the vector grows, because only the references move and not the objects.
        refs.emplace_back(new FakeWorldObject(name));
        auto* object = static_cast<FakeWorldObject*>(refs.back().get());
        // The second, empty state gives the object somewhere to go when the key iterates it.
        object->AddState(event, parameters).AddState();
        object->fireIterateEvents = false;
        object->EnterState(0);
        return object;
    };
    FakeWorldObject* onIterate = waiting("chest", "ITERATE_OBJECT", "VISIBLE_ENABLE|");
    FakeWorldObject* onLeave = waiting("door", "START_LEAVE_CURRENT_SCENE", "VISIBLE_ENABLE|");
    FakeWorldObject* otherKind = waiting("lamp", "OPEN_FRAME", "VISIBLE_ENABLE|");
    FakeWorldObject* otherName = waiting("rope", "ITERATE_OBJECT", "chest|1");

    // The key stays down over both frames below. The first has no main game and the second has
    // one, so the main game is the only difference between them.
    Key('T');
    centre.Update(0.0f);
    EXPECT_TRUE(onIterate->iterations.empty()) << "nothing without a main game";
    EXPECT_TRUE(owner.mainRecord.m_bCrucibleActive) << "the crucible flag is set all the same";

    StartMainGame();
    centre.Update(0.0f);
    ClearKeys();
    // Exactly one iteration, called with -1.
    EXPECT_EQ(onIterate->iterations, std::vector<int>{-1});
    EXPECT_EQ(onLeave->iterations, std::vector<int>{-1});
    EXPECT_TRUE(otherKind->iterations.empty());
    EXPECT_TRUE(otherName->iterations.empty());
    // The registry still knows these objects as trigger targets, so they are taken out before refs
    // releases them.
    for (const WorldObjectRef& ref : refs) GetWorldObjectRegistry().ForgetTriggerTarget(ref.get());
}

TEST_F(FrameTest, TheDevelopersMenuRequestOpensTheMenuInOneFrameOnly) {
    // Without "menu_dialog" the menu button's handler asks for the main menu.
    centre.m_bDeveloperMenuRequest = true;
    centre.Update(0.0f);
    // The helper lets a pending switch happen and returns its scene kind, or 0 if there was none.
    // Calling it here also uses up the first switch, so the 0 below belongs to the second frame
    // alone.
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 1);
    EXPECT_FALSE(centre.m_bDeveloperMenuRequest);
    centre.Update(0.0f);
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 0) << "the request lasted one frame";
}

TEST_F(FrameTest, EachFrameDropsTriggersWhoseTargetsLeftTheirState) {
    CWorldObjectRegistry& registry = GetWorldObjectRegistry();
    WorldObjectRef object(new FakeWorldObject("lever"));
    auto* lever = static_cast<FakeWorldObject*>(object.get());
    // Entering this state arms a trigger, which the assertion confirms as one kind in the
    // registry. After the disarming, the frame's Update must leave no kind behind.
    lever->AddState("OPEN_FRAME", "7|");
    lever->EnterState(0);
    ASSERT_EQ(registry.triggers.KindCount(), 1u);
    registry.DisarmTriggers(lever);
    centre.Update(0.0f);
    EXPECT_EQ(registry.triggers.KindCount(), 0u);
    registry.ForgetTriggerTarget(lever);
}

// The name the location logic leaves for an object it has just found counts in the global-object
// search list in the next frame, once.
TEST_F(FrameTest, AnObjectJustFoundCountsInTheGlobalObjectSearchOnce) {
    centre.m_GlobalObjectFind.resize(3);
    centre.m_GlobalObjectFind[0].object = "coin";
    // Differs from the searched name by one letter at the end, so it would be counted if the names
    // were compared by their beginning only.
    centre.m_GlobalObjectFind[1].object = "coins";
    centre.m_GlobalObjectFind[2].object = "coin";
    CGameControlCenter::s_sFoundGlobalObject = "coin";
    centre.Update(0.0f);
    // The second frame would raise the counts to 2 if the name were not cleared after its first
    // use.
    centre.Update(0.0f);
    EXPECT_TRUE(CGameControlCenter::s_sFoundGlobalObject.empty());
    std::vector<int> found;
    for (const auto& entry : centre.m_GlobalObjectFind) found.push_back(entry.found);
    EXPECT_EQ(found, (std::vector<int>{1, 0, 1}));
}

TEST_F(FrameTest, GameOneHundredThirteenKeepsTheParticlesOfItsObjectOff) {
    FakeParticles particles;
    particles.known = {"glow"};
    StartMainGame();
    CBaseGui* object = FindGuiObject("SomeObject_on");
    ASSERT_NE(object, nullptr);
    object->particles.emplace_back();
    CParticleRef& glow = object->particles.back();
    glow.emitter = particles.CreateEmitter("glow");
    for (int game : {112, 113}) {
        // Started again in each pass, so an emitter found stopped was stopped by this frame. For
        // 112 it keeps working; for 113 it does not.
        glow.Start();
        AddAddlyGame(game);
        centre.Update(0.0f);
        EXPECT_EQ(particles.IsWorking(glow.emitter), game != 113) << game;
    }
    // The control belongs to the loaded layout and outlives the local particle service, so its
    // emitters must go first. The "glow" reference is invalid from here on.
    object->particles.clear();
}

// ---- play states ----

struct StateCase {
    const char* what;
    int stateBefore;
    bool withGame, finished, results;
    int nextGame, mapReturn;
    int stateAfter;
};

TEST_F(FrameTest, PlayingStateTransitions) {
    // For example, a next game of 9 in state 2 leads to state 11 and leaves 9 in m_nReturnGame,
    // while a map return of 5 leads to state 10 and leaves 5 in m_nNextGame.
    const StateCase cases[] = {
        {"finished game ends the level", 2, true, true, false, -1, -1, 4},
        {"results", 2, true, false, true, -1, -1, 7},
        {"next game: map check", 2, true, false, false, 9, -1, 11},
        {"map return", 2, true, false, false, -1, 5, 10},
        {"nothing to do", 2, true, false, false, -1, -1, 2},
        {"no main game", 2, false, false, false, -1, -1, 0},
        {"leaving: finished", 3, true, true, false, -1, -1, 4},
        {"leaving: results", 3, true, false, true, -1, -1, 7},
        {"leaving: no main game", 3, false, false, false, -1, -1, 0},
    };
    for (const StateCase& c : cases) {
        FrameGame* game = c.withGame ? StartMainGame() : nullptr;
        if (game) {
            game->finishedFlag = c.finished;
            game->results = c.results;
            game->nextGame = c.nextGame;
            game->mapReturn = c.mapReturn;
        }
        centre.m_nPlayState = c.stateBefore;
        // Cleared for each row, so a value left by the row before cannot satisfy the check.
        centre.m_nReturnGame = -1;
        centre.Update(0.016f);
        EXPECT_EQ(centre.m_nPlayState, c.stateAfter) << c.what;
        if (c.nextGame != -1) EXPECT_EQ(centre.m_nReturnGame, c.nextGame) << c.what;
        if (c.mapReturn != -1) EXPECT_EQ(centre.m_nNextGame, c.mapReturn) << c.what;
        // State 3, the leaving state, must also have made the game passive, whichever way it went
        // on.
        if (game && c.stateBefore == 3) EXPECT_TRUE(game->passive) << c.what;
        if (game) centre.ForgetGame(game);
        // The rows without a game rely on this being null.
        g_pMainGame = nullptr;
    }
}

TEST_F(FrameTest, ThePauseRequestHoldsTheMainGameWhilePlaying) {
    FrameGame* game = StartMainGame();
    centre.m_nPlayState = 2;
    PauseRequested() = true;
    centre.Update(0.016f);
    EXPECT_EQ(game->CountOf("Update"), 0) << "\"ButtonPause\" holds the game";
    PauseRequested() = false;
    centre.Update(0.016f);
    EXPECT_EQ(game->CountOf("Update"), 1);
}

TEST_F(FrameTest, NoMainGameEndsTheFrameBeforeTheTexts) {
    centre.m_pTextScores = Top(2, "text_scores");
    centre.m_pTextScores->SetText(L"unchanged");
    centre.m_nPlayState = 2;
    centre.Update(0.016f);
    EXPECT_EQ(centre.m_pTextScores->text, L"unchanged");
    FrameGame* game = StartMainGame();
    game->timeLimit = 100;
    GetScoreCounter().score = 40;
    GetScoreCounter().second = 2;
    // Set again because the frame without a main game has moved the state to 0. The text then
    // shows the sum of both counters, 40 + 2 = 42.
    centre.m_nPlayState = 2;
    centre.Update(0.016f);
    EXPECT_EQ(centre.m_pTextScores->text, L"42");
}

TEST_F(FrameTest, SwitchAlphaWithAndWithoutTranslation) {
    for (bool translate : {false, true}) {
        GameParams().alpha_translate = translate;
        FrameGame* game = StartMainGame();
        auto* outgoing = new FakeGame(&desc);
        g_pOutgoingGame = outgoing;
        // The fade of the new game starts from nothing. With alpha_translate a step of 0.01 brings
        // it to 8 and the outgoing game to 255 - 8 = 247; without it the same step reaches 255 at
        // once.
        g_fMainGameAlpha = 0;
        centre.m_nPlayState = 2;
        centre.Update(0.01f);
        if (!translate) {
            EXPECT_EQ(game->alpha, 255.0f) << "full alpha after one frame";
            EXPECT_EQ(g_pOutgoingGame, nullptr) << "the outgoing game is dropped on arrival";
        } else {
            EXPECT_FLOAT_EQ(game->alpha, 8.0f);
            EXPECT_FLOAT_EQ(outgoing->alpha, 247.0f);
            // The fade is not over in this case, so the outgoing game still exists and the test
            // has to give it up itself.
            centre.ForgetGame(outgoing);
        }
        centre.ForgetGame(game);
        g_pMainGame = nullptr;
    }
}

TEST_F(FrameTest, ForcedCompletionBonusOnlyFromTheDeveloperKey) {
    const struct {
        const char* what;
        bool developer;
        int expectedScore;
    } cases[] = {{"skip override", false, 0}, {"F5", true, 300000}};
    for (const auto& c : cases) {
        // The bonus is added to the counter and to the profile's record, so both start from zero
        // in each case.
        GetScoreCounter() = ScoreCounter();
        owner.mainRecord.m_nGlobalObjectPoints = 0;
        FrameGame* game = StartMainGame();
        game->complete = false;
        // Each case has only one cause for the early end: an override of 0 with F5 up, or F5 down
        // in cheat mode with the override off at -1. Both complete the game, but only the second
        // brings the 300000 points.
        desc.m_nNextGameOverride = c.developer ? -1 : 0;
        host.cheat = c.developer;
        engine->Input_SetKeyState(KEY_F1 + 4, c.developer ? 1 : 0);
        centre.m_nPlayState = 2;
        centre.m_bGameDone = false;
        centre.Update(0.016f);
        EXPECT_EQ(centre.m_nPlayState, 4) << c.what << ": the level ends though the game is not complete";
        EXPECT_TRUE(centre.m_bGameDone) << c.what;
        EXPECT_EQ(game->CountOf("CompleteAll"), 1) << c.what;
        EXPECT_EQ(GetScoreCounter().score, c.expectedScore) << c.what;
        EXPECT_EQ(owner.mainRecord.m_nGlobalObjectPoints, c.expectedScore) << c.what;
        centre.ForgetGame(game);
        g_pMainGame = nullptr;
    }
}

TEST_F(FrameTest, LevelEndWaitsForTheWinTime) {
    FrameGame* game = StartMainGame();
    desc.time_win = 2;
    centre.m_nPlayState = 4;
    centre.m_fLevelEndTimer = 0.05f;
    centre.Update(0.1f);
    EXPECT_EQ(centre.m_nPlayState, 4) << "the win time is below time_win";
    // Exactly time_win is enough; the level does not wait for the value to go past it.
    game->win = 2;
    centre.Update(0.1f);
    EXPECT_EQ(centre.m_nPlayState, 0);
    EXPECT_TRUE(centre.m_bLevelDoneNotice);
    EXPECT_TRUE(centre.m_bRestartOnPlay);
    EXPECT_EQ(sounds.Playing("game_end"), 1);
}

TEST_F(FrameTest, LevelEndOffersTheReplaySplash) {
    StartMainGame();
    centre.m_nPlayState = 4;
    centre.m_bExitSplashReplay = true;
    centre.m_fLevelEndTimer = 5;
    centre.Update(0.016f);
    EXPECT_EQ(centre.m_nPlayState, 13);
    CBaseGui* splash = Top(2, "exit_splash");
    EXPECT_TRUE(splash->FindChild("button_replay", true)->IsVisible());
    EXPECT_FALSE(splash->FindChild("button_ok", true)->IsVisible());
    EXPECT_FALSE(splash->FindChild("button_bonus", true)->IsVisible());
}

TEST_F(FrameTest, MapCheckAndZoomTransitions) {
    centre.m_nPlayState = 11;
    centre.m_nReturnGame = 3;
    profiles.current = nullptr;
    centre.Update(0.016f);
    EXPECT_EQ(centre.m_nPlayState, 2) << "without a profile";
    profiles.current = &owner;
    // Both states come back to playing and use up the return game, so a later frame does not find
    // the 3 again.
    for (int state : {11, 12}) {
        centre.m_nPlayState = state;
        centre.m_nReturnGame = 3;
        centre.Update(0.016f);
        EXPECT_EQ(centre.m_nPlayState, 2);
        EXPECT_EQ(centre.m_nReturnGame, -1);
    }

    centre.m_nPlayState = 15;
    centre.Update(0.016f);
    EXPECT_EQ(centre.m_nPlayState, 10) << "zoom without a main game";
    FrameGame* game = StartMainGame();
    centre.m_nPlayState = 15;
    centre.m_fZoomSpeed = 100;
    GetSceneScroll().offset = engVector{0, 0};
    centre.m_ZoomScrollTarget = engVector{30, 0};
    int frames = 0;
    // The limit turns a zoom that never ends into a failed check instead of a hanging test.
    while (centre.m_nPlayState == 15 && frames < 1000) {
        centre.Update(0.05f);
        ++frames;
    }
    EXPECT_EQ(centre.m_nPlayState, 10);
    EXPECT_FLOAT_EQ(game->scale, 1.3f);
    EXPECT_FLOAT_EQ(GetSceneScroll().offset.x, 30.0f) << "the scroll follows the zoom to its target";
    EXPECT_GT(frames, 1);
}

TEST_F(FrameTest, NextLocationAsksTheSplashToStartTheNextLevel) {
    const std::string maps = (root / "maps.xml").string();
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // ReadLevels opens it.
    std::ofstream(maps) << "<Levels><Level><name>garden</name></Level><Level><name>attic</name></Level></Levels>";
    // The level list is global and is replaced by the two levels above; the copy is put back at
    // the end of the test.
    LevelList saved = g_LevelList;
    g_LevelList.ReadLevels(maps);
    owner.mainRecord.m_srLevel = "garden";
    g_sStartLevel.clear();
    centre.StartNextLevelMove(false);
    EXPECT_EQ(centre.m_nPlayState, 14);
    int frames = 0;
    int switchedTo = 0;
    // Each pass runs one frame and then lets any requested switch happen. At 0.05 a frame the loop
    // gives up after 100 frames, that is after 5 seconds of game time.
    while (switchedTo != kSplashSceneKind && frames < 100) {
        centre.Update(0.05f);
        ++frames;
        switchedTo = KindSwitchedToOnNextUpdates();
    }
    EXPECT_EQ(switchedTo, kSplashSceneKind);
    EXPECT_GT(frames, 1) << "the location fades out first";
    // The splash empties the saved location: the start level is what takes the player on.
    EXPECT_EQ(g_sStartLevel, "attic");
    EXPECT_FALSE(owner.mainRecord.m_bGameFinished);
    g_sStartLevel.clear();
    g_LevelList = saved;
}

TEST_F(FrameTest, NextLocationWithoutNextLevelOrComicsReturnsToTheMenu) {
    const std::string maps = (root / "maps.xml").string();
    // "garden" is the only level and also the saved one, so there is no next level to move on to.
    std::ofstream(maps) << "<Levels><Level><name>garden</name></Level></Levels>";
    LevelList saved = g_LevelList;
    g_LevelList.ReadLevels(maps);
    owner.mainRecord.m_srLevel = "garden";
    // The listeners stay registered until TearDown clears the event manager.
    GetEventManager().AddListener(1, 28, kAnySender, 0, &CountFrameStoryEvent);
    GetEventManager().AddListener(1, 30, kAnySender, 0, &RecordMainGameFinished);
    g_frameStoryEvents = 0;
    g_frameEndEvents.clear();

    // The player block's "comics_end" pages are the last level's final comics.
    TLocation location;
    location.Players_Desc_Blocks.emplace_back();
    location.Players_Desc_Blocks[0].comics_end = {"page1"};
    g_pLoadedLocation = &location;
    g_pRightMenu = Top(2, "right_menu");
    centre.m_nPlayState = 14;
    centre.Update(0.016f);
    EXPECT_EQ(centre.m_nPlayState, 16) << "a final comics follows";
    EXPECT_EQ(play.comicsPages, std::vector<std::string>{"page1"});
    // With a comics still to be shown the story is not over, so neither end event may have been
    // sent yet.
    EXPECT_EQ(g_frameStoryEvents, 0);
    EXPECT_TRUE(g_frameEndEvents.empty());

    // The same state is entered again without pages, and now the end itself happens: both events,
    // the finished flag in the record and the switch to the main menu.
    location.Players_Desc_Blocks[0].comics_end.clear();
    centre.m_nPlayState = 14;
    centre.Update(0.016f);
    EXPECT_EQ(g_frameStoryEvents, 1);
    EXPECT_EQ(g_frameEndEvents, (std::vector<int>{28, 30})) << "the main game's end follows the story's";
    EXPECT_TRUE(owner.mainRecord.m_bGameFinished);
    EXPECT_EQ(g_nFadeAction, 3);
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 1);
    g_pLoadedLocation = nullptr;
    g_LevelList = saved;
}

}  // namespace

namespace {

// "Get_Object" at (300, 200) with a 100 x 80 frame and a pause before closing; the location's press
// closes it only outside its frame, only when it is fully shown, and after its pause.
TEST_F(FrameTest, APressOutsideTheReceivedObjectsFrameClosesItAfterItsPause) {
    WriteLayout("get.xml", FrameCtrl("frame", "<type>BackGround</type><size x=\"100\" y=\"80\"/>", "CBackGround"));
    // Replaces the screen that SetUp wrote, so the usual controls such as "CloseMiniWindowBtn" are
    // not in this layout.
    WriteLayout("screen.xml", FrameCtrl("Get_Object",
                                        "<type>Dialog</type><pos x=\"300\" y=\"200\"/><visible>0</visible>"
                                        "<effect_active>1</effect_active><pause_before_closing>0.5</pause_before_closing>"
                                        "<ext_path>get.xml</ext_path>",
                                        "CXDialog"));
    ASSERT_TRUE(Load(2, "screen.xml"));
    // Lookups made on the first screen may still be cached, and they would name controls that the
    // reload has replaced.
    ClearGuiObjectCache();
    StartMainGame();
    auto* getObject = dynamic_cast<CXDialog*>(Top(2, "Get_Object"));
    ASSERT_NE(getObject, nullptr);
    // One full click in two frames. The release needs a frame of its own, or the next press would
    // look like a button still held down.
    auto pressAt = [&](float x, float y) {
        host.mouseX = x, host.mouseY = y;
        engine->Input_SetKeyState(KEY_LBUTTON, 1);
        centre.Update(0.016f);
        engine->Input_SetKeyState(KEY_LBUTTON, 0);
        centre.Update(0.016f);
    };
    getObject->Show();
    // The engine's timer moves the opening effect, so it is given a step only around UpdateInput.
    // With the step back at 0, the frames inside pressAt leave the effect where it is.
    engine->Timer_SetDelta(0.1f, 1);
    getObject->UpdateInput(0);
    engine->Timer_SetDelta(0, 1);
    pressAt(600, 500);
    EXPECT_EQ(getObject->dialogState, CXDialog::Opening) << "not fully shown yet";
    engine->Timer_SetDelta(1, 1);
    getObject->UpdateInput(0);
    engine->Timer_SetDelta(0, 1);
    ASSERT_TRUE(getObject->IsFullyShown());
    // The frame runs from (300, 200) to (300 + 100, 200 + 80) = (400, 280), and this corner still
    // belongs to it. At (401, 280) the press is outside by one.
    pressAt(400, 280);
    EXPECT_EQ(getObject->dialogState, CXDialog::Shown) << "the frame's last point is inside";
    pressAt(401, 280);
    EXPECT_EQ(getObject->dialogState, CXDialog::WaitingToClose) << "one past it: the pause runs";
    // Exactly the pause_before_closing of 0.5, which is enough to finish the closing.
    getObject->UpdateInput(0.5f);
    EXPECT_EQ(getObject->dialogState, CXDialog::Closed);
    EXPECT_TRUE(getObject->result);
}

}  // namespace
