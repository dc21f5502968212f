/*
 * Draws a world object from up to two layers of animations, with an optional particle emitter
 * beneath them. InitFromDescription keeps the description and builds the animations for every
 * mode, and the build picks which instance each layer shows. Update waits out a start delay and
 * then advances the first layer, while Render and DrawSelf each work out a place and an alpha and
 * meet in DrawAt. The object owns its animation ids: a rebuild and the destructor both give them
 * back to the manager, and -1 stands for no animation throughout.
 */
#include "world/AnimWorldObject.h"

#include <algorithm>
#include <set>

#include "core/RenderContext.h"
#include "flow/SceneScroll.h"
#include "game/BaseGame.h"
#include "world/AnimationManager.h"
#include "world/ObjectLoading.h"
#include "world/SpriteWorldObject.h"
#include "world/WorldObjectLinks.h"

namespace {
// The mode names whose first-layer (second-layer) animations loop and become the shown ones.
bool AnimObjectShownMode(const std::string& mode) {
    return mode == "idle" || mode == "selected" || mode == "over_artefact" || mode == "over";
}
}  // namespace

CAnimWorldObject::CAnimWorldObject(CBaseGame* owner) : CWorldObject(owner) {}

CAnimWorldObject::~CAnimWorldObject() { CAnimWorldObject::ReleaseAnimations(); }

// The description is kept by pointer and read again on each build, so it must outlive the object's
// use of it. The result is false when no first-layer animation came from a shown mode, even if
// other modes got theirs.
bool CAnimWorldObject::InitFromDescription(THidingObjectDesc* desc) {
    if (!desc) return false;
    description = desc;
    BuildAnimations();
    return firstAnimation != -1;
}

void CAnimWorldObject::BuildAnimations() {
    if (!description) return;
    // The old ids must go back before the map is refilled, and this also resets both shown layers
    // to -1.
    ReleaseAnimations();
    CAnimationManager& manager = GetAnimationManager();
    std::map<std::string, int> made;  // names made during this build share their instance
    auto instanceOf = [&](const std::string& name) {
        auto found = made.find(name);
        if (found != made.end()) return found->second;
        // A result of -1 is remembered as well, so a name that fails is tried once per build.
        const int id = manager.CreateAnimation(name.c_str());
        made[name] = id;
        return id;
    };
    for (const TWorldAnimBind& bind : description->animation_descs) {
        const bool shown = AnimObjectShownMode(bind.name);
        LayerIds ids;
        for (int pass = 0; pass < 2; ++pass) {
            const std::vector<std::string>& names = pass == 0 ? bind.states : bind.states_second;
            std::vector<int>& out = pass == 0 ? ids.first : ids.second;
            // Failed ids are stored too, which keeps each list in step with its list of names.
            for (const std::string& name : names) out.push_back(instanceOf(name));
            for (int id : out) {
                if (id == -1) continue;
                if (shown) {
                    // The last valid id wins: a shown mode with two states leaves the second one
                    // as the layer, and a shown mode later in the list replaces it again.
                    manager.SetAnimationLoop(id, true);
                    (pass == 0 ? firstAnimation : secondAnimation) = id;
                }
                manager.PlayAnimation(id, true, true, false);
            }
        }
        animationsByMode[bind.name] = std::move(ids);
    }
}

void CAnimWorldObject::ReleaseAnimations() {
    // Names share instances across modes and layers, so the ids are gathered in a set and each is
    // released once.
    std::set<int> distinct;
    for (const auto& [mode, ids] : animationsByMode) {
        distinct.insert(ids.first.begin(), ids.first.end());
        distinct.insert(ids.second.begin(), ids.second.end());
    }
    CAnimationManager& manager = GetAnimationManager();
    for (int id : distinct)
        if (id != -1) manager.ReleaseAnimation(id, true);
    animationsByMode.clear();
    firstAnimation = secondAnimation = -1;
}

void CAnimWorldObject::Update(float dt) {
    CWorldObject::Update(dt);
    // Starting and advancing are separate branches, so the call that ends the delay does not move
    // the animation. With a delay of 0.5 and steps of 0.3, the delay goes to 0.2 and then 0, and
    // the animation first advances in the third call. Time left over is not carried on.
    if (phase == 0) {
        startDelay = std::max(0.0f, startDelay - dt);
        if (startDelay <= 0) {
            phase = 1;
            restarted = true;
        }
    } else if (phase == 1 && CanAdvanceFirst()) {
        GetAnimationManager().UpdateAnimation(firstAnimation, dt);
    }
    // Runs in every phase, so the emitter is already moving during the start delay.
    if (ownEmitter != -1)
        if (IParticleService* particles = GetMediaServices().particles) particles->UpdateEmitter(ownEmitter, dt);
}

// Scale and alpha are passed on by address, but of this function's own copies, so a change made
// there would not reach the caller.
void CAnimWorldObject::DrawLayer(int id, const AnimationCrop* cut, float x, float y, float scale, uint8_t alpha) {
    CAnimationManager& manager = GetAnimationManager();
    if (cut && cut->Any()) {
        const float sides[4] = {cut->left, cut->top, cut->right, cut->bottom};
        manager.RenderAnimationCropped(id, x, y, GetRotation(), &scale, &alpha, sides);
    } else {
        manager.RenderAnimation(id, x, y, GetRotation(), &scale, &alpha);
    }
}

void CAnimWorldObject::DrawAt(const engVector& at, uint8_t alpha) {
    // Drawn first, so the animations cover the particles. The emitter sits at the bare position,
    // without animationOffset.
    if (ownEmitter != -1)
        if (IParticleService* particles = GetMediaServices().particles) {
            particles->PlaceEmitter(ownEmitter, at.x, at.y);
            particles->RenderEmitter(ownEmitter);
        }
    const float scale = GetDrawScale();
    const float x = at.x + animationOffset.x, y = at.y + animationOffset.y;
    if (firstAnimation != -1) DrawLayer(firstAnimation, crop, x, y, scale, alpha);
    if (secondAnimation != -1) DrawLayer(secondAnimation, crop, x, y, scale, alpha);
}

void CAnimWorldObject::Render() {
    const engVector scroll = GetSceneScroll().offset;  // drawn at (x - sx, y + sy)
    const engVector& at = *GetPosition();
    // While games draw with their own alpha (the mini window shows), at most the current game's.
    int alpha = GetAlpha();
    // With the object at 200 and the game at 120, 120 is drawn. The sum is kept in int and clamped
    // before it is narrowed to a byte.
    if (CBaseGame* game = WorldObjectLinks::MainGame(); game && CSpriteWorldObject::GamesDrawOwnAlpha())
        alpha = std::clamp(std::min(alpha, game->GetGameAlpha()), 0, 255);
    DrawAt({at.x - scroll.x, at.y + scroll.y}, static_cast<uint8_t>(alpha));
}

// The place and the alpha come from the context alone, so neither the scene scroll nor the
// object's own position and alpha apply. Rotation and scale are still the object's own.
void CAnimWorldObject::DrawSelf(const CRenderContext* ctx) {
    if (!ctx) return;
    DrawAt(ctx->m.TransformPoint({0, 0}), ctx->alpha);
}

namespace {
// The new object belongs to the caller.
CWorldObject* MakeAnimWorldObject(CBaseGame* owner) { return new CAnimWorldObject(owner); }
}  // namespace

void RegisterAnimWorldObjectKind() { RegisterWorldObjectKind(1, MakeAnimWorldObject); }
