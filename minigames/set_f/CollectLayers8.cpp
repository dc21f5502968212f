/*
 * Runs a matching puzzle in which the player picks pieces of one group, with differing values,
 * until a try is full. Choose collects the values and hands a full try to FittingTarget; a match
 * goes to Build, while a mismatch, a piece of another group or a repeated value goes to Fail.
 * Failing switches to a phase in which Update plays the wrong-try movie and then calls Reset,
 * which starts the whole puzzle again. The game is solved once every piece is used, and Update
 * reports that through completeFlag.
 */
#include "minigames/set_f/CollectLayers8.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/MediaServices.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"

CCollectLayers8::CCollectLayers8() = default;

CCollectLayers8::~CCollectLayers8() {
    DestroyGameMovie(m_pWrongMovie);
}

bool CCollectLayers8::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_pHoverSprite = nullptr;
    StampGate();
    // The movie is made once and kept, so a repeated init does not create a second one; the
    // destructor gives it back.
    if (!m_pWrongMovie) {
        m_pWrongMovie = MakeGameMovie(words.steam_wrong_anim);
        if (m_pWrongMovie) m_pWrongMovie->SetPosition({Finite(words.steam_position.x), Finite(words.steam_position.y)});
    }
    Reset();
    return read;
}

void CCollectLayers8::Reset() {
    m_vChosen.clear();
    // This covers all sprites, not just the chosen pieces, so a failed try also takes back targets
    // already built and the progress picture.
    for (TSpriteStates& sprite : words.Sprites_Desc_States) ShowImageIfHas(&sprite, kImageNormal, 2);
    m_nPhase = kPhasePlay;
    m_nGroup = -1;
}

void CCollectLayers8::HoverPiece(TSpriteStates* piece) {
    // Raising the image makes this test fail on the next update, so the sound plays on entering
    // the piece and not on every frame.
    if (piece && piece->mutex != 0 && piece->m_nImage < kImageHover) {
        ShowImageIfHas(piece, kImageHover, 3);
        PlayDataSound(piece->user_sound_place, "pSpriteTest->m_srPlaceSound.c_str()");
    }
    // Pieces at the pressed image or beyond keep it when the pointer moves to another piece.
    if (m_pHoverSprite && m_pHoverSprite != piece && m_pHoverSprite->m_nImage < kImagePressed)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = piece;
}

// Returns the first unfinished target in list order that holds every chosen value; order and extra
// values do not matter. With 2 and 5 chosen, a list of 5, 7, 2 fits and a list of 2, 7 does not.
TSpriteStates* CCollectLayers8::FittingTarget() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kTargetMutex || sprite.m_nImage >= kImagePressed) continue;
        const std::vector<int>& values = sprite.vector_int;
        const bool lists = std::all_of(m_vChosen.begin(), m_vChosen.end(), [&values](int value) {
            return std::find(values.begin(), values.end(), value) != values.end();
        });
        if (lists) return &sprite;
    }
    return nullptr;
}

void CCollectLayers8::Build(TSpriteStates& target) {
    PlaySoundOnce(words.sound_win, "m_Description.m_srSoundWin.c_str()");
    if (TSpriteStates* progress = GetSpriteById(kProgressId)) SetSpriteImage(progress, progress->m_nImage + 1);
    SetSpriteImage(&target, kImagePressed);
    bool allUsed = true;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kPieceMutex) continue;
        // The whole group is used up, including pieces of it that were not chosen. The check below
        // must follow this change, or the group just finished would still count as unused.
        if (sprite.brush == m_nGroup) SetSpriteImage(&sprite, kImageDone);
        if (sprite.m_nImage != kImageDone) allUsed = false;
    }
    m_vChosen.clear();
    m_nPhase = allUsed ? kPhaseSolved : kPhasePlay;
}

// The flag keeps the losing sound from playing twice when the caller has already played it. The
// chosen values stay until Reset, which Update calls after the movie, or in the next update when
// there is no movie.
void CCollectLayers8::Fail(bool loseSoundPlayed) {
    if (!loseSoundPlayed) PlaySoundOnce(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
    if (m_pWrongMovie) m_pWrongMovie->Reset(false);
    m_nPhase = kPhaseWrongMovie;
}

void CCollectLayers8::Choose(TSpriteStates& piece) {
    PlayDataSound(piece.press_sound, "pSpriteTest->m_srPressSound.c_str()");
    // The first piece fixes the group that the rest of the try must share.
    if (m_vChosen.empty()) {
        SetSpriteImage(&piece, kImagePressed);
        m_vChosen.push_back(piece.paint);
        m_nGroup = piece.brush;
        return;
    }
    if (piece.brush != m_nGroup) {
        PlaySoundOnce(words.sound_lose, "m_Description.m_srSoundLose.c_str()");
        PlayDataSound(piece.user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
        Fail(true);
        return;
    }
    // A chosen piece can still be clicked, so pressing it again fails the try, as does another
    // piece of the group with the same value.
    if (std::find(m_vChosen.begin(), m_vChosen.end(), piece.paint) != m_vChosen.end()) {
        Fail(false);
        return;
    }
    SetSpriteImage(&piece, kImagePressed);
    m_vChosen.push_back(piece.paint);
    if (m_vChosen.size() < kTryValues) return;
    if (TSpriteStates* target = FittingTarget()) Build(*target);
    else Fail(false);
}

void CCollectLayers8::Update(float dt) {
    if (!InputAllowed()) return;
    // A try that fails in this frame plays its movie from the next one.
    const bool wrongMovie = m_nPhase == kPhaseWrongMovie;
    const bool click = GetLocationHost().KeyWentUp(CFieldMiniGame::kLeftButton);
    TSpriteStates* hit = FindVisibleSpriteAt(PointerNow());
    // A piece whose image is past the pressed one is ignored, so used pieces neither light up nor
    // react.
    const bool piece = hit && hit->mutex == kPieceMutex && hit->m_nImage <= kImagePressed;
    if (piece) {
        SetCursorFromSprite(hit);
        HoverPiece(hit);
    }
    if (m_nPhase == kPhasePlay && click && piece) Choose(*hit);
    // Placed after Choose so that the click which uses the last pieces completes the game in the
    // same update.
    if (m_nPhase == kPhaseSolved) completeFlag = true;
    if (wrongMovie) {
        if (m_pWrongMovie) m_pWrongMovie->Update(dt);
        if (!m_pWrongMovie || m_pWrongMovie->IsFinished()) Reset();
    }
    StepHintButton();
}

void CCollectLayers8::Render() {
    RenderSpriteImages(*this);
    if (m_nPhase != kPhaseWrongMovie || !m_pWrongMovie) return;
    // Clamped before the cast, because a value such as 256 would wrap to 0 in eight bits and hide
    // the movie.
    m_pWrongMovie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
    m_pWrongMovie->Render();
}
