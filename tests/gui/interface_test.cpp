// The interface's own operations: drawing hooks, exact position restore, control order.
#include "tests/gui/GuiTestSupport.h"

using guitest::Calls;

namespace {

using InterfaceTest = GuiFixture;

TEST_F(InterfaceTest, HooksRunForHiddenControlsAndPositionsComeBackExactly) {
    Write("l.xml", "<gui><Resources>gui.res</Resources><pos x=\"100.7\" y=\"33.3\"/><ctrls>" +
                       Ctrl("hidden", "<visible>0</visible><pos x=\"3\" y=\"4\"/>") + Ctrl("flat", "<pos x=\"7.3\" y=\"9.1\"/>") +
                       "</ctrls></gui>");
    ASSERT_TRUE(Load(1, "l.xml"));
    CBaseGui* hidden = Top(1, "hidden");
    CBaseGui* flat = Top(1, "flat");
    std::vector<std::string> hooks;
    hidden->preDrawHook = [&](CBaseGui* c) { hooks.push_back("pre:" + c->name); };
    hidden->SetUserCallback([&](CBaseGui* c) { hooks.push_back("post:" + c->name); });
    flat->scale = {0, 0.3f};  // a zero scale must not lose the position
    Calls().clear();
    for (int frame = 0; frame < 3; ++frame) GetGuiManager().Render();
    EXPECT_EQ(hooks.size(), 6u);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"flat:render", "flat:render", "flat:render"}));
    EXPECT_EQ(flat->position.x, 7.3f);
    EXPECT_EQ(flat->position.y, 9.1f);
    EXPECT_EQ(flat->guiScale.x, 1.0f) << "the control's own scale pair is put back";
}

TEST_F(InterfaceTest, SwapControlsNeedsBothInTheList) {
    WriteLayout("l.xml", Ctrl("a", "<id>1</id>") + Ctrl("b", "<id>2</id>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    CInterface* l = Layer(1);
    CBaseGui *a = l->controls[0], *b = l->controls[1];
    guitest::TestControl stranger;
    l->SwapControls(a, &stranger);
    l->SwapControls(nullptr, b);
    EXPECT_EQ(l->controls, (std::vector<CBaseGui*>{a, b}));
    l->SwapControls(a, b);
    EXPECT_EQ(l->controls, (std::vector<CBaseGui*>{b, a}));
    EXPECT_EQ(l->IndexOf(&stranger), -1);
    EXPECT_EQ(l->GetControlIdByName("a"), 1);
    EXPECT_EQ(l->GetControlIdByName(nullptr), -1);
    EXPECT_EQ(l->GetControlById(2), b);
}

}  // namespace
