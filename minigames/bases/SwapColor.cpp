/*
 * Runs a puzzle in which two clicked pieces exchange their colours until each wears the one it
 * needs. A colour is a block of images within a sprite's own list; ApplyColour copies that block
 * to the places that are shown, and paint remembers which colour it was. Update sends clicks to
 * StepPick, which collects two pieces and sets kSwapping; StepSwap then exchanges them in a later
 * Update and lets CheckColours decide completeFlag. The hover and swap pointers lead into
 * words.Sprites_Desc_States and are cleared when that list is read again.
 */
#include "minigames/bases/SwapColor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/MediaServices.h"
#include "data/StateRecords.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

CSwapColor::CSwapColor() = default;

CSwapColor::~CSwapColor() = default;

bool CSwapColor::Init() { return TemplateGameInit(*this); }

bool CSwapColor::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CSwapColor::InitFromDescription(const std::string& fileName) {
    const bool read = InitFromDescriptionAndStamp(*this, fileName);
    ApplyStartColours();
    m_nGameState = kIdle;
    m_pHoverSprite = m_pSwapObject1 = m_pSwapObject2 = nullptr;
    return read;
}

void CSwapColor::ApplyStartColours() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsPiece(&sprite)) continue;
        ApplyColour(sprite.first_state, &sprite);
        // paint has to follow the shown colour, because StepSwap exchanges paint and SaveState
        // stores it.
        sprite.paint = sprite.first_state;
    }
}

void CSwapColor::ApplyColour(int colour, TSpriteStates* sprite) {
    // A mend: a colour below 0 applies nothing (its images would lie before the list).
    if (!IsPiece(sprite) || colour < 0) return;
    std::vector<Sprite*>& shown = sprite->m_vImages[TSpriteStates::kStatesList];
    const int64_t n = sprite->sequence;
    // The whole block must lie within the list. With sequence 3, colour 2 is copied from places 7,
    // 8 and 9 to 1, 2 and 3, so the list needs at least 10 entries. A colour that does not fit
    // leaves images and look unchanged.
    if ((static_cast<int64_t>(colour) + 1) * n >= static_cast<int64_t>(shown.size())) return;
    // Copied within the list itself: places 1 ... n are also colour 0's images, so once another
    // colour was shown, colour 0 shows that colour's images on.
    for (int64_t i = 1; i <= n; ++i) shown[static_cast<size_t>(i)] = shown[static_cast<size_t>(colour * n + i)];
    SetSpriteImage(sprite, kImageNormal);
}

// Under kFreezeDone a piece that wears its needed colour is out of play: Update neither highlights
// it nor lets it be picked.
bool CSwapColor::IsFrozen(const TSpriteStates& sprite) const {
    return words.gun_default_strings == kFreezeDone && WearsNeeded(sprite);
}

// Runs through the whole list even after a mismatch, since it also sets the done image in freeze
// mode. Sprites that are not pieces never count as wrong.
bool CSwapColor::CheckColours() {
    bool all = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        const bool off = IsPiece(&sprite) && !WearsNeeded(sprite);
        if (off) all = false;
        else if (words.gun_default_strings == kFreezeDone) SetSpriteImage(&sprite, kImageDone);
    }
    return all;
}

void CSwapColor::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
    }
    ApplyStartColours();
    m_nGameState = kIdle;
    m_pHoverSprite = m_pSwapObject1 = m_pSwapObject2 = nullptr;
}

// ---- the frame ----

void CSwapColor::Update(float dt) {
    // Input after more than 500 ms.
    if (InputAllowed(kGateMs + 1)) {
        LocationHost& host = GetLocationHost();
        engVector mouse;
        host.PointerPosition(&mouse.x, &mouse.y);
        TSpriteStates* hit = PickSpriteAt(mouse);
        if (!(hit && IsFrozen(*hit))) StepHover(hit);
        switch (m_nGameState) {
            case kIdle:
                // IsPiece comes first because IsFrozen takes a reference: the line relies on
                // IsPiece refusing null when nothing was hit.
                if (IsPiece(hit) && host.KeyWentUp(kLeftButton) && !IsFrozen(*hit)) StepPick(hit);
                break;
            case kSwapping: StepSwap(); break;
            default: break;
        }
        m_vLastMousePos = mouse;
    }
    StepHintButton();
}

void CSwapColor::StepHover(TSpriteStates* hit) {
    SetCursorFromSprite(hit);
    if (IsPiece(hit) && hit->m_nImage < kImageHover) SetSpriteImage(hit, kImageHover);
    // The limit spares a picked piece: it keeps its picked image when the pointer moves on to find
    // a partner.
    if (m_pHoverSprite && m_pHoverSprite != hit && m_pHoverSprite->m_nImage < kImagePicked)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hit;
}

// The first click fills m_pSwapObject1 and the second m_pSwapObject2. Clicking the same piece
// twice takes the choice back, and no swap follows.
void CSwapColor::StepPick(TSpriteStates* hit) {
    SetSpriteImage(hit, kImagePicked);
    if (!m_pSwapObject1) {
        m_pSwapObject1 = hit;
        KeepDataSoundPlaying(hit->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    } else if (!m_pSwapObject2) {
        m_pSwapObject2 = hit;
    }
    if (!m_pSwapObject1 || !m_pSwapObject2) return;
    if (m_pSwapObject1 == m_pSwapObject2) {
        SetSpriteImage(hit, kImageNormal);
        m_pSwapObject1 = m_pSwapObject2 = nullptr;
        return;
    }
    m_nGameState = kSwapping;
}

void CSwapColor::LightIndicator(const TSpriteStates& piece) {
    // min_length is no distance here: cut to a whole number, it names the mutex of the sprite to
    // light. 4.0 lights the sprite with mutex 4, and 0 means there is no indicator.
    const int mutex = static_cast<int>(SetTemplateGame::Finite(piece.min_length));
    if (mutex == 0) return;
    SetSpriteImage(FindSpriteByMutex(mutex), kIndicatorLit);
}

bool CSwapColor::ArriveIfNeeded(TSpriteStates& piece, const char* soundLabel) {
    if (!WearsNeeded(piece)) return false;
    KeepDataSoundPlaying(piece.user_sound3, soundLabel);
    LightIndicator(piece);
    return true;
}

void CSwapColor::StepSwap() {
    if (!m_pSwapObject1 || !m_pSwapObject2) {
        m_nGameState = kIdle;
        return;
    }
    TSpriteStates& first = *m_pSwapObject1;
    TSpriteStates& second = *m_pSwapObject2;
    // The numbers change places before any image is copied, because ApplyColour below reads each
    // piece's new paint.
    std::swap(first.paint, second.paint);
    for (TSpriteStates* piece : {&first, &second}) {
        ApplyColour(piece->paint, piece);
        SetSpriteImage(piece, kImageNormal);
    }
    // Both calls are made before the results are combined, so that two pieces arriving together
    // each get their sound and indicator. The plain swap sounds play only if neither arrived.
    const bool firstHome = ArriveIfNeeded(first, "m_pSwapObject1->m_srUserSound3.c_str()");
    const bool secondHome = ArriveIfNeeded(second, "m_pSwapObject2->m_srUserSound3.c_str()");
    if (!firstHome && !secondHome) {
        KeepDataSoundPlaying(first.user_sound1, "m_pSwapObject1->m_srUserSound1.c_str()");
        KeepDataSoundPlaying(second.user_sound1, "m_pSwapObject2->m_srUserSound1.c_str()");
    }
    m_pSwapObject1 = m_pSwapObject2 = nullptr;
    m_nGameState = kIdle;
    // Comes after the images were set to normal; in the other order the done look of frozen pieces
    // would be lost.
    completeFlag = CheckColours();
}

void CSwapColor::Render() { RenderSpriteImagesScaled(*this, nullptr); }

// ---- state ----

std::optional<std::string> CSwapColor::SaveState() { return SaveSpritePaintState(words.Sprites_Desc_States); }

bool CSwapColor::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!ReadSavedState(state, text)) return false;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // The shorter length decides: with 5 sprites and 3 saved numbers the last two keep their
    // present paint, and surplus numbers are ignored.
    const size_t count = std::min(sprites.size(), state.int_array.size());
    for (size_t i = 0; i < count; ++i) sprites[i].paint = state.int_array[i];
    for (TSpriteStates& sprite : sprites) {
        if (!IsPiece(&sprite)) continue;
        ApplyColour(sprite.paint, &sprite);
        SetSpriteImage(&sprite, kImageNormal);
    }
    // Only paints are saved, so the indicators are worked out again from the colours. This waits
    // for the loop above, which sets pieces back to their normal image.
    for (TSpriteStates& sprite : sprites)
        if (IsPiece(&sprite) && WearsNeeded(sprite)) LightIndicator(sprite);
    CheckColours();
    return true;
}
