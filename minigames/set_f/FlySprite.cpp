#include "minigames/set_f/FlySprite.h"

#include <cmath>
#include <string>

#include "core/Angles.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SpriteRecordOps.h"
#include "minigames/shared/TemplateBodies.h"

namespace {
constexpr float kFlySpriteTwoPi = 6.2831853f;
constexpr float kFlySpriteQuarter = 1.5707964f;
}  // namespace

CFlySprite::~CFlySprite() = default;

bool CFlySprite::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pHoverSprite = nullptr;
    m_pFlyer = FindSpriteByMutex(kFlyerMutex);
    m_pTarget = FindSpriteByMutex(kTargetMutex);
    TSpriteStates* obstacle = FindSpriteByMutex(kObstacleMutex);
    m_pObstacleImage = obstacle ? MaskOrShownSpriteImage(obstacle) : nullptr;
    if (m_pFlyer && !m_pTarget) NoteBadData("no target (\"mutex\" 300); the flight goes on and never ends");
    if (!m_pFlyer && read) NoteBadData("no flyer (\"mutex\" 100); nothing flies");
    m_nPhase = kPhaseStart;
    StampGate();
    return read;
}

void CFlySprite::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.position = sprite.m_vStartPosition;
    m_nPhase = kPhaseStart;
}

engVector CFlySprite::SteeredDirection() const {
    const float divisor = Finite(words.arroy_rotation);
    // No divisor steers nothing (it divided by it).
    if (divisor == 0.0f) return m_vDirection;
    const float angle = m_fSteer / divisor / kFlySpriteTwoPi;
    if (!std::isfinite(angle)) return m_vDirection;
    return RotateVector(m_vDirection, angle, kSmallestTurn, false);
}

void CFlySprite::StepFlight(float dt, TSpriteStates* hovered, bool held, const engVector& pointer) {
    // mend: the handle's bounds and place are in the field's frame, where it is drawn; given the
    // pointer's screen x, as written, the handle would stand one field origin away from the pointer.
    const float x = pointer.x - m_vFieldOrigin.x;
    if (held && hovered && hovered->mutex == kHandleMutex && hovered->min_height < x && x < hovered->max_height) {
        hovered->position.x = x;
        m_fSteer = hovered->position.x - hovered->m_vStartPosition.x;
    }
    m_vDirection = SteeredDirection();
    // Nothing waits on the flight: a "speed" below 0 flies against the steered way.
    const engVector next = m_pFlyer->position - m_vDirection * (Finite(m_pFlyer->speed) * dt);
    Sprite* flyer = ShownSpriteImage(m_pFlyer);
    if (TestSpritesOverlap(flyer, next, m_pObstacleImage, {}, 0.0f, 0, 0, false)) {
        m_vDirection = VectorAngle(m_vDirection) <= kFlySpriteQuarter ? ReflectVector(m_vDirection, {0.0f, -1.0f})
                                                                       : ReflectVector(m_vDirection, {-1.0f, 0.0f});
    } else {
        m_pFlyer->position = next;
    }
    if (!m_pTarget) return;
    if (TestSpritesOverlap(flyer, m_pFlyer->position, MaskOrShownSpriteImage(m_pTarget), m_pTarget->position, 0.0f, 0, 0, false))
        m_nPhase = kPhaseWon;
}

void CFlySprite::Update(float dt) {
    if (!InputAllowed()) return;
    const bool held = GetLocationHost().KeyHeld(CFieldMiniGame::kLeftButton);
    const engVector pointer = PointerNow();
    TSpriteStates* hovered = FindVisibleSpriteAt(pointer);
    if (hovered) SetCursorFromSprite(hovered);
    StepHover(hovered);
    if (m_nPhase == kPhaseStart && m_pFlyer) {
        m_vRisePoint = m_pFlyer->position - engVector{0.0f, Finite(m_pFlyer->min_height)};
        m_vDirection = Vector2Normalize(m_pFlyer->position - m_vRisePoint);
        m_nPhase = kPhaseRise;
    }
    if (m_nPhase == kPhaseRise) {
        // mend (rule D): the flight waits on the rise, which a "speed" of 0 never ends and one below 0
        // drives away from its height for ever; without a speed above 0 the rise ends at once.
        const float speed = Finite(m_pFlyer->speed);
        if (speed > 0.0f) {
            m_pFlyer->position = m_pFlyer->position - m_vDirection * (speed * dt);
        } else {
            NoteBadData("the flyer has no \"speed\" above 0; its rise ends at once");
            m_pFlyer->position = m_vRisePoint;
        }
        if (IsPointWithinDistance(m_pFlyer->position, m_vRisePoint, kRiseReached)) m_nPhase = kPhaseFlight;
    } else if (m_nPhase == kPhaseFlight) {
        StepFlight(dt, hovered, held, pointer);
    }
    if (m_nPhase == kPhaseWon) completeFlag = true;
    StepHintButton();
}

void CFlySprite::Render() { RenderSpriteImages(*this); }
