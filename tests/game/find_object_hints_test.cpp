// The playable location's hint markers and interface drawing (exit markers, marker drawing, the
// next-location text, actionable states), the completion tests with open exits, and the
// collection dialog of found collection parts.
#include "tests/game/FindObjectFixture.h"

#include <algorithm>
#include <set>

#include "core/AnimObject.h"
#include "engine/gfx/Sprite.h"
#include "flow/ControlCentreBindings.h"
#include "flow/FlowGlobals.h"
#include "flow/GameStateQueries.h"
#include "flow/PlayHost.h"
#include "gui/TextBox.h"
#include "player/SaveLocation.h"
#include "tests/support/NullPlayHost.h"

namespace {

// A sub-location with a location game 5 whose exit is the object "door" of the playable location,
// the main game.
struct FindObjectExitTest : FindObjectTest {
    void SetUp() override {
        FindObjectTest::SetUp();
        g_pMainGame = game.get();
        TGame target;
        target.n = 5;
        target.Location = true;
        sub.Games.push_back(target);
        g_pCurrentSubLocation = &sub;
        TSubGameDesc exit;
        exit.clk_object = "door";
        exit.game = 5;
        desc.subgames.push_back(exit);
        game->subGames = desc.subgames;  // as the control centre gives them when it plays the game
        door = Place("door", 300, 300);
        door->desc.states[0].arrow_hint_pos = {40, 50};
        door->desc.states[0].arrow_hint_rot = 1.5f;
    }
    void TearDown() override {
        g_pCurrentSubLocation = nullptr;
        g_pMainGame = nullptr;
        g_pAdditionalGame = nullptr;
        FindObjectTest::TearDown();
    }
    TSubLocation sub;
    FakeWorldObject* door = nullptr;
};

TEST_F(FindObjectExitTest, ExitMarkersAreRefreshedNotDuplicated) {
    GameParams().life_time_hint_arrow = 4.0f;
    game->RefreshSceneItems();
    ASSERT_EQ(game->hintMarkers.size(), 1u);
    EXPECT_FLOAT_EQ(game->hintMarkers[0].x, 40);
    game->hintMarkers[0].timeLeft = 1.0f;
    game->RefreshSceneItems();
    ASSERT_EQ(game->hintMarkers.size(), 1u);
    EXPECT_FLOAT_EQ(game->hintMarkers[0].timeLeft, 4.0f);
}

// A press of the game screen's "ShowMoveLocation" reaches the location through the control
// centre's binding: the location points at its usable exit.
TEST_F(FindObjectExitTest, TheMoveLocationButtonPutsAMarkerOnTheUsableExit) {
    const std::vector<ControlCentreBinding>& rows = ControlCentreBindings();
    const auto row = std::find_if(rows.begin(), rows.end(), [](const ControlCentreBinding& r) {
        return r.control && std::string(r.control) == "ShowMoveLocation";
    });
    ASSERT_NE(row, rows.end());
    row->callback(0, 0);
    ASSERT_EQ(game->hintMarkers.size(), 1u);
    EXPECT_FLOAT_EQ(game->hintMarkers[0].x, 40);
    EXPECT_FLOAT_EQ(game->hintMarkers[0].y, 50);
    EXPECT_TRUE(game->hintMarkers[0].arrow);
}

TEST_F(FindObjectExitTest, OpenExitKeepsLocationIncomplete) {
    desc.Location = true;
    Place("lamp", 100, 100);
    game->SetParams({"find_count:10", "finds:lamp#1"});
    game->Init();
    Click(105, 105);
    EXPECT_FALSE(game->complete);
    std::vector<CWorldObject*> open;
    EXPECT_TRUE(game->HasOpenGames(&open));
    EXPECT_EQ(open, (std::vector<CWorldObject*>{door}));
    EXPECT_TRUE(game->IsExitObject(door));
    EXPECT_FALSE(game->IsExitObject(nullptr));
}

// A sub-game entry applies to the states of its "states" list, or without one to its "state"
// alone: an exit left at "state" 0 stops leading anywhere once its object moves on, so it shows no
// marker, is no exit and keeps no location open.
TEST_F(FindObjectExitTest, AnExitLeadsOnlyFromTheStatesItsEntryGives) {
    door->AddState();
    door->desc.states[1].arrow_hint_pos = {40, 50};
    const struct {
        std::vector<int> states;
        int doorState;
        bool exit;
    } cases[] = {
        {{}, 0, true}, {{}, 1, false}, {{1}, 1, true}, {{1}, 0, false}, {{3, 1}, 1, true},
    };
    for (const auto& c : cases) {
        desc.subgames[0].states = c.states;
        game->subGames = desc.subgames;
        door->stateIndex = c.doorState;
        game->hintMarkers.clear();
        game->RefreshSceneItems();
        EXPECT_EQ(game->hintMarkers.size(), c.exit ? 1u : 0u) << "door state " << c.doorState;
        EXPECT_EQ(game->IsExitObject(door), c.exit) << "door state " << c.doorState;
        EXPECT_EQ(game->HasOpenGames(nullptr), c.exit) << "door state " << c.doorState;
    }
}

// The exit keeps the location open while its game is still to be played: while the game does not
// run, and while it runs with an object not yet in its found effect; once every object of the
// running game is in its found effect, the exit no longer does. An object of a running game's
// entry that is an exit of this location counts as one of the location's own. Only the running
// games' entries are asked: a game still registered that neither is the main nor the additional
// game nor a parallel one runs no longer.
TEST_F(FindObjectExitTest, AnExitsGameHoldsTheLocationUntilItsObjectsAreAllFound) {
    EXPECT_TRUE(game->HasOpenGames(nullptr)) << "game 5 does not run";
    TGame behind;
    behind.n = 5;
    CFindObject running;
    running.SetDescription(&behind);
    GameEntry* runningEntry = registry.RegisterGame(0, 0, 100, 100, &running);
    auto* a = new FakeWorldObject("pebble", "pebble", &running);
    auto* b = new FakeWorldObject("shell", "shell", &running);
    runningEntry->objects.push_back(WorldObjectRef(a));
    runningEntry->objects.push_back(WorldObjectRef(b));
    a->effectMode = 1;
    b->effectMode = 1;
    EXPECT_TRUE(game->HasOpenGames(nullptr)) << "game 5 is registered, but does not run";
    g_pAdditionalGame = &running;
    b->effectMode = 0;
    EXPECT_TRUE(game->HasOpenGames(nullptr)) << "the shell is not found yet";
    b->effectMode = 2;  // a scale effect is not the found effect
    EXPECT_TRUE(game->HasOpenGames(nullptr));
    b->effectMode = 1;
    EXPECT_FALSE(game->HasOpenGames(nullptr)) << "every object of game 5 is in its found effect";

    // A second door, standing in the running game's entry, leads to game 5 as well.
    auto* otherDoor = new FakeWorldObject("door", "door", &running);
    otherDoor->AddState();
    runningEntry->objects.push_back(WorldObjectRef(otherDoor));
    b->effectMode = 0;
    std::vector<CWorldObject*> open;
    EXPECT_TRUE(game->HasOpenGames(&open));
    EXPECT_EQ(open, (std::vector<CWorldObject*>{door, otherDoor}));
    g_pAdditionalGame = nullptr;
    open.clear();
    EXPECT_TRUE(game->HasOpenGames(&open));
    EXPECT_EQ(open, (std::vector<CWorldObject*>{door})) << "the entry of a game that does not run is not asked";
    registry.RemoveGame(&running);
}

// The exit is any object the sub-game lookup finds a game of this sub-location for: one that
// opens its game in the mini window holds the location as one opening in its place does, and an
// entry of game -1 leads to the game the saved location keeps as the sub-location's second state.
// Asking marks the door as an object whose click starts a sub-game.
TEST_F(FindObjectExitTest, AWindowExitAndAnExitToTheSavedSecondStateHoldTheLocation) {
    door->AddState();
    profile.mainRecord.m_mapGames[3];
    const int subLocationBefore = m_nCurrentSubLocation;
    m_nCurrentSubLocation = 3;
    const struct {
        bool miniWindow;
        int game, secondState, doorState;
        bool open;
    } cases[] = {
        {true, 5, -1, 0, true},    // into the mini window
        {true, 5, -1, 1, false},   // the window game's end moved the door on
        {false, -1, 5, 0, true},   // game 5 by the saved second state
        {true, -1, 5, 0, true},
        {false, -1, 6, 0, false},  // game 6 is none of this sub-location
        {false, -1, -1, 0, false}, // no second state saved
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "window " << c.miniWindow << " game " << c.game << " second state "
                                          << c.secondState << " door state " << c.doorState);
        desc.subgames[0].mini_window = c.miniWindow;
        desc.subgames[0].game = c.game;
        game->subGames = desc.subgames;
        profile.mainRecord.m_mapGames[3].m_mapPartValue[profile.mainRecord.m_nActivePart] = c.secondState;
        door->stateIndex = c.doorState;
        game->subGameObjects.clear();
        std::vector<CWorldObject*> open;
        EXPECT_EQ(game->HasOpenGames(&open), c.open);
        EXPECT_EQ(open, c.open ? std::vector<CWorldObject*>{door} : std::vector<CWorldObject*>{});
        EXPECT_EQ(game->subGameObjects.count(door), c.doorState == 0 ? 1u : 0u) << "the door's sub-game flag";
    }
    m_nCurrentSubLocation = subLocationBefore;
}

// The chapter map's answer for its levels, as the program's play host gives it.
struct MapLevelsPlayHost : NullPlayHost {
    bool MapLevelCompleted(int level) override { return completedOnMap.count(level) != 0; }
    std::set<int> completedOnMap;
};

// An exit to a map level keeps the location open while the player can still enter that level: a
// level not yet visited that the map counts as completed, or a visited level not completed. Once
// every sub-location of the location is completed the level no longer counts, and the exit then
// keeps the location open only as an exit to a game of the sub-location.
TEST_F(FindObjectExitTest, AnExitToAMapLevelKeepsTheLocationOpenWhileTheLevelCanBeEntered) {
    MapLevelsPlayHost play;
    SetPlayHost(&play);
    TLocation location;
    location.Location.resize(1);
    TLocation* const loadedBefore = g_pLoadedLocation;
    g_pLoadedLocation = &location;
    TSubGameDesc toLevel;
    toLevel.clk_object = "gate";
    toLevel.game = 7;  // no game of this sub-location
    toLevel.sublocation = 2;
    desc.subgames = {toLevel};
    game->subGames = desc.subgames;
    FakeWorldObject* gate = Place("gate", 500, 500);
    TSaveLocation& saved = profile.GetActiveSaveLocation();
    saved.m_srLevel = "chapter";
    const struct {
        bool onMap, visited, completed, locationDone;
        bool open;
    } cases[] = {
        {true, false, false, false, true},   // not visited, completed on the map
        {false, false, false, false, false}, // not visited, not yet on the map
        {false, true, false, false, true},   // visited, not completed
        {true, true, true, false, false},    // visited and completed
        {true, false, false, true, false},   // the location is finished: no game 7 here
    };
    for (const auto& c : cases) {
        play.completedOnMap.clear();
        if (c.onMap) play.completedOnMap.insert(2);
        saved.m_mapGames.clear();
        saved.m_setCompletedSubLocations.clear();
        if (c.visited) saved.m_mapGames[2];
        if (c.completed) saved.m_setCompletedSubLocations.insert("chapter2");
        if (c.locationDone) {
            saved.m_mapGames[0];
            saved.m_setCompletedSubLocations.insert("chapter0");
        }
        std::vector<CWorldObject*> open;
        EXPECT_EQ(game->HasOpenGames(&open), c.open)
            << "map " << c.onMap << " visited " << c.visited << " completed " << c.completed;
        EXPECT_EQ(open, c.open ? std::vector<CWorldObject*>{gate} : std::vector<CWorldObject*>{});
    }
    g_pLoadedLocation = loadedBefore;
    SetPlayHost(nullptr);
}

TEST_F(FindObjectTest, ExpiredMarkerIsNotDrawnButKept) {
    FakeAnimations animations;
    animations.known = {"hint_arrow"};
    game->Init();
    game->AddHintMarker(10, 10, true, false);
    game->AddHintMarker(20, 20, true, true);  // clears the first one's arrow
    EXPECT_FALSE(game->hintMarkers[0].arrow);
    game->hintMarkers[1].timeLeft = 200.0f;
    game->hintMarkers[0].timeLeft = 0.0f;
    animations.calls.clear();
    game->RenderInterface();
    EXPECT_EQ(animations.calls, (std::vector<std::string>{"render 1"}));
    game->ClearHintMarkers(false);
    EXPECT_TRUE(game->hintMarkers[1].arrow);
    game->ClearHintMarkers(true);
    animations.calls.clear();
    game->RenderInterface();
    EXPECT_TRUE(animations.calls.empty());
    EXPECT_EQ(game->hintMarkers.size(), 2u);
}

TEST_F(FindObjectTest, AMarkerIsDrawnUntilItsLifeRunsOutAndThenKept) {
    FakeAnimations animations;
    animations.known = {"hint_arrow"};
    GameParams().life_time_hint_arrow = 4.0f;
    game->Init();
    game->AddHintMarker(10, 10, true, false);
    const struct {
        float dt;
        bool drawn;
    } frames[] = {{3.5f, true}, {0.25f, true}, {0.25f, false}, {1.0f, false}};
    for (const auto& frame : frames) {
        game->UpdateEffects(frame.dt);
        animations.calls.clear();
        game->RenderInterface();
        EXPECT_EQ(animations.calls.size(), frame.drawn ? 1u : 0u) << game->hintMarkers[0].timeLeft;
    }
    EXPECT_FLOAT_EQ(game->hintMarkers[0].timeLeft, 0.0f);
    EXPECT_EQ(game->hintMarkers.size(), 1u);
    GameParams().life_time_hint_arrow = 0.0f;
}

TEST_F(FindObjectTest, WinPictureIsDrawnWhileTheWinDelayRuns) {
    Sprite win(nullptr, 0, 0, 64, 32);
    host.sprites["spt_win"] = &win;
    desc.sprite_win = "spt_win";
    desc.pos_sprite_win = {300, 200};
    game->winPhase = 1;
    game->RenderInterface();
    ASSERT_EQ(host.drawn.size(), 1u);
    EXPECT_FLOAT_EQ(host.drawn[0].x, 300);
    game->winPhase = 2;
    game->RenderInterface();
    EXPECT_EQ(host.drawn.size(), 1u);
}

TEST_F(FindObjectTest, NextLocationTextDrawsItsBackAroundTheText) {
    Sprite left(nullptr, 0, 0, 12, 30), right(nullptr, 0, 0, 12, 30);
    CTextBox box;
    box.name = "text_next_location";
    gui.controls["text_next_location"] = &box;
    host.sprites = {{"spt_left_part_text_nextlocation", &left}, {"spt_right_part_text_nextlocation", &right}};

    game->RenderNextLocationText();  // no text: not even the back parts
    EXPECT_TRUE(host.drawn.empty());

    box.SetText(L"To the lake");
    const float textWidth = box.GetTextSize().x;
    const struct {
        float centreWidth;
        float stretch;
    } cases[] = {{0.0f, 1.0f}, {4.0f, textWidth / 4.0f}};
    for (const auto& c : cases) {
        Sprite centre(nullptr, 0, 0, c.centreWidth, 30);
        host.sprites["spt_center_part_text_nextlocation"] = &centre;
        host.drawn.clear();
        game->RenderNextLocationText();
        ASSERT_EQ(host.drawn.size(), 3u);
        EXPECT_FLOAT_EQ(host.drawn[0].x, -9.0f);  // left of the text by its width less 3
        EXPECT_FLOAT_EQ(host.drawn[2].hscale, c.stretch) << "centre width " << c.centreWidth;
    }
}

TEST_F(FindObjectTest, ActionableStatesFollowTheirModeWord) {
    const struct {
        const char* mode;
        const char* param;
        const char* param4;
        bool actionable;
    } cases[] = {
        {"Click", "", "", true},          {"ToInventory", "", "", true},   {"WaitTimeWithHint", "", "", true},
        {"StartGame", "", "", false},     {"ActionGUI", "", "CLICK", true}, {"ActionGUI", "", "OVER", false},
        {"Action", "", "", true},         {"Action", "x", "", false},       {"", "", "", false},
        {"Clicks", "", "", false},
    };
    for (const auto& c : cases) {
        TStateHidingObjDesc state;
        state.mode = c.mode;
        state.mode_param = c.param;
        state.mode_param4 = c.param4;
        EXPECT_EQ(game->IsStateActionable(&state), c.actionable) << c.mode << " " << c.param4;
    }
    EXPECT_FALSE(game->IsStateActionable(nullptr));
}

// ---- the collection dialog ----

struct GlobalObjectDialogTest : FindObjectTest {
    void SetUp() override {
        FindObjectTest::SetUp();
        collection.name = "amulet";
        collection.parts = {"gem", "ring", "chain"};
        collection.desc = "The whole amulet";
        collection.scores = 300;
        for (const char* name : {"gem", "ring", "chain"}) {
            parts.emplace_back();
            parts.back().name = name;
            parts.back().global_desc = std::string("A ") + name;
        }
        dialog.name = "find_global_obj_dialog";
        desc_text.name = "rich_text_desc";
        dialog.SetVisible(false);
    }
    TGlobalObject collection;
    std::vector<THidingObjectDesc> parts;
    CBaseGui dialog, desc_text;
    ControlChildren dialogChildren{dialog, {&desc_text}};
};

TEST_F(GlobalObjectDialogTest, PartsThenTheWholeCollection) {
    gui.controls["find_global_obj_dialog"] = &dialog;
    game->ShowGlobalObjectFound(&collection, &parts[0]);
    EXPECT_EQ(desc_text.text, L"A gem");
    EXPECT_TRUE(dialog.IsVisible());
    const int savesAfterFirst = profile.saves;
    game->ShowGlobalObjectFound(&collection, &parts[0]);  // the same part again
    EXPECT_EQ(profile.saves, savesAfterFirst);
    EXPECT_EQ(host.sounds, (std::vector<std::string>{"find_global_object"}));

    game->ShowGlobalObjectFound(&collection, &parts[1]);
    game->ShowGlobalObjectFound(&collection, &parts[2]);
    EXPECT_EQ(host.sounds,
              (std::vector<std::string>{"find_global_object", "find_global_object", "find_global_object_full"}));
    EXPECT_EQ(desc_text.text, L"The whole amulet");
    EXPECT_EQ(host.collectionScores, (std::vector<int>{300}));
    EXPECT_EQ(profile.mainRecord.m_mapGlobalObjectsFound["amulet"].size(), 3u);
}

TEST_F(GlobalObjectDialogTest, CompletedCollectionScoresWithoutTheDialog) {
    for (const THidingObjectDesc& part : parts) game->ShowGlobalObjectFound(&collection, &part);
    EXPECT_EQ(host.collectionScores, (std::vector<int>{300}));
    EXPECT_EQ(profile.mainRecord.m_mapGlobalObjectsFound["amulet"].size(), 3u);
    EXPECT_GE(profile.saves, 3);
}

TEST_F(GlobalObjectDialogTest, NothingWithoutProfileOrPart) {
    profiles.current = nullptr;
    game->ShowGlobalObjectFound(&collection, &parts[0]);
    profiles.current = &profile;
    game->ShowGlobalObjectFound(&collection, nullptr);
    game->ShowGlobalObjectFound(nullptr, &parts[0]);
    EXPECT_TRUE(host.sounds.empty());
    EXPECT_TRUE(profile.mainRecord.m_mapGlobalObjectsFound.empty());
}

}  // namespace

namespace {

TEST(FindObjectButtonStates, FiveLooksKeepTheStateAndTakeTheNormalRectangle) {
    Sprite normal(nullptr, 4, 8, 40, 20), over(nullptr, 0, 0, 1, 1), pressed(nullptr, 0, 0, 1, 1);
    Sprite pressedOver(nullptr, 0, 0, 1, 1), disabled(nullptr, 0, 0, 1, 1);
    CAnimObject button;
    CFindObject::MakeButtonStates(&normal, &over, &pressed, &pressedOver, nullptr, &button);
    EXPECT_EQ(button.states.size(), 4u);
    button.SetState(3);
    CFindObject::MakeButtonStates(&normal, &over, &pressed, &pressedOver, &disabled, &button);
    ASSERT_EQ(button.states.size(), 5u);
    EXPECT_EQ(button.stateIndex, 3);
    EXPECT_EQ(button.states[4].frames, (std::vector<Sprite*>{&disabled}));
    EXPECT_EQ(button.bounds.left, 4);
    EXPECT_EQ(button.bounds.top, 8);
    EXPECT_EQ(button.layoutBounds.right, 40);
    EXPECT_EQ(button.layoutBounds.bottom, 20);
}

TEST_F(FindObjectTest, TutorialGateFollowsTheStepKind) {
    FakeWorldObject* key = Place("key", 0, 0);
    CBaseGui splash;
    splash.name = "hint_splash";
    gui.controls["hint_splash"] = &splash;
    const struct {
        int kind;
        const char* param1;
        bool splashShown;
        bool answer;
    } cases[] = {
        {12, "key", false, true},  {12, "lamp", false, false}, {27, "key", false, true}, {6, "key", false, false},
        {2, "", false, false},     {9, "", true, false},       {9, "", false, true},     {21, "", true, false},
        {21, "", false, true},     {24, "lamp", true, true},   {24, "key", true, false}, {24, "key", false, true},
        {25, "key", false, true},  {25, "lamp", false, false}, {99, "", false, true},
    };
    host.hasStep = true;
    for (const auto& c : cases) {
        host.step.kind = c.kind;
        host.step.param1 = c.param1;
        splash.SetVisible(c.splashShown);
        EXPECT_EQ(game->TutorialGate(key), c.answer) << "kind " << c.kind << " " << c.param1;
    }
    EXPECT_TRUE(game->TutorialGate(nullptr));
    host.hasStep = false;
    EXPECT_TRUE(game->TutorialGate(key));
}

// A "start game" tutorial step lets through the object whose sub-game, in the object's state,
// starts one of the step's games: an entry without "states" applies to its "state" only.
TEST_F(FindObjectTest, TheStartGameTutorialStepTakesTheEntryOnlyInItsState) {
    FakeWorldObject* chest = Place("chest", 0, 0);
    chest->AddState();
    TSubGameDesc opens;
    opens.clk_object = "chest";
    opens.game = 4;
    game->subGames = {opens};
    host.hasStep = true;
    host.step.kind = 23;
    host.step.game1 = 4;
    chest->stateIndex = 0;
    EXPECT_TRUE(game->TutorialGate(chest));
    chest->stateIndex = 1;
    EXPECT_FALSE(game->TutorialGate(chest));
    game->subGames[0].states = {1};
    EXPECT_TRUE(game->TutorialGate(chest));
    host.step.game1 = 7;
    EXPECT_FALSE(game->TutorialGate(chest));
    host.hasStep = false;
}

TEST_F(FindObjectTest, ClickGateRefusesObjectsInAnEffect) {
    FakeWorldObject* key = Place("key", 0, 0);
    EXPECT_TRUE(game->ClickGate(key));
    key->effectMode = 1;
    EXPECT_FALSE(game->ClickGate(key));
    EXPECT_FALSE(game->ClickGate(nullptr));
}

}  // namespace
