// The input event record the engine queues for each key, button, wheel and mouse move.
#pragma once

struct InputEvent {
    int type = 0;   // event type
    int key = 0;    // virtual-key number
    int flags = 0;  // modifier and repeat flags
    int chr = 0;    // character (0 if none)
    int wheel = 0;  // wheel steps
    float x = 0;    // mouse position
    float y = 0;
};
