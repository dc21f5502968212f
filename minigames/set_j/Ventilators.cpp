/*
 * Each open frame steps a wind puzzle in a fixed order: pointer and carried deflector, then
 * streams, then fans, then indicators. A stream that meets a fan sets its `accept_good_state` and
 * countdown; StepFans runs the countdown down and decides the win, and StepIndicators counts the
 * fans still flagged. The streams, indicators and drag members point into
 * `words.Sprites_Desc_States`, so that vector must not be reallocated while they are in use. A win
 * found in one frame reaches `completeFlag` in the next open one.
 */
#include "minigames/set_j/Ventilators.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kVentilatorsHintOff = 0;
constexpr float kVentilatorsQuarterTurn = 3.1415927f / 2.0f;

Sprite* VentilatorsShownImage(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return states.empty() ? nullptr : states[0];
}

bool VentilatorsIsFan(const TSpriteStates& sprite) { return sprite.mutex == CVentilators::kFanMutex; }
}  // namespace

CVentilators::CVentilators() = default;

// The particle service holds the emitters and the streams know them only by number, so dropping
// the list alone would leave them behind.
CVentilators::~CVentilators() {
    SetHintButtonState(kVentilatorsHintOff);
    DestroyStreams();
}

bool CVentilators::Init() { return TemplateGameInit(*this); }

bool CVentilators::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CVentilators::InitFromDescription(const std::string& fileName) {
    // Streams point at sprites of the old description (`lastHit`, `passed`), so they go before the
    // new one is read.
    DestroyStreams();
    return InitFromDescriptionAndReset(*this, fileName);
}

void CVentilators::DestroyStreams() {
    IParticleService* particles = GetMediaServices().particles;
    for (TWindStream& stream : m_Streams)
        if (particles && stream.emitter >= 0) particles->DestroyEmitter(stream.emitter);
    m_Streams.clear();
}

// Collects the pointers into the sprite list afresh, so it has to run after every reading of a
// description.
void CVentilators::Reset() {
    DestroyStreams();
    if (words.points.size() >= 2) {
        const engVector a = words.points[0], b = words.points[1];
        m_rcField.Set(m_vFieldOrigin.x + Finite(a.x), m_vFieldOrigin.y + Finite(a.y), m_vFieldOrigin.x + Finite(b.x),
                      m_vFieldOrigin.y + Finite(b.y));
    }
    m_Indicators.clear();
    m_pWindSpt = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        if (sprite.mutex != 0) {
            sprite.position = sprite.m_vStartPosition;
            sprite.m_fAngle = 0.0f;
        }
        if (VentilatorsIsFan(sprite)) {
            sprite.accept_good_state = false;
            sprite.m_fCountdown = 0.0f;
        }
        // The key is also the number of spinning fans the indicator needs. Of two with the same
        // number the later replaces the earlier.
        if (sprite.mutex >= kFirstIndicator && sprite.mutex <= kLastIndicator) m_Indicators[sprite.mutex] = &sprite;
        if (sprite.mutex == kSourceMutex) m_pWindSpt = &sprite;
    }
    m_fSpawnTimer = 0.0f;
    StampGate();
    m_nState = kWaiting;
    m_pDragObject = m_pOverSpt = m_pDroppedSpt = m_pPickedSpt = nullptr;
    m_vGrabOffset = {};
}

// ---- the frame ----

void CVentilators::Update(float dt) {
    if (!InputAllowed()) return;
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = PickSpriteAt(pointer);
    StepHover(hit);
    const bool released = host.KeyWentUp(kLeftButton);
    // One case runs per frame, so the release that picks a deflector up cannot also put it down.
    switch (m_nState) {
        case kWaiting:
            if (released && IsDeflector(hit)) {
                m_nState = kCarrying;
                m_pDragObject = hit;
                // Keeps the grabbed point under the pointer: with the pointer at (210, 145) and
                // the sprite at (200, 140) the offset is (10, 5), which StepCarry takes off each
                // later pointer position.
                m_vGrabOffset = pointer - hit->position;
                hit->m_vTargetPosition = hit->position;
                PlayDataSound(hit->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
                // A note for MoveStreamsOneStep, which fades the streams this deflector had turned
                // and then clears it.
                m_pPickedSpt = hit;
            }
            break;
        case kCarrying: StepCarry(hit, pointer, released); break;
        case kSolved: completeFlag = true; break;
        default: break;
    }
    UpdateStreams(dt);
    StepFans(dt);
    // The frame that finds the win skips this, so the indicators keep their images from the frame
    // before.
    if (m_nState != kSolved) StepIndicators();
}

// Comparing image numbers protects a lit indicator: image 3 is neither lowered to 2 when the
// pointer arrives nor to 1 when it leaves.
void CVentilators::StepHover(TSpriteStates* hit) {
    SetCursorFromSprite(hit);
    if (hit && hit->mutex != 0 && hit->m_nImage < kImageHover) SetSpriteImage(hit, kImageHover);
    if (m_pOverSpt && m_pOverSpt != hit && m_pOverSpt->m_nImage < kImageLit) SetSpriteImage(m_pOverSpt, kImageNormal);
    m_pOverSpt = hit;
}

void CVentilators::StepCarry(TSpriteStates* hit, const engVector& pointer, bool released) {
    (void)hit;
    if (!m_pDragObject) {
        m_nState = kWaiting;
        return;
    }
    m_pDragObject->position = pointer - m_vGrabOffset;
    m_nCursorKind = -1;
    SetGameCursor(-1);
    if (!released) return;
    // The sprite's own position decides whether the drop is inside the field, not the pointer's.
    const engVector drawn = m_vFieldOrigin + m_pDragObject->position;
    if (!m_rcField.clean && m_rcField.TestPoint(drawn.x, drawn.y)) {
        PlayDataSound(m_pDragObject->user_sound2, "m_pDragObject->m_srUserSound2.c_str()");
        // Set only for a drop inside the field: the first stream to meet the deflector there makes
        // the older ones fade.
        m_pDroppedSpt = m_pDragObject;
    } else {
        m_pDragObject->position = m_pDragObject->m_vStartPosition;
    }
    m_nState = kWaiting;
    m_pDragObject = nullptr;
    m_vGrabOffset = {};
}

// The win is the absence of an idle fan, so a list with no fans in it is solved at the first step.
void CVentilators::StepFans(float dt) {
    if (words.Sprites_Desc_States.empty()) {
        m_nState = kSolved;
        m_pDragObject = nullptr;
        return;
    }
    bool anyIdle = false;
    for (TSpriteStates& fan : words.Sprites_Desc_States) {
        if (!VentilatorsIsFan(fan)) continue;
        if (fan.accept_good_state) {
            KeepDataSoundPlaying(fan.user_sound1, "pSpt->m_srUserSound1.c_str()");
            const float turn = Finite(fan.rotate) * dt;
            fan.m_fAngle += fan.sequence != 0 ? -turn : turn;
            WrapAngle(fan.m_fAngle);
            // UpdateStreams has set the 0.5 s earlier in the same frame: with frames of 0.2 s it
            // goes to 0.3, 0.1, then below 0, and the fan idles in the third frame unless a stream
            // renews it.
            fan.m_fCountdown -= dt;
            if (fan.m_fCountdown <= 0.0f) {
                fan.m_fCountdown = 0.0f;
                fan.accept_good_state = false;
            }
        }
        // A fan whose spin ended in this very step no longer counts as spinning.
        if (!fan.accept_good_state) anyIdle = true;
    }
    if (!anyIdle) {
        m_nState = kSolved;
        m_pDragObject = nullptr;
    }
}

void CVentilators::StepIndicators() {
    int spinning = 0;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        spinning += VentilatorsIsFan(sprite) && sprite.accept_good_state;
    // With 3 fans spinning, keys 1 to 3 are lit and higher ones return to normal. Testing for the
    // lit image first makes the sound play once per lighting, not every frame.
    for (auto& [needed, indicator] : m_Indicators) {
        if (spinning < needed) {
            SetSpriteImage(indicator, kImageNormal);
        } else if (indicator->m_nImage != kImageLit) {
            PlayDataSound(indicator->user_sound1, "pSpt->m_srUserSound1.c_str()");
            SetSpriteImage(indicator, kImageLit);
        }
    }
}

// ---- the streams ----

std::vector<float> CVentilators::StreamSteps(float dt) {
    // Written as a negation so that a NaN is turned away along with zero and negative times.
    if (!(dt > 0.0f)) return {};
    if (dt < kStreamStep) return {dt};
    // The rest of the frame is dropped, not carried over: 0.025 s gives two steps of 0.01 s.
    std::vector<float> steps;
    // mend: a frame is cut into at most a minute of steps (the engine's frames last 0.2 s at most):
    // a frame of no bound would be walked step by step for as long as it lasted.
    for (float left = dt; left >= kStreamStep && steps.size() < kMostStreamSteps; left -= kStreamStep)
        steps.push_back(kStreamStep);
    return steps;
}

// Streams already in the list are shown, faded and ended before they move; a new one joins last
// and takes its first step in the next frame.
void CVentilators::UpdateStreams(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    const TSpriteStates* source = FindSpriteByMutex(kSourceMutex);
    for (auto it = m_Streams.begin(); it != m_Streams.end();) {
        TWindStream& stream = *it;
        stream.moving = true;
        // Where a straight run of the whole frame would end. The sub-steps below move the stream
        // itself and may turn it.
        const engVector ahead = m_vFieldOrigin + stream.position + stream.direction * (stream.speed * dt);
        if (particles) {
            particles->SetEmitterPosition(stream.emitter, ahead.x, ahead.y, false);
            particles->UpdateEmitter(stream.emitter, dt);
        }
        if (source) KeepDataSoundPlaying(source->user_sound1, "pSpt->m_srUserSound1.c_str()");
        if (particles && (m_rcField.clean || !m_rcField.TestPoint(ahead.x, ahead.y)))
            particles->StopEmitter(stream.emitter, false);
        bool ended = false;
        // A fading stream loses 800 alpha a second, so from 255 it is gone in about 0.32 s. Any
        // other ends when its emitter has no live particles, or at once without a particle
        // service.
        if (stream.fading) {
            stream.alpha -= kFadePerSecond * dt;
            ended = stream.alpha <= 0.0f;
        } else {
            ended = !particles || particles->LiveParticleCount(stream.emitter) == 0;
        }
        if (ended) {
            if (particles) particles->DestroyEmitter(stream.emitter);
            it = m_Streams.erase(it);
        } else {
            ++it;
        }
    }
    for (float step : StreamSteps(dt)) MoveStreamsOneStep(step);
    m_fSpawnTimer += dt;
    if (m_fSpawnTimer >= Finite(words.time_spawn_period)) {
        // Restarting from 0 means that a frame spawns one stream at most, however long it was.
        // With the list full, the period passes without one.
        m_fSpawnTimer = 0.0f;
        if (m_pWindSpt && m_Streams.size() < kMostStreams) {
            TWindStream stream;
            if (InitStream(stream, *m_pWindSpt) && particles) {
                // Runs the effect on by a second before the stream joins, as the next frame ends a
                // stream without live particles.
                particles->UpdateEmitter(stream.emitter, 1.0f);
                particles->SetEmitterPosition(stream.emitter, stream.position.x, stream.position.y, false);
                m_Streams.push_back(std::move(stream));
            }
        }
    }
}

// Short steps keep a fast stream from jumping over a sprite: at 300 units a second one step covers
// 3 units, where a whole frame of 0.1 s would cover 30.
void CVentilators::MoveStreamsOneStep(float step) {
    size_t metDropped = 0;  // the count, from 1, of the stream that met the deflector just put down
    size_t count = 0;
    for (TWindStream& stream : m_Streams) {
        ++count;
        // A stream turned earlier in this frame waits at the deflector until UpdateStreams sets
        // `moving` again.
        if (!stream.moving) continue;
        stream.position += stream.direction * (step * stream.speed);
        TSpriteStates* met = PickSpriteAt(m_vFieldOrigin + stream.position);
        // `lastHit` stays set after the stream leaves a sprite, so that sprite can act on it again
        // only once it has met a different one. Without this a deflector would turn the stream
        // again on the next step. A carried deflector has no effect.
        if (!met || met->mutex == 0 || met == m_pDragObject || met == stream.lastHit) continue;
        stream.lastHit = met;
        if (VentilatorsIsFan(*met)) {
            met->accept_good_state = true;
            met->m_fCountdown = kSpinSeconds;
        } else if (IsDeflector(met)) {
            if (met == m_pDroppedSpt) {
                metDropped = count;
                m_pDroppedSpt = nullptr;
            }
            TurnStream(stream, *met);
        }
    }
    // New streams are appended, so a lower count means an older stream: if the third met the
    // deflector, the first and second fade.
    if (metDropped > 0) {
        size_t older = 0;
        for (TWindStream& stream : m_Streams)
            if (++older < metDropped) stream.fading = true;
    }
    if (m_pPickedSpt) {
        for (TWindStream& stream : m_Streams)
            if (std::find(stream.passed.begin(), stream.passed.end(), m_pPickedSpt) != stream.passed.end())
                stream.fading = true;
        m_pPickedSpt = nullptr;
    }
}

// Moves the stream to the middle of the deflector's picture, so its new line does not depend on
// where it came in.
void CVentilators::TurnStream(TWindStream& stream, TSpriteStates& deflector) {
    stream.angle += deflector.mutex == kTurnLeftMutex ? -kVentilatorsQuarterTurn : kVentilatorsQuarterTurn;
    WrapAngle(stream.angle);
    stream.direction = {std::cos(stream.angle), std::sin(stream.angle)};
    stream.position = deflector.position;
    // From the hot spot to the middle: a picture 40 wide with its hot spot at 10 shifts the stream
    // by 20 - 10 = 10 units.
    if (Sprite* image = VentilatorsShownImage(deflector))
        stream.position += engVector{image->GetWidth() / 2.0f - image->hotX, image->GetHeight() / 2.0f - image->hotY};
    if (IParticleService* particles = GetMediaServices().particles) {
        const engVector at = m_vFieldOrigin + stream.position;
        particles->SetEmitterPosition(stream.emitter, at.x, at.y, true);
    }
    if (stream.passed.empty() || stream.passed.back() != &deflector) stream.passed.push_back(&deflector);
    stream.moving = false;
}

// Fails before anything but the emitter number is set, so the caller can drop the stream with
// nothing to destroy.
bool CVentilators::InitStream(TWindStream& stream, const TSpriteStates& source) {
    IParticleService* particles = GetMediaServices().particles;
    stream.emitter = particles && !source.particle_fx.empty() ? particles->CreateEmitter(source.particle_fx) : -1;
    if (stream.emitter < 0) return false;
    stream.position = source.m_vStartPosition;
    // A speed below 0 sends the stream backwards; nothing waits for a stream.
    stream.speed = Finite(source.min_length);
    stream.angle = static_cast<float>(source.first_angle) * 3.1415927f / 180.0f;
    WrapAngle(stream.angle);
    stream.direction = {std::cos(stream.angle), std::sin(stream.angle)};
    stream.lastHit = nullptr;
    particles->StartEmitter(stream.emitter);
    return true;
}

// ---- drawing ----

void CVentilators::Render() {
    const uint32_t colour = DrawColour();
    const int gameAlpha = std::clamp(GetGameAlpha(), 0, 255);
    IParticleService* particles = GetMediaServices().particles;
    auto draw = [&](const TSpriteStates& sprite) {
        Sprite* image = VentilatorsShownImage(sprite);
        if (!image || !sprite.visible) return;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(image, at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    };
    // Streams are drawn right after the source, so sprites later in the list cover them. The
    // carried deflector is drawn once more at the end to lie on top.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        draw(sprite);
        if (sprite.mutex != kSourceMutex || !particles) continue;
        for (const TWindStream& stream : m_Streams) {
            if (stream.emitter < 0) continue;
            // The lower alpha wins: in a game faded to 100 a full stream is drawn at 100, and one
            // already down to 60 stays at 60.
            const int alpha = static_cast<int>(stream.alpha);
            particles->RenderEmitterCapped(stream.emitter, static_cast<uint8_t>(std::clamp(
                                                               alpha <= gameAlpha ? alpha : gameAlpha, 0, 255)));
        }
    }
    if (m_pDragObject) draw(*m_pDragObject);
}

// ---- state ----

std::optional<std::string> CVentilators::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

// Only the sprite list is handed over, so streams, spins and timers are not part of a load.
bool CVentilators::LoadState(const char* text) { return LoadSpritePositions(text, words.Sprites_Desc_States); }
