// The demo menu's form listener on a small menu layout read by the real reader: the labels and
// the names are filled, the hovered name titles the tooltip, a double click copies the name into
// the "Edit" field and does nothing without one.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "engine/shell/DemoOptionsListener.h"
#include "gui/ListBox.h"
#include "gui/ToolTip.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// Writes a small set of layout files for each test, loads them as layer 1 and plays the user by
// setting the list box's fields and sending its notes by hand. The results are read back from the
// texts of the controls. The listener is created after LoadMenu, and the first test checks names
// and labels with no step between, so constructing it is what fills them.
struct DemoFormsFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        GetEventManager().Update(0);
        GetGuiManager().ResetControlMaker();
        WriteLayout("tip.xml", "<ctrl><class_name>CText</class_name><name>title_text</name><id>4</id></ctrl>");
        // Ids 1 and 2 are the ones that text_id and tool_tip_id of the list box in side.xml refer
        // to.
        WriteLayout("list.xml", "<ctrl><class_name>CText</class_name><name>t</name><id>1</id><size x=\"100\" y=\"10\"/></ctrl>"
                                "<ctrl><class_name>CToolTip</class_name><name>tip</name><id>2</id><visible>0</visible>"
                                "<ext_path>tip.xml</ext_path></ctrl>");
        WriteLayout("side.xml", "<ctrl><class_name>CBaseListBox</class_name><name>player_names</name><size x=\"100\" y=\"100\"/>"
                                "<text_id>1</text_id><tool_tip_id>2</tool_tip_id><ext_path>list.xml</ext_path></ctrl>"
                                "<ctrl><class_name>CRichText</class_name><name>about_text</name><size x=\"100\" y=\"50\"/></ctrl>");
        WriteLayout("options.xml", "<ctrl><class_name>CText</class_name><name>music_label</name></ctrl>");
    }
    void TearDown() override {
        GetEventManager().Update(0);
        GuiFixture::TearDown();
    }
    void LoadMenu(bool withEdit) {
        // side_forms has to stay first in the menu, since the list box is looked up below through
        // controls[0].
        WriteLayout("menu.xml", "<ctrl><type>BackGround</type><name>side_forms</name><ext_path>side.xml</ext_path></ctrl>"
                                "<ctrl><class_name>CXDialog</class_name><name>setting_dialog</name><ext_path>options.xml</ext_path></ctrl>" +
                                    std::string(withEdit ? "<ctrl><class_name>CEditField</class_name><name>Edit</name></ctrl>" : ""));
        ASSERT_TRUE(Load(1, "menu.xml"));
        list = dynamic_cast<CBaseListBox*>(GetGuiManager().GetLayer(1)->controls[0]->FindChild("player_names", true));
        ASSERT_NE(list, nullptr);
    }
    CBaseListBox* list = nullptr;
};

TEST_F(DemoFormsFixture, NamesTooltipAndDoubleClickIntoTheEditField) {
    LoadMenu(true);
    DemoOptionsListener listener;
    // Asserted rather than expected, because the items at index 0, 2 and 3 are dereferenced below.
    ASSERT_EQ(list->GetItemCount(), 8);
    EXPECT_EQ(list->GetItem(0)->text, L"Ada");
    EXPECT_EQ(GetGuiManager().FindControl(1, "setting_dialog")->FindChild("music_label", true)->GetText(), L"Music");
    // Only checked for being filled, so the wording of the text can change without breaking the
    // test.
    EXPECT_FALSE(GetGuiManager().GetLayer(1)->controls[0]->FindChild("about_text", true)->GetText().empty());

    list->currentUserData = list->GetItem(2)->userData;  // as the box posts it for a hovered item
    list->SendGuiMessage(kListNoteHoverChanged);
    EXPECT_EQ(list->toolTip->titleText->GetText(), L"Clementine");

    // The double click goes by currentItem, the hover by currentUserData. They point at different
    // rows here, 3 and 2, so reading the wrong field would give "Clementine" instead of "Dorian".
    list->currentItem = list->GetItem(3);
    list->SendGuiMessage(kListNoteDoubleClick);
    EXPECT_EQ(GetGuiManager().FindControl(1, "Edit")->GetText(), L"Dorian");
}

TEST_F(DemoFormsFixture, WithoutAnEditFieldADoubleClickDoesNothing) {
    LoadMenu(false);
    DemoOptionsListener listener;
    // A valid item is selected, so the absent "Edit" control is the only reason for nothing to be
    // copied.
    list->currentItem = list->GetItem(0);
    list->SendGuiMessage(kListNoteDoubleClick);
    // This confirms the layout really lacks the field; the double click above must also return
    // normally without it.
    EXPECT_EQ(GetGuiManager().FindControl(1, "Edit"), nullptr);
}

}  // namespace
