// The list box with fake input and clock: items and their stable addresses, selection and
// expansion into the child box, the blocked clicks under "new_profile_dialog", "max_visible",
// renaming, the scroll buttons, one event 6 per double click, hits on columns and under a y
// scale, the quick drag and drop, and the tooltip of the hovered item.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "engine/gfx/RecordingDevice.h"
#include "gui/Button.h"
#include "gui/EditField.h"
#include "gui/GuiFactory.h"
#include "gui/ListBox.h"
#include "gui/Text.h"
#include "gui/ToolTip.h"
#include "tests/gui/FormsTestSupport.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

struct ListPost {
    int code;
    std::wstring item;  // the current item's text, "-" for none
    void* userData;
    bool operator==(const ListPost& o) const { return code == o.code && item == o.item && userData == o.userData; }
};

std::vector<ListPost>& ListPosted() {
    static std::vector<ListPost> posted;
    return posted;
}

// The posted events without the tooltip's hover notes.
std::vector<ListPost> ListPostedBesidesHover() {
    std::vector<ListPost> out;
    for (const ListPost& p : ListPosted())
        if (p.code != 23) out.push_back(p);
    return out;
}

constexpr int kListCodes[] = {6, 12, 17, 21, 22, 23};

// The box's children: template text 1, edit field 2, scroll buttons 4 and 5, tooltip 6, and
// (when asked) the child list box 3 with its own template.
std::string ListChildren(bool withChildBox) {
    std::string ctrls =
        "<ctrl><class_name>CText</class_name><name>tmpl</name><id>1</id><pos x=\"0\" y=\"0\"/><size x=\"90\" y=\"10\"/>"
        "<font_name>engfont</font_name></ctrl>"
        "<ctrl><class_name>CEditField</class_name><name>edit</name><id>2</id><pos x=\"0\" y=\"0\"/><size x=\"90\" y=\"10\"/>"
        "<font_name>engfont</font_name></ctrl>"
        "<ctrl><type>Button</type><name>up</name><id>4</id><pos x=\"190\" y=\"0\"/><size x=\"10\" y=\"10\"/></ctrl>"
        "<ctrl><type>Button</type><name>down</name><id>5</id><pos x=\"190\" y=\"90\"/><size x=\"10\" y=\"10\"/></ctrl>"
        "<ctrl><class_name>CToolTip</class_name><type>Dialog</type><name>tip</name><id>6</id><pos x=\"0\" y=\"0\"/>"
        "<size x=\"50\" y=\"30\"/><visible>0</visible></ctrl>";
    if (withChildBox)
        ctrls += "<ctrl><class_name>CBaseListBox</class_name><name>sub</name><id>3</id><pos x=\"10\" y=\"0\"/>"
                 "<size x=\"150\" y=\"50\"/><text_id>1</text_id><height_step>10</height_step><visible>0</visible>"
                 "<ext_path>sub_children.xml</ext_path></ctrl>";
    return ctrls;
}

struct ListBoxFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        GetGuiManager().ResetControlMaker();
        ListPosted().clear();
        for (int code : kListCodes)
            GetEventManager().AddListener(0, code, kAnySender, static_cast<uintptr_t>(500 + code), [](EventSender s, uintptr_t d) {
                auto* box = dynamic_cast<CBaseListBox*>(reinterpret_cast<CBaseGui*>(s));
                if (!box) return;
                ListPosted().push_back({int(d) - 500, box->currentItem ? box->currentItem->text : L"-", box->currentUserData});
            });
        device = dynamic_cast<RecordingDevice*>(&engine->GfxRenderer()->Device());
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override {
        for (int code : kListCodes) GetEventManager().RemoveListenersOf(static_cast<uintptr_t>(500 + code));
        GuiFixture::TearDown();
    }
    // A 200 x 100 box at (100, 100), rows 10 high, columns 100 wide.
    CBaseListBox* LoadList(const std::string& extra = "", bool withChildBox = false) {
        WriteLayout("children.xml", ListChildren(withChildBox));
        WriteLayout("sub_children.xml",
                    "<ctrl><class_name>CText</class_name><name>subtmpl</name><id>1</id><pos x=\"0\" y=\"0\"/>"
                    "<size x=\"90\" y=\"10\"/><font_name>engfont</font_name></ctrl>");
        WriteLayout("l.xml", "<ctrl><class_name>CBaseListBox</class_name><name>list</name><pos x=\"100\" y=\"100\"/>"
                             "<size x=\"200\" y=\"100\"/><text_id>1</text_id><edit_id>2</edit_id><button1>4</button1>"
                             "<button2>5</button2><tool_tip_id>6</tool_tip_id><height_step>10</height_step>"
                             "<width_step>100</width_step><ext_path>children.xml</ext_path>" +
                                 std::string(withChildBox ? "<listbox_id>3</listbox_id>" : "") + extra + "</ctrl>");
        EXPECT_TRUE(Load(1, "l.xml"));
        box = dynamic_cast<CBaseListBox*>(GetGuiManager().FindControl(1, "list"));
        return box;
    }
    void AddLetters(int n) {
        for (int i = 0; i < n; ++i) box->AddItem(std::wstring(1, wchar_t(L'a' + i)), nullptr);
    }
    // One frame: update then draw, the mouse at (x, y), the left button going down and up.
    size_t Frame(float x, float y, bool down = false, bool up = false, float dt = 0.01f) {
        forms.mouseX = x, forms.mouseY = y;
        forms.pressed = down, forms.released = up, forms.held = down;
        forms.time += dt;
        forms.delta = dt;
        box->Update(dt);
        device->draws.clear();
        EXPECT_TRUE(engine->Gfx_BeginScene());
        box->Render();
        engine->Gfx_EndScene();
        return guitest::QuadColours(*device).size();
    }
    // A click (press, then release in the next frame) over (x, y).
    void Click(float x, float y) {
        Frame(x, y, true, false);
        Frame(x, y, false, true);
    }
    FormsFontHost forms;
    CBaseListBox* box = nullptr;
    RecordingDevice* device = nullptr;
};

TEST_F(ListBoxFixture, ItemsKeepTheirAddresses) {
    ASSERT_NE(LoadList(), nullptr);
    EXPECT_EQ(box->AddItem(L"", nullptr), nullptr);
    int owner = 0;
    CListBoxBaseElement* first = box->AddItem(L"first", &owner);
    for (int i = 0; i < 200; ++i) box->AddItem(L"x" + std::to_wstring(i), nullptr);
    EXPECT_EQ(box->GetItem(0), first);
    EXPECT_EQ(first->userData, &owner);
    EXPECT_EQ(box->FindItemByText(L"x5"), box->GetItem(6));
    EXPECT_EQ(box->GetItem(500), nullptr);
    CListBoxBaseElement* found = box->AddFindItem(L"cup", nullptr, "spt_cup", nullptr, nullptr, 3);
    EXPECT_EQ(found->pictureName, "spt_cup");
    EXPECT_EQ(found->count, 3);
    EXPECT_EQ(box->AddFindItem(L"one", nullptr, "spt_one", nullptr, nullptr, 1)->count, -1);
    box->RemoveItem(1);
    EXPECT_EQ(ListPosted(), (std::vector<ListPost>{{17, L"-", nullptr}}));
    EXPECT_EQ(box->GetItem(0), first);
    box->RemoveItem(999);  // nothing removed, the event still goes out
    EXPECT_EQ(box->GetItemCount(), 202);

    ListPosted().clear();
    box->selected = 0;
    box->RemoveSelectedQuietly();
    EXPECT_TRUE(ListPosted().empty()) << "no removal note";
    EXPECT_EQ(box->GetItemCount(), 201);
    EXPECT_NE(box->GetItem(0), first);
    EXPECT_EQ(box->selected, -1);
    box->RemoveSelectedQuietly();  // nothing selected: nothing goes
    EXPECT_EQ(box->GetItemCount(), 201);
}

TEST_F(ListBoxFixture, ClearingTheSelectedTextEmptiesTheItemAndTheEditField) {
    ASSERT_NE(LoadList(), nullptr);
    box->AddItem(L"kept", nullptr);
    box->AddItem(L"named", nullptr);
    CEditField* edit = box->GetEditField();
    ASSERT_NE(edit, nullptr);
    edit->SetText(L"typed");
    box->selected = 1;
    box->ClearSelectedText();
    EXPECT_EQ(box->GetItem(1)->text, L"");
    EXPECT_EQ(box->GetItem(0)->text, L"kept");
    EXPECT_EQ(box->GetEditText(), L"");
}

TEST_F(ListBoxFixture, SelectExpandAndCollapseWithSubItems) {
    ASSERT_NE(LoadList("", true), nullptr);
    CBaseListBox* child = box->GetChildListBox();
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->isChild);
    CListBoxBaseElement* a = box->AddItem(L"a", nullptr);
    a->subItems.resize(2);
    a->subItems[0].text = L"aa";
    a->subItems[1].text = L"ab";
    box->AddItem(L"b", nullptr);
    Frame(105, 105, false, true);  // a release over "a" selects it
    EXPECT_EQ(box->selected, 0);
    EXPECT_TRUE(a->expanded);
    EXPECT_EQ(child->GetItemCount(), 2);
    Frame(105, 105, false, true);  // again: collapses and, with a child box, clears the selection
    EXPECT_FALSE(a->expanded);
    EXPECT_EQ(box->selected, -1);
    EXPECT_EQ(box->refreshState, 1);
    Frame(105, 105, false, true);  // expands again
    EXPECT_TRUE(a->expanded);
    Frame(500, 500);
    Frame(500, 500);
    // Expanded: "b" moves down by the child's rows (2 x 10): a release at its old row hits nothing.
    Frame(105, 115, false, true);
    EXPECT_EQ(box->selected, 0);
    Frame(105, 135, false, true);
    EXPECT_EQ(box->selected, 1);
}

TEST_F(ListBoxFixture, NewProfileDialogBlocksClicksUntilAReleaseAfterIt) {
    ASSERT_NE(LoadList(), nullptr);
    AddLetters(3);
    auto* dialog = new guitest::TestDialog();
    dialog->name = "new_profile_dialog";
    GetGuiManager().modal.push_back(dialog);
    Frame(105, 105);
    Frame(105, 105, false, true);
    EXPECT_EQ(box->selected, -1);
    Frame(105, 105);
    GetGuiManager().modal.clear();
    Frame(105, 105, false, true);  // the first release after the dialog closed
    EXPECT_EQ(box->selected, -1);
    Frame(105, 105, false, true);
    EXPECT_EQ(box->selected, 0);
    CBaseGui::DeleteControl(dialog);
}

TEST_F(ListBoxFixture, MaxVisibleDrawsAndHitsOnlyTheFirstItems) {
    ASSERT_NE(LoadList("<max_visible>5</max_visible>"), nullptr);
    AddLetters(8);
    EXPECT_EQ(Frame(500, 500), 5u);  // one glyph an item
    EXPECT_EQ(box->HitTestItem(105, 145), 4);
    EXPECT_EQ(box->HitTestItem(105, 155), -1);  // the sixth item's row
    Frame(105, 155, false, true);
    EXPECT_EQ(box->selected, -1);
    EXPECT_NE(box->GetItem(7), nullptr);
}

TEST_F(ListBoxFixture, RenameOfANewItemRemovesItBeforeEvent12) {
    ASSERT_NE(LoadList(), nullptr);
    AddLetters(2);
    box->AddItemForRename();
    EXPECT_EQ(box->state, CBaseListBox::RenameRequested);
    EXPECT_EQ(box->selected, 0);
    Frame(500, 500);
    EXPECT_EQ(box->state, CBaseListBox::Renaming);
    CEditField* edit = box->GetEditField();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->IsEditing());
    edit->SetText(L"new");
    edit->SendGuiMessage(12);  // the field accepted
    EXPECT_EQ(ListPosted(), (std::vector<ListPost>{{17, L"-", nullptr}, {12, L"-", nullptr}}));
    EXPECT_EQ(box->state, CBaseListBox::Idle);
    EXPECT_EQ(box->GetItemCount(), 2);

    // An item with user data keeps the new text.
    int profile = 0;
    box->AddItem(L"old", &profile);
    box->selected = 2;
    box->state = CBaseListBox::RenameRequested;
    Frame(500, 500);
    edit->SetText(L"renamed");
    ListPosted().clear();
    edit->SendGuiMessage(12);
    EXPECT_EQ(box->GetItem(2)->text, L"renamed");
    EXPECT_EQ(ListPosted(), (std::vector<ListPost>{{12, L"-", nullptr}}));
}

TEST_F(ListBoxFixture, ScrollButtonsStopAtBothEnds) {
    ASSERT_NE(LoadList(), nullptr);
    AddLetters(20);  // content 10 + 20 x 10 = 210 in a box 100 high
    auto* up = dynamic_cast<CButton*>(box->GetScrollButton(1));
    auto* down = dynamic_cast<CButton*>(box->GetScrollButton(2));
    ASSERT_TRUE(up && down);
    for (int i = 0; i < 5; ++i) {
        up->buttonState = CButton::Pressed;
        box->Update(0.01f);
    }
    EXPECT_FLOAT_EQ(box->scrollOffset, 0);
    for (int i = 0; i < 150; ++i) {
        down->buttonState = CButton::Pressed;
        up->buttonState = CButton::Pressed;  // button2 wins
        box->Update(0.01f);
    }
    EXPECT_FLOAT_EQ(box->scrollOffset, 110);
    up->buttonState = CButton::Pressed;
    down->buttonState = CButton::Normal;
    box->Update(0.01f);
    EXPECT_FLOAT_EQ(box->scrollOffset, 109);
}

TEST_F(ListBoxFixture, Event6OnEveryIdleUpdateOfTheDoubleClickWindow) {
    ASSERT_NE(LoadList(), nullptr);
    AddLetters(3);
    Frame(105, 115, true);
    Frame(105, 115, false, true);  // selects "b"
    Frame(106, 116, true, false, 0.1f);
    // Ten updates of 0.02 s inside the 0.35 s window: the first still ends the press, the other
    // nine each post the event.
    for (int i = 0; i < 10; ++i) Frame(106, 116, false, i == 0, 0.02f);
    EXPECT_EQ(ListPostedBesidesHover(), std::vector<ListPost>(9, {6, L"b", nullptr}));
    ListPosted().clear();
    Frame(105, 115, true, false, 0.5f);  // too late for a double click
    Frame(105, 115, false, true, 0.01f);
    EXPECT_TRUE(ListPostedBesidesHover().empty());
}

// The second press counts as a double click only under 4 px from the first.
TEST_F(ListBoxFixture, ADoubleClickNeedsTheSecondPressUnderFourPixelsAway) {
    ASSERT_NE(LoadList(), nullptr);
    AddLetters(3);
    const struct {
        float dx;
        bool doubleClick;
    } cases[] = {{3, true}, {4, false}};
    for (const auto& c : cases) {
        Frame(150, 115, false, false, 1);  // far apart in time from the case before
        ListPosted().clear();
        Frame(105, 115, true);
        Frame(105, 115, false, true);
        Frame(105 + c.dx, 115, true, false, 0.05f);
        Frame(105 + c.dx, 115, false, true, 0.05f);
        Frame(105 + c.dx, 115, false, false, 0.05f);  // the press made it "pressed": idle again here
        EXPECT_EQ(ListPostedBesidesHover().size(), c.doubleClick ? 1u : 0u) << c.dx << " px";
    }
}

TEST_F(ListBoxFixture, ClicksPickTheItemDrawnThereInColumnsAndUnderYScale) {
    ASSERT_NE(LoadList("<max_in_column>3</max_in_column>"), nullptr);
    AddLetters(6);  // column 0: a b c; column 1: d e f
    Frame(205, 115, false, true);  // second column, second row
    EXPECT_EQ(box->selected, 4);
    EXPECT_EQ(box->GetSelectedItem()->text, L"e");

    box->scale.y = 2;  // rows 20 apart
    Frame(500, 500);
    Frame(105, 125, false, true);
    EXPECT_EQ(box->selected, 1);
    Frame(105, 145, false, true);
    EXPECT_EQ(box->selected, 2);
}

TEST_F(ListBoxFixture, QuickDragOf5PxDropsWithEvent21) {
    ASSERT_NE(LoadList(), nullptr);
    int owner = 0;
    box->AddItem(L"a", &owner);
    box->AddItem(L"b", nullptr)->active = false;
    Frame(105, 105);
    Frame(105, 105, true);
    EXPECT_EQ(box->state, CBaseListBox::Pressed);
    Frame(109, 108);  // 5 px away
    EXPECT_EQ(box->state, CBaseListBox::Dragging);
    EXPECT_EQ(box->draggedItem, 0);
    Frame(120, 108);
    EXPECT_EQ(box->state, CBaseListBox::Dropping);
    Frame(120, 108);
    EXPECT_EQ(ListPostedBesidesHover(), (std::vector<ListPost>{{21, L"a", &owner}}));
    EXPECT_EQ(box->state, CBaseListBox::Idle);

    Frame(105, 105, true);  // 4 px while held is not yet a drag
    Frame(109, 105, true);
    EXPECT_EQ(box->state, CBaseListBox::Pressed);
    Frame(109, 105, false, true);
    EXPECT_EQ(box->state, CBaseListBox::Idle);
    ListPosted().clear();

    Frame(105, 105, true);  // a short press returns to idle
    Frame(106, 105);
    EXPECT_EQ(box->state, CBaseListBox::Idle);
    Frame(105, 115);
    Frame(105, 115, true);  // an inactive item cannot be dragged
    EXPECT_EQ(box->state, CBaseListBox::Idle);
}

TEST_F(ListBoxFixture, ToolTipFollowsTheHoveredItem) {
    const guitest::DefaultWindow window(1024, 768);
    ASSERT_NE(LoadList(), nullptr);
    int first = 1, second = 2;
    box->AddItem(L"a", &first);
    box->AddItem(L"b", &second);
    ASSERT_NE(box->toolTip, nullptr);
    Frame(105, 105);  // the draw pass finds the hovered item
    Frame(105, 105);
    EXPECT_TRUE(box->toolTip->IsVisible());
    EXPECT_FLOAT_EQ(box->toolTip->position.x, 105 + 38);
    Frame(105, 106);
    Frame(105, 115);
    Frame(105, 115);
    EXPECT_EQ(ListPosted(), (std::vector<ListPost>{{23, L"-", &first}, {23, L"-", &second}}));
    Frame(500, 500);
    Frame(500, 500);
    EXPECT_FALSE(box->toolTip->IsVisible());
    EXPECT_EQ(box->lastToolTipItem, -1);
}

// The selected item is drawn in the template's second font; the others in its first.
TEST_F(ListBoxFixture, TheSelectedItemIsDrawnInTheSecondFont) {
    std::unique_ptr<Font> wide = FormsEvenFont();
    for (auto& [c, glyph] : wide->glyphs) glyph = std::make_unique<Sprite>(nullptr, 0, 0, 20, 10);
    forms.second = wide.get();
    WriteLayout("children.xml", "<ctrl><class_name>CText</class_name><name>tmpl</name><id>1</id><pos x=\"0\" y=\"0\"/>"
                                "<size x=\"90\" y=\"10\"/><font_name>engfont</font_name>"
                                "<second_font_name>widefont</second_font_name></ctrl>");
    WriteLayout("l.xml", "<ctrl><class_name>CBaseListBox</class_name><name>list</name><pos x=\"100\" y=\"100\"/>"
                         "<size x=\"200\" y=\"100\"/><text_id>1</text_id><height_step>10</height_step>"
                         "<ext_path>children.xml</ext_path></ctrl>");
    ASSERT_TRUE(Load(1, "l.xml"));
    box = dynamic_cast<CBaseListBox*>(GetGuiManager().FindControl(1, "list"));
    ASSERT_NE(box, nullptr);
    AddLetters(3);
    auto glyphWidths = [&] {
        std::vector<float> widths;
        for (const RecordedDraw& d : device->draws)
            for (size_t q = 0; q + 3 < d.vertices.size(); q += 4) widths.push_back(d.vertices[q + 1].x - d.vertices[q].x);
        return widths;
    };
    Frame(500, 500);
    EXPECT_EQ(glyphWidths(), (std::vector<float>{10, 10, 10}));
    Frame(105, 115, false, true);  // selects "b"
    Frame(500, 500);
    EXPECT_EQ(box->selected, 1);
    EXPECT_EQ(glyphWidths(), (std::vector<float>{10, 20, 10}));
}

TEST_F(ListBoxFixture, FindDifferencesGameDrawsNoItems) {
    ASSERT_NE(LoadList(), nullptr);
    AddLetters(3);
    EXPECT_EQ(Frame(500, 500), 3u);
    forms.gameKind = 4;
    EXPECT_EQ(Frame(500, 500), 0u);
}

TEST_F(ListBoxFixture, StacksRestoreTheirValues) {
    ASSERT_NE(LoadList(), nullptr);
    box->PopHeightStep();  // empty: nothing
    EXPECT_FLOAT_EQ(box->heightStep, 10);
    box->PushHeightStep(20);
    box->PushHeightStep(30);
    box->PushTextX(7);
    box->PushMaxInColumn(2);
    EXPECT_FLOAT_EQ(box->GetTemplateText()->position.x, 7);
    box->PopHeightStep();
    EXPECT_FLOAT_EQ(box->heightStep, 20);
    box->PopHeightStep();
    box->PopTextX();
    box->PopMaxInColumn();
    EXPECT_FLOAT_EQ(box->heightStep, 10);
    EXPECT_FLOAT_EQ(box->GetTemplateText()->position.x, 0);
    EXPECT_EQ(box->maxInColumn, 10000);
}

// The composite list box only renames the list box: even its copy is a plain list box.
TEST_F(ListBoxFixture, ACompositeListBoxClonesIntoAListBox) {
    CBaseGui* composite = CreateGuiByClassName("CCompositeListBox");
    ASSERT_NE(dynamic_cast<CCompositeListBox*>(composite), nullptr);
    CBaseGui* copy = composite->Clone();
    ASSERT_NE(dynamic_cast<CBaseListBox*>(copy), nullptr);
    EXPECT_EQ(dynamic_cast<CCompositeListBox*>(copy), nullptr);
    for (CBaseGui* control : {copy, composite}) {
        control->Release();
        CBaseGui::DeleteControl(control);
    }
}

}  // namespace
