// The word-wrapping walk of the text box: spaces, "#AARRGGBB*" colour runs closed by "*", the
// forced break U+2665, U+00AE tag sections, wrapping by symbol, single-line boxes, trimming and
// the placement of each line by the alignment and rotation.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class BitmapFont;

struct TextColorSpan {
    uint32_t colour = 0xFFFFFFFF;
    int start = -1, end = -1;  // character indexes in the line, -1 unset
    std::wstring tag;
};

struct TextBoxLayoutInput {
    const BitmapFont* font = nullptr;
    std::wstring text;
    float right = 0, bottom = 0;  // the layout rectangle's right and bottom edges
    float scaleX = 1, scaleY = 1;
    float lineHeight = 0;         // used when above 1, else the font's own
    float textScale = 1;
    bool multiline = false;
    bool wrapBySymbol = false;    // the game switch "textbox_wrap_strings_by_symbol"
    int horizontalAlign = 0;      // 0 left, 1 centre, 2 right
    int verticalAlign = 0;        // 0 top, 1 centre, 2 bottom
    float rotation = 0;
};

struct TextBoxLaidLine {
    std::wstring text;  // trimmed of spaces
    std::vector<TextColorSpan> spans;
    float x = 0, y = 0;  // relative to the control's position
};

std::vector<TextBoxLaidLine> LayOutTextBox(const TextBoxLayoutInput& in);
