// The GUI manager: lookups, the modal list and focus, the frame passes under a dialog, keyboard
// routing, dialog drawing order, picking, resets and sounds.
#include "tests/gui/GuiTestSupport.h"

using guitest::Calls;
using guitest::TestControl;
using guitest::TestDialog;

namespace {

using ManagerTest = GuiFixture;

// Writes a TestDialog that starts hidden, which keeps the load from putting it on the modal list;
// the tests add it themselves. The body comes after the visible tag, so a test can pass a second
// one to start the dialog shown.
std::string Dialog(const std::string& name, const std::string& body = "") {
    return Ctrl(name, "<type>Dialog</type><visible>0</visible>" + body, "TestDialog");
}

// The layer gets four top-level controls: 0 and 1 share both name and unique name, 2 has an empty
// name, and 3 is a panel whose child interface holds "kid". GetDialog sees only this top level,
// while FindControl also goes down into the panel. Where a name occurs twice, the first in layout
// order is returned.
TEST_F(ManagerTest, Lookups) {
    WriteLayout("child.xml", Ctrl("kid", "<id>3</id>"));
    WriteLayout("l.xml", Ctrl("first", "<unique_name>u</unique_name>") + Ctrl("first", "<unique_name>u</unique_name>") +
                             Ctrl("") + Ctrl("panel", "<ext_path>child.xml</ext_path>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    CGuiManager& m = GetGuiManager();
    CInterface* l = Layer(1);
    // The empty name behaves differently by overload: as a C string it finds the nameless control,
    // as a std::string it finds nothing.
    const struct {
        CBaseGui* got;
        CBaseGui* want;
    } cases[] = {
        {m.GetDialog(-1, "first"), nullptr},
        {m.GetDialog(6, "first"), nullptr},
        {m.GetDialog(1, static_cast<const char*>(nullptr)), nullptr},
        {m.GetDialog(1, "First"), nullptr},
        {m.GetDialog(1, "first"), l->controls[0]},
        {m.GetDialog(1, ""), l->controls[2]},
        {m.GetDialog(1, std::string()), nullptr},
        {m.GetDialog(1, "kid"), nullptr},
        {m.FindControl(1, "kid"), l->controls[3]->GetControl("kid")},
        {m.FindControl(-1, "kid"), nullptr},
        {m.FindByUniqueName("u"), l->controls[0]},
        {m.FindByUniqueName(""), nullptr},
    };
    // A mismatch would print only two addresses, so the row number is added to the message.
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
    // The "kid" row compares two lookups with each other and would also pass if both gave null;
    // this rules that out.
    EXPECT_NE(m.FindControl(1, "kid"), nullptr);

    std::vector<CBaseGui*> found;
    // The types are set by hand, on the child first, so that the result below shows layout order
    // and not the order of these assignments.
    l->controls[3]->GetControl("kid")->guiType = 4;
    l->controls[1]->guiType = 4;
    m.CollectControlsOfType(1, 4, found);
    EXPECT_EQ(found, (std::vector<CBaseGui*>{l->controls[1], l->controls[3]->GetControl("kid")}));
    // Unlike FindByUniqueName, which stops at the first match, this changes both controls that
    // share the name.
    m.SetVisibleByUniqueName("u", false);
    EXPECT_FALSE(l->controls[0]->IsVisible());
    EXPECT_FALSE(l->controls[1]->IsVisible());
    EXPECT_TRUE(TakeGameLog().empty()) << "lookups log nothing";
}

// The modal list runs from bottom to top. Get_Object is kept at the front and menu_dialog at the
// back, whatever the order of adding; other dialogs go in at the top but below menu_dialog. Focus
// and topmost dialog are tracked separately and can differ.
TEST_F(ManagerTest, ModalListOrderAndFocus) {
    WriteLayout("l.xml", Dialog("A") + Dialog("Get_Object") + Dialog("B") + Dialog("menu_dialog") + Dialog("C"));
    ASSERT_TRUE(Load(1, "l.xml"));
    CGuiManager& m = GetGuiManager();
    CBaseGui *a = Top(1, "A"), *get = Top(1, "Get_Object"), *b = Top(1, "B"), *menu = Top(1, "menu_dialog"),
             *c = Top(1, "C");
    m.AddModalDialog(a);
    m.AddModalDialog(get);
    m.AddModalDialog(b);
    // A comes first, Get_Object is then put in front of it, and B goes to the end.
    EXPECT_EQ(m.modal, (std::list<CBaseGui*>{get, a, b}));
    // The layout loaded B hidden, so it is the adding that shows it.
    EXPECT_TRUE(b->IsVisible() && b->IsEnabled());
    m.AddModalDialog(menu);
    m.AddModalDialog(c);
    // C is added last but lands below menu_dialog.
    EXPECT_EQ(m.modal, (std::list<CBaseGui*>{get, a, b, c, menu}));
    // The focus goes to the dialog just added, even though menu_dialog lies above it.
    EXPECT_EQ(m.GetFocusControl(), c);
    EXPECT_EQ(m.GetTopmostDialog(), menu);

    // The top is updated and takes the keys; the layout's input pass still runs.
    Calls().clear();
    // The input calls come in layout order (A, Get_Object, B, menu_dialog, C), not in modal order.
    // The keys go to menu_dialog, the topmost dialog, although the focus is on C.
    m.Update(0.1f);
    m.OnKeyDown(13);
    m.OnChar('x');
    EXPECT_EQ(Calls(), (std::vector<std::string>{"A:input", "Get_Object:input", "B:input", "menu_dialog:input",
                                                 "C:input", "menu_dialog:update", "menu_dialog:hit", "menu_dialog:key",
                                                 "menu_dialog:char"}));

    // Listed again: moved to the top (menu_dialog still above), not listed twice.
    m.AddModalDialog(a);
    EXPECT_EQ(m.modal, (std::list<CBaseGui*>{get, b, c, a, menu}));
    m.RemoveModalDialog(a);
    EXPECT_EQ(std::count(m.modal.begin(), m.modal.end(), a), 0);
    EXPECT_FALSE(a->IsVisible());
    // Removing a dialog while others remain hands the focus to the top of the list.
    EXPECT_EQ(m.GetFocusControl(), menu);

    // The argument is the dialog to keep; the others leave the list and are hidden and disabled.
    m.CloseModalDialogs(c);
    EXPECT_EQ(m.modal, (std::list<CBaseGui*>{c}));
    EXPECT_FALSE(menu->IsVisible() || menu->IsEnabled());
    EXPECT_EQ(m.GetFocusControl(), menu) << "closing the others leaves the focus";
    // Moves the focus off menu_dialog, so that the check after the removal has a known control to
    // find unchanged.
    m.SetFocusControl(c);
    m.RemoveModalDialog(c);
    EXPECT_TRUE(m.modal.empty());
    EXPECT_EQ(m.GetFocusControl(), c) << "removing the last dialog leaves the focus";
    m.AddModalDialog(nullptr);
    m.RemoveModalDialog(nullptr);
    EXPECT_TRUE(m.modal.empty());
}

// The four controls separate the conditions of each pass. Input reaches all of them. Update
// reaches only x, leaving out the disabled, the hidden and the manually updated one. Keys depend
// on the enabled state alone, so "hidden" gets them and "off" does not. Drawing skips "hidden" and
// "manual" but still draws the disabled "off".
TEST_F(ManagerTest, LayoutPassesWithoutDialogAndKeysOnlyToEnabledControls) {
    WriteLayout("l.xml", Ctrl("x") + Ctrl("off", "<enable>0</enable>") + Ctrl("hidden", "<visible>0</visible>") +
                             Ctrl("manual", "<manual_update>1</manual_update><manual_render>1</manual_render>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    Calls().clear();
    GetGuiManager().Update(0.1f);
    GetGuiManager().OnKeyDown(65);
    GetGuiManager().Render();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"x:input", "off:input", "hidden:input", "manual:input", "x:update",
                                                 "x:key", "hidden:key", "manual:key", "x:render", "off:render"}));
}

// The time passed to Update does not reach the dialog: with Update(0.5) the dialog on timer 1 gets
// 0.25 and the one on timer 0 gets 0.
TEST_F(ManagerTest, TopDialogUsesTheDeltaOfItsTimer) {
    WriteLayout("l.xml", Dialog("game", "<timer_update_id>0</timer_update_id>") +
                             Dialog("real", "<timer_update_id>1</timer_update_id>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    engine->Timer_SetDelta(0, 0);  // the game timer stands still (no focus)
    // The delta comes first and the timer number second.
    engine->Timer_SetDelta(0.25f, 1);
    auto* game = static_cast<TestDialog*>(Top(1, "game"));
    auto* real = static_cast<TestDialog*>(Top(1, "real"));
    GetGuiManager().AddModalDialog(real);
    GetGuiManager().Update(0.5f);
    EXPECT_EQ(real->lastDt, 0.25f);
    // The second dialog goes on top of the first, so the next update is its own.
    GetGuiManager().AddModalDialog(game);
    GetGuiManager().Update(0.5f);
    EXPECT_EQ(game->lastDt, 0.0f);
}

// "task_dialog" is an ordinary control that nobody adds to the modal list, yet while it is enabled
// it counts as an open dialog and keeps the update from "other". The input pass still reaches
// both. Disabling it is enough to end this.
TEST_F(ManagerTest, TaskPanelTakesTheUpdateAndCountsAsModal) {
    WriteLayout("l.xml", Ctrl("task_dialog") + Ctrl("other"));
    ASSERT_TRUE(Load(2, "l.xml"));
    EXPECT_EQ(GetGuiManager().IsModalDialogOpen(), 1);
    Calls().clear();
    GetGuiManager().Update(0.2f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"task_dialog:input", "other:input", "task_dialog:update"}));
    Top(2, "task_dialog")->SetEnable(false);
    EXPECT_EQ(GetGuiManager().IsModalDialogOpen(), 0);
}

// Higher priorities are drawn later, and equal ones keep layout order, as F and S do. A dialog
// without a priority has no fixed place: R is drawn first beside P at 5 and Q at 3, but last
// beside P alone. A dialog marked to render over the scene is left out of this pass.
TEST_F(ManagerTest, DialogDrawingOrder) {
    const struct {
        std::string dialogs;
        // Listed from first to last drawn, so the last name ends up on top.
        std::vector<std::string> drawn;
    } cases[] = {
        {Dialog("P", "<render_priority>5</render_priority>") + Dialog("Q", "<render_priority>3</render_priority>") +
             Dialog("R"),
         {"R", "Q", "P"}},
        {Dialog("P", "<render_priority>5</render_priority>") + Dialog("R"), {"P", "R"}},
        {Dialog("F", "<render_priority>4</render_priority>") + Dialog("S", "<render_priority>4</render_priority>") +
             Dialog("T", "<render_priority>2</render_priority>"),
         {"T", "F", "S"}},
        {Dialog("O", "<render_over_scene>1</render_over_scene>") + Dialog("U"), {"U"}},
    };
    for (const auto& c : cases) {
        WriteLayout("l.xml", c.dialogs);
        ASSERT_TRUE(Load(1, "l.xml"));
        // Dialog() writes them hidden, so they are shown before the drawing pass.
        for (CBaseGui* d : Layer(1)->controls) d->SetVisible(true);
        Calls().clear();
        GetGuiManager().RenderDialogs(0);
        std::vector<std::string> drawn;
        // A call is recorded as name, colon, action; cutting at the colon turns "R:render" into
        // "R".
        for (const std::string& call : Calls()) drawn.push_back(call.substr(0, call.find(':')));
        EXPECT_EQ(drawn, c.drawn);
        // The next row must load into an empty manager. The test makers are set again afterwards,
        // since the layouts need them to build TestDialog.
        ResetGuiManagerForTest();
        GetGuiManager().SetControlMaker({guitest::MakeTestByClass, guitest::MakeTestByType});
    }
}

TEST_F(ManagerTest, PickingOrder) {
    WriteLayout("kids.xml", Ctrl("k1") + Ctrl("k2"));
    WriteLayout("dkids.xml", Ctrl("d1"));
    WriteLayout("ekids.xml", Ctrl("e1"));
    WriteLayout("l.xml", Dialog("D", "<ext_path>dkids.xml</ext_path>") + Dialog("E", "<ext_path>ekids.xml</ext_path>") +
                             Ctrl("low") + Ctrl("hidden", "<visible>0</visible>") +
                             Ctrl("panel", "<ext_path>kids.xml</ext_path>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    CGuiManager& m = GetGuiManager();
    m.AddModalDialog(Top(1, "D"));
    m.AddModalDialog(Top(1, "E"));
    Calls().clear();
    // A non-null start value, never dereferenced, proves that a failed pick writes null to the
    // result.
    CBaseGui* out = reinterpret_cast<CBaseGui*>(1);
    // Nothing reports a hit yet, so the search runs to its end and the recorded calls show the
    // full order. The hidden control is not asked, nor are D and E themselves, only their
    // children.
    EXPECT_FALSE(m.PickControl(0, 0, 1, &out, 0));
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"d1:hit", "e1:hit", "k2:hit", "k1:hit", "panel:hit", "low:hit"}))
        << "dialog children bottom to top, then the layer last to first, children before their parent";

    // Two controls now report a hit. PickControl meets k1 first, because the panel comes after
    // "low" in the layout and the search goes backwards, children before parent.
    static_cast<TestControl*>(Top(1, "low"))->hit = true;
    static_cast<TestControl*>(Top(1, "panel")->FindChild("k1", false))->hit = true;
    EXPECT_TRUE(m.PickControl(0, 0, 1, &out, 0));
    EXPECT_EQ(out, Top(1, "panel")->FindChild("k1", false));
    // With the same hits the answer is "low" and not k1: this lookup does not give the panel's
    // child.
    EXPECT_TRUE(m.GetControlUnderMouse(0, 0, 1, -1, &out));
    EXPECT_EQ(out, Top(1, "low"));
    EXPECT_FALSE(m.GetControlUnderMouse(0, 0, 1, 0, nullptr)) << "the test controls are type 0";
    // k1 and "low" would still report a hit, so the false comes from having no current layer.
    m.currentLayer = -1;
    EXPECT_FALSE(m.PickControl(0, 0, 1, &out, 0));
}

TEST_F(ManagerTest, ResetsAndLayerNumbers) {
    CGuiManager& m = GetGuiManager();
    m.ResetLayout();  // before any layer: nothing
    EXPECT_EQ(m.currentLayer, -1);
    m.LoadInterface(9);
    EXPECT_EQ(m.currentLayer, -1) << "a layer outside 0-5 is refused";
    EXPECT_EQ(TakeGameLog().size(), 1u);

    // The body's visible tag follows the 0 that Dialog() writes, and the modal list below shows
    // that the later one counts.
    WriteLayout("l.xml", Dialog("d", "<visible>1</visible>") + Ctrl("c"));
    ASSERT_TRUE(Load(1, "l.xml"));
    EXPECT_EQ(m.modal.size(), 1u) << "a dialog that starts shown is listed";
    // Taken after the load, so the drop of two after the reset is exactly the dialog and the
    // control.
    const size_t before = m.registry.size();
    m.ResetLayout();
    EXPECT_TRUE(Layer(1)->controls.empty());
    EXPECT_TRUE(m.modal.empty());
    EXPECT_EQ(m.registry.size(), before - 2);
    // The reset empties the layer but keeps it as the current one.
    EXPECT_EQ(m.currentLayer, 1);
}

// The first file holds two queues with the same name, told apart by their type: the first leaves
// it at 0, the second sets 2. The other file is well-formed but has the root "tween" in place of
// "tweens".
TEST_F(ManagerTest, TweenPools) {
    Write("t.xml", "<tweens size=\"2\"><tween_queue><name>a</name><anchor x=\"0.5\" y=\"1\"/></tween_queue>"
                   "<tween_queue><name>a</name><type>2</type></tween_queue></tweens>");
    Write("wrong.xml", "<tween><tween_queue><name>b</name></tween_queue></tween>");
    CGuiManager& m = GetGuiManager();
    // A null name, an absent file and a wrong root element are all reported by the return value.
    EXPECT_FALSE(m.LoadTweens(nullptr));
    EXPECT_FALSE(m.LoadTweens("none.xml"));
    EXPECT_FALSE(m.LoadTweens("wrong.xml"));
    ASSERT_TRUE(m.LoadTweens("t.xml"));
    ASSERT_NE(m.FindTweensPool("a"), nullptr);
    EXPECT_EQ(m.FindTweensPool("a")->type, 0) << "the first of two";
    EXPECT_EQ(m.FindTweensPool("a")->anchor.y, 1.0f);
    EXPECT_EQ(m.FindTweensPool("A"), nullptr);
}

// Every control of the layer is silenced, the controls of child interfaces at any depth too.
TEST_F(ManagerTest, StopLayoutSoundsClearsEveryNameDownToTheChildInterfaces) {
    // Two sounds per control, so that clearing only the first one would be noticed.
    const std::string sounds = "<sounds><sound><name>click</name></sound><sound><name>hover</name></sound></sounds>";
    WriteLayout("grandchild.xml", Ctrl("deep", sounds));
    WriteLayout("child.xml", Ctrl("inner", sounds) + Ctrl("box", "<ext_path>grandchild.xml</ext_path>"));
    WriteLayout("l.xml", Ctrl("s", sounds) + Ctrl("panel", "<ext_path>child.xml</ext_path>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    // With true, FindChild searches below the direct children as well; "deep" needs that, as it
    // lies inside "box", one interface further down.
    CBaseGui* inner = Top(1, "panel")->FindChild("inner", true);
    CBaseGui* deep = Top(1, "panel")->FindChild("deep", true);
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(deep, nullptr);
    GetGuiManager().StopLayoutSounds();
    for (CBaseGui* control : {Top(1, "s"), inner, deep}) {
        // The entries stay and only their names are emptied. The size check also keeps the loop
        // below from passing on an empty list.
        ASSERT_EQ(control->soundSet.sounds.size(), 2u) << control->name;
        for (const TSoundDesc& d : control->soundSet.sounds) EXPECT_TRUE(d.name.empty()) << control->name;
    }
}

}  // namespace
