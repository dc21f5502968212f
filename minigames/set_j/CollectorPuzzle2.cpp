/*
 * Pieces are carried to their places in two modes, and a lever changes the mode. The mode is the
 * m_nImage of the indicator, the record that the lever's sequence names, and a piece can be placed
 * only while its sequence equals it. Update runs one state per call: idle, carrying, flying back
 * or the lever's movie. RefreshPieces works out the pieces' looks and visibility from their
 * positions and the mode, so it follows a change of either.
 */
#include "minigames/set_j/CollectorPuzzle2.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "core/SpriteHitTest.h"
#include "engine/gfx/Sprite.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "world/MovieManager.h"

CCollectorPuzzle2::CCollectorPuzzle2() = default;

CCollectorPuzzle2::~CCollectorPuzzle2() {
    SetHintButtonState(0);
    if (!words.steam_wrong_anim.empty()) GetMovieManager().DestroyMovieByName(words.steam_wrong_anim);
    if (!words.steam_right_anim.empty()) GetMovieManager().DestroyMovieByName(words.steam_right_anim);
}

bool CCollectorPuzzle2::Init() { return TemplateGameInit(*this); }

bool CCollectorPuzzle2::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CCollectorPuzzle2::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pDragObject = m_pHoverSprite = nullptr;
    m_pPlayingMovie = nullptr;
    m_pLever = FindSpriteByMutex(kLever);
    // A lever whose "sequence" names itself is its own indicator.
    m_pIndicator = m_pLever ? FindSpriteByMutex(m_pLever->sequence) : nullptr;
    m_pModePictures[0] = m_pModePictures[1] = nullptr;
    if (m_pIndicator && m_pIndicator->States.size() >= 2) {
        m_pModePictures[0] = GetResourceSprite(m_pIndicator->States[0]);
        m_pModePictures[1] = GetResourceSprite(m_pIndicator->States[1]);
    }
    if (!words.steam_wrong_anim.empty()) GetMovieManager().CreateMovie(words.steam_wrong_anim);
    if (!words.steam_right_anim.empty()) GetMovieManager().CreateMovie(words.steam_right_anim);
    RefreshPieces();
    StampGate();
    // Mend: a "step" below 0 reads as 1, as 0 does; as written the piece flying back would fly away
    // from its home for ever and the game would take no input again.
    const float step = SpeedOf(words.step);
    m_fReturnSpeed = step == 0.0f ? 1.0f : step;
    return read;
}

// Without an indicator this answers 0, but Drop checks for the indicator itself, so no piece can
// be placed then.
int CCollectorPuzzle2::Mode() const { return m_pIndicator ? m_pIndicator->m_nImage : 0; }

// Mend: the mode's picture is the one the description gives for it, not the first image as it then
// stands. As written a click on the indicator (its look 3) puts that look in the first place, and the
// exchange would then show mode 1's picture in mode 0 and lose mode 0's for good.
void CCollectorPuzzle2::SwitchIndicator() {
    if (!m_pIndicator || m_pIndicator->States.size() < 2) return;
    // The names change places along with the number: A, B in mode 0 becomes B, A in mode 1, and a
    // second switch restores both. The picture goes to images[0] because that is the one Render
    // draws.
    std::swap(m_pIndicator->States[0], m_pIndicator->States[1]);
    m_pIndicator->m_nImage = m_pIndicator->m_nImage == 0 ? 1 : 0;
    std::vector<Sprite*>& images = m_pIndicator->m_vImages[TSpriteStates::kStatesList];
    if (!images.empty()) images[0] = m_pModePictures[m_pIndicator->m_nImage];
}

// Mend: an indicator whose "mutex" lies among the pieces' is no piece (here and in the win test).
// As written its looks 1 and 3 would become its mode, so the mode would stay at 1 or 3 and the
// pieces of the other mode could never be placed.
void CCollectorPuzzle2::RefreshPieces() {
    if (!m_pIndicator) return;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (!IsPiece(sprite) || &sprite == m_pIndicator) continue;
        // A placed piece shows only in its own mode: one with sequence 1 is hidden in mode 0. A
        // piece off its place keeps its visibility, so the mode does not hide it.
        if (OnItsPlace(sprite)) {
            sprite.visible = sprite.sequence == Mode();
            SetSpriteImage(&sprite, kImageTaken);
        } else {
            SetSpriteImage(&sprite, kImageNormal);
        }
    }
}

// Hidden pieces of the other mode count too, so filling one mode does not complete the game.
bool CCollectorPuzzle2::AllPiecesPlaced() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(sprite) && &sprite != m_pIndicator && !OnItsPlace(sprite)) return false;
    return true;
}

void CCollectorPuzzle2::Reset() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        // SetSpriteImage would overwrite the indicator's m_nImage, which is the mode;
        // SwitchIndicator below sets that back together with the names and the picture.
        if (&sprite != m_pIndicator) SetSpriteImage(&sprite, kImageNormal);
        sprite.position = sprite.m_vStartPosition;
        sprite.visible = true;
    }
    if (m_pIndicator && m_pIndicator->m_nImage != 0) SwitchIndicator();
    m_nGameState = kIdle;
    m_pHoverSprite = m_pDragObject = nullptr;
    m_pPlayingMovie = nullptr;
    RefreshPieces();
}

// With a mask the pointer decides, tested as if the mask lay on the target; without one the
// piece's own distance does. With a limit of 20, a piece 12 across and 15 down is about 19.2 away
// and fits, while 12 and 16 give exactly 20 and do not.
bool CCollectorPuzzle2::OverItsPlace(const TSpriteStates& piece, const engVector& pointer) const {
    if (piece.m_pMask2Sprite)
        return TestSpritePixelHit(piece.m_pMask2Sprite, pointer - (m_vFieldOrigin + piece.need_position), 0.0f, 0.0f,
                                  true, 0, 0);
    const engVector d = piece.position - piece.need_position;
    return std::sqrt(d.x * d.x + d.y * d.y) < Finite(words.divide_min_lim);
}

// Needs a carried piece, which Update checks first. The right place in the wrong mode is refused
// like a wrong place, and m_pDragObject is then kept for the flight back.
void CCollectorPuzzle2::Drop(const engVector& pointer) {
    TSpriteStates& piece = *m_pDragObject;
    if (OverItsPlace(piece, pointer) && m_pIndicator && piece.sequence == Mode()) {
        PlayDataSound(piece.user_sound1, "m_pDragObject->m_srUserSound1.c_str()");
        // Set before AllPiecesPlaced looks, so that this piece counts. It already has the taken
        // look from being picked up.
        piece.position = piece.need_position;
        m_nGameState = kIdle;
        m_pDragObject = nullptr;
        completeFlag = AllPiecesPlaced();
    } else {
        PlayDataSound(piece.user_sound2, "m_pDragObject->m_srUserSound2.c_str()");
        m_nGameState = kFlyingBack;
    }
    m_vGrabOffset = {0.0f, 0.0f};
}

void CCollectorPuzzle2::Update(float dt) {
    // Input once more than 700 ms have passed.
    if (!InputAllowed(kInputGateMs + 1)) {
        StepHintButton();
        return;
    }
    LocationHost& host = GetLocationHost();
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* hit = PickSpriteAt(pointer);
    // A placed piece is no hit, so it cannot be picked up again.
    if (hit && IsPiece(*hit) && OnItsPlace(*hit)) {
        hit = nullptr;
    } else {
        SetCursorFromSprite(hit);
        // The indicator gets no hover look, as that would change the mode.
        if (hit && hit != m_pIndicator && hit->mutex != 0 && hit->m_nImage < kImageHover) SetSpriteImage(hit, kImageHover);
        if (m_pHoverSprite && m_pHoverSprite != hit && m_pHoverSprite->m_nImage < kImageTaken &&
            m_pHoverSprite != m_pIndicator)
            SetSpriteImage(m_pHoverSprite, kImageNormal);
        m_pHoverSprite = hit;
    }
    const bool released = host.KeyWentUp(CFieldMiniGame::kLeftButton);
    switch (m_nGameState) {
        case kIdle:
            // One click picks up and another puts down; as one state runs per call, the release
            // that picks a piece up cannot also drop it.
            if (!hit || hit->mutex == 0 || !released) break;
            SetSpriteImage(hit, kImageTaken);
            PlayDataSound(hit->press_sound, "pSpriteTest->m_srPressSound.c_str()");
            if (hit->mutex == kLever) {
                m_nGameState = kLeverMovie;
                m_pLever = hit;
                if (m_pIndicator) {
                    // With an indicator apart from the lever, this goes by the mode being left,
                    // since SwitchIndicator runs only after the movie. The same movie object
                    // serves later pulls too, so it is reset before it plays.
                    const std::string& name = Mode() == 0 ? words.steam_right_anim : words.steam_wrong_anim;
                    m_pPlayingMovie = name.empty() ? nullptr : GetMovieManager().FindMovie(name);
                    if (m_pPlayingMovie) m_pPlayingMovie->Reset(false);
                }
                for (TSpriteStates& sprite : words.Sprites_Desc_States)
                    if (IsPiece(sprite) && OnItsPlace(sprite)) sprite.visible = false;
            } else if (hit->mutex < kLever) {
                m_nGameState = kCarrying;
                m_pDragObject = hit;
                // The offset takes in the field origin as well as the grab point, so the piece
                // does not jump: pointer 110,60 and position 30,20 give 80,40, and a pointer at
                // 150,90 then puts the piece at 70,50.
                m_vGrabOffset = pointer - hit->position;
            }
            break;
        case kCarrying:
            if (!m_pDragObject) {
                m_nGameState = kIdle;
                break;
            }
            m_pDragObject->position = pointer - m_vGrabOffset;
            if (released) Drop(pointer);
            break;
        case kFlyingBack:
            if (!m_pDragObject) {
                m_nGameState = kIdle;
                break;
            }
            if (!MoveTowards(m_pDragObject->position, m_pDragObject->m_vStartPosition, m_fReturnSpeed, &dt)) {
                m_nGameState = kIdle;
                m_pDragObject = nullptr;
                RefreshPieces();
            }
            break;
        case kLeverMovie:
            if (m_pIndicator) m_pIndicator->visible = false;
            if (m_pPlayingMovie) {
                m_pPlayingMovie->Update(dt);
                if (m_pPlayingMovie->IsFinished()) m_pPlayingMovie = nullptr;
            }
            // Without a movie the switch comes on the first step. RefreshPieces must follow
            // SwitchIndicator to bring back the placed pieces of the new mode, as the pull of the
            // lever hid those of both.
            if (!m_pPlayingMovie) {
                if (m_pLever) SetSpriteImage(m_pLever, kImageNormal);
                SwitchIndicator();
                RefreshPieces();
                m_nGameState = kIdle;
                if (m_pIndicator) m_pIndicator->visible = true;
            }
            break;
        default: break;
    }
    StepHintButton();
}

void CCollectorPuzzle2::Render() {
    const uint32_t colour = DrawColour();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (sprite.visible && !images.empty() && images[0]) {
            const engVector at = m_vFieldOrigin + sprite.position;
            RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, sprite.m_fScale, sprite.m_fScale, &colour);
        }
        // Drawn in the indicator's turn, so records later in the list cover it. steam_position is
        // used without the field origin.
        if (&sprite == m_pIndicator && m_pPlayingMovie && m_nGameState == kLeverMovie)
            m_pPlayingMovie->RenderAt({Finite(words.steam_position.x), Finite(words.steam_position.y)}, nullptr);
    }
}

std::optional<std::string> CCollectorPuzzle2::SaveState() {
    return SaveSpritePositionsCarriedHome(words.Sprites_Desc_States, m_pDragObject);
}

bool CCollectorPuzzle2::LoadState(const char* text) {
    if (!LoadSpritePositions(text, words.Sprites_Desc_States)) return false;
    // Looks and visibility have to be worked out anew from the loaded positions.
    RefreshPieces();
    return true;
}
