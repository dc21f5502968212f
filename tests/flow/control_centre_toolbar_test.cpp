// The toolbar's dialogs, the ends of conversations and comics, the crucible, pause and reset
// buttons, and the dialogs of the objects a finished game takes away and hands out.
#include <gtest/gtest.h>

#include <memory>

#include "core/Stage.h"
#include "data/LocationRecords.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/ResourceManager.h"
#include "flow/ControlCentreBindings.h"
#include "flow/GameStateQueries.h"
#include "flow/SceneManager.h"
#include "player/ItemList.h"
#include "player/ProfileManager.h"
#include "tests/flow/ScreenHandlerFixture.h"
#include "tests/support/FakeGame.h"
#include "world/WorldObjectRegistry.h"
#include "tests/support/NullPlayHost.h"
#include "tests/support/SceneSwitchProbe.h"

namespace {

// A host that answers from plain fields set by the test and counts or lists the calls that the
// tests check.
struct ToolbarHost : NullPlayHost {
    void HideAchievementPopups() override { ++popupsHidden; }
    // An entry reads "dialog:conversation", with ":fade" added when the fade is restarted. An
    // empty conversation name leaves the colon at the end, as in "glob_obj_dlg:".
    void StartConversation(CBaseGui* dialog, const std::string& name, bool restartFade) override {
        conversations.push_back(dialog->name + ":" + name + (restartFade ? ":fade" : ""));
    }
    bool ConversationContinuesDirectly(CBaseGui*) override { return direct; }
    // The return value tells whether there is a cut scene at all; without one the caller's
    // variable is left untouched.
    bool CurrentCutSceneEndEffectNone(bool* none) override {
        if (!cutScene) return false;
        *none = endsDirectly;
        return true;
    }
    // The caller gets a copy of the view, so writing to that copy changes nothing here. A new
    // state arrives through SetCrucibleState.
    bool FindCrucible(CrucibleView* view) override {
        if (!crucibleExists) return false;
        *view = crucible;
        return true;
    }
    void SetCrucibleState(int state) override { crucible.state = state; }
    void RefreshInventory() override { ++refreshed; }

    int popupsHidden = 0, refreshed = 0;
    std::vector<std::string> conversations;
    bool direct = false, cutScene = false;
    bool endsDirectly = false;
    bool crucibleExists = true;
    CrucibleView crucible;
};

struct ToolbarTest : ScreenHandlerFixture {
    // The host is put in after the base fixture has set itself up. The scene is released before
    // the pending switch is run, so each test starts with none outstanding.
    void SetUp() override {
        ScreenHandlerFixture::SetUp();
        SetPlayHost(&host);
        GetSceneManager().ReleaseScene();
        KindSwitchedToOnNextUpdates();  // a switch left pending by an earlier test is made and let go
    }
    void TearDown() override {
        GetSceneManager().ReleaseScene();
        LevelBlur() = 0;
        ScreenHandlerFixture::TearDown();
    }
    ToolbarHost host;
};

// Two things can stop the fade: the flag left by an earlier direct conversation, and a direct
// continuation found now. The second depends on the phase: the same lastLineDirect still fades in
// phase 4 and does not in phase 5.
TEST_F(ToolbarTest, AClosedConversationAdvancesThePhaseWithAFadeUnlessItContinuesDirectly) {
    LoadScreen(Dialog("dialog_dialogs"));
    struct Case {
        const char* what;
        int phase;
        bool cutScene;
        bool endsDirectly;  // the cut scene's end effect is "none"
        bool lastLineDirect, noFadeBefore;
        bool fades;
    };
    const Case cases[] = {
        {"game phase", 4, false, false, false, false, true},
        {"game phase after a direct conversation", 4, false, false, false, true, false},
        {"game phase: the continuation flag counts only around a game", 4, false, false, true, false, true},
        {"cut scene ending without an effect", 0, true, true, false, false, false},
        {"cut scene with an end effect", 0, true, false, false, false, true},
        {"conversation whose last line continues", 5, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        centre.state = CBlackBlender::Idle;
        centre.m_nPhase = c.phase;
        // The one phase left in the list is 6, so reaching it shows that the closing moved the
        // flow on, with or without a fade.
        centre.m_PhaseList = {6};  // the next phase: the dialog after the global map, which ends at once
        NoFadeAfterConversation() = c.noFadeBefore;
        host.cutScene = c.cutScene;
        host.endsDirectly = c.endsDirectly;
        host.direct = c.lastLineDirect;
        // 90 is a value the handler does not set, so it tells an untouched blur from one cleared
        // to 0.
        LevelBlur() = 90;
        centre.OnConversationClosed(Top(2, "dialog_dialogs"));
        EXPECT_EQ(centre.state != CBlackBlender::Idle, c.fades) << c.what;
        if (c.fades) EXPECT_FLOAT_EQ(centre.alpha, 255) << c.what;
        EXPECT_EQ(centre.m_nPhase, 6) << c.what;
        // True when the handler itself found the direct continuation: it then clears the blur and
        // raises the flag. In the second row the flag was up already, so there is no fade, but the
        // blur stays at 90.
        const bool direct = !c.fades && !c.noFadeBefore;
        EXPECT_FLOAT_EQ(LevelBlur(), direct ? 0 : 90) << c.what;
        if (direct) EXPECT_TRUE(NoFadeAfterConversation()) << c.what;
    }
}

TEST_F(ToolbarTest, ComicsOpenedByThePlayEndSaveAndLeaveOthersContinueLikeAConversation) {
    LoadScreen(Dialog("comics_dialog"));
    centre.m_GlobalObjectFind.resize(2);
    // The second entry keeps a count of 0 and is still written, which gives "2|0|" in the save.
    centre.m_GlobalObjectFind[0].found = 2;
    const bool saving = SavingEnabled;
    SavingEnabled = false;  // the test writes no files
    // 16 is the state in which closing the comics ends the play: the progress is saved, the fade
    // action becomes 3 and scene kind 1 is requested. The calls further down use state 0 and take
    // the other way.
    centre.m_nPlayState = 16;
    centre.OnComicsClosed(nullptr);
    SavingEnabled = saving;
    EXPECT_TRUE(profile.GetActiveSaveLocation().m_bControlCentreFlag);
    EXPECT_EQ(g_nFadeAction, 3);
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 1);
    EXPECT_EQ(profile.GetActiveSaveLocation().m_srControlCentreNumbers, "2|0|");

    // Opened by the global map: nothing; otherwise the phase goes on.
    centre.m_nPlayState = 0;
    centre.m_nPhase = 4;
    centre.m_PhaseList = {6};
    // The flag blocks the step to the next phase, so the phase stays 4. With the flag down the
    // same call reaches 6.
    ComicsOpenedByGlobalMap() = true;
    centre.OnComicsClosed(nullptr);
    EXPECT_EQ(centre.m_nPhase, 4);
    ComicsOpenedByGlobalMap() = false;
    centre.OnComicsClosed(nullptr);
    EXPECT_EQ(centre.m_nPhase, 6);
}

TEST_F(ToolbarTest, ToolbarButtonsOpenTheirDialogs) {
    LoadScreen(Dialog("notepad_dialog") + Dialog("strategy_guide") + Dialog("map_levels_dialog") +
               Dialog("laboratory_dialog") + Dialog("help_global") + Dialog("credits_dialog") + Dialog("glob_obj_dlg") +
               Dialog("BBTDialog"));
    // Opened first so that opening the notepad has a hint dialog to close; its result must then be
    // 1.
    Open("BBTDialog");
    centre.OpenNotepad(nullptr);
    EXPECT_EQ(DialogNamed("BBTDialog")->dialogState, CXDialog::Closed) << "the hint dialogs close";
    EXPECT_EQ(DialogNamed("BBTDialog")->result, 1);
    centre.OpenStrategyGuide(nullptr);
    centre.OpenLaboratory(nullptr);
    EXPECT_TRUE(Shown("notepad_dialog"));
    EXPECT_TRUE(Shown("strategy_guide"));
    EXPECT_TRUE(Shown("laboratory_dialog"));

    // A refused request must have no side effect either, so the count of hidden popups stays at 0
    // here and becomes 1 with the accepted one.
    g_bPlayerSwitchPending = true;
    centre.OpenMapLevels(nullptr);
    EXPECT_FALSE(Shown("map_levels_dialog")) << "a pending player switch keeps the map closed";
    EXPECT_EQ(host.popupsHidden, 0);
    g_bPlayerSwitchPending = false;
    centre.OpenMapLevels(nullptr);
    EXPECT_TRUE(Shown("map_levels_dialog"));
    EXPECT_EQ(host.popupsHidden, 1);
    centre.CloseMapLevels();
    EXPECT_EQ(DialogNamed("map_levels_dialog")->result, 1);

    for (bool credits : {false, true}) {
        GameParams().is_creep_credits = credits;
        centre.ShowCreditsOrHelp();
        const char* shown = credits ? "credits_dialog" : "help_global";
        EXPECT_TRUE(Shown(shown));
        EXPECT_TRUE(Top(2, shown)->IsRenderOverScene());
        // Closed at the end of each round, so the dialog of one setting is not left open under the
        // other.
        DialogNamed(shown)->Close(0);
    }

    centre.OpenGlobalObjectConversation(nullptr);
    EXPECT_EQ(host.conversations, std::vector<std::string>{"glob_obj_dlg:"});
}

TEST_F(ToolbarTest, TheConversationAfterAGameStartsOutsideReplayOnly) {
    LoadScreen(Dialog("dialog_dialogs"));
    TLocation location;
    TSubLocation sub;
    sub.n = 0;
    TGame game;
    game.n = 3;
    game.dialog_after = "talk_after";
    sub.Games.push_back(game);
    location.Location.push_back(sub);
    g_pLoadedLocation = &location;
    m_nCurrentSubLocation = 0;
    m_nCurrentGame = 3;
    profiles.replay = true;
    // A null argument means the current main game, found in the loaded location by sub-location 0
    // and game 3. In replay it must not start a conversation even though dialog_after is set.
    centre.StartAfterGameConversation(nullptr);
    EXPECT_TRUE(host.conversations.empty());
    profiles.replay = false;
    centre.StartAfterGameConversation(nullptr);
    EXPECT_EQ(host.conversations, std::vector<std::string>{"dialog_dialogs:talk_after:fade"});
    EXPECT_TRUE(AfterGameConversationStarted());
    // A finished additional game offers its own conversation, not the current main game's.
    TGame miniGame;
    miniGame.n = 7;
    miniGame.dialog_after = "talk_after_mini";
    // The list is cleared so that the comparison below sees just the conversation of game 7.
    host.conversations.clear();
    centre.StartAfterGameConversation(&miniGame);
    EXPECT_EQ(host.conversations, std::vector<std::string>{"dialog_dialogs:talk_after_mini:fade"});
    // The location is a local of this test, so the global pointer must not outlive it.
    g_pLoadedLocation = nullptr;
}

// An alpha of 200 or a state other than 0 leaves the crucible as it was. When it does open, the
// emitter stops just for the parameter value "1"; the value "true" opens the crucible and leaves
// the emitter running.
TEST_F(ToolbarTest, TheCrucibleOpensOnlyWhenIdleAndFullyShownAndOnlyOneStopsItsEmitter) {
    guitest::TestControl control;
    particles.known = {"activation"};
    struct Case {
        int state;
        float alpha;
        const char* stopParam;
        int stateAfter;
        bool emitterWorks;
    };
    const Case cases[] = {
        {0, 200, "1", 0, true},
        {1, 255, "1", 1, true},
        {0, 255, "true", 1, true},
        {0, 255, "1", 1, false},
    };
    for (const Case& c : cases) {
        host.crucible = {};
        host.crucible.state = c.state;
        host.crucible.alpha = c.alpha;
        host.crucible.control = &control;
        // Each row gets a fresh emitter that is already working, so a stopped one at the end is
        // the effect of this row's click.
        host.crucible.activationEmitter = particles.CreateEmitter("activation");
        particles.StartEmitter(host.crucible.activationEmitter);
        control.SetParamValue("activation_emitter_stop_on_drag", c.stopParam);
        centre.OnCrucibleButton(nullptr);
        EXPECT_EQ(host.crucible.state, c.stateAfter) << c.alpha << c.stopParam;
        EXPECT_EQ(particles.IsWorking(host.crucible.activationEmitter), c.emitterWorks) << c.alpha << c.stopParam;
    }
}

// A mini-game that reports whether the player's reset flag was up while it reset.
struct ResetWatchingGame : FakeGame {
    using FakeGame::FakeGame;
    // The flag is read during the reset itself, because the centre lowers it again before
    // OnMiniGameReset returns and a later check could not see it.
    void Reset() override { flagDuringReset = g_pGameControlCenter && g_pGameControlCenter->m_bResetInProgress; }
    bool flagDuringReset = false;
};

TEST_F(ToolbarTest, ResetAndPauseButtons) {
    // With no mini-game set the call must do nothing, and it must not leave the reset flag raised.
    centre.OnMiniGameReset(nullptr);
    EXPECT_FALSE(centre.m_bResetInProgress);
    ResetWatchingGame game;
    centre.m_pMiniWindowGame = &game;
    centre.OnMiniGameReset(nullptr);
    EXPECT_TRUE(game.flagDuringReset);
    EXPECT_FALSE(centre.m_bResetInProgress);
    // The game is a local object, so the centre has to let go of it before the test ends.
    centre.m_pMiniWindowGame = nullptr;
    centre.OnPauseButton(nullptr);
    EXPECT_TRUE(PauseRequested());
    centre.OnMovieEvent24();
    EXPECT_TRUE(centre.m_bMovieEvent24);
}

// --- the objects a finished game takes and gives ---

struct RewardDialogTest : ToolbarTest {
    void SetUp() override {
        ToolbarTest::SetUp();
        WritePng("Textures/t.png", 64, 64);
        Write("loc.res",
              "Texture tex { filename = \"Textures/t.png\" }\n"
              "Sprite spt_final { texture = tex rect = 0, 0, 100, 50 }\n"
              "Sprite spt_reward { texture = tex rect = 0, 0, 10, 8 hotspot = 5, 4 }\n");
        resources = std::make_unique<ResourceManager>("loc.res");
        g_pLocationResources = resources.get();
        // The dialogs need these child controls by name: the handlers write the picture, title and
        // text of the reward into them, and the final picture goes into MainBackGround.
        const std::string reward = Control("MainImage", "TestControl") + Control("title_desc", "TestControl") +
                                   Control("text_desc", "TestControl");
        const std::string final = Control("MainBackGround", "TestControl");
        LoadScreen(Dialog("Get_Object_After_Level", reward) + Dialog("FinalDialog", final) + Dialog("inventory"),
                   {{"Get_Object_After_Level", reward}, {"FinalDialog", final}});
        SetInventoryDialogMode(true);  // the inventory panel is the dialog "inventory"
        // "medal" has a global object and "coin" has none. This difference decides the title that
        // is shown and whether accepting the dialog credits the object to the main game.
        medal.name = "medal";
        medal.name_desc = "tok_medal_name";
        GetWorldObjectRegistry().globalObjects.push_back(medal);
        desc.n = 4;
        desc.inventory_finish.list = {"medal", "coin"};
        desc.inventory_finish.image = "spt_reward";
        desc.inventory_finish.delta_obj = {30, 40};
        desc.inventory_finish.desc_text = "tok_reward_text";
    }
    void TearDown() override {
        GetWorldObjectRegistry().globalObjects.clear();
        SetInventoryDialogMode(false);
        // The global pointer is cleared before the manager it points to is destroyed. The base
        // TearDown comes last and so no longer sees either.
        g_pLocationResources = nullptr;
        resources.reset();
        g_bReplayMode = false;
        ToolbarTest::TearDown();
    }
    ItemList& Items() { return profile.GetActiveSaveLocation().GetLocationState(0).items; }
    // An item that is not in the list counts as 0, so a removed entry and one that was never added
    // look the same here.
    int Count(const std::string& name) {
        const Item* item = FindItem(Items(), name);
        return item ? item->count : 0;
    }

    std::unique_ptr<ResourceManager> resources;
    TGlobalObject medal;
    TGame desc;
};

TEST_F(RewardDialogTest, TakingAwayWithNothingGivenShowsOnlyTheFinalPicture) {
    // Two keys and one rope: one unit of each is taken, which leaves one key and removes the
    // emptied rope entry from the list altogether. The inventory is refreshed once per taken name,
    // hence 2.
    AddItem(Items(), "key", -1, 2, 0, -1, 1, "");
    AddItem(Items(), "rope", -1, 1, 0, -1, 1, "");
    desc.kill_inventory.list = {"key", "rope"};
    desc.inventory_finish.list.clear();
    desc.final_image = "spt_final";
    // The dialog is made 300 by 200 and the picture is 100 by 50, so centring puts it at (300 -
    // 100) / 2 = 100 and (200 - 50) / 2 = 75.
    Top(2, "FinalDialog")->bounds.right = 300;
    Top(2, "FinalDialog")->bounds.bottom = 200;
    centre.ShowGameRewardDialog(&desc, true);
    EXPECT_EQ(Count("key"), 1);
    EXPECT_EQ(Count("rope"), 0);
    EXPECT_EQ(FindItem(Items(), "rope"), nullptr);
    EXPECT_EQ(host.refreshed, 2);
    EXPECT_FALSE(Shown("Get_Object_After_Level"));
    ASSERT_TRUE(Shown("FinalDialog"));
    CBaseGui* back = DialogNamed("FinalDialog")->GetControl("MainBackGround");
    EXPECT_FLOAT_EQ(back->GetX(), 100);
    EXPECT_FLOAT_EQ(back->GetY(), 75);

    // A final picture that is no sprite shows nothing.
    DialogNamed("FinalDialog")->Close(0);
    // The list of taken objects is emptied so that this second call has nothing to do but show the
    // picture.
    desc.kill_inventory.list.clear();
    desc.final_image = "spt_missing";
    centre.ShowGameRewardDialog(&desc, true);
    EXPECT_FALSE(Shown("FinalDialog"));
}

TEST_F(RewardDialogTest, GivenObjectsArePresentedListedAndFlyOnlyWithAGlobalObject) {
    // One medal is owned beforehand, so the gift has to raise the count to 2 instead of replacing
    // the entry. The coin starts from nothing and ends at 1.
    AddItem(Items(), "medal", -1, 1, 0, -1, 1, "");
    centre.ShowGameRewardDialog(&desc, true);
    ASSERT_TRUE(Shown("Get_Object_After_Level"));
    EXPECT_EQ(sounds.Playing("get_inventory_obj_after_hiden"), 1);
    CXDialog* dialog = DialogNamed("Get_Object_After_Level");
    EXPECT_EQ(dialog->GetControl("title_desc")->GetText(), L"tok_medal_name");
    EXPECT_EQ(dialog->GetControl("text_desc")->GetText(), L"tok_reward_text");
    // The picture is placed at the x of delta_obj, 30; the sprite's hotspot of 5 is not taken off.
    EXPECT_FLOAT_EQ(dialog->GetControl("MainImage")->GetX(), 30);
    EXPECT_EQ(Count("medal"), 2);
    EXPECT_EQ(Count("coin"), 1);

    // The first name without a global object is shown as it is.
    desc.inventory_finish.list = {"coin"};
    centre.ShowGameRewardDialog(&desc, false);
    EXPECT_EQ(dialog->GetControl("title_desc")->GetText(), L"coin");
    EXPECT_EQ(Count("coin"), 1) << "not added without the item-list switch";

    // Picking the picture up closes the dialog; accepting it hands each object with a global
    // object to the main game's inventory (a credit of one more unit).
    auto described = std::make_shared<WorldObjectDescEntry>();
    // The credit goes through an object description found by name, so "medal" needs one in the
    // registry in addition to its global object.
    described->description = std::make_unique<THidingObjectDesc>();
    described->description->name = described->description->type = "medal";
    GetWorldObjectRegistry().descriptionsByName.emplace("medal", described);
    desc.inventory_finish.list = {"medal", "coin"};
    FakeGame mainGame(&desc);
    g_pMainGame = &mainGame;
    g_pMainGameDesc = &desc;
    centre.OnRewardPictureClicked(nullptr);
    EXPECT_EQ(dialog->dialogState, CXDialog::Closed);
    EXPECT_EQ(dialog->result, 1);
    // The counts are taken after the click and before the acceptance, so the checks measure the
    // effect of accepting alone: one more medal and no more coins.
    const int medals = Count("medal"), coins = Count("coin");
    centre.OnRewardDialogAccepted(nullptr);
    EXPECT_EQ(Count("medal"), medals + 1);
    EXPECT_EQ(Count("coin"), coins) << "coin has no global object";
    // TearDown clears the list of global objects but not this map, so the entry is removed here to
    // keep it from later tests.
    GetWorldObjectRegistry().descriptionsByName.erase("medal");
    g_pMainGame = nullptr;
    g_pMainGameDesc = nullptr;
}

TEST_F(RewardDialogTest, ReplayAndAGameRewardedBeforeChangeNothing) {
    AddItem(Items(), "key", -1, 1, 0, -1, 1, "");
    desc.kill_inventory.list = {"key"};
    // In replay nothing is taken and nothing is given, even with the item-list switch on: the key
    // stays, and no medal arrives.
    g_bReplayMode = true;
    centre.ShowGameRewardDialog(&desc, true);
    EXPECT_EQ(Count("key"), 1);
    EXPECT_EQ(Count("medal"), 0);
    EXPECT_FALSE(Shown("Get_Object_After_Level"));
    g_bReplayMode = false;

    FakeGame mainGame(&desc);
    mainGame.recordFlag = true;
    g_pMainGame = &mainGame;
    m_nCurrentSubLocation = 1;
    // The saved text under number 4, the number of desc, in the current sub-location 1 together
    // with recordFlag marks the game as rewarded before, so neither the dialog nor the objects
    // come again.
    profile.GetActiveSaveLocation().m_mapGames[1].m_mapTexts1[4] = "done";
    desc.kill_inventory.list.clear();
    centre.ShowGameRewardDialog(&desc, true);
    EXPECT_FALSE(Shown("Get_Object_After_Level"));
    EXPECT_EQ(Count("medal"), 0);
    g_pMainGame = nullptr;
}

TEST_F(RewardDialogTest, ObjectsAreGivenEvenWithoutTheDialog) {
    // Replaces the screen with one that has no reward dialog. The objects must still reach the
    // item list, while the sound that goes with the dialog stays silent.
    LoadScreen(Dialog("inventory"));
    centre.ShowGameRewardDialog(&desc, true);
    EXPECT_EQ(Count("medal"), 1);
    EXPECT_EQ(sounds.Playing("get_inventory_obj_after_hiden"), 0);
}

TEST_F(RewardDialogTest, WithTheMaskTestOnlyAClickOnAnOpaquePixelPicksThePictureUp) {
    for (bool maskTest : {false, true}) {
        GameParams().object_pickup_dialog_mask_test = maskTest;
        ClearGuiObjectCache();
        // The listeners are bound anew in each round, after the parameter is set. They are removed
        // at the end of the round, so the second round's messages are not handled twice.
        WireControlCentreBindings(centre);
        Open("Get_Object_After_Level");
        const auto image = reinterpret_cast<EventSender>(DialogNamed("Get_Object_After_Level")->GetControl("MainImage"));
        GetEventManager().SendMessage(0, 3, image);  // released inside the picture's rectangle
        EXPECT_EQ(Shown("Get_Object_After_Level"), maskTest) << "a transparent pixel keeps it open with the mask test";
        // Without the mask test, event 3 has already closed the dialog and this message must leave
        // it closed. With the test on, this is the message that closes it, and the result is 1 in
        // both rounds.
        GetEventManager().SendMessage(0, 4, image);  // released on an opaque pixel
        EXPECT_FALSE(Shown("Get_Object_After_Level"));
        EXPECT_EQ(DialogNamed("Get_Object_After_Level")->result, 1);
        GetEventManager().RemoveListenersOf(reinterpret_cast<uintptr_t>(&centre));
        DialogNamed("Get_Object_After_Level")->SetEnable(false);
    }
}

}  // namespace
