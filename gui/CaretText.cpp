/*
 * Edits a line of text in which the caret is itself a character, so `caret` must stay the index of
 * that character through every change. BeginEdit sets this up, OnChar and OnKeyDown keep it, and
 * EndEdit, Enter or Escape takes the character out again. Lengths measured while editing therefore
 * count one more than the typed characters.
 */
#include "gui/CaretText.h"

#include <algorithm>
#include <utility>

void CaretText::BeginEdit() {
    text.erase(std::remove(text.begin(), text.end(), kCaret), text.end());
    caret = Length();
    text.push_back(kCaret);
    editing = true;
}

void CaretText::RemoveCaretAt() {
    if (caret >= 0 && caret < Length() && text[caret] == kCaret) text.erase(caret, 1);
}

void CaretText::EndEdit() {
    if (!editing) return;
    editing = false;
    RemoveCaretAt();
}

int CaretText::OnChar(int c) {
    if (!editing) return kNoEvent;
    const int length = Length();
    switch (c) {
        case 13:
        case 27:
            editing = false;
            RemoveCaretAt();
            return c == 13 ? kAccepted : kCancelled;
        case 8:
            // With "ab|" and caret 2 this erases index 1 and leaves "a|" with caret 1; a length
            // below 2 means only the caret is there.
            if (length < 2 || caret < 1 || caret > length) return kNoEvent;
            text.erase(caret - 1, 1);
            --caret;
            return kErased;
        default:
            break;
    }
    if (c <= 0 || caret < 0 || caret > length) return kNoEvent;
    if (!allowed.count(static_cast<wchar_t>(c))) return kNoEvent;
    // The extra one is the caret: with charCount 3, "ab|" (length 3) still takes a character and
    // "abc|" (length 4) does not.
    if (charCount != -1 && length >= charCount + 1) return kNoEvent;
    text.insert(text.begin() + caret, static_cast<wchar_t>(c));
    ++caret;
    return kInserted;
}

int CaretText::OnKeyDown(int key) {
    if (!editing) return kNoEvent;
    const int length = Length();
    switch (key) {
        case 35:  // End
            if (length < 2 || caret == length - 1) return kNoEvent;
            text.push_back(kCaret);
            RemoveCaretAt();
            caret = Length() - 1;
            return kCaretMoved;
        case 36:  // Home
            if (length < 2 || caret == 0) return kNoEvent;
            // The old caret goes first, because an insertion at the front would shift it away from
            // the index RemoveCaretAt looks at.
            RemoveCaretAt();
            text.insert(text.begin(), kCaret);
            caret = 0;
            return kCaretMoved;
        case 37:  // Left
            if (caret < 1 || caret >= length) return kNoEvent;
            std::swap(text[caret], text[caret - 1]);
            --caret;
            return kCaretMoved;
        case 39:  // Right
            if (caret < 0 || caret >= length - 1) return kNoEvent;
            std::swap(text[caret], text[caret + 1]);
            ++caret;
            return kCaretMoved;
        case 46:  // Delete
            // The caret stays where it is and no event is answered, though the text may have
            // changed: "a|bc" becomes "a|c".
            if (caret < length - 1) text.erase(caret + 1, 1);
            return kNoEvent;
        default:
            return kNoEvent;
    }
}

std::wstring CaretText::Plain() const {
    std::wstring plain = text;
    plain.erase(std::remove(plain.begin(), plain.end(), kCaret), plain.end());
    return plain;
}
