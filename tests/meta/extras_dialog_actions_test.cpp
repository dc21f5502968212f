// The extras menu's play buttons (a scene, a puzzle, the mosaic, the bonus chapter and its restart)
// and its doors to the neighbouring menu dialogs.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/EventManager.h"
#include "flow/ExtrasPlayRequest.h"
#include "flow/FlowGlobals.h"
#include "flow/SceneManager.h"
#include "meta/extras/ExtraDialog.h"
#include "scenes/AuthorizeScene.h"
#include "tests/meta/ExtrasFixture.h"
#include "tests/scenes/MenuPendingActionRun.h"

namespace {

// The extra text goes inside a self-closing tag, so it can hold attributes but no child elements.
// Every item made here is open.
std::string ActionsItem(int id, const std::string& extra) {
    return "<element id=\"" + std::to_string(id) + "\" enabled=\"1\" spt_name=\"small\" " + extra + "/>";
}

// The menu's dialogs are in layer 1 and the extras dialog is in layer 2. The play buttons work
// through globals (the scene manager, the play request and the replay flags), so SetUp and
// TearDown both have to put those back.
struct ExtrasDialogActionsTest : ExtrasFixture {
    void SetUp() override {
        ExtrasFixture::SetUp();
        WritePng("pics/small.png", 8, 8);
        Write("gui.res", "Texture small_t { filename = \"pics/small.png\" }\nSprite small { texture = small_t rect = 0, 0, 8, 8 }\n");
        // The puzzles differ in what they lack: item 0 has every attribute, item 1 has no
        // "sublocation" and item 2 has no "parent_game". In the mosaic group only element 999 has
        // a location and a game.
        WriteGroups(
            {"<Group type=\"ET_EXTRA_GAMEPLAY\" enabled=\"1\">" +
                 ActionsItem(0, "location=\"bonus\" game_end_dlg=\"end\" cast_play_finished_extragame_dlg=\"chapter_done\"") +
                 "</Group>",
             "<Group type=\"ET_FREE_SEARCH\" enabled=\"1\">" + ActionsItem(0, "location=\"attic\" sublocation=\"1\" game_n=\"7\"") +
                 "</Group>",
             "<Group type=\"ET_PUZZLES\" enabled=\"1\">" +
                 ActionsItem(0, "location=\"garden\" sublocation=\"0\" game_n=\"9\" parent_game=\"5\"") +
                 ActionsItem(1, "location=\"garden\" game_n=\"11\"") +
                 ActionsItem(2, "location=\"garden\" sublocation=\"2\" game_n=\"12\"") + "</Group>",
             "<Group type=\"ET_MOSAIC_IMAGE\" enabled=\"1\" enabled_image_spt_name=\"small\">" + ActionsItem(0, "") +
                 ActionsItem(1, "") + ActionsItem(999, "location=\"hall\" sublocation=\"3\" game_n=\"4\" parent_game=\"2\"") +
                 "</Group>"});
        std::string kids;
        // The loop hands out ids 1 to 8; the puzzle button added after it takes 20, so no id is
        // used twice.
        int id = 1;
        for (const char* name : {"btn_play_extraGameplay", "btn_play_extraGameplay2", "btn_play_freeSearch", "btn_play_mosaic",
                                 "Button_Pets", "Button_Shop", "Button_collection", "Button_achievements"})
            kids += Ctrl(name, "<type>Button</type><id>" + std::to_string(id++) + "</id>");
        // The only button with this key. The blanks around the names are deliberate, as the
        // request must end up with "extra_dialog" and "gallery" without them.
        kids += Ctrl("btn_play_puzzle", "<type>Button</type><id>20</id><return_to_dialogs> extra_dialog | gallery </return_to_dialogs>");
        WriteLayout("extra_kids.xml", kids);
        std::string menu;
        for (const char* name : {"restart_game_confirm_dialog_extra", "PetsDialog", "GameShopDialog", "CollectionDialog"})
            menu += Ctrl(name, "<type>Dialog</type><visible>0</visible>", "TestDialog");
        WriteLayout("menu.xml", menu);
        ASSERT_TRUE(Load(1, "menu.xml"));
        // The "chapter_done" dialog is put in the same layer as the extras dialog. The test of the
        // queued end dialog relies on this when it switches the current layer away.
        StartExtras(Ctrl("extra_dialog", "<type>Dialog</type><visible>0</visible><ext_path>extra_kids.xml</ext_path>", "CExtraDialog") +
                    Ctrl("chapter_done", "<type>Dialog</type><visible>0</visible>", "TestDialog"));
        anna = Player(L"Anna");
        dialog = dynamic_cast<CExtraDialog*>(Top(2, "extra_dialog"));
        // A fatal failure inside SetUp makes gtest skip the test body, so no test runs with a null
        // dialog.
        ASSERT_NE(dialog, nullptr);
        dialog->LoadParams();
        // The play buttons act only while the current scene is of the main menu's kind, so the
        // fixture's menu is registered as such.
        GetSceneManager().AdoptCreatingScene(&menu_, kMainMenuSceneKind);
        GetExtrasPlayRequest() = ExtrasPlayRequest{};
    }
    void TearDown() override {
        // The scene manager holds a pointer to menu_, a member that dies with the fixture, so it
        // is taken out before anything else is torn down.
        GetSceneManager().AdoptCreatingScene(nullptr, 0);
        GetExtrasPlayRequest() = ExtrasPlayRequest{};
        // A successful play click turns replay mode on, and these flags are global. Left set, they
        // would carry over into tests that run later.
        ReplayMode = false;
        g_bReplayMode = false;
        ExtrasFixture::TearDown();
    }
    void Open(const char* marker) {
        // The marker is read when the dialog is shown, so a dialog that is already open has to be
        // closed first and shown again to change category.
        dialog->Close(0);
        dialog->SetParamValue("marker", marker);
        dialog->Show();
    }
    // The control's address is the sender, which is how the dialog tells its buttons apart. No
    // mouse input takes part.
    void Click(const char* name) { GetEventManager().SendMessage(0, 1, reinterpret_cast<EventSender>(dialog->GetControl(name))); }
    // Also false when the layer has no such control, so a false result alone does not prove that
    // the dialog exists.
    bool Shown(int layer, const char* name) { return Top(layer, name) && Top(layer, name)->IsVisible(); }

    CAuthorizeScene menu_;
    Profile* anna = nullptr;
    CExtraDialog* dialog = nullptr;
};

TEST_F(ExtrasDialogActionsTest, APuzzleOrASceneFillsTheReplayRequestAndLeavesTheMenu) {
    // A reference to the global request: assigning a blank ExtrasPlayRequest to it further down
    // resets what the dialog writes to.
    ExtrasPlayRequest& request = GetExtrasPlayRequest();
    Open("PUZZLES");
    // The missing attribute must stop the click before it touches anything, hence the checks that
    // both the request and the replay flag are unchanged.
    dialog->currentPosition = 1;  // no "sublocation"
    Click("btn_play_puzzle");
    EXPECT_EQ(request.state, ExtrasPlayRequest::kNone);
    EXPECT_FALSE(ReplayMode);

    dialog->currentPosition = 0;
    Click("btn_play_puzzle");
    EXPECT_EQ(request.state, ExtrasPlayRequest::kMiniGameRequested);
    EXPECT_EQ(request.location, "garden");
    // Zero is a real sublocation here, since item 0 writes it out. It must not be taken for a
    // missing one, which makes the click do nothing.
    EXPECT_EQ(request.subLocation, 0);
    EXPECT_EQ(request.game, 9);
    EXPECT_EQ(request.parentGame, 5);
    EXPECT_EQ(request.returnDialogs, (std::vector<std::string>{"extra_dialog", "gallery"}));
    EXPECT_TRUE(ReplayMode);

    dialog->currentPosition = 2;  // no "parent_game": the earlier one stays
    Click("btn_play_puzzle");
    EXPECT_EQ(request.game, 12);
    EXPECT_EQ(request.parentGame, 5);

    Open("FREE_SEARCH");
    Click("btn_play_freeSearch");
    // A free-search item asks for a scene and a puzzle for a mini-game; the state tells the two
    // apart, while location and game are filled in the same way.
    EXPECT_EQ(request.state, ExtrasPlayRequest::kSceneRequested);
    EXPECT_EQ(request.location, "attic");
    EXPECT_EQ(request.game, 7);
    EXPECT_EQ(request.returnDialogs, (std::vector<std::string>{"extra_dialog", "gallery"})) << "a button without the key keeps the list";

    // The earlier click left kSceneRequested behind. Without a reset, the check below could not
    // tell whether this click was ignored.
    request = ExtrasPlayRequest{};
    GetSceneManager().AdoptCreatingScene(nullptr, 3);
    Click("btn_play_freeSearch");
    EXPECT_EQ(request.state, ExtrasPlayRequest::kNone) << "only from the main menu";
}

TEST_F(ExtrasDialogActionsTest, TheMosaicAlwaysReplaysItemNineHundredNinetyNine) {
    ExtrasPlayRequest& request = GetExtrasPlayRequest();
    Open("MOSAIC_IMAGE");
    // Two browsed items and no selection at all. Items 0 and 1 have no location, so a request for
    // "hall" can only come from element 999.
    for (int position : {0, 1, -1}) {
        request = ExtrasPlayRequest{};
        dialog->currentPosition = position;
        Click("btn_play_mosaic");
        EXPECT_EQ(request.state, ExtrasPlayRequest::kMiniGameRequested) << position;
        EXPECT_EQ(request.location, "hall");
        EXPECT_EQ(request.subLocation, 3);
        EXPECT_EQ(request.game, 4);
        EXPECT_EQ(request.parentGame, 2);
        // The mosaic button has no return_to_dialogs and the request was just blanked, so the list
        // stays empty.
        EXPECT_TRUE(request.returnDialogs.empty());
    }
}

TEST_F(ExtrasDialogActionsTest, TheBonusChapterStartsOrAsksToRestartOrShowsItsEnd) {
    Open("EXTRA_GAMEPLAY");
    Click("btn_play_extraGameplay");
    Click("btn_play_extraGameplay2");
    EXPECT_FALSE(RunMenuPendingAction(menu_).handedOver) << "no twin, nothing";

    // This is what brings the twin profile into being; before it, the two clicks above had no
    // profile to start the chapter on.
    RecordMainGameEnd();
    Profile* twin = GetProfileManager().FindExtraProfile(anna->m_wsName);
    ASSERT_NE(twin, nullptr);
    Click("btn_play_extraGameplay");
    EXPECT_EQ(RunMenuPendingAction(menu_).profile, twin->m_wsName) << "the chapter starts on the twin";
    EXPECT_FALSE(Shown(1, "restart_game_confirm_dialog_extra"));

    // Drops the start that the previous click queued. Otherwise the later checks for "nothing
    // handed over" would see that old action.
    menu_.SetPendingAction(-1);
    // The flag is set on the twin and not on Anna, because the bonus chapter keeps its progress in
    // the twin's save.
    twin->GetActiveSaveLocation().m_bGameFinished = true;
    Click("btn_play_extraGameplay2");
    EXPECT_FALSE(Shown(1, "restart_game_confirm_dialog_extra")) << "the second button never asks";
    EXPECT_TRUE(Shown(2, "chapter_done")) << "element 0's finished-chapter dialog";
    EXPECT_FALSE(RunMenuPendingAction(menu_).handedOver);

    // Same finished state, other button: this one asks first, and nothing is queued for the menu
    // until the question is answered.
    Click("btn_play_extraGameplay");
    EXPECT_TRUE(Shown(1, "restart_game_confirm_dialog_extra"));
    EXPECT_FALSE(RunMenuPendingAction(menu_).handedOver);
    // This event from the confirm dialog sets off the restart: the twin is made anew and the
    // chapter is queued.
    GetEventManager().SendMessage(0, 9, reinterpret_cast<EventSender>(Top(1, "restart_game_confirm_dialog_extra")));
    // Looked up again because the restart replaces the twin; the older pointer must not be used
    // from here on.
    Profile* fresh = GetProfileManager().FindExtraProfile(anna->m_wsName);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->GetActiveSaveLocation().m_bGameFinished) << "the twin was made anew";
    EXPECT_EQ(RunMenuPendingAction(menu_).profile, fresh->m_wsName) << "then the chapter starts on the new twin";
}

TEST_F(ExtrasDialogActionsTest, AFinishedChapterWithoutItsDialogQueuesTheEndOfGameDialog) {
    RecordMainGameEnd();
    Profile* twin = GetProfileManager().FindExtraProfile(anna->m_wsName);
    ASSERT_NE(twin, nullptr);
    twin->GetActiveSaveLocation().m_bGameFinished = true;
    // The same name as the "location" of the chapter's element 0.
    twin->GetActiveSaveLocation().m_srLevel = "bonus";
    Open("EXTRA_GAMEPLAY");
    // With layer 1 current, the search for "chapter_done" finds nothing, and the click falls back
    // to queueing the end-of-game dialog.
    GetGuiManager().currentLayer = 1;  // the finished-chapter dialog is not in this layer
    Click("btn_play_extraGameplay2");
    EXPECT_FALSE(Shown(2, "chapter_done"));
    const std::vector<int>& pending = GetExtrasManager().pendingGameEndDialogs;
    // Looks for the entry instead of comparing the whole list, so other queued dialogs do not
    // matter.
    EXPECT_NE(std::find(pending.begin(), pending.end(), 0), pending.end());
}

// Open is not called here: the buttons answer although the extras dialog itself was never shown.
TEST_F(ExtrasDialogActionsTest, TheNeighbourButtonsOpenTheirMenuDialogs) {
    const std::pair<const char*, const char*> cases[] = {
        {"Button_Pets", "PetsDialog"}, {"Button_Shop", "GameShopDialog"}, {"Button_collection", "CollectionDialog"}};
    for (const auto& [button, target] : cases) {
        Click(button);
        EXPECT_TRUE(Shown(1, target)) << button;
        // Closed again so that the loop at the end sees only what the achievements button did, not
        // dialogs left open from here.
        dynamic_cast<CXDialog*>(Top(1, target))->Close(0);
    }
    Click("Button_achievements");  // the layout has none: nothing happens
    for (const auto& [button, target] : cases) EXPECT_FALSE(Shown(1, target)) << target;
}

}  // namespace
