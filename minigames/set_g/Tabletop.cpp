/*
 * Runs a tilting labyrinth: the player turns a ring, a far gravity point turns with it, and the
 * ball rolls towards that point until it meets the exit or the hole. Each open update sets the
 * hover image, moves the ball with RollBall and then handles m_iState, so an exit or a loss found
 * by the roll is acted on in the same update. TurnRing moves the gravity point that the next roll
 * reads. A loss plays its movie first if there is one and then goes to the dialog, whose closing
 * calls Reset.
 */
#include "minigames/set_g/Tabletop.h"

#include <cmath>
#include <string>
#include <utility>
#include <cstdint>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/SpriteHitTest.h"
#include "data/MiniGameDescription.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "gui/XDialog.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/MovieManager.h"

namespace {
constexpr float kTabletopOverlapWord = 20.0f;
constexpr float kTabletopTwoPi = 6.2831854820251465f;
// Degrees in a radian: m_fAngle is in radians, while the ring emitter's direction is given in
// degrees.
constexpr float kTabletopDegrees = 57.2957763671875f;
constexpr int kTabletopImageNormal = 1, kTabletopImageHover = 2, kTabletopImageKept = 3;

engVector TabletopHotSpot(const Sprite* image) { return image ? engVector{image->hotX, image->hotY} : engVector{}; }

// The point turned by d about the centre, the way the ring turns its emitter and gravity point.
engVector TabletopTurned(const engVector& p, const engVector& r, float d) {
    // A quarter turn, d = pi / 2, takes a point 10 to the right of the centre, (10, 0), to (0,
    // -10). That is the sense in which TurnRing lowers m_fAngle, so ring, emitter and gravity
    // point stay together.
    const float c = std::cos(d), s = std::sin(d);
    return {r.x + c * (p.x - r.x) + s * (p.y - r.y), r.y + c * (p.y - r.y) - s * (p.x - r.x)};
}
}  // namespace

CTabletop::CTabletop() = default;

CTabletop::~CTabletop() {
    StopAmbient();
    SetHintButtonState(0);
    DestroyRingEmitter();
    if (m_pLoseMovie) GetMovieManager().DestroyMovie(m_pLoseMovie);
    m_pLoseMovie = nullptr;
    DestroyRecordParticleEmitters(*this);
}

bool CTabletop::Init() {
    const bool done = TemplateGameInit(*this);
    FindDialogOnce(m_pLoseDialog, kLoseDialog, &CTabletop::OnLoseDialogClosed);
    return done;
}

void CTabletop::OnLoseDialogClosed(uintptr_t, uintptr_t game) {
    // The number is read back as a SetTemplateGame pointer and only then cast down, so it has to
    // be made from a pointer of that type. Going straight to CTabletop would leave out any
    // adjustment between base and derived class.
    static_cast<CTabletop*>(reinterpret_cast<SetTemplateGame*>(game))->Reset();
}

bool CTabletop::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CTabletop::StopAmbient() {
    if (!m_AmbientChannel) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(m_AmbientChannel.get());
}

void CTabletop::DestroyRingEmitter() {
    if (m_RingEmitter < 0) return;
    if (IParticleService* particles = GetMediaServices().particles) particles->DestroyEmitter(m_RingEmitter);
    // -1 marks that there is no emitter, so another call does nothing and Reset can call this
    // every time.
    m_RingEmitter = -1;
}

// ---- set-up, state ----

bool CTabletop::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    if (!m_pLoseMovie && !words.steam_wrong_anim.empty()) {
        m_pLoseMovie = GetMovieManager().CreateMovie(words.steam_wrong_anim);
        if (!m_pLoseMovie) NoteBadData("the movie \"" + words.steam_wrong_anim + "\" is not declared: the dialog opens at once");
    }
    if (IParticleService* particles = GetMediaServices().particles)
        for (TSpriteStates& sprite : words.Sprites_Desc_States) {
            // A sprite that already has an emitter keeps it, so reading the description again does
            // not create a second one.
            if (sprite.particle_fx.empty() || sprite.particleFxEmitter >= 0) continue;
            sprite.particleFxEmitter = particles->CreateEmitter(sprite.particle_fx);
            if (sprite.particleFxEmitter < 0) continue;
            particles->StartEmitter(sprite.particleFxEmitter);
            const engVector at = sprite.position + sprite.particle_fx_delta;
            particles->SetEmitterPosition(sprite.particleFxEmitter, at.x, at.y, true);
            sprite.m_fCountdown = sprite.timer;
        }
    m_pBall = GetSpriteById(kBallId);
    m_pRing = GetSpriteById(kRingId);
    m_pSptLabyr = GetSpriteById(kLabyrinthId);
    m_pHoverSprite = nullptr;
    // A missing sprite is only noted here. The later steps test their pointers: without a ball
    // nothing rolls, without a labyrinth nothing blocks it, and without an exit the game cannot be
    // solved.
    for (const auto& [id, name] : {std::pair<int, const char*>{kBallId, "ball"}, {kRingId, "ring"},
                                   {kLabyrinthId, "labyrinth"}, {kHoleId, "hole"}, {kExitId, "exit"}})
        if (!GetSpriteById(id)) NoteBadData(std::string("no ") + name + " (sprite " + std::to_string(id) + "): its steps are left out");
    if (m_pRing) m_GravityPoint = m_pRing->position + engVector{kGravityDistance, 0};
    m_iState = kFree;
    Reset();
    StampGate();
    return read;
}

void CTabletop::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        sprite.m_fAngle = static_cast<float>(sprite.first_angle);
    }
    // The gravity point starts level with the ring's centre, kGravityDistance along x, so the ball
    // first rolls in that direction.
    if (m_pRing) m_GravityPoint = m_pRing->m_vStartPosition + engVector{kGravityDistance, 0};
    // TurnRing has moved the old emitter and changed its direction, so it is replaced by a new one
    // at "fire_position". It has to be destroyed before the handle is overwritten.
    DestroyRingEmitter();
    if (IParticleService* particles = GetMediaServices().particles; particles && !words.fire_anim.empty()) {
        m_RingEmitter = particles->CreateEmitter(words.fire_anim);
        if (m_RingEmitter >= 0) {
            particles->StartEmitter(m_RingEmitter);
            particles->SetEmitterPosition(m_RingEmitter, Finite(words.fire_position.x), Finite(words.fire_position.y),
                                          true);
        }
    }
    m_iState = kFree;
}

std::optional<std::string> CTabletop::SaveState() {
    // Saving also silences the ambient sound; Update starts it again the next time it runs with
    // the gate open.
    StopAmbient();
    return SaveEmptyIntState();
}

// SaveState writes no positions, so there is nothing to restore and the text is ignored.
bool CTabletop::LoadState(const char*) { return false; }

// ---- the frame ----

void CTabletop::StepEmitters(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    if (!particles) return;
    if (m_RingEmitter >= 0) particles->UpdateEmitter(m_RingEmitter, dt);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.visible || sprite.particleFxEmitter < 0) continue;
        particles->UpdateEmitter(sprite.particleFxEmitter, dt);
        // A "timer" of 0 or less leaves the emitter running. With 2 it runs for about two seconds,
        // rests for two and so on; accept_good_state is true during the rest.
        if (!(sprite.timer > 0.0f)) continue;
        sprite.m_fCountdown -= dt;
        if (sprite.m_fCountdown >= 0.0f) continue;
        sprite.m_fCountdown = sprite.timer;
        if (sprite.accept_good_state) {
            sprite.accept_good_state = false;
            particles->StartEmitter(sprite.particleFxEmitter);
        } else {
            sprite.accept_good_state = true;
            particles->StopEmitter(sprite.particleFxEmitter, false);
        }
    }
}

void CTabletop::Update(float dt) {
    if (ModalDialogStops()) return;
    // The emitters are stepped before the gate is tested, so they move while input is still
    // closed.
    StepEmitters(dt);
    if (!InputGateOpen()) return;
    // The ambient sound is started again whenever its channel is no longer playing, which keeps it
    // going without a loop flag.
    if (!words.user_sound1.empty())
        if (ISoundService* sounds = GetMediaServices().sound; sounds && !(m_AmbientChannel && sounds->IsPlaying(m_AmbientChannel.get())))
            m_AmbientChannel = sounds->Play(words.user_sound1, false, "");
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* hovered = FindVisibleSpriteAt(pointer.at);
    SetCursorFromSprite(hovered);
    StepHover(hovered);
    // The ball keeps rolling while the ring is held and while it is free; only the loss movie
    // stops it.
    if (m_iState != kLossMovie) RollBall(dt);
    switch (m_iState) {
        case kFree:
            // The test of hovered itself matters when there is no ring: two null pointers would
            // compare equal. The button only has to be down, so dragging onto the ring also takes
            // hold of it.
            if (hovered && hovered == m_pRing && pointer.held) {
                // The turn is measured from this point, so the ring does not jump when it is
                // taken.
                m_LastMouse = pointer.at;
                if (m_pSptLabyr) PlayDataSound(m_pSptLabyr->user_sound1, "m_pSptLabyr->m_srUserSound1.c_str()");
                m_iState = kRingHeld;
            }
            break;
        case kRingHeld:
            if (!pointer.held) {
                if (m_pSptLabyr) PlayDataSound(m_pSptLabyr->user_sound2, "m_pSptLabyr->m_srUserSound2.c_str()");
                m_iState = kFree;
            }
            // Also runs in the update that releases the ring, so the last bit of movement counts.
            // The pointer does not need to stay over the ring while the button is held.
            if (pointer.at.x != m_LastMouse.x || pointer.at.y != m_LastMouse.y) TurnRing(pointer.at);
            break;
        case kSolved:
            StopAmbient();
            completeFlag = true;
            break;
        case kLossMovie:
            if (m_pLoseMovie) m_pLoseMovie->Update(dt);
            if (!m_pLoseMovie || m_pLoseMovie->IsFinished()) {
                ShowFoundDialogOrReset(m_pLoseDialog);
                m_iState = kFree;
            }
            break;
        default: break;
    }
    StepHintButton();
}

void CTabletop::StepHover(TSpriteStates* hovered) {
    if (hovered && hovered->mutex != 0 && hovered->m_nImage < kTabletopImageHover)
        SetSpriteImage(hovered, kTabletopImageHover);
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kTabletopImageKept)
        SetSpriteImage(m_pHoverSprite, kTabletopImageNormal);
    m_pHoverSprite = hovered;
}

Sprite* CTabletop::BallImage() const { return MaskOrShownSpriteImage(m_pBall); }

bool CTabletop::BallMeets(const engVector& ballAt, const TSpriteStates* sprite, bool hotSpotCorrected) const {
    Sprite* ball = BallImage();
    // A missing ball picture or mask counts as not touching, so a labyrinth without a mask blocks
    // nothing.
    if (!ball || !sprite || !sprite->m_pMaskSprite) return false;
    // With a mask hot spot of (40, 40) and a sprite at (100, 100) the mask is tested at (60, 60)
    // when corrected and at (100, 100) when not. RollBall passes false for the hole.
    const engVector at = hotSpotCorrected ? sprite->position - TabletopHotSpot(sprite->m_pMaskSprite) : sprite->position;
    return TestSpritesOverlap(ball, ballAt - TabletopHotSpot(ball), sprite->m_pMaskSprite, at, kTabletopOverlapWord, 0, 0,
                              false);
}

void CTabletop::RollBall(float dt) {
    if (!m_pBall) return;
    // The direction points from the gravity point to the ball, which is why the step is subtracted
    // below. With the ball at (100, 100), gravity at (1100, 100), speed 50 and dt 0.1, the step is
    // (-5, 0) and the ball moves to (105, 100).
    m_FallDir = Vector2Normalize(m_pBall->position - m_GravityPoint);
    // A speed below 0 rolls the ball against the tilt.
    const engVector step = m_FallDir * (Finite(m_pBall->speed) * (dt > 0.0f ? dt : 0.0f));
    const engVector here = m_pBall->position;
    // The full step is tried first, then its x part, then its y part, and the first place clear of
    // the labyrinth is taken. This lets the ball slide along a wall it meets at a slant; if all
    // three are blocked it stays put.
    for (const engVector& trial : {here - step, here - engVector{step.x, 0}, here - engVector{0, step.y}})
        if (!BallMeets(trial, m_pSptLabyr)) {
            m_pBall->position = trial;
            break;
        }
    if (BallMeets(m_pBall->position, GetSpriteById(kExitId))) m_iState = kSolved;
    // Tested after the exit, so a ball touching both ends in a loss when there is a loss movie,
    // because kLossMovie replaces kSolved.
    if (!BallMeets(m_pBall->position, GetSpriteById(kHoleId), false)) return;
    if (m_pSptLabyr) PlayDataSound(m_pSptLabyr->user_sound3, "m_pSptLabyr->m_srUserSound3.c_str()");
    if (m_pLoseMovie) {
        m_pLoseMovie->SetPosition(m_pBall->position + engVector{Finite(words.gun_delta_pos.x), Finite(words.gun_delta_pos.y)});
        m_pLoseMovie->Reset(false);
        m_iState = kLossMovie;
    } else {
        ShowFoundDialogOrReset(m_pLoseDialog);
    }
}

void CTabletop::TurnRing(const engVector& mouse) {
    if (!m_pRing) return;
    KeepDataSoundPlaying(m_pRing->user_sound1, "m_pRing->m_srUserSound1.c_str()");
    // The mouse is measured against the ring's place on the screen (the field origin added; a mend:
    // against its field place the turn would be measured one origin off the ring the player holds).
    const engVector centre = m_vFieldOrigin + m_pRing->position;
    // With the centre at (0, 0) and the mouse going from (10, 0) to (0, -10), the two angles are
    // pi and pi / 2, so d is pi / 2 and the gravity point follows the mouse.
    const engVector from = centre - m_LastMouse, to = centre - mouse;
    float d = std::atan2(from.y, from.x) - std::atan2(to.y, to.x);
    // The difference of two atan2 results can be negative; adding a full turn gives the same
    // rotation. A quarter turn the other way becomes three quarters.
    if (d < 0.0f) d += kTabletopTwoPi;
    // Moved on at each turn, so the next call measures only the new movement.
    m_LastMouse = mouse;
    m_pRing->m_fAngle -= d;
    WrapAngle(m_pRing->m_fAngle);
    if (m_RingEmitter >= 0)
        if (IParticleService* particles = GetMediaServices().particles) {
            // Uses the ring's new angle, so it has to come after the turn above.
            particles->SetEmitterDirectionMode(m_RingEmitter, words.arroy_rotation - m_pRing->m_fAngle * kTabletopDegrees, false);
            const engVector r = AbsolutePosition(words.Sprites_Desc_States, *m_pRing);
            // The emitter turns from where it stands now.
            engVector at;
            particles->GetEmitterPosition(m_RingEmitter, &at);
            at = TabletopTurned(at, r, d);
            particles->SetEmitterPosition(m_RingEmitter, at.x, at.y, true);
        }
    // Turned about the ring's field position, without the origin, because RollBall compares the
    // gravity point with the ball's field position. The labyrinth sprite is not turned: the walls
    // stay put and only the pull changes.
    m_GravityPoint = TabletopTurned(m_GravityPoint, m_pRing->position, d);
}

// ---- drawing ----

void CTabletop::Render() {
    IParticleService* particles = GetMediaServices().particles;
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.visible) continue;
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (!images.empty() && images[0]) {
            const engVector at = m_vFieldOrigin + sprite.position;
            RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        }
        // Each emitter is drawn right after its sprite, so sprites later in the list cover it. It
        // is drawn even if the sprite has no picture.
        if (particles && sprite.particleFxEmitter >= 0) particles->RenderEmitter(sprite.particleFxEmitter);
    }
    if (m_iState == kLossMovie && m_pLoseMovie && !m_pLoseMovie->IsFinished()) {
        // The top byte of the colour is its alpha: 0x80FFFFFF gives 128, so the movie fades with
        // the sprites.
        m_pLoseMovie->SetAlpha(static_cast<uint8_t>(colour >> 24));
        m_pLoseMovie->Render();
    }
    // Drawn last, so the ring's particles lie over the sprites and the loss movie.
    if (particles && m_RingEmitter >= 0 && particles->IsWorking(m_RingEmitter)) particles->RenderEmitter(m_RingEmitter);
}
