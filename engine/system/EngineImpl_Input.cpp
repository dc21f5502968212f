// Engine_Impl's input family: SDL events become the per-frame queue of input records, key flags,
// the mouse position, the wheel sum and the last key and character.
#include <SDL.h>

#include <cstring>
#include <deque>

#include "engine/platform/KeyMap.h"
#include "engine/platform/SdlWindow.h"
#include "engine/system/Engine_Impl.h"

// Input state that lives between SDL events and the program's queries. Records wait in events
// until Input_GetEvent takes them or ClearInputQueue drops them; held and keyChar are not touched
// by either.
class InputQueue {
public:
    std::deque<InputEvent> events;  // oldest first
    bool held[256] = {};            // keys and buttons held, as the events told us
    // SDL sends text after a key down but not with a key up, so the character is remembered here
    // for the release.
    int keyChar[256] = {};          // the character of each key's last down, for its key up
};

namespace {

// Guards the tables of 256 entries indexed by key code. Code 0 passes as valid.
bool ValidKey(int key) { return key >= 0 && key < 256; }

// The position is the key code: 65 is "A" and 112 is "F1". Adding or removing an entry would shift
// the names after it, so codes without a name hold "?" as a placeholder.
const char* const kKeyNames[256] = {
    "?", "Left Mouse Button", "Right Mouse Button", "?", "Middle Mouse Button", "?", "?", "?",
    "Backspace", "Tab", "?", "?", "?", "Enter", "?", "?",
    "Shift", "Ctrl", "Alt", "Pause", "Caps Lock", "?", "?", "?",
    "?", "?", "?", "Escape", "?", "?", "?", "?",
    "Space", "Page Up", "Page Down", "End", "Home", "Left Arrow", "Up Arrow", "Right Arrow",
    "Down Arrow", "?", "?", "?", "?", "Insert", "Delete", "?",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "?", "?", "?", "?", "?", "?",
    "?", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O",
    "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Left Win", "Right Win", "Application", "?", "?",
    "NumPad 0", "NumPad 1", "NumPad 2", "NumPad 3", "NumPad 4", "NumPad 5", "NumPad 6", "NumPad 7",
    "NumPad 8", "NumPad 9", "Multiply", "Add", "?", "Subtract", "Decimal", "Divide",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "?", "?", "?", "?",
    "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?",
    "Num Lock", "Scroll Lock", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?",
    "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?",
    "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "Semicolon", "Equals", "Comma", "Minus", "Period", "Slash",
    "Grave", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?",
    "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "Left bracket", "Backslash", "Right bracket", "Apostrophe", "?",
    "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?",
    "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?", "?",
};

// The shift, control and alt masks cover the left and right keys, so either one sets the flag.
int FlagsFromMods(int mods) {
    int flags = 0;
    if (mods & KMOD_SHIFT) flags |= INPUT_FLAG_SHIFT;
    if (mods & KMOD_CTRL) flags |= INPUT_FLAG_CTRL;
    if (mods & KMOD_ALT) flags |= INPUT_FLAG_ALT;
    if (mods & KMOD_CAPS) flags |= INPUT_FLAG_CAPSLOCK;
    if (mods & KMOD_SCROLL) flags |= INPUT_FLAG_SCROLLLOCK;
    if (mods & KMOD_NUM) flags |= INPUT_FLAG_NUMLOCK;
    return flags;
}

// Keys whose character comes with no text-input event of their own.
int ControlCharacter(int key) {
    // The character is set at key down. Being nonzero, it also stops the text-input case from
    // overwriting it.
    switch (key) {
    case KEY_BACKSPACE: return 8;
    case KEY_TAB: return 9;
    case KEY_ENTER: return 13;
    case KEY_ESCAPE: return 27;
    default: return 0;
    }
}

// Answers 0 for other buttons, and HandleInputEvent then drops the event.
int ButtonKey(uint8_t button) {
    switch (button) {
    case SDL_BUTTON_LEFT: return KEY_LBUTTON;
    case SDL_BUTTON_RIGHT: return KEY_RBUTTON;
    case SDL_BUTTON_MIDDLE: return KEY_MBUTTON;
    default: return 0;
    }
}

// The first code point of a UTF-8 text, 0 when it is empty or malformed.
int FirstCodePoint(const char* text) {
    auto s = reinterpret_cast<const unsigned char*>(text);
    if (s[0] < 0x80) return s[0];
    // The lead byte gives the length. A continuation byte in first place (0x80 to 0xBF) gives 0
    // and is refused.
    int length = s[0] >= 0xF0 ? 4 : s[0] >= 0xE0 ? 3 : s[0] >= 0xC0 ? 2 : 0;
    if (!length) return 0;
    // Keeps the payload bits of the lead byte: five for length 2, four for 3, three for 4. For the
    // bytes C3 A9 this leaves 3, and the loop makes 3 << 6 | 0x29 = 0xE9.
    int cp = s[0] & (0x3F >> (length - 1));
    for (int i = 1; i < length; ++i) {
        // The terminating zero fails this test too, so a text cut short ends the loop before it
        // reads past the end.
        if ((s[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    return cp;
}

}  // namespace

// Has to run before events are handled or queried: the methods below use inputQueue_ without
// testing for null.
void Engine_Impl::CreateInput() { inputQueue_ = new InputQueue(); }

void Engine_Impl::DestroyInput() {
    delete inputQueue_;
    inputQueue_ = nullptr;
}

// Takes the mouse position from the window, so queries and key records have one before the first
// move event arrives.
void Engine_Impl::InputInit() {
    if (window_) {
        int x = 0, y = 0;
        window_->MouseInside(&x, &y);
        input_.mouseX = static_cast<float>(x);
        input_.mouseY = static_cast<float>(y);
    }
    std::memset(input_.keyFlags, 0, sizeof(input_.keyFlags));
}

void Engine_Impl::UpdateMouseOver() {
    // While a button holds the capture, a drag that leaves the window still counts as over it.
    if (input_.captured) {
        input_.mouseOver = true;
        return;
    }
    input_.mouseOver = window_ && window_->MouseInside(nullptr, nullptr);
}

// Drops the waiting records, the key flags, the last key and character, and the wheel sum. Held
// keys and the mouse position stay, so a key that is still down keeps answering Input_GetKeyState.
void Engine_Impl::ClearInputQueue() {
    std::memset(input_.keyFlags, 0, sizeof(input_.keyFlags));
    inputQueue_->events.clear();
    input_.lastKey = 0;
    input_.lastChar = 0;
    input_.wheel = 0;
}

// Forgets held keys without queuing key-up records or setting their up flags. Keys forced through
// Input_SetKeyState stay forced.
void Engine_Impl::ReleaseHeldKeys() {
    std::memset(inputQueue_->held, 0, sizeof(inputQueue_->held));
    input_.captured = false;
}

int Engine_Impl::ModifierFlags() const { return FlagsFromMods(SDL_GetModState()); }

// The one place where records are queued. It updates the key flags and held keys, fills in the
// position, queues the record and then refreshes the last key, mouse position or wheel sum. While
// the engine is inactive none of this happens.
void Engine_Impl::BuildInputEvent(int type, int key, int flags, float x, float y, int chr) {
    if (!active_) return;
    InputEvent event;
    event.type = type;
    event.flags = flags;
    bool keyOk = ValidKey(key);

    switch (type) {
    case INPUT_KEYDOWN:
        // Bit 1 means pressed and bit 2 released; a quick tap can set both before they are
        // cleared. An auto-repeat is queued as a record but doesn't set the pressed bit again, so
        // Input_KeyDown answers for the first press only.
        if (keyOk && !(flags & INPUT_FLAG_REPEAT)) input_.keyFlags[key] |= 1;
        if (keyOk) inputQueue_->held[key] = true;
        event.chr = chr;
        break;
    case INPUT_KEYUP:
        if (keyOk) {
            input_.keyFlags[key] |= 2;
            inputQueue_->held[key] = false;
        }
        event.chr = chr;
        break;
    case INPUT_MBUTTONDOWN:
        if (keyOk) {
            input_.keyFlags[key] |= 1;
            inputQueue_->held[key] = true;
        }
        // With the mouse captured, the button's release still reaches the window when the pointer
        // has left it.
        if (window_) window_->CaptureMouse(true);
        input_.captured = true;
        break;
    case INPUT_MBUTTONUP:
        if (keyOk) {
            input_.keyFlags[key] |= 2;
            inputQueue_->held[key] = false;
        }
        if (window_) window_->CaptureMouse(false);
        input_.captured = false;
        break;
    default: break;
    }
    // For the wheel, the key argument carries the signed number of notches and not a key code.
    if (type == INPUT_MOUSEWHEEL) {
        event.key = 0;
        event.wheel = key;
    } else {
        event.key = key;
    }

    // An x of -1 stands for "no position of its own", as key and wheel events pass it; the record
    // then takes the last known mouse position.
    if (x == -1) {
        event.x = input_.mouseX;
        event.y = input_.mouseY;
    } else {
        float maxX = static_cast<float>(config_.screenWidth - 1), maxY = static_cast<float>(config_.screenHeight - 1);
        // A captured mouse can report places outside the window, so the position is held to the
        // screen: at a width of 800, 812 becomes 799.
        event.x = x < 0 ? 0 : x > maxX ? maxX : x;
        event.y = y < 0 ? 0 : y > maxY ? maxY : y;
    }

    inputQueue_->events.push_back(event);

    // Mouse buttons count as keys here, so Input_GetKey can answer with a button's code.
    if (type == INPUT_KEYDOWN || type == INPUT_MBUTTONDOWN) {
        input_.lastKey = event.key;
        input_.lastChar = event.chr;
    } else if (type == INPUT_MOUSEMOVE) {
        input_.mouseX = event.x;
        input_.mouseY = event.y;
    } else if (type == INPUT_MOUSEWHEEL) {
        // Notches add up until ClearInputQueue: three up and one down leave 2.
        input_.wheel += event.wheel;
    }
}

// One SDL event into the input records. Mouse coordinates are scaled from the window's size to the
// screen size when they differ (desktop full screen stretches the back buffer).
void Engine_Impl::HandleInputEvent(const SDL_Event& event) {
    auto toScreen = [this](int x, int y, float* sx, float* sy) {
        int w = 0, h = 0;
        if (window_ && window_->Handle()) SDL_GetWindowSize(window_->Handle(), &w, &h);
        *sx = static_cast<float>(x);
        *sy = static_cast<float>(y);
        // A window size of zero, as with no window, skips the scaling and so the division. With a
        // window 1600 wide and a screen of 800, x = 400 becomes 200.
        if (w > 0 && h > 0 && (w != config_.screenWidth || h != config_.screenHeight)) {
            *sx = static_cast<float>(x) * config_.screenWidth / w;
            *sy = static_cast<float>(y) * config_.screenHeight / h;
        }
    };
    switch (event.type) {
    case SDL_KEYDOWN: {
        int key = platform::VirtualKeyFromScancode(event.key.keysym.scancode);
        int flags = FlagsFromMods(event.key.keysym.mod) | (event.key.repeat ? INPUT_FLAG_REPEAT : 0);
        // Alt+F4 is a close request the exit callback may refuse; otherwise it closes the window.
        if (key == KEY_F1 + 3 && (flags & INPUT_FLAG_ALT)) {
            // A refusal ends the matter here: the key press gets no record either way.
            if (exitFunc_ && !exitFunc_()) return;
            // The quit goes through SDL's own queue, so closing is handled with the other events
            // and not from inside this one.
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            return;
        }
        int chr = ControlCharacter(key);
        BuildInputEvent(INPUT_KEYDOWN, key, flags, -1, -1, chr);
        // For a letter this stores 0 until its text arrives, which clears the character of an
        // earlier press.
        if (ValidKey(key)) inputQueue_->keyChar[key] = chr;
        return;
    }
    case SDL_TEXTINPUT: {
        // The text belongs to the key-down just queued: it carries the character.
        int chr = FirstCodePoint(event.text.text);
        auto& events = inputQueue_->events;
        // Text is used only when the newest record is a key down with no character yet. Enter
        // therefore keeps its 13, and a second text event for the same key is ignored.
        if (!chr || events.empty() || events.back().type != INPUT_KEYDOWN || events.back().chr) return;
        events.back().chr = chr;
        input_.lastChar = chr;
        if (ValidKey(events.back().key)) inputQueue_->keyChar[events.back().key] = chr;
        return;
    }
    case SDL_KEYUP: {
        int key = platform::VirtualKeyFromScancode(event.key.keysym.scancode);
        // The release repeats the character of the press: if Shift is let go before the letter,
        // the key up still carries the capital.
        int chr = ValidKey(key) ? inputQueue_->keyChar[key] : 0;
        BuildInputEvent(INPUT_KEYUP, key, FlagsFromMods(event.key.keysym.mod), -1, -1, chr);
        return;
    }
    case SDL_MOUSEMOTION: {
        float x, y;
        toScreen(event.motion.x, event.motion.y, &x, &y);
        BuildInputEvent(INPUT_MOUSEMOVE, 0, ModifierFlags(), x, y);
        return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int key = ButtonKey(event.button.button);
        if (!key) return;
        float x, y;
        toScreen(event.button.x, event.button.y, &x, &y);
        int flags = ModifierFlags();
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            // Only the second click is flagged. Unlike a key's auto-repeat, it still sets the
            // pressed bit, so Input_KeyDown sees both clicks.
            if (event.button.clicks == 2) flags |= INPUT_FLAG_REPEAT;  // a double click
            BuildInputEvent(INPUT_MBUTTONDOWN, key, flags, x, y);
        } else {
            BuildInputEvent(INPUT_MBUTTONUP, key, flags, x, y);
        }
        return;
    }
    case SDL_MOUSEWHEEL: {
        int notches = event.wheel.y;
        // SDL reports the opposite sign under flipped scrolling; this turns it back so that up
        // stays positive.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        if (notches == 0) return;  // horizontal or sub-notch scrolling
        BuildInputEvent(INPUT_MOUSEWHEEL, notches, ModifierFlags(), -1, -1);
        return;
    }
    default: return;
    }
}

void Engine_Impl::Input_GetMousePos(float* x, float* y) {
    if (x) *x = input_.mouseX;
    if (y) *y = input_.mouseY;
}

void Engine_Impl::Input_SetMousePos(float x, float y, bool store_only) {
    if (store_only || !window_) {
        input_.mouseX = x;
        input_.mouseY = y;
        return;
    }
    // The move event that follows the warp updates the engine position.
    int w = 0, h = 0;
    // The reverse of the scaling in HandleInputEvent: with a screen of 800 and a window of 1600, x
    // = 200 warps to 400. Without it the move event would bring back a different position.
    SDL_GetWindowSize(window_->Handle(), &w, &h);
    float wx = x, wy = y;
    if (w > 0 && h > 0 && (w != config_.screenWidth || h != config_.screenHeight)) {
        wx = x * w / config_.screenWidth;
        wy = y * h / config_.screenHeight;
    }
    window_->WarpMouse(static_cast<int>(wx), static_cast<int>(wy));
}

void Engine_Impl::Input_SetMouseSpeed(float factor) { input_.mouseSpeed = factor; }

int Engine_Impl::Input_GetMouseWheel() { return input_.wheel; }

bool Engine_Impl::Input_IsMouseOver() { return input_.mouseOver; }

// Reading does not clear the flag, so repeated calls agree until ClearInputQueue or
// Input_ClearKeys runs.
bool Engine_Impl::Input_KeyDown(int key) { return ValidKey(key) && input_.enabled && (input_.keyFlags[key] & 1); }

bool Engine_Impl::Input_KeyUp(int key) { return ValidKey(key) && input_.enabled && (input_.keyFlags[key] & 2); }

bool Engine_Impl::Input_GetKeyState(int key) {
    if (!ValidKey(key)) return false;
    // A forced key is tested first, so it reads as down even while input is disabled or the engine
    // is inactive.
    if (input_.forcedKeys[key]) return true;
    return active_ && input_.enabled && inputQueue_->held[key];
}

// Changes only what Input_GetKeyState answers; no record is queued and no flag is set. State 0
// ends the forcing, and a key really held still reads as down.
void Engine_Impl::Input_SetKeyState(int key, int state) {
    if (ValidKey(key)) input_.forcedKeys[key] = state ? 1 : 0;
}

const char* Engine_Impl::Input_GetKeyName(int key) { return ValidKey(key) ? kKeyNames[key] : "?"; }

int Engine_Impl::Input_GetKey() { return input_.lastKey; }

int Engine_Impl::Input_GetChar() { return input_.lastChar; }

bool Engine_Impl::Input_GetEvent(InputEvent* event) {
    if (inputQueue_->events.empty()) return false;
    // A null event still removes the oldest record, which lets a caller skip it.
    if (event) *event = inputQueue_->events.front();
    inputQueue_->events.pop_front();
    return true;
}

// Clears the pressed and released bits only. Waiting records, held keys and the last key stay.
void Engine_Impl::Input_ClearKeys() { std::memset(input_.keyFlags, 0, sizeof(input_.keyFlags)); }

// Disabling silences Input_KeyDown, Input_KeyUp and the held keys of Input_GetKeyState. Records,
// the wheel sum and the mouse position go on being collected.
void Engine_Impl::Input_SetEnabled(bool enabled) { input_.enabled = enabled; }

bool Engine_Impl::Input_IsEnabled() { return input_.enabled; }
