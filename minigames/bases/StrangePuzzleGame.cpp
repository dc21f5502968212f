/*
 * Runs a puzzle in which pieces are carried with the pointer to their targets. Update is a state
 * machine over m_nDragState: a press in kIdle stores the piece in m_pNeedSpt, StepCarry moves it,
 * and Drop snaps it home, leaves it lying or hands it to StepReturn, while Skip leads to
 * StepSolving. Piece positions are relative to m_vFieldOrigin, whereas the pointer is in screen
 * coordinates. m_pNeedSpt and m_pHoverSpt point into words.Sprites_Desc_States, so that vector
 * must not change size while they are set. completeFlag is raised by IsSolved or by the end of the
 * skip.
 */
#include "minigames/bases/StrangePuzzleGame.h"

#include <algorithm>
#include <cmath>

#include "core/CoreLog.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "data/StateRecords.h"
#include "engine/gfx/Sprite.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "engine/system/Random.h"
#include "engine/text/Utf8.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/GameWorldQueries.h"
#include "game/LocationHost.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/shared/SharedBodies.h"
#include "world/WorldObjectRegistry.h"
#include "xml/XmlFiles.h"

namespace {
// Slightly below the full turn, so that four added quarter turns of 1.57 still reach it when float
// rounding leaves the sum just under 6.28.
constexpr float kStrangePuzzleTurnWrap = 6.27f;
constexpr float kStrangePuzzleFullTurn = 6.28f;
// Compared exactly with "check_angle": only the value 1 locks a piece against turning.
constexpr float kStrangePuzzleNoTurn = 1.0f;
// A bound against absurd state texts: a restored place beyond 1e7 pixels (or no number) refuses the
// restore, as a text of the wrong count does; no field comes near it.
constexpr float kStrangePuzzleLargest = 1.0e7f;

// trunc(angle x 100) = 0.
bool StrangePuzzleUnturned(float angle) { return std::trunc(angle * 100.0f) == 0.0f; }

bool StrangePuzzleFinite(const engVector& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// A speed of the data: below 0 or no finite number reads as 0.
// mend: as written a negative "coeff_swap" would send a wrongly dropped piece away for ever, with no
// other piece to be picked meanwhile, and a negative "pause_time" would carry the skip's pieces away
// from their targets, so that the skip never ended.
float StrangePuzzleSpeed(float speed) { return std::isfinite(speed) && speed > 0.0f ? speed : 0.0f; }

// White with the alpha in the top byte: 128 gives 0x80FFFFFF, and 300 is clamped to 255 so that it
// cannot spill out of its byte.
uint32_t StrangePuzzleWhite(int alpha) { return (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | 0x00FFFFFFu; }
}  // namespace

CStrangePuzzleGame::CStrangePuzzleGame() = default;

// Update keeps the hint button disabled while the puzzle is unsolved, so leaving in that state has
// to make it ready again.
CStrangePuzzleGame::~CStrangePuzzleGame() { SetHintButtonState(kHintButtonReady); }

bool CStrangePuzzleGame::Init() { return ReinitFieldGame(*this); }

bool CStrangePuzzleGame::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CStrangePuzzleGame::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // mend: the list was read again, so no piece of the last one stays carried or hovered: as written
    // the carried and the hovered piece would be read after their list is gone.
    m_pNeedSpt = nullptr;
    m_pHoverSpt = nullptr;
    m_nDragState = kIdle;
    // Taken after the base class has filled the list; Reset copies this snapshot back, so it must
    // hold the starting positions and angles.
    m_vInitialSprites = words.Sprites_Desc_States;
    return read;
}

void CStrangePuzzleGame::Reset() {
    // The copy keeps the list's size (both are the list as the description made it), so the records
    // stay where they are and the piece under the pointer stays hovered: its look goes back to normal
    // when the pointer leaves it.
    words.Sprites_Desc_States = m_vInitialSprites;
    m_nDragState = kIdle;
    m_pNeedSpt = nullptr;
}

// True means the skip is over at once. Otherwise Reset first lets go of any carried piece and puts
// all of them at their start, and false tells that the animation still runs; StepSolving raises
// completeFlag when it ends.
bool CStrangePuzzleGame::Skip() {
    if (!words.show_skip) return true;
    Reset();
    m_nDragState = kSolving;
    return false;
}

// ---- the in-place tests ----

bool CStrangePuzzleGame::IsInPlace(const TSpriteStates& sprite) {
    // The limit is inclusive: with min_length 5 a piece at (103, 104) is in place for a target at
    // (100, 100), being exactly 5 away. With min_length 0 only the exact target counts.
    return (sprite.position - sprite.need_position).Length() <= sprite.min_length && StrangePuzzleUnturned(sprite.m_fAngle);
}

bool CStrangePuzzleGame::IsPieceInPlace(int index) {
    const std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    return index >= 0 && static_cast<size_t>(index) < sprites.size() && IsInPlace(sprites[static_cast<size_t>(index)]);
}

bool CStrangePuzzleGame::IsSolved() {
    // Only a resting board counts, so carrying a piece across its target does not win. The loop
    // covers scenery records too, so these must also lie within min_length of their need_position.
    if (m_nDragState != kIdle) return false;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (!((sprite.position - sprite.need_position).Length() <= sprite.min_length)) return false;
    return true;
}

TSpriteStates* CStrangePuzzleGame::PickPieceAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Searched from the end, so where pieces overlap the later record wins.
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it) {
        TSpriteStates& sprite = *it;
        if (sprite.mutex != 0) continue;
        // The origin is taken off because positions are field coordinates, then added again for
        // the hit test. Turning the point about the piece lets the test treat the sprite as
        // unturned.
        const engVector turned = RotatePoint(sprite.position, point - m_vFieldOrigin, sprite.m_fAngle) + m_vFieldOrigin;
        if (!HitTestSprite(turned, &sprite, nullptr)) continue;
        // A piece exactly home does not end the search: a misplaced one lying beneath it can still
        // be picked.
        if (sprite.m_fAngle != 0.0f || sprite.position != sprite.need_position) return &sprite;
    }
    return nullptr;
}

void CStrangePuzzleGame::ShowPlacedPieces() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsInPlace(sprite)) SetSpriteImage(&sprite, kImagePlaced);
}

// ---- the frame ----

void CStrangePuzzleGame::Update(float dt) {
    // An open dialog halts input, movement and timers alike; only the hint button below is still
    // refreshed.
    if (!GetGameWorldQueries().ModalDialogOpen()) {
        if (words.blink_mg_objects_particle) UpdateIdleHint(dt);
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        const bool held = host.KeyHeld(kLeftButton);
        SetCursorFromSprite(PickPieceAt(pointer));
        TSpriteStates* hovered = PickPieceAt(pointer);
        // Only the normal image gives way to the hover image, so a placed piece (image 3) keeps
        // its look under the pointer.
        if (hovered && hovered->m_nImage < kImageHover && m_nDragState != kCarrying)
            SetSpriteImage(hovered, kImageHover);
        // The same rule on leaving: images 1 and 2 go back to normal, and 3 stays.
        if (m_pHoverSpt && m_pHoverSpt != hovered && m_pHoverSpt->m_nImage < kImagePlaced)
            SetSpriteImage(m_pHoverSpt, kImageNormal);
        m_pHoverSpt = hovered;
        switch (m_nDragState) {
            case kIdle:
                ShowPlacedPieces();
                if (host.KeyWentDown(kLeftButton)) {
                    m_pNeedSpt = PickPieceAt(pointer);
                    if (m_pNeedSpt) {
                        // The pointer is noted at pick-up so that the first carry step adds only
                        // later movement. Carrying starts with the next Update, so this same press
                        // cannot also be read as a drop.
                        m_vLastMouse = pointer;
                        m_nDragState = kCarrying;
                        // The place a wrong drop glides back to, and the one TryQuarterTurn
                        // compares with to tell a click from a drag.
                        m_vPickPos = m_pNeedSpt->position;
                        PlaySoundNamed(m_pNeedSpt->user_sound3);
                    }
                }
                break;
            case kCarrying: StepCarry(pointer, held, host.KeyWentDown(kLeftButton), host.KeyWentUp(kLeftButton)); break;
            case kReturning: StepReturn(dt); break;
            case kSolving: StepSolving(dt); break;
            default: break;
        }
        // The effects started on the pieces run out, so the idle hint can come again.
        AdvanceTimedEmitters(dt);
        CountDownTimedEmitters(dt);
        StepHintEffects(dt);
        // Tested after the state step, so a drop that returns to kIdle can finish the game in the
        // same frame.
        if (IsSolved()) completeFlag = true;
    }
    SetHintButtonState(completeFlag ? kHintButtonReady : kHintButtonDisabled);
}

void CStrangePuzzleGame::StepCarry(const engVector& pointer, bool held, bool wentDown, bool wentUp) {
    m_nCursorKind = -1;
    SetGameCursor(-1);
    if (!m_pNeedSpt) {
        m_nDragState = kIdle;
        return;
    }
    // In turn mode the piece follows only while the button is held; otherwise it follows the
    // pointer regardless of the button.
    if (!words.type_no_demo || held) {
        // Adding the pointer's movement keeps the grip point: a piece at (100, 50) goes to (105,
        // 48) when the pointer moves from (110, 60) to (115, 58).
        m_pNeedSpt->position += pointer - m_vLastMouse;
        m_vLastMouse = pointer;
    }
    const bool pressToDrop = !words.words.empty();
    // With "words" empty a release ends the carry, otherwise a press does. Outside turn mode a
    // press drops in both cases. Where a turn is possible it is tried before Drop, since both
    // would use up the same click.
    if (wentUp && !pressToDrop) {
        if (!TryQuarterTurn()) Drop();
    } else if (wentDown && !words.type_no_demo) {
        Drop();
    } else if (wentDown && pressToDrop) {
        if (!TryQuarterTurn()) Drop();
    }
}

bool CStrangePuzzleGame::TryQuarterTurn() {
    TSpriteStates& piece = *m_pNeedSpt;
    // The comparison is exact: a drag of a single pixel makes the click a drop instead of a turn.
    if (!words.type_no_demo || piece.position != m_vPickPos || piece.check_angle == kStrangePuzzleNoTurn) return false;
    piece.m_fAngle += kQuarterTurn;
    // Keeps the angle within one turn: 4.71 + 1.57 = 6.28 passes the limit and comes back to about
    // 0, which counts as unturned again.
    if (piece.m_fAngle >= kStrangePuzzleTurnWrap) piece.m_fAngle -= kStrangePuzzleFullTurn;
    PlaySoundNamed(piece.user_sound_rotate);
    SetSpriteImage(&piece, kImageNormal);
    m_nDragState = kIdle;
    m_vPickPos = {};
    m_pNeedSpt = nullptr;
    return true;
}

// Judges by overlapping masks, not by min_length: the piece's mask where it lies against the
// target mask at need_position. Without a second mask the first serves for both, and without any
// mask no drop is right.
bool CStrangePuzzleGame::IsRightDrop(const TSpriteStates& piece) const {
    if (piece.m_vImages[TSpriteStates::kStatesList].empty() || piece.m_vImages[TSpriteStates::kFinishedList].empty())
        return false;
    Sprite* mask = piece.m_pMaskSprite;
    Sprite* target = piece.m_pMask2Sprite ? piece.m_pMask2Sprite : mask;
    if (!mask || !target) return false;
    return TestSpritesOverlap(mask, piece.position, target, piece.need_position, 0.0f, 0, 0, false) &&
           StrangePuzzleUnturned(piece.m_fAngle);
}

void CStrangePuzzleGame::Drop() {
    TSpriteStates& piece = *m_pNeedSpt;
    if (IsRightDrop(piece)) {
        // Set to the exact target, because PickPieceAt compares positions for equality when it
        // passes over pieces that are home.
        piece.position = piece.need_position;
        PlaceSpriteParticle(piece.position + m_vFieldOrigin, &piece);
        PlaySoundNamed(piece.user_sound1);
    } else {
        PlaySoundNamed(piece.user_sound2);
        // With a speed the function leaves early and keeps m_pNeedSpt, which StepReturn needs to
        // move the piece. Without one the piece stays where it was dropped and the code below lets
        // go of it.
        if (StrangePuzzleSpeed(words.coeff_swap) != 0.0f) {
            SetSpriteImage(&piece, kImageNormal);
            piece.m_nLook = piece.m_nFromLook = kLookNormal;
            m_nDragState = kReturning;
            return;
        }
    }
    SetSpriteImage(&piece, kImageNormal);
    m_nDragState = kIdle;
    m_pNeedSpt = nullptr;
}

void CStrangePuzzleGame::StepReturn(float dt) {
    bool moving = false;
    if (m_pNeedSpt) {
        engVector& at = m_pNeedSpt->position;
        // A coordinate that is no finite number could never be brought to its goal in steps, so
        // the piece is then put there directly.
        if (StrangePuzzleFinite(at) && StrangePuzzleFinite(m_vPickPos))
            moving = MoveTowards(at, m_vPickPos, StrangePuzzleSpeed(words.coeff_swap), &dt);
        else
            at = m_vPickPos;
    }
    if (moving) return;
    m_nDragState = kIdle;
    m_pNeedSpt = nullptr;
}

// Moves all sprites at once towards their targets and angle 0. The skip ends in the first frame in
// which none of them moved or turned, so a board without speed is finished within one call.
void CStrangePuzzleGame::StepSolving(float dt) {
    const float speed = StrangePuzzleSpeed(words.pause_time);
    bool moved = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (speed == 0.0f || !StrangePuzzleFinite(sprite.position) || !StrangePuzzleFinite(sprite.need_position) ||
            !std::isfinite(sprite.m_fAngle)) {
            // mend: without a speed (0, or below 0 as read above) each piece is put on its target, with
            // one log line: as written no piece would ever arrive, and the skip, which ends only when
            // no piece moves, would never end.
            sprite.position = sprite.need_position;
            sprite.m_fAngle = 0.0f;
            continue;
        }
        const bool moving = MoveTowards(sprite.position, sprite.need_position, speed, &dt);
        const bool turning = ApproachAngle(sprite.m_fAngle, 0.0f, 2.0f * speed);
        // Both results are computed beforehand: calling the functions inside this expression would
        // skip some of them once moved is true, and pieces would wait for one another.
        moved = moved || moving || turning;
    }
    // The flag limits the log to one line for this object, even when the skip is played again.
    if (speed == 0.0f && !m_bSkipSpeedNoted) {
        m_bSkipSpeedNoted = true;
        CoreLog("Mini-game %s: \"pause_time\" gives the solution no speed; every piece is put on its target",
                descriptionFile.c_str());
    }
    if (!moved) completeFlag = true;
}

void CStrangePuzzleGame::StepHintEffects(float dt) {
    hintTime -= dt;
    // A time of exactly 0 still counts as running. Once it is below 0 the stop is repeated each
    // frame; an emitter number of -1 means there is none.
    if (hintTime >= 0.0f) return;
    if (IParticleService* particles = GetMediaServices().particles)
        for (int emitter : hintEmitters)
            if (emitter != -1) particles->StopEmitter(emitter, false);
}

void CStrangePuzzleGame::UpdateIdleHint(float dt) {
    // The wait begins only when no timed effect is left, so a new sparkle cannot overlap the last
    // one.
    if (m_vTimedEmitters.empty() && !m_bIdleTimerOn) {
        m_bIdleTimerOn = true;
        m_fIdleTime = 0.0f;
    }
    // Carrying pauses the count without clearing it: after 2 of 3 seconds, one more second is due
    // once the piece is let go.
    if (!m_bIdleTimerOn || m_nDragState == kCarrying) return;
    m_fIdleTime += dt;
    if (m_fIdleTime < m_fIdleHintDelay) return;
    std::vector<TSpriteStates*> candidates;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Offers only pieces that are too far from their target yet already unturned. If there are
    // none, the timer stays on and the search is repeated in the next frame.
    for (auto it = sprites.rbegin(); it != sprites.rend(); ++it)
        if (!it->m_vImages[TSpriteStates::kStatesList].empty() &&
            (it->position - it->need_position).Length() > it->min_length && StrangePuzzleUnturned(it->m_fAngle))
            candidates.push_back(&*it);
    if (candidates.empty()) return;
    // The upper bound is the last index, hence the - 1; the empty list has to be ruled out before
    // this.
    TSpriteStates* chosen = candidates[static_cast<size_t>(GetRandom().Int(0, static_cast<int>(candidates.size()) - 1))];
    const engVector at = chosen->position + m_vFieldOrigin;
    // The ordinary effect stands in when no highlight effect could be placed.
    if (!PlaceSpriteHighlightParticle(at, chosen)) PlaceSpriteParticle(at, chosen);
    m_bIdleTimerOn = false;
    m_fIdleTime = 0.0f;
}

// ---- drawing ----

void CStrangePuzzleGame::Render() {
    // The order is the layering: the carried piece is drawn after the field, the sprites and the
    // hint effects. IsSpriteDrawn answers false for it, as RenderCarriedPiece draws it separately.
    CFieldMiniGame::Render();
    CTemplateMiniGame::Render();
    if (IParticleService* particles = GetMediaServices().particles) {
        const engVector places[2] = {m_vEffectPos1, m_vEffectPos2};
        for (int i = 0; i < 2; ++i)
            if (hintEmitters[i] != -1) particles->SetEmitterPosition(hintEmitters[i], places[i].x, places[i].y, true);
    }
    RenderHintEmitters(GetGameAlpha());
    RenderCarriedPiece();
    RenderImageNames();
}

void CStrangePuzzleGame::RenderCarriedPiece() {
    // Also set during the glide back, so the pressed look lasts until the piece has arrived.
    if (!m_pNeedSpt) return;
    const std::vector<Sprite*>& press = m_pNeedSpt->m_vImages[TSpriteStates::kPressList];
    const int index = m_pNeedSpt->m_nStateIndex;
    if (index < 0 || static_cast<size_t>(index) >= press.size() || !press[static_cast<size_t>(index)]) return;
    const uint32_t colour = StrangePuzzleWhite(GetGameAlpha());
    const engVector at = m_pNeedSpt->position + m_vFieldOrigin;
    RenderSprite(press[static_cast<size_t>(index)], at.x, at.y, m_pNeedSpt->m_fAngle, 1.0f, 1.0f, &colour);
}

void CStrangePuzzleGame::RenderImageNames() {
    if (words.mask_boiler.empty()) return;
    ResourceManager* resources = GetWorldObjectRegistry().locationResources.get();
    Font* font = resources ? resources->GetFont("fnt_system") : nullptr;
    if (!font) return;
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (!sprite.States.empty())
            font->Render(sprite.position.x, sprite.position.y, FONT_ALIGN_LEFT, ToWide(sprite.States.front()));
}

// ---- the saved state ----

std::optional<std::string> CStrangePuzzleGame::SaveState() {
    // A piece in the hand or gliding back is saved at its pick-up point, so that no half-finished
    // move enters the state.
    if ((m_nDragState == kCarrying || m_nDragState == kReturning) && m_pNeedSpt) m_pNeedSpt->position = m_vPickPos;
    std::vector<TIntAndEngVector> state;
    state.reserve(words.Sprites_Desc_States.size());
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) state.push_back({sprite.m_nRunningNumber, sprite.position});
    return SaveObjectToXmlString(state, kStateRoot);
}

bool CStrangePuzzleGame::LoadState(const char* text) {
    std::vector<TIntAndEngVector> state;
    if (!ReadSavedState(state, text, kStateRoot)) return false;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    if (state.size() != sprites.size()) return false;
    // Every entry is checked before the first one is applied, so a refused text leaves the board
    // as it was. With 3 sprites the numbers 0 to 2 are accepted and 3 is refused.
    for (const TIntAndEngVector& entry : state)
        if (entry.int_ < 0 || static_cast<size_t>(entry.int_) >= sprites.size() || !StrangePuzzleFinite(entry.coord) ||
            std::fabs(entry.coord.x) > kStrangePuzzleLargest || std::fabs(entry.coord.y) > kStrangePuzzleLargest)
            return false;
    for (const TIntAndEngVector& entry : state) {
        TSpriteStates& sprite = sprites[static_cast<size_t>(entry.int_)];
        sprite.position = sprite.m_vTargetPosition = entry.coord;
        // The text holds no angles. A piece can only be dropped home unturned, so one saved
        // exactly on its target gets angle 0 instead of its start angle.
        if (sprite.need_position == entry.coord) sprite.m_fAngle = 0.0f;
    }
    return true;
}
