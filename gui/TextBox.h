// The text box control: a localised, word-wrapped, multi-coloured text inside the layout
// rectangle, laid out once per change into text lines, with the reveal effects (1 unfold from the
// centre, 2 typewriter, 3-5 typewriter with glyph motion) and a fade-out.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/HandleRecords.h"
#include "gui/BaseGui.h"
#include "gui/BitmapFontText.h"

struct TTextBoxParams;
class Sprite;

struct TextBoxLine {
    float x = 0, y = 0;  // relative to the control's position
    std::unique_ptr<CBitmapFontText> text;
};

// A text block of a world object or movie that owns a text box gives it the block's colour.
class CTextBox : public CBaseGui, public ITextColourTarget {
public:
    CTextBox();
    ~CTextBox() override;
    CBaseGui* Clone() override;
    void CloneWithName(const char* cloneName, CBaseGui** clone) override;
    bool LoadParams() override;
    void Render() override;
    // Drawing placed by a movie's text block: the lines through the context's matrix (effects 0
    // and 1 only), the sprite as in Render, the particle at its shift.
    void DrawSelf(const CRenderContext* ctx) override;
    void Update(float dt) override;
    void UpdateInput(float dt) override;
    void SetText(const std::wstring& t) override;
    void SetFont(const std::string& f) override;
    // The style flags ("TS_MULTILINE") and the alignment words both take effect.
    void SetStyle(const std::string& style) override;
    // A text box binds a world object by name: it shows the picture that object draws now, or,
    // without such an object, the sprite of that name (SetImage); false when neither is found.
    bool BindWorldObject(const std::string& name) override;
    void SetTextColor(uint32_t c) override { SetColor(c); }
    void SetTextColorHex(const std::string& hex) override { SetColorText(hex); }
    void SetTextColour(uint32_t argb) override { SetColor(argb); }

    void ClearText();
    uint32_t GetColor() const { return colour; }
    void SetColor(uint32_t c);
    // Eight hexadecimal digits AARRGGBB; an empty text is ignored.
    void SetColorText(const std::string& hex);
    void SetTextScale(float s) { textScale = s; }
    void SetTextEffect(int e) { configuredEffect = e; }
    // The named sprite is drawn in place of the text; false (and no sprite) when there is none.
    bool SetImage(const std::string& spriteName);
    // Scale, text, strike, fade-out and particle of a task page's text box.
    void ApplyTextBoxParams(const TTextBoxParams& params);
    // Widest line and the sum of the line heights.
    engVector GetTextSize() const;
    int GetLineCount() const { return static_cast<int>(lines.size()); }
    CBitmapFontText* GetLine(int index) const;
    BitmapFont* GetTextFont() const { return fontObject; }
    int CountCharacters() const;
    virtual void GetLaidOutText(std::wstring& out) const;
    void LayoutText();

    BitmapFont* fontObject = nullptr;  // the list font, not owned
    std::vector<TextBoxLine> lines;
    engVector spriteOffset;             // "text_dx", "text_dy"
    int runningEffect = 0;
    int configuredEffect = 0;           // "text_effect", 0-5
    int visibleCharacters = 0;
    float velocity = 0;                 // "base_velocity"
    float effectTime = 1;               // "time_effect", seconds
    float effectClock = 0;
    uint32_t colour = 0xFFFFFFFF;       // "color"
    float lineHeight = 0;               // "line_height", used above 1
    float textScale = 1;                // "text_scale"
    engVector effectVector;             // "base_x", "base_y"
    float disappearDelay = 0;
    float disappearSpeed = 0;
    float textAlpha = 255;
    Sprite* sprite = nullptr;           // not owned
    bool strike = false;                // "text_strikeout"
    engVector strikeDelta;              // "text_strike_out_delta"
    uint32_t strikeColour = 0xFFFFFFFF; // "text_strike_out_color"
    int particle = -1;                  // emitter, owned
    float particleTimer = 0;
    engVector particleShift;

private:
    void CopyTextBoxSettings(const CTextBox& source);
    float EffectPercent() const;
    void RenderImage();
    // The developer overlay's outline and name of the box, when cheat mode shows text controls.
    void RenderDebugOutline();
    void UpdateParticle(float dt);
    bool settingStyle_ = false;  // SetStyleFlags comes back through SetStyle for the alignment
};
