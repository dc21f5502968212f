// The profile list and the two name dialogs over real profiles in a folder of the test: what the
// player may name a profile (and that a refused name changes nothing on disk), the first keystroke
// over the offered name, the limit, a delete behind its question that takes exactly the profile and
// its twin, a rename that keeps the old profile when any write fails, and the first start.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "dialogs/ProfileDialog.h"
#include "engine/text/Utf8.h"
#include "dialogs/ProfileNameDialogs.h"
#include "gui/EditField.h"
#include "gui/ListBox.h"
#include "player/Profile.h"
#include "tests/dialogs/PlayerDialogsFixture.h"

namespace {
namespace fs = std::filesystem;

// Runs the profile list and the two name dialogs in a menu built from small layout files, then
// checks the dialogs, the profile manager and the folders on disk against each other. SetUp writes
// the layouts, LoadDialogs builds the menu and fills the dialog pointers, and the helpers work
// through those pointers, so LoadDialogs comes first. Tests add profiles straight through the
// manager, act through buttons, characters and Close (1 for OK, 0 for cancel), and often compare a
// snapshot of the files before and after. A test that replaces a file operation puts the system's
// own back before it goes on.
struct ProfileDialogsTest : PlayerDialogsFixture {
    void SetUp() override {
        PlayerDialogsFixture::SetUp();
        // The id 5 is the one list.xml gives as edit_id, and list.xml loads this layout by its
        // file name, so the two have to be changed together.
        WriteLayout("listedit.xml", "<ctrl><class_name>CEditField</class_name><name>list_edit</name><id>5</id>"
                                    "<size x=\"200\" y=\"20\"/><available_chars>abc</available_chars></ctrl>");
        WriteLayout("list.xml", "<ctrl><class_name>CBaseListBox</class_name><name>list_profiles</name>"
                                "<size x=\"200\" y=\"200\"/><edit_id>5</edit_id><ext_path>listedit.xml</ext_path></ctrl>" +
                                    PlayerButtonCtrl("button_new") + PlayerButtonCtrl("button_rename") +
                                    PlayerButtonCtrl("button_delete") + PlayerButtonCtrl("button_ok"));
        // Both name dialogs share this layout. Its field takes blanks and dots, so refusing names
        // like ".." or "Bob.extra" cannot be left to the set of characters that can be typed.
        WriteLayout("name.xml", "<ctrl><class_name>CEditField</class_name><name>edit_profile</name>"
                                "<size x=\"200\" y=\"20\"/><available_chars>ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz .</available_chars></ctrl>" +
                                    PlayerButtonCtrl("button_ok") + PlayerButtonCtrl("button_cancel"));
    }
    // The menu with the profile list, both name dialogs and the three message dialogs (each
    // left out when its name is in `without`).
    void LoadDialogs(const std::string& without = "") {
        std::string ctrls = PlayerDialogCtrl("profile_dialog", "CProfileDialog", "list.xml") +
                            PlayerDialogCtrl("new_profile_dialog", "CNewProfileDialog", "name.xml");
        // Without this dialog a rename is done in the list entry itself, which the last test
        // relies on. The lookup is a substring search, so one string can leave out several
        // dialogs.
        if (without.find("edit_profile_dialog") == std::string::npos)
            ctrls += PlayerDialogCtrl("edit_profile_dialog", "CEditProfileDialog", "name.xml");
        for (const char* plain : {"profile_already_exist_dialog", "max_profile_dialog", "delete_profile_confirm_dialog"})
            if (without.find(plain) == std::string::npos) ctrls += PlayerDialogCtrl(plain, "CXDialog");
        LoadMenu(ctrls);
        profiles = Menu<CProfileDialog>("profile_dialog");
        named = Menu<CNewProfileDialog>("new_profile_dialog");
        rename = Menu<CEditProfileDialog>("edit_profile_dialog");
        // A failed ASSERT here only returns from LoadDialogs, and the calling test runs on with
        // whatever pointers were set.
        ASSERT_TRUE(profiles && named && profiles->list && named->field);
        ASSERT_TRUE(!rename || rename->field);
    }
    // Goes past the checks of the dialogs, which is how a test gets a twin such as "Bob.extra"
    // that no player could name.
    Profile* Add(const wchar_t* name) { return GetProfileManager().AddProfile(name, "Recruit"); }
    // A dialog that was left out of the menu counts as not visible, so the check also works for
    // reduced menus.
    bool Visible(const char* dialogName) { return Menu(dialogName) && Menu(dialogName)->IsVisible(); }
    std::vector<std::wstring> Listed() {
        std::vector<std::wstring> names;
        for (int i = 0; i < profiles->list->GetItemCount(); ++i) names.push_back(profiles->list->GetItem(i)->text);
        return names;
    }
    // Sets the selection directly, without a click. A name that is not listed leaves the old
    // selection in place, and the next button press would then act on that entry.
    void Select(const std::wstring& name) {
        for (int i = 0; i < profiles->list->GetItemCount(); ++i)
            if (profiles->list->GetItem(i)->text == name) profiles->list->selected = i;
    }
    // The button is looked up by name and used without a null check, so it has to be in the
    // dialog's layout.
    void Click(const char* button, CXDialog* dialog) { dialog->FindChild(button, true)->SendGuiMessage(1); }
    // Types the name into a name dialog's field, then one frame so "button_ok" follows it.
    void Type(CProfileNameDialog* dialog, const std::wstring& name) {
        // The text is set in one go, so the special handling of the first keystroke is not covered
        // here; the keystroke test sends single characters instead. BeginEdit follows so that a
        // later Enter reaches a field that is editing.
        dialog->field->SetText(name);
        dialog->field->BeginEdit();
        dialog->Update(0);
    }
    // 13 is the carriage return. It goes through the field and not through "button_ok", so it
    // reaches the dialog even while that button is disabled.
    void Enter(CProfileNameDialog* dialog) { dialog->field->OnChar(13); }
    // The placeholder text lets a comparison fail with a readable value when no profile is
    // current, where a null pointer would crash.
    std::wstring Current() {
        Profile* p = GetProfileManager().GetCurrentProfile();
        return p ? p->m_wsName : L"(none)";
    }

    // LoadDialogs fills all three again on each call, so a test that repeats SetUp has to call it
    // before using them. `rename` is null when its dialog was left out.
    CProfileDialog* profiles = nullptr;
    CNewProfileDialog* named = nullptr;
    CEditProfileDialog* rename = nullptr;
};

// Covers empty and blank names, dots, path separators, a leading dot and the twin ending in
// several letter cases, also with blanks after it. The control character literal is split because
// "\x01b" would be read as one hex escape. The length 3 keeps the text behind the embedded null,
// which a plain literal would cut to "a". 300 characters exceed the 255 that common file systems
// allow for one file name.
const std::wstring kProfileRefusedNames[] = {
    L"", L" ", L"   ", L".", L"..", L"../x", L"a/b", L"a\\b", L".hidden", L"Bob.extra", L"BOB.EXTRA", L"Bob.Extra  ",
    std::wstring(L"a\x01" L"b"), std::wstring(L"a\0b", 3), std::wstring(300, L'n'),
};

TEST_F(ProfileDialogsTest, ARefusedNameKeepsOkDisabledEditsOnAndLeavesThePlayerDataAsItWas) {
    LoadDialogs();
    Add(L"Anna");
    Add(L"Anna.extra");
    GetProfileManager().SelectProfile(L"Anna");
    // Taken once and compared after each name, so a leftover of any earlier attempt would show
    // too.
    const auto before = Snapshot();
    for (const std::wstring& name : kProfileRefusedNames) {
        SCOPED_TRACE(ToNarrow(name) + " (" + std::to_string(name.size()) + " characters)");
        // The casts give both pointers the common base type, without which the braced list has no
        // single element type.
        for (CProfileNameDialog* dialog : {static_cast<CProfileNameDialog*>(named), static_cast<CProfileNameDialog*>(rename)}) {
            // The rename dialog is told its profile before Show, and again for each name, so every
            // attempt starts from "Anna".
            if (dialog == rename) rename->SetProfile(GetProfileManager().FindProfile(L"Anna"));
            dialog->Show();
            Type(dialog, name);
            EXPECT_FALSE(dialog->okButton->IsEnabled());
            Enter(dialog);
            EXPECT_TRUE(dialog->IsVisible());
            EXPECT_TRUE(dialog->field->IsEditing()) << "Enter edits on";
            // Close(1) does not pass through the disabled button, so this proves that the dialog
            // checks the name itself and does not rely on the button state.
            dialog->Close(1);
            EXPECT_TRUE(dialog->IsVisible()) << "OK is refused as well";
            // Cancel works here because "Anna" is current; with no current profile the dialog
            // would stay open, as the limit test shows.
            dialog->Close(0);
        }
        // Named in the list itself: the entry is edited on and nothing is made.
        profiles->Show();
        profiles->list->AddItemForRename();
        CEditField* edit = profiles->list->GetEditField();
        ASSERT_NE(edit, nullptr);
        edit->SetText(name);
        edit->BeginEdit();
        edit->OnChar(13);
        // Leaving the list while the refused entry is still being edited must not store it either,
        // which is why the snapshot comes after this.
        profiles->Close(0);
        EXPECT_EQ(Snapshot(), before);
        // "Anna" and her twin are two entries in the manager's map, although the list shows only
        // one of them.
        EXPECT_EQ(GetProfileManager().m_mapProfiles.size(), 2u);
        EXPECT_EQ(Current(), L"Anna");
    }
}

TEST_F(ProfileDialogsTest, ANameIsStoredAsTypedWithItsTrailingBlankAndACaseTwinIsTaken) {
    LoadDialogs();
    Add(L"Anna");
    GetProfileManager().SelectProfile(L"Anna");
    named->Show();
    Type(named, L"Bob ");
    EXPECT_TRUE(named->okButton->IsEnabled());
    Enter(named);
    EXPECT_FALSE(named->IsVisible());
    EXPECT_EQ(Current(), L"Bob ");
    // The blank is part of both the folder name and the file name; trimming either one would make
    // this path miss.
    EXPECT_TRUE(fs::exists(Profiles() / "Bob " / "Bob .prf"));

    // A name differing only in letter case is the same profile.
    named->Show();
    // No folder called "ANNA" exists, so the refusal has to come from comparing names without
    // regard to case and not from a lookup on disk.
    Type(named, L"ANNA");
    Enter(named);
    EXPECT_TRUE(named->IsVisible());
    EXPECT_TRUE(Visible("profile_already_exist_dialog"));
    EXPECT_TRUE(named->field->IsEditing());
    EXPECT_FALSE(fs::exists(Profiles() / "ANNA"));
}

TEST_F(ProfileDialogsTest, TheFirstKeystrokeReplacesErasesOrKeepsTheOfferedName) {
    LoadDialogs();
    Add(L"Anna");
    GetProfileManager().SelectProfile(L"Anna");
    // The offered name is "Player". Typing 'Z' over it gives "Z" and not "PlayerZ", and a
    // following 'o' is appended as usual. Backspace (8) removes the whole name, so 'Q' after it
    // gives "Q" and not "PlayeQ". Left (37) turns the offer into ordinary text with the cursor
    // before the last letter, so 'x' lands there: "Playe" + "x" + "r".
    struct Case {
        const char* what;
        std::vector<int> chars, keys;  // characters, then keys (keys first when `keysFirst`)
        bool keysFirst;
        std::wstring expected;
    } cases[] = {
        {"a letter replaces the name", {'Z'}, {}, false, L"Z"},
        {"two letters: only the first replaces", {'Z', 'o'}, {}, false, L"Zo"},
        {"Backspace empties it", {8, 'Q'}, {}, false, L"Q"},
        {"Left first keeps it as text", {'x'}, {37}, true, L"Playexr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        named->Show();
        EXPECT_EQ(named->field->GetText(), L"Player");
        EXPECT_FALSE(named->field->usePrimaryFont) << "the offered name shows in the second font";
        if (c.keysFirst)
            for (int key : c.keys) named->field->OnKeyDown(key);
        for (int ch : c.chars) named->field->OnChar(ch);
        EXPECT_EQ(named->field->GetText(), c.expected);
        // Either kind of first input, character or key, ends the offer, and the font changes with
        // it.
        EXPECT_TRUE(named->field->usePrimaryFont);
        // Closing and showing again has to bring the offer back, which the checks at the top of
        // the next turn confirm.
        named->Close(0);
    }
}

TEST_F(ProfileDialogsTest, TheLimitCountsNoTwinsAndCancelNeedsACurrentProfile) {
    LoadDialogs();
    GameParams().authorize_menu_behavior = 1;
    // Six profiles, of which "A" to "D" count. If the two twins counted as well, the limit of five
    // would already be passed and the first "button_new" would be refused.
    for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"A.extra", L"B.extra"}) Add(name);
    GetProfileManager().SelectProfile(L"A");
    profiles->Show();
    EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"A", L"B", L"C", L"D"})) << "twins are never listed";
    Click("button_new", profiles);
    EXPECT_FALSE(Visible("max_profile_dialog")) << "four of five";
    EXPECT_TRUE(named->IsVisible());
    Type(named, L"E");
    Enter(named);
    EXPECT_EQ(Listed().size(), 5u);
    Click("button_new", profiles);
    EXPECT_TRUE(Visible("max_profile_dialog"));
    EXPECT_FALSE(named->IsVisible());

    // A limit of the game's own counts as well.
    Menu("max_profile_dialog")->Close(1);
    // Five profiles are listed now, so the limit of 6 leaves room for one more and the name dialog
    // opens again.
    GameParams().max_list_profiles = 6;
    Click("button_new", profiles);
    EXPECT_FALSE(Visible("max_profile_dialog")) << "five of six";
    EXPECT_TRUE(named->IsVisible());
    named->Close(0);

    // Cancel shows only while nothing forces a name: either start-up flag hides it.
    for (bool* flag : {static_cast<bool*>(nullptr), &DropDefaultProfileOnCreate, &ReplaceDefaultProfileOnCreate}) {
        if (flag) *flag = true;
        named->Show();
        EXPECT_EQ(named->FindChild("button_cancel", true)->IsVisible(), flag == nullptr);
        // The flags are shared by all the tests, so each is cleared before the next turn.
        if (flag) *flag = false;
        named->Close(0);
    }

    // Without a current profile the name dialog cannot be cancelled.
    GetProfileManager().m_wsCurrentName.clear();
    GetProfileManager().m_mapProfiles.clear();
    named->Show();
    EXPECT_FALSE(named->FindChild("button_cancel", true)->IsVisible());
    named->Close(0);
    EXPECT_TRUE(named->IsVisible());
}

TEST_F(ProfileDialogsTest, ADeleteAsksFirstAndTakesExactlyTheProfileAndItsTwin) {
    LoadDialogs();
    // "Bobby" begins with "Bob", so a delete that matched folders by the start of their name would
    // take "Bobby" and its twin as well.
    for (const wchar_t* name : {L"Anna", L"Bob", L"Bob.extra", L"Bobby", L"Bobby.extra"}) Add(name);
    GetProfileManager().SelectProfile(L"Anna");
    std::ofstream(Profiles() / "stray.txt") << "kept";
    profiles->Show();
    Select(L"Bob");
    Click("button_delete", profiles);
    ASSERT_TRUE(Visible("delete_profile_confirm_dialog"));
    EXPECT_TRUE(fs::exists(Profiles() / "Bob")) << "nothing goes before the answer";
    // The list learns about the question in Update, so a frame has to pass before its clicks are
    // seen to be off.
    profiles->Update(0);
    EXPECT_FALSE(profiles->list->clicksEnabled) << "the asked-about entry stays selected";

    // The answer acts while the question closes; no further frame is needed before the folders are
    // gone.
    Menu("delete_profile_confirm_dialog")->Close(1);
    EXPECT_FALSE(fs::exists(Profiles() / "Bob"));
    EXPECT_FALSE(fs::exists(Profiles() / "Bob.extra"));
    for (const char* kept : {"Bobby", "Bobby.extra", "Anna", "stray.txt"}) EXPECT_TRUE(fs::exists(Profiles() / kept)) << kept;
    EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"Anna", L"Bobby"}));

    // A "no" deletes nothing.
    Select(L"Bobby");
    Click("button_delete", profiles);
    Menu("delete_profile_confirm_dialog")->Close(0);
    EXPECT_TRUE(fs::exists(Profiles() / "Bobby"));

    // A folder that cannot be moved away keeps its profile, listed as the next start finds it, and
    // its twin, which could have gone.
    const FileOperations system = SystemFileOperations();
    GetFileOperations().rename = [system](const char* from, const char* to) {
        // Only a path ending in "/Bobby" fails. The twin's path ends in "/Bobby.extra" and its
        // move would succeed, which is what makes the order of the two matter.
        if (!std::string(from).ends_with("/Bobby")) return system.rename(from, to);
        errno = EACCES;
        return -1;
    };
    Select(L"Bobby");
    Click("button_delete", profiles);
    Menu("delete_profile_confirm_dialog")->Close(1);
    // Put back before the checks, so that the failing rename cannot reach later steps or tests.
    ResetFileOperations();
    EXPECT_TRUE(fs::exists(Profiles() / "Bobby" / "Bobby.prf"));
    // Had the twin been moved first, it would be gone by the time the profile itself refused to
    // move.
    EXPECT_TRUE(fs::exists(Profiles() / "Bobby.extra" / "Bobby.extra.prf"));
    EXPECT_EQ(Listed(), (std::vector<std::wstring>{L"Anna", L"Bobby"}));
    EXPECT_NE(GetProfileManager().FindProfile(L"Bobby"), nullptr);
}

TEST_F(ProfileDialogsTest, TheLastProfileGoesOnlyWhenTheMenuAllowsIt) {
    for (const int behaviour : {0, 1}) {
        SCOPED_TRACE(behaviour);
        // Called by hand to give each turn an empty folder. The calls stay paired, because the
        // framework runs SetUp before the test body and TearDown after it.
        TearDown();
        SetUp();
        LoadDialogs("delete_profile_confirm_dialog");  // deletes at once
        GameParams().authorize_menu_behavior = behaviour;
        Add(L"Solo");
        Add(L"Solo.extra");
        // "Solo" and "Duo" are listed, so the first delete leaves one profile and only the second
        // meets the rule about the last one.
        Add(L"Duo");
        GetProfileManager().SelectProfile(L"Solo");
        profiles->Show();
        Select(L"Duo");
        Click("button_delete", profiles);
        EXPECT_FALSE(fs::exists(Profiles() / "Duo")) << "one of two goes whatever the menu allows";
        EXPECT_FALSE(named->IsVisible());
        Select(L"Solo");
        Click("button_delete", profiles);
        // With 0 the folder must still be there and with 1 it must be gone; the twin on the next
        // line has to share that fate in both cases.
        EXPECT_EQ(fs::exists(Profiles() / "Solo"), behaviour == 0);
        EXPECT_EQ(fs::exists(Profiles() / "Solo.extra"), behaviour == 0);
        EXPECT_EQ(named->IsVisible(), behaviour == 1) << "no profile left: a new one is named";
        if (behaviour == 1) {
            EXPECT_EQ(named->field->GetText(), L"Player");
            EXPECT_FALSE(named->FindChild("button_cancel", true)->IsVisible());
        }
    }
}

TEST_F(ProfileDialogsTest, ARenameWithAnyWriteFailedKeepsTheOldProfileWholeOrMovesItWhole) {
    // The n-th write fails, for n = 1, 2, ... until a rename makes fewer writes than n.
    for (int failAt = 1;; ++failAt) {
        SCOPED_TRACE("write " + std::to_string(failAt) + " fails");
        // Ends the test if the rename never gets through with fewer writes than the turn's number,
        // where the loop would otherwise run forever.
        ASSERT_LT(failAt, 60);
        TearDown();
        SetUp();
        LoadDialogs();
        Profile* bob = Add(L"Bob");
        // A value to recognise the saved game by, read back at the end of each turn.
        bob->GetActiveSaveLocation().m_srLevel = "cave";
        bob->SaveGame();
        // A file in the folder that is not one of the profile's own saves, so a rename that only
        // rewrites the profile would lose it. The temporary stream closes at the end of the
        // statement, so the text is on disk before the snapshot.
        std::ofstream(Profiles() / "Bob" / "screen") << "picture";
        Add(L"Bob.extra")->SaveGame();
        GetProfileManager().SelectProfile(L"Bob");
        const auto before = Snapshot();

        // Counted from here on, after the setup has done its saves, so write 1 is the first one of
        // the rename. If a rename makes w writes, turns 1 to w each fail one of them, and turn w +
        // 1 fails none and ends the loop.
        int writes = 0;
        const FileOperations system = SystemFileOperations();
        GetFileOperations().write = [&, system](int fd, const void* bytes, size_t count) -> ssize_t {
            // Just this one write fails and later ones work again, so the dialog can still clean
            // up what it had begun.
            if (++writes == failAt) {
                errno = EIO;
                return -1;
            }
            return system.write(fd, bytes, count);
        };
        profiles->Show();
        Select(L"Bob");
        Click("button_rename", profiles);
        ASSERT_TRUE(rename->IsVisible());
        Type(rename, L"Carl");
        // Empties the log, so the check further down sees only lines written by the rename.
        TakeGameLog();
        Enter(rename);
        ResetFileOperations();
        // The dialog's own answer decides which set of checks applies, and the disk then has to
        // agree with it completely.
        const bool moved = !rename->IsVisible();
        const std::wstring kept = moved ? L"Carl" : L"Bob";
        if (moved) {
            // A write the move can do without (the actions trace, "options.cfg" after it): moved whole.
            EXPECT_EQ(Current(), L"Carl");
            EXPECT_EQ(Listed()[0], L"Carl");
            EXPECT_FALSE(fs::exists(Profiles() / "Bob"));
            EXPECT_FALSE(fs::exists(Profiles() / "Bob.extra"));
            EXPECT_TRUE(fs::exists(Profiles() / "Carl.extra" / "Carl.extra.prf"));
            EXPECT_EQ(Snapshot()["Pub/Co/Game/Profiles/Carl/screen"], "picture");
        } else {
            EXPECT_TRUE(rename->field->IsEditing()) << "the dialog stays open and edits on";
            EXPECT_EQ(Current(), L"Bob");
            EXPECT_FALSE(TakeGameLog().empty()) << "the failure is logged";
            // The full comparison also catches a half-made "Carl" folder or a temporary file left
            // behind.
            EXPECT_EQ(Snapshot(), before);
        }
        // The kept profile loads as it was.
        GetProfileManager().Reset();
        GetProfileManager().LoadProfiles();
        Profile* loaded = GetProfileManager().FindProfile(kept);
        ASSERT_NE(loaded, nullptr);
        ASSERT_TRUE(loaded->LoadGame());
        EXPECT_EQ(loaded->GetActiveSaveLocation().m_srLevel, "cave");
        // Tested after the checks, so that the turn without a failed write is verified like the
        // others.
        if (writes < failAt) break;  // no write failed: every write has had its turn
        EXPECT_FALSE(moved && failAt == 1) << "the first write is the saved game's";
    }
}

TEST_F(ProfileDialogsTest, KeepingItsNameClosesTheRenameAndAnOkAfterTheCloseMakesNothing) {
    LoadDialogs();
    Add(L"Anna");
    Add(L"Bob");
    GetProfileManager().SelectProfile(L"Anna");
    rename->SetProfile(GetProfileManager().FindProfile(L"Bob"));
    rename->Show();
    // The field still holds the offered name "Bob". A check for taken names that did not leave out
    // the profile being renamed would refuse it.
    Enter(rename);
    EXPECT_FALSE(rename->IsVisible()) << "its own name is not taken";
    EXPECT_FALSE(Visible("profile_already_exist_dialog"));
    // OK in the rename dialog also makes its profile the current one, even though "Anna" was
    // current before.
    EXPECT_EQ(Current(), L"Bob");

    // A second OK reaching a name dialog that has closed (the button and Enter in one frame).
    named->Show();
    Type(named, L"Carl");
    Enter(named);
    ASSERT_FALSE(named->IsVisible());
    // "Carl" goes on to become "Dora", which leaves both dialogs in a telling state: the name
    // typed in the first is free again, so acting twice would create a new "Carl", and the name
    // typed in the second is taken by its own result.
    rename->SetProfile(GetProfileManager().FindProfile(L"Carl"));
    rename->Show();
    Type(rename, L"Dora");
    Enter(rename);
    ASSERT_FALSE(rename->IsVisible());
    const auto before = Snapshot();
    for (CProfileNameDialog* dialog : {static_cast<CProfileNameDialog*>(named), static_cast<CProfileNameDialog*>(rename)}) {
        // The dialogs are already closed, so OK has to be ignored before any name is checked or
        // stored.
        dialog->Close(1);
        EXPECT_FALSE(dialog->IsVisible());
        EXPECT_FALSE(Visible("profile_already_exist_dialog")) << "the name it made is not taken from itself";
    }
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Current(), L"Dora");
}

TEST_F(ProfileDialogsTest, TheListTakesNoClickUnderAnotherDialogAndOkWaitsForANameTypedInIt) {
    LoadDialogs();
    Add(L"Anna");
    GetProfileManager().SelectProfile(L"Anna");
    profiles->Show();
    // Ten frames of 0.1 let the opening run to its end; the list is only expected to take clicks
    // once it is fully shown.
    for (int i = 0; i < 10; ++i) Frame(profiles, 0.1f);
    ASSERT_TRUE(profiles->IsFullyShown());
    EXPECT_TRUE(profiles->list->clicksEnabled);
    for (const char* over : {"delete_profile_confirm_dialog", "new_profile_dialog", "edit_profile_dialog"}) {
        SCOPED_TRACE(over);
        Menu(over)->Show();
        // `clicksEnabled` is renewed in Update, so each change of the dialog above needs a frame
        // before it can be seen.
        profiles->Update(0);
        EXPECT_FALSE(profiles->list->clicksEnabled);
        Menu(over)->Close(0);
        ASSERT_FALSE(Visible(over));
        profiles->Update(0);
        EXPECT_TRUE(profiles->list->clicksEnabled);
    }

    profiles->list->AddItemForRename();
    CEditField* edit = profiles->list->GetEditField();
    ASSERT_NE(edit, nullptr);
    // The accepted name comes last, which shows that the button recovers and was not merely stuck
    // in the disabled state.
    const struct {
        const wchar_t* typed;
        bool ok;
    } typedCases[] = {{L"", false}, {L"   ", false}, {L".hidden", false}, {L"Bob.extra", false}, {L"Bob", true}};
    for (const auto& c : typedCases) {
        edit->SetText(c.typed);
        profiles->Update(0);
        EXPECT_EQ(profiles->FindChild("button_ok", true)->IsEnabled(), c.ok) << ToNarrow(c.typed);
    }
}

TEST_F(ProfileDialogsTest, ACaseOnlyRenameOnACaseFoldingFolderSystemKeepsTheOnlyCopy) {
    LoadDialogs();
    Add(L"Bob");
    GetProfileManager().SelectProfile(L"Bob");
    // The folder system answers "bob" with "Bob"'s folder.
    const FileOperations system = SystemFileOperations();
    // Only lstat is changed, and only the first "/bob" in a path: ".../bob" is answered with the
    // details of ".../Bob". The rename therefore sees its target as existing and as the same
    // folder as its source.
    GetFileOperations().lstat = [system](const char* path, struct stat* info) {
        std::string p = path;
        if (auto at = p.find("/bob"); at != std::string::npos) p.replace(at, 4, "/Bob");
        return system.lstat(p.c_str(), info);
    };
    const auto before = Snapshot();
    rename->SetProfile(GetProfileManager().FindProfile(L"Bob"));
    rename->Show();
    Type(rename, L"bob");
    Enter(rename);
    ResetFileOperations();
    // Writing "bob" and then removing "Bob" would delete the one folder behind both names, so the
    // rename has to be refused with nothing touched.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Current(), L"Bob");
    EXPECT_TRUE(rename->IsVisible());
}

TEST_F(ProfileDialogsTest, AFirstStartKeepsTheOfferedProfileOrReplacesItOnlyOnceTheNewOneIsWritten) {
    LoadDialogs();
    // Rebuilds the state of a first start for each part below. The manager is reset before the
    // folder is removed, so it holds no profile from the previous part, and the flag is set before
    // Show, which decides about the cancel button.
    auto firstStart = [&] {
        GetProfileManager().Reset();
        fs::remove_all(home);
        // Full screen is the mark that tells later whether a new profile took over the options of
        // the offered one.
        Add(L"Player")->m_Options.m_bFullScreen = true;
        GetProfileManager().SelectProfile(L"Player");
        DropDefaultProfileOnCreate = true;
        named->Show();
    };
    firstStart();
    EXPECT_FALSE(named->FindChild("button_cancel", true)->IsVisible());
    Enter(named);  // keeps "Player"
    EXPECT_FALSE(named->IsVisible());
    EXPECT_EQ(Current(), L"Player");
    // One profile means that the offered one was neither dropped nor stored a second time.
    EXPECT_EQ(GetProfileManager().m_mapProfiles.size(), 1u);
    EXPECT_FALSE(DropDefaultProfileOnCreate);

    // The offered name in other letters is the offered name.
    firstStart();
    Type(named, L"pLAYER");
    Enter(named);
    EXPECT_FALSE(named->IsVisible());
    // The old spelling stays: the typed letters count as the same name and do not rename the
    // profile.
    EXPECT_EQ(Current(), L"Player");
    EXPECT_EQ(GetProfileManager().m_mapProfiles.size(), 1u);
    EXPECT_FALSE(fs::exists(Profiles() / "pLAYER"));
    EXPECT_FALSE(DropDefaultProfileOnCreate);
    // So it is after a start that found the options file but no profile.
    firstStart();
    // The other start-up flag takes the first one's place, and the outcome has to be the same.
    DropDefaultProfileOnCreate = false;
    ReplaceDefaultProfileOnCreate = true;
    Type(named, L"pLAYER");
    Enter(named);
    EXPECT_FALSE(named->IsVisible());
    EXPECT_EQ(Current(), L"Player");
    EXPECT_FALSE(fs::exists(Profiles() / "pLAYER"));
    EXPECT_FALSE(ReplaceDefaultProfileOnCreate);

    // A new name whose file cannot be written keeps the offered profile.
    firstStart();
    Type(named, L"Anna");
    // Every write fails as on a full disk, so the new profile cannot be stored at all and the old
    // one must not be dropped yet.
    GetFileOperations().write = [](int, const void*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    Enter(named);
    ResetFileOperations();
    EXPECT_TRUE(named->IsVisible());
    EXPECT_EQ(Current(), L"Player");
    EXPECT_TRUE(fs::exists(Profiles() / "Player"));

    // The field still holds "Anna", so the same Enter now succeeds. "Player" goes only with this
    // second try, which shows that the failed one left the replacement pending.
    Enter(named);
    EXPECT_FALSE(named->IsVisible());
    EXPECT_EQ(Current(), L"Anna");
    EXPECT_FALSE(fs::exists(Profiles() / "Player"));
    EXPECT_TRUE(fs::exists(Profiles() / "Anna" / "Anna.prf"));
    EXPECT_FALSE(DropDefaultProfileOnCreate);
    // Loading again proves that the screen mode reached the new profile's file and was not only
    // copied in memory.
    GetProfileManager().Reset();
    GetProfileManager().LoadProfiles();
    ASSERT_NE(GetProfileManager().FindProfile(L"Anna"), nullptr);
    EXPECT_TRUE(GetProfileManager().FindProfile(L"Anna")->m_Options.m_bFullScreen) << "the offered profile's screen mode, written";
}

TEST_F(ProfileDialogsTest, OkChoosesTheSelectedProfileAndARenameInTheListMovesIt) {
    LoadDialogs("edit_profile_dialog");
    Add(L"Anna");
    Add(L"Bob");
    GetProfileManager().SelectProfile(L"Anna");
    profiles->Show();
    // Show selects the current profile's entry, so OK without a further choice would keep it.
    EXPECT_EQ(profiles->list->GetSelectedItem()->text, L"Anna");
    Select(L"Bob");
    Click("button_rename", profiles);
    EXPECT_TRUE(profiles->inPlaceRename);
    // Stands in for the end of typing in the entry, whose text has not been changed.
    profiles->OnEntryEdited();  // its own name kept: not taken
    EXPECT_FALSE(Visible("profile_already_exist_dialog"));
    EXPECT_FALSE(profiles->inPlaceRename);
    EXPECT_TRUE(fs::exists(Profiles() / "Bob" / "Bob.prf"));
    Click("button_rename", profiles);
    profiles->list->GetSelectedItem()->text = L"Anna";  // taken
    profiles->OnEntryEdited();
    EXPECT_TRUE(Visible("profile_already_exist_dialog"));
    EXPECT_TRUE(fs::exists(Profiles() / "Bob"));
    // The refused name left the entry in its rename, so a second attempt needs no new press of
    // "button_rename".
    profiles->list->GetSelectedItem()->text = L"Dora ";
    profiles->OnEntryEdited();
    EXPECT_FALSE(profiles->inPlaceRename);
    // Here the trailing blank is dropped, "Dora " becoming "Dora", whereas the name dialog stores
    // "Bob " with its blank.
    EXPECT_TRUE(fs::exists(Profiles() / "Dora"));
    EXPECT_FALSE(fs::exists(Profiles() / "Bob"));
    // OK makes the selected entry current, by now under its new name.
    profiles->Close(1);
    EXPECT_EQ(Current(), L"Dora");
}

}  // namespace
