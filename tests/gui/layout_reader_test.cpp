// The layout reader: the file format, the common properties, string parameters, skins, layout
// states, child layouts by ext_path, and the failures that refuse a whole file.
#include <sys/inotify.h>

#include <cmath>
#include <functional>
#include <set>

#include "tests/gui/GuiTestSupport.h"
#include "tests/support/OpenWatch.h"
#include "tests/support/OpenWatch.h"

using guitest::Calls;
using guitest::TestControl;

namespace {

// Most tests here write small layout files, load them into a numbered layer and look at the
// controls and at the log. Reading the log also empties it, so a test can demand exactly the lines
// of one step.
struct ReaderTest : GuiFixture {
    // The game log's lines since the last call, without their time stamps.
    std::vector<std::string> Told() {
        std::vector<std::string> lines = TakeGameLog();
        // Everything up to and including the first tab is cut. In a line without a tab, find()
        // gives npos, npos + 1 wraps to 0, and nothing is erased.
        for (std::string& line : lines) line.erase(0, line.find('\t') + 1);
        return lines;
    }
    // The control "c" of a layout "l.xml" holding only it, with that "ctrl" body.
    CBaseGui* ReadOne(const std::string& body) {
        WriteLayout("l.xml", Ctrl("c", body));
        // A refused file gives null, so the callers check the pointer before using the control.
        if (!Load(1, "l.xml")) return nullptr;
        return Top(1, "c");
    }
    // A fresh manager for the next case, with the test controls' maker.
    void Forget() {
        ResetGuiManagerForTest();
        // The reset drops the maker of test controls along with the manager, so it has to be set
        // again before the next layout is read. Control pointers taken before this call must not
        // be used after it.
        GetGuiManager().SetControlMaker({guitest::MakeTestByClass, guitest::MakeTestByType});
    }
};

// One control read from one "ctrl" body; each case checks what the properties set.
TEST_F(ReaderTest, CommonPropertiesAndParameters) {
    struct Case {
        const char* body;
        std::function<void(CBaseGui*)> check;
    };
    // The first cases fix how text becomes a value. For "enable", "abc" is false and "2" is true,
    // and a "visible" without text hides the control. Angles are cut to whole degrees and then
    // turned into radians: 90 gives about 1.5708, and 45.9 counts as 45 and gives about 0.7854.
    // The tolerance is zero, so the conversion must give the same float bit for bit.
    const Case cases[] = {
        {"<enable>abc</enable>", [](CBaseGui* c) { EXPECT_FALSE(c->IsEnabled()); }},
        {"<enable>2</enable>", [](CBaseGui* c) { EXPECT_TRUE(c->IsEnabled()); }},
        {"<visible/>", [](CBaseGui* c) { EXPECT_FALSE(c->IsVisible()); }},
        {"<cursor_angle>90</cursor_angle>", [](CBaseGui* c) { EXPECT_EQ(c->cursorAngle, 1.5707963705062866f); }},
        {"<cursor_angle>45.9</cursor_angle>", [](CBaseGui* c) { EXPECT_EQ(c->cursorAngle, 0.7853981852531433f); }},
        {"<size x=\"10.7\" y=\"5\"/>", [](CBaseGui* c) {
             // Sizes are whole pixels, 10.7 becoming 10, and go into both bounds and layoutBounds.
             // In the cases after this one, "12px" reads as 12, and a "width" beside a "size" wins
             // over its x, 7 over 30.
             EXPECT_EQ(c->bounds.right, 10);
             EXPECT_EQ(c->layoutBounds.right, 10);
             EXPECT_EQ(c->bounds.bottom, 5);
         }},
        {"<width>12px</width>", [](CBaseGui* c) { EXPECT_EQ(c->bounds.right, 12); }},
        {"<size x=\"30\" y=\"5\"/><width>7</width>", [](CBaseGui* c) { EXPECT_EQ(c->bounds.right, 7); }},
        {"<pos x=\"12.5\" y=\"-3\"/>", [](CBaseGui* c) {
             // Unlike sizes, positions keep their fraction and may be negative. The start position
             // is filled from the same element.
             EXPECT_EQ(c->position.x, 12.5f);
             EXPECT_EQ(c->startPosition.y, -3.0f);
         }},
        {"<font>fnt_main</font>", [](CBaseGui* c) {
             EXPECT_EQ(c->font, "fnt_main");
             // The font is stored twice, as a field and as the string parameter "default_font",
             // since some readers ask for the parameter.
             EXPECT_EQ(c->GetParamValue("default_font"), "fnt_main");
         }},
        {"<font/>", [](CBaseGui* c) { EXPECT_TRUE(c->GetParamValue("default_font").empty()); }},
        {"<render_priority>4</render_priority><gui_anim/>", [](CBaseGui* c) {
             // Child elements with text also become string parameters under their own names,
             // whether or not a field exists for them. The names are kept in lower case as
             // written, so a lookup in another case finds nothing.
             EXPECT_EQ(c->GetParamValue("render_priority"), "4");
             EXPECT_EQ(c->GetParamValue("class_name"), "TestControl");
             EXPECT_EQ(c->params.count("gui_anim"), 0u) << "an element without text is no parameter";
             EXPECT_EQ(c->params.count("Render_Priority"), 0u);
         }},
        {"<type>bUtToN</type>", [](CBaseGui* c) { EXPECT_EQ(c->guiType, 1); }},
        {"<type>Buttons</type>", [](CBaseGui* c) { EXPECT_EQ(c->guiType, -1); }},
        {"<id/>", [](CBaseGui* c) { EXPECT_EQ(c->id, 0); }},
        {"<style>x TS_ALIGNHCENTER;TS_ALIGNBOTTOM TS_EDIT BXS_OPENINTERSECTMOUSE</style>", [](CBaseGui* c) {
             // Style words may be separated by spaces or semicolons, and an unknown word such as
             // "x" is passed over. The alignment words set their own fields; comparing styleFlags
             // for equality shows that they, and the BXS word, add no bit there.
             EXPECT_EQ(c->horizontalAlign, 1);
             EXPECT_EQ(c->verticalAlign, 2);
             EXPECT_EQ(c->styleFlags, kGuiStyleEdit);
         }},
        {"<timer_update_id>1</timer_update_id><manual_update>1</manual_update><tutorial_ignore>1</tutorial_ignore>",
         [](CBaseGui* c) {
             // The timer is kept as a number while the two settings beside it are plain switches.
             EXPECT_EQ(c->timerId, 1);
             EXPECT_TRUE(c->manualUpdate);
             EXPECT_TRUE(c->tutorialIgnore);
         }},
        {"<sounds><sound><name/><loop>1</loop></sound><sound><name>click</name><period_max>2.5</period_max></sound></sounds>",
         [](CBaseGui* c) {
             // A sound without a name still takes its place in the list, so "click" stays at index
             // 1 and indices match the order in the file.
             ASSERT_EQ(c->soundSet.sounds.size(), 2u);
             EXPECT_EQ(c->soundSet.sounds[0].name, "");
             EXPECT_TRUE(c->soundSet.sounds[0].loop);
             EXPECT_EQ(c->soundSet.sounds[1].name, "click");
             EXPECT_EQ(c->soundSet.sounds[1].period_max, 2.5f);
         }},
        {"<particles><instance name=\"snow\" loop=\"0\" period_time_max_limit=\"3\"><position x=\"4\"><y>6</y></position>"
         "<sound name=\"wind\" loop=\"yes\"/></instance><instance_manual name=\"spark\" skip_render_in_xo_and_mini=\"\"/>"
         "</particles>",
         [](CBaseGui* c) {
             // "instance" and "instance_manual" share one parent element but fill two separate
             // lists, so each list has one entry here.
             ASSERT_EQ(c->particles.size(), 1u);
             const CParticleRef& p = c->particles[0];
             EXPECT_EQ(p.emitterName, "snow");
             EXPECT_EQ(p.loopMode, 0);
             EXPECT_EQ(p.periodMax, 3.0f);
             // A position may mix both spellings: x comes from an attribute and y from a child
             // element of the same "position".
             EXPECT_EQ(p.position.x, 4.0f);
             EXPECT_EQ(p.position.y, 6.0f);
             EXPECT_EQ(p.sound.soundName, "wind");
             EXPECT_TRUE(p.sound.loop);
             ASSERT_EQ(c->particlesManual.size(), 1u);
             EXPECT_TRUE(c->particlesManual[0].skipRenderInMini);
             // A manual instance that says nothing about playing when its parent is shown gets
             // false.
             EXPECT_FALSE(c->particlesManual[0].autoPlayOnParentVisible);
         }},
        {"<messages size=\"1\"><message><name>panel</name><msg>GBM_SHOW</msg><int1>3</int1></message></messages>"
         "<additional_params><options><parameter>a</parameter><value>b</value></options></additional_params>",
         [](CBaseGui* c) {
             ASSERT_EQ(c->messages.size(), 1u);
             EXPECT_EQ(c->messages[0].msg, "GBM_SHOW");
             EXPECT_EQ(c->messages[0].int1, 3);
             ASSERT_EQ(c->additionalParams.size(), 1u);
             EXPECT_EQ(c->additionalParams[0].value, "b");
         }},
        {"<tweens_loop_norm><queue><transform><type>alpha</type></transform><transform/></queue></tweens_loop_norm>",
         [](CBaseGui* c) {
             ASSERT_EQ(c->loopTweensNormal.size(), 1u);
             // The second, empty "transform" is kept as a step of the queue, which is why the size
             // is 2.
             EXPECT_EQ(c->loopTweensNormal[0].size(), 2u);
             EXPECT_EQ(c->loopTweensNormal[0][0].type, "alpha");
         }},
        {"<unique_name>u1</unique_name><tooltip>tip</tooltip><cursor>hand</cursor><game_type>5</game_type>"
         "<rotation>2.5</rotation><coeff_int_second>3</coeff_int_second><mouse_move_parallax_factor>0.5"
         "</mouse_move_parallax_factor><delta_second x=\"1\" y=\"2\"/><render_clip_size x=\"8\" y=\"9\"/>",
         [](CBaseGui* c) {
             EXPECT_EQ(c->uniqueName, "u1");
             EXPECT_EQ(c->tooltip, "tip");
             EXPECT_EQ(c->cursor, "hand");
             EXPECT_EQ(c->gameType, 5);
             // The element "rotation" goes to guiRotation and "coeff_int_second" to switchSpeed;
             // the field names do not follow the element names.
             EXPECT_EQ(c->guiRotation, 2.5f);
             EXPECT_EQ(c->rotation, 0.0f) << "the node's own rotation is untouched";
             EXPECT_EQ(c->switchSpeed, 3.0f);
             EXPECT_EQ(c->parallaxFactor, 0.5f);
             EXPECT_EQ(c->secondOffset.y, 2.0f);
             EXPECT_EQ(c->clipSize.x, 8.0f);
             // Setting the clip size leaves the clip position at its default of 9999, so the two
             // can be given independently.
             EXPECT_EQ(c->clipPosition.x, 9999.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        CBaseGui* control = ReadOne(c.body);
        ASSERT_NE(control, nullptr);
        c.check(control);
        // Each case writes the same "l.xml" into layer 1, and the manager owns the control just
        // checked. Starting over keeps one case from seeing the controls of another.
        Forget();
    }
}

TEST_F(ReaderTest, FilesThatAreRefusedLeaveTheLayerAndLogOneLine) {
    WriteLayout("good.xml", Ctrl("kept"));
    // A good layout is put into layer 1 first, so that a refusal can be seen to leave the old
    // controls in place. The log is then emptied, so the count in each case starts from zero.
    ASSERT_TRUE(Load(1, "good.xml"));
    TakeGameLog();
    // Each text lacks one thing the reader demands of a top-level file. The first shows that the
    // root's name is matched by case, "GUI" not being "gui". The last is cut off in the middle, so
    // the reader can name only the file.
    const struct {
        const char* text;
        const char* logged;
    } cases[] = {
        {"<GUI><Resources>gui.res</Resources><pos/><ctrls>" "<ctrl><class_name>TestControl</class_name></ctrl></ctrls></GUI>",
         "no root element gui"},
        {"<gui><pos/><ctrls><ctrl><class_name>TestControl</class_name></ctrl></ctrls></gui>", "no element Resources"},
        {"<gui><Resources>gui.res</Resources><ctrls><ctrl><class_name>TestControl</class_name></ctrl></ctrls></gui>",
         "no element pos"},
        {"<gui><Resources>gui.res</Resources><pos/></gui>", "no element ctrls"},
        {"<gui><Resources>gui.res</Resources><pos/><ctrls/></gui>", "empty ctrls"},
        {"<gui><Resources>gui.res</Resources><pos/><ctrls>", "bad.xml"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Write("bad.xml", c.text);
        EXPECT_FALSE(Load(1, "bad.xml"));
        // The old layer must still be there: a file that fails halfway may not have cleared or
        // replaced it.
        EXPECT_NE(Top(1, "kept"), nullptr);
        const auto lines = TakeGameLog();
        // A fatal check, because the next line reads lines[0], which does not exist in an empty
        // log.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    }
    EXPECT_FALSE(Load(1, "missing.xml"));
    EXPECT_EQ(TakeGameLog().size(), 1u);
    // A negative layer is refused even with a readable file, and so is a null path.
    EXPECT_FALSE(GetGuiManager().LoadInterfaceFile(-1, "good.xml"));
    EXPECT_FALSE(GetGuiManager().LoadInterfaceFile(1, nullptr));
}

TEST_F(ReaderTest, ClassNameDecidesAloneAndUnknownControlsAreSkipped) {
    // Control "b" has a valid type but an unknown class, and is still not made: once a class name
    // is given, the type is no fall-back. Control "c" has a type alone and is made from it.
    // Control "d" has neither and is skipped in silence.
    WriteLayout("l.xml", Ctrl("a", "", "NoSuchClass") + "<ctrl><class_name>nosuch</class_name><type>Button</type><name>b</name></ctrl>" +
                             "<ctrl><type>Button</type><name>c</name></ctrl><ctrl><name>d</name></ctrl>" +
                             "<ctrl><type>Nothing</type><name>e</name></ctrl>");
    ASSERT_TRUE(Load(1, "l.xml"));
    ASSERT_EQ(Layer(1)->controls.size(), 1u);
    EXPECT_EQ(Layer(1)->controls[0]->name, "c");
    EXPECT_EQ(Layer(1)->controls[0]->guiType, 1);
    // Each unknown name is told, not the "ctrl" that names no class at all.
    EXPECT_EQ(Told(), (std::vector<std::string>{
                                 "Layout file l.xml, control \"a\": unknown class_name \"NoSuchClass\"; no control is made",
                                 "Layout file l.xml, control \"b\": unknown class_name \"nosuch\"; no control is made",
                                 "Layout file l.xml, control \"e\": unknown type \"Nothing\"; no control is made"}));
}

// A control's GUI type is what its "type" says; a real control read by its class name alone has
// type 0 (BackGround), so the interface's rules for buttons leave it alone.
TEST_F(ReaderTest, TheGuiTypeComesFromTheTypeElementOnly) {
    // The fixture's maker builds test controls; this test needs the real classes and so puts the
    // standard maker back.
    GetGuiManager().ResetControlMaker();
    WriteLayout("l.xml", "<ctrl><class_name>CButton</class_name><name>button_scenes</name></ctrl>"
                         "<ctrl><class_name>CButton</class_name><type>Button</type><name>button_scenes</name></ctrl>");
    ASSERT_TRUE(Load(1, "l.xml"));
    ASSERT_EQ(Layer(1)->controls.size(), 2u);
    CBaseGui* untyped = Layer(1)->controls[0];
    CBaseGui* typed = Layer(1)->controls[1];
    // Type 0 is a real type, not a mark for "unknown"; that mark is -1, as the misspelt "Buttons"
    // in the first test shows.
    EXPECT_EQ(untyped->guiType, 0);
    EXPECT_EQ(typed->guiType, 1);
    std::vector<CBaseGui*> buttons;
    GetGuiManager().CollectControlsOfType(1, 1, buttons);
    // The collection goes by guiType and not by the C++ class, so the first CButton is left out
    // although it is one.
    EXPECT_EQ(buttons, std::vector<CBaseGui*>{typed});
    // Outside cheat mode a Button named "button_scenes" is neither updated nor drawn; the other is.
    untyped->lastDrawPosition = typed->lastDrawPosition = {-1, -1};
    // Drawing overwrites lastDrawPosition, so a control that still holds the -1 set just before
    // was not drawn.
    GetGuiManager().Render();
    EXPECT_NE(untyped->lastDrawPosition.x, -1);
    EXPECT_EQ(typed->lastDrawPosition.x, -1);
}

// Numbers that would throw a control or the whole layer off the screen: each is refused with one
// line naming the file, the control and the member, and the member keeps its default. The limit
// itself (2^20) is taken.
TEST_F(ReaderTest, RefusedNumbersKeepTheDefaultAndAreToldOnce) {
    struct Case {
        const char* body;  // of the "ctrl" named "c"
        std::string told;  // after "Layout file l.xml, control "c": ", empty when nothing is told
        std::function<void(CBaseGui*)> check;
    };
    const std::string notFinite = "\" is not a finite number; the default is kept";
    const std::string outside = "\" is outside -1048576 to 1048576; the default is kept";
    // One bad coordinate refuses the pair. With x = "inf" and y = "5", y must stay 0 as well, or
    // the control would end up half moved.
    auto atOrigin = [](CBaseGui* c) {
        EXPECT_EQ(c->position.x, 0.0f);
        EXPECT_EQ(c->position.y, 0.0f);
    };
    // Two messages are told apart. "-1e308" is finite as a double but too large for a float, so it
    // counts as not finite; "1e30" fits a float and is merely outside the limits. A refused size x
    // likewise leaves the height at 0. A refused tween parameter costs the whole queue, not just
    // the one step.
    const Case cases[] = {
        {"<pos x=\"inf\" y=\"5\"/>", "pos x \"inf" + notFinite, atOrigin},
        {"<pos x=\"5\" y=\"nan\"/>", "pos y \"nan" + notFinite, atOrigin},
        {"<pos x=\"-1e308\" y=\"5\"/>", "pos x \"-1e308" + notFinite, atOrigin},
        {"<pos x=\"1e30\" y=\"5\"/>", "pos x \"1e30" + outside, atOrigin},
        {"<pos x=\"1048577\" y=\"5\"/>", "pos x \"1048577" + outside, atOrigin},
        {"<pos x=\"-1048577\" y=\"5\"/>", "pos x \"-1048577" + outside, atOrigin},
        {"<pos x=\"1048576\" y=\"-1048576\"/>", "", [](CBaseGui* c) {
             // Both ends of the range are taken; 1048577, one more, is refused in the cases above.
             EXPECT_EQ(c->position.x, 1048576.0f);
             EXPECT_EQ(c->position.y, -1048576.0f);
         }},
        {"<size x=\"5000000\" y=\"5\"/>", "size x \"5000000" + outside, [](CBaseGui* c) { EXPECT_EQ(c->bounds.bottom, 0); }},
        {"<size x=\"1048576\" y=\"0\"/>", "", [](CBaseGui* c) { EXPECT_EQ(c->bounds.right, 1048576); }},
        {"<width>99999999999</width>", "width \"99999999999" + outside, [](CBaseGui* c) { EXPECT_EQ(c->bounds.right, 0); }},
        {"<delta_second x=\"inf\" y=\"0\"/>", "delta_second x \"inf" + notFinite,
         [](CBaseGui* c) { EXPECT_EQ(c->secondOffset.x, 0.0f); }},
        {"<lock_delta x=\"0\" y=\"-inf\"/>", "lock_delta y \"-inf" + notFinite,
         [](CBaseGui* c) { EXPECT_EQ(c->lockOffset.y, 0.0f); }},
        {"<render_clip_pos x=\"nan\" y=\"0\"/>", "render_clip_pos x \"nan" + notFinite,
         [](CBaseGui* c) { EXPECT_EQ(c->clipPosition.x, 9999.0f); }},
        {"<render_clip_size x=\"2e6\" y=\"0\"/>", "render_clip_size x \"2e6" + outside,
         [](CBaseGui* c) { EXPECT_EQ(c->clipSize.x, 9999.0f); }},
        {"<coeff_int_second>inf</coeff_int_second>", "coeff_int_second \"inf" + notFinite,
         [](CBaseGui* c) { EXPECT_EQ(c->switchSpeed, 10000.0f); }},
        {"<mouse_move_parallax_factor>1e7</mouse_move_parallax_factor>", "mouse_move_parallax_factor \"1e7" + outside,
         [](CBaseGui* c) { EXPECT_EQ(c->parallaxFactor, 0.0f); }},
        {"<rotation>nan</rotation>", "rotation \"nan" + notFinite, [](CBaseGui* c) { EXPECT_EQ(c->guiRotation, 0.0f); }},
        {"<sounds><sound><name>s</name><period_min>inf</period_min></sound></sounds>", "period_min \"inf" + notFinite,
         [](CBaseGui* c) { EXPECT_EQ(c->soundSet.sounds.at(0).period_min, TSoundDesc().period_min); }},
        {"<particles><instance name=\"p\" period_time_min_limit=\"nan\"/></particles>",
         "particle period_time_min_limit \"nan" + notFinite, [](CBaseGui* c) { EXPECT_EQ(c->particles.at(0).periodMin, 0.0f); }},
        {"<tweens_loop_norm><queue><transform><type>scale</type><param1>1e9</param1><param2>1</param2></transform>"
         "</queue></tweens_loop_norm>",
         "tweens_loop_norm scale param1 \"1e9" + outside, [](CBaseGui* c) { EXPECT_TRUE(c->loopTweensNormal.empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        CBaseGui* control = ReadOne(c.body);
        ASSERT_NE(control, nullptr);
        c.check(control);
        std::vector<std::string> told;
        // A case with nothing to tell expects an empty log, so the accepted limits are also shown
        // to pass without a line.
        if (!c.told.empty()) told.push_back("Layout file l.xml, control \"c\": " + c.told);
        EXPECT_EQ(Told(), told);
        // The same file is read again without Forget(). The manager must remember what it has
        // already told about this control, or a layout loaded often would fill the log.
        ASSERT_TRUE(Load(1, "l.xml"));
        EXPECT_EQ(Told(), std::vector<std::string>{}) << "told once";
        Forget();
    }
}

// The interface's own numbers: its position and its parallax limits.
TEST_F(ReaderTest, RefusedInterfaceNumbersKeepTheDefault) {
    const struct {
        const char* root;
        const char* told;
    } cases[] = {
        {"<pos x=\"nan\" y=\"0\"/>", "Layout file l.xml: pos x \"nan\" is not a finite number; the default is kept"},
        {"<pos x=\"0\" y=\"-2e6\"/>",
         "Layout file l.xml: pos y \"-2e6\" is outside -1048576 to 1048576; the default is kept"},
        {"<pos/><mouse_move_parallax limit_x=\"inf\" limit_y=\"2\"/>",
         "Layout file l.xml: mouse_move_parallax limit_x \"inf\" is not a finite number; the default is kept"},
        {"<pos/><mouse_move_parallax limit_x=\"1\" limit_y=\"-3\"/>",
         "Layout file l.xml: mouse_move_parallax limit_y \"-3\" is negative; the default is kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        // The tested piece goes between the resources and the controls, so it belongs to the
        // interface itself. That is why the expected lines name no control.
        Write("l.xml", std::string("<gui><Resources>gui.res</Resources>") + c.root + "<ctrls>" + Ctrl("c") + "</ctrls></gui>");
        ASSERT_TRUE(Load(1, "l.xml"));
        EXPECT_EQ(Layer(1)->position.x, 0.0f);
        EXPECT_EQ(Layer(1)->position.y, 0.0f);
        // In the last case limit_x = 1 is a good number, yet it must stay 0 because limit_y was
        // refused: the limits, like positions, are taken as a pair.
        EXPECT_EQ(Layer(1)->parallaxLimit.x, 0.0f);
        EXPECT_EQ(Layer(1)->parallaxLimit.y, 0.0f);
        EXPECT_EQ(Told(), std::vector<std::string>{c.told});
    }
}

// What a data author needs to hear about a control: each fault leaves exactly one line naming the
// file, once however often the file is read.
TEST_F(ReaderTest, DamagedControlsAreToldOncePerFileAndName) {
    // The resource file declares one sprite, "known", so any other sprite name in the table has to
    // be reported.
    Write("gui.res", "Texture t\n{\n  filename = \"t.png\"\n}\nSprite known\n{\n  texture = t\n  rect = 0, 0, 4, 4\n}\n");
    WritePng("t.png", 4, 4);
    // The ending "no control is made" appears only where that is so. In the third case the class
    // is known and just the type is not, so the control is made and the line stops after the name.
    const struct {
        const char* ctrl;
        const char* told;  // after "Layout file damaged.xml, control "c": "
    } cases[] = {
        {"<ctrl><class_name>CButon</class_name><name>c</name></ctrl>", "unknown class_name \"CButon\"; no control is made"},
        {"<ctrl><type>Buton</type><name>c</name></ctrl>", "unknown type \"Buton\"; no control is made"},
        {"<ctrl><class_name>TestControl</class_name><type>Buton</type><name>c</name></ctrl>", "unknown type \"Buton\""},
        {"<ctrl><class_name>TestControl</class_name><name>c</name><sprites><spt>known</spt><spt>spt_lost</spt></sprites></ctrl>",
         "sprite \"spt_lost\" is not declared in the layout's resources"},
        {"<ctrl><class_name>TestControl</class_name><name>c</name><mask_sprite>mask_lost</mask_sprite></ctrl>",
         "sprite \"mask_lost\" is not declared in the layout's resources"},
        {"<ctrl><class_name>TestControl</class_name><name>c</name><skins><skin id=\"1\"><sprites><spt>skin_lost</spt>"
         "</sprites></skin></skins></ctrl>",
         "sprite \"skin_lost\" is not declared in the layout's resources"},
        {"<ctrl><class_name>TestControl</class_name><name>c</name><size x=\"10\" y=\"-5\"/></ctrl>",
         "size y \"-5\" is negative; the default is kept"},
        {"<ctrl><class_name>TestControl</class_name><name>c</name><height>-1</height></ctrl>",
         "height \"-1\" is negative; the default is kept"},
    };
    // A size of 0 is allowed; only values below 0 are told as negative. This layout is the
    // counter-check that the messages do not appear for sound data.
    WriteLayout("good.xml", Ctrl("fine", "<sprites><spt>known</spt></sprites><size x=\"0\" y=\"0\"/>"));
    ASSERT_TRUE(Load(1, "good.xml"));
    EXPECT_EQ(Told(), std::vector<std::string>{}) << "a sound layout is read without a word";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ctrl);
        // The second control, "other", has nothing wrong with it, so a line that is logged must
        // come from "c".
        Write("damaged.xml", std::string("<gui><Resources>gui.res</Resources><pos/><ctrls>") + c.ctrl + Ctrl("other") +
                                 "</ctrls></gui>");
        // The file is read twice and a single line is expected from both reads together.
        for (int read = 0; read < 2; ++read) ASSERT_TRUE(Load(1, "damaged.xml"));
        EXPECT_EQ(Told(), std::vector<std::string>{std::string("Layout file damaged.xml, control \"c\": ") + c.told});
        Forget();
    }
}

TEST_F(ReaderTest, SkinsStartFromTheControlsOwnSprites) {
    WriteLayout("l.xml", Ctrl("s", "<sprites><spt>a</spt><spt>b</spt></sprites><mask_sprite>m</mask_sprite>"
                                   "<skins><skin id=\"2\"><sprites><spt>c</spt></sprites><mask_sprite>n</mask_sprite></skin>"
                                   "<skin id=\"2\"><sprites><spt>d</spt></sprites></skin><skin><sprites><spt>x</spt></sprites>"
                                   "</skin><skin id=\"5\"/></skins>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    CBaseGui* c = Top(1, "s");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->spriteNames, (std::vector<std::string>{"a", "b"}));
    // The two skins are number 0 and number 2. The skin without an id stops the reading, so its
    // sprite "x" and the later skin 5 are both left out.
    ASSERT_EQ(c->GetSkinCount(), 2) << "a skin without an id ends the reading";
    // Skin 0 is not written in the file; it is built from the control's own sprites and mask, so
    // switching back to it restores the first look.
    EXPECT_EQ(c->skins[0].spriteNames, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(c->skins[0].maskSprite, "m");
    // The second skin 2 replaces the sprites of the first, giving "d" alone and not "c" and "d".
    EXPECT_EQ(c->skins[2].spriteNames, (std::vector<std::string>{"d"})) << "a later skin of the same id replaces";
}

// State 1 inherits state 0 and moves B; a control of state 1 alone; a later state named as parent.
const char* const kStatesLayout =
    "<gui><Resources>gui.res</Resources><pos x=\"10\" y=\"0\"/><states>"
    "<state inherit_from_id=\"2\" id=\"3\"><ctrls><ctrl><class_name>TestControl</class_name><name>z</name></ctrl></ctrls></state>"
    "<state id=\"0\"><ctrls>"
    "<ctrl><class_name>TestControl</class_name><name>A</name><pos x=\"1\" y=\"1\"/></ctrl>"
    "<ctrl><class_name>TestControl</class_name><name>B</name><pos x=\"5\" y=\"5\"/></ctrl>"
    "</ctrls></state>"
    "<state id=\"0\"><ctrls><ctrl><class_name>TestControl</class_name><name>dup</name></ctrl></ctrls></state>"
    "<state id=\"1\" inherit_from_id=\"0\"><ctrls>"
    "<ctrl><name>B</name><pos x=\"50\" y=\"60\"/></ctrl>"
    "<ctrl><class_name>TestControl</class_name><name>only1</name></ctrl>"
    "</ctrls></state>"
    "<state id=\"2\"><ctrls><ctrl><class_name>TestControl</class_name><name>two</name></ctrl></ctrls></state>"
    "</states></gui>";

TEST_F(ReaderTest, StatesInheritAndToggleTheArrangement) {
    Write("s.xml", kStatesLayout);
    ASSERT_TRUE(Load(2, "s.xml"));
    CInterface* l = Layer(2);
    // States are read in file order, and a parent must already have been read. State 3 stands
    // first and names state 2, so it is dropped, even though state 2 follows later.
    EXPECT_EQ(l->states.count(3), 0u) << "inherits from a state that comes later";
    // States 0, 1 and 2 remain. The second state with id 0 is ignored, which is why its control
    // "dup" is missing from the two controls counted next.
    EXPECT_EQ(l->states.size(), 3u);
    ASSERT_EQ(l->controls.size(), 2u);
    CBaseGui* b = l->FindControl("B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->position.x, 5.0f);

    // Initialisation: A is shared by both states and set up twice; only1 is set up once.
    const auto count = [](const std::string& call) { return std::count(Calls().begin(), Calls().end(), call); };
    // Control A exists once but belongs to states 0 and 1, and is set up once for each. Setting up
    // a control must therefore stand being repeated.
    EXPECT_EQ(count("A:params"), 2);
    EXPECT_EQ(count("B:params"), 2) << "B and its copy";
    EXPECT_EQ(count("only1:params"), 1);

    l->SetState(1);
    // Changing state moves the copy's values into the object already in the list and does not
    // replace the object. Pointers held elsewhere, like b here, thus stay valid and show the new
    // arrangement.
    EXPECT_EQ(l->controls[1], b) << "the list keeps state 0's objects";
    EXPECT_EQ(b->position.x, 50.0f);
    EXPECT_EQ(b->name, "B");
    l->SetState(0);
    EXPECT_EQ(b->position.x, 5.0f);
    // State 2 contains no B at all, yet B moves to 50: the layout was in state 0, and leaving it
    // swaps the two arrangements whatever the new number is.
    l->SetState(2);
    EXPECT_EQ(b->position.x, 50.0f) << "any change of the number toggles the arrangement";

    // The calls recorded while loading include "only1:params", so they must be cleared before the
    // loop below may demand that no call starts with "only1".
    Calls().clear();
    GetGuiManager().Update(0.1f);
    GetGuiManager().Render();
    // A search with rfind() from position 0 matches at the start alone. A control that exists just
    // in state 1 is set up, but it is neither updated nor drawn.
    for (const std::string& call : Calls()) EXPECT_EQ(call.rfind("only1", 0), std::string::npos) << call;
}

TEST_F(ReaderTest, ASecondCopyOfTheSameNameReplacesTheFirstAndNothingLeaks) {
    Write("s.xml",
          "<gui><Resources>gui.res</Resources><pos/><states>"
          "<state id=\"0\"><ctrls><ctrl><class_name>TestControl</class_name><name>B</name></ctrl></ctrls></state>"
          "<state id=\"1\" inherit_from_id=\"0\"><ctrls><ctrl><name>B</name><id>1</id></ctrl>"
          "<ctrl><name>B</name><id>2</id></ctrl></ctrls></state></states></gui>");
    ASSERT_TRUE(Load(2, "s.xml"));
    // State 1 names B twice. The later copy, with id 2, takes the place, and the first is moved to
    // the unlisted ones so that something still owns it.
    ASSERT_EQ(Layer(2)->states[1].size(), 1u);
    EXPECT_EQ(Layer(2)->states[1][0]->id, 2);
    EXPECT_EQ(Layer(2)->unlisted.size(), 1u);
    const size_t registered = GetGuiManager().registry.size();
    // At least three controls must be registered: the B of state 0 and its two copies.
    EXPECT_GE(registered, 3u);
    // ResetLayout() takes no layer, so the current one has to be set to the layer under test
    // first.
    GetGuiManager().currentLayer = 2;
    GetGuiManager().ResetLayout();
    // All three go, including the replaced copy that no state lists any more. A difference of 2
    // would mean that this copy had leaked.
    EXPECT_EQ(GetGuiManager().registry.size(), registered - 3);
}

TEST_F(ReaderTest, ChildLayoutsGetIdsFromSevenUpAndTheirOwner) {
    EXPECT_EQ(CGuiManager().childInterfaceCounter, 7) << "a fresh manager gives 7 first";
    WriteLayout("child.xml", Ctrl("inner", "<id>4</id>") + Ctrl("deep", "<ext_path>grand.xml</ext_path>"));
    // This file has no "pos", for which a top-level layout is refused; as a child layout it is
    // accepted.
    Write("grand.xml", "<gui><Resources>gui.res</Resources><ctrls>" + Ctrl("g", "<id>1</id>") + "</ctrls></gui>");
    WriteLayout("l.xml", Ctrl("outer", "<ext_path>child.xml</ext_path>") + Ctrl("lost", "<ext_path>none.xml</ext_path>"));
    // The counter is noted before loading because the ids given out depend on it, and they are
    // compared with it below.
    const int first = GetGuiManager().childInterfaceCounter;
    ASSERT_TRUE(Load(1, "l.xml"));
    CBaseGui* outer = Top(1, "outer");
    ASSERT_NE(outer, nullptr);
    CInterface* child = outer->GetChildInterface();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->layer, 7);
    EXPECT_EQ(child->owner, outer);
    EXPECT_EQ(child->parent, Layer(1));
    EXPECT_EQ(outer->childInterfaceId, first + 1) << "the grandchild file finished reading first";
    EXPECT_EQ(GetGuiManager().FindInterfaceById(first + 1), child);
    CBaseGui* inner = outer->GetControl("inner");
    ASSERT_NE(inner, nullptr);
    // The parent link leads from the inner control to the one that named the file, so the tree can
    // be climbed as well as searched.
    EXPECT_EQ(inner->parentControl, outer);
    EXPECT_EQ(outer->GetControl("g"), nullptr) << "a grandchild is not a child";
    // FindChild() with true goes down through further layouts, while GetControl() looks at the
    // direct child layout alone.
    EXPECT_NE(outer->FindChild("g", true), nullptr);
    // The manager's FindControl() also reaches into child layouts; GetDialog() with the same
    // arguments does not and gives null.
    EXPECT_EQ(GetGuiManager().FindControl(1, "inner"), inner);
    EXPECT_EQ(GetGuiManager().GetDialog(1, "inner"), nullptr);
    // A missing child file costs only the child: the control "lost" itself is made and keeps the
    // id -1, which means that it has no child layout.
    EXPECT_EQ(Top(1, "lost")->childInterfaceId, -1);
    const auto lines = TakeGameLog();
    ASSERT_EQ(lines.size(), 1u) << "the missing child file";
    EXPECT_NE(lines[0].find("none.xml"), std::string::npos);
}

// A child layout that one file names three times (a knob of each volume) is parsed once for that
// file, each control getting its own copy; the next file read reads it again, as it now is.
TEST_F(ReaderTest, AChildLayoutNamedAgainInOneFileIsReadOnceForIt) {
    WriteLayout("knob.xml", Ctrl("knob"));
    // The three names differ in case and in a leading "./" but mean one file, so they must be
    // brought to a common form before being compared.
    WriteLayout("dialog.xml", Ctrl("music", "<ext_path>knob.xml</ext_path>") + Ctrl("sound", "<ext_path>Knob.XML</ext_path>") +
                                  Ctrl("voice", "<ext_path>./knob.xml</ext_path>"));
    // The watch starts after the file has been written, so the writing is not counted. It sees
    // real opens and read-only closes of the file on disk, and cannot be misled by what the reader
    // says of itself.
    OpenWatch opens((root / "knob.xml").string(), IN_OPEN | IN_CLOSE_NOWRITE);
    ASSERT_TRUE(Load(1, "dialog.xml"));
    EXPECT_EQ(opens.Events(), 2) << "one open and its close";
    std::set<CInterface*> children;
    for (const char* name : {"music", "sound", "voice"}) {
        CInterface* child = Top(1, name)->GetChildInterface();
        ASSERT_NE(child, nullptr) << name;
        EXPECT_EQ(child->owner, Top(1, name));
        ASSERT_EQ(child->controls.size(), 1u);
        EXPECT_EQ(child->controls[0]->name, "knob");
        children.insert(child);
    }
    // A set of pointers keeps equal ones once, so three entries prove three separate child
    // layouts. Parsing is shared, but the controls are not.
    EXPECT_EQ(children.size(), 3u);

    WriteLayout("knob.xml", Ctrl("dial"));
    ASSERT_TRUE(Load(1, "dialog.xml"));
    EXPECT_EQ(opens.Events(), 2);
    // The new name "dial" shows that the parsed file is not kept from one read to the next, so an
    // edited layout takes effect on the next load.
    EXPECT_EQ(Top(1, "voice")->GetChildInterface()->controls.at(0)->name, "dial");
}

TEST_F(ReaderTest, LayoutsNamingThemselvesAreRefused) {
    // The loop is written as "./SELF.xml", so comparing the raw names would miss it.
    WriteLayout("self.xml", Ctrl("loop", "<ext_path>./SELF.xml</ext_path>"));
    WriteLayout("a.xml", Ctrl("toB", "<ext_path>b.xml</ext_path>"));
    WriteLayout("b.xml", Ctrl("toA", "<ext_path>a.xml</ext_path>"));
    WriteLayout("l.xml", Ctrl("x", "<ext_path>self.xml</ext_path>") + Ctrl("y", "<ext_path>a.xml</ext_path>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    CBaseGui* x = Top(1, "x");
    ASSERT_NE(x->GetChildInterface(), nullptr);
    // The first reading of self.xml succeeds. Its own control then names the file again while it
    // is still being read; that one gets no child, and the rest of the layout stays usable.
    EXPECT_EQ(x->FindChild("loop", false)->childInterfaceId, -1);
    // The way down is y, then a.xml with "toB", then b.xml with "toA", which would open a.xml
    // again and is refused. Checking just the direct parent would not catch this.
    CBaseGui* toA = Top(1, "y")->FindChild("toA", true);
    ASSERT_NE(toA, nullptr);
    EXPECT_EQ(toA->childInterfaceId, -1);
    const auto lines = TakeGameLog();
    // One line for each of the two loops, not one for every level.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("already being read"), std::string::npos) << lines[0];
}

TEST_F(ReaderTest, ChildLayoutsNestAtMostSixteenDeep) {
    // The chain c0.xml to c19.xml is longer than the limit. The last file names a c20.xml that
    // does not exist, but the reading stops well before it.
    for (int i = 0; i < 20; ++i)
        WriteLayout("c" + std::to_string(i) + ".xml", Ctrl("n" + std::to_string(i), "<ext_path>c" + std::to_string(i + 1) + ".xml</ext_path>"));
    ASSERT_TRUE(Load(1, "c0.xml"));
    int depth = 0;
    // The walk counts the child layouts below the top file. With a limit of 16 the top file is the
    // first level, so 15 children remain.
    for (CBaseGui* c = Top(1, "n0"); c && c->GetChildInterface(); ++depth)
        c = c->GetChildInterface()->controls.at(0);
    EXPECT_EQ(depth, kMaxLayoutNesting - 1);
    const auto lines = TakeGameLog();
    // A single line shows that reading stops at the limit; had it gone on to the end, the missing
    // c20.xml would have been told as well.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("deeper than 16"), std::string::npos) << lines[0];
}

// One read takes the file and up to 1023 child layouts; the rest are refused with one line.
TEST_F(ReaderTest, OneReadTakesAtMost1024LayoutFiles) {
    WriteLayout("leaf.xml", Ctrl("leaf"));
    std::string ctrls;
    // The loop makes 1025 controls, c0 to c1024, two more than there is room for. They all name
    // the same leaf, so repeated names count towards the limit although such a file is opened
    // once.
    for (int i = 0; i < kMaxLayoutFilesPerRead + 1; ++i)
        ctrls += Ctrl("c" + std::to_string(i), "<ext_path>leaf.xml</ext_path>");
    WriteLayout("many.xml", ctrls);
    ASSERT_TRUE(Load(1, "many.xml"));
    // With a limit of 1024 this is 1022: the top file takes one place, and c0 to c1022 take the
    // other 1023.
    const int lastRead = kMaxLayoutFilesPerRead - 2;
    // The first control, the last one with a child and both refused ones are looked at, so a limit
    // that is off by one in either direction fails.
    for (int i : {0, lastRead, lastRead + 1, lastRead + 2}) {
        CBaseGui* c = Top(1, ("c" + std::to_string(i)).c_str());
        // A refused child leaves its control in place; only the child layout is missing.
        ASSERT_NE(c, nullptr) << i;
        EXPECT_EQ(c->GetChildInterface() != nullptr, i <= lastRead) << i;
    }
    const auto lines = TakeGameLog();
    // Two controls go over the limit, yet a single line is expected, so a huge file cannot flood
    // the log.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("one child layout too many (more than 1024 in one file)"), std::string::npos) << lines[0];
    WriteLayout("few.xml", Ctrl("again", "<ext_path>leaf.xml</ext_path>"));
    ASSERT_TRUE(Load(2, "few.xml"));  // the next read counts afresh
    EXPECT_NE(Top(2, "again")->GetChildInterface(), nullptr);
}

TEST_F(ReaderTest, ParallaxFollowsTheMouseWithinItsLimits) {
    // Control "f" follows the mouse with factor 1, while "still" names no factor. limit_y is 0, so
    // no movement at all is allowed in y.
    WriteLayout("p.xml", Ctrl("f", "<pos x=\"100\" y=\"100\"/><mouse_move_parallax_factor>1</mouse_move_parallax_factor>") +
                             Ctrl("still", "<pos x=\"7\" y=\"7\"/>"),
                "<mouse_move_parallax limit_x=\"10\" limit_y=\"0\"/>");
    ASSERT_TRUE(Load(1, "p.xml"));
    engine->Timer_SetDelta(1.0f / 60, 0);
    CBaseGui* f = Top(1, "f");
    host.mouseX = 500;
    host.mouseY = 500;
    // The mouse stands at 500 in this first step. With no earlier position to compare it with,
    // taking that as movement would make the control jump on the first frame.
    GetGuiManager().Update(1.0f / 60);
    EXPECT_EQ(f->position.x, 100.0f) << "the first step only records the mouse";
    host.mouseX = 0;
    host.mouseY = 0;
    // The mouse has moved 500 pixels in no time. Dividing by the frame time here would give
    // infinity, which would then stay in the position.
    GetGuiManager().Update(0);
    EXPECT_EQ(f->position.x, 100.0f) << "no speed to measure with a zero frame time";
    // The mouse leaps between (0, 0) and (900, 700) on every frame of 1/60 s, some 54000 pixels a
    // second in x. Even so the offset must stay within 10 of the start at 100, on each frame and
    // not just at the end.
    for (int i = 0; i < 30; ++i) {
        host.mouseX = (i % 2) ? 0.0f : 900.0f;
        host.mouseY = (i % 2) ? 0.0f : 700.0f;
        GetGuiManager().Update(1.0f / 60);
        EXPECT_TRUE(std::isfinite(f->position.x));
        EXPECT_LE(std::fabs(f->position.x - 100), 10.0f);
        // With limit_y = 0 the control must stay at exactly 100, however far the mouse moves up or
        // down.
        EXPECT_EQ(f->position.y, 100.0f);
    }
    // Without this check a control that never moved would pass every limit above.
    EXPECT_NE(f->position.x, 100.0f);
    EXPECT_EQ(Top(1, "still")->position.x, 7.0f);
}

}  // namespace
