/*
 * Keeps a board piece in one of the named modes and turns that mode into animation ids for two
 * layers. BuildAnimations fills the modes table from animationsByMode; SetMode decides whether a
 * change is allowed and picks the ids through LayerForMode and GetModeAnimation. Update advances
 * the layers and, once both have finished and the piece is not hovered, hands over to
 * ReturnToBase, which restores the base look or ends the piece. It also starts the idle variant
 * from a timer. These steps share baseMode, currentMode and variantIndex.
 */
#include "world/Match3WorldObject.h"

#include <algorithm>
#include <cmath>

#include "core/CoreEngine.h"
#include "engine/system/Engine.h"
#include "flow/FlowGlobals.h"
#include "flow/PlayHost.h"
#include "flow/SceneScroll.h"
#include "game/BaseGame.h"
#include "world/AnimationManager.h"
#include "world/ObjectLoading.h"
#include "world/WorldObjectRegistry.h"

namespace {
// The position in this table is the mode number ModeFromName answers, so the order has to match
// the Mode constants.
constexpr const char* kMatch3ModeNames[] = {
    "base_default", "base_block", "base_block_no_image", "idle",    "over",     "fall",         "over_artefact",
    "selected",     "blocked",    "blocked_free",        "blocked_no_image", "blocked_no_image_free", "accepted",
};
// Hover zoom speed, scale units per second.
constexpr float kMatch3HoverRate = 2.0f;

// The running game a piece belongs to: the open mini window's, else the main game.
CBaseGame* Match3CurrentGame() { return g_pAdditionalGame ? g_pAdditionalGame : g_pMainGame; }

void Match3ApproachLinear(float& value, float target, float step) {
    if (std::fabs(target - value) <= step) value = target;
    else value += target > value ? step : -step;
}

bool Match3ModeIn(int mode, std::initializer_list<int> modes) {
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}
}  // namespace

int CMatch3WorldObject::ModeFromName(const std::string& name) {
    for (int i = 0; i < static_cast<int>(std::size(kMatch3ModeNames)); ++i)
        if (name == kMatch3ModeNames[i]) return i;
    return -1;
}

CMatch3WorldObject::CMatch3WorldObject(CBaseGame* owner) : CAnimWorldObject(owner) {}

CMatch3WorldObject::~CMatch3WorldObject() {
    if (IParticleService* particles = GetMediaServices().particles) {
        if (teleportEmitter != -1) particles->DestroyEmitter(teleportEmitter);
        if (selectionEmitter != -1) particles->DestroyEmitter(selectionEmitter);
        if (specialBonusEmitter != -1) particles->DestroyEmitter(specialBonusEmitter);
    }
    modes.clear();
    CBaseGame* game = Match3CurrentGame();
    if (game && game->IsMatch3Board()) GetPlayHost().Match3PieceDestroyed(game, this);
}

bool CMatch3WorldObject::InitFromDescription(THidingObjectDesc* desc) {
    const bool ready = CAnimWorldObject::InitFromDescription(desc);
    // A piece without a first animation gets no teleport emitter; the id stays as it was and the
    // particle calls elsewhere are skipped for -1.
    if (firstAnimation != -1)
        if (IParticleService* particles = GetMediaServices().particles)
            teleportEmitter = particles->CreateEmitter(desc->move_particle.empty() ? "TeleportFX" : desc->move_particle);
    return ready;
}

void CMatch3WorldObject::BuildAnimations() {
    CAnimWorldObject::BuildAnimations();
    modes.clear();
    for (const auto& [name, ids] : animationsByMode) {
        const int mode = ModeFromName(name);
        // Animations under a name outside the table are left out here and stay in animationsByMode
        // alone.
        if (mode != -1) modes[mode] = ids;
    }
    // The piece starts on the first animations of its base look, else of its idle look.
    for (int mode : {ModeBaseDefault, ModeIdle}) {
        auto found = modes.find(mode);
        if (found == modes.end() || found->second.first.empty() || found->second.first.front() == -1) continue;
        currentMode = mode;
        firstAnimation = found->second.first.front();
        secondAnimation = found->second.second.empty() ? -1 : found->second.second.front();
        return;
    }
    currentMode = -1;
}

void CMatch3WorldObject::ReleaseAnimations() {
    CAnimWorldObject::ReleaseAnimations();
    // The table holds copies of the ids the base class has just released, so they must not outlive
    // them.
    modes.clear();
}

// More than a lookup: currentMode changes even when the mode has no animation and the answer is
// -1. The index is clamped to the list, so with three ids an index of 5 gives the last and -1 the
// first.
int CMatch3WorldObject::GetModeAnimation(int mode, int index, bool second) {
    currentMode = mode;
    auto found = modes.find(mode);
    if (found == modes.end()) return -1;
    const std::vector<int>& ids = second ? found->second.second : found->second.first;
    if (ids.empty()) return -1;
    return ids[std::min<size_t>(static_cast<size_t>(std::max(index, 0)), ids.size() - 1)];
}

// Leaves currentMode alone, unlike GetModeAnimation, so LayerForMode can test a variant before
// choosing it.
bool CMatch3WorldObject::HasFirstLayer(int mode) const {
    auto found = modes.find(mode);
    return found != modes.end() && !found->second.first.empty() && found->second.first.front() != -1;
}

int CMatch3WorldObject::LayerForMode(int mode, bool second, bool* keep) {
    *keep = false;
    static constexpr int kVariantOf[] = {ModeIdle, ModeBlocked, ModeBlockedNoImage};
    if (mode >= ModeBaseDefault && mode <= ModeBaseBlockNoImage) {
        // A piece that declares no variant look keeps its base look through the variant: without
        // an animation it would draw nothing until the variant ended, which it then never does.
        const bool variant = idleVariant && HasFirstLayer(kVariantOf[mode]);
        return GetModeAnimation(variant ? kVariantOf[mode] : mode, variantIndex, second);
    }
    // The variant looks are reached through a base mode with idleVariant set. Asked for directly,
    // they keep the layer that is showing and leave currentMode unchanged.
    if (Match3ModeIn(mode, {ModeIdle, ModeBlocked, ModeBlockedNoImage})) {
        *keep = true;
        return -1;
    }
    return GetModeAnimation(mode, variantIndex, second);
}

void CMatch3WorldObject::PlayCounterSound(const char* name) {
    if (ISoundService* sound = GetMediaServices().sound) sound->Play(name, false, "CMatch3WorldObject::SetMode");
}

void CMatch3WorldObject::SetMode(int mode, int index, bool keepSecond, bool silent) {
    // Taken before anything else because LayerForMode overwrites currentMode, while the fall test
    // further down still needs the old mode.
    const int c = currentMode;
    if (mode == ModeFall) {
        if (Match3ModeIn(c, {ModeAccepted, ModeBlockedFree, ModeBlockedNoImageFree})) return;
    } else {
        if (c == ModeSelected && (mode == ModeOverArtefact || mode == ModeIdle)) return;
        // Counter sounds mark a change of mode; asking again for the mode the piece is in is silent.
        if (mode != c) {
            if (mode == ModeAccepted) PlayCounterSound("accepted_counter");
            else if (mode == ModeOver) PlayCounterSound("over_counter");
            else if (mode == ModeSelected || mode == ModeOverArtefact) PlayCounterSound("select_counter");
        }
        // These three modes play to their end: no request gets past them, and ReturnToBase is what
        // leaves them. A fall gives way to ModeAccepted alone.
        if (Match3ModeIn(c, {ModeAccepted, ModeBlockedFree, ModeBlockedNoImageFree})) return;
        if (c == ModeFall && mode != ModeAccepted) return;
        // Asking for ModeOver again while hovered must not restart it. Any other mode that gets
        // this far, apart from a fall, ends the hover.
        if (mode == ModeOver) {
            if (hovered) return;
            hovered = true;
        } else {
            hovered = false;
        }
    }
    variantIndex = std::max(index, 0);
    if (mode == ModeAccepted) acceptedSeen = true;
    // The table's names end at 12, so 13 has no entry of its own and is shown as the default base;
    // the checks above still saw 13.
    if (mode == 13) mode = ModeBaseDefault;
    bool keep = false;
    // A silent change leaves the first layer and baseMode as they are; the second layer still
    // follows unless keepSecond is set.
    if (!silent) {
        const int id = LayerForMode(mode, false, &keep);
        if (!keep) firstAnimation = id;
        if (Match3ModeIn(mode, {ModeOver, ModeFall, ModeOverArtefact, ModeSelected, ModeBlockedFree,
                                ModeBlockedNoImageFree, ModeAccepted}))
            idleVariant = false;
        if (mode == ModeAccepted) StartParticle();
    }
    CAnimationManager& manager = GetAnimationManager();
    // ReturnToBase leaves ModeFall before it calls SetMode, so this is reached by a repeated fall
    // or by an acceptance during one.
    if (c == ModeFall && firstAnimation != -1) {
        manager.RestartAnimation(firstAnimation);
        manager.PlayAnimation(firstAnimation, true, true, false);
    }
    if (!keepSecond) {
        const int id = LayerForMode(mode, true, &keep);
        if (!keep) secondAnimation = id;
    }
    // Remembers the look to come back to: ReturnToBase and the idle timer both ask for baseMode.
    if (!silent && mode >= ModeBaseDefault && mode <= ModeBaseBlockNoImage) baseMode = mode;
    firstFinished = secondFinished = false;
}

void CMatch3WorldObject::StartParticle() {
    CWorldObject::StartParticle();
    // The selection effect ends when the piece's own particle starts. With the id at -1, Update
    // cannot start it again.
    if (selectionEmitter == -1) return;
    if (IParticleService* particles = GetMediaServices().particles) {
        particles->StopEmitter(selectionEmitter, false);
        particles->DestroyEmitter(selectionEmitter);
    }
    selectionEmitter = -1;
}

void CMatch3WorldObject::SetKindParameter(float delay) {
    selectionArmed = true;
    selectionDelay = delay;
}

float CMatch3WorldObject::GetDrawScale() {
    // The hover zoom counts only for a piece not already enlarged: with hoverScale 1.1, a scale of
    // 1 is drawn at 1.1 and a scale of 1.5 stays 1.5.
    return hoverScale > 1.0f && GetScaleX() <= 1.0f ? hoverScale : GetScaleX();
}

void CMatch3WorldObject::RollIdleTime() {
    Engine* engine = GetCoreEngine();
    // Without an engine there is no random source, so the shortest wait is used each time.
    idleTimer = engine ? engine->Random_Float(idleMinimum, idleMaximum) : idleMinimum;
}

void CMatch3WorldObject::ReturnToBase() {
    CAnimationManager& manager = GetAnimationManager();
    for (int id : {firstAnimation, secondAnimation}) {
        if (id == -1) continue;
        manager.RestartAnimation(id);
        manager.PlayAnimation(id, true, true, false);
    }
    startDelay = repeatDelay;
    firstFinished = secondFinished = false;
    phase = 0;
    if (idleVariant) {
        // Cleared before SetMode, as LayerForMode would otherwise pick the variant again.
        idleVariant = false;
        SetMode(baseMode, variantIndex);
    }
    switch (currentMode) {
        case ModeAccepted: {
            CBaseGame* game = Match3CurrentGame();
            // The piece stays only on a match-3 board that does not delete its pieces; with no
            // game running, or another kind of game, it goes.
            const bool boardKeeps = game && game->IsMatch3Board() && !GetPlayHost().Match3BoardDeletesPieces(game);
            if (!boardKeeps) {
                StopParticle();
                // Queued, not deleted on the spot, because Update goes on using this object after
                // ReturnToBase returns.
                GetWorldObjectRegistry().QueueObjectDeletion(this);
            }
            break;
        }
        case ModeBlockedFree:
        case ModeBlockedNoImageFree:
            // The block comes back one index lower: 2 becomes 1, and 0 stays 0.
            variantIndex = std::max(variantIndex - 1, 0);
            firstAnimation = -1;
            // Set by hand first, because SetMode refuses every request while currentMode is one of
            // the freed modes.
            currentMode = baseMode;
            SetMode(baseMode, variantIndex);
            break;
        case ModeFall:
            // As above, SetMode would turn the base look down while the piece still counts as
            // falling.
            currentMode = ModeBaseDefault;
            SetMode(baseMode, variantIndex);
            break;
        default:
            break;
    }
}

void CMatch3WorldObject::Update(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && selectionEmitter != -1) particles->UpdateEmitter(selectionEmitter, dt);
    selectionDelay -= dt;
    // Once armed and past its delay, the emitter is started again whenever it is found not
    // working.
    if (particles && selectionArmed && selectionDelay < 0 && selectionEmitter != -1 &&
        !particles->IsWorking(selectionEmitter))
        particles->StartEmitter(selectionEmitter);

    CAnimWorldObject::Update(dt);
    if (particles && teleportEmitter != -1) particles->UpdateEmitter(teleportEmitter, dt);

    CAnimationManager& manager = GetAnimationManager();
    if (phase == 1) {
        // The first layer advanced in the base update (while it had not finished); the manager's
        // flag tells whether that update ran it out. A layer without animation has nothing to play.
        if (!firstFinished && manager.Finished() && !restarted) firstFinished = true;
        if (!secondFinished) {
            // A missing second layer counts as finished; otherwise a piece with one layer would
            // never return to its base look.
            if (secondAnimation == -1) {
                secondFinished = true;
            } else {
                manager.UpdateAnimation(secondAnimation, dt);
                if (manager.Finished() && !restarted) secondFinished = true;
            }
        }
    }
    if (firstFinished && secondFinished && !hovered) ReturnToBase();
    if (!idleVariant) {
        idleTimer -= dt;
        // Under ModeOver the timer runs on below zero, so the variant starts on the first update
        // after that mode ends. idleVariant has to be set before SetMode for LayerForMode to see
        // it.
        if (idleTimer <= 0 && currentMode != ModeOver) {
            RollIdleTime();
            idleVariant = true;
            SetMode(baseMode, variantIndex);
        }
    }
    // Cleared after both layers have been judged, so a restart masks the finished flag for one
    // update.
    restarted = false;
    if (hovered) {
        Match3ApproachLinear(hoverScale, kHoverScale, kMatch3HoverRate * dt);
    } else {
        Match3ApproachLinear(hoverScale, GetScaleX(), kMatch3HoverRate * dt);
        SetUniformScale(GetScaleX());
    }
}

void CMatch3WorldObject::Render() {
    // deferDraw skips the piece for one call: that call clears it below and sets drawnOnce, and
    // the next one draws. forceDraw draws regardless and leaves deferDraw set. The emitters are
    // drawn in either case.
    if (!deferDraw || forceDraw) {
        CAnimWorldObject::Render();
        if (Match3ModeIn(currentMode, {ModeAccepted, ModeBlockedFree, ModeBlockedNoImageFree}))
            GetWorldObjectRegistry().QueueOverlayRender(this);
    }
    drawnOnce = false;
    if (!forceDraw && deferDraw) {
        drawnOnce = true;
        deferDraw = false;
    }
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    const engVector scroll = GetSceneScroll().offset;
    const engVector at{GetX() - scroll.x, GetY() + scroll.y};
    if (selectionEmitter != -1) {
        particles->SetEmitterPosition(selectionEmitter, at.x + selectionOffset.x, at.y + selectionOffset.y, true);
        if (drawSelectionEmitter) particles->RenderEmitter(selectionEmitter);
    }
    if (teleportEmitter != -1) {
        particles->SetEmitterPosition(teleportEmitter, at.x, at.y, true);
        particles->RenderEmitter(teleportEmitter);
    }
}

void CMatch3WorldObject::DrawClipped(float fx, float fy, const engVector& direction) {
    if (firstAnimation == -1) return;
    AnimationCrop cut;
    // fx and fy are percentages, and the sign of the direction picks the edge: fx 25 with
    // direction.x 1 cuts 0.25 from the left, with -1 from the right. A component within 0.01 of
    // zero cuts nothing.
    if (std::fabs(direction.x) > 0.01f) (direction.x > 0 ? cut.left : cut.right) = fx / 100.0f;
    if (std::fabs(direction.y) > 0.01f) (direction.y > 0 ? cut.top : cut.bottom) = fy / 100.0f;
    // crop points at a local, so it is set for this one Render and must be null again before
    // returning.
    crop = &cut;
    Render();
    crop = nullptr;
}

namespace {
CWorldObject* MakeMatch3WorldObject(CBaseGame* owner) { return new CMatch3WorldObject(owner); }
}  // namespace

// Nothing registers the kind by itself: this has to be called before kind 2 can produce these
// pieces.
void RegisterMatch3WorldObjectKind() { RegisterWorldObjectKind(2, MakeMatch3WorldObject); }
