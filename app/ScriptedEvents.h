// Input scripted on the command line for headless runs: "--event FRAME:move:X,Y",
// "FRAME:click:X,Y", "FRAME:rclick:X,Y", "FRAME:key:CODE" or "FRAME:text:C" (repeatable; design
// coordinates, Windows key numbers, one typed character in UTF-8). Each is queued into the window's
// event queue at the start of its frame; a click presses the left button there (a right click the
// right one) and releases it on the next frame, a key likewise; a typed character is the key down of its letter or digit key (none for another
// character) carrying the character, released on the next frame.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ScriptedEvent {
    enum Kind { kMove, kClick, kKey, kText, kRightClick };
    uint32_t frame = 0;  // 1 = the first frame
    Kind kind = kMove;
    float x = 0, y = 0;
    int key = 0;
    std::string text;  // kText: the character's UTF-8 bytes
};

// False for a malformed text (nothing is stored then).
bool ParseScriptedEvent(const std::string& text, ScriptedEvent* event);

// Queues the events of that frame (and the releases of the frame before) into SDL.
void QueueScriptedEvents(const std::vector<ScriptedEvent>& events, uint32_t frame);
