/*
 * Plays a chain of levels in which sliders are dragged along tracks to their places, and saves
 * nothing but the level number. PrepareLevel shows one level's sprites; Update then grabs a
 * slider, passes pointer steps to DragStep and the letting go to Release. Release raises the level
 * before it looks for a movie, so the movie search and NextLevelOrSolved both work with the level
 * to come. Positions, images and visibility live in the shared sprite records, which
 * UpdateIndicators reads and changes after each drag step and at each level start.
 */
#include "minigames/set_f/Shield3.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/SpriteHitTest.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "xml/XmlFiles.h"

namespace {


// The sprite's shape for the indicator test: its mask when it has one, else its shown image.
Sprite* Shield3Shape(const TSpriteStates& sprite, Sprite* mask) {
    if (mask) return mask;
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images[0];
}

bool Shield3Overlap(Sprite* a, const engVector& atA, Sprite* b, const engVector& atB) {
    // A sprite without a shape overlaps nothing. Both places are in the field's frame, so the
    // field origin cancels out and is not added.
    if (!a || !b) return false;
    return TestSpritesOverlap(a, atA - engVector{a->hotX, a->hotY}, b, atB - engVector{b->hotX, b->hotY}, 0.0f, 0, 0,
                              false);
}

}  // namespace

CShield_3::CShield_3() = default;

CShield_3::~CShield_3() { DestroyGameMovie(m_pMovie); }

bool CShield_3::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Reading a description silences the first drag again; Reset leaves the flag alone, so a
    // restarted game keeps its sounds.
    m_bPlaySounds = false;
    m_pHoverSprite = nullptr;
    Reset();
    StampGate();
    return read;
}

void CShield_3::Reset() {
    // Sliders of all levels are put back here, since PrepareLevel changes images and visibility
    // but no positions.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        ShowImageIfHas(&sprite, kImageNormal, 2);
        if (sprite.mutex != kSliderMutex) continue;
        const float share = static_cast<float>(sprite.first_state) / 100.0f;
        sprite.position = sprite.m_vStartPosition + (sprite.need_position - sprite.m_vStartPosition) * share;
    }
    // A reset during a level movie ends it: left running, the next level's movie would replace it
    // without its player ever being destroyed.
    DestroyGameMovie(m_pMovie);
    m_pActiveSprite = nullptr;
    m_nLevel = 1;
    PrepareLevel();
}

std::optional<std::string> CShield_3::SaveState() { return SaveSingleIntState(m_nLevel); }

bool CShield_3::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!ReadSavedState(state, text)) return false;
    // The level as saved, also one past the last (a solved game).
    if (!state.int_array.empty()) m_nLevel = state.int_array.back();
    PrepareLevel();
    return true;
}

engVector CShield_3::MoveAlongTrack(const TSpriteStates& slider, const engVector& pointer, bool mirrored) const {
    const engVector start = slider.m_vStartPosition, end = slider.need_position;
    // d points from the end back to the slider with length 1, so subtracting it goes towards the
    // end. On a level track from x 0 to 200 with the slider at 100, a pointer step of (3, 4) has
    // the length 5 and leads to 105.
    engVector d = slider.position - end;
    if (const float length = d.Length(); length > 0.0f) d = d * (1.0f / length);
    const float s = (pointer - m_vLastMouse).Length();
    // A slider level with its end in x is steered by the pointer's y, and there the mirrored flag
    // has no effect.
    if (end.x == slider.position.x) {
        const engVector moved = pointer.y <= m_vLastMouse.y ? slider.position + d * s : slider.position - d * s;
        return moved.y > start.y && moved.y < end.y ? moved : engVector{kRefused, kRefused};
    }
    const bool towardEnd = mirrored ? pointer.x < m_vLastMouse.x : pointer.x > m_vLastMouse.x;
    const engVector moved = towardEnd ? slider.position - d * s : slider.position + d * s;
    return moved.x > start.x && moved.x < end.x ? moved : engVector{kRefused, kRefused};
}

bool CShield_3::IsSliderPlaced(const TSpriteStates& slider) const {
    float track = (slider.need_position - slider.m_vStartPosition).Length();
    if (track == 0.0f) track = 1.0f;
    const float share = 100.0f * (slider.position - slider.m_vStartPosition).Length() / track;
    // A slider 90 along a track of 200 stands at 45 percent; with a need_state of 50 and a limit
    // of 5 it is just placed.
    return std::fabs(share - static_cast<float>(slider.need_state)) <= words.divide_min_lim;
}

// Sliders of paint 0 are visible in every level and so count here, though UpdateIndicators passes
// over them in levels from 1 up. With no visible slider the answer is true.
bool CShield_3::AreAllSlidersPlaced() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.visible && sprite.mutex == kSliderMutex && !IsSliderPlaced(sprite)) return false;
    return true;
}

void CShield_3::PrepareLevel() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        ShowImageIfHas(&sprite, kImageNormal, 2);
        sprite.visible = sprite.paint == m_nLevel || sprite.paint == 0;
    }
    // Must follow the loop: the indicator test skips hidden indicators and changes only those a
    // slider overlaps, so visibility and normal images have to be set first.
    UpdateIndicators();
    m_nPhase = kPhasePlay;
}

void CShield_3::UpdateIndicators() {
    for (TSpriteStates& slider : words.Sprites_Desc_States) {
        if (slider.mutex != kSliderMutex || slider.paint != m_nLevel) continue;
        // When two sliders overlap one indicator, the later one in the list decides its image.
        for (TSpriteStates& indicator : words.Sprites_Desc_States) {
            if (indicator.mutex != kIndicatorMutex || !indicator.visible || indicator.paint != m_nLevel) continue;
            if (!Shield3Overlap(Shield3Shape(slider, slider.m_pMask2Sprite), slider.position,
                                Shield3Shape(indicator, indicator.m_pMaskSprite), indicator.position))
                continue;
            TSpriteStates* linked = GetSpriteById(indicator.brush);
            if (IsSliderPlaced(slider)) {
                ShowImageIfHas(&indicator, kImagePressed, 4);
                if (!linked) continue;
                // The linked sprite's image doubles as a memory: DragStep resets the indicators
                // but not their linked sprites, so the sound marks the change to placed and is not
                // asked for again at each further step.
                const bool wasPlaced = linked->m_nImage == kImagePressed;
                ShowImageIfHas(linked, kImagePressed, 4);
                if (!wasPlaced) PlaySoundOnce(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
            } else {
                ShowImageIfHas(&indicator, kImageHover, 3);
                ShowImageIfHas(linked, kImageNormal, 2);
            }
        }
    }
}

TSpriteStates* CShield_3::FindVisibleSpriteAtOwnPlace(const engVector& pointer) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Goes from the last sprite to the first, so the topmost wins; an indicator lying over a
    // slider blocks the grab there. The index is tested before it is lowered, so an empty list
    // ends at once without wrapping.
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& sprite = sprites[i];
        if (sprite.mutex == 0 || !sprite.visible) continue;
        Sprite* picture = HitPicture(sprite, sprite.m_pMaskSprite ? sprite.m_pMaskSprite : StateImage(sprite));
        if (picture && PictureHit(picture, m_vFieldOrigin + sprite.position, pointer)) return &sprite;
    }
    return nullptr;
}

void CShield_3::DragStep(const engVector& pointer) {
    TSpriteStates& slider = *m_pActiveSprite;
    if (const engVector moved = MoveAlongTrack(slider, pointer, false); moved != engVector{kRefused, kRefused})
        slider.position = moved;
    // The partner moves on its own track, so either of the two can be refused while the other goes
    // on. The mirror flag is read from the dragged slider, and the partner's own parent is not
    // followed.
    if (TSpriteStates* partner = slider.parent != 0 ? GetSpriteById(slider.parent) : nullptr) {
        if (const engVector moved = MoveAlongTrack(*partner, pointer, slider.accept_good_state);
            moved != engVector{kRefused, kRefused})
            partner->position = moved;
    }
    // Updated only after both moves, as each measures its step from the old pointer place.
    m_vLastMouse = pointer;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kIndicatorMutex) ShowImageIfHas(&sprite, kImageNormal, 2);
    UpdateIndicators();
}

void CShield_3::NextLevelOrSolved() {
    // The level is already raised: with a max_count of 3, finishing level 3 arrives as 4 and
    // solves the game; with 0, finishing level 1 arrives as 2 and solves it too.
    if (m_nLevel <= words.max_count) PrepareLevel();
    else m_nPhase = kPhaseSolved;
}

void CShield_3::Release() {
    if (m_bPlaySounds) PlaySoundOnce(m_pActiveSprite->user_sound1, "m_pActiveSprite->m_srUserSound1.c_str()");
    m_bPlaySounds = true;
    if (!AreAllSlidersPlaced()) {
        m_nPhase = kPhasePlay;
        return;
    }
    // A restored level may be any number: the last one does not step past the largest.
    if (m_nLevel < std::numeric_limits<int>::max()) ++m_nLevel;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kMovieMutex || sprite.paint != m_nLevel) continue;
        // A carrier whose movie cannot be made is passed over for the next one of the same level.
        if ((m_pMovie = MakeGameMovie(sprite.movie))) break;
    }
    if (m_pMovie) m_nPhase = kPhaseMovie;
    else NextLevelOrSolved();
}

void CShield_3::Update(float dt) {
    if (!InputAllowed()) return;
    const bool held = GetLocationHost().KeyHeld(CFieldMiniGame::kLeftButton);
    const engVector pointer = PointerNow();
    TSpriteStates* hovered = FindVisibleSpriteAtOwnPlace(pointer);
    const bool onSlider = hovered && hovered->mutex == kSliderMutex;
    if (onSlider) {
        SetCursorFromSprite(hovered);
        if (hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
    }
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->mutex == kSliderMutex &&
        m_pHoverSprite->m_nImage < kImagePressed)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;
    if (m_nPhase == kPhasePlay) {
        if (held && onSlider) {
            m_pActiveSprite = hovered;
            m_vLastMouse = pointer;
            m_nPhase = kPhaseDragging;
            if (m_bPlaySounds) PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        }
    } else if (m_nPhase == kPhaseDragging && m_pActiveSprite) {
        if (held && hovered == m_pActiveSprite && pointer != m_vLastMouse) DragStep(pointer);
        else if (GetLocationHost().KeyWentUp(CFieldMiniGame::kLeftButton)) Release();
    } else if (m_nPhase == kPhaseMovie) {
        if (m_pMovie) m_pMovie->Update(dt);
        if (!m_pMovie || m_pMovie->IsFinished()) {
            DestroyGameMovie(m_pMovie);
            NextLevelOrSolved();
        }
    } else if (m_nPhase == kPhaseSolved) {
        // The solved phase sets the flag in the update after the one that reached it.
        completeFlag = true;
    }
    StepHintButton();
}

void CShield_3::Render() {
    RenderSpriteImages(*this);
    if (m_nPhase != kPhaseMovie || !m_pMovie || m_pMovie->IsFinished()) return;
    // The level movie plays at its own alpha, not the game's.
    m_pMovie->Render();
}
