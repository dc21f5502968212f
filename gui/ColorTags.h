// The colour tags of the text control: "#AARRGGBB" sets the current colour and turns on the
// range marks, then "*" opens and closes a range in that colour. Range indexes count the
// characters left after the tags, less the hearts (U+2665) before them, which multi-line
// layouts turn into line breaks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ColorRange {
    uint32_t colour = 0xFFFFFFFF;
    int first = 0, last = 0;  // inclusive
};

// The text without its tags; `ranges` is cleared and filled.
std::wstring ParseColorTags(const std::wstring& text, std::vector<ColorRange>& ranges);
