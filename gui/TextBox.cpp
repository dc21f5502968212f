/*
 * Breaks a text into lines, each held as its own CBitmapFontText, and draws them with a strike, an
 * appearing effect and a later fade; a sprite, when set, is drawn in place of the text. LayoutText
 * is where the lines are built, and changes of text or font go through it. UpdateInput drives the
 * effect clock, while Update drives the fade, the strike and the particle. Render draws from the
 * control's own position, rotation and scale, DrawSelf from a context's matrix. Positions in the
 * lines are unscaled and are multiplied at drawing time.
 */
#include "gui/TextBox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/RenderContext.h"
#include "core/Motion.h"
#include "data/GameParamsGlobal.h"
#include "data/InterfaceRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/DebugInfo.h"
#include "engine/text/Localization.h"
#include "gui/GuiHost.h"
#include "gui/TextBoxLayout.h"

CTextBox::CTextBox() = default;

CTextBox::~CTextBox() {
    lines.clear();
    if (particle != -1)
        if (IParticleService* service = GetMediaServices().particles) service->DestroyEmitter(particle);
}

// The lines are left out, since each is owned by its box through a unique_ptr. A caller has to run
// LayoutText on the copy afterwards, or it would have no lines to draw.
void CTextBox::CopyTextBoxSettings(const CTextBox& s) {
    fontObject = s.fontObject;
    spriteOffset = s.spriteOffset;
    runningEffect = s.runningEffect;
    configuredEffect = s.configuredEffect;
    visibleCharacters = s.visibleCharacters;
    velocity = s.velocity;
    effectTime = s.effectTime;
    effectClock = s.effectClock;
    colour = s.colour;
    lineHeight = s.lineHeight;
    textScale = s.textScale;
    effectVector = s.effectVector;
    disappearDelay = s.disappearDelay;
    disappearSpeed = s.disappearSpeed;
    textAlpha = s.textAlpha;
    sprite = s.sprite;
    strike = s.strike;
    strikeDelta = s.strikeDelta;
    strikeColour = s.strikeColour;
    particleTimer = s.particleTimer;
    particleShift = s.particleShift;
    // The emitter stays with the source: a clone starts without one.
}

CBaseGui* CTextBox::Clone() {
    auto* copy = new CTextBox();
    copy->CopyFrom(*this);
    copy->CopyTextBoxSettings(*this);
    copy->LayoutText();  // its own lines, never the source's
    CopyChildrenTo(copy);
    return copy;
}

void CTextBox::CloneWithName(const char* cloneName, CBaseGui** clone) {
    if (!clone) return;
    if (!*clone) {
        auto* copy = new CTextBox();
        copy->CopyFrom(*this);
        copy->CopyTextBoxSettings(*this);
        if (cloneName) copy->name = cloneName;
        // The layout reads the text, scale and bounds taken over by CopyFrom as well as the font
        // and line height from the settings, so it has to follow both.
        copy->LayoutText();
        CopyChildrenTo(copy);
        *clone = copy;
    }
    CBaseGui::CloneWithName(cloneName, clone);
}

bool CTextBox::LoadParams() {
    CBaseGui::LoadParams();
    if (std::string v = GetParamValue("font"); !v.empty()) SetFont(v);
    spriteOffset = {static_cast<float>(std::atof(GetParamValue("text_dx").c_str())),
                    static_cast<float>(std::atof(GetParamValue("text_dy").c_str()))};
    if (std::string v = GetParamValue("time_effect"); !v.empty()) effectTime = static_cast<float>(std::atof(v.c_str()));
    if (std::string v = GetParamValue("base_velocity"); !v.empty()) velocity = static_cast<float>(std::atof(v.c_str()));
    if (std::string v = GetParamValue("text_effect"); !v.empty()) {
        // A number outside 0 to 5 leaves the configured effect as it was. A word that is not a
        // number reads as 0 and so switches the effect off.
        int e = std::atoi(v.c_str());
        if (e >= 0 && e <= 5) configuredEffect = e;
    }
    effectVector.y = static_cast<float>(std::atof(GetParamValue("base_y").c_str()));
    effectVector.x = static_cast<float>(std::atof(GetParamValue("base_x").c_str()));
    SetState(0);
    SetColorText(GetParamValue("color"));
    if (std::string v = GetParamValue("text_scale"); !v.empty()) textScale = static_cast<float>(std::atof(v.c_str()));
    if (std::string v = GetParamValue("line_height"); !v.empty()) lineHeight = static_cast<float>(std::atof(v.c_str()));
    // Follows the font, text_scale and line_height, because SetText lays the lines out with them.
    // A line height changed later does not move lines that are already laid out.
    SetText(GetLocalization().GetText(GetParamValue("default_text").c_str()));
    // The handle is forgotten; an emitter still made is given back first, so none is lost.
    if (particle != -1)
        if (IParticleService* service = GetMediaServices().particles) service->DestroyEmitter(particle);
    particle = -1;
    return true;
}

// Setting the same text again neither lays it out anew nor restarts its effect, so callers may
// repeat it each frame. While there are no lines, even an equal text is laid out. runningEffect is
// reloaded from configuredEffect because UpdateInput sets it to 0 when an effect ends.
void CTextBox::SetText(const std::wstring& t) {
    if (t == text && !lines.empty()) return;
    text = t;
    LayoutText();
    effectClock = 0;
    runningEffect = configuredEffect;
}

// A SetStyle call that arrives while SetStyleFlags is at work goes to the base version. Without
// the flag the two could call each other without end.
void CTextBox::SetStyle(const std::string& style) {
    if (settingStyle_) {
        CBaseGui::SetStyle(style);
        return;
    }
    settingStyle_ = true;
    SetStyleFlags(style);
    settingStyle_ = false;
}

// An empty or unknown name, or no resources, leaves sprite null, and the box goes back to drawing
// its text.
bool CTextBox::SetImage(const std::string& spriteName) {
    sprite = resources && !spriteName.empty() ? resources->GetSprite(spriteName) : nullptr;
    return sprite != nullptr;
}

// The name is tried as a world object first and then as a sprite name, so an object without an
// active sprite can still show an image of the same name. False means that no sprite is set.
bool CTextBox::BindWorldObject(const std::string& objectName) {
    IGuiHost& host = GetGuiHost();
    if (CWorldObject* object = objectName.empty() ? nullptr : host.FindObjectInAnyGame(objectName)) {
        sprite = host.WorldObjectActiveSprite(object);
        if (sprite) return true;
    }
    return SetImage(objectName);
}

// Order matters here: the scale is set before the text, because the layout reads it, and the old
// emitter is given back before its handle is replaced. textAlpha returns to 255 so that a box
// which has faded out can be seen again. An empty strike colour keeps the present one.
void CTextBox::ApplyTextBoxParams(const TTextBoxParams& p) {
    textAlpha = 255;
    IParticleService* service = GetMediaServices().particles;
    if (particle != -1 && service) service->DestroyEmitter(particle);
    particle = -1;
    SetScale(p.text_scale);
    SetText(GetLocalization().GetText(p.text_token.c_str()));
    strike = p.text_strikeout;
    strikeDelta = p.text_strike_out_delta;
    disappearDelay = p.text_disappear_time_start;
    disappearSpeed = p.text_disappear_speed;
    if (service && !p.text_particle.empty()) particle = service->CreateEmitter(p.text_particle);
    particleTimer = p.text_particle_timer;
    particleShift = p.text_particle_shift;
    if (!p.text_strike_out_color.empty())
        strikeColour = static_cast<uint32_t>(std::strtoul(p.text_strike_out_color.c_str(), nullptr, 16));
}

void CTextBox::ClearText() {
    text.clear();
    LayoutText();
}

// The lines were built with the old font and broken by its widths, so a new font needs a new
// layout. An equal name returns early and saves that work.
void CTextBox::SetFont(const std::string& f) {
    if (f == font) return;
    font = f;
    fontObject = ::GetFont(f.c_str());
    LayoutText();
}

void CTextBox::SetColor(uint32_t c) {
    if (c == colour) return;
    colour = c;
    for (TextBoxLine& line : lines) line.text->ReplaceColor(c);
}

void CTextBox::SetColorText(const std::string& hex) {
    if (hex.empty()) return;
    SetColor(static_cast<uint32_t>(std::strtoul(hex.c_str(), nullptr, 16)));
}

// Rebuilds all lines from text, so pointers from GetLine are invalid afterwards and the strike
// starts to grow again from zero. The method does not notice changes of scale, bounds, alignment
// or style by itself; it has to be called after them.
void CTextBox::LayoutText() {
    lines.clear();
    TextBoxLayoutInput in;
    in.font = fontObject;
    in.text = text;
    in.right = static_cast<float>(layoutBounds.right);
    in.bottom = static_cast<float>(layoutBounds.bottom);
    in.scaleX = scale.x * guiScale.x;
    in.scaleY = scale.y * guiScale.y;
    in.lineHeight = lineHeight;
    in.textScale = textScale;
    in.multiline = (styleFlags & kGuiStyleMultiline) != 0;
    in.wrapBySymbol = GameParams().textbox_wrap_strings_by_symbol;
    in.horizontalAlign = horizontalAlign;
    in.verticalAlign = verticalAlign;
    in.rotation = rotation;
    for (TextBoxLaidLine& laid : LayOutTextBox(in)) {
        TextBoxLine line;
        line.x = laid.x;
        line.y = laid.y;
        line.text = std::make_unique<CBitmapFontText>(fontObject, laid.text);
        line.text->ReplaceColor(colour);
        line.text->underlineLength = 0;  // the strike grows in after half a second
        line.text->underlineDelay = 0.5f;
        for (const TextColorSpan& span : laid.spans)
            line.text->SetRangeColor(span.start, span.end, span.colour, span.tag);
        lines.push_back(std::move(line));
    }
}

engVector CTextBox::GetTextSize() const {
    engVector size;
    for (const TextBoxLine& line : lines) {
        size.x = std::max(size.x, line.text->Width());
        size.y += line.text->LineHeight();
    }
    return size;
}

// The line stays owned by the box and lives until the next LayoutText. An index out of range gives
// null.
CBitmapFontText* CTextBox::GetLine(int index) const {
    if (index < 0 || index >= GetLineCount()) return nullptr;
    return lines[index].text.get();
}

// Counts the laid-out characters, not those of text, which is the same count Render adds up line
// by line. The typing effects need the two to agree.
int CTextBox::CountCharacters() const {
    int n = 0;
    for (const TextBoxLine& line : lines) n += static_cast<int>(line.text->GetText().size());
    return n;
}

// The lines are joined with nothing between them, so line ends cannot be told from the result.
void CTextBox::GetLaidOutText(std::wstring& out) const {
    out.clear();
    for (const TextBoxLine& line : lines) out += line.text->GetText();
}

// Without a velocity the effect lasts effectTime. With one, the percentage is scaled by velocity /
// characters: time 1, velocity 10 and 20 characters give 50 after one second and 100 after two,
// that is 10 characters a second. The small addend keeps an effectTime of 0 from dividing by zero.
float CTextBox::EffectPercent() const {
    float f = 1;
    int count = CountCharacters();
    if (velocity != 0 && count != 0) f = velocity / static_cast<float>(count);
    return effectClock * 100 / (effectTime + 0.00001f) * f;
}

void CTextBox::UpdateInput(float dt) {
    CBaseGui::UpdateInput(dt);
    if (runningEffect < 1 || runningEffect > 5) return;
    effectClock += dt;
    float p = EffectPercent();
    // Effects 2 to 5 show the text up to this count; effect 1 works from the clock alone. At 100
    // percent the effect number drops to 0, and Render draws the lines in full without looking at
    // the count.
    if (runningEffect >= 2) visibleCharacters = static_cast<int>(static_cast<float>(CountCharacters()) * p / 100);
    if (p >= 100) runningEffect = 0;
}

void CTextBox::Update(float dt) {
    CBaseGui::Update(dt);
    // The delay keeps falling below zero, so the fade, once begun, goes on in each update until
    // textAlpha reaches 0. A box that shows a sprite stops after this step: its strike and
    // particle do not advance.
    disappearDelay -= dt;
    if (disappearDelay < 0) ApproachValue(textAlpha, 0, disappearSpeed, &dt);
    if (sprite) return;
    for (TextBoxLine& line : lines) line.text->UpdateUnderline(dt);
    UpdateParticle(dt);
}

// The particle waits until its timer has run below zero. From then on its place is set again in
// each update, so it follows a box that moves.
void CTextBox::UpdateParticle(float dt) {
    particleTimer -= dt;
    IParticleService* service = GetMediaServices().particles;
    if (particleTimer >= 0 || particle == -1 || !service) return;
    service->SetEmitterPosition(particle, position.x + particleShift.x, position.y + particleShift.y, true);
    service->StartEmitter(particle);
    service->UpdateEmitter(particle, dt);
}

void CTextBox::RenderDebugOutline() {
    const CDebugInfo& info = GetDebugInfo();
    if (!info.ShowsControlInfo()) return;
    const uint64_t show = info.InfoFor(CDebugInfo::kCtrlText);
    if (show & CDebugInfo::kInfoRect) {
        const float w = static_cast<float>(layoutBounds.right - layoutBounds.left) * scale.x * guiScale.x;
        const float h = static_cast<float>(layoutBounds.bottom - layoutBounds.top) * scale.y * guiScale.y;
        engVector c[4] = {position, position + engVector{w, 0}, position + engVector{w, h}, position + engVector{0, h}};
        // The corners turn about position with the same sign as the line origins in Render, so the
        // outline stays on the text.
        for (engVector& p : c) p = RotatePoint(p, position, -rotation);
        for (int k = 0; k < 4; ++k) RenderLine(c[k].x, c[k].y, c[(k + 1) % 4].x, c[(k + 1) % 4].y, 0xFF00FF00);
    }
    if ((show & CDebugInfo::kInfoName) && info.font)
        info.font->RenderText(std::wstring(name.begin(), name.end()), position.x, position.y - info.font->lineHeight);
}

// Centred across the box but placed from its top edge: a sprite 50 wide in a box 200 wide starts
// 75 to the right of position.x, plus the offset. The white tint carries just the box's alpha, so
// the sprite keeps its own colours.
void CTextBox::RenderImage() {
    const uint32_t white = (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu;
    const float x = position.x + static_cast<float>(layoutBounds.right - layoutBounds.left) / 2 -
                    sprite->GetWidth() / 2 + spriteOffset.x;
    RenderSprite(sprite, x, position.y + spriteOffset.y, rotation, 1, 1, &white);
}

void CTextBox::Render() {
    CBaseGui::Render();
    if (sprite) {
        RenderImage();
        RenderDebugOutline();
        return;
    }
    const float kx = textScale * scale.x * guiScale.x, ky = textScale * scale.y * guiScale.y;
    // The box's alpha and the fade are multiplied: alpha 200 with textAlpha 51 gives 40.
    const uint8_t alphaLimit = static_cast<uint8_t>(static_cast<float>(alpha) * textAlpha / 255);
    // Counts the characters in the lines before the current one. With lines of 10 and 8 characters
    // and 13 visible, the second line gets 13 - 10 = 3.
    int m = 0;
    for (TextBoxLine& line : lines) {
        CBitmapFontText& t = *line.text;
        const int count = static_cast<int>(t.GetText().size());
        t.ReplaceColor(colour);
        t.underline = strike;
        t.underlineOffset = strikeDelta;
        t.underlineColour = strikeColour;
        // Line positions are unscaled: a line at y 20 with textScale 1.5, scale 2 and GUI scale 1
        // is drawn 60 below position.y.
        engVector origin{position.x + line.x * kx, position.y + line.y * ky};
        // The line opens from its middle: its start is moved right by half of the width still to
        // come. At width 100 and q 0.25 that is 37.5, and at q 1 nothing.
        if (runningEffect == 1) {
            float q = effectClock / (effectTime + 0.00001f);
            origin.x += (1 - q) * t.Width() / 2;
            t.Render(origin, rotation, kx, ky, &alphaLimit, &q);
        } else {
            // Each origin is turned about the box's position, so several lines rotate as one block
            // and not each about its own start.
            origin = RotatePoint(origin, position, -rotation);
            if (runningEffect == 0) {
                t.Render(origin, rotation, kx, ky, &alphaLimit);
            } else if (m <= visibleCharacters) {
                // From effect 3 on, the effect number itself is passed as the motion mode, with
                // base_x and base_y as its wobble. Effect 2 clears both and simply types.
                t.motionMode = runningEffect >= 3 ? runningEffect : 0;
                t.wobble = runningEffect >= 3 ? effectVector : engVector{0, 0};
                t.Render(origin, rotation, kx, ky, &alphaLimit, nullptr, visibleCharacters - m);
            }
        }
        m += count;
    }
    // Once started, the particle is drawn while it works; a finished one is let go (destroyed, not
    // merely forgotten, so the emitter does not outlive the box).
    if (particleTimer < 0 && particle != -1)
        if (IParticleService* service = GetMediaServices().particles) {
            if (service->IsWorking(particle))
                service->RenderEmitter(particle);
            else
                service->DestroyEmitter(particle);
        }
    RenderDebugOutline();
}

// The matrix must already contain the box's place, turn and scale, as position, rotation and scale
// are not applied to the lines here. The turn and the two scales are read from its axes, because
// the text renderer takes them separately.
void CTextBox::DrawSelf(const CRenderContext* ctx) {
    if (!ctx) return;
    if (sprite) {
        RenderImage();
        return;
    }
    const Matrix2x3& m = ctx->m;
    const float turn = std::atan2(m.b, m.a), mx = std::hypot(m.a, m.b), my = std::hypot(m.c, m.d);
    const uint8_t alphaLimit = static_cast<uint8_t>(static_cast<float>(alpha) * textAlpha / 255);
    if (runningEffect == 0 || runningEffect == 1) {
        const float q = effectClock / (effectTime + 0.00001f);
        for (TextBoxLine& line : lines) {
            CBitmapFontText& t = *line.text;
            t.ReplaceColor(colour);
            t.underline = strike;
            t.underlineOffset = strikeDelta;
            t.underlineColour = strikeColour;
            engVector local{line.x * textScale, line.y * textScale};
            // The shift is given in local units, so it takes textScale alone; the matrix scales it
            // together with the line's position.
            if (runningEffect == 1) local.x += (1 - q) * t.Width() * textScale / 2;
            t.Render(m.TransformPoint(local), turn, textScale * mx, textScale * my, &alphaLimit,
                     runningEffect == 1 ? &q : nullptr);
        }
    }
    IParticleService* service = GetMediaServices().particles;
    if (particle != -1 && service && service->IsWorking(particle)) {
        // Replaces the place set by UpdateParticle, since particleShift is measured here in the
        // box's local space and must go through the matrix.
        const engVector at = m.TransformPoint(particleShift);
        service->SetEmitterPosition(particle, at.x, at.y, true);
        service->RenderEmitter(particle);
    }
}
