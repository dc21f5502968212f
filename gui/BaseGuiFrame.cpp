// What a control does each frame: set-up from its parameters, the input pass, the update, drawing
// with movies, particles and children, hover and hit tests, the move between its two positions,
// the visibility fade, template and looping tweens, random sounds and hub notifications.
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/CoreEngine.h"
#include "core/DebugDraw.h"
#include "core/EventManager.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "core/Tween.h"
#include "engine/gfx/Sprite.h"
#include "engine/media/Mesh.h"
#include "engine/system/Engine.h"
#include "gui/BaseGui.h"
#include "gui/GuiHost.h"
#include "gui/GuiManager.h"
#include "gui/Interface.h"

namespace {

// Upper limit on the frame time used by StepSwitch: a dt of 0.2 counts as 0.05, so a long frame
// does not make a sliding control jump.
constexpr float kGuiSwitchStepCap = 0.05f;
constexpr int kGuiTemplateEasing = 4;  // "ease_inOutQuad"

// A sprite mesh drawn in place of a control's frame ("MeshTemplate").
class GuiFrameMesh final : public IAnimMesh {
public:
    // Takes ownership of the mesh, which is deleted together with this wrapper.
    explicit GuiFrameMesh(CMeshImpl* mesh) : mesh_(mesh) {}
    void Update(float dt) override { mesh_->Update(dt); }
    void SetTexture(Sprite* frame) override {
        // A null frame leaves the mesh with the texture it already has.
        if (frame) mesh_->SetTexture(frame->GetTexture(), frame->width, frame->height);
    }
    void Draw(const CRenderContext* ctx, float offsetX, float offsetY) override {
        mesh_->Render(ctx, nullptr, offsetX, offsetY, 0, 0);
    }
    void RenderAt(const engVector& at) override { mesh_->RenderAt(at.x, at.y); }
    CMeshImpl& Mesh() { return *mesh_; }

private:
    std::unique_ptr<CMeshImpl> mesh_;
};

// One queue of a tween template or loop list for the control.
intrusive_ptr<TweenQueue> MakeGuiTweenQueue(CBaseGui* control, const TweenTransformList& steps, bool loop) {
    intrusive_ptr<TweenQueue> queue(new TweenQueue);
    for (const TweenTransform& s : steps) {
        // Parameters arrive as text, and atof or atoi turn empty text into 0. The first two give
        // the target, the third makes it relative, and the fourth asks for endless repetition,
        // which is heeded for loop lists alone.
        const float first = static_cast<float>(std::atof(s.param1.c_str()));
        const float second = static_cast<float>(std::atof(s.param2.c_str()));
        const bool relative = std::atoi(s.param3.c_str()) != 0;
        const int easing = loop ? Tween::EaseFromName(s.type_int.c_str()) : kGuiTemplateEasing;
        const int repeat = loop && std::atoi(s.param4.c_str()) != 0 ? -1 : 1;
        const int duration = static_cast<int>(s.duration), delay = static_cast<int>(s.delay);
        if (s.type == "scale") {
            engVector to{first, second};
            // Relative targets start from the value at the moment the queue is built. With a scale
            // of {1, 1} and parameters 0.1 and 0.1, the target is {1.1, 1.1}.
            if (relative) to += control->scale;
            queue->ScaleTo(to, duration, repeat, false, delay, easing);
        } else if (s.type == "position") {
            engVector to{first, second};
            if (relative) to += control->position;
            queue->MoveTo(to, duration, repeat, false, delay, easing);
        } else if (s.type == "alpha") {
            // The relative flag has no effect on alpha: the first parameter is the target itself.
            queue->FadeTo(static_cast<uint8_t>(static_cast<int>(first)), duration, repeat, false, delay, easing);
        } else if (s.type == "rotation") {
            queue->RotateTo(relative ? first + control->rotation : first, duration, repeat, false, delay, easing);
        }
    }
    return queue;
}

bool GuiSoundPlaying(const CSoundRef& ref) {
    ISoundService* sound = GetMediaServices().sound;
    return sound && ref.channel && sound->IsPlaying(ref.channel.get());
}

// Starts one sound of a control's set: a looping channel once, any other sound once more.
void StartGuiSound(CSoundRef& ref) {
    ref.Start();
    if (!ref.loop) {
        ref.channel.reset();  // let the last play finish on its own
        ref.PlayOnce(false);
    }
}

// The per-frame step of one sound: its period counts down, and at 0 the sound plays again with the
// next period drawn between its limits (a period of 0 leaves the choice to PlayRandomSound).
void StepGuiSound(CSoundRef& ref, float dt) {
    // A value of 0 or less means that no period is running, so there is nothing to count down.
    if (ref.randomValue <= 0) return;
    ref.randomValue -= dt;
    if (ref.randomValue > 0) return;
    // The overshoot is dropped: 0.03 left and a dt of 0.05 give -0.02, which becomes 0 before the
    // sound starts.
    ref.randomValue = 0;
    if (!ref.soundName.empty()) StartGuiSound(ref);
}

void UpdateGuiParticleList(std::vector<CParticleRef>& list, float dt) {
    IParticleService* service = GetMediaServices().particles;
    if (!service) return;
    for (CParticleRef& p : list) {
        // Records without an emitter are passed over. A finished emitter is kept unless its record
        // has releaseWhenFinished set.
        if (p.emitter == -1) continue;
        if (service->IsWorking(p.emitter))
            service->UpdateEmitter(p.emitter, dt);
        else if (p.releaseWhenFinished)
            p.Release();
    }
}

void RenderGuiParticleList(std::vector<CParticleRef>& list, const engVector* at) {
    IParticleService* service = GetMediaServices().particles;
    if (!service) return;
    for (CParticleRef& p : list) {
        if (p.emitter == -1 || !service->IsWorking(p.emitter)) continue;
        // With a base point the record's position is an offset: {10, 0} at {300, 200} is drawn at
        // {310, 200}. Without one it is used as it stands.
        const engVector where = at ? p.position + *at : p.position;
        // The position is set right before drawing, so the emitter follows a control that has
        // moved since the last frame.
        service->SetEmitterPosition(p.emitter, where.x, where.y);
        service->RenderEmitter(p.emitter);
    }
}

// Moves a child interface by the control's position for the length of one pass.
struct GuiChildOffset {
    // A null interface is allowed and makes the guard do nothing.
    GuiChildOffset(CInterface* children, const engVector& by) : iface(children) {
        if (iface) {
            saved = iface->position;
            iface->position += by;
        }
    }
    // Restoring in the destructor also covers the early returns in HitTest. The saved value is
    // written back whole, so any change made to the interface's position during the pass is lost.
    ~GuiChildOffset() {
        if (iface) iface->position = saved;
    }
    CInterface* iface;
    engVector saved;
};

}  // namespace

// ---- set-up ----

bool CBaseGui::LoadParams() {
    CInterface* children = GetChildInterface();
    // The children are set up before their offset is read for basePosition below.
    if (children) children->InitAfterLoad();
    // This is the resting place for SwitchPosition and StepSwitch: the second position is this
    // point plus secondOffset.
    basePosition = position;
    if (children) basePosition += children->GetOffset();

    IGuiHost& host = GetGuiHost();
    // Optional parameters change a field only when they are present, so a value set earlier, or
    // copied from another control, survives.
    if (std::string v = GetParamValue("map_level"); !v.empty()) mapLevel = std::atoi(v.c_str());
    if (std::string v = GetParamValue("coeff_visible_speed"); !v.empty())
        visibleFadeSpeed = static_cast<float>(std::atof(v.c_str()));
    // A second set-up (a control two layout states share) must not leak the first instance.
    host.ReleaseAnimation(animationId, true);
    animationId = host.CreateAnimation(GetParamValue("gui_anim"));
    if (animationId != -1) host.PlayAnimation(animationId, true);
    animationOffset = {static_cast<float>(std::atof(GetParamValue("anim_delta_x").c_str())),
                       static_cast<float>(std::atof(GetParamValue("anim_delta_y").c_str()))};
    intersectMovieName = GetParamValue("intersect_movie");
    if (!intersectMovieName.empty()) {
        if (std::string v = GetParamValue("intersect_movie_render_only"); !v.empty())
            intersectRenderOnly = std::atoi(v.c_str()) != 0;
        if (std::string v = GetParamValue("intersect_movie_enable"); !v.empty())
            intersectEnable = std::atoi(v.c_str()) != 0;
    }
    const std::string meshTemplate = GetParamValue("MeshTemplate");
    // The mesh needs a frame for its texture, so without a current frame the parameter has no
    // effect.
    if (Sprite* frame = meshTemplate.empty() ? nullptr : GetCurrentFrameSprite()) {
        // A leading digit selects a numbered mesh; other text gives -1. So "12" yields 12 and
        // "wave" yields -1, which takes the fixed settings below.
        const int number = std::isdigit(static_cast<unsigned char>(meshTemplate[0])) ? std::atoi(meshTemplate.c_str()) : -1;
        auto mesh = std::make_unique<GuiFrameMesh>(GetMeshImplMan().CreateMesh(number, 0, 0, 0, 0, 32, 32));
        mesh->SetTexture(frame);
        if (number == -1) {
            mesh->Mesh().speed = {2, 2};
            mesh->Mesh().vector = {2, 2};
            mesh->Mesh().type = 1;
        }
        SetMesh(std::move(mesh));
    }
    CGuiManager& manager = GetGuiManager();
    // A name the manager does not know leaves the earlier template in place. The normal template
    // sets the pivot at once, while the hover template sets it when its tweens start.
    if (std::string v = GetParamValue("TweenTemplate"); !v.empty())
        if (TweensPool* pool = manager.FindTweensPool(v)) {
            tweenTemplate = pool;
            tweenPivot = pool->anchor;
            SetPivot(pool->anchor.x, pool->anchor.y);
        }
    if (std::string v = GetParamValue("TweenOverTemplate"); !v.empty())
        if (TweensPool* pool = manager.FindTweensPool(v)) {
            tweenOverTemplate = pool;
            tweenPivot = pool->anchor;
        }
    return true;
}

// ---- the input pass ----

void CBaseGui::UpdateInput(float dt) {
    if (!enabled) UpdateTweens(dt);
    // Once the last tween has ended, the template for the current look starts again, which keeps
    // template animations running in a cycle.
    if (!GetFirstTween() && (tweenTemplate || tweenOverTemplate)) StartTemplateTweens(lastLook);
    const bool look = IsHoverLook();
    // The work below is done only when the look changes. Starting tweens on each frame of a hover
    // would keep them from progressing.
    if (look != lastLook) {
        while (intrusive_ptr<Tween> loopTween = FindTween("loop_tweens")) RemoveTween(loopTween.get());
        StartLoopTweens(look ? loopTweensOver : loopTweensNormal);
        if (tweenTemplate && tweenOverTemplate) {
            // With a template for both looks, the running tweens are ended before the other set
            // starts, so the two do not pull at the same properties.
            StopAllTweens(true);
            if (!GetFirstTween()) StartTemplateTweens(look);
        }
        lastLook = look;
    }
    // The control counts as shown only if it is visible itself and its parents are too. Hidden
    // controls stop their channels and leave their movies and particles where they are.
    const bool shown = IsVisible() && (!parentControl || parentControl->IsVisibleInTree(true));
    if (!shown) {
        for (CSoundRef& channel : soundChannels) channel.Stop(0);
    } else {
        UpdateMovies(dt);
        PlayRandomSound();
        UpdateGuiParticleList(particles, dt);
        UpdateGuiParticleList(particlesUnder, dt);
        UpdateGuiParticleList(particlesManual, dt);
    }
    if (CInterface* children = GetChildInterface()) {
        GuiChildOffset moved(children, position);
        children->UpdateInput(dt);
    }
    // Moving and fading go on for hidden controls as well, so a slide still arrives and a fade
    // still reaches its end.
    if (switchState == 1 || switchState == 2) StepSwitch(dt);
    StepFade();
    if (shown && !intersectMovieName.empty()) UpdateIntersectMovie(dt);
    int playedType = 0;
    // A gameType of 0 ties the control to no game. For other values this runs after StepFade and
    // so has the last word on visibility, for example hiding a type 2 control while type 3 is
    // played.
    if (gameType != 0 && GetGuiHost().CurrentGameType(&playedType)) {
        const bool match = playedType == gameType;
        SetEnable(match);
        SetVisible(match);
    }
}

// ---- the update ----

void CBaseGui::Update(float dt) {
    // The loop below indexes the sound set by channel number, so both lists must have the same
    // length first.
    SyncSoundChannels();
    const bool miniGame = GetGuiHost().AdditionalGameRunning();
    for (size_t i = 0; i < soundChannels.size(); ++i) {
        // Sounds marked frame_paused are held for as long as the additional game runs and resume
        // on the first update after it.
        if (soundSet.sounds[i].frame_paused) {
            if (miniGame)
                soundChannels[i].PauseAll();
            else
                soundChannels[i].ResumeAll();
        }
        StepGuiSound(soundChannels[i], dt);
    }
    if (CInterface* children = GetChildInterface()) {
        GuiChildOffset moved(children, position);
        children->Update(dt);
    }
    // Parameters are applied in the first update and not again while paramsApplied stays true.
    if (!paramsApplied) {
        LoadParams();
        paramsApplied = true;
    }
    if (IsVisible() && GetGuiHost().LeftButtonReleased()) {
        const std::string hint = GetParamValue("bbt_wrong_text");
        if (!hint.empty() && HitTest(false)) GetGuiHost().OpenHintDialogByName(hint);
    }
    if (animationId != -1) GetGuiHost().UpdateAnimation(animationId, dt);
    // The animation fades towards 255 in the normal look and towards 0 in any other.
    ApproachValue(animationAlpha, ShowsNormalLook() ? 255.0f : 0.0f, 1000.0f);
    CAnimObject::Update(dt);
}

// ---- drawing ----

void CBaseGui::Render() {
    // A mapLevel of -1 places no limit on the chapter level at which the control is drawn.
    if (mapLevel != -1 && GetGuiHost().ChapterMapLevel() != mapLevel) return;
    // In this mode the movie replaces the entire control, children included, for as long as it
    // exists, which is while the control is hovered.
    if (intersectMovie && intersectRenderOnly) {
        RenderIntersectMovie();
        return;
    }
    // Drawing runs from back to front: movies of the first pass, the picture, the hover movie, the
    // children, the animation, then movies of the second pass.
    RenderMovies(true);
    // The control's picture takes the scale its parent hands down as well as its own, as its
    // children, texts and movies do: a dialog that grows grows with every picture in it.
    const engVector nodeScale = scale;
    scale = {nodeScale.x * guiScale.x, nodeScale.y * guiScale.y};
    CAnimObject::Render();
    // The own scale must be back before the children are drawn, because their scale multiplies in
    // guiScale itself. With guiScale 2 and scale 1.5 they get 3; without this line it would be 6.
    scale = nodeScale;
    RenderIntersectMovie();
    if (CInterface* children = GetChildInterface()) {
        GuiChildOffset moved(children, position);
        const engVector savedScale = children->scale;
        children->scale = {children->scale.x * guiScale.x * scale.x, children->scale.y * guiScale.y * scale.y};
        children->Render();
        // The product holds for this pass alone; left in place, it would grow with every frame.
        children->scale = savedScale;
    }
    if (animationId != -1)
        GetGuiHost().RenderAnimation(animationId, position.x + animationOffset.x, position.y + animationOffset.y, 0,
                                     static_cast<uint8_t>(std::clamp(animationAlpha, 0.0f, 255.0f)));
    RenderMovies(false);
}

// Matches a movie's play type to the control's look. Type 1 goes with highlight 0, type 2 with 1
// and type 3 with 2, while types 0 and 4 ignore it. A disabled control shows types 3 and 4 alone.
bool CBaseGui::MovieDrawAllowed(const GuiMovieEntry& entry) {
    if (!entry.ref.player || !entry.ref.player->IsEnabled()) return false;
    const int type = entry.playType;
    if (!enabled) return type == 3 || type == 4;
    const int h = IsHighlighted();
    // A highlight value outside 0 to 2 lets types 1 to 3 through together.
    const bool other = h != 0 && h != 1 && h != 2;
    switch (type) {
    case 0: return true;
    case 1: return h == 0 || other;
    case 2: return h == 1 || other;
    case 3: return h == 2 || other;
    case 4: return true;
    default: return false;
    }
}

void CBaseGui::RenderMovies(bool beforeDraw) {
    if (!IsVisible()) return;
    for (auto& entry : ownMovies) {
        entry->ref.SetScale(guiScale.x * scale.x);
        if (!MovieDrawAllowed(*entry)) continue;
        entry->ref.Render(&position, beforeDraw);
        // An entry is noted in the pass it belongs to, so after both passes this points to the own
        // movie drawn last in its proper layer.
        if (entry->beforeDraw == beforeDraw) lastDrawnMovie = entry.get();
    }
    for (auto& entry : playedMovies) {
        entry->ref.SetScale(guiScale.x * scale.x);
        if (MovieDrawAllowed(*entry)) entry->ref.Render(&position, beforeDraw);
    }
}

void CBaseGui::UpdateMovies(float dt) {
    if (GetGuiHost().CheatMode() && GetGuiHost().DebugClearMovies()) ClearPlayedMovies();
    if (!IsVisible()) return;
    for (auto& entry : ownMovies) {
        // Type 0 movies stand still in a disabled control, where MovieDrawAllowed does not draw
        // them either.
        if (entry->playType == 0 && !enabled) continue;
        // With moviesAdvance off, own movies freeze on their current frame and their layer sounds
        // are stopped. Movies in playedMovies still advance.
        if (moviesAdvance)
            entry->ref.Update(dt);
        else if (entry->ref.player)
            entry->ref.player->StopLayerSounds();
    }
    // The index moves on only when an entry stays. After an erase the next entry has slid into the
    // same slot.
    for (size_t i = 0; i < playedMovies.size();) {
        GuiMovieEntry& entry = *playedMovies[i];
        if (entry.playType == 0 && !enabled) {
            ++i;
            continue;
        }
        entry.ref.Update(dt);
        if (entry.ref.IsPlaying()) {
            ++i;
            continue;
        }
        // When the movie that hid the control's own movies ends, those are enabled again. This
        // comes before the keep test, so a kept movie brings them back too.
        if (entry.ref.player && entry.ref.player == hidingMovie) {
            hidingMovie = nullptr;
            for (auto& own : ownMovies)
                if (own->ref.player) own->ref.player->SetEnabled(true);
        }
        if (entry.keep) {
            ++i;
            continue;
        }
        // The pointer is cleared before the erase, after which it would refer to a removed entry.
        if (lastDrawnMovie == &entry) lastDrawnMovie = nullptr;
        entry.ref.Detach();
        playedMovies.erase(playedMovies.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// No base point is passed, so these records hold final positions, unlike the two lists drawn by
// RenderParticles.
void CBaseGui::RenderParticlesUnder() { RenderGuiParticleList(particlesUnder, nullptr); }

void CBaseGui::RenderParticles(const engVector& at) {
    RenderGuiParticleList(particles, &at);
    RenderGuiParticleList(particlesManual, &at);
}

void CBaseGui::RenderIntersectMovie() {
    if (intersectMovie) intersectMovie->RenderAt(position, nullptr);
}

void CBaseGui::UpdateIntersectMovie(float dt) {
    IMovieService* movies = GetMediaServices().movies;
    // The movie lives exactly as long as the hover: it is created on the first hovered pass and
    // destroyed on the first one without, so each hover starts it from the beginning. A failed
    // creation is tried again on the next pass.
    if (IsHovered()) {
        if (!intersectMovie && movies) intersectMovie = movies->CreateMovie(intersectMovieName);
        if (intersectMovie) intersectMovie->Update(dt);
        return;
    }
    if (intersectMovie && movies) movies->DestroyMovie(intersectMovie);
    intersectMovie = nullptr;
}

void CBaseGui::BeginRenderClip() {
    // The pair {9999, 9999} in either field means that no clip is set.
    if (clipPosition == engVector{9999, 9999} || clipSize == engVector{9999, 9999}) return;
    SetClipRect(clipPosition, clipSize);
}

void CBaseGui::EndRenderClip() {
    // This must stay the same test as in BeginRenderClip, so that clipping is reset just when it
    // was set.
    if (clipPosition == engVector{9999, 9999} || clipSize == engVector{9999, 9999}) return;
    ResetClipping();
}

// ---- mouse ----

bool CBaseGui::IsHovered() {
    // While a dialog is on top, a control reacts only if that dialog is its root; everything
    // behind it ignores the mouse.
    CBaseGui* top = GetGuiManager().GetTopmostDialog();
    if (top && GetRootControl() != top) return false;
    if (intersectEnable && !enabled) return false;
    return IsMouseOver();
}

// The picture of the current animation state goes before the plain frame, so hits are tested
// against what that state supplies.
Sprite* CBaseGui::GetHitSprite() {
    AnimState* state = GetCurrentAnimState();
    if (state && state->data) return state->data;
    return GetCurrentFrameSprite();
}

// Cheap tests come first: hover, then the rectangle if asked for, then the control's own sprite,
// and last the sprites of its direct children. Deeper levels are not searched.
bool CBaseGui::HitTest(bool byRect) {
    if (IsMouseOver()) return true;
    engVector mouse;
    GetGuiHost().GetMousePos(&mouse.x, &mouse.y);
    const engVector local = mouse - position;
    if (byRect && ContainsPoint(mouse)) return true;
    // Adding the hot spot turns an offset from the control's position into a point on the sprite.
    // Mouse {110, 60}, position {100, 50} and hot spot {16, 16} test the point {26, 26}.
    if (Sprite* sprite = GetHitSprite())
        if (TestSpritePixelHit(sprite, local + engVector{sprite->hotX, sprite->hotY}, 0, 0, byRect, 0, 0)) return true;
    CInterface* children = GetChildInterface();
    if (!children) return false;
    GuiChildOffset moved(children, position);
    for (CBaseGui* child : children->controls) {
        if (!child->IsVisible() || !child->IsHitTestable()) continue;
        Sprite* sprite = child->GetHitSprite();
        if (!sprite) continue;
        const engVector at = mouse - position - child->position + engVector{sprite->hotX, sprite->hotY};
        if (TestSpritePixelHit(sprite, at, 0, 0, byRect, 0, 0)) return true;
    }
    return false;
}

// ---- positions ----

bool CBaseGui::IsAtSecondPosition() const { return (position - (basePosition + secondOffset)).Length() <= 0.001f; }

// The root's state is what counts, so a child of a sliding dialog reports true even while its own
// switchState is 0.
bool CBaseGui::IsRootSwitching() { return GetRootControl()->switchState != 0; }

engVector CBaseGui::GetParentOffset() {
    if (!parentControl) return {};
    // The recursion adds up the whole chain of parents. A parent at {100, 0} inside one at {20,
    // 10} gives {120, 10} before any interface offsets.
    engVector offset = parentControl->position + parentControl->GetParentOffset();
    if (CInterface* children = parentControl->GetChildInterface()) offset += children->GetOffset();
    return offset;
}

engVector CBaseGui::GetScreenPosition(bool withParents) {
    return withParents ? position + GetParentOffset() : position;
}

void CBaseGui::SwitchPosition(bool toSecond, bool now) {
    // State 1 leads to the second position, 2 back to the base and 0 means at rest. Without the
    // immediate flag this only records the request, and StepSwitch moves the control during
    // UpdateInput.
    switchState = toSecond ? 1 : 2;
    if (!now) return;
    // At once, whatever the frame time (a paused game timer would not move it at all).
    const engVector target = toSecond ? basePosition + secondOffset : basePosition;
    // The state is settled and the position set before the message goes out, so a listener that
    // starts another switch is not overwritten.
    switchState = 0;
    SetPosition(target.x, target.y);
    SendGuiMessage(toSecond ? kGuiNoteAtSecondPosition : kGuiNoteAtBasePosition);
}

void CBaseGui::StepSwitch(float dt) {
    if (switchState == 1) {
        const bool parentIdle = parentControl && !parentControl->IsRootSwitching();
        // These three controls wait with their outward move until the parent's root has finished
        // switching. Having no parent counts as not idle, so they wait then too.
        if (!parentIdle && (name == "inventory" || name == "list_game" || name == "desc_panel")) return;
    }
    engVector target = basePosition;
    if (switchState == 1) target += secondOffset;
    if (parentControl) target += parentControl->position + parentControl->GetParentOffset();
    const float step = std::min(dt, kGuiSwitchStepCap);
    engVector at = position;
    // MoveTowards reports whether there is still way to go, hence the negation.
    const bool arrived = !MoveTowards(at, target, switchSpeed, &step);
    if (arrived) {
        if (switchState == 1) {
            switchState = 0;
            SendGuiMessage(kGuiNoteAtSecondPosition);
        } else {
            SendGuiMessage(kGuiNoteAtBasePosition);
            // On the way back a child stays in state 2 while its root is still switching, so it
            // keeps following the target, which includes the parent's position.
            if (!parentControl || !IsRootSwitching()) switchState = 0;
        }
    }
    SetPosition(at.x, at.y);
}

// ---- visibility, alpha and scale ----

void CBaseGui::FadeVisible(bool show, bool keepAlpha) {
    // Hiding only sets the state: the control stays visible until StepFade has brought its alpha
    // to 0. Showing makes it visible at once, from alpha 0 unless keepAlpha is set.
    fadeState = show ? 1 : 2;
    if (!show) return;
    SetVisible(true);
    if (!keepAlpha) {
        SetAlpha(0);
        fadeAlpha = 0;
    }
}

void CBaseGui::StepFade() {
    if (fadeState != 1 && fadeState != 2) {
        // At rest the fade value follows the actual alpha, so the next fade starts from what is on
        // screen, for example from 120 and not from an old end value.
        fadeAlpha = alpha;
        return;
    }
    const float target = fadeState == 1 ? 255.0f : 0.0f;
    // A speed of 0 or less would never arrive: the fade completes at once.
    const bool arrived = visibleFadeSpeed <= 0 ? (fadeAlpha = target, true)
                                               : !ApproachValueFrame(fadeAlpha, target, visibleFadeSpeed);
    if (arrived) {
        if (fadeState == 2) SetVisible(false);
        fadeState = 0;
    }
    // SetAlpha hands the value on to the children, so the whole subtree fades together.
    SetAlpha(static_cast<uint8_t>(std::clamp(fadeAlpha, 0.0f, 255.0f)));
}

void CBaseGui::SetAlpha(uint8_t a) {
    CAnimObject::SetAlpha(a);
    if (CInterface* children = GetChildInterface()) children->SetAlpha(a);
}

void CBaseGui::SetScale(float s) { SetScaleXY({s, s}); }

void CBaseGui::SetScaleXY(const engVector& s) {
    // The factor is kept apart from the control's own scale; Render multiplies the two.
    guiScale = s;
    if (CInterface* children = GetChildInterface()) children->SetScale(s.x, s.y);
}

// ---- tweens and sounds ----

void CBaseGui::StartTemplateTweens(bool over) {
    TweensPool* pool = over ? tweenOverTemplate : tweenTemplate;
    if (!pool) return;
    SetPivot(pool->anchor.x, pool->anchor.y);
    // Each step list of the pool becomes its own queue, so the lists run side by side while the
    // steps inside one follow each other.
    for (const TweenTransformList& steps : pool->queue_array) AddTweenRef(MakeGuiTweenQueue(this, steps, false));
}

void CBaseGui::StartLoopTweens(const std::vector<TweenTransformList>& queues) {
    // Loops start only when no other tween is active, so they do not compete with a running one.
    if (GetFirstTween()) return;
    for (const TweenTransformList& steps : queues) {
        intrusive_ptr<TweenQueue> queue = MakeGuiTweenQueue(this, steps, true);
        // UpdateInput finds and removes the loops by this name when the look changes, so the two
        // texts must match.
        queue->SetName("loop_tweens");
        queue->repeat = -1;
        AddTweenRef(queue);
    }
}

void CBaseGui::SyncSoundChannels() {
    // Channel i belongs to sound i. Resizing keeps the existing channels, and the loop refreshes
    // their settings without touching the playback state.
    soundChannels.resize(soundSet.sounds.size());
    for (size_t i = 0; i < soundChannels.size(); ++i) {
        const TSoundDesc& desc = soundSet.sounds[i];
        CSoundRef& ref = soundChannels[i];
        ref.soundName = desc.name;
        ref.loop = desc.loop;
        ref.randomMin = desc.period_min;
        ref.randomMax = desc.period_max;
        ref.flags[1] = desc.release_with_fade;
    }
}

void CBaseGui::PlayRandomSound() {
    if (soundSet.sounds.empty()) return;
    SyncSoundChannels();
    // A single running period holds back the choice of a new sound for the entire set.
    for (const CSoundRef& ref : soundChannels)
        if (ref.randomValue > 0) return;
    auto candidates = [&] {
        std::vector<size_t> out;
        for (size_t i = 0; i < soundChannels.size(); ++i)
            if (!soundChannels[i].started) out.push_back(i);
        return out;
    };
    std::vector<size_t> pick = candidates();
    // Sounds already started are left out until the others have had their turn; then the flags are
    // cleared and a new round begins. With three sounds of which the first and third have started,
    // the second is picked.
    if (pick.empty()) {
        for (CSoundRef& ref : soundChannels) ref.started = false;
        pick = candidates();
    }
    Engine* engine = GetCoreEngine();
    const int last = static_cast<int>(pick.size()) - 1;
    // The list cannot be empty here, as the set has at least one sound. The clamp keeps the index
    // in range, and without an engine the first candidate is taken.
    const size_t chosen = pick[static_cast<size_t>(engine ? std::clamp(engine->Random_Int(0, last), 0, last) : 0)];
    CSoundRef& ref = soundChannels[chosen];
    // A sound without a period would otherwise start again on every frame while it still plays.
    if (!ref.loop && GuiSoundPlaying(ref)) return;
    if (ref.soundName.empty()) return;
    StartGuiSound(ref);
}

// ---- notifications ----

void CBaseGui::SendGuiMessage(int code) { GetEventManager().SendMessage(0, code, reinterpret_cast<EventSender>(this)); }

// The notice is passed down the tree. The loop runs over a copy of the child list, so a handler
// that changes the list does not invalidate it.
void CBaseGui::OnDialogShown(CBaseGui* dialog) {
    if (CInterface* children = GetChildInterface())
        for (CBaseGui* child : std::vector<CBaseGui*>(children->controls)) child->OnDialogShown(dialog);
}

void CBaseGui::OnDialogClosed(CBaseGui* dialog) {
    if (CInterface* children = GetChildInterface())
        for (CBaseGui* child : std::vector<CBaseGui*>(children->controls)) child->OnDialogClosed(dialog);
}

void CBaseGui::OnChildRendered(CBaseGui* child) {
    // Movement of the attached child is noticed when it is drawn, and its current position is
    // passed on then.
    if (child && child == attachedObject) OnAttachedMoved(child->position);
}

// ---- keyboard and skins ----

void CBaseGui::OnChar(int character) {
    // Key input is only handed to the children here; a control without any ignores it.
    if (CInterface* children = GetChildInterface()) children->OnChar(character);
}

void CBaseGui::OnKeyDown(int key) {
    if (CInterface* children = GetChildInterface()) children->OnKeyDown(key);
}

