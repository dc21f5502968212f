/*
 * Runs a timing game in which a runner walks to and fro between two points and has to be caught
 * while it is inside a zone. CatchRunnerGame owns the frame, the phases and the movie, and leaves
 * the level set-up, the zone test and the answer to a held button to its two variants. Hold judges
 * the catch and starts a movie through StartMovie or Miss; when a catch movie ends, Update raises
 * m_nLevel and asks PassedLastLevel, while a miss returns to the same level. The runner, the zones
 * and the level display follow m_nLevel, so it has to be set before StartLevel is called.
 */
#include "minigames/set_g/CatchRunner.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/DebugDraw.h"
#include "core/MediaServices.h"
#include "core/Motion.h"
#include "flow/HintButton.h"
#include "game/LocationHost.h"
#include "minigames/shared/SharedBodies.h"
#include "world/MovieManager.h"

namespace {
constexpr int kCatchRunnerHintOff = 0;
constexpr int kCatchRunnerLeftButton = 1;
constexpr int kCatchRunnerHoverImage = 2, kCatchRunnerPlainImage = 1, kCatchRunnerHoverKept = 3;
constexpr float kCatchRunnerSpeedScale = 0.1f;  // MoveTowards units per unit of "speed"
}  // namespace

CatchRunnerGame::CatchRunnerGame() = default;

CatchRunnerGame::~CatchRunnerGame() {
    // The sound channels are let go, not stopped: a sound still playing plays out.
    SetHintButtonState(kCatchRunnerHintOff);
    DestroyMovie();
}

bool CatchRunnerGame::Init() { return TemplateGameInit(*this); }

bool CatchRunnerGame::ApplyDescriptionFields(GameStateRecord& record, bool flag) {
    return ForwardApplyDescriptionFields(*this, record, flag);
}

bool CatchRunnerGame::InitFromDescription(const std::string& fileName) {
    DestroyMovie();
    // These point at sprites of the previous description and are dropped before it is replaced.
    m_pHoverSprite = m_pRunner = nullptr;
    const bool read = CTemplateMiniGame::InitFromDescription(fileName);
    m_nPhase = kPlaying;
    // Runs after the read, because each variant looks up its sprites in the description just
    // loaded.
    StartLevel();
    StampGate();
    return read;
}

void CatchRunnerGame::Reset() {
    DestroyMovie();
    m_nLevel = 1;
    StartLevel();
    m_nPhase = kPlaying;
}

void CatchRunnerGame::DestroyMovie() {
    if (m_pMovie) GetMovieManager().DestroyMovie(m_pMovie);
    m_pMovie = nullptr;
}

// Does nothing while the channel's last sound still plays. Hold is called in every playing frame
// with the button down, so without this test the sound would start again each frame.
void CatchRunnerGame::PlayOnce(SoundChannelHandle& channel, const std::string& name, const char* label) {
    ISoundService* sound = GetMediaServices().sound;
    if (!sound || name.empty()) return;
    if (channel && sound->IsPlaying(channel.get())) return;
    channel = sound->Play(name, false, label);
}

void CatchRunnerGame::ShowLevel() {
    TSpriteStates* display = GetSpriteById(kLevelDisplayId);
    if (!display) return;
    display->brush = m_nLevel;
    SetSpriteImageIndexId1(display, 1);
}

void CatchRunnerGame::MoveRunner(float dt) {
    if (!m_pRunner) return;
    const engVector goal = m_bToGoal ? m_pRunner->need_position : m_pRunner->m_vStartPosition;
    // mend: a speed below 0 reads as 0 (the runner stands); as written it would walk away from both
    // ends for good, never back into its zone, and the level could not be finished.
    const float speed = SpeedOf(RunnerSpeed()) * kCatchRunnerSpeedScale;
    // A false result from MoveTowards turns the runner round: the next step heads for the other of
    // its two ends.
    if (!MoveTowards(m_pRunner->position, goal, speed, &dt)) m_bToGoal = !m_bToGoal;
}

// The phase is entered even when no movie could be made. Update treats a null movie as a finished
// one, so the phase then ends on the next frame and the game cannot hang.
void CatchRunnerGame::StartMovie(const std::string& name, const engVector& at, int phase) {
    DestroyMovie();
    if (!name.empty()) m_pMovie = GetMovieManager().CreateMovie(name);
    if (m_pMovie) {
        m_pMovie->Reset(false);
        m_pMovie->Update(0);
    } else if (!name.empty()) {
        NoteBadData("the movie \"" + name + "\" is not declared");
    }
    m_vMoviePos = at;
    m_nPhase = phase;
}

void CatchRunnerGame::Miss() {
    const TSpriteStates* miss = GetSpriteById(kMissId);
    // Without a miss sprite the phase stays as it is and play simply goes on.
    if (miss) StartMovie(miss->movie, miss->position, kMissMovie);
}

void CatchRunnerGame::Update(float dt) {
    if (ModalDialogStops() || !InputGateOpen()) return;
    LocationHost& host = GetLocationHost();
    // The button's held state is read, not its press, so a button already down when the pointer
    // meets the runner counts as well.
    const bool held = host.KeyHeld(kCatchRunnerLeftButton);
    engVector pointer;
    host.PointerPosition(&pointer.x, &pointer.y);
    TSpriteStates* picked = FindVisibleSpriteAt(pointer);
    SetCursorFromSprite(picked);
    // The limits 2 and 3 leave an image of 3 or more untouched, both when the pointer arrives and
    // when it leaves.
    if (picked && picked->id == kHoverId && picked->m_nImage < kCatchRunnerHoverImage)
        SetSpriteImageIndexId1(picked, kCatchRunnerHoverImage);
    if (m_pHoverSprite && m_pHoverSprite->id == kHoverId && m_pHoverSprite != picked &&
        m_pHoverSprite->m_nImage < kCatchRunnerHoverKept)
        SetSpriteImageIndexId1(m_pHoverSprite, kCatchRunnerPlainImage);
    m_pHoverSprite = picked;
    // The runner moves in every phase, also behind a movie, and before Hold, so the zone test sees
    // the place reached in this frame.
    MoveRunner(dt);
    switch (m_nPhase) {
        case kPlaying:
            if (held) Hold(picked);
            break;
        case kCatchMovie:
            if (m_pMovie && !m_pMovie->IsFinished()) {
                m_pMovie->Update(dt);
                if (!m_pMovie->IsFinished()) break;
            }
            // Raised before PassedLastLevel is asked, which therefore sees the number of the level
            // to come.
            ++m_nLevel;
            if (PassedLastLevel()) {
                // The movie is not destroyed here; Render leaves it out because the phase is no
                // longer a movie phase, and Reset or the destructor frees it.
                m_nPhase = kSolved;
                completeFlag = true;
                break;
            }
            DestroyMovie();
            StartLevel();
            m_nPhase = kPlaying;
            break;
        case kMissMovie:
            if (m_pMovie && !m_pMovie->IsFinished()) {
                m_pMovie->Update(dt);
                if (!m_pMovie->IsFinished()) break;
            }
            // The level is not set up again after a miss, so the runner goes on from where it has
            // walked to meanwhile.
            DestroyMovie();
            m_nPhase = kPlaying;
            break;
        case kSolved: completeFlag = true; break;
        default: break;
    }
    StepHintButton();
}

void CatchRunnerGame::Render() {
    const uint32_t colour = DrawColour();
    for (const TSpriteStates& sprite : words.Sprites_Desc_States) {
        const std::vector<Sprite*>& states = sprite.m_vImages[TSpriteStates::kStatesList];
        if (sprite.visible && !states.empty() && states[0]) {
            const engVector at = m_vFieldOrigin + sprite.position;
            RenderSprite(states[0], at.x, at.y, sprite.m_fAngle, 1.0f, 1.0f, &colour);
        }
        // The movie is drawn right after the sprite that marks its layer, so sprites later in the
        // list cover it.
        if (sprite.mutex == kMovieLayerMutex && m_pMovie && (m_nPhase == kCatchMovie || m_nPhase == kMissMovie)) {
            m_pMovie->SetAlpha(static_cast<uint8_t>(std::clamp(GetGameAlpha(), 0, 255)));
            m_pMovie->SetPosition(m_vMoviePos);
            m_pMovie->Render();
        }
    }
}

// ---- the runner of each level (227) ----

void CCatchRunner_2::StartLevel() {
    // Each level has a runner sprite of its own, found by id. When there is none, m_pRunner is
    // null: nothing moves and Hold cannot match.
    m_pRunner = GetSpriteById(kRunnerBaseId + m_nLevel);
    ShowLevel();
    if (!m_pRunner || m_pRunner->vector_int.empty()) return;
    // Everything with the scenery mutex is hidden first and then the runner's list is shown. The
    // runner must carry that mutex to be caught, so its own id has to be in the list for it to be
    // seen. An empty list leaves the scenery as it was.
    for (TSpriteStates& sprite : words.Sprites_Desc_States)
        if (sprite.mutex == kSceneryMutex) sprite.visible = false;
    for (int id : m_pRunner->vector_int)
        if (TSpriteStates* shown = GetSpriteById(id)) shown->visible = true;
}

float CCatchRunner_2::RunnerSpeed() const { return m_pRunner ? m_pRunner->speed : 0.0f; }

bool CCatchRunner_2::IsRunnerInZone() {
    if (!m_pRunner) return false;
    // The two corners are compared with the position directly, so they are places on the field,
    // not offsets from the runner. The edges are outside: between 100 and 200, x = 100 fails and
    // 101 passes.
    const engVector at = m_pRunner->position, from = m_pRunner->particle_fx_delta, to = m_pRunner->particle_fx_highlight_delta;
    return at.x > from.x && at.x < to.x && at.y > from.y && at.y < to.y;
}

void CCatchRunner_2::Hold(TSpriteStates* picked) {
    if (!picked || picked->mutex != kSceneryMutex || picked != m_pRunner) return;
    if (!IsRunnerInZone()) {
        Miss();
        return;
    }
    // Remembered apart from m_pRunner, which StartLevel replaces; PassedLastLevel reads the flag
    // of the runner that was caught.
    m_pCaught = m_pRunner;
    if (!m_pRunner->movie.empty()) {
        StartMovie(m_pRunner->movie, m_pRunner->position, kCatchMovie);
        return;
    }
    ++m_nLevel;
    StartLevel();
}

bool CCatchRunner_2::PassedLastLevel() { return m_pCaught && m_pCaught->accept_good_state; }

// ---- the runner of every level (225) ----

bool CCatchRunner::InitFromDescription(const std::string& fileName) {
    // Set before the base call, because that call runs StartLevel, which overwrites it with the
    // speed of the level's zone. The 1 stays only when no zone matches.
    m_fRunnerSpeed = 1;
    const bool read = CatchRunnerGame::InitFromDescription(fileName);
    return read;
}

void CCatchRunner::StartLevel() {
    m_pRunner = GetSpriteById(kRunnerId);
    for (TSpriteStates& sprite : words.Sprites_Desc_States) {
        if (sprite.mutex != kZoneMutex) continue;
        // Just the zone whose id is kZoneBaseId plus the level is shown, and it also sets the
        // runner's speed for that level.
        sprite.visible = sprite.id - kZoneBaseId == m_nLevel;
        if (sprite.visible) m_fRunnerSpeed = sprite.speed;
    }
    ShowLevel();
}

bool CCatchRunner::IsRunnerInZone() {
    const TSpriteStates* zone = GetSpriteById(kZoneBaseId + m_nLevel);
    if (!m_pRunner || !zone) return false;
    const float x = m_pRunner->position.x;
    // Only x counts, and both ends are outside: a zone at 300 with "min_length" 80 accepts 301 and
    // 379 but neither 300 nor 380.
    return x > zone->position.x && x < zone->position.x + zone->min_length;
}

void CCatchRunner::Hold(TSpriteStates* picked) {
    if (!picked || picked->id != kRunnerId) {
        PlayOnce(m_HeldChannel, words.user_sound1, "m_Description.m_srUserSound1");
        return;
    }
    // A level without a zone is neither a catch nor a miss, so the hold has no effect.
    if (!GetSpriteById(kZoneBaseId + m_nLevel)) return;
    if (!IsRunnerInZone()) {
        PlayOnce(m_LoseChannel, words.sound_lose, "m_Description.m_srSoundLose");
        Miss();
        return;
    }
    PlayOnce(m_WinChannel, words.sound_win, "m_Description.m_srSoundWin");
    const TSpriteStates* movies = GetSpriteById(kCatchMoviesId);
    // Level n plays entry n - 1 of the list. A level outside the list returns before the index is
    // formed, and the phase does not change.
    if (!movies || m_nLevel < 1 || static_cast<size_t>(m_nLevel) > movies->Animations.size()) return;
    StartMovie(movies->Animations[static_cast<size_t>(m_nLevel - 1)], movies->position, kCatchMovie);
}

bool CCatchRunner::PassedLastLevel() {
    const TSpriteStates* movies = GetSpriteById(kCatchMoviesId);
    // The level is already raised here: with three movies, the end of the third gives 4 > 3 and
    // the game is solved.
    return movies && m_nLevel > static_cast<int>(movies->Animations.size());
}
