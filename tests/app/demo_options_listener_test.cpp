// The demo menu's form listener on the demo's own menu layout, read by the real reader: the names
// and the "About" text are filled, the hovered name titles the tooltip, a double click copies the name
// into the player's name field and does nothing without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/EventManager.h"
#include "app/DemoOptionsListener.h"
#include "gui/ListBox.h"
#include "gui/ToolTip.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

struct DemoFormsFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        const char* demo = std::getenv("CORVANE_DEMO_DIR");
        if (!demo || !std::filesystem::exists(std::filesystem::path(demo) / "Data/Gui/Authorize/AuthorizeInterface.xml"))
            GTEST_SKIP() << "no demo game";
        std::filesystem::current_path(demo);
        GetEventManager().Update(0);
        CGuiManager& m = GetGuiManager();
        m.ResetControlMaker();
        ASSERT_TRUE(m.LoadTweens(kGuiTweensFile));
        m.LoadInterface(1);
        list = dynamic_cast<CBaseListBox*>(m.GetDialog(1, "side_forms")->FindChild("player_names", true));
        ASSERT_NE(list, nullptr);
        nameField = m.GetDialog(1, "text_demo_name");
        ASSERT_NE(nameField, nullptr);
    }
    void TearDown() override {
        GetEventManager().Update(0);
        GuiFixture::TearDown();
    }
    CBaseListBox* list = nullptr;
    CBaseGui* nameField = nullptr;
};

TEST_F(DemoFormsFixture, NamesTooltipAndDoubleClickIntoTheNameField) {
    DemoOptionsListener listener;
    ASSERT_EQ(list->GetItemCount(), 8);
    EXPECT_EQ(list->GetItem(0)->text, L"Ada");
    EXPECT_FALSE(GetGuiManager().GetDialog(1, "side_forms")->FindChild("about_text", true)->GetText().empty());

    list->currentUserData = list->GetItem(2)->userData;  // as the box posts it for a hovered item
    list->SendGuiMessage(kListNoteHoverChanged);
    ASSERT_NE(list->toolTip, nullptr);
    EXPECT_EQ(list->toolTip->titleText->GetText(), L"Clementine");

    list->currentItem = list->GetItem(3);
    list->SendGuiMessage(kListNoteDoubleClick);
    EXPECT_EQ(nameField->GetText(), L"Dorian");
}

TEST_F(DemoFormsFixture, WithoutANameFieldADoubleClickDoesNothing) {
    nameField->name = "renamed";  // the menu as it would be without the field
    const std::wstring before = nameField->GetText();
    DemoOptionsListener listener;
    list->currentItem = list->GetItem(0);
    list->SendGuiMessage(kListNoteDoubleClick);
    EXPECT_EQ(nameField->GetText(), before);
}

}  // namespace
