// The rename dialog with a real profile: an item of the data file put into the inventory waits,
// the dialog opens when its flight ends, the first typed character replaces the field's text, OK
// follows the text, Enter confirms, the name reaches the item and the saved table, the world object
// is queued; closing without OK renames nothing; a list read again drops its target; the busy test
// of the location's release names the dialog.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "engine/text/Localization.h"
#include "flow/FlowGlobals.h"
#include "gui/Button.h"
#include "gui/EditField.h"
#include "gui/SaveSuppressingDialogs.h"
#include "hud/hints/RenameInventoryObjectDialog.h"
#include "player/Profile.h"
#include "tests/hud/HudFixture.h"
#include "tests/support/ScratchPlayerData.h"

namespace {

// Drives the renaming of an inventory item through the same two messages the game sends: one when
// an object reaches the inventory, one when its flight ends. The first makes a listed item the
// dialog's target, the second opens the dialog, and closing with OK writes the name to the item
// and the save. SetUp needs the data file and the child layout on disk before loading, and puts
// the stone into location 0 of the active save so that there is an item to rename. Later steps
// read the outcome from that save.
struct RenameDialogTest : HudFixture {
    void SetUp() override {
        HudFixture::SetUp();
        playerData.Enter(root / "home");
        InitGuiMessageTable();
        // Loading the dialog puts its name on this global list, so the list is emptied first; a
        // test below expects exactly one entry.
        ClearSaveSuppressingDialogs();
        // The stone carries a world object to move on and the number 4 to file it under; the shell
        // has a name only.
        Write("Data/rename.xml", "<Params><items size=\"2\"><item><name>stone</name><iterate_obj>altar</iterate_obj>"
                                 "<n_obj>4</n_obj></item><item><name>shell</name></item></items></Params>");
        // The names typed in the tests, "Rocky", "Bad" and "Grey stone", use only the characters
        // listed here, the space included, so a new name may need more. The default text "Pebble"
        // is shown although P, b and l are not among them.
        WriteLayout("rename_kids.xml", Ctrl("edit_ctrl", "<type>Edit</type><id>1</id><default_text>Pebble</default_text><available_chars>RockyGreBadsnt </available_chars>", "CEditField") +
                                           Ctrl("button_ok", "<type>Button</type><id>2</id>", "CButton"));
        LoadRenameDialog("Data/rename.xml");
        player = GetProfileManager().AddProfile(L"Ann", "Seeker");
        ASSERT_NE(player, nullptr);
        GetProfileManager().SelectProfile(L"Ann");
        AddItem(player->GetActiveSaveLocation().GetLocationState(0).items, "stone", -1, 1, 0, -1, 1, "");
    }
    void TearDown() override {
        // One test points these globals at its own local variable and at the fixture's game, and
        // both are gone once the test is over.
        g_pGameControlCenter = nullptr;
        g_pMainGame = nullptr;
        ClearSaveSuppressingDialogs();
        playerData.Leave();
        HudFixture::TearDown();
    }
    void LoadRenameDialog(const std::string& file) {
        WriteLayout("rename.xml", Ctrl("rename_inventory_object_dialog",
                                       "<type>Dialog</type><visible>0</visible><enable>0</enable><data_file>" + file +
                                           "</data_file><ext_path>rename_kids.xml</ext_path>",
                                       "CRenameInventoryObjectDialog"));
        ASSERT_TRUE(Load(2, "rename.xml"));
        // A load creates a new dialog, so the pointers to it and to its field are fetched again
        // here; a test that loads another data file must go through this function.
        dialog = dynamic_cast<CRenameInventoryObjectDialog*>(Top(2, "rename_inventory_object_dialog"));
        ASSERT_NE(dialog, nullptr);
        edit = dialog->m_pEdit;
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(dialog->m_pOkButton, nullptr);
    }
    // The object reaches the inventory, then its flight ends.
    void PutAndLand(const char* object) {
        // The object's name travels as a message parameter, so it must be pushed before the
        // message that reads it. The landing message carries none: the dialog remembers its target
        // in between.
        GetEventManager().PushMessageParam(object);
        GetEventManager().SendMessage(1, 3, kAnySender);
        GetEventManager().SendMessage(1, 4, kAnySender);
    }
    void Type(const std::wstring& text) {
        // One call per character, as from a keyboard, because replacing the default text depends
        // on which character comes first.
        for (wchar_t c : text) edit->OnChar(c);
    }
    Item* Stone() { return FindItem(player->GetActiveSaveLocation().GetLocationState(0).items, "stone"); }

    ScratchPlayerData playerData;
    Profile* player = nullptr;
    CRenameInventoryObjectDialog* dialog = nullptr;
    CEditField* edit = nullptr;
};

TEST_F(RenameDialogTest, AListedItemOpensTheDialogAndTheTypedNameBecomesItsDescription) {
    ASSERT_EQ(dialog->m_vItems.size(), 2u);
    PutAndLand("key");
    EXPECT_FALSE(dialog->IsPending()) << "an item the file does not list";
    EXPECT_FALSE(dialog->IsVisible());

    char centre = 0;
    // Only a non-null address is provided, that of a single char, so nothing this test reaches may
    // read through it. The other tests leave both globals unset and the dialog opens there too.
    g_pGameControlCenter = reinterpret_cast<CGameControlCenter*>(&centre);
    g_pMainGame = &game;
    // PutAndLand is written out here so that the state between the two messages can be checked.
    GetEventManager().PushMessageParam("stone");
    GetEventManager().SendMessage(1, 3, kAnySender);
    EXPECT_TRUE(dialog->IsPending());
    EXPECT_TRUE(dialog->IsBusy());
    EXPECT_FALSE(dialog->IsVisible()) << "it waits for the flight";
    GetEventManager().SendMessage(1, 4, kAnySender);
    ASSERT_TRUE(dialog->IsVisible());
    EXPECT_TRUE(edit->IsEditing());
    // The raw member includes the caret character, while GetText, used below, returns the text
    // without it.
    EXPECT_EQ(edit->text, L"Pebble|") << "the layout's text with the caret at its end";

    Type(L"R");
    EXPECT_EQ(edit->GetText(), L"R") << "the first character replaces the text";
    Type(L"oc");
    EXPECT_EQ(edit->GetText(), L"Roc") << "later ones are typed as usual";
    // The OK button is brought in line with the text by Update, not by typing, so each check of it
    // needs an Update first.
    dialog->Update(0);
    EXPECT_TRUE(dialog->m_pOkButton->IsEnabled());
    // Character 8 is backspace; three of them remove R, o and c. Character 13 further down is
    // Enter.
    for (int i = 0; i < 3; ++i) edit->OnChar(8);
    dialog->Update(0);
    EXPECT_EQ(edit->GetText(), L"");
    EXPECT_FALSE(dialog->m_pOkButton->IsEnabled()) << "no OK without a text";
    edit->OnChar(13);
    EXPECT_TRUE(dialog->IsVisible()) << "Enter on an empty text keeps editing";
    EXPECT_TRUE(edit->IsEditing());
    // Typing into the emptied field simply appends; the replacing of the first character is over
    // by now.
    Type(L"Rocky");
    edit->OnChar(13);
    EXPECT_FALSE(dialog->IsVisible());
    EXPECT_FALSE(dialog->IsPending());
    EXPECT_EQ(Stone()->text, "Rocky");
    EXPECT_EQ(player->GetActiveSaveLocation().m_mapRenamedObjects["stone"], "Rocky");
    // The key 4 is the stone's n_obj and the entry its iterate_obj.
    EXPECT_TRUE(player->GetActiveSaveLocation().m_mapNeedIterate[4].count("altar")) << "the altar moves on";
}

TEST_F(RenameDialogTest, ClosingWithoutOkRenamesNothingAndAListReadAgainDropsTheTarget) {
    PutAndLand("stone");
    ASSERT_TRUE(dialog->IsVisible());
    Type(L"Bad");
    // 0 closes without OK, 1 confirms. The target is dropped either way, so a later OK cannot
    // rename the stone after all.
    dialog->Close(0);
    EXPECT_FALSE(dialog->IsPending());
    EXPECT_EQ(Stone()->text, "");
    EXPECT_TRUE(player->GetActiveSaveLocation().m_mapRenamedObjects.empty());

    // An OK without a target, and a target whose list was read again, change nothing.
    dialog->Show();
    dialog->Close(1);
    GetEventManager().PushMessageParam("shell");
    GetEventManager().SendMessage(1, 3, kAnySender);
    ASSERT_TRUE(dialog->IsPending());
    // Only the first message was sent, so the shell is still waiting. The target is a pointer into
    // m_vItems, and reading the list again replaces what it points to, so it has to be cleared.
    dialog->LoadParams();
    EXPECT_FALSE(dialog->IsPending()) << "the target pointed into the old list";
    dialog->Close(1);
    EXPECT_TRUE(player->GetActiveSaveLocation().m_mapRenamedObjects.empty());
    EXPECT_TRUE(player->GetActiveSaveLocation().m_mapNeedIterate.empty());

    // A data file outside the game folder gives no list.
    Write("../rename_outside.xml", "<Params><items><item><name>stone</name></item></items></Params>");
    // The file holds a valid entry for the stone, so an empty list shows that the path itself was
    // turned down.
    LoadRenameDialog("../rename_outside.xml");
    EXPECT_TRUE(dialog->m_vItems.empty());
}

TEST_F(RenameDialogTest, TheRenamedItemsDescriptionShowsTheTypedName) {
    PutAndLand("stone");
    Type(L"Grey stone");
    edit->OnChar(13);
    // The description popup localises the token; a token without a translation shows as typed.
    EXPECT_EQ(GetLocalization().GetText(Stone()->text.c_str()), L"Grey stone");
}

TEST_F(RenameDialogTest, TheLocationsReleaseWaitsWhileTheDialogIsPendingOrShownAndClosing) {
    EXPECT_EQ(SaveSuppressingDialogs(), (std::vector<std::string>{"rename_inventory_object_dialog"}));
    GetEventManager().PushMessageParam("stone");
    GetEventManager().SendMessage(1, 3, kAnySender);
    EXPECT_TRUE(dialog->IsBusy());
    // The dialog was never opened, only pending; Close must clear that state as well, or the
    // location's release would go on waiting.
    dialog->Close(1);
    EXPECT_FALSE(dialog->IsBusy());
}

}  // namespace
