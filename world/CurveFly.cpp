// The curve flight; see CurveFly.h.
#include "world/CurveFly.h"

#include <cmath>
#include <utility>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/ScreenTransform.h"
#include "data/GameParamsGlobal.h"
#include "data/WorldObjectRecords.h"
#include "engine/gfx/Sprite.h"
#include "flow/FlowGlobals.h"
#include "game/BaseGame.h"
#include "player/ProfileManager.h"
#include "world/ObjectLoading.h"
#include "world/WorldObjectRegistry.h"

namespace {

constexpr float kCurveFlyPi = 3.14159265358979f;
constexpr float kCurveFlyTwoPi = 2 * kCurveFlyPi;

// fmod keeps the sign of its first argument, so a negative remainder gets one full turn: -π/2
// becomes 3π/2.
float CurveFlyWrap(float a) {
    a = std::fmod(a, kCurveFlyTwoPi);
    return a < 0 ? a + kCurveFlyTwoPi : a;
}

// The angle of a minus the angle of b, in [0, 2π).
float CurveFlyDirectedAngle(const engVector& a, const engVector& b) {
    float d = std::atan2(a.y, a.x) - std::atan2(b.y, b.x);
    // atan2 answers within [-π, π], so one added turn is enough. For a = (0, -1) and b = (1, 0)
    // the difference is -π/2, returned as 3π/2.
    if (d < 0) d += kCurveFlyTwoPi;
    return d;
}

IParticleService* CurveFlyParticles() { return GetMediaServices().particles; }

// The game parameter "first_inventory_kill" while the current profile has not had its first
// inventory item yet.
bool CurveFlyFirstInventoryKill() {
    if (!GameParams().first_inventory_kill) return false;
    Profile* profile = GetProfileManager().GetCurrentProfile();
    return profile && !profile->m_Options.m_bFirstInventoryDone;
}

}  // namespace

namespace {

// The game the flight belongs to: the open mini window's, else the main game.
bool CurveFlyInMatch3Board() {
    CBaseGame* game = g_pAdditionalGame ? g_pAdditionalGame : g_pMainGame;
    return game && game->IsMatch3Board();
}

// The inventory picture ("sprite_icon") of the description of that type, among the registry's
// sprites.
Sprite* CurveFlySlotSprite(const std::string& type) {
    const THidingObjectDesc* desc = GetDescriptionByType(type);
    return desc && !desc->sprite_icon.empty() ? GetWorldObjectRegistry().GetLocationSprite(desc->sprite_icon) : nullptr;
}

CurveFlyHooks MakeCurveFlyHooks() {
    CurveFlyHooks hooks;
    hooks.isMatch3Board = CurveFlyInMatch3Board;
    hooks.slotSprite = CurveFlySlotSprite;
    hooks.firstInventoryKill = CurveFlyFirstInventoryKill;
    return hooks;
}

}  // namespace

CurveFlyHooks& GetCurveFlyHooks() {
    static CurveFlyHooks hooks = MakeCurveFlyHooks();
    return hooks;
}

// Only `to` is converted to design coordinates; `from` is taken as it is. SetPhase(kLoop) comes
// last because it works out the loop from sprite, current, target and radius.
CSpriteEffectCurveFly::CSpriteEffectCurveFly(Sprite* s, const engVector& from, const engVector& to, float r,
                                             const std::string& particle)
    : start(from), current(from), target(GetScreenTransform().ScreenToDesign(to)), radius(r) {
    sprite = s;
    position = from;
    IParticleService* particles = CurveFlyParticles();
    if (particles && !particle.empty()) {
        emitter = particles->CreateEmitter(particle);
        if (emitter != -1) {
            particles->SetEmitterPosition(emitter, current.x, current.y);
            particles->StartEmitter(emitter);
        }
    }
    const CurveFlyHooks& hooks = GetCurveFlyHooks();
    if (hooks.firstInventoryKill && hooks.firstInventoryKill()) noInventory = true;
    SetPhase(kLoop);
}

CSpriteEffectCurveFly::~CSpriteEffectCurveFly() { DropEmitter(true); }

// Clearing the id makes a second call do nothing: the destructor comes here again after a flight
// that has already dropped its emitter.
void CSpriteEffectCurveFly::DropEmitter(bool finishOnItsOwn) {
    IParticleService* particles = CurveFlyParticles();
    if (particles && emitter != -1) {
        if (finishOnItsOwn) particles->StopEmitter(emitter, false);
        particles->DestroyEmitter(emitter);
    }
    emitter = -1;
}

// The caller takes over the emitter: with the id cleared, neither Update nor the destructor
// touches it again. Answers -1 when there is none.
int CSpriteEffectCurveFly::DetachTrail() { return std::exchange(emitter, -1); }

void CSpriteEffectCurveFly::SetPhase(int n) {
    phase = n;
    const float w = sprite ? sprite->GetWidth() : 0, h = sprite ? sprite->GetHeight() : 0;
    if (n == kLoop) {
        const float half = w / 2;
        // Only a target more than one sprite width to the right clears the flag. With width 40 and
        // current.x 100, a target.x of 200 compares 120 < 180 and gives false; 130 compares 120 <
        // 110 and gives true.
        clockwise = !(current.x + half < target.x - half);
        // The centre lies one radius beside the sprite and the angle starts on the sprite's side,
        // so the loop begins at the current position.
        loopCentre = {clockwise ? current.x - radius : current.x + radius, current.y};
        angle = clockwise ? 0 : kCurveFlyPi;
        // The same measure as the heading in StepLoop, taken for the line to the target: straight
        // to the right gives 3π/2, straight to the left π/2.
        endAngle = CurveFlyWrap(-kCurveFlyPi / 2 - std::atan2(target.y - current.y, target.x - current.x));
    } else if (n == kStraight) {
        // speed turns from radians per second into distance per second, 5 becoming 500. The factor
        // applies at each entry, so a flight enters this phase once, and SetAngularSpeed belongs
        // before it.
        speed *= 100;
        const engVector d = target - current;
        totalDistance = d.Length();
        // Nothing to run (the start is the target) or nothing to scale: the flight ends here.
        if (!(totalDistance > 0) || !sprite || w <= 0 || h <= 0) {
            DropEmitter(true);
            phase = kFinished;
            return;
        }
        direction = {d.x / totalDistance, d.y / totalDistance};
        const CurveFlyHooks& hooks = GetCurveFlyHooks();
        engVector panel;
        float panelAlpha = 255;
        if (hooks.inventoryPanel && hooks.inventoryPanel(&panel, &panelAlpha)) {
            scaleInFlight = true;
            // The longer side is fitted to the cell: a 120 by 60 sprite and a 60 by 60 cell give
            // 0.5. The check above keeps w and h above zero for the division.
            endScale = w > h ? panel.x / w : panel.y / h;
            if (hooks.isMatch3Board && hooks.isMatch3Board()) endScale = 0.3f;
        }
    } else if (n == kSlotFade) {
        const CurveFlyHooks& hooks = GetCurveFlyHooks();
        slotSprite = hooks.slotSprite ? hooks.slotSprite(sourceType) : nullptr;
        if (!slotSprite) phase = kFinished;
    }
}

void CSpriteEffectCurveFly::FollowSlot() {
    const CurveFlyHooks& hooks = GetCurveFlyHooks();
    engVector panel, slot;
    float panelAlpha = 255;
    if (!sprite || inventorySlot < 0 || !hooks.inventoryPanel || !hooks.slotPosition) return;
    if (!hooks.inventoryPanel(&panel, &panelAlpha) || !hooks.slotPosition(inventorySlot, &slot)) return;
    // Brings the sprite's centre onto the cell's centre. With the slot at (400, 500), a 60 by 60
    // cell and a 40 by 20 sprite whose hot spot is (0, 0), the target is (410, 520).
    const engVector centreOffset{sprite->GetWidth() / 2 - sprite->hotX, sprite->GetHeight() / 2 - sprite->hotY};
    target = slot + engVector{panel.x / 2, panel.y / 2} - centreOffset;
}

void CSpriteEffectCurveFly::StepLoop(float dt) {
    previous = current;
    current = loopCentre + engVector{radius * std::cos(angle), radius * std::sin(angle)};
    const engVector step = current - previous;
    // The first step has no length, as the loop starts where the sprite is. Measured anyway, it
    // would give the heading 3π/2 and could end a clockwise loop at once.
    if (step.x != 0 && step.y != 0) {
        const float heading = CurveFlyDirectedAngle({0, -1}, step);
        // The heading grows from near 0 on a clockwise loop and falls from near 2π on the other;
        // the loop ends once it passes that of the target.
        if (clockwise ? heading > endAngle : heading < endAngle) {
            SetPhase(kStraight);
            return;
        }
    }
    angle = CurveFlyWrap(angle + (clockwise ? -speed : speed) * dt);
}

void CSpriteEffectCurveFly::StepStraight(float dt) {
    const float remaining = (target - current).Length();
    // p is the percentage of the way left, q the percentage covered; p is capped because
    // FollowSlot can move the target beyond totalDistance. Half way, speed 500 has become 875, and
    // a scale going from 1 to 0.5 stands at 0.75.
    const float p = std::fmin(remaining / totalDistance * 100, 100.0f), q = 100 - p;
    extraSpeed = 1.5f * speed * q / 100;
    current += direction * ((speed + extraSpeed) * dt);
    if (scaleInFlight) currentScale = startScale - (startScale - endScale) * q / 100;
    if (fadeInFlight) alpha = 2.55f * p;
    // An axis with direction 0 that is already on its goal counts as arrived through pos <= goal.
    // Each axis is held on its goal until the other gets there too.
    auto arrived = [](float pos, float goal, float dir) { return dir > 0 ? pos >= goal : pos <= goal; };
    const bool arrivedX = arrived(current.x, target.x, direction.x);
    const bool arrivedY = arrived(current.y, target.y, direction.y);
    if (arrivedX) current.x = target.x;
    if (arrivedY) current.y = target.y;
    if (!arrivedX || !arrivedY) return;
    DropEmitter(false);
    if (!fadeInFlight && inventorySlot != -1 && !noInventory)
        SetPhase(kSlotFade);
    else
        phase = kFinished;
}

void CSpriteEffectCurveFly::Update(float dt) {
    FollowSlot();
    IParticleService* particles = CurveFlyParticles();
    if (particles && emitter != -1) {
        // The trail lasts emitterLife seconds at most, 3 by default, even if the flight is longer.
        emitterLife -= dt;
        if (emitterLife > 0)
            particles->UpdateEmitter(emitter, dt);
        else
            DropEmitter(true);
    }
    if (phase == kLoop) {
        StepLoop(dt);
    } else if (phase == kStraight) {
        StepStraight(dt);
    } else if (phase == kSlotFade) {
        const CurveFlyHooks& hooks = GetCurveFlyHooks();
        // On a match-3 board the phase ends in this same update; elsewhere an alpha of 255 runs
        // out in about 0.57 seconds.
        if (hooks.isMatch3Board && hooks.isMatch3Board())
            alpha = 0;
        else
            alpha = std::fmax(0.0f, alpha - 450 * dt);
        if (alpha <= 0) phase = kFinished;
    }
    position = current;
}

// The unnamed arguments have no effect: place, scale and alpha come from the flight's own state.
// skipSprite leaves out the carried sprite alone; the trail and the slot picture are still drawn.
void CSpriteEffectCurveFly::Render(float, float, float, SpriteEffectDraw* out, float, int, bool skipSprite) {
    if (!sprite) return;
    const uint32_t colour = (sprite->GetColor() & 0xFFFFFFu) | (uint32_t(std::lround(std::fmax(0.0f, std::fmin(alpha, 255.0f)))) << 24);
    IParticleService* particles = CurveFlyParticles();
    if (particles && emitter != -1) {
        const engVector centre = GetScreenTransform().DesignToScreen(
            current + engVector{sprite->GetWidth() / 2, sprite->GetHeight() / 2});
        // The first placement jumps there; later ones move with a tail.
        particles->SetEmitterPosition(emitter, centre.x, centre.y, emitterJump);
        emitterJump = false;
        particles->RenderEmitterCapped(emitter, uint8_t(colour >> 24));
    }
    if (!skipSprite) RenderSpriteScreen(sprite, current.x, current.y, 0, currentScale, currentScale, &colour);
    const CurveFlyHooks& hooks = GetCurveFlyHooks();
    engVector panel, slot;
    float panelAlpha = 255;
    if (phase == kSlotFade && slotSprite && !(hooks.isMatch3Board && hooks.isMatch3Board()) && hooks.inventoryPanel &&
        hooks.slotPosition && hooks.inventoryPanel(&panel, &panelAlpha) && hooks.slotPosition(inventorySlot, &slot)) {
        const engVector at = GetScreenTransform().ScreenToDesign(slot);
        // The slot picture appears as the carried sprite's alpha falls, scaled by the panel's own:
        // alpha 155 and panel alpha 128 give 100 * 128 / 255, rounded to 50.
        const uint32_t slotColour = (slotSprite->GetColor() & 0xFFFFFFu) |
                                    (uint32_t(std::lround((255 - alpha) * panelAlpha / 255)) << 24);
        RenderSpriteScreen(slotSprite, at.x, at.y, 0, 1, 1, &slotColour);
    }
    if (out) out->x = current.x, out->y = current.y, out->colour = colour;
}
