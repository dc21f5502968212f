/*
 * Runs the dragging of pieces along straight tracks. Update finds the sprite under the pointer and
 * switches between kIdle and kHolding: a press grabs a piece, Slide moves it while the button is
 * held, and Drop ends the hold and sets completeFlag. m_pDragSprite and s_pLastHoverSprite point
 * into words.Sprites_Desc_States, so they have to be cleared before those records are read again
 * or destroyed. Positions are in field terms: m_vFieldOrigin is added for drawing and taken off
 * the pointer.
 */
#include "minigames/set_k/CollectorPuzzle.h"

#include <cmath>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"

namespace {
constexpr int kCollectorLeftButton = 1;

float CollectorLength(const engVector& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
}  // namespace

TSpriteStates* CCollectorPuzzle::s_pLastHoverSprite = nullptr;

CCollectorPuzzle::~CCollectorPuzzle() {
    SetHintButtonState(0);
    // The class-wide record must not outlive the records it points into.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (&sprite == s_pLastHoverSprite) s_pLastHoverSprite = nullptr;
}

bool CCollectorPuzzle::Init() { return TemplateGameInit(*this); }

bool CCollectorPuzzle::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CCollectorPuzzle::InitFromDescription(const std::string& fileName) {
    // Both pointers are dropped before the read, which may replace the records they point at.
    // m_nState needs no reset here: with m_pDragSprite null, the last branch of Update turns
    // kHolding back into kIdle.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (&sprite == s_pLastHoverSprite) s_pLastHoverSprite = nullptr;
    m_pDragSprite = nullptr;
    return InitFromDescriptionAndStamp(*this, fileName);
}

bool CCollectorPuzzle::IsOnTrack(const TSpriteStates* piece) {
    if (!piece) return false;
    const engVector a = piece->particle_fx_delta, b = piece->particle_fx_highlight_delta, p = piece->position;
    // Compares the way from a to b through p with the direct one, with a slack of under 1 unit. On
    // a track from 0,0 to 100,0 the point 100.4,0 gives 0.4 + 100.4 - 100 = 0.8 and passes; 101,0
    // gives 2 and fails.
    return CollectorLength(b - p) + CollectorLength(p - a) - CollectorLength(b - a) < 1.0f;
}

bool CCollectorPuzzle::AreAllPlaced() const {
    // Exact comparison works because Drop copies need_position into position when a piece snaps.
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != 0 && (sprite.position.x != sprite.need_position.x || sprite.position.y != sprite.need_position.y))
            return false;
    return true;
}

void CCollectorPuzzle::Update(float dt) {
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    if (!InputGateOpen()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    TSpriteStates* hovered = PickSpriteAt(pointer.at);
    SetCursorFromSprite(hovered);
    // The looks are numbered in order, so the "less than" tests here and below keep hovering from
    // replacing a held (3) or placed (4) picture.
    if (hovered && hovered->mutex != 0 && hovered->m_nImage < kImageOver) SetSpriteImage(hovered, kImageOver);
    if (s_pLastHoverSprite && s_pLastHoverSprite->mutex != 0 && s_pLastHoverSprite != hovered &&
        s_pLastHoverSprite->m_nImage < kImageHeld)
        SetSpriteImage(s_pLastHoverSprite, kImageRest);
    s_pLastHoverSprite = hovered;
    if (m_nState == kIdle) {
        if (pointer.pressed && hovered && hovered->mutex != 0) {
            m_pDragSprite = hovered;
            m_nState = kHolding;
            // Keeps the piece from jumping to the pointer. With origin 10,10, pointer 65,40 and
            // piece at 50,25 the offset is 5,5, and Slide gets 50,25 back from the same pointer.
            m_vGrabOffset = pointer.at - hovered->position - m_vFieldOrigin;
            SetSpriteImage(hovered, kImageHeld);
            PlayDataSound(hovered->press_sound, "m_pDragSprite->m_srPressSound.c_str()");
        }
    } else if (m_nState == kHolding && m_pDragSprite) {
        if (!GetLocationHost().KeyHeld(kCollectorLeftButton))
            Drop();
        else if (pointer.at.x != m_vLastMouse.x || pointer.at.y != m_vLastMouse.y)
            Slide(pointer.at);
    } else {
        m_nState = kIdle;
    }
    m_vLastMouse = pointer.at;
    StepHintButton();
}

void CCollectorPuzzle::Drop() {
    TSpriteStates& piece = *m_pDragSprite;
    // With min_length 10, a piece let go 8 units from its place snaps and one 12 units away stays
    // where it is, at rest. The sound below plays in both cases.
    if (CollectorLength(piece.position - piece.need_position) <= piece.min_length) {
        piece.position = piece.need_position;
        SetSpriteImage(&piece, kImagePlaced);
    } else {
        SetSpriteImage(&piece, kImageRest);
    }
    PlayDataSound(piece.user_sound2, "m_pDragSprite->m_srUserSound2.c_str()");
    m_pDragSprite = nullptr;
    m_nState = kIdle;
    completeFlag = AreAllPlaced();
    m_vGrabOffset = {};
}

void CCollectorPuzzle::Slide(const engVector& pointer) {
    TSpriteStates& piece = *m_pDragSprite;
    const engVector old = piece.position;
    const engVector q = pointer - m_vFieldOrigin - m_vGrabOffset;
    const engVector a = piece.particle_fx_delta, track = piece.particle_fx_highlight_delta - a;
    const float length = CollectorLength(track);
    // A track of no length holds its piece on its one point.
    const engVector u = length > 0.0f ? engVector{track.x / length, track.y / length} : engVector{};
    // Projects the wanted point onto the track's direction. For a track from 0,0 to 100,0 a wanted
    // point of 30,12 gives along = 30 and the position 30,0.
    const engVector d = q - a;
    const float along = d.x * u.x + d.y * u.y;
    piece.position = {a.x + u.x * along, a.y + u.y * along};
    // A step past an end is undone, not cut short at the end, so after a fast pointer move the
    // piece waits at its last valid point.
    if (!IsOnTrack(&piece)) {
        piece.position = old;
        return;
    }
    ISoundService* sound = GetMediaServices().sound;
    // Slide runs again for each pointer move, so the sound starts only when it is not already
    // playing.
    if (!(sound && sound->IsPlayingName(piece.user_sound1)))
        PlayDataSound(piece.user_sound1, "m_pDragSprite->m_srUserSound1.c_str()");
}

void CCollectorPuzzle::Render() {
    const uint32_t colour = DrawColour();
    auto draw = [&](const TSpriteStates& sprite) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (images.empty() || !images[0] || !sprite.visible) return;
        const engVector at = sprite.position + m_vFieldOrigin;
        RenderSprite(images[0], at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
    };
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) draw(sprite);
    // The held piece is drawn once more, last, so that it lies above the sprites that follow it in
    // the list.
    if (m_pDragSprite) draw(*m_pDragSprite);
}

void CCollectorPuzzle::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        sprite.m_nStateIndex = sprite.first_state;
        SetSpriteImage(&sprite, kImageRest);
        sprite.position = sprite.m_vStartPosition;
    }
    m_pDragSprite = nullptr;
    m_nState = kIdle;
    m_vGrabOffset = {};
}

std::optional<std::string> CCollectorPuzzle::SaveState() { return SaveSpritePositions(words.Sprites_Desc_States); }

bool CCollectorPuzzle::LoadState(const char* text) {
    // Only a record the text gives a position shows whether it stands on its place.
    return text && LoadSpritePoints(text, words.Sprites_Desc_States, [this](TSpriteStates& sprite, const engVector& at) {
               sprite.position = at;
               if (at.x == sprite.need_position.x && at.y == sprite.need_position.y) SetSpriteImage(&sprite, kImagePlaced);
           });
}
