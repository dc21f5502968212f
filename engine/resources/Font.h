// A bitmap font read from an "[ENGFONT]" file: one texture and one glyph sprite per character,
// drawn with alignment, line breaks, tracking, line spacing, scale and rotation.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/FontChecks.h"
#include "engine/system/EngineTypes.h"

class Engine;
class Sprite;

// Alignment bits of Render and PrintfBox.
enum : int {
    FONT_ALIGN_LEFT = 0,
    FONT_ALIGN_RIGHT = 1,
    FONT_ALIGN_CENTER = 2,
    FONT_ALIGN_HORZMASK = 3,
    FONT_ALIGN_BOTTOM = 4,
    FONT_ALIGN_MIDDLE = 8,
    FONT_ALIGN_VERTMASK = 12,
};

class Font {
public:
    Font(const char* filename, bool mipmap = false);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // highlight: index of the code unit drawn in white with highlightAlpha, after which drawing
    // stops; outX/outY then receive the pen after it. -1 for none.
    void Render(float x, float y, int align, std::wstring_view text, int highlight = -1, int highlightAlpha = -1,
                float* outX = nullptr, float* outY = nullptr);
    // The same for UTF-8 text.
    void Render(float x, float y, int align, std::string_view utf8);
    // Width of the first line (allLines false) or of the widest line, times scale and proportion.
    float GetStringWidth(std::wstring_view text, bool allLines = true) const;

    // The colour of what Render draws next, set on every glyph sprite at once.
    void SetColor(uint32_t color);
    uint32_t GetColor() const { return color; }
    void SetZ(float) {}
    void SetBlendMode(int) {}
    void SetScale(float v) { scale = v; }
    // The glyph scale of a font made from a resource script: every glyph's drawing size, its pre-
    // and post-advance, the tracking, the line advance and the measured width are multiplied by it.
    void SetGlyphScale(float v) { scale = v; }
    void SetProportion(float v) { proportion = v; }
    void SetTracking(float v) { tracking = v; }
    void SetSpacing(float v) { spacing = v; }
    void SetRotation(float v) { rotation = v; }
    float GetScale() const { return scale; }
    float GetHeight() const { return height; }

    Sprite* GetSprite(uint32_t code) const;
    float GetPreWidth(uint32_t code) const;
    float GetPostWidth(uint32_t code) const;

    // The shared text buffer's printing: at (x, y), or word-wrapped into a box first.
    void Printf(float x, float y, int align, std::wstring_view text);
    void PrintfBox(float x, float y, float w, float h, int align, std::wstring_view text);
    // Breaks the text into lines no wider than `width` (as PrintfBox does); answers the line count.
    int WrapText(std::wstring& text, float width) const;

    HTEXTURE texture = nullptr;
    std::map<uint32_t, std::unique_ptr<Sprite>> glyphs;
    std::map<uint32_t, float> preAdvance, postAdvance;
    float height = 0;
    float scale = 1, proportion = 1, rotation = 0, tracking = 0, spacing = 1;
    uint32_t color = 0xFFFFFFFF;
    float z = 0.5f;
    int blendMode = BLEND_DEFAULT;

private:
    void Read(const char* filename, bool mipmap);
    void ReadGlyph(const std::wstring& line);

    std::string atlas_;              // the texture's file, for reports
    GlyphAtlasCheck atlasCheck_;     // glyphs that fall outside the texture
    float LineWidth(std::wstring_view text, size_t start) const;
    Engine* engine_ = nullptr;
};

// The UTF-16 unit of a "Char" code: codes above FF are the big-endian bytes of the UTF-8 encoding.
uint32_t DecodeFontCharCode(uint32_t code);
