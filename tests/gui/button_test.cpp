// The button: its parameters, the hit test by shape, the hover and press state machine frame by
// frame with the notifications it posts, the click's dialogs, the enable rules and the clone.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "gui/Button.h"
#include "gui/ButtonFrameFlags.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// Shared through a static because the listener lambda captures nothing. The fixture clears it for
// each test, and tests clear it again between steps.
std::vector<int>& ButtonTestPosted() {
    static std::vector<int> posted;
    return posted;
}

struct ButtonFixture : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        ButtonTestPosted().clear();
        // Each id is 100 plus the code, so the callback recovers the code by subtracting 100 and
        // TearDown can remove exactly these listeners.
        for (int code : {0, 1, 5})
            GetEventManager().AddListener(0, code, kAnySender, static_cast<uintptr_t>(100 + code), [](EventSender, uintptr_t data) {
                ButtonTestPosted().push_back(static_cast<int>(data) - 100);
            });
        // The frame flags are globals, so leftovers of an earlier test are cleared before the
        // first button is updated.
        NewFrame();
    }
    void TearDown() override {
        for (int code : {0, 1, 5}) GetEventManager().RemoveListenersOf(static_cast<uintptr_t>(100 + code));
        GuiFixture::TearDown();
    }
    // A 40 x 20 box button at (100, 100), tested by its shape.
    static void Place(CButton& b, const char* shape = "box") {
        b.name = "ok";
        b.uniqueName = "u_ok";
        b.position = {100, 100};
        b.layoutBounds.right = 40;
        b.layoutBounds.bottom = 20;
        b.SetParamValue("subtype", shape);
        b.SetParamValue("standart", "1");
        // Parameters take effect here, so a test sets its extra ones before Place. Fields that
        // Place writes itself, such as the name, are changed after it.
        b.LoadParams();
    }
    // Kept apart from Frame so that a test can update a second button within the same frame by
    // calling Update directly.
    void NewFrame() {
        ButtonPressTaken() = false;
        ButtonHovered() = false;
        ClickedButtonNames().clear();
    }
    // One frame: the mouse inside or outside, and the left button's down / held / up.
    void Frame(CButton& b, bool inside, bool down, bool held, bool up) {
        NewFrame();
        host.mouseX = inside ? 110 : 10;
        host.mouseY = inside ? 110 : 10;
        host.pressed = down;
        host.held = held;
        host.released = up;
        b.Update(0.01f);
    }
};

TEST_F(ButtonFixture, DefaultsAndParameters) {
    CButton b;
    EXPECT_EQ(b.cursor, "spt_cursor_hand-finger");
    EXPECT_EQ(b.hitShape, CButton::Circle);
    EXPECT_TRUE(b.inputActive);
    EXPECT_TRUE(b.logicalEnable);
    b.SetParamValue("subtype", "square");  // unknown: the shape stays
    b.SetParamValue("subsubtype", "pressed");
    // The number is read past the leading space and up to the first character that is not a digit,
    // giving 12.
    b.SetParamValue("client_width", " 12x");
    b.SetParamValue("over_sound", "snd_over");
    b.SetParamValue("press_sound", "snd_press");
    b.SetParamValue("hover_group", "a | b");
    b.SetParamValue("open_dialog_by_click", "d1");
    b.SetParamValue("open_dialog_by_click_param", "cmd");
    b.SetParamValue("close_dialog_by_click", "d2");
    // State 4 is the disabled look, as the check on GetButtonState() below shows.
    b.SetParamValue("state", "4");
    b.SetParamValue("invis_if_disable", "1");
    EXPECT_TRUE(b.LoadParams());
    EXPECT_EQ(b.hitShape, CButton::Circle);
    EXPECT_TRUE(b.pressedSubtype);
    EXPECT_EQ(b.clientWidth, 12);
    EXPECT_EQ(b.m_srOverSnd, "snd_over");
    EXPECT_EQ(b.m_srPressSnd, "snd_press");
    EXPECT_EQ(b.hoverGroup, "a | b");
    EXPECT_EQ(b.openDialogName, "d1");
    EXPECT_EQ(b.openDialogParam, "cmd");
    EXPECT_EQ(b.closeDialogName, "d2");
    EXPECT_EQ(b.GetButtonState(), CButton::Disabled);
    EXPECT_TRUE(b.invisibleWhenDisabled);
    EXPECT_TRUE(b.ShowsNormalLook() == false);
}

TEST_F(ButtonFixture, ShapeHitTests) {
    CButton box;
    Place(box, "box");
    const struct {
        float x, y;
        bool hit;
    } boxCases[] = {{100, 100, true}, {140, 120, true}, {141, 110, false}, {99, 110, false}, {120, 121, false}};
    for (const auto& c : boxCases) EXPECT_EQ(box.HitTestPoint(c.x, c.y, true), c.hit) << c.x << "," << c.y;
    box.scale = {2, 2};  // the offset is divided by the scale
    // The offsets 79 and 39 are halved to 39.5 and 19.5, just inside the 40 x 20 box.
    EXPECT_TRUE(box.HitTestPoint(179, 139, true));
    // A zero scale on one axis means no hit, even at the button's own corner where the offset is
    // 0. The offset cannot be divided by it.
    box.scale = {0, 1};
    EXPECT_FALSE(box.HitTestPoint(100, 100, true));

    CButton circle;
    Place(circle, "circle");  // centre (120, 110), radius 20
    // The radius is half the width, so this point, 19 below the centre, hits although it lies
    // under the box's lower edge at 120.
    EXPECT_TRUE(circle.HitTestPoint(120, 129, true));
    EXPECT_TRUE(circle.HitTestPoint(140, 110, true));
    // The offset is 15 both ways, and 225 + 225 = 450 exceeds the squared radius of 400. The point
    // is outside the circle.
    EXPECT_FALSE(circle.HitTestPoint(135, 125, true));

    CButton noShape;  // neither sprites nor the standard shape: never hit
    noShape.layoutBounds.right = 40;
    EXPECT_FALSE(noShape.HitTestPoint(0, 0, true));
}

TEST_F(ButtonFixture, HoverPressClickTable) {
    // One frame of input and what it must leave behind. The states are 0 normal, 1 hover and 2
    // pressed; the posted codes are 5 for entering, 0 for going down and 1 for the click.
    struct Step {
        bool inside, down, held, up;
        int state;
        std::vector<int> posted;
        std::vector<std::string> clicked;
    };
    const std::vector<Step> steps = {
        {false, false, false, false, 0, {}, {}},
        {true, false, false, false, 1, {5}, {}},             // enters
        {true, true, true, false, 2, {0}, {}},               // goes down
        {true, false, true, false, 2, {}, {}},               // held
        {true, false, false, true, 1, {1}, {"u_ok"}},        // up over it: the click
        {true, false, false, true, 1, {}, {}},               // up again without a press: nothing
        {false, false, false, false, 0, {}, {}},             // leaves
        {true, true, true, false, 2, {5, 0}, {}},            // enters and goes down in one frame
        {false, false, true, false, 0, {}, {}},              // leaves while held
        {true, false, false, true, 1, {5, 1}, {"u_ok"}},     // comes back and releases: still a click
    };
    // The same button goes through the whole table, so each row starts from the state the row
    // before it left. The last click depends on the press made two rows earlier.
    CButton b;
    Place(b);
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        // Posted codes gather across frames, unlike the clicked names that Frame clears, so they
        // are emptied for each step.
        ButtonTestPosted().clear();
        Frame(b, s.inside, s.down, s.held, s.up);
        EXPECT_EQ(b.GetButtonState(), s.state) << "step " << i;
        EXPECT_EQ(ButtonTestPosted(), s.posted) << "step " << i;
        EXPECT_EQ(ClickedButtonNames(), s.clicked) << "step " << i;
        EXPECT_EQ(ButtonHovered(), s.inside) << "step " << i;
    }
}

TEST_F(ButtonFixture, FrameFlagsQueuedPressAndStayPressed) {
    CButton first, second;
    Place(first);
    Place(second);
    Frame(first, true, false, false, false);
    // Update is called directly because Frame would clear the hover flag and let the second button
    // take the hover as well.
    second.Update(0.01f);  // the hover is taken by the first button of the frame
    EXPECT_EQ(first.GetButtonState(), CButton::Hover);
    EXPECT_EQ(second.GetButtonState(), CButton::Normal);

    CButton queued;
    Place(queued);
    // A queued press works without the mouse: the button goes down while the pointer is outside,
    // and the request is used up by that one update.
    queued.queuedPress = true;
    Frame(queued, false, false, false, false);
    EXPECT_EQ(queued.GetButtonState(), CButton::Pressed);
    EXPECT_FALSE(queued.queuedPress);

    CButton held;
    Place(held);
    // Without this flag a button drops to the normal look when the mouse leaves while held, as in
    // the step table. With it the pressed look lasts until the mouse button is let go.
    held.stayPressedWhileHeld = true;
    Frame(held, true, true, true, false);
    Frame(held, false, false, true, false);
    EXPECT_EQ(held.GetButtonState(), CButton::Pressed);
    Frame(held, false, false, false, false);
    EXPECT_EQ(held.GetButtonState(), CButton::Normal);

    CButton off;
    Place(off);
    off.inputActive = false;
    Frame(off, true, true, true, false);
    EXPECT_EQ(off.GetButtonState(), CButton::Normal);
}

TEST_F(ButtonFixture, PressedSubtypeKeepsThePressedLook) {
    CButton b;
    b.SetParamValue("subsubtype", "pressed");
    Place(b);
    Frame(b, true, true, true, false);
    Frame(b, true, false, false, true);
    // The state stays pressed after the release, yet ShowsNormalLook() is true and the click is
    // still recorded. Code that asks for the look must not rely on the state alone.
    EXPECT_EQ(b.GetButtonState(), CButton::Pressed);
    EXPECT_TRUE(b.ShowsNormalLook());
    EXPECT_EQ(ClickedButtonNames(), std::vector<std::string>{"u_ok"});
}

TEST_F(ButtonFixture, ClickOpensAndClosesDialogsOnlyAndSkipsOtherControls) {
    WriteLayout("l.xml", Ctrl("open_me", "", "TestDialog") + Ctrl("close_me", "", "TestDialog") + Ctrl("plain"));
    ASSERT_TRUE(Load(2, "l.xml"));
    auto* toOpen = dynamic_cast<CXDialog*>(Top(2, "open_me"));
    auto* toClose = dynamic_cast<CXDialog*>(Top(2, "close_me"));
    ASSERT_TRUE(toOpen && toClose);
    // Opened first, since closing a dialog that is already closed would prove nothing.
    toClose->Show();
    CButton b;
    b.SetParamValue("open_dialog_by_click", "open_me");
    b.SetParamValue("close_dialog_by_click", "close_me");
    Place(b);
    b.OnClick();
    // Compared with Closed rather than an open state, because the dialog may still be on its way
    // to being open.
    EXPECT_NE(toOpen->dialogState, CXDialog::Closed);
    EXPECT_TRUE(toClose->dialogState == CXDialog::Closing || toClose->dialogState == CXDialog::Closed);
    EXPECT_EQ(ButtonTestPosted(), std::vector<int>{1});

    CButton other;
    other.SetParamValue("open_dialog_by_click", "plain");
    Place(other);
    ButtonTestPosted().clear();
    TakeLog();
    // Press runs the click without any mouse input: it posts 1, not the 0 of a button going down.
    // The name it is given belongs to a control that is not a dialog, which costs one log line and
    // does not stop the click.
    other.Press();
    EXPECT_EQ(ButtonTestPosted(), std::vector<int>{1});  // the plain control is skipped
    const std::vector<std::string> log = TakeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("plain"), std::string::npos);
    EXPECT_EQ(other.GetButtonState(), CButton::Normal);  // a press leaves the look
}

TEST_F(ButtonFixture, EnableRulesAndDisabledDialog) {
    CButton b;
    Place(b);
    b.SetEnable(false);
    EXPECT_EQ(b.GetButtonState(), CButton::Disabled);
    EXPECT_FALSE(b.IsEnabled());
    Frame(b, true, true, true, false);
    EXPECT_EQ(b.GetButtonState(), CButton::Disabled);  // a disabled button takes no input
    b.SetEnable(true);
    EXPECT_EQ(b.GetButtonState(), CButton::Normal);

    WriteLayout("l.xml", Ctrl("why", "<unique_name>u_why</unique_name>", "TestDialog"));
    ASSERT_TRUE(Load(2, "l.xml"));
    auto* why = dynamic_cast<CXDialog*>(Top(2, "why"));
    ASSERT_TRUE(why);
    CButton gated;
    // Naming a dialog changes what SetEnable(false) does. The button goes on taking clicks so that
    // it can open this dialog, and just logicalEnable records that it is off.
    gated.SetParamValue("btn_disabled_dialog", "u_why");
    Place(gated);
    gated.SetEnable(false);
    EXPECT_TRUE(gated.IsEnabled());  // stays enabled, keeps its look
    EXPECT_FALSE(gated.logicalEnable);
    EXPECT_EQ(gated.GetButtonState(), CButton::Normal);
    // The click opens the explaining dialog in place of its normal work, so notification 1 is not
    // posted.
    gated.OnClick();
    EXPECT_NE(why->dialogState, CXDialog::Closed);
    EXPECT_TRUE(ButtonTestPosted().empty());  // no click notification
}

TEST_F(ButtonFixture, CloneCopiesAndSharesTheLabel) {
    CButton b;
    b.SetParamValue("over_sound", "snd");
    Place(b);
    ASSERT_TRUE(b.ApplyTextParamList({{"text_token", "go"}}));
    ASSERT_NE(b.label.Label(), nullptr);
    CBaseGui* copy = b.Clone();
    auto* cb = dynamic_cast<CButton*>(copy);
    ASSERT_TRUE(cb);
    EXPECT_EQ(cb->m_srOverSnd, "snd");
    // No client_width was given, so the value comes from the layout width of 40 and is carried
    // over to the clone.
    EXPECT_EQ(cb->clientWidth, 40);
    // The pointers are equal: the clone refers to the same label object, so a change made through
    // one button shows on the other.
    EXPECT_EQ(cb->label.Label(), b.label.Label());
    copy->Release();
    delete copy;
}

TEST_F(ButtonFixture, LookSelectsTheAnimationStateAndTheLabelLook) {
    CButton b;
    Place(b);
    // The look number is used as the animation state index, so index 4, the disabled look, needs
    // five entries to exist.
    b.states.resize(5);  // one per look
    ASSERT_TRUE(b.ApplyTextParamList({{"text_token", "go"}}));
    // Looks are indexed like the states, so entry 1 is used for hover and entry 4 for disabled.
    // The fonts differ to show which entry was applied.
    b.label.looks[1].font = "hover_font";
    b.label.looks[4].font = "off_font";
    b.SetButtonState(CButton::Hover);
    EXPECT_EQ(b.stateIndex, 1);
    EXPECT_EQ(b.label.Label()->GetFont(), "hover_font");
    EXPECT_EQ(b.IsHighlighted(), 1);
    b.SetEnable(false);
    EXPECT_EQ(b.stateIndex, 4);
    EXPECT_EQ(b.label.Label()->GetFont(), "off_font");
    EXPECT_FALSE(b.IsHoverLook());
}

TEST_F(ButtonFixture, TwoPlayerRuleChoosesTheHintBySkins) {
    WriteLayout("l.xml", Ctrl("ButtonPlayer2", "<unique_name>ButtonPlayer2</unique_name>"));
    ASSERT_TRUE(Load(2, "l.xml"));
    CBaseGui* other = Top(2, "ButtonPlayer2");
    ASSERT_TRUE(other);
    CButton b;
    Place(b);
    // The rule goes by the control names, so the name that Place gave is replaced here.
    b.name = "ButtonPlayer1";
    for (int i = 0; i < 4; ++i) {
        const std::string key = "disabled_state_bbt" + std::to_string(i);
        b.SetParamValue(key.c_str(), ("hint" + std::to_string(i)).c_str());
    }
    b.SetEnable(false);
    host.mouseX = host.mouseY = 110;
    const struct {
        int mine, theirs;
        bool shown;
        // With the other button visible, skins 0/0 give hint 1, 1/0 hint 2, 0/1 hint 3 and 1/1
        // none. If it is hidden, hint 0 is shown for skins 0/0.
        const char* hint;  // null: none
    } cases[] = {{0, 0, true, "hint1"}, {0, 1, true, "hint3"}, {0, 0, false, "hint0"}, {1, 0, true, "hint2"}, {1, 1, true, nullptr}};
    for (const auto& c : cases) {
        host.hints.clear();
        b.currentSkin = c.mine;
        other->currentSkin = c.theirs;
        other->SetVisible(c.shown);
        host.released = true;
        b.UpdateInput(0.01f);
        EXPECT_EQ(host.hints, c.hint ? std::vector<std::string>{c.hint} : std::vector<std::string>{}) << c.mine << c.theirs;
    }
    host.hints.clear();
    host.released = false;  // only on the release
    // Back to skin 0, because the last case left both on skin 1, where no hint appears anyway and
    // the check would pass for the wrong reason.
    b.currentSkin = 0;
    b.UpdateInput(0.01f);
    EXPECT_TRUE(host.hints.empty());
}

TEST_F(ButtonFixture, HoverGroupAndProfileFonts) {
    WriteLayout("l.xml", Ctrl("g1", "", "CButton") + Ctrl("name_welcome"));
    ASSERT_TRUE(Load(2, "l.xml"));
    auto* member = dynamic_cast<CButton*>(Top(2, "g1"));
    ASSERT_TRUE(member);
    member->label.looks[0].font = "g1_normal";
    member->label.looks[1].font = "g1_hover";
    CButton b;
    // The names are trimmed around the separator, and one that matches no control is passed over
    // without affecting g1.
    b.SetParamValue("hover_group", " g1 | missing ");
    Place(b);
    // Under this name the button also drives the font of name_welcome. That control takes the
    // button's own fonts, while a hover group member switches between the fonts of its own label.
    b.name = "ch_profile";
    b.label.looks[0].font = "own_normal";
    b.label.looks[1].font = "own_hover";
    Frame(b, true, false, false, false);
    EXPECT_EQ(member->GetFont(), "g1_hover");
    EXPECT_EQ(Top(2, "name_welcome")->GetFont(), "own_hover");
    // Leaving must restore both controls, otherwise they would keep the hover font after the mouse
    // has gone.
    Frame(b, false, false, false, false);
    EXPECT_EQ(member->GetFont(), "g1_normal");
    EXPECT_EQ(Top(2, "name_welcome")->GetFont(), "own_normal");
}

}  // namespace
