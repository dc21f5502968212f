// The input event record the engine queues for each key, button, wheel and mouse move, with its
// type numbers, flag bits and the virtual-key numbers game code compares against.
#pragma once

// Event types.
enum : int {
    INPUT_KEYDOWN = 1,
    INPUT_KEYUP = 2,
    INPUT_MBUTTONDOWN = 3,
    INPUT_MBUTTONUP = 4,
    INPUT_MOUSEMOVE = 5,
    INPUT_MOUSEWHEEL = 6,
};

// Flag bits.
enum : int {
    INPUT_FLAG_SHIFT = 1,
    INPUT_FLAG_CTRL = 2,
    INPUT_FLAG_ALT = 4,
    INPUT_FLAG_CAPSLOCK = 8,
    INPUT_FLAG_SCROLLLOCK = 16,
    INPUT_FLAG_NUMLOCK = 32,
    INPUT_FLAG_REPEAT = 64,  // an auto-repeated key, or a double click
};

// Virtual-key numbers (letters and digits are their upper-case ASCII codes).
enum : int {
    KEY_LBUTTON = 1, KEY_RBUTTON = 2, KEY_MBUTTON = 4,
    KEY_BACKSPACE = 8, KEY_TAB = 9, KEY_ENTER = 13,
    KEY_SHIFT = 16, KEY_CTRL = 17, KEY_ALT = 18, KEY_PAUSE = 19, KEY_CAPSLOCK = 20,
    KEY_ESCAPE = 27, KEY_SPACE = 32,
    KEY_PGUP = 33, KEY_PGDN = 34, KEY_END = 35, KEY_HOME = 36,
    KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40,
    KEY_INSERT = 45, KEY_DELETE = 46,
    KEY_0 = 48, KEY_9 = 57, KEY_A = 65, KEY_Z = 90,
    KEY_LWIN = 91, KEY_RWIN = 92, KEY_APPS = 93,
    KEY_NUMPAD0 = 96, KEY_NUMPAD9 = 105,
    KEY_MULTIPLY = 106, KEY_ADD = 107, KEY_SUBTRACT = 109, KEY_DECIMAL = 110, KEY_DIVIDE = 111,
    KEY_F1 = 112, KEY_F12 = 123,
    KEY_NUMLOCK = 144, KEY_SCROLLLOCK = 145,
    KEY_SEMICOLON = 186, KEY_EQUALS = 187, KEY_COMMA = 188, KEY_MINUS = 189, KEY_PERIOD = 190,
    KEY_SLASH = 191, KEY_GRAVE = 192,
    KEY_LBRACKET = 219, KEY_BACKSLASH = 220, KEY_RBRACKET = 221, KEY_APOSTROPHE = 222,
};

struct InputEvent {
    int type = 0;   // INPUT_KEYDOWN ... INPUT_MOUSEWHEEL
    int key = 0;    // virtual-key number (1 left, 2 right, 4 middle button); 0 for move and wheel
    int flags = 0;  // INPUT_FLAG_* bits
    int chr = 0;    // the character the key produces (a Unicode code point), 0 when none
    int wheel = 0;  // wheel notches for INPUT_MOUSEWHEEL, positive away from the user
    float x = 0;    // mouse position in client pixels
    float y = 0;
};
static_assert(sizeof(InputEvent) == 28, "the input event record is 28 bytes");
