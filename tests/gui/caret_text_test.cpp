// The input field's editing rules: typing against the allowed set and the limit, Backspace,
// Delete, the caret keys, accepting and cancelling, and the events each step posts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/CaretText.h"

namespace {

struct Step {
    int code;     // a character, or a key when `key` is set
    bool key;
    const wchar_t* text;  // the text after the step, caret included
    int caret;
    int event;
};

CaretText NameField(const wchar_t* start, int limit = -1) {
    CaretText t;
    t.text = start;
    t.charCount = limit;
    for (wchar_t c : std::wstring(L"abcdefghijklmnopqrstuvwxyz|")) t.allowed.insert(c);
    t.BeginEdit();
    return t;
}

void RunSteps(CaretText& t, const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        int event = s.key ? t.OnKeyDown(s.code) : t.OnChar(s.code);
        EXPECT_EQ(event, s.event) << "step " << i;
        EXPECT_EQ(t.text, s.text) << "step " << i;
        EXPECT_EQ(t.caret, s.caret) << "step " << i;
    }
}

TEST(CaretText, TypingAndCaretKeysTable) {
    CaretText t = NameField(L"ab");
    RunSteps(t, {
        {'c', false, L"abc|", 3, 14},
        {'C', false, L"abc|", 3, 0},   // not allowed
        {37, true, L"ab|c", 2, 16},     // Left
        {8, false, L"a|c", 1, 15},      // Backspace
        {36, true, L"|ac", 0, 16},      // Home
        {8, false, L"|ac", 0, 0},       // Backspace at 0
        {36, true, L"|ac", 0, 0},       // Home at 0
        {37, true, L"|ac", 0, 0},       // Left at 0
        {46, true, L"|c", 0, 0},        // Delete posts nothing
        {39, true, L"c|", 1, 16},       // Right
        {39, true, L"c|", 1, 0},        // Right at the end
        {46, true, L"c|", 1, 0},        // Delete at the end
        {35, true, L"c|", 1, 0},        // End at the end
        {36, true, L"|c", 0, 16},
        {35, true, L"c|", 1, 16},       // End
        {13, false, L"c", 1, 12},       // Enter
        {'d', false, L"c", 1, 0},       // not editing any more
        {37, true, L"c", 1, 0},
    });
}

TEST(CaretText, LimitEscapeAndNoAllowedSet) {
    CaretText t = NameField(L"", 3);
    EXPECT_EQ(t.text, L"|");
    RunSteps(t, {{'a', false, L"a|", 1, 14}, {'b', false, L"ab|", 2, 14}, {'c', false, L"abc|", 3, 14},
                 {'d', false, L"abc|", 3, 0}, {27, false, L"abc", 3, 13}});

    CaretText none;
    none.text = L"xy";
    none.BeginEdit();
    RunSteps(none, {{'a', false, L"xy|", 2, 0}, {8, false, L"x|", 1, 15}, {36, true, L"|x", 0, 16},
                    {13, false, L"x", 0, 12}});
}

TEST(CaretText, BeginEditTwiceAndTypedCaretsGoAway) {
    CaretText t = NameField(L"ab");
    t.OnKeyDown(36);
    t.OnChar('|');  // allowed here: a second "|" in the text
    EXPECT_EQ(t.Plain(), L"ab");
    t.BeginEdit();
    EXPECT_EQ(t.text, L"ab|");
    EXPECT_EQ(t.caret, 2);
}

TEST(CaretText, EndEditRemovesOnlyTheCaret) {
    CaretText t = NameField(L"name");
    t.EndEdit();
    EXPECT_EQ(t.text, L"name");
    t.BeginEdit();
    t.text = L"other";  // replaced by its owner while editing
    t.EndEdit();
    EXPECT_EQ(t.text, L"other");
    t.EndEdit();  // not editing: nothing
    EXPECT_EQ(t.text, L"other");
    t.editing = true;
    t.caret = 40;  // out of range keys do nothing
    EXPECT_EQ(t.OnKeyDown(37), 0);
    EXPECT_EQ(t.OnKeyDown(39), 0);
    EXPECT_EQ(t.OnKeyDown(46), 0);
    EXPECT_EQ(t.OnChar('a'), 0);
    EXPECT_EQ(t.OnChar(8), 0);
    EXPECT_EQ(t.text, L"other");
}

}  // namespace
