// Drawing of the sprite world object: the hover test with its cached cursor-over-interface
// answer, the over sound and hover level, the plain, pressed and over sprites through the display
// tree (DrawSelf) or directly (Render), the crossfade pair or swap movie (RenderSwap), the effects
// and the state's media.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "core/RenderContext.h"
#include "core/ScreenTransform.h"
#include "engine/gfx/DistortionMesh.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/Mesh.h"
#include "flow/GameControlCenter.h"
#include "flow/SceneScroll.h"
#include "game/BaseGame.h"
#include "gui/BaseGui.h"
#include "player/PlayerName.h"
#include "gui/GuiManager.h"
#include "flow/GameStateQueries.h"
#include "world/MovieManager.h"
#include "world/MoviePlayer.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObjectLinks.h"

namespace {

// Rounded to the nearest byte, halves away from zero, clamped to 0-255.
uint8_t SpriteDrawByte(float value) {
    if (!(value > 0.0f)) return 0;
    return value >= 255.0f ? 255 : static_cast<uint8_t>(value + 0.5f);
}

// A level (0-255) times an alpha over 255 as SpriteDrawByte rounds it. At full alpha the product
// and quotient give a value that rounds to the level's own byte (so for every float), and the
// division is left out.
uint8_t SpriteDrawByteTimes(float level, float alpha) {
    if (alpha == 255.0f) return SpriteDrawByte(level);
    return SpriteDrawByte(level * alpha / 255.0f);
}

void SpriteDrawWith(const CRenderContext* ctx, Sprite* sprite, uint8_t alpha) {
    if (!ctx || !sprite || !ctx->material) return;
    CRenderContext local = *ctx;
    local.alpha = alpha;
    ctx->material->DrawSprite(sprite, &local);
}

// As SpriteDrawWith, mirrored by the node's flips on top of the sprite's own; the sprite is shared
// by every object showing it, so its flips are put back after the draw.
void SpriteDrawFlipped(const CRenderContext* ctx, Sprite* sprite, uint8_t alpha, bool flipX, bool flipY) {
    if (!sprite || (!flipX && !flipY)) return SpriteDrawWith(ctx, sprite, alpha);
    const bool ownX = sprite->flipX, ownY = sprite->flipY, ownHot = sprite->flipHotSpot;
    sprite->SetFlip(ownX != flipX, ownY != flipY, ownHot);
    SpriteDrawWith(ctx, sprite, alpha);
    sprite->SetFlip(ownX, ownY, ownHot);
}

// As SpriteDrawFlipped, with the object's corner offsets added to the drawn quad's corners.
void SpriteDrawCornered(const CRenderContext* ctx, Sprite* sprite, uint8_t alpha, bool flipX, bool flipY,
                        const std::array<engVector, 4>* corners) {
    if (!corners || !ctx || !sprite || !ctx->material) return SpriteDrawFlipped(ctx, sprite, alpha, flipX, flipY);
    const float offsets[8] = {(*corners)[0].x, (*corners)[0].y, (*corners)[1].x, (*corners)[1].y,
                              (*corners)[2].x, (*corners)[2].y, (*corners)[3].x, (*corners)[3].y};
    const bool ownX = sprite->flipX, ownY = sprite->flipY, ownHot = sprite->flipHotSpot;
    sprite->SetFlip(ownX != flipX, ownY != flipY, ownHot);
    CRenderContext local = *ctx;
    local.alpha = alpha;
    ctx->material->DrawSpriteAt(sprite, &local, offsets, 0.0f, 0.0f);
    sprite->SetFlip(ownX, ownY, ownHot);
}

// RenderSpriteScreen with the object's corner offsets (design units) added to the quad's corners,
// in the corner order of the sprite's own drawing.
void SpriteDrawScreenCornered(Sprite* sprite, const engVector& at, float rotation, float scale, const uint32_t* colour,
                              const std::array<engVector, 4>& corners) {
    const CScreenTransform& view = GetScreenTransform();
    const engVector p = view.DesignToScreen(at);
    const float h = scale * view.scale * sprite->scaleX;
    float v = scale * view.scale * sprite->scaleY;
    if (v == 0.0f) v = h;
    const float l = -sprite->hotX * h, t = -sprite->hotY * v;
    const float r = (sprite->GetWidth() - sprite->hotX) * h, b = (sprite->GetHeight() - sprite->hotY) * v;
    const engVector box[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
    const float c = std::cos(rotation), sn = std::sin(rotation);
    engVector q[4];
    for (int i = 0; i < 4; ++i)
        q[i] = {p.x + box[i].x * c - box[i].y * sn + corners[i].x * view.scale,
                p.y + box[i].x * sn + box[i].y * c + corners[i].y * view.scale};
    const uint32_t old = sprite->GetColor(0);
    if (colour) sprite->SetColor(*colour);
    sprite->Render4V(q[0].x, q[0].y, q[1].x, q[1].y, q[2].x, q[2].y, q[3].x, q[3].y);
    if (colour) sprite->SetColor(old);
}

bool MiniWindowBusy() { return g_pGameControlCenter && g_pGameControlCenter->IsMiniWindowBusy(); }

// The state's click movie stands for the object while it shows: its declared movie locks the
// drawing of objects ("render_objects_lock").
bool ClickMovieStandsFor(const TStateRuntime* rt) {
    auto* player = rt ? dynamic_cast<CMoviePlayer*>(rt->clickAnim) : nullptr;
    return player && !player->IsFinished() && player->record && player->record->render_objects_lock;
}

// Draws text blocks at a point with the object's rotation and alpha, their own scale times the
// object's; blocks flagged for it draw through the context when one is given.
void DrawTextBlocks(std::vector<TStaticTextRuntime>& texts, const engVector& at, float rotation, uint8_t alpha,
                    float scale, const CRenderContext* ctx) {
    for (TStaticTextRuntime& text : texts) {
        CTextBlock& block = text.block;
        if (ctx && text.throughContext && block.control) {
            CRenderContext local = *ctx;
            local.alpha = static_cast<uint8_t>(local.alpha * alpha / 255);
            block.RenderWithContext(&local);
            continue;
        }
        const float own = block.scale;
        block.scale = own * scale;
        block.Render(&at, &rotation, &alpha);
        block.scale = own;
    }
}

// Lays the state's static texts out once: the text token, font, place, box, turn, scale, style,
// colour and effect of each, prepared as any text block (localised, player's name, font).
void PrepareStaticTexts(const TStateHidingObjDesc& st, TStateRuntime& rt) {
    if (rt.staticTextsReady) return;
    rt.staticTextsReady = true;
    auto add = [&rt](const StaticText& text) {
        if (text.text.empty()) return;
        TStaticTextRuntime out;
        CTextBlock& block = out.block;
        block.key = text.text;
        block.fontName = text.font;
        block.offset = text.pos;
        block.width = text.size.x;
        block.height = text.size.y;
        block.rotation = text.angle;
        block.scale = text.scale;
        block.alignText = text.align;
        block.colourText = text.color;
        block.layoutInt = text.text_effect;
        block.layoutFloat = text.time_effect;
        out.throughContext = text.with_graph;
        ReplaceUserName(block, nullptr);
        rt.staticTexts.push_back(std::move(out));
    };
    add(st.static_text);
    for (const StaticText& text : st.static_text_list) add(text);
}

}  // namespace

bool CSpriteWorldObject::HoverTest(const StateView& view, bool throughTree) {
    if (!GetOverSpriteOf(view) || !ContainsPointOf(WorldObjectLinks::GameMousePos(), view)) return false;
    // Through the tree a movie shown with its blocking flags takes the pointer. Both tests above
    // only read, so the movie manager is asked only for the object under the pointer.
    if (throughTree && GetMovieManager().LiveMovieBlocksScreen()) return false;
    // Only an object that the registry holds for a running game lights up, not one of a running
    // game's companion.
    if (GetGuiManager().IsModalDialogOpen() || !WorldObjectLinks::IsPlayable(this)) return false;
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

void CSpriteWorldObject::UpdateHoverLevel(bool hovered, bool dragZero, const StateView& view) {
    const TStateHidingObjDesc* st = view.st;
    if (hovered && hoverLevel == 0.0f && st && !MiniWindowBusy()) {
        std::string overSound;
        GetOverSound(overSound);
        if (!overSound.empty()) {
            PlayStateSound(overSound, false, overSound.c_str());
            ++overSoundsPlayed;
        }
    }
    const float target = ((hovered || forcedHover) && active) ? 255.0f : 0.0f;
    // A level at its target stays there: the step would only set it again.
    if (hoverLevel != target) ApproachValueFrame(hoverLevel, target, st ? st->over_sprite_change_speed : 400.0f);
    if (dragZero && beingDragged) hoverLevel = 0.0f;
}

// While the object is hit its state's over loop sound keeps playing, one play at a time.
void CSpriteWorldObject::PlayOverLoopSound(const StateView& view) {
    const TStateHidingObjDesc* st = view.st;
    ISoundService* sound = GetMediaServices().sound;
    if (!st || !sound || st->over_sprite_sound_loop.empty() || sound->IsPlayingName(st->over_sprite_sound_loop)) return;
    PlayStateSound(st->over_sprite_sound_loop, false, "over_sprite_sound_loop.c_str()");
}

// The developer highlight of an object the player can act on: its mask in grey, then the sprite
// three times additively. Colours and blend modes are put back.
void CSpriteWorldObject::DrawDeveloperHighlight(Sprite* sprite, Sprite* mask, const engVector& at, float scale) {
    const float turn = GetRotation();
    if (mask) {
        const int blend = mask->GetBlendMode();
        mask->SetBlendMode(2);
        const uint32_t grey = 0xFF808080u;
        const engVector offset = GetMaskPos();
        RenderSpriteScreen(mask, at.x + offset.x, at.y + offset.y, turn, scale, scale, &grey);
        mask->SetBlendMode(blend);
    }
    if (mesh && mesh->mesh) return DrawMeshHighlight(sprite ? sprite : mask, at, scale);
    if (!sprite) return;
    const int blend = sprite->GetBlendMode();
    sprite->SetBlendMode(0);
    const uint32_t white = 0xFFFFFFFFu;
    for (int i = 0; i < 3; ++i) RenderSpriteScreen(sprite, at.x, at.y, turn, scale, scale, &white);
    sprite->SetBlendMode(blend);
}

// The highlight of an object drawn through its distortion mesh is the mesh's: the mesh three times
// additively in white where the sprite stands (its top left off the draw point by the hot spot of
// `hot`); its node colours and blend mode are put back.
void CSpriteWorldObject::DrawMeshHighlight(const Sprite* hot, const engVector& at, float scale) {
    DistortionMesh& grid = *mesh->mesh;
    const CScreenTransform& view = GetScreenTransform();
    engVector p = view.DesignToScreen(at);
    if (hot) p = {p.x - hot->hotX * scale * view.scale, p.y - hot->hotY * scale * view.scale};
    std::vector<uint32_t> colours;
    colours.reserve(static_cast<size_t>(grid.cols) * static_cast<size_t>(grid.rows));
    for (int row = 0; row < grid.rows; ++row)
        for (int col = 0; col < grid.cols; ++col) {
            colours.push_back(grid.GetColor(col, row));
            grid.SetColor(col, row, 0xFFFFFFFFu);
        }
    const int blend = grid.quad.blend;
    grid.SetBlendMode(0);
    for (int i = 0; i < 3; ++i) mesh->RenderAt(p.x, p.y);
    grid.SetBlendMode(blend);
    size_t i = 0;
    for (int row = 0; row < grid.rows; ++row)
        for (int col = 0; col < grid.cols; ++col) grid.SetColor(col, row, colours[i++]);
}

// Objects the player acts on by a click flash while their click animation fades.
bool CSpriteWorldObject::ShowsClickFlash() {
    if (clickAnimAlpha <= 0.0f) return false;
    const TStateHidingObjDesc* st = GetCurrentState();
    if (!st) return false;
    const int action = GetStateMode();
    return action == ActionToInventory || action == ActionClick || action == 4 || action == 5 || !st->cursor.empty();
}

// The crossfade sprites are shared by every object showing them, so neither carries a draw offset
// of its own: the draw gives it. The incoming sprite stands at the node; the outgoing one, after a
// state change, off it by the left state's anchor less the new state's, in the node's terms.
void CSpriteWorldObject::RenderSwap(const CRenderContext* ctx) {
    if (swapMovie) {
        swapMovie->RenderWithContext(ctx);
        return;
    }
    const uint8_t ctxAlpha = ctx ? ctx->alpha : 255;
    if (swapFrom) {
        const engVector offset = previousStateRecord && swapTo ? previousAnchor - currentAnchor : engVector();
        if (ctx && (offset.x != 0.0f || offset.y != 0.0f)) {
            CRenderContext moved = *ctx;
            moved.m.TranslateLocal(offset);
            SpriteDrawWith(&moved, swapFrom, SpriteDrawByteTimes(swapAlpha, ctxAlpha));
        } else {
            SpriteDrawWith(ctx, swapFrom, SpriteDrawByteTimes(swapAlpha, ctxAlpha));
        }
    }
    if (swapTo) {
        const uint8_t in = SpriteDrawByte(255.0f - swapAlpha);
        swapTo->SetColor(0x00FFFFFFu | (static_cast<uint32_t>(in) << 24));
        SpriteDrawWith(ctx, swapTo, SpriteDrawByteTimes(255.0f - swapAlpha, ctxAlpha));
    }
}

void CSpriteWorldObject::DrawSelf(const CRenderContext* ctx) {
    PrefetchFrameFields();
    if (!ctx || beingDragged || !IsVisible() || skipDraw) return;
    const StateView view = LookUpState();
    if (!view.st) return;
    const TStateRuntime* rt = view.rt;
    // Through the tree a movie shown with its blocking flags takes the pointer; only an object of
    // the active game (the second game while one runs) is hit. Without an over sprite nothing is.
    Sprite* over = GetOverSpriteOf(view);
    const bool hovered = over && HoverTest(view, true);
    UpdateHoverLevel(hovered, true, view);
    if (hovered && IsOfActiveGame()) PlayOverLoopSound(view);

    Sprite* plain = GetCurrentSpriteOf(view, nullptr);
    if (pressed && rt && rt->pressSprite) plain = rt->pressSprite;
    const bool movieStands = rt && rt->movie && !rt->movie->IsFinished();
    const bool clickMovieStands = ClickMovieStandsFor(rt);

    if (effectMode == 0 && !movieStands && !clickMovieStands) {
        if (HasPendingSwap() || !IsEnabled()) {
            RenderSwap(ctx);
        } else {
            if (rt && rt->maskSprite && DeveloperHighlight()) {
                CRenderContext masked = *ctx;
                masked.m.TranslateLocal(GetMaskPosOf(view));
                SpriteDrawFlipped(&masked, rt->maskSprite, ctx->alpha, flipX, flipY);
            }
            const float a = beingDragged ? 255.0f : ctx->alpha;
            if (hoverLevel < previousHoverLevel && hoverTweensOn) {
                PlayOverTweens(view.st, true);
                hoverTweensOn = false;
            }
            IAnimationService* animations = flipAnimation != -1 ? GetMediaServices().animations : nullptr;
            if (animations) {
                // A turn between the two sides (or the back it ends on) stands for the sprite, as
                // in the direct draw.
                const engVector screen = ctx->m.TransformPoint({0.0f, 0.0f});
                animations->RenderAnimation(flipAnimation, screen.x, screen.y, GetRotation(), GetScaleX(),
                                            SpriteDrawByteTimes(255.0f - hoverLevel, a));
            } else if (mesh && view.st->discord) {
                CRenderContext local = *ctx;
                local.alpha = SpriteDrawByteTimes(255.0f - hoverLevel, ctx->alpha);
                const float hx = plain ? plain->hotX : 0.0f, hy = plain ? plain->hotY : 0.0f;
                mesh->Render(&local, nullptr, 0.0f, 0.0f, hx, hy);
            } else {
                SpriteDrawCornered(ctx, plain, SpriteDrawByteTimes(255.0f - hoverLevel, a), flipX, flipY,
                                   HasCornerOffsets() ? &cornerOffsets : nullptr);
            }
            if (hoverLevel > previousHoverLevel && !hoverTweensOn) {
                PlayOverTweens(view.st, false);
                hoverTweensOn = true;
            }
            if (hoverLevel > 0.0f) SpriteDrawFlipped(ctx, over, SpriteDrawByteTimes(hoverLevel, ctx->alpha), flipX, flipY);
            if (handedOverMovie) handedOverMovie->RenderWithContext(ctx);
            if (ownedEffect) ownedEffect->Render(GetX(), GetY(), GetRotation(), nullptr, 1.0f, 255, true);
        }
    } else if (effectMode == 1 && ownedEffect && !clickMovieStands) {
        ownedEffect->Render(GetX(), GetY(), GetRotation(), nullptr, 1.0f, 255, false);
    } else if (effectMode == 2 && !clickMovieStands) {
        scaleEffect.Render(GetX(), GetY(), GetRotation(), nullptr, 1.0f, 255, false);
    }
    previousHoverLevel = hoverLevel;
    DrawStateMediaOf(ctx, view);
    if (clickMovieStands) return;
    if (mouseEmitter != -1) DrawMouseParticle(view, ctx, *GetPosition());
    // The base point is worked out only for a state with texts or a crossfade that shows them.
    if (!rt) return;
    PrepareStaticTexts(*view.st, *view.rt);
    if (!rt->staticTexts.empty() || HasPendingSwap()) DrawStaticTexts(view, ctx, StaticTextBase(GetScaleX()));
}

// The object belongs to the game that takes input: the second game while one runs, else the
// current game.
bool CSpriteWorldObject::IsOfActiveGame() {
    CBaseGame* active = WorldObjectLinks::AdditionalGame();
    if (!active) active = WorldObjectLinks::MainGame();
    return active && WorldObjectLinks::EntryGameOf(this) == active;
}

// The base point of the static texts: the position times the scale plus the swap offset (scaled
// again while the description's own sprite is shown).
engVector CSpriteWorldObject::StaticTextBase(float scale) {
    const engVector at = *GetPosition();
    const float offsetScale = drawDescriptionSprite ? scale : 1.0f;
    return {at.x * scale + swapOffset.x * offsetScale, at.y * scale + swapOffset.y * offsetScale};
}

// The state's static texts at the base minus its anchor, and, during a crossfade, the outgoing
// state's texts at the base minus the previous anchor with the swap alpha and no rotation. With a
// context, blocks flagged for it draw through the context; the rest draw at the point.
void CSpriteWorldObject::DrawStaticTexts(const StateView& view, const CRenderContext* ctx, const engVector& base) {
    if (!view.st || !view.rt) return;
    PrepareStaticTexts(*view.st, *view.rt);
    if (view.rt->staticTexts.empty() && !HasPendingSwap()) return;
    const float scale = GetScaleX();
    const bool swapping = HasPendingSwap();
    const uint8_t alpha = swapping ? SpriteDrawByte(255.0f - swapAlpha) : GetAlpha();
    TStateRuntime& rt = *view.rt;
    const engVector at = base - view.st->anchor * scale;
    DrawTextBlocks(rt.staticTexts, at, GetRotation(), alpha, scale, ctx);
    if (!swapping || !ctx || !previousStateRecord || !description) return;
    const auto previous = static_cast<int>(previousStateRecord - description->states.data());
    TStateRuntime* prt = descRuntime ? descRuntime->State(previous) : nullptr;
    if (!prt) return;
    PrepareStaticTexts(*previousStateRecord, *prt);
    DrawTextBlocks(prt->staticTexts, base - previousAnchor * scale, 0.0f, SpriteDrawByte(swapAlpha), scale, ctx);
}



// The mouse particle is hidden under a modal dialog, over the interface when the state links it to
// the inventory panel, and for an object of the main game while another game runs over it.
void CSpriteWorldObject::DrawMouseParticle(const StateView& view, const CRenderContext* ctx, const engVector& at) {
    if (mouseEmitter == -1) return;
    IParticleService* particles = GetMediaServices().particles;
    const TStateHidingObjDesc* st = view.st;
    if (!particles || !st || GetGuiManager().IsModalDialogOpen()) return;
    CBaseGame* game = WorldObjectLinks::MainGame();
    if (st->particle_link_inventory_panel && game && game->IsCursorOverInterface(false)) return;
    CBaseGame* second = WorldObjectLinks::AdditionalGame();
    if (second && second != game && game && WorldObjectLinks::EntryGameOf(this) == game) return;
    if (ctx) return particles->RenderEmitterDirect(mouseEmitter, *ctx);
    // Drawn directly, the emitter's place (the object's own) is taken from the point the object is
    // drawn at, for the draw: read as a place on the screen it would stand by the screen's corner.
    engVector place;
    if (!particles->GetEmitterPosition(mouseEmitter, &place)) return particles->RenderEmitter(mouseEmitter);
    particles->SetEmitterPosition(mouseEmitter, at.x + place.x, at.y + place.y);
    particles->RenderEmitter(mouseEmitter);
    particles->SetEmitterPosition(mouseEmitter, place.x, place.y);
}

void CSpriteWorldObject::Render() {
    // A movie that blocks the screen hides a location's objects drawn directly.
    if (g_pLoadedLocation && GetMovieManager().LiveMovieBlocksScreen()) return;
    const StateView view = LookUpState();
    const engVector base = *GetPosition();
    const float scale = GetScaleX();
    const float offsetScale = drawDescriptionSprite ? scale : 1.0f;
    const uint8_t objectAlpha = DrawAlpha();
    if (!IsVisible()) {
        DrawStateMediaAt({base.x + swapOffset.x * offsetScale, base.y + swapOffset.y * offsetScale}, &objectAlpha);
        alternateLookRequested = false;
        return;
    }
    if (beingDragged) return;
    const bool hovered = HoverTest(view, false);
    UpdateHoverLevel(hovered, false, view);

    // The position is scaled about the screen centre (unless the object keeps its scale), and the
    // scene scroll with it, for the length of the draw.
    const CScreenTransform& view2 = GetScreenTransform();
    const engVector scroll = GetSceneScroll().offset;
    engVector at = base;
    if (!fixedScale && view2.screenWidth > 0) {
        const float hw = view2.screenWidth * 0.5f, hh = view2.screenHeight * 0.5f;
        at = {base.x * scale - (hw * scale - hw), base.y * scale - (hh * scale - hh)};
        GetSceneScroll().offset = {scroll.x * scale, scroll.y * scale};
    }
    at.x += swapOffset.x * offsetScale;
    at.y += swapOffset.y * offsetScale;
    SetPosition(at.x, at.y);

    const TStateRuntime* rt = view.rt;
    const bool movieStands = rt && rt->movie && !rt->movie->IsFinished();
    const bool clickMovieStands = ClickMovieStandsFor(rt);
    Sprite* drawn = nullptr;
    if (effectMode == 0 && !movieStands && !clickMovieStands && flipAnimation == -1 && !HasPendingSwap()) {
        Sprite* sprite = alternateLookRequested && descRuntime && descRuntime->sprite ? descRuntime->sprite
                                                                                      : GetCurrentSpriteOf(view, nullptr);
        Sprite* mask = rt ? rt->maskSprite : nullptr;
        drawn = sprite ? sprite : mask;
        float alpha = objectAlpha * alphaFactor;
        if (hidden && description) alpha = std::min(alpha, static_cast<float>(description->hide_alpha));
        const uint32_t colour = 0x00FFFFFFu | (static_cast<uint32_t>(SpriteDrawByte(alpha)) << 24);
        if (DeveloperHighlight() && mask) {
            const engVector maskAt = GetMaskPosOf(view);
            RenderSpriteScreen(mask, at.x + maskAt.x, at.y + maskAt.y, GetRotation(), scale, scale, nullptr);
        }
        if (sprite && HasCornerOffsets()) SpriteDrawScreenCornered(sprite, at, GetRotation(), scale, &colour, cornerOffsets);
        else if (sprite) RenderSpriteScreen(sprite, at.x, at.y, GetRotation(), scale, scale, &colour);
        if (sprite && ShowsClickFlash()) {
            const int blend = sprite->GetBlendMode();
            sprite->SetBlendMode(0);  // additive
            const uint32_t flash = 0x00FFFFFFu | (static_cast<uint32_t>(SpriteDrawByte(clickAnimAlpha)) << 24);
            RenderSpriteScreen(sprite, at.x, at.y, GetRotation(), scale, scale, &flash);
            sprite->SetBlendMode(blend);
        }
        Sprite* over = GetOverSpriteOf(view);
        const uint8_t overAlpha = SpriteDrawByte(objectAlpha / 255.0f * hoverLevel);
        if (over && overAlpha != 0) {
            const uint32_t overColour = 0x00FFFFFFu | (static_cast<uint32_t>(overAlpha) << 24);
            RenderSpriteScreen(over, at.x, at.y, GetRotation(), scale, scale, &overColour);
        }
        if (DeveloperHighlight() && (sprite || mesh) && WorldObjectLinks::MainGame() && IsHighlightable())
            DrawDeveloperHighlight(sprite, mask, at, scale);
    }
    alternateLookRequested = false;
    // The object's own emitter is drawn at the draw position on the screen at the object's scale,
    // then put back at the object's design position.
    if (ownEmitter != -1)
        if (IParticleService* particles = GetMediaServices().particles) {
            const engVector screen = view2.DesignToScreen(at);
            particles->SetEmitterPosition(ownEmitter, screen.x, screen.y);
            particles->SetEmitterScale(ownEmitter, scale);
            particles->RenderEmitter(ownEmitter);
            particles->SetEmitterScale(ownEmitter, 1.0f);
            particles->SetEmitterPosition(ownEmitter, base.x, base.y);
        }
    if (flipAnimation != -1)
        if (IAnimationService* animations = GetMediaServices().animations) {
            const engVector screen = view2.DesignToScreen(at);
            animations->RenderAnimation(flipAnimation, screen.x, screen.y, GetRotation(), scale, objectAlpha);
        }
    if (!clickMovieStands) {
        if (effectMode == 1 && ownedEffect) ownedEffect->Render(at.x, at.y, GetRotation(), nullptr, 1.0f, 255, false);
        else if (effectMode == 2) scaleEffect.Render(at.x, at.y, GetRotation(), nullptr, 1.0f, 255, false);
        // The texts follow the drawn sprite's hot spot.
        const engVector hot = drawn ? engVector{drawn->hotX * scale, drawn->hotY * scale} : engVector();
        SetPosition(base.x, base.y);
        const engVector textBase = StaticTextBase(scale);
        SetPosition(at.x, at.y);
        DrawStaticTexts(view, nullptr, {textBase.x - hot.x, textBase.y - hot.y});
    }
    DrawStateMediaAt(at, nullptr);
    SetPosition(base.x, base.y);
    GetSceneScroll().offset = scroll;
    if (!clickMovieStands) DrawMouseParticle(view, nullptr, at);
}

// The object's alpha, or the owner game's while the program draws games with their own alpha.
uint8_t CSpriteWorldObject::DrawAlpha() {
    if (GamesDrawOwnAlpha() && ownerGame) return SpriteDrawByte(static_cast<float>(ownerGame->GetGameAlpha()));
    return GetAlpha();
}

