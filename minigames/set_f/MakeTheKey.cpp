/*
 * Runs the key game as a phase machine: Update finds the sprite under the pointer, hands a press
 * to ClickOn, then does one step of the current phase, and Render draws from the same state. In
 * the drawing phases StepPath grows a path from offered points and compares it with the target
 * path. In the arranging phases StepDrag maps parts to slots, MoveSlots carries both to the chosen
 * places and CheckSolution judges them. Reset has to run first, because it fills the grid, the
 * slot map and the sprite pointers. Those pointers refer to elements of words.Sprites_Desc_States,
 * which must stay in place while they are in use.
 */
#include "minigames/set_f/MakeTheKey.h"

#include <algorithm>
#include <cstdint>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "data/StateRecords.h"
#include "data/Vocabulary.h"
#include "engine/gfx/Sprite.h"
#include "game/LinkedObjects.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/TemplateBodies.h"
#include "xml/XmlFiles.h"

namespace {

// The points of a list text: blanks removed, cut at "|", each "AxB".
std::vector<engVector> MakeTheKeyPoints(const std::string& text, size_t most) {
    // Stops at "most" points, so a caller with a fixed array can pass its size as the bound.
    // "10x20|30x40" gives (10, 20) and (30, 40); with "most" 1 only (10, 20) is kept.
    std::vector<engVector> points;
    for (const std::string& piece : SetFGame::PiecesOf(text)) {
        if (points.size() >= most) break;
        engVector point;
        ParseVector2(point, piece, "x");
        points.push_back({SetTemplateGame::Finite(point.x), SetTemplateGame::Finite(point.y)});
    }
    return points;
}

// Null for a sprite without images in its states list; DrawKeySprite then draws nothing.
Sprite* MakeTheKeyShown(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    return images.empty() ? nullptr : images[0];
}

}  // namespace

CMakeTheKey::CMakeTheKey() = default;
CMakeTheKey::~CMakeTheKey() = default;

bool CMakeTheKey::InitFromDescription(const std::string& fileName) { return InitFromDescriptionAndReset(*this, fileName); }

void CMakeTheKey::Reset() {
    // The old pointers are dropped before the loop below collects them again from the sprite list.
    m_vReturning.clear();
    m_mapPlaced.clear();
    m_pKeySprite = m_pDotSprite = m_pDragObj = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        switch (sprite.mutex) {
        case kKeyMutex: {
            m_pKeySprite = &sprite;
            sprite.visible = false;
            // A zero point means "no cell" to AddCandidate, so the whole grid is zeroed before the
            // rows, which may be few or short, are read into it.
            for (auto& column : m_vGrid)
                for (engVector& point : column) point = {};
            // Rows past the tenth and points past the fortieth column are left out, which keeps
            // the writes inside m_vGrid. The texts run by row, while the array is indexed column
            // first.
            const size_t rows = std::min(sprite.strings.size(), static_cast<size_t>(kGridRows));
            for (size_t r = 0; r < rows; ++r) {
                const std::vector<engVector> points = MakeTheKeyPoints(sprite.strings[r], kGridColumns);
                for (size_t c = 0; c < points.size(); ++c) m_vGrid[c][r] = points[c];
            }
            m_vTargetPath = MakeTheKeyPoints(sprite.need_states, kMostListItems);
            break;
        }
        case kDotMutex:
            // Hidden as a sprite of its own; Render uses its image as a stamp at each candidate
            // point.
            m_pDotSprite = &sprite;
            sprite.visible = false;
            break;
        case kSelectorMutex:
            // Slots start with the value 0, so the selector that gives 0 is the one shown as
            // chosen.
            if (sprite.paint == 0) SetSpriteImage(&sprite, kImagePressed);
            break;
        case kSlotMutex:
            sprite.paint = 0;
            // The entry is made even though the slot is empty: AllSlotsFilled, MoveSlots and
            // CheckSolution walk this map and would not see a slot missing from it.
            m_mapPlaced[&sprite] = nullptr;
            break;
        case kNormalSignMutex: sprite.drawAlpha = 255.0f; break;
        case kFailSignMutex: sprite.drawAlpha = 0.0f; break;
        default: break;
        }
    }
    m_nPhase = kPhaseArrange;
    m_fPathDoneTime = 0.0f;
    m_pHoverSprite = nullptr;
    m_vCandidates.clear();
    m_vPath.clear();
    m_bStarted = false;
    m_fStartTime = 0.0f;
}

// The comparison is exact, with no tolerance. A start point in "drop_spt" therefore has to equal a
// grid entry, or StepPath finds no cell and offers no neighbours.
std::pair<int, int> CMakeTheKey::FindGridCell(const engVector& point) const {
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridColumns; ++c)
            if (m_vGrid[c][r] == point) return {c, r};
    return {9999, 9999};
}

void CMakeTheKey::AddCandidate(int column, int row) {
    if (column < 0 || row < 0 || column >= kGridColumns || row >= kGridRows) return;
    const engVector& point = m_vGrid[column][row];
    // Empty cells and points already on the path are refused, so the path cannot visit a point
    // twice.
    if (point == engVector{} || std::find(m_vPath.begin(), m_vPath.end(), point) != m_vPath.end()) return;
    m_vCandidates.push_back(point);
}

// The first match in list order wins. Starter, selectors, button and parts are found only in the
// phase that uses them, so ClickOn needs no phase check of its own.
TSpriteStates* CMakeTheKey::FindSpriteUnderPointer(const engVector& point) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.visible) continue;
        if (sprite.mutex == kStarterMutex && m_nPhase != kPhaseStart) continue;
        if ((sprite.mutex == kSelectorMutex || sprite.mutex == kButtonMutex || sprite.mutex == kPartMutex) &&
            m_nPhase != kPhaseArrange)
            continue;
        // Slots are never found by the pointer; StepDrag finds them by their overlap with the
        // dragged part.
        if (sprite.mutex == kSlotMutex) continue;
        Sprite* hit = sprite.m_pMaskSprite ? sprite.m_pMaskSprite : MakeTheKeyShown(sprite);
        if (!hit) continue;
        // Turns the screen point into the image's own pixels by way of its hot spot. With origin
        // (100, 50), sprite (20, 30), hot spot (8, 8) and pointer (115, 75) the result is (3, 3).
        const engVector at = point - (sprite.position + m_vFieldOrigin - engVector{hit->hotX, hit->hotY});
        if (TestSpritePixelHit(hit, at, 0.0f, 0.0f, false, 0, 0)) return &sprite;
    }
    return nullptr;
}

// True as well when the game has no slots at all.
bool CMakeTheKey::AllSlotsFilled() const {
    return std::all_of(m_mapPlaced.begin(), m_mapPlaced.end(), [](const auto& entry) { return entry.second != nullptr; });
}

void CMakeTheKey::CheckSolution() {
    // Every slot must match in both value and part. With "icon_position" (2, 5) the slot's paint
    // must be 2 and the paint of its part 5; parts with equal paint are interchangeable. One
    // mismatch leaves the phase as the caller set it.
    for (const auto& [slot, part] : m_mapPlaced) {
        if (!part || static_cast<float>(slot->paint) != slot->icon_position.x ||
            static_cast<float>(part->paint) != slot->icon_position.y)
            return;
    }
    m_nPhase = kPhaseWon;
}

// Only the target's length is checked here; the caller must keep i below the size of m_vPath. A
// path point beyond the end of the target counts as wrong.
bool CMakeTheKey::OnTarget(size_t i) const { return i < m_vTargetPath.size() && m_vPath[i] == m_vTargetPath[i]; }

void CMakeTheKey::ClickOn(TSpriteStates* sprite, bool pressed) {
    if (!pressed || !sprite) return;
    if (sprite->mutex == kSelectorMutex) {
        // A selector's "brush" holds the id of its slot, so selectors with the same brush form one
        // group in which a single one shows as chosen.
        TSpriteStates* slot = GetSpriteById(sprite->brush);
        if (!slot) return;
        slot->paint = sprite->paint;
        SetSpriteImage(sprite, kImagePressed);
        for (TSpriteStates& other : words.Sprites_Desc_States)
            if (&other != sprite && other.mutex == kSelectorMutex && other.brush == slot->id) SetSpriteImage(&other, kImageNormal);
        PlaySoundOnce(sprite->press_sound, "pSpriteTest->m_srPressSound.c_str()");
    } else if (sprite->mutex == kButtonMutex && AllSlotsFilled()) {
        PlaySoundOnce(sprite->press_sound, "pSpriteTest->m_srPressSound.c_str()");
        // Update calls ClickOn before its switch, so the slots begin to move in this same frame.
        m_nPhase = kPhaseTurn;
    }
}

void CMakeTheKey::StepPath(const engVector& pointer, bool pressed) {
    if (!m_pKeySprite) return;
    for (size_t k = 0; k < m_vCandidates.size(); ++k) {
        // A copy, not a reference: the list it comes from is cleared below while the point is
        // still needed.
        const engVector candidate = m_vCandidates[k];
        if ((pointer - (m_pKeySprite->position + candidate + m_vFieldOrigin)).Length() >= kCandidateReach) continue;
        // The key blank's cursor, as this game's cursor kind and the location's.
        if (!m_pKeySprite->icon_spt.empty()) ShowCursorKind(FindGameCursorIndex(m_pKeySprite->icon_spt));
        // The first candidate within reach ends the search, pressed or not, so one press adds at
        // most one point.
        if (!pressed) break;
        m_vPath.push_back(candidate);
        m_vCandidates.clear();
        const auto [c, r] = FindGridCell(candidate);
        if (c != 9999) {
            const int around[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}};
            // At cell (0, 0) five of the eight steps fall outside the grid, and only (1, 0), (1,
            // 1) and (0, 1) can become candidates.
            for (const auto& step : around) AddCandidate(c + step[0], r + step[1]);
        }
        // The full match is tested first: equal length and every point in place. Only an
        // unfinished or wrong path reaches the check of its segments.
        bool whole = m_vPath.size() == m_vTargetPath.size();
        for (size_t i = 0; whole && i < m_vPath.size(); ++i) whole = OnTarget(i);
        if (whole) {
            m_fPathDoneTime = 0.0f;
            m_vCandidates.clear();
            m_nPhase = kPhasePathDone;
            break;
        }
        // Judged by segments, so a single first point is not judged until a second one joins it. A
        // wrong segment starts the one-second display that Update counts down.
        for (size_t i = 0; i + 1 < m_vPath.size(); ++i)
            if (!OnTarget(i) || !OnTarget(i + 1)) {
                m_nPhase = kPhaseWrongStep;
                m_fErrorTime = 1.0f;
            }
        break;
    }
}

void CMakeTheKey::StepDrag(const engVector& pointer, bool pressed) {
    if (!m_pDragObj) {
        m_nPhase = kPhaseArrange;
        return;
    }
    TSpriteStates& part = *m_pDragObj;
    // The offset taken at the pick-up keeps the part under the same spot of the pointer instead of
    // jumping to its centre.
    part.position = pointer - m_vDragOffset;
    SetSpriteImage(&part, kImageNormal);
    TSpriteStates* chosen = nullptr;
    float nearest = 0.0f;
    for (TSpriteStates& slot : words.Sprites_Desc_States) {
        if (slot.mutex != kSlotMutex) continue;
        // All slots go back to the normal image each frame, then only the chosen one is lit again
        // below.
        SetSpriteImage(&slot, kImageNormal);
        Sprite* slotImage = slot.m_pMaskSprite ? slot.m_pMaskSprite : MakeTheKeyShown(slot);
        if (slot.m_vImages[TSpriteStates::kStatesList].empty() || !slotImage) continue;
        if (!TestSpritesPixelOverlap(MakeTheKeyShown(part), part.position.x, part.position.y, slotImage, slot.position.x,
                                     slot.position.y, 0.0f, 0.2f, 0))
            continue;
        const float distance = (slot.position - part.position).Length();
        // The nearest overlapping slot wins: at distances 12 and 8 the second is taken. At equal
        // distances the later one in the list is chosen.
        if (!chosen || distance <= nearest) {
            chosen = &slot;
            nearest = distance;
        }
    }
    if (chosen) SetSpriteImage(chosen, kImageHover);
    if (!pressed) return;
    if (!chosen) {
        m_vReturning.push_back(&part);
        m_nPhase = kPhaseReturn;
        return;
    }
    // The part mapped to the slot goes home, the dropped one itself too when the slot was its own;
    // a part picked up keeps its place in the slot it came from.
    TSpriteStates*& held = m_mapPlaced[chosen];
    if (held) m_vReturning.push_back(held);
    held = &part;
    part.position = chosen->position;
    if (!m_vReturning.empty()) {
        // A displaced part must travel home first; the put-down sound belongs to the drop that
        // displaces nothing.
        m_nPhase = kPhaseReturn;
    } else {
        PlaySoundOnce(part.user_sound1, "m_pDragObj->m_srUserSound1.c_str()");
        m_nPhase = kPhaseArrange;
    }
}

bool CMakeTheKey::MoveSlots(bool toPoints, float dt) {
    bool all = true;
    for (auto& [slot, part] : m_mapPlaced) {
        engVector target = slot->m_vStartPosition;
        // A value without a place leaves the slot where it is.
        if (toPoints) target = slot->paint >= 0 && static_cast<size_t>(slot->paint) < slot->Points.size()
                                   ? slot->Points[static_cast<size_t>(slot->paint)]
                                   : slot->position;
        // Each slot is moved in every call, without stopping at the first one still under way, so
        // they all travel together.
        if (MoveStep(slot->position, target, 5.0f, dt, "a slot")) all = false;
        if (part) part->position = slot->position;
    }
    return all;
}

void CMakeTheKey::Update(float dt) {
    if (ModalDialogStops()) return;
    if (!m_bStarted) {
        m_fStartTime += dt;
        // The frame that ends the delay still returns, so input counts from the next frame on.
        if (m_fStartTime > kStartDelay) m_bStarted = true;
        return;
    }
    const engVector pointer = PointerNow();
    const bool pressed = ClickedNow();
    TSpriteStates* under = FindSpriteUnderPointer(pointer);
    // While a slot is empty the button gives no hover image and no cursor.
    const bool idleButton = under && under->mutex == kButtonMutex && !(m_nPhase == kPhaseArrange && AllSlotsFilled());
    if (!idleButton) {
        // Only a sprite with a lower image is changed, so a chosen selector keeps its pressed look
        // under the pointer.
        if (under && under->m_nImage < kImageHover) SetSpriteImage(under, kImageHover);
        SetCursorFromSprite(under);
    }
    // The old sprite is reset only if it still shows the hover image; a selector clicked meanwhile
    // stays pressed.
    if (m_pHoverSprite && m_pHoverSprite != under && m_pHoverSprite->m_nImage == kImageHover) SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = under;
    ClickOn(under, pressed);
    if (under && under->mutex == kSelectorMutex) PlaySoundOnce(under->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");

    switch (m_nPhase) {
    case kPhaseStart:
        if (pressed && under && under->mutex == kStarterMutex && m_pKeySprite) {
            // Made fully transparent before it becomes visible, so the blank does not flash up
            // ahead of its fade.
            m_pKeySprite->drawAlpha = 0.0f;
            m_pKeySprite->visible = true;
            m_nPhase = kPhaseFadeIn;
        }
        break;
    case kPhaseFadeIn:
        // Also entered after a wrong step. The blank is then already at 255, so the phase just
        // loads the start points again and moves on.
        if (!m_pKeySprite || !ApproachValueFrame(m_pKeySprite->drawAlpha, 255.0f, 3000.0f)) {
            if (m_pKeySprite) m_vCandidates = MakeTheKeyPoints(m_pKeySprite->drop_spt, kMostListItems);
            m_nPhase = kPhasePath;
        }
        break;
    case kPhasePath: StepPath(pointer, pressed); break;
    case kPhaseWrongStep:
        m_fErrorTime -= dt;
        if (m_fErrorTime < 0.0f) {
            m_vCandidates.clear();
            m_vPath.clear();
            m_nPhase = kPhaseFadeIn;
        }
        break;
    case kPhasePathDone:
        m_fPathDoneTime += dt;
        if (m_fPathDoneTime > 1.0f) {
            if (m_pKeySprite) m_pKeySprite->visible = false;
            m_nPhase = kPhaseArrange;
        }
        break;
    case kPhaseArrange:
        if (pressed && under && under->mutex == kPartMutex) {
            // StepDrag first runs in the next Update, so the press that picks the part up cannot
            // also put it down.
            m_pDragObj = under;
            m_vDragOffset = pointer - under->position;
            PlaySoundOnce(under->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            m_nPhase = kPhaseDrag;
        }
        break;
    case kPhaseDrag: StepDrag(pointer, pressed); break;
    case kPhaseReturn:
        // Walks backwards because parts that have arrived are erased on the way, which would shift
        // the indexes of a forward loop.
        for (size_t i = m_vReturning.size(); i-- > 0;)
            if (!MoveStep(m_vReturning[i]->position, m_vReturning[i]->m_vStartPosition, 10.0f, dt, "a part"))
                m_vReturning.erase(m_vReturning.begin() + static_cast<std::ptrdiff_t>(i));
        if (m_vReturning.empty()) m_nPhase = kPhaseArrange;
        break;
    case kPhaseTurn:
        if (MoveSlots(true, dt)) {
            // The turn back is set before the check, since CheckSolution overwrites the phase with
            // kPhaseWon on success and otherwise leaves it alone.
            m_nPhase = kPhaseTurnBack;
            CheckSolution();
        }
        break;
    case kPhaseTurnBack:
        // The failure display needs at least one of the two signs; without either, play goes
        // straight back to arranging.
        if (MoveSlots(false, dt))
            m_nPhase = FindSpriteByMutex(kNormalSignMutex) || FindSpriteByMutex(kFailSignMutex) ? kPhaseFailIn : kPhaseArrange;
        break;
    case kPhaseFailIn: {
        PlaySoundOnce(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
        TSpriteStates* normal = FindSpriteByMutex(kNormalSignMutex);
        TSpriteStates* fail = FindSpriteByMutex(kFailSignMutex);
        const float step = std::max(dt, 0.0f);
        // Both results are stored before they are combined, so both signs fade in the same frame;
        // a direct || would skip the second while the first is moving.
        const bool normalMoving = normal && ApproachValue(normal->drawAlpha, 0.0f, 1000.0f, &step);
        const bool failMoving = fail && ApproachValue(fail->drawAlpha, 255.0f, 1000.0f, &step);
        if (!normalMoving && !failMoving) {
            m_fLoseTime = 1.0f;
            m_nPhase = kPhaseFailShown;
        }
        break;
    }
    case kPhaseFailShown:
        m_fLoseTime -= dt;
        if (m_fLoseTime < 0.0f) {
            // Puts the signs back to the alphas Reset gave them, ready for another wrong turn.
            if (TSpriteStates* normal = FindSpriteByMutex(kNormalSignMutex)) normal->drawAlpha = 255.0f;
            if (TSpriteStates* fail = FindSpriteByMutex(kFailSignMutex)) fail->drawAlpha = 0.0f;
            m_nPhase = kPhaseArrange;
        }
        break;
    case kPhaseWon: completeFlag = true; break;
    default: break;
    }
    StepHintButton();
}

void CMakeTheKey::DrawKeySprite(const TSpriteStates& sprite) const {
    Sprite* image = MakeTheKeyShown(sprite);
    if (!image) return;
    // The sprite's own alpha is scaled by the alpha of the game's draw colour: 100 with a draw
    // alpha of 128 gives 50. The clamp keeps the value within the one byte it is shifted into.
    const float alpha = std::clamp(sprite.drawAlpha, 0.0f, 255.0f) * static_cast<float>(DrawColour() >> 24) / 255.0f;
    const uint32_t colour = (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFFu;
    const engVector at = m_vFieldOrigin + sprite.position;
    const float scale = Finite(sprite.m_fScale, 1.0f);
    RenderSprite(image, at.x, at.y, 0.0f, scale, scale, &colour);
}

void CMakeTheKey::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!sprite.visible) continue;
        DrawKeySprite(sprite);
        if (&sprite != m_pKeySprite ||
            (m_nPhase != kPhasePath && m_nPhase != kPhaseWrongStep && m_nPhase != kPhasePathDone))
            continue;
        // Candidates and path points are relative to the blank, so its position is added. They are
        // drawn straight after it, and sprites later in the list cover them.
        const engVector base = m_vFieldOrigin + sprite.position;
        if (Sprite* dot = m_pDotSprite ? MakeTheKeyShown(*m_pDotSprite) : nullptr)
            for (const engVector& candidate : m_vCandidates)
                RenderSprite(dot, base.x + candidate.x, base.y + candidate.y, 0.0f, 1.0f, 1.0f, &colour);
        for (size_t i = 0; i + 1 < m_vPath.size(); ++i) {
            const engVector a = base + m_vPath[i], b = base + m_vPath[i + 1];
            // A segment has the right colour only when both of its ends match the target.
            RenderThickLine(a.x, a.y, b.x, b.y, OnTarget(i) && OnTarget(i + 1) ? kRightLine : kWrongLine, 0.0f, 0.0f);
        }
    }
    // Drawn a second time so that the carried part lies above every other sprite.
    if (m_nPhase == kPhaseDrag && m_pDragObj && m_pDragObj->visible) DrawKeySprite(*m_pDragObj);
}

std::optional<std::string> CMakeTheKey::SaveState() {
    TSerializeIntArray state;
    // The phase must stay the first element, because LoadState reads it from index 0; the paints
    // follow in list order.
    state.int_array.push_back(m_nPhase);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) state.int_array.push_back(sprite.paint);
    return SaveObjectToXmlString(state, "Serialize");
}

bool CMakeTheKey::LoadState(const char* text) {
    if (!text || !*text) return false;
    TSerializeIntArray state;
    if (!LoadObjectFromXmlString(state, text)) return false;
    // A text that parses but holds no numbers counts as loaded and leaves the phase unchanged.
    if (state.int_array.empty()) return true;
    const int phase = state.int_array[0];
    // The drawn path is not in the text, so a game saved in the drawing phases fades the blank in
    // and starts the path anew: a saved 4 resumes at 1. From 5 upwards it resumes at arranging, so
    // a saved 9 becomes 6. The blank is reached through the pointer that Reset sets.
    if (phase >= 1 && phase <= 4) {
        if (m_pKeySprite) {
            m_pKeySprite->drawAlpha = 0.0f;
            m_pKeySprite->visible = true;
        }
        m_nPhase = kPhaseFadeIn;
    } else if (phase >= 5) {
        m_nPhase = kPhaseArrange;
    }
    return true;
}
