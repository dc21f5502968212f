/*
 * Runs a puzzle in which pieces hold one another in place and a click slides a free one away,
 * until none is left unmoved. A piece's image number doubles as its progress: the lock flags and
 * the test for the end are both worked out from it. Update drives the phases from waiting to
 * sliding, then back to waiting or on to solved, so one click is handled at a time. Whatever
 * changes the images in bulk must be followed by UpdateLocks, as in Reset.
 */
#include "minigames/set_g/MovingLocks.h"

#include "core/MediaServices.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/set_g/SlidingPins.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateSavers.h"
#include "world/MovieManager.h"

namespace {
constexpr int kMovingLocksHintOff = 0;
constexpr int kMovingLocksLeftButton = 1;
}  // namespace

CMovingLocks::CMovingLocks() = default;

CMovingLocks::~CMovingLocks() {
    // The hint button and the movies are held outside this object, so they are released by hand
    // here.
    SetHintButtonState(kMovingLocksHintOff);
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (!sprite.movie.empty()) GetMovieManager().DestroyMovieByName(sprite.movie);
}

bool CMovingLocks::Init() {
    TemplateGameInit(*this);
    UpdateLocks();
    return true;
}

bool CMovingLocks::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CMovingLocks::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // The old pointer may refer to a sprite of the previous description, so it is dropped even
    // when the read fails.
    m_pHoverSprite = nullptr;
    m_nPhase = kWaiting;
    LinkParentsByMutexAndTurn(*this);
    StampGate();
    m_bStarted = false;
    return read;
}

// A piece is free when each sprite listed in its vector_int shows the moved image. With the list
// 3, 4 and only 3 moved, 4 still clears the flag; once 4 moves too, the flag stays true. An empty
// list, or an id without a sprite, holds nothing.
void CMovingLocks::UpdateLocks() {
    for (TSpriteStates& piece : words.Sprites_Desc_States) {
        if (!IsPiece(&piece) || piece.m_nImage == kImageMoved) continue;
        piece.accept_good_state = true;
        for (int id : piece.vector_int) {
            const TSpriteStates* holder = GetSpriteById(id);
            if (holder && holder->m_nImage != kImageMoved) piece.accept_good_state = false;
        }
    }
}

bool CMovingLocks::AllPiecesMoved() const {
    for (const TSpriteStates& sprite : words.Sprites_Desc_States)
        if (IsPiece(&sprite) && sprite.m_nImage != kImageMoved) return false;
    return true;
}

void CMovingLocks::Reset() {
    PutSpritesBackAtStart(*this, kImageNormal);
    // Must come after the images are put back, because the flags are computed from them.
    UpdateLocks();
    m_nPhase = kWaiting;
    m_pHoverSprite = nullptr;
}

void CMovingLocks::Update(float dt) {
    // Once open, the gate stays open until the next InitFromDescription; Reset does not close it.
    if (!m_bStarted) m_bStarted = InputGateOpen(kInputGateMs + 1);
    if (m_bStarted && !ModalDialogStops()) {
        LocationHost& host = GetLocationHost();
        engVector pointer;
        host.PointerPosition(&pointer.x, &pointer.y);
        TSpriteStates* hovered = FindNestedSpriteAt(pointer);
        if (IsPiece(hovered) && hovered->m_nImage < kImageHover && hovered->accept_good_state)
            SetSpriteImage(hovered, kImageHover);
        if (m_pHoverSprite && m_pHoverSprite != hovered && IsPiece(m_pHoverSprite) && m_pHoverSprite->m_nImage < kImageKept)
            SetSpriteImage(m_pHoverSprite, kImageNormal);
        m_pHoverSprite = hovered;
        switch (m_nPhase) {
            case kWaiting:
                // A moved piece keeps its free flag: its image tells it apart.
                if (host.KeyWentDown(kMovingLocksLeftButton) && IsPiece(hovered) && hovered->accept_good_state &&
                    hovered->m_nImage != kImageMoved) {
                    PlayDataSound(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
                    hovered->brush = 1;
                    m_nPhase = kSliding;
                    SetSpriteImage(hovered, kImageMoved);
                    // Run at the click, not at the end of the slide: the pieces this one held can
                    // already light under the pointer, though clicks wait for the slide to finish.
                    UpdateLocks();
                }
                break;
            case kSliding:
                if (MoveSlidingPieces(*this, words.coeff_swap)) m_nPhase = AllPiecesMoved() ? kSolved : kWaiting;
                break;
            case kSolved:
                // Makes the win sound play once, although this phase is entered again on later
                // frames.
                if (!completeFlag) {
                    completeFlag = true;
                    PlayDataSound(words.sound_win, "m_Description.m_srSoundWin.c_str()");
                }
                break;
            default: break;
        }
    }
    StepHintButton();
}

void CMovingLocks::Render() {
    RenderSpritesAndMovies(*this, [](const TSpriteStates& sprite) -> IMoviePlayer* {
        return sprite.movie.empty() ? nullptr : GetMovieManager().FindMovie(sprite.movie);
    });
}

std::optional<std::string> CMovingLocks::SaveState() { return SaveEmptyState(); }

bool CMovingLocks::LoadState(const char* text) { return LoadSpritePositions(text, words.Sprites_Desc_States); }
