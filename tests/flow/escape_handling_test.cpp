// Escape by layout: the dialogs it closes, the dialog that only blocks, the main menu's exit
// dialog, the location's in-game menu, the splash's way back, and no rule.
#include <gtest/gtest.h>

#include "flow/EscapeHandling.h"
#include "flow/FlowGlobals.h"
#include "flow/GameControlCenter.h"
#include "flow/GuiLookup.h"
#include "flow/SceneManager.h"
#include "gui/XDialog.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/SceneSwitchProbe.h"

namespace {

// Loads small dialog layouts into a numbered GUI layer and checks what HandleEscapeKey does there:
// which dialog it closes and with what result, which it shows, and whether it reports the key as
// handled. The layer number picks the layout's rule, and the dialogs' enabled and visible flags
// decide which of them count. Dialogs load disabled and hidden, so a test must switch on those it
// wants Escape to see. The scene, the control centre pointer and the GUI object cache outlive a
// test and are reset in the teardown.
struct EscapeTest : GuiFixture {
    void TearDown() override {
        g_pGameControlCenter = nullptr;
        ClearGuiObjectCache();
        GetSceneManager().ReleaseScene();
        GuiFixture::TearDown();
    }
    // Loads dialogs of those names into the layer, each disabled and hidden.
    void LoadDialogs(int layer, std::initializer_list<const char*> names) {
        std::string ctrls;
        for (const char* name : names) ctrls += Ctrl(name, "<type>Dialog</type><visible>0</visible>", "TestDialog");
        const std::string path = "layer" + std::to_string(layer) + ".xml";
        WriteLayout(path, ctrls);
        ASSERT_TRUE(Load(layer, path));
        for (const char* name : names) {
            Top(layer, name)->SetEnable(false);
            Top(layer, name)->SetVisible(false);
        }
    }
    // Gives null when the named control is not a CXDialog, so callers rely on the TestDialog
    // layout made by LoadDialogs.
    CXDialog* Dialog(int layer, const char* name) { return dynamic_cast<CXDialog*>(Top(layer, name)); }
};

TEST_F(EscapeTest, MainMenuShowsTheExitDialogAndTheNextEscapeClosesIt) {
    LoadDialogs(1, {"exit_dialog"});
    EXPECT_TRUE(HandleEscapeKey());
    EXPECT_EQ(Dialog(1, "exit_dialog")->dialogState, CXDialog::Opening);
    EXPECT_EQ(Dialog(1, "exit_dialog")->GetOrder(), 100) << "shown above the others";
    // No GUI update runs between the two presses, so the test enables the dialog itself before
    // asking whether Escape can close it.
    Dialog(1, "exit_dialog")->SetEnable(true);
    EXPECT_TRUE(IsEscapeClosableDialogOpen());
    EXPECT_TRUE(HandleEscapeKey());
    EXPECT_EQ(Dialog(1, "exit_dialog")->dialogState, CXDialog::Closed);
    EXPECT_EQ(Dialog(1, "exit_dialog")->result, 0);
}

TEST_F(EscapeTest, TheTaskDialogBlocksTheLayoutActionWithoutBeingClosed) {
    LoadDialogs(1, {"exit_dialog", "task_dialog", "play_game_confirm_dialog"});
    Top(1, "task_dialog")->SetEnable(true);
    Dialog(1, "task_dialog")->Show();
    EXPECT_TRUE(HandleEscapeKey());
    EXPECT_EQ(Dialog(1, "exit_dialog")->dialogState, CXDialog::Closed) << "not shown";
    EXPECT_EQ(Dialog(1, "task_dialog")->dialogState, CXDialog::Opening) << "not closed";

    // The task dialog is still open, yet this one closes: blocking stops the layout's action, not
    // the closing of other dialogs. Its result is 1, where the exit dialog's was 0.
    Top(1, "play_game_confirm_dialog")->SetEnable(true);
    Top(1, "play_game_confirm_dialog")->SetVisible(true);
    Dialog(1, "play_game_confirm_dialog")->Show();
    EXPECT_TRUE(HandleEscapeKey());
    EXPECT_EQ(Dialog(1, "play_game_confirm_dialog")->result, 1) << "closed with 1";
}

TEST_F(EscapeTest, LocationOpensTheInGameMenuAboveTheOthersUnlessThePlayStateOrAConversationHoldsIt) {
    LoadDialogs(2, {"menu_dialog", "exit_dialog", "setting_dialog", "dialog_dialogs"});
    // The location play state: back to the main menu, a game switch and the exit splash keep the
    // menu shut; every other value (the next location's 4 among them) lets it open.
    struct Case {
        int fadeAction;
        bool talking;
        bool opens;
    };
    // The conversation is tried with fade action 0, which opens the menu in the first row, so the
    // shut menu in the last row is due to the conversation alone.
    const Case cases[] = {{0, false, true}, {1, false, false}, {4, false, true},
                          {5, false, false}, {6, false, false}, {0, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fade action " << c.fadeAction << (c.talking ? ", talking" : ""));
        g_nFadeAction = c.fadeAction;
        Top(2, "dialog_dialogs")->SetVisible(c.talking);
        // Put back to 0 so that an order of 100 afterwards comes from this round's key press.
        Top(2, "menu_dialog")->SetOrder(0);
        EXPECT_TRUE(HandleEscapeKey());
        CXDialog* menu = Dialog(2, "menu_dialog");
        EXPECT_EQ(menu->dialogState, c.opens ? CXDialog::Opening : CXDialog::Closed);
        EXPECT_EQ(menu->GetOrder(), c.opens ? 100 : 0);
        // Closing takes time, so a long update finishes it; a menu left open or enabled would
        // change what Escape does in the next round.
        if (menu->dialogState != CXDialog::Closed) {
            menu->Close(0);
            menu->Update(10);
        }
        ASSERT_EQ(menu->dialogState, CXDialog::Closed);
        menu->SetEnable(false);
    }
    g_nFadeAction = 0;
    Top(2, "dialog_dialogs")->SetVisible(false);

    // The settings close and the menu opens in their place; the exit question holds Escape.
    Top(2, "setting_dialog")->SetEnable(true);
    Dialog(2, "setting_dialog")->Show();
    EXPECT_TRUE(HandleEscapeKey());
    EXPECT_NE(Dialog(2, "setting_dialog")->dialogState, CXDialog::Opening) << "the settings close";
    Top(2, "exit_dialog")->SetEnable(true);
    EXPECT_TRUE(HandleEscapeKey()) << "the exit dialog closes first";
    EXPECT_NE(Dialog(2, "exit_dialog")->dialogState, CXDialog::Opening);
}

TEST_F(EscapeTest, SplashGoesBackToTheMainMenuAndOtherLayoutsHaveNoRule) {
    LoadDialogs(3, {"hint"});
    Top(3, "hint")->SetEnable(true);
    Dialog(3, "hint")->Show();
    EXPECT_TRUE(HandleEscapeKey());
    // Escape empties the modal list at once, but the scene kind stays 0 until later updates carry
    // out the switch to kind 1.
    EXPECT_TRUE(GetGuiManager().ModalList().empty());
    EXPECT_EQ(GetSceneManager().GetCurrentKind(), 0) << "deferred";
    EXPECT_EQ(KindSwitchedToOnNextUpdates(), 1);

    // Layer 0 leaves the key unhandled, while loading layer 4 afterwards makes it handled again.
    LoadDialogs(0, {"x"});
    EXPECT_FALSE(HandleEscapeKey());
    LoadDialogs(4, {"x"});
    EXPECT_TRUE(HandleEscapeKey());
}

}  // namespace
