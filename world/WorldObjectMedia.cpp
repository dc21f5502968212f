// Drawing of what a world object's current state shows beside its sprite: the click and cross
// animations, the "mode_param" movie, the emitters, the state and dialog movies, the object's
// movie with its skip buttons, the cached video and the movie references; once with a render
// context (display tree) and once at a screen point (direct drawing).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/CoreEngine.h"
#include "core/HandleRecords.h"
#include "core/RenderContext.h"
#include "core/ScreenTransform.h"
#include "engine/system/Engine.h"
#include "engine/video/AVIObject.h"
#include "gui/BaseGui.h"
#include "gui/GuiManager.h"
#include "scenes/HidingObjectsScene.h"
#include "world/WorldObject.h"

namespace {

// alpha × round(factor) ÷ 255, in bytes; a factor of -1 (none) leaves the alpha.
uint8_t MediaAlphaTimes(uint8_t alpha, float factor) {
    if (factor < 0.0f) return alpha;
    const int f = std::clamp(static_cast<int>(std::lround(factor)), 0, 255);
    return static_cast<uint8_t>(alpha * f / 255);
}

bool MediaPlaying(IMoviePlayer* player) { return player && !player->IsFinished(); }

void MediaDrawPlayer(IMoviePlayer* player, const CRenderContext& ctx, uint8_t alpha) {
    if (!player) return;
    CRenderContext local = ctx;
    local.alpha = alpha;
    player->RenderWithContext(&local);
}

// A movie of the state drawn with the node's two flips.
void MediaDrawFlipped(IMoviePlayer* player, const CRenderContext& ctx, uint8_t alpha, const BaseObject& node) {
    if (!player) return;
    player->SetVideoFlips(node.flipX, node.flipY);
    MediaDrawPlayer(player, ctx, alpha);
}

bool MediaControlShown(const char* name) {
    CBaseGui* control = GetGuiManager().FindControl(2, name);
    return control && control->IsVisibleInTree(true);
}

void MediaDrawEmitterAt(IParticleService* particles, int emitter, const engVector& at) {
    if (!particles || emitter == -1) return;
    particles->SetEmitterPosition(emitter, at.x, at.y);
    particles->RenderEmitter(emitter);
}

// The direct drawing scales each emitter by the object's scale.
void MediaDrawEmitterScaled(IParticleService* particles, int emitter, const engVector& at, float scale) {
    if (!particles || emitter == -1) return;
    particles->SetEmitterScale(emitter, scale);
    MediaDrawEmitterAt(particles, emitter, at);
}

// "hint_splash" hides the emitters of particles flagged for it; the dialogs' screens hide those of
// particles not needed on every difficulty (need level below 2).
bool MediaEmittersHidden(const TStateHidingObjDesc& st, const TStateRuntime& rt) {
    if (rt.particleFlag && MediaControlShown("hint_splash")) return true;
    if (!MediaControlShown("dialog_dialogs_obj") && !MediaControlShown("dialog_dialogs")) return false;
    IParticleService* particles = GetMediaServices().particles;
    return particles && particles->GetNeedLevel(st.particle) < 2;
}

void MediaDrawButton(CBaseGui* button) {
    if (button && button->IsVisibleInTree(true)) button->Render();
}

float MediaRandom(float min, float max) {
    Engine* engine = GetCoreEngine();
    return engine ? engine->Random_Float(min, max) : min;
}

}  // namespace

void CWorldObject::DrawStateMedia(const CRenderContext* ctx) { DrawStateMediaOf(ctx, LookUpState()); }

void CWorldObject::DrawStateMediaSteps(const CRenderContext* ctx, const StateView& v) {
    TStateHidingObjDesc* st = v.st;
    TStateRuntime* rt = v.rt;
    IParticleService* particles = GetMediaServices().particles;

    // Cross and click animations.
    if (MediaPlaying(rt->crossAnim)) {
        MediaDrawPlayer(rt->crossAnim, *ctx, MediaAlphaTimes(ctx->alpha, clickAnimAlpha));
        if (st->cross_anim.type == 1) return;
    }
    if (MediaPlaying(rt->clickAnim)) MediaDrawPlayer(rt->clickAnim, *ctx, MediaAlphaTimes(ctx->alpha, clickAnimAlpha));

    // The "mode_param" movie stands for everything else while it plays.
    if (MediaPlaying(rt->modeParamMovie)) {
        const uint8_t alpha =
            clickAnimAlpha < 0.0f ? ctx->alpha : MediaAlphaTimes(ctx->alpha, 255.0f - clickAnimAlpha);
        if (st->equals_movie_affines) CopyMovieLayerPlacement(rt->modeParamMovie, rt->movie);
        modeMovieDrawn = true;
        MediaDrawPlayer(rt->modeParamMovie, *ctx, alpha);
        return;
    }
    if (modeMovieDrawn && st->equals_movie_affines) {
        CopyMovieLayerPlacement(rt->modeParamMovie, rt->movie);
        if (rt->movie) {
            rt->movie->Reset(false);
            rt->movie->Update(0.0f);
        }
    }
    modeMovieDrawn = false;

    // An emitter made while another game's mini window was open goes.
    if (particles && rt->emitter != -1 && IsStateParticleBlocked(*st, *rt)) particles->DestroyEmitter(rt->emitter);

    // The dying emitters and the state emitter.
    if (particles) {
        const bool anyEmitter = rt->emitter != -1 || !dyingEmitters.empty();
        const bool drawEmitters = anyEmitter && effectMode != 1 && IsVisible() && !MediaEmittersHidden(*st, *rt);
        const engVector drag = beingDragged && description ? description->drag_delta : engVector();
        auto drawAt = [&](int emitter, float x, float y) {
            if (emitter != -1 && drawEmitters)
                MediaDrawEmitterAt(particles, emitter, ctx->m.TransformPoint({x - drag.x, y - drag.y}));
        };
        // Drawing leaves the list alone, so it is walked in place.
        for (const DyingEmitter& e : dyingEmitters) drawAt(e.emitter, e.x, e.y);
        drawAt(rt->emitter, st->particle_pos.x, st->particle_pos.y);
        // "particles_array", the second-state emitter, the translate emitter.
        for (size_t k = 0; k < st->particles_array.size() && k < rt->particles.size(); ++k) {
            TParticleRuntime& prt = rt->particles[k];
            const TObjectParticles& entry = st->particles_array[k];
            if (prt.emitter == -1) {
                prt.emitter = particles->CreateEmitter(entry.particle);
                if (prt.emitter != -1) particles->StopEmitter(prt.emitter, true);
                prt.waitTime = MediaRandom(entry.particle_wait_min_limit, entry.particle_wait_max_limit);
            } else {
                MediaDrawEmitterAt(particles, prt.emitter, ctx->m.TransformPoint(entry.particle_pos));
            }
        }
        if (rt->secondEmitter != -1 && particles->IsWorking(rt->secondEmitter))
            MediaDrawEmitterAt(particles, rt->secondEmitter, ctx->m.TransformPoint(st->particle_second_state_pos));
        if (translateEmitter != -1)
            MediaDrawEmitterAt(particles, translateEmitter, ctx->m.TransformPoint(translateEmitterOffset));
    }

    // The state movie, the dialog movies and the object's movie.
    if (!rt->movie && MakeStateMovie(rt->movie, st->movie)) rt->movie->Update(0.0f);
    bool blocked = false;
    ForEachSpecificDialogMovie(*st, [&](const SpecificDialog& entry, IMoviePlayer*) {
        blocked |= &entry == &st->specific_dlg || !entry.hide_only_sprite;
    });
    if (rt->movie && !blocked) MediaDrawFlipped(rt->movie, *ctx, ctx->alpha, *this);
    ForEachSpecificDialogMovie(*st, [&](const SpecificDialog&, IMoviePlayer* player) {
        MediaDrawFlipped(player, *ctx, ctx->alpha, *this);
    });
    if (movie) MediaDrawFlipped(movie, *ctx, ctx->alpha, *this);

    // The video, the movie's skip buttons and the movie references.
    DrawStateMediaTail(*ctx, *st, *rt, GetPosition());
}

void CWorldObject::DrawStateMediaTail(const CRenderContext& ctx, const TStateHidingObjDesc& st,
                                      const TStateRuntime& rt, const engVector* designPosition) {
    // The video, moved by "mode_delta".
    if (rt.video) {
        CRenderContext local = ctx;
        local.m.tx += st.mode_delta.x;
        local.m.ty += st.mode_delta.y;
        rt.video->SetFlip(flipX, flipY);
        rt.video->RenderWithMatrix(&local);
    }
    // The skip buttons of the object's movie, under the plain letter-box transform when the
    // location draws its zoomed picture.
    if (movie) {
        CHidingObjectsScene* zoomed = CHidingObjectsScene::DrawingZoomed();
        if (zoomed) zoomed->ResetZoomTransform();
        MediaDrawButton(skipButton);
        MediaDrawButton(continueButton);
        if (zoomed) zoomed->ApplyZoomTransform();
    }
    // Movie references at the object's position.
    for (const std::unique_ptr<CMovieRef>& ref : movieRefs)
        if (ref) ref->Render(designPosition, false);
}

void CWorldObject::DrawStateMediaAt(const engVector& designPosition, const uint8_t* givenAlpha) {
    TStateHidingObjDesc* st = GetCurrentState();
    TStateRuntime* rt = GetCurrentStateRuntime();
    if (!description || !st || !rt) return;
    IParticleService* particles = GetMediaServices().particles;
    const engVector position = GetScreenTransform().DesignToScreen(designPosition);
    const float scale = GetScaleX();
    CRenderContext ctx;
    ctx.m.tx = position.x;
    ctx.m.ty = position.y;

    // The click alpha, lowered to the given alpha.
    const uint8_t clickAlpha = static_cast<uint8_t>(std::clamp(clickAnimAlpha < 0.0f ? 255.0f : clickAnimAlpha, 0.0f, 255.0f));
    const uint8_t animAlpha = givenAlpha ? std::min(clickAlpha, *givenAlpha) : clickAlpha;
    if (MediaPlaying(rt->crossAnim)) {
        MediaDrawPlayer(rt->crossAnim, ctx, animAlpha);
        if (st->cross_anim.type == 1) return;
    }
    if (MediaPlaying(rt->clickAnim)) MediaDrawPlayer(rt->clickAnim, ctx, animAlpha);

    // The "mode_param" movie stands for everything else while it plays.
    if (MediaPlaying(rt->modeParamMovie)) {
        int alpha = givenAlpha ? *givenAlpha : 255;
        if (clickAnimAlpha >= 0.0f) alpha = std::min(alpha, 255 - static_cast<int>(std::lround(clickAnimAlpha)));
        MediaDrawPlayer(rt->modeParamMovie, ctx, static_cast<uint8_t>(std::clamp(alpha, 0, 255)));
        return;
    }

    if (particles && rt->emitter != -1 && IsStateParticleBlocked(*st, *rt)) particles->DestroyEmitter(rt->emitter);
    if (particles) {
        if (rt->emitter != -1 && effectMode != 1 && IsVisible() && !MediaEmittersHidden(*st, *rt))
            MediaDrawEmitterScaled(particles, rt->emitter,
                                   {position.x + st->particle_pos.x * scale, position.y + st->particle_pos.y * scale},
                                   scale);
        for (size_t k = 0; k < st->particles_array.size() && k < rt->particles.size(); ++k) {
            TParticleRuntime& prt = rt->particles[k];
            const TObjectParticles& entry = st->particles_array[k];
            if (prt.emitter == -1) {
                prt.emitter = particles->CreateEmitter(entry.particle);
                if (prt.emitter != -1) particles->StopEmitter(prt.emitter, true);
                prt.waitTime = MediaRandom(entry.particle_wait_min_limit, entry.particle_wait_max_limit);
            } else {
                MediaDrawEmitterScaled(particles, prt.emitter,
                                       {position.x + entry.particle_pos.x * scale, position.y + entry.particle_pos.y * scale},
                                       scale);
            }
        }
        if (rt->secondEmitter != -1 && particles->IsWorking(rt->secondEmitter))
            MediaDrawEmitterScaled(particles, rt->secondEmitter,
                                   {position.x + st->particle_second_state_pos.x * scale,
                                    position.y + st->particle_second_state_pos.y * scale},
                                   scale);
        if (translateEmitter != -1)
            MediaDrawEmitterScaled(particles, translateEmitter,
                                   {position.x + translateEmitterOffset.x * scale,
                                    position.y + translateEmitterOffset.y * scale},
                                   scale);
    }

    if (!rt->movie && MakeStateMovie(rt->movie, st->movie)) rt->movie->Update(0.0f);
    bool blocked = false;
    ForEachSpecificDialogMovie(*st, [&](const SpecificDialog&, IMoviePlayer*) { blocked = true; });
    const uint8_t movieAlpha = givenAlpha ? *givenAlpha : 255;
    if (rt->movie && !blocked) MediaDrawFlipped(rt->movie, ctx, movieAlpha, *this);
    ForEachSpecificDialogMovie(*st, [&](const SpecificDialog&, IMoviePlayer* player) {
        MediaDrawFlipped(player, ctx, 255, *this);
    });
    if (movie) MediaDrawFlipped(movie, ctx, 255, *this);

    DrawStateMediaTail(ctx, *st, *rt, &designPosition);
}
