// The mechanism pop-up: its button opens the notepad's mechanisms section at it; a press that starts
// inside and is released outside sends it into the notepad button with the mechanism selected; the
// data file is read once.
#include <gtest/gtest.h>

#include <string>

#include "meta/MetaClasses.h"
#include "meta/shop/MechanismDialog.h"
#include "tests/dialogs/NotepadFixture.h"
#include "tests/support/FakeGuiHost.h"

namespace {

// Runs the mechanism pop-up inside the notepad fixture, with a small data file, a layout and a
// notepad button on one screen. SetUp writes the files and the screen, then keeps pointers to the
// notepad and the pop-up, so a test can act on one and read the effect on the other. The tests
// drive the pop-up frame by frame through the fake host's mouse state and look at its dialog
// state, its closing effect and the mechanism the notepad has selected.
struct MechanismDialogTest : NotepadFixture {
    void SetUp() override {
        NotepadFixture::SetUp();
        RegisterMetaClasses();
        // The order counts: currentMechanism is an index into this list, so gear is 0 and lever is
        // 1.
        Write("Data/Scripts/Notepad/mechanism.xml",
              "<Data><Mechanism><name>gear</name></Mechanism><Mechanism><name>lever</name></Mechanism></Data>");
        Write("Data/mech_dialog.xml",
              "<Data><resources>note/note.res</resources>"
              "<Mechanism><name>gear</name><sprite_dialog>dlg_a</sprite_dialog></Mechanism>"
              "<Mechanism><name>lever</name><sprite_dialog>dlg_b</sprite_dialog></Mechanism></Data>");
        WritePng("note/frame.png", 300, 200);
        Write("gui.res", "Texture tex_frame { filename = \"note/frame.png\" }\nSprite frame { texture = tex_frame rect = 0, 0, "
                         "300, 200 }\n");
        WriteLayout("mech_kids.xml",
                    Ctrl("BackGround", "<type>BackGround</type><id>1</id><size x=\"300\" y=\"200\"/><sprites><spt>frame"
                                       "</spt></sprites>",
                         "CBackGround") +
                        Ctrl("MainBackGround", "<type>BackGround</type><id>2</id><pos x=\"20\" y=\"20\"/>", "CBackGround") +
                        Ctrl("BTN_MECHANISM", "<type>Button</type><id>3</id><pos x=\"20\" y=\"160\"/>", "CButton") +
                        Ctrl("BTN_CLOSE", "<type>Button</type><id>4</id><pos x=\"200\" y=\"160\"/>", "CButton"));
        animations.known = {"translate_arrow"};
        // The pop-up covers x 400 to 700 and y 300 to 500, and the tests pick their inside and
        // outside points from that. The screen text has to be complete before LoadNotepad, since
        // the pop-up is looked up by name right after it.
        extraScreen = Ctrl("MechanismDialog",
                           "<type>Dialog</type><visible>0</visible><pos x=\"400\" y=\"300\"/><size x=\"300\" y=\"200\"/>"
                           "<blackout>0</blackout><effect_deactive>1</effect_deactive><data_file>Data/mech_dialog.xml"
                           "</data_file><ext_path>mech_kids.xml</ext_path>",
                           "CMechanismDialog") +
                      Ctrl("NotepadBtn", "<type>Button</type><id>90</id><pos x=\"40\" y=\"40\"/><size x=\"97\" y=\"29\"/>",
                           "CButton");
        notepad = LoadNotepad();
        mechanism = Dialog<CMechanismDialog>("MechanismDialog");
        ASSERT_TRUE(notepad && mechanism);
    }
    // Press and release hold for one frame: both are cleared at the end, so a later plain Frame
    // sees neither.
    void FrameAt(float x, float y, bool pressed, bool released) {
        host.mouseX = x, host.mouseY = y;
        host.pressed = pressed;
        host.released = released;
        Frame(mechanism, 0.02f);
        host.pressed = host.released = false;
    }

    FakeGuiHost host;
    CGlobalHelpDialog* notepad = nullptr;
    CMechanismDialog* mechanism = nullptr;
};

TEST_F(MechanismDialogTest, APressInsideReleasedOutsideSendsItIntoTheNotepadButtonWithTheMechanismSelected) {
    ASSERT_TRUE(mechanism->HasMechanism("lever"));
    mechanism->ShowMechanism("lever");
    // Thirty frames of 0.02 make 0.6 seconds for the opening to finish; the presses below are
    // meant for a pop-up that is fully shown.
    for (int i = 0; i < 30; ++i) Frame(mechanism, 0.02f);
    ASSERT_EQ(mechanism->dialogState, CXDialog::Shown);
    FrameAt(450, 350, true, false);
    FrameAt(450, 350, false, true);
    EXPECT_EQ(mechanism->dialogState, CXDialog::Shown) << "released inside";
    FrameAt(450, 350, true, false);
    FrameAt(100, 650, false, true);
    EXPECT_EQ(mechanism->dialogState, CXDialog::Closing);
    EXPECT_EQ(mechanism->closeEffect, CXDialog::EffectFly);
    // The flight ends at the middle of the notepad button, halved in whole numbers: 97 / 2 gives
    // 48 and 29 / 2 gives 14, added to its corner at 40, 40.
    EXPECT_EQ(mechanism->flightPoint.x, 40 + 48);
    EXPECT_EQ(mechanism->flightPoint.y, 40 + 14);
    EXPECT_TRUE(mechanism->result);
    EXPECT_EQ(notepad->currentMechanism, 1);
    EXPECT_FALSE(notepad->IsVisible()) << "only selected";
}

TEST_F(MechanismDialogTest, ItsButtonOpensTheMechanismsSectionAtItAndTheFileIsReadOnce) {
    mechanism->ShowMechanism("gear");
    EXPECT_EQ(Picture(mechanism), mechanism->resources->GetSprite("dlg_a"));
    Click(mechanism, "BTN_MECHANISM");
    EXPECT_TRUE(notepad->IsVisible());
    EXPECT_EQ(notepad->section, NotepadMechanisms);
    EXPECT_EQ(notepad->currentMechanism, 0);
    EXPECT_EQ(mechanism->closeEffect, CXDialog::EffectGrow) << "no flight";
    EXPECT_EQ(mechanism->dialogState, CXDialog::Closing);

    // The new content has no gear, so a second reading would lose it and bring in other;
    // LoadParams has to keep the table it already holds.
    Write("Data/mech_dialog.xml", "<Data><Mechanism><name>other</name></Mechanism></Data>");
    mechanism->LoadParams();
    EXPECT_FALSE(mechanism->HasMechanism("other")) << "read once";
    EXPECT_TRUE(mechanism->HasMechanism("gear"));
}

}  // namespace
