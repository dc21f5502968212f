// The picture dialog: it draws above the others, closes with true on any release of the left
// button and on any close asked, and turns the pointer into the arrow only while it is on top.
#include <gtest/gtest.h>

#include "dialogs/DlgOpenPicture.h"
#include "gui/GuiManager.h"
#include "tests/dialogs/DialogsFixture.h"

namespace {

// Loads a hidden picture dialog together with a second, plain dialog and drives the picture
// through a fake host's mouse flags and recorded cursors. The picture covers 100 to 300 across and
// 100 to 250 down, so a test can pick points inside and outside it. The second dialog stays hidden
// until a test needs something on top of the picture.
struct PictureTest : DialogsFixture {
    void SetUp() override {
        DialogsFixture::SetUp();
        LoadScreen(Ctrl("picture", "<type>Dialog</type><pos x=\"100\" y=\"100\"/><size x=\"200\" y=\"150\"/><visible>0</visible>",
                        "CDlgOpenPicture") +
                   Ctrl("over", "<type>Dialog</type><visible>0</visible>", "CXDialog"));
        picture = Dialog<CDlgOpenPicture>("picture");
        ASSERT_NE(picture, nullptr);
    }
    CDlgOpenPicture* picture = nullptr;
};

TEST_F(PictureTest, AnyReleaseClosesWithTrueInsideOrOutside) {
    EXPECT_EQ(picture->GetRenderPriority(), 50);
    EXPECT_EQ(picture->CBlackBlender::alpha, 0) << "its blender starts clear";
    const struct {
        float x, y;
    } points[] = {{150, 150}, {900, 700}};
    for (const auto& p : points) {
        picture->Show();
        Frame(picture, 0);
        host.mouseX = p.x, host.mouseY = p.y;
        host.pressed = true;
        picture->Update(0.01f);
        EXPECT_EQ(picture->dialogState, CXDialog::Shown) << "a press alone does not close it";
        host.pressed = false;
        host.released = true;
        picture->Update(0.01f);
        // The flag stays set until cleared, and left on it would count as a release in the next
        // round's opening.
        host.released = false;
        EXPECT_EQ(picture->dialogState, CXDialog::Closed) << p.x;
        EXPECT_TRUE(picture->result);
    }
    // No mouse is involved this time: the argument 0 must not reach the result.
    picture->Show();
    picture->Close(0);
    EXPECT_TRUE(picture->result) << "a close asked with false still closes with true";
}

TEST_F(PictureTest, ThePointerIsTheTurnedArrowOnlyWhileThePictureIsOnTop) {
    picture->Show();
    host.cursors.clear();
    picture->Render();
    ASSERT_FALSE(host.cursors.empty());
    EXPECT_FLOAT_EQ(host.cursors.back()[0], 5);
    EXPECT_NEAR(host.cursors.back()[1], 3.14159f, 1e-4f);
    Dialog<CXDialog>("over")->Show();
    // Dropping the cursors recorded so far leaves those of the second Render; if it sets none, the
    // loop passes as well.
    host.cursors.clear();
    picture->Render();
    for (const auto& cursor : host.cursors) EXPECT_NE(cursor[0], 5) << "another dialog is on top";
}

}  // namespace
