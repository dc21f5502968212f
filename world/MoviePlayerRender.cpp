// Drawing a movie: the visibility rules, the clip and black backdrop, then each layer's sprite,
// animation, video, text, dialog and emitter, on the screen or under a parent transform.
#include <algorithm>
#include <cmath>

#include "core/DebugDraw.h"
#include "core/RenderContext.h"
#include "core/ScreenTransform.h"
#include "core/Stage.h"
#include "data/Vocabulary.h"
#include "engine/gfx/Sprite.h"
#include "engine/system/Engine.h"
#include "core/CoreEngine.h"
#include "gui/Button.h"
#include "scenes/HidingObjectsScene.h"
#include "world/AnimationManager.h"
#include "world/MovieHost.h"
#include "world/MoviePlayer.h"
#include "world/ParticleManager.h"

namespace {

// Marks a coordinate as not given. Zero could not do that job, because (0, 0) is a usable
// position.
constexpr float kMovieRenderUnset = 9999.0f;
constexpr int kMovieBackdropBlend = 2;

// One differing coordinate is enough: (9999, 0) counts as set, and (9999, 9999) alone counts as
// unset.
bool MovieRenderPointSet(const engVector& p) { return p.x != kMovieRenderUnset || p.y != kMovieRenderUnset; }

// Rounding and clamping come before the narrowing cast, which would otherwise wrap: 254.6 gives
// 255, 300 gives 255 and -3 gives 0. The long literals match the result type of lround, as
// std::clamp needs one common type.
uint8_t MovieAlphaByte(float value) {
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// The local matrix translate(position) · rotate(angle) · scale(sx, sy).
Matrix2x3 MovieLocalMatrix(const engVector& position, float angle, float sx, float sy) {
    // The angle is in radians. The six values are the x axis, the y axis and the translation: a
    // quarter turn with sx = 2 and sy = 3 gives the axes (0, 2) and (-3, 0).
    float c = std::cos(angle), s = std::sin(angle);
    return {c * sx, s * sx, -s * sy, c * sy, position.x, position.y};
}

// A top video over a location drawing its zoomed picture is drawn under the plain letter-box
// transform: the zoom is reset here and applied again by the caller once the movie is drawn.
CHidingObjectsScene* LeaveZoomForTopVideo(const CMoviePlayer* player) {
    // Null tells the caller that there is no zoom to put back. With any other result the caller
    // has to end with ApplyZoomTransform, or what is drawn after the movie would lose the zoom.
    if (GetMovieGlobals().topVideo != player) return nullptr;
    CHidingObjectsScene* scene = CHidingObjectsScene::DrawingZoomed();
    if (scene) scene->ResetZoomTransform();
    return scene;
}

}  // namespace

// Both render paths pass this test before they touch the record, so the null check here is what
// protects their later reads of it.
bool CMoviePlayer::Drawable() const {
    if (finished || !playing || !record) return false;
    const MovieGlobals& g = GetMovieGlobals();
    // While a game starts playing outside a replay, the top video and cut scenes give way to the rest.
    if (GameStartHold() && !GetMovieHost().LocationReplay()) return g.topVideo != this && !record->cut_scene;
    // Without a top video every movie passes; with one, that movie alone does.
    return !g.topVideo || g.topVideo == this;
}

void CMoviePlayer::DrawBlackBackdrop(float blackAlpha) {
    // The backdrop fades together with the player: a black alpha of 200 with playerAlpha at 51
    // gives 200 * 51 / 255 = 40.
    uint8_t alpha = MovieAlphaByte(playerAlpha * blackAlpha / 255.0f);
    if (alpha == 0) return;
    // The quad reaches 512 units past both sides of the screen, so a width of 1024 is covered from
    // -512 to 1536. The height is a fixed 1024.
    float right = static_cast<float>(GetScreenTransform().screenWidth) + 512.0f;
    Quad quad;
    const engVector corners[4] = {{-512.0f, 0}, {right, 0}, {right, 1024.0f}, {-512.0f, 1024.0f}};
    for (int i = 0; i < 4; ++i) {
        quad.v[i].x = corners[i].x;
        quad.v[i].y = corners[i].y;
        quad.v[i].z = 0.5f;
        // Alpha sits in the top byte above a zero colour, which is black: 40 becomes 0x28000000.
        // The cast to 32 unsigned bits comes first, as shifting a promoted int could run into its
        // sign bit.
        quad.v[i].col = static_cast<uint32_t>(alpha) << 24;
    }
    quad.blend = kMovieBackdropBlend;
    RenderQuadScreen(quad);
}

// The layer's alpha a (capped by the player) and its colour alpha c; the tween alpha scales both.
uint8_t CMoviePlayer::LayerDrawAlpha(const CLayer& layer, float* a) const {
    *a = std::clamp(std::min({layer.alpha, alphaLimit, static_cast<float>(blackAlphaCap)}), 0.0f, 255.0f);
    // The fade of the player goes into the returned byte but not into *a. With *a = 100,
    // tweenAlpha = 255 and playerAlpha = 51 the result is 20, while *a stays 100.
    return MovieAlphaByte(static_cast<float>(layer.tweenAlpha) * playerAlpha / 255.0f * *a / 255.0f);
}

// Runs at the start of each layer draw. The emitter and the animation are created while their
// handles are negative, so a valid handle is kept for later frames; the hot spots are set again on
// each draw.
void CMoviePlayer::CreateLazyMedia(CLayer& layer) {
    if (layer.sprite) {
        if (layer.centreHotSpot) layer.sprite->SetHotSpot(layer.sprite->GetWidth() / 2, layer.sprite->GetHeight() / 2);
        // Comes after the centring, so an explicit hot spot wins when a layer has both.
        if (MovieRenderPointSet(layer.hotSpotPos)) layer.sprite->SetHotSpot(layer.hotSpotPos.x, layer.hotSpotPos.y);
    }
    CParticleManager& particles = GetParticleManager();
    if (!layer.particleName.empty() && layer.emitter < 0) {
        layer.emitter = particles.CreateEmitter(layer.particleName);
        // A failed creation leaves the handle negative: nothing is started, and the next draw
        // tries again.
        if (layer.emitter >= 0) {
            particles.StartEmitter(layer.emitter);
            particles.SetEmitterPosition(layer.emitter, layer.emitterPos, true);
        }
    }
    // StepLayer creates the animation under the same condition. Whichever runs first fills the
    // handle and the other then skips it, so the two settings of playback and loop have to stay
    // alike.
    if (!layer.animationName.empty() && layer.animation < 0) {
        CAnimationManager& animations = GetAnimationManager();
        layer.animation = animations.CreateAnimation(layer.animationName.c_str());
        animations.PlayAnimation(layer.animation, true, false, false);
        animations.SetAnimationLoop(layer.animation, layer.animLoop);
        Engine* engine = GetCoreEngine();
        animations.UpdateAnimation(layer.animation, engine ? engine->Timer_GetDelta(0) : 0.0f);
    }
}

// The front movie of the nested queue is drawn instead of this one, whose backdrop, layers and
// button are left out meanwhile. A null offset counts as zero and a null scale as 1.
void CMoviePlayer::Render(const engVector* offset, const float* scale) {
    if (!nested.empty()) {
        nested.front()->Render(offset, scale);
        return;
    }
    if (!Drawable()) return;
    // Must follow the Drawable test: an early return after this point would leave the zoom reset.
    CHidingObjectsScene* zoomed = LeaveZoomForTopVideo(this);
    // A clip needs both its position and its size; with one of them unset the movie is drawn
    // unclipped.
    bool clip = MovieRenderPointSet(record->render_clip_pos) && MovieRenderPointSet(record->render_clip_size);
    if (clip) SetClipRect(record->render_clip_pos, record->render_clip_size);
    if (record->black_alpha_max != 0) DrawBlackBackdrop(static_cast<float>(record->black_alpha_max));
    engVector extra = drawOffset + (offset ? *offset : engVector{});
    float s = scale ? *scale : 1.0f;
    for (size_t i = 0; i < layers.size(); ++i) {
        const MovieLayerRoles& role = roles.layers[i];
        // An ended layer is still drawn until its alpha is 0, which is what makes the fade-out
        // done by StepLayer visible.
        if (role.timed && (!role.ended || layers[i]->alpha != 0)) RenderLayer(*layers[i], extra, s);
    }
    RenderClickButton();
    if (clip) ResetClipping();
    if (zoomed) zoomed->ApplyZoomTransform();
}

void CMoviePlayer::RenderClickButton() {
    // StartLayer raises countedLayers for layers that wait for a click, so the button stays hidden
    // until one of them has started.
    if (clickButton && roles.countedLayers > 0) clickButton->Render();
}

void CMoviePlayer::RenderLayer(CLayer& layer, const engVector& extra, float scale) {
    CreateLazyMedia(layer);
    float a = 0;
    uint8_t c = LayerDrawAlpha(layer, &a);
    // White with the alpha in the top byte leaves the sprite's own colours alone: c = 20 gives
    // 0x14FFFFFF.
    uint32_t colour = (static_cast<uint32_t>(c) << 24) | 0x00FFFFFFu;
    uint8_t b = MovieAlphaByte(static_cast<float>(layer.tweenAlpha) / 255.0f * a);
    // The sprite, the emitter and the animation have separate anchors, but the same tween offset
    // and extra offset move them together.
    engVector spriteAt = layer.spritePos + layer.tweenPosition + extra;
    engVector emitterAt = layer.emitterPos + layer.tweenPosition + extra;
    engVector animAt = layer.animPos + layer.tweenPosition + extra;
    float s = layer.scriptScale * scale;
    float rotation = layer.tweenRotation + layer.scriptRotation;
    if (layer.sprite)
        RenderSprite(layer.sprite.get(), spriteAt.x, spriteAt.y, rotation, s * layer.tweenScale.x, s * layer.tweenScale.x,
                     &colour);
    if (layer.animation >= 0) {
        float animScale = layer.tweenScale.x * s;
        GetAnimationManager().RenderAnimation(layer.animation, animAt.x * s, animAt.y * s, rotation, &animScale, &b);
    }
    if (layer.video.IsOpened()) {
        // Without a virtual size the video keeps its own size, times the tween and script scales.
        engVector vs = MovieRenderPointSet(layer.virtualVideoSize) ? layer.video.GetVirtualSizeScale(layer.virtualVideoSize)
                                                                   : engVector{1, 1};
        layer.video.SetScale(vs.x * layer.tweenScale.x * s, vs.y * layer.tweenScale.y * s);
        layer.video.SetPosition(animAt.x, animAt.y);
        layer.video.SetRotation(layer.tweenRotation + videoAngle);
        layer.video.Render(b);
    }
    if (layer.textBox) {
        layer.textBox->SetPosition(spriteAt.x + layer.textOffset.x, spriteAt.y + layer.textOffset.y);
        layer.textBox->SetAlpha(MovieAlphaByte(a));
        layer.textBox->Render();
    }
    layer.dialog.Render(drawOffset);
    if (layer.emitter >= 0) {
        CParticleManager& particles = GetParticleManager();
        particles.SetEmitterPosition(layer.emitter, emitterAt * s, true);
        particles.SetEmitterScale(layer.emitter, s);
        particles.SetEmitterDirection(layer.emitter, layer.tweenRotation);
        particles.RenderEmitter(layer.emitter, &b, false);
    }
}

void CMoviePlayer::RenderWithContext(const CRenderContext* ctx) {
    if (ctx) RenderWithTransform(ctx->m, ctx->material);
}

// The position is added to the layers' own places and does not replace them: (100, 50) puts a
// sprite placed at (10, 10) at (110, 60), before any tween or draw offset.
void CMoviePlayer::RenderAt(const engVector& position, const float* scale) { Render(&position, scale); }

// Keeps the order of Render: gate, zoom, clip, backdrop, layers, button. The parent matrix goes to
// the layers alone; the backdrop and the button are drawn without it.
void CMoviePlayer::RenderWithTransform(const Matrix2x3& transform, IMaterial* material) {
    if (!nested.empty()) {
        nested.front()->RenderWithTransform(transform, material);
        return;
    }
    if (!Drawable()) return;
    CHidingObjectsScene* zoomed = LeaveZoomForTopVideo(this);
    bool clip = MovieRenderPointSet(record->render_clip_pos) && MovieRenderPointSet(record->render_clip_size);
    if (clip) SetClipRect(record->render_clip_pos, record->render_clip_size);
    if (record->black_alpha_max != 0) DrawBlackBackdrop(static_cast<float>(record->black_alpha_max));
    for (size_t i = 0; i < layers.size(); ++i) {
        const MovieLayerRoles& role = roles.layers[i];
        if (role.timed && (!role.ended || layers[i]->alpha != 0)) RenderLayerWithTransform(*layers[i], transform, material);
    }
    RenderClickButton();
    if (clip) ResetClipping();
    if (zoomed) zoomed->ApplyZoomTransform();
}

void CMoviePlayer::RenderLayerWithTransform(CLayer& layer, const Matrix2x3& parent, IMaterial* material) {
    CreateLazyMedia(layer);
    float a = 0;
    uint8_t c = LayerDrawAlpha(layer, &a);
    uint8_t b = MovieAlphaByte(static_cast<float>(layer.tweenAlpha) / 255.0f * a);
    engVector spriteAt = layer.spritePos + layer.tweenPosition + drawOffset;
    engVector emitterAt = layer.emitterPos + layer.tweenPosition + drawOffset;
    engVector animAt = layer.animPos + layer.tweenPosition + drawOffset;
    float rotation = layer.tweenRotation + layer.scriptRotation;
    // A null material skips the sprite and the video, while text, dialog and emitter are still
    // handled.
    if (layer.sprite && material) {
        CRenderContext ctx;
        ctx.m = Matrix2x3::Multiply(MovieLocalMatrix(spriteAt, rotation, layer.tweenScale.x, layer.tweenScale.y), parent);
        ctx.alpha = c;
        ctx.material = material;
        bool clip = MovieRenderPointSet(layer.clipPos);
        if (clip) SetClipRect(layer.clipPos, layer.clipSize);
        material->DrawSprite(layer.sprite.get(), &ctx);
        if (clip) ResetClipping();
    }
    if (layer.video.IsOpened() && material) {
        engVector vs = MovieRenderPointSet(layer.virtualVideoSize) ? layer.video.GetVirtualSizeScale(layer.virtualVideoSize)
                                                                   : engVector{1, 1};
        CRenderContext ctx;
        Matrix2x3 local = MovieLocalMatrix(animAt, videoAngle + rotation, vs.x * layer.tweenScale.x, vs.y * layer.tweenScale.y);
        local.TranslateLocal(engVector{} - layer.hotSpotPos);
        ctx.m = Matrix2x3::Multiply(local, parent);
        ctx.alpha = c;
        ctx.material = material;
        layer.video.SetFlip(videoOptions[0] != 0, videoOptions[1] != 0);
        layer.video.RenderWithMatrix(&ctx);
    }
    if (layer.textBox) {
        layer.textBox->SetPosition(spriteAt.x + layer.textOffset.x, spriteAt.y + layer.textOffset.y);
        layer.textBox->SetAlpha(MovieAlphaByte(a));
        layer.textBox->Render();
    }
    layer.dialog.Render(drawOffset);
    if (layer.emitter >= 0) {
        CParticleManager& particles = GetParticleManager();
        // The matrix built below already carries the emitter's place, so its own position is
        // zeroed; otherwise the place would count twice.
        particles.SetEmitterPosition(layer.emitter, {0, 0}, true);
        CRenderContext ctx;
        Matrix2x3 local = MovieLocalMatrix(emitterAt, layer.tweenRotation, layer.tweenScale.x, layer.tweenScale.y);
        local.TranslateLocal(engVector{} - layer.emitterHotSpot);
        ctx.m = Matrix2x3::Multiply(local, parent);
        ctx.alpha = b;
        ctx.material = material;
        particles.RenderEmitterDirect(layer.emitter, ctx);
    }
    // An empty name and an unknown one both end as -1 and leave the cursor alone. Layers are drawn
    // in index order, so the last one with a known cursor makes the last call.
    int cursor = layer.cursorName.empty() ? -1 : FindGameCursorIndex(layer.cursorName);
    if (cursor != -1) GetMovieHost().SetGameCursor(cursor);
}
