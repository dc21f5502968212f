// Scripted input; see ScriptedEvents.h.
#include "app/ScriptedEvents.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/platform/KeyMap.h"
#include "engine/platform/SdlWindow.h"
#include "engine/system/Engine_Impl.h"
#include "app/Application.h"

namespace {

// The same bound as the frame numbers of the command-line options, so an event can name any frame
// that --frames can reach.
constexpr uint32_t kScriptedFrameLimit = 100000000;
constexpr float kScriptedCoordLimit = 100000.0f;

// strtod stops at the first character it cannot use, so the end check refuses "12px"; it also
// reads "inf" and "nan", which the finite check refuses. On failure the output is left alone.
bool ParseScriptedNumber(const std::string& text, float* value) {
    if (text.empty() || text.size() > 12) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v) || std::fabs(v) > kScriptedCoordLimit) return false;
    *value = static_cast<float>(v);
    return true;
}

// Digits only, since strtoul would accept a sign or leading blanks. Frames count from 1, so 0 is
// refused.
bool ParseScriptedFrame(const std::string& text, uint32_t* frame) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const unsigned long v = std::strtoul(text.c_str(), nullptr, 10);
    if (v < 1 || v > kScriptedFrameLimit) return false;
    *frame = static_cast<uint32_t>(v);
    return true;
}

// Searches the platform's key map backwards; when several scancodes give the same key, the lowest
// one is used. A key without a scancode is still sent, as SDL_SCANCODE_UNKNOWN.
SDL_Scancode ScancodeForKey(int key) {
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
        if (platform::VirtualKeyFromScancode(sc) == key) return static_cast<SDL_Scancode>(sc);
    return SDL_SCANCODE_UNKNOWN;
}

// Design coordinates to the window's, through the current screen layout.
void ScriptedWindowPoint(const ScriptedEvent& event, int* x, int* y) {
    // The conversion runs when the event is queued, with the layout of that moment, so a press and
    // its release can land on different pixels if the layout changes between them.
    float wx = event.x, wy = event.y;
    SetGameMousePos(&wx, &wy, true);
    *x = static_cast<int>(std::lround(wx));
    *y = static_cast<int>(std::lround(wy));
}

void PushScriptedButton(const ScriptedEvent& event, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = event.kind == ScriptedEvent::kRightClick ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    ScriptedWindowPoint(event, &e.button.x, &e.button.y);
    SDL_PushEvent(&e);
}

// The window loses or gains the keyboard focus, as when the player switches to another window.
void PushScriptedFocus(bool gained) {
    Engine_Impl* engine = Engine_Impl::Current();
    SdlWindow* window = engine ? engine->Window() : nullptr;
    if (!window) return;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window->Id();
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

void PushScriptedKey(const ScriptedEvent& event, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // The key code is looked up from the scancode in SDL's current keyboard layout, so the two
    // belong together.
    e.key.keysym.scancode = ScancodeForKey(event.key);
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    SDL_PushEvent(&e);
}

// A typed character: the key down, then the text it gives, which the engine joins to that key.
void PushScriptedText(const ScriptedEvent& event) {
    // The matching key-up is not sent here; QueueScriptedEvents sends it on the next frame.
    PushScriptedKey(event, true);
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The "%s" keeps a typed percent sign literal, and a parsed text has at most four bytes, which
    // fits the SDL buffer with its end mark.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", event.text.c_str());
    SDL_PushEvent(&e);
}

// The length of the one UTF-8 character the text must be, 0 when it is anything else.
size_t ScriptedCharacterLength(const std::string& text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte's top bits give the length: 0xC3 shifted right by 5 is 6, so two bytes. Each
    // further byte must start with the bits 10, and control characters below 0x20 are refused.
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0 || text.size() != length || (length == 1 && lead < 0x20)) return 0;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) >> 6) != 2) return 0;
    return length;
}

// The Windows key number of a letter or digit (a letter's key is its capital); 0 for another character.
int ScriptedKeyOfCharacter(const std::string& text) {
    if (text.size() != 1) return 0;
    const char c = text[0];
    // "a" gives 65, the same key as "A"; the case survives only in the text event.
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
    return 0;
}

// The pointer itself goes there too and the window hears it enter, as a player's pointer moved
// over it would (a headless window otherwise never has the pointer inside); then the move.
void PushScriptedMove(const ScriptedEvent& event) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    ScriptedWindowPoint(event, &e.motion.x, &e.motion.y);
    Engine_Impl* engine = Engine_Impl::Current();
    if (SdlWindow* window = engine ? engine->Window() : nullptr) {
        window->WarpMouse(e.motion.x, e.motion.y);
        SDL_Event enter{};
        enter.type = SDL_WINDOWEVENT;
        enter.window.windowID = window->Id();
        enter.window.event = SDL_WINDOWEVENT_ENTER;
        SDL_PushEvent(&enter);
    }
    SDL_PushEvent(&e);
}

// "X,Y" or more numbers separated by commas; false unless there are `least` to `most` of them.
bool ParseScriptedNumbers(const std::string& text, size_t least, size_t most, std::vector<float>* numbers) {
    numbers->clear();
    size_t start = 0;
    for (;;) {
        // Tested before each further number is read, so "1,2,3" fails when two are the most. A
        // trailing comma fails too, either here or as an empty number.
        if (numbers->size() == most) return false;
        const size_t comma = text.find(',', start);
        float value = 0;
        if (!ParseScriptedNumber(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start), &value))
            return false;
        numbers->push_back(value);
        if (comma == std::string::npos) return numbers->size() >= least;
        start = comma + 1;
    }
}

bool ParseScriptedDrag(const std::string& value, ScriptedEvent* parsed) {
    std::vector<float> n;
    if (!ParseScriptedNumbers(value, 4, 5, &n)) return false;
    uint32_t steps = kScriptedDragFrames;
    if (n.size() == 5) {
        // A fifth number sets the steps and must be whole and at least 1, because
        // ScriptedDragPoint divides by it.
        if (n[4] < 1 || n[4] > static_cast<float>(kScriptedDragFramesLimit) || n[4] != std::floor(n[4])) return false;
        steps = static_cast<uint32_t>(n[4]);
    }
    parsed->kind = ScriptedEvent::kDrag;
    parsed->x = n[0], parsed->y = n[1], parsed->toX = n[2], parsed->toY = n[3];
    parsed->steps = steps;
    return true;
}

// The drag's pointer after `step` of its steps (0: where it is pressed).
ScriptedEvent ScriptedDragPoint(const ScriptedEvent& drag, uint32_t step) {
    ScriptedEvent at = drag;
    const float t = static_cast<float>(step) / static_cast<float>(drag.steps);
    // The last step takes the end point itself, free of rounding from the interpolation. From x
    // 100 to 300 in 4 steps, step 1 is at 150.
    at.x = step >= drag.steps ? drag.toX : drag.x + (drag.toX - drag.x) * t;
    at.y = step >= drag.steps ? drag.toY : drag.y + (drag.toY - drag.y) * t;
    return at;
}

// A drag's events of that frame: the press, one move, or the release.
void QueueScriptedDrag(const ScriptedEvent& drag, uint32_t frame) {
    // The first test guards the unsigned subtraction, which would wrap for a frame before the
    // drag. A drag at frame 10 with 4 steps presses at 10, moves at 11 to 14 and releases at 15.
    if (frame < drag.frame || frame - drag.frame > drag.steps + 1) return;
    const uint32_t step = frame - drag.frame;
    if (step == 0) {
        PushScriptedMove(drag);
        PushScriptedButton(drag, true);
    } else if (step <= drag.steps) {
        PushScriptedMove(ScriptedDragPoint(drag, step));
    } else {
        PushScriptedButton(ScriptedDragPoint(drag, drag.steps), false);
    }
}

}  // namespace

// Works on a local event and copies it out only when the whole text is well formed, so a refused
// text leaves the caller's event unchanged. One colon means FRAME:WORD, such as "30:close"; two or
// more mean FRAME:KIND:VALUE.
bool ParseScriptedEvent(const std::string& text, ScriptedEvent* event) {
    const size_t first = text.find(':');
    const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (first != std::string::npos && second == std::string::npos) {
        const std::string word = text.substr(first + 1);
        ScriptedEvent parsed;
        if (word == "close")
            parsed.kind = ScriptedEvent::kClose;
        else if (word == "focus-out")
            parsed.kind = ScriptedEvent::kFocusOut;
        else if (word == "focus-in")
            parsed.kind = ScriptedEvent::kFocusIn;
        else
            return false;
        if (!ParseScriptedFrame(text.substr(0, first), &parsed.frame)) return false;
        *event = parsed;
        return true;
    }
    if (second == std::string::npos) return false;
    ScriptedEvent parsed;
    if (!ParseScriptedFrame(text.substr(0, first), &parsed.frame)) return false;
    const std::string kind = text.substr(first + 1, second - first - 1);
    // Only the first two colons separate, so "5:text::" types a colon.
    const std::string value = text.substr(second + 1);
    if (kind == "key") {
        float code = 0;
        if (!ParseScriptedNumber(value, &code) || code < 1 || code > 255 || code != std::floor(code)) return false;
        parsed.kind = ScriptedEvent::kKey;
        parsed.key = static_cast<int>(code);
    } else if (kind == "text") {
        if (ScriptedCharacterLength(value) == 0) return false;
        parsed.kind = ScriptedEvent::kText;
        parsed.text = value;
        // Characters other than ASCII letters and digits get key 0 here; their text event still
        // carries them.
        parsed.key = ScriptedKeyOfCharacter(value);
    } else if (kind == "drag") {
        if (!ParseScriptedDrag(value, &parsed)) return false;
    } else if (kind == "move" || kind == "click" || kind == "rclick") {
        std::vector<float> point;
        if (!ParseScriptedNumbers(value, 2, 2, &point)) return false;
        parsed.x = point[0], parsed.y = point[1];
        parsed.kind = kind == "move"    ? ScriptedEvent::kMove
                      : kind == "click" ? ScriptedEvent::kClick
                                        : ScriptedEvent::kRightClick;
    } else {
        return false;
    }
    *event = parsed;
    return true;
}

// Must be called once for each frame number in turn: a click or key is released on the frame after
// its press and a drag is spread over several, so a skipped frame loses its part and a repeated
// one sends it twice. Events of one frame are queued in list order.
void QueueScriptedEvents(const std::vector<ScriptedEvent>& events, uint32_t frame) {
    for (const ScriptedEvent& event : events) {
        if (event.kind == ScriptedEvent::kDrag) {
            QueueScriptedDrag(event, frame);
        } else if (event.frame == frame) {
            if (event.kind == ScriptedEvent::kMove) {
                PushScriptedMove(event);
            } else if (event.kind == ScriptedEvent::kClick || event.kind == ScriptedEvent::kRightClick) {
                PushScriptedMove(event);
                PushScriptedButton(event, true);
            } else if (event.kind == ScriptedEvent::kText) {
                PushScriptedText(event);
            } else if (event.kind == ScriptedEvent::kClose) {
                // The window's close request, as its title bar's close button sends it.
                SDL_Event e{};
                e.type = SDL_QUIT;
                SDL_PushEvent(&e);
            } else if (event.kind == ScriptedEvent::kFocusOut || event.kind == ScriptedEvent::kFocusIn) {
                PushScriptedFocus(event.kind == ScriptedEvent::kFocusIn);
            } else {
                // Keys land here, as would a kind added without its own branch.
                PushScriptedKey(event, true);
            }
        } else if (event.frame + 1 == frame) {
            // The second half, one frame on, lets the game see the button or key held for a frame.
            // Moves, close requests and focus changes have none.
            if (event.kind == ScriptedEvent::kClick || event.kind == ScriptedEvent::kRightClick)
                PushScriptedButton(event, false);
            if (event.kind == ScriptedEvent::kKey || event.kind == ScriptedEvent::kText) PushScriptedKey(event, false);
        }
    }
}
