/*
 * Moves held pieces over the hit area of one way sprite and snaps them home at the release. Update
 * finds the sprite under the pointer and then runs the phases: a grab turns play into dragging,
 * DragStep moves the piece once a frame, and the release calls CheckTargets, whose answer picks
 * solved or play. The way and the dragged piece are pointers into the sprite list that the
 * description fills, so an init sets both again. The pointer arrives as a screen point and loses
 * the field origin before it is compared with a piece's place.
 */
#include "minigames/set_f/SpriteOnTheWay2.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/SpriteHitTest.h"
#include "engine/gfx/Sprite.h"
#include "flow/GameCursor.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/MiniGameMath.h"
#include "minigames/shared/TemplateFrame.h"

CSpriteOnTheWay_2::CSpriteOnTheWay_2() = default;

CSpriteOnTheWay_2::~CSpriteOnTheWay_2() {
    StopDragSound();
    DestroyGameMovie(m_pMovie);
}

// The handle is cleared even without a sound service, because DragStep starts a new loop only
// while the handle is empty.
void CSpriteOnTheWay_2::StopDragSound() {
    if (!m_pDragSound) return;
    if (ISoundService* sounds = GetMediaServices().sound) sounds->Stop(m_pDragSound.get());
    m_pDragSound = SoundChannelHandle();
}

bool CSpriteOnTheWay_2::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pWay = GetSpriteById(kWayId);
    m_pHoverSprite = m_pActiveItem = nullptr;
    StampGate();
    CheckTargets();
    // A second init keeps the movie already made; the destructor gives it back.
    if (!m_pMovie) m_pMovie = MakeGameMovie(words.back_fx);
    if (m_pMovie) m_pMovie->SetPosition({Finite(words.back_fx_pos.x), Finite(words.back_fx_pos.y)});
    return read;
}

void CSpriteOnTheWay_2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.position = sprite.m_vStartPosition;
        ShowImageIfHas(&sprite, kImageNormal, 2);
    }
    // The drag loop sounds on until the next drag's release stops it.
    m_pActiveItem = nullptr;
    // Runs after the places are restored, so a piece that starts within the snap radius goes home
    // at once. The answer is dropped: the game is solved only from a release in Update.
    CheckTargets();
    m_nPhase = kPhasePlay;
}

// Each piece goes back to its normal image before the distance test. With "coeff_swap" 10, a piece
// 6 and 8 units off is exactly 10 away and stays loose; one 6 and 7 units off is about 9.2 away
// and snaps.
bool CSpriteOnTheWay_2::CheckTargets() {
    bool all = true;
    int groupCount = 0;
    std::vector<TSpriteStates>& sprites = words.Sprites_Desc_States;
    for (TSpriteStates& piece : sprites) {
        if (piece.mutex != kPieceMutex) continue;
        ShowImageIfHas(&piece, kImageNormal, 2);
        const engVector off = piece.position - piece.need_position;
        if (!(off.Length() < words.coeff_swap)) {
            all = false;
            continue;
        }
        // A piece already exactly at home skips this block, so the snap sound marks an arrival and
        // is not repeated at later releases.
        if (piece.position != piece.need_position) {
            piece.position = piece.need_position;
            PlaySoundOnce(words.sound_win, "m_Description.m_srSoundWin.c_str()");
            for (const TSpriteStates& sprite : sprites) {
                // The exact comparison works because the snap copies the target. The piece that
                // has just arrived is counted too: with two of its "brush" already home it makes
                // three, which passes the test below.
                if (sprite.brush != piece.brush || sprite.position != sprite.need_position) continue;
                if (++groupCount > 2) {
                    PlaySoundOnce(words.user_sound1, "m_Description.m_srUserSound1.c_str()");
                    groupCount = 0;
                }
            }
        }
        ShowImageIfHas(&piece, kImageDone, 5);
    }
    return all;
}

bool CSpriteOnTheWay_2::OverlapsAnotherPiece(const TSpriteStates& piece) const {
    Sprite* mask = piece.m_pMaskSprite;
    if (!mask) return false;
    const engVector hot{mask->hotX, mask->hotY};
    for (const TSpriteStates& other : words.Sprites_Desc_States) {
        if (&other == &piece || other.mutex != kPieceMutex || !other.m_pMaskSprite) continue;
        if (TestSpritesOverlap(mask, piece.position - hot, other.m_pMaskSprite, other.position - hot, 0.0f, 0, 0, false))
            return true;
    }
    return false;
}

bool CSpriteOnTheWay_2::OnTheWay(const engVector& point) {
    // The hit test works on screen points, so the field origin is added back here.
    return HitTestSprite(point + m_vFieldOrigin, m_pWay, nullptr) != nullptr;
}

void CSpriteOnTheWay_2::DragStep(const engVector& pointer, float dt) {
    TSpriteStates& piece = *m_pActiveItem;
    const float near = words.divide_max_lim;
    if (IsNearPerAxis(piece.position, pointer, near)) return;
    engVector d = piece.position - pointer;
    // A piece exactly on the pointer has no direction; d then stays 0 and nothing is divided by
    // zero.
    if (const float length = d.Length(); length > 0.0f) d = d * (1.0f / length);
    // Nothing waits on the drag: a "divide_min_lim" below 0 moves the piece away from the pointer.
    const float s = Finite(words.divide_min_lim) * std::max(dt, 0.0f);
    const engVector previous = piece.position;
    // With a speed of 200 and a dt of 0.016, s is 3.2. A piece at 100,100 and the pointer at
    // 160,180 give d = -0.6,-0.8: straight is 101.92,102.56, across has x 102.496 and upDown has y
    // 103.328.
    const engVector straight = piece.position - d * s;
    const engVector across{piece.position.x - kSlideFactor * s * d.x, piece.position.y};
    const engVector upDown{piece.position.x, piece.position.y - kSlideFactor * s * d.y};
    if (OnTheWay(straight)) piece.position = straight;
    else if (OnTheWay(across) && std::fabs(across.x - pointer.x) >= near) piece.position = across;
    else if (OnTheWay(upDown) && std::fabs(upDown.y - pointer.y) >= near) piece.position = upDown;
    else return;
    // The overlap test reads the piece's own place, so the step is made first and taken back on a
    // hit.
    if (OverlapsAnotherPiece(piece)) piece.position = previous;
    if (!m_pDragSound && !piece.user_sound_place.empty())
        if (ISoundService* sounds = GetMediaServices().sound)
            m_pDragSound = sounds->Play(piece.user_sound_place, true, "m_pActiveItem->m_srUserSoundPlace.c_str()");
}

void CSpriteOnTheWay_2::Update(float dt) {
    if (!InputAllowed()) return;
    const bool held = GetLocationHost().KeyHeld(CFieldMiniGame::kLeftButton);
    const engVector pointer = PointerNow();
    TSpriteStates* hovered = FindVisibleSpriteAt(pointer);
    if (m_pMovie) m_pMovie->Update(dt);
    SetCursorFromSprite(hovered);
    StepHover(hovered);
    if (words.type_no_demo) {
        // mend: the sprite is drawn at the field origin plus its place; given the pointer as its
        // place, as written, it would follow one origin away from the pointer it stands for.
        if (TSpriteStates* cursor = GetSpriteById(kCursorId)) cursor->position = pointer - m_vFieldOrigin;
        SetGameCursor(-1);
    }
    if (m_nPhase == kPhasePlay) {
        if (held && hovered && hovered->mutex == kPieceMutex) {
            m_pActiveItem = hovered;
            SetSpriteImage(hovered, kImagePressed);
            PlaySoundOnce(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            m_nPhase = kPhaseDragging;
        }
    } else if (m_nPhase == kPhaseDragging && m_pActiveItem) {
        if (held) {
            // mend: the piece follows the pointer in the field's frame and the way is tested where it
            // is drawn; with the screen pointer, as written, the piece would trail one origin away.
            DragStep(pointer - m_vFieldOrigin, dt);
        } else {
            StopDragSound();
            PlaySoundOnce(m_pActiveItem->move_sound, "m_pActiveItem->m_srMoveSound.c_str()");
            // Must come before CheckTargets, which may put the home image on this piece.
            SetSpriteImage(m_pActiveItem, kImageNormal);
            m_pActiveItem = nullptr;
            m_nPhase = CheckTargets() ? kPhaseSolved : kPhasePlay;
        }
    }
    if (m_nPhase == kPhaseSolved) completeFlag = true;
    StepHintButton();
}

void CSpriteOnTheWay_2::Render() {
    if (m_pMovie) {
        // The top byte of the draw colour is its alpha, so the movie fades along with it.
        m_pMovie->SetAlpha(static_cast<uint8_t>(DrawColour() >> 24));
        m_pMovie->Render();
    }
    // The cursor sprite is left out here to be drawn over all the others below; without
    // "type_no_demo" it is not drawn at all.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.visible && sprite.id != kCursorId) DrawSprite(sprite);
    if (words.type_no_demo)
        if (const TSpriteStates* cursor = FindSpriteByIdLinear(kCursorId); cursor && cursor->visible) DrawSprite(*cursor);
}
