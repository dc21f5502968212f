// What the rest of the game asks of the notepad through the program's hosts: its sections, its
// notepad button, the pages of the character being played, every page number and the found
// sub-objects; without a notepad every answer is empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/NotepadHooks.h"
#include "tests/dialogs/NotepadFixture.h"

namespace {

using NotepadHooks = NotepadFixture;

TEST_F(NotepadHooks, TheButtonsVisibilityFollowsTheFlagAndItsEnabledStateStays) {
    WritePages(1);
    CGlobalHelpDialog* notepad =
        LoadNotepad("", Ctrl("button_notepad", "<type>Button</type><id>30</id>", "CButton"));
    CBaseGui* button = notepad->GetControl("button_notepad");
    ASSERT_TRUE(button->IsVisible() && button->IsEnabled());
    notepad->notepadButtonShown = false;
    EXPECT_EQ(notepad->ApplyNotepadButtonVisibility(), button);
    EXPECT_FALSE(button->IsVisible());
    EXPECT_TRUE(button->IsEnabled()) << "the enabled state is left as it was";
    // Disabled by hand, so that showing the button again can prove that the call changes its
    // visibility and nothing else.
    button->SetEnable(false);
    notepad->notepadButtonShown = true;
    notepad->ApplyNotepadButtonVisibility();
    EXPECT_TRUE(button->IsVisible());
    EXPECT_FALSE(button->IsEnabled());
    // A notepad without the button gives null, so callers must check the result before using it.
    EXPECT_EQ(LoadNotepad("", "")->ApplyNotepadButtonVisibility(), nullptr);
}

TEST_F(NotepadHooks, EachHookReachesTheLocationsNotepad) {
    WritePages(3);
    // The second character's pages come from this folder. One page here against three in the first
    // makes the switch show in the count.
    Write("Data/Scripts/Notepad2/pages.xml", "<pages><page/></pages>");
    Write("Data/Scripts/Notepad/object.xml", "<objects><resources>note/note.res</resources><object><subobject><name>cup"
                                             "</name></subobject></object></objects>");
    CGlobalHelpDialog* notepad =
        LoadNotepad("", Ctrl("button_notepad", "<type>Button</type><id>30</id><visible>0</visible>", "CButton"));
    EXPECT_TRUE(notepad::HasNotepadButton(notepad));
    EXPECT_FALSE(notepad::HasNotepadButton(nullptr));

    // This hook is given no notepad and finds the location's own, while OpenNotes and
    // SetNotepadButtonFlag have it passed in here.
    notepad::OpenSection(NotepadMechanisms);
    EXPECT_EQ(notepad->section, NotepadMechanisms);
    notepad::OpenNotes(notepad);
    EXPECT_EQ(notepad->section, NotepadNotes);

    CBaseGui* button = notepad->GetControl("button_notepad");
    ASSERT_FALSE(button->IsVisible());
    // The hook sets the flag and also applies it: the button shows at once, with no separate call
    // of ApplyNotepadButtonVisibility.
    notepad::SetNotepadButtonFlag(notepad);
    EXPECT_TRUE(notepad->notepadButtonShown);
    EXPECT_TRUE(button->IsVisible() && button->IsEnabled());

    EXPECT_EQ(notepad::PageIds(), (std::vector<int>{0, 1, 2}));
    // Changing the active part comes first, since GivePages goes by it when it replaces the three
    // pages with one.
    Save().m_nActivePart = 1;
    notepad::GivePages();
    EXPECT_EQ(notepad->GetPageCount(), 1) << "the second character's pages";

    notepad::RecordObject("cup");
    EXPECT_EQ(Save().m_srNotepadObjectFlags, "1");
}

TEST_F(NotepadHooks, WithoutANotepadNothingHappens) {
    // The screen has a control but no notepad, so each hook looks for one in vain; it must then
    // return without touching the save, which is why the flags stay empty.
    LoadScreen(Ctrl("other", "<type>Button</type><id>1</id>", "CButton"));
    notepad::OpenNotes();
    notepad::OpenSection(1);
    notepad::GivePages();
    notepad::RecordObject("cup");
    EXPECT_TRUE(notepad::PageIds().empty());
    EXPECT_TRUE(Save().m_srNotepadObjectFlags.empty());
}

}  // namespace
