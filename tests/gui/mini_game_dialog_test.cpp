// The mini-game dialog: six entries empty without a world-editor record (disabled buttons in
// state 1, empty texts), entries filled from a record (the first flagged field of a number wins),
// a click on an entry requesting the world-editor scene, and clicks from other controls ignored.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "gui/Button.h"
#include "gui/MiniGameDialog.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeGameScreenHost.h"

namespace {

// Six button and text pairs stand in for the dialog's child interface. The controls are plain
// members joined by raw pointers, so nothing here is owned through the interface or the dialog.
struct MiniGameFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        for (int n = 1; n <= 6; ++n) {
            buttons[n].name = "G" + std::to_string(n);
            // Both state 0 (filled entry) and state 1 (empty entry) must exist, since the tests
            // read stateIndex for each.
            buttons[n].states = {{}, {}};  // two animation states
            texts[n].name = "GT" + std::to_string(n);
            // A non-empty start text lets the empty-record test prove that showing the dialog
            // clears it.
            texts[n].SetText(L"old");
            buttons[n].id = n;
            texts[n].id = 10 + n;
            children.controls.push_back(&buttons[n]);
            children.controls.push_back(&texts[n]);
        }
        // Left out of children on purpose, so the dialog meets this button only when a test passes
        // it in directly.
        stranger.name = "G7";
        dialog.childInterfaceId = 1;
        dialog.childInterface = &children;
        dialog.LoadParams();
    }
    void TearDown() override {
        // The pointers are dropped while the controls they refer to are still alive; the members
        // are destroyed only after TearDown.
        children.controls.clear();
        dialog.childInterface = nullptr;
        dialog.childInterfaceId = -1;
        GetGuiManager().modal.clear();
        GetEventManager().Update(0);
        GuiFixture::TearDown();
    }
    FakeGameScreenHost screen;
    // Seven slots for six entries: index 0 stays unused so that an index equals its entry number.
    CButton buttons[7];
    CBaseGui texts[7];
    CButton stranger;
    CInterface children;
    CMiniGameDialog dialog;
};

TEST_F(MiniGameFixture, WithoutARecordEveryEntryIsEmpty) {
    dialog.Show();
    for (int n = 1; n <= 6; ++n) {
        EXPECT_FALSE(buttons[n].IsEnabled()) << n;
        EXPECT_EQ(buttons[n].stateIndex, 1) << n;
        EXPECT_EQ(texts[n].GetText(), L"") << n;
    }
    buttons[2].SendGuiMessage(1);
    EXPECT_TRUE(screen.scenes.empty());
    EXPECT_EQ(dialog.dialogState, CXDialog::Shown);
}

TEST_F(MiniGameFixture, RecordEntriesAndAClickOnOne) {
    screen.editorRecord = true;
    screen.editorFields = {
        {L"Forest", 4, 2, true},
        {L"Cave", 9, 2, true},     // the first of number 2 wins; counted in its total
        {L"Lake", 1, 3, false},    // not flagged
        {L"River", 0, 5, true},
        {L"Far", 3, 8, true},      // no such entry
        {L"Zero", 3, 0, true},     // nor these, just outside 1 to 6
        {L"Seventh", 3, 7, true},
        {L"First", 3, 1, true},    // the first and last entries
        {L"Sixth", 2, 6, true},
    };
    dialog.Show();
    EXPECT_EQ(texts[1].GetText(), L"First (3/1)");
    EXPECT_EQ(texts[6].GetText(), L"Sixth (2/1)");
    EXPECT_TRUE(buttons[6].IsEnabled());
    EXPECT_TRUE(buttons[2].IsEnabled());
    EXPECT_EQ(buttons[2].stateIndex, 0);
    // The 4 is the winning field's own second value, and the 2 counts the flagged fields of number
    // 2, Forest and Cave. Cave's 9 appears nowhere.
    EXPECT_EQ(texts[2].GetText(), L"Forest (4/2)");
    // A value of 0 still fills the entry.
    EXPECT_EQ(texts[5].GetText(), L"River (0/1)");
    EXPECT_FALSE(buttons[3].IsEnabled());
    EXPECT_EQ(texts[3].GetText(), L"");

    stranger.SendGuiMessage(1);  // not registered
    buttons[3].SendGuiMessage(1);  // an empty entry
    EXPECT_TRUE(screen.scenes.empty());
    // Calling the handler directly bypasses registration, so its own check of the sender is what
    // gets tested.
    dialog.OnEntryClicked(&stranger);  // a foreign sender
    EXPECT_TRUE(screen.scenes.empty());

    buttons[2].SendGuiMessage(1);
    // The 2 is not the entry number: a click on entry 4 in the last test requests the same pair.
    EXPECT_EQ(screen.scenes, (std::vector<std::pair<int, bool>>{{2, true}}));
    EXPECT_EQ(CMiniGameDialog::SelectedEntryNumber(), 2);
    EXPECT_EQ(CMiniGameDialog::SelectedEntry().name, L"Forest");
    EXPECT_EQ(dialog.result, 1);
    EXPECT_NE(dialog.dialogState, CXDialog::Shown);
}

}  // namespace

namespace {

TEST_F(MiniGameFixture, OnlyTheSixExactNamesChooseAGroupAndAGroupWithoutEntryKeepsTheDialogOpen) {
    screen.editorRecord = true;
    screen.editorFields = {{L"Forest", 4, 4, true}, {L"Cave", 1, 1, true}};
    dialog.Show();
    CButton other;
    // G1 is filled here, so "g1", "G10" and "G1x" would expose a match that ignores case or
    // compares just the beginning. "G2" is a proper entry name, but no field has number 2.
    for (const char* name : {"g1", "G7", "G10", "G1x", "G", "G2"}) {
        other.name = name;
        dialog.OnEntryClicked(&other);
        EXPECT_TRUE(screen.scenes.empty()) << name;
        EXPECT_TRUE(dialog.dialogState == CXDialog::Opening || dialog.dialogState == CXDialog::Shown) << name;
    }
    dialog.OnEntryClicked(nullptr);
    EXPECT_TRUE(screen.scenes.empty());

    buttons[4].SendGuiMessage(1);
    EXPECT_EQ(screen.scenes, (std::vector<std::pair<int, bool>>{{2, true}})) << "the scene asked for later";
    EXPECT_EQ(CMiniGameDialog::SelectedEntryNumber(), 4);
    EXPECT_EQ(CMiniGameDialog::SelectedEntry().name, L"Forest");
    // Either state passes, so the test does not depend on closing finishing within the click.
    EXPECT_TRUE(dialog.dialogState == CXDialog::Closing || dialog.dialogState == CXDialog::Closed);
    EXPECT_EQ(dialog.result, 1);
}

}  // namespace
