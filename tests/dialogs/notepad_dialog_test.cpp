// The notepad dialog over a real profile and a fake clock: the newest page after new finds, the
// browse buttons and their turn lock, the dossiers browsed through the found ones only, the first
// section, the pressed section button, the opening and closing animations, the close it ignores,
// and the counter's format from data.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/TutorialEvents.h"
#include "data/GameParamsGlobal.h"
#include "dialogs/CounterFormat.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/resources/BitmapFont.h"
#include "flow/GameControlCenter.h"
#include "flow/SceneManager.h"
#include "gui/Button.h"
#include "gui/CheckBox.h"
#include "scenes/BaseScene.h"
#include "tests/dialogs/NotepadFixture.h"

namespace {

using NotepadDialog = NotepadFixture;

TEST_F(NotepadDialog, OpeningAfterNewFindsShowsTheNewestPageAndOtherwiseThePageLastViewed) {
    WritePages(3);
    // currentPage is a position in this list of found page ids, not a page number: once the list
    // is {0, 2, 1}, position 2 shows page 1.
    Ids() = {0};
    CGlobalHelpDialog* notepad = LoadNotepad();
    notepad->Show();
    EXPECT_EQ(notepad->currentPage, 0);
    EXPECT_EQ(Picture(notepad), notepad->pages[0].sprite);
    EXPECT_EQ(TextOf(notepad, "title"), L"T0");
    // Close does nothing unless closeNow is set first, so both lines are needed to shut the
    // notepad before it is shown again.
    notepad->closeNow = true;
    notepad->Close(1);

    Ids().push_back(2);
    Ids().push_back(1);
    notepad->Show();
    EXPECT_EQ(notepad->currentPage, 2) << "the newest of two new pages";
    EXPECT_EQ(Picture(notepad), notepad->pages[1].sprite) << "position 2 of the list holds page 1";
    EXPECT_EQ(TextOf(notepad, "title"), L"T1");
    notepad->currentPage = 1;
    notepad->closeNow = true;
    notepad->Close(1);
    notepad->Show();
    EXPECT_EQ(notepad->currentPage, 1) << "nothing new: the page last viewed";
}

TEST_F(NotepadDialog, PreviousIsDisabledOnTheFirstPageAndASecondNextWithinHalfASecondTurnsNothing) {
    WritePages(3);
    Ids() = {0, 1, 2};
    CGlobalHelpDialog* notepad = LoadNotepad();
    notepad->Show();
    // Three new finds make Show open on the newest page, so the test goes back to the first by
    // hand. Setting the field does not touch the buttons, hence the Refresh.
    notepad->currentPage = 0;
    notepad->Refresh();
    auto* prev = dynamic_cast<CButton*>(notepad->GetControl("button_prev"));
    auto* next = dynamic_cast<CButton*>(notepad->GetControl("button_next"));
    EXPECT_EQ(prev->GetButtonState(), CButton::Disabled);
    EXPECT_FALSE(prev->IsEnabled());
    EXPECT_EQ(next->GetButtonState(), CButton::Normal);
    EXPECT_TRUE(next->IsEnabled());

    Click(notepad, "button_next");
    EXPECT_EQ(notepad->currentPage, 1);
    // A turn locks the next one for half a second: 0.25 s is too early, while 0.25 + 0.26 = 0.51 s
    // is past it.
    Step(notepad, 0.25f);
    Click(notepad, "button_next");
    EXPECT_EQ(notepad->currentPage, 1) << "the turn lock still holds 130";
    EXPECT_EQ(std::count(sounds.started.begin(), sounds.started.end(), "notebook_pages"), 2) << "the page sound plays for both clicks";
    Step(notepad, 0.26f);
    Click(notepad, "button_next");
    EXPECT_EQ(notepad->currentPage, 2) << "half a second after the first turn";
    EXPECT_EQ(next->GetButtonState(), CButton::Disabled) << "the last page";
    // Waits out the lock, so that the last click is stopped by the end of the list and not by the
    // lock.
    Step(notepad, 0.6f);
    Click(notepad, "button_next");
    EXPECT_EQ(notepad->currentPage, 2) << "no page after the last";
}

TEST_F(NotepadDialog, WithoutBlockedDossiersTheButtonsStepThroughTheFoundOnesAndTheCounterGetsTheirPlace) {
    WritePages(1);
    WriteDossiers({"d0", "d1", "d2", "d3", "d4"});
    // Only d0 and d3 are found, so next goes from position 0 straight to 3, past d1 and d2. The
    // index still counts places in the full list.
    Save().AddCounters("d0|d3", false);
    CGlobalHelpDialog* notepad = LoadNotepad("<show_block_dossier>0</show_block_dossier>");
    EXPECT_FALSE(notepad->showBlockedDossiers);
    EXPECT_EQ(notepad->currentDossier, 0) << "the first found one";
    notepad->Show();
    notepad->OpenSection(NotepadDossiers);
    EXPECT_FALSE(notepad->previousEnabled);
    EXPECT_TRUE(notepad->nextEnabled);
    EXPECT_EQ(Picture(notepad), notepad->dossiers[0].activeSprite);
    Click(notepad, "button_next");
    EXPECT_EQ(notepad->currentDossier, 3);
    EXPECT_FALSE(notepad->nextEnabled) << "nothing found after d3";
    EXPECT_TRUE(notepad->previousEnabled);
    EXPECT_EQ(TextOf(notepad, "dossier_title"), L"title_d3");
    // The counter shows 3 + 1 = 4 out of all five dossiers, those not found included, rather than
    // the second of two found ones.
    notepad->Render();
    EXPECT_EQ(TextOf(notepad, "Text_Field"), L"4 / 5");

    // Of these texts only 0 and the word false, in small or capital letters, hide the blocked
    // dossiers; "no" is not taken as a false value and leaves them shown.
    const struct {
        const char* value;
        bool shown;
    } flags[] = {{"false", false}, {"FALSE", false}, {"0", false}, {"no", true}, {"1", true}};
    for (const auto& f : flags) {
        CGlobalHelpDialog* again = LoadNotepad(std::string("<show_block_dossier>") + f.value + "</show_block_dossier>");
        EXPECT_EQ(again->showBlockedDossiers, f.shown) << f.value;
    }
}

TEST_F(NotepadDialog, ShowingTheBlockedDossiersStepsThroughEveryOneWithItsBlockedPicture) {
    WritePages(1);
    WriteDossiers({"d0", "d1", "d2"});
    Save().AddCounters("d2", false);
    CGlobalHelpDialog* notepad = LoadNotepad();
    notepad->Show();
    notepad->OpenSection(NotepadDossiers);
    EXPECT_EQ(Picture(notepad), notepad->dossiers[0].blockedSprite);
    Click(notepad, "button_next");
    // Steps past the half-second lock; without it the second click would turn nothing and the
    // index would stay on d1.
    Step(notepad, 0.6f);
    Click(notepad, "button_next");
    EXPECT_EQ(notepad->currentDossier, 2);
    EXPECT_EQ(Picture(notepad), notepad->dossiers[2].activeSprite);
}

TEST_F(NotepadDialog, AnEmptyPagesListOpensTheDossiers) {
    WriteDossiers({"d0"});
    EXPECT_EQ(LoadNotepad()->section, NotepadDossiers) << "no pages file";
    WritePages(0);
    EXPECT_EQ(LoadNotepad()->section, NotepadDossiers) << "a pages file without pages";
    WritePages(1);
    EXPECT_EQ(LoadNotepad()->section, NotepadNotes);
}

TEST_F(NotepadDialog, APressedSubtypeSectionButtonShowsPressedAndAPlainOneDoesNot) {
    WritePages(1, "<name_button_mark>notes_btn</name_button_mark>");
    WriteDossiers({"d0"}, "<name_button_mark>dossier_btn</name_button_mark>");
    // Buttons belong to sections by name: name_button_mark in the pages file gives notes_btn and
    // the one in the dossier file dossier_btn, so the controls here must carry the same names.
    // Only the first has the pressed subsubtype.
    CGlobalHelpDialog* notepad = LoadNotepad(
        "", Ctrl("notes_btn", "<type>CheckBox</type><id>20</id><mutex>1</mutex><subsubtype>pressed</subsubtype>", "CCheckBox") +
                Ctrl("dossier_btn", "<type>Button</type><id>21</id>", "CButton"));
    auto* notes = dynamic_cast<CCheckBox*>(notepad->GetControl("notes_btn"));
    auto* dossier = dynamic_cast<CButton*>(notepad->GetControl("dossier_btn"));
    ASSERT_TRUE(notes && dossier);
    ASSERT_TRUE(notes->pressedSubtype);
    const int plainBefore = dossier->GetButtonState();
    notepad->OpenSection(NotepadDossiers);
    EXPECT_EQ(dossier->GetButtonState(), plainBefore) << "a plain button does not change";
    EXPECT_FALSE(notes->GetCheck());
    notepad->OpenSection(NotepadNotes);
    EXPECT_TRUE(notes->GetCheck());
    Click(notepad, "dossier_btn");
    EXPECT_EQ(notepad->section, NotepadDossiers) << "the section button's click";
}

TEST_F(NotepadDialog, TheAnimationsAreDrawnInPlaceOfTheDialogAndTheCloseWaitsForTheClosingOne) {
    WritePages(1);
    Ids() = {0};
    // The names must be in place before LoadNotepad, which looks the animations up; the handles
    // are checked before Show, and -1 means there is none.
    animations.known = {"open_book", "close_book"};
    GameParams().animation_open_notepad = "open_book";
    GameParams().animation_close_notepad = "close_book";
    GameParams().animation_open_notepad_pos = {300, 200};
    CGlobalHelpDialog* notepad = LoadNotepad();
    ASSERT_NE(notepad->openingAnimation, -1);
    ASSERT_NE(notepad->closingAnimation, -1);
    notepad->Show();
    EXPECT_EQ(notepad->animationState, CGlobalHelpDialog::OpeningAnimation);
    // Leaves only the calls of one Render in the list. Both animations are rendered, the opening
    // one first, even though the closing one has not started.
    animations.calls.clear();
    notepad->Render();
    EXPECT_EQ(animations.calls, (std::vector<std::string>{"render " + std::to_string(notepad->openingAnimation),
                                                         "render " + std::to_string(notepad->closingAnimation)}))
        << "the animations and nothing else";
    EXPECT_EQ(Picture(notepad), nullptr) << "the page waits for the end of the opening";
    // The fake ends an animation at the next update once its handle is put here. The Step then
    // sets the state to NoAnimation and fills in the page.
    animations.endNext.insert(notepad->openingAnimation);
    Step(notepad, 0.1f);
    EXPECT_EQ(notepad->animationState, CGlobalHelpDialog::NoAnimation);
    EXPECT_EQ(Picture(notepad), notepad->pages[0].sprite) << "refreshed at the end";

    // With a closing animation, OK only starts it. The first Step leaves the dialog visible
    // because the animation has not ended; the second, after endNext, closes it.
    Click(notepad, "button_ok");
    EXPECT_EQ(notepad->animationState, CGlobalHelpDialog::ClosingAnimation);
    Step(notepad, 0.1f);
    EXPECT_TRUE(notepad->IsVisible()) << "the closing animation still plays";
    animations.endNext.insert(notepad->closingAnimation);
    Step(notepad, 0.1f);
    EXPECT_EQ(notepad->dialogState, CXDialog::Closed) << "closed at the update the animation ended";
    EXPECT_TRUE(GetTutorialEvents().notebookClosed);
    EXPECT_EQ(notepad->pagesSeen, 1);
}

TEST_F(NotepadDialog, WithoutAClosingAnimationOkClosesAtTheNextUpdateAndHidesTheNotepadButton) {
    WritePages(1);
    extraScreen = Ctrl("NotepadBtn", "<type>Button</type><id>90</id>", "CButton");
    CGlobalHelpDialog* notepad = LoadNotepad();
    notepad->Show();
    Click(notepad, "button_ok");
    EXPECT_TRUE(notepad->IsVisible());
    Step(notepad, 0.01f);
    EXPECT_EQ(notepad->dialogState, CXDialog::Closed);
    CBaseGui* button = Top(2, "NotepadBtn");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsVisible());
    EXPECT_FALSE(button->IsEnabled());
}

// In a location the notepad's close hands the journal button back to the location's indicator,
// which plays its closing entry or, without one, shows the button again with the new-entry flag
// cleared (the button hidden by the close comes back at once).
TEST_F(NotepadDialog, ClosedInALocationItsButtonComesBackAndTheNewEntryFlagIsCleared) {
    // Stands in for a location: its one override hands out the centre, through which the closing
    // notepad reaches the indicator.
    struct LocationScene : CBaseScene {
        CGameControlCenter* centre = nullptr;
        CGameControlCenter* GameControlCenter() override { return centre; }
    } scene;
    CGameControlCenter centre;
    scene.centre = &centre;
    GetSceneManager().AdoptCreatingScene(&scene, kHidingObjectsSceneKind);
    WritePages(1);
    extraScreen = Ctrl("NotepadBtn", "<type>CheckBox</type><id>90</id>", "CCheckBox");
    CGlobalHelpDialog* notepad = LoadNotepad();
    NotepadIndicator& indicator = centre.m_NotepadIndicator;
    // Bound after loading, because the button has to exist, and before the close, which gives the
    // button back through the indicator.
    indicator.BindButton();
    auto* button = dynamic_cast<CCheckBox*>(Top(2, "NotepadBtn"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(indicator.flag) << "an unticked button: something new waits";
    notepad->Show();
    Click(notepad, "button_ok");
    Step(notepad, 0.01f);
    EXPECT_EQ(notepad->dialogState, CXDialog::Closed);
    EXPECT_FALSE(indicator.flag);
    EXPECT_TRUE(button->IsVisible());
    EXPECT_TRUE(button->IsEnabled());
    indicator.Clear();
    // The scene and the centre are locals of this test while the manager lives on, so it must let
    // go of the scene before they are destroyed.
    GetSceneManager().AdoptCreatingScene(nullptr, 0);
}

TEST_F(NotepadDialog, ACloseFromElsewhereLeavesTheNotepadOpen) {
    WritePages(1);
    extraScreen = Ctrl("closer", "<type>Button</type><id>91</id><close_dialog_by_click>notepad_dialog</close_dialog_by_click>",
                       "CButton");
    CGlobalHelpDialog* notepad = LoadNotepad();
    notepad->Show();
    // Neither argument closes it, as closeNow was not set. The button below tries by the dialog's
    // name instead, and the Step gives a delayed close time to act.
    notepad->Close(1);
    notepad->Close(0);
    auto* closer = dynamic_cast<CButton*>(Top(2, "closer"));
    ASSERT_NE(closer, nullptr);
    closer->Press();
    Step(notepad, 0.1f);
    EXPECT_TRUE(notepad->IsVisible());
    EXPECT_NE(notepad->dialogState, CXDialog::Closed);
}

// The page's static text with the player's name, laid out in a text box of the list font and drawn
// over the picture at the dialog's place.
TEST_F(NotepadDialog, APagesStaticTextIsDrawnOverItsPictureWithThePlayersName) {
    // The order matters: the font file is written, then the font list is created, and only then
    // are the pages loaded that name the font.
    WriteEvenFont({"fonts/even.xml"}, true);
    FontList::Create();
    Write("Data/Scripts/Notepad/pages.xml",
          "<pages><resources>note/note.res</resources><page><name>page_a</name><static_text><text>Hi USERNAME</text>"
          "<font>fonts/even.xml</font><pos><x>5</x><y>6</y></pos><size><x>200</x><y>20</y></size></static_text>"
          "</page></pages>");
    Ids() = {0};
    CGlobalHelpDialog* notepad = LoadNotepad();
    notepad->Show();
    auto* device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
    ASSERT_TRUE(engine->Gfx_BeginScene());
    device->draws.clear();
    notepad->Render();
    engine->Gfx_EndScene();
    std::vector<float> glyphLefts;
    // Glyphs are drawn as quads of four vertices, so the loop goes in steps of four: the first two
    // vertices give the width, the first and third the height. The test font's glyphs are 8 by 10,
    // and quads of another size, such as the picture, are passed over.
    for (const RecordedDraw& d : device->draws)
        for (size_t q = 0; q + 3 < d.vertices.size(); q += 4) {
            const float w = d.vertices[q + 1].x - d.vertices[q].x, h = d.vertices[q + 2].y - d.vertices[q].y;
            if (std::abs(w - 8) < 0.01f && std::abs(h - 10) < 0.01f) glyphLefts.push_back(d.vertices[q].x);
        }
    // Destroyed before the count is checked, because a failing ASSERT leaves the test at once and
    // would leave the font list behind.
    FontList::Destroy();
    ASSERT_EQ(glyphLefts.size(), 6u) << "H, i, A, n, n, a";
    // The bound of 105 is the dialog's 100 plus the 5 from the text's pos element; the blank in
    // "Hi Anna" adds no quad to the six letters.
    EXPECT_GE(glyphLefts[0], 105.0f) << "from the dialog's place moved by the text's";
    EXPECT_LT(glyphLefts[0], 115.0f);
}

TEST(NotepadCounter, OnlyTheFirstTwoIntegerConversionsTakeTheNumbers) {
    // Flags, width and precision are kept: %02d turns 4 into 04, %-3d pads 5 to three places, and
    // %.3d gives 005. Other conversions are copied as text and use up no number, so in "%s %d %n
    // %d" the second %d still gets the 5. A third %d stays as it stands. A null result marks the
    // case where only the length is checked.
    const struct {
        const char* format;
        const char* out;
    } cases[] = {
        {"%d / %d", "4 / 5"},
        {"%i of %i", "4 of 5"},
        {"%02d/%-3d|", "04/5  |"},
        {"%+d %.3d", "+4 005"},
        {"100%% %d", "100% 4"},
        {"%s %d %n %d", "%s 4 %n 5"},
        {"%d %d %d", "4 5 %d"},
        {"%x%ld%*d", "%x%ld%*d"},
        {"%", "%"},
        {"no numbers", "no numbers"},
        {"%99999999999d", nullptr},
    };
    for (const auto& c : cases) {
        const std::string out = FormatCounter(c.format, 4, 5);
        if (c.out)
            EXPECT_EQ(out, c.out) << c.format;
        else
            EXPECT_EQ(out.size(), kCounterTextLimit) << "a width from data fills no more than the limit";
    }
    EXPECT_EQ(FormatCounter(std::string(2000, 'a'), 1, 2).size(), kCounterTextLimit);
    // The last letter takes two bytes, which makes 1024 in all and does not fit. It is dropped
    // whole, leaving 1022, since half of it would be broken UTF-8.
    EXPECT_EQ(FormatCounter(std::string(1022, 'a') + "\xC3\xA9", 1, 2).size(), 1022u) << "cut at a whole character";
}

}  // namespace
