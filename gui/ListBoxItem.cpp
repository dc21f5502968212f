/*
 * Draws one list item through a template text that belongs to the box, and runs the item's
 * particle emitter and animation. Draw is the entry point: it sets the item's alpha, advances the
 * emitter and the animation by the frame time, then draws the text and after it the extras. Time
 * passes for an item only when it is drawn, so one outside the visible range stands still. The
 * template is shared, so each draw must set every property it relies on. Emitter and animation are
 * plain handles that the destructor doesn't give back; ReleaseMedia does.
 */
#include "gui/ListBoxItem.h"

#include <algorithm>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/GameParamsGlobal.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "gui/GuiHost.h"
#include "gui/ListBox.h"
#include "gui/RichText.h"

namespace {
constexpr float kListItemEmitterLife = 2.0f;
constexpr float kListItemAnimationTime = 0.5f;
}  // namespace

std::wstring ListItemCountText(int count) { return L" \u2116" + std::to_wstring(count); }

// A running emitter is replaced and the lifetime starts afresh. If creation fails, the item is
// left with -1, which the other methods read as no emitter.
void CListBoxBaseElement::StartParticle(const std::string& particleName) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    if (emitter != -1) particles->DestroyEmitter(emitter);
    emitter = particles->CreateEmitter(particleName);
    if (emitter == -1) return;
    particles->StartEmitter(emitter);
    particles->UpdateEmitter(emitter, GetGuiHost().FrameDelta());
    emitterTime = kListItemEmitterLife;
}

void CListBoxBaseElement::StartAnimation(const std::string& animationName) {
    // An existing instance is kept, even when another name is asked for.
    if (animation == -1) animation = GetGuiHost().CreateAnimation(animationName);
}

void CListBoxBaseElement::ShowSubItems(CBaseListBox* childBox) {
    if (!childBox) return;
    childBox->ClearSelection();
    for (const CListBoxBaseElement& sub : subItems) childBox->AddElement(sub);
}

void CListBoxBaseElement::ReleaseMedia() {
    if (emitter != -1)
        if (IParticleService* particles = GetMediaServices().particles) particles->DestroyEmitter(emitter);
    emitter = -1;
    GetGuiHost().ReleaseAnimation(animation, true);
}

void CListBoxBaseElement::StepEmitter(float dt) {
    if (emitter == -1) return;
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    emitterTime -= dt;
    // The limit is passed only below zero: with steps of 0.5 s the 2 s run out on the fifth draw,
    // not the fourth. An emitter that finishes by itself is destroyed earlier, at the end of this
    // method.
    if (emitterTime < 0) {
        particles->StopEmitter(emitter, true);
        particles->DestroyEmitter(emitter);
        return;
    }
    particles->UpdateEmitter(emitter, dt);
    if (!particles->IsWorking(emitter)) particles->DestroyEmitter(emitter);
}

// Being active only refills animationTime; playing begins when the item turns inactive.
// animationOver is never reset here, so an item that turns active and inactive again doesn't
// replay. The instance is released one draw after the flag is set.
void CListBoxBaseElement::StepAnimation(float dt) {
    IGuiHost& host = GetGuiHost();
    if (active) {
        animationTime = kListItemAnimationTime;
    } else if (animationOver) {
        host.ReleaseAnimation(animation, true);
    } else {
        host.PlayAnimation(animation, false);
        if (animationTime < 0) animationOver = true;
    }
    host.UpdateAnimation(animation, dt);
}

void CListBoxBaseElement::DrawTemplate(CBaseListBox& box, CText* t, float x, float y) {
    auto* rich = dynamic_cast<CRichText*>(t);
    // The template is shared by every item: a picture left by the previous item is cleared.
    const bool pictured = rich && (pictureName.empty() ? (rich->SetPicture(""), false) : rich->SetPicture(pictureName));
    std::wstring countText;
    if (pictured && count != -1) {
        countText = ListItemCountText(count);
        // Moves the start left by half the count's width, so picture and count together stay
        // centred where the picture alone would be: a count 40 wide shifts x by 20.
        if (Font* font = rich->primaryResourceFont) x -= font->GetStringWidth(countText) * 0.5f;
    }
    t->position = {x, y};
    t->renderOffset = textOffset;
    // The lower value wins, so an inactive item fades with its box: an item alpha of 120 in a box
    // at 80 is drawn at 80.
    t->alpha = static_cast<uint8_t>(std::min(alpha, static_cast<float>(box.alpha)));
    t->resourceFontOverride = fontOverride;
    t->listFontOverride = listFontOverride;
    t->SetText(text);
    // Modes other than 3 draw the text as a single line and leave out the count.
    if (box.drawMode != 3) {
        t->CAnimObject::Render();
        t->RenderLine(t->text, 0, 0);
        return;
    }
    t->Render();
    if (countText.empty()) return;
    // The same template now draws the count to the right of the picture. The width has to be read
    // before the picture is removed; afterwards position and text are set back to the item's own.
    const float pictureWidth = rich->GetPicture()->GetWidth();
    rich->SetPicture("");
    rich->SetText(countText);
    rich->position = {x + pictureWidth, y};
    rich->Render();
    rich->position = {x, y};
    rich->SetText(text);
}

void CListBoxBaseElement::DrawExtras(CBaseListBox& box, float x, float y, const engVector& extraOffset) {
    IGuiHost& host = GetGuiHost();
    if (attachedControl != -1)
        if (CBaseGui* attached = host.FindControlBySerial(attachedControl)) attached->SetAlpha(static_cast<uint8_t>(alpha));
    // White with the box's alpha in the top byte: alpha 128 gives 0x80FFFFFF. Icon and expander
    // thus follow the box's alpha, not the item's.
    const uint32_t white = (static_cast<uint32_t>(box.alpha) << 24) | 0x00FFFFFFu;
    if (icon && !(box.state == CBaseListBox::Dragging && !box.dragEnabled))
        RenderSprite(icon, x + extraOffset.x, y + extraOffset.y, 0, 1, 1, &white);
    expanderOffset = box.ocFactorOffset;
    // Depends on the expanded flag alone, so an item without sub-items shows the closed sprite
    // too.
    if (Sprite* expander = expanded ? box.openFactorSprite : box.closeFactorSprite)
        RenderSprite(expander, x + expanderOffset.x, y + expanderOffset.y, 0, 1, 1, &white);
    host.RenderAnimation(animation, x, y, 0, static_cast<uint8_t>(alpha));
    if (emitter == -1) return;
    if (IParticleService* particles = GetMediaServices().particles) {
        // Here the emitter also follows the expander offset: x 100 with an offset of 5 gives 165.
        // The other draw modes use 160.
        particles->SetEmitterPosition(emitter, x + 60 + expanderOffset.x, y + 10 + expanderOffset.y, true);
        particles->RenderEmitter(emitter);
    }
}

void CListBoxBaseElement::Draw(CBaseListBox& box, CText* t, float x, float y, float width, const engVector& extraOffset) {
    alpha = active ? static_cast<float>(box.alpha) : GameParams().alpha_word;
    const float dt = GetGuiHost().FrameDelta();
    StepEmitter(dt);
    StepAnimation(dt);
    if (t) DrawTemplate(box, t, x, y);
    if (box.drawMode != 3) {
        GetGuiHost().RenderAnimation(animation, x, y, 0, static_cast<uint8_t>(alpha));
        if (emitter == -1) return;
        if (IParticleService* particles = GetMediaServices().particles) {
            particles->SetEmitterPosition(emitter, x + 60, y + 10);
            particles->RenderEmitter(emitter);
        }
        return;
    }
    DrawExtras(box, x, y, extraOffset);
}
