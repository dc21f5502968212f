// The control centre's lifecycle, object preparation, forgotten games and its display nodes.
#include <gtest/gtest.h>

#include "tests/support/FakeGame.h"
#include "tests/support/FakeLocationHost.h"
#include "tests/support/FakeWorldObject.h"

#include "core/CoreLog.h"
#include "data/LocationRecords.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GameStage.h"
#include "flow/GameStateQueries.h"
#include "player/PlayerHost.h"
#include "world/WorldObjectRegistry.h"

namespace {

// Creates control centres and checks which globals they claim and release, how they prepare a
// game's objects, and how display nodes and requests let go of a game or an object. Preparing has
// two steps: QueueGameObjects collects game descriptions, then PrepareGameObjects reads their
// saved scenes and pairs the saved names with registered objects. Stage nodes name a game without
// owning it, while they do hold references to the world objects added as children. Globals and the
// registry are shared by the process, so they are reset before and after each test.
struct ControlCentreFixture : ::testing::Test {
    void SetUp() override {
        ResetFlowGlobals();
        GetWorldObjectRegistry().ReleaseAll();
    }
    void TearDown() override {
        GetWorldObjectRegistry().ReleaseAll();
        ResetFlowGlobals();
    }
};

TEST_F(ControlCentreFixture, TwoInstancesInARowLeaveTheGlobalOnTheNewerOne) {
    auto* older = new CGameControlCenter;
    EXPECT_EQ(g_pGameControlCenter, older);
    auto* newer = new CGameControlCenter;  // the scene manager makes the next scene first
    EXPECT_EQ(g_pGameControlCenter, newer);
    TSubLocation sub;
    g_pCurrentSubLocation = &sub;
    // Destroying the older centre clears the current sub-location even though the newer one is in
    // charge, but leaves the centre pointer, which no longer names the object being destroyed.
    delete older;
    EXPECT_EQ(g_pGameControlCenter, newer);
    EXPECT_EQ(g_pCurrentSubLocation, nullptr);
    delete newer;
    EXPECT_EQ(g_pGameControlCenter, nullptr);
}

TEST_F(ControlCentreFixture, NewInstanceStartsWithTheDataModelValues) {
    CGameControlCenter centre;
    EXPECT_EQ(centre.m_nZoomObject, -1);
    EXPECT_EQ(centre.m_nMiniOpenEffect, 1);
    EXPECT_EQ(centre.m_nPlayState, 0);
    EXPECT_TRUE(centre.m_bPhaseFadeIn);
    EXPECT_EQ(centre.m_nPhase, -1);
    EXPECT_EQ(centre.m_nNextGame, -1);
    EXPECT_FLOAT_EQ(centre.m_HintRecord.rate, 0.5f);
    // The custom record: 1, 0, 1, 1, 1, 1, 90, 1, 90, 1, 1, 1.
    EXPECT_EQ(centre.m_CustomDifficulty.hintRechargeTime, 90);
    EXPECT_EQ(centre.m_CustomDifficulty.skipRechargeTime, 90);
    EXPECT_EQ(centre.m_CustomDifficulty.tutorial, 1);
    EXPECT_EQ(centre.m_CustomDifficulty.tutorialOnlySpecial, 0);
    EXPECT_FLOAT_EQ(centre.m_fDisplayValueA, 10);
    EXPECT_FLOAT_EQ(centre.alpha, 0);  // the fade base: idle, alpha 0
}

// A saved scene text holding the named objects in state 0.
std::string SavedScene(const std::vector<std::string>& names) {
    // The size attribute is written from the number of names, so it agrees with the object
    // elements: two names give size='2'.
    std::string text = "<Scene><fields size='1'><field><objects size='" + std::to_string(names.size()) + "'>";
    for (const std::string& name : names) text += "<object><name>" + name + "</name><current_state>0</current_state></object>";
    return text + "</objects></field></fields></Scene>";
}

TEST_F(ControlCentreFixture, PrepareGameObjectsReadsTheSavedSceneSkipsUnknownNamesAndStillRecordsTheGame) {
    FakeGame owner;
    GameEntry* entry = GetWorldObjectRegistry().RegisterGame(0, 0, 1024, 768, &owner);
    WorldObjectRef present(new FakeWorldObject("present"));
    // Both the entry and the local reference hold the object, so it can still be compared after
    // the preparation.
    entry->objects.push_back(present);
    // Game 7 of the location has a saved scene with two objects, one of them unknown.
    TLocation location;
    location.Location.emplace_back();
    TGame game;
    game.n = 7;
    location.Location[0].Games.push_back(game);
    g_pLoadedLocation = &location;
    FakeLocationHost host;
    host.firstText = SavedScene({"missing", "present"});

    CGameControlCenter centre;
    // The description inside the location is queued, not the local game it was copied from.
    centre.QueueGameObjects(&location.Location[0].Games[0]);
    centre.PrepareGameObjects();
    EXPECT_EQ(centre.m_PreparedGames, std::set<int>{7});
    const std::vector<GameObjectGroup>& groups = centre.m_GameObjectGroups.at(7);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].refs.size(), 2u);
    // An unknown name keeps its place with a null object, so the references stay in the order of
    // the saved scene; code that walks them has to expect null.
    EXPECT_EQ(groups[0].refs[0].name, "missing");
    EXPECT_EQ(groups[0].refs[0].object, nullptr);
    EXPECT_EQ(groups[0].refs[1].object, present.get());

    // A prepared game is not read again; a game without saved scenes still counts as prepared.
    host.firstText = SavedScene({"other"});
    centre.PrepareGameObjects();
    EXPECT_EQ(centre.m_GameObjectGroups.at(7)[0].refs[0].name, "missing");
    TGame bare;
    bare.n = 8;
    centre.QueueGameObjects(&bare);
    // Only the new game is waiting; game 7 is no longer in the queue after its preparation.
    EXPECT_EQ(centre.m_GamesToPrepare.size(), 1u);
    centre.PrepareGameObjects();
    EXPECT_EQ(centre.m_PreparedGames, (std::set<int>{7, 8}));
    // The set of prepared games and the map of groups can differ: game 8 is in the first and has
    // no entry in the second, so a lookup by at() would throw.
    EXPECT_EQ(centre.m_GameObjectGroups.count(8), 0u);
    g_pLoadedLocation = nullptr;
}

TEST_F(ControlCentreFixture, QueueWithoutDescriptionTakesTheSubGamesOfClickableObjects) {
    TSubLocation sub;
    sub.n = 0;
    for (int n : {0, 1, 2, 3, 4}) {
        TGame g;
        g.n = n;
        sub.Games.push_back(g);
    }
    // Taken after the loop, since adding another game could move the vector's elements.
    TGame& main = sub.Games[0];
    auto subGame = [](const char* clk, int game, bool mini) {
        TSubGameDesc d;
        d.clk_object = clk;
        d.game = game;
        d.mini_window = mini;
        return d;
    };
    // Of six entries two pass the checks: "door" to game 1 and "chest" to game 4. The door also
    // shows that each entry is judged on its own, as its entries for 0 and 9 are dropped.
    main.subgames = {subGame("door", 1, false), subGame("ghost", 2, false), subGame("box", 3, true),
                     subGame("door", 0, false), subGame("door", 9, false), subGame("chest", 4, false)};
    FakeGame mainGame(&main);
    GameEntry* entry = GetWorldObjectRegistry().RegisterGame(0, 0, 1024, 768, &mainGame);
    for (const char* name : {"door", "box", "chest"})
        entry->objects.push_back(WorldObjectRef(new FakeWorldObject(name)));
    g_pMainGame = &mainGame;
    g_pCurrentSubLocation = &sub;

    CGameControlCenter centre;
    centre.QueueGameObjects(nullptr);
    // "ghost" is not an object of the main game, "box" opens in the mini window, 0 is the main
    // game itself and 9 is no game of the sub-location.
    EXPECT_EQ(centre.m_GamesToPrepare, (std::set<TGame*>{&sub.Games[1], &sub.Games[4]}));

    // The two games queued above disappear as well, so a call without a description starts the
    // queue afresh instead of adding to it.
    g_pCurrentSubLocation = nullptr;
    centre.QueueGameObjects(nullptr);
    EXPECT_TRUE(centre.m_GamesToPrepare.empty());
}

// ForgetGame: every place that names the game lets go of it before it is deleted.
TEST_F(ControlCentreFixture, ForgetGameClearsNodesTripleRequestsAndDeletesTheGame) {
    int deletions = 0;
    TGame mainDesc, addDesc;
    auto* main = new FakeGame(&mainDesc);
    auto* added = new FakeGame(&addDesc);
    // Both games count into one variable, so 1 after the first call and 2 after the second show
    // that each was deleted exactly once.
    main->deletions = added->deletions = &deletions;
    mainDesc.m_pGame = main;
    g_pMainGameDesc = &mainDesc;

    CGameControlCenter centre;
    centre.m_pGameStage = new GameStage(main);
    centre.m_pGameStageAfterGui = new GameStageAfterGui(main);
    intrusive_ptr<FakeWorldObject> child(new FakeWorldObject("child"));
    centre.m_pGameStage->AddChild(child.get());
    // The third member repeats the game the two nodes belong to; forgetting that game removes the
    // whole triple.
    centre.m_AddlyStages.push_back({new GameStage(added), new GameStageAfterGui(added), added});
    centre.m_pFinishRequest = added;
    centre.m_pMiniWindowGame = added;
    g_pMainGame = main;
    g_pAdditionalGame = added;
    // The main game is named twice, as main and as outgoing, so forgetting it has to clear both
    // globals.
    g_pOutgoingGame = main;

    // This deletes the game, so from here on the pointer may only be compared and never followed.
    centre.ForgetGame(added);
    EXPECT_EQ(deletions, 1);
    EXPECT_TRUE(centre.m_AddlyStages.empty());
    EXPECT_EQ(centre.m_pFinishRequest, nullptr);
    EXPECT_EQ(centre.m_pMiniWindowGame, nullptr);
    EXPECT_EQ(g_pAdditionalGame, nullptr);
    EXPECT_EQ(centre.m_pGameStage->GetGame(), main);

    centre.ForgetGame(main);
    EXPECT_EQ(deletions, 2);
    // The pair stays (its objects with it) but names no game, so the next frame draws no freed game.
    ASSERT_TRUE(centre.m_pGameStage);
    EXPECT_EQ(centre.m_pGameStage->GetGame(), nullptr);
    EXPECT_EQ(centre.m_pGameStageAfterGui->GetGame(), nullptr);
    EXPECT_EQ(child->GetParent(), centre.m_pGameStage.get());
    EXPECT_EQ(g_pMainGame, nullptr);
    EXPECT_EQ(g_pOutgoingGame, nullptr);
    EXPECT_EQ(mainDesc.m_pGame, nullptr);
    // Drawing and updating a node without a game must work, and its children still get their
    // update: the child counts one.
    CRenderContext ctx;
    centre.m_pGameStage->RenderWithMaterial(&ctx);
    centre.m_pGameStage->Update(0.1f);
    EXPECT_EQ(child->updates, 1);

    centre.ForgetGame(nullptr);  // nothing
    EXPECT_EQ(deletions, 2);
}

TEST_F(ControlCentreFixture, StagesAreFoundOnlyWithAMainGameDescription) {
    FakeGame main, added, stranger;
    CGameControlCenter centre;
    centre.m_pGameStage = new GameStage(&main);
    centre.m_pGameStageAfterGui = new GameStageAfterGui(&main);
    centre.m_AddlyStages.push_back({new GameStage(&added), new GameStageAfterGui(&added), &added});

    // The nodes exist already, yet nothing is found: the lookup first requires a main game
    // description. An empty one is enough, as mainDesc is never linked to main.
    EXPECT_FALSE(centre.GetGameStage(&added));  // no main game description yet
    TGame mainDesc;
    g_pMainGameDesc = &mainDesc;
    EXPECT_EQ(centre.GetGameStage(&main), centre.m_pGameStage);
    EXPECT_EQ(centre.GetGameStageAfterGui(&main), centre.m_pGameStageAfterGui);
    EXPECT_EQ(centre.GetGameStage(&added), centre.m_AddlyStages[0].stage);
    EXPECT_EQ(centre.GetGameStageAfterGui(&added), centre.m_AddlyStages[0].stageAfterGui);
    EXPECT_FALSE(centre.GetGameStage(&stranger));
    EXPECT_FALSE(centre.GetGameStage(nullptr));

    // A game without nodes changes nothing; the entry goes only when its own game is given.
    centre.DropAddlyStages(&stranger);
    EXPECT_EQ(centre.m_AddlyStages.size(), 1u);
    centre.DropAddlyStages(&added);
    EXPECT_TRUE(centre.m_AddlyStages.empty());
    EXPECT_FALSE(centre.GetGameStage(&added));
}

TEST_F(ControlCentreFixture, RemoveObjectFromStagesLeavesOnlyTheNodesHoldingIt) {
    FakeGame main, added;
    CGameControlCenter centre;
    centre.m_pGameStage = new GameStage(&main);
    centre.m_pGameStageAfterGui = new GameStageAfterGui(&main);
    centre.m_AddlyStages.push_back({new GameStage(&added), new GameStageAfterGui(&added), &added});
    centre.m_AddlyStages.push_back({nullptr, nullptr, nullptr});  // a null node is skipped

    // These references keep the objects alive after their removal from a node, so their parents
    // can still be asked for.
    intrusive_ptr<FakeWorldObject> loose(new FakeWorldObject("loose"));
    intrusive_ptr<FakeWorldObject> onMain(new FakeWorldObject("on main"));
    intrusive_ptr<FakeWorldObject> onAdded(new FakeWorldObject("on added"));
    centre.m_pGameStage->AddChild(onMain.get());
    centre.m_AddlyStages[0].stageAfterGui->AddChild(onAdded.get());

    centre.RemoveObjectFromStages(loose.get());
    EXPECT_EQ(loose->GetParent(), nullptr);
    EXPECT_EQ(onMain->GetParent(), centre.m_pGameStage.get());

    centre.RemoveObjectFromStages(onAdded.get());
    EXPECT_EQ(onAdded->GetParent(), nullptr);
    EXPECT_FALSE(centre.m_AddlyStages[0].stageAfterGui->GetFirstChild());
    EXPECT_EQ(onMain->GetParent(), centre.m_pGameStage.get());

    // An object whose last reference is its node survives the walk and goes with it.
    int alive = FakeWorldObject::Alive();
    FakeWorldObject* only = new FakeWorldObject("only");
    centre.m_AddlyStages[0].stage->AddChild(only);
    centre.RemoveObjectFromStages(only);
    EXPECT_EQ(FakeWorldObject::Alive(), alive);
}

TEST_F(ControlCentreFixture, PlayerHooksAnswerTheCurrentPlayerAndSubLocation) {
    ResetPlayerHost();
    InstallControlCentrePlayerHooks();
    TSubLocation sub;
    // The globals are set after the hooks are installed, so the hooks have to read them at each
    // call and not keep values from the installation.
    g_nCurrentPlayer = 1;
    m_nCurrentSubLocation = 4;
    g_pCurrentSubLocation = &sub;
    PlayerHost& host = GetPlayerHost();
    EXPECT_EQ(host.currentPlayerNumber(), 1);
    EXPECT_EQ(host.currentSubLocationId(), 4);
    EXPECT_EQ(host.currentSubLocation(), &sub);
    ResetPlayerHost();
}

}  // namespace
