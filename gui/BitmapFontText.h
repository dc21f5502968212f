// One line of wide text laid out over a list font: a glyph per character the font has, each with
// its own colour, named colour ranges, a small per-glyph motion, a growing underline, and drawing
// of only the first glyphs of the line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/resources/BitmapFont.h"
#include "engine/util/engVector.h"

struct CRenderContext;

class CBitmapFontText : public BitmapFontUser {
public:
    struct Glyph {
        float x = 0, y = 0, phase = 0;
        const BitmapGlyph* record = nullptr;
    };
    struct Range {
        int first = 0, last = 0;  // last: exclusive for colouring, inclusive for GetRangeName
        std::string name;
    };

    CBitmapFontText(BitmapFont* font, std::wstring text);
    ~CBitmapFontText() override;
    CBitmapFontText(const CBitmapFontText&) = delete;
    CBitmapFontText& operator=(const CBitmapFontText&) = delete;

    // False when the text is the current one (nothing changes).
    bool SetText(const std::wstring& text);
    void SetFont(BitmapFont* font);
    void OnFontReleased(BitmapFont* font) override;
    // Glyphs of the default colour take the new colour, which becomes the default.
    void ReplaceColor(uint32_t colour);
    void SetRangeColor(int first, int last, uint32_t colour, const std::wstring& name);
    // The name of the first range holding the index; empty when none.
    std::string GetRangeName(int index) const;
    // The underline delay falls by dt; once it is 0 or less the underline length grows toward 100
    // percent at 70 percent per second of the frame time.
    void UpdateUnderline(float dt);
    // Draws every glyph's sprite through a copy of the context moved to the glyph's place (the
    // context's alpha, the sprite's own colour), then the strike bar from the context's origin: its
    // half line height, length and offset are screen units, the matrix neither scales nor turns it.
    void RenderWithContext(const CRenderContext& context);
    // lastIndex -1 draws every glyph, else glyphs 0 .. lastIndex.
    void Render(const engVector& position, float rotation, float scaleX, float scaleY,
                const uint8_t* alphaLimit = nullptr, const float* spacing = nullptr, int lastIndex = -1);

    BitmapFont* GetFont() const { return font_; }
    const std::wstring& GetText() const { return text_; }
    const std::vector<Glyph>& Glyphs() const { return glyphs_; }
    const std::vector<uint32_t>& Colours() const { return colours_; }
    float Width() const { return width_; }
    float LineHeight() const { return lineHeight_; }

    // Set by the owner before drawing.
    uint32_t resetColour = 0xFFFFFFFF;
    bool underline = false;
    engVector underlineOffset{0, 0};
    uint32_t underlineColour = 0xFFFFFFFF;
    engVector wobble{0, 0};
    float underlineLength = 100;  // percent of the width
    float underlineDelay = 0;     // seconds
    int motionMode = 0;           // 3 circle, 4 swing, 5 jitter, else a fixed shift

private:
    void Layout();
    engVector Motion(float phase) const;

    BitmapFont* font_ = nullptr;
    std::wstring text_;
    std::vector<Glyph> glyphs_;
    float width_ = 0, lineHeight_ = 0;
    uint32_t defaultColour_ = 0xFFFFFFFF;
    std::vector<uint32_t> colours_;
    std::vector<Range> ranges_;
};
