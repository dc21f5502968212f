/*
 * Shows one wide string in a list font or, where none is set, a resource font, and can type it in
 * character by character with a particle at the pen. LoadParams and the setters fill the settings,
 * and SetText turns tagged text into plain text plus colour ranges. Render passes the text to
 * RenderLine, which picks the font, finds the place and then draws it whole or hands it to
 * TypeLine while the effect runs. Update counts down the start delay, but characters are revealed
 * during drawing, so a control that is not drawn does not type on. Fonts are shared objects, so
 * RenderLine puts back the scale it changed.
 */
#include "gui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/RenderContext.h"
#include "engine/files/GameLog.h"
#include "engine/files/NameReport.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/BitmapFont.h"
#include "engine/resources/Font.h"
#include "engine/text/Localization.h"
#include "engine/text/Utf8.h"
#include "gui/GuiHost.h"

namespace {
float TextParamFloat(const std::string& v) { return static_cast<float>(std::atof(v.c_str())); }
}  // namespace

CText::CText() = default;

CText::~CText() {
    if (emitter != -1)
        if (IParticleService* service = GetMediaServices().particles) service->DestroyEmitter(emitter);
}

// Copies settings and font pointers but no typing progress: effectLines, effectDelay and
// effectRunning are left out, so a clone does not take over a half-typed state. Both clone methods
// depend on this list, so a new setting has to be added here as well.
void CText::CopyTextSettings(const CText& s) {
    listFontOverride = s.listFontOverride;
    primaryListFont = s.primaryListFont;
    secondListFont = s.secondListFont;
    ranges = s.ranges;
    narrowText = s.narrowText;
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
    resourceFontOverride = s.resourceFontOverride;
    primaryResourceFont = s.primaryResourceFont;
    secondResourceFont = s.secondResourceFont;
    effectOn = s.effectOn;
    coeffFx = s.coeffFx;
    particleDelta = s.particleDelta;
    startFxTime = s.startFxTime;
    // The emitter stays with the source; a clone types without a particle.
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
    // An object already in *clone is kept and just passed on to the base. One is made here only
    // when the slot is empty, so a derived class can create its own object first and then call up.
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

// listFont is overwritten even if the lookup fails, while resourceFont keeps its old value when
// the list knows the name. That leftover is not drawn, because RenderLine prefers a list font.
void CText::LookUpFont(const std::string& font, BitmapFont*& listFont, Font*& resourceFont) {
    // The font list first, then the resource fonts: only a name neither knows is a failure (and
    // nothing can be told before the start-up has made the list).
    listFont = FindListedFont(font.c_str());
    if (!listFont) resourceFont = GetGuiHost().GetResourceFont(font);
    if (listFont || resourceFont || !FontList::Instance()) return;
    ReportUnresolvedName("font", font,
                         "(text control " + name + ") is unknown: neither the font list nor the resource fonts hold it");
}

// Fonts and alignments keep their present value when their parameter is empty. The numbers read
// without that test become 0, since atoi and atof give 0 for an empty string.
bool CText::LoadParams() {
    CBaseGui::LoadParams();
    if (std::string v = GetParamValue("font_name"); !v.empty()) LookUpFont(v, primaryListFont, primaryResourceFont);
    if (std::string v = GetParamValue("second_font_name"); !v.empty())
        LookUpFont(v, secondListFont, secondResourceFont);
    SetText(GetLocalization().GetText(GetParamValue("default_text").c_str()));
    if (std::string v = GetParamValue("align"); !v.empty()) align = std::atoi(v.c_str());
    if (std::string v = GetParamValue("align_y"); !v.empty()) alignY = std::atoi(v.c_str());
    textOffset = {TextParamFloat(GetParamValue("text_dx")), TextParamFloat(GetParamValue("text_dy"))};
    effectOn = std::atoi(GetParamValue("effect_on").c_str()) == 1;
    shiftLeft = std::atoi(GetParamValue("shift_left").c_str());
    shiftTop = std::atoi(GetParamValue("shift_top").c_str());
    shiftRight = std::atoi(GetParamValue("shift_right").c_str());
    shiftBottom = std::atoi(GetParamValue("shift_bottom").c_str());
    deltaH = std::atoi(GetParamValue("delta_h").c_str());
    coeffFx = TextParamFloat(GetParamValue("coeff_fx"));
    if (std::string v = GetParamValue("fx_particle"); !v.empty())
        if (IParticleService* service = GetMediaServices().particles) {
            // On a second load the old emitter is given back before its handle is overwritten;
            // after that nothing could destroy it.
            if (emitter != -1) service->DestroyEmitter(emitter);
            emitter = service->CreateEmitter(v);
        }
    particleDelta = {TextParamFloat(GetParamValue("particle_dx")), TextParamFloat(GetParamValue("particle_dy"))};
    startFxTime = TextParamFloat(GetParamValue("start_fx_time"));
    angleRotation = TextParamFloat(GetParamValue("angle_rotation"));
    useGlyphRotation = std::atoi(GetParamValue("use_angle_glyph_rotation").c_str()) == 1;
    angleGlyphRotation = TextParamFloat(GetParamValue("angle_glyph_rotation"));
    return true;
}

// The ranges are character positions in the parsed text, so text and ranges must be replaced
// together. For guiType 5 typing also starts again, because the old effect lines carry the length
// of the old text.
void CText::SetText(const std::wstring& t) {
    text = ParseColorTags(t, ranges);
    if (guiType == 5) StartEffect({text});
}

// The top byte has no effect on the drawing, since RenderLine replaces it: FFAA2020 and 00AA2020
// look the same.
void CText::SetTextColorHex(const std::string& hex) {
    if (!hex.empty()) textColour = static_cast<uint32_t>(std::strtoul(hex.c_str(), nullptr, 16));
}

// Tries the resource fonts first, the reverse of LookUpFont. A list font goes into the override
// slot, which GetActiveListFont returns ahead of the primary and second fonts. An unknown name
// changes nothing.
void CText::SetFont(const std::string& f) {
    if (Font* resourceFont = GetGuiHost().GetResourceFont(f))
        primaryResourceFont = resourceFont;
    else if (BitmapFont* listFont = ::GetFont(f.c_str()))
        listFontOverride = listFont;
}

// Every call goes through StartEffect, also one that hides the control or leaves its visibility as
// it was, so each call rewinds the typing and the delay.
void CText::SetVisible(bool v) {
    if (!IsVisible() && v && effectOn) effectRunning = true;
    CBaseGui::SetVisible(v);
    if (!v) effectRunning = false;
    StartEffect({text});
}

void CText::SetNarrowText(const char* narrow) {
    narrowText = narrow ? narrow : "";
    if (guiType == 5) StartEffectNarrow({narrowText});
}

void CText::ResetEffect() {
    // -1000 marks the particle as not placed yet. TypeLine tests for x <= -900 and then puts it
    // straight on the pen, where it would otherwise glide over from the end of the last text.
    particlePosition = {-1000, -1000};
    effectLines.clear();
    effectDelay = startFxTime;
    firstPlacement = true;
    if (effectOn) {
        effectRunning = true;
        if (IParticleService* service = GetMediaServices().particles; service && emitter != -1)
            service->StartEmitter(emitter);
    }
}

void CText::StartEffect(const std::vector<std::wstring>& effectText) {
    ResetEffect();
    for (const std::wstring& line : effectText) {
        if (line.empty()) continue;
        TextEffectLine e;
        // effectLines is still empty for the first line kept, so that one alone starts active;
        // TypeLine wakes the next when the line before it is complete. An empty line, "Hi" and
        // "Yo" give two entries, with "Hi" active.
        e.active = effectLines.empty();
        e.line = line;
        e.revealLength = static_cast<int>(line.size());
        effectLines.push_back(std::move(e));
    }
}

void CText::StartEffectNarrow(const std::vector<std::string>& effectText) {
    ResetEffect();
    for (const std::string& line : effectText) {
        if (line.empty()) continue;
        TextEffectLine e;
        e.active = effectLines.empty();
        e.narrow = line;
        e.revealLength = static_cast<int>(ToWide(line).size());  // characters, not bytes
        effectLines.push_back(std::move(e));
    }
}

void CText::Update(float dt) {
    CBaseGui::Update(dt);
    if (IParticleService* service = GetMediaServices().particles; service && emitter != -1)
        service->UpdateEmitter(emitter, dt);
    // Runs on below zero without a stop. RenderLine needs 0 or less to type and less than 0 to
    // draw the emitter.
    effectDelay -= dt;
}

// right and bottom hold a width and a height, so moving the left edge must also change the width.
// Left 10, width 100, shiftLeft 5 and shiftRight 20 give left 15 and width 115, which puts the
// right edge at 130, 20 further than before.
IntRect CText::GetTextRect() const {
    IntRect r = layoutBounds;
    r.left += shiftLeft;
    r.top += shiftTop;
    r.right += shiftRight - shiftLeft;
    r.bottom += shiftBottom - shiftTop;
    return r;
}

// If the switch asks for the second font but none is set, the primary one is used. The result can
// be null, which RenderLine checks.
Font* CText::GetActiveFont() const {
    if (resourceFontOverride) return resourceFontOverride;
    if (!usePrimaryFont && secondResourceFont) return secondResourceFont;
    return primaryResourceFont;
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
    // With n = 0 the block centring in RenderLine is skipped, so align_y 2 does not move the
    // control's own line.
    RenderLine(text, 0, 0);
}

void CText::RenderLine(const std::wstring& line, int i, int n) {
    BitmapFont* font = GetActiveListFont();
    // The resource font is looked up only without a list font, so exactly one of the two is set
    // after the check below and later branches can test font alone.
    Font* resourceFont = font ? nullptr : GetActiveFont();
    if (!font && !resourceFont) return;
    const float sx = scale.x * guiScale.x, sy = scale.y * guiScale.y;
    const float width = static_cast<float>(layoutBounds.right);
    // Right and centre alignment need the scaled width to find the anchor. With left 100, width
    // 200, sx 0.5 and no shifts or position, align 1 puts x at 200 and align 2 at 150.
    const float w = (align == 1 || align == 2) ? static_cast<float>(static_cast<int>(sx * width)) : width;
    float x = static_cast<float>(layoutBounds.left + shiftLeft) + position.x;
    float y = static_cast<float>(layoutBounds.top + shiftTop) + position.y;
    const float W = w + static_cast<float>(shiftRight - shiftLeft);
    const float H = static_cast<float>(layoutBounds.bottom + shiftBottom - shiftTop);
    if (align == 1) x += W;
    else if (align == 2) x += W * 0.5f;
    // The control's alpha goes into the colour on each draw, so fading the control fades its text:
    // alpha 128 turns FFAA2020 into 80AA2020.
    textColour = (static_cast<uint32_t>(alpha) << 24) | (textColour & 0x00FFFFFF);
    float oldScaleX = 1, oldScaleY = 1, L = 0;
    if (font) {
        font->SetDrawColor(textColour);
        // The old scale is restored at the end of the method. A return added in between would
        // leave this control's scale on the font for whoever draws with it next.
        oldScaleX = font->scaleX, oldScaleY = font->scaleY;
        font->SetScale(sx, sy);
        L = font->ScaleValue(1, false);
    } else {
        resourceFont->SetColor(textColour);
        oldScaleX = resourceFont->scale;
        resourceFont->SetScale(sx);
        L = sx * resourceFont->height;
    }
    // Relative to the middle of the block, line i starts at (i - n / 2) pitches: three lines with
    // a pitch of 20 begin at -30, -10 and +10. L depends on the scale set above, so this has to
    // come after it.
    if (n > 0 && alignY == 2) {
        const float pitch = static_cast<float>(deltaH) * sy + L;
        y += (H - static_cast<float>(layoutBounds.top + shiftTop)) * sy * 0.5f - static_cast<float>(n) * pitch * 0.5f +
             static_cast<float>(i) * pitch;
    } else {
        y += sy * (static_cast<float>(deltaH) + L) * static_cast<float>(i);
    }
    const float px = x + renderOffset.x + textOffset.x, py = y + renderOffset.y + textOffset.y;
    // While the effect runs and its delay is still positive, neither branch is taken and the text
    // stays unseen.
    if (!effectRunning) {
        if (font) DrawListFontText(font, px, py, line);
        else DrawGlyphs(resourceFont, px, py, line, -1, 0, nullptr);
    } else if (effectDelay <= 0) {
        TypeLine(font, resourceFont, px, py, line, i);
    }
    if (effectDelay < 0 && emitter != -1)
        if (IParticleService* service = GetMediaServices().particles) service->RenderEmitter(emitter);
    if (font) font->SetScale(oldScaleX, oldScaleY);
    else resourceFont->SetScale(oldScaleX);
}

// Mapped and MappedTurn read the context from the member, and leave points and angles unchanged
// when it is null. It is cleared again because a later plain Render must not use a context that
// may be gone by then.
void CText::RenderLineInContext(const CRenderContext* ctx, const std::wstring& line, int i, int n) {
    drawContext_ = ctx;
    RenderLine(line, i, n);
    drawContext_ = nullptr;
}

engVector CText::Mapped(float x, float y) const {
    return drawContext_ ? drawContext_->m.TransformPoint({x, y}) : engVector{x, y};
}

// The direction of the matrix's x axis in radians: a = 1, b = 0 gives 0, and a = 0, b = 1 gives a
// quarter turn.
float CText::MappedTurn() const { return drawContext_ ? std::atan2(drawContext_->m.b, drawContext_->m.a) : 0.0f; }

void CText::MoveEmitter(const engVector& to, bool carryParticles) {
    IParticleService* service = GetMediaServices().particles;
    if (service && emitter != -1) service->SetEmitterPosition(emitter, to.x, to.y, carryParticles);
}

void CText::TypeLine(BitmapFont* listFont, Font* resourceFont, float x, float y, const std::wstring& line, int i) {
    // A line without an effect line (the text was empty when the effect began) draws nothing.
    if (i < 0 || i >= static_cast<int>(effectLines.size()) || !effectLines[i].active) return;
    TextEffectLine& e = effectLines[i];
    engVector pen{x, y};
    // The two font kinds reveal differently. With "Hello" and revealed = 2, a resource font shows
    // "He" and the first "l" fading in, while a list font shows just "He" and adds the "l" when
    // its alpha count is full.
    if (resourceFont) {
        DrawGlyphs(resourceFont, x, y, line, e.revealed, e.alpha, &pen);
    } else {
        const std::wstring shown = line.substr(0, std::min(line.size(), static_cast<size_t>(e.revealed)));
        DrawListFontText(listFont, x, y, shown);
        pen.x = x + listFont->GetTextWidth(shown, listFont->scaleX);
    }
    // At most one character is completed per draw. With coeff_fx 51 the alpha climbs by 510 a
    // second, so a character takes about half a second.
    if (e.revealed < e.revealLength) {
        // The character fades in at coeff_fx x 10 alpha per second; once opaque the next one starts.
        if (!ApproachValueFrame(e.alpha, 255, coeffFx * 10)) {
            ++e.revealed;
            e.alpha = 0;
        }
        if (particlePosition.x <= -900) particlePosition = pen;
        else MoveTowards(particlePosition, pen, coeffFx / 586.2f);
        MoveEmitter(particlePosition + particleDelta, firstPlacement);
        firstPlacement = false;
    } else if (i + 1 < static_cast<int>(effectLines.size())) {
        if (!effectLines[i + 1].active) {
            particlePosition = {-1000, -1000};
            effectLines[i + 1].active = true;
        }
    } else {
        if (IParticleService* service = GetMediaServices().particles; service && emitter != -1)
            service->StopEmitter(emitter, false);
        MoveEmitter({-1000, -1000}, true);
        effectRunning = false;
    }
}

void CText::DrawGlyphs(Font* f, float x0, float y0, const std::wstring& line, int reveal, float revealAlpha,
                       engVector* out) {
    // Start of the row that begins at character from, with x0 as its left end, right end or
    // middle. The half width is cut to a whole number: 25 gives 12.
    auto alignedStart = [&](size_t from) {
        const std::wstring_view rest = std::wstring_view(line).substr(from);
        const float w = f->GetStringWidth(rest, false);
        if (align == 1) return x0 - w;
        if (align == 2) return x0 - static_cast<float>(static_cast<int>(w * 0.5f));
        return x0;
    };
    const float scaleK = f->scale, proportion = f->proportion;
    const float turn = angleRotation;  // kept on the control, never written into the shared font
    const float glyphAngle = useGlyphRotation ? angleGlyphRotation : turn;
    const uint32_t fontColour = f->color;
    // Measured over the whole line, not the revealed part, so centred or right-aligned text does
    // not shift while it is typed.
    float x = alignedStart(0), y = y0;
    for (size_t index = 0; index < line.size(); ++index) {
        const wchar_t c = line[index];
        if (c == L'\n') {
            y += static_cast<float>(static_cast<int>(f->spacing * f->height * scaleK));
            x = alignedStart(index + 1);
        } else if (Sprite* glyph = f->GetSprite(static_cast<uint32_t>(c))) {
            uint32_t colour = fontColour;
            for (const ColorRange& r : ranges)
                if (static_cast<int>(index) >= r.first && static_cast<int>(index) <= r.last) {
                    colour = r.colour;
                    break;
                }
            // The fading character ignores its colour tag and takes the tag's colour once the next
            // one begins.
            if (static_cast<int>(index) == reveal)
                colour = (static_cast<uint32_t>(std::clamp(revealAlpha, 0.0f, 255.0f)) << 24) | 0x00FFFFFFu;
            // With pre-width 1, glyph width 8, post-width 2, tracking 1, scale 2 and proportion 1,
            // the glyph is drawn at x + 2 and the next one starts from x + 24.
            const float left = x + f->GetPreWidth(static_cast<uint32_t>(c)) * scaleK * proportion;
            // Distance from the anchor along the row. Turning it about x0 makes centred text
            // rotate about its middle and right-aligned text about its right end.
            const float d = left - x0;
            glyph->SetColor(colour);
            const engVector at = Mapped(x0 + std::cos(turn) * d, y + std::sin(turn) * d);
            const float mx = drawContext_ ? std::hypot(drawContext_->m.a, drawContext_->m.b) : 1.0f;
            const float my = drawContext_ ? std::hypot(drawContext_->m.c, drawContext_->m.d) : 1.0f;
            glyph->RenderEx(at.x, at.y, glyphAngle + MappedTurn(), scaleK * proportion * mx, scaleK * my);
            // The sprite belongs to the font, so a tag or reveal colour left on it could show up
            // in other text.
            glyph->SetColor(fontColour);
            x = left + (f->GetPostWidth(static_cast<uint32_t>(c)) + glyph->GetWidth() + f->tracking) * scaleK * proportion;
        }
        // Tested outside the branches above, so a line break or a character without a glyph can
        // end the reveal too. With -1 it never matches and the whole line is drawn.
        if (static_cast<int>(index) == reveal) {
            if (out) *out = {x, y};
            return;
        }
    }
    if (out) *out = {x, y};
}

// Aligns by the width of the string it is given. During typing that is the shown part, so centred
// text grows to both sides.
void CText::DrawListFontText(BitmapFont* font, float x, float y, const std::wstring& line) {
    if (line.empty()) return;
    const float width = font->GetTextWidth(line, font->scaleX);
    if (align == 1) x -= width;
    else if (align == 2) x -= static_cast<float>(static_cast<int>(width * 0.5f));
    const int a = static_cast<int>(font->GetDrawColor() >> 24);
    const float glyphAngle = useGlyphRotation ? angleGlyphRotation : 0;
    const engVector at = Mapped(x, y);
    font->RenderText(line, at.x, at.y, angleRotation + MappedTurn(), &a, &glyphAngle);
}
