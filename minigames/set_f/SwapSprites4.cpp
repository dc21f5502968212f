/*
 * Runs a row puzzle: a click on a piece reorders the row, and the pieces glide to their new
 * places. m_vRow holds the current order and m_vPlaces the fixed places, so whichever piece stands
 * at index k heads for place k. Update goes from play to gliding on a click, and once nothing
 * moves CheckPlaced decides between play and solved. The show-solution phase instead glides every
 * piece to its own need_position and then counts as solved.
 */
#include "minigames/set_f/SwapSprites4.h"

#include <algorithm>
#include <cstddef>

#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/TemplateBodies.h"

CSwapSprites_4::CSwapSprites_4() = default;

CSwapSprites_4::~CSwapSprites_4() = default;

bool CSwapSprites_4::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pHoverSprite = nullptr;
    ShowPlaced();
    BuildRow();
    StampGate();
    return read;
}

void CSwapSprites_4::Reset() {
    ShowPlaced();
    BuildRow();
    m_nPhase = kPhasePlay;
}

bool CSwapSprites_4::Skip() { return SkipWithSolution(*this); }

// A need_state above 0 is the id of a second sprite that shows whether this piece is home; 0 or
// less means the piece has none.
void CSwapSprites_4::ShowIndicator(const TSpriteStates& piece, bool home) {
    if (piece.need_state > 0) SetSpriteImage(GetSpriteById(piece.need_state), home ? kIndicatorHome : kImageNormal);
}

void CSwapSprites_4::ShowPlaced() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.position = sprite.m_vStartPosition;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kPieceMutex) continue;
        const bool home = sprite.position == sprite.need_position;
        SetSpriteImage(&sprite, home ? kImageDone : kImageNormal);
        ShowIndicator(sprite, home);
    }
}

void CSwapSprites_4::BuildRow() {
    m_vRow = SpritesListedBy(kRowId);
    m_vPlaces.clear();
    // Places come from the start positions, not the current ones, so a rebuild in the middle of a
    // glide still gives the same places.
    for (const TSpriteStates* piece : m_vRow) m_vPlaces.push_back(piece->m_vStartPosition);
}

void CSwapSprites_4::SetGlideTargets() {
    // The loop indexes both lists by k, so differing lengths leave the old targets untouched.
    if (m_vRow.size() != m_vPlaces.size()) return;
    for (size_t k = 0; k < m_vRow.size(); ++k) m_vRow[k]->m_vTargetPosition = m_vPlaces[k];
}

// The loop does not stop at the first piece out of place, because each piece and its indicator
// need their image set. Without pieces the result is true.
bool CSwapSprites_4::CheckPlaced(TSpriteStates* hovered) {
    bool all = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kPieceMutex) continue;
        const bool home = sprite.position == sprite.need_position;
        ShowIndicator(sprite, home);
        if (home) {
            SetSpriteImage(&sprite, kImageDone);
            continue;
        }
        SetSpriteImage(&sprite, &sprite == hovered ? kImageHover : kImageNormal);
        all = false;
    }
    return all;
}

int CSwapSprites_4::RowIndexOf(const TSpriteStates* piece) const {
    const auto found = std::find(m_vRow.begin(), m_vRow.end(), piece);
    return found == m_vRow.end() ? -1 : static_cast<int>(found - m_vRow.begin());
}

// Lists the neighbours a click on this piece would shift, for the hover highlight: in a row of
// five, index 2 gives 1 and 3, index 0 gives only 1. It mirrors the swap branches of Rearrange, so
// the two must change together.
std::vector<TSpriteStates*> CSwapSprites_4::MovedBy(TSpriteStates* piece) {
    const int index = RowIndexOf(piece);
    const int last = static_cast<int>(m_vRow.size()) - 1;
    if (index < 0 || last < 1) return {};
    if (index == 0) return {m_vRow[1]};
    if (index == last) return {m_vRow[static_cast<size_t>(last - 1)]};
    return {m_vRow[static_cast<size_t>(index - 1)], m_vRow[static_cast<size_t>(index + 1)]};
}

void CSwapSprites_4::Rearrange(TSpriteStates* piece) {
    const int index = RowIndexOf(piece);
    const int last = static_cast<int>(m_vRow.size()) - 1;
    if (index < 0 || last < 1) return;
    const auto at = [this](int k) { return m_vRow.begin() + k; };
    if (words.type_no_demo) {
        // The clicked piece goes to the end and those behind it close up: A B C D with B clicked
        // becomes A C D B. Clicking the last piece changes nothing.
        std::rotate(at(index), at(index + 1), m_vRow.end());
    } else if (index == 0) {
        std::iter_swap(at(0), at(1));
    } else if (index == last) {
        std::iter_swap(at(last - 1), at(last));
    } else {
        // An inner piece stays put while its neighbours trade places: A B C D with B clicked
        // becomes C B A D. An end piece instead swaps with its one neighbour.
        std::iter_swap(at(index - 1), at(index + 1));
    }
}

// mend (rule D): the next move and the skip's end wait until no piece glides, which a "step" of 0
// never brings and one below 0 drives away from for ever; such a glide lands at once.
bool CSwapSprites_4::StepGlide(float dt, bool home) {
    // This stays true on the very call that lands the last piece, so the phase ends one update
    // later, when every position already equals its target.
    bool moving = false;
    const auto step = [&](TSpriteStates& piece, const engVector& target) {
        if (piece.position == target) return;
        MoveStep(piece.position, target, words.step, dt, "the row's glide");
        moving = true;
    };
    if (home) {
        for (TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == kPieceMutex) step(sprite, sprite.need_position);
    } else {
        for (TSpriteStates* piece : m_vRow) step(*piece, piece->m_vTargetPosition);
    }
    return moving;
}

void CSwapSprites_4::Update(float dt) {
    if (!InputAllowed()) return;
    const bool click = ClickedNow();
    TSpriteStates* hovered = FindVisibleSpriteAt(PointerNow());
    const bool gliding = m_nPhase == kPhaseGliding;
    // Images are set afresh on each update outside a glide, so a highlight given to neighbours
    // lapses by itself once the pointer moves on.
    if (!gliding)
        for (TSpriteStates* piece : m_vRow)
            if (piece->mutex != 0)
                SetSpriteImage(piece, piece->position == piece->need_position ? kImageDone : kImageNormal);
    TSpriteStates* reacting = hovered && !hovered->accept_good_state ? hovered : nullptr;
    if (reacting) {
        SetCursorFromSprite(reacting);
        if (!gliding && reacting->mutex != 0 && reacting->m_nImage < kImageHover) SetSpriteImage(reacting, kImageHover);
    }
    if (!gliding && m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImagePressed)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    if (reacting && !gliding && words.blink_mg_objects_particle && !words.type_no_demo)
        for (TSpriteStates* moved : MovedBy(reacting))
            if (moved->mutex != 0) SetSpriteImage(moved, kImageHover);
    m_pHoverSprite = hovered;

    switch (m_nPhase) {
        case kPhasePlay:
            if (click && hovered && hovered->mutex == kPieceMutex) {
                // Rearrange comes first because SetGlideTargets hands out places by the new order.
                // A piece outside the row moves nothing, yet the gliding phase is still entered
                // and ends at the next update.
                Rearrange(hovered);
                SetGlideTargets();
                m_nPhase = kPhaseGliding;
                PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            }
            break;
        case kPhaseGliding:
            // The hovered sprite is passed on so that a piece under the pointer gets its hover
            // image as soon as the glide ends, unless it is home.
            if (!StepGlide(dt, false)) m_nPhase = CheckPlaced(hovered) ? kPhaseSolved : kPhasePlay;
            break;
        case kPhaseShowSolution:
            // This runs after the hover code above and overrides any look it gave the pieces in
            // this update.
            for (TSpriteStates& sprite : words.Sprites_Desc_States)
                if (sprite.mutex == kPieceMutex) SetSpriteImage(&sprite, kImageNormal);
            if (!StepGlide(dt, true)) m_nPhase = kPhaseSolved;
            break;
        default: break;
    }
    if (m_nPhase == kPhaseSolved) completeFlag = true;
    StepHintButton();
}

void CSwapSprites_4::Render() { RenderSpriteImages(*this); }
