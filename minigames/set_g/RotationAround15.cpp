/*
 * Runs the puzzle as a small phase machine over the sprite list. While the game waits, releasing
 * the button over a rotator makes StartTurn fix the target angle, collect the tokens in reach and
 * work out where each will stop. StepTurn then moves the rotator and those tokens a little each
 * update, and at the end refreshes their images and runs the test that may set the solved phase.
 * The active rotator, the hovered sprite and the turn list are plain pointers into
 * words.Sprites_Desc_States, so they hold only while that vector keeps its elements in place.
 */
#include "minigames/set_g/RotationAround15.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "data/MiniGameRecords.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kRotationAround15LeftButton = 1;
constexpr float kRotationAround15Pi = 3.1415927f;
constexpr float kRotationAround15FullTurn = 6.2831855f;

// The point turned about the centre by the angle, in the sense the rotator is drawn turning.
engVector RotationAround15Orbit(const engVector& centre, const engVector& point, float angle) {
    // Both offsets are taken from the original point before either result is built, so the
    // distance to the centre is kept. With centre 0,0 and a quarter turn, the point 10,0 goes to
    // 0,10.
    const float dx = point.x - centre.x, dy = point.y - centre.y;
    const float c = std::cos(angle), s = std::sin(angle);
    return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}
}  // namespace

CRotationAround15::CRotationAround15() = default;
CRotationAround15::~CRotationAround15() = default;

bool CRotationAround15::Init() { return TemplateGameInit(*this); }

bool CRotationAround15::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CRotationAround15::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The turn list and both sprite pointers refer to elements of the sprite vector, so they are
    // dropped once the description has been read.
    m_vTurnPieces.clear();
    m_pActiveRotator = m_pHoverSprite = nullptr;
    m_nPhase = kWaiting;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
        if (IsToken(&*it)) SetSpriteImage(&*it, IsPieceOnPoint(&*it) ? kImagePlaced : kImageNormal);
    // Runs after the phase is set to waiting, because a layout that already meets the goal must
    // end up in the solved phase.
    CheckAllPiecesPlaced();
    StampGate();
    return read;
}

bool CRotationAround15::IsPieceOnPoint(const TSpriteStates* sprite) const {
    if (!sprite) return false;
    if (!IsToken(sprite)) return true;
    const float tolerance = Finite(words.wait_demo_step);
    for (const engVector& point : sprite->Points)
        if (IsWithinDistance(sprite->position, point, tolerance)) return true;
    return false;
}

// On success this also changes the phase, but on failure it leaves the phase as it was. Callers
// that need a playable state therefore set kWaiting before they call it.
bool CRotationAround15::CheckAllPiecesPlaced() {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (!IsPieceOnPoint(&sprite)) return false;
    m_nPhase = kSolved;
    return true;
}

// The walk goes from the back of the list, so of two overlapping rotators the later one wins. Null
// means that no rotator is under the point.
TSpriteStates* CRotationAround15::FindRotatorAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it) {
        it->m_fSavedAngle = it->m_fAngle;
        if (IsRotator(&*it) && HitTestSprite(point, &*it, nullptr)) return &*it;
    }
    return nullptr;
}

void CRotationAround15::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.m_fAngle = sprite.m_fSavedAngle;
        sprite.position = sprite.m_vStartPosition;
    }
    // Drops a turn that was under way, so no later update can move the tokens away from their
    // start positions.
    m_vTurnPieces.clear();
    m_pActiveRotator = nullptr;
    m_nPhase = kWaiting;
    CheckAllPiecesPlaced();
}

void CRotationAround15::StartTurn(TSpriteStates& rotator) {
    PlayDataSound(rotator.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    m_pActiveRotator = &rotator;
    const float step = Finite(rotator.max_height) * kRotationAround15Pi / 180.0f;
    // The target is left unwrapped and may pass a full turn, since StepTurn compares it with an
    // angle that only grows.
    rotator.m_fTargetAngle = rotator.m_fAngle + step;
    m_nPhase = kTurning;
    m_vTurnPieces.clear();
    const float reach = Finite(rotator.min_length);
    for (TSpriteStates& token : words.Sprites_Desc_States) {
        // Membership is settled once, at the click, so the same tokens travel through the whole
        // turn.
        if (!IsToken(&token) || !IsPointWithinDistance(token.position, rotator.position, reach)) continue;
        m_vTurnPieces.push_back(&token);
        // The final place is worked out from the starting place in one rotation. StepTurn puts the
        // token exactly there, so rounding from the many small steps doesn't build up over several
        // turns.
        token.m_vTargetPosition = RotationAround15Orbit(rotator.position, token.position, step);
    }
}

void CRotationAround15::StepTurn(float dt) {
    TSpriteStates* rotator = m_pActiveRotator;
    if (!rotator) {
        m_nPhase = kWaiting;
        return;
    }
    const float before = rotator->m_fAngle;
    // mend (D): the game waits on the turn; with a "velocity_angle" of 0 or below it would never
    // reach its target, and no click would be taken again.
    const float speed = SpeedOf(rotator->velocity_angle);
    if (speed == 0.0f) NoteBadData("a rotator without \"velocity_angle\" ends its turn at once");
    float angle = speed == 0.0f ? rotator->m_fTargetAngle : before + speed * dt;
    bool ended = false;
    // The last step is cut to the target. From 0 at 2 radians a second with updates of 0.1 s, a 90
    // degree turn (about 1.5708) stands at 1.4 after seven updates; the eighth would give 1.6 and
    // is held at 1.5708.
    if (rotator->m_fTargetAngle <= angle) {
        angle = rotator->m_fTargetAngle;
        ended = true;
    }
    // Must be taken before the wrap below, or the tokens would orbit by the wrapped difference
    // instead of the last small step.
    const float delta = angle - before;
    if (ended && angle >= kRotationAround15FullTurn) WrapAngle(angle);
    rotator->m_fAngle = angle;
    for (TSpriteStates* token : m_vTurnPieces) token->position = RotationAround15Orbit(rotator->position, token->position, delta);
    if (!ended) return;
    for (TSpriteStates* token : m_vTurnPieces) {
        token->position = token->m_vTargetPosition;
        if (IsPieceOnPoint(token)) {
            SetSpriteImage(token, kImagePlaced);
            KeepDataSoundPlaying(token->user_sound1, "pSpt->m_srUserSound1.c_str()");
        } else {
            SetSpriteImage(token, kImageNormal);
        }
    }
    m_vTurnPieces.clear();
    m_pActiveRotator = nullptr;
    // The phase goes back to waiting first, as the check below only ever replaces it with solved.
    m_nPhase = kWaiting;
    CheckAllPiecesPlaced();
}

void CRotationAround15::Update(float dt) {
    // A negative, infinite or NaN time counts as zero, so it can't turn a rotator backwards or
    // spoil the positions.
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    // A running turn is stepped inside this test too, so it stands still while input is not
    // allowed; the hint button is stepped either way.
    if (LatchedInputAllowed(*this)) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* rotator = FindRotatorAt(pointer);
        SetCursorFromSprite(rotator);
        StepHoverImages(*this, rotator, m_pHoverSprite);
        switch (m_nPhase) {
            case kWaiting:
                // Only the waiting phase takes a click, so a second turn can't begin while the
                // turn list is in use.
                if (rotator && host.KeyWentUp(kRotationAround15LeftButton)) StartTurn(*rotator);
                break;
            case kTurning: StepTurn(dt); break;
            default: break;
        }
        if (m_nPhase == kSolved) completeFlag = true;
    }
    StepHintButton();
}

void CRotationAround15::Render() { RenderAllSpriteImages(*this); }

std::optional<std::string> CRotationAround15::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

bool CRotationAround15::LoadState(const char* text) {
    const bool read = LoadSpritePositions(text, words.Sprites_Desc_States);
    CheckAllPiecesPlaced();
    return read;
}
