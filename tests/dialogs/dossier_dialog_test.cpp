// The dossier pop-up beside the notepad: clicks on its frame or controls never send it, a release
// outside does once the arrow shows; the sent entry is current in the notepad's dossiers; the
// layout's close effect comes back for the next entry; the second of two names wins; the data
// file is read once.
#include <gtest/gtest.h>

#include <string>

#include "tests/dialogs/NotepadFixture.h"
#include "tests/support/FakeGuiHost.h"

namespace {

// Builds a notepad and a dossier pop-up on one screen, with a small data file, real pictures and a
// fake host for the mouse. The tests show an entry by name, then send it off by a button or by a
// release outside, and read the outcome from both dialogs. The notepad lists d0, d1 and d2 in that
// order, so its current index tells which entry arrived. The files and the extra screen controls
// must be in place before LoadNotepad, after which the pop-up is looked up.
struct DossierDialogTest : NotepadFixture {
    void SetUp() override {
        NotepadFixture::SetUp();
        WriteDossiers({"d0", "d1", "d2"});
        // The data covers the odd cases: d0 has no entry, d2 appears twice with different
        // pictures, and "bare" has no picture at all.
        Write("Data/dossier_dialog.xml",
              "<Dossiers><resources>note/note.res</resources>"
              "<Dossier><name>d1</name><sprite_dialog>dlg_a</sprite_dialog></Dossier>"
              "<Dossier><name>d2</name><sprite_dialog>dlg_a</sprite_dialog></Dossier>"
              "<Dossier><name>d2</name><sprite_dialog>dlg_b</sprite_dialog></Dossier>"
              "<Dossier><name>bare</name></Dossier></Dossiers>");
        // Pictures with pixels: the pointer is over the dialog where its frame or a control is drawn.
        WritePng("note/frame.png", 300, 200);
        WritePng("note/btn.png", 80, 30);
        Write("gui.res", "Texture tex_frame { filename = \"note/frame.png\" }\nSprite frame { texture = tex_frame rect = 0, 0, "
                         "300, 200 }\nTexture tex_btn { filename = \"note/btn.png\" }\nSprite btn { texture = tex_btn "
                         "rect = 0, 0, 80, 30 }\n");
        const std::string looks = "<sprites><spt>btn</spt><spt>btn</spt><spt>btn</spt><spt>btn</spt><spt>btn</spt></sprites>";
        // BTN_CLOSE starts at x 280 and is 80 wide, so it reaches 360 and stands 60 pixels out of
        // the 300-wide frame. That gives the tests a point that is on a control but off the frame.
        WriteLayout("dossier_kids.xml",
                    Ctrl("BackGround", "<type>BackGround</type><id>1</id><size x=\"300\" y=\"200\"/><sprites><spt>frame"
                                       "</spt></sprites>",
                         "CBackGround") +
                        Ctrl("MainBackGround", "<type>BackGround</type><id>2</id><pos x=\"20\" y=\"20\"/>", "CBackGround") +
                        Ctrl("BTN_DOSSIER", "<type>Button</type><id>3</id><pos x=\"20\" y=\"160\"/><size x=\"80\" y=\"30\"/>"
                                            "<subtype>0</subtype>" + looks,
                             "CButton") +
                        Ctrl("BTN_CLOSE", "<type>Button</type><id>4</id><pos x=\"280\" y=\"160\"/><size x=\"80\" y=\"30\"/>"
                                          "<subtype>0</subtype>" + looks,
                             "CButton"));
        animations.known = {"translate_arrow"};
        // The effect_deactive value here is the layout's own close effect, which the tests below
        // expect back as EffectGrow. NotepadBtn is the target of the closing flight.
        extraScreen = Ctrl("DossierDialog",
                           "<type>Dialog</type><visible>0</visible><pos x=\"400\" y=\"300\"/><size x=\"300\" y=\"200\"/>"
                           "<blackout>0</blackout><effect_deactive>1</effect_deactive><data_file>Data/dossier_dialog.xml"
                           "</data_file><ext_path>dossier_kids.xml</ext_path>",
                           "CDossierDialog") +
                      Ctrl("NotepadBtn", "<type>Button</type><id>90</id><pos x=\"40\" y=\"40\"/><size x=\"97\" y=\"29\"/>",
                           "CButton");
        notepad = LoadNotepad();
        dossier = Dialog<CDossierDialog>("DossierDialog");
        ASSERT_TRUE(notepad && dossier);
    }
    // One frame with the pointer at (x, y) and the left button going up in it.
    void ReleaseAt(float x, float y) {
        host.mouseX = x, host.mouseY = y;
        host.released = true;
        Frame(dossier, 0.02f);
        // Cleared at once so that the release lasts a single frame and later Frame calls do not
        // see it.
        host.released = false;
    }

    FakeGuiHost host;
    CGlobalHelpDialog* notepad = nullptr;
    CDossierDialog* dossier = nullptr;
};

TEST_F(DossierDialogTest, AReleaseOnTheFrameOrAControlNeverSendsItAndOneOutsideSendsItIntoTheNotepadButton) {
    ASSERT_TRUE(dossier->HasEntry("d1"));
    dossier->ShowEntry("d1");
    ASSERT_TRUE(dossier->IsVisible());
    for (int i = 0; i < 30; ++i) Frame(dossier, 0.02f);  // fully open
    ASSERT_EQ(dossier->dialogState, CXDialog::Shown);
    // The frame, "BTN_CLOSE" where it stands out of the frame, and "BTN_DOSSIER".
    for (const auto& [x, y] : {std::pair{410.0f, 310.0f}, std::pair{740.0f, 475.0f}, std::pair{450.0f, 475.0f}}) {
        // With the dialog at (400, 300) the three points are (10, 10), (340, 175) and (50, 175)
        // inside it: on the frame, on BTN_CLOSE beyond the frame's edge at 300, and on
        // BTN_DOSSIER.
        ReleaseAt(x, y);
        EXPECT_FALSE(dossier->arrowShown) << x << ", " << y;
        EXPECT_EQ(dossier->dialogState, CXDialog::Shown) << "inside at " << x << ", " << y;
    }
    host.mouseX = 100, host.mouseY = 600;
    // A frame outside without a release comes first, because the arrow has to be showing before a
    // release there sends the entry.
    Frame(dossier, 0.02f);
    EXPECT_TRUE(dossier->arrowShown);
    EXPECT_GE(animations.Updates(dossier->arrowAnimation), 1) << "the arrow plays while outside";
    // Emptying the record leaves just what Render does: the arrow is drawn once and not advanced.
    animations.calls.clear();
    dossier->Render();
    EXPECT_EQ(animations.calls, (std::vector<std::string>{"render " + std::to_string(dossier->arrowAnimation)}));

    ReleaseAt(100, 600);
    EXPECT_EQ(dossier->dialogState, CXDialog::Closing);
    EXPECT_EQ(dossier->closeEffect, CXDialog::EffectFly);
    // The flight ends at the middle of NotepadBtn, with whole-number halves: 97 / 2 is 48, giving
    // 88, and 29 / 2 is 14, giving 54.
    EXPECT_EQ(dossier->flightPoint.x, 40 + 48);
    EXPECT_EQ(dossier->flightPoint.y, 40 + 14) << "half of 29 is 14";
    EXPECT_TRUE(dossier->result);
}

TEST_F(DossierDialogTest, TheSentEntryIsCurrentInTheNotepadsDossiersWithoutOpeningIt) {
    dossier->ShowEntry("d2");
    Click(dossier, "BTN_CLOSE");
    EXPECT_EQ(notepad->currentDossier, 2);
    EXPECT_FALSE(notepad->IsVisible()) << "only selected";
    notepad->Show();
    // Opening the section afterwards must keep the index set while the notepad was hidden, so the
    // title is that of d2 and not of the first dossier.
    notepad->OpenSection(NotepadDossiers);
    EXPECT_EQ(TextOf(notepad, "dossier_title"), L"title_d2");
}

TEST_F(DossierDialogTest, TheDossierButtonOpensTheNotepadAtTheEntryAndClosesWithTheLayoutsEffect) {
    dossier->ShowEntry("d1");
    Click(dossier, "BTN_DOSSIER");
    EXPECT_TRUE(notepad->IsVisible());
    EXPECT_EQ(notepad->section, NotepadDossiers);
    EXPECT_EQ(notepad->currentDossier, 1);
    EXPECT_EQ(dossier->closeEffect, CXDialog::EffectGrow) << "no flight";
    EXPECT_EQ(dossier->dialogState, CXDialog::Closing);
}

TEST_F(DossierDialogTest, TheNextEntryClosesWithTheLayoutsEffectAgainAfterAFlight) {
    dossier->ShowEntry("d1");
    Click(dossier, "BTN_CLOSE");
    ASSERT_EQ(dossier->closeEffect, CXDialog::EffectFly);
    // The flight needs frames to finish; the limit of 60, three seconds in all, keeps a dialog
    // that never closes from hanging the test.
    for (int i = 0; i < 60 && dossier->dialogState != CXDialog::Closed; ++i) Frame(dossier, 0.05f);
    ASSERT_EQ(dossier->dialogState, CXDialog::Closed);
    dossier->ShowEntry("d2");
    // The flight has overwritten closeEffect, so showing an entry must put the layout's value
    // back, or each later close would fly too.
    EXPECT_EQ(dossier->closeEffect, CXDialog::EffectGrow);
    EXPECT_EQ(dossier->entryName, "d2");
}

TEST_F(DossierDialogTest, TheSecondOfTwoNamesWinsAnUnknownNameShowsNothingAndTheFileIsReadOnce) {
    // Four Dossier elements make three entries, since the two named d2 share one key.
    ASSERT_EQ(dossier->entries.size(), 3u);
    Sprite* second = dossier->resources->GetSprite("dlg_b");
    EXPECT_EQ(dossier->entries["d2"], second);
    dossier->ShowEntry("d2");
    EXPECT_EQ(Picture(dossier), second);
    EXPECT_TRUE(dossier->HasEntry("bare"));
    EXPECT_EQ(dossier->entries["bare"], nullptr) << "no picture";
    EXPECT_FALSE(dossier->HasEntry(""));
    // Names are matched with their case.
    EXPECT_FALSE(dossier->HasEntry("D2"));
    // With no effect the close is complete within the call, so the dialog is hidden without
    // running frames, and the unknown name is then tried on a closed dialog.
    dossier->closeEffect = CXDialog::EffectNone;
    dossier->Close(0);
    ASSERT_FALSE(dossier->IsVisible());
    dossier->ShowEntry("nobody");
    EXPECT_FALSE(dossier->IsVisible()) << "an unknown name is not shown";

    Write("Data/dossier_dialog.xml", "<Dossiers><Dossier><name>other</name></Dossier></Dossiers>");
    // The file now holds a single different entry, so a second read would show up either in the
    // count or in "other".
    dossier->LoadParams();
    EXPECT_EQ(dossier->entries.size(), 3u) << "read once";
    EXPECT_FALSE(dossier->HasEntry("other"));
}

}  // namespace
