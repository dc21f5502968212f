/*
 * Runs a puzzle in which pressing a button moves the pieces round it into one another's places,
 * along with the rings of up to two linked buttons. Update hands time and pointer to Step, which
 * goes by m_nMode: StepIdle gathers the rings and starts a press, StepMoving advances them until
 * they have arrived, and CheckSolution then picks solved or idle. Rings, hover and pressed button
 * are raw pointers into words.Sprites_Desc_States, so they must be cleared before that list is
 * read anew. A skip feeds button ids into the same path in place of clicks.
 */
#include "minigames/set_k/GameRotationAround.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Angles.h"
#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "data/MiniGameRecords.h"
#include "engine/util/StringSplit.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "world/MovieManager.h"

namespace {
constexpr float kGameRotationAroundPi = 3.1415927f;
// A full turn in radians; MoveRing divides it by the ring size to get the length of one move.
constexpr float kGameRotationAroundTurn = 6.2831855f;
constexpr float kGameRotationAroundQuarter = 1.5707963f;
constexpr int kGameRotationAroundHintOff = 0;

// Render indexes the first image of the states list, so both an empty list and a null first entry
// have to be ruled out here.
bool GameRotationAroundHasImages(const TSpriteStates& sprite) {
    const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
    return !states.empty() && states[0];
}
}  // namespace

CGameRotationAround::~CGameRotationAround() {
    m_vRing1.clear();
    ReleaseMovies();
    SetHintButtonState(kGameRotationAroundHintOff);
}

bool CGameRotationAround::Init() { return TemplateGameInit(*this); }

bool CGameRotationAround::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CGameRotationAround::ReleaseMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
}

// Empties the lists only: the pieces belong to words.Sprites_Desc_States and are not freed here.
void CGameRotationAround::ClearRings() {
    m_vRing1.clear();
    m_vRing2.clear();
    m_vRing3.clear();
}

bool CGameRotationAround::InitFromDescription(const std::string& fileName) {
    // A second reading (a restore) makes the list anew: the movies of the old one go first.
    ReleaseMovies();
    // These pointers refer to elements of the old list, so they are dropped before the base class
    // reads the description.
    ClearRings();
    m_pPressBtn = m_pLinkedBtn1 = m_pLinkedBtn2 = m_pHoverSprite = nullptr;
    m_nMode = kIdle;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kButton && (sprite.sequence <= 0 || sprite.sequence > static_cast<int>(kMostListItems))) {
            // A size of 0 means the key was left out and takes the default silently; a negative or
            // too large one is noted as bad data first.
            if (sprite.sequence != 0) NoteBadData("a button's ring size is out of range; it holds 4");
            sprite.sequence = kDefaultRingSize;
        }
    StampGate();
    const float radius = Finite(words.arroy_rotation);
    m_fRingRadius = radius != 0.0f ? radius : kDefaultRadius;
    // mend: a "step" below 0 (or no number) moves at 1, as 0 does: as written the pieces would move
    // away from their places for ever and the game would take no press again.
    words.step = SpeedOf(words.step);
    if (words.step == 0.0f) words.step = 1.0f;
    words.coeff_swap = Finite(words.coeff_swap);
    // mend: a "back_fx_time_on" below 0 leaves the auto-play at dt, as 0 does: as written its moves
    // would run backwards for ever and the skip would never end.
    words.back_fx_time_on = SpeedOf(words.back_fx_time_on);
    // Called for the looks it sets on the checked pieces. The result is not used, so a board that
    // starts solved stays idle until a move or a skip ends.
    CheckSolution();
    return read;
}

// Adds pieces in list order, without sorting or limiting them; OrderRing judges the count later. A
// piece with "paint" below 1 joins by distance alone. One with a higher "paint" joins only when
// `linked` is set and the button's "vector_int" holds that number, and then its distance does not
// matter.
void CGameRotationAround::CollectRing(const TSpriteStates& button, std::vector<TSpriteStates*>& ring,
                                      bool linked) const {
    for (const TSpriteStates& piece : words.Sprites_Desc_States) {
        if (&piece == &button || piece.mutex < kLowestPiece) continue;
        // The list is const only through this const method; the ring needs pointers through which
        // the move can change the pieces.
        TSpriteStates* member = const_cast<TSpriteStates*>(&piece);
        if (piece.paint < 1) {
            if (IsPointWithinDistance(piece.position, button.position, m_fRingRadius)) ring.push_back(member);
        } else if (linked && std::find(button.vector_int.begin(), button.vector_int.end(), piece.paint) !=
                                 button.vector_int.end()) {
            ring.push_back(member);
        }
    }
}

// Must succeed before SetUpArcs or MoveRing uses the ring, as both read the pieces'
// m_vTargetPosition. False means the ring cannot turn, as when it does not hold the button's
// "sequence" of pieces.
bool CGameRotationAround::OrderRing(const TSpriteStates& button, std::vector<TSpriteStates*>& ring) const {
    return RotateGroupAroundCentre(button.position, ring, static_cast<size_t>(button.sequence), words.type_no_demo);
}

// Prepares the curve of each piece: need_position2 keeps the start and icon_position the control
// point, which lies "coeff_swap" units from the button, at right angles to the line from target to
// start. With the button at 0,0, a start of 60,0, a target of 0,60 and a "coeff_swap" of 80, u is
// 0.71,-0.71, w is 0.71,0.71 and the control point is about 56.6,56.6. A "coeff_swap" of 0 puts it
// on the button itself.
void CGameRotationAround::SetUpArcs(const TSpriteStates& button, std::vector<TSpriteStates*>& ring) const {
    for (TSpriteStates* piece : ring) {
        const engVector u = Vector2Normalize(piece->position - piece->m_vTargetPosition);
        const float c = std::cos(kGameRotationAroundQuarter), s = std::sin(kGameRotationAroundQuarter);
        const engVector w = Vector2Normalize(engVector{u.x * c - u.y * s, u.x * s + u.y * c});
        piece->icon_position = button.position + engVector{words.coeff_swap * w.x, words.coeff_swap * w.y};
        // The start has to be stored, because MoveRing overwrites position in every step and still
        // needs the curve's first point.
        piece->need_position2 = piece->position;
    }
}

// A missing entry is normal and gives null quietly, while an id without a sprite is noted as bad
// data. Callers have to take null as "no linked ring".
TSpriteStates* CGameRotationAround::LinkedButton(const TSpriteStates& button, size_t which) {
    if (which >= button.floats.size()) return nullptr;
    const float id = Finite(button.floats[which]);
    TSpriteStates* linked = GetSpriteById(static_cast<int>(id));
    if (!linked) NoteBadData("a linked button id names no sprite");
    return linked;
}

engVector CGameRotationAround::QuadraticBezierPoint(float t, const engVector& a, const engVector& b,
                                                    const engVector& c) {
    const float u = 1.0f - t;
    return {u * u * a.x + 2.0f * t * u * b.x + t * t * c.x, u * u * a.y + 2.0f * t * u * b.y + t * t * c.y};
}

bool CGameRotationAround::MoveRing(TSpriteStates& button, std::vector<TSpriteStates*>& ring, float dt,
                                   float& progress, float frame) {
    if (!words.CheckButtonNeed) {
        // The straight moves take the frame time, the auto-play's pace while it plays.
        bool moving = false;
        // The loop does not stop at the first piece still on its way, or the pieces after it would
        // stand still for this step.
        for (TSpriteStates* piece : ring)
            if (MoveTowards(piece->position, piece->m_vTargetPosition, words.step, &frame)) moving = true;
        return !moving;
    }
    // The arc's progress counts in radians from 0 to one place of the ring: about 1.571 for 4
    // pieces, 2.094 for 3. At a "step" of 1 a ring of 4 thus takes about 1.57 seconds when it
    // advances by dt. Rings of different sizes need different lengths, which is why each has its
    // own progress.
    const float full = kGameRotationAroundTurn / static_cast<float>(std::max(button.sequence, 1));
    if (progress >= full) {
        // The end is copied from the target, not computed, so that the exact comparison in
        // CheckSolution can match. A ring that finishes before the others comes through here again
        // in later steps and stays where it is.
        for (TSpriteStates* piece : ring) piece->position = piece->m_vTargetPosition;
        return true;
    }
    const float degree = words.step * kGameRotationAroundPi / 180.0f;
    progress += words.blink_mg_objects_particle ? degree : words.step * dt;
    float rest = 0.0f;
    if (progress > full) {
        // Just the part of the last step that still fits is turned. With a "step" of 20 and 4
        // pieces, four updates turn 80 degrees; the fifth would reach 100, so rest is 20 - 10 = 10
        // and the pieces end at 90.
        rest = degree - (progress - full);
        progress = full;
    }
    for (TSpriteStates* piece : ring) {
        if (words.blink_mg_objects_particle) {
            piece->m_fAngle += progress < full ? degree : rest;
            WrapAngle(piece->m_fAngle);
        }
        piece->position = QuadraticBezierPoint(progress / full, piece->need_position2, piece->icon_position,
                                               piece->m_vTargetPosition);
    }
    // Reaching the full length still returns false; the next call places the pieces on their
    // targets and reports the end.
    return false;
}

// Does two jobs: it tells whether the puzzle is solved and gives each checked piece its right or
// plain look. The loop therefore runs to the end even after a wrong piece. With no checked piece
// in the list the result is true.
bool CGameRotationAround::CheckSolution() {
    bool solved = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kCheckedPiece) continue;
        // "need_position" counts only when "Points" is empty; otherwise the piece must stand on
        // one of the points. The comparison is exact, without tolerance.
        bool right = sprite.Points.empty() && sprite.position == sprite.need_position;
        for (const engVector& point : sprite.Points)
            if (sprite.position == point) right = true;
        SetSpriteImage(&sprite, right ? kPressed : kPlain);
        solved = solved && right;
    }
    return solved;
}

void CGameRotationAround::Update(float dt) {
    // (A): once a save has run, a modal dialog no longer stops the game.
    if (!m_bSaving && ModalDialogStops()) return;
    if (!InputGateOpen()) return;
    engVector pointer;
    GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
    Step(dt, GetLocationHost().KeyWentDown(kLeftButton), pointer);
}

// Shared by Update and by SaveState, which runs it without clicks to finish a move.
void CGameRotationAround::Step(float dt, bool clicked, const engVector& pointer) {
    TSpriteStates* pointed = HitTestSprite(pointer, nullptr, nullptr);
    SetCursorFromSprite(pointed);
    if (pointed && pointed->mutex == kButton && pointed->m_nImage < kLit) SetSpriteImage(pointed, kLit);
    // Uses the rings gathered while the pointer was on the previous button to take their light
    // away. Looks from kPressed up are spared, so a piece in its right place keeps its look and a
    // pressed button stays pressed while its ring moves.
    if (m_pHoverSprite && m_pHoverSprite != pointed && m_pHoverSprite->mutex == kButton &&
        m_pHoverSprite->m_nImage < kPressed) {
        SetSpriteImage(m_pHoverSprite, kPlain);
        for (std::vector<TSpriteStates*>* ring : {&m_vRing1, &m_vRing2, &m_vRing3})
            for (TSpriteStates* piece : *ring)
                if (piece->m_nImage < kPressed) SetSpriteImage(piece, kPlain);
    }
    m_pHoverSprite = pointed;
    // The auto-play's frame-time moves run at its own pace; the arcs and the movie keep dt.
    const float frame = m_bAutoPlay && words.back_fx_time_on != 0.0f ? words.back_fx_time_on / 100.0f : dt;
    if (m_nMode == kIdle) {
        TSpriteStates* pressed = pointed;
        if (m_bAutoPlay) {
            if (m_nAutoPlayIndex >= m_vAutoPlayIds.size()) {
                // An exhausted list counts as solved whatever the board shows, and so does an
                // empty one. The win itself is reported in the next step, because this one returns
                // here.
                m_nMode = kSolved;
                return;
            }
            pressed = GetSpriteById(m_vAutoPlayIds[m_nAutoPlayIndex]);
            if (!pressed || pressed->mutex != kButton) {
                // mend: an id that names no button is passed over: as written the update would end
                // there in every frame, and the skip would never end.
                NoteBadData("the skip's list names a sprite that is no button; it is passed over");
                ++m_nAutoPlayIndex;
                return;
            }
        }
        // Hovering alone also goes through StepIdle, which gathers and lights the rings; the
        // second argument decides whether the move starts.
        if (pressed) StepIdle(pressed, clicked || m_bAutoPlay);
    } else if (m_nMode == kMoving) {
        StepMoving(pointed, dt, frame);
    }
    if (m_nMode == kSolved) CompleteOnceWithWinSound(*this);
    StepHintButton();
}

void CGameRotationAround::StepIdle(TSpriteStates* button, bool press) {
    if (button->mutex != kButton) return;
    // The rings are gathered afresh in every idle step on a button, since earlier moves have
    // changed which pieces are in reach.
    ClearRings();
    m_pLinkedBtn1 = m_pLinkedBtn2 = nullptr;
    CollectRing(*button, m_vRing1, false);
    if (!button->floats.empty()) {
        m_pLinkedBtn1 = LinkedButton(*button, 0);
        m_pLinkedBtn2 = LinkedButton(*button, 1);
        if (m_pLinkedBtn1) CollectRing(*m_pLinkedBtn1, m_vRing2, true);
        if (m_pLinkedBtn2) CollectRing(*m_pLinkedBtn2, m_vRing3, false);
    }
    // Only the button's own ring can refuse the press. A linked ring that does not fit is dropped
    // further down, and the rest moves without it.
    if (!OrderRing(*button, m_vRing1)) {
        if (GetLocationHost().KeyWentDown(kLeftButton)) PlayDataSound(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
        if (m_bAutoPlay) {
            // (E): a ring of the wrong size would be retried for ever; the press is passed over.
            NoteBadData("the skip presses a button whose ring has the wrong size; it is passed over");
            ++m_nAutoPlayIndex;
        }
        return;
    }
    for (std::vector<TSpriteStates*>* ring : {&m_vRing1, &m_vRing2, &m_vRing3})
        for (TSpriteStates* piece : *ring)
            if (piece->m_nImage < kPressed) SetSpriteImage(piece, kLit);
    if (!press) return;
    PlayDataSound(button->press_sound, "B->m_srPressSound.c_str()");
    // Progress left from the last move would make MoveRing take the new one as finished at once.
    m_fArcProgress1 = m_fArcProgress2 = m_fArcProgress3 = 0.0f;
    m_pPressBtn = button;
    m_nMode = kMoving;
    SetSpriteImage(button, kPressed);
    if (!button->m_pMovie) button->m_pMovie = MakeGameMovie(button->movie);
    SetUpArcs(*button, m_vRing1);
    if (button->floats.empty()) return;
    if (m_pLinkedBtn1 && OrderRing(*m_pLinkedBtn1, m_vRing2)) {
        SetUpArcs(*m_pLinkedBtn1, m_vRing2);
    } else {
        // Clearing the pointer makes StepMoving count this ring as finished; its pieces keep their
        // places.
        m_pLinkedBtn1 = nullptr;
        m_vRing2.clear();
    }
    if (m_pLinkedBtn2 && OrderRing(*m_pLinkedBtn2, m_vRing3)) {
        SetUpArcs(*m_pLinkedBtn2, m_vRing3);
    } else {
        m_pLinkedBtn2 = nullptr;
        m_vRing3.clear();
    }
}

void CGameRotationAround::StepMoving(TSpriteStates* pointed, float dt, float frame) {
    if (!m_pPressBtn) {
        m_nMode = kIdle;
        return;
    }
    TSpriteStates& button = *m_pPressBtn;
    // This also wipes the look of pieces in their right place; CheckSolution gives it back when
    // the move ends.
    if (pointed != &button)
        for (TSpriteStates* piece : m_vRing1) SetSpriteImage(piece, kPlain);
    KeepDataSoundPlaying(button.user_sound_rotate, "m_pPressBtn->m_srRotateSound.c_str()");
    if (button.m_pMovie) button.m_pMovie->Update(dt);
    // All three results are worked out before the test. Joined in one condition, the first
    // unfinished ring would keep the later ones from moving in that step.
    const bool r1 = MoveRing(button, m_vRing1, dt, m_fArcProgress1, frame);
    const bool r2 = !m_pLinkedBtn1 || MoveRing(*m_pLinkedBtn1, m_vRing2, dt, m_fArcProgress2, frame);
    const bool r3 = !m_pLinkedBtn2 || MoveRing(*m_pLinkedBtn2, m_vRing3, dt, m_fArcProgress3, frame);
    if (!r1 || !r2 || !r3) return;
    SetSpriteImage(&button, pointed == &button ? kLit : kPlain);
    // The solution is looked at only here, after the last ring has arrived, so a piece passing
    // over a wanted place does not count.
    m_nMode = CheckSolution() ? kSolved : kIdle;
    DestroyGameMovie(button.m_pMovie);
    m_pPressBtn = m_pLinkedBtn1 = m_pLinkedBtn2 = nullptr;
    m_vRing2.clear();
    m_vRing3.clear();
    // The skip goes on to its next button only after the whole move, so each press sees the ring
    // as the last one left it.
    if (m_bAutoPlay) ++m_nAutoPlayIndex;
}

void CGameRotationAround::Render() {
    const uint32_t colour = DrawColour();
    // The top byte of the draw colour is its alpha; movies take it separately so that they fade
    // with the sprites.
    const uint8_t alpha = static_cast<uint8_t>(colour >> 24);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.m_pMovie) {
            sprite.m_pMovie->SetAlpha(alpha);
            sprite.m_pMovie->RenderAt(sprite.particle_fx_delta, nullptr);
        }
        if (!GameRotationAroundHasImages(sprite)) continue;
        const engVector at = m_vFieldOrigin + sprite.position;
        RenderSprite(sprite.m_vImages[TSpriteStates::kStatesList][0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f,
                     &colour);
    }
}

// Puts the pieces back on their start positions and drops any running move. CheckSolution must
// come last, since it judges the restored positions and replaces the plain look of pieces that
// start right.
void CGameRotationAround::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_nStateIndex = sprite.first_state;
        SetSpriteImage(&sprite, kPlain);
        sprite.m_fAngle = 0.0f;
        sprite.position = sprite.m_vStartPosition;
        DestroyGameMovie(sprite.m_pMovie);
    }
    m_pPressBtn = m_pLinkedBtn1 = m_pLinkedBtn2 = nullptr;
    m_pHoverSprite = nullptr;
    m_nMode = kIdle;
    ClearRings();
    CheckSolution();
}

// Starts from the reset board, because the listed presses lead to the solution only from there.
// Nothing moves yet: Step plays the ids one by one. A second call during the auto-play changes
// nothing.
bool CGameRotationAround::Skip() {
    if (m_bAutoPlay) return false;
    Reset();
    m_bAutoPlay = true;
    m_vAutoPlayIds.clear();
    m_nAutoPlayIndex = 0;
    if (!words.bonus_matrix.empty()) SplitToInts(m_vAutoPlayIds, words.bonus_matrix, "|");
    // Bounds the list; ids past kMostListItems are not played.
    if (m_vAutoPlayIds.size() > kMostListItems) m_vAutoPlayIds.resize(kMostListItems);
    return false;
}

std::optional<std::string> CGameRotationAround::SaveState() {
    m_bSaving = true;
    // (F): a running move is finished first, within the settle's bound.
    if (m_nMode == kMoving)
        SettleForSave([this](float step) {
            engVector pointer;
            GetLocationHost().PointerPosition(&pointer.x, &pointer.y);
            Step(step, false, pointer);
            return m_nMode == kMoving;
        });
    // Here the pieces have also turned, and an empty list is passed so that no positions are kept.
    if (words.blink_mg_objects_particle) return SaveSpritePositions({});
    return SaveSpritePositions(words.Sprites_Desc_States);
}

bool CGameRotationAround::LoadState(const char* text) {
    return LoadSpritePositionsAndTargets(text, words.Sprites_Desc_States);
}
