// The check box: the toggle on a release over it frame by frame, the exclusive set of its
// container, the layout's start state and the settings it forces or ignores, and the clone.
#include <gtest/gtest.h>

#include <typeinfo>

#include "core/EventManager.h"
#include "gui/CheckBox.h"
#include "gui/GuiFactory.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/support/FakeFormsHost.h"

namespace {

std::vector<int>& CheckBoxPosted() {
    static std::vector<int> posted;
    return posted;
}

// A box of 20 x 20 at (x, 100) in a layout.
std::string BoxCtrl(const std::string& boxName, int x, const std::string& extra = "") {
    return "<ctrl><class_name>CCheckBox</class_name><name>" + boxName + "</name><unique_name>u_" + boxName +
           "</unique_name><pos x=\"" + std::to_string(x) + "\" y=\"100\"/><size x=\"20\" y=\"20\"/>" +
           "<standart>1</standart>" + extra + "</ctrl>";
}

struct CheckBoxFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        CheckBoxPosted().clear();
        for (int code : {0, 1, 5})
            GetEventManager().AddListener(0, code, kAnySender, static_cast<uintptr_t>(300 + code),
                                          [](EventSender, uintptr_t data) { CheckBoxPosted().push_back(int(data) - 300); });
    }
    void TearDown() override {
        for (int code : {0, 1, 5}) GetEventManager().RemoveListenersOf(static_cast<uintptr_t>(300 + code));
        GuiFixture::TearDown();
    }
    CCheckBox* Box(const char* boxName) { return dynamic_cast<CCheckBox*>(GetGuiManager().FindControl(1, boxName)); }
    // One frame of one box: the mouse over it or away, the left button released or not.
    void Frame(CCheckBox* box, bool over, bool up) {
        forms.mouseX = over ? box->position.x + 10 : 900;
        forms.mouseY = over ? 110 : 900;
        forms.released = up;
        box->Update(0.01f);
    }
    // Hover, then release: a click that toggles.
    void Click(CCheckBox* box) {
        Frame(box, true, false);
        Frame(box, true, true);
        Frame(box, false, false);
    }
    FakeFormsHost forms;
};

TEST_F(CheckBoxFixture, ToggleStateMachine) {
    WriteLayout("l.xml", BoxCtrl("a", 100, "<over_sound>snd_over</over_sound>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    CCheckBox* a = Box("a");
    ASSERT_NE(a, nullptr);
    struct Step {
        bool over, up;
        int look;
        std::vector<int> posted;
    };
    const std::vector<Step> steps = {
        {true, true, 1, {5}},    // entered and released in one frame: hover only, not checked
        {true, true, 2, {1}},    // a release in a later frame checks
        {true, false, 3, {5}},   // still over: checked with hover
        {false, false, 2, {}},   // leaves
        {true, false, 3, {5}},
        {true, true, 0, {1}},    // the uncheck
        {false, true, 0, {}},    // a release elsewhere does nothing
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        CheckBoxPosted().clear();
        Frame(a, steps[i].over, steps[i].up);
        EXPECT_EQ(a->GetButtonState(), steps[i].look) << "step " << i;
        EXPECT_EQ(CheckBoxPosted(), steps[i].posted) << "step " << i;
    }
    EXPECT_EQ(forms.triggers.size(), 2u);
    EXPECT_EQ(forms.triggers[0], (std::pair<int, std::string>{15, "a"}));
    EXPECT_EQ(forms.pressedControls, (std::vector<std::string>{"u_a", "u_a"}));

    forms.blocked.insert(a);  // the tutorial holds it: no hover, no click
    Frame(a, true, false);
    Frame(a, true, true);
    EXPECT_EQ(a->GetButtonState(), 0);
    forms.blocked.clear();

    a->SetEnable(false);  // disabled: nothing at all
    Frame(a, true, false);
    EXPECT_EQ(a->GetButtonState(), 4);
    a->SetEnable(true);  // back unchecked whatever the flag
    EXPECT_EQ(a->GetButtonState(), 0);
}

// Each case: a layout of boxes, the box clicked (or none), and the expected checks after.
TEST_F(CheckBoxFixture, ExclusiveSetTable) {
    struct Case {
        const char* what;
        std::string ctrls;
        const char* clicked;
        std::vector<std::pair<const char*, bool>> expected;
        bool disableB = false;
    };
    const std::vector<Case> cases = {
        {"groups 1 and 2 share one set",
         BoxCtrl("a", 100, "<mutex>1</mutex>") + BoxCtrl("b", 200, "<mutex>2</mutex><state>2</state>"), "a",
         {{"a", true}, {"b", false}}},
        {"group 0 neither unchecks nor is unchecked",
         BoxCtrl("a", 100, "<mutex>1</mutex>") + BoxCtrl("b", 200, "<state>2</state>") + BoxCtrl("c", 300, "<state>2</state><mutex>3</mutex>"), "a",
         {{"a", true}, {"b", true}, {"c", false}}},
        {"group 0 clicked leaves the set alone",
         BoxCtrl("a", 100) + BoxCtrl("b", 200, "<mutex>1</mutex><state>2</state>"), "a",
         {{"a", true}, {"b", true}}},
        {"a disabled member keeps its check",
         BoxCtrl("a", 100, "<mutex>1</mutex>") + BoxCtrl("b", 200, "<mutex>1</mutex><state>2</state>"), "a",
         {{"a", true}, {"b", true}}, true},
        {"unchecking checks no other",
         BoxCtrl("a", 100, "<mutex>1</mutex><state>2</state>") + BoxCtrl("b", 200, "<mutex>1</mutex>"), "a",
         {{"a", false}, {"b", false}}},
        {"a layout state 3 starts checked; a later box's state 2 unchecks it at load",
         BoxCtrl("a", 100, "<mutex>1</mutex><state>3</state>") + BoxCtrl("b", 200, "<mutex>1</mutex><state>2</state>"), nullptr,
         {{"a", false}, {"b", true}}},
        {"disable_check_off changes nothing: a click unticks the ticked box",
         BoxCtrl("a", 100, "<disable_check_off>1</disable_check_off><state>2</state>"), "a", {{"a", false}}},
        {"disable_check_off still lets an unticked box be ticked",
         BoxCtrl("a", 100, "<disable_check_off>1</disable_check_off>"), "a", {{"a", true}}},
        {"disable_check_off 0 lets the ticked box be unticked",
         BoxCtrl("a", 100, "<disable_check_off>0</disable_check_off><state>2</state>"), "a", {{"a", false}}},
    };
    for (const Case& c : cases) {
        ResetGuiManagerForTest();
        GetGuiManager().SetControlMaker({guitest::MakeTestByClass, guitest::MakeTestByType});
        WriteLayout("l.xml", c.ctrls);
        ASSERT_TRUE(Load(1, "l.xml")) << c.what;
        if (c.disableB) {
            Box("b")->SetEnable(false);
            Box("b")->buttonState = CButton::Pressed;  // disabled while checked
        }
        if (c.clicked) Click(Box(c.clicked));
        for (auto [boxName, checked] : c.expected) EXPECT_EQ(Box(boxName)->GetCheck(), checked) << c.what << ": " << boxName;
    }
}

TEST_F(CheckBoxFixture, LoadOrderOfTheSetAndCodeMadeBoxes) {
    // b loads after a: b's start state unchecks a, which was checked first.
    WriteLayout("l.xml", BoxCtrl("a", 100, "<mutex>1</mutex><state>2</state>") + BoxCtrl("b", 200, "<mutex>1</mutex><state>2</state>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    EXPECT_FALSE(Box("a")->GetCheck());
    EXPECT_TRUE(Box("b")->GetCheck());

    // A box made in code has group -1 and is unchecked by the set.
    auto* made = new CCheckBox();
    EXPECT_EQ(made->GetMutexGroup(), -1);
    made->SetCheck(true);  // -1 is a group: it unchecks b
    EXPECT_FALSE(Box("b")->GetCheck());
    Layer(1)->controls.push_back(made);
    Box("a")->SetCheck(true);
    EXPECT_FALSE(made->GetCheck());
    EXPECT_FALSE(made->checkedFlag);
    Layer(1)->controls.pop_back();
    made->Release();
    CBaseGui::DeleteControl(made);
}

TEST_F(CheckBoxFixture, ForcedShapeIgnoredSubtypeHoverAndClone) {
    WriteLayout("l.xml", BoxCtrl("a", 100, "<subtype>circle</subtype><mutex>4</mutex><disable_check_off>1</disable_check_off>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    CCheckBox* a = Box("a");
    EXPECT_EQ(a->hitShape, CButton::Box);
    EXPECT_TRUE(a->pressedSubtype);
    // The corner is inside a box but outside the circle the layout asked for.
    forms.mouseX = 101, forms.mouseY = 101;
    a->Update(0);
    EXPECT_EQ(a->GetButtonState(), 1);
    EXPECT_FALSE(a->IsHovered());  // hovered but unchecked
    a->SetCheck(true);
    EXPECT_TRUE(a->IsHovered());

    std::unique_ptr<CBaseGui, void (*)(CBaseGui*)> clone(a->Clone(), [](CBaseGui* c) {
        c->Release();
        CBaseGui::DeleteControl(c);
    });
    auto* copy = dynamic_cast<CCheckBox*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetMutexGroup(), 4);
    EXPECT_TRUE(copy->checkedFlag);
    EXPECT_TRUE(copy->disableCheckOff);
    EXPECT_TRUE(copy->GetCheck());
    EXPECT_EQ(copy->hitShape, CButton::Box);
}

TEST_F(CheckBoxFixture, QueuedPressActsAsAReleaseOverTheBox) {
    WriteLayout("l.xml", BoxCtrl("a", 100));
    ASSERT_TRUE(Load(1, "l.xml"));
    CCheckBox* a = Box("a");
    a->queuedPress = true;
    Frame(a, false, false);
    EXPECT_TRUE(a->GetCheck());
    EXPECT_FALSE(a->queuedPress);
}

}  // namespace

// The form controls join the factory by class name and by layout type; the factory only creates:
// the GUI type is the layout's "type", so a new control has type 0.
TEST(FormsFactory, ClassNamesAndTypes) {
    const struct {
        const char* className;
        const char* type;
        bool typeZero = true;  // a dialog's constructor gives it the Dialog type
    } rows[] = {
        {"CCheckBox", "CheckBox"},          {"CStatusCheck", "StatusCheck"}, {"CBaseListBox", "ListBox"},
        {"CRichText", "RichText"},          {nullptr, "ParticleControllerStatusCheck"},
        {nullptr, "ControlSlideButton"},   {"CCompositeListBox", nullptr}, {"CToolTip", nullptr, false},
    };
    for (const auto& row : rows) {
        const std::type_info* made[2] = {nullptr, nullptr};
        for (int way = 0; way < 2; ++way) {
            const char* name = way == 0 ? row.className : row.type;
            if (!name) continue;
            CBaseGui* control = way == 0 ? CreateGuiByClassName(name) : CreateGuiByType(name);
            ASSERT_NE(control, nullptr) << name;
            if (row.typeZero) EXPECT_EQ(control->guiType, 0) << name;
            made[way] = &typeid(*control);
            control->Release();
            CBaseGui::DeleteControl(control);
        }
        if (made[0] && made[1]) EXPECT_EQ(*made[0], *made[1]) << row.className << " and " << row.type;
    }
}
