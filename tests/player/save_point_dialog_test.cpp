// The save-point notice in the main menu's layout, and a particle reference read from a bare
// layout element, through the real layout reader.
#include <gtest/gtest.h>

#include "player/SavePoint.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

struct SavePointDialogTest : GuiFixture {
    void TearDown() override {
        // The point list is static state shared by the whole test program, so it is emptied here
        // or its points would reach the next test.
        SavePointList::Clear();
        GuiFixture::TearDown();
    }
};

TEST_F(SavePointDialogTest, TheChangedDialogShowsThePointsText) {
    SavePointList::Points().push_back({"p0", L"Back in the garden", "points/p0/"});
    SavePointList::ShowChanged(0);  // no layout: nothing to show

    WriteLayout("notice.xml", Ctrl("other") + Ctrl("text_ctrl"));
    // The dialog takes its children from notice.xml through ext_path, so both files must exist
    // before menu.xml is loaded.
    WriteLayout("menu.xml", Ctrl("SavePointChangedDialog", "<ext_path>notice.xml</ext_path>", "TestDialog"));
    ASSERT_TRUE(Load(1, "menu.xml"));
    auto* dialog = dynamic_cast<CXDialog*>(Top(1, "SavePointChangedDialog"));
    ASSERT_NE(dialog, nullptr);
    // Sets a known state, so that the two calls with indexes just outside the one-entry list (1
    // and -1) can be seen to leave the dialog alone.
    dialog->dialogState = CXDialog::Closed;
    SavePointList::ShowChanged(1);
    SavePointList::ShowChanged(-1);
    EXPECT_EQ(dialog->dialogState, CXDialog::Closed);

    SavePointList::ShowChanged(0);
    EXPECT_EQ(dialog->dialogState, CXDialog::Opening);
    // A single modal entry shows that the earlier refused calls pushed nothing either.
    ASSERT_EQ(GetGuiManager().modal.size(), 1u);
    EXPECT_EQ(GetGuiManager().modal.front(), dialog);
    CBaseGui* text = dialog->FindChild("text_ctrl", false);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, L"Back in the garden");
    EXPECT_TRUE(dialog->FindChild("other", false)->text.empty());
}

TEST_F(SavePointDialogTest, ABareParticleElementLoopsAtTheOriginAndSkipsMiniViews) {
    WriteLayout("l.xml", Ctrl("c", "<particles><instance/></particles>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    CBaseGui* control = Top(1, "c");
    ASSERT_NE(control, nullptr);
    // The instance element is empty but still yields a reference, so the values checked below are
    // the reader's defaults.
    ASSERT_EQ(control->particles.size(), 1u);
    const CParticleRef& p = control->particles[0];
    EXPECT_EQ(p.emitterName, "");
    EXPECT_EQ(p.position.x, 0.0f);
    EXPECT_EQ(p.position.y, 0.0f);
    EXPECT_EQ(p.loopMode, 1);
    EXPECT_EQ(p.periodMin, 0.0f);
    EXPECT_EQ(p.periodMax, 0.0f);
    EXPECT_TRUE(p.skipRenderInMini);
    EXPECT_FALSE(p.autoPlayOnParentVisible);
    EXPECT_EQ(p.sound.soundName, "");
    EXPECT_FALSE(p.sound.loop);
}

}  // namespace
