// The one-line text control over list fonts: a primary and a second font with a switch between
// them, colour tags, alignment, the shift rectangle, the text and glyph angles kept on the
// control, and line placement in a block of lines.
#pragma once
#include <string>
#include <vector>

#include "gui/BaseGui.h"
#include "gui/ColorTags.h"

class BitmapFont;

class CText : public CBaseGui {
public:
    CText();
    CBaseGui* Clone() override;
    void CloneWithName(const char* cloneName, CBaseGui** clone) override;
    bool LoadParams() override;
    void Render() override;
    void SetText(const std::wstring& t) override;
    void SetFont(const std::string& f) override;
    void SetStyle(const std::string& style) override { align = std::atoi(style.c_str()); }

    void SetTextFlag(bool primary) { usePrimaryFont = primary; }
    void SetTextAlign(int a) { align = a; }
    void SetLineSpacing(int d) { deltaH = d; }
    BitmapFont* GetActiveListFont() const;
    float GetListFontLineHeight() const;
    // Line i of a block of n lines (n 0: the control's own single line).
    void RenderLine(const std::wstring& line, int i, int n);
    void DrawListFontText(BitmapFont* font, float x, float y, const std::wstring& line);

    BitmapFont* listFontOverride = nullptr;
    BitmapFont* primaryListFont = nullptr;  // "font_name"
    BitmapFont* secondListFont = nullptr;   // "second_font_name"
    std::vector<ColorRange> ranges;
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

protected:
    void CopyTextSettings(const CText& source);
};
