/*
 * Runs the letter puzzle as a small phase machine: waiting for a button, carriage moving, solved.
 * InitFromDescription and Reset build the slot list, which pairs a fixed x with the id of the
 * letter now standing there. Update takes a button press only while waiting; it either picks a new
 * pair and sends the carriage to it, or swaps the two letters and has them all checked again. The
 * carriage index always names the left letter's slot, so the slot list and the letters' positions
 * have to change together.
 */
#include "minigames/set_g/AssembleWords2.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "flow/HintButton.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"

CAssembleWords_2::CAssembleWords_2() = default;

CAssembleWords_2::~CAssembleWords_2() { SetHintButtonState(0); }

bool CAssembleWords_2::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pCarriage = GetSpriteById(kCarriageId);
    m_pHoverSprite = nullptr;
    m_nPhase = kWaiting;
    m_nCarriageIndex = 0;
    BuildSlots();
    // The result is dropped here: letters that already stand right do not solve the game until the
    // swap button is pressed.
    ShowLetterStates();
    StampGate();
    return read;
}

void CAssembleWords_2::BuildSlots() {
    m_vSlots.clear();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kLetterMutex && m_vSlots.size() < kMostListItems) m_vSlots.emplace_back(sprite.position.x, sprite.id);
}

bool CAssembleWords_2::ShowLetterStates() {
    bool all = true;
    for (TSpriteStates& letter : words.Sprites_Desc_States) {
        if (letter.mutex != kLetterMutex) continue;
        // Exact comparison of coordinates works because a swap exchanges whole positions and
        // computes none.
        const bool right = letter.position == letter.need_position || letter.position == letter.need_position2;
        if (right && letter.States.size() >= 3) SetSpriteImage(&letter, 2);
        if (!right && letter.States.size() >= 2) SetSpriteImage(&letter, 1);
        // The loop does not stop at the first wrong letter, since the images of the later ones
        // must be refreshed too.
        all = all && right;
    }
    return all;
}

void CAssembleWords_2::SwapUnderCarriage() {
    const size_t i = static_cast<size_t>(m_nCarriageIndex);
    // The pair needs a slot to the right of the index, so nothing is swapped when the index stands
    // on the last slot or the list is empty.
    if (m_nCarriageIndex < 0 || i + 1 >= m_vSlots.size()) return;
    TSpriteStates* left = GetSpriteById(m_vSlots[i].second);
    TSpriteStates* right = GetSpriteById(m_vSlots[i + 1].second);
    if (!left || !right) return;
    std::swap(left->position, right->position);
    // Only the ids trade places; each slot keeps its x, which MoveCarriage uses as the carriage's
    // target.
    std::swap(m_vSlots[i].second, m_vSlots[i + 1].second);
}

void CAssembleWords_2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        if (sprite.States.size() > 1) SetSpriteImage(&sprite, 1);
    }
    // Has to follow the loop, which gives right letters image 1 as well and puts back the
    // positions that are compared here.
    ShowLetterStates();
    m_nPhase = kWaiting;
    m_nCarriageIndex = 0;
    BuildSlots();
}

void CAssembleWords_2::MoveCarriage(TSpriteStates& button, int direction) {
    const int slots = static_cast<int>(m_vSlots.size());
    if (direction < 0) {
        if (m_nCarriageIndex == 0) return;
        // With "width_segment" 5, a left move from index 4 lands on 2 instead of 3, and the pair
        // at 3 is passed over.
        if (words.width_segment == m_nCarriageIndex + 1) {
            PlayDataSound(button.press_sound, "pSpriteTest->m_srPressSound.c_str()");
            m_nCarriageIndex = std::max(0, m_nCarriageIndex - 2);
        } else {
            m_nCarriageIndex -= 1;
        }
    } else {
        if (m_nCarriageIndex >= slots - 2) return;
        // With "height_segment" 3, a right move from index 2 lands on 4 instead of 3.
        m_nCarriageIndex += words.height_segment == m_nCarriageIndex + 1 ? 2 : 1;
    }
    // The target keeps the carriage's own y, so it travels along x only.
    if (m_pCarriage && m_nCarriageIndex >= 0 && m_nCarriageIndex < slots)
        m_pCarriage->m_vTargetPosition = {m_vSlots[static_cast<size_t>(m_nCarriageIndex)].first, m_pCarriage->position.y};
    m_nPhase = kCarriageMoves;
}

void CAssembleWords_2::Update(float dt) {
    dt = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    // Nothing at all before the gate; under a modal dialog only the hint button.
    if (!InputGateOpen()) return;
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    const TemplatePointer pointer = ReadTemplatePointer();
    // (N): the pointer as it is.
    TSpriteStates* pointed = FindVisibleSpriteAt(pointer.at);
    if (pointed && pointed->mutex == kButtonMutex) {
        SetCursorFromSprite(pointed);
        if (pointed->m_nImage < 2) SetSpriteImage(pointed, 2);
    }
    if (m_pHoverSprite && m_pHoverSprite != pointed && m_pHoverSprite->mutex == kButtonMutex && m_pHoverSprite->m_nImage < 3)
        SetSpriteImage(m_pHoverSprite, 1);
    m_pHoverSprite = pointed;
    // The carriage's arrival, the solved flag and a button's press are three steps of one frame: a
    // press in the frame the carriage arrives is taken.
    if (m_nPhase == kCarriageMoves) {
        // A carriage without a speed (or none at all) arrives at once.
        const float speed = m_pCarriage ? SpeedOf(m_pCarriage->speed) / 10.0f : 0.0f;
        if (m_pCarriage && speed <= 0.0f) NoteBadData("the carriage 999 has no positive \"speed\": it arrives at once");
        if (!m_pCarriage || speed <= 0.0f) {
            if (m_pCarriage) m_pCarriage->position = m_pCarriage->m_vTargetPosition;
            m_nPhase = kWaiting;
        } else if (!MoveTowards(m_pCarriage->position, m_pCarriage->m_vTargetPosition, speed, &dt)) {
            m_nPhase = kWaiting;
        }
    }
    // Stands before the press below, so completeFlag is set in the frame after the solving swap.
    if (m_nPhase == kSolved) completeFlag = true;
    if (m_nPhase == kWaiting && pointer.pressed && pointed && pointed->mutex == kButtonMutex) {
        PlayDataSound(pointed->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        if (pointed->id == kLeftId) MoveCarriage(*pointed, -1);
        else if (pointed->id == kRightId) MoveCarriage(*pointed, 1);
        else if (pointed->id == kSwapId) {
            SwapUnderCarriage();
            if (ShowLetterStates()) m_nPhase = kSolved;
        }
    }
    StepHintButton();
}

void CAssembleWords_2::Render() { RenderSpriteImages(*this); }

std::optional<std::string> CAssembleWords_2::SaveState() { return SaveEmptyIntState(); }

bool CAssembleWords_2::LoadState(const char* text) { return DiscardIntState(text); }
