// Arbitrary text laid out in text boxes of random sizes: colour runs, tag sections, forced
// breaks, wrapping by symbol and single-line boxes; each line is then coloured by its runs; the
// same text is read as the text control's colour tags.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/resources/BitmapFont.h"
#include "engine/system/Engine.h"
#include "fuzz/FuzzTarget.h"
#include "fuzz/MemoryFileEngine.h"
#include "gui/BitmapFontText.h"
#include "gui/ColorTags.h"
#include "gui/TextBoxLayout.h"

namespace {

// Glyphs for the printable ASCII range, some of them wider than a small box, with kerning.
BitmapFont& LayoutFuzzFont() {
    static std::unique_ptr<BitmapFont> font;
    if (!font) {
        font = std::make_unique<BitmapFont>("no-such-font.xml");
        font->lineHeight = 12;
        for (uint32_t c = 32; c < 127; ++c) {
            auto glyph = std::make_unique<BitmapGlyph>();
            glyph->id = c;
            glyph->xadvance = c == ' ' ? 4.0f : static_cast<float>(4 + c % 13);
            font->glyphs[c] = std::move(glyph);
        }
        // Kerning pairs, so the walk's running line width meets them too.
        for (uint32_t a = 'A'; a <= 'Z'; ++a)
            for (uint32_t b = 'a'; b <= 'z'; b += 3) font->kernings[a][b] = -static_cast<int>((a + b) % 4);
    }
    return *font;
}

wchar_t LayoutFuzzChar(uint8_t b) {
    if (b < 0x80) return static_cast<wchar_t>(b);
    if (b < 0xA0) return static_cast<wchar_t>(0x2665);
    if (b < 0xB0) return static_cast<wchar_t>(0x00AE);
    return static_cast<wchar_t>(0x400 + b);  // a character the font lacks
}

}  // namespace

CORVANE_FUZZ_TARGET(text_layout) {
    fuzzing::MemoryFileEngine();
    if (size < 4) return 0;
    TextBoxLayoutInput in;
    in.font = &LayoutFuzzFont();
    in.right = static_cast<float>(data[0]);
    in.bottom = static_cast<float>(data[1]);
    in.multiline = data[2] & 1;
    in.wrapBySymbol = data[2] & 2;
    in.horizontalAlign = (data[2] >> 2) % 3;
    in.verticalAlign = (data[2] >> 4) % 3;
    in.textScale = 0.5f + static_cast<float>(data[3] % 8) / 4;
    in.lineHeight = static_cast<float>(data[3] >> 3);
    for (size_t i = 4; i < size; ++i) in.text += LayoutFuzzChar(data[i]);
    for (const TextBoxLaidLine& laid : LayOutTextBox(in)) {
        CBitmapFontText line(&LayoutFuzzFont(), laid.text);
        for (const TextColorSpan& span : laid.spans) line.SetRangeColor(span.start, span.end, span.colour, span.tag);
        for (int i = -1; i <= static_cast<int>(laid.text.size()); ++i) (void)line.GetRangeName(i);
    }
    std::vector<ColorRange> ranges;
    const std::wstring shown = ParseColorTags(in.text, ranges);
    for (const ColorRange& r : ranges)
        if (r.first > r.last + 1 || r.last >= static_cast<int>(shown.size())) __builtin_trap();
    return 0;
}
