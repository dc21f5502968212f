/*
 * Plays a puzzle in which pieces are carried to targets and turned on the way, as a state machine
 * that Update steps once a frame. StepIdle finds the piece under the pointer and begins a carry by
 * setting m_pDragSprite; StepDragging and, after some wrong drops, StepGlidingBack then work on
 * that piece. Both finish through EndCarry, which drops the pointer and picks solved or idle.
 * Piece positions are relative to m_vFieldOrigin while the pointer is not, so the origin is added
 * or subtracted wherever the two meet.
 */
#include "minigames/set_k/StrangePuzzleGame2.h"

#include <cmath>
#include <vector>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
// Angles are in radians: one turn adds a quarter of pi, 45 degrees, and eight of them make the
// full turn.
constexpr float kStrangePuzzle2Eighth = 0.7853982f;
constexpr float kStrangePuzzle2FullTurn = 6.2831855f;
constexpr float kStrangePuzzle2DegreesToRadians = 3.1415927f / 180.0f;
constexpr float kStrangePuzzle2DefaultStep = 100.0f;

float StrangePuzzle2FirstAngle(const TSpriteStates& piece) {
    return static_cast<float>(piece.first_angle) * kStrangePuzzle2DegreesToRadians;
}
}  // namespace

CStrangePuzzleGame_2::~CStrangePuzzleGame_2() { SetHintButtonState(0); }

bool CStrangePuzzleGame_2::Init() { return ReinitFieldGame(*this); }

bool CStrangePuzzleGame_2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CStrangePuzzleGame_2::InitFromDescription(const std::string& fileName) {
    // Both pointers refer to elements of the sprite list, which the read below may rebuild, so
    // they must not outlive it.
    m_pDragSprite = m_pHoverSprite = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != 0) sprite.m_fAngle = StrangePuzzle2FirstAngle(sprite);
    StampGate();
    return read;
}

// Exact float comparison works here because a right drop copies need_position itself and a
// finished turn is set to exactly 0.
bool CStrangePuzzleGame_2::IsPlaced(const TSpriteStates& piece) {
    return piece.m_fAngle == 0.0f && piece.position.x == piece.need_position.x && piece.position.y == piece.need_position.y;
}

// True for a list without pieces, but EndCarry asks only after a piece was carried.
bool CStrangePuzzleGame_2::AreAllPiecesPlaced() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != 0 && !IsPlaced(sprite)) return false;
    return true;
}

TSpriteStates* CStrangePuzzleGame_2::PickPieceAt(const engVector& point) {
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    // Runs from the back because Render draws the list from the front, so the piece seen on top is
    // found first. The countdown form also ends correctly for an empty list, where the unsigned
    // index starts at 0.
    for (size_t i = sprites.size(); i-- > 0;) {
        TSpriteStates& piece = sprites[i];
        if (piece.mutex == 0) continue;
        const engVector d = point - m_vFieldOrigin - piece.position;
        const float c = std::cos(piece.m_fAngle), s = std::sin(piece.m_fAngle);
        // Turns the pointer's offset back by the piece's angle, so that the hit test can work on
        // an unturned picture. At a quarter turn, c is 0 and s is 1, so an offset of (0, 10)
        // becomes (10, 0).
        const engVector turned = piece.position + engVector{d.x * c + d.y * s, d.y * c - d.x * s} + m_vFieldOrigin;
        // A placed piece is passed over, so it cannot be grabbed again and a loose piece beneath
        // it can still be reached.
        if (HitTestSprite(turned, &piece, nullptr) && !IsPlaced(piece)) return &piece;
    }
    return nullptr;
}

void CStrangePuzzleGame_2::Update(float dt) {
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    if (!InputGateOpen()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    switch (m_nState) {
    case kIdle: StepIdle(pointer.at, pointer.pressed); break;
    case kDragging: StepDragging(pointer.at, pointer.pressed); break;
    case kGlidingBack: StepGlidingBack(dt); break;
    // EndCarry only sets the state; completion is reported from here, on a later Update.
    case kSolved: completeFlag = true; break;
    default: break;
    }
    StepHintButton();
}

void CStrangePuzzleGame_2::StepIdle(const engVector& pointer, bool pressed) {
    TSpriteStates* piece = PickPieceAt(pointer);
    SetCursorFromSprite(piece);
    if (piece && piece->m_nImage < kImageOver) SetSpriteImage(piece, kImageOver);
    // The look goes back to normal only when it is below dragged, so a piece that has just been
    // placed keeps its placed look when the pointer leaves it.
    if (m_pHoverSprite && m_pHoverSprite->mutex != 0 && m_pHoverSprite != piece && m_pHoverSprite->m_nImage < kImageDragged)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = piece;
    if (!pressed || !piece) return;
    m_pDragSprite = piece;
    m_nState = kDragging;
    // Keeps the grabbed point under the pointer. With the pointer at (110, 60), origin (10, 10)
    // and piece at (90, 40), the offset is (10, 10), and StepDragging gets (90, 40) back.
    m_vGrabOffset = pointer - (piece->position + m_vFieldOrigin);
    SetSpriteImage(piece, kImageDragged);
    PlayDataSound(piece->user_sound1, "m_pDragSprite->m_srUserSound1.c_str()");
    // Remembers where the piece was picked up; StepDragging compares with it to tell a turn from a
    // plain drop.
    piece->m_vTargetPosition = piece->position;
}

void CStrangePuzzleGame_2::StepDragging(const engVector& pointer, bool pressed) {
    TSpriteStates* piece = m_pDragSprite;
    if (!piece) {
        m_nState = kIdle;
        return;
    }
    m_nCursorKind = -1;
    SetGameCursor(-1);
    piece->position = pointer - m_vFieldOrigin - m_vGrabOffset;
    if (!pressed) return;
    // A press at the pick-up place turns the piece, and the same press then goes on to the drop
    // test. A piece on its target at 315 degrees is thus turned to 0 and placed at once, if
    // min_length is above 0.
    if (piece->position.x == piece->m_vTargetPosition.x && piece->position.y == piece->m_vTargetPosition.y &&
        piece->angles != 0) {
        piece->m_fAngle += kStrangePuzzle2Eighth;
        PlayDataSound(piece->user_sound_rotate, "m_pDragSprite->m_srRotateSound.c_str()");
        if (piece->m_fAngle >= kStrangePuzzle2FullTurn) piece->m_fAngle -= kStrangePuzzle2FullTurn;
        // Rounding can leave the eighth turn just short of a full one; it becomes exactly 0, as
        // the tests for a right angle use ==.
        if (std::fabs(piece->m_fAngle - kStrangePuzzle2FullTurn) < 0.1f) piece->m_fAngle = 0.0f;
    }
    const engVector d = piece->position - piece->need_position;
    // The distance must be strictly smaller: an offset of (3, 4) is 5 away and fails with a
    // min_length of 5. A min_length of 0 accepts no drop.
    const bool right = std::sqrt(d.x * d.x + d.y * d.y) < piece->min_length && piece->m_fAngle == 0.0f;
    if (right) {
        piece->position = piece->need_position;
        SetSpriteImage(piece, kImagePlaced);
        PlayDataSound(piece->user_sound2, "m_pDragSprite->m_srUserSound2.c_str()");
    } else {
        SetSpriteImage(piece, kImageNormal);
    }
    // On the other path m_pDragSprite stays set, since StepGlidingBack still needs the piece.
    if (right || !piece->accept_good_state) {
        EndCarry();
        return;
    }
    PlayDataSound(piece->user_sound3, "m_pDragSprite->m_srUserSound3.c_str()");
    m_nState = kGlidingBack;
}

void CStrangePuzzleGame_2::StepGlidingBack(float dt) {
    TSpriteStates* piece = m_pDragSprite;
    if (!piece) {
        m_nState = kIdle;
        return;
    }
    // mend: a "step" below 0 glides back at the default speed: as written the piece would glide away
    // from its start for ever, and with the carry never ending no piece could be picked again.
    const float step = SpeedOf(words.step);
    const float speed = (step == 0.0f ? kStrangePuzzle2DefaultStep : step) * dt;
    // A true result means the piece is still on its way. The goal is its first position, not the
    // place it was last picked up from.
    if (MoveTowards(piece->position, piece->m_vStartPosition, speed)) return;
    EndCarry();
}

void CStrangePuzzleGame_2::EndCarry() {
    m_pDragSprite = nullptr;
    m_vGrabOffset = {};
    m_nState = AreAllPiecesPlaced() ? kSolved : kIdle;
}

void CStrangePuzzleGame_2::Render() {
    const uint32_t colour = DrawColour();
    auto draw = [&](const TSpriteStates& sprite) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (images.empty() || !images[0] || !sprite.visible) return;
        const engVector at = sprite.position + m_vFieldOrigin;
        RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
    };
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) draw(sprite);
    // The carried piece is drawn a second time, after the whole list, so that it lies above the
    // others.
    if (m_pDragSprite) draw(*m_pDragSprite);
}

void CStrangePuzzleGame_2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        if (sprite.mutex != 0) sprite.m_fAngle = StrangePuzzle2FirstAngle(sprite);
    }
    m_pDragSprite = nullptr;
    m_nState = kIdle;
}

std::optional<std::string> CStrangePuzzleGame_2::SaveState() { return SaveSpritePositionsAndAngles(words.Sprites_Desc_States); }

bool CStrangePuzzleGame_2::LoadState(const char* text) {
    // A record the text holds no whole pair for is left as it is.
    if (!text || !LoadSpritePositionsAndAngles(text, words.Sprites_Desc_States, true)) return false;
    // The text holds positions and angles but no looks, so the placed look is worked out again
    // from them.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPlaced(sprite)) SetSpriteImage(&sprite, kImagePlaced);
    return true;
}
