// Drawing of the sprite world object: the hover test with its cached cursor-over-interface
// answer, the over sound and hover level, the plain, pressed and over sprites through the display
// tree (DrawSelf) or directly (Render), the crossfade pair or swap movie (RenderSwap), the effects
// and the state's media.
#include <algorithm>
#include <cmath>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "core/RenderContext.h"
#include "core/ScreenTransform.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "game/BaseGame.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObjectLinks.h"

namespace {

uint8_t SpriteDrawByte(float value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

void SpriteDrawWith(const CRenderContext* ctx, Sprite* sprite, uint8_t alpha) {
    if (!ctx || !sprite || !ctx->material) return;
    CRenderContext local = *ctx;
    local.alpha = alpha;
    ctx->material->DrawSprite(sprite, &local);
}

engVector SpriteDrawMouse() {
    float x = 0, y = 0;
    if (Engine* engine = GetCoreEngine()) engine->Input_GetMousePos(&x, &y);
    return {x, y};
}

}  // namespace

bool CSpriteWorldObject::HoverTest() {
    if (!GetOverSprite() || !ContainsPoint(SpriteDrawMouse())) return false;
    if (GetGuiManager().IsModalDialogOpen()) return false;
    if (CBaseGui* task = GetGuiManager().FindControl(2, "task_dialog"))
        if (task->IsVisibleInTree(true) && task->IsEnabled()) return false;
    if (CursorTestRequested()) {
        CBaseGame* game = WorldObjectLinks::MainGame();
        cursorOverInterface = game && game->IsCursorOverInterface(false);
        CursorTestRequested() = false;
    }
    if (cursorOverInterface) return false;
    CWorldObject* hovered = HoveredObject();
    if (hovered && hovered != this && WorldObjectLinks::EntryGameOf(this)) return false;
    return true;
}

void CSpriteWorldObject::UpdateHoverLevel(bool hovered, bool dragZero) {
    std::string overSound;
    GetOverSound(overSound);
    if (hovered && hoverLevel == 0.0f && !overSound.empty()) {
        if (ISoundService* sound = GetMediaServices().sound) sound->Play(overSound, false, overSound.c_str());
        ++overSoundsPlayed;
    }
    const TStateHidingObjDesc* st = GetCurrentState();
    const float target = ((hovered || forcedHover) && active) ? 255.0f : 0.0f;
    const float speed = st ? st->over_sprite_change_speed : 400.0f;
    ApproachValueFrame(hoverLevel, target, speed);
    if (dragZero && beingDragged) hoverLevel = 0.0f;
}

void CSpriteWorldObject::RenderSwap(const CRenderContext* ctx) {
    if (swapFrom) swapFrom->SetHotSpot(swapFrom->hotX, swapFrom->hotY);
    if (swapMovie) {
        swapMovie->RenderWithContext(ctx);
        return;
    }
    const uint8_t ctxAlpha = ctx ? ctx->alpha : 255;
    if (swapFrom) SpriteDrawWith(ctx, swapFrom, SpriteDrawByte(swapAlpha * ctxAlpha / 255.0f));
    if (swapTo) {
        const uint8_t in = SpriteDrawByte(255.0f - swapAlpha);
        swapTo->SetColor(0x00FFFFFFu | (static_cast<uint32_t>(in) << 24));
        SpriteDrawWith(ctx, swapTo, SpriteDrawByte((255.0f - swapAlpha) * ctxAlpha / 255.0f));
    }
}

void CSpriteWorldObject::DrawSelf(const CRenderContext* ctx) {
    if (!ctx || beingDragged || !IsVisible() || !GetCurrentState() || skipDraw) return;
    const TStateRuntime* rt = GetCurrentStateRuntime();
    const bool hovered = HoverTest();
    UpdateHoverLevel(hovered, true);

    Sprite* plain = GetCurrentSprite(nullptr);
    if (pressed && rt && rt->pressSprite) plain = rt->pressSprite;
    Sprite* over = GetOverSprite();
    const bool movieStands = rt && rt->movie && !rt->movie->IsFinished();

    if (effectMode == 0 && !movieStands) {
        if (HasPendingSwap() || !IsEnabled()) {
            RenderSwap(ctx);
        } else {
            if (DeveloperHighlight() && rt && rt->maskSprite) SpriteDrawWith(ctx, rt->maskSprite, ctx->alpha);
            const float a = beingDragged ? 255.0f : ctx->alpha;
            if (hoverLevel < previousHoverLevel && hoverTweensOn) {
                PlayOverTweens(GetCurrentState(), true);
                hoverTweensOn = false;
            }
            SpriteDrawWith(ctx, plain, SpriteDrawByte((255.0f - hoverLevel) * a / 255.0f));
            if (hoverLevel > previousHoverLevel && !hoverTweensOn) {
                PlayOverTweens(GetCurrentState(), false);
                hoverTweensOn = true;
            }
            if (hoverLevel > 0.0f) SpriteDrawWith(ctx, over, SpriteDrawByte(hoverLevel * ctx->alpha / 255.0f));
            if (handedOverMovie) handedOverMovie->RenderWithContext(ctx);
            if (ownedEffect) ownedEffect->Render(GetX(), GetY(), GetRotation(), nullptr, 1.0f, 255, false);
        }
    } else if (effectMode == 1 && ownedEffect) {
        ownedEffect->Render(GetX(), GetY(), GetRotation(), nullptr, 1.0f, 255, false);
    } else if (effectMode == 2) {
        scaleEffect.Render(GetX(), GetY(), GetRotation(), nullptr, 1.0f, 255, false);
    }
    previousHoverLevel = hoverLevel;
    DrawStateMedia(ctx);
}

void CSpriteWorldObject::Render() {
    const engVector base = *GetPosition();
    if (!IsVisible()) {
        const uint8_t alpha = GetAlpha();
        DrawStateMediaAt({base.x + swapOffset.x, base.y + swapOffset.y}, &alpha);
        return;
    }
    if (beingDragged) return;
    const bool hovered = HoverTest();
    UpdateHoverLevel(hovered, false);

    const CScreenTransform& view = GetScreenTransform();
    const float scale = GetScaleX();
    engVector at = base;
    if (!fixedScale && view.screenWidth > 0) {
        const float hw = view.screenWidth * 0.5f, hh = view.screenHeight * 0.5f;
        at = {base.x * scale - (hw * scale - hw), base.y * scale - (hh * scale - hh)};
    }
    at.x += swapOffset.x;
    at.y += swapOffset.y;

    const TStateRuntime* rt = GetCurrentStateRuntime();
    const bool movieStands = rt && rt->movie && !rt->movie->IsFinished();
    if (effectMode == 0 && !movieStands && flipAnimation == -1 && !HasPendingSwap()) {
        Sprite* sprite = GetCurrentSprite(nullptr);
        float alpha = GetAlpha() * alphaFactor;
        if (hidden && description) alpha = std::min(alpha, static_cast<float>(description->hide_alpha));
        const uint32_t colour = 0x00FFFFFFu | (static_cast<uint32_t>(SpriteDrawByte(alpha)) << 24);
        if (DeveloperHighlight() && rt && rt->maskSprite) {
            const engVector mask = GetMaskPos();
            RenderSpriteScreen(rt->maskSprite, at.x + mask.x, at.y + mask.y, GetRotation(), scale, scale, nullptr);
        }
        if (sprite) RenderSpriteScreen(sprite, at.x, at.y, GetRotation(), scale, scale, &colour);
        Sprite* over = GetOverSprite();
        const uint8_t overAlpha = SpriteDrawByte(GetAlpha() / 255.0f * hoverLevel);
        if (over && overAlpha != 0) {
            const uint32_t overColour = 0x00FFFFFFu | (static_cast<uint32_t>(overAlpha) << 24);
            RenderSpriteScreen(over, at.x, at.y, GetRotation(), scale, scale, &overColour);
        }
    }
    if (flipAnimation != -1)
        if (IAnimationService* animations = GetMediaServices().animations) {
            const engVector screen = view.DesignToScreen(at);
            animations->RenderAnimation(flipAnimation, screen.x, screen.y, GetRotation(), scale, GetAlpha());
        }
    if (effectMode == 1 && ownedEffect) ownedEffect->Render(at.x, at.y, GetRotation(), nullptr, 1.0f, 255, false);
    else if (effectMode == 2) scaleEffect.Render(at.x, at.y, GetRotation(), nullptr, 1.0f, 255, false);
    DrawStateMediaAt(at, nullptr);
}
