/*
 * Counts glyph rectangles that leave their atlas while remembering only the first, so Report can
 * describe a whole font in one line.
 */
#include "engine/resources/FontChecks.h"

#include <cstdio>

void GlyphAtlasCheck::Check(const std::string& atlas, int atlasWidth, int atlasHeight, uint32_t code, float x,
                            float y, float w, float h) {
    if (atlasWidth <= 0 || atlasHeight <= 0) return;
    bool inside = x >= 0 && y >= 0 && w >= 0 && h >= 0 && x + w <= float(atlasWidth) && y + h <= float(atlasHeight);
    if (inside) return;
    // Later misfits raise the count but must not overwrite the first one's details.
    if (outside_++ > 0) return;
    atlas_ = atlas;
    atlasWidth_ = atlasWidth, atlasHeight_ = atlasHeight;
    code_ = code;
    x_ = x, y_ = y, w_ = w, h_ = h;
}

std::string GlyphAtlasCheck::Report(const std::string& font) const {
    if (outside_ == 0) return {};
    char line[512];
    // Long atlas names are cut to fit the buffer; the font's name is joined afterwards and stays
    // whole.
    std::snprintf(line, sizeof line,
                  "%d glyph%s outside the atlas %s (%d x %d); the first, code %X, at %g, %g, %g x %g.", outside_,
                  outside_ == 1 ? " lies" : "s lie", atlas_.c_str(), atlasWidth_, atlasHeight_, code_, double(x_),
                  double(y_), double(w_), double(h_));
    return "Font " + font + ": " + line;
}
