/*
 * Turns discs in steps and exchanges pieces between them until the pieces match the rules read
 * from the discs. StepPointer turns a release over a button into StartRotation or StartSwap, which
 * set the goal and the state; StepMotion then carries the motion on, call by call, back to kIdle
 * or, after a swap that satisfies CheckSolved, to kSolved. A disc's vector_int says which pieces
 * travel with it and their positions say where they stand, so the two must change together. Discs
 * and pieces are linked by mutex, which is also the key of the rule and start maps.
 */
#include "minigames/set_h/CollectFlower4.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/Angles.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "engine/util/StringSplit.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/shared/MiniGameMath.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kCollectFlower4LeftButton = 1;
constexpr float kCollectFlower4TwoPi = 6.2831855f;

// A rule text "value|angle", white space anywhere left out; false unless it holds exactly two pieces.
bool CollectFlower4Rule(const std::string& text, engVector& rule) {
    std::string packed;
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') packed += c;
    std::vector<std::string> pieces;
    SplitString(pieces, packed, "|");
    if (pieces.size() != 2) return false;
    // The value goes to x and the angle to y: "3 | 1.57" is packed to "3|1.57" and gives (3,
    // 1.57). A value without leading digits reads as 0.
    rule = {static_cast<float>(std::strtol(pieces[0].c_str(), nullptr, 10)),
            SetTemplateGame::NumberOf(pieces[1])};
    return true;
}

// The clamp keeps the cast inside the range of int, where an oversized float would be undefined.
// 2.9 gives 2, -2.9 gives -2, and infinity or a NaN gives 0.
int CollectFlower4Truncated(float value) {
    return std::isfinite(value) ? static_cast<int>(std::clamp(value, -2.0e9f, 2.0e9f)) : 0;
}
}  // namespace

CCollectFlower_4::~CCollectFlower_4() { SetHintButtonState(0); }

bool CCollectFlower_4::InitFromDescription(const std::string& fileName) {
    // The sprites are read anew: nothing may point into the old list.
    m_pTurningDisc = m_pSwapPieceA = m_pSwapPieceB = m_pHoverSprite = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_Rules.clear();
    m_StartPieces.clear();
    for (const TSpriteStates& disc : words.Sprites_Desc_States) {
        if (!IsRuleDisc(disc)) continue;
        // The list is copied before play changes it, because swaps edit vector_int in place and
        // Reset needs the first arrangement back.
        m_StartPieces[disc.mutex] = disc.vector_int;
        std::vector<engVector>& rules = m_Rules[disc.mutex];
        for (const std::string& text : disc.Animations) {
            engVector rule;
            // A text that is no rule is left out and the rest still count; kMostListItems bounds
            // the rules kept for a disc.
            if (rules.size() < kMostListItems && CollectFlower4Rule(text, rule)) rules.push_back(rule);
        }
    }
    StampGate();
    return read;
}

void CCollectFlower_4::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        if (!IsRuleDisc(sprite)) continue;
        if (const auto start = m_StartPieces.find(sprite.mutex); start != m_StartPieces.end()) sprite.vector_int = start->second;
        sprite.m_fAngle = 0.0f;
    }
    // Setting the state is enough to drop a running motion: StepMotion moves nothing in kIdle, and
    // the next start sets its own disc or pieces.
    m_nGameState = kIdle;
}

// Compares directions from the disc's centre, so a piece's distance from it plays no part. Angle 0
// looks along (1, 0), where a piece 40 to the right of the centre matches. Of several pieces
// within the tolerance the first in vector_int wins, and a null disc gives null.
TSpriteStates* CCollectFlower_4::FindPieceAtAngle(TSpriteStates* disc, float angle, float tolerance) {
    if (!disc) return nullptr;
    const engVector direction{std::cos(angle), std::sin(angle)};
    for (const int mutex : disc->vector_int) {
        TSpriteStates* piece = FindSpriteByMutex(mutex);
        if (piece && AngleBetween(piece->position - disc->position, direction) <= tolerance) return piece;
    }
    return nullptr;
}

bool CCollectFlower_4::CheckSolved() {
    for (const auto& [mutex, rules] : m_Rules) {
        TSpriteStates* disc = FindSpriteByMutex(mutex);
        if (!disc) continue;
        for (const engVector& rule : rules) {
            // A rule's angle is fixed to the disc, so the disc's present turn is added: a rule at
            // 0.5 on a disc turned by 1.0 looks at 1.5. A disc without rules holds nothing back.
            const TSpriteStates* piece = FindPieceAtAngle(disc, rule.y + disc->m_fAngle, disc->min_length);
            if (!piece || piece->paint != CollectFlower4Truncated(rule.x)) return false;
        }
    }
    return true;
}

// ---- the frame ----

void CCollectFlower_4::StartRotation(TSpriteStates& button) {
    PlayDataSound(button.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    TSpriteStates* disc = FindSpriteByMutex(button.sequence);
    if (!disc) return;
    // With "angles" 6 a step is 6.2831855 / 6, about 1.047. With 0 the target equals the present
    // angle, so the turn ends on its first step without moving a piece.
    const float step = disc->angles == 0 ? 0.0f : kCollectFlower4TwoPi / static_cast<float>(disc->angles);
    disc->m_fTargetAngle = disc->m_fAngle + step;
    m_pTurningDisc = disc;
    m_nGameState = kTurning;
}

void CCollectFlower_4::StartSwap(TSpriteStates& button) {
    PlayDataSound(button.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    TSpriteStates* discA = FindSpriteByMutex(CollectFlower4Truncated(button.rect.x1));
    TSpriteStates* discB = FindSpriteByMutex(CollectFlower4Truncated(button.rect.x2));
    // These angles are directions on the field: unlike in CheckSolved, the disc's turn is not
    // added. The button therefore takes whichever piece the turns have brought to its spot.
    m_pSwapPieceA = FindPieceAtAngle(discA, button.rect.y1, button.min_length);
    m_pSwapPieceB = FindPieceAtAngle(discB, button.rect.y2, button.min_length);
    // Past this test both discs exist too, since FindPieceAtAngle answers null for a null disc;
    // the lists below depend on that.
    if (!m_pSwapPieceA || !m_pSwapPieceB) return;
    std::vector<int>& listA = discA->vector_int;
    std::vector<int>& listB = discB->vector_int;
    const auto inA = std::find(listA.begin(), listA.end(), m_pSwapPieceA->mutex);
    const auto inB = std::find(listB.begin(), listB.end(), m_pSwapPieceB->mutex);
    if (inA != listA.end() && inB != listB.end()) {
        listA.erase(inA);
        // One disc on both sides: its list is looked at again after the first removal.
        const auto again = std::find(listB.begin(), listB.end(), m_pSwapPieceB->mutex);
        if (again != listB.end()) listB.erase(again);
        // Each piece joins the end of the other disc's list: {1, 2, 3} and {4, 5} with 2 and 4
        // exchanged become {1, 3, 4} and {5, 2}. The lists change at once, while the pieces still
        // have to glide across.
        listA.push_back(m_pSwapPieceB->mutex);
        listB.push_back(m_pSwapPieceA->mutex);
    }
    m_pSwapPieceA->m_vTargetPosition = m_pSwapPieceB->position;
    m_pSwapPieceB->m_vTargetPosition = m_pSwapPieceA->position;
    m_nGameState = kExchanging;
    PlayDataSound(button.user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
}

bool CCollectFlower_4::StepDiscTurn(float dt) {
    TSpriteStates* disc = m_pTurningDisc;
    // InitFromDescription empties the pointer without touching the state, so a turn that has lost
    // its disc ends here.
    if (!disc) {
        m_nGameState = kIdle;
        return false;
    }
    float step = SpeedOf(disc->speed) * dt;
    // (D): a disc of no speed would never arrive; it lands at once.
    if (SpeedOf(disc->speed) == 0.0f) {
        NoteBadData("a disc turn of no speed lands at once");
        step = disc->m_fTargetAngle - disc->m_fAngle;
    }
    disc->m_fAngle += step;
    const bool turning = disc->m_fTargetAngle > disc->m_fAngle;
    // The last step is cut by the overshoot so that the pieces stop with the disc. From 1.00
    // towards 1.05 with a step of 0.08 the angle reaches 1.08; 0.03 is taken off and the pieces
    // turn by 0.05.
    if (!turning) step -= disc->m_fAngle - disc->m_fTargetAngle;
    for (const int mutex : disc->vector_int)
        if (TSpriteStates* piece = FindSpriteByMutex(mutex)) piece->position = RotatePoint(disc->position, piece->position, -step);
    if (turning) return true;
    float angle = disc->m_fTargetAngle;
    // The finished angle is wrapped so that it does not grow with repeated turns; the target gets
    // the same value to keep the two equal at rest.
    WrapAngle(angle);
    disc->m_fAngle = disc->m_fTargetAngle = angle;
    m_pTurningDisc = nullptr;
    m_nGameState = kIdle;
    return false;
}

bool CCollectFlower_4::StepPieceSwap(float dt) {
    if (!m_pSwapPieceA || !m_pSwapPieceB) {
        m_nGameState = kIdle;
        return false;
    }
    const bool movingA = MoveTowards(m_pSwapPieceA->position, m_pSwapPieceA->m_vTargetPosition, kSwapGlideSpeed, &dt);
    // Both moves are made before either result is tested; joined in one condition, the second
    // piece would wait for the first to arrive.
    const bool movingB = MoveTowards(m_pSwapPieceB->position, m_pSwapPieceB->m_vTargetPosition, kSwapGlideSpeed, &dt);
    if (movingA || movingB) return true;
    m_pSwapPieceA = m_pSwapPieceB = nullptr;
    // CheckSolved reads positions, so it has to wait until both pieces have landed.
    m_nGameState = CheckSolved() ? kSolved : kIdle;
    return false;
}

bool CCollectFlower_4::StepMotion(float dt) {
    if (m_nGameState == kTurning) return StepDiscTurn(dt);
    if (m_nGameState == kExchanging) return StepPieceSwap(dt);
    return false;
}

void CCollectFlower_4::StepPointer() {
    LocationHost& host = GetLocationHost();
    TSpriteStates* hovered = PointedRecord();
    // Images from kImageHover up are left alone, and below, images from kImageSelected up are not
    // put back, so the pointer does not overwrite a stronger image.
    if (hovered && hovered->mutex != 0 && hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImageSelected)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;
    // Hover images go on changing during a motion, but a new turn or swap can start only from
    // kIdle. This keeps one motion from replacing another's disc or pieces halfway.
    if (m_nGameState != kIdle || !hovered || !host.KeyWentUp(kCollectFlower4LeftButton)) return;
    if (hovered->mutex == kRotateMutex)
        StartRotation(*hovered);
    else if (hovered->mutex == kSwapMutex)
        StartSwap(*hovered);
}

void CCollectFlower_4::Update(float dt) {
    // The opened gate is remembered, so its time is not asked for again in later frames.
    if (!m_bGateOpened && InputGateOpen(kInputGateMs + 1)) m_bGateOpened = true;
    if (m_bGateOpened && !ModalDialogStops()) {
        StepPointer();
        if (m_nGameState == kTurning || m_nGameState == kExchanging)
            StepMotion(dt);
        else if (m_nGameState == kSolved)
            completeFlag = true;
    }
    StepHintButton();
}

// ---- state ----

std::optional<std::string> CCollectFlower_4::SaveState() {
    // (F): a running turn or swap ends first, within the settle's bound.
    if (m_nGameState == kTurning || m_nGameState == kExchanging) SettleForSave([this](float dt) { return StepMotion(dt); });
    // The layout has no marks and LoadState must follow the same order: angle, position, and for a
    // disc the count and its entries. A disc holding {4, 5} takes five vectors, a sprite that is
    // no disc takes two.
    TSerializeEngVectorArray state;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        state.eng_vec_array.push_back({sprite.m_fAngle, 0.0f});
        state.eng_vec_array.push_back(sprite.position);
        if (!IsRuleDisc(sprite)) continue;
        state.eng_vec_array.push_back({static_cast<float>(sprite.vector_int.size()), 0.0f});
        for (const int entry : sprite.vector_int) state.eng_vec_array.push_back({static_cast<float>(entry), 0.0f});
    }
    return SaveObjectToXmlString(state, "Serialize");
}

bool CCollectFlower_4::LoadState(const char* text) {
    TSerializeEngVectorArray state;
    const bool read = ReadSavedState(state, text);
    if (read) {
        const std::vector<engVector>& values = state.eng_vec_array;
        size_t next = 0;
        const auto usable = [](float v) { return std::isfinite(v) && std::fabs(v) <= kLargestNumber; };
        for (TSpriteStates& sprite : words.Sprites_Desc_States) {
            if (next < values.size()) {
                const float angle = values[next++].x;
                // An unusable number is skipped but its place is still used up, so the values
                // after it stay in line with their sprites. The target follows the angle to leave
                // no turn pending.
                if (usable(angle)) sprite.m_fAngle = sprite.m_fTargetAngle = angle;
            }
            if (next < values.size()) {
                const engVector at = values[next++];
                if (usable(at.x) && usable(at.y)) sprite.position = at;
            }
            if (!IsRuleDisc(sprite) || next >= values.size()) continue;
            // (G): the count is held to what the text still holds.
            const long asked = CollectFlower4Truncated(values[next++].x);
            // With two values left, a count of 9 becomes 2 and a negative one becomes 0, which
            // leaves the disc empty.
            const long count = std::clamp<long>(asked, 0, static_cast<long>(values.size() - next));
            sprite.vector_int.clear();
            for (long k = 0; k < count; ++k) sprite.vector_int.push_back(CollectFlower4Truncated(values[next++].x));
        }
    }
    // The flag is set from the field as it now stands, also when the text could not be read.
    completeFlag = CheckSolved();
    return read;
}
