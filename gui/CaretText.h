// The editing rules of the one-line input field: a "|" character at the caret index inside the
// text, typing limited to an allowed set and a length, Backspace, Delete and the caret keys by
// virtual-key number. Each step answers the event code the field posts (0 for none).
#pragma once
#include <set>
#include <string>

class CaretText {
public:
    static constexpr wchar_t kCaret = L'|';
    enum Event { kNoEvent = 0, kAccepted = 12, kCancelled = 13, kInserted = 14, kErased = 15, kCaretMoved = 16 };

    // Removes every caret character, then puts one at the end.
    void BeginEdit();
    // Leaves editing; the character at the caret index goes only when it is the caret.
    void EndEdit();
    // Enter, Escape, Backspace or a typed character; nothing unless editing.
    int OnChar(int c);
    // End 35, Home 36, Left 37, Right 39, Delete 46; nothing unless editing.
    int OnKeyDown(int key);
    // The text without caret characters.
    std::wstring Plain() const;

    std::wstring text;
    bool editing = false;
    int caret = 0;
    int charCount = -1;  // most characters besides the caret, -1 for no limit
    std::set<wchar_t> allowed;

private:
    void RemoveCaretAt();
    int Length() const { return static_cast<int>(text.size()); }
};
