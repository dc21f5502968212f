// Scripted input: the --event texts, and the window events queued at the start of their frames.
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/ProgramOptions.h"
#include "app/ScriptedEvents.h"

namespace {
// Every event waiting in SDL's queue, taken out.
std::vector<SDL_Event> DrainScriptedQueue() {
    // Emptying the queue after each QueueScriptedEvents call lets the next check count only what
    // its own frame added.
    std::vector<SDL_Event> got;
    SDL_Event e;
    while (SDL_PollEvent(&e)) got.push_back(e);
    return got;
}
}  // namespace

TEST(ScriptedEvents, TextsAreParsedOrRefused) {
    // The same event is parsed into again and again, so a value left over from an earlier text
    // would show up in the later checks.
    ScriptedEvent e;
    ASSERT_TRUE(ParseScriptedEvent("60:move:950,720.5", &e));
    EXPECT_EQ(e.frame, 60u);
    EXPECT_EQ(e.kind, ScriptedEvent::kMove);
    EXPECT_FLOAT_EQ(e.x, 950);
    EXPECT_FLOAT_EQ(e.y, 720.5f);
    // Negative coordinates are accepted, so a script can point outside the picture.
    ASSERT_TRUE(ParseScriptedEvent("1:click:0,-3", &e));
    EXPECT_EQ(e.kind, ScriptedEvent::kClick);
    ASSERT_TRUE(ParseScriptedEvent("2:rclick:300,200", &e));
    EXPECT_EQ(e.kind, ScriptedEvent::kRightClick);
    EXPECT_FLOAT_EQ(e.y, 200);
    ASSERT_TRUE(ParseScriptedEvent("7:key:27", &e));
    EXPECT_EQ(e.kind, ScriptedEvent::kKey);
    EXPECT_EQ(e.key, 27);
    // The text keeps its case while the key is the capital letter: "n" gives the key 'N'.
    ASSERT_TRUE(ParseScriptedEvent("8:text:n", &e));
    EXPECT_EQ(e.kind, ScriptedEvent::kText);
    EXPECT_EQ(e.text, "n");
    EXPECT_EQ(e.key, 'N');
    // These two bytes are a single UTF-8 character. The key must go back to 0 here, since the text
    // before it left 'N' in the same event.
    ASSERT_TRUE(ParseScriptedEvent("8:text:\xC3\xA9", &e));
    EXPECT_EQ(e.key, 0) << "no key of its own";
    ASSERT_TRUE(ParseScriptedEvent("9:close", &e));
    EXPECT_EQ(e.kind, ScriptedEvent::kClose);
    EXPECT_EQ(e.frame, 9u);
    ASSERT_TRUE(ParseScriptedEvent("10:focus-out", &e));
    EXPECT_EQ(e.kind, ScriptedEvent::kFocusOut);
    ASSERT_TRUE(ParseScriptedEvent("11:focus-in", &e));
    EXPECT_EQ(e.kind, ScriptedEvent::kFocusIn);
    EXPECT_EQ(e.frame, 11u);
    // Frames count from 1 and must fit the frame number's range. Keys are whole numbers from 1 to
    // 255. A text is exactly one printable character, so two letters, a tab, or half of a two-byte
    // character are refused. Close and the focus kinds take nothing after their name, not even a
    // colon, and coordinates must be ordinary numbers of reasonable size.
    for (const char* bad : {"", "60", "60:move", "60:close:", "60:close:1", "0:close", "x:close", "60:closed", "0:focus-in", "60:focus", "60:focus-in:1", "0:move:1,2", "8:text:", "8:text:ab", "8:text:\t", "8:text:\xC3",
                            "8:text:\xA9", "x:move:1,2", "60:hover:1,2", "60:move:1",
                            "60:move:1,", "60:move:a,2", "60:move:nan,2", "60:move:1e9,2", "60:rclick:1", "60:key:0", "60:key:256",
                            "60:key:2.5", "-1:key:27", "999999999999:key:27"})
        EXPECT_FALSE(ParseScriptedEvent(bad, &e)) << bad;

    // Both spellings of the option, with a space and with an equals sign, add to the same list in
    // the order given, and an argument that is no option stays in commandLine.
    ProgramOptions o = ParseProgramOptions({"--event", "3:key:27", "--event=5:click:10,20", "log_adv"});
    EXPECT_EQ(o.error, "");
    ASSERT_EQ(o.events.size(), 2u);
    EXPECT_EQ(o.events[1].frame, 5u);
    EXPECT_EQ(o.commandLine, "log_adv");
    // A text that cannot be parsed is reported as an error of the whole command line instead of
    // being skipped silently.
    EXPECT_NE(ParseProgramOptions({"--event", "3:jump:1"}).error, "");
}

TEST(ScriptedEvents, AScriptedCloseIsTheWindowsCloseRequestInItsFrame) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
    // Starting SDL can put events of its own in the queue, and these would upset the exact counts
    // below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::vector<ScriptedEvent> events(1);
    ASSERT_TRUE(ParseScriptedEvent("5:close", &events[0]));
    QueueScriptedEvents(events, 4);
    EXPECT_TRUE(DrainScriptedQueue().empty());
    QueueScriptedEvents(events, 5);
    const std::vector<SDL_Event> queued = DrainScriptedQueue();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].type, SDL_QUIT);
    // Clicks and keys have a second half in the following frame, but a close has none.
    QueueScriptedEvents(events, 6);
    EXPECT_TRUE(DrainScriptedQueue().empty()) << "nothing to release";
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(ScriptedEvents, ClicksAndKeysGoDownInTheirFrameAndUpInTheNext) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // The right click falls in the frame in which the first two are released, so that one frame
    // holds both releases and a new press.
    std::vector<ScriptedEvent> events(3);
    ASSERT_TRUE(ParseScriptedEvent("5:click:10,20", &events[0]));
    ASSERT_TRUE(ParseScriptedEvent("5:key:27", &events[1]));
    ASSERT_TRUE(ParseScriptedEvent("6:rclick:30,40", &events[2]));
    QueueScriptedEvents(events, 4);
    EXPECT_TRUE(DrainScriptedQueue().empty());
    QueueScriptedEvents(events, 5);
    std::vector<SDL_Event> down = DrainScriptedQueue();
    ASSERT_EQ(down.size(), 3u);
    // The pointer is moved to the spot before the button goes down, so the program already has it
    // there when the press arrives.
    EXPECT_EQ(down[0].type, SDL_MOUSEMOTION);
    EXPECT_EQ(down[0].motion.x, 10);
    EXPECT_EQ(down[0].motion.y, 20);
    EXPECT_EQ(down[1].type, SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(down[1].button.button, SDL_BUTTON_LEFT);
    EXPECT_EQ(down[2].type, SDL_KEYDOWN);
    // Key 27 is translated, not passed on as a scancode: SDL's own scancode 27 is the X key.
    EXPECT_EQ(down[2].key.keysym.scancode, SDL_SCANCODE_ESCAPE);
    QueueScriptedEvents(events, 6);
    std::vector<SDL_Event> up = DrainScriptedQueue();
    // Releases of the frame before come first, then the presses of this frame. That way the left
    // button is up again before the pointer leaves for 30, 40 and the right button goes down.
    ASSERT_EQ(up.size(), 4u);
    EXPECT_EQ(up[0].type, SDL_MOUSEBUTTONUP);
    EXPECT_EQ(up[0].button.button, SDL_BUTTON_LEFT);
    EXPECT_EQ(up[1].type, SDL_KEYUP);
    EXPECT_EQ(up[2].type, SDL_MOUSEMOTION);  // the right click's own frame
    EXPECT_EQ(up[3].type, SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(up[3].button.button, SDL_BUTTON_RIGHT);
    QueueScriptedEvents(events, 7);
    std::vector<SDL_Event> rightUp = DrainScriptedQueue();
    ASSERT_EQ(rightUp.size(), 1u);
    EXPECT_EQ(rightUp[0].type, SDL_MOUSEBUTTONUP);
    EXPECT_EQ(rightUp[0].button.button, SDL_BUTTON_RIGHT);
    // Each release is sent once, so the frame after the last one is empty.
    QueueScriptedEvents(events, 8);
    EXPECT_TRUE(DrainScriptedQueue().empty());
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(ScriptedEvents, ATypedCharacterIsItsKeyDownCarryingTheTextThenTheKeyUp) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::vector<ScriptedEvent> events(1);
    ASSERT_TRUE(ParseScriptedEvent("3:text:A", &events[0]));
    QueueScriptedEvents(events, 3);
    const std::vector<SDL_Event> down = DrainScriptedQueue();
    // The order is that of a real keyboard: the key goes down first, then the character it
    // produced arrives as a separate text event.
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(down[0].type, SDL_KEYDOWN);
    EXPECT_EQ(down[0].key.keysym.scancode, SDL_SCANCODE_A);
    EXPECT_EQ(down[1].type, SDL_TEXTINPUT);
    EXPECT_STREQ(down[1].text.text, "A");
    QueueScriptedEvents(events, 4);
    const std::vector<SDL_Event> up = DrainScriptedQueue();
    // Only the key has a release; the text is not sent a second time.
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, SDL_KEYUP);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(ScriptedEvents, DragTextsGiveBothEndsAndTheirFramesOrAreRefused) {
    ScriptedEvent e;
    ASSERT_TRUE(ParseScriptedEvent("40:drag:474,324,744,344", &e));
    EXPECT_EQ(e.frame, 40u);
    EXPECT_EQ(e.kind, ScriptedEvent::kDrag);
    EXPECT_FLOAT_EQ(e.x, 474);
    EXPECT_FLOAT_EQ(e.y, 324);
    EXPECT_FLOAT_EQ(e.toX, 744);
    EXPECT_FLOAT_EQ(e.toY, 344);
    // The fifth number is optional, and without it the drag takes the default number of frames.
    EXPECT_EQ(e.steps, kScriptedDragFrames) << "the frames left out";
    ASSERT_TRUE(ParseScriptedEvent("1:drag:0,0,-5.5,3,1", &e));
    EXPECT_EQ(e.steps, 1u);
    EXPECT_FLOAT_EQ(e.toX, -5.5f);
    // 600 is the largest count accepted; 601 is among the refused texts below.
    ASSERT_TRUE(ParseScriptedEvent("1:drag:0,0,5,3,600", &e));
    EXPECT_EQ(e.steps, kScriptedDragFramesLimit);
    // A drag needs four coordinates and may add one whole frame count of at least 1, with no
    // trailing comma. The last text shows that the longer form belongs to drags alone, since a
    // click with three numbers is refused.
    for (const char* bad : {"1:drag:", "1:drag:1,2", "1:drag:1,2,3", "1:drag:1,2,3,", "1:drag:1,2,3,4,", "1:drag:1,2,3,4,0",
                            "1:drag:1,2,3,4,601", "1:drag:1,2,3,4,2.5", "1:drag:1,2,3,4,-1", "1:drag:1,2,3,4,5,6",
                            "1:drag:1,2,nan,4", "1:drag:1,2,3,1e9", "0:drag:1,2,3,4", "1:drag:a,2,3,4", "1:click:1,2,3"})
        EXPECT_FALSE(ParseScriptedEvent(bad, &e)) << bad;
    EXPECT_EQ(ParseProgramOptions({"--event", "3:drag:1,2,3,4,5"}).error, "");
    EXPECT_NE(ParseProgramOptions({"--event", "3:drag:1,2"}).error, "");
}

TEST(ScriptedEvents, ADragPressesAtItsStartMovesAStepAFrameAndReleasesAtItsEndTheFrameAfter) {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::vector<ScriptedEvent> events(1);
    // The drag covers six frames: the press in 5, the four moves in 6 to 9, and the release in 10.
    ASSERT_TRUE(ParseScriptedEvent("5:drag:100,200,140,100,4", &events[0]));
    QueueScriptedEvents(events, 4);
    EXPECT_TRUE(DrainScriptedQueue().empty()) << "nothing before its frame";
    QueueScriptedEvents(events, 5);
    const std::vector<SDL_Event> down = DrainScriptedQueue();
    // The press frame makes no progress along the path; the first step comes a frame later.
    ASSERT_EQ(down.size(), 2u);
    EXPECT_EQ(down[0].type, SDL_MOUSEMOTION);
    EXPECT_EQ(down[0].motion.x, 100);
    EXPECT_EQ(down[0].motion.y, 200);
    EXPECT_EQ(down[1].type, SDL_MOUSEBUTTONDOWN);
    EXPECT_EQ(down[1].button.button, SDL_BUTTON_LEFT);
    // Four steps of (10, -25): one move a frame, the button held.
    const int expected[4][2] = {{110, 175}, {120, 150}, {130, 125}, {140, 100}};
    // Steps count from 1 because step 0 is the press itself. Step 4 lands exactly on the end
    // point, 100 + 4 * 10 = 140 and 200 - 4 * 25 = 100.
    for (uint32_t step = 1; step <= 4; ++step) {
        QueueScriptedEvents(events, 5 + step);
        const std::vector<SDL_Event> moved = DrainScriptedQueue();
        ASSERT_EQ(moved.size(), 1u) << "step " << step;
        EXPECT_EQ(moved[0].type, SDL_MOUSEMOTION);
        EXPECT_EQ(moved[0].motion.x, expected[step - 1][0]) << "step " << step;
        EXPECT_EQ(moved[0].motion.y, expected[step - 1][1]) << "step " << step;
    }
    // The release waits one frame after the last move (5 + 4 + 1 = 10), so the program gets a
    // frame with the button still held at the end point.
    QueueScriptedEvents(events, 10);
    const std::vector<SDL_Event> up = DrainScriptedQueue();
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].type, SDL_MOUSEBUTTONUP);
    EXPECT_EQ(up[0].button.button, SDL_BUTTON_LEFT);
    // No further move comes with the release, so the button event itself has to carry the end
    // point.
    EXPECT_EQ(up[0].button.x, 140);
    EXPECT_EQ(up[0].button.y, 100);
    QueueScriptedEvents(events, 11);
    EXPECT_TRUE(DrainScriptedQueue().empty()) << "nothing after the release";
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
