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
    hidden->SetUserCallback([&](CBaseGui* c) { hooks.push_back("post:" + c->name); });
    flat->scale = {0, 0.3f};  // a zero scale must not lose the position
    Calls().clear();
    for (int frame = 0; frame < 3; ++frame) GetGuiManager().Render();
    EXPECT_EQ(hooks.size(), 3u);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"flat:render", "flat:render", "flat:render"}));
    EXPECT_EQ(flat->position.x, 7.3f);
    EXPECT_EQ(flat->position.y, 9.1f);
    EXPECT_EQ(flat->guiScale.x, 1.0f) << "the control's own scale pair is put back";
}

TEST_F(InterfaceTest, AControlsOwnScaleLeavesItsPlaceWhileTheHandedDownScaleMovesItsChildren) {
    // A parent at (10, 20) in an interface at (100, 50); its child interface (at 0, 0) holds a
    // control at (4, 6).
    WriteLayout("kids.xml", Ctrl("child", "<pos x=\"4\" y=\"6\"/>"));
    Write("l.xml", "<gui><Resources>gui.res</Resources><pos x=\"100\" y=\"50\"/><ctrls>" +
                       Ctrl("parent", "<pos x=\"10\" y=\"20\"/><ext_path>kids.xml</ext_path>") + "</ctrls></gui>");
    ASSERT_TRUE(Load(1, "l.xml"));
    CBaseGui* parent = Top(1, "parent");
    CBaseGui* child = parent->FindChild("child", false);
    ASSERT_NE(child, nullptr);
    engVector parentAt, childAt;
    // The post-draw hook sees the control at the place it was drawn.
    parent->SetUserCallback([&](CBaseGui* c) { parentAt = c->position; });
    child->SetUserCallback([&](CBaseGui* c) { childAt = c->position; });
    const struct {
        engVector own, handedDown;
        engVector parentAt, childAt;
    } cases[] = {
        {{1, 1}, {1, 1}, {110, 70}, {114, 76}},
        // Its own scale: the parent stays; its child's place scales with it.
        {{2, 3}, {1, 1}, {110, 70}, {118, 88}},
        // A scale handed down from further up still moves the parent.
        {{2, 2}, {0.5f, 0.5f}, {105, 60}, {109, 66}},
    };
    for (const auto& c : cases) {
        parent->scale = c.own;
        parent->guiScale = c.handedDown;
        // The children draw with the scale handed down in the frame before.
        for (int frame = 0; frame < 2; ++frame) GetGuiManager().Render();
        EXPECT_EQ(parentAt.x, c.parentAt.x) << c.own.x << " " << c.handedDown.x;
        EXPECT_EQ(parentAt.y, c.parentAt.y) << c.own.x << " " << c.handedDown.x;
        EXPECT_EQ(childAt.x, c.childAt.x) << c.own.x << " " << c.handedDown.x;
        EXPECT_EQ(childAt.y, c.childAt.y) << c.own.x << " " << c.handedDown.x;
        EXPECT_EQ(parent->position.x, 10.0f);
    }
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
