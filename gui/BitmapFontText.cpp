/*
 * Turns a string into glyph positions over a font and draws them in two ways: Render works in
 * screen coordinates with rotation, per-glyph motion and colours, while RenderWithContext follows
 * a matrix. Layout runs again whenever the text or the font changes. glyphs_ and colours_ share
 * one index, which counts laid-out glyphs. The object is registered with its font, and
 * OnFontReleased drops the glyphs, whose records come from that font.
 */
#include "gui/BitmapFontText.h"

#include <algorithm>
#include <cmath>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "core/RenderContext.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "engine/text/Utf8.h"
#include "gui/GuiHost.h"

namespace {
constexpr float kBitmapTextPhaseStep = 0.08726647f;  // five degrees per draw

// A quarter turn takes (1, 0) to (0, 1).
engVector BitmapTextTurn(const engVector& v, float angle) {
    if (angle == 0) return v;
    float c = std::cos(angle), s = std::sin(angle);  // the same sense as a turned sprite
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

CBitmapFontText::CBitmapFontText(BitmapFont* font, std::wstring text) : font_(font), text_(std::move(text)) {
    if (font_) font_->AddUser(this);
    Layout();
}

CBitmapFontText::~CBitmapFontText() {
    if (font_) font_->RemoveUser(this);
}

bool CBitmapFontText::SetText(const std::wstring& text) {
    if (text == text_) return false;
    text_ = text;
    Layout();
    return true;
}

void CBitmapFontText::SetFont(BitmapFont* font) {
    if (font == font_) return;
    if (font_) font_->RemoveUser(this);
    font_ = font;
    if (font_) font_->AddUser(this);
    Layout();
}

// The font must accept RemoveUser during this notice, because SetFont(nullptr) calls it.
void CBitmapFontText::OnFontReleased(BitmapFont* font) {
    if (font == font_) SetFont(nullptr);
}

void CBitmapFontText::Layout() {
    glyphs_.clear();
    if (!font_) return;
    width_ = font_->GetTextWidth(text_, 1);
    lineHeight_ = font_->ScaleValue(1, false);
    float x = 0;
    for (wchar_t c : text_) {
        const BitmapGlyph* record = font_->GetGlyph(static_cast<uint32_t>(c));
        // A character the font lacks takes no place, so later glyphs move up: in "aXb" without a
        // glyph for X, b is glyph 1. Ranges and lastIndex count these glyphs, not characters.
        if (!record) continue;
        glyphs_.push_back({x, 0, 0, record});
        x += record->xadvance;
    }
    // Only added glyphs get the default colour; growing from two to five keeps the first two as
    // they were.
    colours_.resize(glyphs_.size(), defaultColour_);
}

// Colours are compared by value, so a range painted in exactly the default colour changes too.
void CBitmapFontText::ReplaceColor(uint32_t colour) {
    for (uint32_t& c : colours_)
        if (c == defaultColour_) c = colour;
    defaultColour_ = colour;
}

void CBitmapFontText::SetRangeColor(int first, int last, uint32_t colour, const std::wstring& name) {
    int n = static_cast<int>(colours_.size());
    last = std::min(last, n);
    // With six glyphs, a range of 2 to 9 is stored as 2 to 6 and paints glyphs 2 to 5.
    ranges_.push_back({first, last, ToNarrow(name)});
    if (first >= n) return;
    for (int i = std::max(first, 0); i < last; ++i) colours_[i] = colour;
}

std::string CBitmapFontText::GetRangeName(int index) const {
    for (const Range& r : ranges_)
        if (r.first <= index && index <= r.last) return r.name;
    return {};
}

void CBitmapFontText::UpdateUnderline(float dt) {
    underlineDelay -= dt;
    if (underlineDelay <= 0) ApproachValueFrame(underlineLength, 100, 70);
}

engVector CBitmapFontText::Motion(float phase) const {
    switch (motionMode) {
        case 3:
            return BitmapTextTurn(wobble, phase);
        case 4: {
            // The product is 7 times the sine of the phase, cut to the range -5 to 5: at 30
            // degrees k is 3.5, at 90 degrees 5.
            float k = 7 * std::tan(phase) * std::cos(phase);
            if (k > 5) k = 5;
            else if (k <= -5) k = -5;
            return {wobble.x * k, wobble.y * k};
        }
        case 5: {
            Engine* engine = GetCoreEngine();
            if (!engine) return {0, 0};
            // Here wobble holds the two bounds of the random shift, used for both axes, and not a
            // direction.
            float r1 = engine->Random_Float(wobble.x, wobble.y);
            float r2 = engine->Random_Float(wobble.x, wobble.y);
            return {r1, r2};
        }
        default:
            return wobble;
    }
}

void CBitmapFontText::Render(const engVector& position, float rotation, float scaleX, float scaleY,
                             const uint8_t* alphaLimit, const float* spacing, int lastIndex) {
    float s = spacing ? *spacing : 1;
    IGuiHost& host = GetGuiHost();
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        Glyph& g = glyphs_[i];
        uint32_t colour = colours_[i];
        std::string rangeName = GetRangeName(static_cast<int>(i));
        if (!rangeName.empty() && host.ColourResetHolds(rangeName)) colour = resetColour;
        if (alphaLimit) {
            // The limit can only lower a glyph's alpha: with a limit of 128, 255 becomes 128 and
            // 64 stays.
            uint32_t alpha = std::min<uint32_t>(*alphaLimit, colour >> 24);
            colour = (colour & 0x00FFFFFF) | (alpha << 24);
        }
        engVector offset = BitmapTextTurn({scaleX * g.x * s, scaleY * g.y * s}, rotation);
        // Moves on with each draw of the glyph, not by time, so glyphs beyond lastIndex stand
        // still.
        g.phase += kBitmapTextPhaseStep;
        engVector motion = Motion(g.phase);
        if (g.record->sprite)
            RenderSpriteScreen(g.record->sprite, position.x + offset.x + motion.x, position.y + offset.y + motion.y,
                               rotation, scaleX, scaleY, &colour);
        if (lastIndex != -1 && static_cast<int>(i) >= lastIndex) break;
    }
    if (!underline) return;
    engVector start{position.x, position.y + lineHeight_ * 0.5f};
    // At 50 percent, width 200 and scaleX 2 the bar is 200 long.
    engVector direction = BitmapTextTurn({underlineLength / 100 * width_ * scaleX, 0}, rotation);
    engVector shift{underlineOffset.x * scaleX, underlineOffset.y * scaleY};
    RenderThickLine(start.x + shift.x, start.y + shift.y, start.x + direction.x + shift.x,
                    start.y + direction.y + shift.y, underlineColour, 1, 0);
}

void CBitmapFontText::RenderWithContext(const CRenderContext& context) {
    const Matrix2x3& m = context.m;
    for (const Glyph& g : glyphs_) {
        Sprite* sprite = g.record ? g.record->sprite : nullptr;
        if (!sprite || !context.material) continue;
        CRenderContext local = context;
        local.m.tx = m.tx + m.a * g.x + m.c * g.y;
        local.m.ty = m.ty + m.b * g.x + m.d * g.y;
        // The alpha is written into the font's sprite and remains there after the draw; the glyph
        // colours and the motion play no part in this path.
        for (int corner = 0; corner < 4; ++corner)
            sprite->SetColor((uint32_t(context.alpha) << 24) | (sprite->GetColor(corner) & 0x00FFFFFFu), corner);
        context.material->DrawSprite(sprite, &local);
    }
    if (!underline) return;
    const float length = underlineLength / 100 * width_;
    const float x = m.tx + underlineOffset.x, y = m.ty + lineHeight_ * 0.5f + underlineOffset.y;
    RenderThickLine(x, y, x + length, y, underlineColour, 1, 0);
}
