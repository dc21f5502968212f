// Additional games over the location: the start (partner variant, registration, save trace, window
// placement and exit points, open effect), the undone start, the close and the finish of stacked
// games, and the mini window's support (templates, layout by progress state, close requests).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreLog.h"
#include "core/EventManager.h"
#include "data/GameParamsGlobal.h"
#include "data/LocationRecords.h"
#include "engine/resources/ResourceManager.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameFactory.h"
#include "flow/GameStage.h"
#include "flow/GameStateQueries.h"
#include "flow/GuiLookup.h"
#include "flow/PlayHost.h"
#include "tests/support/NullPlayHost.h"
#include "tests/support/TutorialStepKind.h"
#include "game/BaseGame.h"
#include "player/PlayerHost.h"
#include "player/SaveRecords.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGame.h"
#include "tests/support/FakeProfiles.h"
#include "tests/support/FakeWorldObject.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr int kMiniType = 15;  // a mini-game type of the type table; FakeGame stands in for its class

// A main game that records which finished games it is told of.
struct TellingGame : FakeGame {
    using FakeGame::FakeGame;
    // The number is logged before the answer is given, so a test that sets answer to false still
    // sees what was offered, as in told == {1, 3}.
    bool ApplyObjectKey(int number) override {
        told.push_back(number);
        return answer;
    }
    // A null request is logged as -1. The number goes into the log before onStart runs, because
    // onStart may itself start a game while the centre is still inside its close.
    void StartSubGame(TSubGameDesc* request) override {
        const int number = request ? request->game : -1;
        started.push_back(number);
        if (onStart) onStart(number);
    }
    std::function<void(int)> onStart;
    std::vector<int> told;
    std::vector<int> started;
    bool answer = true;
};

// A game whose saved texts do not restore it, so it loads its scene file.
struct SceneLoadingGame : FakeGame {
    SceneLoadingGame() { miniGame = true; }
    bool ApplyDescriptionFields(GameStateRecord&, bool) override { return false; }
    bool LoadSceneFile(TGame*) override {
        ++sceneLoads;
        return true;
    }
    int sceneLoads = 0;
};

struct AddlyHost : NullPlayHost {};

// The listener is a free function that cannot reach the fixture, so its count lives at namespace
// scope. It outlives a test, which is why SetUp sets it back to 0.
int g_addlyClosedEvents = 0;
void CountAddlyClosed(EventSender, uintptr_t) { ++g_addlyClosedEvents; }

// One sub-location with games 0 to 4 and a real control centre working on it. Game 0 is the main
// game; its entries open games 1 and 3, and game 1's entry opens game 2 on top of it. Game 4 has
// no entry, so tests use it just as a number that some other game points to. The state the centre
// works on is partly global, so SetUp and TearDown have to mirror each other.
struct AddlyGameTest : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        ResetFlowGlobals();
        g_pGameControlCenter = &centre;
        ResetGameFamilyTests();
        ClearGuiObjectCache();
        GetWorldObjectRegistry().ReleaseAll();
        GetEventManager().Clear();
        g_addlyClosedEvents = 0;
        GetEventManager().AddListener(1, 20, kAnySender, 0, CountAddlyClosed);
        SetPlayHost(&playHost);
        // Tests write to the global parameters (exit points, effect switches), so a full copy is
        // kept here and TearDown writes it back.
        savedParams = GameParams();

        // The two back pictures differ in size on purpose: 1024 by 768 fills the screen and 200 by
        // 100 does not, and the exit point test relies on that difference.
        WritePng("Textures/design.png", 1024, 768);
        WritePng("Textures/small.png", 200, 100);
        WritePng("Textures/btn.png", 8, 8);
        Write("loc.res",
              "Texture design { filename = \"Textures/design.png\" }\n"
              "Texture small { filename = \"Textures/small.png\" }\n"
              "Texture btn { filename = \"Textures/btn.png\" }\n"
              "Sprite back_design { texture = design rect = 0, 0, 1024, 768 }\n"
              "Sprite back_small { texture = small rect = 0, 0, 200, 100 }\n"
              "Sprite close_a { texture = btn rect = 0, 0, 8, 8 }\n"
              "Sprite close_b { texture = btn rect = 0, 0, 8, 8 }\n");
        // The manager is given loc.res by name, so the file and the pictures it refers to are
        // written first.
        resources = std::make_unique<ResourceManager>("loc.res");
        g_pLocationResources = resources.get();
        WriteLayout("screen.xml", Ctrl("CloseMiniWindowBtn") + Ctrl("SkipMiniWindowBtn") + Ctrl("ShowMoveLocation") +
                                      Ctrl("hint_splash") + Ctrl("MiniGameDiffEasy") + Ctrl("MiniGameDiffHard"));
        ASSERT_TRUE(Load(2, "screen.xml"));

        // The centre's games come from here. A test picks another class by setting makeGame before
        // the start. The created list holds plain pointers and is not cleared when a game closes,
        // so an entry may be dereferenced only while its game is open; after that just the size of
        // the list is of use.
        RegisterGameClass(FindGameTypeRow(kMiniType)->className, [this]() -> CBaseGame* {
            CBaseGame* game = makeGame ? makeGame() : new FakeGame(nullptr, true);
            // Fakes report their deletion into the fixture's counter, since the centre owns the
            // games and deletes them itself. SceneLoadingGame derives from FakeGame and is counted
            // too.
            if (auto* fake = dynamic_cast<FakeGame*>(game)) fake->deletions = &deleted;
            created.push_back(game);
            return game;
        });

        profiles.current = &owner;
        // A start needs this saved record. Tests that want a start to fail clear the map, and the
        // centre then undoes the start.
        owner.mainRecord.m_mapGames[0] = GameStateRecord();
        TSubLocation sub;
        sub.n = 0;
        for (int n : {0, 1, 2, 3, 4}) {
            TGame g;
            g.n = n;
            // Game 0 is made by hand below as the TellingGame; the others share the registered
            // type, so the factory above builds them.
            g.game_type = n == 0 ? 0 : kMiniType;
            sub.Games.push_back(g);
        }
        location.Location.push_back(sub);
        g_pLoadedLocation = &location;
        // Pointers into the location are taken only after the sub-location with its full list of
        // games is in place. Adding games or sub-locations later could move the vectors' storage
        // and leave these pointers, and g_pMainGameDesc, dangling.
        g_pCurrentSubLocation = &location.Location[0];
        m_nCurrentSubLocation = 0;
        // Triggers and the close trace name a game by its id, here "well". With an empty id the
        // number is used instead, as "2" in the test that finishes two games.
        Game(1).id = "well";
        mainGame = std::make_unique<TellingGame>(&Game(0));
        g_pMainGame = mainGame.get();
        g_pMainGameDesc = &Game(0);
        // The vectors are window position, window offset and close button delta. Game 1's button
        // therefore lands at 100 + 300, 50 + 5 = (400, 55), and game 2's at 400 + 20, 300 + 30 =
        // (420, 330), far enough apart to tell whose layout is in force.
        Game(0).subgames = {Entry(1, {100, 50}, {0, 0}, {300, 5}), Entry(3, {0, 0}, {0, 0}, {0, 0})};
        Game(1).subgames = {Entry(2, {400, 300}, {0, 0}, {20, 30})};
    }
    // Games still open are finished first, while the main game, the controls and the resources
    // they may use are alive. The globals are cleared before the objects behind them go, and the
    // base fixture comes down last.
    void TearDown() override {
        if (g_pMainGameDesc) centre.FinishAdditionalGame(nullptr);
        g_pMainGame = nullptr;
        mainGame.reset();
        // The registered factory captures this fixture, so it must not stay registered once the
        // fixture is destroyed.
        UnregisterGameClass(FindGameTypeRow(kMiniType)->className);
        GetWorldObjectRegistry().ReleaseAll();
        GetEventManager().Clear();
        GameParams() = savedParams;
        SetPlayHost(nullptr);
        ResetFlowGlobals();
        ClearGuiObjectCache();
        g_pLoadedLocation = nullptr;
        resources.reset();
        GuiFixture::TearDown();
    }

    // The lookup result is dereferenced unchecked, so n has to be one of the numbers 0 to 4 that
    // SetUp creates.
    TGame& Game(int n) { return *location.Location[0].FindGame(n); }
    static TSubGameDesc Entry(int game, engVector pos, engVector offset, engVector delta) {
        TSubGameDesc d;
        d.game = game;
        d.mini_window = true;
        d.clk_object = "door";
        d.sub_game_block.window_pos = pos;
        d.sub_game_block.window_offset = offset;
        d.sub_game_block.button_delta = delta;
        return d;
    }
    // Returns the entry inside the location, not a copy, so what a test changes here is what the
    // next start reads. A missing entry throws, which fails the test instead of handing back a bad
    // reference.
    TSubGameDesc& EntryOf(int owner, int game) {
        for (TSubGameDesc& d : Game(owner).subgames)
            if (d.game == game) return d;
        throw std::runtime_error("no entry");
    }
    // Game 2 is opened through game 1's entry and other games through the main game's. Start(4)
    // would throw, because no entry leads to game 4.
    void Start(int n) { centre.PlayAddlyGame(n, &EntryOf(n == 2 ? 1 : 0, n), false, false); }
    CBaseGui* Control(const char* name) { return FindGuiObject(name); }
    engVector PositionOf(const char* name) { return Control(name)->position; }
    // A world object whose state waits for the trigger kind with this name; its iterations tell
    // whether the trigger fired.
    FakeWorldObject& Waiting(const char* kind, const std::string& name) {
        // The running size of the list makes the object names unique: w0, w1 and so on.
        auto* object = new FakeWorldObject("w" + std::to_string(waiting.size()));
        object->AddState(kind, name + "|").AddState();
        // What fired is recorded as kind and name, for example "CLOSE_FRAME:well", in the order of
        // firing, so a test can compare whole sequences.
        object->onIterate = [this, kind, name](FakeWorldObject&, int) { fired.push_back(std::string(kind) + ":" + name); };
        object->EnterState(0);
        waiting.emplace_back(object);
        return *object;
    }
    std::vector<std::string> Traces() const { return profiles.traces; }
    // Lines are compared whole, so counting "step 1" does not also count "step 10".
    int CountTrace(const std::string& line) const {
        return static_cast<int>(std::count(profiles.traces.begin(), profiles.traces.end(), line));
    }

    AddlyHost playHost;
    FakeProfileQueries profiles;
    FakeSaveLocationOwner owner;
    TLocation location;
    std::unique_ptr<ResourceManager> resources;
    std::unique_ptr<TellingGame> mainGame;
    CGameControlCenter centre;
    std::vector<CBaseGame*> created;
    // Left empty, the factory builds a plain FakeGame.
    std::function<CBaseGame*()> makeGame;
    int deleted = 0;
    // Holds a reference to each waiting object, which keeps it alive until the test ends even when
    // the registry lets go of it.
    std::vector<intrusive_ptr<FakeWorldObject>> waiting;
    std::vector<std::string> fired;
    TGameParams savedParams;
};

// ---- the start ----

TEST_F(AddlyGameTest, StartRegistersTheGameTracesEveryStepAndPlacesItsButtons) {
    TSubGameDesc& entry = EntryOf(0, 1);
    entry.sub_game_block.window_offset = {10, 20};
    entry.sub_game_block.button_skip_delta = {40, 60};
    Start(1);
    ASSERT_EQ(created.size(), 1u);
    CBaseGame* game = created[0];
    EXPECT_EQ(g_pAdditionalGame, game);
    EXPECT_TRUE(g_bAddlyGameRunning);
    EXPECT_EQ(Game(1).m_pGame, game);
    // The main game's description holds the stack of open additional games, with the topmost last.
    EXPECT_EQ(Game(0).m_AddlyGames, std::vector<TGame*>{&Game(1)});
    ASSERT_EQ(centre.m_AddlyStages.size(), 1u);
    EXPECT_EQ(centre.m_AddlyStages[0].stage->GetGame(), game);
    EXPECT_EQ(game->subGameDesc, &entry);
    // Position plus offset: 100 + 10 and 50 + 20.
    EXPECT_FLOAT_EQ(game->windowPosition.x, 110);
    EXPECT_FLOAT_EQ(game->windowPosition.y, 70);
    // The window position holds the offset once; the button adds its own delta.
    EXPECT_FLOAT_EQ(PositionOf("CloseMiniWindowBtn").x, 100 + 300 + 10);
    EXPECT_FLOAT_EQ(PositionOf("CloseMiniWindowBtn").y, 50 + 5 + 20);
    EXPECT_FLOAT_EQ(PositionOf("SkipMiniWindowBtn").x, 100 + 40 + 10);
    EXPECT_FLOAT_EQ(PositionOf("SkipMiniWindowBtn").y, 50 + 60 + 20);
    // A new game state starts at 0 and, without a top picture, is advanced at once.
    EXPECT_EQ(owner.mainRecord.m_mapGames[0].m_mapGameInts[1], 1);
    EXPECT_EQ(owner.mainRecord.m_mapGames[0].m_mapVariantChoice[1], 0);

    std::vector<std::string> steps;
    for (const std::string& line : Traces())
        if (line.rfind("CGameControlCenter::PlayAddlyGame step ", 0) == 0) steps.push_back(line.substr(39));
    // The prefix cut off above is 39 characters long. A step "9_1" would match it as well, so the
    // exact list also shows that the saved texts restored the game and no scene file was loaded.
    EXPECT_EQ(steps, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"}));
    EXPECT_EQ(CountTrace("CGameControlCenter::PlayAddlyGame game_n=1"), 1);

    // A game that already runs is not started again.
    Start(1);
    EXPECT_EQ(created.size(), 1u);
    EXPECT_EQ(Game(0).m_AddlyGames.size(), 1u);
    // Step 2 still counts one, so the second call gives up before reaching it and creates nothing.
    EXPECT_EQ(CountTrace("CGameControlCenter::PlayAddlyGame step 2"), 1);
}

TEST_F(AddlyGameTest, TheClickedObjectHidesWhileItsWindowIsOpenAndThePlayerTierSeesTheWindow) {
    GameEntry* entry = GetWorldObjectRegistry().RegisterGame(0, 0, 100, 100, mainGame.get());
    // The name matches the clk_object of the entries, which is how the centre finds the object to
    // hide.
    auto* door = new FakeWorldObject("door");
    door->desc.hide_in_open_frame = true;
    entry->objects.push_back(WorldObjectRef(door));
    // The player host answers from the centre only once these hooks are in. The fixture's TearDown
    // does not take them out, so the test ends by resetting the host.
    InstallControlCentrePlayerHooks();
    EXPECT_FALSE(GetPlayerHost().additionalGameInMiniWindow());
    Start(1);
    EXPECT_FALSE(door->visible);
    EXPECT_TRUE(GetPlayerHost().additionalGameInMiniWindow());
    // The button only raises a request and shows the door again. The game stays open until
    // CloseMiniWindow runs, which is why the host's answer is checked after that call.
    centre.OnCloseMiniWindowButton(nullptr);
    EXPECT_TRUE(centre.m_bMiniCloseRequest);
    EXPECT_TRUE(door->visible);
    centre.CloseMiniWindow(false, false);
    EXPECT_FALSE(GetPlayerHost().additionalGameInMiniWindow());
    ResetPlayerHost();
}

TEST_F(AddlyGameTest, TheSceneFileLoadsAndIsTracedOnlyWhenTheSavedTextsDoNotRestore) {
    makeGame = [] { return new SceneLoadingGame; };
    Start(1);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(static_cast<SceneLoadingGame*>(created[0])->sceneLoads, 1);
    const std::vector<std::string> traces = Traces();
    // Gives the position of a step in the trace, or the position past the end when it is absent. A
    // missing 9_1 therefore fails the second comparison below, because no step lies beyond the
    // end.
    auto at = [&](const std::string& step) {
        return std::find(traces.begin(), traces.end(), "CGameControlCenter::PlayAddlyGame step " + step) - traces.begin();
    };
    EXPECT_LT(at("8"), at("9_1"));
    EXPECT_LT(at("9_1"), at("9"));
}

TEST_F(AddlyGameTest, AStartWithoutSavedStateIsUndoneWholeWithItsPartner) {
    // With a partner the start creates two games, so the undo has two to delete and two m_pGame
    // pointers to clear.
    Game(1).hard_game = 3;
    owner.mainRecord.m_mapGames.clear();
    Start(1);
    EXPECT_EQ(created.size(), 2u);
    EXPECT_EQ(deleted, 2);
    EXPECT_TRUE(Game(0).m_AddlyGames.empty());
    EXPECT_TRUE(centre.m_AddlyStages.empty());
    EXPECT_EQ(g_pAdditionalGame, nullptr);
    EXPECT_FALSE(g_bAddlyGameRunning);
    EXPECT_EQ(Game(1).m_pGame, nullptr);
    EXPECT_EQ(Game(3).m_pGame, nullptr);
    // The start stops before step 6, after both games were created but before anything later was
    // set up.
    EXPECT_EQ(CountTrace("CGameControlCenter::PlayAddlyGame step 6"), 0);

    // Over a running game the failed start leaves that game current.
    owner.mainRecord.m_mapGames[0] = GameStateRecord();
    // -1 means no partner, so from here a start creates a single game.
    Game(1).hard_game = -1;
    Start(1);
    CBaseGame* lower = g_pAdditionalGame;
    ASSERT_NE(lower, nullptr);
    // Game 1 is already open, so taking the record away now affects just the start of game 2. The
    // undo has to put game 1 back as the current game and not simply clear the pointer.
    owner.mainRecord.m_mapGames.clear();
    Start(2);
    EXPECT_EQ(g_pAdditionalGame, lower);
    EXPECT_TRUE(g_bAddlyGameRunning);
    EXPECT_EQ(Game(0).m_AddlyGames, std::vector<TGame*>{&Game(1)});
    EXPECT_EQ(centre.m_AddlyStages.size(), 1u);
}

TEST_F(AddlyGameTest, TheHardVariantIsThePartnerAndRunsHidden) {
    // Both variants are named to show which one wins: game 3 is created and game 4 is not.
    Game(1).easy_game = 4;
    Game(1).hard_game = 3;
    Start(1);
    ASSERT_EQ(created.size(), 2u);
    CBaseGame* game = created[0];
    CBaseGame* partner = created[1];
    EXPECT_EQ(partner->GetGameNumber(), 3);
    EXPECT_EQ(g_pAdditionalGame, game);
    EXPECT_EQ(game->linkedGame, partner);
    EXPECT_EQ(partner->linkedGame, game);
    EXPECT_TRUE(partner->partnerFlag);
    EXPECT_FLOAT_EQ(partner->alpha, 255);
    EXPECT_FLOAT_EQ(game->alpha, 0);
    // The partner gets a stage of its own, so there are two stages, but it is not put on the stack
    // of open games.
    EXPECT_EQ(Game(0).m_AddlyGames, std::vector<TGame*>{&Game(1)});
    EXPECT_EQ(centre.m_AddlyStages.size(), 2u);
    EXPECT_EQ(Game(4).m_pGame, nullptr);
}

TEST_F(AddlyGameTest, DisableBackSoundHandsTheBackSoundsToTheGame) {
    Game(1).game_params = {"Disable_Back_Sound"};
    Start(1);
    EXPECT_EQ(centre.m_pLastMusicGame, &Game(1));
    // Cleared so that the second half sees only what the start of game 2 does. Its parameter has a
    // suffix, and the entry has to match as a whole.
    centre.m_pLastMusicGame = nullptr;
    Game(2).game_params = {"Disable_Back_Sound:1"};  // not the entry itself
    Start(2);
    EXPECT_EQ(centre.m_pLastMusicGame, nullptr);
}

TEST_F(AddlyGameTest, OpenPointEffectAndTriggerSevenByTheSwitches) {
    // Activation (-1, -1) means no point is set, and the open point is then the mouse position.
    // The field opened tells whether OPEN_FRAME fires during the start itself: with effect 0 there
    // is nothing to wait for, while effects 1 and 2 hold it back.
    struct Case {
        engVector activation;
        bool paramsOff, gameOff, specialScale;
        int effect, effectState;
        engVector point;
        bool opened;
    };
    const Case cases[] = {
        {{-1, -1}, false, false, false, 1, 1, {70, 80}, false},
        {{200, 150}, false, false, false, 1, 1, {200, 150}, false},
        {{-1, -1}, false, false, true, 2, 1, {70, 80}, false},
        {{-1, -1}, true, false, false, 0, 0, {70, 80}, true},
        {{-1, -1}, false, true, true, 0, 0, {70, 80}, true},
    };
    host.mouseX = 70;
    host.mouseY = 80;
    for (const Case& c : cases) {
        // The number only labels a failing row: effect 2 without the trigger gives 20, effect 0
        // with it gives 1.
        SCOPED_TRACE(c.effect * 10 + c.opened);
        fired.clear();
        Waiting("OPEN_FRAME", "well");
        GameParams().disable_frame_scale_from_point_effect = c.paramsOff;
        Game(1).activation_scale_pos = c.activation;
        Game(1).disable_activation_scale_effect = c.gameOff;
        // The special scale counts as set when up_max differs from the neutral 1.0; 1.5 selects
        // effect 2.
        Game(1).special_scale_effect.up_max = c.specialScale ? 1.5f : 1.0f;
        Start(1);
        ASSERT_NE(g_pAdditionalGame, nullptr);
        EXPECT_EQ(centre.m_nMiniOpenEffect, c.effect);
        EXPECT_EQ(centre.m_nMiniEffectState, c.effectState);
        EXPECT_FLOAT_EQ(g_pAdditionalGame->openPoint.x, c.point.x);
        EXPECT_FLOAT_EQ(g_pAdditionalGame->openPoint.y, c.point.y);
        // The phase follows the special scale alone. In the last row the game switches the open
        // effect off, so the effect is 0, yet the phase is still 1.
        EXPECT_EQ(g_pAdditionalGame->specialScalePhase, c.specialScale ? 1 : 0);
        EXPECT_EQ(!fired.empty(), c.opened);
        // Closes the game so that the next row can start it afresh; a running game would not be
        // started again.
        centre.FinishAdditionalGame(nullptr);
    }
}

TEST_F(AddlyGameTest, TheBackSizeChoosesTheExitPointsFrameType) {
    // Frame type 1 is matched to a back that fills the screen and type 0 to a smaller one. The
    // side then chooses the edge whose middle is the base of the exit point.
    CFrameHintExitPoint design;  // bottom side of a full-screen back
    design.frame_type = 1;
    design.frame_side = 2;
    design.position_offset = {5, 6};
    CFrameHintExitPoint framed;  // right side of a smaller back
    framed.frame_type = 0;
    framed.frame_side = 1;
    CFrameHintExitPoint later = framed;  // never looked at: the first entry of a type decides
    later.position_offset = {1000, 1000};
    GameParams().frame_hint_exit_points = {design, framed, later};
    struct Case {
        const char* back;
        engVector exit;
    };
    // Full-screen back, middle of the bottom edge: 512 + 5 + 100 + 10 = 627 and 768 + 6 + 50 + 20
    // = 844, from edge, point offset, window position and window offset. Small back, middle of the
    // right edge: 200 + 100 + 10 = 310 and 50 + 50 + 20 = 120. Had the later entry been used, both
    // would be 1000 larger.
    const Case cases[] = {{"back_design", {512 + 5 + 100 + 10, 768 + 6 + 50 + 20}},
                          {"back_small", {200 + 100 + 10, 50 + 50 + 20}}};
    TSubGameDesc& entry = EntryOf(0, 1);
    entry.sub_game_block.window_offset = {10, 20};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back);
        entry.sub_game_block.back_spt = c.back;
        Start(1);
        EXPECT_FLOAT_EQ(Game(1).exit_pos.x, c.exit.x);
        EXPECT_FLOAT_EQ(Game(1).exit_pos.y, c.exit.y);
        EXPECT_FLOAT_EQ(Game(1).exit_pos_after.y, c.exit.y);
        centre.FinishAdditionalGame(nullptr);
    }
}

// ---- the close and the finish ----

TEST_F(AddlyGameTest, CloseHandsTheResultOnlyForACompleteOrForcedGameAndNeverWhileSkipping) {
    struct Case {
        bool complete, force, skipping, told;
    };
    // The result is told when the game is complete or the close is forced. Skipping overrides
    // both, as the last row shows with everything set.
    const Case cases[] = {{false, false, false, false}, {true, false, false, true},
                          {false, true, false, true},   {true, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complete * 100 + c.force * 10 + c.skipping);
        mainGame->told.clear();
        fired.clear();
        deleted = 0;
        Waiting("CLOSE_FRAME", "well");
        Start(1);
        static_cast<FakeGame*>(g_pAdditionalGame)->complete = c.complete;
        centre.m_bMiniWindowSkipping = c.skipping;
        centre.CloseMiniWindow(false, c.force);
        EXPECT_EQ(mainGame->told, c.told ? std::vector<int>{1} : std::vector<int>{});
        // The trigger fires in every row, whether or not the result was told.
        EXPECT_EQ(fired, std::vector<std::string>{"CLOSE_FRAME:well"});
        EXPECT_EQ(deleted, 1);
        EXPECT_TRUE(Game(0).m_AddlyGames.empty());
        EXPECT_EQ(Game(1).m_pGame, nullptr);
        EXPECT_EQ(g_pAdditionalGame, nullptr);
        EXPECT_FALSE(g_bAddlyGameRunning);
        // The close clears the skipping flag itself, so it cannot carry over and silence the next
        // game's result.
        EXPECT_FALSE(centre.m_bMiniWindowSkipping);
        EXPECT_TRUE(centre.m_AddlyStages.empty());
        // The close trace names the game by its id, while the start trace uses its number. The
        // traces are emptied after each row, so the count stays at one.
        EXPECT_EQ(CountTrace("CGameControlCenter::CloseMiniWindow game_n=well"), 1);
        profiles.traces.clear();
    }
}

TEST_F(AddlyGameTest, AGameWithExitToStartsThatGameWhenItCloses) {
    // The close passes this number to the main game's StartSubGame. The TellingGame here only
    // records it, so game 4 is not really opened.
    Game(1).exit_to = 4;
    Start(1);
    centre.CloseMiniWindow(false, false);
    EXPECT_EQ(mainGame->started, std::vector<int>{4});
    Start(2);
    centre.CloseMiniWindow(false, false);
    EXPECT_EQ(mainGame->started, std::vector<int>{4}) << "no exit_to, no start";
}

TEST_F(AddlyGameTest, ThePartnersNumberIsToldWhenTheMainGameDoesNotTakeTheGamesOwn) {
    Game(1).hard_game = 3;
    Start(1);
    mainGame->answer = false;
    static_cast<FakeGame*>(g_pAdditionalGame)->complete = true;
    centre.CloseMiniWindow(false, false);
    // The game's own number 1 is offered first. Only because it is refused does the partner's
    // number 3 follow.
    EXPECT_EQ(mainGame->told, (std::vector<int>{1, 3}));
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(Game(3).m_pGame, nullptr);
    EXPECT_TRUE(centre.m_AddlyStages.empty());
}

TEST_F(AddlyGameTest, ClosingTheTopOfTwoMakesTheLowerTheWindowGameWithItsOwnButtons) {
    // Different sprites for the two windows make it visible whether the button is dressed again
    // for the lower game or keeps the look of the closed one.
    EntryOf(0, 1).sub_game_block.button_spt_active = "close_a";
    EntryOf(1, 2).sub_game_block.button_spt_active = "close_b";
    // A down_max other than the neutral 1.0 makes the lower game come back with the special scale:
    // effect 2, phase 3.
    Game(1).special_scale_effect.down_max = 0.5f;
    Start(1);
    CBaseGame* lower = g_pAdditionalGame;
    Start(2);
    ASSERT_EQ(Game(0).m_AddlyGames.size(), 2u);
    EXPECT_FLOAT_EQ(PositionOf("CloseMiniWindowBtn").x, 400 + 20);
    centre.CloseMiniWindow(false, false);
    EXPECT_EQ(Game(0).m_AddlyGames, std::vector<TGame*>{&Game(1)});
    EXPECT_EQ(g_pAdditionalGame, lower);
    EXPECT_EQ(centre.m_pMiniWindowGame, lower);
    EXPECT_TRUE(g_bAddlyGameRunning);
    EXPECT_EQ(centre.m_nMiniOpenEffect, 2);
    EXPECT_EQ(lower->specialScalePhase, 3);
    // Back at game 1's own place (400, 55), not the (420, 330) of the window just closed.
    EXPECT_FLOAT_EQ(PositionOf("CloseMiniWindowBtn").x, 100 + 300);
    EXPECT_FLOAT_EQ(PositionOf("CloseMiniWindowBtn").y, 50 + 5);
    EXPECT_TRUE(Control("CloseMiniWindowBtn")->IsVisible());
    ASSERT_FALSE(Control("CloseMiniWindowBtn")->states.empty());
    EXPECT_EQ(Control("CloseMiniWindowBtn")->states[0].frames.at(0), resources->GetSprite("close_a"));
}

TEST_F(AddlyGameTest, OnlyExactlyOneClosesTheParentAlong) {
    // "11" guards against a match on the leading character, and "0" against taking the mere
    // presence of the parameter for a yes.
    for (const char* value : {"1", "11", "0"}) {
        SCOPED_TRACE(value);
        Game(2).game_params = {std::string("close_with_parent_minigame:") + value};
        Start(1);
        Start(2);
        centre.m_bMiniCloseRequest = false;
        centre.CloseMiniWindow(false, false);
        // Closing the parent along means raising a close request for it. Game 1 itself is still
        // open here, so game 2 can be started over it again.
        EXPECT_EQ(centre.m_bMiniCloseRequest, std::string(value) == "1");
        Start(2);
        centre.m_bMiniCloseRequest = false;
        // The first argument keeps the parent open and wins even over the value "1".
        centre.CloseMiniWindow(true, false);
        EXPECT_FALSE(centre.m_bMiniCloseRequest) << "keep-parent";
        centre.FinishAdditionalGame(nullptr);
    }
}

TEST_F(AddlyGameTest, AGameWithAPartnerBecomesTheFinishRequestUntilItIsDeleted) {
    Game(1).hard_game = 3;
    Start(1);
    CBaseGame* game = g_pAdditionalGame;
    // With a partner present the finish does not close anything yet. It notes the game as the
    // request, so the stack is unchanged and no closed event is sent.
    centre.FinishAdditionalGame(game);
    EXPECT_EQ(centre.m_pFinishRequest, game);
    EXPECT_EQ(Game(0).m_AddlyGames.size(), 1u);
    EXPECT_EQ(g_addlyClosedEvents, 0);
    centre.CloseMiniWindow(false, false);
    // The close deletes the game, so the request has to be dropped with it or it would point to a
    // deleted object.
    EXPECT_EQ(centre.m_pFinishRequest, nullptr);
}

TEST_F(AddlyGameTest, FinishingAllAnnouncesEachGameBeforeItsClose) {
    // With no id the triggers go by the number, hence the name "2" in the waits and in the
    // expected order.
    Game(2).id = "";
    for (const char* kind : {"START_CLOSE_FRAME", "CLOSE_FRAME"}) {
        Waiting(kind, "well");
        Waiting(kind, "2");
    }
    Start(1);
    Start(2);
    centre.FinishAdditionalGame(nullptr);
    // The top game goes first, and its close is complete before the lower game is announced.
    EXPECT_EQ(fired, (std::vector<std::string>{"START_CLOSE_FRAME:2", "CLOSE_FRAME:2", "START_CLOSE_FRAME:well",
                                               "CLOSE_FRAME:well"}));
    EXPECT_EQ(g_addlyClosedEvents, 2);
    EXPECT_TRUE(Game(0).m_AddlyGames.empty());
    EXPECT_EQ(deleted, 2);

    // Finishing down to a game keeps that game open.
    Start(1);
    CBaseGame* lower = g_pAdditionalGame;
    Start(2);
    // The game passed in is the one to stop at: game 2 above it is closed, and game 1 becomes
    // current again.
    centre.FinishAdditionalGame(lower);
    EXPECT_EQ(Game(0).m_AddlyGames, std::vector<TGame*>{&Game(1)});
    EXPECT_EQ(g_pAdditionalGame, lower);
}

TEST_F(AddlyGameTest, FinishingStopsWhenACloseStartsTheSameGameAgain) {
    std::vector<std::string> log;
    SetCoreLogSink([&](const std::string& line) { log.push_back(line); });
    Game(1).exit_to = 2;  // closing game 1 starts game 2 in its place
    // The new game is started from inside the close that the finish loop is waiting on. When the
    // loop looks again the stack is as high as before, now with game 2 on it, and without a stop
    // it could go on for as long as closes kept starting games.
    mainGame->onStart = [this](int n) { centre.PlayAddlyGame(n, &EntryOf(1, 2), false, false); };
    Start(1);
    CBaseGame* first = g_pAdditionalGame;
    centre.FinishAdditionalGame(nullptr);
    EXPECT_EQ(Game(0).m_AddlyGames, std::vector<TGame*>{&Game(2)});
    EXPECT_EQ(Game(1).m_pGame, nullptr) << "the closed game is the one that was on top";
    EXPECT_NE(g_pAdditionalGame, first);
    EXPECT_EQ(g_pAdditionalGame, Game(2).m_pGame);
    // The stop is reported in exactly one log line.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("FinishAdditionalGame") != std::string::npos; }),
              1);
    // TearDown finishes the game still open, so the restart chain is cut first. The sink is
    // removed because it refers to the local log.
    mainGame->onStart = nullptr;
    Game(1).exit_to = -1;
    SetCoreLogSink(nullptr);
}

// ---- the mini window's support ----

TEST_F(AddlyGameTest, TheDescriptionsOwnBlockDressesTheButtonsOncePerStart) {
    TSubGameDesc& entry = EntryOf(0, 1);
    entry.sub_game_block.button_spt_active = "close_a";
    centre.ApplyLocationItem(&entry);
    CBaseGui* close = Control("CloseMiniWindowBtn");
    ASSERT_EQ(close->states.size(), 5u);
    EXPECT_EQ(close->states[0].frames.at(0), resources->GetSprite("close_a"));
    EXPECT_TRUE(close->states[1].frames.empty()) << "no hover sprite named";
    entry.sub_game_block.button_spt_active = "close_b";
    centre.ApplyLocationItem(&entry);
    EXPECT_EQ(close->states[0].frames.at(0), resources->GetSprite("close_a")) << "applied once";
    // Only a new start makes the second sprite, close_b, take effect.
    Start(1);  // the start clears the applied flag, so the next application dresses again
    centre.ApplyLocationItem(&entry);
    EXPECT_EQ(close->states[0].frames.at(0), resources->GetSprite("close_b"));
}

TEST_F(AddlyGameTest, ATemplateGivesItsListedMembersAndKeepsTheOwnOffset) {
    TSubGameBlock tpl;
    tpl.window_pos = {7, 8};
    tpl.button_delta = {1, 2};
    tpl.back_spt = "back_design";
    location.Subgame_Desc_Blocks = {tpl};
    TSubGameDesc& entry = EntryOf(0, 1);
    // Index 0 picks the template just stored in the location. Its window position and button delta
    // replace the entry's (100, 50) and (300, 5), while the offset (3, 4) set on the entry
    // survives.
    entry.subgame_template_number = 0;
    entry.sub_game_block.window_offset = {3, 4};
    EXPECT_EQ(centre.ActivateSceneItem(1, 0), &entry);
    EXPECT_FLOAT_EQ(entry.sub_game_block.window_pos.x, 7);
    EXPECT_FLOAT_EQ(entry.sub_game_block.button_delta.y, 2);
    EXPECT_FLOAT_EQ(entry.sub_game_block.window_offset.x, 3);
    EXPECT_EQ(entry.sub_game_block.back_spt, "") << "backs are not taken from the template";
    EXPECT_EQ(centre.ActivateSceneItem(1, 1), nullptr);
    EXPECT_EQ(centre.ActivateSceneItem(-1, 0), nullptr);
}

TEST_F(AddlyGameTest, TheLayoutFollowsTheProgressStateAndFallsBackFromUnsetPositions) {
    TSubGameDesc& entry = EntryOf(0, 1);
    TSubGameBlock& block = entry.sub_game_block;
    block.back_spt = "back_small";
    block.window_offset = {10, 20};
    // An x of 10000 marks a position as not set.
    block.button_before_delta = {10000, 0};
    block.window_pos_after = {600, 400};
    block.button_after_delta = {7, 8};
    block.disable_frame_after = true;
    Start(1);
    CBaseGame* game = g_pAdditionalGame;
    struct Case {
        int state;
        engVector window, button;
        bool shown;
    };
    // State 2 uses the after values: window 600 + 10, 400 + 20 = (610, 420), button 610 + 7, 420 +
    // 8 = (617, 428). States 0 and 1 both give the normal layout, 100 + 10 + 300 = 410 and 50 + 20
    // + 5 = 75.
    const Case cases[] = {
        {0, {110, 70}, {410, 75}, true},    // "window_pos_before" 10000 falls back, and so does its delta
        {1, {110, 70}, {410, 75}, true},
        {2, {610, 420}, {617, 428}, false}, // the after frame is switched off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The layout reads the progress state from the saved record under the game's number, so
        // writing it there is enough to move the game on.
        owner.mainRecord.m_mapGames[0].m_mapGameInts[1] = c.state;
        centre.LayoutMiniWindowFrame(game);
        EXPECT_FLOAT_EQ(game->windowPosition.x, c.window.x);
        EXPECT_FLOAT_EQ(game->windowPosition.y, c.window.y);
        EXPECT_FLOAT_EQ(PositionOf("CloseMiniWindowBtn").x, c.button.x);
        EXPECT_FLOAT_EQ(PositionOf("CloseMiniWindowBtn").y, c.button.y);
        EXPECT_EQ(game->frameMode, c.state);
        EXPECT_EQ(game->frameShown, c.shown);
        // With the frame hidden the button is still placed, but it is disabled.
        EXPECT_EQ(Control("CloseMiniWindowBtn")->IsEnabled(), c.shown);
    }
}

TEST_F(AddlyGameTest, TheThreePlacementsOfTheCloseButtonAgreeWithAnOffset) {
    EntryOf(0, 1).sub_game_block.window_offset = {10, 20};
    EntryOf(1, 2).sub_game_block.window_offset = {-5, 7};
    Start(1);
    // The start, a fresh layout and the drop of the game above each compute this position. An
    // offset added twice in one of them would give x = 420 instead of 410, and a forgotten one
    // 400.
    const engVector afterStart = PositionOf("CloseMiniWindowBtn");  // the start ends with the layout
    EXPECT_FLOAT_EQ(afterStart.x, 100 + 300 + 10);
    EXPECT_FLOAT_EQ(afterStart.y, 50 + 5 + 20);
    centre.LayoutMiniWindowFrame(g_pAdditionalGame);
    EXPECT_FLOAT_EQ(PositionOf("CloseMiniWindowBtn").x, afterStart.x);
    EXPECT_FLOAT_EQ(PositionOf("CloseMiniWindowBtn").y, afterStart.y);
    CBaseGame* lower = g_pAdditionalGame;
    Start(2);
    EXPECT_FLOAT_EQ(PositionOf("CloseMiniWindowBtn").x, 400 + 20 - 5);
    // The drop works on the game noted as the window game, so the top game is put there before the
    // call. The game below then takes over, together with its button position.
    centre.m_pMiniWindowGame = g_pAdditionalGame;
    centre.DropMiniWindowGame(nullptr);
    EXPECT_EQ(g_pAdditionalGame, lower);
    EXPECT_EQ(Game(0).m_AddlyGames, std::vector<TGame*>{&Game(1)});
    EXPECT_FLOAT_EQ(PositionOf("CloseMiniWindowBtn").x, afterStart.x);
    EXPECT_FLOAT_EQ(PositionOf("CloseMiniWindowBtn").y, afterStart.y);
}

TEST_F(AddlyGameTest, TheCloseButtonWaitsForTutorialSplashSteps) {
    Start(1);
    struct Case {
        bool splashShown;
        int kind;
        bool closes;
    };
    // Kinds 22 and 12 hold the button back, but only while the splash is shown: kind 5 with the
    // splash and kind 22 without it both let the close through.
    const Case cases[] = {{true, 22, false}, {true, 12, false}, {true, 5, true}, {false, 22, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Control("hint_splash")->SetVisible(c.splashShown);
        SetTutorialCurrentStepKind(c.kind);
        centre.m_bMiniCloseRequest = false;
        centre.OnCloseMiniWindowButton(nullptr);
        EXPECT_EQ(centre.m_bMiniCloseRequest, c.closes);
    }
    // The step kind is kept outside the fixture, so it is put back here for the tests that follow.
    SetTutorialCurrentStepKind(-1);
}

TEST_F(AddlyGameTest, AClickOutsideClosesUnlessTheGameForbidsIt) {
    for (bool forbidden : {false, true}) {
        SCOPED_TRACE(forbidden);
        Game(1).do_not_close_by_click = forbidden;
        Start(1);
        // A freshly started game stands at alpha 0. It is raised to 255 so the click meets a fully
        // shown window.
        g_pAdditionalGame->SetGameAlpha(255);
        host.pressed = true;
        // The point lies on the 1024 by 768 screen. The game has no window picture, so the whole
        // screen counts as the area that closes it.
        host.mouseX = 900;
        host.mouseY = 700;
        centre.m_bMiniCloseRequest = false;
        centre.CloseMiniWindowByClick(g_pAdditionalGame);
        EXPECT_EQ(centre.m_bMiniCloseRequest, !forbidden);
        host.pressed = false;
        // The first call may have raised the request, so it is cleared to show that the second
        // call, with the button up, does not raise it.
        centre.m_bMiniCloseRequest = false;
        centre.CloseMiniWindowByClick(g_pAdditionalGame);
        EXPECT_FALSE(centre.m_bMiniCloseRequest) << "no click this frame";
        centre.FinishAdditionalGame(nullptr);
    }
}

// Without a window picture the whole screen closes; the screen's own edges count as on it, a pixel
// past them does not.
TEST_F(AddlyGameTest, TheCloseByClickAreaEndsAtTheScreenEdges) {
    FakeGame game;
    struct Case {
        float x, y;
        bool inArea;
    } cases[] = {
        {0, 0, true},       {1024, 768, true},  {512, 384, true},  {-1, 384, false},
        {512, -1, false},   {1025, 384, false}, {512, 769, false},
    };
    for (const Case& c : cases) {
        host.mouseX = c.x;
        host.mouseY = c.y;
        EXPECT_EQ(centre.IsInCloseByClickArea(&game), c.inArea) << c.x << "," << c.y;
    }
    EXPECT_FALSE(centre.IsInCloseByClickArea(nullptr));
}

}  // namespace
