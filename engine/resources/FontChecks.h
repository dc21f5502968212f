// What the font readers report about their files: glyph rectangles that do not lie inside their
// atlas are counted while a font is read and reported in one line for the whole font.
#pragma once
#include <cstdint>
#include <string>

class GlyphAtlasCheck {
public:
    // Notes a glyph of `code` at (x, y, w, h) on an atlas of the given image size (nothing is
    // checked against an atlas whose size is unknown, 0 or less).
    void Check(const std::string& atlas, int atlasWidth, int atlasHeight, uint32_t code, float x, float y, float w,
               float h);
    int Outside() const { return outside_; }
    // "Font <font>: <n> glyph(s) lie outside the atlas <atlas> (<w> x <h>); the first, code <c>, at
    // <x>, <y>, <w> x <h>." or an empty text when every glyph fits.
    std::string Report(const std::string& font) const;

private:
    int outside_ = 0;
    std::string atlas_;
    int atlasWidth_ = 0, atlasHeight_ = 0;
    uint32_t code_ = 0;
    float x_ = 0, y_ = 0, w_ = 0, h_ = 0;
};
