/*
 * Turns a font description text into glyph sprites over one texture, then measures, wraps and
 * draws text with them. Read runs from the constructor and hands each "Char" line to ReadGlyph,
 * which files the sprite and its two advances under the same character code. LineWidth and Render
 * look text up by code unit and pass over units that have no glyph, so measured and drawn widths
 * agree. LineWidth works in unscaled units, and GetStringWidth applies scale and proportion at the
 * end. PrintfBox wraps a copy of the text, moves the anchor inside the box and leaves the drawing
 * to Render.
 */
#include "engine/resources/Font.h"

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "engine/files/DataPath.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "engine/text/Utf8.h"

namespace {

constexpr size_t kSharedBufferUnits = 1023;  // the shared print buffer holds 1,024 units with its zero

// A run of line-end characters counts as one break, so blank lines vanish: "a\r\n\r\nb" gives just
// "a" and "b".
std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t i = 0;
    while (i < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", i);
        if (end == std::string::npos) end = bytes.size();
        if (end > i) lines.push_back(bytes.substr(i, end - i));
        i = end + 1;
    }
    return lines;
}

// The folder part of a file path, up to and including its last backslash, else its last slash.
std::string FolderOf(const std::string& path) {
    size_t cut = path.rfind('\\');
    if (cut == std::string::npos) cut = path.rfind('/');
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

// The compare stops at the end of a shorter line, which then simply differs from the prefix.
bool StartsWith(const std::wstring& s, const wchar_t* prefix) { return s.compare(0, std::wcslen(prefix), prefix) == 0; }

// The -1 for any other character is what ends the run of digits in ReadGlyph.
int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

}  // namespace

// Example: code C3A9 is split into the bytes C3 and A9, which are UTF-8 for U+00E9, so E9 is
// returned. Codes up to FF are taken as the character itself.
uint32_t DecodeFontCharCode(uint32_t code) {
    if (code <= 0xFF) return code;
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) {
        auto b = char((code >> shift) & 0xFF);
        // Only leading zero bytes are dropped; once a byte has been kept, a later zero stays in
        // the sequence.
        if (bytes.empty() && b == 0) continue;
        bytes.push_back(b);
    }
    std::wstring wide = ToWide(bytes);
    return wide.empty() ? 0 : uint32_t(wide[0]);
}

Font::Font(const char* filename, bool mipmap) : engine_(CreateEngine(ENGINE_VERSION)) { Read(filename, mipmap); }

// The sprites go before the texture they draw from, and the engine is released last because
// freeing the texture still needs it.
Font::~Font() {
    glyphs.clear();
    if (texture && engine_) engine_->Texture_Free(texture);
    if (engine_) engine_->Release();
}

void Font::Read(const char* filename, bool mipmap) {
    if (!engine_ || !filename) return;
    if (!AdmitDataPath(filename, "Font")) return;
    uint32_t size = 0;
    void* data = engine_->Resource_Load(filename, &size);
    if (!data) {
        // The font stays empty; the data author learns why.
        engine_->System_Log("Font %s can't be read: file not found.", filename);
        return;
    }
    // The text is copied so that the resource buffer can be given back before any of the exits
    // below.
    std::string bytes(static_cast<const char*>(data), size);
    engine_->Resource_Free(data);
    std::vector<std::string> lines = SplitLines(bytes);
    // The tag may stand anywhere in the first non-blank line, so characters in front of it do no
    // harm.
    if (lines.empty() || lines[0].find("[ENGFONT]") == std::string::npos) {
        engine_->System_Log("Font %s has incorrect format.", filename);
        return;
    }
    for (size_t i = 1; i < lines.size(); ++i) {
        std::wstring line = ToWide(lines[i]);
        if (StartsWith(line, L"Bitmap")) {
            wchar_t file[4096] = {};
            // The width 4095 leaves one place in the buffer for the closing zero.
            if (std::swscanf(line.c_str(), L"Bitmap = %4095ls", file) != 1) continue;
            // The atlas is named relative to the font file: "a.png" in "Data/f/x.fnt" becomes
            // "Data/f/a.png".
            std::string path = FolderOf(filename) + ToNarrow(file);
            if (texture) engine_->Texture_Free(texture);
            texture = nullptr;
            // Glyphs of earlier lines stay, without a texture, when the atlas does not load.
            if (!AdmitDataPath(path, "Font atlas")) break;
            texture = engine_->Texture_Load(path.c_str(), 0, mipmap);
            // Reading ends here, so "Char" lines further down make no glyphs; the atlas report
            // after the loop still runs.
            if (!texture) break;
            atlas_ = path;
        } else if (StartsWith(line, L"Char")) {
            // A glyph takes the texture that is current when its line is read, so the "Bitmap"
            // line has to come before the "Char" lines that use it.
            ReadGlyph(line);
        }
    }
    std::string outside = atlasCheck_.Report(filename);
    if (!outside.empty()) engine_->System_Log("%s", outside.c_str());
}

// Accepts the character in quotes or as hex digits, followed by six numbers: Char =
// "A",0,0,10,12,1,1 and Char = 41,0,0,10,12,1,1 both describe code 65. The numbers are x, y,
// width, height, pre-advance and post-advance.
void Font::ReadGlyph(const std::wstring& line) {
    size_t pos = line.find(L'=');
    if (pos == std::wstring::npos) return;
    ++pos;
    while (pos < line.size() && line[pos] == L' ') ++pos;
    uint32_t code = 0;
    // Testing both quotes at fixed places lets the quote character itself be written between them.
    // The line is already wide text, so this form needs no decoding.
    if (pos + 2 < line.size() && line[pos] == L'"' && line[pos + 2] == L'"') {
        code = uint32_t(line[pos + 1]);
        pos += 3;
    } else {
        // Digits add up from the left: "41" gives 4 * 16 + 1 = 65.
        for (int d; pos < line.size() && (d = HexDigit(line[pos])) >= 0; ++pos) code = code * 16 + uint32_t(d);
        code = DecodeFontCharCode(code);
    }
    int x = 0, y = 0, w = 0, h = 0, pre = 0, post = 0;
    // All six numbers are needed: a glyph from half a line would carry made-up values.
    if (std::swscanf(line.c_str() + pos, L" , %d , %d , %d , %d , %d , %d", &x, &y, &w, &h, &pre, &post) != 6) return;
    // The check only counts for the report; a glyph outside the atlas is still added.
    if (texture)
        atlasCheck_.Check(atlas_, engine_->Texture_GetWidth(texture, true), engine_->Texture_GetHeight(texture, true),
                          code, float(x), float(y), float(w), float(h));
    auto sprite = std::make_unique<Sprite>(texture, float(x), float(y), float(w), float(h));
    // A later line for the same code replaces the sprite and both advances.
    glyphs[code] = std::move(sprite);
    preAdvance[code] = float(pre);
    postAdvance[code] = float(post);
    // The tallest glyph sets the font's height, from which Render takes its line step and
    // PrintfBox the height of the text block.
    if (float(h) > height) height = float(h);
}

// Tracking is added after every glyph, the last included. With width 10, pre 1, post 1 and
// tracking 2, each glyph adds 14 and two of them give 28.
float Font::LineWidth(std::wstring_view text, size_t start) const {
    float sum = 0;
    for (size_t i = start; i < text.size() && text[i] != L'\n'; ++i) {
        auto it = glyphs.find(uint32_t(text[i]));
        if (it == glyphs.end()) continue;
        sum += it->second->GetWidth() + GetPreWidth(it->first) + GetPostWidth(it->first) + tracking;
    }
    return sum;
}

float Font::GetStringWidth(std::wstring_view text, bool allLines) const {
    float best = 0;
    size_t i = 0;
    bool first = true;
    // The test of first lets empty text pass through once and measure as 0.
    while (i < text.size() || first) {
        // The first line sets best even when its width is negative, which negative advances or
        // tracking can cause.
        float w = LineWidth(text, i);
        if (first || w > best) best = w;
        first = false;
        if (!allLines) break;
        size_t end = text.find(L'\n', i);
        if (end == std::wstring_view::npos) break;
        i = end;
        while (i < text.size() && (text[i] == L'\n' || text[i] == L'\r')) ++i;
    }
    return best * scale * proportion;
}

// The pen advances as if the line were level, and each glyph's distance from x is then turned
// about the line's start (x, y). A line feed moves y, which starts a new line there.
void Font::Render(float x, float y, int align, std::wstring_view text, int highlight, int highlightAlpha, float* outX,
                  float* outY) {
    float pen = x;
    auto alignLine = [&](size_t start) {
        pen = x;
        int h = align & FONT_ALIGN_HORZMASK;
        // Left alignment, and both horizontal bits set together, keep the pen at x.
        if (h != FONT_ALIGN_RIGHT && h != FONT_ALIGN_CENTER) return;
        float w = GetStringWidth(text.substr(start), false);
        // Half the width is cut to a whole number, so a centred line of width 25 starts 12 to the
        // left of x.
        pen -= h == FONT_ALIGN_RIGHT ? w : std::trunc(w / 2);
    };
    auto report = [&] {
        if (outX && outY) *outX = pen, *outY = y;
    };
    alignLine(0);
    float stretch = scale * proportion;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t code = uint32_t(text[i]);
        bool highlighted = highlight >= 0 && size_t(highlight) == i;
        if (code == L'\n') {
            // The step is cut to a whole number too: height 15 at scale 1.5 and spacing 1 moves
            // down 22, not 22.5.
            y += std::trunc(height * scale * spacing);
            alignLine(i + 1);
        } else if (auto it = glyphs.find(code); it != glyphs.end()) {
            Sprite& s = *it->second;
            pen += GetPreWidth(code) * stretch;
            // The glyphs are shared by every user of the font: each draw sets its own colour.
            s.SetColor(highlighted && highlightAlpha >= 0 ? (uint32_t(highlightAlpha & 0xFF) << 24) + 0xFFFFFF : color);
            float along = pen - x;
            s.RenderEx(x + std::cos(rotation) * along, y + std::sin(rotation) * along, rotation, stretch, scale);
            s.SetColor(color);  // a highlighted glyph is the font's colour again for every other user
            // Horizontal steps use scale times proportion, as GetStringWidth does; they must stay
            // the same or aligned text shifts.
            pen += (GetPostWidth(code) + s.GetWidth() + tracking) * stretch;
            if (highlighted) {
                report();
                return;
            }
        }
        // Reached for a highlighted line feed or a unit without a glyph: the pen is reported, but
        // drawing goes on. An index beyond the text leaves outX and outY unwritten.
        if (highlighted) report();
    }
}

// The temporary wide string lives until the call returns, so the view into it stays valid.
void Font::Render(float x, float y, int align, std::string_view utf8) { Render(x, y, align, std::wstring_view(ToWide(utf8))); }

void Font::SetColor(uint32_t c) {
    color = c;
    for (auto& [code, glyph] : glyphs)
        if (glyph) glyph->SetColor(c);
}

Sprite* Font::GetSprite(uint32_t code) const {
    auto it = glyphs.find(code);
    return it == glyphs.end() ? nullptr : it->second.get();
}
float Font::GetPreWidth(uint32_t code) const {
    auto it = preAdvance.find(code);
    return it == preAdvance.end() ? 0 : it->second;
}
float Font::GetPostWidth(uint32_t code) const {
    auto it = postAdvance.find(code);
    return it == postAdvance.end() ? 0 : it->second;
}

// Breaks are made by overwriting spaces, so the text keeps its length and the indices stay valid.
// With every glyph 10 wide and a width of 50, "aa bb cc" measures 20, 50, then 80 at "cc"; the
// space at index 5 becomes a line feed and the count is 2.
int Font::WrapText(std::wstring& text, float width) const {
    int lines = 1;
    size_t lineStart = 0;
    bool firstWord = true;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        size_t wordStart = i;
        size_t end = i;
        while (end < n && text[end] != L' ' && text[end] != L'\n') ++end;
        bool presentFeed = end < n && text[end] == L'\n';
        // Measures from the line's start to the word's end, so the spaces between words count.
        float w = GetStringWidth(std::wstring_view(text).substr(lineStart, end - lineStart), false);
        if (w > width) {
            if (firstWord) {
                // A word wider than the box stays whole on its own line.
                if (end < n && !presentFeed) {
                    text[end] = L'\n';
                    ++lines;
                    lineStart = end + 1;
                    firstWord = true;
                    i = end + 1;
                    continue;
                }
            } else {
                // When firstWord is false the previous separator was a space on this same line, so
                // wordStart - 1 is in range and can be overwritten.
                text[wordStart - 1] = L'\n';
                ++lines;
                lineStart = wordStart;
            }
        }
        if (presentFeed) {
            ++lines;
            lineStart = end + 1;
            firstWord = true;
        } else {
            firstWord = false;
        }
        i = end + 1;
    }
    return lines;
}

void Font::Printf(float x, float y, int align, std::wstring_view text) {
    Render(x, y, align, text.substr(0, kSharedBufferUnits));
}

// Wrapping works on a private copy because it writes into the text.
void Font::PrintfBox(float x, float y, float w, float h, int align, std::wstring_view text) {
    std::wstring buffer(text.substr(0, kSharedBufferUnits));
    int lines = WrapText(buffer, w);
    int horizontal = align & FONT_ALIGN_HORZMASK;
    // Render aligns around x, so x must first move to the box's right edge or middle.
    if (horizontal == FONT_ALIGN_RIGHT) x += w;
    if (horizontal == FONT_ALIGN_CENTER) x += std::trunc(w / 2);
    // Three lines of height 10 in a box of 50 leave 20: bottom adds 20 to y, middle adds 10. Text
    // taller than the box gives a negative value and starts above its top.
    float spare = h - height * spacing * scale * float(lines);
    int vertical = align & FONT_ALIGN_VERTMASK;
    if (vertical == FONT_ALIGN_BOTTOM) y += spare;
    if (vertical == FONT_ALIGN_MIDDLE) y += std::trunc(spare / 2);
    Render(x, y, align, buffer);
}
