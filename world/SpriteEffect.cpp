// Sprite effects; see SpriteEffect.h.
#include "world/SpriteEffect.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/HandleRecords.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/ScreenTransform.h"
#include "engine/gfx/Sprite.h"
#include "gui/BaseGui.h"

namespace {

// Moves a time or an angle toward the target at `speed` per second, arriving exactly; true while
// still on the way.
bool SpriteEffectStep(float& value, float target, float speed, float dt) {
    // A gap no wider than one step ends on the target itself, so the value never overshoots and
    // callers may compare it exactly. From 0.5 toward 0 at 1 per second, a dt of 0.1 gives 0.4 and
    // true; from 0.05 it gives 0 and false.
    const float step = speed * dt;
    if (std::fabs(target - value) <= step) {
        value = target;
        return false;
    }
    value += target > value ? step : -step;
    return true;
}

// Clamping comes before the conversion, since an alpha outside 0..255 would wrap in the byte.
uint8_t SpriteEffectAlphaByte(float alpha) { return uint8_t(std::lround(std::clamp(alpha, 0.0f, 255.0f))); }

uint32_t SpriteEffectWithAlpha(uint32_t colour, float alpha) {
    return (colour & 0xFFFFFFu) | (uint32_t(SpriteEffectAlphaByte(alpha)) << 24);
}

constexpr float kSpriteEffectTwoPi = 6.28318531f;
constexpr float kSpriteEffectCircleRadius = 100;

}  // namespace

// A negative alpha means no limit. A lower alpha is written into the sprite itself and stays there
// after the draw, so the next call compares against the lowered value.
void CSpriteEffect::Render(float x, float y, float rotation, SpriteEffectDraw* out, float scale, int alpha,
                           bool skipSprite) {
    if (!sprite) return;
    const uint32_t colour = sprite->GetColor();
    if (alpha >= 0 && uint32_t(alpha) < (colour >> 24)) sprite->SetColor(SpriteEffectWithAlpha(colour, float(alpha)));
    if (!skipSprite) RenderSpriteScreen(sprite, x, y, rotation, scale, scale, nullptr);
    if (out) *out = {rotation, x, y, sprite->GetColor()};
}

CScaleEffect::CScaleEffect(Sprite* s, float first, float second) : firstValue(first), secondValue(second) {
    sprite = s;
}

// Shrinking about the corner would shift the picture, so the corner moves in by half of the size
// lost: a sprite 80 wide at 50 percent is drawn 40 wide and starts 20 further right. The scale
// comes from percent, not from the scale argument, and out keeps its old colour.
void CScaleEffect::Render(float x, float y, float rotation, SpriteEffectDraw* out, float scale, int alpha,
                          bool skipSprite) {
    if (!sprite) return;
    const float s = percent / 100.0f;
    const float px = x + sprite->GetWidth() / 2 * (1 - s), py = y + sprite->GetHeight() / 2 * (1 - s);
    if (!skipSprite) RenderSpriteScreen(sprite, px, py, rotation, s, s, nullptr);
    if (out) out->rotation = rotation, out->x = px, out->y = py;
}

void CWinkingEffect::Update(float) {
    if (!sprite) return;
    // A bound counts as reached on the call after the value has met it: each half swing lasts its
    // span over the speed plus one frame.
    const float goal = direction == 0 ? lowAlpha : highAlpha;
    // The frame that turns the direction does not move the value; it snaps away the last 0.01 so
    // that rounding cannot hold up the turn.
    if (std::fabs(currentAlpha - goal) < 0.01f) {
        currentAlpha = goal;
        direction = direction == 0 ? 1 : 0;
    } else {
        ApproachValue(currentAlpha, goal, speed);
    }
    const auto alpha = static_cast<uint32_t>(std::clamp(currentAlpha, 0.0f, 255.0f));  // truncated
    // Just the top byte changes, so a tint set on the sprite survives the blinking.
    sprite->SetColor((sprite->GetColor() & 0xFFFFFFu) | alpha << 24);
}

// The scale factor becomes a percentage (1.2 gives 120), the unit of currentScale and dip. The
// owner is merely tested for null, as the switch that permits an emitter. Texts, a target control
// and alphaKill are set afterwards by whoever made the effect.
CScaleFadeEffect::CScaleFadeEffect(Sprite* s, float scaleFactor, float speedValue, float fourth,
                                   const std::string& particle, const void* owner, const engVector* targetPoint,
                                   float dipValue, float startAlpha, float offsetX, float offsetY, float limit,
                                   float flight, bool curveFlag)
    : targetScale(scaleFactor * 100),
      speed(speedValue),
      stored(fourth),
      flightSpeed(flight),
      dip(dipValue),
      alpha(startAlpha),
      emitterOffset{offsetX, offsetY},
      sizeLimit(limit),
      curve(curveFlag) {
    sprite = s;
    // Without a target point the member's default target stays in force.
    if (targetPoint) target = *targetPoint;
    targetCopy = target;
    if (!particle.empty() && owner) {
        // Counted before the service is asked, so the count also rises when no emitter can be
        // made.
        ++effectEmitterCount_;
        if (IParticleService* particles = GetMediaServices().particles) {
            emitter = particles->CreateEmitter(particle);
            if (emitter != -1) particles->StartEmitter(emitter);
        }
    }
    // Resets tint and alpha on the sprite itself, which others may be drawing too; the effect's
    // own fade lives in alpha and drawColour.
    if (sprite) sprite->SetColor(0xFFFFFFFF);
}

int CScaleFadeEffect::effectEmitterCount_ = 0;

// Pointers are copied as they are, without any change of ownership. Fields of derived classes,
// such as phase or percent, are not covered and must be copied by the caller.
void CSpriteEffect::CopyParams(const CSpriteEffect& source) {
    sourceType = source.sourceType, sourceName = source.sourceName;
    firstFlag = source.firstFlag, secondFlag = source.secondFlag;
    position = source.position;
    targetControl = source.targetControl;
    count = source.count;
    sprite = source.sprite;
    copiedFlag = source.copiedFlag, copiedNumber = source.copiedNumber;
}

// Null entries are dropped here so that RenderTexts can use each pointer unchecked. A text added
// twice is drawn twice.
void CScaleFadeEffect::AddTexts(const std::vector<CTextBlock*>& list) {
    for (CTextBlock* text : list)
        if (text) texts.push_back(text);
}

void CScaleFadeEffect::Stop() {
    IParticleService* particles = GetMediaServices().particles;
    if (particles && emitter != -1) particles->DestroyEmitter(emitter);
    // With the handle cleared, a second Stop does nothing. The second emitter is left alone, as it
    // belongs to someone else.
    emitter = -1;
}

int CScaleFadeEffect::DetachTrail() { return std::exchange(emitter, -1); }

// One half of the pulse: with a target of 120 and a dip of 10 the scale swings between 120 and
// 110. Reaching the goal swaps phases 3 and 4, while hold counts down in seconds through both.
void CScaleFadeEffect::UpdatePulse(float v, float dt, bool down) {
    const float goal = down ? targetScale - dip : targetScale;
    if (!ApproachValue(currentScale, goal, v, &dt)) phase = down ? 4 : 3;
    SpriteEffectStep(hold, 0, 1, dt);
    // The pulse is left from the downward half alone, so a hold that runs out on the way up waits
    // for the top. The phase set below then overrides a swap made above.
    if (hold > 0 || !down) return;
    if (alphaKill) {
        phase = 7;
        return;
    }
    currentFlightSpeed = flightSpeed;
    alphaMemory = float(sprite->GetColor() >> 24);
    curveBase = position;
    phase = curve ? 6 : 1;
}

// Advances scale, spin, alpha and the emitter; the straight and the shrinking flights are moved by
// Render, so both must be called each frame for phases 1 and 2 to end.
void CScaleFadeEffect::Update(float dt) {
    if (!sprite) {
        phase = 9;
        return;
    }
    const float v = speed / 10;
    // Phases 7 and 2 bring the alpha down themselves, and this rise would work against them.
    if (phase != 7 && phase != 2) ApproachValue(alpha, 255.0f, 300, &dt);
    switch (phase) {
        case 0:
            if (!ApproachValue(currentScale, targetScale, speed / 3, &dt)) {
                phase = 3;
                // An effect that does not swell gets no hold and leaves the pulse on its next
                // update; others pulse for at least 1.7 seconds.
                hold = targetScale == 100 ? 0 : 1.7f;
            }
            break;
        case 1:
            if (!curve) ApproachValue(currentScale, targetScale, v, &dt);
            break;
        case 2: {
            // A sprite of no size has no size limit to keep to.
            const float largest = std::max(sprite->GetWidth(), sprite->GetHeight());
            // The larger side is brought down to the limit: 256 by 128 with a limit of 64 gives 25
            // percent. A sprite already within the limit goes to 100.
            const float shrinkTarget = largest > 0 && sizeLimit < largest ? sizeLimit / largest * 100 : 100;
            SpriteEffectStep(spin, 1.83f, 1.5f, dt);
            ApproachValue(currentScale, shrinkTarget, 3 * v, &dt);
            break;
        }
        case 3:
            UpdatePulse(v, dt, true);
            break;
        case 4:
            UpdatePulse(v, dt, false);
            break;
        case 5:
            UpdateCircle(dt);
            break;
        // Phase 6 lasts until the next update, and a draw in between still takes its position from
        // the owner.
        case 6:
            phase = 2;
            break;
        case 7:
            // From full alpha the fade takes about 0.64 seconds (255 / 400).
            if (!SpriteEffectStep(alpha, 0, 400, dt)) phase = 9;
            ApproachValue(currentScale, 75.0f, speed / 4.5f, &dt);
            SpriteEffectStep(spin, 1.72f, 0.5f, dt);
            break;
        default:
            break;
    }
    IParticleService* particles = GetMediaServices().particles;
    if (particles && emitter != -1) particles->UpdateEmitter(emitter, dt);
    if (phase == 9) {
        // A flight's end sets linger to 3 seconds, during which the emitter is still advanced if
        // the owner keeps updating. After the fade of phase 7 linger is normally 0, so the emitter
        // goes in the same update.
        linger -= dt;
        if (linger <= 0 && particles && emitter != -1) particles->DestroyEmitter(emitter);
    }
}

// The circle flight: toward the screen centre first, then once round a circle of radius 100 that
// starts where the effect arrived, speeding up while much of the turn remains.
void CScaleFadeEffect::UpdateCircle(float dt) {
    const float w = sprite->GetWidth(), h = sprite->GetHeight();
    if (!curveStarted) {
        const CScreenTransform& view = GetScreenTransform();
        const engVector screenCentre = view.screenWidth > 0 && view.screenHeight > 0
                                           ? engVector{view.screenWidth / 2.0f, view.screenHeight / 2.0f}
                                           : engVector{512, 384};
        // Position is the sprite's corner, so half the size is taken off to bring its middle to
        // the screen centre.
        const engVector goal = view.ScreenToDesign(screenCentre) - engVector{w / 2, h / 2};
        const bool moving = MoveTowards(position, goal, currentFlightSpeed, &dt);
        SpriteEffectStep(currentFlightSpeed, 0.017f, 1, dt);
        if (moving) return;
        curveStarted = true;
        toCentre = goal - lastPosition;
        curveAngle = VectorAngle(toCentre);
        // The circle's centre is solved from the present position with the same rotation used for
        // each later step, so the turn begins without a jump.
        curveBase = position - RotatePoint({0, kSpriteEffectCircleRadius}, {0, 0}, -curveAngle);
        angularSpeed = 400;
        return;
    }
    // The end lies one full turn below the starting angle; toCentre no longer changes, so the end
    // stays fixed.
    const float end = VectorAngle(toCentre) - kSpriteEffectTwoPi;
    // Speeds are in hundredths: 400 means 4 radians per second. With more than 3 radians left the
    // turn gains 7 radians per second each second, then it brakes back toward 4.
    if (std::fabs(curveAngle - end) > 3)
        SpriteEffectStep(angularSpeed, 8000, 700, dt);
    else
        SpriteEffectStep(angularSpeed, 400, 2700, dt);
    if (!SpriteEffectStep(curveAngle, end, angularSpeed / 100, dt)) phase = 2;
    position = curveBase + RotatePoint({0, kSpriteEffectCircleRadius}, {0, 0}, -curveAngle);
}

void CScaleFadeEffect::PlaceEmitter(const engVector& designPoint, float s, bool scaled) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles || emitter == -1) return;
    // The draw point already includes the shift for the scale, so this middle is the same at every
    // scale: for a width of 80 at half size, 20 + 20 is again 40.
    const engVector centre{designPoint.x + s * sprite->GetWidth() / 2, designPoint.y + s * sprite->GetHeight() / 2};
    const engVector screen = GetScreenTransform().DesignToScreen(centre);
    // The offset is added after the conversion, so it counts in screen units and does not grow
    // with the sprite.
    particles->SetEmitterPosition(emitter, screen.x + emitterOffset.x, screen.y + emitterOffset.y);
    if (scaled) particles->SetEmitterScale(emitter, s);
    particles->RenderEmitterCapped(emitter, SpriteEffectAlphaByte(alpha));
}

// A target control takes precedence over the fixed point, by its middle. Render asks anew at each
// draw, so a control that moves is followed.
engVector CScaleFadeEffect::TargetPoint() const {
    engVector point = target;
    if (targetControl) point = targetControl->GetScreenPosition(true) + targetControl->GetSize() * 0.5f;
    return GetScreenTransform().ScreenToDesign(point);
}

void CScaleFadeEffect::RenderTexts(const engVector& at, float s, float rotation, const engVector& hot) {
    const uint8_t a = uint8_t(drawColour >> 24);
    // The texts' corner turns with the sprite about the draw point (the display node's sense).
    const engVector base = RotatePoint(at - hot * s, at, -rotation);
    auto draw = [&](CTextBlock* text) {
        // The texts belong to others, so each gets its own scale back after the draw.
        const float ownScale = text->scale;
        text->scale = s;
        text->Render(&base, &rotation, &a);
        text->scale = ownScale;
    };
    if (ownText) draw(ownText);
    for (CTextBlock* text : texts) draw(text);
}

// Also moves the effect: in phases 1 and 2 every call is a step of the flight, so an extra draw in
// a frame would speed it up. With skipSprite the flight, the texts and the emitters go on.
void CScaleFadeEffect::Render(float x, float y, float rotation, SpriteEffectDraw* out, float scale, int alphaLimit,
                              bool skipSprite) {
    if (!sprite) return;
    const float w = sprite->GetWidth(), h = sprite->GetHeight();
    const float drawRotation = spin + rotation;
    engVector goal = TargetPoint();
    if (phase == 1 || phase == 2) {
        // On the shrinking flight the sprite's middle is to meet the target; otherwise its corner
        // does.
        if (curve) goal = goal - engVector{w / 2, h / 2};
        const bool moving = MoveTowards(position, goal, flightSpeed);
        // The fade follows the distance left after the move: it reaches 0 at the target.
        const float distance = (goal - position).Length();
        // Within 200 units the alpha follows the distance, replacing any earlier value: at 100
        // units it is 127.5, drawn as 128.
        if (distance < 200) alpha = distance / 200 * 255;
        if (!moving && (alpha >= 255 || phase == 2 || !alphaKill)) {
            currentScale /= 100;
            if (phase != 9) linger = kLingerSeconds;
            phase = 9;
            IParticleService* particles = GetMediaServices().particles;
            if (particles && emitter != -1) particles->StopEmitter(emitter, false);
        }
    } else {
        // Outside the flights the owner's point rules, and the last one given becomes the start of
        // the flight.
        position = lastPosition = engVector{x, y};
    }
    if (phase == 9) ApproachValue(alpha, 0.0f, 500);
    drawColour = SpriteEffectWithAlpha(sprite->GetColor(), alpha);
    const float s = currentScale / 100;
    engVector draw{position.x + w / 2 * (1 - s), position.y + h / 2 * (1 - s)};
    // Drawn before the sprite the trail lies beneath it, and after it, above; the second case also
    // passes the scale on to the emitter.
    if (!emitterAbove) PlaceEmitter(draw, s, false);
    if (phase != 9) {
        const float hotX = sprite->hotX, hotY = sprite->hotY;
        engVector spriteAt = draw;
        if (hotX == 0 && hotY == 0) {
            // A sprite without a hot spot would turn about its corner. It borrows its middle for
            // this draw, and the draw point moves by the same scaled half so the picture stays in
            // place.
            sprite->SetHotSpot(w / 2, h / 2);
            spriteAt = spriteAt + engVector{s * w / 2, s * h / 2};
        }
        if (!skipSprite) RenderSpriteScreen(sprite, spriteAt.x, spriteAt.y, drawRotation, s, s, &drawColour);
        RenderTexts(spriteAt, s, drawRotation, {sprite->hotX, sprite->hotY});
        // Restored only after the texts, which are laid out from the borrowed hot spot; left in
        // place, it would displace the sprite's other draws.
        sprite->SetHotSpot(hotX, hotY);
        IParticleService* particles = GetMediaServices().particles;
        if (particles && secondEmitter != -1) {
            const engVector at = GetScreenTransform().DesignToScreen(
                draw + engVector{s * w / 2, s * h / 2} + secondOffset * s);
            particles->SetEmitterPosition(secondEmitter, at.x, at.y, true);
            particles->SetEmitterScale(secondEmitter, s);
            particles->RenderEmitterCapped(secondEmitter, SpriteEffectAlphaByte(alpha));
        }
    }
    if (emitterAbove) PlaceEmitter(draw, s, true);
    if (out) out->rotation = drawRotation, out->x = draw.x, out->y = draw.y;
}

CParticleEffect::CParticleEffect(Sprite* s, const std::string& particle, const engVector& offset) {
    sprite = s;
    // No case of the base class's phase switch handles 8, and this class's own Update runs no
    // swell or pulse.
    phase = 8;
    emitterOffset = offset;
    IParticleService* particles = GetMediaServices().particles;
    if (particles && !particle.empty()) {
        emitter = particles->CreateEmitter(particle);
        if (emitter != -1) {
            // The picture must be set before the start, so that the first particles already come
            // from it.
            particles->ChangeEmitterImage(emitter, sprite);
            particles->StartEmitter(emitter);
        }
    }
    // Render is given the sprite's corner, so the offset is turned into one counted from the
    // middle.
    if (sprite) emitterOffset += engVector{sprite->GetWidth() / 2, sprite->GetHeight() / 2};
}

// Releases the emitter even if the owner never called Stop; after Stop or DetachTrail the handle
// is -1 and nothing happens.
CParticleEffect::~CParticleEffect() { Stop(); }

void CParticleEffect::Update(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (!sprite) {
        phase = 9;
    } else if (!particles || emitter == -1 || !particles->IsWorking(emitter)) {
        // Without its sprite the effect draws nothing more, as Render returns at once. A missing
        // service or a failed emitter ends it the same way on the first update.
        sprite = nullptr;
        phase = 9;
    }
    if (particles && emitter != -1) particles->UpdateEmitter(emitter, dt);
}

void CParticleEffect::Render(float x, float y, float rotation, SpriteEffectDraw* out, float scale, int alphaLimit,
                             bool skipSprite) {
    if (!sprite) return;
    // Here a negative limit becomes 0 and hides the picture, unlike in the base effect, where it
    // means no limit.
    const float a = std::clamp(float(alphaLimit), 0.0f, 255.0f);
    drawColour = SpriteEffectWithAlpha(0xFFFFFFFF, a);
    if (!skipSprite) RenderSprite(sprite, x, y, 0, 1, 1, &drawColour);
    IParticleService* particles = GetMediaServices().particles;
    if (particles && emitter != -1) {
        particles->SetEmitterPosition(emitter, x + emitterOffset.x, y + emitterOffset.y, moving);
        particles->RenderEmitterCapped(emitter, SpriteEffectAlphaByte(a));
    }
    if (out) out->rotation = rotation, out->x = x, out->y = y, out->colour = drawColour;
}
