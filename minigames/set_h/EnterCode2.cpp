/*
 * Runs a code lock of wheels, each showing the symbol kept in its sprite's brush. Update moves the
 * pressed wheel on through NextSymbol and has IsCodeRight compare the wheels with their
 * need_state; after a match the next frame that gets past the gate sets completeFlag. Set-up,
 * Reset and LoadState all go through RefreshWheels, which fills in missing symbols and puts the
 * images back to normal.
 */
#include "minigames/set_h/EnterCode2.h"

#include <cstddef>
#include <vector>

#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

CEnterCode_2::~CEnterCode_2() { SetHintButtonState(0); }

bool CEnterCode_2::Init() { return TemplateGameInit(*this); }

bool CEnterCode_2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CEnterCode_2::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    RefreshWheels();
    m_pHoverSprite = nullptr;
    m_iState = kPlaying;
    StampGate();
    return read;
}

void CEnterCode_2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsWheel(&sprite)) sprite.brush = sprite.first_state;
    RefreshWheels();
    m_iState = kPlaying;
}

void CEnterCode_2::RefreshWheels() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsWheel(&sprite)) continue;
        // 0 counts as no symbol yet, so a wheel that was given none, or was loaded as 0, starts
        // from first_state.
        if (sprite.brush == 0) sprite.brush = sprite.first_state;
        SetSpriteImageIndex(&sprite, kImageNormal);
    }
}

bool CEnterCode_2::IsCodeRight() const {
    int right = 0;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsWheel(&sprite) && sprite.brush == sprite.need_state) ++right;
    // The count must equal kRightWheels exactly, so both fewer and more matching wheels leave the
    // code unsolved.
    return right == kRightWheels;
}

// ---- the frame ----

void CEnterCode_2::Update(float dt) {
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    if (!InputGateOpen()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* hovered = PickSpriteAt(pointer.at);
    SetCursorFromSprite(hovered);
    if (hovered && hovered->m_nImage < kImageHover) SetSpriteImageIndex(hovered, kImageHover);
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImageKept)
        SetSpriteImageIndex(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;
    if (m_iState == kPlaying && pointer.pressed && IsWheel(hovered)) {
        PlayDataSoundOnce(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        hovered->brush = NextSymbol(hovered->brush);
        SetSpriteImageIndex(hovered, kImageHover);
        if (IsCodeRight()) m_iState = kSolved;
    } else if (m_iState == kSolved) {
        completeFlag = true;
    }
    StepHintButton();
}

void CEnterCode_2::Render() { RenderSpriteImages(*this); }

// ---- state ----

std::optional<std::string> CEnterCode_2::SaveState() {
    TSerializeIntArray state;
    // Only the symbols are stored, in the order of the sprite list and without ids; LoadState
    // relies on the same order.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsWheel(&sprite)) state.int_array.push_back(sprite.brush);
    return SaveObjectToXmlString(state, "Serialize");
}

bool CEnterCode_2::LoadState(const char* text) {
    TSerializeIntArray state;
    // Empty or unreadable text leaves the wheels as they are.
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    size_t entry = 0;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsWheel(&sprite)) continue;
        // With a short list the remaining wheels keep their present symbol; surplus entries are
        // ignored.
        if (entry >= state.int_array.size() || entry >= kMostListItems) break;
        sprite.brush = state.int_array[entry++];
    }
    RefreshWheels();
    return true;
}
