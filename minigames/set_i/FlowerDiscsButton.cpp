/*
 * Lets the player turn discs by clicking them and swap two petals by clicking a button that finds
 * them by place, not by selection. Update takes a click only while idle; the turn or exchange it
 * starts is then moved on by StepOwnAnimation once per frame until EndWithSolvedTest returns the
 * game to idle. PressButton leaves the pair in m_pSwapObject1 and m_pSwapObject2 for
 * StepButtonExchange, so nothing may clear these while an exchange runs. SaveState drives the same
 * step function, so a saved motion ends by the same rules as a watched one.
 */
#include "minigames/set_i/FlowerDiscsButton.h"

#include <cmath>
#include <vector>

#include "core/Angles.h"
#include "data/MiniGameRecords.h"
#include "game/LocationHost.h"

namespace {
constexpr int kFlowerButtonLeftButton = 1;

// Cuts off the fraction, so 2.9 gives 2. Finite comes first because casting NaN or an infinity to
// int is undefined.
int FlowerButtonWhole(float value) { return static_cast<int>(SetTemplateGame::Finite(value)); }
}  // namespace

CCollectFlower_2::~CCollectFlower_2() = default;

// A petal whose "sequence" names no sprite is passed over, so with no petal to judge the result is
// true. With "paint" 3 and "need_delta_first_angle" 5, a "sequence" of 5 counts and 4 does not.
// Angles are not tested.
bool CCollectFlower_2::CheckSolved() {
    for (TSpriteStates& petal : words.Sprites_Desc_States) {
        // Every sprite from "mutex" 100 on, the button too: it counts once its "sequence" names a sprite.
        if (!IsPetal(&petal)) continue;
        const TSpriteStates* disc = FindSpriteByMutex(petal.sequence);
        if (!disc) continue;
        const bool rightDisc = petal.sequence == petal.paint || petal.sequence == petal.need_delta_first_angle;
        if (!rightDisc || petal.position != disc->position) return false;
    }
    return true;
}

TSpriteStates* CCollectFlower_2::FindPetalAt(int kind, const engVector& point, float angle) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kind || sprite.position != point) continue;
        // The slack goes on before the wrap so that a difference just under a full turn comes out
        // near zero: 6.28 becomes 6.29 and wraps to about 0.007, a match. Unshifted it would stay
        // 6.28 and miss.
        float apart = std::fabs(angle - sprite.m_fAngle) + kPetalAngleSlack;
        WrapAngle(apart);
        if (apart <= kPetalAngleReach) return &sprite;
    }
    return nullptr;
}

// An entry (3, 2) means the place of disc 3 at two step angles. The outputs are written only once
// the disc is found, so they keep their old values on false.
bool CCollectFlower_2::ButtonPlace(const TSpriteStates& button, size_t entry, engVector& point, float& angle) {
    if (entry >= button.Points.size()) return false;
    const TSpriteStates* disc = FindSpriteByMutex(FlowerButtonWhole(button.Points[entry].x));
    if (!IsDisc(disc)) return false;
    point = disc->position;
    angle = static_cast<float>(FlowerButtonWhole(button.Points[entry].y)) * m_fStepAngle;
    // The product of a large step count can overflow to infinity, which must not reach WrapAngle.
    if (!std::isfinite(angle)) angle = 0.0f;
    WrapAngle(angle);
    return true;
}

// ---- the frame ----

void CCollectFlower_2::StepHoverQuietly(TSpriteStates* found) {
    if (found && found->mutex != 0 && found->m_nImage < kImageHover) SetSpriteImage(found, kImageHover);
    // A look from kImageSelected up survives the pointer leaving. This and the test above depend
    // on the order of the image numbers.
    if (m_pHoverSprite && m_pHoverSprite != found && m_pHoverSprite->m_nImage < kImageSelected)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = found;
}

void CCollectFlower_2::Update(float dt) {
    // Input once more than 700 ms have passed, never under a modal dialog.
    if (InputAllowed(kInputGateMs + 1)) {
        LocationHost& host = GetLocationHost();
        TSpriteStates* found = PointedRecord();
        StepHoverQuietly(found);
        switch (m_nGameState) {
            case kIdle:
                if (!found || found->mutex == 0 || !host.KeyWentUp(kFlowerButtonLeftButton)) break;
                if (IsDisc(found)) {
                    // The selections go, their looks stay.
                    m_pSwapObject1 = m_pSwapObject2 = nullptr;
                    StartTurn(*found);
                } else if (found->mutex == kButtonMutex) {
                    PressButton(*found);
                }
                break;
            case kTurning:
            case kExchanging: StepOwnAnimation(dt); break;
            case kSolved: completeFlag = true; break;
            default: break;
        }
    }
    StepHintButton();
}

bool CCollectFlower_2::StepOwnAnimation(float dt) {
    if (m_nGameState == kTurning) {
        StepTurn(dt);
        // Whatever state StepTurn ended in is replaced by idle, so play can go on even after a
        // solved turn.
        if (m_nGameState != kTurning) EndWithSolvedTest();
    } else if (m_nGameState == kExchanging) {
        StepButtonExchange(dt);
    }
    return m_nGameState == kTurning || m_nGameState == kExchanging;
}

std::optional<std::string> CCollectFlower_2::SaveState() {
    SettleForSave([this](float step) { return StepOwnAnimation(step); });
    return CCollectFlower::SaveState();
}

void CCollectFlower_2::EndWithSolvedTest() {
    completeFlag = CheckSolved();
    m_nGameState = kIdle;
}

void CCollectFlower_2::PressButton(TSpriteStates& button) {
    engVector point1, point2;
    float angle1 = 0.0f, angle2 = 0.0f;
    // Both places and both petals are looked up before any member changes, so a failed lookup
    // leaves the game idle and untouched.
    if (!ButtonPlace(button, 0, point1, angle1) || !ButtonPlace(button, 1, point2, angle2)) return;
    TSpriteStates* first = FindPetalAt(kSelectablePetal, point1, angle1);
    TSpriteStates* second = FindPetalAt(kSelectablePetal, point2, angle2);
    if (!first || !second) return;
    m_pSwapObject1 = first;
    m_pSwapObject2 = second;
    m_nGameState = kExchanging;
    m_bCurveSwap = false;
    const engVector middle = (first->position + second->position) * 0.5f;
    // Both petals head for the midpoint: from (100, 40) and (300, 80) each aims at (200, 60). The
    // final places wait in need_position.
    first->m_vTargetPosition = second->m_vTargetPosition = middle;
    first->need_position = second->position;
    second->need_position = first->position;
    // min_length serves here as storage for the partner's target angle.
    first->min_length = second->m_fTargetAngle;
    second->min_length = first->m_fTargetAngle;
    PlayDataSound(first->user_sound1, "m_pSwapObject1->m_srUserSound1.c_str()");
}

void CCollectFlower_2::StepButtonExchange(float dt) {
    if (!m_pSwapObject1 || !m_pSwapObject2) {
        m_nGameState = kIdle;
        return;
    }
    TSpriteStates& first = *m_pSwapObject1;
    TSpriteStates& second = *m_pSwapObject2;
    const float speed = SwapSpeed();
    const bool firstMoves = StepPetal(first.position, first.m_vTargetPosition, speed, dt);
    const bool secondMoves = StepPetal(second.position, second.m_vTargetPosition, speed, dt);
    // The exchange ends only when both petals have arrived; one that is early waits.
    if (!firstMoves && !secondMoves) {
        // Equal targets mean the petals have met in the middle. From there they jump to their
        // final places, so only the first half of the way is animated.
        if (first.m_vTargetPosition == second.m_vTargetPosition) {
            first.position = first.need_position;
            second.position = second.need_position;
        }
        EndExchange();
        EndWithSolvedTest();
    }
    UpdateChildSprites(&TSpriteStates::m_fTargetAngle);
}
