/*
 * Runs a word puzzle in which letter pieces are swapped until each word is whole, with a cup that
 * changes by stage. Update takes a finished word from kPlaying through kWordDone, the finish
 * effect and a movie; AfterEffect and AfterMovie choose the next state, and an absent effect or
 * movie is passed over. m_iLevel is the shared stage, 1 to 5, where 5 means that all words are
 * done. ApplyCupStage and ShowWordPieces derive cups and pieces from it, so they have to run after
 * it changes, and it is all that is saved.
 */
#include "minigames/set_h/AssembleWords.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/MediaServices.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

CAssembleWords::~CAssembleWords() {
    SetHintButtonState(0);
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_iFinishEffect != -1) particles->DestroyEmitter(m_iFinishEffect);
    DestroyGameMovie(m_pMovie);
}

bool CAssembleWords::Init() { return TemplateGameInit(*this); }

bool CAssembleWords::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CAssembleWords::InitFromDescription(const std::string& fileName) {
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    // Kept for later frames; it may stay null, so its users test it or go through ShowState, which
    // accepts null.
    m_pCup = GetSpriteById(kCupId);
    if (!m_pCup) NoteBadData("no cup sprite 501; the cup's steps are left out");
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kPieceMutex && sprite.id > kWordIds) sprite.visible = false;
    IParticleService* particles = GetMediaServices().particles;
    // The tests for -1 here and for a null movie below let a repeated call keep the emitter and
    // movie it already has.
    if (particles && m_iFinishEffect == -1 && !words.fire_anim.empty())
        m_iFinishEffect = particles->CreateEmitter(words.fire_anim);
    if (!m_pMovie) {
        m_pMovie = MakeGameMovie(words.steam_right_anim);
        m_vMoviePos = {Finite(words.steam_position.x), Finite(words.steam_position.y)};
    }
    m_iLevel = 1;
    m_iState = kPlaying;
    m_pHoverSprite = nullptr;
    // Both calls read m_iLevel, so they follow its assignment. At level 1 no opening cup is hidden
    // and the first word's pieces are shown.
    ApplyCupStage();
    ShowWordPieces();
    StampGate();
    return read;
}

void CAssembleWords::Reset() {
    m_iLevel = 1;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex == kPieceMutex) sprite.position = sprite.m_vStartPosition;
        // ApplyCupStage hides cups but does not show them, so they are made visible before it
        // runs.
        if (sprite.mutex == kCupMutex) sprite.visible = true;
    }
    ApplyCupStage();
    ShowWordPieces();
    m_iState = kPlaying;
}

// Copies the wanted picture into slot 0 and records k, not the list index, in m_nImage, so the
// hover tests work alike for the cup and other sprites. An index outside the list leaves the
// sprite as it was.
void CAssembleWords::ShowState(TSpriteStates* sprite, int k) {
    if (!sprite) return;
    std::vector<Sprite*>& states = sprite->m_vImages[TSpriteStates::kStatesList];
    int64_t index = k;
    if (sprite->id == kCupId)
        index = (static_cast<int64_t>(sprite->brush) - 1) * static_cast<int64_t>(sprite->sequence) + k;
    if (index < 0 || static_cast<uint64_t>(index) >= states.size()) return;
    states[0] = states[static_cast<size_t>(index)];
    sprite->m_nImage = k;
}

// The first click marks a piece and the second trades places with it. Clicking the marked piece
// again leaves the order as it was and only removes the mark.
void CAssembleWords::SelectOrSwap(TSpriteStates* piece) {
    if (m_iSelectedId == 0) {
        m_iSelectedId = piece->id;
        ShowState(piece, kImageChosen);
        return;
    }
    TSpriteStates* chosen = GetSpriteById(m_iSelectedId);
    if (chosen) std::swap(piece->position, chosen->position);
    ShowState(piece, kImageNormal);
    ShowState(chosen, kImageNormal);
    m_iSelectedId = 0;
}

// Safe to repeat at the same level: it sets the cup from m_iLevel rather than stepping it on, and
// the movie state calls it frame after frame. It also drops the chosen piece.
void CAssembleWords::ApplyCupStage() {
    if (m_pCup) {
        m_pCup->brush = m_iLevel;
        if (m_iLevel == kWords + 1) m_pCup->visible = false;
        ShowState(m_pCup, kImageNormal);
    }
    m_iSelectedId = 0;
    // Opens the cups of all stages up to the current one, so a restored game catches up in one
    // call. Level 3 hides the sprites kFirstOpeningCup and kFirstOpeningCup + 1; level 1 hides
    // none.
    for (int i = 2; i <= m_iLevel; ++i)
        if (TSpriteStates* cup = GetSpriteById(kFirstOpeningCup - 2 + i)) {
            cup->visible = false;
            KeepDataSoundPlaying(cup->press_sound, "pSpOpenCup->m_srPressSound.c_str()");
        }
}

// At stage 5 no piece is shown. The choice is dropped because a piece chosen in the old word could
// otherwise be swapped with one of the new word.
void CAssembleWords::ShowWordPieces() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kPieceMutex) sprite.visible = m_iLevel <= kWords && WordOf(sprite.id) == m_iLevel;
    m_iSelectedId = 0;
}

// Only visible pieces count, so the answer depends on ShowWordPieces having shown the current
// word. The two numbers of need_position are sprite ids, not coordinates: (12, 15) accepts the
// start place of sprite 12 or of 15, and (12, 0) that of 12 alone.
bool CAssembleWords::IsWordAssembled() {
    for (const TSpriteStates& piece : words.Sprites_Desc_States) {
        if (piece.mutex != kPieceMutex || !piece.visible) continue;
        // Finite comes before the cast because converting a NaN or an infinity to int is undefined
        // in C++.
        const TSpriteStates* place = GetSpriteById(static_cast<int>(Finite(piece.need_position.x)));
        if (!place) {
            NoteBadData("a piece's place id names no sprite; it counts as in place");
            continue;
        }
        if (piece.position == place->m_vStartPosition) continue;
        const int other = static_cast<int>(Finite(piece.need_position.y));
        const TSpriteStates* second = other != 0 ? GetSpriteById(other) : nullptr;
        if (!second || !(piece.position == second->m_vStartPosition)) return false;
    }
    return true;
}

// ---- the frame ----

void CAssembleWords::Update(float dt) {
    // Before the gate nothing runs, the hint button neither.
    if (!InputGateOpen()) return;
    // Under a dialog the effect and the movie stand still, as neither receives its time step.
    if (ModalDialogStops()) {
        StepHintButton();
        return;
    }
    LocationHost& host = GetLocationHost();
    const bool clicked = host.KeyWentDown(kLeftButton);
    engVector mouse;
    host.PointerPosition(&mouse.x, &mouse.y);
    // (N): the pointer as it is.
    TSpriteStates* hovered = FindVisibleSpriteAt(mouse);
    SetCursorFromSprite(hovered);
    // Over the cup the hover step is skipped: the cup keeps its stage picture, and the sprite
    // hovered before stays remembered. The second test matters when there is no cup: both pointers
    // are then null over empty ground, and the old sprite must still be released.
    if (hovered != m_pCup || !hovered) {
        if (hovered && hovered->mutex != 0 && hovered->m_nImage < kImageHover) ShowState(hovered, kImageHover);
        if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImageChosen)
            ShowState(m_pHoverSprite, kImageNormal);
        m_pHoverSprite = hovered;
    }
    IParticleService* particles = GetMediaServices().particles;
    switch (m_iState) {
        case kPlaying:
            if (!hovered || hovered->mutex != kPieceMutex || !clicked) break;
            PlayDataSoundOnce(hovered->user_sound1, "pSpriteTest->m_srUserSound1.c_str()");
            if (m_iLevel < 1 || m_iLevel > kWords) break;
            SelectOrSwap(hovered);
            if (IsWordAssembled()) {
                // The order matters. The cup is first set for the word just finished, which gives
                // it its normal image, then gets image 2, and only then does the level rise. After
                // word 2 the cup thus shows the second group's image 2 while m_iLevel is already
                // 3.
                ApplyCupStage();
                ShowState(m_pCup, kImageHover);
                ++m_iLevel;
                m_iState = kWordDone;
            }
            break;
        case kWordDone:
            // This state lasts one frame, so the win sound is requested once per word.
            PlayDataSoundOnce(words.sound_win, "m_Description.m_srSoundWin.c_str()");
            if (!particles || m_iFinishEffect == -1) {
                // Without an effect back in play: the finished word's pieces stay and the next word's
                // come at a reset or a restore. A mend after the fourth word: the game is solved, as
                // the effect's end would solve it; back in play there no click counts any more and
                // the game could never be finished.
                m_iState = m_iLevel == kWords + 1 ? kSolved : kPlaying;
                break;
            }
            particles->StartEmitter(m_iFinishEffect);
            particles->SetEmitterPosition(m_iFinishEffect, Finite(words.fire_position.x), Finite(words.fire_position.y),
                                          true);
            m_iState = kEffect;
            break;
        case kEffect:
            if (particles && m_iFinishEffect != -1) particles->UpdateEmitter(m_iFinishEffect, dt);
            // A missing service or emitter counts as finished, so the game cannot wait here for an
            // effect that will not end.
            if (!particles || m_iFinishEffect == -1 || !particles->IsWorking(m_iFinishEffect)) AfterEffect();
            break;
        case kMovie:
            if (m_pMovie) m_pMovie->Update(dt);
            // The cup's max_height serves as a delay in the unit of dt. Once it has passed, the
            // cup changes to the new stage while the movie still plays. It has to be shorter than
            // the movie, because AfterMovie does not touch the cup.
            m_fMovieTime += dt;
            // Without the cup the opening cups still go, from the movie's start.
            if (m_fMovieTime > (m_pCup ? Finite(m_pCup->max_height) : 0.0f)) ApplyCupStage();
            if (!m_pMovie || m_pMovie->IsFinished()) AfterMovie();
            break;
        case kSolved:
            completeFlag = true;
            break;
        default:
            break;
    }
    StepHintButton();
}

// After the last word the game is solved without a movie.
void CAssembleWords::AfterEffect() {
    if (m_iLevel == kWords + 1) {
        m_iState = kSolved;
        return;
    }
    if (!m_pMovie) {
        // Without a movie back in play: the finished word's pieces stay and the next word's come at
        // a reset or a restore.
        m_iState = kPlaying;
        return;
    }
    m_pMovie->Reset(false);
    // Without this the time left from the previous word's movie would count towards the cup's
    // delay.
    m_fMovieTime = 0.0f;
    m_iState = kMovie;
}

// The finished word stays in view through the effect and the movie; its pieces give way to the
// next word's here.
void CAssembleWords::AfterMovie() {
    ShowWordPieces();
    m_iState = kPlaying;
}

// The effect lies over the sprites and the movie over both. The effect is drawn for as long as its
// emitter works, whatever the state; the movie only in kMovie.
void CAssembleWords::Render() {
    RenderSpriteImages(*this);
    if (IParticleService* particles = GetMediaServices().particles)
        if (m_iFinishEffect != -1 && particles->IsWorking(m_iFinishEffect)) particles->RenderEmitter(m_iFinishEffect);
    if (m_iState == kMovie && m_pMovie && !m_pMovie->IsFinished()) {
        m_pMovie->SetAlpha(static_cast<uint8_t>(DrawColour() >> 24));
        m_pMovie->RenderAt(m_vMoviePos, nullptr);
    }
}

// ---- state ----

std::optional<std::string> CAssembleWords::SaveState() { return SaveSingleIntState(m_iLevel); }

// Text that is null, empty or unreadable returns false and changes nothing. An empty list keeps
// the current stage; otherwise the last number counts, so 0 becomes 1 and 7 becomes 5.
bool CAssembleWords::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    if (!state.int_array.empty()) {
        // A mend: a restored stage is held to 1 to 5. Outside them no piece is shown and nothing is
        // solved: the game could never be finished.
        const int level = state.int_array.back();
        m_iLevel = std::clamp(level, 1, kWords + 1);
        if (level != m_iLevel) NoteBadData("a restored stage outside 1 to 5 is held to that range");
    }
    ApplyCupStage();
    ShowWordPieces();
    // Stage 5 shows no pieces to click, so the state is set directly and Update reports completion
    // from it.
    if (m_iLevel == kWords + 1) m_iState = kSolved;
    return true;
}
