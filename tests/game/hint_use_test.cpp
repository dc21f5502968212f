// The hint press and the availability tests: a complete game, the task dialog, an item for another
// game, the other player's button, the nothing-to-hint message, a second target that ends the
// press, the route arrow and the mini window's exit arrow; the games asked once per question,
// scene files and the links between games.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "tests/game/HintFixture.h"

#include "engine/media/DebugInfo.h"
#include "flow/GameControlCenter.h"
#include "game/ParticleHintHooks.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"
#include "gui/IterateGuiObject.h"
#include "world/ParticleHint.h"

namespace {

struct HintPressTest : HintTest {
    void SetUp() override {
        HintTest::SetUp();
        savedHooks = GetParticleHintHooks();
        InstallParticleHintHooks();
        GameParams().particle_hint_scene = "scene_hint";
        GameParams().life_time_hint_arrow = 2.0f;
        HintGameNumber() = -1;
        RemakeGame(std::make_unique<CFindObject>());
        game->Init();
        ASSERT_TRUE(game->sceneHint && game->inventoryHint);
    }
    void TearDown() override {
        g_pAdditionalGame = nullptr;
        game.reset();
        GetParticleHintHooks() = savedHooks;
        HintTest::TearDown();
    }
    ParticleHintHooks savedHooks;
    FakeParticles particles;
};

TEST_F(HintPressTest, CompleteGameShowsNothing) {
    Obj("cup", "Click");
    game->complete = true;
    game->UpdateHint(nullptr);
    EXPECT_EQ(game->sceneHint->GetPhase(), CParticleHint::PhaseIdle);
    EXPECT_FALSE(game->hintTarget.Found());
    EXPECT_TRUE(gui.hints.empty());
    game->complete = false;
    game->UpdateHint(nullptr);
    EXPECT_NE(game->sceneHint->GetPhase(), CParticleHint::PhaseIdle);
    EXPECT_TRUE(game->hintTarget.Found());
}

TEST_F(HintPressTest, TaskDialogCloseButtonWinsOverAnObject) {
    Obj("cup", "Click");
    CBaseGui task, close;
    close.name = "CloseBtn";
    close.SetPositionV({50, 60});
    close.params["particle_shift_x"] = "5";
    ControlChildren children(task, {&close});
    gui.controls["task_dialog"] = &task;
    g_fHintCharge = 7.0f;
    game->UpdateHint(nullptr);
    EXPECT_EQ(game->inventoryHint->GetTargetPoint().x, 55.0f);
    EXPECT_EQ(game->inventoryHint->GetTargetPoint().y, 60.0f);
    EXPECT_EQ(game->sceneHint->GetPhase(), CParticleHint::PhaseIdle);
    EXPECT_EQ(g_fHintCharge, 0.0f);
}

TEST_F(HintPressTest, ItemUsableInAnotherGameOpensTheInventoryWhenShown) {
    GiveItem("map_piece");
    Known("map_piece", {}).start_game = 7;
    AddGame(7, 20);  // no scene to read: a mini-game type counts as having a hint
    play.panel = true;
    play.itemPositions["map_piece"] = {100, 200};
    game->UpdateHint(nullptr);
    EXPECT_EQ(play.log, (std::vector<std::string>{"open inventory"}));
    EXPECT_EQ(game->inventoryHint->GetTargetPoint().x, 100.0f);
    EXPECT_TRUE(gui.hints.empty());
    play.log.clear();
    play.itemPositions.clear();  // scrolled out of the panel
    game->UpdateHint(nullptr);
    EXPECT_TRUE(play.log.empty());
    EXPECT_TRUE(gui.hints.empty());
}

// A held item whose global object starts a game of the sub-location is a game starter; one whose
// game is not there, or that starts none, is not.
TEST_F(HintPressTest, AGameStarterIsAHeldItemWhoseGameCanStart) {
    std::string name;
    EXPECT_FALSE(game->FindGameStarter(name));
    GiveItem("lamp");
    Known("lamp", {});
    GiveItem("map_piece");
    Known("map_piece", {}).start_game = 9;
    EXPECT_FALSE(game->FindGameStarter(name)) << "game 9 is not in the sub-location";
    EXPECT_TRUE(name.empty());
    AddGame(9, 20);
    EXPECT_TRUE(game->FindGameStarter(name));
    EXPECT_EQ(name, "map_piece");
}

// The scene hint sent back flies from the target to the centre of "ButtonHint"; without the
// button it flies to (-1, -1).
TEST_F(HintPressTest, AHintSentToTheButtonFliesFromItsTarget) {
    CBaseGui button;
    button.SetPositionV({100, 200});
    button.SetSizeV({40, 20});
    gui.controls["ButtonHint"] = &button;
    game->SendHintToButton({10, 20});
    EXPECT_TRUE(game->hintSent);
    EXPECT_EQ(game->sceneHint->GetTargetPoint(), (engVector{120, 210}));
    EXPECT_NE(game->sceneHint->GetPhase(), CParticleHint::PhaseIdle) << "it is on its way";
    gui.controls.erase("ButtonHint");
    game->SendHintToButton({10, 20});
    EXPECT_EQ(game->sceneHint->GetTargetPoint(), (engVector{-1, -1}));
}

TEST_F(HintPressTest, NothingToHintShowsTheOtherPlayerOrTheMessage) {
    game->UpdateHint(nullptr);
    EXPECT_EQ(gui.hints, (std::vector<std::string>{"no_hint_bbt"}));
    CBaseGui first, second;
    second.SetPositionV({300, 400});
    second.params["particle_hint"] = "switch_me";
    particles.known = {"switch_me"};
    game->playerButtons[0] = &first;
    game->playerButtons[1] = &second;
    game->UpdateHint(nullptr);
    EXPECT_EQ(gui.hints.size(), 1u);
    ASSERT_NE(game->playerHintEmitter, -1);
    EXPECT_TRUE(particles.IsWorking(game->playerHintEmitter));
    EXPECT_EQ(particles.positions[game->playerHintEmitter].x, 300.0f);
}

// A search that answers the target and the second target a case gives.
struct ScriptedSearch : CFindObject {
    HintTarget FindHintTarget(bool, int) override {
        HintTarget out;
        out.kind = object ? HintTargetKind::Object : HintTargetKind::None;
        out.object = object;
        out.second = second;
        return out;
    }
    CWorldObject* object = nullptr;
    CWorldObject* second = nullptr;
};

TEST_F(HintPressTest, ASecondTargetEndsThePressWithoutTheMessageOrTheDeveloperLines) {
    auto owned = std::make_unique<ScriptedSearch>();
    ScriptedSearch* search = owned.get();
    RemakeGame(std::move(owned));
    game->Init();
    FakeWorldObject* cup = Obj("cup", "Click");
    FakeWorldObject* saucer = Obj("saucer", "Wait");
    GetDebugInfo().cheatsOnSwitch = GetDebugInfo().cheatMode = true;
    const struct {
        bool target, second;
        bool message;
        size_t lines;
    } cases[] = {
        {true, true, false, 0},
        {false, true, false, 0},
        {true, false, false, 2},
        {false, false, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "target " << c.target << " second " << c.second);
        search->object = c.target ? cup : nullptr;
        search->second = c.second ? saucer : nullptr;
        gui.hints.clear();
        GetDebugInfo().messages.clear();
        game->UpdateHint(nullptr);
        EXPECT_EQ(game->sceneHint->GetPhase() != CParticleHint::PhaseIdle, c.target);
        EXPECT_EQ(game->inventoryHint->GetPhase() != CParticleHint::PhaseIdle, c.second);
        EXPECT_EQ(gui.hints, c.message ? std::vector<std::string>{"no_hint_bbt"} : std::vector<std::string>{});
        ASSERT_EQ(GetDebugInfo().messages.size(), c.lines);
        if (c.lines) EXPECT_EQ(GetDebugInfo().messages.front().text, c.target ? L"hint1: cup, state=0" : L"hint1: , state=-1");
    }
    // The location's own developer lines are made again each frame; the messages stay on the screen.
    game->Update(0.016f);
    EXPECT_EQ(GetDebugInfo().messages.size(), 2u);
    GetDebugInfo().messages.clear();

    GetDebugInfo().messages.clear();
    GetDebugInfo().cheatsOnSwitch = GetDebugInfo().cheatMode = false;
}

// The lines need the program started with cheats, and either the overlay's "hint_target" mode or
// cheat mode; each case presses the hint of a fresh game whose search finds the cup alone.
TEST_F(HintPressTest, TheDeveloperLinesNeedTheCheatsSwitchAndHintTargetOrCheatMode) {
    const struct {
        bool cheatsOn, hintTarget, cheatMode, lines;
    } gates[] = {
        {true, false, true, true},  {true, true, false, true},   {true, false, false, false},
        {false, true, true, false}, {false, false, true, false},
    };
    for (const auto& g : gates) {
        SCOPED_TRACE(testing::Message() << "cheats_on " << g.cheatsOn << " hint_target " << g.hintTarget << " cheat mode "
                                        << g.cheatMode);
        auto owned = std::make_unique<ScriptedSearch>();
        ScriptedSearch* search = owned.get();
        RemakeGame(std::move(owned));
        game->Init();
        search->object = Obj("cup", "Click");
        GetDebugInfo().cheatsOnSwitch = g.cheatsOn;
        GetDebugInfo().cheatMode = g.cheatMode;
        GetDebugInfo().modeFlags = g.hintTarget ? CDebugInfo::kHintTarget : 0;
        GetDebugInfo().messages.clear();
        game->UpdateHint(nullptr);
        EXPECT_EQ(GetDebugInfo().messages.size(), g.lines ? 2u : 0u);
    }
    GetDebugInfo().messages.clear();
    GetDebugInfo().modeFlags = 0;
    GetDebugInfo().cheatsOnSwitch = GetDebugInfo().cheatMode = false;
}

TEST_F(HintPressTest, RouteTargetGetsAnArrow) {
    TSubGameDesc exit;
    exit.clk_object = "door";
    exit.game = 5;
    desc.subgames.push_back(exit);
    OwnGame().subgames.push_back(exit);
    AddGame(5, 20, true);
    FakeWorldObject* door = Obj("door", "Wait");
    door->desc.states[0].arrow_hint_pos = {40, 50};
    desc.m_pGame = game.get();  // the description records its running game
    game->UpdateHint(nullptr);
    ASSERT_EQ(game->hintArrows.size(), 1u);
    EXPECT_EQ(game->hintArrows[0].position.x, 40.0f);
    EXPECT_EQ(game->hintArrows[0].life, 2.0f);
    EXPECT_TRUE(game->hintArrowShown);
    EXPECT_FALSE(HintButtonAnimationPending());
    EXPECT_EQ(game->sceneHint->GetPhase(), CParticleHint::PhaseIdle);
    desc.m_pGame = nullptr;
}

TEST_F(HintPressTest, MiniWindowExitArrowTakesTheBeforePlaceOnlyBelow10000) {
    TGame mini;
    mini.exit_pos = {10, 20};
    mini.exit_pos_before = {10000, 5};
    CFindObject window;
    window.SetDescription(&mini);
    g_pAdditionalGame = &window;
    game->frameMode = 0;
    game->UpdateHint(nullptr);
    ASSERT_EQ(game->hintArrows.size(), 1u);
    EXPECT_EQ(game->hintArrows[0].position.x, 10.0f);
    mini.exit_pos_before = {30, 40};
    game->UpdateHint(nullptr);
    ASSERT_EQ(game->hintArrows.size(), 2u);
    EXPECT_EQ(game->hintArrows[1].position.x, 30.0f);
    EXPECT_FALSE(game->hintArrows[0].active);
    window.SetDescription(nullptr);
}

TEST_F(HintTest, AvailabilityOutsideAPressEndsOverCyclesOfGames) {
    // This game's object waits for game 2, whose saved object waits for this game.
    FakeWorldObject* gear = Obj("gear", "Wait");
    gear->desc.states[0].hint_check_game = 2;
    AddGame(2, 0);
    Known("cog", {"Wait"}).states[0].hint_check_game = 1;
    hintHost.scenes[2] = Scene({{"cog", 0}});
    // Two locations whose exits lead to each other, reached through this game's door.
    TSubGameDesc toThree, toFour;
    toThree.clk_object = "door";
    toThree.game = 3;
    toFour.clk_object = "gate";
    toFour.game = 4;
    OwnGame().subgames.push_back(toThree);
    desc.subgames.push_back(toThree);
    AddGame(3, 0, true).subgames.push_back(toFour);
    AddGame(4, 0, true).subgames.push_back(toThree);
    Known("door", {"Wait"});
    Known("gate", {"Wait"});
    hintHost.scenes[3] = Scene({{"gate", 0}});
    hintHost.scenes[4] = Scene({{"door", 0}});
    Obj("door", "Wait");
    EXPECT_FALSE(game->IsHintAvailable());
    EXPECT_FALSE(game->IsHintAvailable());  // the asked games start anew for every question
    EXPECT_EQ(game->FindMapPathStep(3, 4, nullptr), 3);
    EXPECT_EQ(game->FindMapPathStep(4, 3, nullptr), 4);
    EXPECT_EQ(game->FindMapPathStep(3, 99, nullptr), -1);
    std::set<int> visited;
    EXPECT_EQ(game->FindNearestHintGame({3}, visited), -1);
    // Once game 2's saved object can be clicked, the chain answers.
    Known("cog2", {"Click"});
    hintHost.scenes[2] = Scene({{"cog2", 0}});
    EXPECT_TRUE(game->HasHintInGame(2));
    EXPECT_TRUE(game->IsHintAvailable());
}

// Another game's saved objects are judged in the state they have for that game (a change
// recorded for it while it did not run moves them on); an item counts for a state whose "event"
// list names it, and an iterated interface item only in the skin the state waits for.
TEST_F(HintTest, AnotherGamesObjectsAnswerInTheirStatesForThatGame) {
    CGameControlCenter centre;
    g_pGameControlCenter = &centre;
    AddGame(2, 0);
    Known("cog", {"Wait", "Click"});
    THidingObjectDesc& lock = Known("lock", {"Wait"});
    Known("key", {});
    GiveItem("key");
    CInterface* layer = GetGuiManager().GetLayer(2);
    ASSERT_NE(layer, nullptr);
    auto* dial = new CIterateGuiObject();
    dial->name = "dial";
    dial->guiType = 11;
    dial->SetVisible(true);
    dial->SetEnable(true);
    dial->currentSkin = 1;
    layer->controls.push_back(dial);
    const struct {
        const char* what;
        const char* object;
        int moved;  // the recorded change of game 2's cog, 0 for none
        const char* event;
        const char* castObject;
        std::string guiItem;
        int skin;
        bool hint;
    } cases[] = {
        {"a waiting cog", "cog", 0, "", "", "", -1, false},
        {"the cog moved on", "cog", 1, "", "", "", -1, true},
        {"the key in the event list", "lock", 0, "oil|key", "", "", -1, true},
        {"the key listed as cast only", "lock", 0, "", "key", "", -1, false},
        {"the dial in another skin", "lock", 0, "", "", "dial", 2, false},
        {"the dial in its skin", "lock", 0, "", "", "dial", 1, true},
        {"the dial in any skin", "lock", 0, "", "", "dial", -1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        profile.mainRecord.m_mapNeedIterate.clear();
        if (c.moved) profile.mainRecord.m_mapNeedIterate[2]["cog"].nSecond = c.moved;
        lock.states[0].event = c.event;
        lock.states[0].inventory_cast_obj = c.castObject;
        lock.states[0].iterate_gui_item = c.guiItem;
        lock.states[0].iterate_gui_item_skin = c.skin;
        hintHost.scenes[2] = Scene({{c.object, 0}});
        EXPECT_EQ(game->HasHintInOtherGame(2), c.hint);
    }
    layer->controls.erase(std::find(layer->controls.begin(), layer->controls.end(), dial));
    delete dial;
    g_pGameControlCenter = nullptr;
}

// A location links to another through an exit whose saved object stands, for that location, in a
// state its entry accepts.
TEST_F(HintTest, GameLinksTakeTheExitsStateForItsGame) {
    CGameControlCenter centre;
    g_pGameControlCenter = &centre;
    TSubGameDesc toFour;
    toFour.clk_object = "gate";
    toFour.game = 4;
    toFour.states = {1};
    AddGame(3, 0, true).subgames.push_back(toFour);
    AddGame(4, 0, true);
    Known("gate", {"Wait", "Wait"});
    hintHost.scenes[3] = Scene({{"gate", 0}});
    std::set<int> links;
    game->GetGameLinks(3, links);
    EXPECT_TRUE(links.empty());
    profile.mainRecord.m_mapNeedIterate[3]["gate"].nSecond = 1;
    game->GetGameLinks(3, links);
    EXPECT_EQ(links, (std::set<int>{4}));
    g_pGameControlCenter = nullptr;
}

TEST_F(HintTest, UnreadableScenesCountOnlyForMiniGameTypes) {
    const std::pair<int, bool> cases[] = {{20, true}, {9, false}, {555, false}, {10, true}};
    int number = 10;
    for (const auto& [type, expected] : cases) {
        AddGame(number, type);
        EXPECT_EQ(game->HasHintInOtherGame(number), expected) << type;
        ++number;
    }
}

struct HintSceneFileTest : HintTest {
    void SetUp() override {
        HintTest::SetUp();
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        HintTest::TearDown();
    }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = folder + "/" + name;
        std::ofstream(path) << text;
        return path;
    }
    static std::vector<std::string> Names(const SavedSceneList& scenes) {
        std::vector<std::string> names;
        for (const auto& scene : scenes)
            for (const SavedSceneObject& object : scene) names.push_back(object.name);
        return names;
    }
    const std::string folder = "hint_scene_files";
};

TEST_F(HintSceneFileTest, RootsDecideWhereTheObjectsComeFrom) {
    TGame behaviour;
    behaviour.path = Write("behaviour.xml", "<Behavior/>");
    behaviour.path_top = Write("top.xml", Scene({{"lever", 2}}));
    SavedSceneList scenes;
    ASSERT_TRUE(ReadGameSceneFile(behaviour, scenes));
    EXPECT_EQ(Names(scenes), (std::vector<std::string>{"lever"}));
    EXPECT_EQ(scenes[0][0].state, 2);

    // A type 3000 game never started takes "path_top" although its own file is a scene.
    TGame objectGame;
    objectGame.n = 40;
    objectGame.game_type = 3000;
    objectGame.path = Write("own.xml", Scene({{"own", 0}}));
    objectGame.path_top = behaviour.path_top;
    scenes.clear();
    ASSERT_TRUE(ReadGameSceneFile(objectGame, scenes));
    EXPECT_EQ(Names(scenes), (std::vector<std::string>{"lever"}));

    TGame other;
    other.path = Write("other.xml", "<Puzzle/>");
    EXPECT_FALSE(ReadGameSceneFile(other, scenes));
    other.path = "../outside.xml";
    EXPECT_FALSE(ReadGameSceneFile(other, scenes));
    other.path = folder + "/missing.xml";
    EXPECT_FALSE(ReadGameSceneFile(other, scenes));
}

TEST_F(HintSceneFileTest, SceneFilesAreParsedOncePerRun) {
    TGame game5;
    game5.path = Write("five.xml", Scene({{"a", 0}, {"b", 1}}));
    SavedSceneList scenes;
    ASSERT_TRUE(ReadGameSceneFile(game5, scenes));
    const int reads = GameSceneFileReads();
    std::filesystem::remove(game5.path);
    ASSERT_TRUE(ReadGameSceneFile(game5, scenes));
    EXPECT_EQ(GameSceneFileReads(), reads);
    EXPECT_EQ(Names(scenes), (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST_F(HintTest, SavedSceneTextComesBeforeTheFile) {
    AddGame(6, 0).path = "never_read.xml";
    hintHost.scenes[6] = Scene({{"saved", 3}});
    SavedSceneList scenes;
    EXPECT_TRUE(LoadSavedGameScenes(6, scenes));
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0][0].name, "saved");
    hintHost.scenes[6] = "<broken";
    scenes.clear();
    EXPECT_FALSE(LoadSavedGameScenes(6, scenes));
}

// A saved text that does not read falls back on the second; when that does not read either, the
// first goes to "fields_bug.log" of the current folder (the game folder the program runs in), never
// to the logs folder, whatever its length, and the game's scene file is read instead.
TEST_F(HintTest, UnreadableSavedSceneTextsAreLoggedInTheCurrentFolder) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "hint_scene_logs";
    fs::remove_all(folder);
    fs::create_directories(folder / "game");
    fs::create_directories(folder / "logs");
    hintHost.logsFolder = (folder / "logs/").string();
    const fs::path caller = fs::current_path();
    fs::current_path(folder / "game");
    AddGame(7, 0).path = "never_there.xml";
    const std::string longText(40000, '<');  // longer than any fixed buffer
    const struct {
        std::string first, second;
        bool read;
        size_t logLines;
    } cases[] = {
        {"<broken", Scene({{"second", 1}}), true, 0},
        {Scene({{"first", 1}}), "<broken", true, 0},
        {"<broken", "", false, 0},
        {longText, "<also broken", false, 2},
    };
    for (const auto& c : cases) {
        fs::remove(folder / "game/fields_bug.log");
        hintHost.scenes[7] = c.first;
        hintHost.seconds[7] = c.second;
        SavedSceneList scenes;
        EXPECT_EQ(LoadSavedGameScenes(7, scenes), c.read) << c.first.substr(0, 20);
        std::vector<std::string> lines;
        std::ifstream log(folder / "game/fields_bug.log");
        for (std::string line; std::getline(log, line);) lines.push_back(line);
        ASSERT_EQ(lines.size(), c.logLines) << c.first.substr(0, 20);
        if (c.logLines) {
            EXPECT_NE(lines[0].find(" : , bad data inside: "), std::string::npos);
            EXPECT_NE(lines[1].find(longText), std::string::npos);
        }
    }
    EXPECT_FALSE(fs::exists(folder / "logs/fields_bug.log"));
    fs::current_path(caller);
    fs::remove_all(folder);
}

}  // namespace
