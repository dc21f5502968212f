// The one-line text control over list fonts: a primary and a second font with a switch between
// them, colour tags, alignment, the shift rectangle, the text and glyph angles kept on the
// control, and line placement in a block of lines.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gui/BaseGui.h"
#include "gui/ColorTags.h"

class BitmapFont;
class Font;
struct CRenderContext;

// One line of the typing effect. A line started from wide text keeps the wide copy, one started
// from narrow text the narrow copy; either way the drawn text is the control's wide text.
struct TextEffectLine {
    bool active = false;
    int revealed = 0;
    float alpha = 0;  // of the character being revealed
    std::string narrow;
    std::wstring line;
    int revealLength = 0;  // characters of the copy the line was made from
};

class CText : public CBaseGui {
public:
    CText();
    ~CText() override;
    CBaseGui* Clone() override;
    void CloneWithName(const char* cloneName, CBaseGui** clone) override;
    bool LoadParams() override;
    void Render() override;
    void Update(float dt) override;
    void SetVisible(bool v) override;
    void SetText(const std::wstring& t) override;
    void SetFont(const std::string& f) override;
    void SetStyle(const std::string& style) override { align = std::atoi(style.c_str()); }
    // The colour of the text (its alpha is the control's own when drawn); the hexadecimal form
    // ("FFAA2020") leaves the colour as it is when empty.
    void SetTextColor(uint32_t colour) override { textColour = colour; }
    void SetTextColorHex(const std::string& hex) override;

    void SetTextFlag(bool primary) { usePrimaryFont = primary; }
    void SetTextAlign(int a) { align = a; }
    void SetLineSpacing(int d) { deltaH = d; }
    // The layout rectangle (x, y, width, height) widened or narrowed by the shift values.
    IntRect GetTextRect() const;
    std::wstring CopyText() const { return text; }
    BitmapFont* GetActiveListFont() const;
    Font* GetActiveFont() const;
    // Stores the narrow text (null: empty) and, for a plain text control, types it in.
    virtual void SetNarrowText(const char* narrowText);
    const std::string& GetNarrowText() const { return narrowText; }
    // Reset the typing effect with one effect line per non-empty line.
    void StartEffect(const std::vector<std::wstring>& effectText);
    void StartEffectNarrow(const std::vector<std::string>& effectText);
    // Draws with a resource font up to the reveal index (-1: all), the character at it white with
    // the reveal alpha; answers the pen after that character in *out.
    void DrawGlyphs(Font* font, float x0, float y0, const std::wstring& line, int reveal, float revealAlpha,
                    engVector* out);
    float GetListFontLineHeight() const;
    // Line i of a block of n lines (n 0: the control's own single line).
    void RenderLine(const std::wstring& line, int i, int n);
    void DrawListFontText(BitmapFont* font, float x, float y, const std::wstring& line);
    // RenderLine with every point mapped through the context's matrix (glyphs also take its turn
    // and, for resource fonts, its scale).
    void RenderLineInContext(const CRenderContext* ctx, const std::wstring& line, int i, int n);

    Font* resourceFontOverride = nullptr;
    Font* primaryResourceFont = nullptr;
    Font* secondResourceFont = nullptr;
    BitmapFont* listFontOverride = nullptr;
    BitmapFont* primaryListFont = nullptr;  // "font_name"
    BitmapFont* secondListFont = nullptr;   // "second_font_name"
    std::vector<ColorRange> ranges;
    std::string narrowText;
    int align = 0;       // 0 left, 1 right, 2 centre
    int alignY = 0;      // 2 centres a block of lines
    uint32_t textColour = 0xFFFFFFFF;
    bool usePrimaryFont = true;
    engVector renderOffset;
    engVector textOffset;  // "text_dx", "text_dy"
    int shiftLeft = 0, shiftTop = 0, shiftRight = 0, shiftBottom = 0;
    int deltaH = 0;
    float angleRotation = 0;       // kept here, handed to the font only for this control's draw
    bool useGlyphRotation = false;
    float angleGlyphRotation = 0;
    bool effectOn = false;          // "effect_on"
    bool effectRunning = false;
    engVector particlePosition{-1000, -1000};
    float coeffFx = 0;              // "coeff_fx"
    int emitter = -1;               // "fx_particle", owned
    engVector particleDelta;        // "particle_dx", "particle_dy"
    bool firstPlacement = true;
    float startFxTime = 0;          // "start_fx_time"
    float effectDelay = 0;
    std::vector<TextEffectLine> effectLines;

protected:
    void CopyTextSettings(const CText& source);

private:
    // A "font_name" of the font list, else of the resource fonts; a name of neither is logged once.
    void LookUpFont(const std::string& font, BitmapFont*& listFont, Font*& resourceFont);
    engVector Mapped(float x, float y) const;
    float MappedTurn() const;
    const CRenderContext* drawContext_ = nullptr;  // set only during RenderLineInContext
    void TypeLine(BitmapFont* listFont, Font* font, float x, float y, const std::wstring& line, int i);
    void MoveEmitter(const engVector& to, bool carryParticles);
    void ResetEffect();
};
