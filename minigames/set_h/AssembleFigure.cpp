/*
 * Drives a three-stage swapping puzzle as a state machine stepped once a frame. In kPlaying,
 * Update passes a clicked piece to SelectOrSwap and asks IsFigureAssembled; a whole figure raises
 * m_iLevel, kFigureDone sets the scroll targets, and StepScroll carries the field up until play
 * resumes or kSolved sets completeFlag. m_iLevel runs from 1 to 4, where 4 means that no figure is
 * left. It alone is saved, and LoadState rebuilds the layout from it and the sprites' start
 * places.
 */
#include "minigames/set_h/AssembleFigure.h"

#include <algorithm>
#include <vector>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/StateRecords.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "minigames/shared/TemplateSavers.h"
#include "minigames/shared/TemplateSetUps.h"
#include "xml/XmlFiles.h"

namespace {
// Level 1 gives 0, level 2 gives 800 and level 3 gives 1600. Other values, level 4 included, give
// 0, so a caller has to deal with level 4 itself.
float AssembleFigureOffset(int level) {
    return level >= 1 && level <= CAssembleFigure::kFigures ? CAssembleFigure::kFigureHeight * (level - 1) : 0.0f;
}

// Slot 0 holds the picture Render draws, so image 3 needs a list of at least four entries and
// image 1 a list of at least two.
size_t AssembleFigureImages(const TSpriteStates& sprite) {
    return sprite.m_vImages[TSpriteStates::kStatesList].size();
}

void AssembleFigurePauseBackMusic() {
    if (ISoundService* sound = GetMediaServices().sound) sound->PauseName(sound->BackMusicName());
}

void AssembleFigureResumeBackMusic() {
    if (ISoundService* sound = GetMediaServices().sound) sound->ResumeName(sound->BackMusicName());
}
}  // namespace

CAssembleFigure::~CAssembleFigure() {
    SetHintButtonState(0);
    DestroyGameMovie(m_pMovie);
    // The game's own track stops before the background music resumes, so the two do not overlap.
    StopMusic();
    AssembleFigureResumeBackMusic();
}

// The handle is cleared even without a sound service: Update takes an empty m_Music as the sign
// that the track has to be started.
void CAssembleFigure::StopMusic() {
    if (ISoundService* sound = GetMediaServices().sound)
        if (m_Music) sound->Stop(m_Music.get());
    m_Music = nullptr;
}

bool CAssembleFigure::Init() { return TemplateGameInit(*this); }

bool CAssembleFigure::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

// The movie is chosen last because it is looked up among the sprites the base class has just read,
// by the level set here. The fields are set whether or not the read succeeded; the caller gets its
// result.
bool CAssembleFigure::InitFromDescription(const std::string& fileName) {
    AssembleFigurePauseBackMusic();
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_iLevel = 1;
    m_iState = kPlaying;
    m_iSelectedId = 0;
    m_pHoverSprite = m_pMovieButton = nullptr;
    StampGate();
    ChooseLevelMovie();
    return read;
}

// Swaps and scrolls change a sprite's position and leave m_vStartPosition alone, so copying the
// start places back undoes both.
void CAssembleFigure::Reset() {
    m_iLevel = 1;
    for (TSpriteStates& sprite : words.Sprites_Desc_States) sprite.position = sprite.m_vStartPosition;
    m_iState = kPlaying;
    ChooseLevelMovie();
}

// Level 2 looks up sprite 501 + 2 - 1 = 502; level 4 stops at the range test. The anchor's place
// is copied at the time of the call and does not follow the anchor if it moves later.
void CAssembleFigure::ChooseLevelMovie() {
    DestroyGameMovie(m_pMovie);
    if (m_iLevel < 1 || m_iLevel > kFigures) return;
    if (const TSpriteStates* anchor = GetSpriteById(kFirstMovieId + m_iLevel - 1)) {
        m_pMovie = MakeGameMovie(anchor->neighbors);
        m_vMoviePos = anchor->position;
    }
}

// An m_iSelectedId of 0 means that no piece is chosen, so a piece needs an id other than 0. Only
// positions are exchanged; ids and start places stay with their sprites. A second click on the
// same piece swaps it with itself, which moves nothing and lets it go.
void CAssembleFigure::SelectOrSwap(TSpriteStates* piece) {
    if (m_iSelectedId == 0) {
        m_iSelectedId = piece->id;
        if (AssembleFigureImages(*piece) >= 4) SetSpriteImage(piece, kImageChosen);
        return;
    }
    KeepDataSoundPlaying(piece->user_sound2, "pSpriteTest->m_srUserSound2.c_str()");
    // If the id no longer finds a sprite, nothing is exchanged, but the clicked piece still
    // returns to its normal image and the choice is cleared.
    TSpriteStates* chosen = GetSpriteById(m_iSelectedId);
    if (chosen) std::swap(piece->position, chosen->position);
    for (TSpriteStates* sprite : {piece, chosen})
        if (sprite && AssembleFigureImages(*sprite) >= 2) SetSpriteImage(sprite, kImageNormal);
    m_iSelectedId = 0;
}

// Pieces of other figures are skipped, and one misplaced piece is enough to answer false. A figure
// without pieces counts as whole.
bool CAssembleFigure::IsFigureAssembled() {
    const float offset = AssembleFigureOffset(m_iLevel);
    for (const TSpriteStates& piece : words.Sprites_Desc_States) {
        if (piece.mutex != kPieceMutex || piece.brush != m_iLevel) continue;
        const TSpriteStates* place = GetSpriteById(piece.sequence);
        if (!place) {
            NoteBadData("a piece's \"sequence\" names no sprite; it counts as in place");
            continue;
        }
        // The target is worked out from the start place, as in ApplyLevelLayout. In figure 2, a
        // place that starts at (400, 1000) is reached at (400, 200).
        const engVector target = {place->m_vStartPosition.x, place->m_vStartPosition.y - offset};
        if (!(piece.position == target)) return false;
    }
    return true;
}

void CAssembleFigure::ShowAllDone() {
    if (TSpriteStates* done = GetSpriteById(kAllDoneId))
        if (AssembleFigureImages(*done) >= 4) SetSpriteImage(done, kImageChosen);
}

// Level 4 is handled first, since it has no offset of its own; the next Update that reaches the
// state switch then reports completion. For levels 1 to 3 the pieces lie unswapped: at level 2 a
// start y of 900 becomes 100.
void CAssembleFigure::ApplyLevelLayout() {
    if (m_iLevel == kFigures + 1) {
        ShowAllDone();
        m_iState = kSolved;
        return;
    }
    // Laid out from the start places, so a second restore does not raise the field twice.
    const float offset = AssembleFigureOffset(m_iLevel);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != kFixedMutex) sprite.position = {sprite.m_vStartPosition.x, sprite.m_vStartPosition.y - offset};
}

// ---- the frame ----

void CAssembleFigure::Update(float dt) {
    // Under a dialog nothing steps, the hint button included; in the first 700 ms only the music.
    if (ModalDialogStops()) return;
    // This covers the first start, a track that has ended, and play that goes on after SaveState
    // has stopped the track. SaveState also resumes the background music, hence the pause before
    // each start.
    if (ISoundService* sound = GetMediaServices().sound)
        if (!words.user_sound1.empty() && !(m_Music && sound->IsPlaying(m_Music.get()))) {
            AssembleFigurePauseBackMusic();
            m_Music = sound->Play(words.user_sound1, true, "");
        }
    if (!InputGateOpen()) return;
    LocationHost& host = GetLocationHost();
    const bool clicked = host.KeyWentDown(kLeftButton);
    engVector mouse;
    host.PointerPosition(&mouse.x, &mouse.y);
    // (N): the pointer as it is.
    TSpriteStates* hovered = FindVisibleSpriteAt(mouse);
    // While the help movie runs, the cursor and the hover images are left as they are.
    if (m_iState != kHelpMovie) {
        SetCursorFromSprite(hovered);
        if (hovered && hovered->mutex != 0 && hovered->m_nImage < kImageHover) SetSpriteImage(hovered, kImageHover);
    }
    // Image 3 is exempt, so a chosen piece or the pressed movie button keeps its look when the
    // pointer leaves it.
    if (m_pHoverSprite && m_pHoverSprite != hovered && m_pHoverSprite->m_nImage < kImageChosen)
        SetSpriteImage(m_pHoverSprite, kImageNormal);
    m_pHoverSprite = hovered;
    switch (m_iState) {
        case kPlaying:
            if (!hovered || !clicked) break;
            if (hovered->mutex == kPieceMutex) {
                KeepDataSoundPlaying(hovered->press_sound, "pSpriteTest->m_srPressSound.c_str()");
                if (m_iLevel >= 1 && m_iLevel <= kFigures) {
                    SelectOrSwap(hovered);
                    // Asked after the first click of a pair as well as the second, so a figure
                    // that already lies whole is finished by any click on a piece.
                    if (IsFigureAssembled()) {
                        // The level rises before the scroll, so a save made while the field moves
                        // already stores the next figure.
                        ++m_iLevel;
                        m_iState = kFigureDone;
                    }
                }
            } else if (hovered->mutex == kMovieButtonMutex) {
                // Kept so that the button can be released when the movie ends, wherever the
                // pointer is by then.
                m_pMovieButton = hovered;
                SetSpriteImage(hovered, kImageChosen);
                if (m_pMovie) {
                    m_iState = kHelpMovie;
                    // The movie object is kept after it has played, so it is reset before each
                    // showing.
                    m_pMovie->Reset(false);
                } else {
                    // No movie to wait for: the button is released at once.
                    NoteBadData("the movie button has no help movie for this figure");
                    SetSpriteImage(hovered, kImageNormal);
                }
            }
            break;
        // Lasts a single frame. The targets are relative to the current positions, so setting them
        // again during the scroll would push them further away: a piece at y 1000 is sent to 200,
        // and after the next figure to -600.
        case kFigureDone:
            ChooseLevelMovie();
            KeepDataSoundPlaying(words.user_sound2, "m_Description.m_srUserSound2.c_str()");
            for (TSpriteStates& sprite : words.Sprites_Desc_States)
                if (sprite.mutex != kFixedMutex)
                    sprite.m_vTargetPosition = {sprite.position.x, sprite.position.y - kFigureHeight};
            if (m_iLevel == kFigures + 1) ShowAllDone();
            m_iState = kScrolling;
            break;
        case kScrolling:
            StepScroll(dt);
            break;
        case kSolved:
            completeFlag = true;
            break;
        case kHelpMovie:
            if (m_pMovie) m_pMovie->Update(dt);
            if (!m_pMovie || m_pMovie->IsFinished()) {
                if (m_pMovieButton) SetSpriteImage(m_pMovieButton, kImageNormal);
                m_iState = kPlaying;
            }
            break;
        default:
            break;
    }
    StepHintButton();
}

// The first arrival ends the scroll, because the sprites were all given the same climb of 800. The
// loop does not break there, so the remaining sprites still take their step in that frame.
void CAssembleFigure::StepScroll(float dt) {
    bool arrived = false;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex != kFixedMutex && !MoveTowards(sprite.position, sprite.m_vTargetPosition, 1.0f, &dt))
            arrived = true;
    if (arrived) m_iState = m_iLevel == kFigures + 1 ? kSolved : kPlaying;
}

void CAssembleFigure::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
        if (sprite.visible && !images.empty() && images[0]) {
            // A fresh copy for each sprite, since RenderSprite gets a pointer to it and a change
            // must not carry over to the next one.
            uint32_t tint = colour;
            const engVector at = m_vFieldOrigin + sprite.position;
            RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &tint);
        }
        // At level 2 this is sprite 502. The movie is drawn at its anchor's turn in the list, so
        // sprites later in the list cover it; the anchor itself need not be visible.
        if (sprite.id == kFirstMovieId - 1 + m_iLevel && m_iState == kHelpMovie && m_pMovie && !m_pMovie->IsFinished()) {
            m_pMovie->SetAlpha(static_cast<uint8_t>(colour >> 24));
            m_pMovie->RenderAt(m_vMoviePos, nullptr);
        }
    }
}

// ---- state ----

std::optional<std::string> CAssembleFigure::SaveState() {
    // Saving also hands the sound back to the background music. Swaps within the current figure
    // are not part of the saved text.
    AssembleFigureResumeBackMusic();
    StopMusic();
    return SaveSingleIntState(m_iLevel);
}

// Null, empty or unreadable text returns false and changes nothing. A readable but empty list
// succeeds and keeps the current level; otherwise the last number counts, so 0 becomes 1 and 9
// becomes 4.
bool CAssembleFigure::LoadState(const char* text) {
    TSerializeIntArray state;
    if (!text || !*text || !LoadObjectFromXmlString(state, text)) return false;
    if (!state.int_array.empty()) {
        // A mend: a restored figure is held to 1 to 4. Outside them no click swaps and no figure
        // is solved: the game could never be finished.
        const int level = state.int_array.back();
        m_iLevel = std::clamp(level, 1, kFigures + 1);
        if (level != m_iLevel) NoteBadData("a restored figure outside 1 to 4 is held to that range");
    }
    ApplyLevelLayout();
    // Comes after the layout, so that the movie's place is copied from the anchor where it now
    // stands.
    ChooseLevelMovie();
    return true;
}
