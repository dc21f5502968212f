/*
 * Flies a particle emitter across the field and turns it at mirrors the player rotates. Set-up
 * keeps a pointer to the beam's record in the sprite list: position and emitter id live there,
 * while the current direction and the last mirror live in the game object. Each update handles the
 * pointer before the beam, so a press changes the angle that MirrorStep and TurnedDirection read
 * when the head touches that mirror. RestartBeam stops the emitter, and MoveBeam launches the beam
 * whenever it finds the emitter idle.
 */
#include "minigames/set_k/GameMirror.h"

#include <cmath>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "data/MiniGameRecords.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kGameMirrorHintOff = 0;
constexpr float kGameMirrorQuarterPi = 3.1415927f * 0.25f;
// A step number of 16 digits is far past any angle the game keeps.
constexpr double kGameMirrorLargestStep = 1.0e15;

// New direction by the beam's direction (rows) and the mirror's step (columns).
constexpr int kGameMirrorTurns[4][4] = {{3, 0, 1, 2}, {0, 3, 0, 1}, {1, 2, 3, 0}, {0, 1, 2, 3}};

float GameMirrorStartAngle(const TSpriteStates& sprite) {
    return static_cast<float>(sprite.first_state) * kGameMirrorQuarterPi;
}
}  // namespace

CGameMirror::~CGameMirror() {
    SetHintButtonState(kGameMirrorHintOff);
    DestroyBeamEmitter();
}

bool CGameMirror::Init() { return TemplateGameInit(*this); }

bool CGameMirror::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

int CGameMirror::BeamEmitter() const { return m_pBeam ? m_pBeam->particleFxEmitter : -1; }

// The id stays in the record after this call, so the caller must drop m_pBeam or be going away
// itself.
void CGameMirror::DestroyBeamEmitter() {
    IParticleService* particles = GetMediaServices().particles;
    if (m_pBeam && m_pBeam->particleFxEmitter >= 0 && particles) particles->DestroyEmitter(m_pBeam->particleFxEmitter);
}

bool CGameMirror::InitFromDescription(const std::string& fileName) {
    // A second set-up (a restore) reads the list anew: the emitter of the old beam goes first.
    DestroyBeamEmitter();
    // These point into the sprite list that the read below fills, so they are cleared first and
    // the beam is looked up again afterwards.
    m_pBeam = m_pLastMirror = m_pHoverSprite = nullptr;
    m_nBeamDirection = -1;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kBeamMutex) m_pBeam = &sprite;
        if (sprite.mutex == kMirrorMutex) sprite.m_fAngle = GameMirrorStartAngle(sprite);
    }
    IParticleService* particles = GetMediaServices().particles;
    if (m_pBeam && m_pBeam->particleFxEmitter < 0 && particles && !m_pBeam->particle_fx.empty())
        m_pBeam->particleFxEmitter = particles->CreateEmitter(m_pBeam->particle_fx);
    m_rcBeamField.Clear();
    if (words.points.size() == 2)
        for (const engVector& corner : words.points) {
            const engVector at = m_vFieldOrigin + engVector{Finite(corner.x), Finite(corner.y)};
            m_rcBeamField.Encapsulate(at.x, at.y);
        }
    StampGate();
    return read;
}

int CGameMirror::MirrorStep(float angle) {
    // Five eighths give 5.5, cut to 5, remainder 1: half a turn more is the same mirror line. The
    // remainder keeps its sign, so minus two eighths give -1, which TurnedDirection answers with
    // an unchanged direction. NaN and huge values must be caught before the cast, which is
    // undefined for them.
    const double steps = std::trunc(static_cast<double>(angle) / kEighthTurn + 0.5);
    if (!std::isfinite(steps) || std::fabs(steps) > kGameMirrorLargestStep) return -1;
    const long long step = static_cast<long long>(steps) % 4;
    return step < 0 ? -1 : static_cast<int>(step);
}

int CGameMirror::TurnedDirection(int direction, int mirrorStep) {
    if (direction < 0 || direction > 3 || mirrorStep < 0 || mirrorStep > 3) return direction;
    // Direction 0 at a mirror of step 2 reads row 0, column 2 and leaves as direction 1.
    return kGameMirrorTurns[direction][mirrorStep];
}

engVector CGameMirror::DirectionVector(int direction) {
    const float unit = 1.0f / std::sqrt(2.0f);
    switch (direction) {
        case 0: return {unit, unit};
        case 1: return {-unit, unit};
        case 2: return {-unit, -unit};
        case 3: return {unit, -unit};
        default: return {0.0f, 0.0f};
    }
}

void CGameMirror::RestartBeam() {
    if (!m_pBeam) return;
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_pBeam->particleFxEmitter >= 0) particles->StopEmitter(m_pBeam->particleFxEmitter, true);
    m_nBeamDirection = -1;
    m_pBeam->position = m_pBeam->m_vStartPosition;
    // Forgetting the mirror lets the new flight be turned by the one the last flight touched.
    m_pLastMirror = nullptr;
}

void CGameMirror::Update(float dt) {
    engVector pointer;
    if (!BeginPointerStep(pointer)) return;
    TSpriteStates* hovered = PickSpriteAt(pointer);
    SetCursorFromSprite(hovered);
    StepHoverImages(*this, hovered, m_pHoverSprite);
    if (GetLocationHost().KeyWentDown(kLeftButton) && hovered && hovered->mutex == kMirrorMutex) {
        // The angle is never wrapped here; MirrorStep folds it when the beam arrives.
        hovered->m_fAngle += kEighthTurn;
        RestartBeam();
        PlayDataSound(hovered->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
    }
    MoveBeam(dt);
    StepHintButton();
}

void CGameMirror::MoveBeam(float dt) {
    IParticleService* particles = GetMediaServices().particles;
    const int emitter = BeamEmitter();
    if (emitter < 0 || !particles) return;
    // The launching update only sets the direction; movement begins with the following one.
    if (!particles->IsWorking(emitter)) {
        particles->StartEmitter(emitter);
        m_nBeamDirection = m_pBeam->first_state;
        return;
    }
    // A "step" below 0 runs the beam backwards.
    const float speed = Finite(words.step);
    // At speed 200 and a dt of 0.016 the beam covers 3.2 units, about 2.26 along each axis.
    const float s = speed == 0.0f ? 1.0f : speed * dt;
    m_pBeam->position = m_pBeam->position + DirectionVector(m_nBeamDirection) * s;
    const engVector head = m_vFieldOrigin + m_pBeam->position;
    particles->SetEmitterPosition(emitter, head.x, head.y, false);
    particles->UpdateEmitter(emitter, dt);
    if (!m_rcBeamField.TestPoint(head.x, head.y)) RestartBeam();
    TSpriteStates* touched = PickSpriteAt(head);
    if (!touched) return;
    // The head stays over a mirror for several updates, and without the m_pLastMirror test it
    // would be turned and pulled back to the centre in each of them.
    if (touched->mutex == kMirrorMutex && touched != m_pLastMirror) {
        m_pBeam->position = touched->position;
        m_pLastMirror = touched;
        m_nBeamDirection = TurnedDirection(m_nBeamDirection, MirrorStep(touched->m_fAngle));
    } else if (touched->mutex == kTargetMutex) {
        m_pBeam->position = touched->position;
        completeFlag = true;
    }
}

void CGameMirror::Render() {
    const uint32_t colour = DrawColour();
    IParticleService* particles = GetMediaServices().particles;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (!images.empty() && sprite.visible) {
            const engVector at = m_vFieldOrigin + sprite.position;
            RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        }
        // This stands outside the image test, so a beam record without a picture still draws its
        // particles, at its place in the list order.
        if (&sprite == m_pBeam && sprite.particleFxEmitter >= 0 && particles)
            particles->RenderEmitterCapped(sprite.particleFxEmitter, static_cast<uint8_t>(colour >> 24));
    }
}

void CGameMirror::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kMirrorMutex) sprite.m_fAngle = GameMirrorStartAngle(sprite);
    // Without a direction a beam still flying would stand still for ever: it starts again from its
    // source in the next update.
    RestartBeam();
}

// Only the sprite list is handed over: the beam's current direction and last mirror are not saved.
std::optional<std::string> CGameMirror::SaveState() { return SaveSpriteAngles(words.Sprites_Desc_States); }

bool CGameMirror::LoadState(const char* text) { return LoadSpriteAngles(text, words.Sprites_Desc_States); }
