// The engine GUI container on scripted input: hover and capture, the order of mouse events, focus
// moves by the arrow keys, transitions, and the cursor sprite drawn through the recording device.
#include <gtest/gtest.h>

#include "tests/support/RecordingEngine.h"

#include <set>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "engine/gfx/RecordingDevice.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/EngineGui.h"
#include "engine/media/EngineGuiInput.h"
#include "engine/system/Engine_Impl.h"

namespace {

// Input set by hand: a test writes the fields and the container polls them. The sets down and up
// hold changes that belong to one frame, while held is the lasting state, so a press needs both
// down and held.
struct ScriptedInput : PolledInput {
    void GetMousePos(float* x, float* y) override { *x = mx, *y = my; }
    int GetMouseWheel() override { return wheel; }
    bool IsMouseOver() override { return over; }
    bool KeyDown(int k) override { return down.count(k) != 0; }
    bool KeyUp(int k) override { return up.count(k) != 0; }
    bool KeyState(int k) override { return held.count(k) != 0; }
    int GetKey() override { return key; }
    int GetChar() override { return chr; }
    // Drops what lasts a single frame. The mouse position, over and held stay as they were, so a
    // button remains pressed until the test clears held itself.
    void NextFrame() {
        down.clear(), up.clear();
        key = chr = wheel = 0;
    }
    float mx = 0, my = 0;
    int wheel = 0, key = 0, chr = 0;
    bool over = true;
    std::set<int> down, up, held;
};

// Logs every call as "<id>:<event>"; answers true to the events listed in `accept`.
struct LogControl : GuiControl {
    // Takes a position and a size but stores corners, as the control's rectangle is kept as x1,
    // y1, x2, y2.
    LogControl(std::vector<std::string>* log, int id_, float x, float y, float w, float h) : log(log) {
        id = id_;
        x1 = x, y1 = y, x2 = x + w, y2 = y + h;
    }
    void Note(const std::string& e) { log->push_back(std::to_string(id) + ":" + e); }
    // The event is logged before the answer is looked up, so refused events appear in the log too,
    // and a missing entry means the event was never sent.
    bool Answer(const std::string& e) {
        Note(e);
        return accept.count(e) != 0;
    }
    void Render() override { Note("render"); }
    bool IsSettled() override { return settled; }
    void OnFocus(bool g) override { Note(g ? "focus" : "blur"); }
    void OnHover(bool o) override { Note(o ? "hover" : "unhover"); }
    bool OnMouseMove(float x, float y) override {
        lastMove = {x, y};
        return Answer("move");
    }
    bool OnLeftButton(bool d) override { return Answer(d ? "ldown" : "lup"); }
    bool OnRightButton(bool d) override { return Answer(d ? "rdown" : "rup"); }
    bool OnWheel(int) override { return Answer("wheel"); }
    // Only the character goes into the name, not the key code: 'A' with character 97 is logged and
    // accepted as "key97".
    bool OnKey(int, int c) override { return Answer("key" + std::to_string(c)); }
    void OnLeave() override { Note("leave"); }
    void OnReset() override { Note("reset"); }
    void SetTint(uint32_t colour) override { tint = colour; }

    std::vector<std::string>* log;
    std::set<std::string> accept;
    bool settled = true;
    uint32_t tint = 0;
    std::pair<float, float> lastMove;
};

// The input is declared before the container because the container is built with its address.
struct GuiFixture : ::testing::Test {
    LogControl* Add(int id, float x, float y, float w = 10, float h = 10) {
        auto* c = new LogControl(&log, id, x, y, w, h);
        gui.AddControl(c);
        return c;
    }
    ScriptedInput in;
    EngineGuiObject gui{&in};
    std::vector<std::string> log;
};

TEST_F(GuiFixture, WithNoControlsOnlyTheMouseIsTracked) {
    in.mx = 33, in.my = 44;
    gui.BeginEnter();
    EXPECT_EQ(gui.Update(0.016f), 0);
    EXPECT_EQ(gui.MouseX(), 33);
    EXPECT_EQ(gui.MouseY(), 44);
    // With nothing to wait for, that first update ended the entering: a control added later that
    // is still moving in gets its key at once.
    LogControl* late = Add(4, 0, 0);
    late->accept = {"key97"};
    late->settled = false;
    gui.FocusControl(4);
    in.key = 'A', in.chr = 97;
    // Update answers with the id of the control that accepted an event, and 0 when none did.
    EXPECT_EQ(gui.Update(0), 4);
}

TEST_F(GuiFixture, TheLaterOfTwoOverlappingControlsTakesTheMouse) {
    Add(1, 0, 0, 20, 20);
    LogControl* top = Add(2, 10, 10, 20, 20);
    in.mx = 15, in.my = 17;
    EXPECT_EQ(gui.Update(0), 0);
    // Moves arrive relative to the control's own corner: 15 - 10 = 5 and 17 - 10 = 7.
    EXPECT_EQ(top->lastMove, std::make_pair(5.0f, 7.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"2:hover", "2:move"}));

    in.mx = 5, in.my = 5;  // only the lower one
    gui.Update(0);
    in.mx = 50;  // none
    gui.Update(0);
    // The old control loses the hover before the new one gains it. At x = 50 no control is under
    // the mouse, so control 1 gets only the unhover and no move.
    EXPECT_EQ(log, (std::vector<std::string>{"2:hover", "2:move", "2:unhover", "1:hover", "1:move", "1:unhover"}));
}

TEST_F(GuiFixture, MouseEventsStopAtTheFirstThatAnswersAndCaptureHoldsUntilRelease) {
    LogControl* c = Add(7, 0, 0, 10, 10);
    c->accept = {"ldown"};
    in.mx = in.my = 5;
    in.down = {1};
    in.held = {1};
    in.wheel = 2;
    EXPECT_EQ(gui.Update(0), 7);
    // The press gives the focus first and is then offered to the control. As it is accepted, the
    // wheel step of 2 and the move of the same frame are not sent.
    EXPECT_EQ(log, (std::vector<std::string>{"7:hover", "7:focus", "7:ldown"}));  // no wheel, no move
    EXPECT_EQ(gui.GetFocusedId(), 7);

    // Dragged outside: the captured control still gets the events.
    log.clear();
    in.NextFrame();
    in.mx = 100;
    EXPECT_EQ(gui.Update(0), 0);
    // The left button is still in held, so the control at 0 to 10 keeps the mouse at x = 100 and
    // no unhover is logged. It does not accept "move", so Update answers 0.
    EXPECT_EQ(log, (std::vector<std::string>{"7:move"}));

    // Released: this frame still goes to it, then the capture ends.
    log.clear();
    in.NextFrame();
    in.held.clear();
    in.up = {1};
    gui.Update(0);
    // The release is not in the accept list, so the move after it is sent as well.
    EXPECT_EQ(log, (std::vector<std::string>{"7:lup", "7:move"}));
    // Released: the next frame outside only leaves the hover.
    log.clear();
    in.NextFrame();
    gui.Update(0);
    EXPECT_EQ(log, (std::vector<std::string>{"7:unhover"}));
}

TEST_F(GuiFixture, ArrowKeysMoveTheFocusOverEligibleControls) {
    struct Case {
        // Bit 1 lets Left and Right move the focus, bit 2 does the same for Up and Down, and bit 4
        // lets it wrap round at the ends. A startId of 0 begins with no focus, as no control has
        // that id.
        int bits, startId, key, expectId;
    };
    const Case cases[] = {
        {1 | 4, 4, vk::Right, 1},   // wraps from the last to the first
        {1, 4, vk::Right, 4},       // no wrap: stays
        {1, 1, vk::Right, 3},       // skips the static control 2
        {1, 3, vk::Left, 1},
        {2, 1, vk::Down, 3},
        {1, 1, vk::Down, 1},        // vertical keys need bit 2
        {1, 0, vk::Right, 1},       // no focus: from the first
        {1, 0, vk::Left, 4},        // no focus: from the last
    };
    for (const Case& c : cases) {
        // Each case gets its own input and container, so no focus carries over from the case
        // before.
        ScriptedInput input;
        EngineGuiObject g(&input);
        std::vector<std::string> l;
        for (int id = 1; id <= 4; ++id) g.AddControl(new LogControl(&l, id, id * 100.0f, 0, 10, 10));
        g.FindControl(2)->isStatic = 1;
        g.SetNavigation(c.bits);
        g.FocusControl(c.startId);
        input.key = c.key;
        // The controls start at x = 100, 200, 300 and 400, so the mouse is over none of them and
        // only the key can change the focus.
        input.mx = -50;
        g.Update(0);
        EXPECT_EQ(g.GetFocusedId(), c.expectId) << c.bits << " " << c.startId << " " << c.key;
    }
}

TEST_F(GuiFixture, KeysGoToTheFocusedControl) {
    LogControl* c = Add(3, 0, 0);
    c->accept = {"key97"};
    gui.FocusControl(3);
    in.mx = -1;
    in.key = 'A', in.chr = 97;
    EXPECT_EQ(gui.Update(0), 3);
    gui.RemoveControl(3);  // no dangling focus
    EXPECT_EQ(gui.GetFocusedId(), 0);
    // The key is still set in the input, so an answer of 0 shows that it no longer reaches the
    // removed control.
    EXPECT_EQ(gui.Update(0), 0);
}

TEST_F(GuiFixture, TransitionsWaitForEveryControl) {
    LogControl* c = Add(3, 0, 0);
    c->accept = {"key97"};
    c->settled = false;
    gui.FocusControl(3);
    in.mx = -1;
    in.key = 'A', in.chr = 97;
    gui.BeginEnter();
    EXPECT_EQ(gui.Update(0), 0) << "the key waits while a control enters";
    c->settled = true;
    // The script never cleared the key, so this update polls the same 'A' again; the test does not
    // show the container storing a key.
    EXPECT_EQ(gui.Update(0), 3) << "then it reaches the focused control";
}

TEST_F(GuiFixture, ALeaveWaitsForEveryControlThenAnswersMinusOne) {
    LogControl* a = Add(1, 0, 0);
    LogControl* b = Add(2, 20, 0);
    gui.TintAll(0x80FF0000);
    EXPECT_EQ(a->tint, 0x80FF0000u);
    EXPECT_EQ(b->tint, 0x80FF0000u);

    in.mx = 5, in.my = 5;
    // Focus and hover are put on different controls, so the leave starts with both in use.
    gui.FocusControl(2);
    gui.Update(0);  // hovers 1
    log.clear();
    b->settled = false;
    gui.BeginLeave();
    // The log holds nothing but the two leave calls, so control 2 loses the focus without being
    // sent a blur.
    EXPECT_EQ(log, (std::vector<std::string>{"1:leave", "2:leave"}));
    EXPECT_EQ(gui.GetFocusedId(), 0) << "no focus while leaving";
    EXPECT_EQ(gui.Update(0), 0) << "control 2 is still moving out";
    b->settled = true;
    EXPECT_EQ(gui.Update(0), -1);
    EXPECT_EQ(gui.Update(0), -1) << "the finished leave is answered until the container enters again";
    gui.BeginEnter();
    EXPECT_EQ(gui.Update(0), 0);

    gui.FocusControl(1);
    log.clear();
    gui.ResetAll();
    // As with the leave, the focus is dropped without a blur: control 1 had it and logs only its
    // reset.
    EXPECT_EQ(log, (std::vector<std::string>{"1:reset", "2:reset"}));
    EXPECT_EQ(gui.GetFocusedId(), 0);
    in.mx = 5, in.my = 5;
    log.clear();
    gui.Update(0);
    // The mouse has not moved since the last update, so a hover that was still remembered would
    // make "1:move" the first entry.
    EXPECT_EQ(log.front(), "1:hover") << "the hover was forgotten, so it is gained again";
}

// The base supplies the engine and its recording device through Open; the texture is made on that
// engine, so it is freed before the engine is released.
struct GuiDrawFixture : ::testing::Test, RecordingEngine {
    void SetUp() override {
        ASSERT_TRUE(Open());
        tex = engine->Texture_Create(8, 8);
    }
    void TearDown() override {
        engine->Texture_Free(tex);
        engine->Release();
    }
    HTEXTURE tex = nullptr;
};

TEST_F(GuiDrawFixture, ControlsDrawInListOrderThenTheCursorOnlyOverTheWindow) {
    ScriptedInput in;
    EngineGuiObject gui(&in);
    std::vector<std::string> log;
    // All three controls share one rectangle, so their order can be read only from the log.
    gui.AddControl(new LogControl(&log, 1, 0, 0, 5, 5));
    gui.AddControl(new LogControl(&log, 2, 0, 0, 5, 5));
    gui.AddControl(new LogControl(&log, 3, 0, 0, 5, 5));
    gui.SetControlVisible(2, false);
    Sprite cursor(tex, 0, 0, 8, 8);
    gui.SetCursorSprite(&cursor);
    // No Update runs in this test and the scripted mouse stays at 0, 0, so a cursor at 120, 90
    // shows that Render uses the position stored here.
    gui.SetMousePos(120, 90);  // as the loading thread writes it

    device->draws.clear();
    ASSERT_TRUE(engine->Gfx_BeginScene());
    gui.Render();
    engine->Gfx_EndScene();
    EXPECT_EQ(log, (std::vector<std::string>{"1:render", "3:render"}));
    // The controls only write to the log when rendered, so the single recorded draw is the cursor
    // sprite.
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].vertices[0].x, 120);
    EXPECT_EQ(device->draws[0].vertices[0].y, 90);

    in.over = false;
    device->draws.clear();
    ASSERT_TRUE(engine->Gfx_BeginScene());
    gui.Render();
    engine->Gfx_EndScene();
    EXPECT_TRUE(device->draws.empty());
}

}  // namespace
