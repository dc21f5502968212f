/*
 * Runs a puzzle in which queued pieces are set one at a time onto a turning ring. The queue button
 * shifts the waiting pieces along, and only the piece standing on the entry can be clicked; it
 * glides to the ring and is locked there if the ring has the right angle for it, or else glides
 * back. Locked pieces leave the queue and turn with the ring from then on. accept_good_state,
 * m_Placed and m_Clickable describe the same progress and must be changed together. The game is
 * solved when every slot of m_Placed is filled.
 */
#include "minigames/set_h/RotationAroud9.h"

#include <cmath>
#include <cstddef>

#include "core/Motion.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/minigames/TemplateMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {

constexpr float kRotationAroud9RadiansToDegrees = 57.295776f;

// The angle a restored set piece takes (its orientation, read back from the table).
float RotationAroud9RestoredAngle(int id) {
    // A piece is locked at angle 0 and then turns with the ring, so with the ring back at 0 it has
    // made the rest of a full turn. Piece 11 locks with the ring at 120 degrees and gets 360 - 120
    // = 240 degrees, which is 4.1887903. These values must therefore agree with the angles in
    // IsRightOrientation; piece 15 locks at 0 and takes the default.
    switch (id) {
        case 11: return 4.1887903f;
        case 12: return 3.1415927f;
        case 13: return 1.0471976f;
        case 14: return 5.2359877f;
        case 16: return 2.0943952f;
        default: return 0.0f;
    }
}

}  // namespace

CRotationAroud_9::~CRotationAroud_9() { SetHintButtonState(0); }

bool CRotationAroud_9::Init() { return TemplateGameInit(*this); }

bool CRotationAroud_9::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CRotationAroud_9::OpenEntry() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsPiece(&sprite) || sprite.accept_good_state) continue;
        // The ring place is handed out together with the right to be clicked, so StepGlide finds a
        // valid need_position in a piece that was opened here.
        if (m_bHasEntry && AbsolutePosition(words.Sprites_Desc_States, sprite) == m_vEntry) {
            m_Clickable[Slot(sprite.id)] = true;
            sprite.need_position = m_vEntry + m_vRingOffset;
        }
    }
}

bool CRotationAroud_9::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // (B): without sprite 13 there is no entry and no piece can be clicked; without the ring no
    // offset. A mend: the entry and the ring's offset are read before the pieces are looked at, so
    // that the order of the list does not matter. Read in one walk, a ring listed after piece 13
    // would give that piece a ring place on the entry itself: set there, it would stay on the entry
    // under the pieces the queue brings, and lying above one in the list it would take the clicks
    // meant for it, so that the game could not be finished; and a piece listed before 13 at (0, 0)
    // would count as standing on the entry.
    m_bHasEntry = false;
    m_vEntry = m_vRingOffset = {};
    if (const TSpriteStates* entry = GetSpriteById(kEntryPiece)) {
        m_bHasEntry = true;
        m_vEntry = AbsolutePosition(words.Sprites_Desc_States, *entry);
    }
    if (const TSpriteStates* ring = GetSpriteById(kRingId))
        m_vRingOffset = {Finite(ring->need_position.x), Finite(ring->need_position.y)};
    m_Clickable.fill(false);
    // The start position is what Reset returns to, and the target is where a refused piece glides
    // back to; both begin at the place given by the description.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(&sprite)) sprite.m_vStartPosition = sprite.m_vTargetPosition = sprite.position;
    // Needs the entry, the ring offset and the cleared click flags from above.
    OpenEntry();
    m_Placed.fill(nullptr);
    m_bJustPlaced = false;
    m_bReturning = false;
    m_pHoverSprite = nullptr;
    m_iState = kWaiting;
    StampGate();
    return read;
}

void CRotationAroud_9::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsPiece(&sprite)) continue;
        // A mend: the queue target goes back with the piece, else a piece refused after a reset
        // would glide to the queue place it had before.
        sprite.position = sprite.m_vTargetPosition = sprite.m_vStartPosition;
        sprite.m_fAngle = sprite.m_fTargetAngle = 0.0f;
        sprite.accept_good_state = false;
    }
    if (TSpriteStates* ring = GetSpriteById(kRingId)) ring->m_fAngle = ring->m_fTargetAngle = 0.0f;
    m_Clickable.fill(false);
    // Comes after the loop because it compares positions and skips pieces with accept_good_state;
    // run earlier, it would judge the pieces by where the last game left them.
    OpenEntry();
    m_bJustPlaced = false;
    m_bReturning = false;
    m_Placed.fill(nullptr);
    m_iState = kWaiting;
}

// ---- the rules ----

int CRotationAroud_9::NextWaitingId(int id) const {
    auto waiting = [&](int candidate) {
        const size_t slot = Slot(candidate);
        return !m_Placed[slot];
    };
    // The search goes round in a circle: first the ids above, then those from the first piece up
    // to just below id. With pieces 11 to 16, starting from 14, the order is 15, 16, 11, 12, 13,
    // passing over the placed ones. The result 0 means that no other piece is waiting.
    for (int candidate = id + 1; candidate <= kLastPiece; ++candidate)
        if (candidate >= kFirstPiece && waiting(candidate)) return candidate;
    for (int candidate = kFirstPiece; candidate < id && candidate <= kLastPiece; ++candidate)
        if (waiting(candidate)) return candidate;
    return 0;
}

bool CRotationAroud_9::AllPlaced() const {
    for (const TSpriteStates* placed : m_Placed)
        if (!placed) return false;
    return true;
}

bool CRotationAroud_9::IsRightOrientation(int id) {
    const TSpriteStates* ring = GetSpriteById(kRingId);
    // Without the ring no piece can be right, so a piece that arrives is sent back.
    if (!ring) return false;
    // The fraction is cut off, so an angle a hair under a whole degree reads as one degree less;
    // this is why piece 13 accepts 299 as well as 300.
    const double degrees = std::trunc(static_cast<double>(ring->m_fAngle * kRotationAroud9RadiansToDegrees));
    bool right = false;
    switch (id) {
        case 15: right = degrees == 0; break;
        case 14: right = degrees == 60; break;
        case 11: right = degrees == 120; break;
        case 12: right = degrees == 180; break;
        case 16: right = degrees == 240; break;
        case 13: right = degrees == 299 || degrees == 300; break;
        default: break;
    }
    // A right answer also ends the glide by changing the state. The caller may still raise it to
    // kSolved afterwards.
    if (right) m_iState = kWaiting;
    return right;
}

void CRotationAroud_9::MoveQueueOn() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsPiece(&sprite) || sprite.accept_good_state) continue;
        // Taken away from every waiting piece first, so the piece that leaves the entry cannot be
        // clicked in its new place.
        m_Clickable[Slot(sprite.id)] = false;
        const int next = NextWaitingId(sprite.id);
        const TSpriteStates* nextPiece = next ? GetSpriteById(next) : nullptr;
        // After a piece has been placed the entry is empty, so the first waiting piece in the list
        // fills it and the flag is used up. With pieces 11 to 16 listed in order and 13 just
        // placed, 11 goes to the entry, 12 to the place of 14, 14 to that of 15, 15 to that of 16,
        // and 16 to that of 11. The last piece left has no next one and also goes to the entry.
        if (!nextPiece || m_bJustPlaced) {
            sprite.m_vTargetPosition = m_vEntry;
            m_bJustPlaced = false;
        } else {
            // This reads the position the next piece still has. Only targets are written in this
            // loop; the positions follow in kQueueMoves, otherwise later pieces in the list would
            // copy places that had already shifted.
            sprite.m_vTargetPosition = nextPiece->position;
        }
        if (m_bHasEntry && sprite.m_vTargetPosition == m_vEntry) {
            m_Clickable[Slot(sprite.id)] = true;
            sprite.need_position = m_vEntry + m_vRingOffset;
        }
    }
}

void CRotationAroud_9::RestorePlaced() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsPiece(&sprite) || !sprite.accept_good_state) continue;
        // Uses the entry and ring offset read by InitFromDescription, so a state can be restored
        // only after that.
        sprite.position = m_vEntry + m_vRingOffset;
        m_Clickable[Slot(sprite.id)] = false;
        m_Placed[Slot(sprite.id)] = &sprite;
        sprite.m_fAngle = sprite.m_fTargetAngle = RotationAroud9RestoredAngle(sprite.id);
        // The entry piece starts on the entry, so once it is placed the entry is vacant, and the
        // next queue click must fill it. The other pieces start elsewhere and leave no gap there.
        if (sprite.id == kEntryPiece) m_bJustPlaced = true;
    }
}

// ---- the frame ----

void CRotationAroud_9::StepTurn() {
    TSpriteStates* ring = GetSpriteById(kRingId);
    if (!ring) {
        m_iState = kWaiting;
        return;
    }
    // (D): a half turn of fewer than one frame ends at once.
    const int frames = ring->need_delta_first_angle;
    const float step = frames >= 1 ? 3.1415927f / static_cast<float>(frames) : 0.0f;
    // The ring alone decides when the turn ends, and the placed pieces share its step, so they
    // cannot drift apart from it. With 30 frames for a half turn the step is 6 degrees.
    const bool last = frames < 1 || ring->m_fTargetAngle <= ring->m_fAngle + step;
    auto turn = [&](TSpriteStates& sprite) {
        if (last) {
            sprite.m_fAngle = sprite.m_fTargetAngle;
            // Angle and target go back to 0 together; resetting only one would make the next turn
            // cover the wrong distance. Each sprite wraps for itself, since the pieces carry
            // angles different from the ring's.
            if (sprite.m_fAngle >= kWrapAt) sprite.m_fAngle = sprite.m_fTargetAngle = 0.0f;
        } else {
            sprite.m_fAngle += step;
        }
    };
    turn(*ring);
    for (TSpriteStates* placed : m_Placed)
        if (placed) turn(*placed);
    if (last) m_iState = kWaiting;
}

void CRotationAroud_9::StepGlide(float dt) {
    TSpriteStates* piece = GetSpriteById(m_iMovingId);
    if (!IsPiece(piece)) {
        m_iState = kWaiting;
        return;
    }
    // A refused piece returns to its queue target, and only on arrival does the state go back to
    // kWaiting, so no other click is taken while it travels.
    if (m_bReturning || piece->accept_good_state) {
        if (!MoveTowards(piece->position, piece->m_vTargetPosition, kGlideSpeed, &dt)) {
            m_iState = kWaiting;
            m_bReturning = false;
        }
        return;
    }
    KeepDataSoundPlaying(piece->press_sound, "pSpt->m_srPressSound.c_str()");
    const engVector place{Finite(piece->need_position.x), Finite(piece->need_position.y)};
    // A true result means the piece is still on its way; the ring's angle is judged once, on
    // arrival.
    if (MoveTowards(piece->position, place, kGlideSpeed, &dt)) return;
    TSpriteStates* ring = GetSpriteById(kRingId);
    if (IsRightOrientation(piece->id)) {
        if (ring) PlayDataSoundOnce(ring->press_sound, "pSptRing->m_srPressSound.c_str()");
        m_bReturning = false;
        piece->accept_good_state = true;
        m_Clickable[Slot(piece->id)] = false;
        m_Placed[Slot(piece->id)] = piece;
        // Tells the next MoveQueueOn that the entry has been vacated.
        m_bJustPlaced = true;
        // Asked after this piece has been entered in m_Placed, and after IsRightOrientation has
        // set kWaiting, so that kSolved is the state that remains.
        if (AllPlaced()) m_iState = kSolved;
    } else {
        // The state stays kGliding, so the next frame takes the returning branch above.
        m_bReturning = true;
        if (ring) PlayDataSoundOnce(ring->move_sound, "pSptRing->m_srMoveSound.c_str()");
    }
}

void CRotationAroud_9::Update(float dt) {
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    if (!InputGateOpen()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* hovered = PickSpriteAt(pointer.at);
    // A piece waiting away from the entry gets neither cursor nor hover image, which shows that it
    // cannot be clicked.
    if (hovered && (!IsPiece(hovered) || IsClickable(*hovered))) {
        SetCursorFromSprite(hovered);
        if (hovered->mutex != 0 && hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
    }
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImageKept)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;
    switch (m_iState) {
        case kWaiting:
            if (!hovered || !pointer.pressed) break;
            if (hovered->id == kQueueButton && !IsPiece(hovered)) {
                MoveQueueOn();
                PlayDataSoundOnce(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
                m_iState = kQueueMoves;
            } else if (hovered->id == kTurnButton && !IsPiece(hovered)) {
                TSpriteStates* ring = GetSpriteById(kRingId);
                if (!ring) break;
                ring->m_fTargetAngle += kTurnStep;
                // The placed pieces get the same addition as the ring, so each keeps its angle
                // relative to it.
                for (TSpriteStates* placed : m_Placed)
                    if (placed) placed->m_fTargetAngle += kTurnStep;
                m_iState = kTurning;
                PlayDataSoundOnce(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            } else if (IsPiece(hovered) && IsClickable(*hovered)) {
                m_iState = kGliding;
                m_iMovingId = hovered->id;
            }
            break;
        case kTurning: StepTurn(); break;
        case kQueueMoves:
            // Waiting pieces jump to their targets in one frame. All targets were fixed by
            // MoveQueueOn, so the order of the list no longer matters here.
            for (TSpriteStates& sprite : words.Sprites_Desc_States)
                if (IsPiece(&sprite) && !sprite.accept_good_state) sprite.position = sprite.m_vTargetPosition;
            m_iState = kWaiting;
            break;
        case kGliding: StepGlide(dt); break;
        // Reached on the frame after the last piece locks, and raised again on later frames while
        // the state stays the same.
        case kSolved: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

void CRotationAroud_9::Render() { RenderAllSpriteImages(*this); }

// ---- state ----

std::optional<std::string> CRotationAroud_9::SaveState() {
    TSerializeIntArray state;
    // Only the ids of the placed pieces are kept; neither the ring's angle nor the order of the
    // queue is saved.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(&sprite) && sprite.accept_good_state) state.int_array.push_back(sprite.id);
    return SaveObjectToXmlString(state, "Serialize");
}

bool CRotationAroud_9::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    // Ids in the text that belong to no piece are passed over. The flags are set first because
    // RestorePlaced reads them to place, turn and register the pieces.
    for (size_t i = 0; i < state.int_array.size() && i < kMostListItems; ++i)
        if (TSpriteStates* piece = GetSpriteById(state.int_array[i]); IsPiece(piece)) piece->accept_good_state = true;
    RestorePlaced();
    return true;
}
