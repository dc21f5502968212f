/*
 * Moves circles and pieces through a small state machine that Update steps once a frame. A click
 * taken in the waiting state goes through Press to a circle turn, a glide or an orbit; when the
 * motion ends, CheckCircles picks the won or the waiting state. Which circle a piece lies on is
 * not stored: Holds measures it from the positions, so these must be final before a check. The
 * chosen, pressed and hovered sprites are pointers into the description's sprite list.
 */
#include "minigames/set_i/TurningCircles.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "game/LocationHost.h"
#include "minigames/shared/CentreSwapState.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kCirclesLeftButton = 1;
constexpr float kCirclesRadian = 3.1415927f / 180.0f, kCirclesTwoPi = 6.2831853f;

float CirclesAngleOf(const engVector& offset) {
    // atan2 gives -pi to pi, so an offset of (0, -1) comes as -1.5708 and leaves as 4.7124. A tiny
    // negative angle can round up to a full turn when shifted; the last test makes that 0, keeping
    // the result below two pi.
    float angle = std::atan2(offset.y, offset.x);
    if (angle < 0.0f) angle += kCirclesTwoPi;
    return angle >= kCirclesTwoPi ? 0.0f : angle;
}

float CirclesWrapped(float angle) {
    angle = std::fmod(angle, kCirclesTwoPi);
    return angle < 0.0f ? angle + kCirclesTwoPi : angle;
}

engVector CirclesAround(const engVector& centre, float radius, float angle) {
    return centre + engVector{std::cos(angle), std::sin(angle)} * radius;
}
}  // namespace

CRotationAround2::~CRotationAround2() = default;

bool CRotationAround2::Init() { return TemplateGameInit(*this); }

bool CRotationAround2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

void CRotationAround2::LayOut() {
    // One pass in list order: a piece takes its circle's position and turn as they stand at that
    // moment, so it relies on its circle coming earlier in the list.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (IsPiece(sprite)) {
            const TSpriteStates* circle = FindSpriteByMutex(sprite.sequence);
            if (!circle) continue;
            // The saved angle is measured in the field, not on the circle: a piece at 30 degrees
            // on a circle started at 90 stands at 120.
            sprite.m_fSavedAngle = static_cast<float>(sprite.angles) * kCirclesRadian + circle->m_fAngle;
            sprite.position = CirclesAround(circle->position, Finite(sprite.max_height), sprite.m_fSavedAngle);
        } else if (IsCircle(sprite)) {
            sprite.position = CirclesAround(words.border_local_position, Finite(sprite.max_height),
                                            static_cast<float>(sprite.angles) * kCirclesRadian);
            sprite.m_fAngle = CirclesWrapped(static_cast<float>(sprite.first_angle) * kCirclesRadian);
        }
    }
}

bool CRotationAround2::InitFromDescription(const std::string& fileName) {
    // The list may be read anew: what pointed into it goes.
    m_vecTurnPieces.clear();
    m_pPressCircle = m_pHoverSprite = m_pSwapSprite1 = m_pSwapSprite2 = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    LayOut();
    StampGate();
    // Rule (D), then no speed is a speed of 1.
    words.coeff_swap = SpeedOf(words.coeff_swap);
    if (words.coeff_swap == 0.0f) words.coeff_swap = 1.0f;
    words.step = SpeedOf(words.step);
    // With a step of 0 a turn would come no nearer its target and the game would stay in kTurning.
    if (words.step == 0.0f) words.step = 1.0f;
    return read;
}

void CRotationAround2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) SetSpriteImage(&sprite, kLookNormal);
    TSpriteStates* first = m_pSwapSprite1;
    TSpriteStates* second = m_pSwapSprite2;
    InitFromDescription("");
    SetSpriteImage(first, kLookNormal);
    SetSpriteImage(second, kLookNormal);
    m_nGameState = kWaiting;
}

void CRotationAround2::ClearChoice() {
    SetSpriteImage(m_pSwapSprite1, kLookNormal);
    SetSpriteImage(m_pSwapSprite2, kLookNormal);
    m_pSwapSprite1 = m_pSwapSprite2 = nullptr;
}

// ---- tests ----

bool CRotationAround2::Holds(const TSpriteStates& circle, const TSpriteStates& sprite) const {
    // Only the sprite's position counts, and the radius itself is outside: with a min_length of 80
    // a piece at 79 is held and one at 80 is not. Where circles overlap, a piece can count in
    // several.
    return (sprite.position - circle.position).Length() < circle.min_length;
}

bool CRotationAround2::CheckCircles() {
    // The loop goes on after a wrong circle so that the later indicators are updated too. A circle
    // holding pieces worth 3 and 4 is right when its need_state is 7; an empty one sums to 0.
    bool all = true;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (TSpriteStates& circle : sprites) {
        if (!IsCircle(circle)) continue;
        long long sum = 0;
        for (const TSpriteStates& piece : sprites)
            if (IsPiece(piece) && Holds(circle, piece)) sum += piece.need_state;
        TSpriteStates* indicator = FindSpriteByMutex(circle.sequence);
        if (sum != circle.need_state) {
            all = false;
            SetSpriteImage(indicator, kLookNormal);
            continue;
        }
        SetSpriteImage(indicator, kLookChosen);
        if (indicator) PlayDataSound(indicator->press_sound, "pIndicator->m_srPressSound.c_str()");
    }
    return all;
}

// ---- the frame ----

void CRotationAround2::StepHover(TSpriteStates* hit) {
    // Looks from kLookChosen up are left alone here and below, so a chosen piece, a turning circle
    // or a lit indicator does not lose its look to the passing pointer.
    if (hit && hit->mutex != 0 && hit->m_nImage < kLookHover) SetSpriteImage(hit, kLookHover);
    if (m_pHoverSprite && m_pHoverSprite->mutex != 0 && m_pHoverSprite != hit && m_pHoverSprite->m_nImage < kLookChosen)
        SetSpriteImage(m_pHoverSprite, kLookNormal);
    m_pHoverSprite = hit;
}

void CRotationAround2::Update(float dt) {
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    if (!InputGateOpen()) return;  // not even the hint button
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hovered = HitTestSprite(pointer, nullptr, nullptr);
    SetCursorFromSprite(hovered);
    StepHover(hovered);
    switch (m_nGameState) {
        case kWaiting:
            // Clicks are read in this state alone, so no second motion can start over a running
            // one.
            if (hovered && hovered->mutex >= 1 && hovered->mutex <= 2000 && host.KeyWentUp(kCirclesLeftButton)) Press(*hovered);
            break;
        case kTurning: StepCircleTurn(dt); break;
        case kOrbiting: StepOrbit(); break;
        case kGliding: StepGlide(dt); break;
        case kWon: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

void CRotationAround2::Press(TSpriteStates& sprite) {
    // Look 3 is set before the sprite is handled, since ChoosePiece may clear the choice at once;
    // set afterwards, it would stay on a refused piece.
    SetSpriteImage(&sprite, kLookChosen);
    PlayDataSound(sprite.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (IsCircle(sprite)) StartCircleTurn(sprite);
    else if (IsPiece(sprite)) ChoosePiece(sprite);
    // "mutex" 1000 and 2000 keep look 3.
}

void CRotationAround2::StartCircleTurn(TSpriteStates& circle) {
    m_vecTurnPieces.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (&sprite != &circle && sprite.mutex != 0 && Holds(circle, sprite)) m_vecTurnPieces.push_back(&sprite);
    m_pPressCircle = &circle;
    m_nGameState = kTurning;
    // The target is left unwrapped so that the step can compare with a plain >=: from 5.5 radians
    // a quarter turn aims at 7.07, and the finished turn is wrapped to 0.79.
    circle.m_fTargetAngle = circle.m_fAngle + Finite(circle.min_height) * kCirclesRadian;
    ClearChoice();
}

void CRotationAround2::ChoosePiece(TSpriteStates& piece) {
    if (!m_pSwapSprite1) m_pSwapSprite1 = &piece;
    else if (!m_pSwapSprite2) m_pSwapSprite2 = &piece;
    if (!m_pSwapSprite1 || !m_pSwapSprite2) return;
    if (m_pSwapSprite1 == m_pSwapSprite2) {
        ClearChoice();
        return;
    }
    TSpriteStates& a = *m_pSwapSprite1;
    TSpriteStates& b = *m_pSwapSprite2;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    const TSpriteStates *circleA = nullptr, *circleB = nullptr;
    for (const TSpriteStates& circle : sprites) {
        if (!IsCircle(circle)) continue;
        // One circle holding both pieces decides at once, even if earlier circles held one of
        // them. Otherwise the last circle in the list that holds a piece stands for it.
        if (Holds(circle, a) && Holds(circle, b)) {
            a.m_vTargetPosition = b.position;
            b.m_vTargetPosition = a.position;
            m_nGameState = kGliding;
            return;
        }
        if (Holds(circle, a)) circleA = &circle;
        if (Holds(circle, b)) circleB = &circle;
    }
    const bool linked = circleA && circleB &&
                        std::find(circleA->vector_int.begin(), circleA->vector_int.end(), circleB->mutex) != circleA->vector_int.end();
    if (linked && (a.position - b.position).Length() < words.divide_min_lim) {
        const engVector c = words.border_local_position;
        a.m_vTargetPosition = b.position;
        b.m_vTargetPosition = a.position;
        m_fOrbitAngle = m_fOrbitStart = CirclesAngleOf(a.position - c);
        m_fOrbitTarget = CirclesAngleOf(b.position - c);
        // Both pieces ride one ring at their mean distance from the centre: at 100 and 110 units
        // they share 105. StepOrbit therefore sets the exact places at the end.
        m_fOrbitRadius = ((a.position - c).Length() + (b.position - c).Length()) / 2.0f;
        m_nGameState = kOrbiting;
        return;
    }
    ClearChoice();
}

void CRotationAround2::StepCircleTurn(float dt) {
    TSpriteStates* circle = m_pPressCircle;
    if (!circle) {
        m_nGameState = kWaiting;
        return;
    }
    KeepDataSoundPlaying(circle->user_sound_rotate, "m_pPressCircle->m_srRotateSound.c_str()");
    float d = words.step * dt;
    circle->m_fAngle += d;
    const bool reached = circle->m_fAngle >= circle->m_fTargetAngle;
    if (reached) {
        // The overshoot comes off the pieces' share too, so they turn exactly as far as the
        // circle: with 0.07 radians left and a step of 0.10, d becomes 0.07.
        d -= circle->m_fAngle - circle->m_fTargetAngle;
        circle->m_fAngle = circle->m_fTargetAngle;
    }
    for (TSpriteStates* sprite : m_vecTurnPieces) {
        sprite->m_fSavedAngle += d;
        sprite->position = CirclesAround(circle->position, Finite(sprite->max_height), sprite->m_fSavedAngle);
    }
    if (!reached) return;
    circle->m_fAngle = CirclesWrapped(circle->m_fAngle);
    SetSpriteImage(circle, kLookNormal);
    m_pPressCircle = nullptr;
    m_vecTurnPieces.clear();
    m_nGameState = CheckCircles() ? kWon : kWaiting;
}

void CRotationAround2::StepOrbit() {
    if (!m_pSwapSprite1 || !m_pSwapSprite2) {
        m_nGameState = kWaiting;
        return;
    }
    KeepDataSoundPlaying(m_pSwapSprite1->move_sound, "m_pSwapSprite1->m_srMoveSound.c_str()");
    KeepDataSoundPlaying(m_pSwapSprite2->move_sound, "m_pSwapSprite2->m_srMoveSound.c_str()");
    const bool turning = ApproachAngle(m_fOrbitAngle, m_fOrbitTarget, words.coeff_swap);
    const engVector c = words.border_local_position;
    m_pSwapSprite1->position = CirclesAround(c, m_fOrbitRadius, m_fOrbitAngle);
    // The second piece mirrors the first: on an orbit from 0.5 to 1.5, the first at 0.9 puts the
    // second at 1.1, and the first at 1.5 puts it at 0.5.
    m_pSwapSprite2->position = CirclesAround(c, m_fOrbitRadius, m_fOrbitTarget - m_fOrbitAngle + m_fOrbitStart);
    if (turning) return;
    m_pSwapSprite1->position = m_pSwapSprite1->m_vTargetPosition;
    m_pSwapSprite2->position = m_pSwapSprite2->m_vTargetPosition;
    EndExchange();
}

void CRotationAround2::StepGlide(float dt) {
    if (!m_pSwapSprite1 || !m_pSwapSprite2) {
        m_nGameState = kWaiting;
        return;
    }
    KeepDataSoundPlaying(m_pSwapSprite1->move_sound, "m_pSwapSprite1->m_srMoveSound.c_str()");
    KeepDataSoundPlaying(m_pSwapSprite2->move_sound, "m_pSwapSprite2->m_srMoveSound.c_str()");
    const float speed = words.coeff_swap;
    // Both moves are made before their results are joined; inside one && the second piece would
    // wait for the first to land.
    const bool first = MoveTowardsOrLand(m_pSwapSprite1->position, m_pSwapSprite1->m_vTargetPosition, speed, dt,
                                         "an exchanged piece");
    const bool second = MoveTowardsOrLand(m_pSwapSprite2->position, m_pSwapSprite2->m_vTargetPosition, speed, dt,
                                          "an exchanged piece");
    if (first && second) EndExchange();
}

void CRotationAround2::EndExchange() {
    // The angles follow the exchanged places, or the next circle turn would throw each piece back
    // to its old direction. This comes before ClearChoice, which empties both pointers.
    std::swap(m_pSwapSprite1->m_fSavedAngle, m_pSwapSprite2->m_fSavedAngle);
    ClearChoice();
    m_nGameState = CheckCircles() ? kWon : kWaiting;
}

// ---- drawing and state ----

void CRotationAround2::Render() {
    RenderAllSpriteImages(*this);
    const uint32_t colour = DrawColour();
    // The chosen pieces are drawn again after the others, so they stay on top while moving; the
    // first image of the list is used whatever their look.
    for (const TSpriteStates* sprite : {m_pSwapSprite1, m_pSwapSprite2}) {
        if (!sprite || sprite->m_vImages[TSpriteStates::kStatesList].empty()) continue;
        const engVector at = m_vFieldOrigin + sprite->position;
        RenderSprite(sprite->m_vImages[TSpriteStates::kStatesList][0], at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    }
}

// Rule (L): the quarter pieces' writer and reader.
std::optional<std::string> CRotationAround2::SaveState() { return SaveSpritePositionsSwapValuesAndTurns(words.Sprites_Desc_States); }

// Only the sprites are handed over: the game state and the chosen pieces are not restored.
bool CRotationAround2::LoadState(const char* text) { return LoadSpritePositionsSwapValuesAndTurns(text, words.Sprites_Desc_States); }
