#include "gui/Text.h"

#include <cstdlib>

#include "engine/resources/BitmapFont.h"
#include "engine/text/Localization.h"

namespace {
float TextParamFloat(const std::string& v) { return static_cast<float>(std::atof(v.c_str())); }
}  // namespace

CText::CText() { guiType = 5; }

void CText::CopyTextSettings(const CText& s) {
    listFontOverride = s.listFontOverride;
    primaryListFont = s.primaryListFont;
    secondListFont = s.secondListFont;
    ranges = s.ranges;
    align = s.align;
    alignY = s.alignY;
    textColour = s.textColour;
    usePrimaryFont = s.usePrimaryFont;
    renderOffset = s.renderOffset;
    textOffset = s.textOffset;
    shiftLeft = s.shiftLeft, shiftTop = s.shiftTop, shiftRight = s.shiftRight, shiftBottom = s.shiftBottom;
    deltaH = s.deltaH;
    angleRotation = s.angleRotation;
    useGlyphRotation = s.useGlyphRotation;
    angleGlyphRotation = s.angleGlyphRotation;
}

CBaseGui* CText::Clone() {
    auto* copy = new CText();
    copy->CopyFrom(*this);
    copy->CopyTextSettings(*this);
    CopyChildrenTo(copy);
    return copy;
}

void CText::CloneWithName(const char* cloneName, CBaseGui** clone) {
    if (!clone) return;
    if (!*clone) {
        auto* copy = new CText();
        copy->CopyFrom(*this);
        copy->CopyTextSettings(*this);
        if (cloneName) copy->name = cloneName;
        CopyChildrenTo(copy);
        *clone = copy;
    }
    CBaseGui::CloneWithName(cloneName, clone);
}

bool CText::LoadParams() {
    CBaseGui::LoadParams();
    if (std::string v = GetParamValue("font_name"); !v.empty()) primaryListFont = ::GetFont(v.c_str());
    if (std::string v = GetParamValue("second_font_name"); !v.empty()) secondListFont = ::GetFont(v.c_str());
    if (std::string v = GetParamValue("default_text"); !v.empty()) SetText(GetLocalization().GetText(v.c_str()));
    if (std::string v = GetParamValue("align"); !v.empty()) align = std::atoi(v.c_str());
    if (std::string v = GetParamValue("align_y"); !v.empty()) alignY = std::atoi(v.c_str());
    textOffset = {TextParamFloat(GetParamValue("text_dx")), TextParamFloat(GetParamValue("text_dy"))};
    shiftLeft = std::atoi(GetParamValue("shift_left").c_str());
    shiftTop = std::atoi(GetParamValue("shift_top").c_str());
    shiftRight = std::atoi(GetParamValue("shift_right").c_str());
    shiftBottom = std::atoi(GetParamValue("shift_bottom").c_str());
    deltaH = std::atoi(GetParamValue("delta_h").c_str());
    angleRotation = TextParamFloat(GetParamValue("angle_rotation"));
    useGlyphRotation = std::atoi(GetParamValue("use_angle_glyph_rotation").c_str()) == 1;
    angleGlyphRotation = TextParamFloat(GetParamValue("angle_glyph_rotation"));
    return true;
}

void CText::SetText(const std::wstring& t) { text = ParseColorTags(t, ranges); }

void CText::SetFont(const std::string& f) {
    if (BitmapFont* listFont = ::GetFont(f.c_str())) listFontOverride = listFont;
}

BitmapFont* CText::GetActiveListFont() const {
    if (listFontOverride) return listFontOverride;
    if (!usePrimaryFont && secondListFont) return secondListFont;
    return primaryListFont;
}

float CText::GetListFontLineHeight() const {
    BitmapFont* font = !usePrimaryFont && secondListFont ? secondListFont : primaryListFont;
    return font ? font->lineHeight : 0;
}

void CText::Render() {
    CBaseGui::Render();
    RenderLine(text, 0, 0);
}

void CText::RenderLine(const std::wstring& line, int i, int n) {
    BitmapFont* font = GetActiveListFont();
    if (!font) return;
    const float sx = scale.x * guiScale.x, sy = scale.y * guiScale.y;
    const float width = static_cast<float>(layoutBounds.right);
    const float w = (align == 1 || align == 2) ? static_cast<float>(static_cast<int>(sx * width)) : width;
    float x = static_cast<float>(layoutBounds.left + shiftLeft) + position.x;
    float y = static_cast<float>(layoutBounds.top + shiftTop) + position.y;
    const float W = w + static_cast<float>(shiftRight - shiftLeft);
    const float H = static_cast<float>(layoutBounds.bottom + shiftBottom - shiftTop);
    if (align == 1) x += W;
    else if (align == 2) x += W * 0.5f;
    textColour = (static_cast<uint32_t>(alpha) << 24) | (textColour & 0x00FFFFFF);
    font->SetDrawColor(textColour);
    const float oldScaleX = font->scaleX, oldScaleY = font->scaleY;
    font->SetScale(sx, sy);
    const float L = font->ScaleValue(1, false);
    if (n > 0 && alignY == 2) {
        const float pitch = static_cast<float>(deltaH) * sy + L;
        y += (H - static_cast<float>(layoutBounds.top + shiftTop)) * sy * 0.5f - static_cast<float>(n) * pitch * 0.5f +
             static_cast<float>(i) * pitch;
    } else {
        y += sy * (static_cast<float>(deltaH) + L) * static_cast<float>(i);
    }
    DrawListFontText(font, x + renderOffset.x + textOffset.x, y + renderOffset.y + textOffset.y, line);
    font->SetScale(oldScaleX, oldScaleY);
}

void CText::DrawListFontText(BitmapFont* font, float x, float y, const std::wstring& line) {
    if (line.empty()) return;
    const float width = font->GetTextWidth(line, font->scaleX);
    if (align == 1) x -= width;
    else if (align == 2) x -= static_cast<float>(static_cast<int>(width * 0.5f));
    const int a = static_cast<int>(font->GetDrawColor() >> 24);
    const float glyphAngle = useGlyphRotation ? angleGlyphRotation : 0;
    font->RenderText(line, x, y, angleRotation, &a, &glyphAngle);
}
