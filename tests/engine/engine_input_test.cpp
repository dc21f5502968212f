// Input: SDL events pushed into the queue come out of the frame loop as the engine's input records
// with virtual-key numbers, flags, clamped positions, wheel notches and per-frame key flags.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine/platform/KeyMap.h"
#include "tests/support/EngineHarness.h"

namespace {

// Feeds synthetic SDL events to the engine and checks what a frame callback can read from them.
// The fixture's small helpers push one event each, addressed to the engine's window; Frame or
// RunScript then runs the engine loop, and the callback copies the key tables and drains the event
// queue into a Snapshot. Reading happens inside the callback because the records and went-down
// flags belong to a single frame. Clock moves made through the harness decide whether focus
// changes are accepted. Held-key state, unlike the per-frame flags, carries over from one frame to
// the next.
struct Snapshot {
    std::vector<InputEvent> events;
    bool down[256] = {}, up[256] = {};
    int wheel = 0, lastKey = 0, lastChar = 0;
    bool stateA = false;
};

struct InputFixture : ::testing::Test {
    // The window id exists only after a successful Initiate. Should the assertion fail, googletest
    // skips the test body, so no test pushes events with id 0.
    void SetUp() override {
        ASSERT_TRUE(h.Initiate()) << h.engine->System_GetErrorMessage();
        windowId = SDL_GetWindowID(h.engine->Window()->Handle());
    }

    // Runs one frame over the pushed events and records what the frame callback could read.
    Snapshot Frame() {
        // The callback lambda captures nothing, so it reaches the local snapshot through this
        // static pointer. It is set again on each call and is valid only while System_Start below
        // is running.
        static Snapshot* out;
        Snapshot snap;
        out = &snap;
        harness::onFrame = [] {
            Engine* e = Engine_Impl::Current();
            // Went-down and went-up are separate tables; a key pressed and released within one
            // frame is set in both.
            for (int k = 0; k < 256; ++k) out->down[k] = e->Input_KeyDown(k), out->up[k] = e->Input_KeyUp(k);
            out->wheel = e->Input_GetMouseWheel();
            out->lastKey = e->Input_GetKey();
            out->lastChar = e->Input_GetChar();
            out->stateA = e->Input_GetKeyState('A');
            InputEvent ev;
            while (e->Input_GetEvent(&ev)) out->events.push_back(ev);
            // Returning true ends the loop, so System_Start comes back after exactly one frame
            // with the snapshot filled.
            return true;
        };
        EXPECT_TRUE(h.engine->System_Start());
        return snap;
    }

    // One frame per step: each step pushes the events its frame will see.
    std::vector<Snapshot> RunScript(std::vector<std::function<void()>> steps) {
        // Static pointers again, for the capture-free lambda; both targets are locals of this call
        // and outlive the loop it runs.
        static std::vector<Snapshot>* out;
        static std::vector<std::function<void()>>* script;
        std::vector<Snapshot> frames;
        out = &frames;
        script = &steps;
        // The first step runs before the loop starts, so its events are waiting for the first
        // frame. The list must not be empty, since front() needs an element.
        steps.front()();
        harness::onFrame = [] {
            Engine* e = Engine_Impl::Current();
            Snapshot snap;
            for (int k = 0; k < 256; ++k) snap.down[k] = e->Input_KeyDown(k), snap.up[k] = e->Input_KeyUp(k);
            InputEvent ev;
            while (e->Input_GetEvent(&ev)) snap.events.push_back(ev);
            snap.stateA = e->Input_GetKeyState('A');
            // Storing the snapshot first makes out->size() the index of the next step. With three
            // steps, frame 1 stores one snapshot and runs step 1, frame 2 runs step 2, and frame 3
            // reaches the size of 3 and ends the loop. The wheel, lastKey and lastChar fields are
            // not filled here and stay 0.
            out->push_back(snap);
            if (out->size() >= script->size()) return true;
            (*script)[out->size()]();
            return false;
        };
        EXPECT_TRUE(h.engine->System_Start());
        return frames;
    }

    // Only the scancode and modifiers are filled in; the keysym's own key code stays 0. SDL copies
    // the event into its queue, so the local may go out of scope.
    void Key(bool down, SDL_Scancode code, uint16_t mods = 0, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = windowId;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mods;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
    void Text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = windowId;
        // Copies at most one byte less than the buffer; the event was zeroed, so the text stays
        // terminated even when it is cut.
        std::strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
        SDL_PushEvent(&e);
    }
    void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = windowId;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    // A clicks value of 2 marks the press as the second half of a double click.
    void Button(bool down, uint8_t button, int x, int y, uint8_t clicks = 1) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = windowId;
        e.button.button = button;
        e.button.clicks = clicks;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void Wheel(int notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = windowId;
        e.wheel.y = notches;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&e);
    }
    void Window(uint8_t event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId;
        e.window.event = event;
        SDL_PushEvent(&e);
    }

    EngineHarness h;
    uint32_t windowId = 0;
};

}  // namespace

TEST(KeyMap, ScancodesGiveTheGamesVirtualKeys) {
    // Several keys may share one number: both Enter keys give 13, and left or right Shift, Ctrl
    // and Alt give 16, 17 and 18. Keypad digits keep their own range, 96 to 105, apart from '0' to
    // '9'. An unknown scancode gives 0.
    const std::pair<SDL_Scancode, int> table[] = {
        {SDL_SCANCODE_RETURN, 13},  {SDL_SCANCODE_KP_ENTER, 13}, {SDL_SCANCODE_ESCAPE, 27},  {SDL_SCANCODE_SPACE, 0x20},
        {SDL_SCANCODE_BACKSPACE, 8}, {SDL_SCANCODE_TAB, 9},       {SDL_SCANCODE_A, 'A'},      {SDL_SCANCODE_Z, 'Z'},
        {SDL_SCANCODE_0, '0'},      {SDL_SCANCODE_1, '1'},       {SDL_SCANCODE_9, '9'},      {SDL_SCANCODE_F1, 112},
        {SDL_SCANCODE_F12, 123},    {SDL_SCANCODE_LEFT, 37},     {SDL_SCANCODE_UP, 38},      {SDL_SCANCODE_RIGHT, 39},
        {SDL_SCANCODE_DOWN, 40},    {SDL_SCANCODE_LSHIFT, 16},   {SDL_SCANCODE_RCTRL, 17},   {SDL_SCANCODE_LALT, 18},
        {SDL_SCANCODE_KP_0, 96},    {SDL_SCANCODE_KP_9, 105},    {SDL_SCANCODE_DELETE, 46},  {SDL_SCANCODE_GRAVE, 192},
        {SDL_SCANCODE_PAGEUP, 33},  {SDL_SCANCODE_HOME, 36},     {SDL_SCANCODE_MINUS, 189},  {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (auto [code, key] : table) EXPECT_EQ(platform::VirtualKeyFromScancode(code), key) << code;
}

TEST_F(InputFixture, KeyNamesAndOutOfRangeKeys) {
    Engine* e = h.engine;
    // Numbers inside the table without a name (3, 255) and numbers outside it (-1, 256, 100000)
    // all answer "?", so a caller gets a printable string for each of them.
    const std::pair<int, const char*> names[] = {{1, "Left Mouse Button"}, {13, "Enter"}, {27, "Escape"}, {32, "Space"},
                                                 {'7', "7"}, {'Q', "Q"}, {105, "NumPad 9"}, {123, "F12"},
                                                 {222, "Apostrophe"}, {3, "?"}, {255, "?"}, {-1, "?"}, {256, "?"},
                                                 {100000, "?"}};
    for (auto [key, name] : names) EXPECT_STREQ(e->Input_GetKeyName(key), name) << key;
    // Numbers outside 0..255 are refused instead of reading or writing past the key tables.
    e->Input_SetKeyState(-5, 1);
    e->Input_SetKeyState(4096, 1);
    // The forced state for -5 above must not have been stored anywhere it can be read back.
    EXPECT_FALSE(e->Input_GetKeyState(-5));
    EXPECT_FALSE(e->Input_KeyDown(1000));
    EXPECT_FALSE(e->Input_KeyUp(-1));
}

TEST_F(InputFixture, KeysBecomeRecordsWithFlagsAndCharacters) {
    // Four events are pushed but three records are expected: the text event adds no record of its
    // own, only a character to the key-down before it.
    Key(true, SDL_SCANCODE_A, KMOD_LSHIFT | KMOD_CAPS);
    Text("A");
    Key(true, SDL_SCANCODE_RETURN, KMOD_LCTRL | KMOD_NUM);
    Key(false, SDL_SCANCODE_A, KMOD_LALT);
    Snapshot s = Frame();
    ASSERT_EQ(s.events.size(), 3u);
    EXPECT_EQ(s.events[0].type, INPUT_KEYDOWN);
    EXPECT_EQ(s.events[0].key, 'A');
    // Each record takes its flags from its own event: Shift and Caps Lock here, Ctrl and Num Lock
    // for Enter, Alt for the key up. Nothing carries over between them.
    EXPECT_EQ(s.events[0].flags, INPUT_FLAG_SHIFT | INPUT_FLAG_CAPSLOCK);
    EXPECT_EQ(s.events[0].chr, 'A') << "the typed text belongs to the key-down before it";
    EXPECT_EQ(s.events[1].key, 13);
    EXPECT_EQ(s.events[1].flags, INPUT_FLAG_CTRL | INPUT_FLAG_NUMLOCK);
    EXPECT_EQ(s.events[1].chr, 13);
    EXPECT_EQ(s.events[2].type, INPUT_KEYUP);
    EXPECT_EQ(s.events[2].flags, INPUT_FLAG_ALT);
    EXPECT_EQ(s.events[2].chr, 'A') << "a key up carries its key's character";
    // A went down and up within this frame, so both flags are set; Enter only went down.
    EXPECT_TRUE(s.down[int{'A'}] && s.up[int{'A'}] && s.down[13] && !s.up[13]);
    // The key up of A came after Enter, yet the last key is still Enter: a release does not
    // replace it.
    EXPECT_EQ(s.lastKey, 13);
    EXPECT_EQ(s.lastChar, 13);
    // Keyboard positions take the engine's mouse position.
    float mx, my;
    h.engine->Input_GetMousePos(&mx, &my);
    EXPECT_EQ(s.events[0].x, mx);

    // The next frame starts empty.
    Snapshot next = Frame();
    EXPECT_TRUE(next.events.empty());
    EXPECT_FALSE(next.down[int{'A'}]);
    EXPECT_EQ(next.lastKey, 0);
}

TEST_F(InputFixture, NonAsciiTextAndHeldState) {
    Key(true, SDL_SCANCODE_A);
    // The two UTF-8 bytes decode to one character: (0xC3 & 0x1F) << 6 gives 0xC0, and 0xA9 & 0x3F
    // adds 0x29, making 0xE9.
    Text("\xC3\xA9");  // é
    Snapshot s = Frame();
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_EQ(s.events[0].chr, 0xE9);
    EXPECT_TRUE(s.stateA) << "the key is held until its key up";
    // The key up comes in a later frame, which shows that the held state lasts across frames until
    // then.
    Key(false, SDL_SCANCODE_A);
    EXPECT_FALSE(Frame().stateA);
}

TEST_F(InputFixture, AutoRepeatIsQueuedWithoutWentDown) {
    Key(true, SDL_SCANCODE_SPACE, 0, true);
    Snapshot s = Frame();
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_EQ(s.events[0].key, 0x20);
    EXPECT_EQ(s.events[0].flags, INPUT_FLAG_REPEAT);
    // The record is there for text-like repetition, but the went-down flag reports real presses
    // only, so a held key does not trigger twice.
    EXPECT_FALSE(s.down[0x20]);
}

TEST_F(InputFixture, DisabledKeyboardStillQueuesButReportsNoKeys) {
    h.engine->Input_SetEnabled(false);
    Key(true, SDL_SCANCODE_A);
    Snapshot s = Frame();
    // Disabling affects the polled key state, not the queue: the record still arrives while both
    // key queries say no.
    EXPECT_EQ(s.events.size(), 1u);
    EXPECT_FALSE(s.down[int{'A'}]);
    EXPECT_FALSE(s.stateA);
    // Forced after the frame and while input is still disabled, so the true answer can only come
    // from the forced state.
    h.engine->Input_SetKeyState('A', 1);
    EXPECT_TRUE(h.engine->Input_GetKeyState('A')) << "a forced key reports held regardless";
    h.engine->Input_SetEnabled(true);
}

TEST_F(InputFixture, MouseMovesMergeAndClamp) {
    Motion(10, 10);
    Motion(20, 20);
    // Both limits of the 800x600 screen are hit at once: x is raised from -5 to 0 and y lowered
    // from 900 to 599, the last pixel row.
    Motion(-5, 900);  // consecutive moves collapse into the last one
    Snapshot s = Frame();
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_EQ(s.events[0].type, INPUT_MOUSEMOVE);
    EXPECT_EQ(s.events[0].key, 0);
    EXPECT_EQ(s.events[0].x, 0);
    EXPECT_EQ(s.events[0].y, 599);
    float x, y;
    h.engine->Input_GetMousePos(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 599);

    const std::pair<std::pair<int, int>, std::pair<float, float>> clamps[] = {
        {{799, 0}, {799, 0}}, {{800, 600}, {799, 599}}, {{400, -1}, {400, 0}}, {{100000, 5}, {799, 5}}};
    // Each position gets a frame of its own; pushed together, the moves would merge and only the
    // last could be checked.
    for (auto [in, want] : clamps) {
        Motion(in.first, in.second);
        Snapshot m = Frame();
        ASSERT_EQ(m.events.size(), 1u);
        EXPECT_EQ(m.events[0].x, want.first);
        EXPECT_EQ(m.events[0].y, want.second);
    }
}

TEST_F(InputFixture, ButtonsDoubleClicksAndWheel) {
    Button(true, SDL_BUTTON_LEFT, 5, 6);
    Button(false, SDL_BUTTON_LEFT, 5, 6);
    Button(true, SDL_BUTTON_LEFT, 5, 6, 2);
    Button(true, SDL_BUTTON_RIGHT, 7, 8);
    Wheel(-1);
    Wheel(-1);
    Snapshot s = Frame();
    // Six events give six records: unlike moves, the two wheel turns stay separate, and only the
    // per-frame wheel value adds them up to -2.
    ASSERT_EQ(s.events.size(), 6u);
    const int types[] = {INPUT_MBUTTONDOWN, INPUT_MBUTTONUP, INPUT_MBUTTONDOWN, INPUT_MBUTTONDOWN,
                         INPUT_MOUSEWHEEL, INPUT_MOUSEWHEEL};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(s.events[i].type, types[i]) << i;
    EXPECT_EQ(s.events[0].key, 1);
    EXPECT_EQ(s.events[0].flags & INPUT_FLAG_REPEAT, 0);
    EXPECT_EQ(s.events[0].x, 5);
    EXPECT_EQ(s.events[0].y, 6);
    EXPECT_EQ(s.events[2].flags & INPUT_FLAG_REPEAT, INPUT_FLAG_REPEAT) << "a double click is a repeated down";
    EXPECT_EQ(s.events[3].key, 2);
    EXPECT_EQ(s.events[4].key, 0);
    EXPECT_EQ(s.events[4].wheel, -1);
    EXPECT_EQ(s.wheel, -2);
    // Left is key 1 and right is key 2 in the same tables as the keyboard, so buttons are polled
    // like keys.
    EXPECT_TRUE(s.down[1] && s.up[1] && s.down[2]);
    EXPECT_EQ(s.lastKey, 2);
    EXPECT_TRUE(h.engine->Input().captured) << "a held button keeps the mouse captured";
    // The right button's release alone ends the capture, although the second left press was given
    // no release of its own.
    Button(false, SDL_BUTTON_RIGHT, 7, 8);
    Frame();
    EXPECT_FALSE(h.engine->Input().captured);
}

TEST_F(InputFixture, FocusEventsReachTheCallbacksAndStopTheQueue) {
    static int lost, gained;
    lost = gained = 0;
    // The comma expression counts the call and then returns false.
    harness::onFocusLost = [] { return ++lost, false; };
    harness::onFocusGain = [] { return ++gained, false; };
    h.engine->System_SetStateFunc(StateFocusLostFunc, harness::FocusLost);
    h.engine->System_SetStateFunc(StateFocusGainFunc, harness::FocusGain);
    h.engine->System_SetStateBool(StateKeepRunning, true);  // frames go on while unfocused

    std::vector<Snapshot> frames = RunScript({
        [&] {
            // Both events are handled in the same pass and in this order: the focus loss makes the
            // window inactive before the key arrives, so the key is dropped.
            Window(SDL_WINDOWEVENT_FOCUS_LOST);
            Key(true, SDL_SCANCODE_B);  // not queued: the window is inactive
        },
        [&] {
            h.clock.now += 1000;  // more than 300 ms later
            Window(SDL_WINDOWEVENT_FOCUS_GAINED);
        },
        [&] { Window(SDL_WINDOWEVENT_FOCUS_GAINED); },  // no change: nothing is called
    });
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(frames[0].events.empty());
    EXPECT_FALSE(frames[0].down[int{'B'}]);
    EXPECT_EQ(gained, 1);
    // One record only, the move made by the engine itself; no mouse event was pushed in this step.
    ASSERT_EQ(frames[1].events.size(), 1u);
    EXPECT_EQ(frames[1].events[0].type, INPUT_MOUSEMOVE) << "regaining focus queues a move to the cursor";
    EXPECT_TRUE(frames[2].events.empty());
}

TEST_F(InputFixture, ActivationRightAfterAMinimiseIsIgnored) {
    static int gained;
    gained = 0;
    harness::onFocusGain = [] { return ++gained, false; };
    h.engine->System_SetStateFunc(StateFocusGainFunc, harness::FocusGain);
    h.engine->System_SetStateBool(StateKeepRunning, true);
    RunScript({
        [&] {
            // Minimising and losing focus come in one step, and the next step does not move the
            // clock forward by hand, so the focus gain falls inside the 300 ms. Compare the test
            // above, where 1000 ms are added first and the gain is accepted.
            Window(SDL_WINDOWEVENT_MINIMIZED);
            Window(SDL_WINDOWEVENT_FOCUS_LOST);
        },
        [&] { Window(SDL_WINDOWEVENT_FOCUS_GAINED); },  // within 300 ms of the last activation change
    });
    EXPECT_EQ(gained, 0) << "the activation that follows a minimise within 300 ms is ignored";
    EXPECT_FALSE(h.engine->IsActive());
}

TEST_F(InputFixture, KeysHeldWhenFocusGoesAreReleased) {
    h.engine->System_SetStateBool(StateKeepRunning, true);
    std::vector<Snapshot> frames = RunScript({
        [&] { Key(true, SDL_SCANCODE_A); },
        [&] { Window(SDL_WINDOWEVENT_FOCUS_LOST); },  // the key up goes to another window
        [&] {
            // Without this jump the focus gain would be ignored, and the last check would pass
            // merely because the window is inactive, proving nothing about the released key.
            h.clock.now += 1000;
            Window(SDL_WINDOWEVENT_FOCUS_GAINED);
        },
    });
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_TRUE(frames[0].stateA);
    EXPECT_FALSE(frames[1].stateA) << "nothing is reported held while inactive";
    EXPECT_FALSE(frames[2].stateA) << "a key held when focus went is not stuck down afterwards";
}
