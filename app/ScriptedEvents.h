// Input scripted on the command line for headless runs: "--event FRAME:move:X,Y",
// "FRAME:click:X,Y", "FRAME:rclick:X,Y", "FRAME:drag:X1,Y1,X2,Y2[,FRAMES]", "FRAME:key:CODE" or
// "FRAME:text:C", "FRAME:close", "FRAME:focus-out" or "FRAME:focus-in" (repeatable; design
// coordinates, Windows key numbers, one typed character in UTF-8; "close" is the window's close
// request, "focus-out" and "focus-in" the window losing and gaining the keyboard focus).
// Each is queued into the window's event queue at the start of its frame; a click presses the left
// button there (a right click the right one) and releases it on the next frame, a key likewise; a
// drag presses the left button at (X1, Y1), moves the pointer in FRAMES equal steps (10 when left
// out, at most kScriptedDragFramesLimit), one a frame, to (X2, Y2) and releases it there on the frame
// after the last step; a typed character is the key down of its letter or digit key (none for
// another character) carrying the character, released on the next frame.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kScriptedDragFrames = 10;
constexpr uint32_t kScriptedDragFramesLimit = 600;

struct ScriptedEvent {
    enum Kind { kMove, kClick, kKey, kText, kRightClick, kDrag, kClose, kFocusOut, kFocusIn };
    uint32_t frame = 0;  // 1 = the first frame
    Kind kind = kMove;
    float x = 0, y = 0;
    float toX = 0, toY = 0;  // kDrag: where the pointer is released
    uint32_t steps = 0;      // kDrag: the frames the pointer takes from (x, y) to (toX, toY)
    int key = 0;
    std::string text;  // kText: the character's UTF-8 bytes
};

// False for a malformed text (nothing is stored then).
bool ParseScriptedEvent(const std::string& text, ScriptedEvent* event);

// Queues the events of that frame (and the releases of the frame before) into SDL.
void QueueScriptedEvents(const std::vector<ScriptedEvent>& events, uint32_t frame);
