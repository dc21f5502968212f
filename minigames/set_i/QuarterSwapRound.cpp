/*
 * Runs a puzzle in which two chosen pieces trade places around a centre. Choose fills
 * m_pSwapSprite1 and then m_pSwapSprite2, FormCorner decides whether the pair may swap, StartSwap
 * records the goals, and StepSwap moves both pieces on each update until they arrive. Only then
 * does AllOnTargets decide between solved and waiting. InitFromDescription has to set the pieces'
 * turns beforehand, because FormCorner works from them.
 */
#include "minigames/set_i/QuarterSwapRound.h"

#include <cmath>
#include <vector>

#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "game/LocationHost.h"
#include "minigames/shared/CentreSwapState.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSetUps.h"

namespace {
constexpr int kQuarterLeftButton = 1;
constexpr float kQuarterPi = 3.1415927f, kQuarterTwoPi = 6.2831853f;

// The direction of the offset in [0, 2 pi).
float QuarterAngleOf(const engVector& offset) {
    float angle = std::atan2(offset.y, offset.x);
    if (angle < 0.0f) angle += kQuarterTwoPi;
    // A tiny negative angle plus two pi can round to two pi itself; it becomes 0 to keep the range
    // half open.
    return angle >= kQuarterTwoPi ? 0.0f : angle;
}

float QuarterWrapped(float angle) {
    // fmod keeps the sign of its input, so -1 stays -1 and is lifted to about 5.28, while 7.85
    // comes down to about 1.57.
    angle = std::fmod(angle, kQuarterTwoPi);
    return angle < 0.0f ? angle + kQuarterTwoPi : angle;
}
}  // namespace

CHalfSwap::~CHalfSwap() = default;

bool CHalfSwap::Init() { return TemplateGameInit(*this); }

bool CHalfSwap::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// ---- set-up ----

bool CHalfSwap::InitFromDescription(const std::string& fileName) {
    // The list may be read anew: what pointed into it goes.
    m_pHoverSprite = m_pSwapSprite1 = m_pSwapSprite2 = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsPiece(sprite)) continue;
        // With the centre at (0,0), a piece at (0,100) gets a quarter turn, pi/2, or 3 pi/2 with
        // "accept_good_state".
        const float facing = QuarterAngleOf(sprite.position - words.border_local_position);
        sprite.m_fAngle = QuarterWrapped(facing + (sprite.accept_good_state ? kQuarterPi : 0.0f));
    }
    // The gate, once passed, stays open through the resets that run this again.
    StampGate();
    // Rule (D), then no speed is a speed of 1.
    words.coeff_swap = SpeedOf(words.coeff_swap);
    if (words.coeff_swap == 0.0f) words.coeff_swap = 1.0f;
    words.step = SpeedOf(words.step);
    if (words.step == 0.0f) words.step = 1.0f;
    return read;
}

void CHalfSwap::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kLookNormal);
        // Places go back before InitFromDescription runs, since it derives each turn from the
        // current position.
        sprite.position = sprite.m_vStartPosition;
    }
    InitFromDescription("");
    ClearChoice();
    m_nGameState = kWaiting;
}

void CHalfSwap::ClearChoice() {
    SetSpriteImage(m_pSwapSprite1, kLookNormal);
    SetSpriteImage(m_pSwapSprite2, kLookNormal);
    m_pSwapSprite1 = m_pSwapSprite2 = nullptr;
}

// ---- tests ----

bool CHalfSwap::AllOnTargets() const {
    // Exact comparison works because StepSwap finishes by copying stored positions, not by
    // computing points on the orbit.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(sprite) && !(sprite.position == sprite.need_position)) return false;
    return true;
}

bool CHalfSwap::FormCorner(const TSpriteStates& a, const TSpriteStates& b) const {
    if (a.position == b.position) return true;
    const engVector c = words.border_local_position;
    const engVector da = a.position - c, db = b.position - c;
    const float r = da.Length(), rb = db.Length();
    // A piece on the centre has no direction, and its zero length would be divided by below.
    if (r == 0.0f || rb == 0.0f) return false;
    const float dot = (da.x * db.x + da.y * db.y) / (r * rb);
    // A cosine under 0.1 accepts directions within about 5.7 degrees of a right angle; the negated
    // test also turns away a NaN.
    if (!(std::fabs(dot) < kCornerCosine)) return false;
    // Each edge point lies a quarter turn on from the piece's own turn, at the first piece's
    // radius. Around (0,0), a at (100,0) with turn 0 reaches (100,100). A b at (0,100) meets it
    // there with turn 3 pi/2, but with turn pi/2 it reaches (-100,100) and the pair is refused.
    const engVector edgeA = a.position + engVector{std::cos(a.m_fAngle + kQuarterPi / 2), std::sin(a.m_fAngle + kQuarterPi / 2)} * r;
    const engVector edgeB = b.position + engVector{std::cos(b.m_fAngle + kQuarterPi / 2), std::sin(b.m_fAngle + kQuarterPi / 2)} * r;
    return (edgeA - edgeB).Length() < kEdgeReach;
}

// ---- the frame ----

void CHalfSwap::StepHover(TSpriteStates* hit) {
    // The looks are ordered, so hovering raises only a normal piece, and leaving it lowers only a
    // look below chosen; a chosen piece stays marked.
    if (hit && IsPiece(*hit) && hit->m_nImage < kLookHover) SetSpriteImage(hit, kLookHover);
    if (m_pHoverSprite && IsPiece(*m_pHoverSprite) && m_pHoverSprite != hit && m_pHoverSprite->m_nImage < kLookChosen)
        SetSpriteImage(m_pHoverSprite, kLookNormal);
    m_pHoverSprite = hit;
}

void CHalfSwap::Update(float) {
    // Input once more than 700 ms have passed.
    if (!m_bInputReady) m_bInputReady = InputGateOpen(kInputGateMs + 1);
    // A dialog also halts a running swap, while the hint button is stepped on both paths.
    if (!m_bInputReady || ModalDialogStops()) {
        StepHintButton();
        return;
    }
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hovered = FindSpriteAtPixel(pointer);
    SetCursorFromSprite(hovered);
    StepHover(hovered);
    // Releases count only while waiting, so the chosen pair cannot change during a swap.
    if (m_nGameState == kWaiting) {
        if (hovered && IsPiece(*hovered) && host.KeyWentUp(kQuarterLeftButton)) Choose(*hovered);
    } else if (m_nGameState == kSwapping) {
        StepSwap();
    } else if (m_nGameState == kSolved) {
        completeFlag = true;
    }
    StepHintButton();
}

void CHalfSwap::Choose(TSpriteStates& piece) {
    SetSpriteImage(&piece, kLookChosen);
    PlayDataSound(piece.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    if (!m_pSwapSprite1) m_pSwapSprite1 = &piece;
    else if (!m_pSwapSprite2) m_pSwapSprite2 = &piece;
    if (!m_pSwapSprite1 || !m_pSwapSprite2) return;
    // Releasing on the same piece twice takes the choice back.
    if (m_pSwapSprite1 == m_pSwapSprite2) {
        SetSpriteImage(&piece, kLookNormal);
        m_pSwapSprite1 = m_pSwapSprite2 = nullptr;
        return;
    }
    // A refused pair loses both choices, so the next release starts a new pair.
    if (!FormCorner(*m_pSwapSprite1, *m_pSwapSprite2)) {
        ClearChoice();
        return;
    }
    StartSwap();
}

void CHalfSwap::StartSwap() {
    TSpriteStates& a = *m_pSwapSprite1;
    TSpriteStates& b = *m_pSwapSprite2;
    const engVector c = words.border_local_position;
    // Turns and places are crossed over before anything moves; StepSwap ends on these stored
    // values.
    a.m_fTargetAngle = b.m_fAngle;
    b.m_fTargetAngle = a.m_fAngle;
    a.m_vTargetPosition = b.position;
    b.m_vTargetPosition = a.position;
    m_fOrbitAngle = m_fOrbitStart = QuarterAngleOf(a.position - c);
    m_fOrbitTarget = QuarterAngleOf(b.position - c);
    // Both pieces share the mean distance while they orbit: 100 and 104 give 102.
    m_fOrbitRadius = ((a.position - c).Length() + (b.position - c).Length()) / 2.0f;
    m_nGameState = kSwapping;
}

void CHalfSwap::StepSwap() {
    if (!m_pSwapSprite1 || !m_pSwapSprite2) {
        m_nGameState = kWaiting;
        return;
    }
    TSpriteStates& a = *m_pSwapSprite1;
    TSpriteStates& b = *m_pSwapSprite2;
    KeepDataSoundPlaying(a.move_sound, "m_pSwapSprite1->m_srMoveSound.c_str()");
    KeepDataSoundPlaying(b.move_sound, "m_pSwapSprite2->m_srMoveSound.c_str()");
    bool turning = ApproachAngle(m_fOrbitAngle, m_fOrbitTarget, words.step);
    // The call stands left of the "||" so that it runs even when the orbit is still turning;
    // swapped round, the pieces would wait for it.
    turning = ApproachAngle(a.m_fAngle, a.m_fTargetAngle, words.coeff_swap) || turning;
    turning = ApproachAngle(b.m_fAngle, b.m_fTargetAngle, words.coeff_swap) || turning;
    const engVector c = words.border_local_position;
    // The second piece mirrors the first: with start 0 and target 90 degrees, the first at 30 puts
    // the second at 60, so it runs from 90 down to 0.
    const float phi = m_fOrbitTarget - m_fOrbitAngle + m_fOrbitStart;
    a.position = c + engVector{std::cos(m_fOrbitAngle), std::sin(m_fOrbitAngle)} * m_fOrbitRadius;
    b.position = c + engVector{std::cos(phi), std::sin(phi)} * m_fOrbitRadius;
    if (turning) return;
    // The exact places replace the orbit's rounded, averaged ones before AllOnTargets compares
    // them.
    a.position = a.m_vTargetPosition;
    b.position = b.m_vTargetPosition;
    ClearChoice();
    m_nGameState = AllOnTargets() ? kSolved : kWaiting;
}

// ---- drawing and state ----

void CHalfSwap::Render() { RenderAllSpriteImages(*this); }

std::optional<std::string> CHalfSwap::SaveState() { return SaveSpritePositionsSwapValuesAndTurns(words.Sprites_Desc_States); }

bool CHalfSwap::LoadState(const char* text) { return LoadSpritePositionsSwapValuesAndTurns(text, words.Sprites_Desc_States); }
