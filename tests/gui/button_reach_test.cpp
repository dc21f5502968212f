// What a button reaches beyond itself: the order in which a press and a click reach the game, its
// sounds, the tutorial's say, web addresses, the hover cursor, the hit-mask switch, the mini-window
// and movie conditions of the two-player rule, the layout-state exchange and its over-sound channel.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "engine/media/SoundManager.h"
#include "gui/Button.h"
#include "gui/ButtonFrameFlags.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// One list of everything the click reaches, with the sounds played in between.
struct ButtonReachOrder {
    // Holds the events and the played sounds in one list, so a test can compare their relative
    // order with a single equality check.
    std::vector<std::string> seen;
    // Index of the first sound log entry not yet looked at. It moves past unplayed entries too, so
    // each entry is examined once.
    size_t soundsSeen = 0;
    void Flush() {
        const std::vector<SoundLogEntry> log = GetSoundManager().LogEntries();
        for (; soundsSeen < log.size(); ++soundsSeen)
            if (log[soundsSeen].played) seen.push_back("sound:" + log[soundsSeen].name);
    }
    // Flushes before adding the event, so a sound played earlier lands ahead of it. Without that,
    // sounds would pile up behind later events and the order would be lost.
    void Note(const std::string& what) {
        Flush();
        seen.push_back(what);
    }
    // Leaves the sound log itself alone and jumps to its end, so sounds from the setup or an
    // earlier step are not picked up by the next Flush.
    void Reset() {
        seen.clear();
        soundsSeen = GetSoundManager().LogEntries().size();
    }
};

// A function-local static, because the host, the controls and the captureless listener lambda all
// write to the same list. It outlives a test, so SetUp resets it.
ButtonReachOrder& Order() {
    static ButtonReachOrder order;
    return order;
}

struct ReachHost : FakeGuiHost {
    // The clicked= part is the number of names in ClickedButtonNames() at that moment. It tells
    // whether the trigger fired before the click was recorded (0) or after it (1).
    void FireWorldTrigger(int trigger, const std::string& controlName, const std::string& text) override {
        Order().Note("trigger" + std::to_string(trigger) + ":" + controlName + text + ":clicked=" +
                     std::to_string(ClickedButtonNames().size()));
    }
    bool IsControlAllowed(CBaseGui*) override { return allowed; }
    void RecordPressedControl(const std::string& uniqueName) override { Order().Note("pressed:" + uniqueName); }
    bool LocationHasMiniWindow() override { return miniWindow; }
    bool LocationMoviePlaying() override { return moviePlaying; }
    // An angle of -1 stands for a call without one, which keeps both kinds of call in the same
    // list of pairs.
    void SetGameCursor(int index, float angle, bool withAngle) override {
        cursors.push_back({static_cast<float>(index), withAngle ? angle : -1.0f});
    }
    // Records the address before deciding anything, then reports success without opening it. With
    // platformRoad set the base class handles the address, so the entry in opened shows what was
    // asked for, not what was launched.
    bool OpenWebAddress(const std::string& address) override {
        opened.push_back(address);
        return platformRoad ? NullGuiHost::OpenWebAddress(address) : true;
    }
    bool ShowHitMasks() override { return masks; }

    bool allowed = true, miniWindow = false, moviePlaying = false, masks = false, platformRoad = false;
    std::vector<std::array<float, 2>> cursors;  // index, angle (-1: not given)
    std::vector<std::string> opened;
};

// Controls that report what the click does to them.
struct ReachSibling : CBaseGui {
    // Notes the call before passing it on, so whatever the base class sets off in turn appears
    // after this entry.
    void SetVisible(bool v) override {
        Order().Note(name + ":visible=" + std::to_string(v));
        CBaseGui::SetVisible(v);
    }
    void SetEnable(bool e) override {
        Order().Note(name + ":enable=" + std::to_string(e));
        CBaseGui::SetEnable(e);
    }
};
struct ReachDialog : CXDialog {
    void Show() override {
        Order().Note("show:" + name);
        CXDialog::Show();
    }
    // Noted ahead of the base call for the same reason: in the click test trigger14 for dlg_close
    // is expected right after the close entry.
    void Close(int result) override {
        Order().Note("close:" + name);
        CXDialog::Close(result);
    }
};
struct ReachButton : CButton {
    // Writes down the look the button has when the hook runs, which shows whether the state
    // changed before or after it.
    void OnPressHook(bool) override { Order().Note("look:" + std::to_string(GetButtonState())); }
    // Stands in for the skin change of a SetSkin action. The base is not called, so the action
    // leaves a mark in the list and no skin is switched.
    void SetOwnerSkin(int) override { Order().Note("click-action"); }
};

// A null class name becomes an empty string, because building a std::string from null is
// undefined. Classes not matched here go on to the general test maker with the original pointer.
CBaseGui* MakeReachByClass(const char* className) {
    const std::string cls = className ? className : "";
    if (cls == "ReachSibling") return new ReachSibling();
    if (cls == "ReachDialog") return new ReachDialog();
    if (cls == "ReachButton") return new ReachButton();
    return guitest::MakeTestByClass(className);
}

struct ButtonReach : GuiFixture {
    void SetUp() override {
        GuiFixture::SetUp();
        GetGuiManager().SetControlMaker({MakeReachByClass, guitest::MakeTestByType});
        // The listener id carries the code: 5 is registered as 305 and the callback subtracts 300
        // to get 5 back. TearDown removes the listeners by the same ids, so both places must use
        // the same offset.
        for (int code : {0, 1, 5})
            GetEventManager().AddListener(0, code, kAnySender, static_cast<uintptr_t>(300 + code), [](EventSender, uintptr_t data) {
                Order().Note("note" + std::to_string(static_cast<int>(data) - 300));
            });
        // Comes last, so nothing noted or played during the setup counts towards the test.
        Order().Reset();
    }
    void TearDown() override {
        for (int code : {0, 1, 5}) GetEventManager().RemoveListenersOf(static_cast<uintptr_t>(300 + code));
        GuiFixture::TearDown();
    }
    // A 40 x 20 box button at (100, 100) hit by its shape.
    static void Place(CButton& b) {
        b.name = "ok";
        b.uniqueName = "u_ok";
        b.position = {100, 100};
        b.layoutBounds.right = 40;
        b.layoutBounds.bottom = 20;
        b.SetParamValue("subtype", "box");
        b.SetParamValue("standart", "1");
        // Reads the parameters set so far. A test that needs more of them, such as a sound or a
        // dialog name, has to set them before calling Place.
        b.LoadParams();
    }
    void Frame(CButton& b, bool inside, bool down, bool held, bool up) {
        // These three are shared by all buttons and last for one frame. If they were not cleared
        // here, a hover or press taken in the previous frame would block this one.
        ButtonPressTaken() = false;
        ButtonHovered() = false;
        ClickedButtonNames().clear();
        // The point (110, 110) lies within the placed button, which spans 100 to 140 across and
        // 100 to 120 down; (10, 10) lies well outside it.
        reach.mouseX = inside ? 110 : 10;
        reach.mouseY = inside ? 110 : 10;
        reach.pressed = down;
        reach.held = held;
        reach.released = up;
        b.Update(0.01f);
    }
    // Hover, press and release over the button.
    void Click(CButton& b) {
        // The three steps are separate frames, and each clears the clicked names. After Click the
        // list therefore holds just what the release frame recorded.
        Frame(b, true, false, false, false);
        Frame(b, true, true, true, false);
        Frame(b, true, false, false, true);
    }

    ReachHost reach;
};

TEST_F(ButtonReach, PressAndClickReachTheGameInOrder) {
    WriteLayout("l.xml",
                Ctrl("holder", "<ext_path>kids.xml</ext_path>") + Ctrl("dlg_open", "", "ReachDialog") +
                    Ctrl("dlg_close", "", "ReachDialog"));
    // The rule a:1:0 makes the control visible and disables it. The entry b:0 carries one number
    // only, and the expected order below has no call on b at all.
    Write("kids.xml",
          "<gui name=\"kids\"><Resources>gui.res</Resources><ctrls>" +
              Ctrl("ok",
                   "<id>1</id><unique_name>u_ok</unique_name><pos x=\"100\" y=\"100\"/><size x=\"40\" y=\"20\"/>"
                   "<subtype>box</subtype><standart>1</standart><visible_enable>a:1:0 | b:0</visible_enable>"
                   "<open_dialog_by_click>dlg_open</open_dialog_by_click>"
                   "<close_dialog_by_click>dlg_close</close_dialog_by_click>",
                   "ReachButton") +
              Ctrl("a", "<id>2</id><visible>0</visible>", "ReachSibling") +
              Ctrl("b", "<id>3</id>", "ReachSibling") + "</ctrls></gui>");
    ASSERT_TRUE(Load(2, "l.xml"));
    CBaseGui* holder = Top(2, "holder");
    ASSERT_TRUE(holder);
    auto* button = dynamic_cast<ReachButton*>(holder->GetControl("ok"));
    ASSERT_TRUE(button);
    TAction click;
    click.event = "Click";
    click.type = "SetSkin";
    button->actions.push_back(click);
    // Shown beforehand so that the click has an open dialog to close.
    dynamic_cast<CXDialog*>(Top(2, "dlg_close"))->Show();

    // The hover gets a frame of its own and its entries are dropped by the Reset, so the list that
    // follows holds the press alone.
    Frame(*button, true, false, false, false);
    Order().Reset();
    Frame(*button, true, true, true, false);
    Order().Flush();
    // On the press the trigger comes first, then the recorded control, then notification 0. No
    // name counts as clicked yet.
    EXPECT_EQ(Order().seen, (std::vector<std::string>{"trigger15:ok:clicked=0", "pressed:u_ok", "note0"}));

    Order().Reset();
    Frame(*button, true, false, false, true);
    Order().Flush();
    // The look is already back to hover (1) when the hook runs. Siblings change before the
    // dialogs, opening precedes closing, and notification 1 and the action follow. The clicked
    // name is added late: trigger14 still sees 0 names, the final trigger15 sees 1.
    EXPECT_EQ(Order().seen, (std::vector<std::string>{"sound:button_click", "look:1", "a:visible=1", "a:enable=0",
                                                      "show:dlg_open", "close:dlg_close", "trigger14:dlg_close:clicked=0", "note1",
                                                      "click-action", "trigger15:ok:clicked=1"}));
    EXPECT_TRUE(holder->GetControl("a")->IsVisible());
    EXPECT_FALSE(holder->GetControl("a")->IsEnabled());
    EXPECT_TRUE(holder->GetControl("b")->IsEnabled());
}

TEST_F(ButtonReach, PressSoundOnTheDownClickSoundOnlyWithoutOne) {
    CButton quiet;
    Place(quiet);
    Click(quiet);
    CButton loud;
    loud.SetParamValue("press_sound", "snd_press");
    loud.SetParamValue("over_sound", "snd_over");
    Place(loud);
    Click(loud);
    CButton kept;  // the pressed subtype plays nothing on the click
    kept.SetParamValue("subsubtype", "pressed");
    Place(kept);
    Click(kept);
    Order().Flush();
    std::vector<std::string> sounds;
    for (const std::string& s : Order().seen)
        if (s.rfind("sound:", 0) == 0) sounds.push_back(s);
    // The first sound comes from the quiet button's click. The next two are the loud button's
    // hover and press; its click adds none, and the pressed subtype adds none either.
    EXPECT_EQ(sounds, (std::vector<std::string>{"sound:button_click", "sound:snd_over", "sound:snd_press"}));
    EXPECT_NE(loud.overChannel, nullptr);
    CBaseGui* copy = loud.Clone();
    EXPECT_EQ(dynamic_cast<CButton*>(copy)->overChannel, loud.overChannel) << "a clone refers to the same channel";
    CBaseGui::DeleteControl(copy);
    Frame(loud, false, false, false, false);
    EXPECT_EQ(loud.GetButtonState(), CButton::Normal);
}

TEST_F(ButtonReach, LeavingTheHoverRunsIntersectLostTwiceAndThePressedLookOnce) {
    struct CountingButton : CButton {
        // Counts runs of the action instead of switching a skin, so the totals below are the
        // number of times the lost-hover action was carried out.
        void SetOwnerSkin(int) override { ++lost; }
        int lost = 0;
    } b;
    TAction lost;
    lost.event = "OnMouseIntersectLost";
    lost.type = "SetSkin";
    b.actions.push_back(lost);
    Place(b);
    Frame(b, true, false, false, false);
    Frame(b, false, false, false, false);
    EXPECT_EQ(b.lost, 2) << "from hover: by the update, then by the state change";
    // The mouse enters and goes down in one frame, so the button passes through hover on its way
    // to pressed and the count goes from 2 to 3.
    Frame(b, true, true, true, false);
    EXPECT_EQ(b.lost, 3) << "the press leaves the hover look too";
    Frame(b, false, false, false, false);
    EXPECT_EQ(b.lost, 4) << "from pressed: once";
    Frame(b, true, false, false, false);
    b.SetButtonState(CButton::Normal);  // leaving the hover through code runs them too
    EXPECT_EQ(b.lost, 5);
}

TEST_F(ButtonReach, TheTutorialCanWithholdAButton) {
    CButton b;
    Place(b);
    reach.allowed = false;
    Click(b);
    EXPECT_EQ(b.GetButtonState(), CButton::Normal);
    EXPECT_TRUE(ClickedButtonNames().empty());
    EXPECT_FALSE(ButtonHovered());
    reach.allowed = true;
    Click(b);
    EXPECT_EQ(ClickedButtonNames(), std::vector<std::string>{"u_ok"});
}

TEST_F(ButtonReach, WebAddressesOpenOnThePressOnlyWhenSafe) {
    // The spaces and the line end around the address are there to be trimmed; the table expects
    // the bare address.
    Write("links/good.txt", "  https://example.org/demo \r\n");
    Write("links/bad.txt", "file:///etc/passwd");
    // The file is read up to 4095 bytes; one of 4096 is refused whole.
    const std::string longest = "https://example.org/" + std::string(4095 - 20, 'a');
    // The prefix is 20 characters long and 4075 more follow, which makes exactly 4095 bytes. The
    // next file has one byte more and must give no address at all, not a shortened one.
    Write("links/longest.txt", longest);
    Write("links/too_long.txt", longest + "a");
    const struct {
        const char* key;
        const char* value;
        std::vector<std::string> opened;
        size_t logLines;
    } cases[] = {
        {"open_url_link_by_click", "https://example.org/a", {"https://example.org/a"}, 0},
        {"url_file", "links/good.txt", {"https://example.org/demo"}, 0},
        {"url_file", "links/bad.txt", {}, 1},
        {"url_file", "links/longest.txt", {longest}, 0},
        {"url_file", "links/too_long.txt", {}, 1},
        {"url_file", "links/none.txt", {}, 1},
        {"url_file", "../../outside.txt", {}, 0},  // refused by the game-folder check (game log)
    };
    for (const auto& c : cases) {
        CButton b;
        b.SetParamValue(c.key, c.value);
        Place(b);
        reach.opened.clear();
        // Empties the log, so the count below belongs to this case alone. The bad file leaves one
        // line, and the case after it expects none.
        TakeLog();
        Frame(b, true, false, false, false);
        EXPECT_TRUE(reach.opened.empty());
        Frame(b, true, true, true, false);
        EXPECT_EQ(reach.opened, c.opened) << c.value;
        EXPECT_EQ(TakeLog().size(), c.logLines) << c.value;
        Frame(b, true, false, false, true);
        EXPECT_EQ(reach.opened, c.opened) << "nothing more on the click: " << c.value;
    }
    // A refused address through the real platform road opens nothing and leaves one log line.
    reach.platformRoad = true;
    CButton b;
    b.SetParamValue("open_url_link_by_click", "calc; rm -rf /");
    Place(b);
    TakeLog();
    Frame(b, true, false, false, false);
    Frame(b, true, true, true, false);
    EXPECT_EQ(TakeLog().size(), 1u);
}

TEST_F(ButtonReach, HoverCursorOncePerDrawAfterAnUpdateWithInput) {
    CButton b;
    Place(b);
    b.cursorAngle = 0.5f;
    b.Render();
    EXPECT_TRUE(reach.cursors.empty()) << "no update yet";
    Frame(b, true, false, false, false);
    b.Render();
    b.Render();  // drawn twice in the frame: set once
    ASSERT_EQ(reach.cursors.size(), 1u);
    EXPECT_EQ(reach.cursors[0][0], 8.0f) << "spt_cursor_hand-finger";
    EXPECT_EQ(reach.cursors[0][1], 0.5f);
    // Another update lets the cursor be set again, so the draw below adds a second entry.
    Frame(b, true, false, false, false);
    CRenderContext ctx;
    b.DrawSelf(&ctx);  // the display-tree draw sets no angle
    ASSERT_EQ(reach.cursors.size(), 2u);
    EXPECT_EQ(reach.cursors[1][1], -1.0f);
    b.Render();  // a plain draw: hit tests use the position again
    Frame(b, false, false, false, false);
    b.Render();
    EXPECT_EQ(reach.cursors.size(), 2u) << "not over it: the normal look sets nothing";
    b.inputActive = false;
    // The hover look is forced by code while input is off. The look alone must not set the cursor;
    // an update that handles input has to come first.
    b.SetButtonState(CButton::Hover);
    b.Update(0.01f);
    b.Render();
    EXPECT_EQ(reach.cursors.size(), 2u) << "an update without input handling";
}

TEST_F(ButtonReach, TwoPlayerRuleWaitsForMiniWindowAndMovies) {
    WriteLayout("l.xml", Ctrl("ButtonPlayer2", "<unique_name>ButtonPlayer2</unique_name>"));
    ASSERT_TRUE(Load(2, "l.xml"));
    CButton b;
    Place(b);
    b.name = "ButtonPlayer1";
    // Key 1 is the hint for both buttons on skin 0 with the other one visible, which is the
    // situation in this test.
    b.SetParamValue("disabled_state_bbt1", "hint1");
    b.SetEnable(false);
    reach.mouseX = reach.mouseY = 110;
    reach.released = true;
    for (int i = 0; i < 3; ++i) {
        // Pass 0 has the mini-window, pass 1 a movie and pass 2 neither. Just the last may show
        // the hint, although the mouse is over the button and released in all three.
        reach.miniWindow = i == 0;
        reach.moviePlaying = i == 1;
        reach.hints.clear();
        b.UpdateInput(0.01f);
        EXPECT_EQ(reach.hints.size(), i == 2 ? 1u : 0u) << i;
    }
}

TEST_F(ButtonReach, SwapStateExchangesInputSettingsThroughTheBase) {
    CButton a, b;
    Place(a);
    Place(b);
    a.m_srOverSnd = "a_over";
    b.m_srOverSnd = "b_over";
    // Set after Place, because LoadParams has just made both shapes a box. The two must differ for
    // the exchange to be visible.
    a.hitShape = CButton::Circle;
    a.hoverGroup = "a_group";
    b.hoverGroup = "b_group";
    CBaseGui& base = a;
    base.SwapStateWith(&b, 1);  // through the base: the button's own exchange runs
    EXPECT_EQ(a.m_srOverSnd, "b_over");
    EXPECT_EQ(b.m_srOverSnd, "a_over");
    EXPECT_EQ(a.hitShape, CButton::Box);
    EXPECT_EQ(b.hitShape, CButton::Circle);
    EXPECT_EQ(a.hoverGroup, "a_group") << "the hover group is not exchanged";
}

TEST_F(ButtonReach, SkinSwitchKeepsTheLogicalEnable) {
    WriteLayout("l.xml", Ctrl("why", "<unique_name>u_why</unique_name>", "TestDialog"));
    ASSERT_TRUE(Load(2, "l.xml"));
    CButton b;
    b.SetParamValue("btn_disabled_dialog", "u_why");
    Place(b);
    b.skins = {{0, {}}, {1, {{"missing_sprite"}, ""}}};
    // With a dialog named for the disabled state, this clears logicalEnable while IsEnabled()
    // stays true.
    b.SetEnable(false);
    ASSERT_FALSE(b.logicalEnable);
    // The switch succeeds even though skin 1 names a missing sprite, and it must not turn
    // logicalEnable back on.
    EXPECT_TRUE(b.SetSubState(1, false));
    EXPECT_FALSE(b.logicalEnable);
    EXPECT_TRUE(b.IsEnabled());
}

}  // namespace
