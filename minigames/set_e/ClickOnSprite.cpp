/*
 * Plays a game of numbered stages in which tiles are clicked until those with a non-zero "paint"
 * are turned. SetUpStage gathers the sprites of the current stage in m_StageSprites, as pointers
 * into words.Sprites_Desc_States, so they hold only while that list stays as read. Update is a
 * state machine on m_nState: a click in kIdle goes to ClickSprite, and RightTile moves on to
 * kStageDone once StageComplete agrees. With an indicator sprite the tiles must be found in a set
 * order and are judged after a fade; without one the click is judged at once. Skip plays a listed
 * solution through the same ClickSprite path.
 */
#include "minigames/set_e/ClickOnSprite.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/DebugDraw.h"
#include "core/Motion.h"
#include "data/MiniGameDescription.h"
#include "data/StateRecords.h"
#include "engine/util/SmallUtils.h"
#include "engine/util/StringSplit.h"
#include "flow/GameCursor.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "game/minigames/FieldMiniGame.h"
#include "game/minigames/SavedStateText.h"
#include "minigames/shared/SharedBodies.h"
#include "minigames/shared/TemplateBodies.h"
#include "minigames/shared/TemplateFrame.h"
#include "xml/XmlFiles.h"

namespace {
constexpr int kClickOnSpriteHintOff = 0;
constexpr int kClickOnSpriteHiddenCursor = -1;
constexpr float kClickOnSpriteOpaque = 255.0f;

// A declared movie made, rewound, advanced by 0 and placed; null for an unknown name.
IMoviePlayer* ClickOnSpriteMakeMovie(const std::string& name, const engVector& at) {
    IMoviePlayer* player = MakeGameMovie(name);
    if (player) player->SetPosition({SetTemplateGame::Finite(at.x), SetTemplateGame::Finite(at.y)});
    return player;
}

// Floored and then clamped, so the cast stays within a byte: 127.9 gives 127, -3 gives 0 and 300
// gives 255.
uint8_t ClickOnSpriteAlphaByte(float alpha) {
    return static_cast<uint8_t>(std::clamp(std::floor(alpha), 0.0f, kClickOnSpriteOpaque));
}
}  // namespace

// The movies hang on raw pointers in the sprite records and in m_pStageMovie, so they have to be
// released here by hand.
CClickOnSprite::~CClickOnSprite() {
    SetHintButtonState(kClickOnSpriteHintOff);
    DestroyGameMovie(m_pStageMovie);
    DestroySpriteMovies();
}

bool CClickOnSprite::Init() { return TemplateGameInit(*this); }

bool CClickOnSprite::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

void CClickOnSprite::DestroySpriteMovies() {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) DestroyGameMovie(sprite.m_pMovie);
}

// At most 4096 stages, a bound far above any game's.
int CClickOnSprite::StageCount() const { return static_cast<int>(std::clamp(Finite(words.step), 0.0f, 4096.0f)); }

// ---- set-up ----

bool CClickOnSprite::InitFromDescription(const std::string& fileName) {
    // The list is read anew: the movies of the old one go first; the decorations' movies are made on
    // the new one.
    DestroyGameMovie(m_pStageMovie);
    DestroySpriteMovies();
    // These three point into the sprite list that the next read replaces; kept, they would dangle.
    // The indicator is looked up again below.
    m_pLastHover = m_pPressSprite = m_pIndicator = nullptr;
    m_StageSprites.clear();
    // A failed read does not stop the set-up: the rest runs on whatever list there is, and the
    // result is only handed back at the end.
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kDecorationMutex) sprite.m_pMovie = ClickOnSpriteMakeMovie(sprite.movie, sprite.particle_fx_delta);
    m_fPauseTimer = Finite(words.pause_time);
    m_pIndicator = FindSpriteByMutex(kIndicatorMutex);
    if (m_pIndicator) SetSpriteImage(m_pIndicator, m_pIndicator->sequence + kImageTurned);
    SetUpStage(m_nStage);
    if (!m_pDialog) FindDialogOnce(m_pDialog, words.spec_obj_matrix, CallListenerReset);
    Reset();
    StampGate();
    return read;
}

// Puts every sprite back to its start look and place, then lists those whose "sequence" equals the
// stage. Sequence 0 belongs to no stage. Scenery of a lower sequence is shown turned: at stage 3
// that covers scenery of 1 and 2.
void CClickOnSprite::SetUpStage(int stage) {
    m_StageSprites.clear();
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        SetSpriteImage(&sprite, kImageNormal);
        sprite.m_fScale = 1.0f;
        sprite.drawAlpha = kClickOnSpriteOpaque;
        sprite.position = sprite.m_vStartPosition;
        // At most 4096 sprites a stage, a bound far above any game's.
        if (sprite.sequence != 0 && sprite.sequence == stage && m_StageSprites.size() < kMostListItems)
            m_StageSprites.push_back(&sprite);
        if (sprite.mutex == kSceneryMutex && sprite.sequence < stage) SetSpriteImage(&sprite, kImageTurned);
    }
    if (!m_pIndicator) return;
    // Has to follow the loop, which gave the indicator the normal image like all others. Its
    // picture tells the progress: after two right tiles it shows image 2 + kImageTurned.
    SetSpriteImage(m_pIndicator, m_pIndicator->sequence + kImageTurned);
    m_StageSprites.push_back(m_pIndicator);
    m_nProgress = m_pIndicator->sequence;
}

// Drops the movie of each kMovieMutex sprite and makes one only for those of m_nStage, so m_nStage
// must be set first. The flag picks the place: particle_fx_highlight_delta when play has just
// advanced to the stage, particle_fx_delta after a reset or a load. Decoration movies are not
// touched and run on through the stages.
void CClickOnSprite::StartStageMovies(bool stageBegins) {
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kMovieMutex) continue;
        DestroyGameMovie(sprite.m_pMovie);
        if (sprite.sequence == m_nStage)
            sprite.m_pMovie = ClickOnSpriteMakeMovie(
                sprite.movie, stageBegins ? sprite.particle_fx_highlight_delta : sprite.particle_fx_delta);
    }
}

// Back to stage 1 with no progress. SetUpStage copies the indicator's old sequence into
// m_nProgress, so both are zeroed after it; the other way round would need the indicator cleared
// first.
void CClickOnSprite::Reset() {
    m_nStage = 1;
    m_pPressSprite = nullptr;
    DestroyGameMovie(m_pStageMovie);
    SetUpStage(m_nStage);
    StartStageMovies(false);
    m_nState = kIdle;
    if (TSpriteStates* indicator = FindSpriteByMutex(kIndicatorMutex)) {
        indicator->sequence = 0;
        SetSpriteImage(indicator, kImageTurned);
    }
    m_nProgress = 0;
    m_fPauseTimer = Finite(words.pause_time);
}

// Starts the self-playing solution from a fresh stage 1; a second call while it runs changes
// nothing. "bonus_matrix" lists the "paint" values to click in order: "3|1|2" clicks the sprite of
// paint 3 first. The drawn cursor sets out from where the real pointer is.
bool CClickOnSprite::Skip() {
    if (m_bAutoPlay) return false;
    Reset();
    m_bAutoPlay = true;
    m_nAutoIndex = 0;
    m_AutoList.clear();
    SplitToInts(m_AutoList, words.bonus_matrix, "|");
    if (m_AutoList.size() > kMostListItems) m_AutoList.resize(kMostListItems);  // far above any solution
    GetLocationHost().PointerPosition(&m_CursorPos.x, &m_CursorPos.y);
    m_pCursorSprite = GetResourceSprite(words.gun_anim);
    m_pCursorPressedSprite = GetResourceSprite(words.fire_anim);
    return false;
}

// ---- state ----

std::optional<std::string> CClickOnSprite::SaveState() {
    // Only the stage and the progress are kept, not which tiles are turned: stage 3 with progress
    // 2 becomes {3, 2}. LoadState reads them by position, so the order is part of the save format.
    TSerializeFloatArray state;
    state.float_array = {static_cast<float>(m_nStage), static_cast<float>(m_nProgress)};
    return SaveObjectToXmlString(state, "Serialize");
}

bool CClickOnSprite::LoadState(const char* text) {
    TSerializeFloatArray state;
    if (!ReadSavedState(state, text)) {
        // Without a readable state the game stays at its current stage, but that stage's movies
        // are still started.
        StartStageMovies(false);
        return false;
    }
    if (!state.float_array.empty()) {
        const float stage = Finite(state.float_array[0]);
        // The fraction is cut off before the range test, so 2.9 restores stage 2, while 0.5
        // becomes 0 and falls back to stage 1.
        m_nStage = static_cast<int>(stage);
        if (m_nStage < 1 || m_nStage > StageCount()) {
            NoteBadData("a restored stage lies outside 1 to \"step\"; the game starts at stage 1");
            m_nStage = 1;
        }
        SetUpStage(m_nStage);
        StartStageMovies(false);
    }
    // Comes after SetUpStage, which would overwrite m_nProgress with the indicator's own sequence.
    // Without an indicator the second number is ignored.
    if (state.float_array.size() > 1 && m_pIndicator) {
        m_nProgress = CountOf(static_cast<long>(Finite(state.float_array[1])), static_cast<long>(kMostListItems));
        m_pIndicator->sequence = m_nProgress;
        SetSpriteImage(m_pIndicator, m_nProgress + kImageTurned);
    }
    return true;
}

// ---- the rules ----

bool CClickOnSprite::StageComplete() const {
    // Tiles of paint 0 are not needed for the win and are passed over. A stage with no tile of
    // another paint counts as complete.
    for (const TSpriteStates* sprite : m_StageSprites)
        if (sprite->mutex == kTileMutex && sprite->paint != 0 && sprite->m_nImage != kImageTurned) return false;
    return true;
}

// Accepts a tile, moves the indicator on and, if that was the last one needed, ends the stage. It
// may set m_nState to kStageDone, so a caller must not set the state after it.
void CClickOnSprite::RightTile(TSpriteStates& tile, const char* label) {
    SetSpriteImage(&tile, kImageTurned);
    PlayDataSound(tile.user_sound1, label);
    // One click settles the whole group: with paints 4, 4 and 7, a click on either 4 turns both,
    // and the click on 7 then completes the stage.
    for (TSpriteStates* sprite : m_StageSprites)
        if (sprite->mutex == kTileMutex && sprite->paint == tile.paint) SetSpriteImage(sprite, kImageTurned);
    if (m_pIndicator) {
        // The cap leaves room for the image number on the next line: the largest sequence reached
        // is INT_MAX - kImageTurned, and adding kImageTurned gives exactly INT_MAX.
        m_pIndicator->sequence = std::min(m_pIndicator->sequence, INT_MAX - kImageTurned - 1) + 1;
        SetSpriteImage(m_pIndicator, m_pIndicator->sequence + kImageTurned);
    }
    if (!StageComplete()) return;
    PlayDataSound(words.sound_win, "m_Description.m_srSoundWin");
    // The closing movie comes from the first movie holder of this stage, by its "particle_fx"
    // name. It is left out in auto-play and after the last stage.
    if (!m_bAutoPlay && m_nStage < StageCount()) {
        DestroyGameMovie(m_pStageMovie);
        for (const TSpriteStates& sprite : words.Sprites_Desc_States)
            if (sprite.mutex == kMovieMutex && sprite.sequence == m_nStage) {
                m_pStageMovie = ClickOnSpriteMakeMovie(sprite.particle_fx, sprite.position);
                break;
            }
    }
    m_nState = kStageDone;
}

void CClickOnSprite::ClickSprite(TSpriteStates& sprite) {
    if (sprite.mutex != kTileMutex) return;
    // With an indicator nothing is decided here: the tile is remembered and faded, and Update
    // judges it at the end of kTurnIn.
    if (m_pIndicator && sprite.m_nImage != kImageTurned) {
        m_pPressSprite = &sprite;
        m_nState = kTurnOut;
    } else if (sprite.paint == 0) {
        // Kept for the end of the wait, when a Reset may already have taken m_nStage back to 1.
        m_nWrongStage = sprite.sequence;
        PlayDataSound(sprite.user_sound2, "pSpriteTest->m_srUserSound2.c_str()");
        SetSpriteImage(&sprite, kImageTurned);
        m_fTimer = 0.0f;
        m_nState = kWrongWait;
    } else if (sprite.m_nImage != kImageTurned) {
        RightTile(sprite, "pSpriteTest->m_srUserSound1.c_str()");
    }
}

// One step of the solution: the cursor travels to the target over several frames, and only the
// frame of arrival clicks. When the list is used up the game goes to kFinishing.
void CClickOnSprite::StepAutoPlay(float dt) {
    if (m_nAutoIndex >= m_AutoList.size()) {
        m_nState = kFinishing;
        return;
    }
    TSpriteStates* target = nullptr;
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.paint == m_AutoList[m_nAutoIndex]) {
            target = &sprite;
            break;
        }
    if (!target) {
        // A paint that no sprite has is skipped, so a stray number in the list cannot hold up the
        // solution.
        ++m_nAutoIndex;
        return;
    }
    const float given = Finite(words.max_time_limit);
    const float speed = given > 0.0f ? given : kDefaultCursorSpeed;
    if (MoveTowards(m_CursorPos, AbsolutePosition(words.Sprites_Desc_States, *target), speed, &dt)) {
        m_bCursorPressed = false;
        return;
    }
    ++m_nAutoIndex;
    m_bCursorPressed = true;
    ClickSprite(*target);
}

// mend: a fade of no speed or a negative one lands at once: as written the tile's alpha would never
// reach its end (or move away for ever) and the turn, which waits on it, never end.
bool CClickOnSprite::FadePressed(float target, float dt) {
    // Reads m_pPressSprite without a test; Update leaves the turning states beforehand if it is
    // null. True means the target alpha is reached.
    return GlideTowards(m_pPressSprite->drawAlpha, target, SpeedOf(Finite(words.coeff_swap)), dt, "coeff_swap");
}

// Runs each frame in kStageDone. With "step" 3, stages 1 and 2 lead on to the next, and stage 3
// goes to kFinishing for kFinishWait.
void CClickOnSprite::StepStageDone(float dt) {
    if (m_nStage >= StageCount()) {
        m_nState = kFinishing;
        m_fFinishWait = kFinishWait;
        return;
    }
    // The pause starts to count only once the closing movie has ended, so the two follow each
    // other and do not overlap.
    if (m_pStageMovie) {
        if (!m_pStageMovie->IsFinished()) return;
        DestroyGameMovie(m_pStageMovie);
    }
    if (TimerCountDown(dt, &m_fPauseTimer, Finite(words.pause_time))) return;
    ++m_nStage;
    StartStageMovies(true);
    if (m_nStage > StageCount()) {
        completeFlag = true;
        m_nState = kFinishing;
        return;
    }
    SetUpStage(m_nStage);
    m_nState = kIdle;
}

void CClickOnSprite::StepMovies(float dt) {
    if (m_pStageMovie) m_pStageMovie->Update(dt);
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.m_pMovie && (sprite.mutex == kMovieMutex || sprite.mutex == kDecorationMutex))
            sprite.m_pMovie->Update(dt);
}

// ---- the frame ----

void CClickOnSprite::Update(float dt) {
    // While input is not allowed the whole frame is skipped, so movies, fades and waits stand
    // still too.
    if (!InputAllowed()) return;
    const TemplatePointer pointer = ReadTemplatePointer();
    const bool click = pointer.pressed;
    TSpriteStates* under = FindVisibleSpriteAt(pointer.at);
    SetCursorFromSprite(under);
    if (m_bAutoPlay) {
        m_nCursorKind = kClickOnSpriteHiddenCursor;
        SetGameCursor(kClickOnSpriteHiddenCursor);
    } else {
        // Only images below kImageHover are lit, so turned tiles and the indicator keep theirs.
        // The sound plays on entering the sprite, not on each frame over it.
        if (under && under->mutex != 0 && under->m_nImage < kImageHover) {
            SetSpriteImage(under, kImageHover);
            if (under != m_pLastHover) PlayDataSound(under->user_sound_place, "pSpriteTest->m_srPlaceSound.c_str()");
        }
        if (m_pLastHover && m_pLastHover != under && m_pLastHover->m_nImage < kImageTurned)
            SetSpriteImage(m_pLastHover, kImageNormal);
        m_pLastHover = under;
    }
    StepMovies(dt);
    const bool turning = m_nState == kFadeBackIn || m_nState == kTurnOut || m_nState == kTurnIn || m_nState == kTurnBack;
    // The four turning states work on the pressed tile, and Reset clears that pointer; without
    // this step they would follow a null one.
    if (turning && !m_pPressSprite) m_nState = kIdle;
    switch (m_nState) {
        // The one state that takes clicks, so a press during a fade, a wait or a stage's end has
        // no effect.
        case kIdle:
            if (m_bAutoPlay) StepAutoPlay(dt);
            else if (click && under) ClickSprite(*under);
            break;
        case kFadeBackIn:
            if (FadePressed(kClickOnSpriteOpaque, dt)) m_nState = kIdle;
            break;
        case kTurnOut:
            if (FadePressed(0.0f, dt)) {
                SetSpriteImage(m_pPressSprite, kImageTurned);
                m_nState = kTurnIn;
            }
            break;
        case kTurnIn:
            if (!FadePressed(kClickOnSpriteOpaque, dt)) break;
            // The indicator's vector_int is the wanted order of paints and its sequence the place
            // in it. With {5, 2, 9} and sequence 1 the tile must have paint 2; RightTile then
            // moves to 2 and 9 is next. A sequence outside the list counts as a wrong tile.
            if (m_pIndicator && m_pIndicator->sequence >= 0 &&
                static_cast<size_t>(m_pIndicator->sequence) < m_pIndicator->vector_int.size() &&
                m_pIndicator->vector_int[static_cast<size_t>(m_pIndicator->sequence)] == m_pPressSprite->paint) {
                // Set before the call, since RightTile may put kStageDone in its place.
                m_nState = kIdle;
                RightTile(*m_pPressSprite, "m_pPressSprite->m_srUserSound1.c_str()");
            } else {
                m_fTimer = 0.0f;
                m_nState = kOrderWait;
            }
            break;
        case kWrongWait:
            m_fTimer += dt;
            if (m_fTimer <= Finite(words.divide_life_Time)) break;
            if (m_pDialog) ShowFoundDialogOrReset(m_pDialog);
            else Reset();
            for (TSpriteStates& sprite : words.Sprites_Desc_States)
                if ((sprite.mutex == kTileMutex && sprite.sequence == m_nWrongStage) || sprite.mutex == kBackMutex)
                    SetSpriteImage(&sprite, kImageNormal);
            m_nState = kIdle;
            break;
        case kStageDone: StepStageDone(dt); break;
        // A tile out of order stays in view for "pause_time", then fades out, takes its normal
        // image and fades in again by way of kTurnBack and kFadeBackIn. The indicator's progress
        // is kept.
        case kOrderWait:
            m_fTimer += dt;
            if (m_fTimer > Finite(words.pause_time)) m_nState = kTurnBack;
            break;
        case kFinishing:
            m_fFinishWait -= dt;
            if (m_fFinishWait < 0.0f) completeFlag = true;
            break;
        case kTurnBack:
            if (FadePressed(0.0f, dt)) {
                SetSpriteImage(m_pPressSprite, kImageNormal);
                m_nState = kFadeBackIn;
            }
            break;
        default: break;
    }
    StepHintButton();
}

// ---- drawing ----

void CClickOnSprite::RenderSprite(const TSpriteStates& sprite) const {
    const std::vector<Sprite*>& images = sprite.m_vImages[TSpriteStates::kStatesList];
    if (sprite.visible && !images.empty() && images[0]) {
        // The alpha goes in the top byte over white, which leaves the picture's own colours as
        // they are: an alpha of 127 gives 0x7FFFFFFF.
        const uint32_t colour = (static_cast<uint32_t>(ClickOnSpriteAlphaByte(sprite.drawAlpha)) << 24) | 0x00FFFFFFu;
        const engVector at = m_vFieldOrigin + sprite.position;
        const float scale = Finite(sprite.m_fScale, 1.0f);
        ::RenderSprite(images[0], at.x, at.y, sprite.m_fAngle, scale, scale, &colour);
    }
    // A movie holder needs no picture of its own: its movie is drawn in any case.
    if (sprite.m_pMovie) {
        sprite.m_pMovie->SetAlpha(ClickOnSpriteAlphaByte(sprite.drawAlpha));
        sprite.m_pMovie->Render();
    }
}

// Draws from back to front: the fixed pieces of the whole list, the closing movie, the current
// stage's sprites and the auto-play cursor. Tiles are drawn only through m_StageSprites, so those
// of other stages stay unseen.
void CClickOnSprite::Render() {
    // While the closing movie runs it takes the place of the scenery, which returns as soon as it
    // is finished.
    const bool closing = m_pStageMovie && !m_pStageMovie->IsFinished();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const bool drawn = sprite.mutex == kDecorationMutex || sprite.mutex == kMovieMutex ||
                           sprite.mutex == kIndicatorMutex || (sprite.mutex == kSceneryMutex && !closing);
        if (drawn) RenderSprite(sprite);
    }
    const uint8_t gameAlpha = static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255));
    if (closing) {
        m_pStageMovie->SetAlpha(gameAlpha);
        m_pStageMovie->Render();
    }
    for (const TSpriteStates* sprite : m_StageSprites)
        if (sprite->mutex != kSceneryMutex) RenderSprite(*sprite);
    if (!m_bAutoPlay) return;
    // A missing pressed picture falls back to the plain one; with neither, no cursor is drawn.
    Sprite* cursor = m_bCursorPressed && m_pCursorPressedSprite ? m_pCursorPressedSprite : m_pCursorSprite;
    if (!cursor) return;
    const uint32_t colour = DrawColour();
    const engVector at = m_vFieldOrigin + m_CursorPos;
    ::RenderSprite(cursor, at.x, at.y, 0.0f, 1.0f, 1.0f, &colour);
}
