// The base control: string parameters, child lookups, style words; copying, cloning, the exchange
// with a layout-state copy, release and destruction; the dialog's place in the modal list.
#include "core/EventManager.h"
#include "gui/DeveloperControls.h"
#include "tests/gui/GuiTestSupport.h"

using guitest::Calls;
using guitest::FakeMovies;
using guitest::FakePlayer;
using guitest::TestControl;
using guitest::TestDialog;

namespace {

using BaseGuiTest = GuiFixture;

TEST(BaseGuiData, ParametersStyleAndParseBool) {
    TestControl c;
    EXPECT_EQ(c.GetParamValue("gui_anim"), "");
    EXPECT_TRUE(c.params.empty()) << "a lookup never inserts";
    c.SetParamValue("gui_anim", "a");
    c.SetParamValue("gui_anim", "b");
    // A null key or a null value is ignored outright: it adds no entry and does not throw. With
    // the overwritten "a" this leaves exactly one parameter, which the size check below counts.
    c.SetParamValue(nullptr, "x");
    c.SetParamValue("y", nullptr);
    EXPECT_EQ(c.GetParamValue("gui_anim"), "b");
    // Keys are matched with their case, so this is a different, absent parameter.
    EXPECT_EQ(c.GetParamValue("Gui_anim"), "");
    EXPECT_EQ(c.params.size(), 1u);
    EXPECT_EQ(c.count, 1) << "a control counts itself";

    // Both horizontal words are given, yet a single value results: 2, with 1 for the vertical
    // word. Any later non-empty style starts again from 0, so "plain", which names no alignment,
    // clears both, while "" leaves them as they were.
    c.SetStyle("TS_ALIGNLEFT TS_ALIGNRIGHT TS_ALIGNVCENTER");
    EXPECT_EQ(c.horizontalAlign, 2);
    EXPECT_EQ(c.verticalAlign, 1);
    c.SetStyle("");
    EXPECT_EQ(c.horizontalAlign, 2) << "an empty style changes nothing";
    c.SetStyle("plain");
    EXPECT_EQ(c.horizontalAlign, 0);
    EXPECT_EQ(c.verticalAlign, 0);

    // Null, "", "0" and "FALSE" read as false, and the other texts here as true. Nothing is
    // trimmed, so the stray space in "false " or " 0" makes them true, and "no" is not a word for
    // false.
    const struct {
        const char* text;
        bool value;
    } bools[] = {{nullptr, false}, {"", false}, {"FALSE", false}, {"0", false}, {"false ", true}, {"1", true}, {"no", true}, {" 0", true}};
    for (const auto& b : bools) EXPECT_EQ(ParseBool(b.text), b.value) << (b.text ? b.text : "null");
}

TEST_F(BaseGuiTest, ChildLookupsByIdAndName) {
    // Two children share id 5, one has no id, and "sub" loads a layout of its own, which puts "g"
    // two levels below "p". Each lookup below depends on one of these differences.
    WriteLayout("kids.xml", Ctrl("noid") + Ctrl("a", "<id>5</id>") + Ctrl("b", "<id>5</id>") +
                                Ctrl("sub", "<id>6</id><ext_path>grand.xml</ext_path>"));
    Write("grand.xml", "<gui><Resources>gui.res</Resources><ctrls>" + Ctrl("g", "<id>1</id><type>Button</type>") + "</ctrls></gui>");
    WriteLayout("l.xml", Ctrl("p", "<ext_path>kids.xml</ext_path>") + Ctrl("lonely"));
    ASSERT_TRUE(Load(1, "l.xml"));
    CBaseGui* p = Top(1, "p");
    EXPECT_EQ(p->GetControl("noid"), nullptr) << "no id, not found by GetControl";
    EXPECT_NE(p->FindChild("noid", false), nullptr);
    EXPECT_EQ(p->GetControl("b"), p->GetControl("a")) << "two children of one id: the first";
    // GetControl sees direct children only. FindChild goes deeper when its second argument is
    // true, and that is how "g" is reached below.
    EXPECT_EQ(p->GetControl("g"), nullptr);
    CBaseGui* g = p->FindChild("g", true);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(p->GetControl(""), nullptr);
    // -1 matches no child, even though "noid" was declared without an id.
    EXPECT_EQ(p->GetControlById(-1), nullptr);
    EXPECT_EQ(Top(1, "lonely")->GetControl("a"), nullptr);
    // The root is the top of the parent chain, "p", and not the nearest parent, "sub".
    EXPECT_EQ(g->GetRootControl(), p);
    std::vector<CBaseGui*> buttons;
    p->CollectChildrenOfType(1, buttons);
    EXPECT_EQ(buttons, std::vector<CBaseGui*>{g});
    // Only the parent is hidden, so the own flag of "g" stays set. Passing true makes the check
    // take the hidden parent into account.
    p->FindChild("sub", false)->SetVisible(false);
    EXPECT_TRUE(g->IsVisibleInTree(false));
    EXPECT_FALSE(g->IsVisibleInTree(true));
}

// A control with children, movies, sounds and skins, cloned for layout state 1.
const char* const kCloneLayout =
    "<gui><Resources>gui.res</Resources><pos/><states>"
    "<state id=\"0\"><ctrls><ctrl><class_name>TestControl</class_name><name>S</name><ext_path>kids.xml</ext_path>"
    "<movies><instance><movie>m1</movie><before_draw>1</before_draw><type_play>3</type_play></instance>"
    "<instance><movie>m2</movie></instance><instance><movie>unknown</movie></instance></movies>"
    "<enable>0</enable><sprites><spt>a</spt></sprites><skins><skin id=\"1\"><sprites><spt>b</spt></sprites></skin></skins>"
    "</ctrl></ctrls></state>"
    "<state id=\"1\" inherit_from_id=\"0\"><ctrls><ctrl><name>S</name><pos x=\"40\" y=\"0\"/>"
    "<sprites><spt>c</spt></sprites></ctrl></ctrls></state></states></gui>";

TEST_F(BaseGuiTest, CloneForALayoutStateGetsItsOwnChildrenAndMovies) {
    FakeMovies movies;
    // Only these two movies can be made. The third name in the layout, "unknown", yields the one
    // engine log line and no entry in ownMovies, which is why two movies are expected and not
    // three.
    movies.known = {{"m1", 1}, {"m2", 1}};
    WriteLayout("kids.xml", Ctrl("k", "<id>1</id>"));
    Write("s.xml", kCloneLayout);
    // Taken before the load, so the clone's child interface number can be checked as an offset,
    // whatever numbers were used up earlier.
    const int firstId = GetGuiManager().childInterfaceCounter;
    ASSERT_TRUE(Load(2, "s.xml"));
    const auto gameLog = TakeGameLog();
    ASSERT_EQ(gameLog.size(), 3u) << "the sprites a, b and c that gui.res does not declare";
    for (const std::string& line : gameLog) EXPECT_NE(line.find("is not declared"), std::string::npos) << line;
    const auto engineLog = TakeLog();
    ASSERT_EQ(engineLog.size(), 1u);
    EXPECT_NE(engineLog[0].find("Can't load movie: unknown"), std::string::npos) << engineLog[0];

    // Both are the control S: state 1 inherits from state 0, so its S is a clone of the first with
    // the position and sprites of state 1 laid over it.
    CBaseGui* source = Layer(2)->states[0][0];
    CBaseGui* clone = Layer(2)->states[1][0];
    ASSERT_NE(source, clone);
    EXPECT_EQ(clone->count, 1) << "a clone starts counted like any new control";
    EXPECT_EQ(source->count, 2) << "the clone's link to its source counts";
    EXPECT_EQ(clone->cloneSource.get(), source);
    EXPECT_NE(clone->serial, source->serial);
    EXPECT_EQ(clone->childInterfaceId, firstId + 1);
    CBaseGui* kid = source->GetControl("k");
    CBaseGui* kidCopy = clone->GetControl("k");
    ASSERT_NE(kidCopy, nullptr);
    EXPECT_NE(kidCopy, kid);
    EXPECT_EQ(kidCopy->parentControl, clone);
    EXPECT_FALSE(GetGuiManager().IsRegistered(kidCopy)) << "a child's clone stays out of the registry";
    // The top-level clone got a serial of its own, but a child copy carries the serial of the
    // child it was copied from, so the serial alone does not tell those two apart.
    EXPECT_EQ(kidCopy->serial, kid->serial);
    EXPECT_TRUE(clone->GetChildInterface()->sharesResources);

    ASSERT_EQ(clone->ownMovies.size(), 2u) << "the unknown movie was never there";
    EXPECT_NE(clone->ownMovies[0]->ref.player, source->ownMovies[0]->ref.player);
    EXPECT_EQ(clone->ownMovies[0]->ref.player->GetMovieName(), "m1");
    EXPECT_TRUE(clone->ownMovies[0]->beforeDraw);
    EXPECT_EQ(clone->ownMovies[0]->playType, 3);
    EXPECT_EQ(clone->skins[0].spriteNames, std::vector<std::string>{"c"}) << "the copy's own sprites are its skin 0";
    EXPECT_EQ(source->skins[0].spriteNames, std::vector<std::string>{"a"});

    // A movie that can no longer be made is missing in a new clone.
    movies.known.erase("m2");
    CBaseGui* second = source->Clone();
    EXPECT_EQ(second->ownMovies.size(), 1u);
    // This extra clone also holds a count on the source. Were it not deleted here, the final check
    // that the source's count is back to 1 would fail.
    second->Release();
    CBaseGui::DeleteControl(second);

    // Swap: enabled flag and skin number stay; the arrangement and skins change hands.
    source->currentSkin = 1;
    // The state change swaps contents between the two objects and not the pointers. The variable
    // source still names the same object, but now has x 40 and sprite "c" from state 1.
    Layer(2)->SetState(1);
    EXPECT_FALSE(source->IsEnabled());
    EXPECT_EQ(source->position.x, 40.0f);
    EXPECT_EQ(source->skins[0].spriteNames, std::vector<std::string>{"c"});
    EXPECT_EQ(source->currentSkin, 1);
    EXPECT_TRUE(GetGuiManager().IsRegistered(source)) << "the registry follows the exchanged serials";
    EXPECT_TRUE(GetGuiManager().IsRegistered(clone));

    // Releasing the clone leaves the source's children and movies alone.
    ASSERT_NE(source->GetControl("k"), nullptr);
    // The release below destroys the clone's child interface, so the two controls must not share
    // one at this point.
    ASSERT_NE(clone->GetChildInterface(), source->GetChildInterface());
    const int liveBefore = movies.live;
    // The layer forgets the control first, then it is released, then deleted. These tests keep
    // this order for every control they take out of a layer by hand.
    Layer(2)->ForgetControl(clone);
    clone->Release();
    EXPECT_EQ(movies.live, liveBefore - 2);
    EXPECT_NE(source->GetControl("k"), nullptr);
    EXPECT_TRUE(GetGuiManager().IsRegistered(source->GetControl("k"))) << "its child copies leave the source's child";
    EXPECT_EQ(source->ownMovies.size(), 2u);
    CBaseGui::DeleteControl(clone);
    EXPECT_EQ(source->count, 1) << "the clone let go of its source";
}

TEST_F(BaseGuiTest, SourceDeletedBeforeItsClone) {
    auto* source = new TestControl();
    CBaseGui* clone = source->Clone();
    // One count is the control's own, the other is the clone's link. Release and DeleteControl
    // give up only the first, leaving 1, so the pointer stays usable until DestroyChildren drops
    // the link. After that it must not be touched.
    EXPECT_EQ(source->count, 2);
    source->Release();
    CBaseGui::DeleteControl(source);  // still alive: the clone holds it
    EXPECT_EQ(clone->cloneSource->count, 1);
    clone->DestroyChildren();          // lets go of the source, which goes now
    EXPECT_EQ(clone->cloneSource.get(), nullptr);
    clone->Release();
    CBaseGui::DeleteControl(clone);
    TestControl lone;
    lone.CopyChildrenTo(nullptr);
    EXPECT_EQ(lone.count, 1) << "no count for a null clone";
}

int g_hubCalls = 0;
void CountHubCall(EventSender, uintptr_t) { ++g_hubCalls; }

TEST_F(BaseGuiTest, ReleaseLeavesNothingBehind) {
    WriteLayout("l.xml", Ctrl("gone", "<unique_name>u</unique_name>") + Ctrl("d", "<type>Dialog</type>", "TestDialog"));
    ASSERT_TRUE(Load(1, "l.xml"));
    CGuiManager& m = GetGuiManager();
    CBaseGui* gone = Top(1, "gone");
    CBaseGui* dialog = Top(1, "d");
    m.SetFocusControl(gone);
    m.AddModalDialog(dialog);
    // Focus is set again after the dialog joins the modal list, so the control surely holds it
    // when released, whatever adding the dialog did to the focus.
    m.SetFocusControl(gone);
    g_pDebugControl = gone;
    g_hubCalls = 0;
    // The dialog is the sender and the control being released is the listener. The sender is still
    // alive when the message goes out, so silence can only come from the listener's entry having
    // been removed.
    GetEventManager().AddListener(0, 5, reinterpret_cast<EventSender>(dialog), reinterpret_cast<uintptr_t>(gone),
                                  CountHubCall);
    Layer(1)->ForgetControl(gone);
    gone->Release();
    CBaseGui::DeleteControl(gone);
    EXPECT_EQ(m.FindByUniqueName("u"), nullptr);
    EXPECT_EQ(m.GetFocusControl(), nullptr);
    EXPECT_EQ(g_pDebugControl, nullptr);
    GetEventManager().SendMessage(0, 5, reinterpret_cast<EventSender>(dialog));
    EXPECT_EQ(g_hubCalls, 0) << "the released control's registration went with it";

    m.SetFocusControl(dialog);
    Layer(1)->ForgetControl(dialog);
    dialog->Release();
    // Checked between Release and DeleteControl: the release itself takes the dialog out of the
    // modal list and clears the focus, before the object is deleted.
    EXPECT_TRUE(m.modal.empty());
    EXPECT_EQ(m.GetFocusControl(), nullptr);
    CBaseGui::DeleteControl(dialog);
    m.Update(0.1f);  // nothing dangling is reached
}

TEST_F(BaseGuiTest, DestroyChildrenDeletesTheChildrenAndTheirEntries) {
    WriteLayout("kids.xml", Ctrl("k", "<id>1</id><unique_name>kid</unique_name>"));
    WriteLayout("l.xml", Ctrl("p", "<ext_path>kids.xml</ext_path><sounds><sound><name>a</name></sound></sounds>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    CBaseGui* p = Top(1, "p");
    // Kept aside because DestroyChildren resets the member to -1, and the old number is needed to
    // ask the manager for the interface.
    const int childId = p->childInterfaceId;
    p->animationId = 12;
    p->DestroyChildren();
    EXPECT_EQ(p->childInterfaceId, -1);
    EXPECT_EQ(GetGuiManager().FindInterfaceById(childId), nullptr);
    EXPECT_EQ(GetGuiManager().FindByUniqueName("kid"), nullptr);
    // The sound slot itself remains and only its name is emptied, so index 0 is still valid here.
    EXPECT_TRUE(p->soundSet.sounds[0].name.empty());
    EXPECT_TRUE(p->states.empty());
    TestControl plain;
    plain.DestroyChildren();  // nothing to destroy
    Layer(1)->ForgetControl(p);
    p->Release();
    CBaseGui::DeleteControl(p);
    // One entry only, although both DestroyChildren and Release ran: the animation is given back
    // once.
    EXPECT_EQ(host.releasedAnimations, std::vector<int>{12});
}

TEST_F(BaseGuiTest, DialogsEnterAndLeaveTheModalList) {
    WriteLayout("l.xml", Ctrl("shown", "<type>Dialog</type><render_priority>3</render_priority>"
                                       "<render_over_scene>1</render_over_scene>", "CXDialog") +
                             Ctrl("closed", "<type>Dialog</type><visible>0</visible><render_over_scene>2</render_over_scene>",
                                  "CXDialog"));
    ASSERT_TRUE(Load(1, "l.xml"));
    auto* shown = dynamic_cast<CXDialog*>(Top(1, "shown"));
    auto* closed = dynamic_cast<CXDialog*>(Top(1, "closed"));
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(closed, nullptr);
    CGuiManager& m = GetGuiManager();
    EXPECT_EQ(shown->GetRenderPriority(), 3);
    EXPECT_TRUE(shown->IsRenderOverScene());
    EXPECT_EQ(closed->GetRenderPriority(), -1);
    // The layout says 2, and that does not count as true. The flag is not simply any non-zero
    // value.
    EXPECT_FALSE(closed->IsRenderOverScene());
    EXPECT_FALSE(closed->IsModeless());
    EXPECT_EQ(m.modal, std::list<CBaseGui*>{shown});

    EXPECT_TRUE(closed->ShowByCommand("anything"));
    // The list is compared in order: a dialog shown later goes to the back.
    EXPECT_EQ(m.modal, (std::list<CBaseGui*>{shown, closed}));
    closed->Show();  // already shown: not listed again
    EXPECT_EQ(m.modal.size(), 2u);
    closed->Close(1);
    EXPECT_EQ(closed->result, 1);
    EXPECT_EQ(m.modal, std::list<CBaseGui*>{shown});
    EXPECT_FALSE(closed->IsVisible());
    m.Update(0.1f);
    EXPECT_FALSE(closed->IsVisible()) << "a closed dialog stays closed";
    closed->SetVisible(true);
    // The state is forced by hand, and the code passed next, 0, differs from the stored 1, so an
    // unchanged result proves that Close did nothing.
    closed->dialogState = CXDialog::WaitingToClose;
    closed->Close(0);
    EXPECT_EQ(closed->result, 1) << "waiting to close: the close is ignored";
}

TEST_F(BaseGuiTest, AClosedDialogTellsItsListenersHowItClosed) {
    WriteLayout("l.xml", Ctrl("d", "<type>Dialog</type><visible>0</visible>", "CXDialog"));
    ASSERT_TRUE(Load(1, "l.xml"));
    auto* dialog = dynamic_cast<CXDialog*>(Top(1, "d"));
    ASSERT_NE(dialog, nullptr);
    // Static, because the listener is a lambda without captures and can reach only variables of
    // static storage. It is cleared since it outlives a single run of the test.
    static std::vector<int> heard;
    heard.clear();
    // Each event code doubles as the listener id, so the number the lambda receives tells which
    // event was sent.
    for (int code : {CXDialog::kDialogClosedWithResult, CXDialog::kDialogClosedWithoutResult})
        GetEventManager().AddListener(0, code, reinterpret_cast<EventSender>(dialog), static_cast<uintptr_t>(code),
                                      [](EventSender, uintptr_t c) { heard.push_back(static_cast<int>(c)); });
    dialog->Show();
    dialog->Close(0);
    dialog->Close(1);  // already closed: nothing more
    dialog->Show();
    dialog->Close(2);
    // Close(0) is heard as 10 and Close(2) as 9.
    EXPECT_EQ(heard, (std::vector<int>{10, 9}));
    // The listeners were registered under plain numbers and not under a control, so they are
    // removed by those same numbers here.
    GetEventManager().RemoveListenersOf(10);
    GetEventManager().RemoveListenersOf(9);
    GetEventManager().Update(0);
}

TEST_F(BaseGuiTest, DeveloperToolsPickMoveAndShowControls) {
    WriteLayout("l.xml", Ctrl("target", "<pos x=\"10\" y=\"20\"/>") + Ctrl("fps", "<visible>0</visible>") +
                             Ctrl("text_debug_gui_int", "<visible>0</visible><enable>0</enable>"));
    ASSERT_TRUE(Load(1, "l.xml"));
    auto* target = static_cast<TestControl*>(Top(1, "target"));
    target->hit = true;
    target->lastDrawPosition = target->position;
    DeveloperControlInput input;
    input.rightButtonHeld = true;
    input.dx = 1;
    input.debugInfo = true;
    // A single call both picks the control under the cursor and moves it: x goes from 10 to 11 by
    // dx, y stays 20, and the movement applied is returned.
    const engVector moved = RunDeveloperControlTools(input);
    EXPECT_EQ(g_pDebugControl, target);
    EXPECT_EQ(moved.x, 1.0f);
    EXPECT_EQ(target->position.x, 11.0f);
    CBaseGui* readout = Top(1, "text_debug_gui_int");
    // The layout declares the readout hidden and disabled, so the tool must have switched both on.
    EXPECT_TRUE(readout->IsVisible() && readout->IsEnabled());
    EXPECT_EQ(readout->GetText(), L"Debug Gui: target, coord X: 11, Y: 20, enable: 1, visible: 1");
    input.debugInfo = false;
    input.rightButtonHeld = false;
    RunDeveloperControlTools(input);
    EXPECT_EQ(readout->GetText(), L"");
    target->inspectorPosition = {5, 5};
    EXPECT_EQ(MoveDebugControl(3, 3).x, 0.0f) << "a control with an inspector position stays";
    target->hit = false;
    input.rightButtonHeld = true;
    RunDeveloperControlTools(input);
    EXPECT_EQ(g_pDebugControl, nullptr) << "right button over nothing clears the selection";

    // The first argument decides visibility. The control starts hidden, is shown with its text by
    // this call, and is hidden again by the next.
    UpdateFpsControl(true, 58);
    EXPECT_EQ(Top(1, "fps")->GetText(), L"FPS: 58");
    EXPECT_TRUE(Top(1, "fps")->IsVisible());
    UpdateFpsControl(false, 58);
    EXPECT_FALSE(Top(1, "fps")->IsVisible());
}

}  // namespace
