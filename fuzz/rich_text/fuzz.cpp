// Arbitrary text, with colour tags and hearts, laid out by the rich text in rectangles of random
// sizes over a resource font with glyphs of several widths: every line's colour ranges stay inside
// the line, scrolling keeps the first visible line in range and the layout cache stays bounded.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"
#include "gui/RichText.h"

namespace {

Font& RichFuzzFont() {
    static std::unique_ptr<Font> font;
    if (!font) {
        font = std::make_unique<Font>("no-such-font.fnt");
        font->height = 12;
        for (uint32_t c = 32; c < 127; ++c) {
            font->glyphs[c] = std::make_unique<Sprite>(nullptr, 0, 0, static_cast<float>(2 + c % 11), 12);
            font->preAdvance[c] = static_cast<float>(c % 3);
            font->postAdvance[c] = 1;
        }
    }
    return *font;
}

wchar_t RichFuzzChar(uint8_t b) {
    if (b < 0x80) return static_cast<wchar_t>(b);
    if (b < 0xA0) return kRichTextLineBreak;
    return static_cast<wchar_t>(0x400 + b);  // a character the font lacks
}

}  // namespace

CORVANE_FUZZ_TARGET(rich_text) {
    fuzzing::MemoryFileEngine();
    if (size < 3) return 0;
    static CRichText* rich = nullptr;  // one control across inputs, so its cache fills up
    if (!rich) rich = new CRichText();
    rich->primaryResourceFont = &RichFuzzFont();
    rich->layoutBounds.right = data[0];
    rich->layoutBounds.bottom = data[1];
    rich->firstVisible = 0;
    std::wstring text;
    for (size_t i = 3; i < size; ++i) text += RichFuzzChar(data[i]);
    rich->SetText(text);
    for (const TextLine& line : rich->lines)
        for (const ColorRange& r : line.ranges)
            if (r.first < 0 || r.first > r.last + 1 || r.last >= static_cast<int>(line.text.size())) __builtin_trap();
    for (int step = 0; step < (data[2] & 15); ++step) rich->ScrollLines((data[2] & 16) ? -1 : 1);
    if (rich->firstVisible < 0 || rich->firstVisible > static_cast<int>(rich->lines.size())) __builtin_trap();
    (void)rich->GetTextSize();
    if (rich->CacheSize() > kRichTextCacheLimit) __builtin_trap();
    return 0;
}
